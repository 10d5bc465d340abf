#pragma once

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
class GameObject;
class SkeletonGraphic;
}  // namespace platform

namespace Game::Hud {

// The chest after a won battle: it fades in and plays its "Show" opening at the game speed.
class ChestPanel : public platform::Component {
public:
    struct Settings {
        platform::GameObject* content = nullptr;
        platform::CanvasGroup* alphaContainer = nullptr;
        platform::SkeletonGraphic* skeletonChest = nullptr;
    };
    Settings settings;

    static constexpr const char* kShowAnimation = "Show";
    // The skeleton the HUD's chest is drawn with.
    static constexpr const char* kChestSkeleton = "hud_chest_SkeletonData";

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    // Completes when the opening has played through (its length over the tween speed, in game time).
    platform::Task<> OnShowAsync(platform::CancellationToken token = {});
    // At once, no fade.
    platform::Task<> OnHideAsync(platform::CancellationToken token = {});

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Hud
