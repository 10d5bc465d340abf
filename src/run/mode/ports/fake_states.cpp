#include "run/mode/ports/fake_states.h"

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/tasks/scheduler.h"

namespace Game {

FakeStateBase::FakeStateBase(const StateContext& context, std::string name, std::shared_ptr<FakeStateLog> log,
                             FakeStateScript script)
    : AsyncHierarchyStateMachine(context.root),
      data_(context.data),
      name_(std::move(name)),
      log_(std::move(log)),
      script_(std::move(script)) {}

// The hook runs before the trigger is asked, so the trigger's answer sees what the hook changed in
// the run model. The optional itself is tested, not its number: an answer of 0 is sent, nullopt
// sends nothing.
platform::Task<> FakeStateBase::EnteringAsync(Quendar::Core::IContext*, platform::CancellationToken token) {
    log_->lines.push_back("enter " + name_);
    ++log_->entries[name_];
    if (script_.hook) script_.hook(data_);
    if (script_.trigger) {
        if (auto trigger = script_.trigger(data_)) {
            // A fresh source for each entry, as the one from an earlier visit was cancelled on
            // exit and would stop the new trigger at once.
            entered_ = platform::CancellationTokenSource::CreateLinkedTokenSource({token});
            // Not awaited: entering completes first, and the trigger follows a frame later.
            SendLater(*trigger, token).Forget();
        }
    }
    return platform::CompletedTask();
}

platform::Task<> FakeStateBase::OnExitAsync(platform::CancellationToken) {
    log_->lines.push_back("exit " + name_);
    entered_.Cancel();
    return platform::CompletedTask();
}

platform::Task<> FakeStateBase::SendLater(int32_t trigger, platform::CancellationToken token) {
    try {
        co_await platform::Scheduler::Main().NextFrame(entered_.Token());
    } catch (const platform::Exception& e) {
        // Only cancellation ends the wait quietly; other errors go on to the task.
        if (!e.IsCancellation()) throw;
        co_return;  // left before the frame came
    }
    // Sent with the entry's token, not entered_'s: a trigger that leaves this state runs
    // OnExitAsync, which cancels entered_ while the send is still under way.
    co_await SendTriggerAsync(trigger, token);
}

namespace {

template <class Slot>
StateFactory Fake(const char* name, const std::shared_ptr<FakeStateLog>& log,
                  const std::unordered_map<std::string, FakeStateScript>& scripts) {
    auto it = scripts.find(name);
    FakeStateScript script = it == scripts.end() ? FakeStateScript{} : it->second;
    // The script is captured by value, so the factory doesn't depend on the scripts map after
    // installation; the log pointer is shared, so all slots write to the same one.
    return [name, log, script](const StateContext& context) {
        return std::make_shared<FakeState<Slot>>(context, name, log, script);
    };
}

template <class Slot>
DayLoopStateFactory FakeDay(const char* name, const std::shared_ptr<FakeStateLog>& log,
                            const std::unordered_map<std::string, FakeStateScript>& scripts) {
    auto state = Fake<Slot>(name, log, scripts);
    // The fake needs only the state context; the stage controller, event factory and presenter are
    // dropped.
    return [state](const DayLoopContext& context) { return state(context.state); };
}

}  // namespace

// Replaces both installed sets and starts a new log, so states built by an earlier call's
// factories keep writing to the earlier log.
std::shared_ptr<FakeStateLog> InstallFakeStateSets(std::unordered_map<std::string, FakeStateScript> scripts) {
    auto log = std::make_shared<FakeStateLog>();
    namespace S = FakeSlots;
    DayLoopStateSet day;
    day.selecting = FakeDay<S::SelectingStageEventState>("SelectingStageEventState", log, scripts);
    day.executing = FakeDay<S::ExecutingStageEventState>("ExecutingStageEventState", log, scripts);
    day.rewarding = FakeDay<S::RewardingStageEventState>("RewardingStageEventState", log, scripts);
    day.presenter = [](const StateContext&) { return std::make_shared<FakeStageEventPresenter>(); };
    day.stageEventFactory = [](const StateContext&, const std::vector<Config::FixedStageEvent>& fixed,
                               const Config::BattlePoolRecord*) {
        return std::make_shared<FakeStageEventFactory>(fixed);
    };
    DayLoopStateSet::Install(std::move(day));

    BattleStateSet battle;
    battle.combatState = Fake<S::CombatState>("CombatState", log, scripts);
    battle.newRound = Fake<S::NewRoundState>("NewRoundState", log, scripts);
    battle.showIntent = Fake<S::ShowIntentState>("ShowIntentState", log, scripts);
    battle.playerStartTurn = Fake<S::StartTurn>("StartTurn", log, scripts);
    battle.droppingItem = Fake<S::DroppingItemState>("DroppingItemState", log, scripts);
    battle.grabbingItem = Fake<S::GrabbingItemState>("GrabbingItemState", log, scripts);
    // The prefix keeps the two end-turn slots apart in scripts and log: "Player.EndTurnState"
    // here, "Enemy.EndTurnState" below.
    battle.playerEndTurn = Fake<S::PlayerEndTurnState>("Player.EndTurnState", log, scripts);
    battle.enemyStartTurn = Fake<S::StartTurnState>("StartTurnState", log, scripts);
    battle.acting = Fake<S::ActingState>("ActingState", log, scripts);
    battle.enemyEndTurn = Fake<S::EnemyEndTurnState>("Enemy.EndTurnState", log, scripts);
    battle.spawnWave = Fake<S::SpawnWaveState>("SpawnWaveState", log, scripts);
    battle.prepareCombat = Fake<S::PrepareCombatState>("PrepareCombatState", log, scripts);
    battle.lose = Fake<S::Lose>("Lose", log, scripts);
    BattleStateSet::Install(std::move(battle));
    return log;
}

}  // namespace Game
