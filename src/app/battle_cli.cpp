/*
 * Plays battles through BattleHarness from command-line options and prints the outcome as text.
 * RunBattleCli reads the options into a BattleCommand, hands a battle with a window or screenshot
 * to RunPresentedBattle, and otherwise loads the tables, checks the options and calls PlayOne or
 * PlayMany. While PlayOne's battle runs, a frame watcher collects item names and maximum health,
 * which ReadableTurnLine later needs to reword the harness's turn lines. Played battles end with
 * exit code 0, or 3 if one was stuck; setup, option and trace-writing failures give 1.
 */
#include "app/battle_cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/presented_battle_cli.h"
#include "app/register_all_bindings.h"
#include "platform/frame_loop.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"

namespace Game::App {
namespace {

using namespace Game::App::Headless;

// Reads the harness's turn line left to right.
class Cursor {
public:
    // Holds only a view, so the text must outlive the cursor and each view it hands out.
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }
    // The next word when it is `word`, taken.
    bool Word(std::string_view word) {
        // A mismatch leaves the word untaken, so callers can probe for optional parts and then try
        // the next kind.
        SkipBlanks();
        const auto rest = text_.substr(at_);
        if (rest.substr(0, word.size()) != word) return false;
        // The match must end at a blank or at the end of the text: "claw" is not taken from
        // "claws".
        if (rest.size() > word.size() && rest[word.size()] != ' ') return false;
        at_ += word.size();
        return true;
    }
    std::optional<std::string_view> Token() {
        SkipBlanks();
        // Without a further blank, find gives npos and min turns it into the end of the text.
        // Brackets do not end a token, so "12 (x)" needs its blank for the two parts to be read
        // separately.
        const size_t end = std::min(text_.find(' ', at_), text_.size());
        if (end == at_) return std::nullopt;
        const auto token = text_.substr(at_, end - at_);
        at_ = end;
        return token;
    }
    // What stands between `open` and `close`, both taken.
    std::optional<std::string_view> Enclosed(char open, char close) {
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != open) return std::nullopt;
        // The first closing character ends the part, so nesting is not followed. If there is none,
        // the position stays at the opening one.
        const size_t end = text_.find(close, at_ + 1);
        if (end == std::string_view::npos) return std::nullopt;
        const auto inside = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        return inside;
    }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    std::string_view text_;
    size_t at_ = 0;
};

// Runs of blanks count as one separator, and blank text gives an empty list. The parts are views
// into the caller's text.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> parts;
    Cursor cursor(text);
    while (const auto token = cursor.Token()) parts.push_back(*token);
    return parts;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "") + parts[i];
    return text;
}

// An id counts as a number only if from_chars consumes all of it. With 42 known as "dagger", "42"
// gives "dagger (42)"; an unknown or non-numeric id such as "42x" gives "item (42x)".
std::string ItemName(std::string_view entityId, const TurnNames& names) {
    int64_t id = 0;
    const auto [at, error] = std::from_chars(entityId.data(), entityId.data() + entityId.size(), id);
    const bool whole = error == std::errc() && at == entityId.data() + entityId.size();
    const auto found = whole ? names.itemConfigIds.find(id) : names.itemConfigIds.end();
    const std::string config = found == names.itemConfigIds.end() ? std::string("item") : found->second;
    return config + " (" + std::string(entityId) + ")";
}

// Rounds up as Shown does for current health, so both sides of "42/80" follow the same rule.
std::string MaxHealthText(float value) {
    return std::to_string(static_cast<int64_t>(std::ceil(value)));
}

// A stat as the HUD shows it: health in whole points rounded up (as its bar reads), block in whole
// points rounded down (as its badge reads). A token that is not a number comes back as it is.
std::string Shown(std::string_view token, bool roundUp) {
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(token);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, because strtod stopping at the start would look like a full
    // parse. "inf" and "nan" do parse but have no integer value to cast to. Otherwise "41.2"
    // becomes 42 as health, and "5.9" becomes 5 as block.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return text;
    return std::to_string(static_cast<int64_t>(roundUp ? std::ceil(value) : std::floor(value)));
}

// The pool's items and the hero's maximum health, watched every frame while a battle plays.
struct TurnNamesWatch {
    TurnNames names;
    // Distinct values, compared exactly; Finish looks at how many there are.
    std::set<float> maxHealthSeen;
    platform::Subscription frames;

    // Runs once per frame, so items that leave the hand later are still known by name. The first
    // config id noted for a guid stays, as try_emplace does not overwrite. Combat data and player
    // are each skipped while null.
    void Note(const BaseGameplayModeData& run) {
        if (run.combatData)
            for (const auto& item : run.combatData->hand)
                if (item) names.itemConfigIds.try_emplace(item->guid.value, item->configId.ToString());
        if (run.player) {
            const auto& stats = run.player->StatManager().Stats();
            // A copy: reading the live stat would refresh its cache outside the game's own order.
            if (const auto found = stats.find(StatType::MaxHealth); found != stats.end())
                maxHealthSeen.insert(Stat(found->second).Value());
        }
    }
    // Drops the frame subscription first, as its callback points at the run. A maximum is passed
    // on only if it held one value throughout: after both 80 and 90 were seen, no single figure
    // would suit all turn lines, so they show health alone.
    void Finish() {
        frames = {};
        if (maxHealthSeen.size() == 1) names.heroMaxHealth = *maxHealthSeen.begin();
    }
};

int PlayOne(const BattleCommand& command) {
    // A copy, because the hook set below belongs to this battle and the command is const.
    BattleOptions options = command.options;
    TurnNamesWatch watch;
    if (!command.quiet) {
        // The run exists only once the harness has made it, so the subscription waits for this
        // hook. Both lambdas refer to the local watch, which therefore has to outlive Play.
        options.beforeRun = [&watch](BaseGameplayModeData& run) {
            watch.frames = platform::FrameLoop::Main().On(platform::FramePhase::LastStage,
                                                          [&watch, at = &run] { watch.Note(*at); });
        };
    }
    const BattleReport report = BattleHarness::Play(options);
    // The run the watch reads is gone with the battle.
    watch.Finish();
    if (report.result == BattleResultKind::SetupFailed) {
        std::cerr << "clawrun: " << report.error << "\n";
        return 1;
    }
    if (!command.quiet) {
        std::cout << kTurnLegend << "\n";
        for (const auto& line : report.turnLines) std::cout << ReadableTurnLine(line, watch.names) << "\n";
    }
    std::cout << report.ResultLine() << "\n";
    if (!command.traceFile.empty()) {
        // Binary mode writes the trace's bytes as they are, with no line-end translation on
        // Windows.
        std::ofstream out(command.traceFile, std::ios::binary);
        out << report.trace.Text();
        // A file that could not be opened is caught here too, since writing to a failed stream
        // leaves it failed.
        if (!out) {
            std::cerr << "clawrun: cannot write " << command.traceFile << "\n";
            return 1;
        }
    }
    return report.result == BattleResultKind::Stuck ? 3 : 0;
}

int PlayMany(const BattleCommand& command) {
    std::vector<int32_t> battles;
    if (command.battleGiven)
        battles.push_back(command.options.battleId);
    else
        battles = BattleHarness::BattleIds();
    int32_t played = 0, wins = 0, turns = 0;
    double game = 0, wall = 0;
    bool stuck = false;
    // One battle per seed; without --battle the table's rows take their turns.
    for (int32_t n = 0; n < command.battles; ++n) {
        BattleOptions options = command.options;
        // With three table rows and a first seed of 10, n = 4 plays row index 1 with seed 14.
        options.battleId = battles[static_cast<size_t>(n) % battles.size()];
        options.seed = command.options.seed + static_cast<uint32_t>(n);
        const BattleReport report = BattleHarness::Play(options);
        // A setup failure ends the whole series without the summary line, whereas a stuck battle
        // is counted and the series goes on.
        if (report.result == BattleResultKind::SetupFailed) {
            std::cerr << "clawrun: " << report.error << "\n";
            return 1;
        }
        std::cout << "battle " << options.battleId << " seed " << options.seed << ": " << report.ResultLine()
                  << "\n";
        ++played;
        wins += report.result == BattleResultKind::Win ? 1 : 0;
        turns += report.turns;
        game += report.gameSeconds;
        wall += report.wallSeconds;
        stuck = stuck || report.result == BattleResultKind::Stuck;
    }
    char line[200];
    // The tests for zero keep the divisions defined when no battle was played or no wall time was
    // measured. The last figure is game time over wall time: 600 s played in 4 s reads "150x real
    // time".
    std::snprintf(line, sizeof line,
                  "%d battles: win rate %.1f%%, mean turns %.2f, %.2f battles per second, %.0fx real time",
                  played, played ? 100.0 * wins / played : 0.0,
                  played ? static_cast<double>(turns) / played : 0.0, wall > 0 ? played / wall : 0.0,
                  wall > 0 ? game / wall : 0.0);
    std::cout << line << "\n";
    return stuck ? 3 : 0;
}

}  // namespace

BattleCommand ReadBattleCommand(const CommandLine& line) {
    BattleCommand command;
    BattleOptions& options = command.options;
    // The mode decides which options are read: a series leaves the trace, quiet, window,
    // screenshot and frames fields at their defaults.
    command.many = line.Mode() == "--battles";
    if (command.many) {
        command.battles = static_cast<int32_t>(line.Whole("--battles", 1));
    } else {
        command.traceFile = line.Text("--trace");
        command.quiet = line.Has("--quiet");
        command.window = line.Has("--window");
        command.screenshot = line.Text("--screenshot");
        command.frames = line.Whole("--frames", -1);
    }
    command.battleGiven = line.Has("--battle");
    // Here and below, the present value is passed as the fallback, so the defaults live in
    // BattleOptions alone.
    options.battleId = static_cast<int32_t>(line.Whole("--battle", options.battleId));
    options.classId = static_cast<int32_t>(line.Whole("--class", options.classId));
    options.seed = static_cast<uint32_t>(line.Whole("--seed", options.seed));
    options.engineSeed = static_cast<uint32_t>(line.Whole("--engine-seed", options.engineSeed));
    options.stage = static_cast<int32_t>(line.Whole("--stage", options.stage));
    options.chapter = static_cast<int32_t>(line.Whole("--chapter", options.chapter));
    // A policy name that does not parse keeps the default policy and raises no error.
    options.policy = ParsePolicy(line.Text("--policy", PolicyName(options.policy))).value_or(options.policy);
    return command;
}

int RunBattleCli(const CommandLine& line) {
    const BattleCommand command = ReadBattleCommand(line);
    // This path returns before the bindings and tables are set up below.
    if (command.window || !command.screenshot.empty()) {
        PresentedBattle presented;
        presented.battle = command;
        presented.window = command.window;
        presented.screenshot = command.screenshot;
        presented.frames = command.frames;
        presented.mode = "--battle";
        return RunPresentedBattle(presented);
    }
    RegisterAllBindings();
    if (auto error = BattleHarness::LoadTables(); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return 1;
    }
    if (auto error = BattleHarness::CheckOptions(command.options); !error.empty()) {
        // Without --battle, an error mentioning Configuration/Battle is let through, since the
        // user did not choose that id and PlayMany takes its ids from the table. The test reads
        // the message text, so rewording that message changes which errors stop here.
        if (command.battleGiven || error.find("Configuration/Battle") == std::string::npos) {
            std::cerr << "clawrun: " << error << "\n";
            return 1;
        }
    }
    const int code = command.many ? PlayMany(command) : PlayOne(command);
    // The quit path runs after the battles whatever their exit code, which is why the code is held
    // until then.
    platform::FrameLoop::Main().RunQuitPath();
    return code;
}

// Parses strictly in the order turn, wave, hero, claws, enemies, and gives the line back unchanged
// at the first thing that does not fit. With a maximum of 80 and no known items, "turn 2 wave 1
// hero 41.2 block 3 claw [7] enemy 12 (slime) 8.5 intents [hit]" becomes "turn 2, wave 1: hero
// 42/80 hp, block 3; claw 1 took item (7); enemy slime (12) 9 hp, played hit".
std::string ReadableTurnLine(std::string_view harnessLine, const TurnNames& names) {
    Cursor cursor(harnessLine);
    const std::string asItIs(harnessLine);
    if (!cursor.Word("turn")) return asItIs;
    const auto turn = cursor.Token();
    if (!turn || !cursor.Word("wave")) return asItIs;
    const auto wave = cursor.Token();
    if (!wave) return asItIs;
    std::string text = "turn " + std::string(*turn) + ", wave " + std::string(*wave) + ":";
    std::vector<std::string> parts;
    if (cursor.Word("hero")) {
        const auto health = cursor.Token();
        if (!health || !cursor.Word("block")) return asItIs;
        const auto block = cursor.Token();
        if (!block) return asItIs;
        parts.push_back("hero " + Shown(*health, true) +
                        (names.heroMaxHealth ? "/" + MaxHealthText(*names.heroMaxHealth) : std::string()) +
                        " hp, block " + Shown(*block, false));
    }
    // Claws carry no number in the harness line; they are counted from 1 in the order they appear.
    for (int claw = 1; cursor.Word("claw"); ++claw) {
        const auto ids = cursor.Enclosed('[', ']');
        if (!ids) return asItIs;
        std::vector<std::string> items;
        for (const auto id : SplitBlanks(*ids)) items.push_back(ItemName(id, names));
        parts.push_back("claw " + std::to_string(claw) + " took " +
                        (items.empty() ? "nothing" : Joined(items)));
    }
    while (cursor.Word("enemy")) {
        const auto entity = cursor.Token();
        const auto config = cursor.Enclosed('(', ')');
        const auto health = cursor.Token();
        if (!entity || !config || !health || !cursor.Word("intents")) return asItIs;
        const auto intents = cursor.Enclosed('[', ']');
        if (!intents) return asItIs;
        std::vector<std::string> played;
        for (const auto intent : SplitBlanks(*intents)) played.emplace_back(intent);
        parts.push_back("enemy " + std::string(*config) + " (" + std::string(*entity) + ") " +
                        Shown(*health, true) + " hp, played " +
                        (played.empty() ? "nothing" : Joined(played)));
    }
    // Leftover text means a part this parser does not know, and a partial rewording would silently
    // drop it.
    if (!cursor.AtEnd()) return asItIs;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "; " : " ") + parts[i];
    return text;
}

}  // namespace Game::App
