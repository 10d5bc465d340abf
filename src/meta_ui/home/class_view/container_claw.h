#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "kit/ui/tooltip_types.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::MetaUI::Home {

// One claw of the shown class's strip with how many of it the class has. As the owner of the one
// global tooltip it keeps the information panel open for presses on itself.
class ClawElement final : public platform::Component,
                          public Quendar::Core::IAsyncInitializable,
                          public Quendar::Core::Utils::ITooltipProcessor {
public:
    struct State {
        int32_t clawId = 0;
        int32_t clawNumber = 0;
        std::function<void(int32_t clawId, ClawElement* element)> onClick;
        std::function<void()> onHideTooltip;

        // One claw is one entry: equal by the claw alone.
        friend bool operator==(const State& a, const State& b) { return a.clawId == b.clawId; }
        size_t Hash() const { return std::hash<int32_t>()(clawId); }
        // The counts of one claw added, the first's callbacks kept; two claws cannot add up, and
        // the first is kept as it was.
        friend State operator+(const State& a, const State& b);
    };

    platform::RectTransform* content = nullptr;
    platform::Button* button = nullptr;
    platform::Image* imageIcon = nullptr;
    platform::Text* textIcon = nullptr;
    platform::Image* imageClaw = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void OnClick();

    platform::RectTransform* RectTransform() override { return content; }
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::RequiredClickOutsideObject;
    }
    void Hide() override;

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    State _state;
};

// The shown class's claws, one slot per distinct claw in the order each first appears. The slots
// are the ones placed in the layout; claws beyond them are not shown, though the strip's width
// counts them.
class ContainerClaw final : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    static constexpr float CLAW_LEFT_OFFSET = 40;

    struct State {
        int32_t heroId = 0;
        std::function<void(int32_t clawId, ClawElement* element)> onClickClawInfo;
        std::function<void()> onHideClawInfo;
    };

    platform::RectTransform* clawContent = nullptr;
    std::vector<ClawElement*> clawElements;

    // Places the slots side by side and initialises them.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> InitializeClawElementAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> SetupClawElements(int32_t classId, platform::CancellationToken token);
    void OnClickClawElement(int32_t clawId, ClawElement* element);
    void OnHideInfo();

    const std::vector<ClawElement::State>& clawElementStates() const noexcept { return _clawElementStates; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    std::vector<ClawElement::State> _clawElementStates;
};

// The claw information panel, opened next to the tapped slot and kept at least 24 units inside
// the canvas. It widens from 620 to 820 and fades in as it opens, and fades out before it hides.
class ContainerClawInfo final : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    static constexpr float MAX_CONTAINER_WIDTH = 820;
    static constexpr float MAX_CONTAINER_HEIGHT = 965;
    static constexpr float kStartWidth = 620;
    static constexpr float kMargin = 24;
    static constexpr float kGrowDuration = 0.2f;
    static constexpr float kFadeInDuration = 0.25f;
    static constexpr float kFadeOutDuration = 0.15f;

    struct State {
        int32_t clawId = 0;
        platform::Vector3 position;
        platform::Vector2 pivot;
        platform::Vector2 sizeDelta;
    };

    platform::CanvasGroup* canvasGroup = nullptr;
    platform::RectTransform* rectContainer = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::Text* textDescription = nullptr;

    // Finds the canvas and hides the panel.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void Show();
    void Hide();
    void SetupPosition();

    bool IsShown() const;
    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    platform::RectTransform* _rectCanvasParent = nullptr;
};

}  // namespace Game::MetaUI::Home
