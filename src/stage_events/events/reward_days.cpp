/*
 * Runs the days whose choice turns into a reward. Entering shows the step built by the derived
 * day; selecting ends the day on -1 and otherwise passes the index to that day's ChooseAsync. Most
 * gifts then go through GrantReward, which stores the built reward in the run's current record,
 * sets the closing text and calls PickReward. Lifting a curse instead adds to the reward already
 * in the record, and leaving the cursed altar shows one more line before the day can end.
 */
#include "stage_events/events/reward_days.h"

#include <utility>

#include "core/utilities/collection_utility.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/stack_manager.h"
#include "run/factories/curse_reward_factory.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/fortune_day_operations.h"

namespace Game::StageEvents {
namespace {

using Gameplay::StageEvents::DialogueSystem;
using Ops = FortuneDayOperations;
using Rows = DialogueSystem::Outcome::Factory;
using Choice = DialogueSystem::Choice::Factory;
using Reward = RewardDay::Reward;
using Selectable = Reward::SelectableReward;

// An altar's button: its title and one row reading the key's text with a coloured 1.
DialogueSystem::OutcomeRow AltarRow(const char* key, int32_t tag) {
    return Rows::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 1, TokenValueType::Flat, key,
                                      Rows::StatTagPattern::CustomPatternWithKey, tag);
}
DialogueSystem::DialogueChoice AltarChoice(int32_t index, std::string title, const char* key) {
    return Choice::FromOutcomes(index, std::move(title), {AltarRow(key, Ops::kGainTag)});
}

// Turns a fractional hero stat into a whole number of offers by dropping the fraction: an
// ItemRewardAmount of 2.9 gives 2 items.
int32_t FlooredStat(BaseGameplayModeData& run, StatType stat) {
    return StackManager::RoundStackCount(Ops::HeroStat(run, stat));
}

Reward ItemsOf(BaseGameplayModeData& run, int32_t level) {
    Reward reward;
    reward.randomRewards.push_back(
        Selectable::RerollableItems(run, level, FlooredStat(run, StatType::ItemRewardAmount), 1));
    return reward;
}

Reward PerksOf(BaseGameplayModeData& run, int32_t level) {
    Reward reward;
    // The 1 is the base number of rerolls, which the hero's PerkReroll stat can raise: in the
    // tests a stat of 1.7 turns it into 2, while the item offers above stay at 1.
    reward.randomRewards.push_back(
        Selectable::RerollablePerks(run, level, FlooredStat(run, StatType::PerkRewardAmount), 1));
    return reward;
}

// Every curse passive of the hero: its groups in order, within each its passives in order.
std::vector<std::shared_ptr<Passive>> CursesOf(const BaseGameplayModeData& run) {
    // Stays empty when the run has no player or the player has no curse group, so callers need to
    // test only for emptiness. Null entries are skipped, which lets SanctuaryAltar dereference
    // what it picks.
    std::vector<std::shared_ptr<Passive>> curses;
    if (!run.player) return curses;
    const auto& byTypes = run.player->PassiveManager().passiveByTypes;
    const auto it = byTypes.find(PassiveType::Curse);
    if (it == byTypes.end()) return curses;
    for (const auto& [groupId, group] : it->second)
        for (const auto& [key, passive] : group)
            if (passive) curses.push_back(passive);
    return curses;
}

// Both sanctuary altars open with the first text. The second closes a lifted curse, the third a
// gift of perks or items.
constexpr const char* kSanctuaryStart = "sanctuary-altar-storytelling-start-1";
constexpr const char* kSanctuaryLifted = "sanctuary-altar-storytelling-end-1";
constexpr const char* kSanctuaryBlessed = "sanctuary-altar-storytelling-end-2";

}  // namespace

platform::Task<> RewardDay::EnterAsync(std::shared_ptr<Data> data,
                                       platform::CancellationToken cancellationToken) {
    (void)data;
    // The step is a local of the coroutine, so it stays alive until the presenter's task has
    // finished.
    const DialogueState step = GetStartPhaseDialog();
    co_await Executer().Presenter().ShowDialogueAsync(step, cancellationToken);
}

platform::Task<> RewardDay::SelectAsync(const std::vector<ChoiceIndex>& options,
                                        platform::CancellationToken cancellationToken) {
    // The view hands a temporary list and does not wait: the choice is read before anything suspends.
    if (options.empty()) Ops::ThrowInvalidChoiceIndex();
    const int32_t choiceIndex = options.front();
    if (choiceIndex == -1) {
        Executer().EndDay();
        co_return;
    }
    co_await ChooseAsync(choiceIndex, cancellationToken);
}

// The reward comes as a function rather than a value so that building it, which may advance a
// random stream, can wait until a record is known to exist.
void RewardDay::GrantReward(const std::function<Reward()>& makeReward,
                            std::string endPhaseDialogDescription) {
    const auto record = Ops::CurrentRecord(RunData(), Type(), true);
    // Returning here leaves the earlier closing text in place, because it is replaced only after
    // the reward is stored.
    if (!record) {
        Executer().EndDay();
        return;
    }
    // Replaces the record's whole reward, unlike the curse lifting in SanctuaryAltar, which
    // appends. Reward and closing text are both set before PickReward hands the day over.
    record->reward = makeReward();
    endPhaseDialogDescription_ = std::move(endPhaseDialogDescription);
    Executer().PickReward();
}

RewardDay::DialogueState MysteriousTreasureBase::GetStartPhaseDialog() {
    return Ops::Step(RunData(), Type(), DESCRIPTION, {}, {Choice::CustomExecution("reward-button-title")},
                     this, Ops::kNarratedFortune);
}

// The index is ignored: whatever SelectAsync passes on opens the chest. GetReward is virtual, so
// the derived class decides between items and perks, and the closing text repeats the opening one.
platform::Task<> MysteriousTreasureBase::ChooseAsync(int32_t choiceIndex,
                                                     platform::CancellationToken cancellationToken) {
    (void)choiceIndex;
    (void)cancellationToken;
    GrantReward([this] { return GetReward(RunData()); }, DESCRIPTION);
    // With no co_await in the body, this co_return is what makes the function a coroutine and
    // gives it a task to return.
    co_return;
}

Reward MysteriousTreasure::GetReward(BaseGameplayModeData& runData) {
    return ItemsOf(runData, 1);
}

Reward MysteriousTreasure1::GetReward(BaseGameplayModeData& runData) {
    return PerksOf(runData, 1);
}

// Keeps the day out of the random pools while the hero has no curse, since its first choice would
// then have nothing to lift.
bool SanctuaryAltar::IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) {
    (void)eventType;
    return !CursesOf(runData).empty();
}

// The indices 0 and 1 given to the buttons are the values ChooseAsync branches on, so the two must
// change together.
RewardDay::DialogueState SanctuaryAltar::GetStartPhaseDialog() {
    return Ops::Step(RunData(), TYPE, kSanctuaryStart, {},
                     {AltarChoice(0, "sanctuary-altar-button-title-1", "key-text-remove-curse"),
                      AltarChoice(1, "altar-button-title-1", "key-text-gain-perk")},
                     this, Ops::kNarrated);
}

Reward SanctuaryAltar::GetReward(BaseGameplayModeData& runData) {
    return PerksOf(runData, 2);
}

platform::Task<> SanctuaryAltar::ChooseAsync(int32_t choiceIndex,
                                             platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    BaseGameplayModeData& run = RunData();
    if (choiceIndex == 0) {
        // The list is gathered anew at selection, so an altar entered without a curse is caught
        // here: the error is logged and the day ends before the record is touched.
        auto curses = CursesOf(run);
        if (curses.empty()) {
            platform::Console::Error("Passive count is 0");
            Executer().EndDay();
            co_return;
        }
        const auto record = Ops::CurrentRecord(run, TYPE, true);
        if (!record) {
            Executer().EndDay();
            co_return;
        }
        // One curse is taken without a draw; n curses shuffle with n steps of the stream.
        auto& stream = run.randomState.Get(RandomType::EventContent).value;
        // The check for an empty list above guarantees that one curse comes back, which front() on
        // the next lines needs. The stream is taken by reference, so its advance stays in the
        // run's random state.
        const auto lifted = Quendar::Core::CollectionUtility::TakeRandom(curses, stream, 1);
        // Adds the curse's config id to the reward already held, leaving its other contents alone.
        // This relies on CurrentRecord having supplied a new reward when the record had none.
        record->reward->cursesToRemove.push_back(lifted.front()->configId);
        endPhaseDialogDescription_ = kSanctuaryLifted;
        Executer().PickReward();
    } else if (choiceIndex == 1) {
        GrantReward([&] { return GetReward(run); }, kSanctuaryBlessed);
    } else {
        // Another index grants nothing new and passes the record on as it stands.
        Executer().PickReward();
    }
}

RewardDay::DialogueState SanctuaryAltar1::GetStartPhaseDialog() {
    return Ops::Step(RunData(), TYPE, kSanctuaryStart, {},
                     {AltarChoice(0, "sanctuary-altar-button-title-2", "key-text-gain-item"),
                      AltarChoice(1, "altar-button-title-1", "key-text-gain-perk")},
                     this, Ops::kNarrated);
}

Reward SanctuaryAltar1::GetReward(BaseGameplayModeData& runData) {
    return ItemsOf(runData, 2);
}

Reward SanctuaryAltar1::GetRewardPerk(BaseGameplayModeData& runData) {
    return PerksOf(runData, 1);
}

// Both gifts close with the same text and differ in kind and level: choice 0 offers level-2 items,
// choice 1 level-1 perks. The lambdas may capture by reference because GrantReward calls them
// before it returns.
platform::Task<> SanctuaryAltar1::ChooseAsync(int32_t choiceIndex,
                                              platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    BaseGameplayModeData& run = RunData();
    if (choiceIndex == 0)
        GrantReward([&] { return GetReward(run); }, kSanctuaryBlessed);
    else if (choiceIndex == 1)
        GrantReward([&] { return GetRewardPerk(run); }, kSanctuaryBlessed);
    else
        Executer().PickReward();
    co_return;
}

platform::Task<> CursedAltar::EnterAsync(std::shared_ptr<Data> data,
                                         platform::CancellationToken cancellationToken) {
    // Must be set before a choice is made: leaving speaks this field aloud, and the shared
    // instance may still hold END_ACCEPTED from an earlier visit.
    endPhaseDialogDescription_ = END_LEFT;
    co_await RewardDay::EnterAsync(std::move(data), cancellationToken);
}

// The first button lists two rows, the perk tagged as a gain and the curse as a loss. The leave
// button is given no index here; ChooseAsync handles it as 1, its place in the list.
RewardDay::DialogueState CursedAltar::GetStartPhaseDialog() {
    return Ops::Step(RunData(), TYPE, "curse-altar-storytelling-start-1", {},
                     {Choice::FromOutcomes(0, "altar-button-title-1",
                                           {AltarRow("key-text-gain-perk", Ops::kGainTag),
                                            AltarRow("key-text-gain-curse", Ops::kLossTag)}),
                      Choice::CustomLeave("leave-button-title", "leave-button-description")},
                     this, Ops::kNarrated);
}

Reward CursedAltar::GetReward(BaseGameplayModeData& runData) {
    Reward reward = PerksOf(runData, 3);
    // The curse is added to the same reward as the perk offer, so accepting brings both. The
    // factory draws from the run's own streams and so advances them.
    const auto curses = Factories::CurseRewardFactory(runData).GetRewardsByLevel(1, 1);
    reward.curses.insert(reward.curses.end(), curses.begin(), curses.end());
    return reward;
}

platform::Task<> CursedAltar::ChooseAsync(int32_t choiceIndex,
                                          platform::CancellationToken cancellationToken) {
    BaseGameplayModeData& run = RunData();
    if (choiceIndex == 0) {
        GrantReward([&] { return GetReward(run); }, END_ACCEPTED);
    } else if (choiceIndex == 1) {
        // Leaving does not end the day at once. The hero's line is shown with an end-day choice,
        // then choices are unblocked, and the day ends when SelectAsync later receives -1. Indices
        // other than 0 and 1 do nothing.
        IStageEventExecuter& executer = Executer();
        const DialogueState line =
            Ops::Step(run, TYPE, endPhaseDialogDescription_, {}, Choice::EndDay(), this, Ops::kActorLineHeld,
                      ActorState::Left(1, ActorState::Emotion::Normal));
        co_await executer.Presenter().ShowDialogueAsync(line, cancellationToken);
        co_await executer.UnblockChoicesAsync(0, cancellationToken);
    }
}

}  // namespace Game::StageEvents
