/*
 * Builds three gallery pages of campaign reward popups, each showing one or more moments of a
 * popup side by side. Every builder first calls Prepare, which starts the meta game, registers the
 * layout readers and fixes the idle rewards, then makes a canvas and fills its columns from
 * hand-written states. Moment carries a popup through instantiate, initialize, setup and show
 * until it rests. The last chapter column repeats those steps by hand, because it has to stop
 * halfway through a slide. All columns share one frame loop and one tween manager, so stepping one
 * column also advances those built before it.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "config/types/meta_resource_kinds.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/rewards/idles_api.h"
#include "meta_ui/rewards/campaign/campaign_rewards_layout_readers.h"
#include "meta_ui/rewards/campaign/chapter_clear_reward_popup.h"
#include "meta_ui/rewards/campaign/chapter_element.h"
#include "meta_ui/rewards/campaign/confirm_quick_claim_popup.h"
#include "meta_ui/rewards/campaign/idle_reward_popup.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
namespace MainMenuChrome {
void StartMeta();
}
// Named, not anonymous: the gallery's pages share one unity build.
namespace CampaignRewardScreens {

using std::chrono::hours;
namespace Popups = Frontend::UI::Popup;
using Idles = RetentionLayer::Idles::API;

constexpr const char* kIdleAddress = "layouts/popups/idle_reward_popup";
constexpr const char* kConfirmAddress = "layouts/popups/confirm_quick_claim_popup";
constexpr const char* kChapterAddress = "layouts/popups/chapter_clear_reward_popup";

// A fresh player whose idle rewards have started, with a fixed banked list.
void Prepare() {
    // The meta game has to be up before Idles is initialized, and the readers registered before
    // the first layout is instantiated.
    MainMenuChrome::StartMeta();
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Popups::RegisterCampaignRewardsLayoutReaders();
    Idles::Initialize();
    // Overwrites whatever Initialize left in the list, so the amounts drawn are the same on every
    // run.
    Idles::GetData()->unclaimedResources = {Resource::Currency(RetentionLayer::CurrencyType::Gold, 1840),
                                            Resource::Exp(RetentionLayer::ExperienceType::Account, 460),
                                            Resource::Currency(RetentionLayer::CurrencyType::Diamond, 12)};
}

// Advances the shared loop at 60 frames a second: 30 steps are half a second, 12 are a fifth.
void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// Opens `address` in column i as the controller would and shows it to its rest.
template <class P>
void Moment(platform::GameObject* root, int i, int count, const char* address,
            std::shared_ptr<Navigation::Popup::IPopupState> state) {
    auto* made =
        platform::LayoutLoader::Instantiate(address, PageColumn(root, i, count, "Moment", "gallery/moment"));
    auto* popup = made->GetComponent<P>();
    // One frame for the new objects before the popup is initialized.
    Steps(1);
    (void)popup->InitializeAsync({});
    // The task is kept and not waited for; the popup is driven by stepping frames instead.
    auto setup = popup->SetupAsync(state, {});
    Steps(1);
    platform::CancellationTokenSource show;
    auto shown = popup->ShowAsync(show.Token());
    Steps(30);
    // Half a second is given to the opening, then the token is cancelled to end whatever ShowAsync
    // still waits for. The single step after it lets the cancellation reach the task.
    show.Cancel();
    Steps(1);
    // Nobody awaits these tasks, so they are marked before the locals go out of scope.
    shown.MarkObserved();
    setup.MarkObserved();
    // Ends every tween in the shared manager, not just this popup's, so nothing in this column is
    // still moving when the next one is built.
    platform::TweenManager::Main().KillAll(true);
}

// Takes the time left until the bank is full, not the time gone. Against the maximum of four
// hours, 3 hours left means one hour gone, and -1 hour means the bank filled an hour ago.
std::shared_ptr<Popups::IdleRewardPopup::State> IdleState(Quendar::Core::TickSpan left, int32_t energyLeft,
                                                          int32_t adsLeft) {
    auto state = std::make_shared<Popups::IdleRewardPopup::State>();
    state->chapterId = 0;
    state->moneyRate = 120;
    state->expRate = 30;
    state->idleTime = left;
    state->maxIdleTime = hours(4);
    // The offer comes from the live Idles data, so Prepare must have run. Just the quantity and
    // the stock state are replaced: 2 left gives CanBuy, 0 gives OutOfStock.
    const auto offer = Idles::GetQuickClaimEnergyGoods();
    state->quickClaimEnergyResource =
        offer.WithQuantity(energyLeft)
            .WithState(energyLeft > 0 ? GoodsState::CanBuy : GoodsState::OutOfStock);
    state->quickClaimAdsLeft = adsLeft;
    return state;
}

platform::GameObject* BuildIdleReward() {
    Prepare();
    platform::GameObject* root = PageCanvas("IdleRewardPage", "#3A4A5CFF", 2 * 1080);
    // Closed, an hour gone, every quick claim left; then full, none left.
    Moment<Popups::IdleRewardPopup>(root, 0, 2, kIdleAddress, IdleState(hours(3), 2, 2));
    Moment<Popups::IdleRewardPopup>(root, 1, 2, kIdleAddress, IdleState(-hours(1), 0, 0));
    return root;
}

platform::GameObject* BuildConfirmQuickClaim() {
    Prepare();
    platform::GameObject* root = PageCanvas("ConfirmQuickClaimPage");
    // The energy cost is read from Idles, while the two counts are fixed. The callback ignores the
    // answer, so a click on this page claims nothing.
    Moment<Popups::ConfirmQuickClaimPopup>(root, 0, 1, kConfirmAddress,
                                           std::make_shared<Popups::ConfirmQuickClaimPopup::State>(
                                               Idles::QuickClaimEnergyCost(), 2, 1, [](bool) {}));
    return root;
}

using Card = Popups::ChapterElement::State;

// Moves both lists into the state, with the cards behind a shared pointer to a const vector. The
// claim callback is left empty.
std::shared_ptr<Popups::ChapterClearRewardPopup::State> ChapterState(std::vector<Card> cards,
                                                                     std::vector<Resource> rewards,
                                                                     LockState lock, bool isMoving = false) {
    return std::make_shared<Popups::ChapterClearRewardPopup::State>(
        std::make_shared<const std::vector<Card>>(std::move(cards)), std::move(rewards), lock, false,
        isMoving, Popups::ChapterClearRewardPopup::OnClickClaimCallback());
}

// A negative day stands for a blank card, which fills the place before the first milestone: {-1,
// 10, 20} gives an empty card, day 10 and day 20.
std::vector<Card> ChapterCards(int32_t chapter, std::initializer_list<int32_t> days) {
    std::vector<Card> cards;
    for (int32_t day : days) cards.push_back(day < 0 ? Card::Empty : Card(chapter, day, Card::Type::Normal));
    return cards;
}

platform::GameObject* BuildChapterClearReward() {
    Prepare();
    using RetentionLayer::CurrencyType;
    platform::GameObject* root = PageCanvas("ChapterClearRewardPage", "#3A4A5CFF", 3 * 1080);
    // Claimable: day 20 of chapter 0 reached, its rewards waiting.
    Moment<Popups::ChapterClearRewardPopup>(root, 0, 3, kChapterAddress,
                                            ChapterState(ChapterCards(0, {10, 20, 30}),
                                                         {Resource::Currency(CurrencyType::Diamond, 30),
                                                          Resource::Currency(CurrencyType::Gold, 1000)},
                                                         LockState::Unlocked));
    // Locked: a new campaign's first milestone, days still to survive.
    Moment<Popups::ChapterClearRewardPopup>(
        root, 1, 3, kChapterAddress,
        ChapterState(ChapterCards(0, {-1, 10, 20}), {Resource::Currency(CurrencyType::Diamond, 20)},
                     LockState::Locked));
    // Mid-slide: the claim of day 10 moves the row on by one card, a fifth of a second in.
    auto* made = platform::LayoutLoader::Instantiate(kChapterAddress,
                                                     PageColumn(root, 2, 3, "Moment", "gallery/moment"));
    auto* popup = made->GetComponent<Popups::ChapterClearRewardPopup>();
    Steps(1);
    (void)popup->InitializeAsync({});
    // Starts from the row {-1, 10, 20}. The refresh below hands over {10, 20, 30} with isMoving
    // set, so day 10 goes from the middle place to the first.
    auto setup =
        popup->SetupAsync(ChapterState(ChapterCards(0, {-1, 10, 20}),
                                       {Resource::Currency(CurrencyType::Diamond, 20)}, LockState::Unlocked),
                          {});
    Steps(1);
    auto shown = popup->ShowAsync({});
    Steps(30);
    auto slide = popup->RefreshAsync(ChapterState(ChapterCards(0, {10, 20, 30}),
                                                  {Resource::Currency(CurrencyType::Diamond, 30),
                                                   Resource::Currency(CurrencyType::Gold, 1000)},
                                                  LockState::Locked, true),
                                     {});
    // Twelve frames stop the slide at 0.2 seconds. Tweens are not killed here as Moment does,
    // since that would end the motion. This column must also stay the last one built: a later
    // Moment would step it on and finish it.
    Steps(12);
    setup.MarkObserved();
    shown.MarkObserved();
    slide.MarkObserved();
    return root;
}

}  // namespace CampaignRewardScreens

// Each column is 1080 units wide on the canvas and 540 pixels on the page, so the page widths are
// 1080 for two columns, 540 for one and 1620 for three. Changing a column count means changing
// both.
std::vector<GalleryPage> CampaignRewardPages() {
    return {{"idle_reward", 1080, 1080, CampaignRewardScreens::BuildIdleReward},
            {"confirm_quick_claim", 540, 1080, CampaignRewardScreens::BuildConfirmQuickClaim},
            {"chapter_clear_reward", 1620, 1080, CampaignRewardScreens::BuildChapterClearReward}};
}

}  // namespace Game::App::Gallery
