/*
 * Plays stage events from a small script, so that a run can be driven without the real event
 * classes. Registration builds one instance per name and hands that same object out through the
 * registries, while StandIn gives tests access to it. Entering the event shows the first step; an
 * answer is looked up in the current step and either shows the next one or asks the executer for a
 * transition. The position in the day, the entry count and the call log live on the shared
 * instance.
 */
#include "stage_events/testing/scripted_stage_event.h"

#include <map>
#include <memory>

#include "config/binding/binded.h"
#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/factories/combat_state_data_factory.h"
#include "run/stage_event_executer.h"
#include "stage_events/contract/stage_event_table.h"

namespace Game::Gameplay::StageEvents::Testing {
namespace {

using Reward = Modes::Base::Rewards::Reward;

// Points into the table itself, or is null for a type without a row.
const StageEventRow* RowOf(StageEventType type) {
    for (const auto& row : kStageEventTable)
        if (row.type == type) return &row;
    return nullptr;
}

// Built on first use and holding shared ownership, so the raw pointers StandIn returns stay valid
// as long as the map keeps its entries.
std::map<std::string, std::shared_ptr<ScriptedStageEvent>>& Instances() {
    static std::map<std::string, std::shared_ptr<ScriptedStageEvent>> instances;
    return instances;
}

}  // namespace

// For a row marked kBattle, choice 0 of the opening step leads to the closing step, whose choice 0
// starts combat; the day also gets a reward and deploys enemies. A type without a row is treated
// as kNoMark.
ScriptedDay ScriptedDay::Default(StageEventType type) {
    const StageEventRow* row = RowOf(type);
    const uint8_t marks = row ? row->marks : uint8_t{kNoMark};
    const std::string name(platform::EnumName(type));
    ScriptedDay day;
    day.steps.push_back({"stand_in_" + name + "_open",
                         DialogueState::DialogTag::Dialog,
                         {{0, ScriptedAction::NextStep}},
                         false});
    ScriptedAction last = ScriptedAction::EndDay;
    // The closing choice answers to -1 when it ends the day and to 0 otherwise; SelectAsync
    // matches on this number, so an answer must carry the right one.
    int32_t index = -1;
    // Battle is tested first, so a type with both marks starts combat instead of picking its
    // reward directly.
    if (marks & kBattle) {
        last = ScriptedAction::StartCombat;
        index = 0;
    } else if (marks & kHasRewardState) {
        last = ScriptedAction::PickReward;
        index = 0;
    }
    day.steps.push_back(
        {"stand_in_" + name + "_close", DialogueState::DialogTag::Dialog, {{index, last}}, false});
    day.deployEnemies = (marks & kBattle) != 0;
    if (marks & (kBattle | kHasRewardState))
        day.reward = [](BaseGameplayModeData&) {
            Reward reward;
            reward.randomRewards.push_back(
                Reward::SelectableReward::NoReroll(Reward::RewardType::Item, 1, 3, Reward::RewardType::None));
            return reward;
        };
    return day;
}

ScriptedStageEvent::ScriptedStageEvent(StageEventType type, EventGroup group, Game::FortuneType fortuneType,
                                       ScriptedDay day)
    : StageEventBase(type, group, fortuneType), day_(std::move(day)) {}

// The reward function runs for each record, so a day replaced through SetDay affects only records
// created afterwards. Without a function the record keeps the reward it was constructed with.
std::shared_ptr<ScriptedStageEvent::Data> ScriptedStageEvent::CreateData(BaseGameplayModeData& runData) {
    auto data = std::make_shared<Data>(Type());
    if (day_.reward) data->reward = day_.reward(runData);
    return data;
}

std::string ScriptedStageEvent::EndPhaseDialogDescription() const {
    return "stand_in_" + platform::EnumName(Type()) + "_end";
}

platform::Task<> ScriptedStageEvent::EnterAsync(std::shared_ptr<Data>, platform::CancellationToken token) {
    ++entries;
    // The instance is reused between runs, so the position has to go back to the start. The entry
    // count and the call log are left to accumulate.
    step_ = 0;
    if (day_.deployEnemies) {
        // Logged before the await, so the entry is there even if deploying fails.
        calls.emplace_back("DeployEnemies");
        co_await Executer().DeployEnemiesAsync(token);
    }
    co_await ShowAsync(0, token);
}

// The position is stored before the bounds check. In a day of two steps, NextStep from step 1 sets
// it to 2 and shows nothing, and a further non-empty answer then throws. The step is held by
// reference and read again after the await, so the day must not be replaced while this is pending.
platform::Task<> ScriptedStageEvent::ShowAsync(size_t step, platform::CancellationToken token) {
    step_ = step;
    if (step >= day_.steps.size()) co_return;
    const ScriptedStep& script = day_.steps[step];
    DialogueState state;
    state.type = Type();
    state.stage = RunData().stage;
    state.description = script.description;
    state.dialogTag = script.tag;
    state.choiceSelector = this;
    // The presenter gets NextDay as the type of every choice, whatever its action; the real action
    // stays in the script and is found again by index.
    for (const auto& choice : script.choices)
        state.choices.emplace_back(DialogueState::DialogueChoiceType::NextDay, choice.index,
                                   "stand_in_choice");
    co_await Executer().Presenter().ShowDialogueAsync(state, token);
    if (script.unblock) co_await Executer().UnblockChoicesAsync(0.5f, token);
}

// Only the first option counts, and an empty list does nothing. The value is compared with the
// choices' own index, not their position, so -1 is a normal answer when a step offers it.
platform::Task<> ScriptedStageEvent::SelectAsync(const std::vector<ChoiceIndex>& options,
                                                 platform::CancellationToken cancellation) {
    if (options.empty()) co_return;
    if (step_ >= day_.steps.size())
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "the stand-in's day has no step to answer");
    const ScriptedStep& script = day_.steps[step_];
    const ScriptedStep::Choice* chosen = nullptr;
    // The scan does not stop at a match, so of two choices with the same index the later one wins.
    for (const auto& choice : script.choices)
        if (choice.index == options.front().value) chosen = &choice;
    if (!chosen)
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "Index: " + std::to_string(options.front().value) + " out of range");
    switch (chosen->action) {
        case ScriptedAction::NextStep:
            // ShowAsync also advances step_, so the next answer is looked up in the new step.
            co_await ShowAsync(step_ + 1, cancellation);
            break;
        case ScriptedAction::EndDay:
            calls.emplace_back("EndDay");
            Executer().EndDay();
            break;
        case ScriptedAction::PickReward:
            calls.emplace_back("PickReward");
            Executer().PickReward();
            break;
        case ScriptedAction::StartCombat:
            calls.emplace_back("StartCombat");
            // Filled in before StartCombat is called, so the combat data is already in place for
            // the executer.
            RunData().combatData = Factories::CombatStateDataFactory::FromGameplayModeData(RunData());
            Executer().StartCombat();
            break;
        case ScriptedAction::Nothing:
            break;
        case ScriptedAction::Fail:
            platform::Throw(platform::ExceptionKind::InvalidOperation, "the stand-in's choice fails");
    }
}

// Types other than the elite and boss battles count as Normal, so a new battle type of another
// difficulty needs its own case.
Game::BattleDifficulty ScriptedBattleStageEvent::BattleDifficulty() const {
    switch (Type()) {
        case StageEventType::EliteBattle:
            return Game::BattleDifficulty::Elite;
        case StageEventType::BossBattle:
            return Game::BattleDifficulty::Boss;
        default:
            return Game::BattleDifficulty::Normal;
    }
}

std::vector<std::string> StandInStageEventNames() {
    std::vector<std::string> names;
    for (const auto& row : kStageEventTable)
        if (row.hasClass) names.emplace_back(platform::EnumName(row.type));
    return names;
}

// Names are checked one at a time, so when one throws, those before it stay registered.
void RegisterStandInStageEvents(const std::vector<std::string>& names) {
    using Quendar::Core::TypeBinder::Binder;
    for (const auto& name : names) {
        const auto type = platform::EnumTryParse<StageEventType>(name);
        const StageEventRow* row = type ? RowOf(*type) : nullptr;
        if (!row || !row->hasClass)
            platform::Throw(platform::ExceptionKind::Argument, "\"" + name + "\" is no stage-event type");
        std::shared_ptr<ScriptedStageEvent> instance;
        if (row->marks & kBattle)
            instance = std::make_shared<ScriptedBattleStageEvent>(row->type, row->group, row->fortuneType,
                                                                  ScriptedDay::Default(row->type));
        else
            instance = std::make_shared<ScriptedStageEvent>(row->type, row->group, row->fortuneType,
                                                            ScriptedDay::Default(row->type));
        // The first registration wins, as in the registry (which logs a second one).
        Instances().emplace(name, instance);
        // The factory returns the captured instance instead of a new one; this is how a day set
        // through StandIn reaches the event that the run resolves.
        Binder<IStageEvent>::Register(name, [instance] { return std::shared_ptr<IStageEvent>(instance); });
        // The cast succeeds only for rows marked kBattle, so a kCombatController mark on any other
        // row registers nothing.
        if (auto battle = std::dynamic_pointer_cast<ScriptedBattleStageEvent>(instance)) {
            Binder<IBattle>::Register(name, [battle] { return std::shared_ptr<IBattle>(battle); });
            if (row->marks & kCombatController)
                Binder<ICombatController>::Register(
                    name, [battle] { return std::shared_ptr<ICombatController>(battle); });
        }
    }
}

ScriptedStageEvent* StandIn(const std::string& name) {
    auto it = Instances().find(name);
    return it == Instances().end() ? nullptr : it->second.get();
}

}  // namespace Game::Gameplay::StageEvents::Testing
