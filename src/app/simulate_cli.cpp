#include "app/simulate_cli.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/clawrun_options.h"
#include "app/register_all_bindings.h"
#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "platform/frame_loop.h"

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

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(std::move(part));
    return parts;
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + words[i];
    return text;
}

bool ToInt(const std::string& text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

SimulatedRun Simulate(const SimulateCommand& command, int32_t index, const std::vector<int32_t>& classes) {
    RunOptions options;
    options.seed = command.seed + static_cast<uint32_t>(index);
    options.classId =
        command.allClasses ? classes[static_cast<size_t>(index) % classes.size()] : command.classId;
    options.chapter = command.chapter;
    options.runPolicy = command.runPolicy;
    options.clawPolicy = command.clawPolicy;
    options.scriptedBattles = command.scriptedBattles;
    const RunReport report = RunHarness::Play(options);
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
    run.lastEvent = report.lastEvent.empty() ? "none" : report.lastEvent;
    run.itemIds = report.itemIds;
    run.perkIds = report.perkIds;
    return run;
}

// Runs done, runs per second and the time left, on one line rewritten in place.
void Progress(size_t done, size_t total, Clock::time_point start) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0;
    std::cerr << "\r" << done << "/" << total << " runs, " << Fixed(rate, 2) << " runs/s, " << Fixed(left, 0)
              << " s left   " << std::flush;
}

// The runs, played by `jobs` child processes forked from this one (registrations and tables
// already loaded), each sending a line per run; merged in run order.
std::vector<SimulatedRun> PlayInChildren(const SimulateCommand& command, const std::vector<int32_t>& classes,
                                         std::string& error) {
    struct Child {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Child> children;
    std::cout.flush();
    std::cerr.flush();
    for (int32_t job = 0; job < command.jobs; ++job) {
        int ends[2];
        if (pipe(ends) != 0) {
            error = "cannot make a pipe for a worker";
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            close(ends[0]);
            close(ends[1]);
            error = "cannot start a worker process";
            break;
        }
        if (pid == 0) {
            close(ends[0]);
            for (auto& child : children) close(child.fd);
            for (int32_t i = job; i < command.runs; i += command.jobs) {
                const std::string line = Simulate(command, i, classes).Line() + "\n";
                size_t written = 0;
                while (written < line.size()) {
                    const ssize_t n = write(ends[1], line.data() + written, line.size() - written);
                    if (n <= 0) _exit(1);
                    written += static_cast<size_t>(n);
                }
            }
            close(ends[1]);
            _exit(0);
        }
        close(ends[1]);
        children.push_back({pid, ends[0], {}});
    }
    std::vector<SimulatedRun> runs;
    const auto start = Clock::now();
    size_t open = children.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        for (const auto& child : children)
            if (child.fd >= 0) fds.push_back({child.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (auto& child : children) {
            if (child.fd < 0) continue;
            const auto it =
                std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == child.fd; });
            if (it == fds.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(child.fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(child.fd);
                child.fd = -1;
                --open;
                continue;
            }
            child.pending.append(buffer, static_cast<size_t>(n));
            for (size_t at; (at = child.pending.find('\n')) != std::string::npos;) {
                SimulatedRun run;
                if (SimulatedRun::Parse(child.pending.substr(0, at), run)) runs.push_back(std::move(run));
                child.pending.erase(0, at + 1);
                Progress(runs.size(), static_cast<size_t>(command.runs), start);
            }
        }
    }
    for (auto& child : children) {
        int status = 0;
        waitpid(child.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) error = "a worker process failed";
    }
    std::cerr << "\n";
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    if (error.empty() && runs.size() != static_cast<size_t>(command.runs))
        error = "the workers sent " + std::to_string(runs.size()) + " of " + std::to_string(command.runs) +
                " runs";
    return runs;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// A page of SVG charts, drawn element by element.
class SvgWriter {
public:
    SvgWriter(int width, int height) : width_(width), height_(height) {}
    void Text(double x, double y, const std::string& text, int size = 12, const char* anchor = "start") {
        body_ << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y, 1) << "\" font-size=\"" << size
              << "\" text-anchor=\"" << anchor << "\">" << Escaped(text) << "</text>\n";
    }
    void Rect(double x, double y, double w, double h, const char* fill) {
        body_ << "<rect x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y, 1) << "\" width=\"" << Fixed(w, 1)
              << "\" height=\"" << Fixed(h, 1) << "\" fill=\"" << fill << "\"/>\n";
    }
    void Line(double x1, double y1, double x2, double y2) {
        body_ << "<line x1=\"" << Fixed(x1, 1) << "\" y1=\"" << Fixed(y1, 1) << "\" x2=\"" << Fixed(x2, 1)
              << "\" y2=\"" << Fixed(y2, 1) << "\" stroke=\"#444\"/>\n";
    }
    void Polyline(const std::vector<std::pair<double, double>>& points, const char* stroke) {
        body_ << "<polyline fill=\"none\" stroke=\"" << stroke << "\" stroke-width=\"2\" points=\"";
        for (const auto& [x, y] : points) body_ << Fixed(x, 1) << "," << Fixed(y, 1) << " ";
        body_ << "\"/>\n";
    }
    void Open(const std::string& id) { body_ << "<g id=\"" << Escaped(id) << "\">\n"; }
    void Close() { body_ << "</g>\n"; }
    std::string Page() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "width=\"" +
               std::to_string(width_) + "\" height=\"" + std::to_string(height_) +
               "\" font-family=\"sans-serif\">\n" +
               "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" + body_.str() + "</svg>\n";
    }

private:
    int width_;
    int height_;
    std::ostringstream body_;
};

// How often each id was held at the end, and the win rate of the runs that held it.
struct Held {
    int32_t runs = 0;
    int32_t wins = 0;
};
std::map<std::string, Held> HeldCounts(const std::vector<SimulatedRun>& runs, bool perks) {
    std::map<std::string, Held> held;
    for (const auto& run : runs) {
        std::map<std::string, bool> seen;
        for (const auto& id : perks ? run.perkIds : run.itemIds) seen[id] = true;
        for (const auto& [id, _] : seen) {
            ++held[id].runs;
            if (run.result == "Win") ++held[id].wins;
        }
    }
    return held;
}

}  // namespace

std::string SimulatedRun::Line() const {
    return std::to_string(index) + "\t" + std::to_string(seed) + "\t" + std::to_string(classId) + "\t" +
           std::to_string(chapter) + "\t" + result + "\t" + std::to_string(days) + "\t" +
           std::to_string(battles) + "\t" + std::to_string(gold) + "\t" + std::to_string(items) + "\t" +
           std::to_string(perks) + "\t" + hash + "\t" + std::to_string(lastStage) + "\t" + lastEvent + "\t" +
           JoinWords(itemIds) + "\t" + JoinWords(perkIds);
}

bool SimulatedRun::Parse(const std::string& line, SimulatedRun& run) {
    const auto parts = Split(line, '\t');
    if (parts.size() != 15) return false;
    int32_t seed = 0;
    if (!ToInt(parts[0], run.index) || !ToInt(parts[1], seed) || !ToInt(parts[2], run.classId) ||
        !ToInt(parts[3], run.chapter) || !ToInt(parts[5], run.days) || !ToInt(parts[6], run.battles) ||
        !ToInt(parts[7], run.gold) || !ToInt(parts[8], run.items) || !ToInt(parts[9], run.perks) ||
        !ToInt(parts[11], run.lastStage))
        return false;
    run.seed = static_cast<uint32_t>(seed);
    run.result = parts[4];
    run.hash = parts[10];
    run.lastEvent = parts[12];
    run.itemIds.clear();
    run.perkIds.clear();
    if (!parts[13].empty()) run.itemIds = Split(parts[13], ' ');
    if (!parts[14].empty()) run.perkIds = Split(parts[14], ' ');
    return true;
}

std::string SimulationSummary(const std::vector<SimulatedRun>& runs) {
    std::ostringstream out;
    out << runs.size() << " runs\n";
    struct Tally {
        int32_t runs = 0;
        int32_t wins = 0;
        int64_t days = 0;
    };
    std::map<std::pair<int32_t, int32_t>, Tally> byClass;
    for (const auto& run : runs) {
        auto& tally = byClass[{run.classId, run.chapter}];
        ++tally.runs;
        tally.days += run.days;
        if (run.result == "Win") ++tally.wins;
    }
    out << "win rate by class and chapter:\n";
    for (const auto& [key, tally] : byClass)
        out << "  class " << key.first << " chapter " << key.second << ": " << tally.wins << "/" << tally.runs
            << " won (" << Fixed(100.0 * tally.wins / std::max(1, tally.runs), 1) << " %), mean days "
            << Fixed(static_cast<double>(tally.days) / std::max(1, tally.runs), 1) << "\n";
    // Where the runs that did not win ended: by ten-day range, and by the event of their last day.
    std::map<int32_t, int32_t> byRange;
    std::map<std::string, int32_t> byEvent;
    std::map<std::string, int32_t> results;
    for (const auto& run : runs) {
        ++results[run.result];
        if (run.result == "Win") continue;
        ++byRange[run.lastStage < 0 ? -1 : run.lastStage / 10];
        ++byEvent[run.result + " at " + run.lastEvent];
    }
    out << "results:";
    for (const auto& [result, count] : results) out << " " << result << " " << count;
    out << "\n";
    out << "where runs end, by day:";
    for (const auto& [range, count] : byRange)
        out << " "
            << (range < 0 ? std::string("before day 0")
                          : std::to_string(range * 10) + "-" + std::to_string(range * 10 + 9))
            << ": " << count << ";";
    out << "\n";
    std::vector<std::pair<std::string, int32_t>> ends(byEvent.begin(), byEvent.end());
    std::stable_sort(ends.begin(), ends.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out << "where runs end, by event:";
    for (const auto& [event, count] : ends) out << " " << event << " " << count << ";";
    out << "\n";
    return out.str();
}

std::string WriteSimulationReport(const std::vector<SimulatedRun>& runs, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path dir(folder);
    {
        std::ofstream csv(dir / "runs.csv", std::ios::trunc);
        if (!csv) return "cannot write " + (dir / "runs.csv").string();
        csv << "seed,class,result,days,battles,gold,items,perks,hash\n";
        for (const auto& run : runs)
            csv << run.seed << "," << run.classId << "," << run.result << "," << run.days << ","
                << run.battles << "," << run.gold << "," << run.items << "," << run.perks << "," << run.hash
                << "\n";
    }
    const auto items = HeldCounts(runs, false);
    const auto perks = HeldCounts(runs, true);
    for (const auto& [name, held] : {std::pair{"items.csv", &items}, std::pair{"perks.csv", &perks}}) {
        std::ofstream csv(dir / name, std::ios::trunc);
        if (!csv) return "cannot write " + (dir / name).string();
        csv << "id,taken,win_rate_when_held\n";
        for (const auto& [id, tally] : *held)
            csv << id << "," << tally.runs << "," << Fixed(static_cast<double>(tally.wins) / tally.runs, 3)
                << "\n";
    }

    SvgWriter svg(900, 1200);
    svg.Text(450, 30, "clawrun balance: " + std::to_string(runs.size()) + " runs", 20, "middle");
    // 1. Win rate by class.
    std::map<int32_t, std::pair<int32_t, int32_t>> byClass;
    for (const auto& run : runs) {
        auto& [wins, total] = byClass[run.classId];
        ++total;
        if (run.result == "Win") ++wins;
    }
    svg.Open("win-rate-by-class");
    svg.Text(60, 70, "Win rate by class", 16);
    svg.Line(60, 330, 860, 330);
    const double barWidth =
        byClass.empty() ? 0 : std::min(120.0, 760.0 / static_cast<double>(byClass.size()));
    double x = 70;
    for (const auto& [classId, tally] : byClass) {
        const double rate = tally.second > 0 ? static_cast<double>(tally.first) / tally.second : 0;
        svg.Rect(x, 330 - 240 * rate, barWidth * 0.8, 240 * rate, "#3b7dd8");
        svg.Text(x + barWidth * 0.4, 325 - 240 * rate, Fixed(100 * rate, 0) + " %", 11, "middle");
        svg.Text(x + barWidth * 0.4, 348, "class " + std::to_string(classId), 11, "middle");
        x += barWidth;
    }
    svg.Close();
    // 2. Runs alive by day.
    int32_t lastDay = 1;
    for (const auto& run : runs) lastDay = std::max(lastDay, run.days);
    svg.Open("survival-curve");
    svg.Text(60, 400, "Runs alive by day", 16);
    svg.Line(60, 660, 860, 660);
    svg.Line(60, 420, 60, 660);
    std::vector<std::pair<double, double>> points;
    for (int32_t day = 0; day <= lastDay; ++day) {
        int32_t alive = 0;
        for (const auto& run : runs)
            if (run.result == "Win" || run.days > day) ++alive;
        const double share = runs.empty() ? 0 : static_cast<double>(alive) / static_cast<double>(runs.size());
        points.emplace_back(60 + 800.0 * day / lastDay, 660 - 240 * share);
    }
    svg.Polyline(points, "#d8573b");
    svg.Text(60, 678, "day 0", 11);
    svg.Text(860, 678, "day " + std::to_string(lastDay), 11, "end");
    svg.Close();
    // 3. The ten most and the ten least winning items held at the end.
    std::vector<std::pair<std::string, double>> rates;
    for (const auto& [id, tally] : items)
        rates.emplace_back(id, static_cast<double>(tally.wins) / tally.runs);
    std::stable_sort(rates.begin(), rates.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    svg.Open("items-by-win-rate");
    svg.Text(60, 730, "Items held at the end: the ten most and least winning", 16);
    auto bars = [&](double top, size_t from, size_t count, const char* fill) {
        for (size_t i = 0; i < count && from + i < rates.size(); ++i) {
            const auto& [id, rate] = rates[from + i];
            const double y = top + 20.0 * static_cast<double>(i);
            svg.Text(140, y + 13, id, 11, "end");
            svg.Rect(150, y, 300 * rate, 16, fill);
            svg.Text(155 + 300 * rate, y + 13, Fixed(100 * rate, 0) + " %", 11);
        }
    };
    const size_t most = std::min<size_t>(10, rates.size());
    bars(750, 0, most, "#3bb86b");
    const size_t least = std::min<size_t>(10, rates.size() - most);
    bars(970, rates.size() - least, least, "#b83b3b");
    svg.Close();
    std::ofstream page(dir / "report.svg", std::ios::trunc);
    if (!page) return "cannot write " + (dir / "report.svg").string();
    page << svg.Page();
    return {};
}

SimulateCommand ReadSimulateCommand(const CommandLine& line) {
    SimulateCommand command;
    command.runs = static_cast<int32_t>(line.Whole("--simulate", 1));
    command.seed = static_cast<uint32_t>(line.Whole("--seed", command.seed));
    const std::string classText = line.Text("--class", "1");
    if (classText == "all") {
        command.allClasses = true;
    } else if (!ToInt(classText, command.classId)) {
        command.usageError = "--class takes a class id or all";
    }
    command.chapter = static_cast<int32_t>(line.Whole("--chapter", command.chapter));
    command.jobs = static_cast<int32_t>(line.Whole("--jobs", command.jobs));
    const auto cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    if (command.usageError.empty() && command.jobs > cores * 4)
        command.usageError = "--jobs takes at most " + std::to_string(cores * 4) + " (the cores times 4)";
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
        if (const auto table = Config::Loader::Class::Config())
            for (const auto& [id, record] : table->Records()) classes.push_back(id);
        if (classes.empty()) {
            std::cerr << "clawrun: the class table has no rows\n";
            return 1;
        }
    } else {
        classes.push_back(command.classId);
    }
    for (int32_t classId : classes) {
        RunOptions options;
        options.classId = classId;
        options.chapter = command.chapter;
        if (auto error = RunHarness::CheckOptions(options); !error.empty()) {
            std::cerr << "clawrun: " << error << "\n";
            return 1;
        }
    }
    const auto start = Clock::now();
    std::vector<SimulatedRun> runs;
    std::string error;
    if (command.jobs <= 1) {
        for (int32_t i = 0; i < command.runs; ++i) {
            runs.push_back(Simulate(command, i, classes));
            Progress(runs.size(), static_cast<size_t>(command.runs), start);
        }
        std::cerr << "\n";
    } else {
        runs = PlayInChildren(command, classes, error);
    }
    if (!error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << SimulationSummary(runs);
    std::cout << "speed: " << Fixed(seconds > 0 ? static_cast<double>(runs.size()) / seconds : 0, 2)
              << " runs per second on " << command.jobs << (command.jobs == 1 ? " process" : " processes")
              << "\n";
    if (!command.reportDir.empty()) {
        if (auto failure = WriteSimulationReport(runs, command.reportDir); !failure.empty()) {
            std::cerr << "clawrun: " << failure << "\n";
            return 1;
        }
        std::cout << "report written to " << command.reportDir << "\n";
    }
    platform::FrameLoop::Main().RunQuitPath();
    return 0;
}

}  // namespace Game::App
