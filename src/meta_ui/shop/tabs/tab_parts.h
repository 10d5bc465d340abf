#pragma once

#include <string>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/task.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

// Small pieces the chest tab's cards and rows share.
namespace Game::MetaUI::Shop::TabParts {

// A short boxed toast, when the toast service is there.
void Toast(const std::string& text);
// Shows or hides a part that may be missing or gone.
void ShowPart(platform::GameObject* part, bool on);
// A copied card's rectangle.
platform::RectTransform* RectOf(const platform::CloneMap& map, platform::RectTransform* rect);

}  // namespace Game::MetaUI::Shop::TabParts
