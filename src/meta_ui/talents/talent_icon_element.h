#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/tables/meta/talent_config.h"
#include "config/values/lock_state.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "kit/ui/tooltip_types.h"
#include "platform/delegate.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class Image;
class Transform;
class UIEffect;
}  // namespace platform

namespace Game::Frontend::UI::View::TalentTrees::Elements {

class TalentIconElement;
class TalentTreeElement;

// A tapped talent as the list reports it: the talent's id, its row's level index, the row and
// the icon.
using OnClickTalent = std::function<void(int32_t id, int32_t elementIndex, TalentTreeElement* treeElement,
                                         TalentIconElement* element)>;

// One talent icon of a tree row: the talent's picture toned by its lock state, the frame of an
// unlocked talent, the notice of one the player can buy now, the connector to its neighbours,
// and the two turning rings while it is selected. While its tooltip is open the global tooltip
// controller holds it.
class TalentIconElement final : public platform::Component,
                                public Quendar::Core::IAsyncInitializable,
                                public Quendar::Core::IAsyncSetup<struct TalentIconElementState>,
                                public Quendar::Core::Utils::ITooltipProcessor {
public:
    // A talent place: its record (none for a level without perk), its lock state and the list's
    // click handler for its kind. Equal by the record's identity and the lock state.
    struct TalentNode {
        const Config::TalentRecord* record = nullptr;
        LockState lockState = LockState::Locked;
        OnClickTalent onClicked;
        friend bool operator==(const TalentNode& a, const TalentNode& b) noexcept {
            return a.record == b.record && a.lockState == b.lockState;
        }
    };
    using State = TalentIconElementState;

    static constexpr float kRingInSeconds = 0.15f;
    static constexpr float kRing1InSeconds = 0.2f;
    static constexpr float kRingTurnSeconds = 12;
    static constexpr float kRing1TurnSeconds = 10;

    platform::Image* icon = nullptr;
    platform::UIEffect* iconEffect = nullptr;
    platform::Image* connector = nullptr;
    platform::Image* notice = nullptr;
    platform::Image* border = nullptr;
    platform::Image* selectionCircle = nullptr;
    platform::Image* selectionCircle1 = nullptr;
    platform::Button* btn = nullptr;
    // The ease of the rings' scale-in.
    platform::Ease curveShowSelection = platform::Ease::OutBack;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // A new state without loading the picture again.
    void UpdateState(State state);
    static void SetupConnectorIcon(platform::Image* connector, LockState lockState);
    void SetUpLockState();
    // Tone and colour intensity of a lock state; another value is an argument-out-of-range error.
    static void SetUpUIEffectLockState(platform::UIEffect* effect, LockState lockState);
    void OnClickTalent();
    void Select();
    void Deselect();
    void StartRotation(platform::Transform* circle, platform::Transform* circle1);

    platform::RectTransform* RectTransform() override;
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::SelfAndOtherObject;
    }
    // The tooltip controller closes this icon's tooltip.
    void Hide() override;

    const State& state() const noexcept;
    const platform::SequencePtr& rotationSequence() const noexcept { return _rotationSequence; }

    TalentIconElement();
    ~TalentIconElement() override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::unique_ptr<State> _state;
    platform::SequencePtr _rotationSequence;
};

// What one icon shows: its row's level index and unlock level, its talent, the row's click
// callback and the view's tooltip close. Equal without the tooltip close.
struct TalentIconElementState {
    int32_t index = 0;
    int32_t unlockLevel = 0;
    TalentIconElement::TalentNode talentNode;
    platform::Delegate<TalentIconElement::TalentNode, TalentIconElement*> onClick;
    std::function<void()> onHideToolTip;
    friend bool operator==(const TalentIconElementState& a, const TalentIconElementState& b) {
        return a.index == b.index && a.unlockLevel == b.unlockLevel && a.talentNode == b.talentNode &&
               a.onClick == b.onClick;
    }
};

}  // namespace Game::Frontend::UI::View::TalentTrees::Elements
