#pragma once

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

namespace Game::Hud {

// The elite and boss warning: fades in, holds a second, fades out.
class WarningEnemyPanel : public platform::Component {
public:
    struct Settings {
        platform::GameObject* warningObject = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
    };
    Settings settings;

    static constexpr float kFadeIn = 0.2f;
    static constexpr float kHold = 1.0f;
    static constexpr float kFadeOut = 0.15f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    // The fade-in always plays whole; only the hold is cut by the token (the warning then stays).
    platform::Task<> OnShow(platform::CancellationToken token = {});
    platform::Task<> OnHide(platform::CancellationToken token = {});

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Hud
