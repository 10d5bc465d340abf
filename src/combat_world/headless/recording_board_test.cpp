/*
 * Checks the recording board on its own: which lookups succeed, which spawns take a slot, and the
 * exact lines that calls leave in the log. The fixture keeps the log and shares it with the board,
 * so a test can act through the board and then read or clear the same record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat_world/headless/recording_board.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "run/entities/enemy_entity.h"

namespace Game::Headless {
namespace {

// The index picks the board slot that a spawn will use. Health of 0 makes an entity that counts as
// dead.
std::shared_ptr<EnemyEntity> Enemy(int64_t guid, int32_t slot, float health = 10) {
    auto e = std::make_shared<EnemyEntity>(EntityId(guid), Id(10));
    e->index = slot;
    e->StatManager().SetStat({StatType::CurrentHealth, health, EventContext::Empty});
    return e;
}

class RecordingBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so the board is built on a freshly reset loop, and TearDown
        // resets it again for the next test.
        platform::FrameLoop::ResetForTesting();
        board = platform::GameObject::Create("Board")->AddComponent<RecordingBoard>(log);
    }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }

    CallLogPtr log = std::make_shared<CallLog>();
    // Not owned here: the board is a component of its scene object.
    RecordingBoard* board = nullptr;
};

TEST_F(RecordingBoardTest, ServesTheEnemySideAsAContainer) {
    // Nothing in a spawn waits, so slot 1 is filled before the lookups below even though the task
    // is dropped.
    board->SpawnEnemyAsync(Enemy(300000001, 1), {}).Forget();
    struct Case {
        int32_t index;
        const char* error;  // null: found
    };
    // One index below and one above the range, then an empty slot, then the filled one.
    const Case cases[] = {{-1, kIndexOutOfRange}, {6, kIndexOutOfRange}, {0, kEntityNotFound}, {1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto view = board->GetGameWorldEntityAtIndex(c.index);
        auto entity = board->GetEntityAtIndex(c.index);
        if (c.error) {
            EXPECT_EQ(view.Message, std::string(c.error));
            EXPECT_EQ(entity.Message, std::string(c.error));
        } else {
            ASSERT_FALSE(view.IsErr());
            EXPECT_EQ(view.Value, board->FindEnemy(EntityId(300000001)));
            // Compared as IEntity pointers because converting to a base class may change the
            // address.
            EXPECT_EQ(static_cast<IEntity*>(view.Value), entity.Value);
        }
    }
    EXPECT_EQ(board->GetGameWorldEntity(EntityId(300000009)).Message, std::string(kEntityNotFound));
    EXPECT_FALSE(board->GetEntity(EntityId(300000001)).IsErr());
    const auto found = board->FindEnemies({EntityId(300000009), EntityId(300000001)});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], nullptr);
    EXPECT_NE(found[1], nullptr);
    EXPECT_FALSE(board->Clear().IsErr());
    EXPECT_EQ(board->GetGameWorldEntityAtIndex(1).Message, std::string(kEntityNotFound));
}

TEST_F(RecordingBoardTest, PlacesAWaveOnlyOnAnEmptyBoardAndRecordsTheViewsCalls) {
    auto first = Enemy(300000001, 0);
    auto dead = Enemy(300000002, 2, 0);
    auto wave = board->SpawnEnemiesAsync({first, dead}, FormationType::TwoFrontOneBack, {});
    EXPECT_TRUE(wave.IsCompleted());
    EXPECT_NE(board->FindEnemy(first->guid), nullptr);
    EXPECT_EQ(board->FindEnemy(dead->guid), nullptr);  // a dead entity gets no view

    // A living view still stands: the next wave is not placed.
    board->SpawnEnemiesAsync({Enemy(300000003, 1)}, FormationType::TwoFrontOneBack, {}).Forget();
    EXPECT_EQ(board->FindEnemy(EntityId(300000003)), nullptr);

    // A slot outside the board fails that spawn.
    auto outside = board->SpawnEnemyAsync(Enemy(300000004, 6), {});
    // Index 6 is one past the last slot. The error waits in the task and comes out through Result.
    EXPECT_TRUE(outside.IsFaulted());
    EXPECT_ANY_THROW(outside.Result());

    // Drops the earlier spawn and lookup lines, so the expected list starts at ReceiveDamage.
    log->Clear();
    // The second target isn't on the board: it counts towards the 2 but leaves no enemy line.
    board->ReceiveDamage({AttackClip(first->guid, 4, 4, 10, DamageType::Normal),
                          AttackClip(EntityId(300000009), 1, 1, 10, DamageType::Normal)},
                         {});
    board->PlayEnemyAttackAnimationAsync(first->guid, {}).Forget();
    board->PlayEnemyCastSpellAnimationAsync(EntityId(300000009), {}).Forget();
    // This lookup is logged too, hence the FindEnemy line in the expected list.
    auto* view = board->FindEnemy(first->guid);
    view->PlayIntentAnimation(-1);
    view->UpdateTag(EntityTag::Taunt, true);
    const std::vector<std::string> expected = {
        "Board.ReceiveDamage 2",
        "Enemy.TakeDamageAsync 4 300000001",
        "Board.PlayEnemyAttackAnimationAsync 300000001",
        "Enemy.PlayAttackAnimationAsync 300000001",
        "Board.PlayEnemyCastSpellAnimationAsync 300000009",
        "Board.FindEnemy 300000001",
        "Enemy.PlayIntentAnimation -1 300000001",
        "Enemy.UpdateTag 1 on 300000001",
    };
    EXPECT_EQ(log->Calls(), expected);
    EXPECT_EQ(view->Entity(), first);
}

}  // namespace
}  // namespace Game::Headless
