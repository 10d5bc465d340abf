/*
 * Checks the arithmetic of base values and keyed modifiers, and the plain switching of the game
 * mode. Both facades keep process-wide state, so the fixture resets them after each test.
 */
#include "meta/progression/game_attributes_api.h"

#include <gtest/gtest.h>

#include "meta/progression/game_modes_api.h"

namespace Game::RetentionLayer::GameAttributes {
namespace {

using Modifier = API::Modifier;

class GameAttributesTest : public ::testing::Test {
protected:
    // Without these resets, a base value, modifier or mode set in one test would still be there in
    // the next.
    void TearDown() override {
        API::ResetForTesting();
        GameModes::API::ResetForTesting();
    }
    // The key decides whether a later modifier replaces this one or stands beside it.
    static Modifier Bonus(float value, const char* key) {
        return Modifier(value, Modifier::AttributeModifierType::BaseAdditive, Modifier::LifeTimeType::None,
                        key);
    }
};

TEST_F(GameAttributesTest, AttributesStartAtZeroAndTakeKeyedModifiers) {
    EXPECT_EQ(API::Get(AttributeType::GoldGainFromCampaign), 0.0f);
    EXPECT_TRUE(API::Set(AttributeType::IdlesTimeLimitBySeconds, 3600));
    EXPECT_TRUE(API::AddModifier(AttributeType::IdlesTimeLimitBySeconds, Bonus(600, "talent_4")));
    // The modifier adds to the base: 3600 + 600 = 4200.
    EXPECT_EQ(API::Get(AttributeType::IdlesTimeLimitBySeconds), 4200.0f);
    // The same key replaces; an identical modifier is refused and changes nothing.
    EXPECT_TRUE(API::AddModifier(AttributeType::IdlesTimeLimitBySeconds, Bonus(900, "talent_4")));
    const auto refused = API::AddModifier(AttributeType::IdlesTimeLimitBySeconds, Bonus(900, "talent_4"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Message, std::optional<std::string>("Cannot add modifier"));
    // Base 3600 plus the replacement 900 gives 4500; had the first 600 stayed it would be 5100,
    // and had the refused one counted, 5400.
    EXPECT_EQ(API::Get(AttributeType::IdlesTimeLimitBySeconds), 4500.0f);
    // A modifier on an untouched attribute creates it at base 0.
    EXPECT_TRUE(API::AddModifier(AttributeType::GoldGainFromIdleRewards, Bonus(0.25f, "talent_1")));
    EXPECT_EQ(API::Get(AttributeType::GoldGainFromIdleRewards), 0.25f);
}

// ChangeMode and SetGameMode write the same field, so either one can undo the other.
TEST_F(GameAttributesTest, TheGameModeStartsAsNoneAndFollowsTheLoadingProcesses) {
    EXPECT_EQ(GameModes::API::GetGameMode(), GameModes::GameMode::None);
    GameModes::API::ChangeMode(GameModes::GameMode::Campaign);
    EXPECT_EQ(GameModes::API::GetGameMode(), GameModes::GameMode::Campaign);
    GameModes::API::SetGameMode(GameModes::GameMode::None);  // back to the main menu mid-run
    EXPECT_EQ(GameModes::API::GetGameMode(), GameModes::GameMode::None);
}

}  // namespace
}  // namespace Game::RetentionLayer::GameAttributes
