#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/battle_harness.h"

namespace Game::App::Headless {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The word after `key` in a turn line, e.g. the hero's health after "hero".
std::string After(const std::vector<std::string>& words, const std::string& key) {
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == key) return words[i + 1];
    return {};
}

// "claw [a b] claw [] ..." of a turn line, and "grab n items a b" lines, as id lists.
std::vector<std::string> Claws(const std::string& line) {
    std::vector<std::string> claws;
    for (size_t at = line.find(" claw ["); at != std::string::npos; at = line.find(" claw [", at + 1)) {
        const size_t open = at + 7;
        claws.push_back(line.substr(open, line.find(']', open) - open));
    }
    return claws;
}

std::string GrabItems(const std::string& line) {
    const size_t at = line.find(" items");
    return at + 6 < line.size() ? line.substr(at + 7) : std::string();
}

// What the turns of a played battle show, checked against the trace lines before each of them: a
// turn is written before the next round shows the enemies' intents (and so before the player's next
// start of turn), its claws are the grabs (and the claws prepared) since the turn before, and the
// hero's health and block are the values its last stat changes left.
void ExpectTurnLinesMatchTheTrace(const BattleReport& report, const std::string& name) {
    std::vector<std::string> grabs;
    int32_t prepared = 0;
    std::optional<std::string> health, block;
    size_t turns = 0;
    int32_t intentsShownAfterAGrab = 0;
    for (const auto& line : report.trace.Lines()) {
        const auto words = Words(line);
        if (line.starts_with("grab ")) {
            grabs.push_back(GrabItems(line));
        } else if (line.starts_with("clip 17 ")) {  // PrepareGrabber
            ++prepared;
        } else if (line.starts_with("clip 22 ")) {  // ShowEnemiesIntents
            if (!grabs.empty()) ++intentsShownAfterAGrab;
        } else if (line.starts_with("clip 1 ") && words.size() >= 4 && words[words.size() - 2] == "stat") {
            // ChangeStat: "... from <id> <delay> <length> <amount> <final> <target ids> stat <type>"
            size_t from = 0;
            while (from < words.size() && words[from] != "from") ++from;
            const std::string& target = words[from + 6];
            if (target.size() == 9 && target[0] == '2') {  // the player's ids are of kind 2
                if (words.back() == "CurrentHealth") health = words[from + 5];
                if (words.back() == "Block") block = words[from + 5];
            }
        } else if (line.starts_with("turn ")) {
            ++turns;
            const std::string where = name + " turn " + std::to_string(turns);
            EXPECT_EQ(intentsShownAfterAGrab, 0) << where << ": written after the next round began";
            EXPECT_EQ(Claws(line), grabs) << where;
            EXPECT_EQ(static_cast<int32_t>(grabs.size()), prepared) << where;
            ASSERT_TRUE(health && block) << where << ": no stat change of the hero before it";
            EXPECT_EQ(After(words, "hero"), *health) << where;
            EXPECT_EQ(After(words, "block"), *block) << where;
            grabs.clear();
            prepared = 0;
            intentsShownAfterAGrab = 0;
        }
    }
    EXPECT_EQ(turns, static_cast<size_t>(report.turns)) << name;
    EXPECT_EQ(report.turnLines.size(), turns) << name;
}

TEST(TurnLinesTest, EachTurnShowsItsOwnClawsAndTheHeroAtItsEnd) {
    struct Case {
        int32_t battle, classId;
        uint32_t seed;
    };
    // The recorded battle, a battle over several waves, and one whose hero keeps block.
    for (const Case& c : {Case{101, 1, 1}, Case{102, 1, 3}, Case{251, 3, 8}}) {
        BattleOptions options;
        options.battleId = c.battle;
        options.classId = c.classId;
        options.seed = c.seed;
        const BattleReport report = BattleHarness::Play(options);
        const std::string name = "battle " + std::to_string(c.battle);
        ASSERT_NE(report.result, BattleResultKind::SetupFailed) << report.error;
        ExpectTurnLinesMatchTheTrace(report, name);
    }
}

}  // namespace
}  // namespace Game::App::Headless
