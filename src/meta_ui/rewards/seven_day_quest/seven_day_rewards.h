/*
 * Declares the reward track of the event popup as components that are set up from plain state
 * values. ContainerRewards keeps one RewardElementState per row and serves a recycling list as its
 * delegate; each RewardElement row splits into a StandardElement and a PremiumElement, while
 * ContainerPoints draws the XP column beside them. Touches travel the other way through callbacks:
 * an element reports a resource and a tooltip, and the row state adds the milestone index. The
 * geometry is shared by value, so cell size, spacing and padding must agree between list and
 * points.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/result.h"
#include "kit/ui/tooltip_types.h"
#include "meta/seven_days/seven_days_operations.h"
#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"

namespace platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class EconomyElement;
class IElementHighlight;
}  // namespace Game::Widgets

namespace Game::Frontend::UI::Popup::SevenDays {

using RetentionLayer::SevenDaysQuestSystems::RewardsService;
using TooltipProcessor = Quendar::Core::Utils::ITooltipProcessor;
// A reward touch: the resource and the element that anchors its tooltip.
using OnClickReward = std::function<void(const Resource&, TooltipProcessor*)>;
// The same with the milestone's index in front.
using OnClickMilestone = std::function<void(int32_t, const Resource&, TooltipProcessor*)>;

// ---- The two tracks of one milestone ----

struct StandardElementState {
    Resource resource;
    Status status = Status::Active;
    OnClickReward onClickReward;
    // Passes on the state's own resource, so the caller supplies nothing but the tooltip's anchor.
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    void OnClickReward_(TooltipProcessor* tooltip) const {
        if (onClickReward) onClickReward(resource, tooltip);
    }
};

class StandardElement final : public platform::Component {
public:
    using State = StandardElementState;

    Widgets::EconomyElement* economyElement = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // The state comes by value because a task can suspend: a reference to a caller's temporary
    // could be dangling by the time the set-up goes on.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    // The element pointers are plain pointers, so a member-wise copy still points at the source's
    // children. The clone map is the means to turn them to the copied ones.
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void OnClickEconomy(TooltipProcessor* tooltip);

    State _state;
};

struct PremiumElementState {
    std::vector<Resource> economies;
    Status status = Status::Active;
    bool isPurchasePremium = false;
    OnClickReward _onClickReward;

    // Declaring the constructor below takes away the implicit default one, which PremiumElement
    // needs for its _state member.
    PremiumElementState() = default;
    // Mind the order: purchased comes before the status here, while the members are declared the
    // other way round. Members are initialised in declaration order, but each reads just its own
    // parameter, so the moves cannot disturb one another.
    PremiumElementState(std::vector<Resource> rewards, bool purchased, Status s, OnClickReward onClick)
        : economies(std::move(rewards)),
          status(s),
          isPurchasePremium(purchased),
          _onClickReward(std::move(onClick)) {}
};

// The premium rewards of a milestone, with their locks until the premium track is bought; while
// locked it listens, once, for the purchase.
class PremiumElement final : public platform::Component {
public:
    using State = PremiumElementState;

    // Nothing ties this length to that of the state's economies or of lockObjects, so code that
    // pairs them must keep its index within both.
    std::vector<Widgets::EconomyElement*> economies;
    std::vector<platform::GameObject*> lockObjects;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void PurchasePremium();

    const State& state() const noexcept { return _state; }
    // The subscription itself is the flag, so there is no second value to keep in step with it.
    bool isListening() const noexcept { return static_cast<bool>(_purchase); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    State _state;
    platform::Subscription _purchase;
};

struct RewardElementState {
    RewardsService::State reward;
    bool isUnlockPremium = false;
    OnClickMilestone _onClickStandardReward;
    OnClickMilestone _onClickPremiumReward;

    // Puts the milestone's index in front of what the element reports: with reward.index 3, a
    // touch on resource r calls _onClickStandardReward(3, r, tooltip). Without a handler the touch
    // is ignored. The parameters are those of OnClickReward, so this can serve as an element's
    // callback.
    void StandardReward(const Resource& resource, TooltipProcessor* tooltip) const {
        if (_onClickStandardReward) _onClickStandardReward(reward.index, resource, tooltip);
    }
    // Uses the same index as the standard track but another handler, since the index alone does
    // not tell which track was touched.
    void PremiumReward(const Resource& resource, TooltipProcessor* tooltip) const {
        if (_onClickPremiumReward) _onClickPremiumReward(reward.index, resource, tooltip);
    }
};

// One milestone row: its standard and its premium rewards.
class RewardElement final : public platform::VirtualListCellView {
public:
    using State = RewardElementState;

    StandardElement* standardElement = nullptr;
    PremiumElement* premiumElement = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Rows are recycled, so one object gets the states of different milestones in turn; a set-up
    // must replace all that the earlier milestone left on it.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// ---- The points column ----

struct PointElementState {
    int32_t xp = 0;
    bool isHighlight = false;
};

// Knows no index and no neighbours: its state holds just an XP value and a highlight flag, so the
// comparison with the player's XP belongs to whoever builds that state.
class PointElement final : public platform::Component {
public:
    using State = PointElementState;

    platform::Text* textValue = nullptr;
    platform::GameObject* claimedXpObject = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

struct ContainerPointsState {
    int32_t currentXp = 0;
    int32_t targetXp = 0;
    std::vector<RewardsService::State> Rewards;
    // The gap between rows, in the units of CELL_SIZE. With a gap of 16, a row starts 224 + 16 =
    // 240 after the one before it.
    float spacing = 0;
    platform::Vector2 padding;  // x the list's top padding, y its bottom padding
};

// Beside the track: one point per listed milestone, and a fill that ends at the middle of the
// last reached row (the whole column once the last milestone is reached).
class ContainerPoints final : public platform::Component {
public:
    using State = ContainerPointsState;
    // Must stay equal to ContainerRewards::CELL_SIZE. They are separate constants, and changing
    // one alone would move the points away from their rows, further with each row.
    static constexpr float CELL_SIZE = 224;
    static constexpr float kFillWidth = 36;
    static constexpr float kFillDuration = 0.25f;

    PointElement* pointTemplate = nullptr;
    platform::RectTransform* rectContainerFill = nullptr;
    platform::RectTransform* rectFill = nullptr;
    platform::Text* textTargetPoint = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void Scroll(platform::Vector2 position);

    // The fill's height for the given XP on the present set-up.
    float FillHeight(int32_t currentXp, int32_t maxXp) const;
    const std::vector<PointElement*>& elements() const noexcept { return _elements; }
    int32_t cellUnlock() const noexcept { return _cellUnlock; }
    float containerSize() const noexcept { return _containerSize; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // The rewards come by reference into a task, so the caller's vector has to stay alive and
    // unchanged until the task ends. The XP arrives as a float, which holds whole numbers exactly
    // up to 16,777,216.
    platform::Task<> LoadPointsAsync(float currentXp, const std::vector<RewardsService::State>& rewards,
                                     platform::Vector2 start, float spacing,
                                     platform::CancellationToken token);
    void SetupFill(int32_t currentXp, int32_t maxXp);

    State _state;
    std::vector<PointElement*> _elements;
    bool _canMotion = false;
    int32_t _cellUnlock = 0;
    float _containerSize = 0;
};

// ---- The tab ----

struct ContainerRewardsState {
    RewardsService* Service = nullptr;
    // Compares the service by address: two states are equal when they name the same service
    // object, and changes inside that service do not make them differ.
    friend bool operator==(const ContainerRewardsState&, const ContainerRewardsState&) = default;
};

// The reward track: every milestone but the last on a recycling list of 224-high cells, the last
// in its own row below, the points column moving with the list. The scroll position survives
// set-ups while the tab stays shown.
class ContainerRewards final : public platform::Component, public platform::IVirtualListDelegate {
public:
    using State = ContainerRewardsState;
    // The counterpart of ContainerPoints::CELL_SIZE; change both together.
    static constexpr float CELL_SIZE = 224;

    platform::VirtualList* scroller = nullptr;
    RewardElement* cellTemplate = nullptr;
    RewardElement* lastReward = nullptr;
    platform::GameObject* iconLockPremium = nullptr;
    ContainerPoints* points = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void Show();
    void Hide();
    void UpdateUIUnlockPremium();

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;
    // Neither this nor ScrollingChanged is marked as an override, unlike the three delegate
    // methods above; they have the shape of handlers to be attached to the list.
    void CellViewInstantiated(platform::VirtualList& list, platform::VirtualListCellView* view);
    void ScrollingChanged(float position);

    const std::vector<RewardElementState>& states() const noexcept { return _states; }
    float currentScrollFactor() const noexcept { return _currentScrollFactor; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void LoadElementStates(const std::vector<RewardsService::State>& rewards, bool isUnlockPremium);
    RewardElementState MakeState(const RewardsService::State& reward, bool isUnlockPremium);
    // Has the parameters of OnClickMilestone, so it can stand behind a row state's handler. A
    // handler that captures the tab must not be called after the tab is gone.
    void OnClickStandardReward(int32_t index, const Resource& resource, TooltipProcessor* tooltip);
    void OnClickPremiumReward(int32_t index, const Resource& resource, TooltipProcessor* tooltip);

    bool _isSetupData = false;
    float _currentScrollFactor = 1;
    // RewardElement::SetupAsync takes its state by value, so refilling this vector does not change
    // rows that are already set up; they need a new set-up to show it.
    std::vector<RewardElementState> _states;
    // A plain pointer, null at first; it does not keep the service alive, so the service has to
    // outlive its use here.
    RewardsService* _service = nullptr;
    bool _initialized = false;
    // A weak pointer can tell whether the list still exists without keeping it alive. The raw
    // scroller pointer cannot, which matters when tab and list are destroyed in either order.
    std::weak_ptr<platform::Component> listAlive_;
    uint64_t created_ = 0, scrolled_ = 0;
};

}  // namespace Game::Frontend::UI::Popup::SevenDays
