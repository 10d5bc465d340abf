/*
 * Drives the campaign page: setup fills the chapter visuals, the start price, the buttons and the
 * dots side by side, and show starts a detached onboarding flow. That flow plays a pending
 * level-up, then announces new features and ends with at most one tutorial step, chosen from the
 * saved records. Setup drops the old subscriptions before it makes new ones, and hide drops them
 * as well, while the flow runs on until it ends or the view is destroyed. A shared mark keeps a
 * second flow from starting across repeated shows. CampaignOperations lets the menu and the
 * progression code refresh the page without holding the view.
 */
#include "meta_ui/home/campaign/campaign_view.h"

#include <exception>
#include <string>
#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "meta/economy/inventories_api.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "meta/progression/tutorials_api.h"
#include "meta/rewards/idles_api.h"
#include "meta_ui/home/campaign/campaign_triggers.h"
#include "meta_ui/home/campaign/container_buttons.h"
#include "meta_ui/home/campaign/container_notis.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/frame_stream.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_controller.h"
#include "run/services/ports/view_controller.h"
#include "widgets/currency_element.h"
#include "widgets/skeleton_animation_utils.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Home {
namespace {

using RetentionLayer::FeaturesType;
using RetentionLayer::TutorialsType;
using Features = RetentionLayer::Features::API;
using Tutorials = RetentionLayer::Tutorials::API;
using Campaigns = RetentionLayer::Campaigns::API;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Views = GameSystem::Port<GameSystem::IViewController>;
using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;
using FeatureState = TriggerNewFeature::FeatureState;

bool Displayed(FeaturesType type) {
    return Features::IsDisplayedFeature(type);
}

// Clears the view's flow mark when the last part of a flow lets go of it.
struct FlowGuard {
    // Holds the mark itself and not the view, so clearing it stays valid when the view is
    // destroyed before the flow ends.
    explicit FlowGuard(std::shared_ptr<bool> flag) : running(std::move(flag)) {}
    // Not copyable: a copy going out of scope would clear the mark while the flow still runs.
    // Handing the guard on is done through the shared pointer.
    FlowGuard(const FlowGuard&) = delete;
    FlowGuard& operator=(const FlowGuard&) = delete;
    ~FlowGuard() { *running = false; }
    std::shared_ptr<bool> running;
};

// The guard needs no name: as a parameter it lives in this coroutine's frame, so the mark is
// cleared whether the flow completes, fails or is cancelled.
platform::Task<> GuardedTry(std::shared_ptr<FlowGuard>, platform::Task<> flow) {
    co_await flow;
}

}  // namespace

CampaignView::CampaignView() = default;
CampaignView::~CampaignView() = default;

// Work started with the result stops when the caller cancels or when the view is destroyed,
// whichever comes first. Callers keep the source as a local across their awaits.
platform::CancellationTokenSource CampaignView::Linked(platform::CancellationToken token) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
}

// May run any number of times in a row. The subscriptions go first, since one of them listens to
// the frame stream that is dropped next.
void CampaignView::DisposeSubscriptions() {
    _disposable.clear();
    _idleRefresh.reset();
}

platform::Task<Quendar::Core::Result<>> CampaignView::InitializeAsync(platform::CancellationToken token) {
    canTransitionToSelf = true;
    auto linked = Linked(token);
    // The bar's result is ignored, so a failure it returns does not stop the view's own
    // initialization; an exception still passes through.
    if (containerButtons) (void)co_await containerButtons->InitializeAsync(linked.Token());
    // From here on refresh requests from the menu and the progression code reach the campaign
    // view.
    CampaignOperations::Install();
#ifndef CLAWRUN_RELEASE
    RegisterConsoleCommands();
    _consoleTarget = platform::DebugConsole::RegisterTarget("campaign.", *this);
#endif
    co_return co_await BaseView::InitializeAsync(linked.Token());
}

platform::Task<> CampaignView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                          platform::CancellationToken token) {
    // A null state or one of another type leaves _state as it was, so the view is set up again for
    // the chapter it already had.
    if (auto* state = dynamic_cast<State*>(viewState.get())) _state = *state;
    // Has to come before the new subscriptions: without it each refresh would add another timer
    // and another price listener to the old ones.
    DisposeSubscriptions();
    // Once a minute of real time the open idle-reward popup is rebuilt with its accrued rewards.
    const double tick = std::chrono::duration<double>(RetentionLayer::Idles::API::Tick).count();
    // The unscaled clock keeps the refresh going while the game's time is slowed or stopped.
    _idleRefresh = std::make_unique<platform::FrameStream>(
        platform::FrameStream::Interval(tick, platform::Scheduler::Clock::Unscaled));
    _disposable.push_back(_idleRefresh->Subscribe([this] {
        if (!containerButtons || !Popups::IsInstalled()) return;
        // Nothing is opened unprompted: the tick repeats the button's action only while that popup
        // is already on top.
        if (Popups::Get().GetTopPopup() == GameSystem::PopupIndex::IdleReward)
            containerButtons->OnClickIdleReward();
    }));
    auto linked = Linked(token);
    std::vector<platform::Task<>> parts;
    parts.push_back(SetupChapterVisualAsync(_state.chapterId, linked.Token()));
    parts.push_back(SetupCurrencyBattleAsync(linked.Token()));
    parts.push_back(SetupButtonsAsync(linked.Token()));
    if (containerNotis) parts.push_back(containerNotis->SetupAsync(linked.Token()));
    // The wait also keeps `linked` in this frame until the last part has ended, as all the parts
    // use its token.
    co_await platform::WhenAll(std::move(parts));
}

// Sets the price on the start button. The stock is followed by a subscription that lasts until the
// next setup, hide or destruction.
platform::Task<> CampaignView::SetupCurrencyBattleAsync(platform::CancellationToken token) {
    if (!currencyStartBattle) co_return;
    const Resource cost = StartCampaignProcess::StartNewCampaignCost();
    using Inventories = RetentionLayer::Economy::Inventories::API;
    using GoodsKind = ::Game::GoodsState;
    const bool affordable = Inventories::CanAfford(cost);
    auto& counters = RetentionLayer::Notification::NotiSystem::Inventories::ObservableResources();
    const auto it = counters.find(Inventories::ObservableKey(cost.type, cost.id));
    // A resource without a counter gets no subscription; its colour is then decided once, below.
    if (it != counters.end() && it->second) {
        ::Game::Widgets::CurrencyElement* element = currencyStartBattle;
        const int32_t amount = static_cast<int32_t>(cost.amount);
        // Only the colour follows the stock: the number shown is always the cost.
        _disposable.push_back(it->second->Subscribe([element, cost, amount](int32_t) {
            element->UpdateValue(amount,
                                 Inventories::CanAfford(cost) ? GoodsKind::CanBuy : GoodsKind::CannotAfford);
        }));
    }
    ::Game::Widgets::CurrencyElement::State state;
    state.resource = cost;
    state.currencyState = affordable ? GoodsKind::CanBuy : GoodsKind::CannotAfford;
    co_await currencyStartBattle->SetupAsync(std::move(state), std::move(token));
}

platform::Task<> CampaignView::SetupButtonsAsync(platform::CancellationToken token) {
    if (!containerButtons) co_return;
    // Links the tokens itself because CampaignOperations calls this directly with an empty token,
    // and the work still has to stop with the view.
    auto linked = Linked(token);
    co_await containerButtons->SetupAsync(ContainerButtons::State{_state.chapterId}, linked.Token());
}

// Shows a chapter's name, survival days and picture. The chapter is drawn either as a skeleton
// emblem or as a plain icon, never both: each path hides the other's object.
platform::Task<> CampaignView::SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken token) {
    auto linked = Linked(token);
    std::string name;
    try {
        name = co_await ::Game::Widgets::UIUtils::LocalizedChapterName(chapterId, linked.Token());
    } catch (const platform::Exception& e) {
        // A cancellation is passed on, so a closing view neither logs a missing name nor goes on
        // drawing.
        if (e.IsCancellation()) throw;
        platform::Console::Error("CampaignView: chapter " + std::to_string(chapterId) +
                                 " has no name: " + e.what());
        // The number alone stands in for the name, so chapter 3 reads \"3. \" and the rest of the
        // visuals still load.
        name = std::to_string(chapterId) + ". ";
    } catch (const std::exception& e) {
        platform::Console::Error("CampaignView: chapter " + std::to_string(chapterId) +
                                 " has no name: " + e.what());
        name = std::to_string(chapterId) + ". ";
    }
    if (chapterNameText) chapterNameText->SetText(name);
    // The days come from _state and not from chapterId, so showing another chapter through the
    // debug command leaves them unchanged.
    if (chaptersurviveDayText)
        chaptersurviveDayText->SetText(
            ::Game::Widgets::UIUtils::FormattedChapterSurvivalDay(_state.chapterSurviveDay));

    using Kit = Quendar::ResourceManagement::ResourcesContext;
    using Addresses = ::Game::ResourceUtils;
    auto skin = Addresses::GetSkinSkeletonIconChapter(chapterId);
    // A chapter without a skin is a normal case and goes straight to the plain icon, with nothing
    // logged.
    bool emblem = !skin.IsErr() && skeletonChapter;
    if (emblem) {
        try {
            imageChapter->gameObject().SetActive(false);
            skeletonChapter->gameObject().SetActive(true);
            ::Game::Widgets::SkeletonAnimationUtils::Initialize(*skeletonChapter);
            skeletonChapter->SetSkin(skin.Value);
            ::Game::Widgets::SkeletonAnimationUtils::SetAnimation(
                *skeletonChapter, ::Game::Widgets::SkeletonAnimationUtils::Name::Idle, true);
            // A change of skin alone can leave slots with the attachments they had, so they are
            // reset to the setup pose for the new skin to show.
            skeletonChapter->SetSlotsToSetupPose();
            skeletonChapter->SetMaterialDirty();
        } catch (const platform::Exception& e) {
            // An emblem the skeleton cannot show: its picture instead.
            platform::Console::Error("CampaignView: chapter " + std::to_string(chapterId) +
                                     " emblem: " + e.what());
            // The objects were already switched above; clearing this sends the chapter through the
            // icon path below, which switches them back.
            emblem = false;
        }
    }
    if (!emblem) {
        std::vector<platform::Task<>> loads;
        loads.push_back(
            Kit::SetSpriteAsync(imageChapter, Addresses::GetIconChapterAddress(chapterId), linked.Token()));
        loads.push_back(Kit::SetSpriteAsync(imageBGChapter, Addresses::GetBackgroundChapterAddress(chapterId),
                                            linked.Token()));
        // Icon and background load together, and the icon's object is made active only afterwards,
        // so a view that showed an emblem does not flash the icon of an earlier chapter.
        co_await platform::WhenAll(std::move(loads));
        if (imageChapter) imageChapter->gameObject().SetActive(true);
        if (skeletonChapter) skeletonChapter->gameObject().SetActive(false);
        co_return;
    }
    // With the emblem in place only the background is left to load.
    co_await Kit::SetSpriteAsync(imageBGChapter, Addresses::GetBackgroundChapterAddress(chapterId),
                                 linked.Token());
}

// Makes the view usable and brings up the menu around it. The onboarding is started but not
// awaited, so showing the view does not wait for popups or tutorial taps.
platform::Task<> CampaignView::ShowAsync(platform::CancellationToken token) {
    // One flow at a time: a second would meet the open announcement, which ignores a second
    // opening, and wait for ever, or lay a second overlay over the first.
    if (!*_flowRunning) {
        *_flowRunning = true;
        // The mark is set before this call because the flow may end without ever waiting; set
        // afterwards, it would stay true and block all later flows. The flow does not take the
        // show's token: it follows the view's lifetime instead.
        platform::LogFailures(TriggerNotification()).Forget();
    }
    if (canvasGroup) canvasGroup->SetInteractable(true);
    gameObject().SetActive(true);
    auto linked = Linked(token);
    // The view can be shown without a menu installed, and then nothing is awaited here.
    if (::Game::MainMenu::IsInstalled())
        co_await ::Game::MainMenu::Get().ShowAsync(MainMenuFlags::All, linked.Token());
}

platform::Task<> CampaignView::TriggerNotification() {
    // Made before anything can fail, so an exception from the level-up still clears the mark on
    // the way out.
    auto guard = std::make_shared<FlowGuard>(_flowRunning);
    using Experiences = RetentionLayer::Experiences::API;
    if (Experiences::IsCanTriggerLevelUp()) {
        Experiences::TriggerLevelUp();
        // Awaited before the announcements start, so the level-up comes first in the order of
        // popups.
        co_await RetentionLayer::Experiences::Operations::ShowLevelUpUIAsync(GetDestroyCancellationToken());
    }
    // Moving the guard hands the mark over: the end of this coroutine no longer clears it, the end
    // of the detached part does.
    platform::LogFailures(GuardedTry(std::move(guard), TryTriggerAsync(GetDestroyCancellationToken())))
        .Forget();
}

platform::Task<> CampaignView::TryTriggerAsync(platform::CancellationToken token) {
    // A tutorial may already be on the overlay from elsewhere. The records are read only after
    // this wait, so TriggerFlows sees what that tutorial has changed.
    if (Overlay::IsInstalled() && Overlay::Get().IsRunning())
        co_await platform::WaitUntil([] { return Overlay::Get().IsFinish(); }, token);
    co_await TriggerFlows(std::move(token));
}

// Wraps a member function for an announcement's after-step callback. The weak pointer holds
// nothing alive: once OnDestroy has reset _alive, the callback turns into a no-op and `this` is
// not touched.
std::function<void()> CampaignView::AfterStep(void (CampaignView::*step)()) {
    // The announcement may outlive the view by a moment (the app closes mid-announcement).
    return [alive = std::weak_ptr<bool>(_alive), this, step] {
        if (alive.lock()) (this->*step)();
    };
}

// Chooses what this show plays from the saved records. For example, at chapter 3 with the talent
// shown, its two tutorials finished and nothing else announced, one popup gives chapter pack,
// seven days, idle reward, equipment and shop, in that order. Afterwards it points at the shop
// tab, or at equipment once the silver chest tutorial is done, or at nothing when both are.
platform::Task<> CampaignView::TriggerFlows(platform::CancellationToken token) {
    // The gate for everything below: before the talent mechanic is open, not even a chapter
    // feature that is due gets announced.
    if (!Features::IsHasMechanic(FeaturesType::UnlockTalent)) co_return;
    std::vector<FeatureState> states;
    // The thresholds below are minimums and not exact chapters, so a player who reaches chapter 4
    // at once gets the features of chapters 2 and 3 in the same announcement.
    const int32_t c = Campaigns::GetHighestUnlockedCampaignChapter();
    if (containerButtons) {
        auto& bar = *containerButtons;
        if (c >= 2 && !Displayed(FeaturesType::UnlockChapterPack))
            states.push_back({FeaturesType::UnlockChapterPack, bar.GetFeatureChapterPackProvider(),
                              AfterStep(&CampaignView::OnFinishStepUnlockChapterPack)});
        if (c >= 3 && !Displayed(FeaturesType::UnlockSevenDaysQuest))
            states.push_back({FeaturesType::UnlockSevenDaysQuest, bar.GetFeatureSevenDayQuestProvider(),
                              AfterStep(&CampaignView::OnFinishStepSevenQuest)});
        if (c >= 3 && !Displayed(FeaturesType::UnlockIdleReward))
            states.push_back({FeaturesType::UnlockIdleReward, bar.GetIdleRewardProvider(),
                              AfterStep(&CampaignView::OnFinishStepIdleReward)});
        if (c >= 4 && !Displayed(FeaturesType::UnlockPrivilegeCard))
            states.push_back({FeaturesType::UnlockPrivilegeCard, bar.GetFeaturePrivilegeProvider(),
                              AfterStep(&CampaignView::OnFinishStepPrivilegeCard)});
    }
    // The menu has to exist by this point, since the talent, equipment and shop providers come
    // from its tabs.
    auto& menu = *MainMenu::Instance();
    if (!Displayed(FeaturesType::UnlockTalent)) {
        // Goes last, so the chapter features already gathered are announced ahead of it in the
        // same popup.
        states.push_back({FeaturesType::UnlockTalent, menu.GetFeatureProvider(MainMenuFooterType::TalentTree),
                          AfterStep(&CampaignView::OnFinishStepUnlockTalent)});
        TriggerNewFeature announcement(std::move(states));
        // Leaves the list empty and usable after the move, so the second announcement further down
        // does not repeat these features.
        states.clear();
        co_await announcement.TriggerAsync(token);
    }
    // Returning here drops any features gathered above when the talent had been shown before. They
    // carry no shown mark yet, so a later show gathers them again.
    if (!Tutorials::IsFinishTutorial(TutorialsType::UnlockTalent)) {
        TriggerTutorialTalent talent;
        co_await talent.TriggerAsync(token);
        co_return;
    }
    if (!Tutorials::IsFinishTutorial(TutorialsType::BattleAfterUnlockedTalent)) {
        // The step points at the bar's start button, so without a bar there is nothing to show,
        // and the tutorial stays unfinished.
        if (!containerButtons) co_return;
        TriggerTutorialBattleAfterUnlockTalent battle(*containerButtons);
        co_await battle.TriggerAsync(token);
        co_return;
    }
    // Reached only after the battle tutorial, whose last act opens these two features. They join
    // the chapter features that are still waiting.
    if (!Displayed(FeaturesType::UnlockEquipment))
        states.push_back({FeaturesType::UnlockEquipment,
                          menu.GetFeatureProvider(MainMenuFooterType::Equipment),
                          AfterStep(&CampaignView::OnFinishStepUnlockEquipment)});
    if (!Displayed(FeaturesType::UnlockShop))
        states.push_back({FeaturesType::UnlockShop, menu.GetFeatureProvider(MainMenuFooterType::Shop),
                          AfterStep(&CampaignView::OnFinishStepUnlockShop)});
    // With nothing new the popup is not opened at all, and the flow goes on to the tab steps.
    if (!states.empty()) {
        TriggerNewFeature announcement(std::move(states));
        co_await announcement.TriggerAsync(token);
    }
    if (Tutorials::IsFinishTutorial(TutorialsType::OpenSilverChest)) {
        // Both tutorials are done, so the onboarding has no step left and later shows only
        // announce new features.
        if (Tutorials::IsFinishTutorial(TutorialsType::EquipEquipment)) co_return;
        TriggerTutorialGotoView equipment(MainMenuFooterType::Equipment);
        co_await equipment.TriggerAsync(token);
        co_return;
    }
    // The silver chest tutorial is still open, so the player is sent to the shop. The step
    // finishes no tutorial itself and returns on later shows until that one is done.
    TriggerTutorialGotoView shop(MainMenuFooterType::Shop);
    co_await shop.TriggerAsync(token);
}

// Runs when the popup passes this feature, before the shown marks are written at the
// announcement's end. The menu is checked again because it may have gone since the flow began.
void CampaignView::OnFinishStepUnlockTalent() {
    if (MainMenu::IsExist()) MainMenu::Instance()->ActiveFooter(MainMenuFooterType::TalentTree);
}
void CampaignView::OnFinishStepUnlockEquipment() {
    if (MainMenu::IsExist()) MainMenu::Instance()->ActiveFooter(MainMenuFooterType::Equipment);
}
void CampaignView::OnFinishStepUnlockShop() {
    if (MainMenu::IsExist()) MainMenu::Instance()->ActiveFooter(MainMenuFooterType::Shop);
}
// Sets up only the button of the feature just announced, so the bar gains its buttons one by one
// and is not rebuilt as a whole.
void CampaignView::OnFinishStepUnlockChapterPack() {
    if (containerButtons) containerButtons->SetupChapterPackButtons();
}
void CampaignView::OnFinishStepSevenQuest() {
    if (containerButtons) containerButtons->SetupSevenQuest();
}
void CampaignView::OnFinishStepIdleReward() {
    if (containerButtons) containerButtons->SetupIdleReward();
}
void CampaignView::OnFinishStepPrivilegeCard() {
    if (containerButtons) containerButtons->SetupPrivilegeCard();
}

// Stops the minute timer and the price listener along with the view. A running onboarding flow is
// not cancelled here, and its mark makes the next show skip starting another.
platform::Task<> CampaignView::HideAsync(platform::CancellationToken token) {
    gameObject().SetActive(false);
    DisposeSubscriptions();
    auto linked = Linked(token);
    std::vector<platform::Task<>> parts;
    if (containerButtons) parts.push_back(containerButtons->HideAsync(linked.Token()));
    if (containerNotis) parts.push_back(containerNotis->HideAsync(linked.Token()));
    co_await platform::WhenAll(std::move(parts));
}

// Counts as a full show: besides the new state it may start the onboarding flow, so features
// earned since the last show are announced.
platform::Task<> CampaignView::RefreshAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                            platform::CancellationToken token) {
    // Setup comes first, so the view is shown with the new chapter already drawn.
    co_await SetupAsync(std::move(viewState), token);
    co_await ShowAsync(token);
}

// Leaves _state alone, so the next setup brings the real chapter back. A cancelled load is ignored
// because the view may be destroyed while the pictures are still loading.
void CampaignView::DEBUG_SetVisual(int32_t chapterId) {
    platform::IgnoreCancellation(SetupChapterVisualAsync(chapterId, GetDestroyCancellationToken())).Forget();
}

#ifndef CLAWRUN_RELEASE
void CampaignView::RegisterConsoleCommands() {
    using platform::DebugConsole;
    // Commands are registered once for the whole program, while each view registers only itself as
    // a target; a second view stops here.
    if (DebugConsole::HasCommand("campaign.visual")) return;
    DebugConsole::Register<CampaignView>(
        "campaign.", "visual", "shows another chapter's name, emblem and background (the days stay)",
        {platform::ConsoleParam::Int("chapterId")}, platform::ConsoleCommandMode::Awaited,
        [](CampaignView& view, platform::ConsoleArgs args) -> platform::Task<std::string> {
            view.DEBUG_SetVisual(static_cast<int32_t>(args.Int(0)));
            co_return "";
        });
}
#endif

void CampaignView::OnDestroy() {
    // Goes first, so an after-step callback that arrives from now on finds the view gone.
    _alive.reset();
    DisposeSubscriptions();
#ifndef CLAWRUN_RELEASE
    _consoleTarget.Release();
#endif
}

// Copies the settings and layout references only. The chapter state, subscriptions and flow mark
// are left out, so the copy has to be set up before it shows anything.
std::shared_ptr<platform::Component> CampaignView::Clone() const {
    auto copy = std::make_shared<CampaignView>();
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    copy->canvasGroup = canvasGroup;
    copy->containerButtons = containerButtons;
    copy->containerNotis = containerNotis;
    copy->chapterNameText = chapterNameText;
    copy->chaptersurviveDayText = chaptersurviveDayText;
    copy->skeletonChapter = skeletonChapter;
    copy->imageChapter = imageChapter;
    copy->imageBGChapter = imageBGChapter;
    copy->currencyStartBattle = currencyStartBattle;
    return copy;
}

// After Clone the references still point at the original's parts; this swaps them for the copied
// ones. A new layout reference has to be added to the field table, to Clone and here, or the copy
// would lose it or draw on the original.
void CampaignView::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    containerButtons = map.MapComponent(containerButtons);
    containerNotis = map.MapComponent(containerNotis);
    chapterNameText = map.MapComponent(chapterNameText);
    chaptersurviveDayText = map.MapComponent(chaptersurviveDayText);
    skeletonChapter = map.MapComponent(skeletonChapter);
    imageChapter = map.MapComponent(imageChapter);
    imageBGChapter = map.MapComponent(imageBGChapter);
    currencyStartBattle = map.MapComponent(currencyStartBattle);
}

// ---- CampaignOperations

namespace {

// Gives null when there is no campaign view or it has another type, and both callers then do
// nothing. The pointer does not own the view.
platform::Task<CampaignView*> GetCampaignViewAsync() {
    std::shared_ptr<GameSystem::IView> view =
        co_await Views::Get().GetViewAsync(GameSystem::ViewIndex::Campaign, true, {});
    co_return dynamic_cast<CampaignView*>(view.get());
}

}  // namespace

// Sets up the bar alone: chapter visuals, price and dots stay as they are, and no onboarding flow
// is started.
platform::Task<> CampaignOperations::SetupButtonAsync() {
    if (CampaignView* view = co_await GetCampaignViewAsync()) co_await view->SetupButtonsAsync({});
}

platform::Task<> CampaignOperations::RefreshAsync() {
    if (CampaignView* view = co_await GetCampaignViewAsync()) {
        // The state is built from the records at the time of the call. With chapter 4 the highest
        // unlocked, the view moves to chapter 4 and the best stage reached in it.
        const int32_t c = Campaigns::GetHighestUnlockedCampaignChapter();
        co_await view->RefreshAsync(
            std::make_shared<CampaignView::State>(c, Campaigns::GetHighestCampaignStage(c)), {});
    }
}

// The hooks capture no view and look it up on each call, so installing them again from another
// view changes nothing and a destroyed view leaves no stale pointer behind.
void CampaignOperations::Install() {
    MainMenu::setupCampaignButtons = [] { return SetupButtonAsync(); };
    RetentionLayer::ProgressionLinks::refreshCampaign = [] {
        // The progression code does not wait for the refresh, so a failure is logged here and does
        // not reach it.
        platform::StartLoggingFailures([] { return RefreshAsync(); });
    };
}

#ifndef CLAWRUN_RELEASE
// The hooks are static and outlive a test, so they are cleared to keep a later one from asking for
// a view it has not set up.
void CampaignOperations::ResetForTesting() {
    MainMenu::setupCampaignButtons = nullptr;
    RetentionLayer::ProgressionLinks::refreshCampaign = nullptr;
}
#endif

}  // namespace Game::MetaUI::Home
