#include "app/run_cli.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "app/presented_run_cli.h"
#include "app/register_all_bindings.h"
#include "app/run_settle.h"
#include "app/save_store_startup.h"
#include "core/data/quarantine.h"
#include "core/json/json_convert_data.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/exception_message.h"
#include "platform/frame_loop.h"
#include "platform/json/record_json.h"
#include "platform/prefs/data_folder.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "stage_events/contract/stage_event_table.h"
#include "stage_events/headless/snapshot_run_storage.h"

namespace Game::App {
namespace {

using namespace Game::App::Headless;
namespace DL = Gameplay::StageEvents::Headless;

constexpr const char* kRunKey = "GameplayData";

std::string WriteRecord(const BaseGameplayModeData& run) {
    platform::json::RecordKeyScope scope("GameplayData");
    // Borrowed, not owned: the record is written as it stands.
    std::shared_ptr<BaseGameplayModeData> borrowed(std::shared_ptr<void>(),
                                                   const_cast<BaseGameplayModeData*>(&run));
    return Quendar::Core::JsonConvertData().Serialize(borrowed);
}

bool IsFortune(StageEventType type) {
    for (const auto& row : Gameplay::StageEvents::kStageEventTable)
        if (row.type == type) return row.group == EventGroup::Fortune;
    return false;
}

// The run's end as two plays of it must agree: the result and where it ended, not its timing.
std::string EndOf(const RunReport& run) {
    return std::string(DL::ResultName(run.loop.result)) + " at stage " + std::to_string(run.lastStage) +
           " (" + run.lastEvent + ")";
}

// How a day line's day ended: the hero's holdings after its answers ("hero 180/230, gold 40, ...").
std::string DayEnd(const std::string& line) {
    const size_t at = line.rfind("; hero ");
    return at == std::string::npos ? line : line.substr(at + 2);
}

// What the hero held as the run's first battle on `stage` began; nothing without one.
std::optional<std::string> FirstBattleStart(const RunReport& run, int32_t stage) {
    for (const auto& [day, held] : run.battleStarts)
        if (day == stage) return held;
    return std::nullopt;
}

// What the exception being handled says (a store's failure names its file and the reason).
std::string CurrentFailure() {
    return platform::ExceptionMessage(std::current_exception());
}

// The run slot of --save-dir's save file. Each save is written at once; the first that fails is
// said, and every failure counted, so the command can end by saying how many were lost.
class RunSlot {
public:
    explicit RunSlot(platform::SqliteSaveDataStore& store) : store_(store) {}

    // Puts the stored run, if any, in `options.resumeFrom`; the reason it cannot be resumed
    // otherwise. A run read with member errors resumes with their fallbacks, its stored text
    // kept aside once first, as every reader of a record does.
    std::string Resume(const std::string& folder, RunOptions& options) {
        std::optional<std::string> stored;
        try {
            stored = store_.Read(kRunKey);
        } catch (...) {
            return CurrentFailure();
        }
        if (!stored) return {};
        const std::string refused = "the stored run in " + folder + " cannot be resumed: ";
        constexpr size_t kLimit = platform::ISaveDataStore::kMaxRecordBytes;
        if (stored->size() > kLimit)
            return refused + "it is " + std::to_string(stored->size()) + " bytes, over the record limit of " +
                   std::to_string(kLimit >> 20) + " MiB";
        const auto version = BaseGameplayModeApi::CheckVersionOf(*stored);
        std::optional<std::string> why;
        if (version.IsErr())
            why = version.Message.value_or(std::string("its version cannot be read"));
        else if (!version.Value)
            why = std::string("it was saved by another version");
        platform::json::ReadReport report;
        if (!why) {
            platform::json::RecordKeyScope scope(kRunKey);
            auto read = Quendar::Core::JsonConvertData().Deserialize<BaseGameplayModeData>(*stored, &report);
            if (read.IsErr())
                why = read.Message.value_or(std::string("it cannot be read"));
            else
                why = BaseGameplayModeApi::WhyNotResumable(read.Value);
        }
        if (why) return refused + *why;
        if (report.memberErrors > 0) {
            const std::string reason = "was read with " + std::to_string(report.memberErrors) +
                                       (report.memberErrors == 1 ? " member error" : " member errors");
            if (auto error = KeepAside(*stored, reason); !error.empty())
                return refused + "it " + reason + " and could not be kept aside (" + error + ")";
        }
        options.resumeFrom = std::move(*stored);
        return {};
    }

    void Save(const std::string& text) {
        ++saves_;
        std::string why;
        constexpr size_t kLimit = platform::ISaveDataStore::kMaxRecordBytes;
        if (text.size() > kLimit) {
            why = "the record is " + std::to_string(text.size()) + " bytes, over the limit of " +
                  std::to_string(kLimit >> 20) + " MiB; the stored copy was kept";
        } else {
            try {
                store_.Write(kRunKey, text);
                return;
            } catch (...) {
                why = CurrentFailure();
            }
        }
        if (failed_++ == 0)
            std::cerr << "clawrun: a save of the run was not written: " << why
                      << " (the saves that fail after it are counted)\n";
    }

    // Removes the ended run; false (said) when it cannot be.
    bool Remove() {
        try {
            store_.Remove(kRunKey);
            return true;
        } catch (...) {
            std::cerr << "clawrun: the ended run could not be removed: " << CurrentFailure() << "\n";
            return false;
        }
    }

    int Saves() const noexcept { return saves_; }
    int Failed() const noexcept { return failed_; }

private:
    // Keeps `text` under "GameplayData.bad.<time>" unless a copy of it is kept already (a run
    // killed before its first save comes back to the same damaged text).
    std::string KeepAside(const std::string& text, const std::string& reason) {
        try {
            const std::string prefix = std::string(kRunKey) + ".bad.";
            const auto keys = store_.Keys();
            for (const auto& key : keys)
                if (key.rfind(prefix, 0) == 0 && store_.Read(key) == text) return {};
            const auto badKey = Quendar::Core::QuarantineKey(kRunKey, [&](const std::string& key) {
                return std::find(keys.begin(), keys.end(), key) != keys.end();
            });
            store_.Write(badKey, text);
            Quendar::Core::LogQuarantine(kRunKey, badKey, reason);
            return {};
        } catch (...) {
            return CurrentFailure();
        }
    }

    platform::SqliteSaveDataStore& store_;
    int saves_ = 0;
    int failed_ = 0;
};

}  // namespace

bool PrepareRunOrSay(const Headless::RunOptions& options) {
    std::string error = RunHarness::Prepare([] { RegisterAllBindings(); });
    if (error.empty()) error = RunHarness::CheckOptions(options);
    if (error.empty()) return true;
    std::cerr << "clawrun: " << error << "\n";
    return false;
}

RunCommand ReadRunCommand(const CommandLine& line) {
    RunCommand command;
    RunOptions& options = command.options;
    options.classId = static_cast<int32_t>(line.Whole("--class", options.classId));
    options.seed = static_cast<uint32_t>(line.Whole("--seed", options.seed));
    options.engineSeed = static_cast<uint32_t>(line.Whole("--engine-seed", options.engineSeed));
    options.chapter = static_cast<int32_t>(line.Whole("--chapter", options.chapter));
    options.runPolicy = ParseRunPolicy(line.Text("--run-policy", RunPolicyName(options.runPolicy)))
                            .value_or(options.runPolicy);
    options.clawPolicy =
        ParsePolicy(line.Text("--policy", PolicyName(options.clawPolicy))).value_or(options.clawPolicy);
    command.traceFile = line.Text("--trace");
    command.resumeCheck = line.Has("--resume-check");
    command.scriptedBattles = line.Has("--scripted-battles");
    options.scriptedBattles = command.scriptedBattles;
    options.tutorial = line.Has("--tutorial");
    command.saveDir = line.Text("--save-dir");
    command.settle = line.Has("--settle");
    command.window = line.Has("--window");
    command.screenshot = line.Text("--screenshot");
    if (line.Has("--frames")) command.frames = line.Whole("--frames", 0);
    if (line.Has("--days")) {
        const std::string list = line.Text("--days");
        size_t start = 0;
        while (start <= list.size()) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string name = list.substr(start, comma - start);
            if (auto type = platform::EnumTryParse<StageEventType>(name); type && !name.empty()) {
                command.days.push_back(*type);
            } else if (command.unknownDay.empty()) {
                command.unknownDay = name;
            }
            start = comma + 1;
        }
        if (command.unknownDay.empty()) options.beforeRun = FixedDaysBeforeRun(options.chapter, command.days);
    }
    return command;
}

std::string ResumeCheck::Summary() const {
    return std::to_string(points) + " save points: " + std::to_string(identical) + " resumed identically, " +
           std::to_string(weights + atReward + refought) +
           " differ as a resume must (weights: " + std::to_string(weights) +
           ", resumed at a reward: " + std::to_string(atReward) +
           ", battle fought again: " + std::to_string(refought) + "), " + std::to_string(failures.size()) +
           " failures";
}

void CompareContinuation(const RunReport& run, const RunReport& again, int32_t savedStage,
                         const std::string& statePath, bool scriptedBattles, const std::string& point,
                         ResumeCheck& check) {
    // The continuation against the run, from the resumed run's first day.
    size_t from = run.loop.days.size();
    if (!again.loop.days.empty())
        for (size_t i = 0; i < run.loop.days.size(); ++i)
            if (run.loop.days[i].stage == again.loop.days.front().stage) {
                from = i;
                break;
            }
    // A save at the reward step's opening resumes at that step: the day's earlier answers are not
    // asked again, so its line may differ in them, but it must end as the run's day did (no battle
    // fought again, the same holdings), and every day after it is compared as any other
    // continuation.
    const bool atReward = statePath.find("RewardingStageEventState") != std::string::npos &&
                          !again.loop.days.empty() && again.loop.days.front().stage == savedStage;
    size_t first = 0;
    bool resumedAtReward = false;
    if (atReward) {
        const std::string was = from < run.dayLines.size() ? run.dayLines[from] : "(the run had ended)";
        const std::string& is = again.dayLines.front();
        // The reward's save holds the battle's result: a battle begun on that day after the resume
        // is the won battle fought again, however the day ended.
        const bool refought = FirstBattleStart(again, savedStage).has_value();
        if (refought || DayEnd(was) != DayEnd(is)) {
            check.failures.push_back(point + ": the day resumed at its reward " +
                                     (refought ? "fought its battle again" : "ended otherwise") + ": was \"" +
                                     was + "\", resumed \"" + is + "\"");
            return;
        }
        resumedAtReward = was != is;
        first = 1;
    }
    std::optional<size_t> differs;
    for (size_t i = first; i < again.dayLines.size(); ++i)
        if (from + i >= run.dayLines.size() || run.dayLines[from + i] != again.dayLines[i]) {
            differs = i;
            break;
        }
    if (!differs && from + again.dayLines.size() != run.dayLines.size()) differs = again.dayLines.size();
    const bool sameEnd = EndOf(again) == EndOf(run);
    if (!differs && sameEnd) {
        ++(resumedAtReward ? check.atReward : check.identical);
        return;
    }
    if (differs) {
        const size_t i = *differs;
        // Restarted weights draw another fortune; the same fortune playing out otherwise (applied
        // twice, say) is no weight's doing.
        const bool fortunes = i < again.loop.days.size() && from + i < run.loop.days.size() &&
                              IsFortune(again.loop.days[i].type) && IsFortune(run.loop.days[from + i].type) &&
                              again.loop.days[i].type != run.loop.days[from + i].type;
        if (fortunes) {
            ++check.weights;
            return;
        }
        // The same day, its battle begun from the same holdings (each item by id and rank, each
        // perk) in both: the fight itself went otherwise.
        if (!scriptedBattles && i < again.loop.days.size() && from + i < run.loop.days.size() &&
            again.loop.days[i].stage == run.loop.days[from + i].stage &&
            again.loop.days[i].type == run.loop.days[from + i].type) {
            const auto began = FirstBattleStart(run, again.loop.days[i].stage);
            if (began && began == FirstBattleStart(again, again.loop.days[i].stage)) {
                ++check.refought;
                return;
            }
        }
        const std::string was =
            from + i < run.dayLines.size() ? run.dayLines[from + i] : "(the run had ended)";
        const std::string is = i < again.dayLines.size() ? again.dayLines[i] : "(the resumed run had ended)";
        std::string battle;
        if (i < again.loop.days.size()) {
            const int32_t stage = again.loop.days[i].stage;
            battle = "; its battle began from \"" + FirstBattleStart(run, stage).value_or("none") +
                     "\", resumed from \"" + FirstBattleStart(again, stage).value_or("none") + "\"";
        }
        check.failures.push_back(point + ": the first line that differs: was \"" + was + "\", resumed \"" +
                                 is + "\"" + (scriptedBattles ? "" : battle));
        return;
    }
    check.failures.push_back(point + ": the run ended " + EndOf(run) + ", the resumed one " + EndOf(again));
}

ResumeCheck CheckResumes(const RunOptions& options, const RunReport& run) {
    ResumeCheck check;
    const auto& snapshots = run.loop.snapshots;
    for (size_t k = 0; k < snapshots.size(); ++k) {
        const auto& snapshot = snapshots[k];
        ++check.points;
        const std::string point = "save point " + std::to_string(k + 1) + " (stage " +
                                  std::to_string(snapshot.stage) + ", " + snapshot.statePath + ")";
        // The text read and written again is the same text.
        auto read = DL::SnapshotRunStorage::Read(snapshot.text);
        if (read.IsErr()) {
            check.failures.push_back(point + ": cannot be read: " + read.Message.value_or(std::string()));
            continue;
        }
        if (WriteRecord(read.Value) != snapshot.text) {
            check.failures.push_back(point + ": the text read and written again differs");
            continue;
        }
        RunOptions resume = options;
        resume.resumeFrom = snapshot.text;
        resume.onTraceLine = {};
        resume.onSave = {};
        // The run mode starts on the saved record: hero, holdings, stage, streams and weights as saved.
        std::string startDiffers;
        resume.beforeRun = [&](BaseGameplayModeData& record) {
            if (options.beforeRun) options.beforeRun(record);
            if (WriteRecord(record) != snapshot.text)
                startDiffers = "the resumed record is not the saved one";
        };
        const RunReport again = RunHarness::Play(resume);
        if (!startDiffers.empty()) {
            check.failures.push_back(point + ": " + startDiffers);
            continue;
        }
        if (again.loop.result == DL::DayLoopResult::SetupFailed ||
            again.loop.result == DL::DayLoopResult::Failed || again.loop.result == DL::DayLoopResult::Stuck) {
            check.failures.push_back(point + ": " + again.ResultLine());
            continue;
        }
        CompareContinuation(run, again, snapshot.stage, snapshot.statePath, options.scriptedBattles, point,
                            check);
    }
    return check;
}

int RunRunCli(const CommandLine& line) {
    RunCommand command = ReadRunCommand(line);
    if (!command.unknownDay.empty()) {
        std::cerr << "clawrun: --days: \"" << command.unknownDay << "\" is not a stage event type\n";
        return 2;
    }
    // Settling plays on the player's save: --save-dir names where that is.
    if (command.settle) {
        if (!command.saveDir.empty())
            ::setenv("CLAWRUN_DATA_HOME", command.saveDir.c_str(), 1);
        else
            command.saveDir = platform::UserDataFolder().string();
    }
    if (command.window || !command.screenshot.empty()) return RunPresentedRun(command);
    if (!PrepareRunOrSay(command.options)) return 1;
    std::unique_ptr<std::ofstream> trace;
    if (!command.traceFile.empty()) {
        trace = std::make_unique<std::ofstream>(command.traceFile, std::ios::trunc);
        if (!*trace) {
            std::cerr << "clawrun: cannot write " << command.traceFile << "\n";
            return 1;
        }
        // The steps, save points and battles go out as they happen, so a killed run's trace holds
        // each save it made.
        command.options.onTraceLine = [&trace](const std::string& text) { *trace << text << std::endl; };
    }
    // The run slot in the save file of --save-dir: a stored run plays on as the game resumes it.
    std::unique_ptr<platform::SqliteSaveDataStore> store;
    std::optional<RunSlot> slot;
    if (!command.saveDir.empty()) {
        try {
            store = std::make_unique<platform::SqliteSaveDataStore>(command.saveDir);
        } catch (const platform::SaveFileError& e) {
            if (e.GetProblem() == platform::SaveFileError::Problem::Newer)
                std::cerr << e.what() << "\n";
            else
                std::cerr << "clawrun: cannot open the save file " << e.File().string() << ": " << e.Reason()
                          << "\n";
            return 1;
        } catch (...) {
            std::cerr << "clawrun: " << platform::DescribeException(std::current_exception()) << "\n";
            return 1;
        }
        if (!store->OpenReport().empty()) std::cerr << store->OpenReport() << "\n";
        if (auto problem = store->WriteProblem()) {
            std::cerr << "clawrun: the save file " << store->File().string()
                      << " cannot be written: " << *problem;
            // Two runs played into one slot would write over each other's saves.
            if (problem->rfind("another process", 0) == 0) {
                std::cerr << "; the run was not started\n";
                return 1;
            }
            std::cerr << "\n";
        }
        slot.emplace(*store);
        if (auto error = slot->Resume(command.saveDir, command.options); !error.empty()) {
            std::cerr << "clawrun: " << error << "\n";
            return 1;
        }
        if (command.options.resumeFrom) std::cout << "resuming the run stored in " << command.saveDir << "\n";
        command.options.onSave = [&slot](const DL::RunSnapshot& snapshot) { slot->Save(snapshot.text); };
    }
    const RunReport report = RunHarness::Play(command.options);
    for (const auto& text : report.lines) std::cout << text << "\n";
    std::cout << report.ResultLine() << "\n";
    std::cout.flush();
    // A run that ended leaves no run to resume (its result goes out first: a kill in between
    // leaves its last save, from which the end plays again).
    bool slotFailed = false;
    const bool ended =
        report.loop.result == DL::DayLoopResult::Win || report.loop.result == DL::DayLoopResult::Lose;
    if (slot && ended && !command.settle) slotFailed = !slot->Remove();
    if (slot && slot->Failed() > 0) {
        std::cerr << "clawrun: " << slot->Failed() << " of " << slot->Saves()
                  << " saves of the run were not written to " << store->File().string() << "\n";
        slotFailed = true;
    }
    // The meta game settles the ended run from its last save, on the same file.
    SettledRun settled;
    if (ended && command.settle && !slotFailed) {
        slot.reset();
        store.reset();
        const auto outcome = report.loop.result == DL::DayLoopResult::Win ? BattleResultOutcome::Win
                                                                          : BattleResultOutcome::Lose;
        settled = SettleStoredRun(BattleResult(outcome, report.lastStage));
        for (const auto& text : settled.lines) std::cout << text << "\n";
        std::cout.flush();
        if (!settled.settled) {
            std::cerr << "clawrun: the run's end was not settled: " << settled.error << "\n";
            slotFailed = true;
        }
    }
    bool traceFailed = false;
    if (trace) {
        // Above, as they happened: the steps and answers, the save points, each battle with its
        // trace. Then the day and battle lines, as printed.
        *trace << "days\n";
        for (const auto& text : report.lines) *trace << text << "\n";
        *trace << report.ResultLine() << "\n";
        trace->close();
        if (!*trace) {
            std::cerr << "clawrun: could not write the trace to " << command.traceFile << "\n";
            traceFailed = true;
        }
    }
    int code = 0;
    switch (report.loop.result) {
        case DL::DayLoopResult::Win:
        case DL::DayLoopResult::Lose:
            code = 0;
            break;
        case DL::DayLoopResult::Failed:
        case DL::DayLoopResult::SetupFailed:
            code = 1;
            break;
        case DL::DayLoopResult::Stuck:
            code = 3;
            break;
        case DL::DayLoopResult::Stopped:
            code = 0;
            break;
    }
    if (code == 0 && (slotFailed || traceFailed)) code = 1;
    if (code == 0 && command.resumeCheck) {
        const ResumeCheck check = CheckResumes(command.options, report);
        for (const auto& failure : check.failures) std::cout << "resume: " << failure << "\n";
        std::cout << check.Summary() << "\n";
        if (!check.failures.empty()) code = 1;
    }
    platform::FrameLoop::Main().RunQuitPath();
    if (settled.saves && !settled.saves->FlushForQuit() && code == 0) code = 1;
    return code;
}

}  // namespace Game::App
