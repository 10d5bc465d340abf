#include "stage_events/headless/day_loop_harness.h"

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "combat_world/combat_world.h"
#include "config/loader/loader.h"
#include "core/json/json_convert_data.h"
#include "platform/assets/file_asset_store.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/audio/sound_manager.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/json/record_json.h"
#include "platform/particles/particle_system.h"
#include "platform/random/shared_random.h"
#include "platform/random/system_random.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/worker_pool.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/mode/alchemist_service.h"
#include "run/mode/ports/fake_states.h"
#include "run/mode/ports/toast_notification.h"
#include "run/mode/rogue_like_gameplay_mode.h"
#include "run/player_record_controller.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/choose_reward_popup.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_api.h"
#include "stage_events/dialogue/debugging_stage_event_presenter.h"
#include "stage_events/headless/harness_popup_controller.h"
#include "stage_events/headless/new_run_record.h"
#include "stage_events/headless/scripted_battle_states.h"
#include "stage_events/headless/scripted_stage_event_presenter.h"
#include "stage_events/headless/snapshot_run_storage.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;
using Clock = std::chrono::steady_clock;
using GameSystem::PopupIndex;

std::string StateName(const Machine& state) {
    if (const auto* fake = dynamic_cast<const FakeStateBase*>(&state)) return fake->SlotName();
    return state.ShortName();
}

std::string StatePath(const Machine& root) {
    std::string path;
    for (const Machine* state = root.CurrentSubState(); state; state = state->CurrentSubState()) {
        if (!path.empty()) path += " > ";
        path += StateName(*state);
    }
    return path;
}

template <class T>
bool Drive(T& task, int frames = 600) {
    auto& loop = platform::FrameLoop::Main();
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) loop.Step(DayLoopHarness::kFrameSeconds);
    return task.IsCompleted();
}

std::string WriteRecord(const std::shared_ptr<BaseGameplayModeData>& run) {
    platform::json::RecordKeyScope scope("GameplayData");
    return Quendar::Core::JsonConvertData().Serialize(run);
}

// The ports a run's day states reach, for the length of one run: the harness's popups always (the
// popup port is empty afterwards), stand-ins for the others unless the caller installed its own.
class PortsForRun {
public:
    explicit PortsForRun(std::shared_ptr<HarnessPopupController> popups) {
        using namespace GameSystem;
        Port<IPopupController>::Install(std::move(popups));
        if (!Port<IAdsService>::IsInstalled()) {
            Port<IAdsService>::Install(std::make_shared<RecordingAdsService>());
            ads_ = true;
        }
        if (!Port<ITutorialsApi>::IsInstalled()) {
            Port<ITutorialsApi>::Install(std::make_shared<RecordingTutorialsApi>());
            tutorials_ = true;
        }
        if (!ToastNotification::IsInstalled()) {
            ToastNotification::Install(std::make_shared<RecordingToastNotification>());
            toast_ = true;
        }
        platform::ISoundManager::Install(std::make_shared<platform::NullSoundManager>());
    }
    ~PortsForRun() {
        using namespace GameSystem;
        Port<IPopupController>::Uninstall();
        if (ads_) Port<IAdsService>::Uninstall();
        if (tutorials_) Port<ITutorialsApi>::Uninstall();
        if (toast_) ToastNotification::Uninstall();
    }

private:
    bool ads_ = false;
    bool tutorials_ = false;
    bool toast_ = false;
};

// The installed state sets, put back when the run ends however it ends.
struct RestoreStateSets {
    DayLoopStateSet day = DayLoopStateSet::Installed();
    BattleStateSet battle = BattleStateSet::Installed();
    ~RestoreStateSets() {
        DayLoopStateSet::Install(std::move(day));
        BattleStateSet::Install(std::move(battle));
    }
};

struct ReleaseSlot {
    ~ReleaseSlot() { BaseGameplayModeApi::Unbind(); }
};

// What a reward popup offers ("Item 1001 rank 0 x1, Perk 3007 rank -1 x1"); none for another popup.
std::optional<std::string> OffersText(const GameSystem::IPopupState& state) {
    const auto* reward = dynamic_cast<const GameSystem::ChooseRewardPopupState*>(&state);
    if (!reward || !reward->hasSelectionTokens) return std::nullopt;
    std::string text;
    for (const auto& token : reward->hasSelectionTokens->SelectionTokens())
        text += (text.empty() ? "" : ", ") + platform::EnumName(token.type) + " " +
                token.configId.ToString() + " rank " + std::to_string(token.rank) + " x" +
                std::to_string(token.stack);
    return text.empty() ? std::string("none") : text;
}

class Player {
public:
    Player(const DayLoopOptions& options, DayLoopReport& report, BaseGameplayModeData& run,
           ICombatWorld& world, ScriptedStageEventPresenter& presenter, HarnessPopupController& popups,
           std::function<bool()> clipPlaying, platform::CancellationToken running)
        : options_(options),
          report_(report),
          run_(run),
          presenter_(presenter),
          popups_(popups),
          clipPlaying_(std::move(clipPlaying)),
          running_(std::move(running)) {
        view_ = dynamic_cast<RecordingStageEventView*>(&world.StageEventView());
        // The releases a blocked step waits for are those after it was shown.
        // A day is seen as its first step shows too, so a day that begins and ends within one frame
        // is still reported, and its steps follow it.
        presenter_.SetOnShow([this](const DialogueState& step) {
            TrackDay();
            unblocksAtShow_.push_back(view_ ? view_->unblockCalls : 0);
            if (options_.onStep)
                for (const auto& line : DebuggingStageEventPresenter::LogLines(step)) options_.onStep(line);
        });
    }
    ~Player() { presenter_.SetOnShow({}); }

    // Follows the days: a new current event is a new day.
    void TrackDay() {
        // The record is held, so a new day's record can never reuse a finished day's address.
        auto day = run_.stageEventData ? run_.stageEventData->currentStageEventData : nullptr;
        if (day && day != lastDay_) {
            DayLine line;
            line.stage = run_.stage;
            line.type = day->eventEventType;
            if (options_.onStep)
                options_.onStep("day " + std::to_string(line.stage) + " " + platform::EnumName(line.type));
            report_.days.push_back(std::move(line));
            answersToday_ = 0;
        }
        lastDay_ = day;
        if (!report_.days.empty() && run_.player) {
            auto& line = report_.days.back();
            line.health = run_.player->StatManager().GetStatValue(StatType::CurrentHealth);
            line.coin = run_.player->Inventory().GetCurrencyAmount(CurrencyType::Coin);
        }
    }

    // At most one answer a frame: an open popup first (it covers the dialogue), else the newest step.
    void Answer(int64_t frame) {
        // A step is seen when it appears, whatever holds the player back then.
        const auto& steps = presenter_.Steps();
        if (steps.size() != seenSteps_) {
            seenSteps_ = steps.size();
            stepFrame_ = frame;
            stepUnblocks_ = unblocksAtShow_.empty() ? 0 : unblocksAtShow_.back();
            stepAnswered_ = false;
            pendingChoice_.reset();
        }
        if (clipPlaying_ && clipPlaying_()) return;
        if (auto* top = popups_.Top()) {
            if (top->answered || frame <= top->frame) return;
            top->answered = true;
            auto it = options_.policy.popupAnswerers.find(top->index);
            if (it == options_.policy.popupAnswerers.end() || !it->second) return;
            // Read before the answer: a claim puts the next entry's options in their place.
            if (options_.onStep)
                if (auto offers = OffersText(*top->state)) options_.onStep("offers " + *offers);
            if (auto answer = it->second(top->state, popups_, running_)) {
                Note(nullptr, std::move(answer->claim));
                tasks_.push_back({std::move(answer->task), std::move(answer->keepAlive)});
            }
            return;
        }
        if (options_.takeShownPopup && TakeShown(frame)) {
            // As on the harness's stack: answered from the frame after it showed, and only while it
            // is still the popup on top with the state it showed with (a follow-up that the answer
            // which opened it has already dealt with is not answered again).
            auto shown = std::move(*shown_);
            shown_.reset();
            auto it = options_.policy.popupAnswerers.find(shown.index);
            if (it == options_.policy.popupAnswerers.end() || !it->second || !shown.popups) return;
            if (options_.onStep)
                if (auto offers = OffersText(*shown.state)) options_.onStep("offers " + *offers);
            if (auto answer = it->second(shown.state, *shown.popups, running_)) {
                Note(nullptr, std::move(answer->claim));
                tasks_.push_back({std::move(answer->task), std::move(answer->keepAlive)});
            }
            return;
        }
        if (shown_) return;
        // A choice being acted out on the screen is tried again each frame until it lands.
        if (pendingChoice_) {
            if (!options_.actChoice(steps.back(), *pendingChoice_)) return;
            Note(&*pendingChoice_, {});
            pendingChoice_.reset();
            return;
        }
        if (steps.empty() || stepAnswered_ || frame <= stepFrame_) return;
        const DialogueState& step = steps.back();
        if (view_ && !view_->choicesInteractable) return;
        const bool blocked = (static_cast<int32_t>(step.dialogTag) &
                              static_cast<int32_t>(DialogueState::DialogTag::ChoiceWithBlock)) != 0;
        if (blocked && view_ && view_->unblockCalls <= stepUnblocks_) return;
        stepAnswered_ = true;
        if (!step.choiceSelector || !options_.policy.choose) return;
        const auto choice = options_.policy.choose(step, run_);
        if (!choice) return;
        if (options_.actChoice) {
            pendingChoice_ = *choice;
            if (!options_.actChoice(step, *choice)) return;
            pendingChoice_.reset();
            Note(&*choice, {});
            return;
        }
        Note(&*choice, {});
        // The options go by reference into the event's task: they live as long as it runs.
        auto options = std::make_shared<std::vector<ChoiceIndex>>(1, ChoiceIndex(*choice));
        auto task = step.choiceSelector->SelectAsync(*options, running_);
        tasks_.push_back({std::move(task), std::move(options)});
    }

    // Whether the popup the screen handed over is due an answer now; one that has left the top
    // is dropped and the next taken.
    bool TakeShown(int64_t frame) {
        while (true) {
            if (!shown_) {
                auto next = options_.takeShownPopup();
                if (!next) return false;
                shown_ = std::move(*next);
                shownFrame_ = frame;
            }
            const bool onTop = shown_->popups && shown_->popups->GetTopPopup() == shown_->index &&
                               shown_->popups->GetTopPopupState() ==
                                   (shown_->shownState ? shown_->shownState : shown_->state);
            if (onTop) return frame > shownFrame_;
            shown_.reset();
        }
    }

    // The first failed answer, described; empty while none failed.
    std::string Failure() {
        for (auto& answer : tasks_) {
            if (!answer.task.IsFaulted()) continue;
            answer.task.MarkObserved();
            return "a choice failed: " + platform::DescribeException(answer.task.Error());
        }
        std::erase_if(tasks_, [](const Answered& answer) { return answer.task.IsCompletedSuccessfully(); });
        return {};
    }

    void ObserveRest() {
        for (auto& answer : tasks_)
            if (answer.task.IsFaulted()) answer.task.MarkObserved();
    }

    int32_t AnswersToday() const noexcept { return answersToday_; }
    size_t Steps() const noexcept { return presenter_.Steps().size(); }
    std::string LastStep() const {
        const auto& steps = presenter_.Steps();
        return steps.empty() ? std::string("none") : "\"" + steps.back().description + "\"";
    }

private:
    void Note(const int32_t* choice, std::string claim) {
        ++report_.answers;
        ++answersToday_;
        if (options_.onStep) options_.onStep(choice ? "answer " + std::to_string(*choice) : "claim " + claim);
        if (report_.days.empty()) return;
        if (choice)
            report_.days.back().answers.push_back(std::to_string(*choice));
        else
            report_.days.back().claims.push_back(std::move(claim));
    }

    const DayLoopOptions& options_;
    DayLoopReport& report_;
    BaseGameplayModeData& run_;
    ScriptedStageEventPresenter& presenter_;
    HarnessPopupController& popups_;
    std::function<bool()> clipPlaying_;
    // The run tree's token: the answers outlive the states that opened their popups.
    platform::CancellationToken running_;
    RecordingStageEventView* view_ = nullptr;
    std::shared_ptr<const Data> lastDay_;
    int32_t answersToday_ = 0;
    size_t seenSteps_ = 0;
    int64_t stepFrame_ = 0;
    int32_t stepUnblocks_ = 0;
    std::vector<int32_t> unblocksAtShow_;
    bool stepAnswered_ = true;
    std::optional<int32_t> pendingChoice_;
    // The screen's popup waiting for its answer, and the frame it was taken on.
    std::optional<DayLoopOptions::ShownPopup> shown_;
    int64_t shownFrame_ = 0;
    // An answer's task and what it reads until it ends.
    struct Answered {
        platform::Task<> task;
        std::shared_ptr<const void> keepAlive;
    };
    std::vector<Answered> tasks_;
};

void PlayInto(const DayLoopOptions& options, DayLoopReport& report) {
    platform::FrameLoop::Restart();
    auto& loop = platform::FrameLoop::Main();
    platform::WorkerPool::SetInline(true);
    GuidProvider::Restart();
    platform::SharedRandom::InitState(options.engineSeed);
    platform::SystemRandom::SeedUnseeded(static_cast<int32_t>(options.engineSeed));
    platform::ParticleSystem::SetEngineSeed(options.engineSeed);
    InstallNewPlayerMetaServices(options.classId);
    auto popups = std::make_shared<HarnessPopupController>();
    PortsForRun ports(popups);

    ReleaseSlot releaseSlot;
    BaseGameplayModeApi::Unbind();
    auto storage = std::make_shared<SnapshotRunStorage>();
    if (options.onSave) storage->SetOnSave(options.onSave);
    BaseGameplayModeApi::Bind(storage);

    std::shared_ptr<BaseGameplayModeData> run;
    if (options.resumeFrom) {
        auto read = SnapshotRunStorage::Read(*options.resumeFrom);
        if (read.IsErr())
            platform::Throw(platform::ExceptionKind::Argument,
                            "the saved run cannot be read: " + read.Message.value_or(std::string()));
        run = std::make_shared<BaseGameplayModeData>(std::move(read).Unwrap());
        if (auto why = BaseGameplayModeApi::WhyNotResumable(*run))
            platform::Throw(platform::ExceptionKind::Argument, "the saved run cannot be resumed: " + *why);
    } else {
        run = options.tutorialRun ? NewTutorialRunRecord(options.classId, options.seed)
                                  : NewRunRecord({options.classId, options.seed, options.chapter, 0});
    }
    if (options.beforeRun) options.beforeRun(*run);
    if (!options.resumeFrom) run->currentGuid = GuidProvider::CurrentGuid();
    BaseGameplayModeApi::Slot::CreateNew(run);

    RecordingCombatWorld ownWorld;
    ICombatWorld& world = options.world ? *options.world : ownWorld;

    // The day states as installed, with the scripted presenter; the battle scripted unless given.
    RestoreStateSets restore;
    auto presenter = std::make_shared<ScriptedStageEventPresenter>(*run, options.logDialogue,
                                                                   options.showSteps ? &world : nullptr);
    auto daySet = DayLoopStateSet::Installed();
    daySet.presenter = [presenter](const StateContext&) { return presenter; };
    DayLoopStateSet::Install(std::move(daySet));
    BattleStateSet::Install(options.battleStates ? *options.battleStates
                                                 : ScriptedBattleStateSet(options.policy.winsBattle));

    // The start of a run, in the game's order; the combat scene, when it is the game's, is handed
    // the run as the game hands it.
    BaseGameplayMode::RestoreEntityCounter(*run);
    std::unique_ptr<BaseGameplayMode> mode =
        options.makeMode ? options.makeMode(run, world)
                         : std::make_unique<RogueLikeGameplayMode>(nullptr, run, world);
    AlchemistService alchemist(*run, world);
    PlayerRecordController records(run);
    auto* scene = dynamic_cast<CombatWorld*>(&world);
    if (scene) {
        scene->InitializeGameplayModeData(*mode, *run, alchemist);
        scene->InitializeProfileController(records);
    }
    storage->SetStatePath([&mode] { return mode ? StatePath(*mode) : std::string(); });
    auto treeInit = mode->InitializeTreeAsync();
    if (!Drive(treeInit) || !treeInit.IsCompletedSuccessfully()) {
        if (treeInit.IsFaulted()) std::rethrow_exception(treeInit.Error());
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run's state tree did not initialise");
    }
    // The game's scene says itself whether a clip plays; another world plays none unless told.
    std::function<bool()> clipPlaying = options.clipPlaying;
    if (!clipPlaying && scene)
        clipPlaying = [scene] { return scene->IsActiveClip() || scene->QueuedSequenceCount() > 0; };
    Player player(options, report, *run, world, *presenter, *popups, clipPlaying, mode->RunningToken());
    auto entering = mode->EnterAsync(nullptr, {});
    if (scene) scene->InitializeCamera();
    // The run's first day may be entered while the run itself starts, and a scripted one (the
    // tutorial's battle) ends within the first frame: it is seen here, before any frame runs.
    if (options.onFrame) options.onFrame(*run, 0);
    player.TrackDay();
    StuckWatch watch(options.stillSeconds, options.maxAnswersPerDay);
    const double start = loop.Time();
    report.result = DayLoopResult::Stuck;
    while (true) {
        // Popups shown during this frame are stamped with it, so they are answered in the next.
        popups->SetFrame(report.frames + 1);
        loop.Step(DayLoopHarness::kFrameSeconds);
        ++report.frames;
        if (options.onFrame) options.onFrame(*run, report.frames);
        if (options.onModeFrame) options.onModeFrame(*mode);
        player.TrackDay();
        const Machine* top = mode->CurrentSubState();
        const bool won = dynamic_cast<const BaseGameplayMode::WinState*>(top) != nullptr;
        if (won || dynamic_cast<const BaseGameplayMode::LoseState*>(top)) {
            report.result = won ? DayLoopResult::Win : DayLoopResult::Lose;
            while (options.holdAtEnd && options.holdAtEnd() && !(options.stopWhen && options.stopWhen())) {
                loop.Step(DayLoopHarness::kFrameSeconds);
                ++report.frames;
                if (options.onFrame) options.onFrame(*run, report.frames);
            }
            break;
        }
        if (entering.IsFaulted()) {
            report.result = DayLoopResult::Failed;
            report.error = "the run failed: " + platform::DescribeException(entering.Error());
            entering.MarkObserved();
            break;
        }
        if (auto failure = player.Failure(); !failure.empty()) {
            report.result = DayLoopResult::Failed;
            report.error = std::move(failure);
            break;
        }
        player.Answer(report.frames);
        if (options.stopWhen && options.stopWhen()) {
            report.result = DayLoopResult::Stopped;
            break;
        }
        const double now = loop.Time();
        const std::string path = StatePath(*mode);
        const std::string progress = path + "|" + std::to_string(player.Steps()) + "|" +
                                     std::to_string(report.answers) + "|" +
                                     std::to_string(popups->Appearances().size());
        auto stuck = watch.Observe(now, progress, player.AnswersToday());
        if (!stuck && now - start >= options.budgetSeconds) stuck = "the run's budget of game time is spent";
        if (stuck) {
            report.result = DayLoopResult::Stuck;
            report.error = "stuck in " + path + " at stage " + std::to_string(run->stage) + ", last step " +
                           player.LastStep() + ": " + *stuck;
            break;
        }
    }
    report.gameSeconds = loop.Time() - start;
    player.ObserveRest();
    run->currentGuid = GuidProvider::CurrentGuid();
    report.finalRecord = WriteRecord(run);
    report.snapshots = storage->Snapshots();

    // Teardown: end what the day still awaits (a stopped run leaves one under way) while its
    // states live, so none of it resumes once they are gone; then leave the tree and let it go.
    mode->CancelRunning();
    // A clip sequence in flight plays out (the world never cuts one short); the state awaiting it
    // then meets its cancelled token at its next wait.
    for (int i = 0; i < 600 && clipPlaying && clipPlaying(); ++i) loop.Step(DayLoopHarness::kFrameSeconds);
    loop.RunFrames(2, DayLoopHarness::kFrameSeconds);
    auto exit = mode->ExitAsync({});
    Drive(exit, 120);
    if (exit.IsFaulted()) exit.MarkObserved();
    if (entering.IsFaulted()) entering.MarkObserved();
    mode.reset();
    storage->SetStatePath({});
    loop.RunFrames(2, DayLoopHarness::kFrameSeconds);
}

std::mutex& TablesMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::string DayLoopHarness::LoadTables() {
    std::lock_guard lock(TablesMutex());
    static std::shared_ptr<const Config::TableSet> set;
    static std::string error;
    if (!set && error.empty()) {
        try {
            platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
            set = Config::Loader::BuildSet(store);
        } catch (...) {
            error = "loading the tables failed: " + platform::DescribeException(std::current_exception());
        }
    }
    if (set) Config::Loader::Install(set);
    return error;
}

DayLoopReport DayLoopHarness::Play(const DayLoopOptions& options) {
    DayLoopReport report;
    if (auto error = LoadTables(); !error.empty()) {
        report.error = std::move(error);
        return report;
    }
    const auto wallStart = Clock::now();
    {
        platform::ConsoleCapture capture(options.echoConsole);
        try {
            PlayInto(options, report);
        } catch (...) {
            report.result = DayLoopResult::SetupFailed;
            report.error = platform::DescribeException(std::current_exception());
        }
        for (const auto& entry : capture.Entries())
            if (entry.level == platform::ConsoleLevel::Error ||
                entry.level == platform::ConsoleLevel::Exception)
                report.consoleErrors.push_back(entry.text);
            else if (entry.level == platform::ConsoleLevel::Log &&
                     (entry.text.starts_with("stand-in popup ") || entry.text.starts_with("stand-in view ")))
                report.standIns.push_back(entry.text);
    }
    BaseGameplayModeApi::Unbind();
    ResetNewPlayerMetaServices();
    platform::SystemRandom::ResetUnseeded();
    platform::WorkerPool::SetInline(false);
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    report.hash = report.ComputeHash();
    return report;
}

}  // namespace Game::Gameplay::StageEvents::Headless
