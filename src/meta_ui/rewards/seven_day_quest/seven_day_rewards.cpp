/*
 * Draws a track of rewards: a virtual list of reward cells, a column of XP points with a fill bar
 * that scrolls along with it, and a separate cell for the final reward. ContainerRewards reads
 * rewards, XP and the premium flag from its service, turns them into cell states and passes the
 * same rewards to ContainerPoints. The list pulls states through GetCellView, and RewardElement
 * splits each one into a standard and a premium half. Clicks travel back through callbacks to
 * ContainerRewards, which calls the service. InitializeAsync has to come before SetupAsync, since
 * it connects the list and resets the scroll and motion state.
 */
#include "meta_ui/rewards/seven_day_quest/seven_day_rewards.h"

#include <algorithm>
#include <string>
#include <utility>

#include "meta/rewards/resource_operations.h"
#include "meta_ui/rewards/seven_day_quest/remap.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_popup.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/text.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup::SevenDays {
namespace {

using Quendar::Core::Result;
using ResourceOperations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

Widgets::EconomyElementState::HideTooltipCallback HideInfo() {
    return Widgets::EconomyElementState::HideTooltipCallback([] { ResourceOperations::HideInfo(); });
}

// Drops the Result so that the call fits where a plain Task is wanted. Callers learn of completion
// or an exception, not of the Result's content.
platform::Task<> StartInitialize(RewardElement* cell, platform::CancellationToken token) {
    (void)co_await cell->InitializeAsync(std::move(token));
}

platform::Task<> InitializeEconomy(Widgets::EconomyElement* element, platform::CancellationToken token) {
    (void)co_await element->InitializeAsync(std::move(token));
}

}  // namespace

// ---- StandardElement ----

platform::Task<Result<>> StandardElement::InitializeAsync(platform::CancellationToken token) {
    // A missing element counts as success, so a cell without a standard slot does not hold up its
    // parent.
    if (!platform::IsAlive(economyElement)) co_return Result<>::Ok();
    // Either the caller's cancellation or the destruction of this component stops the work.
    // Awaiting inside this coroutine keeps the linked source alive until the element has finished.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_return co_await economyElement->InitializeAsync(linked.Token());
}

// Not a coroutine: the returned task is already complete, while the element's own set-up runs
// detached with its failures logged. The caller's token is ignored, so that detached work is bound
// to this component's lifetime instead.
platform::Task<> StandardElement::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    if (!platform::IsAlive(economyElement)) return platform::CompletedTask();
    auto economy = std::make_shared<const Widgets::EconomyElementState>(
        0, _state.resource,
        Widgets::EconomyElementState::OnClickCallback(
            [this](int32_t, Resource, TooltipProcessor*, Widgets::IElementHighlight*) {
                OnClickEconomy(economyElement);
            }),
        HideInfo());
    platform::LogFailures(economyElement->SetupAsync(std::move(economy), GetDestroyCancellationToken()))
        .Forget();
    economyElement->ActiveTick(_state.status == Status::Claimed);
    return platform::CompletedTask();
}

void StandardElement::OnClickEconomy(TooltipProcessor* tooltip) {
    _state.OnClickReward_(tooltip);
}

// Copies the view reference alone, not _state, so a clone needs its own SetupAsync. The copied
// pointer still names the source's element until RemapReferences has run it through the clone map.
std::shared_ptr<platform::Component> StandardElement::Clone() const {
    auto copy = std::make_shared<StandardElement>();
    copy->economyElement = economyElement;
    return copy;
}

void StandardElement::RemapReferences(const platform::CloneMap& map) {
    Remap(map, economyElement);
}

// ---- PremiumElement ----

platform::Task<Result<>> PremiumElement::InitializeAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> started;
    // Slots start together and are awaited as a group, so one slow slot does not delay the start
    // of the next.
    for (auto* slot : economies)
        if (platform::IsAlive(slot)) started.push_back(InitializeEconomy(slot, linked.Token()));
    co_await platform::WhenAll(std::move(started));
    co_return Result<>::Ok();
}

platform::Task<> PremiumElement::SetupAsync(State state, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _state = std::move(state);
    // Listening makes sense just while premium is still locked. The old subscription is disposed
    // first, because a reused cell is set up repeatedly and would otherwise stack up handlers.
    if (!_state.isPurchasePremium) {
        _purchase.Dispose();
        _purchase = SevenDayQuestPopup::OnPurchasePremium.Subscribe([this] { PurchasePremium(); });
    }
    for (auto* lock : lockObjects) SetShown(lock, !_state.isPurchasePremium);
    std::vector<platform::Task<>> setups;
    // Slots are matched to rewards by index and the spare ones are hidden: with 3 slots and 2
    // rewards, slots 0 and 1 are filled and slot 2 is switched off. No slots are created here, so
    // rewards beyond the slot count are not shown.
    for (size_t i = 0; i < economies.size(); ++i) {
        Widgets::EconomyElement* slot = economies[i];
        if (!platform::IsAlive(slot)) continue;
        if (i >= _state.economies.size()) {
            slot->gameObject().SetActive(false);
            continue;
        }
        // A slot hidden by an earlier, shorter reward list has to be switched on again, as cells
        // are set up more than once.
        slot->gameObject().SetActive(true);
        slot->ActiveTick(_state.status == Status::Claimed);
        auto economy = std::make_shared<const Widgets::EconomyElementState>(
            static_cast<int32_t>(i), _state.economies[i],
            Widgets::EconomyElementState::OnClickCallback(
                [this](int32_t, Resource resource, TooltipProcessor* tooltip, Widgets::IElementHighlight*) {
                    // The callback is looked up in _state at click time, so it is the one from the
                    // latest set-up. The check covers a state that came without a callback.
                    if (_state._onClickReward) _state._onClickReward(resource, tooltip);
                }),
            HideInfo());
        setups.push_back(slot->SetupAsync(std::move(economy), linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

// Runs when OnPurchasePremium fires. It removes the locks at once, without waiting for a new
// SetupAsync, and drops the subscription because one purchase is all this cell needs to hear
// about.
void PremiumElement::PurchasePremium() {
    _purchase.Dispose();
    for (auto* lock : lockObjects) SetShown(lock, false);
}

// Ends listening when the component is disabled. The next SetupAsync with an unpurchased state
// subscribes again.
void PremiumElement::OnDisable() {
    _purchase.Dispose();
}

std::shared_ptr<platform::Component> PremiumElement::Clone() const {
    auto copy = std::make_shared<PremiumElement>();
    copy->economies = economies;
    copy->lockObjects = lockObjects;
    return copy;
}

void PremiumElement::RemapReferences(const platform::CloneMap& map) {
    Remap(map, economies);
    Remap(map, lockObjects);
}

// ---- RewardElement ----

platform::Task<Result<>> RewardElement::InitializeAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> started;
    // These lambdas take the element and token as parameters rather than captures. Parameters are
    // stored in the coroutine frame, whereas captures would die with the temporary lambda at the
    // end of the statement, before a suspended coroutine resumes.
    if (platform::IsAlive(standardElement))
        started.push_back([](StandardElement* e, platform::CancellationToken t) -> platform::Task<> {
            (void)co_await e->InitializeAsync(std::move(t));
        }(standardElement, linked.Token()));
    if (platform::IsAlive(premiumElement))
        started.push_back([](PremiumElement* e, platform::CancellationToken t) -> platform::Task<> {
            (void)co_await e->InitializeAsync(std::move(t));
        }(premiumElement, linked.Token()));
    co_await platform::WhenAll(std::move(started));
    co_return Result<>::Ok();
}

platform::Task<> RewardElement::SetupAsync(State state, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _state = std::move(state);
    // The callbacks hold a copy of the state taken now, so a later set-up does not redirect them.
    const auto copy = std::make_shared<const State>(_state);
    // Both halves are started before either is awaited, and the linked source stays in scope until
    // WhenAll returns, so their tokens remain connected to it.
    std::vector<platform::Task<>> setups;
    if (platform::IsAlive(standardElement)) {
        StandardElementState standard{
            copy->reward.standardReward, copy->reward.standardStatus,
            [copy](const Resource& r, TooltipProcessor* t) { copy->StandardReward(r, t); }};
        setups.push_back(standardElement->SetupAsync(std::move(standard), linked.Token()));
    }
    if (platform::IsAlive(premiumElement)) {
        PremiumElementState premium(
            copy->reward.premiumRewards, copy->isUnlockPremium, copy->reward.premiumStatus,
            [copy](const Resource& r, TooltipProcessor* t) { copy->PremiumReward(r, t); });
        setups.push_back(premiumElement->SetupAsync(std::move(premium), linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

std::shared_ptr<platform::Component> RewardElement::Clone() const {
    auto copy = std::make_shared<RewardElement>();
    CopyCellViewTo(*copy);
    copy->standardElement = standardElement;
    copy->premiumElement = premiumElement;
    return copy;
}

void RewardElement::RemapReferences(const platform::CloneMap& map) {
    Remap(map, standardElement);
    Remap(map, premiumElement);
}

// ---- PointElement ----

platform::Task<> PointElement::SetupAsync(State state, platform::CancellationToken) {
    _state = state;
    SetShown(claimedXpObject, _state.isHighlight);
    if (platform::IsAlive(textValue)) textValue->SetText(std::to_string(_state.xp));
    return platform::CompletedTask();
}

std::shared_ptr<platform::Component> PointElement::Clone() const {
    auto copy = std::make_shared<PointElement>();
    copy->textValue = textValue;
    copy->claimedXpObject = claimedXpObject;
    return copy;
}

void PointElement::RemapReferences(const platform::CloneMap& map) {
    Remap(map, textValue);
    Remap(map, claimedXpObject);
}

// ---- ContainerPoints ----

platform::Task<Result<>> ContainerPoints::InitializeAsync(platform::CancellationToken) {
    // Makes the next SetupFill jump straight to its height; the ones after that animate.
    _canMotion = false;
    co_return Result<>::Ok();
}

platform::Task<> ContainerPoints::SetupAsync(State state, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _state = std::move(state);
    if (platform::IsAlive(textTargetPoint)) textTargetPoint->SetText(std::to_string(_state.targetXp));
    const float n = static_cast<float>(_state.Rewards.size());
    // n cells have n - 1 gaps between them, plus top padding (x) and bottom padding (y). If
    // CELL_SIZE were 100, then 3 rewards with spacing 10 and padding 20 and 30 would give 300 + 20
    // + 50 = 370. FillHeight returns this value for a full bar, so it must be set before
    // SetupFill.
    _containerSize = n * CELL_SIZE + _state.spacing * (n - 1) + (_state.padding.x + _state.padding.y);
    if (rectContainerFill)
        rectContainerFill->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, _containerSize);
    // Counted afresh each time: a set-up with less XP than the last one must not keep its reach.
    _cellUnlock = 0;
    // Must stay ahead of SetupFill: LoadPointsAsync counts _cellUnlock before its co_await, and
    // FillHeight reads that count. Awaiting the task is left until the end so the bar does not
    // wait for the points.
    auto loading = LoadPointsAsync(static_cast<float>(_state.currentXp), _state.Rewards,
                                   {0, -_state.padding.x}, _state.spacing, linked.Token());
    const int32_t maxXp = _state.Rewards.empty() ? 0 : _state.Rewards.back().xp;
    SetupFill(_state.currentXp, maxXp);
    co_await std::move(loading);
}

// Creates missing points, then places, fills or hides the ones it has, and counts the reached
// milestones into _cellUnlock. The rewards reference points into _state, which a later set-up
// replaces, so it is read before the co_await and not after it.
platform::Task<> ContainerPoints::LoadPointsAsync(float currentXp,
                                                  const std::vector<RewardsService::State>& rewards,
                                                  platform::Vector2 start, float spacing,
                                                  platform::CancellationToken token) {
    // The last reward gets no point, matching the list, which leaves it to a separate cell. The
    // empty check is needed because size() is unsigned and 0 - 1 would wrap to a huge count.
    const size_t listed = rewards.empty() ? 0 : rewards.size() - 1;
    // The pool only grows. Points left over from a longer reward list are hidden below and used
    // again later. Without a template or container the loop ends and the existing points are still
    // updated.
    while (_elements.size() < listed && platform::IsAlive(pointTemplate) && rectContainerFill) {
        platform::GameObject* made =
            platform::GameObject::Instantiate(&pointTemplate->gameObject(), &rectContainerFill->gameObject());
        made->SetActive(true);
        if (auto* rect = platform::AsRect(made)) {
            // Anchors and pivot sit at the top centre, so the y values given below are offsets
            // down from the column's top edge and therefore negative.
            rect->SetAnchorMin({0.5f, 1});
            rect->SetAnchorMax({0.5f, 1});
            rect->SetPivot({0.5f, 1});
        }
        _elements.push_back(made->GetComponent<PointElement>());
    }
    std::vector<platform::Task<>> setups;
    float y = start.y;
    for (size_t i = 0; i < _elements.size(); ++i) {
        PointElement* point = _elements[i];
        if (!platform::IsAlive(point)) continue;
        if (i >= listed) {
            point->gameObject().SetActive(false);
            continue;
        }
        point->gameObject().SetActive(true);
        // Reaching a milestone exactly counts. With milestones 10, 20 and 30 and 20 XP, the two
        // listed points are both reached and _cellUnlock ends at 2.
        const bool reached = currentXp >= static_cast<float>(rewards[i].xp);
        setups.push_back(point->SetupAsync({rewards[i].xp, reached}, token));
        if (auto* rect = platform::AsRect(&point->gameObject())) rect->SetAnchoredPosition({0, y});
        // Steps by one cell plus one gap, the same pitch as the list, so points line up with their
        // cells. With CELL_SIZE 100, top padding 20 and spacing 10, the points sit at -20, -130,
        // -240.
        y -= spacing + CELL_SIZE;
        if (reached) _cellUnlock = static_cast<int32_t>(i) + 1;
    }
    co_await platform::WhenAll(std::move(setups));
}

// Gives the bar's height: the whole column once the last reward's XP is reached, otherwise down to
// the middle of the last unlocked cell. With CELL_SIZE 100, top padding 20, spacing 10 and
// _cellUnlock 2, that is 20 + 100 + 10 + 50 = 180. With _cellUnlock 0 the sum is 20 - 100 - 10 +
// 50 = -40, which is clamped to 0.
float ContainerPoints::FillHeight(int32_t currentXp, int32_t maxXp) const {
    if (currentXp >= maxXp) return _containerSize;
    const float reached = static_cast<float>(_cellUnlock - 1);
    // Below the first milestone this would reach above the column's top.
    return std::max(0.f, _state.padding.x + reached * CELL_SIZE + _state.spacing * reached + CELL_SIZE / 2);
}

void ContainerPoints::SetupFill(int32_t currentXp, int32_t maxXp) {
    if (!rectFill) return;
    const float height = FillHeight(currentXp, maxXp);
    // A tween still running from an earlier set-up would go on changing the size and fight with
    // the new height.
    platform::Tweens::Kill(rectFill);
    if (_canMotion) {
        platform::Tweens::SizeDelta(rectFill, {kFillWidth, height}, kFillDuration)
            ->SetEase(platform::Ease::OutQuad);
    } else {
        rectFill->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
        _canMotion = true;
    }
}

// Called by ContainerRewards with the list's content offset, which keeps the column level with the
// cells as they scroll.
void ContainerPoints::Scroll(platform::Vector2 position) {
    if (rectContainerFill) rectContainerFill->SetAnchoredPosition(position);
}

// _elements, _state and the motion flag are left out: the points made by the source belong to the
// source, and the clone builds its own in LoadPointsAsync.
std::shared_ptr<platform::Component> ContainerPoints::Clone() const {
    auto copy = std::make_shared<ContainerPoints>();
    copy->pointTemplate = pointTemplate;
    copy->rectContainerFill = rectContainerFill;
    copy->rectFill = rectFill;
    copy->textTargetPoint = textTargetPoint;
    return copy;
}

void ContainerPoints::RemapReferences(const platform::CloneMap& map) {
    Remap(map, pointTemplate);
    Remap(map, rectContainerFill);
    Remap(map, rectFill);
    Remap(map, textTargetPoint);
}

// ---- ContainerRewards ----

platform::Task<Result<>> ContainerRewards::InitializeAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _currentScrollFactor = 1;
    if (platform::IsAlive(points))
        platform::LogFailures([](ContainerPoints* p, platform::CancellationToken t) -> platform::Task<> {
            (void)co_await p->InitializeAsync(std::move(t));
        }(points, linked.Token()))
            .Forget();
    if (platform::IsAlive(lastReward))
        platform::LogFailures(StartInitialize(lastReward, linked.Token())).Forget();
    // Guards against a second InitializeAsync adding the listeners twice. The weak pointer lets
    // OnDestroy find out whether the list still exists before it uses the raw scroller pointer.
    if (!_initialized && platform::IsAlive(scroller)) {
        _initialized = true;
        scroller->Delegate = this;
        listAlive_ = scroller->weak_from_this();
        created_ = scroller->cellViewInstantiated.AddListener(
            [this](platform::VirtualList& list, platform::VirtualListCellView* view) {
                CellViewInstantiated(list, view);
            });
        scrolled_ = scroller->scrollerScrolled.AddListener(
            [this](platform::VirtualList&, float position) { ScrollingChanged(position); });
    }
    co_return Result<>::Ok();
}

// Callbacks go through this container instead of holding the service, so a click reaches whichever
// service is current at that moment.
RewardElementState ContainerRewards::MakeState(const RewardsService::State& reward, bool isUnlockPremium) {
    return RewardElementState{
        reward, isUnlockPremium,
        [this](int32_t i, const Resource& r, TooltipProcessor* t) { OnClickStandardReward(i, r, t); },
        [this](int32_t i, const Resource& r, TooltipProcessor* t) { OnClickPremiumReward(i, r, t); }};
}

void ContainerRewards::LoadElementStates(const std::vector<RewardsService::State>& rewards,
                                         bool isUnlockPremium) {
    _states.clear();
    // Leaves out the last reward, which SetupAsync gives to lastReward: 7 rewards make 6 list
    // cells. Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from wrapping
    // round.
    for (size_t i = 0; i + 1 < rewards.size(); ++i) _states.push_back(MakeState(rewards[i], isUnlockPremium));
}

platform::Task<> ContainerRewards::SetupAsync(State state, platform::CancellationToken token) {
    // While this flag is up, ScrollingChanged does not record the position, so movement caused by
    // the reload cannot overwrite the place to return to. Each way out has to lower it, or later
    // scrolling would go unrecorded.
    _isSetupData = true;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _service = state.Service;
    if (!_service) {
        _isSetupData = false;
        co_return;
    }
    // Held by value, so the list stays the same across the frame wait below even if the service
    // changes its own.
    const auto rewards = _service->Rewards();
    const int32_t currentXp = _service->CurrentXp();
    const bool unlocked = _service->IsUnlockPremium();
    SetShown(iconLockPremium, !unlocked);
    LoadElementStates(rewards, unlocked);
    if (platform::IsAlive(scroller)) scroller->StopMovement();
    // A cancelled wait throws. The flag is lowered first, then the exception goes on to the
    // caller.
    try {
        co_await platform::NextFrame(linked.Token());
    } catch (...) {
        _isSetupData = false;
        throw;
    }
    // Turns the stored factor back into a list position. A list scrolled to 0.25 was stored as
    // 0.75, and 1 - 0.75 returns it to 0.25; the initial factor of 1 gives 0, the top.
    if (platform::IsAlive(scroller)) scroller->ReloadData(1 - _currentScrollFactor);
    std::vector<platform::Task<>> tasks;
    if (!rewards.empty()) {
        const auto& last = rewards.back();
        ContainerPointsState column{currentXp, last.xp, rewards, 0, {0, 0}};
        if (platform::IsAlive(scroller)) {
            // The points column takes spacing and padding from the list's own settings, so
            // changing them there moves cells and points together.
            column.spacing = scroller->settings().spacing;
            column.padding = {scroller->settings().paddingTop, scroller->settings().paddingBottom};
        }
        if (platform::IsAlive(points)) tasks.push_back(points->SetupAsync(std::move(column), linked.Token()));
        if (platform::IsAlive(lastReward))
            tasks.push_back(lastReward->SetupAsync(MakeState(last, unlocked), linked.Token()));
    }
    _isSetupData = false;
    co_await platform::WhenAll(std::move(tasks));
}

void ContainerRewards::Show() {
    gameObject().SetActive(true);
}

void ContainerRewards::Hide() {
    // Forgets the scroll position, so the next SetupAsync reloads the list at the top.
    _currentScrollFactor = 1;
    gameObject().SetActive(false);
}

// Rebuilds the states that GetCellView hands out from now on, without reloading the list. Cells
// already set up are not touched here; their PremiumElement hides its own locks when
// OnPurchasePremium fires.
void ContainerRewards::UpdateUIUnlockPremium() {
    SetShown(iconLockPremium, false);
    if (_service) LoadElementStates(_service->Rewards(), _service->IsUnlockPremium());
}

int ContainerRewards::GetNumberOfCells(platform::VirtualList&) {
    return static_cast<int>(_states.size());
}

float ContainerRewards::GetCellViewSize(platform::VirtualList&, int) {
    return CELL_SIZE;
}

// Must return a view synchronously, so the cell's set-up runs detached with its failures logged.
// An index outside _states, or a view that is not a RewardElement, is returned without being set
// up.
platform::VirtualListCellView* ContainerRewards::GetCellView(platform::VirtualList& list, int,
                                                             int cellIndex) {
    platform::VirtualListCellView* view = list.GetCellView(cellTemplate);
    auto* cell = dynamic_cast<RewardElement*>(view);
    if (cell && cellIndex >= 0 && static_cast<size_t>(cellIndex) < _states.size()) {
        cell->gameObject().SetName("Cell: " + std::to_string(cellIndex));
        platform::LogFailures(
            cell->SetupAsync(_states[static_cast<size_t>(cellIndex)], GetDestroyCancellationToken()))
            .Forget();
    }
    return view;
}

// Initialises a cell when the list reports having created it, which leaves GetCellView with just
// the set-up each time a cell is handed out.
void ContainerRewards::CellViewInstantiated(platform::VirtualList&, platform::VirtualListCellView* view) {
    if (auto* cell = dynamic_cast<RewardElement*>(view))
        platform::LogFailures(StartInitialize(cell, GetDestroyCancellationToken())).Forget();
}

void ContainerRewards::ScrollingChanged(float) {
    if (!platform::IsAlive(scroller)) return;
    // The column follows the list during a set-up too; the flag below holds back just the stored
    // factor.
    if (platform::IsAlive(points)) points->Scroll({0, scroller->ContentAnchoredY()});
    // 1 is the top here, as the reload reads it back.
    if (!_isSetupData) _currentScrollFactor = 1 - scroller->NormalizedScrollPosition();
}

void ContainerRewards::OnClickStandardReward(int32_t index, const Resource& resource,
                                             TooltipProcessor* tooltip) {
    // Cells can outlive the service they were built for: a SetupAsync without a service clears
    // _service but leaves existing cells and their callbacks in place.
    if (_service) _service->ClaimStandardReward(index, resource, tooltip);
}

void ContainerRewards::OnClickPremiumReward(int32_t index, const Resource& resource,
                                            TooltipProcessor* tooltip) {
    if (_service) _service->ClaimPremiumRewards(index, resource, tooltip);
}

void ContainerRewards::OnDestroy() {
    // The list may have been destroyed before this component, so the raw scroller pointer is used
    // only after the weak pointer proves it alive. Removing the listeners matters because they
    // capture this.
    if (auto list = listAlive_.lock(); list && list->IsAlive()) {
        scroller->cellViewInstantiated.RemoveListener(created_);
        scroller->scrollerScrolled.RemoveListener(scrolled_);
        // Clears the delegate only if it is still this container, so another one that has taken
        // over the list keeps its connection.
        if (scroller->Delegate == this) scroller->Delegate = nullptr;
    }
    listAlive_.reset();
}

// Listeners, _initialized, _service and _states are not copied, so the clone has to run its own
// InitializeAsync, after RemapReferences, to connect to its own list.
std::shared_ptr<platform::Component> ContainerRewards::Clone() const {
    auto copy = std::make_shared<ContainerRewards>();
    copy->scroller = scroller;
    copy->cellTemplate = cellTemplate;
    copy->lastReward = lastReward;
    copy->iconLockPremium = iconLockPremium;
    copy->points = points;
    return copy;
}

void ContainerRewards::RemapReferences(const platform::CloneMap& map) {
    Remap(map, scroller);
    Remap(map, cellTemplate);
    Remap(map, lastReward);
    Remap(map, iconLockPremium);
    Remap(map, points);
}

}  // namespace Game::Frontend::UI::Popup::SevenDays
