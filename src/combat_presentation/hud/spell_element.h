#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class Image;
class Text;
class UIEffect;
}  // namespace platform

namespace Game::Hud {

// One spell button of the battle HUD: the spell's icon, radially filled by its cooldown, and the
// turns left as a number.
class SpellElement : public platform::Component {
public:
    struct State {
        // -1: an empty, locked slot.
        int32_t configId = -1;
        std::function<void(int32_t configId, platform::Vector3 worldPosition)> onActiveButtonClicked;
        std::function<void()> onLockedButtonClicked;

        bool HasSpellInSlot() const noexcept { return configId != -1; }
        // Only the spell counts; the callbacks are handed along.
        friend bool operator==(const State& a, const State& b) noexcept { return a.configId == b.configId; }
    };

    struct Settings {
        platform::Image* icon = nullptr;
        platform::UIEffect* effectIcon = nullptr;
        platform::Text* cooldownText = nullptr;
        platform::Button* btnOnClick = nullptr;
    };
    Settings settings;

    static constexpr const char* COOLDOWN_FORMAT = "{0}";
    static constexpr float kCooldownDuration = 0.5f;

    State ElementState;

    // Binds the click once however often it is called; a spell's icon loads straight by address
    // and the cooldown display stays as it was.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken = {});
    // The number, the grey tone and the radial fill of `current` turns out of `max`; the caller
    // awaits (or kills) the returned sequence.
    platform::SequencePtr SetCooldown(int32_t max, int32_t current);
    void OnClicked();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { lifetime_.Cancel(); }

private:
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::Hud
