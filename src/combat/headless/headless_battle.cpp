/*
 * Plays one battle without a display by building a small state tree around the installed battle
 * states and stepping the main frame loop by hand. The constructor installs the state factories,
 * registers the logging passive and builds the scene. Play then wires the tree, runs frames until
 * an end state writes into the record, and copies out the clips and events. The installed state
 * set and the event sink are shared by the whole process, so constructing another HeadlessBattle
 * redirects both.
 */
#include "combat/headless/headless_battle.h"

#include <utility>

#include "combat/combat_steps.h"
#include "combat/install_combat_states.h"
#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/worker_pool.h"
#include "run/combat_model/triggers.h"
#include "run/entities/passive.h"
#include "run/mode/rogue_like_gameplay_mode.h"

namespace Game::Combat::Headless {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;

// Where the logging passive writes: the battle being played (a logic outlives its battle).
std::weak_ptr<std::vector<std::string>>& EventSink() {
    // The sink is static because the passive is registered by type alone and has no constructor
    // argument for a log. Once the owning HeadlessBattle is gone, lock() yields null and later
    // events are dropped.
    static std::weak_ptr<std::vector<std::string>> sink;
    return sink;
}

// Writes down every event offered to it and reacts to none.
class LoggingPassive final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& context) override {
        if (auto events = EventSink().lock())
            events->push_back(std::string(platform::EnumName(context.EventType)));
        // The recording happens in the check itself, so rejecting the context loses nothing and
        // keeps the logger from influencing the battle.
        return false;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

// A state that records its entry and does nothing else: the battle's ends.
template <int N>
class EndStandIn final : public Machine {
public:
    // `reached` is held by reference and must outlive this state. N is not used in the body; it
    // only makes the two ends distinct types.
    EndStandIn(Machine* root, BattleEnd end, BattleEnd& reached)
        : Machine(root), end_(end), reached_(reached) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override {
        // Written before the base entry runs, so the loop in Play sees the end even if that entry
        // takes more frames to complete.
        reached_ = end_;
        return Machine::EnteringAsync(context, std::move(token));
    }

private:
    BattleEnd end_;
    BattleEnd& reached_;
};

class StageEventStandIn final : public Machine {
public:
    using Machine::Machine;
};

// Puts the battle in place, prepares it, then starts it.
class ExecutingStandIn final : public Machine {
public:
    ExecutingStandIn(Machine* root, BaseGameplayModeData& data, std::shared_ptr<CombatStateData> battle,
                     std::shared_ptr<ICombatController> controller)
        : Machine(root), data_(data), battle_(std::move(battle)), controller_(std::move(controller)) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override {
        co_await Machine::EnteringAsync(context, token);
        // The battle and controller go in before Deploy starts, so they are in place when the
        // preparation and combat states are entered.
        data_.combatData = battle_;
        data_.combatController = controller_;
        // Not awaited: Deploy triggers the transition out of this state, and waiting for it here
        // would keep this state's own entry open.
        Deploy(token).Forget();
    }

private:
    platform::Task<> Deploy(platform::CancellationToken token) {
        // Yields a frame so that the first trigger is sent outside the entry call that started
        // Deploy.
        co_await platform::Scheduler::Main().NextFrame(token);
        // Awaited so that StartCombat follows a finished PrepareCombat send. The code after it
        // still uses this object once the state has been left, which works because the tree in
        // Play holds on to it.
        co_await SendTriggerAsync(Triggers::PrepareCombat, token);
        SendDetached(*this, Triggers::Combats::StartCombat, token);
    }

    BaseGameplayModeData& data_;
    std::shared_ptr<CombatStateData> battle_;
    std::shared_ptr<ICombatController> controller_;
};

// Follows the active child at each level down to the leaf. The root itself is not named, and a
// root with no active child gives an empty string.
std::string ActiveChain(const Machine& root) {
    std::string chain;
    for (const Machine* state = root.CurrentSubState(); state; state = state->CurrentSubState()) {
        if (!chain.empty()) chain += " > ";
        chain += state->ShortName();
    }
    return chain;
}

}  // namespace

HeadlessBattle::HeadlessBattle(BaseGameplayModeData& data,
                               std::unordered_map<std::string, FakeStateScript> scripts)
    : HeadlessBattle(data, PlayerTurn::Scripted, std::move(scripts)) {}

HeadlessBattle::HeadlessBattle(BaseGameplayModeData& data, PlayerTurn turn,
                               std::unordered_map<std::string, FakeStateScript> scripts)
    : data_(data), events_(std::make_shared<std::vector<std::string>>()) {
    fakeLog_ = InstallFakeStateSets(std::move(scripts));
    // Must be a copy taken before InstallCombatStates, which overwrites these slots in the
    // installed set. The fakes are installed for real turns too, so fakeLog_ is set in both modes.
    const BattleStateSet fakes = BattleStateSet::Installed();
    InstallCombatStates();
    if (turn == PlayerTurn::Scripted) {
        BattleStateSet set = BattleStateSet::Installed();
        // Only the four player-turn slots go back to the fakes; rounds, intents, enemy turns and
        // spawning keep the real states.
        set.playerStartTurn = fakes.playerStartTurn;
        set.droppingItem = fakes.droppingItem;
        set.grabbingItem = fakes.grabbingItem;
        set.playerEndTurn = fakes.playerEndTurn;
        BattleStateSet::Install(std::move(set));
    }
    using namespace Quendar::Core::TypeBinder;
    EventSink() = events_;
    // The registration outlives this object, so a second battle skips it and reuses the same
    // passive class, which finds the new log through the sink set above. Init comes after Register
    // so that the key is already known to the binder.
    if (!Binder<IPassiveLogic>::IsRegistered(kLoggingPassiveKey)) {
        Binder<IPassiveLogic>::Register<LoggingPassive>(kLoggingPassiveKey);
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
    }
    scene_ = Game::Headless::HeadlessWorldBuilder().Build();
}

HeadlessBattle::~HeadlessBattle() {
    // The caller's data outlives this object, so it must not keep holding the controller that Play
    // put there.
    data_.combatController = nullptr;
}

BattleRecord HeadlessBattle::Play(std::shared_ptr<CombatStateData> battle,
                                  std::shared_ptr<ICombatController> controller, int frameBudget) {
    auto& loop = platform::FrameLoop::Main();
    auto init = scene_->world->InitializeAsync({});
    // Gives the scene at most 100 frames, 25 simulated seconds. Running out of them and failing to
    // initialise both end in the throw below.
    for (int i = 0; i < 100 && !init.IsCompleted(); ++i) loop.RunFrames(1, 0.25);
    if (!init.IsCompletedSuccessfully())
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The headless combat scene did not initialise");

    if (data_.player)
        (void)data_.player->PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Perk, kLoggingPassiveKey, 1, kLoggingPassiveKey),
            data_.player->guid);
    // Cleared after initialisation and after the passive is added, so the record starts with the
    // battle and not with its setup.
    scene_->clipHandler->Clear();
    events_->clear();

    BattleRecord record;
    auto root = std::make_shared<Machine>();
    auto stageEvents = std::make_shared<StageEventStandIn>(root.get());
    auto runLost = std::make_shared<EndStandIn<0>>(root.get(), BattleEnd::RunLost, record.end);
    auto executing =
        std::make_shared<ExecutingStandIn>(root.get(), data_, std::move(battle), std::move(controller));
    const StateContext context{root.get(), data_, *scene_->world};
    const auto& set = BattleStateSet::Installed();
    auto prepare = BattleStateSet::Build(set.prepareCombat, "PrepareCombatState", context);
    prepare->AddSubState(BattleStateSet::Build(set.spawnWave, "SpawnWaveState", context));
    auto combat = RogueLikeGameplayMode::BuildCombatState(root.get(), data_, *scene_->world);
    auto rewarding = std::make_shared<EndStandIn<1>>(root.get(), BattleEnd::Rewarding, record.end);
    auto lose = BattleStateSet::Build(set.lose, "Lose", context);

    stageEvents->AddSubState(executing)
        .AddSubState(prepare)
        .AddSubState(combat)
        .AddSubState(rewarding)
        .AddSubState(lose);
    // The run mode's own edges: the executing stand-in sends the start itself, so its own edge
    // takes it though preparation has replaced it by then.
    stageEvents->AddTransition(*executing, *prepare, Triggers::PrepareCombat)
        .AddTransition(*executing, *combat, Triggers::Combats::StartCombat)
        .AddTransition(*combat, *rewarding, Triggers::Combats::Win)
        .AddTransition(*combat, *lose, Triggers::Combats::Lose)
        .AddTransition(*lose, *rewarding, Triggers::StageEvents::PickReward);
    root->AddSubState(stageEvents).AddSubState(runLost);
    // This edge sits one level above the battle, so GameLose leaves the whole stage subtree. A
    // lost battle goes from combat to lose, then either to rewarding on PickReward or to runLost
    // on GameLose.
    root->AddTransition(*stageEvents, *runLost, Triggers::GameLose);

    auto entering = root->EnterAsync(nullptr, {});
    int frames = 0;
    // The end is polled between frames, so the frame in which it is reached still runs to
    // completion.
    while (record.end == BattleEnd::None && frames < frameBudget) {
        // Work handed to the workers (the intent display) is done before the frame that takes it
        // back, so the budget counts the same frames on any machine.
        platform::WorkerPool::WaitSharedIdle();
        loop.RunFrames(1, 0.25);
        ++frames;
    }
    // An error from entering the tree reaches the caller as itself instead of being reported as
    // OutOfFrames.
    if (entering.IsFaulted()) std::rethrow_exception(entering.Error());
    // Taken before the exit below, while the states that were active at the end can still be
    // named.
    record.activeChain = ActiveChain(*root);
    if (record.end == BattleEnd::None) {
        record.end = BattleEnd::OutOfFrames;
        platform::Console::Error("The headless battle ran out of frames in " + record.activeChain);
    }
    // Leave the tree before it goes, so the battle's exit runs as in a run.
    auto exit = root->ExitAsync({});
    for (int i = 0; i < 100 && !exit.IsCompleted(); ++i) loop.RunFrames(1, 0.25);
    // Read after the exit, so clips and events it causes are included. The record holds its own
    // copies and stays valid after this object is destroyed.
    record.clips = scene_->clipHandler->PlayedTypes();
    record.events = *events_;
    return record;
}

}  // namespace Game::Combat::Headless
