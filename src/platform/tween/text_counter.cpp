/*
 * Shows a number being revealed from the left by a float tween that runs from 0 to 1. The setter
 * rebuilds the whole string on each update, with correct digits first and generated ones after
 * them.
 */
#include "platform/tween/text_counter.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"

namespace platform::Tweens {

std::shared_ptr<Tweener<float>> CountTo(Text* t, int value, float duration) {
    const std::string target = std::to_string(value);
    // A small generator of its own, so a counter scrambles the same way on every run.
    auto state = std::make_shared<uint32_t>(0x9E3779B9u ^ static_cast<uint32_t>(value));
    auto progress = std::make_shared<float>(0.0f);
    auto tween = To([progress] { return *progress; },
                    [t, target, state, progress](float p) {
                        *progress = p;
                        if (p >= 1) {
                            t->SetText(target);
                            return;
                        }
                        const auto n = target.size();
                        // For 1250 at p = 0.5 this is 2, so the text is "12" and two generated
                        // digits.
                        const auto shown = std::min(n, static_cast<size_t>(p * static_cast<float>(n)));
                        std::string out = target.substr(0, shown);
                        for (size_t i = shown; i < n; ++i) {
                            *state = *state * 1664525u + 1013904223u;
                            // Takes the high bits, as the low bits of such a generator repeat
                            // quickly.
                            out += static_cast<char>('0' + (*state >> 24) % 10);
                        }
                        t->SetText(std::move(out));
                    },
                    1.0f, duration);
    tween->From(0.0f);
    tween->SetTarget(t);
    // The setter keeps a raw pointer to the text, so the tween must be killed along with the node.
    tween->SetLink(&t->gameObject());
    t->SetRichText(true);
    return tween;
}

}  // namespace platform::Tweens
