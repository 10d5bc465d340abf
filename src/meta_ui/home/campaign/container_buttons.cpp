/*
 * Wires the home screen's button bar, decides which buttons show for the unlocked mechanics and
 * turns taps into popups, toasts or the start of a run. InitializeAsync binds the handlers.
 * SetupAsync then stores the chapter state that the start button will use and refreshes the
 * buttons, and it can run again whenever the state changes. The chapter-pack button keeps itself
 * current: each evaluation registers one clock listener, whose action evaluates again on the
 * following frame, until HideAsync or OnDestroy removes the listener. Popup taps go through Open,
 * while the start tap runs a detached task guarded by a shared flag.
 */
#include "meta_ui/home/campaign/container_buttons.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta/progression/features_api.h"
#include "meta/time/timer.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/home/campaign/drawer_operations.h"
#include "navigation/empty.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_effect.h"
#include "run/mode/game_mode_operations.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/campaign_links.h"
#include "run/services/ports/service_port.h"
#include "widgets/base_lock_element.h"

namespace Game::MetaUI::Home {
namespace {

using RetentionLayer::FeaturesType;
using Features = RetentionLayer::Features::API;
using Links = GameSystem::CampaignLinks;
using Quendar::Core::TickSpan;
using Timers = RetentionLayer::Timers::Timer;
using Formats = RetentionLayer::Timers::TimeFormats;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// A null button is accepted, so a layout without one of the buttons still sets up.
void SetShown(platform::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// A later feature's opener; until its owner fills the link, its popup index with the empty state.
// A throwing opener is logged and the bar stays usable.
void Open(const std::function<void()>& link, GameSystem::PopupIndex index) {
    try {
        if (link) {
            link();
            return;
        }
        // The popup's task goes on after this function returns, where the catch below can no
        // longer see its failure, so it is started through the logging helper. The index is
        // captured by value for the same reason.
        platform::StartLoggingFailures([index] {
            return Popups::Get().ShowPopupAsync(index, Quendar::Navigation::Empty::Instance(), {});
        });
    } catch (const std::exception& e) {
        platform::Console::Error(std::string("ContainerButtons: opening ") + platform::EnumName(index) +
                                 " failed: " + e.what());
    }
}

// An unset link counts as having no packs, which keeps the button hidden until the link is filled.
bool HasPacks() {
    return Links::hasChapterPacks && Links::hasChapterPacks();
}

// Zero stands in for an unset link. It falls under both thresholds in SetupChapterPackButtons and
// so selects the minutes and seconds format.
TickSpan PackLeastRemainingTime() {
    return Links::packLeastRemainingTime ? Links::packLeastRemainingTime() : TickSpan::zero();
}

// Clears the flag when the start path ends, however it ends.
struct StartingGuard {
    // Shared with the bar, so clearing it stays valid even if the bar is destroyed while the start
    // path is still running.
    std::shared_ptr<bool> flag;
    ~StartingGuard() { *flag = false; }
};

// Takes the flag and the state by value and never touches the bar: the coroutine may outlive it,
// and a later SetupAsync must not change the chapter already being started.
platform::Task<> RunStartPath(std::shared_ptr<bool> starting, ContainerButtons::State state) {
    StartingGuard guard{std::move(starting)};
    using BarState = ContainerButtons::State;
    // Both callbacks capture nothing and get the state as an argument, so they hold no reference
    // to the bar either.
    co_await GameModeOperations::StartGameModeAsync<BarState>(
        state,
        [](BarState s, platform::CancellationToken token) {
            return GameModeOperations::StartNewCampaignAsync(s.chapterId, std::move(token));
        },
        [](BarState, platform::CancellationToken token) {
            return GameModeOperations::AbandonCampaignAsync(std::move(token));
        });
}

}  // namespace

ContainerButtons::~ContainerButtons() = default;

platform::Task<Quendar::Core::Result<>> ContainerButtons::InitializeAsync(platform::CancellationToken) {
    using Quendar::Core::Utils::UIUtils;
    const std::pair<platform::Button*, void (ContainerButtons::*)()> bindings[] = {
        {btnDrawer, &ContainerButtons::OnClickDrawer},
        {btnStart, &ContainerButtons::OnClickBattle},
        {btnIdleReward, &ContainerButtons::OnClickIdleReward},
        {btnChapterReward, &ContainerButtons::OnClickChapterReward},
        {btnChallenge, &ContainerButtons::OnClickChallenge},
        {btnSevenQuest, &ContainerButtons::OnClickSevenQuest},
        {btnChapterPack, &ContainerButtons::OnClickChapterPack},
        {btnPrivilegeCard, &ContainerButtons::OnClickPrivilegeCard},
    };
    // The handler is copied into the lambda because the bindings array is gone once this method
    // finishes. Buttons missing from the layout are skipped.
    for (const auto& [button, handler] : bindings)
        if (button) UIUtils::Inject(*button, this, [this, handler] { (this->*handler)(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerButtons::SetupAsync(State state, platform::CancellationToken) {
    _state = state;
    // Must be cleared before SetupChapterPackButtons, which restarts the visible countdown from
    // the current remaining time only when this is false.
    _initTimer = false;
    SetupCampaignBtn();
    SetupIdleReward();
    SetupSevenQuest();
    SetupPrivilegeCard();
    SetupChapterPackButtons();
    co_return;
}

platform::Task<> ContainerButtons::HideAsync(platform::CancellationToken) {
    // After a hide the chapter-pack button is no longer re-evaluated; the next SetupAsync
    // registers the listener again.
    if (Timers::IsExist()) Timers::Instance().UnregisterListener(CHAPTER_PACK_TIMER_KEY);
    co_return;
}

void ContainerButtons::OnDestroy() {
    // The clock must not call a bar that is gone.
    if (Timers::IsExist()) Timers::Instance().UnregisterListener(CHAPTER_PACK_TIMER_KEY);
}

void ContainerButtons::SetupCampaignBtn() {
    if (lockBtnStart) lockBtnStart->ActiveObjects(GameModeOperations::IsInGameMode());
}

// Unlike the seven-day quest, privilege card and chapter pack buttons, this one stays visible
// while locked. Only its tone changes, 1 when locked and 0 when unlocked, and OnClickIdleReward
// answers a locked tap with a toast.
void ContainerButtons::SetupIdleReward() {
    if (uiEffectBtnIdleReward)
        uiEffectBtnIdleReward->SetToneIntensity(
            Features::IsHasMechanic(FeaturesType::UnlockIdleReward) ? 0.f : 1.f);
}

void ContainerButtons::SetupSevenQuest() {
    SetShown(btnSevenQuest, Features::IsHasMechanic(FeaturesType::UnlockSevenDaysQuest));
}

void ContainerButtons::SetupPrivilegeCard() {
    SetShown(btnPrivilegeCard, Features::IsHasMechanic(FeaturesType::UnlockPrivilegeCard));
}

// Runs from SetupAsync and again from its own clock listener, so it has to give the right result
// however often it is called.
void ContainerButtons::SetupChapterPackButtons() {
    if (!Features::IsHasMechanic(FeaturesType::UnlockChapterPack)) {
        SetShown(btnChapterPack, false);
        return;
    }
    auto& clock = Timers::Instance();
    // Dropped before the pack check, so that running out of packs leaves no listener behind and a
    // repeated setup never holds two under the key.
    clock.UnregisterListener(CHAPTER_PACK_TIMER_KEY);
    if (!HasPacks()) {
        SetShown(btnChapterPack, false);
        return;
    }
    SetShown(btnChapterPack, true);
    using std::chrono::duration_cast;
    constexpr TickSpan kDay = std::chrono::hours(24), kHour = std::chrono::hours(1);
    const TickSpan r = PackLeastRemainingTime();
    TickSpan s = r;
    std::string suffix;
    Formats format = Formats::Minutes | Formats::Seconds;
    // Picks the display unit and sets s to the time left until that unit's count drops. With 2
    // days 5 hours left, s is 5 hours; the listener fires one second later, at 1 day 23:59:59.
    // With 3 h 20 min left, s is 20 minutes. The comparisons are strict, so exactly 24 hours is
    // shown in hours. At one hour or less s stays the whole remainder, and the next evaluation
    // comes just after it runs out.
    if (r > kDay) {
        format = Formats::Days;
        s = r - (r / kDay) * kDay;
    } else if (r > kHour) {
        suffix = "H";
        format = Formats::Hours;
        s = r - (r / kHour) * kHour;
    }
    if (timerChapterPack) {
        timerChapterPack->UpdateSuffix(suffix);
        timerChapterPack->UpdateTimeFormat(format);
        // Re-evaluations change only the suffix and format of a countdown that is already running;
        // it is started once per SetupAsync.
        if (!_initTimer) {
            _initTimer = true;
            timerChapterPack->StopTime();
            timerChapterPack->StartTime(r);
        }
    }
    // The clock removes a key right after its finish action, so a listener registered from its
    // own action would be lost: the re-evaluation waits for the next frame, outside the tick.
    clock.RegisterListener(CHAPTER_PACK_TIMER_KEY,
                           RetentionLayer::Timers::TimeListenerParam(s + std::chrono::seconds(1), [this] {
                               platform::IgnoreCancellation(ReevaluateNextFrame()).Forget();
                           }));
}

platform::Task<> ContainerButtons::ReevaluateNextFrame() {
    // Destroying the bar cancels this wait, so the setup below never runs on a destroyed object.
    // The listener's action ignores that cancellation.
    co_await platform::NextFrame(GetDestroyCancellationToken());
    SetupChapterPackButtons();
}

platform::RectTransform* ContainerButtons::GetRectButtonStart() const {
    return btnStart ? platform::AsRect(&btnStart->gameObject()) : nullptr;
}

void ContainerButtons::OnClickDrawer() {
    DrawerOperations::OpenPopup(GetDestroyCancellationToken());
}

void ContainerButtons::OnClickBattle() {
    // A tap while the last one's start path runs would spend the cost twice and load twice.
    if (*_starting) return;
    *_starting = true;
    // The flag has to be set before this call: the path may finish without suspending, and setting
    // it afterwards would overwrite the guard's reset and block every later tap.
    platform::IgnoreCancellation(RunStartPath(_starting, _state)).Forget();
}

void ContainerButtons::OnClickIdleReward() {
    if (!Features::IsHasMechanic(FeaturesType::UnlockIdleReward)) {
        ToastNotification::Show({"Unlocking Requirement", 0.5f, ToastStyle::Box});
        return;
    }
    Open(Links::showIdleRewardPopup, GameSystem::PopupIndex::IdleReward);
}

void ContainerButtons::OnClickChapterReward() {
    Open(Links::showChapterRewardPopup, GameSystem::PopupIndex::ChapterClearReward);
}

void ContainerButtons::OnClickChallenge() {
    ToastNotification::Show({"Coming Soon!", 0.5f, ToastStyle::OneLine});
}

void ContainerButtons::OnClickChapterPack() {
    Open(Links::showChapterPackPopup, GameSystem::PopupIndex::ChapterPack);
}

void ContainerButtons::OnClickPrivilegeCard() {
    Open(Links::openPrivilegeCardPopup, GameSystem::PopupIndex::PrivilegeCard);
}

void ContainerButtons::OnClickSevenQuest() {
    Open(Links::openSevenDayQuestPopup, GameSystem::PopupIndex::SevenDayQuest);
}

// Captures the icon and world position as they are at the time of the call. A missing image or
// button leaves that field at its default.
GameSystem::Features::Provider ContainerButtons::BuildProvider(platform::Button* button,
                                                               platform::Image* image, const char* name,
                                                               float endSize) {
    GameSystem::Features::Provider provider;
    provider.name = name;
    provider.endIconSize = {endSize, endSize};
    if (image) provider.icon = image->sprite();
    if (button) provider.targetWorldPosition = button->gameObject().transform().position();
    return provider;
}

// Built on the first request and then reused, as in the three getters below, so ask only once the
// layout has placed the button: a later move or sprite change is not picked up. The returned
// reference points into the bar and must not outlive it.
const GameSystem::Features::Provider& ContainerButtons::GetFeatureSevenDayQuestProvider() {
    if (!_sevenDayQuestProvider)
        _sevenDayQuestProvider = BuildProvider(btnSevenQuest, imageBtnSevenQuest, "Seven Day Quest", 180);
    return *_sevenDayQuestProvider;
}

const GameSystem::Features::Provider& ContainerButtons::GetFeatureChapterPackProvider() {
    if (!_chapterPackProvider)
        _chapterPackProvider = BuildProvider(btnChapterPack, imageBtnChapterPack, "Chapter Pack", 175);
    return *_chapterPackProvider;
}

const GameSystem::Features::Provider& ContainerButtons::GetFeaturePrivilegeProvider() {
    if (!_privilegeProvider)
        _privilegeProvider = BuildProvider(btnPrivilegeCard, imageBtnPrivilegeCard, "Privilege Card", 175);
    return *_privilegeProvider;
}

const GameSystem::Features::Provider& ContainerButtons::GetIdleRewardProvider() {
    if (!_idleRewardProvider)
        _idleRewardProvider = BuildProvider(btnIdleReward, imageBtnIdleReward, "Idle Reward", 234);
    return *_idleRewardProvider;
}

// Copies only the layout references, which still point at the source's objects until
// RemapReferences runs. The state, start flag and cached providers are not carried over.
std::shared_ptr<platform::Component> ContainerButtons::Clone() const {
    auto copy = std::make_shared<ContainerButtons>();
    copy->btnDrawer = btnDrawer;
    copy->btnStart = btnStart;
    copy->imageBtnIdleReward = imageBtnIdleReward;
    copy->uiEffectBtnIdleReward = uiEffectBtnIdleReward;
    copy->btnIdleReward = btnIdleReward;
    copy->btnChapterReward = btnChapterReward;
    copy->btnChallenge = btnChallenge;
    copy->imageBtnSevenQuest = imageBtnSevenQuest;
    copy->btnSevenQuest = btnSevenQuest;
    copy->imageBtnChapterPack = imageBtnChapterPack;
    copy->btnChapterPack = btnChapterPack;
    copy->timerChapterPack = timerChapterPack;
    copy->imageBtnPrivilegeCard = imageBtnPrivilegeCard;
    copy->btnPrivilegeCard = btnPrivilegeCard;
    copy->lockBtnStart = lockBtnStart;
    return copy;
}

// Must cover the same references as Clone; one left out here would keep the copy driving the
// source's widget.
void ContainerButtons::RemapReferences(const platform::CloneMap& map) {
    btnDrawer = map.MapComponent(btnDrawer);
    btnStart = map.MapComponent(btnStart);
    imageBtnIdleReward = map.MapComponent(imageBtnIdleReward);
    uiEffectBtnIdleReward = map.MapComponent(uiEffectBtnIdleReward);
    btnIdleReward = map.MapComponent(btnIdleReward);
    btnChapterReward = map.MapComponent(btnChapterReward);
    btnChallenge = map.MapComponent(btnChallenge);
    imageBtnSevenQuest = map.MapComponent(imageBtnSevenQuest);
    btnSevenQuest = map.MapComponent(btnSevenQuest);
    imageBtnChapterPack = map.MapComponent(imageBtnChapterPack);
    btnChapterPack = map.MapComponent(btnChapterPack);
    timerChapterPack = map.MapComponent(timerChapterPack);
    imageBtnPrivilegeCard = map.MapComponent(imageBtnPrivilegeCard);
    btnPrivilegeCard = map.MapComponent(btnPrivilegeCard);
    lockBtnStart = map.MapComponent(lockBtnStart);
}

}  // namespace Game::MetaUI::Home
