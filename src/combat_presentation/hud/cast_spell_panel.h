#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/types/usage_scope.h"
#include "core/result.h"
#include "kit/ui/tooltip_types.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
}

namespace Game::Hud {

class CooldownElement;

// The card that explains a pressed spell and, for one cast by hand, casts it. It is the open
// tooltip while shown: a press outside the card or another tooltip closes it.
class CastSpellPanel : public platform::Component, public Quendar::Core::Utils::ITooltipProcessor {
public:
    struct State {
        UsageScope scope = UsageScope::Battle;
        int32_t spellId = 0;
        bool canActivate = false;
        platform::Vector3 worldClickPosition{};
        std::function<void(int32_t spellId)> onActivateAction;

        void OnActivateAction() const {
            if (onActivateAction) onActivateAction(spellId);
        }
        // Every field counts; two callbacks are the same only when both are empty.
        friend bool operator==(const State& a, const State& b) noexcept {
            return a.scope == b.scope && a.spellId == b.spellId && a.canActivate == b.canActivate &&
                   a.worldClickPosition == b.worldClickPosition && !a.onActivateAction && !b.onActivateAction;
        }
    };

    struct Settings {
        platform::CanvasGroup* alphaContent = nullptr;
        platform::RectTransform* rectContent = nullptr;
        platform::RectTransform* rectTitle = nullptr;
        platform::RectTransform* rectCooldown = nullptr;
        platform::RectTransform* rectContainerButton = nullptr;
        platform::RectTransform* rectSelection = nullptr;
        platform::Text* textTitle = nullptr;
        platform::Text* textSpellDescription = nullptr;
        CooldownElement* initialCooldown = nullptr;
        CooldownElement* cooldown = nullptr;
        Widgets::ButtonGeneral* btnActivate = nullptr;
        platform::GameObject* bgAdventureObject = nullptr;
        platform::GameObject* autoActivateObject = nullptr;
    };
    Settings settings;

    static constexpr float kGap = 24;
    static constexpr float kStartScale = 0.4f;
    static constexpr float kFadeInDuration = 0.2f;
    static constexpr float kScaleInDuration = 0.33f;
    static constexpr float kFadeOutDuration = 0.125f;
    static constexpr const char* kTitle = "Tiny Time";
    static constexpr const char* kNotFoundDescription = "TODO: RECORD NOT FOUND";

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    // Opens the card for a spell; the same spell while open changes nothing, another is refilled
    // in place. Returns at once, while the title's material may still be loading.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    void OnClickActivate();
    static std::string GetDescription(int32_t spellId);

    // Where the cooldown lines go and how tall the card is, from the texts set.
    void SetupPosition();

    const std::optional<State>& ShownState() const noexcept { return _state; }

    platform::RectTransform* RectTransform() override { return settings.rectContent; }
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::RequiredClickOutsideObject;
    }
    void Hide() override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::Task<> FillAsync(State state, platform::CancellationToken token);

    std::optional<State> _state;
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::Hud
