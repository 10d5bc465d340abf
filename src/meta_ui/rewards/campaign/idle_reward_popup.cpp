/*
 * Fills the idle reward popup from one state object and keeps it current while it is on screen.
 * SetupAsync stores the state, and the chest, count-up, buttons and texts are then drawn from it,
 * while the reward list is read from the idle facade. Two entries on the meta clock, an interval
 * task for the list and a listener for the chest, call back into the popup, so they are taken off
 * when it hides or is destroyed. RefreshAsync runs the same set-up again, which is why each step
 * first clears what an earlier run left behind. Taps are only passed on to the state's callbacks.
 */
#include "meta_ui/rewards/campaign/idle_reward_popup.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "kit/ui/ui_utils.h"
#include "meta/time/timer.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "navigation/common/popup_tweening.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/container_economy.h"
#include "widgets/currency_element.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Idles = RetentionLayer::Idles::API;
using Quendar::Core::TickSpan;
using Timer = RetentionLayer::Timers::Timer;

// Through double: a float count of 100 ns ticks would put 2 h a fraction below 7200 s.
float Seconds(TickSpan span) {
    return static_cast<float>(std::chrono::duration<double>(span).count());
}

// The widget references in the settings may be null, so the helpers skip a missing one and the
// rest of the popup is still filled.
void SetText(platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> IdleRewardPopup::InitializeAsync(platform::CancellationToken token) {
    // The handlers look up _popupState at the moment of the tap. Wiring them once is therefore
    // enough for all later states, and a tap before the first set-up does nothing.
    if (settings.btnQuickClaim)
        settings.btnQuickClaim->SetAction(this, [this] { OnClickQuickClaimByEnergy(); });
    if (settings.btnClaim) settings.btnClaim->SetAction(this, [this] { OnClickClaim(); });
    if (settings.btnQuickClaimAds)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnQuickClaimAds, this,
                                              [this] { OnClickQuickClaimByAds(); });
    if (settings.btnHide) Quendar::Core::Utils::UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    if (platform::IsAlive(settings.containerEconomy)) {
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, GetDestroyCancellationToken()});
        // Started without being awaited: the list's own initialisation neither delays the popup's
        // nor fails it, and an error is only logged.
        platform::LogFailures(::Game::Widgets::UIOperations::DropResult(
                                  settings.containerEconomy->InitializeAsync(linked.Token())))
            .Forget();
    }
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> IdleRewardPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                             platform::CancellationToken token) {
    auto& own = StateAs<State>(state);
    // A popup already on screen keeps its pose; a refresh only plays the show motion again.
    if (settings.popupTweening && !settings.popupTweening->IsShowing()) settings.popupTweening->Setup();
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The aliasing constructor shares ownership with the caller's pointer but points at the cast
    // State. The state is not copied and lives at least as long as the popup holds it.
    _popupState = std::shared_ptr<State>(state, &own);
    // The steps from here on dereference _popupState without a check, so it has to be stored
    // first.
    SetupTimerRefresh();
    SetupBtnState();
    UpdateChest();
    SetupCountUp();
    std::vector<platform::Task<>> steps;
    steps.push_back(SetupTextAsync(linked.Token()));
    if (platform::IsAlive(settings.quickClaimCurrency)) {
        ::Game::Widgets::CurrencyElement::State price;
        // The price is shown at its final cost, and the goods state goes along so that the element
        // can mark a price that cannot be paid now.
        price.resource = _popupState->quickClaimEnergyResource.GetFinalCost();
        price.currencyState = _popupState->quickClaimEnergyResource.goodsState;
        steps.push_back(settings.quickClaimCurrency->SetupAsync(std::move(price), linked.Token()));
    }
    // The texts and the price are filled side by side, and the set-up is complete only when both
    // are.
    co_await platform::WhenAll(std::move(steps));
}

platform::Task<> IdleRewardPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                               platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The new content is in place before the motion starts, so the motion never plays over the old
    // state.
    co_await SetupAsync(std::move(state), linked.Token());
    if (settings.popupTweening) co_await settings.popupTweening->Show(linked.Token());
}

platform::Task<> IdleRewardPopup::ShowAsync(platform::CancellationToken token) {
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
}

platform::Task<> IdleRewardPopup::HideAsync(platform::CancellationToken token) {
    // Taken off before the hide motion, so that neither a list refresh nor the chest's change can
    // fire while the popup is leaving.
    Unregister();
    {
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, GetDestroyCancellationToken()});
        if (settings.popupTweening) co_await settings.popupTweening->Hide(linked.Token());
    }
    // The count-up runs on through the hide motion and stops once that has ended.
    if (settings.timerCountdown) settings.timerCountdown->StopTime();
    co_await BasePopup::HideAsync(token);
}

void IdleRewardPopup::OnDestroy() {
    // The meta clock outlives the popup: nothing of it may call into a destroyed one.
    Unregister();
    BasePopup::OnDestroy();
}

void IdleRewardPopup::Unregister() {
    // HideAsync and OnDestroy may both come here; the flag makes the second call do nothing. The
    // check on the clock keeps Instance() from being used when there is no clock any more.
    if (!_registered || !Timer::IsExist()) return;
    _registered = false;
    Timer::Instance().UnregisterIntervalTask(TIMER_KEY);
    // The call is made even if the chest was already open and no listener had been added.
    Timer::Instance().UnregisterListener(IDLE_REWARD_KEY);
}

void IdleRewardPopup::SetupTimerRefresh() {
    // Fills the list at once, so a fresh popup does not stay empty until the next idle tick.
    SetupRewards();
    auto& timer = Timer::Instance();
    // The key is fixed, so the task from an earlier set-up has to go before the new one takes its
    // place.
    timer.UnregisterIntervalTask(TIMER_KEY);
    // Started at the part of the idle tick already gone, so the list turns over with the banking.
    auto task = std::make_shared<RetentionLayer::Timers::IntervalTask>(
        TIMER_KEY, Idles::Tick, [](TickSpan) {}, [this] { SetupRewards(); },
        Idles::GetElapsedTimeTick() + TickSpan(1));
    timer.RegisterIntervalTask(TIMER_KEY, std::move(task));
    // Covers the chest's listener too: UpdateChest adds it later in the same set-up and relies on
    // this flag for its removal.
    _registered = true;
}

void IdleRewardPopup::SetupRewards() {
    // Banks the whole ticks gone by first; the list read on the next line would otherwise miss
    // them.
    Idles::MaterializeCurrentRewards();
    std::vector<Resource> rewards = Idles::GetUnclaimedResources();
    // Read before the vector is moved into the container's state, since its content is unspecified
    // afterwards, and the claim button still needs the answer.
    const bool empty = rewards.empty();
    // This also runs from the clock, outside any show call, so only the popup's destruction
    // cancels it.
    if (platform::IsAlive(settings.containerEconomy))
        platform::LogFailures(settings.containerEconomy->SetupAsync(
                                  ::Game::Widgets::ContainerEconomy::State(false, std::move(rewards)),
                                  GetDestroyCancellationToken()))
            .Forget();
    if (settings.btnClaim) settings.btnClaim->SetGrayscale(empty);
}

void IdleRewardPopup::SetupBtnState() {
    const auto& offer = _popupState->quickClaimEnergyResource;
    // Grey buttons still take taps: the operations answer them with a toast.
    if (settings.btnQuickClaim) settings.btnQuickClaim->SetGrayscale(offer.quantity < 1);
    // The dot asks for more than the button's colour does. With one claim left but too little
    // energy the button keeps its colour and the dot is off; with none left the button is grey as
    // well.
    SetActive(settings.objectQuickClaimNoti, offer.goodsState == GoodsState::CanBuy);
    if (settings.lockElementAds) settings.lockElementAds->SetGrayScale(_popupState->quickClaimAdsLeft < 1);
}

void IdleRewardPopup::UpdateChest() {
    // Both pictures go off first, because a refresh may come from either of them.
    SetActive(settings.chestClosed, false);
    SetActive(settings.chestOpen, false);
    auto& timer = Timer::Instance();
    // A listener left from an earlier state would open the chest at the wrong time, or touch one
    // that is already open.
    timer.UnregisterListener(IDLE_REWARD_KEY);
    const TickSpan half = _popupState->maxIdleTime / 2;
    // idleTime is what is left of the window. Of four hours, two or fewer left shows the open
    // chest, and so does a full window with zero or a negative value. With three left the chest is
    // closed and the listener is due in 3 - 2 = 1 hour.
    if (_popupState->idleTime <= half) {
        SetActive(settings.chestOpen, true);
        return;
    }
    SetActive(settings.chestClosed, true);
    timer.RegisterListener(IDLE_REWARD_KEY,
                           RetentionLayer::Timers::TimeListenerParam(_popupState->idleTime - half, [this] {
                               SetActive(settings.chestClosed, false);
                               SetActive(settings.chestOpen, true);
                           }));
}

void IdleRewardPopup::SetupCountUp() {
    auto* countdown = settings.timerCountdown;
    if (!countdown) return;
    const float max = Seconds(_popupState->maxIdleTime);
    // A window that filled an hour ago has idleTime at -1 h, which gives 4 + 1 = 5 hours; the
    // minimum holds the count-up at 4.
    const float elapsed = std::min(Seconds(_popupState->maxIdleTime - _popupState->idleTime), max);
    // Ends the run of an earlier set-up before a new one starts. The callback below captures the
    // countdown alone, so it does not reach into the popup.
    countdown->StopTime();
    countdown->StartTimeUp(max, elapsed, [countdown] { countdown->StopTime(); });
}

platform::Task<> IdleRewardPopup::SetupTextAsync(platform::CancellationToken token) {
    using Texts = ::Game::Widgets::UIUtils;
    // All reads through this reference come before the wait at the end. A refresh during that wait
    // may replace _popupState, and the reference would then no longer be good to use.
    const State& s = *_popupState;
    // The cast drops the minutes: a window of 4 h gives 4, and one of 5 h 30 min gives 5.
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(s.maxIdleTime).count() % 24;
    SetText(settings.title, Texts::FormattedIdleRewardsTitle(static_cast<int32_t>(hours)));
    SetText(settings.textMoneyRate, Texts::FormattedProductionRate(static_cast<float>(s.moneyRate), "h"));
    SetText(settings.textExpRate, Texts::FormattedProductionRate(static_cast<float>(s.expRate), "h"));
    // The last argument picks the colour of the number, so zero claims left stands out from one or
    // two.
    const int32_t energyLeft = s.quickClaimEnergyResource.quantity;
    SetText(
        settings.textAttemptCurrency,
        Texts::FormattedAvailabilityNumber(energyLeft, Idles::GetMaxTimesQuickClaimEnergy(), energyLeft > 0));
    SetText(settings.textAttemptAds, Texts::FormattedAvailabilityNumber(
                                         s.quickClaimAdsLeft, kMaxQuickClaimAds, s.quickClaimAdsLeft > 0));
    // The chapter's name may take time to arrive, so it comes last and holds up none of the other
    // texts.
    const std::string chapter = co_await Texts::LocalizedChapterName(s.chapterId, token);
    SetText(settings.textChapter, chapter);
}

// Both the state and its callback may be absent; the tap is then dropped. The same holds for the
// two handlers below.
void IdleRewardPopup::OnClickQuickClaimByEnergy() {
    if (_popupState && _popupState->onClickQuickClaim) _popupState->onClickQuickClaim(QuickClaimType::Energy);
}

void IdleRewardPopup::OnClickQuickClaimByAds() {
    if (_popupState && _popupState->onClickQuickClaim) _popupState->onClickQuickClaim(QuickClaimType::Ads);
}

void IdleRewardPopup::OnClickClaim() {
    if (_popupState && _popupState->onClickClaim) _popupState->onClickClaim();
}

std::shared_ptr<platform::Component> IdleRewardPopup::Clone() const {
    // Only the settings are carried over. The copy starts with no state and not registered, so
    // hiding or destroying it cannot take the original's entries off the clock.
    auto copy = std::make_shared<IdleRewardPopup>();
    copy->settings = settings;
    return copy;
}

void IdleRewardPopup::RemapReferences(const platform::CloneMap& map) {
    // Plain objects are mapped through this helper, which leaves a null as null; components go
    // through MapComponent.
    auto object = [&](platform::GameObject*& o) {
        if (o) o = map.Map(o);
    };
    // Clone copied pointers into the original's tree, and here each one is replaced by its
    // counterpart in the copy. A reference added to Settings needs a line here too, or the copy
    // would go on driving the original's widget.
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    object(settings.chestClosed);
    object(settings.chestOpen);
    settings.title = map.MapComponent(settings.title);
    settings.textChapter = map.MapComponent(settings.textChapter);
    settings.textMoneyRate = map.MapComponent(settings.textMoneyRate);
    settings.textExpRate = map.MapComponent(settings.textExpRate);
    settings.timerCountdown = map.MapComponent(settings.timerCountdown);
    settings.containerEconomy = map.MapComponent(settings.containerEconomy);
    settings.textAttemptCurrency = map.MapComponent(settings.textAttemptCurrency);
    settings.quickClaimCurrency = map.MapComponent(settings.quickClaimCurrency);
    settings.btnQuickClaim = map.MapComponent(settings.btnQuickClaim);
    object(settings.objectQuickClaimNoti);
    settings.textAttemptAds = map.MapComponent(settings.textAttemptAds);
    settings.btnQuickClaimAds = map.MapComponent(settings.btnQuickClaimAds);
    settings.lockElementAds = map.MapComponent(settings.lockElementAds);
    settings.btnClaim = map.MapComponent(settings.btnClaim);
    settings.btnHide = map.MapComponent(settings.btnHide);
}

}  // namespace Game::Frontend::UI::Popup
