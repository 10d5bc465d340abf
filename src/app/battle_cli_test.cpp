#include "app/battle_cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::App {
namespace {

TEST(BattleCli, TurnLinesReadInWords) {
    TurnNames names;
    names.itemConfigIds = {{100000017, "1108"}, {100000012, "1020"}};
    names.heroMaxHealth = 230;
    TurnNames unnamed;
    struct Case {
        std::string harness;
        const TurnNames* names;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"turn 2 wave 1 hero 223 block 5 claw [100000017] enemy 300000021 (1006) 4 intents [Intent_101]",
         &names,
         "turn 2, wave 1: hero 223/230 hp, block 5; claw 1 took 1108 (100000017); enemy 1006 (300000021) 4 "
         "hp, "
         "played Intent_101"},
        // Several claws, one empty; an item the pool was never seen holding; two enemies, one idle.
        {"turn 1 wave 2 hero 230 block 0 claw [] claw [100000017 100000012 100000099] enemy 300000019 (1003) "
         "46 "
         "intents [Intent_102 Intent_130] enemy 300000020 (1002) 0 intents []",
         &names,
         "turn 1, wave 2: hero 230/230 hp, block 0; claw 1 took nothing; claw 2 took 1108 (100000017), 1020 "
         "(100000012), item (100000099); enemy 1003 (300000019) 46 hp, played Intent_102, Intent_130; enemy "
         "1002 "
         "(300000020) 0 hp, played nothing"},
        // Without the maximum and the items' ids, what the line holds is still named; stats read
        // as the HUD shows them (health rounded up, block down).
        {"turn 5 wave 1 hero 209.5 block 36.0000038 claw [100000016] enemy 300000020 (1002) 0.25 intents []",
         &unnamed,
         "turn 5, wave 1: hero 210 hp, block 36; claw 1 took item (100000016); enemy 1002 (300000020) 1 hp, "
         "played nothing"},
        {"turn 3 wave 1", &names, "turn 3, wave 1:"},
        // A line of another shape is printed as it is.
        {"turn 3 wave 1 hero 5 block", &names, "turn 3 wave 1 hero 5 block"},
        {"turn 3 wave 1 claw [1 2", &names, "turn 3 wave 1 claw [1 2"},
        {"turn 3 wave 1 hero 5 block 0 mana 4", &names, "turn 3 wave 1 hero 5 block 0 mana 4"},
        {"grab 1 items [1]", &names, "grab 1 items [1]"},
        {"", &names, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadableTurnLine(c.harness, *c.names), c.printed) << c.harness;
}

// The battle modes read what their rows give, defaults where nothing is given.
TEST(BattleCli, ReadsItsOptions) {
    CommandLine line(std::span<const Option>(), "--battle");
    line.Set("--battle", "102");
    line.Set("--seed", "4294967295");
    line.Set("--policy", "none");
    line.Set("--quiet", "");
    const BattleCommand command = ReadBattleCommand(line);
    EXPECT_FALSE(command.many);
    EXPECT_TRUE(command.battleGiven);
    EXPECT_TRUE(command.quiet);
    EXPECT_EQ(command.options.battleId, 102);
    EXPECT_EQ(command.options.seed, 4294967295u);
    EXPECT_EQ(command.options.classId, 1);
    EXPECT_EQ(command.options.policy, Headless::PolicyKind::None);

    CommandLine many(std::span<const Option>(), "--battles");
    many.Set("--battles", "3");
    const BattleCommand played = ReadBattleCommand(many);
    EXPECT_TRUE(played.many);
    EXPECT_FALSE(played.battleGiven);
    EXPECT_EQ(played.battles, 3);
    EXPECT_EQ(played.options.policy, Headless::PolicyKind::Highest);
}

}  // namespace
}  // namespace Game::App
