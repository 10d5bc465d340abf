/*
 * Keeps the results of simulated runs in their text forms: the line a worker sends, the printed
 * summary, and the report folder with its CSV tables and SVG page. A new report tallies the items
 * and perks held from the runs' id lists, then is written out. Reading a folder back checks each
 * file and takes the tallies from their own tables, since runs.csv does not carry the ids. Merging
 * reads several folders, insists on equal settings and distinct seeds, and adds up the tallies.
 * Functions that can fail return the reason as text, empty on success.
 */
#include "app/simulation_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Game::App {
namespace {

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Takes a share of 1, not of 100, and rounds to whole per cents: 0.256 becomes "26 %".
std::string Percent(double share) {
    return Fixed(100 * share, 0) + " %";
}

// Returns one piece more than there are separators, empty ones included: "a,,b" has three and an
// empty text has one. The field counts checked by the parsers depend on this.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(std::move(part));
            // A moved-from string has an unspecified value, so it is cleared before it is filled
            // again.
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(std::move(part));
    return parts;
}

// Undone by Split on a space, so an id must not contain one. An empty list gives an empty text,
// which SimulatedRun::Parse has to tell from a list of one empty id.
std::string JoinWords(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + words[i];
    return text;
}

// The whole text must be one number: "7 ", "7x" and an empty cell fail, as does a value too large
// for T. For an unsigned T, such as a seed, a minus sign fails too.
template <class T>
bool ToNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string Escaped(const std::string& text) {
    std::string out;
    // Each source character is looked at once, so the ampersands that the replacements bring in
    // are not escaped again.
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
    explicit SvgWriter(int width) : width_(width) {}
    // y is the text's baseline, not its top, which is why labels meant to sit level with a line
    // are given a few pixels more. `anchor` says which part of the text lies at x.
    void Text(double x, double y, const std::string& text, int size = 12, const char* anchor = "start",
              const char* fill = "#222") {
        body_ << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y, 1) << "\" font-size=\"" << size
              << "\" text-anchor=\"" << anchor << "\" fill=\"" << fill << "\">" << Escaped(text)
              << "</text>\n";
    }
    // (x, y) is the top left corner, as y grows downwards on the page; a bar therefore starts at
    // its value's y and reaches down to the plot's bottom.
    void Rect(double x, double y, double w, double h, const std::string& fill) {
        body_ << "<rect x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y, 1) << "\" width=\"" << Fixed(w, 1)
              << "\" height=\"" << Fixed(h, 1) << "\" fill=\"" << fill << "\"/>\n";
    }
    void Line(double x1, double y1, double x2, double y2, const char* stroke = "#444", double width = 1,
              bool dashed = false) {
        body_ << "<line x1=\"" << Fixed(x1, 1) << "\" y1=\"" << Fixed(y1, 1) << "\" x2=\"" << Fixed(x2, 1)
              << "\" y2=\"" << Fixed(y2, 1) << "\" stroke=\"" << stroke << "\" stroke-width=\""
              << Fixed(width, 1) << "\"" << (dashed ? " stroke-dasharray=\"5,4\"" : "") << "/>\n";
    }
    // The fill is switched off because SVG would otherwise paint the area enclosed by the curve.
    void Polyline(const std::vector<std::pair<double, double>>& points, const std::string& stroke) {
        body_ << "<polyline fill=\"none\" stroke=\"" << stroke << "\" stroke-width=\"2\" points=\"";
        for (const auto& [x, y] : points) body_ << Fixed(x, 1) << "," << Fixed(y, 1) << " ";
        body_ << "\"/>\n";
    }
    // Each Open needs its Close before Page is called: Page ends the document but closes no
    // groups.
    void Open(const std::string& id) { body_ << "<g id=\"" << Escaped(id) << "\">\n"; }
    void Close() { body_ << "</g>\n"; }
    // The height is passed at the end because it is known only when everything has been placed.
    // Elements are painted in the order they were added, over the white background, so what is
    // drawn later covers what came before.
    std::string Page(int height) const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "width=\"" +
               std::to_string(width_) + "\" height=\"" + std::to_string(height) +
               "\" font-family=\"sans-serif\">\n" +
               "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" + body_.str() + "</svg>\n";
    }

private:
    int width_;
    std::ostringstream body_;
};

constexpr int kWidth = 960;
constexpr double kLeft = 90;    // the plots' left edge (the value axis' labels sit before it)
constexpr double kRight = 910;  // their right edge
const char* const kPalette[] = {"#3b7dd8", "#d8573b", "#3bb86b", "#9b59b6", "#e0a800",
                                "#17a2b8", "#6c757d", "#e83e8c", "#8c564b", "#2f4f4f"};
// Goes round the palette: with its ten colours, index 12 gives the same one as index 2.
const char* Colour(size_t i) {
    return kPalette[i % (sizeof kPalette / sizeof kPalette[0])];
}

// A step of 1, 2 or 5 times a power of ten that cuts [0, top] into at most `ticks` pieces.
double NiceStep(double top, int ticks) {
    // Guards the logarithm below, which has no finite value at zero.
    if (top <= 0) return 1;
    const double rough = top / ticks;
    // The largest power of ten not above the rough step. Example: top 37 in 5 ticks is a rough
    // step of 7.4, so the power is 1; 1, 2 and 5 are too small and the step becomes 10, cutting 0
    // to 40 into four.
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    // The axes count whole runs and days, so no step goes below 1: top 3 in 12 ticks would give
    // 0.5 and returns 1.
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) return std::max(1.0, factor * power);
    return std::max(1.0, 10 * power);
}

// The top of a share axis that holds `highest` and its step: the whole 0-100 % when it is above
// half, else closer, so that rates of a few per cent can be told apart.
std::pair<double, double> ShareScale(double highest) {
    // Example: 0.33 takes steps of 0.1 and a top of 0.4; 0.07 takes steps of 0.05 and a top of
    // 0.1.
    if (highest > 0.5) return {1, 0.25};
    const double step = highest > 0.2 ? 0.1 : 0.05;
    // The small subtraction keeps a share that is already a multiple of the step from gaining an
    // extra step through rounding. The top is at least one step, even for 0, because Plot::Y
    // divides by it.
    return {std::max(step, std::ceil(highest / step - 1e-9) * step), step};
}

// A plot's frame: the value axis up the left with its grid, values 0 .. top in `step`s, each
// labelled by `label`.
struct Plot {
    double top = 0;     // the plot's top edge on the page
    double height = 0;  // in pixels
    double maxValue = 1;

    // Turns a value into a page position: 0 lies at the bottom edge and maxValue at the top edge.
    // With top 140, height 200 and maxValue 0.4, the value 0.1 lies at 340 - 50 = 290. maxValue
    // must not be 0.
    double Y(double value) const { return top + height - height * value / maxValue; }
    double Bottom() const { return top + height; }
};

// `label` turns a grid value into its text, so the same axis serves counts and shares. The caller
// picks a maxValue that is a multiple of `step`, which puts the last grid line on the plot's top
// edge.
template <class Label>
void ValueAxis(SvgWriter& svg, const Plot& plot, double step, Label label, const std::string& name) {
    // Adding the step again and again gathers rounding errors, so the sum may end a hair above
    // maxValue; the tolerance keeps the top grid line from being lost.
    for (double value = 0; value <= plot.maxValue + 1e-9; value += step) {
        svg.Line(kLeft, plot.Y(value), kRight, plot.Y(value), value == 0 ? "#444" : "#ddd");
        svg.Text(kLeft - 6, plot.Y(value) + 4, label(value), 11, "end");
    }
    svg.Line(kLeft, plot.top, kLeft, plot.Bottom());
    svg.Text(kLeft - 6, plot.top - 10, name, 11, "end", "#555");
}

// Day ticks along the bottom of `plot` for days 0 .. lastDay.
void DayAxis(SvgWriter& svg, const Plot& plot, int32_t lastDay, const std::string& name) {
    const double step = NiceStep(lastDay, 12);
    for (double day = 0; day <= lastDay + 1e-9; day += step) {
        // lastDay can be 0 as far as this function knows, so the divisor is held at 1 or more.
        const double x = kLeft + (kRight - kLeft) * day / std::max(1, lastDay);
        svg.Line(x, plot.Bottom(), x, plot.Bottom() + 4);
        svg.Text(x, plot.Bottom() + 16, Fixed(day, 0), 11, "middle");
    }
    svg.Text((kLeft + kRight) / 2, plot.Bottom() + 32, name, 11, "middle", "#555");
}

// Bars over day ranges, each stacked from `layers` (a count per range and layer), with a
// count axis; the legend names each layer with its total.
void DayHistogram(SvgWriter& svg, double top, int32_t lastDay, int32_t binDays,
                  const std::vector<std::pair<std::string, std::vector<int32_t>>>& layers,
                  const std::vector<std::string>& colours, const std::string& dayName) {
    // One bin more than the whole ranges before lastDay, to hold lastDay itself: with lastDay 23
    // and bins of 5 there are 5, the last for days 20-24. Each layer must have at least this many
    // counts, as they are read without a check.
    const size_t bins = static_cast<size_t>(lastDay / binDays + 1);
    // Starts at 1 so that the axis has a height even when there is nothing to show.
    int32_t tallest = 1;
    for (size_t bin = 0; bin < bins; ++bin) {
        int32_t total = 0;
        // The bars are stacked, so the axis must hold the sum of the layers in a bin and not the
        // largest layer.
        for (const auto& layer : layers) total += layer.second[bin];
        tallest = std::max(tallest, total);
    }
    const double step = NiceStep(tallest, 5);
    // The top is rounded up to a whole step: a tallest bar of 37 with steps of 10 gives an axis to
    // 40.
    Plot plot{top, 180, std::ceil(tallest / step) * step};
    ValueAxis(
        svg, plot, step, [](double v) { return Fixed(v, 0); }, "runs");
    const double binWidth = (kRight - kLeft) / static_cast<double>(bins);
    for (size_t bin = 0; bin < bins; ++bin) {
        double base = 0;
        const double x = kLeft + binWidth * static_cast<double>(bin);
        for (size_t l = 0; l < layers.size(); ++l) {
            const int32_t count = layers[l].second[bin];
            if (count == 0) continue;
            // Each layer starts where the one below it ended. One pixel is left free on both
            // sides, so neighbouring bars stand apart.
            svg.Rect(x + 1, plot.Y(base + count), binWidth - 2, plot.Y(base) - plot.Y(base + count),
                     colours[l]);
            base += count;
        }
        if (base > 0) svg.Text(x + binWidth / 2, plot.Y(base) - 3, Fixed(base, 0), 9, "middle", "#555");
        // At most about 16 range labels fit side by side. With 25 bins the divisor is ceil(25 /
        // 16) = 2, so every second bin is labelled.
        if (bin % static_cast<size_t>(std::max(1.0, std::ceil(static_cast<double>(bins) / 16.0))) == 0)
            svg.Text(x + binWidth / 2, plot.Bottom() + 14,
                     std::to_string(static_cast<int32_t>(bin) * binDays) + "-" +
                         std::to_string(static_cast<int32_t>(bin + 1) * binDays - 1),
                     10, "middle");
    }
    svg.Text((kLeft + kRight) / 2, plot.Bottom() + 30, dayName, 11, "middle", "#555");
    double x = kLeft;
    for (size_t l = 0; l < layers.size(); ++l) {
        int32_t total = 0;
        for (int32_t count : layers[l].second) total += count;
        svg.Rect(x, plot.Bottom() + 40, 12, 12, colours[l]);
        const std::string name = layers[l].first + ": " + std::to_string(total);
        svg.Text(x + 16, plot.Bottom() + 50, name, 11);
        // The writer cannot measure text, so the next legend entry is placed by an estimate of 6.5
        // pixels a character plus room for the colour box and a gap.
        x += 30 + 6.5 * static_cast<double>(name.size());
    }
}

std::map<std::string, Held> HeldCounts(const std::vector<SimulatedRun>& runs, bool perks) {
    std::map<std::string, Held> held;
    for (const auto& run : runs) {
        // A run that holds several copies of an id counts once for it, so `runs` is the number of
        // runs that held the id and wins cannot exceed it.
        std::set<std::string> seen;
        for (const auto& id : perks ? run.perkIds : run.itemIds) seen.insert(id);
        for (const auto& id : seen) {
            ++held[id].runs;
            if (run.result == "Win") ++held[id].wins;
        }
    }
    return held;
}

int32_t Wins(const std::vector<SimulatedRun>& runs) {
    return static_cast<int32_t>(
        std::count_if(runs.begin(), runs.end(), [](const auto& r) { return r.result == "Win"; }));
}

// How the runs that did not win ended: the battle they lost, or Failed / Stuck.
std::string Cause(const SimulatedRun& run) {
    // Meant for runs that did not win. A lost run is named by its last event; other results stand
    // for themselves.
    return run.result == "Lose" ? run.lastEvent : run.result;
}

std::string Read(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    // Taken right after opening, so an empty file counts as read and a missing one does not. The
    // callers must look at `ok` before they judge the text.
    ok = static_cast<bool>(in);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    // A text that ends in a newline splits into one empty piece too many, which is dropped. Just
    // that one goes: an empty line in the middle stays and is refused by the row checks.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// WriteSimulationReport's cells and the cell numbers in ReadSimulationReport follow this order, so
// a column must be changed in all three. The reader compares the header whole, so a file with
// other columns is refused.
constexpr const char* kRunsHeader =
    "seed,class,chapter,result,days,battles,gold,items,perks,hash,last_day,last_event";
constexpr const char* kHeldHeader = "id,taken,wins,win_rate_when_held,wilson_low,wilson_high";

std::string ReadHeld(const std::filesystem::path& path, std::map<std::string, Held>& held) {
    bool ok = false;
    const auto lines = Lines(Read(path, ok));
    if (!ok) return "cannot read " + path.string();
    if (lines.empty() || lines[0] != kHeldHeader)
        return path.string() + " does not start with " + kHeldHeader;
    for (size_t i = 1; i < lines.size(); ++i) {
        // The rate and the interval in the last three cells must be present but are not parsed,
        // since they follow from the two counts and are worked out anew when the report is
        // written.
        const auto cells = Split(lines[i], ',');
        // A holding of zero runs is refused because later code divides by the count. More wins
        // than runs, or an id listed twice, mean the table cannot have come from HeldCounts.
        Held tally;
        if (cells.size() != 6 || cells[0].empty() || !ToNumber(cells[1], tally.runs) ||
            !ToNumber(cells[2], tally.wins) || tally.runs <= 0 || tally.wins < 0 || tally.wins > tally.runs ||
            held.count(cells[0]))
            return path.string() + " line " + std::to_string(i + 1) + " is no holding: " + lines[i];
        held[cells[0]] = tally;
    }
    return {};
}

}  // namespace

std::string SimulatedRun::Line() const {
    // Fifteen fields separated by tabs, in the order that Parse reads them by position. The texts
    // and ids must hold no tab or newline, and the ids no space.
    return std::to_string(index) + "\t" + std::to_string(seed) + "\t" + std::to_string(classId) + "\t" +
           std::to_string(chapter) + "\t" + result + "\t" + std::to_string(days) + "\t" +
           std::to_string(battles) + "\t" + std::to_string(gold) + "\t" + std::to_string(items) + "\t" +
           std::to_string(perks) + "\t" + hash + "\t" + std::to_string(lastStage) + "\t" + lastEvent + "\t" +
           JoinWords(itemIds) + "\t" + JoinWords(perkIds);
}

bool SimulatedRun::Parse(const std::string& line, SimulatedRun& run) {
    const auto parts = Split(line, '\t');
    // Empty id lists still leave their tabs in the line, so the count is 15 for a run that holds
    // nothing as well.
    if (parts.size() != 15) return false;
    // The numbers go straight into `run`, so after a false result it may be partly filled and must
    // not be used.
    if (!ToNumber(parts[0], run.index) || !ToNumber(parts[1], run.seed) || !ToNumber(parts[2], run.classId) ||
        !ToNumber(parts[3], run.chapter) || !ToNumber(parts[5], run.days) ||
        !ToNumber(parts[6], run.battles) || !ToNumber(parts[7], run.gold) || !ToNumber(parts[8], run.items) ||
        !ToNumber(parts[9], run.perks) || !ToNumber(parts[11], run.lastStage))
        return false;
    run.result = parts[4];
    run.hash = parts[10];
    run.lastEvent = parts[12];
    run.itemIds.clear();
    run.perkIds.clear();
    // Splitting an empty text would give one empty id, so a run without items keeps the cleared
    // list.
    if (!parts[13].empty()) run.itemIds = Split(parts[13], ' ');
    if (!parts[14].empty()) run.perkIds = Split(parts[14], ' ');
    return true;
}

// The Wilson score interval: the range of true win rates that fit the wins seen. Unlike a plain
// rate it stays meaningful for few runs: 5 of 10 gives about 0.237 to 0.763, and 0 of 10 gives 0
// to about 0.278, not a width of zero.
std::pair<double, double> WilsonInterval(int32_t wins, int32_t runs) {
    // Without runs nothing is known, so the whole range is returned, and the divisions by n below
    // are avoided.
    if (runs <= 0) return {0, 1};
    // The normal quantile for a two-sided 95 % interval, the figure the page's headings name.
    constexpr double z = 1.959964;
    const double n = runs;
    const double p = wins / n;
    const double centre = p + z * z / (2 * n);
    const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    const double scale = 1 + z * z / n;
    // At 0 wins or with all won, a bound lies exactly on 0 or 1, and rounding could push it just
    // past; the clamp keeps it a share.
    return {std::max(0.0, (centre - spread) / scale), std::min(1.0, (centre + spread) / scale)};
}

std::string SimulationReport::Setting(const std::string& key) const {
    for (const auto& [name, value] : sweep)
        if (name == key) return value;
    // A missing setting reads as an empty one. MergeSimulationReports relies on this when only one
    // of two folders has a key.
    return {};
}

SimulationReport MakeSimulationReport(std::vector<std::pair<std::string, std::string>> sweep,
                                      std::vector<SimulatedRun> runs) {
    SimulationReport report;
    // The format line must be first, because ReadSimulationReport looks for it there before it
    // trusts the rest.
    report.sweep.emplace_back("report", kReportFormat);
    report.sweep.insert(report.sweep.end(), sweep.begin(), sweep.end());
    // Both tallies read the runs' id lists, so they have to be taken before the runs are moved
    // into the report.
    report.items = HeldCounts(runs, false);
    report.perks = HeldCounts(runs, true);
    report.runs = std::move(runs);
    return report;
}

std::string SimulationSummary(const std::vector<SimulatedRun>& runs) {
    std::ostringstream out;
    out << runs.size() << " runs\n";
    struct Tally {
        int32_t runs = 0;
        int32_t wins = 0;
        int64_t days = 0;
    };
    // An ordered map, so the lines come out by class and then by chapter whatever the order of the
    // runs.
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
        // Day 37 falls in range 3, printed as 30-39. A negative day is set apart before dividing,
        // since integer division would round -5 / 10 to 0 and count it among days 0-9.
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
    // The entries come from a map and so start in name order; the stable sort puts the most
    // frequent first and leaves equal counts by name, which keeps the output the same for the same
    // runs.
    std::stable_sort(ends.begin(), ends.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out << "where runs end, by event:";
    for (const auto& [event, count] : ends) out << " " << event << " " << count << ";";
    out << "\n";
    return out.str();
}

// Example: seeds 1, 2, 3, 7 give "1-3,7". Neighbours in the list are compared, so the runs should
// be in sweep order; the same seeds in another order give another text.
std::string SeedRanges(const std::vector<SimulatedRun>& runs) {
    if (runs.empty()) return "none";
    std::string text;
    size_t from = 0;
    // Goes one step past the last run, where there is no next seed to compare, so that the last
    // range is closed by the same code.
    for (size_t i = 1; i <= runs.size(); ++i) {
        if (i < runs.size() && runs[i].seed == runs[i - 1].seed + 1u) continue;
        if (!text.empty()) text += ",";
        text += std::to_string(runs[from].seed);
        if (i - 1 > from) text += "-" + std::to_string(runs[i - 1].seed);
        from = i;
    }
    return text;
}

std::string ReportPage(const SimulationReport& report) {
    const auto& runs = report.runs;
    SvgWriter svg(kWidth);
    const int32_t wins = Wins(runs);
    const double overall = runs.empty() ? 0 : static_cast<double>(wins) / static_cast<double>(runs.size());
    svg.Text(kWidth / 2.0, 30,
             "clawrun balance: " + std::to_string(runs.size()) + " runs, " + std::to_string(wins) + " won (" +
                 Percent(overall) + ")",
             20, "middle");
    svg.Text(kWidth / 2.0, 52,
             "seeds " + SeedRanges(runs) + " · class " + report.Setting("class") + " · chapter " +
                 report.Setting("chapter") + " · days answered " + report.Setting("run-policy") + " · claw " +
                 report.Setting("claw-policy") + " · " + report.Setting("battles") + " battles",
             12, "middle", "#555");
    svg.Text(kWidth / 2.0, 70, report.Setting("game") + " · tables " + report.Setting("tables"), 11, "middle",
             "#777");
    // The vertical position of the next section. Each section draws from here and moves it down by
    // its own height, so the sections must stay in order.
    double y = 110;

    // 1. Win rate by class, each bar with its count and interval.
    std::map<int32_t, Held> byClass;
    for (const auto& run : runs) {
        auto& tally = byClass[run.classId];
        ++tally.runs;
        if (run.result == "Win") ++tally.wins;
    }
    std::map<int32_t, size_t> classColour;
    // Numbers the classes in id order. The bars and the survival curves both take their colours
    // from here, so a class looks the same in the two charts.
    for (const auto& [classId, _] : byClass) classColour.emplace(classId, classColour.size());
    svg.Open("win-rate-by-class");
    svg.Text(kLeft - 60, y, "Win rate by class, with its 95 % interval", 16);
    // The axis is fitted to the highest interval end, not the highest rate, so that the interval
    // lines stay inside the plot.
    double highest = 0;
    for (const auto& [classId, tally] : byClass)
        highest = std::max(highest, WilsonInterval(tally.wins, tally.runs).second);
    const auto [rateTop, rateStep] = ShareScale(highest);
    Plot rates{y + 30, 200, rateTop};
    ValueAxis(svg, rates, rateStep, Percent, "won");
    {
        // The plot is shared out evenly among the classes, and bars are held to 90 pixels so that
        // a lone class does not fill the page. The 1 avoids dividing by zero when there are no
        // runs.
        const double slot = (kRight - kLeft) / static_cast<double>(std::max<size_t>(1, byClass.size()));
        const double width = std::min(90.0, slot * 0.6);
        double x = kLeft + slot / 2;
        for (const auto& [classId, tally] : byClass) {
            const double rate = static_cast<double>(tally.wins) / tally.runs;
            const auto [low, high] = WilsonInterval(tally.wins, tally.runs);
            svg.Rect(x - width / 2, rates.Y(rate), width, rates.Bottom() - rates.Y(rate),
                     Colour(classColour[classId]));
            svg.Line(x, rates.Y(low), x, rates.Y(high), "#222", 1.5);
            svg.Line(x - 6, rates.Y(low), x + 6, rates.Y(low), "#222", 1.5);
            svg.Line(x - 6, rates.Y(high), x + 6, rates.Y(high), "#222", 1.5);
            svg.Text(x + width / 2 + 4, rates.Y(rate) + 4, Percent(rate), 11);
            svg.Text(x, rates.Bottom() + 16, "class " + std::to_string(classId), 12, "middle");
            svg.Text(x, rates.Bottom() + 31,
                     std::to_string(tally.wins) + " of " + std::to_string(tally.runs) + " won", 11, "middle",
                     "#555");
            x += slot;
        }
    }
    svg.Close();
    y = rates.Bottom() + 70;

    // 2. Runs alive by day, a curve per class.
    int32_t lastDay = 1;
    for (const auto& run : runs) lastDay = std::max({lastDay, run.days, run.lastStage});
    svg.Open("survival-curve");
    svg.Text(kLeft - 60, y, "Runs alive by day, by class (a won run stays alive)", 16);
    Plot alive{y + 30, 220, 1};
    ValueAxis(svg, alive, 0.25, Percent, "alive");
    DayAxis(svg, alive, lastDay, "days played");
    double legendX = kLeft + 10;
    for (const auto& [classId, tally] : byClass) {
        // Two points for each day after the first: one at the share before it and one at the share
        // on it, at the same x, which draws the drop as a vertical line.
        std::vector<std::pair<double, double>> points;
        double previous = 1;
        for (int32_t day = 0; day <= lastDay; ++day) {
            // A run of 3 days counts as alive on days 0, 1 and 2 and is gone from day 3. A won run
            // counts on every day, so the curve ends at the win rate of the class.
            int32_t count = 0;
            for (const auto& run : runs)
                if (run.classId == classId && (run.result == "Win" || run.days > day)) ++count;
            const double share = static_cast<double>(count) / tally.runs;
            const double x = kLeft + (kRight - kLeft) * day / lastDay;
            // Steps: the share holds through a day and drops at its end.
            if (day > 0) points.emplace_back(x, alive.Y(previous));
            points.emplace_back(x, alive.Y(share));
            previous = share;
        }
        svg.Polyline(points, Colour(classColour[classId]));
        const std::string name =
            "class " + std::to_string(classId) + " (" + std::to_string(tally.runs) + " runs)";
        svg.Rect(legendX, alive.Bottom() + 42, 12, 12, Colour(classColour[classId]));
        svg.Text(legendX + 16, alive.Bottom() + 52, name, 11);
        legendX += 30 + 6.5 * static_cast<double>(name.size());
    }
    svg.Close();
    y = alive.Bottom() + 100;

    // 3. Causes of death: the runs that did not win, by the battle (or fault) that ended them and
    // by its day.
    const int32_t binDays = lastDay > 120 ? 10 : 5;
    // These bins serve the run-length chart further down as well. Days go by fives up to day 120,
    // which makes at most 25 bins, and by tens beyond that.
    const size_t bins = static_cast<size_t>(lastDay / binDays + 1);
    std::map<std::string, std::vector<int32_t>> causes;
    for (const auto& run : runs) {
        if (run.result == "Win") continue;
        auto& counts = causes[Cause(run)];
        // Gives a cause its zeros when it is first met; for later runs of the same cause the size
        // is already right and nothing changes.
        counts.resize(bins, 0);
        // A run that ended before day 0 has a negative last stage and is counted in the first bin.
        ++counts[static_cast<size_t>(std::clamp(run.lastStage, 0, lastDay) / binDays)];
    }
    // Copied out of the map so that the causes can be ordered by size: the most frequent comes
    // first in the legend and at the foot of each bar, and equal ones stay in name order.
    std::vector<std::pair<std::string, std::vector<int32_t>>> layers(causes.begin(), causes.end());
    auto total = [](const std::vector<int32_t>& counts) {
        int32_t sum = 0;
        for (int32_t c : counts) sum += c;
        return sum;
    };
    std::stable_sort(layers.begin(), layers.end(),
                     [&](const auto& a, const auto& b) { return total(a.second) > total(b.second); });
    svg.Open("causes-of-death");
    const int32_t lost = static_cast<int32_t>(runs.size()) - wins;
    svg.Text(
        kLeft - 60, y,
        "Causes of death: the " + std::to_string(lost) + " runs that did not win, by battle kind and day",
        16);
    if (layers.empty()) {
        svg.Text(kLeft, y + 30, runs.empty() ? "no runs" : "every run won", 12);
        y += 60;
    } else {
        std::vector<std::string> colours;
        // The offset of 3 keeps the leading causes off the colours that the first three classes
        // have in the charts above.
        for (size_t i = 0; i < layers.size(); ++i) colours.push_back(Colour(i + 3));
        DayHistogram(svg, y + 30, lastDay, binDays, layers, colours, "the day the run ended");
        // 30 for the heading, 180 for the plot height fixed in DayHistogram and 80 for its labels
        // and legend. If that height changes, this step and the one after the run-length chart
        // must change too.
        y += 30 + 180 + 80;
    }
    svg.Close();

    // 4. Run length: days played, won and not won.
    svg.Open("run-length");
    std::vector<int32_t> lengths;
    for (const auto& run : runs) lengths.push_back(run.days);
    // Sorted for the median, which is the upper of the two middle values when the count is even:
    // 3, 5, 8, 9 gives 8.
    std::sort(lengths.begin(), lengths.end());
    double mean = 0;
    for (int32_t days : lengths) mean += days;
    mean = lengths.empty() ? 0 : mean / static_cast<double>(lengths.size());
    svg.Text(kLeft - 60, y,
             "Run length: days played (mean " + Fixed(mean, 1) + ", median " +
                 (lengths.empty() ? std::string("-") : std::to_string(lengths[lengths.size() / 2])) + ")",
             16);
    {
        // The order matters: index 0 takes the won runs and index 1 the others, and the two
        // colours passed to DayHistogram match it.
        std::vector<std::pair<std::string, std::vector<int32_t>>> played{
            {"won", std::vector<int32_t>(bins, 0)}, {"not won", std::vector<int32_t>(bins, 0)}};
        for (const auto& run : runs)
            ++played[run.result == "Win" ? 0 : 1]
                  .second[static_cast<size_t>(std::clamp(run.days, 0, lastDay) / binDays)];
        DayHistogram(svg, y + 30, lastDay, binDays, played, {"#3bb86b", "#b83b3b"}, "days played");
    }
    svg.Close();
    y += 30 + 180 + 80;

    // 5. Items held at the end, ranked by win rate: only those enough runs held, the most winning by
    // the low end of their interval, the least by its high end.
    struct Ranked {
        std::string id;
        Held held;
        double rate, low, high;
    };
    std::vector<Ranked> ranked;
    for (const auto& [id, held] : report.items) {
        // An item held by few runs has an interval too wide to rank by; it is left off the page
        // but still stands in items.csv.
        if (held.runs < kMinimumRanked) continue;
        const auto [low, high] = WilsonInterval(held.wins, held.runs);
        ranked.push_back({id, held, static_cast<double>(held.wins) / held.runs, low, high});
    }
    const size_t unranked = report.items.size() - ranked.size();
    svg.Open("items-by-win-rate");
    svg.Text(kLeft - 60, y, "Items held at the end, ranked by win rate with its 95 % interval", 16);
    svg.Text(kLeft - 60, y + 20,
             std::to_string(ranked.size()) + " items held by at least " + std::to_string(kMinimumRanked) +
                 " runs are ranked; " + std::to_string(unranked) +
                 " held by fewer are not (items.csv lists them). Dashed: all runs, " + Percent(overall) + ".",
             11, "start", "#555");
    y += 40;
    // Starts from the overall rate so that the dashed line for it fits on the scale even when
    // every item lies below.
    double highestItem = overall;
    for (const auto& item : ranked) highestItem = std::max(highestItem, item.high);
    const auto [itemTop, itemStep] = ShareScale(highestItem);
    const double barLeft = 170, barRight = 760;
    // Shares run from left to right here, unlike in Plot. With itemTop 0.4, a share of 0.1 lies at
    // 170 + 590 / 4 = 317.5.
    auto barX = [&](double share) { return barLeft + (barRight - barLeft) * share / itemTop; };
    // Draws one table at the current `y` and moves it past the table, as it captures `y` by
    // reference; a second call therefore lands below the first.
    auto rows = [&](const std::string& heading, const std::vector<Ranked>& list, const char* fill) {
        svg.Text(kLeft - 60, y + 14, heading, 12);
        y += 22;
        const double top = y;
        // The grid is drawn before the bars so that they cover it. Its length comes from the
        // number of rows at 18 pixels each, the same step as the row loop below.
        for (double share = 0; share <= itemTop + 1e-9; share += itemStep) {
            svg.Line(barX(share), top, barX(share), top + 18.0 * static_cast<double>(list.size()), "#ddd");
            svg.Text(barX(share), top + 18.0 * static_cast<double>(list.size()) + 13, Percent(share), 10,
                     "middle");
        }
        for (const auto& item : list) {
            svg.Text(barLeft - 8, y + 12, "item " + item.id, 11, "end");
            svg.Rect(barLeft, y + 2, barX(item.rate) - barLeft, 12, fill);
            svg.Line(barX(item.low), y + 8, barX(item.high), y + 8, "#222", 1.5);
            svg.Text(barRight + 10, y + 12,
                     Percent(item.rate) + " of " + std::to_string(item.held.runs) + " (" + Percent(item.low) +
                         "-" + Percent(item.high) + ")",
                     11);
            y += 18;
        }
        // Drawn after the rows, so the line for the overall rate stays visible across the bars.
        svg.Line(barX(overall), top - 2, barX(overall), y + 2, "#222", 1, true);
        y += 30;
    };
    if (ranked.empty()) {
        svg.Text(kLeft - 60, y + 14, "no item was held by enough runs to be ranked", 12);
        y += 30;
    } else {
        std::vector<Ranked> most = ranked;
        // Sorting by the low end rewards evidence as well as rate: 50 wins of 100 has a low end
        // near 0.40 and 5 of 10 one near 0.24, so the first ranks higher although both won half.
        std::stable_sort(most.begin(), most.end(),
                         [](const auto& a, const auto& b) { return a.low > b.low; });
        most.resize(std::min<size_t>(10, most.size()));
        // Items in the first table are kept out of the second. With 12 ranked items the first
        // shows 10 and the second 2; with 10 or fewer the second is not drawn.
        std::set<std::string> shown;
        for (const auto& item : most) shown.insert(item.id);
        std::vector<Ranked> least;
        for (const auto& item : ranked)
            if (!shown.count(item.id)) least.push_back(item);
        std::stable_sort(least.begin(), least.end(),
                         [](const auto& a, const auto& b) { return a.high < b.high; });
        least.resize(std::min<size_t>(10, least.size()));
        rows("Most winning (by the interval's low end)", most, "#3bb86b");
        if (!least.empty()) rows("Least winning (by the interval's high end)", least, "#b83b3b");
    }
    svg.Close();
    return svg.Page(static_cast<int>(y + 10));
}

std::string WriteSimulationReport(const SimulationReport& report, const std::string& folder) {
    std::error_code ec;
    // The error is not looked at here: a folder that cannot be made shows itself as the first file
    // that cannot be written.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path dir(folder);
    auto write = [&](const char* name, const std::string& text) -> std::string {
        // Binary mode writes the newlines as they are on every platform, as Read takes the bytes
        // unchanged. Files of an earlier report in the folder are overwritten.
        std::ofstream out(dir / name, std::ios::trunc | std::ios::binary);
        // Flushing here brings out a full disk while it can still be reported; the stream's
        // destructor would drop the error.
        if (!out || !(out << text) || !out.flush()) return "cannot write " + (dir / name).string();
        return {};
    };
    std::string sweep;
    for (const auto& [key, value] : report.sweep) sweep += key + ": " + value + "\n";
    // Written from the runs and not from the settings: it names the seeds this folder really
    // holds, which differ from shard to shard. The reader uses it as a check and does not keep it
    // among the settings that must agree.
    sweep += "seeds: " + SeedRanges(report.runs) + "\n";
    std::ostringstream runs;
    runs << kRunsHeader << "\n";
    // Neither the index nor the held ids are written. The reader works out the index from the
    // seed, and the ids live on as counts in items.csv and perks.csv.
    for (const auto& run : report.runs)
        runs << run.seed << "," << run.classId << "," << run.chapter << "," << run.result << "," << run.days
             << "," << run.battles << "," << run.gold << "," << run.items << "," << run.perks << ","
             << run.hash << "," << run.lastStage << "," << run.lastEvent << "\n";
    auto held = [](const std::map<std::string, Held>& counts) {
        std::string text = std::string(kHeldHeader) + "\n";
        for (const auto& [id, tally] : counts) {
            const auto [low, high] = WilsonInterval(tally.wins, tally.runs);
            text += id + "," + std::to_string(tally.runs) + "," + std::to_string(tally.wins) + "," +
                    Fixed(static_cast<double>(tally.wins) / tally.runs, 3) + "," + Fixed(low, 3) + "," +
                    Fixed(high, 3) + "\n";
        }
        return text;
    };
    // All five texts are made before the first file is written. Writing stops at the first
    // failure, and the files already written stay.
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"sweep.txt", sweep},
                                     {"runs.csv", runs.str()},
                                     {"items.csv", held(report.items)},
                                     {"perks.csv", held(report.perks)},
                                     {"report.svg", ReportPage(report)}})
        if (auto failure = write(name, text); !failure.empty()) return failure;
    return {};
}

std::string ReadSimulationReport(const std::string& folder, SimulationReport& report) {
    const std::filesystem::path dir(folder);
    report = {};
    bool ok = false;
    const auto sweepLines = Lines(Read(dir / "sweep.txt", ok));
    if (!ok) return folder + " is no simulation report: it has no sweep.txt";
    std::string seeds;
    for (const auto& line : sweepLines) {
        // Cuts at the first colon and space, so a value may contain the same pair but a key may
        // not.
        const size_t colon = line.find(": ");
        if (colon == std::string::npos) return folder + "/sweep.txt has a line that is no setting: " + line;
        const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
        if (key == "seeds")
            seeds = value;
        else
            report.sweep.emplace_back(key, value);
    }
    if (report.sweep.empty() || report.sweep[0].first != "report" || report.sweep[0].second != kReportFormat)
        return folder + " comes from another version: its sweep.txt starts \"" +
               (sweepLines.empty() ? std::string() : sweepLines[0]) + "\", not \"report: " + kReportFormat +
               "\"";
    // Both are needed to turn each seed back into its place in the sweep, so a folder without them
    // is refused.
    uint32_t firstSeed = 0;
    int32_t sweepRuns = 0;
    if (!ToNumber(report.Setting("first-seed"), firstSeed) ||
        !ToNumber(report.Setting("sweep-runs"), sweepRuns))
        return folder + "/sweep.txt names no first-seed and sweep-runs";

    const auto rows = Lines(Read(dir / "runs.csv", ok));
    if (!ok) return "cannot read " + (dir / "runs.csv").string();
    if (rows.empty() || rows[0] != kRunsHeader)
        return (dir / "runs.csv").string() + " does not start with " + kRunsHeader;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto cells = Split(rows[i], ',');
        SimulatedRun run;
        if (cells.size() != 12 || !ToNumber(cells[0], run.seed) || !ToNumber(cells[1], run.classId) ||
            !ToNumber(cells[2], run.chapter) || cells[3].empty() || !ToNumber(cells[4], run.days) ||
            !ToNumber(cells[5], run.battles) || !ToNumber(cells[6], run.gold) ||
            !ToNumber(cells[7], run.items) || !ToNumber(cells[8], run.perks) || cells[9].empty() ||
            !ToNumber(cells[10], run.lastStage) || cells[11].empty())
            return (dir / "runs.csv").string() + " line " + std::to_string(i + 1) + " is no run: " + rows[i];
        run.result = cells[3];
        run.hash = cells[9];
        run.lastEvent = cells[11];
        // Example: seed 105 in a sweep from 100 has index 5. The difference is unsigned, so it is
        // also right for a sweep whose seeds wrap past the largest one.
        run.index = static_cast<int32_t>(run.seed - firstSeed);
        // One comparison catches both sides: a seed below the first wraps to a huge number, as 99
        // - 100 becomes 4294967295.
        if (run.seed - firstSeed >= static_cast<uint32_t>(sweepRuns))
            return (dir / "runs.csv").string() + " line " + std::to_string(i + 1) + " has seed " +
                   std::to_string(run.seed) + ", outside the sweep's " + std::to_string(sweepRuns) +
                   " runs from seed " + std::to_string(firstSeed);
        report.runs.push_back(std::move(run));
    }
    std::stable_sort(report.runs.begin(), report.runs.end(),
                     [](const auto& a, const auto& b) { return a.index < b.index; });
    // Finds rows lost, added or repeated since the report was written. The rows are sorted by
    // index first, because the seeds line was made from runs in that order.
    if (SeedRanges(report.runs) != seeds)
        return (dir / "runs.csv").string() + " holds seeds " + SeedRanges(report.runs) + ", not the seeds " +
               seeds + " its sweep.txt names";
    if (auto failure = ReadHeld(dir / "items.csv", report.items); !failure.empty()) return failure;
    if (auto failure = ReadHeld(dir / "perks.csv", report.perks); !failure.empty()) return failure;
    return {};
}

std::string MergeSimulationReports(const std::vector<std::string>& folders, SimulationReport& merged) {
    merged = {};
    // Which folder each seed came from, so that an overlap can name both folders.
    std::map<uint32_t, size_t> seedFolder;
    for (size_t f = 0; f < folders.size(); ++f) {
        SimulationReport report;
        if (auto failure = ReadSimulationReport(folders[f], report); !failure.empty()) return failure;
        // The first folder gives the settings, and each later one is compared with it.
        if (f == 0) {
            merged.sweep = report.sweep;
        } else {
            const auto& first = folders[0];
            // Keys of both sides are gathered, so a setting that just one folder has is found too:
            // it reads as empty on the other side and counts as a difference.
            std::set<std::string> keys;
            for (const auto& [key, _] : merged.sweep) keys.insert(key);
            for (const auto& [key, _] : report.sweep) keys.insert(key);
            // The version first, then the tables, then the sweep's own settings.
            std::vector<std::string> order{"report", "game", "tables"};
            for (const auto& key : keys)
                if (std::find(order.begin(), order.end(), key) == order.end()) order.push_back(key);
            // The first difference in this order is the one reported. Other tables or another
            // version are thus named before any setting of the sweep.
            for (const auto& key : order) {
                const std::string mine = report.Setting(key), theirs = merged.Setting(key);
                if (mine == theirs) continue;
                const std::string both =
                    " (" + key + ": " + mine + ") than " + first + " (" + key + ": " + theirs + ")";
                if (key == "report" || key == "game")
                    return folders[f] + " comes from another version" + both;
                if (key == "tables") return folders[f] + " was played on other tables" + both;
                return folders[f] + " is from another sweep" + both;
            }
        }
        // A seed played twice would be counted twice in the win rates and the tallies, so
        // overlapping folders are refused and not merged by dropping one run.
        for (const auto& run : report.runs) {
            if (const auto it = seedFolder.find(run.seed); it != seedFolder.end())
                return folders[f] + " repeats seed " + std::to_string(run.seed) + " of " +
                       folders[it->second] + ": the folders' seeds overlap";
            seedFolder.emplace(run.seed, f);
            merged.runs.push_back(run);
        }
        // Counts are added, and rates and intervals are worked out from the sums later. Averaging
        // the folders' rates would be wrong for shards of different size: 3 of 10 and 9 of 20 make
        // 12 of 30, which is 40 %, not 37.5 %.
        for (const auto& [target, source] :
             {std::pair{&merged.items, &report.items}, std::pair{&merged.perks, &report.perks}})
            for (const auto& [id, held] : *source) {
                (*target)[id].runs += held.runs;
                (*target)[id].wins += held.wins;
            }
    }
    // The folders may be named in any order; sorting by index gives the runs the order that a
    // single sweep would have.
    std::stable_sort(merged.runs.begin(), merged.runs.end(),
                     [](const auto& a, const auto& b) { return a.index < b.index; });
    return {};
}

}  // namespace Game::App
