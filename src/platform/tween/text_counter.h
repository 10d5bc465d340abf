#pragma once

#include <memory>

#include "platform/tween/tween.h"

namespace platform {

class Text;

namespace Tweens {
// A counter: the text becomes `value` formatted "{0}" over `duration`, rich text on. While it runs
// the digits already reached show from the left and the rest are scrambled numerals; it ends on
// the exact number. Targets the text and is linked to its node, as the other text tweens.
std::shared_ptr<Tweener<float>> CountTo(Text* text, int value, float duration);
}  // namespace Tweens

}  // namespace platform
