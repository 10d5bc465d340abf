/*
 * Plays one battle by stepping the main frame loop by hand, with the run's save in memory, and
 * reports the outcome, timings, a hash of the trace and whether the run record reads back. Play
 * loads the tables, checks the options and hands over to PlayInto, which builds the world, swaps
 * harness states into the installed state sets, feeds the claw and steps until the battle ends, is
 * stopped or gets stuck. The loop, worker pool, id counter, save slot and state sets belong to the
 * whole process, so one battle must finish before the next begins.
 */
#include "app/headless/battle_harness.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "app/headless/battle_recorder.h"
#include "app/headless/claw_pointer_driver.h"
#include "app/headless/harness_support.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/crane_controls.h"
#include "claw_machine/machine/grabbable_item.h"
#include "combat/install_combat_states.h"
#include "combat/new_round_state.h"
#include "combat_world/headless/headless_world_builder.h"
#include "combat_world/headless/recording_clip_handler.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/content_check/content_check.h"
#include "config/loader/loader.h"
#include "config/loader/path.h"
#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "content/passives/item_effects/item_effects.h"
#include "core/class_name.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "core/utilities/fnv_hash.h"
#include "platform/assets/file_asset_store.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/shared_random.h"
#include "platform/random/system_random.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/worker_pool.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/triggers.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/entity_json.h"
#include "run/entities/guid_provider.h"
#include "run/factories/battle.h"
#include "run/factories/battle_factory.h"
#include "run/factories/combat_state_data_factory.h"
#include "run/mode/alchemist_service.h"
#include "run/mode/ports/fake_states.h"
#include "run/mode/ports/state_sets.h"
#include "run/mode/rogue_like_gameplay_mode.h"
#include "run/operations/item_operations.h"
#include "run/player_record_controller.h"
#include "stage_events/headless/new_run_record.h"

namespace Game::App::Headless {
namespace {

using Clock = std::chrono::steady_clock;

// Guards the cached set and error in LoadTables. A function-local static is built on first use,
// whatever order other statics are built in.
std::mutex& TablesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The day's event: the battle-pool family that lists the battle (normal when none does), with
// one wave pick as the fixed-event factory draws it.
std::shared_ptr<Gameplay::StageEvents::Data> MakeDay(int32_t battleId, BaseGameplayModeData& run) {
    StageEventType type = StageEventType::NormalBattle;
    if (const auto pools = Config::Loader::BattlePoolConfig()) {
        auto lists = [battleId](const auto& pool) {
            for (const auto& element : pool)
                if (element.data == battleId) return true;
            return false;
        };
        // The first family in record order that lists the battle decides, and within one family
        // normal comes before elite and elite before boss. A battle in the first family's elite
        // pools and the second's boss pools is therefore an EliteBattle.
        for (const auto& [id, pool] : pools->Records()) {
            if (lists(pool.normalPools)) break;
            if (lists(pool.elitePools)) {
                type = StageEventType::EliteBattle;
                break;
            }
            if (lists(pool.bossPools)) {
                type = StageEventType::BossBattle;
                break;
            }
        }
    }
    const auto battles = Config::Loader::BattleConfig();
    const auto& indices = Factories::BattleFactory::GetWaveIndices(
        battles->Records().at(battleId), run.randomState.Get(RandomType::EventContent).value);
    return std::make_shared<Gameplay::StageEvents::Data>(type, indices, false);
}

// The day loop's executing state as the harness plays it: makes the day's event current, builds
// the battle's data, deploys the enemies and then starts the battle from itself.
class HarnessExecutingState final : public Machine {
public:
    // `data` is kept by reference, so the run record must outlive this state; `day` is shared with
    // the factory that makes the state.
    HarnessExecutingState(Machine* root, BaseGameplayModeData& data,
                          std::shared_ptr<Gameplay::StageEvents::Data> day)
        : Machine(root), data_(data), day_(std::move(day)) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override {
        co_await Machine::EnteringAsync(context, token);
        // The day's event goes into the run record first, because the factory below is handed the
        // whole record.
        data_.stageEventData->currentStageEventData = day_;
        data_.combatData = Factories::CombatStateDataFactory::FromGameplayModeData(data_);
        // The battle class is found by the name of the day's event type. Without a binding the
        // controller stays as it was, and a bound class that is no ICombatController leaves it
        // null.
        std::shared_ptr<IBattle> battle;
        if (Quendar::Core::TypeBinder::Binded<IBattle>::TryGet(platform::EnumName(day_->eventEventType),
                                                               battle))
            data_.combatController = std::dynamic_pointer_cast<ICombatController>(battle);
        // Not awaited, so entering this state can finish without waiting for the triggers it
        // sends. Since nobody awaits the task, Deploy has to deal with its own exceptions.
        Deploy(token).Forget();
    }

private:
    platform::Task<> Deploy(platform::CancellationToken token) {
        try {
            co_await SendTriggerAsync(Triggers::PrepareCombat, token);
            co_await SendTriggerAsync(Triggers::Combats::StartCombat, token);
        } catch (const platform::Exception& e) {
            // Cancellation is an ordinary way for this task to end, for instance when the run is
            // left, so it goes unlogged; other exceptions are written to the console.
            if (e.Kind() != platform::ExceptionKind::OperationCanceled)
                platform::Console::Exception(std::current_exception());
        } catch (...) {
            platform::Console::Exception(std::current_exception());
        }
    }

    BaseGameplayModeData& data_;
    std::shared_ptr<Gameplay::StageEvents::Data> day_;
};

// The leaf names down the active chain, slot names for scripted states.
std::string StatePath(const Machine& root) {
    std::string path;
    // The walk starts below the root, so the root's own name is left out. A state A with B active
    // inside it gives "A > B", and a root without an active state gives an empty path.
    for (const Machine* state = root.CurrentSubState(); state; state = state->CurrentSubState()) {
        if (!path.empty()) path += " > ";
        path += StateName(*state);
    }
    return path;
}

// Steps the main loop until the task completes or `frames` run out. A completed task may still
// have faulted or been cancelled, so callers that need its success also ask
// IsCompletedSuccessfully. A task that is already complete costs no frame.
template <class T>
bool Drive(T& task, int frames = 600) {
    auto& loop = platform::FrameLoop::Main();
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) loop.Step(BattleHarness::kFrameSeconds);
    return task.IsCompleted();
}

// Expects the tables installed and the options checked, as Play does beforehand. A set-up that
// fails throws: the guards declared along the way put the save slot and state sets back, and
// Play's catch resets the worker setting.
void PlayInto(const BattleOptions& options, BattleReport& report) {
    platform::FrameLoop::Restart();
    auto& loop = platform::FrameLoop::Main();
    // Timed from the first fixed callback to the last, around the physics step.
    Clock::time_point fixedStart;
    auto fixedBegins = loop.On(platform::FramePhase::FixedUpdate, [&] { fixedStart = Clock::now(); });
    platform::WorkerPool::SetInline(options.inlineWorkers);
    // The id counter is written into the run record, whose text is hashed at the end, so it starts
    // afresh for each battle rather than carrying on from the last one.
    GuidProvider::Restart();
    platform::SharedRandom::InitState(options.engineSeed);
    // Effects draw from generators of their own, seeded alike, never from the shared draws.
    platform::ParticleSystem::SetEngineSeed(options.engineSeed);
    // Cosmetic picks (which line of several) follow the engine seed too, never the run's.
    platform::SystemRandom::SeedUnseeded(static_cast<int32_t>(options.engineSeed));
    DisposePulses();
    Gameplay::StageEvents::Headless::InstallNewPlayerMetaServices(options.classId);
    // Headless battles are silent; a presented one keeps the sound manager the app installed (the
    // mixer in the window), which the sound players built at start-up hold on to.
    if (!options.scene) platform::ISoundManager::Install(std::make_shared<platform::NullSoundManager>());
    RegisterClawMachineLayoutReaders();

    // The run slot lives in memory: nothing of the player's data folder is read or written.
    platform::MemorySaveDataStore store;
    // Declaration order matters here. The queue writes to `store` and so is destroyed before it,
    // and `releaseSlot`, declared after both, unbinds the slot while the two still exist.
    platform::SaveQueue queue(store);
    // A set-up that throws would leave the slot holding the run, bound to this queue, until the
    // statics die at exit, after the scope pools its scopes go back to: let it go here instead.
    struct ReleaseSlot {
        ~ReleaseSlot() { BaseGameplayModeApi::Unbind(); }
    } releaseSlot;
    BaseGameplayModeApi::Unbind();
    BaseGameplayModeApi::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
        "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), queue));

    auto run = Gameplay::StageEvents::Headless::NewRunRecord(
        {options.classId, options.seed, options.chapter, options.stage});
    // The hook runs before the id counter is copied, so ids it hands out are counted, and before
    // MakeDay, so a change it makes to the run's random state reaches the wave pick.
    if (options.beforeRun) options.beforeRun(*run);
    run->currentGuid = GuidProvider::CurrentGuid();
    BaseGameplayModeApi::Slot::CreateNew(run);
    auto day = MakeDay(options.battleId, *run);

    // The combat scene with the real claw machine and its on-screen controls, the stick selected:
    // headless on the recording views, or the presented scene with the real ones, whose clips are
    // recorded around its handler for the same trace.
    const platform::Vector2 screen{options.screenWidth, options.screenHeight};
    platform::Screen::SetSize(screen);
    platform::GameObject* canvasObject = nullptr;
    CraneControls headlessControls;
    // Filled in by the headless factory, which captures this variable by reference, or taken from
    // the presented scene. The check after the world's initialisation turns a machine that never
    // came into an error.
    ClawMachine* machine = nullptr;
    std::unique_ptr<IPresentedScene> presented;
    std::shared_ptr<Game::Headless::RecordingClipHandler> recordedClips;
    Game::Headless::HeadlessWorldBuilder builder;
    builder.WithSafeAreaSize(screen);
    builder.WithUsableItems(
        [](const ItemEntity& item) { return Gameplay::Operations::ItemOperations::IsUsableItem(&item); });
    if (options.scene) {
        presented = options.scene();
        presented->Build();
        presented->Configure(builder);
        recordedClips = std::make_shared<Game::Headless::RecordingClipHandler>(presented->ClipHandler());
        builder.WithClipHandler(recordedClips);
    } else {
        canvasObject = platform::CreateUiObject("Canvas");
        canvasObject->AddComponent<platform::Canvas>();
        canvasObject->AddComponent<platform::CanvasScaler>();
        headlessControls = CraneControls::Build(*canvasObject);
        const CraneControls& controls = headlessControls;
        builder.WithClawMachineFactory(
            [&machine, schemes = controls.schemes](platform::GameObject& parent) -> IClawMachine* {
                machine = MakeClawMachine(parent, schemes);
                return machine;
            });
    }
    // Declared after the presented scene, the world goes first whichever way this returns.
    auto scene = builder.Build();
    if (presented) machine = presented->Machine();
    auto& world = *scene->world;
    // Adds up the time of every fixed step. It is subscribed once the scene is built, to close the
    // interval that `fixedBegins`, subscribed at the very start, has opened.
    auto fixedEnds = loop.On(platform::FramePhase::FixedUpdate, [&] {
        report.fixedStepSeconds += std::chrono::duration<double>(Clock::now() - fixedStart).count();
    });
    auto worldInit = world.InitializeAsync({});
    // This covers a task that outlasts Drive's 600 frames, one that faults or is cancelled, and a
    // world without a claw machine. Only a fault has an exception to add to the message.
    if (!Drive(worldInit) || !worldInit.IsCompletedSuccessfully() || !machine) {
        std::string why;
        if (worldInit.IsFaulted()) {
            worldInit.MarkObserved();
            why = ": " + platform::DescribeException(worldInit.Error());
        }
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The combat scene did not initialise" + why);
    }
    // A task that completed normally can still carry an error in its result, so that is looked at
    // separately.
    if (const auto initialised = worldInit.Result(); initialised.IsErr())
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The combat scene did not initialise: " + *initialised.Message);
    if (presented) {
        // A presented scene gets 1200 frames to prepare, twice Drive's default.
        auto prepared = presented->PrepareAsync(world, {});
        if (!Drive(prepared, 1200) || !prepared.IsCompletedSuccessfully()) {
            std::string why;
            if (prepared.IsFaulted()) {
                prepared.MarkObserved();
                why = ": " + platform::DescribeException(prepared.Error());
            }
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The battle scene did not prepare" + why);
        }
    }

    // The states: the real battle, the harness's day loop.
    BattleResultKind ended = BattleResultKind::Stuck;
    // Set by the reward script during a step, or by the frame loop on a loss. `ended` starts as
    // Stuck, so leaving the loop through the time limits needs no assignment.
    bool hasEnded = false;
    std::unordered_map<std::string, FakeStateScript> scripts;
    // The scripted selection does no work of its own and answers with the Executing trigger, which
    // takes the day loop on to the harness's executing state.
    scripts["SelectingStageEventState"] = FakeStateScript{
        nullptr,
        [](BaseGameplayModeData&) { return std::optional<int32_t>(Triggers::StageEvents::Executing); }};
    scripts["RewardingStageEventState"] = FakeStateScript{
        [&](BaseGameplayModeData& data) {
            // Defeat is watched for as LoseState in the frame loop, so a Lose outcome that arrives
            // at the rewards instead is reported as Exception. Without combat data or a battle
            // result the test is false and the battle counts as a Win.
            const bool lost = data.combatData && data.combatData->battleResult &&
                              data.combatData->battleResult->outcome == BattleResultOutcome::Lose;
            ended = lost ? BattleResultKind::Exception : BattleResultKind::Win;
            hasEnded = true;
        },
        nullptr};
    // The day states as installed (the game's, when the caller registered them) come back afterwards.
    struct RestoreDayStates {
        // The member initialiser takes the snapshot as the guard is constructed, so the guard has
        // to stand before InstallFakeStateSets replaces the sets.
        DayLoopStateSet installed = DayLoopStateSet::Installed();
        ~RestoreDayStates() { DayLoopStateSet::Install(std::move(installed)); }
    } restoreDayStates;
    InstallFakeStateSets(std::move(scripts));
    Combat::InstallCombatStates();
    BattleRecorder recorder(report, *run,
                            recordedClips ? recordedClips->PlayedClips() : scene->clipHandler->PlayedClips(),
                            *machine);
    // The harness's new round holds the recorder: the states go back as installed when the battle ends.
    struct RestoreBattleStates {
        // Taken after InstallCombatStates, so the real combat states are what comes back. Being
        // declared after `recorder`, this guard is destroyed first, and the new-round factory that
        // refers to the recorder is replaced before the recorder goes.
        BattleStateSet installed = BattleStateSet::Installed();
        ~RestoreBattleStates() { BattleStateSet::Install(std::move(installed)); }
    } restoreBattleStates;
    auto battleSet = BattleStateSet::Installed();
    battleSet.newRound = [&recorder](const StateContext& context) {
        return std::make_shared<HarnessNewRoundState>(context, [&recorder] { recorder.EndTurn(); });
    };
    BattleStateSet::Install(std::move(battleSet));
    // Starts from the set that InstallFakeStateSets put in, so the scripted selection and reward
    // states stay and only the executing state changes.
    auto daySet = DayLoopStateSet::Installed();
    daySet.executing = [day](const DayLoopContext& context) {
        return std::make_shared<HarnessExecutingState>(context.state.root, context.state.data, day);
    };
    DayLoopStateSet::Install(std::move(daySet));

    // The start of a run, in the game's order.
    BaseGameplayMode::RestoreEntityCounter(*run);
    auto mode = std::make_unique<RogueLikeGameplayMode>(nullptr, run, world);
    AlchemistService alchemist(*run, world);
    PlayerRecordController records(run);
    world.InitializeGameplayModeData(*mode, *run, alchemist);
    world.InitializeProfileController(records);
    auto treeInit = mode->InitializeTreeAsync();
    if (!Drive(treeInit) || !treeInit.IsCompletedSuccessfully())
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run's state tree did not initialise");
    // The task is kept rather than driven to its end: the frame loop below carries it forward, and
    // a fault in it is marked as observed after the battle.
    auto entering = mode->EnterAsync(nullptr, {});
    world.InitializeCamera();

    // Work handed to the workers before the scheduler's turn is back for that turn, and work handed
    // over later is back for the next frame's: on any machine, each result lands in one frame.
    auto join = loop.On(platform::FramePhase::Update, [&] {
        // Inline workers run their work at once on the calling thread, so there is nothing to wait
        // for.
        if (!options.inlineWorkers) platform::WorkerPool::WaitSharedIdle();
    });
    ClawPolicy policy(options.policy, options.seed);
    platform::Subscription feed;
    std::optional<ClawPointerDriver> pointer;
    if (options.input == BattleInput::Gamepad) {
        // The combat data is fetched anew each frame because the executing state creates it only
        // when it is entered; until then the policy is given null.
        feed = loop.On(platform::FramePhase::InputPoll, [&] {
            policy.Step(machine->GetCrane(), machine->GrabberPosition().x, run->combatData.get(),
                        loop.Time());
        });
    } else if (options.input == BattleInput::Pointer) {
        // The driver gets a policy of its own from the same options and seed, so the pointer and
        // the gamepad start from equal policies. With any other input no feed is subscribed, and
        // the claw is left to whoever plays.
        pointer.emplace(*machine, presented ? presented->Controls() : headlessControls,
                        ClawPolicy(options.policy, options.seed));
        feed = loop.On(platform::FramePhase::InputPoll,
                       [&] { pointer->Update(run->combatData.get(), loop.Time()); });
    }
    // Shows the caller one frame and returns whether to play on. Without a callback the answer is
    // true, so the battle is never stopped from here.
    auto look = [&](bool last) {
        if (!options.afterFrame) return true;
        BattleFrame frame;
        frame.frame = report.frames;
        frame.turn = report.turns;
        const Crane& crane = machine->GetCrane();
        frame.clawWaiting = crane.CanControl() && !crane.IsGrabbing();
        if (const auto phase = crane.LastPhase()) frame.cranePhase = static_cast<int32_t>(*phase);
        frame.ended = last;
        frame.clips = recordedClips ? &recordedClips->PlayedClips() : &scene->clipHandler->PlayedClips();
        return options.afterFrame(frame);
    };

    // The chain of active states after the last change, kept only to be compared with the next
    // frame's. The pointers are not followed, as the states behind them may be gone by then.
    std::vector<const Machine*> lastChain;
    double lastChange = 0;
    const double start = loop.Time();
    bool stillLogged = false;
    while (true) {
        if (!options.inlineWorkers) platform::WorkerPool::WaitSharedIdle();
        loop.Step(options.frameSeconds ? options.frameSeconds() : BattleHarness::kFrameSeconds);
        ++report.frames;
        // Recorded before the checks for an end, so the frame in which the battle ends is in the
        // recording too.
        recorder.Frame(*mode);
        if (dynamic_cast<BaseGameplayMode::LoseState*>(mode->CurrentSubState())) {
            ended = BattleResultKind::Lose;
            hasEnded = true;
        }
        // The ending frame skips the ordinary look; it is shown once after the loop, marked as the
        // last.
        if (hasEnded) break;
        if (!look(false)) {
            ended = BattleResultKind::Stopped;
            break;
        }
        const double now = loop.Time();
        auto chain = Chain(*mode);
        if (chain != lastChain) {
            lastChain = std::move(chain);
            lastChange = now;
            stillLogged = false;
            report.stuckNow = false;
        }
        auto stuckText = [&] {
            return "stuck in " + StatePath(*mode) + " with the crane at phase " + recorder.CranePhase() +
                   " at frame " + std::to_string(report.frames);
        };
        if (options.stuckEnds) {
            // The first limit covers the whole battle, the second the time since the active chain
            // last changed. With stillSeconds at 30 and the last change at 12 s, the battle ends
            // as Stuck at 42 s however much budget is left.
            if (now - start >= options.budgetSeconds || now - lastChange >= options.stillSeconds) {
                report.error = stuckText();
                break;
            }
            continue;
        }
        // A person: a claw waiting for them is them thinking, however long it takes.
        const Crane& crane = machine->GetCrane();
        // The budget is not applied to a person's battle. While the claw waits, the still time
        // keeps starting over, so only a standstill in which the player can do nothing is
        // reported.
        if (crane.CanControl() && !crane.IsGrabbing()) {
            lastChange = now;
            stillLogged = false;
            report.stuckNow = false;
        } else if (now - lastChange >= options.stillSeconds && !stillLogged) {
            // Keeps the warning to one per standstill instead of one per frame; a change of state
            // or a waiting claw arms it again.
            stillLogged = true;
            report.stuckNow = true;
            report.error = stuckText();
            platform::Console::Warning("The battle looks " + report.error + "; it plays on.");
        }
    }
    report.result = ended;
    report.gameSeconds = loop.Time() - start;
    report.engineStepSeconds = platform::PhysicsWorld::Main().EngineSeconds();
    // A new round closes the turn before it through the callback installed above. The turn in
    // progress when the loop ends has no new round after it, so it is closed here.
    recorder.EndTurn();
    if (run->player) {
        auto& stats = run->player->StatManager();
        report.heroHealth = stats.GetStatValue(StatType::CurrentHealth);
        report.heroMaxHealth = stats.GetStatValue(StatType::MaxHealth);
    }
    // The cause is worked out from the health left: a hero who lost with 12 points ran into the
    // round limit, one at 0 fell.
    if (ended == BattleResultKind::Lose)
        report.loseCause = report.heroHealth > 0 ? "the round limit" : "the hero fell";
    // The caller sees the last frame unless it asked for the stop itself; the answer no longer
    // matters.
    if (ended != BattleResultKind::Stopped) (void)look(true);
    if (entering.IsFaulted()) entering.MarkObserved();

    // True only if the run has a trigger scope and the current one has ID 0, meaning that the
    // scopes opened during the battle were closed again.
    report.scopeAtRoot = run->triggerScope && run->triggerScope->current().ID == 0;
    report.clipQueueIdle = !world.IsActiveClip() && world.QueuedSequenceCount() == 0;

    // The run record after the battle, and whether it reads back to the same text.
    // As a save writes it: with the live id counter, never below an id the record holds.
    run->currentGuid = GuidProvider::CurrentGuid();
    const auto settings = Quendar::Core::JsonConvertData::Settings();
    report.runRecord = EntityRecords::WriteRunRecord(*run, settings);
    // The text is read into a fresh record and written a second time, and the two texts must be
    // equal. If reading fails, the report's round-trip fields keep their initial values.
    BaseGameplayModeData readBack;
    if (EntityRecords::ReadRunRecord(report.runRecord, readBack, settings)) {
        report.runRecordAgain = EntityRecords::WriteRunRecord(readBack, settings);
        report.runRecordRoundTrips = report.runRecordAgain == report.runRecord;
    }
    // The trace's hash is the starting value for hashing the run record, so a single number stands
    // for both and two battles can be compared by it.
    report.hash = Quendar::Core::Fnv1a64(report.runRecord, Quendar::Core::Fnv1a64(report.trace.Text()));
    // Called only for a battle that reached an end, and ahead of the teardown, so the scene still
    // stands while the callback runs.
    if (ended == BattleResultKind::Win || ended == BattleResultKind::Lose ||
        ended == BattleResultKind::Exception) {
        if (options.afterEnd) options.afterEnd(report);
    }

    // Teardown: leave the tree, then let the scene go.
    feed = {};
    // The callbacks refer to the machine and to locals of this function, and more frames are
    // stepped below, so they are dropped before anything they use is destroyed.
    join = {};
    fixedBegins = {};
    fixedEnds = {};
    auto exit = mode->ExitAsync({});
    // Leaving the tree gets at most 120 frames; the teardown goes on even if it has not finished
    // by then.
    Drive(exit, 120);
    if (exit.IsFaulted()) exit.MarkObserved();
    // The mode was built over the world, so it goes before the scene that owns that world.
    mode.reset();
    scene.reset();
    presented.reset();
    if (canvasObject) platform::GameObject::Destroy(canvasObject);
    loop.RunFrames(2, BattleHarness::kFrameSeconds);
    DisposePulses();
    if (!options.inlineWorkers) platform::WorkerPool::WaitSharedIdle();
    loop.RunFrames(1, BattleHarness::kFrameSeconds);
    // Counted after two frames for what the teardown left pending, a wait for the workers and one
    // more frame for their results, so what remains is work that did not finish by itself.
    report.tasksLeftWaiting = platform::Scheduler::Main().PendingCount();
    BaseGameplayModeApi::Unbind();
    // Writes still queued are finished while the store is there to take them.
    queue.Flush();
    Gameplay::StageEvents::Headless::ResetNewPlayerMetaServices();
    platform::WorkerPool::SetInline(false);
}

}  // namespace

const char* ResultName(BattleResultKind kind) {
    switch (kind) {
        case BattleResultKind::Win:
            return "Win";
        case BattleResultKind::Lose:
            return "Lose";
        case BattleResultKind::Exception:
            return "Exception";
        case BattleResultKind::Stuck:
            return "Stuck";
        case BattleResultKind::SetupFailed:
            return "SetupFailed";
        case BattleResultKind::Stopped:
            return "Stopped";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

std::string BattleReport::ResultLine() const {
    // A set-up failure, a stuck battle and a stopped one return early, without timings or hash;
    // the first two give their error text instead.
    if (result == BattleResultKind::SetupFailed) return "set-up failed: " + error;
    if (result == BattleResultKind::Stuck) return "Stuck after " + std::to_string(turns) + " turns: " + error;
    if (result == BattleResultKind::Stopped)
        return "Stopped after " + std::to_string(turns) + " turns at frame " + std::to_string(frames);
    char buffer[240];
    // Game time over wall time: 90 s played in 1.5 s prints as 60x. A wall time of zero gives 0
    // instead of a division by zero.
    const double multiple = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    std::snprintf(buffer, sizeof buffer, ", %.1f s of game time in %.2f s (%.0fx real time), hash 0x%016llx",
                  gameSeconds, wallSeconds, multiple, static_cast<unsigned long long>(hash));
    return OutcomeText() + buffer;
}

std::string BattleReport::OutcomeText() const {
    std::string text = std::string(ResultName(result)) + " after " + std::to_string(turns) + " turns";
    // A loss reads, for example, "Lose after 7 turns: the hero fell"; the other outcomes have no
    // cause to add.
    if (!loseCause.empty()) text += ": " + loseCause;
    return text;
}

std::string BattleReport::HeroText() const {
    // As the HUD's health bar shows it: whole points, rounded up.
    return "hero " + std::to_string(static_cast<int64_t>(std::ceil(heroHealth))) + "/" +
           std::to_string(static_cast<int64_t>(std::ceil(heroMaxHealth))) + " hp";
}

std::string BattleHarness::LoadTables() {
    std::lock_guard lock(TablesMutex());
    static std::shared_ptr<const Config::TableSet> set;
    static std::string error;
    // Success and failure are both remembered, so the files are read once per process and a failed
    // load is not tried again; later calls return the same error.
    if (!set && error.empty()) {
        try {
            platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
            set = Config::Loader::BuildSet(store);
        } catch (...) {
            error = "loading the tables failed: " + platform::DescribeException(std::current_exception());
        }
    }
    // Installed on every call, not just the first, so the harness's set is current even if another
    // was installed in between.
    if (set) Config::Loader::Install(set);
    return error;
}

// Returns an empty string when the battle can be played, otherwise the first fault found. The
// order counts: the rows are known to exist before their content is checked and before the
// chapter's length is read.
std::string BattleHarness::CheckOptions(const BattleOptions& options) {
    auto missing = [](int32_t id, std::string_view table) {
        return "no row " + std::to_string(id) + " in " + std::string(table);
    };
    const auto battles = Config::Loader::BattleConfig();
    if (!battles || !battles->HasRecord(options.battleId))
        return missing(options.battleId, Config::Path::BATTLE);
    const auto classes = Config::Loader::Class::Config();
    if (!classes || !classes->HasRecord(options.classId))
        return missing(options.classId, Config::Path::CLASS);
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    if (!chapters || !chapters->HasRecord(options.chapter))
        return missing(options.chapter, Config::Path::CAMPAIGN_CHAPTER);
    // The battle would play on (or wait for ever with) broken rows: refuse them, named.
    const auto failures =
        Config::CheckBattleContent(*Config::Loader::Current(), options.battleId, options.classId);
    // Only the first failure is spelled out; with three of them the message ends in "(and 2
    // more)".
    if (!failures.empty())
        return "the content battle " + std::to_string(options.battleId) +
               " uses is broken: " + Config::ToString(failures.front()) +
               (failures.size() > 1 ? " (and " + std::to_string(failures.size() - 1) + " more)" : "");
    const int32_t days = (*chapters)[options.chapter]->timespan;
    // Both ends are allowed: a chapter with a timespan of 30 takes stages 0 to 30 and refuses 31.
    if (options.stage < 0 || options.stage > days)
        return "stage " + std::to_string(options.stage) + " is outside the days 0-" + std::to_string(days) +
               " of chapter " + std::to_string(options.chapter);
    return {};
}

// Reads the installed tables, so LoadTables has to come first; without them the list is empty.
// Battle 100 is left out.
std::vector<int32_t> BattleHarness::BattleIds() {
    std::vector<int32_t> ids;
    if (const auto battles = Config::Loader::BattleConfig())
        for (const auto& [id, record] : battles->Records())
            if (id != 100) ids.push_back(id);
    return ids;
}

// Failures come back in the report's `error` rather than as exceptions. Bad tables or options
// return before the console capture and the clock start, so wallSeconds covers the battle with its
// set-up and teardown but not the loading.
BattleReport BattleHarness::Play(const BattleOptions& options) {
    BattleReport report;
    if (auto error = LoadTables(); !error.empty()) {
        report.error = std::move(error);
        return report;
    }
    if (auto error = CheckOptions(options); !error.empty()) {
        report.error = std::move(error);
        return report;
    }
    const auto wallStart = Clock::now();
    platform::ConsoleCapture capture(options.echoConsole);
    try {
        PlayInto(options, report);
    } catch (...) {
        report.result = BattleResultKind::SetupFailed;
        report.error = platform::DescribeException(std::current_exception());
        // When PlayInto throws, its own last line, which turns inline workers off, has not run,
        // and the setting would carry over to whatever uses the pool next.
        platform::WorkerPool::SetInline(false);
    }
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    report.console = capture.Entries();
    return report;
}

}  // namespace Game::App::Headless
