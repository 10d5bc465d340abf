#include "stage_events/day_loop/rewarding_stage_event_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/binding/item_usage_keys.h"
#include "config/binding/passive_logic_keys.h"
#include "core/json/json_convert_data.h"
#include "kit/localization/localize_utility.h"
#include "run/combat_model/combat_state_data.h"
#include "run/combat_model/triggers.h"
#include "run/entities/entity_json.h"
#include "run/entities/inventory.h"
#include "run/entities/passive.h"
#include "run/item_usage.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/operations/stat_operations.h"
#include "stage_events/day_loop/testing/day_loop_fixture.h"
#include "stage_events/dialogue/dialogue_system.h"

namespace Game::Gameplay::StageEvents::Testing {
namespace {

using GameSystem::ChooseRewardPopupState;
using GameSystem::PopupIndex;
using Modes::Base::RewardingStageEventState;
using Modes::Base::Rewards::Reward;
using RewardType = Reward::RewardType;

// A passive logic that does nothing: it puts the shipped items and perks in the offer pools.
class NoLogic final : public IPassiveLogic {
public:
    int32_t Priority() const override { return 0; }
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return false; }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

class NoUsage final : public IItemUsage {
public:
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

class RewardingDay : public DayLoopFixture {
protected:
    using LogicBinder = Quendar::Core::TypeBinder::Binder<IPassiveLogic>;
    using UsageBinder = Quendar::Core::TypeBinder::Binder<IItemUsage>;
    void SetUp() override {
        DayLoopFixture::SetUp();
        for (const auto& key : Config::kPassiveLogicKeys)
            LogicBinder::Register(std::string(key.key), [] { return std::make_shared<NoLogic>(); });
        Quendar::Core::TypeBinder::Binded<IPassiveLogic>::Init(
            std::make_shared<Config::PassiveLogicBinder>());
        for (const auto& key : Config::kItemUsageKeys)
            UsageBinder::Register(std::string(key.key), [] { return std::make_shared<NoUsage>(); });
        Quendar::Core::TypeBinder::Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());
    }
    void TearDown() override {
        DayLoopFixture::TearDown();
        Quendar::Core::TypeBinder::Binded<IPassiveLogic>::ResetForTesting();
        LogicBinder::ResetForTesting();
        Quendar::Core::TypeBinder::Binded<IItemUsage>::ResetForTesting();
        UsageBinder::ResetForTesting();
    }

    // A resumed Campfire day holding `reward`, sent straight to the game's rewarding state; the
    // selector and the executing state stay scripted.
    void RewardDay(const Reward& reward, bool battle = false) {
        run->stage = 5;
        run->player->itemCategories = Categories::All;
        run->player->perkCategories = Categories::All;
        auto day = std::make_shared<Data>(StageEventType::Campfire);
        day->reward = reward;
        run->stageEventData->currentStageEventData = day;
        if (battle) {
            run->combatData = std::make_shared<CombatStateData>();
            run->combatData->battleResult = BattleResult(BattleResultOutcome::Win, 5);
        }
        StartDayLoop({{"SelectingStageEventState",
                       {nullptr,
                        [](BaseGameplayModeData& data) -> std::optional<int32_t> {
                            if (!data.stageEventData->currentStageEventData) return std::nullopt;
                            return Triggers::StageEvents::PickReward;
                        }}}},
                     {"SelectingStageEventState", "ExecutingStageEventState"});
    }
    RewardingStageEventState& State() {
        auto* state = dynamic_cast<RewardingStageEventState*>(mode->CurrentSubState()->CurrentSubState());
        EXPECT_NE(state, nullptr) << Chain();
        return *state;
    }
    const std::vector<DialogueState>& Steps() { return world.RecordedStageEventView().SetupStates(); }
    // Takes the last step's choice (open reward or end of day).
    void Choose() {
        ASSERT_FALSE(Steps().empty());
        auto task = Steps().back().choiceSelector->SelectAsync({ChoiceIndex(0)}, {});
        Frames(2);
        ASSERT_TRUE(task.IsCompleted());
        if (task.IsFaulted()) task.Result();
    }
    std::shared_ptr<ChooseRewardPopupState> Popup() {
        return popups->LastState<ChooseRewardPopupState>(PopupIndex::ChooseReward);
    }
    void Answer(std::vector<int32_t> options) {
        auto popup = Popup();
        ASSERT_TRUE(popup);
        auto task = popup->selectorAsync->SelectAsync(options, {});
        Frames(2);
        ASSERT_TRUE(task.IsCompleted());
        if (task.IsFaulted()) task.Result();
    }
    int32_t Coins() { return run->player->Inventory().Currencies()[CurrencyType::Coin]; }
    size_t PopupsShown(PopupIndex index) {
        return static_cast<size_t>(std::count_if(popups->shown.begin(), popups->shown.end(),
                                                 [index](const auto& s) { return s.index == index; }));
    }
};

// A day without battle: three rerollable items and 3 Coin. Skipping gives 20 Coin, shown on the
// next popup of the day; the next-day step adds 23 Coin, saves without the day, then closes.
TEST_F(RewardingDay, SkippingAnItemChoiceAddsItsCoinToTheClaimAndTheLaterPopups) {
    Reward reward;
    reward.randomRewards.push_back(
        Reward::SelectableReward::NoReroll(RewardType::Perk, 1, 3, RewardType::Perk));
    reward.randomRewards.push_back(Reward::SelectableReward(RewardType::Item, 1, 3, RewardType::Item, 1));
    reward.currencies.push_back(Resource::GameCurrency(CurrencyType::Coin, 3));
    const int32_t coins = Coins();
    RewardDay(reward);
    ASSERT_EQ(Steps().size(), 1u);
    EXPECT_EQ(Steps()[0].description, "open-reward-storytelling");
    // The entry save keeps the record and its reward, without battle data.
    ASSERT_EQ(storage->texts.size(), 2u);  // the initialising state's, then this one
    EXPECT_NE(storage->texts[1].find("\"currentStageEventData\""), std::string::npos);
    EXPECT_EQ(storage->texts[1].find("\"combatData\""), std::string::npos);

    Choose();
    auto items = Popup();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->rewardType, RewardType::Item);
    ASSERT_TRUE(items->skippable && items->skippable->SkipReward());
    EXPECT_EQ(items->skippable->SkipReward()->amount, 20);
    EXPECT_EQ(items->hasSelectionTokens->SelectionTokens().size(), 3u);
    ASSERT_TRUE(items->rerollable);
    EXPECT_TRUE(items->rerollable->CanReroll());
    EXPECT_EQ(items->rerollable->MaxRerollTimes(), 1);

    Answer({});  // skip
    auto perks = Popup();
    ASSERT_NE(perks, items);
    EXPECT_EQ(perks->rewardType, RewardType::Perk);
    EXPECT_EQ(perks->playerInventoryCurrencies[CurrencyType::Coin], coins + 20);
    EXPECT_EQ(Coins(), coins);  // nothing granted before the next-day step
    EXPECT_EQ(State().ClaimedReward().currencies.size(), 2u);

    const size_t saves = storage->texts.size();
    Answer({0});  // claim a perk: the last entry, so the day closes
    Frames(3);
    EXPECT_EQ(Coins(), coins + 23);
    EXPECT_EQ(State().ClaimedReward().perks.size(), 1u);
    ASSERT_EQ(storage->texts.size(), saves + 1);
    EXPECT_EQ(storage->texts.back().find("\"currentStageEventData\""), std::string::npos);
    EXPECT_EQ(popups->hideAllCalls, 1);
    // The closing steps: the event's actor line is left out (the stand-in has none), then the
    // end-of-day step with the claimed total; neither reaches the run's log.
    ASSERT_EQ(Steps().size(), 2u);
    EXPECT_EQ(Steps().back().choices, DialogueSystem::Choice::Factory::EndDay());
    EXPECT_FALSE(Steps().back().outcome.empty());
    EXPECT_EQ(world.RecordedStageEventView().unblockCalls, 1);
    EXPECT_TRUE(run->dialogueStates.empty());

    // The end-of-day choice moves to the next day once, however often it is sent.
    platform::ConsoleCapture console;
    Choose();
    Choose();
    EXPECT_EQ(log->Entries("SelectingStageEventState"), 2);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Warning,
                                 "The end-of-day choice ignored: the next day has already begun"));
}

// Fixed perks and two random choices: the second random choice first, then the first, then the
// fixed perks, which nobody selects, skips or rerolls.
TEST_F(RewardingDay, TheLastRandomChoiceComesFirstAndTheFixedRewardsLast) {
    Reward reward;
    reward.perks = {1001, 1002};
    reward.randomRewards.push_back(
        Reward::SelectableReward::NoReroll(RewardType::Perk, 1, 3, RewardType::Perk));
    reward.randomRewards.push_back(
        Reward::SelectableReward::NoReroll(RewardType::Item, 1, 3, RewardType::Item));
    RewardDay(reward);
    Choose();
    EXPECT_EQ(Popup()->rewardType, RewardType::Item);
    Answer({1});
    EXPECT_EQ(Popup()->rewardType, RewardType::Perk);
    Answer({0});
    auto fixed = Popup();
    EXPECT_EQ(fixed->rewardType, RewardType::Perk);
    const auto& tokens = fixed->hasSelectionTokens->SelectionTokens();
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_FALSE(tokens[0].isSelectable);
    EXPECT_FALSE(fixed->skippable->SkipReward());
    EXPECT_FALSE(fixed->rerollable->CanReroll());
    // A claim index off the entry is refused, and nothing is popped.
    auto off = fixed->selectorAsync->SelectAsync({5}, {});
    ASSERT_TRUE(off.IsFaulted());
    off.MarkObserved();
    EXPECT_EQ(State().RewardsStack().size(), 1u);
    Answer({0, 1});
    Frames(3);
    EXPECT_EQ(State().ClaimedReward().perks.size(), 3u);
    EXPECT_EQ(State().ClaimedReward().items.size(), 1u);
}

TEST_F(RewardingDay, ACurseRewardShowsTheItemResultPopupWhoseHidingClaimsAll) {
    Reward reward;
    reward.curses = {2000, 2001};
    RewardDay(reward);
    Choose();
    auto result = popups->LastState<ItemResultPopupState>(PopupIndex::ItemResult);
    ASSERT_TRUE(result);
    const platform::FormatArgument count[] = {static_cast<int32_t>(result->itemTokens.size())};
    EXPECT_EQ(result->popupTitle,
              LocalizeUtility::GetLocalizeString("RetentionUILocalize", "gain-curse", count));
    EXPECT_EQ(result->effectUI, ItemResultPopupState::EffectUI::Negative);
    EXPECT_EQ(PopupsShown(PopupIndex::ChooseReward), 0u);
    auto hidden = result->onHidePopupCallback();
    Frames(3);
    ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    EXPECT_EQ(State().ClaimedReward().curses, (std::vector<int32_t>{2000, 2001}));
    EXPECT_EQ(Steps().back().choices, DialogueSystem::Choice::Factory::EndDay());
}

TEST_F(RewardingDay, AWonBattlePaysTheCoinInterestFloored) {
    for (const auto& [rate, interest] : {std::pair{0.1f, 10}, std::pair{0.009f, 0}}) {
        SCOPED_TRACE(rate);
        NewRun();
        run->randomState = RandomState::WithSeed(7);
        run->stageEventData->goalStage = 60;
        run->player->Inventory().Currencies()[CurrencyType::Coin] = 100;
        Operations::StatOperations::Set(*run, StatType::BattleWinCoinInterest, rate,
                                        EventContext(EventType::None, run->player, run->player));
        Reward reward;
        reward.perks = {1001};
        RewardDay(reward, true);
        EXPECT_FALSE(run->combatData);
        int32_t claimed = 0;
        for (const auto& c : State().ClaimedReward().currencies) claimed += c.amount;
        EXPECT_EQ(claimed, interest);
        mode.reset();
    }
}

// A won battle's reward step saves with the battle's result in the record: a run resumed from
// that save goes through the game's day selector straight back to the reward, which offers what it
// offered before (its draws come from the saved streams), instead of entering the event again.
TEST_F(RewardingDay, TheSaveAtAWonBattlesRewardResumesAtThatRewardWithTheSameOffers) {
    Reward reward;
    reward.randomRewards.push_back(Reward::SelectableReward(RewardType::Item, 1, 3, RewardType::Item, 1));
    RewardDay(reward, true);
    ASSERT_EQ(storage->texts.size(), 2u);
    const std::string saved = storage->texts[1];
    EXPECT_NE(saved.find("\"battleResult\""), std::string::npos);
    EXPECT_FALSE(run->combatData);  // the step itself goes on without it
    Choose();
    ASSERT_TRUE(Popup());
    const std::vector<SelectionToken> offered = Popup()->hasSelectionTokens->SelectionTokens();
    ASSERT_EQ(offered.size(), 3u);

    mode.reset();
    auto resumed = std::make_shared<BaseGameplayModeData>(clips);
    ASSERT_TRUE(EntityRecords::ReadRunRecord(saved, *resumed, Quendar::Core::JsonConvertData::Settings()));
    ASSERT_TRUE(resumed->combatData && resumed->combatData->battleResult);
    run = resumed;
    BaseGameplayModeApi::SetData(run);
    const size_t shown = Steps().size();
    StartDayLoop({}, {"ExecutingStageEventState"});
    ASSERT_EQ(Steps().size(), shown + 1) << Chain();
    EXPECT_EQ(Steps().back().description, "open-reward-storytelling");
    EXPECT_FALSE(run->combatData);
    Choose();
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->hasSelectionTokens->SelectionTokens(), offered);
}

// An empty reward: saved with no record and straight to the next day, without closing dialogue.
TEST_F(RewardingDay, AnEmptyRewardSavesWithoutTheDayAndMovesOn) {
    RewardDay(Reward{});
    EXPECT_EQ(log->Entries("SelectingStageEventState"), 2);
    EXPECT_FALSE(Loop().currentStageEventData);
    EXPECT_EQ(storage->texts.back().find("\"currentStageEventData\""), std::string::npos);
    EXPECT_TRUE(Steps().empty());
}

// A reward of currencies only has nothing to pop: its open-reward choice closes the day.
TEST_F(RewardingDay, ARewardWithoutOptionsClosesTheDayFromTheOpenRewardChoice) {
    Reward reward;
    reward.currencies.push_back(Resource::GameCurrency(CurrencyType::Coin, 7));
    const int32_t coins = Coins();
    RewardDay(reward);
    Choose();
    Frames(3);
    EXPECT_EQ(Coins(), coins + 7);
    EXPECT_EQ(Steps().back().choices, DialogueSystem::Choice::Factory::EndDay());
}

TEST_F(RewardingDay, EnteringAtTheGoalWinsTheRunAndShowsNothing) {
    Reward reward;
    reward.perks = {1001};
    run->stageEventData->goalStage = 5;
    RewardDay(reward);
    EXPECT_TRUE(dynamic_cast<BaseGameplayMode::WinState*>(mode->CurrentSubState())) << Chain();
    EXPECT_TRUE(Steps().empty());
}

// A reroll succeeds before the advert; its new options leave out the ones shown. Refused by the
// advert, nothing changes; out of rerolls, "Cannot reroll".
TEST_F(RewardingDay, RerollsDrawNewOptionsOnlyAfterTheAdvert) {
    Reward reward;
    reward.randomRewards.push_back(Reward::SelectableReward(RewardType::Perk, 1, 2, RewardType::Perk, 1));
    RewardDay(reward);
    Choose();
    auto popup = Popup();
    const auto shown = popup->hasSelectionTokens->SelectionTokens();
    auto* rerollable = popup->rerollable;

    ads->refuse = true;
    auto refused = rerollable->RerollAsync({});
    ASSERT_TRUE(refused.IsCompletedSuccessfully());
    EXPECT_FALSE(refused.Result().IsErr());
    EXPECT_EQ(popup->hasSelectionTokens->SelectionTokens(), shown);
    EXPECT_EQ(rerollable->CurrentRerollTimes(), 0);

    ads->refuse = false;
    auto rerolled = rerollable->RerollAsync({});
    Frames(2);
    ASSERT_TRUE(rerolled.IsCompletedSuccessfully());
    EXPECT_EQ(ads->shown.back(), "watch_ads_to_run_reward_stage_event_state_reroll");
    EXPECT_EQ(rerollable->CurrentRerollTimes(), 1);
    for (const auto& token : popup->hasSelectionTokens->SelectionTokens())
        for (const auto& old : shown)
            if (old.configId.MainId() != 1000) {
                EXPECT_NE(token.configId.MainId(), old.configId.MainId());
            }
    EXPECT_FALSE(rerollable->CanReroll());
    auto again = rerollable->RerollAsync({});
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(again.Result().IsErr());
}

TEST_F(RewardingDay, UnlimitedRerollsStayAvailable) {
    Reward reward;
    reward.randomRewards.push_back(Reward::SelectableReward(RewardType::Perk, 1, 2, RewardType::Perk, -1));
    RewardDay(reward);
    Choose();
    auto* rerollable = Popup()->rerollable;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(rerollable->CanReroll()) << i;
        auto rerolled = rerollable->RerollAsync({});
        Frames(1);
        ASSERT_TRUE(rerolled.IsCompletedSuccessfully());
    }
    EXPECT_EQ(rerollable->CurrentRerollTimes(), 4);
    EXPECT_TRUE(rerollable->CanReroll());
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Testing
