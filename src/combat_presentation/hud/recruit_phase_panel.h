#pragma once

#include <array>
#include <string>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/entity_types.h"

namespace platform {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace platform

namespace Game::Hud {

// The turn banner: the player's as the items drop, the enemies' when their turn starts. It grows
// open and closes; the wait between is the HUD's.
class RecruitPhasePanel : public platform::Component {
public:
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Image* imageBg = nullptr;
        platform::Image* imageGlow = nullptr;
        platform::Image* imageIcon = nullptr;
    };
    Settings settings;

    static constexpr float kClosedHeight = 20;
    static constexpr float kOpenHeight = 185;

    // Background, glow and text icon of a side; empty for a type without a banner.
    static std::array<std::string, 3> SpriteAddresses(EntityType type);

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    // A missing sprite fails the call and leaves the banner active at alpha 0.
    platform::Task<> ShowAsync(EntityType type, platform::CancellationToken token = {});
    platform::Task<> HideAsync(platform::CancellationToken token = {});

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Hud
