/*
 * Runs the event popup: its two tabs, the chosen day, the claim and purchase buttons, and the link
 * that opens it. SetupAsync creates a fresh Operations, borrows its missions and rewards services
 * and gives each container a state whose callbacks lead back into the popup. ShowAsync then
 * selects the Missions tab, and that change travels through ContainerToggles to OnTabChange, which
 * shows and hides the pages. Taps go to the services, whose reports arrive in UpdateQuest and
 * UpdateRewards and redraw the view. _currentToggle and _dayService decide what Claim All acts on.
 * InitializeAsync has to run before SetupAsync, and SetupAsync before ShowAsync.
 */
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_popup.h"

#include <utility>

#include "core/error_handler_utility.h"
#include "kit/addresses/resource_utils.h"
#include "kit/ui/ui_utils.h"
#include "meta/purchases/iaps_api.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/seven_day_quest/remap.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_missions.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_rewards.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/campaign_links.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "widgets/button_general.h"

namespace Game::Frontend::UI::Popup::SevenDays {
namespace {

using Quendar::Core::Result;
using ResourceOperations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Event = RetentionLayer::SevenDaysQuestSystems::API;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

void Toast(std::string text) {
    ToastNotification::Show({std::move(text), 0.5f, ToastStyle::Box});
}

// Skips an element that is null or destroyed, so a popup lacking one container still starts. The
// element's Result is dropped; only an exception travels on to the caller's WhenAll.
template <class T>
platform::Task<> Initialize(T* element, platform::CancellationToken token) {
    if (platform::IsAlive(element)) (void)co_await element->InitializeAsync(std::move(token));
}

// Turns a task with a Result into a plain one, so that the base popup's start can join the same
// WhenAll as the containers.
platform::Task<> Discard(platform::Task<Result<>> task) {
    (void)co_await std::move(task);
}

// Started from a service or a tap without being awaited: cancellation is quiet, the rest logged.
void Forget(platform::Task<> task) {
    platform::LogFailures(std::move(task)).Forget();
}

}  // namespace

// ---- SevenQuestToggle ----

void SevenQuestToggle::Initialize(ToggleType value) {
    // Starts the selection image fully transparent, so the first SetupGraphic(true) fades it in
    // from 0 to 1 instead of finding it already lit.
    if (platform::IsAlive(imageSelection)) {
        auto colour = platform::Color::white();
        colour.a = 0;
        imageSelection->SetColor(colour);
    }
    GenericToggle::Initialize(value);
}

platform::Task<> SevenQuestToggle::LoadMaterialAsync(platform::CancellationToken token) {
    // The materials are shared by the tabs, so later calls return here. Both have to be present;
    // with just one of them the load runs again.
    if (_onStrokeMaterial && _offStrokeMaterial) co_return;
    auto on = ResourceUtils::GetMaterialAsync(std::string(kMaterialPrefix) + "16", token);
    auto off = ResourceUtils::GetMaterialAsync(std::string(kMaterialPrefix) + "14", token);
    auto onMaterial = co_await std::move(on);
    auto offMaterial = co_await std::move(off);
    // Stored only after both loads have arrived. If either fails or is cancelled, neither is set
    // and the next call starts over.
    _onStrokeMaterial = std::move(onMaterial);
    _offStrokeMaterial = std::move(offMaterial);
}

void SevenQuestToggle::SetupGraphic(bool isOn) {
    if (platform::IsAlive(imageSelection)) {
        // Ends a fade still running on this image; with quick tab changes an old fade-out would
        // otherwise compete with the new fade-in.
        platform::Tweens::Kill(imageSelection);
        platform::Tweens::Fade(imageSelection, isOn ? 1.f : 0.f, kFadeDuration);
    }
    if (!platform::IsAlive(textTitle)) return;
    textTitle->SetColor(isOn ? textOnColor : textOffColor);
    const auto& material = isOn ? _onStrokeMaterial : _offStrokeMaterial;
    // The material is null until LoadMaterialAsync has finished. The title then changes its colour
    // only and keeps its present font material.
    if (material) textTitle->SetFontSharedMaterial(material);
}

void SevenQuestToggle::SetNoti(bool isOn) {
    SetShown(objectNoti, isOn);
}

// Copies just the references and colours that come from the layout. Listeners are not carried
// over, so a copy needs its own Initialize, and its pointers still lead to the source's objects
// until RemapReferences has run.
std::shared_ptr<platform::Component> SevenQuestToggle::Clone() const {
    auto copy = std::make_shared<SevenQuestToggle>();
    copy->toggle = toggle;
    copy->textTitle = textTitle;
    copy->textOnColor = textOnColor;
    copy->textOffColor = textOffColor;
    copy->imageSelection = imageSelection;
    copy->objectNoti = objectNoti;
    return copy;
}

void SevenQuestToggle::RemapReferences(const platform::CloneMap& map) {
    // Lets the base class redirect the references it handles itself; the lines below cover the
    // rest.
    GenericToggle::RemapReferences(map);
    Remap(map, textTitle);
    Remap(map, imageSelection);
    Remap(map, objectNoti);
}

// ---- ContainerToggles ----

platform::Task<Result<>> ContainerToggles::InitializeAsync(platform::CancellationToken token) {
    _currentType = ToggleType::None;
    for (size_t i = 0; i < toggles.size(); ++i) {
        SevenQuestToggle* tab = toggles[i];
        if (!platform::IsAlive(tab)) continue;
        tab->Initialize(static_cast<ToggleType>(i));
        // Removing first keeps a repeated InitializeAsync at one listener per tab; without it a
        // single tap would run OnTypeChanged twice.
        tab->onValueChanged.RemoveListener(this);
        tab->onValueChanged.AddListener(this, [this](ToggleType type, bool on) { OnTypeChanged(type, on); });
    }
    co_await SevenQuestToggle::LoadMaterialAsync(std::move(token));
    co_return Result<>::Ok();
}

platform::Task<> ContainerToggles::SetupAsync(State state, platform::CancellationToken) {
    if (_currentType != ToggleType::None)
        if (auto* tab = ToggleOf(_currentType)) tab->SetupGraphic(false);
    _state = std::move(state);
    // Forgetting the current tab is what makes the next Show count as a change. If Missions stayed
    // current, OnTypeChanged would return at once and the popup would never get its OnTabChange
    // after a refresh.
    _currentType = ToggleType::None;
    return platform::CompletedTask();
}

// Gives null for a value outside the list as well as for a destroyed tab, so callers need just one
// test. With two tabs, values 0 and 1 can find a tab and 2 gives null.
SevenQuestToggle* ContainerToggles::ToggleOf(ToggleType type) const {
    const auto i = static_cast<int>(type);
    if (i < 0 || static_cast<size_t>(i) >= toggles.size()) return nullptr;
    return platform::IsAlive(toggles[static_cast<size_t>(i)]) ? toggles[static_cast<size_t>(i)] : nullptr;
}

void ContainerToggles::Show() {
    SevenQuestToggle* missions = ToggleOf(ToggleType::Missions);
    // Puts the marker under Missions at once, keeping its height. This comes before SetOn, because
    // the slide started by OnTypeChanged then begins where it ends and the marker does not travel
    // while the popup opens.
    if (rectSelection) {
        platform::Tweens::Kill(rectSelection);
        if (missions)
            rectSelection->SetAnchoredPosition(
                {platform::AsRect(&missions->gameObject())->anchoredPosition().x,
                 rectSelection->anchoredPosition().y});
    }
    if (missions) missions->SetOn(true, true);
}

void ContainerToggles::OnTypeChanged(ToggleType type, bool) {
    // A repeated report of the current tab is ignored, so the pages and the marker's slide are not
    // restarted.
    if (type == _currentType) return;
    if (_currentType != ToggleType::None)
        if (auto* tab = ToggleOf(_currentType)) tab->SetupGraphic(false);
    // Set before the callback runs, so a nested report of the same tab returns at the test above.
    // Going from Missions to Rewards, Missions dims, Rewards lights up, the popup swaps its pages
    // and last the marker slides over.
    _currentType = type;
    SevenQuestToggle* tab = ToggleOf(type);
    if (tab) tab->SetupGraphic(true);
    if (_state.onChangeTab) _state.onChangeTab(type);
    if (rectSelection && tab) {
        platform::Tweens::Kill(rectSelection);
        platform::Tweens::AnchorPosX(
            rectSelection, platform::AsRect(&tab->gameObject())->anchoredPosition().x, kSlideDuration)
            ->SetEase(platform::Ease::OutBack);
    }
}

void ContainerToggles::UpdateNoti(ToggleType toggleType, bool isOn) {
    if (auto* tab = ToggleOf(toggleType)) tab->SetNoti(isOn);
}

std::shared_ptr<platform::Component> ContainerToggles::Clone() const {
    auto copy = std::make_shared<ContainerToggles>();
    copy->toggles = toggles;
    copy->rectSelection = rectSelection;
    return copy;
}

void ContainerToggles::RemapReferences(const platform::CloneMap& map) {
    Remap(map, toggles);
    Remap(map, rectSelection);
}

// ---- SevenDayQuestPopup ----

SevenDayQuestPopup::~SevenDayQuestPopup() {
    // Covers a popup destroyed without HideAsync. The registration was made with this object's
    // address, which must not stay registered after the object is gone.
    if (_listening) ResourceOperations::UnregisterGainingResourceListener(this);
}

platform::Task<Result<>> SevenDayQuestPopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    if (btnInfo) UIUtils::Inject(*btnInfo, this, [this] { OnClickInfo(); });
    if (btnHide) UIUtils::Inject(*btnHide, this, [this] { Close(); });
    if (btnClaimAll) btnClaimAll->SetAction(this, [this] { OnClickClaimAll(); });
    // Captures nothing, as the handler is static; "this" only names the owner of the action.
    if (btnPurchasePremium) btnPurchasePremium->SetAction(this, [] { OnClickPurchasePremium(); });
    // Cancels when either the caller's token or the popup's destruction asks for it, so no
    // start-up work carries on against a destroyed popup.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Named first: the set-ups run together and are awaited as one.
    auto missions = Initialize(containerMissions, linked.Token());
    auto toggles = Initialize(containerToggles, linked.Token());
    auto rewards = Initialize(containerRewards, linked.Token());
    auto days = Initialize(containerDays, linked.Token());
    auto base = Discard(BasePopup::InitializeAsync(linked.Token()));
    co_await platform::WhenAll(std::move(missions), std::move(toggles), std::move(rewards), std::move(days),
                               std::move(base));
    co_return Result<>::Ok();
}

// Retires the current services without destroying them yet, since a container may still hold a raw
// pointer to the old rewards service until its own set-up has replaced it. One retired set is
// kept: with set-ups A, B and C in turn, A is parked when B begins, and B takes its place when C
// begins. On the very first set-up there is nothing to retire.
void SevenDayQuestPopup::ReleaseOperations() {
    if (!_operations) return;
    _operations->Release();
    _released = std::move(_operations);
}

platform::Task<> SevenDayQuestPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState>,
                                                platform::CancellationToken token) {
    using Quendar::Core::ErrorHandlerUtility::UnwrapPanic;
    if (popupTweening) popupTweening->Setup();
    // A refresh while open drops the services of the set-up before, so only the new ones report.
    ReleaseOperations();
    _operations = std::make_unique<Operations>();
    // Borrowed from _operations, so it has to be taken anew each time _operations is replaced.
    _missionsService = &_operations->Missions();
    const int32_t day = _missionsService->CurrentDay();
    // The current day is expected to have a service, so an error here is not handled as an
    // ordinary case. OnClickDay, where the day comes from a tap, shows a toast instead.
    _dayService = UnwrapPanic(_missionsService->GetDayService(day));
    _missionsService->SelectDay(day);
    // Has to come before Quests() is read for the list below, which receives the quests in the
    // order they have at that moment.
    _dayService->SortQuest();
    UpdatePurchaseButton(Event::Instance().IsBuyPremium());
    if (platform::IsAlive(textPurchasePremium))
        textPurchasePremium->SetText(RetentionLayer::IAPs::API::GetProductPrice(kPremiumKey));

    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The set-ups are collected first and awaited together at the end, so the texts, the timer and
    // the marks below are set without waiting for the containers.
    std::vector<platform::Task<>> setups;
    if (platform::IsAlive(containerToggles))
        setups.push_back(
            containerToggles->SetupAsync({[this](ToggleType type) { OnTabChange(type); }}, linked.Token()));
    if (platform::IsAlive(containerMissions)) {
        ContainerMissionsState missions{_dayService->Quests(), _dayService->IsDayLocked(), true,
                                        [this](int32_t index) { OnClickQuest(index); }};
        setups.push_back(containerMissions->SetupAsync(std::move(missions), linked.Token()));
    }
    if (platform::IsAlive(containerDays)) {
        // The current day is both the selection and the highest open day here. On day 3 this
        // passes 3 and 3; when UpdateQuest later reports on day 2, it passes 2 and 3.
        ContainerDaysState days(day, day, _missionsService->DayServices(),
                                [this](int32_t d) { OnClickDay(d); });
        setups.push_back(containerDays->SetupAsync(std::move(days), linked.Token()));
    }
    if (platform::IsAlive(containerRewards)) {
        ContainerRewardsState rewards{&_operations->Rewards()};
        setups.push_back(containerRewards->SetupAsync(rewards, linked.Token()));
    }
    // The base gets nullptr because this popup uses no incoming state; everything it shows comes
    // from Operations.
    setups.push_back(BasePopup::SetupAsync(nullptr, linked.Token()));

    if (platform::IsAlive(textCurrentXp))
        textCurrentXp->SetText(std::to_string(_operations->Rewards().CurrentXp()));
    if (platform::IsAlive(timerCountdown)) {
        timerCountdown->UpdatePrefix("Ends in ");
        timerCountdown->StartTime(_dayService->GetRemainingTime());
    }
    UpdateNotiMission(*_missionsService);
    UpdateNotiReward(_operations->Rewards());
    // A refresh runs this set-up again without HideAsync in between, so the flag keeps the popup
    // registered once. HideAsync clears it, which lets the next opening register anew.
    if (!_listening) {
        ResourceOperations::RegisterGainingResourceListener(this);
        _listening = true;
    }
    co_await platform::WhenAll(std::move(setups));
}

// Ends on the Missions tab even if Rewards was open, because the set-up forgets the current tab
// and ShowAsync selects Missions.
platform::Task<> SevenDayQuestPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    co_await SetupAsync(std::move(state), token);
    co_await ShowAsync(std::move(token));
}

platform::Task<> SevenDayQuestPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Comes before the opening motion, so the right page is already chosen while the popup moves
    // in. It triggers OnTabChange, which uses the services, hence the need for a finished
    // SetupAsync.
    if (platform::IsAlive(containerToggles)) containerToggles->Show();
    if (popupTweening) co_await popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(linked.Token());
}

platform::Task<> SevenDayQuestPopup::HideAsync(platform::CancellationToken token) {
    // Stops listening before the closing motion, so resources gained meanwhile no longer redraw a
    // popup on its way out.
    if (_listening) {
        ResourceOperations::UnregisterGainingResourceListener(this);
        _listening = false;
    }
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Releases the services but keeps the object, so pointers held by the containers stay valid
    // during the closing motion. The next set-up releases the same object once more through
    // ReleaseOperations, so Release has to tolerate a second call.
    if (_operations) _operations->Release();
    // Hiding the open tab's page is enough here, as OnTabChange has already hidden the other one.
    if (_currentToggle == ToggleType::Rewards && platform::IsAlive(containerRewards))
        containerRewards->Hide();
    if (_currentToggle == ToggleType::Missions && platform::IsAlive(containerMissions))
        containerMissions->Hide();
    if (popupTweening) co_await popupTweening->Hide(linked.Token());
    co_await BasePopup::HideAsync(linked.Token());
}

void SevenDayQuestPopup::OnTabChange(ToggleType type) {
    // Recorded before the pages change, because Claim All and the premium update read it to know
    // which tab's rule applies.
    _currentToggle = type;
    switch (type) {
        case ToggleType::Missions:
            if (platform::IsAlive(containerRewards)) containerRewards->Hide();
            if (platform::IsAlive(containerMissions)) containerMissions->Show();
            if (platform::IsAlive(containerDays)) containerDays->Show();
            SetClaimAllByMissions();
            return;
        case ToggleType::Rewards:
            if (platform::IsAlive(containerDays)) containerDays->Hide();
            if (platform::IsAlive(containerMissions)) containerMissions->Hide();
            if (platform::IsAlive(containerRewards)) containerRewards->Show();
            SetClaimAllByRewards();
            return;
        default:
            // Only the two real tabs have a page; any other value, None included, is refused
            // loudly instead of leaving the popup with a half-changed view.
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, "type");
    }
}

void SevenDayQuestPopup::OnClickDay(int32_t dayIndex) {
    if (!_missionsService) return;
    auto found = _missionsService->GetDayService(dayIndex);
    // A day without a service changes nothing in the popup: the selected day, the quest list and
    // the Claim All look stay as they were, and the player sees the message.
    if (found.IsErr()) {
        Toast(found.Message.value_or(""));
        return;
    }
    _missionsService->SelectDay(dayIndex);
    _dayService = found.Value;
    _dayService->SortQuest();
    if (platform::IsAlive(containerMissions)) {
        ContainerMissionsState missions{_dayService->Quests(), _dayService->IsDayLocked(), true,
                                        [this](int32_t index) { OnClickQuest(index); }};
        // Not awaited, since a tap handler cannot wait; the popup's destroy token takes the place
        // of a caller's token.
        Forget(containerMissions->SetupAsync(std::move(missions), GetDestroyCancellationToken()));
    }
    SetClaimAllByMissions();
}

void SevenDayQuestPopup::OnClickQuest(int32_t questIndex) {
    // There is no day before the first set-up, so an early tap is dropped.
    if (!_dayService) return;
    Forget(_dayService->SelectAsync({questIndex}, GetDestroyCancellationToken()));
}

// Acts on what the open tab shows: the displayed day's missions or the rewards. SetClaimAllLook
// only greys the button, so a tap may come while it is grey; an error from the service ends it
// quietly. After a success the look is worked out again, as there may be nothing left to claim.
void SevenDayQuestPopup::OnClickClaimAll() {
    switch (_currentToggle) {
        case ToggleType::Missions:
            if (!_missionsService || !_dayService) return;
            if (_missionsService->ClaimAll(_dayService->Day()).IsErr()) return;
            SetClaimAllByMissions();
            return;
        case ToggleType::Rewards:
            if (!_operations) return;
            if (_operations->Rewards().ClaimAll().IsErr()) return;
            SetClaimAllByRewards();
            return;
        default:
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, "type");
    }
}

void SevenDayQuestPopup::OnClickInfo() {
    Toast("OnClickInfo");
}

// Only starts the purchase. The view changes later, when OnGainingResources finds that premium has
// been bought.
void SevenDayQuestPopup::OnClickPurchasePremium() {
    RetentionLayer::IAPs::API::Buy(kPremiumKey);
}

bool SevenDayQuestPopup::CanClaimProfitsImmediately(const std::string& key) {
    // The order matters: Get() is reached only once a controller is installed. The answer is yes
    // only for the premium key and only while this popup is on top.
    return Popups::IsInstalled() && Popups::Get().GetTopPopup() == GameSystem::PopupIndex::SevenDayQuest &&
           key == kPremiumKey;
}

void SevenDayQuestPopup::OnGainingResources(const std::string&, const std::vector<Resource>&) {
    // Unlocks in the service first, so that the redraw below and the Claim All test already see
    // the new state. The gained resources themselves are not looked at; whether premium is owned
    // is asked of the event API.
    if (_operations) _operations->Rewards().UnlockPremium();
    UpdateUIWhenPurchasePremium(Event::Instance().IsBuyPremium());
}

void SevenDayQuestPopup::UpdateUIWhenPurchasePremium(bool isBuyPremium) {
    UpdatePurchaseButton(isBuyPremium);
    if (OnPurchasePremium.Count() > 0) OnPurchasePremium.Invoke();
    // On the Missions tab the Claim All look follows the missions, so it must not be overwritten
    // with the rewards' answer here.
    if (_currentToggle == ToggleType::Rewards && isBuyPremium) {
        if (platform::IsAlive(containerRewards)) containerRewards->UpdateUIUnlockPremium();
        SetClaimAllByRewards();
    }
}

// Places Claim All as the mirror image of the purchase button: with that button at x 200 it goes
// to -200. Once premium is bought the purchase button disappears and Claim All moves to x 0. The
// height stays unchanged in both cases.
void SevenDayQuestPopup::UpdatePurchaseButton(bool isPurchasePremium) {
    if (!platform::IsAlive(btnClaimAll)) return;
    auto* claimRect = platform::AsRect(&btnClaimAll->gameObject());
    const float y = claimRect->anchoredPosition().y;
    if (isPurchasePremium) {
        if (platform::IsAlive(btnPurchasePremium)) btnPurchasePremium->gameObject().SetActive(false);
        claimRect->SetAnchoredPosition({0, y});
        return;
    }
    // Stays 0 when there is no purchase button, which puts Claim All in the same place as after a
    // purchase.
    float x = 0;
    if (platform::IsAlive(btnPurchasePremium)) {
        btnPurchasePremium->gameObject().SetActive(true);
        x = platform::AsRect(&btnPurchasePremium->gameObject())->anchoredPosition().x;
    }
    claimRect->SetAnchoredPosition({-x, y});
}

void SevenDayQuestPopup::UpdateQuest(DayService& dayService) {
    // Counts each report, including those ignored below.
    ++_questUpdates;
    if (!_missionsService || !_operations) return;
    // The pushed service is one of this set-up's days; keep it shared like the others.
    std::shared_ptr<DayService> shared;
    // Compares addresses, because a plain reference gives no shared ownership; the matching entry
    // of the list does.
    for (const auto& day : _missionsService->DayServices())
        if (day.get() == &dayService) shared = day;
    // A service left over from an earlier set-up matches no current day and is dropped, so a late
    // report cannot bring old quests back.
    if (!shared) return;
    _dayService = shared;
    if (platform::IsAlive(containerMissions)) {
        ContainerMissionsState missions{_dayService->Quests(), _dayService->IsDayLocked(), true,
                                        [this](int32_t index) { OnClickQuest(index); }};
        Forget(containerMissions->SetupAsync(std::move(missions), GetDestroyCancellationToken()));
    }
    if (platform::IsAlive(containerDays)) {
        ContainerDaysState days(_dayService->Day(), _missionsService->CurrentDay(),
                                _missionsService->DayServices(), [this](int32_t d) { OnClickDay(d); });
        Forget(containerDays->SetupAsync(std::move(days), GetDestroyCancellationToken()));
    }
    SetClaimAllByMissions();
    if (platform::IsAlive(textCurrentXp))
        textCurrentXp->SetText(std::to_string(_operations->Rewards().CurrentXp()));
    UpdateNotiMission(*_missionsService);
}

// The container receives the address of rewardsService, not a copy, so the service has to outlive
// its use there; _operations, and _released after a refresh, keep it alive.
void SevenDayQuestPopup::UpdateRewards(RewardsService& rewardsService) {
    if (platform::IsAlive(textCurrentXp)) textCurrentXp->SetText(std::to_string(rewardsService.CurrentXp()));
    if (platform::IsAlive(containerRewards))
        Forget(containerRewards->SetupAsync(ContainerRewardsState{&rewardsService},
                                            GetDestroyCancellationToken()));
    // The Rewards rule, whatever the tab: a mission claim's UpdateQuest follows with the final look.
    SetClaimAllLook(rewardsService.IsClaimAll());
    UpdateNotiReward(rewardsService);
}

void SevenDayQuestPopup::SetClaimAllByMissions() {
    // A locked day is never offered for claiming, even if its service has something to claim, and
    // without a day the button is grey.
    const bool open = _dayService && !_dayService->IsDayLocked() && _dayService->IsClaimAll();
    SetClaimAllLook(open);
}

void SevenDayQuestPopup::SetClaimAllByRewards() {
    SetClaimAllLook(_operations && _operations->Rewards().IsClaimAll());
}

void SevenDayQuestPopup::SetClaimAllLook(bool available) {
    // Remembered even when the button is gone, so the answer does not depend on the widget.
    _claimAllAvailable = available;
    if (platform::IsAlive(btnClaimAll)) btnClaimAll->SetGrayscale(!available);
}

// Asks the missions service as a whole and not just the displayed day, so the mark can be lit
// while Claim All is grey for the day on screen.
void SevenDayQuestPopup::UpdateNotiMission(MissionsService& service) {
    if (platform::IsAlive(containerToggles))
        containerToggles->UpdateNoti(ToggleType::Missions, service.HasUnclaimedQuest());
}

// Uses the same test as SetClaimAllByRewards, so the tab's mark and the button agree while Rewards
// is open.
void SevenDayQuestPopup::UpdateNotiReward(RewardsService& service) {
    if (platform::IsAlive(containerToggles))
        containerToggles->UpdateNoti(ToggleType::Rewards, service.IsClaimAll());
}

// Copies only the layout references. Services, the chosen day and the listener registration belong
// to the running popup, so a copy goes through InitializeAsync and SetupAsync on its own.
std::shared_ptr<platform::Component> SevenDayQuestPopup::Clone() const {
    auto copy = std::make_shared<SevenDayQuestPopup>();
    copy->popupTweening = popupTweening;
    copy->containerToggles = containerToggles;
    copy->containerMissions = containerMissions;
    copy->containerRewards = containerRewards;
    copy->containerDays = containerDays;
    copy->textCurrentXp = textCurrentXp;
    copy->timerCountdown = timerCountdown;
    copy->btnInfo = btnInfo;
    copy->btnHide = btnHide;
    copy->btnClaimAll = btnClaimAll;
    copy->btnPurchasePremium = btnPurchasePremium;
    copy->textPurchasePremium = textPurchasePremium;
    return copy;
}

// Has to list the same references as Clone. One missing here would leave the copy driving a widget
// of the source popup.
void SevenDayQuestPopup::RemapReferences(const platform::CloneMap& map) {
    Remap(map, popupTweening);
    Remap(map, containerToggles);
    Remap(map, containerMissions);
    Remap(map, containerRewards);
    Remap(map, containerDays);
    Remap(map, textCurrentXp);
    Remap(map, timerCountdown);
    Remap(map, btnInfo);
    Remap(map, btnHide);
    Remap(map, btnClaimAll);
    Remap(map, btnPurchasePremium);
    Remap(map, textPurchasePremium);
}

// Installs the opener as a function, so campaign code can open the popup without knowing its
// class. Call it before such a link is used. No popup exists yet at that moment to lend its
// destroy token, so the opening is bound to the application's exit.
void RegisterSevenDayQuestLinks() {
    GameSystem::CampaignLinks::openSevenDayQuestPopup = [] {
        SevenDayQuestPopup::Operations::OpenPopup(platform::ApplicationExitToken());
    };
}

}  // namespace Game::Frontend::UI::Popup::SevenDays
