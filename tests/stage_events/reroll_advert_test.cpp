// A reroll of the day's reward paid by a rewarded advert through the game's advert service on the
// simulated advert SDK: the confirmation popup, the watch, and new options only once it was watched.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/binding/item_usage_keys.h"
#include "config/binding/passive_logic_keys.h"
#include "meta/adverts/ads_service.h"
#include "meta/links/store_links.h"
#include "meta/testing/progression_fixture.h"
#include "platform/ads/rewarded_ad_sdk.h"
#include "run/combat_model/triggers.h"
#include "run/item_usage.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "stage_events/day_loop/rewarding_stage_event_state.h"
#include "stage_events/day_loop/testing/day_loop_fixture.h"

namespace Game::Gameplay::StageEvents::Testing {
namespace {

using GameSystem::ChooseRewardPopupState;
using GameSystem::PopupIndex;
using Modes::Base::RewardingStageEventState;
using Modes::Base::Rewards::Reward;
using platform::AdErrorCode;
using platform::SimulatedAdOutcome;
using RewardType = Reward::RewardType;

// Puts the shipped items and perks in the offer pools without doing anything.
class NoLogic final : public IPassiveLogic {
public:
    // Zero for each perk, so the stubs add no order of their own among themselves.
    int32_t Priority() const override { return 0; }
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return false; }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};
// The item counterpart of NoLogic: an item can be built from its key, and executing it leaves the
// run unchanged.
class NoUsage final : public IItemUsage {
public:
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

// Runs the game's own advert service port between recording doubles: toasts and privilege cards
// are recorded, and the SDK's answer is set through sdk->outcome. These doubles sit in
// process-wide slots, so SetUp and TearDown have to stay paired, also when a test calls them
// itself.
class RerollAdvertDay : public DayLoopFixture {
protected:
    using LogicBinder = Quendar::Core::TypeBinder::Binder<IPassiveLogic>;
    using UsageBinder = Quendar::Core::TypeBinder::Binder<IItemUsage>;

    void SetUp() override {
        DayLoopFixture::SetUp();
        // A factory goes in under each key of the shipped list before the binder for that
        // interface is installed. Perks and items follow the same two steps.
        for (const auto& key : Config::kPassiveLogicKeys)
            LogicBinder::Register(std::string(key.key), [] { return std::make_shared<NoLogic>(); });
        Quendar::Core::TypeBinder::Binded<IPassiveLogic>::Init(
            std::make_shared<Config::PassiveLogicBinder>());
        for (const auto& key : Config::kItemUsageKeys)
            UsageBinder::Register(std::string(key.key), [] { return std::make_shared<NoUsage>(); });
        Quendar::Core::TypeBinder::Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());

        // The advert-free card's rows, which the advert service reads on its first use.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        // Both tables are assigned on a copy of the set in force, and the Install below then swaps
        // in the whole copy, so the other tables stay as the base fixture loaded them.
        set->IAPConfig = RetentionLayer::Testing::CsvTable<Config::IAPConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/IAPs/IAPConfig"));
        set->PrivilegeCardConfig = RetentionLayer::Testing::CsvTable<Config::PrivilegeCardConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/PrivilegeCard"));
        Config::Loader::Install(set);
        // Fresh doubles on each call, so toasts recorded by one round cannot show up in the next.
        // The fixture keeps its own handles to them for setting the outcome and reading the
        // toasts.
        toasts = std::make_shared<RecordingToastNotification>();
        cards = std::make_shared<GameSystem::RecordingPrivilegeCardsApi>();
        sdk = std::make_shared<platform::SimulatedRewardedAdSdk>();
        ToastNotification::Install(toasts);
        GameSystem::Port<GameSystem::IPrivilegeCardsApi>::Install(cards);
        platform::IRewardedAdSdk::Install(sdk);
        // The game's service in place of the stand-in.
        GameSystem::Port<GameSystem::IAdsService>::Install(std::make_shared<Ads::AdsServicePort>());
    }
    // The advert API is disposed first, while the simulated SDK and the ports are still installed.
    // The type binders are reset last, after the base fixture has taken down the day loop that was
    // started with them.
    void TearDown() override {
        Quendar::Ads::API<Quendar::Ads::RewardAds>::Dispose();
        Ads::AdvertSettings::ResetForTesting();
        RetentionLayer::StoreLinks::ResetForTesting();
        platform::IRewardedAdSdk::ResetForTesting();
        GameSystem::Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        ToastNotification::ResetForTesting();
        DayLoopFixture::TearDown();
        Quendar::Core::TypeBinder::Binded<IPassiveLogic>::ResetForTesting();
        LogicBinder::ResetForTesting();
        Quendar::Core::TypeBinder::Binded<IItemUsage>::ResetForTesting();
        UsageBinder::ResetForTesting();
    }

    // A resumed Campfire day whose reward is two perks to choose from, rerollable once, sent
    // straight to the game's rewarding state, its choice popup open.
    void OpenRewardOnce() {
        Reward reward;
        reward.randomRewards.push_back(Reward::SelectableReward(RewardType::Perk, 1, 2, RewardType::Perk, 1));
        run->stage = 5;
        run->player->itemCategories = Categories::All;
        run->player->perkCategories = Categories::All;
        auto day = std::make_shared<Data>(StageEventType::Campfire);
        day->reward = reward;
        run->stageEventData->currentStageEventData = day;
        // The selecting state is scripted: it gives no trigger while there is no current event,
        // and PickReward once there is one. The event is stored just above, before the loop
        // starts, so the scripted day goes on to its reward.
        StartDayLoop({{"SelectingStageEventState",
                       {nullptr,
                        [](BaseGameplayModeData& data) -> std::optional<int32_t> {
                            if (!data.stageEventData->currentStageEventData) return std::nullopt;
                            return Triggers::StageEvents::PickReward;
                        }}}},
                     {"SelectingStageEventState", "ExecutingStageEventState"});
        const auto& steps = world.RecordedStageEventView().SetupStates();
        // Guards the back() call below, which is undefined on an empty list. A failed ASSERT
        // leaves this helper but not the test that called it, which is why the test checks the
        // popup again.
        ASSERT_FALSE(steps.empty());
        auto open = steps.back().choiceSelector->SelectAsync({ChoiceIndex(0)}, {});
        Frames(2);
        ASSERT_TRUE(open.IsCompletedSuccessfully());
    }
    std::shared_ptr<ChooseRewardPopupState> ChoicePopup() {
        return popups->LastState<ChooseRewardPopupState>(PopupIndex::ChooseReward);
    }
    std::shared_ptr<WatchAdsConfirmationPopup::State> Confirmation() {
        return popups->LastState<WatchAdsConfirmationPopup::State>(PopupIndex::WatchAdsConfirm);
    }
    // Reduces the recorded toasts to their descriptions, in the order shown, so a case can list
    // plain strings and an empty list means that no toast appeared.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& toast : toasts->shown) texts.push_back(toast.Description);
        return texts;
    }
    // Counts 60 frames to a second and rounds to the nearest frame: 1.1 s is 66 frames and 2.9 s
    // is 174. Without the 0.5, a product landing just under a whole number would lose a frame.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    std::shared_ptr<RecordingToastNotification> toasts = std::make_shared<RecordingToastNotification>();
    std::shared_ptr<GameSystem::RecordingPrivilegeCardsApi> cards =
        std::make_shared<GameSystem::RecordingPrivilegeCardsApi>();
    std::shared_ptr<platform::SimulatedRewardedAdSdk> sdk =
        std::make_shared<platform::SimulatedRewardedAdSdk>();
};

TEST_F(RerollAdvertDay, TheRewardedAdvertPaysTheRerollOnlyWhenItWasWatchedToTheEnd) {
    // One way for the advert to end, with what the player should see afterwards: whether the
    // options changed, which toasts appeared, and whether the confirmation is still on top.
    struct Case {
        const char* name;
        SimulatedAdOutcome outcome;
        bool rerolled;
        std::vector<std::string> toasts;
        bool confirmationLeftOpen;
    };
    // The two failures differ on purpose: closing early gives no toast and leaves the confirmation
    // open, while an advert that cannot be shown gives a toast and closes it.
    const std::vector<Case> cases = {
        {"watched", SimulatedAdOutcome::Reward(), true, {}, false},
        {"closed early", SimulatedAdOutcome::Closed(), false, {}, true},
        {"no fill",
         SimulatedAdOutcome::DisplayFailed(AdErrorCode::NoFill),
         false,
         {"Failed to watch ad, NoAds"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls SetUp once for the whole test, so each case rebuilds the fixture by hand.
        // The first TearDown undoes gtest's SetUp, and gtest's final TearDown undoes the last
        // case.
        TearDown();
        SetUp();
        // Has to follow SetUp, which replaces sdk; an outcome set earlier would stay on the
        // dropped instance.
        sdk->outcome = c.outcome;
        // The start-up's advert step; the simulated service starts and fills its first advert.
        Ads::AdvertSettings::InstallRewardedAdverts();
        Seconds(1.1);
        OpenRewardOnce();
        auto popup = ChoicePopup();
        ASSERT_TRUE(popup);
        auto* rerollable = popup->rerollable;
        const auto shown = popup->hasSelectionTokens->SelectionTokens();

        // The task completes within a frame and without an error although nothing has been
        // rerolled yet. At this point success means that the confirmation popup is up, not that
        // new options were dealt.
        auto reroll = rerollable->RerollAsync({});
        Frames(1);
        ASSERT_TRUE(reroll.IsCompletedSuccessfully());
        EXPECT_FALSE(reroll.Result().IsErr());
        ASSERT_EQ(popups->GetTopPopup(), PopupIndex::WatchAdsConfirm);
        const auto confirmation = Confirmation();
        ASSERT_TRUE(confirmation);
        EXPECT_EQ(confirmation->keyDescription, RewardingStageEventState::kRerollAdvertKey);

        confirmation->onClickWatchAds();
        // The two waits sit on either side of the advert's end: 174 frames stop short of 3 s (180
        // frames), and 12 more pass it. A reroll paid at the click would fail the checks in
        // between.
        Seconds(2.9);
        EXPECT_EQ(popup->hasSelectionTokens->SelectionTokens(), shown) << "the advert plays 3 s";
        EXPECT_EQ(rerollable->CurrentRerollTimes(), 0);
        Seconds(0.2);
        EXPECT_EQ(rerollable->CurrentRerollTimes(), c.rerolled ? 1 : 0);
        // Comparing the inequality with the flag tests both directions: the options must differ
        // after a watched advert and must be the same after the other two.
        EXPECT_EQ(popup->hasSelectionTokens->SelectionTokens() != shown, c.rerolled);
        // The reward grants one reroll, so a paid one uses it up, while a failed advert leaves it
        // available.
        EXPECT_EQ(rerollable->CanReroll(), !c.rerolled);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(popups->GetTopPopup() == PopupIndex::WatchAdsConfirm, c.confirmationLeftOpen);
    }
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Testing
