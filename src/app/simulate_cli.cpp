/*
 * Plays a sweep of headless runs on consecutive seeds, prints a balance summary and a speed line,
 * and can write a report folder; a second entry point merges such folders. The command line
 * becomes a SimulateCommand, whose usageError stops the command before anything is loaded.
 * Preparation and the class checks come before the runs, so forked workers start with that state
 * in memory. A run is known by its index in the whole sweep, from which its seed and class follow,
 * so it does not matter which process or shard plays it. Exit codes are 2 for a usage error, 1 for
 * a failure and 0 for success.
 */
#include "app/simulate_cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/clawrun_options.h"
#include "app/register_all_bindings.h"
#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "run/base_gameplay_mode.h"

namespace Game::App {
namespace {

using namespace Game::App::Headless;
namespace DL = Gameplay::StageEvents::Headless;
using Clock = std::chrono::steady_clock;

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Keeps empty pieces and returns at least one: an empty text gives one empty string, and "a",
// separator, separator, "b" gives three pieces. Callers that want no empties filter them out, as
// ReadMergeReports does.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A fingerprint of the tables the runs read: every file under the data root's Configuration
// folder, its path and its bytes, in path order (FNV-1a, 64 bits).
std::string TablesFingerprint() {
    namespace fs = std::filesystem;
    const fs::path root = platform::FileAssetStore::Main().Root() / "Configuration";
    std::vector<fs::path> files;
    // The error-code overloads keep a missing or unreadable folder from throwing. With no files
    // found, the fingerprint is the FNV starting value unchanged.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no specified order, so without the sort the same tables could give
    // different fingerprints on two machines, and their reports would refuse to merge.
    std::sort(files.begin(), files.end());
    uint64_t hash = 14695981039346656037ull;
    auto add = [&](const std::string& bytes) {
        // The order matters for FNV-1a: xor first, then multiply, wrapping at 64 bits. The bytes
        // are read as unsigned, since a negative char would be sign-extended and flip the high
        // bits of the hash.
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    };
    for (const auto& file : files) {
        // The path is taken relative to the root and with forward slashes, so the same tables
        // installed in another place hash alike.
        add(file.lexically_relative(root).generic_string());
        // The zero byte marks where the path ends. Without it, a file "ab" holding "c" and a file
        // "a" holding "bc" would feed the same bytes.
        add(std::string(1, '\0'));
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        add(bytes.str());
    }
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// What a report folder records about how its runs were played; every line must agree for two
// folders to merge.
std::vector<std::pair<std::string, std::string>> SweepSettings(const SimulateCommand& command) {
    // First seed and run count are those of the whole sweep, not of the slice played. The shard
    // and the number of jobs are left out on purpose of merging: shards of one sweep must agree on
    // every line here, and neither changes how a given run plays.
    return {{"game", "clawrun run record " + std::to_string(BaseGameplayModeData::kVersion)},
            {"tables", TablesFingerprint()},
            {"first-seed", std::to_string(command.seed)},
            {"sweep-runs", std::to_string(command.runs)},
            {"class", command.allClasses ? std::string("all") : std::to_string(command.classId)},
            {"chapter", std::to_string(command.chapter)},
            {"run-policy", RunPolicyName(command.runPolicy)},
            {"claw-policy", PolicyName(command.clawPolicy)},
            {"battles", command.scriptedBattles ? "scripted" : "claw-machine"}};
}

// Accepts a text only if the number takes up all of it: "12" passes, while "12x", an empty text, a
// leading plus sign and a value beyond 32 bits fail. After "12x" the value has still been set to
// 12, so callers must look at the result first.
bool ToInt(const std::string& text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The run at `index` of the sweep; `gameSeconds` gets the game time it lasted.
SimulatedRun Simulate(const SimulateCommand& command, int32_t index, const std::vector<int32_t>& classes,
                      double& gameSeconds) {
    RunOptions options;
    // Unsigned addition, so a sweep that starts near the top of the seed range wraps round to 0
    // instead of overflowing.
    options.seed = command.seed + static_cast<uint32_t>(index);
    // With all classes the sweep goes round them by index: with three classes, index 4 plays
    // classes[1]. The index counts in the whole sweep, so a shard gives each seed the same class
    // as an unsharded sweep does. `classes` must not be empty here; RunSimulateCli checks that.
    options.classId =
        command.allClasses ? classes[static_cast<size_t>(index) % classes.size()] : command.classId;
    options.chapter = command.chapter;
    options.runPolicy = command.runPolicy;
    options.clawPolicy = command.clawPolicy;
    options.scriptedBattles = command.scriptedBattles;
    const RunReport report = RunHarness::Play(options);
    gameSeconds = report.loop.gameSeconds;
    SimulatedRun run;
    run.index = index;
    run.seed = options.seed;
    run.classId = options.classId;
    run.chapter = options.chapter;
    run.result = DL::ResultName(report.loop.result);
    run.days = report.days;
    run.battles = report.battles;
    run.gold = report.gold;
    run.items = report.items;
    run.perks = report.perks;
    char hash[32];
    std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(report.loop.hash));
    run.hash = hash;
    run.lastStage = report.lastStage;
    // ReadSimulationReport rejects a row whose last cell is empty, so a run without an event needs
    // a word in its place.
    run.lastEvent = report.lastEvent.empty() ? "none" : report.lastEvent;
    run.itemIds = report.itemIds;
    run.perkIds = report.perkIds;
    return run;
}

// What the workers did: how many, their seconds inside runs, the game time they played, and
// their peak resident sizes (the largest and the mean).
struct WorkerStats {
    int32_t workers = 0;
    // Summed over the workers, so it can exceed the wall time of the sweep.
    double busySeconds = 0;
    double gameSeconds = 0;
    double endIdleSeconds = 0;  // each worker's time from its last run to the sweep's end, summed
    double peakMegabytes = 0;
    // Holds the sum of the peaks while PlayInChildren collects its workers, and becomes the mean
    // once that is divided by their number.
    double meanPeakMegabytes = 0;
};

// Runs done, runs per second and the time left, on one line rewritten in place.
void Progress(size_t done, size_t total, Clock::time_point start) {
    // Example: 10 of 40 runs done after 5 s is 2 runs/s, which leaves 30 / 2 = 15 s. The zero
    // checks cover a call before the clock has moved or before a run is done.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0;
    // Goes to stderr, so stdout holds just the results. The spaces at the end wipe what a longer
    // earlier line left behind; the callers end the line with a newline after the last run.
    std::cerr << "\r" << done << "/" << total << " runs, " << Fixed(rate, 2) << " runs/s, " << Fixed(left, 0)
              << " s left   " << std::flush;
}

// Writes all of `text` to `fd`; false when the other end is gone.
bool WriteAll(int fd, const char* text, size_t size) {
    // A pipe may take only part of the bytes in one call, so the loop goes on from where the last
    // write stopped.
    for (size_t written = 0; written < size;) {
        const ssize_t n = write(fd, text + written, size - written);
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// A worker: reads run indices from `orders` (four bytes each) until it closes, plays each and
// writes back the run's wall seconds, its game seconds and its line, tab-separated.
[[noreturn]] void Work(const SimulateCommand& command, const std::vector<int32_t>& classes, int orders,
                       int results) {
    for (int32_t index = 0;;) {
        size_t got = 0;
        // A read may return fewer than four bytes, so the index is gathered piece by piece. Its
        // bytes are in native order, which both ends share since the worker is a fork of the
        // parent.
        while (got < sizeof index) {
            const ssize_t n = read(orders, reinterpret_cast<char*>(&index) + got, sizeof index - got);
            // The end of the pipe between two orders is the normal way to finish and exits with 0;
            // an end in the middle of an index, or a read error, exits with 1, which the parent
            // reports. _exit skips the exit handlers and stdio buffers copied from the parent,
            // which are the parent's to run and flush.
            if (n <= 0) _exit(n == 0 && got == 0 ? 0 : 1);
            got += static_cast<size_t>(n);
        }
        const auto start = Clock::now();
        double gameSeconds = 0;
        const SimulatedRun run = Simulate(command, index, classes, gameSeconds);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The newline is what the parent cuts the stream by, so a run's text fields must hold
        // neither newlines nor tabs.
        const std::string line = Fixed(seconds, 4) + "\t" + Fixed(gameSeconds, 3) + "\t" + run.Line() + "\n";
        if (!WriteAll(results, line.data(), line.size())) _exit(1);
    }
}

// The runs `indices`, played by `jobs` child processes forked from this one (registrations and
// tables already loaded). Each worker is handed the next index as it sends its run back, so a
// long run does not hold back the runs behind it; merged in run order, so the result does not
// depend on who played what.
std::vector<SimulatedRun> PlayInChildren(const SimulateCommand& command, const std::vector<int32_t>& classes,
                                         const std::vector<int32_t>& indices, WorkerStats& stats,
                                         std::string& error) {
    struct Child {
        pid_t pid = -1;
        int orders = -1;   // indices to the worker
        int results = -1;  // its lines back
        // Bytes received after the last complete line; a read can end in the middle of one.
        std::string pending;
        Clock::time_point last;  // when it sent its last run back
    };
    std::vector<Child> children;
    // Text still buffered here would be copied into each child by fork and could come out more
    // than once.
    std::cout.flush();
    std::cerr.flush();
    // No more workers than runs. With an empty slice no worker starts, the loops below have
    // nothing to do, and the result is empty.
    const int32_t jobs = std::min<int32_t>(command.jobs, static_cast<int32_t>(indices.size()));
    for (int32_t job = 0; job < jobs; ++job) {
        int down[2], up[2];
        if (pipe(down) != 0) {
            error = "cannot make a pipe for a worker";
            break;
        }
        if (pipe(up) != 0) {
            close(down[0]);
            close(down[1]);
            error = "cannot make a pipe for a worker";
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            // The workers already started are not abandoned: with `error` set, `order` closes
            // their pipes instead of handing out runs, so they exit and are waited for below.
            for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
            error = "cannot start a worker process";
            break;
        }
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            // This child inherited the parent's ends of the earlier workers' pipes. If it kept
            // their order pipes open, those workers would not see the end of their orders when the
            // parent closes its own end, and would wait on.
            for (auto& child : children) {
                close(child.orders);
                close(child.results);
            }
            Work(command, classes, down[0], up[1]);
        }
        // The parent gives up the worker's ends. While it held a write end of `up` itself, reading
        // the results would not reach an end after the worker exits.
        close(down[0]);
        close(up[1]);
        children.push_back({pid, down[1], up[0], {}});
    }
    size_t next = 0;
    // The next index to `child`, or the end of its orders when none is left.
    auto order = [&](Child& child) {
        if (child.orders < 0) return;
        // Once an error is set no new runs are handed out, so the sweep winds down as the workers
        // finish what they have.
        if (next < indices.size() && error.empty()) {
            const int32_t index = indices[next++];
            // An index whose write fails has been taken from the list and goes to no other worker;
            // the closing below then ends this worker's orders, and the checks after the loop
            // report the failure.
            if (WriteAll(child.orders, reinterpret_cast<const char*>(&index), sizeof index)) return;
        }
        close(child.orders);
        child.orders = -1;
    };
    // One order each, the next as a run comes back: the parent answers within a millisecond, while
    // a run queued behind another would hold the sweep's end for a whole run as the rest sit idle.
    for (auto& child : children) order(child);

    std::vector<SimulatedRun> runs;
    const auto start = Clock::now();
    // A worker that sends nothing back counts as idle from the start of the sweep.
    for (auto& child : children) child.last = start;
    size_t open = children.size();
    while (open > 0) {
        // Built anew on each pass, so workers whose results have ended drop out of the wait.
        std::vector<pollfd> fds;
        for (const auto& child : children)
            if (child.results >= 0) fds.push_back({child.results, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = "cannot wait for the workers";
            break;
        }
        for (auto& child : children) {
            if (child.results < 0) continue;
            // `fds` skips finished workers, so its positions do not match those of `children`; the
            // entry is looked up by descriptor.
            const auto it =
                std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == child.results; });
            if (it == fds.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(child.results, buffer, sizeof buffer);
            // End of the stream: the worker has exited. Its order pipe may still be open if it
            // died early, so it is closed here too, and both descriptors become -1 to keep them
            // from being closed twice.
            if (n <= 0) {
                close(child.results);
                child.results = -1;
                if (child.orders >= 0) close(child.orders);
                child.orders = -1;
                --open;
                continue;
            }
            child.pending.append(buffer, static_cast<size_t>(n));
            for (size_t at; (at = child.pending.find('\n')) != std::string::npos;) {
                const std::string line = child.pending.substr(0, at);
                child.pending.erase(0, at + 1);
                const size_t wallTab = line.find('\t');
                // A missing first tab is passed on as npos, so the one test of gameTab below
                // covers both tabs.
                const size_t gameTab = wallTab == std::string::npos ? wallTab : line.find('\t', wallTab + 1);
                SimulatedRun run;
                if (gameTab == std::string::npos || !SimulatedRun::Parse(line.substr(gameTab + 1), run)) {
                    error = "a worker sent a line that is no run";
                    continue;
                }
                // strtod stops at the tab, so each call reads just its own field.
                stats.busySeconds += std::strtod(line.c_str(), nullptr);
                stats.gameSeconds += std::strtod(line.c_str() + wallTab + 1, nullptr);
                runs.push_back(std::move(run));
                child.last = Clock::now();
                order(child);
                Progress(runs.size(), indices.size(), start);
            }
        }
    }
    const auto end = Clock::now();
    for (auto& child : children) {
        stats.endIdleSeconds += std::chrono::duration<double>(end - child.last).count();
        if (child.orders >= 0) close(child.orders);
        int status = 0;
        rusage usage{};
        // wait4 both reaps the worker and gives the resource use of that one process, where
        // getrusage would give the children's together.
        wait4(child.pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) error = "a worker process failed";
        // Linux reports ru_maxrss in kilobytes; dividing by 1024 gives megabytes.
        const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
        stats.peakMegabytes = std::max(stats.peakMegabytes, peak);
        stats.meanPeakMegabytes += peak;
    }
    stats.workers = static_cast<int32_t>(children.size());
    if (stats.workers > 0) stats.meanPeakMegabytes /= stats.workers;
    std::cerr << "\n";
    // Runs arrive in the order they finish, which changes from one sweep to the next; sorting by
    // index makes the summary and report repeatable.
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    // The count is checked last and only when nothing else has failed, so it does not hide a more
    // exact message.
    if (error.empty() && runs.size() != indices.size())
        error = "the workers sent " + std::to_string(runs.size()) + " of " + std::to_string(indices.size()) +
                " runs";
    return runs;
}

}  // namespace

SimulateCommand ReadSimulateCommand(const CommandLine& line) {
    SimulateCommand command;
    command.runs = static_cast<int32_t>(line.Whole("--simulate", 1));
    command.seed = static_cast<uint32_t>(line.Whole("--seed", command.seed));
    // Read as text because the option takes either a number or the word "all".
    const std::string classText = line.Text("--class", "1");
    if (classText == "all") {
        command.allClasses = true;
    } else if (!ToInt(classText, command.classId)) {
        command.usageError = "--class takes a class id or all";
    }
    command.chapter = static_cast<int32_t>(line.Whole("--chapter", command.chapter));
    command.jobs = static_cast<int32_t>(line.Whole("--jobs", command.jobs));
    // hardware_concurrency may return 0 when the number is unknown; that counts as one core, which
    // allows 4 jobs.
    const auto cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    if (command.usageError.empty() && command.jobs > cores * 4)
        command.usageError = "--jobs takes at most " + std::to_string(cores * 4) + " (the cores times 4)";
    if (line.Has("--shard") && command.usageError.empty()) {
        const std::string text = line.Text("--shard");
        const size_t slash = text.find('/');
        // "3/8" gives shard 3 of 8; "3", "0/4" and "5/4" are refused. The bounds also ensure that
        // RunSimulateCli does not divide by zero when it cuts the slice.
        if (slash == std::string::npos || !ToInt(text.substr(0, slash), command.shard) ||
            !ToInt(text.substr(slash + 1), command.shards) || command.shards < 1 || command.shard < 1 ||
            command.shard > command.shards)
            command.usageError = "--shard takes K/M with 1 <= K <= M, not " + text;
    }
    command.reportDir = line.Text("--report");
    command.runPolicy = ParseRunPolicy(line.Text("--run-policy", RunPolicyName(command.runPolicy)))
                            .value_or(command.runPolicy);
    command.clawPolicy =
        ParsePolicy(line.Text("--policy", PolicyName(command.clawPolicy))).value_or(command.clawPolicy);
    command.scriptedBattles = line.Has("--scripted-battles");
    return command;
}

int RunSimulateCli(const CommandLine& line) {
    const SimulateCommand command = ReadSimulateCommand(line);
    if (!command.usageError.empty()) {
        std::cerr << "clawrun: " << command.usageError << "\n" << ModeHelp(ClawrunOptions(), "--simulate");
        return 2;
    }
    if (auto error = RunHarness::Prepare([] { RegisterAllBindings(); }); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return 1;
    }
    std::vector<int32_t> classes;
    if (command.allClasses) {
        // A missing table and an empty one end alike: `classes` stays empty and the command stops
        // with the message below.
        if (const auto table = Config::Loader::Class::Config())
            for (const auto& [id, record] : table->Records()) classes.push_back(id);
        if (classes.empty()) {
            std::cerr << "clawrun: the class table has no rows\n";
            return 1;
        }
    } else {
        classes.push_back(command.classId);
    }
    // Each class is checked before the first run, so a bad class or chapter ends the command at
    // once and not in a worker halfway through.
    for (int32_t classId : classes) {
        RunOptions options;
        options.classId = classId;
        options.chapter = command.chapter;
        if (auto error = RunHarness::CheckOptions(options); !error.empty()) {
            std::cerr << "clawrun: " << error << "\n";
            return 1;
        }
    }
    // The shard's slice: runs [N (K-1) / M, N K / M) of the sweep, each with its place in it.
    std::vector<int32_t> indices;
    // The product is taken in 64 bits so it cannot overflow. Example: 10 runs in 3 shards give [0,
    // 3), [3, 6) and [6, 10). Each slice ends where the next begins, so the shards cover every run
    // once; with more shards than runs some slices are empty.
    const int64_t from = int64_t{command.runs} * (command.shard - 1) / command.shards;
    const int64_t to = int64_t{command.runs} * command.shard / command.shards;
    for (int64_t i = from; i < to; ++i) indices.push_back(static_cast<int32_t>(i));
    const auto start = Clock::now();
    std::vector<SimulatedRun> runs;
    WorkerStats stats;
    std::string error;
    if (command.jobs <= 1) {
        for (int32_t index : indices) {
            const auto runStart = Clock::now();
            double gameSeconds = 0;
            runs.push_back(Simulate(command, index, classes, gameSeconds));
            stats.busySeconds += std::chrono::duration<double>(Clock::now() - runStart).count();
            stats.gameSeconds += gameSeconds;
            Progress(runs.size(), indices.size(), start);
        }
        std::cerr << "\n";
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        stats.workers = 1;
        stats.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
        stats.meanPeakMegabytes = stats.peakMegabytes;
    } else {
        // A worker that dies must not take the parent with it through a write to its pipe.
        std::signal(SIGPIPE, SIG_IGN);
        runs = PlayInChildren(command, classes, indices, stats, error);
    }
    if (!error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << SimulationSummary(runs);
    // The speed, and what tells a slow sweep's causes apart: workers that wait (busy share) or
    // that grow (peak memory). The game time played a wall second does not depend on which seeds
    // were played, long runs or short, as the runs a second do.
    const double workerSeconds = seconds * stats.workers;
    // Example: 4 workers over 10 s have 40 worker seconds; 36 s spent inside runs is a busy share
    // of 90 %.
    const double busy = workerSeconds > 0 ? stats.busySeconds / workerSeconds : 0;
    const double endIdle = workerSeconds > 0 ? stats.endIdleSeconds / workerSeconds : 0;
    std::cout << "speed: " << Fixed(seconds > 0 ? static_cast<double>(runs.size()) / seconds : 0, 2)
              << " runs per second on " << stats.workers << (stats.workers == 1 ? " process" : " processes")
              << ", " << Fixed(stats.gameSeconds, 0) << " s of game time at "
              << Fixed(seconds > 0 ? stats.gameSeconds / seconds : 0, 0) << "x real time; workers busy "
              << Fixed(100 * busy, 0) << " % of the time (idle " << Fixed(100 * endIdle, 0)
              << " % at the end, waiting on the last runs), peak memory " << Fixed(stats.peakMegabytes, 1)
              << " MB a worker at most (" << Fixed(stats.meanPeakMegabytes, 1) << " MB on average)\n";
    if (!command.reportDir.empty()) {
        // The runs are moved away here, so the summary and the speed line, which read them, have
        // to come before this.
        const SimulationReport report = MakeSimulationReport(SweepSettings(command), std::move(runs));
        if (auto failure = WriteSimulationReport(report, command.reportDir); !failure.empty()) {
            std::cerr << "clawrun: " << failure << "\n";
            return 1;
        }
        std::cout << "report written to " << command.reportDir << "\n";
    }
    platform::FrameLoop::Main().RunQuitPath();
    return 0;
}

// The option's text holds the folders separated by newlines. The first is the one to write, the
// rest are read, so fewer than two is a usage error.
std::vector<std::string> ReadMergeReports(const CommandLine& line, std::string& usageError) {
    std::vector<std::string> folders;
    for (const std::string& folder : Split(line.Text("--merge-reports"), '\n'))
        if (!folder.empty()) folders.push_back(folder);
    if (folders.size() < 2)
        usageError = "--merge-reports needs the folder to write and at least one report folder";
    return folders;
}

int RunMergeReportsCli(const CommandLine& line) {
    std::string usageError;
    const auto folders = ReadMergeReports(line, usageError);
    if (!usageError.empty()) {
        std::cerr << "clawrun: " << usageError << "\n" << ModeHelp(ClawrunOptions(), "--merge-reports");
        return 2;
    }
    const std::string& out = folders[0];
    const std::vector<std::string> inputs(folders.begin() + 1, folders.end());
    for (const auto& input : inputs) {
        std::error_code ec;
        // Compares the files themselves, not their spelling, so "out" and "./out" match. Writing
        // the merge would truncate an input's files. With the error code, an output folder that
        // does not exist yet counts as different instead of throwing.
        if (std::filesystem::equivalent(out, input, ec)) {
            std::cerr << "clawrun: " << out << " is one of the folders to merge: write the merge elsewhere\n";
            return 2;
        }
    }
    SimulationReport merged;
    if (auto failure = MergeSimulationReports(inputs, merged); !failure.empty()) {
        std::cerr << "clawrun: cannot merge: " << failure << "\n";
        return 1;
    }
    std::cout << SimulationSummary(merged.runs);
    if (auto failure = WriteSimulationReport(merged, out); !failure.empty()) {
        std::cerr << "clawrun: " << failure << "\n";
        return 1;
    }
    std::cout << "report written to " << out << " (merged from " << inputs.size()
              << (inputs.size() == 1 ? " folder)" : " folders)") << "\n";
    return 0;
}

}  // namespace Game::App
