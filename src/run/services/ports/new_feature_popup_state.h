#pragma once

#include <functional>
#include <string>
#include <utility>

#include "config/types/privilege_type.h"
#include "platform/collections/ordered_map.h"
#include "platform/draw/sprite.h"
#include "platform/math/vector.h"
#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem::Features {

// How one unlocked feature is announced: its picture and name, the icon's size while announced and
// at the end of its flight, and where in the world it flies to.
struct Provider {
    Provider() = default;
    // Announced at 256 x 256.
    Provider(platform::SpritePtr icon_, std::string name_, platform::Vector2 endIconSize_,
             platform::Vector3 targetWorldPosition_)
        : Provider(std::move(icon_), std::move(name_), {256, 256}, endIconSize_, targetWorldPosition_) {}
    Provider(platform::SpritePtr icon_, std::string name_, platform::Vector2 startIconSize_,
             platform::Vector2 endIconSize_, platform::Vector3 targetWorldPosition_)
        : icon(std::move(icon_)),
          name(std::move(name_)),
          startIconSize(startIconSize_),
          endIconSize(endIconSize_),
          targetWorldPosition(targetWorldPosition_) {}

    platform::SpritePtr icon;
    std::string name;
    platform::Vector2 startIconSize{256, 256};
    platform::Vector2 endIconSize{};
    platform::Vector3 targetWorldPosition{};
};

}  // namespace Game::GameSystem::Features

namespace Game::GameSystem::NewFeaturePopup {

// The new-feature popup (PopupIndex::NewFeature): the features to announce in the order they were
// added, what runs after each one, and what runs once after the last.
struct State : IPopupState {
    platform::OrderedMap<RetentionLayer::FeaturesType, Features::Provider> providers;
    std::function<void(RetentionLayer::FeaturesType)> onTriggerStep;
    std::function<void()> onFinish;
};

}  // namespace Game::GameSystem::NewFeaturePopup
