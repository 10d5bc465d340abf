/*
 * Checks that the controller reads the live run model: which passives it lists and in what order,
 * that its references are the model's own, and what it does without a player. The fixture builds a
 * run with a bare player, and Put writes passives straight into that player's table. Each test
 * makes its controller first and changes the run afterwards, so a value cached at construction
 * would show up as a failure.
 */
#include "run/player_record_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

class PlayerRecordControllerTest : public Testing::EntityFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before the player is made, since the entities here are built
        // on what it prepares.
        EntityFixture::SetUp();
        data = std::make_shared<BaseGameplayModeData>();
        data->player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                      Categories::None, std::vector<int32_t>{});
    }
    // A passive straight into the player's table at `priority`, under `key`.
    std::shared_ptr<Passive> Put(PassiveType type, int32_t priority, const std::string& key, int32_t configId,
                                 int32_t stacks) {
        auto passive = std::make_shared<Passive>(StackManager(), 0, type, configId, key);
        passive->stackManager.CurrentStack = stacks;
        // Both levels of the table are created on demand by operator[], so the order of the calls
        // to Put is also the order in which levels are first filled.
        data->player->PassiveManager().passiveByTypes[type][priority].insert_or_assign(key, passive);
        return passive;
    }

    std::shared_ptr<BaseGameplayModeData> data;
};

using Pairs = std::vector<IRecordController::PassivePair>;

TEST_F(PlayerRecordControllerTest, PerksAndCursesAreNewPairsInTableOrder) {
    PlayerRecordController controller(data);
    EXPECT_EQ(controller.PlayerID(), 1);
    // Nothing has been put in the table yet, so this covers a type without an entry.
    EXPECT_TRUE(controller.Curses().empty());

    auto first = Put(PassiveType::Perk, 5, "perk_1003", 1003, 2);
    Put(PassiveType::Perk, 5, "perk_1010", 1010, 1);
    Put(PassiveType::Perk, 5, "perk_logic_only", -1, 4);    // no record: not listed
    // Level 0 comes out after level 5 because it was filled later; a table sorted by number would
    // put it first and fail the comparison below.
    Put(PassiveType::Perk, 0, "perk_1003_again", 1003, 3);  // a later level, filled last
    Put(PassiveType::Curse, 0, "curse_2001", 2001, 1);
    Put(PassiveType::Buff, 0, "buff_201", 201, 1);  // another type

    const Pairs before = controller.Perks();
    EXPECT_EQ(before, (Pairs{{1003, 2}, {1010, 1}, {1003, 3}}));
    EXPECT_EQ(controller.Curses(), (Pairs{{2001, 1}}));

    // The passive is shared with the table, so the change reaches the next read but not the list
    // already returned.
    first->stackManager.CurrentStack = 6;
    EXPECT_EQ(before[0].second, 2);  // the first read keeps what it saw
    EXPECT_EQ(controller.Perks(), (Pairs{{1003, 6}, {1010, 1}, {1003, 3}}));
}

TEST_F(PlayerRecordControllerTest, ReadsTheRunModelWhenAsked) {
    PlayerRecordController controller(data);
    data->player->StatManager().SetStat({StatType::MaxHealth, 40, EventContext()});
    data->player->Inventory().AddCurrency(CurrencyType::Coin, 7);
    auto item = NewItem(1);
    EXPECT_FALSE(data->player->Inventory().AddItem(item).IsErr());
    data->bonusPlayerData.equipmentModels.push_back({1201, RetentionLayer::EquipmentRarity(3), 5});

    // Addresses are compared, not values: the result has to be the model's own map.
    EXPECT_EQ(&controller.Stats(), &data->player->StatManager().Stats());
    EXPECT_EQ(controller.Stats().count(StatType::MaxHealth), 1u);
    EXPECT_EQ(controller.Currencies().at(CurrencyType::Coin), 7);
    EXPECT_EQ(controller.Items(), (std::vector<std::shared_ptr<ItemEntity>>{item}));
    ASSERT_EQ(controller.Equipments().size(), 1u);
    EXPECT_EQ(controller.Equipments()[0].ToString(), "1201~3~5");

    // A player replaced after construction is the one read.
    data->player = std::make_shared<PlayerEntity>(EntityId(200000002), Id(1), Categories::None,
                                                  Categories::None, std::vector<int32_t>{});
    // The item added above belonged to the first player, so an empty list shows that the new one
    // is read.
    EXPECT_TRUE(controller.Items().empty());
    EXPECT_EQ(&controller.Currencies(), &data->player->Inventory().Currencies());
}

// A run read from a damaged save may have no hero: every reader of the player says so.
TEST_F(PlayerRecordControllerTest, WithoutAPlayerEveryReaderFailsWithAnError) {
    data->player.reset();
    PlayerRecordController records(data);
    const std::vector<std::function<void()>> readers = {
        [&] { (void)records.Stats(); },  [&] { (void)records.Perks(); },      [&] { (void)records.Items(); },
        [&] { (void)records.Curses(); }, [&] { (void)records.Currencies(); },
    };
    for (const auto& read : readers) {
        try {
            read();
            // Reached only if the reader returned normally, which would otherwise let the test
            // pass in silence.
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Message(), "The run has no player to show.");
        }
    }
    // Equipment is kept on the run, so this read works with the player gone.
    EXPECT_TRUE(records.Equipments().empty());
}

}  // namespace
}  // namespace Game
