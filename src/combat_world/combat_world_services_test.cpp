/*
 * Checks that the world's services reach the right scene object, in a headless world whose log
 * records calls as text. The fixture places one enemy and then clears the log, so a test starts
 * with an empty record. Expected calls are compared in order through Calls(), and logged errors
 * are read from the captured console. The last test uses no world: it installs the config tables
 * from the data folder and resets the loader when it is done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat_world/headless/recording_combat_world_presentation.h"
#include "combat_world/testing/world_test_support.h"
#include "config/loader/loader.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/rect_transform.h"
#include "run/entities/player_entity.h"

namespace Game {
namespace {

// Divided by 100000000 these give 2 and 3, which KindOf reads as Player and Enemy.
constexpr int64_t kHero = 200000001;
constexpr int64_t kEnemy = 300000001;

class CombatWorldServicesTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The recorder writes to the built world's own log, so it is created in this callback,
        // where that log is at hand. Sharing one log puts drawing calls and HUD calls into a
        // single ordered list.
        Build(Headless::HeadlessWorldBuilder().WithSettings(
            [this](CombatWorldSettings& settings, Headless::HeadlessWorld& built) {
                presentation = std::make_shared<Headless::RecordingCombatWorldPresentation>(built.log);
                settings.presentation = presentation;
            }));
        BuildInitialized();
        // Has to follow the build, since the enemy stands on the built scene's board.
        scene->board->PlaceEnemy(0, EntityId(kEnemy), {1, 2});
        scene->log->Clear();
    }
    // The calls made, without the board's look-ups.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the text. Without this filter a hit
        // on an enemy would list the board's look-up beside the drawing call.
        for (const std::string& call : scene->log->Calls())
            if (call.rfind("Board.GetGameWorldEntity", 0) != 0) out.push_back(call);
        return out;
    }

    std::shared_ptr<Headless::RecordingCombatWorldPresentation> presentation;
    // As a member it captures from before SetUp on, so the fixture's tests ask whether a message
    // is contained and do not count messages.
    platform::ConsoleCapture console;
};

TEST_F(CombatWorldServicesTest, AnIdsKindPicksItsContainer) {
    struct Case {
        int64_t id;
        EntityType kind;
    };
    // The last two ids sit on either side of a boundary: 399999999 / 100000000 is 3, still Enemy,
    // while 400000000 gives 4, Resource.
    for (const Case& c : std::vector<Case>{{-1, EntityType::None},
                                           {100000005, EntityType::Item},
                                           {kHero, EntityType::Player},
                                           {kEnemy, EntityType::Enemy},
                                           {399999999, EntityType::Enemy},
                                           {400000000, EntityType::Resource}})
        EXPECT_EQ(CombatWorld::KindOf(EntityId(c.id)), c.kind) << c.id;

    IEntityContainer& heroSide = scene->hud->PlayerInformation();
    // The addresses are compared, so it must be the very same object. The cast to the common base
    // matters because a base subobject can have a different address from the whole object.
    EXPECT_EQ(&world().GetContainer(EntityType::Enemy), static_cast<IEntityContainer*>(scene->board));
    for (EntityType kind : {EntityType::None, EntityType::Item, EntityType::Player, EntityType::Resource})
        EXPECT_EQ(&world().GetContainer(kind), &heroSide);

    IGameWorldEntity* view = nullptr;
    // The empty id and any hero id reach the panel; the hero side always answers the hero.
    EXPECT_TRUE(world().TryGetGameWorldEntity(EntityId::Empty, view));
    EXPECT_EQ(view, static_cast<IGameWorldEntity*>(&scene->hud->PlayerPanel()));
    // An enemy id is passed with the kind Player here: the kind given must win over the one in the
    // id.
    EXPECT_TRUE(world().TryGetGameWorldEntity(EntityId(kEnemy), EntityType::Player, view));
    EXPECT_EQ(view, static_cast<IGameWorldEntity*>(&scene->hud->PlayerPanel()));
    EXPECT_TRUE(world().TryGetGameWorldEntity(EntityId(kEnemy), view));
    EXPECT_EQ(view, scene->board->FindEnemy(EntityId(kEnemy)));

    // The view still points to the enemy from the step before, so the null check that follows
    // proves that a failed look-up clears it.
    EXPECT_FALSE(world().TryGetGameWorldEntity(EntityId(kEnemy + 1), view));
    EXPECT_EQ(view, nullptr);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, kEntityNotFound));
}

TEST_F(CombatWorldServicesTest, AHitDrawsDamageFromOneTrueDamageAndOtherwiseTheNullifiedHit) {
    struct Case {
        int64_t target;
        int32_t trueDamage;
        std::string call;
    };
    const std::string h = std::to_string(kHero), e = std::to_string(kEnemy);
    // 1 and 0 lie on either side of the damage threshold. A nullified hit is logged without an
    // amount, so its text ends with the id. The id -1 has the kind None, which leads to the player
    // panel, so that hit is drawn there and not dropped.
    for (const Case& c : std::vector<Case>{
             {kHero, 1, "Presentation.EntityTakeDamageAsync Player " + h + " 1"},
             {kHero, 0, "Presentation.EntityInvincibleAsync Player " + h},
             {kEnemy, 4, "Presentation.EntityTakeDamageAsync Enemy " + e + " 4"},
             {kEnemy, 0, "Presentation.EntityInvincibleAsync Enemy " + e},
             {-1, 2, "Presentation.EntityTakeDamageAsync None -1 2"},
         }) {
        scene->log->Clear();
        auto hit = world().ExecuteMeleeAttackAsync(
            AttackClip(EntityId(c.target), c.trueDamage, c.trueDamage, 10.0f, DamageType::Normal));
        // No frame is run before this check: the task has to be complete when the call returns.
        EXPECT_TRUE(hit.IsCompletedSuccessfully());
        EXPECT_EQ(Calls(), std::vector<std::string>{c.call});
    }
    scene->log->Clear();
    // This id has the kind Enemy but was never placed, so the hit succeeds without drawing
    // anything.
    auto missing =
        world().ExecuteMeleeAttackAsync(AttackClip(EntityId(kEnemy + 1), 3, 3, 10.0f, DamageType::Normal));
    EXPECT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(CombatWorldServicesTest, ForwardsRunUnderTheCallersTokenOnlyForTheCall) {
    // Makes the HUD's calls last some frames, so the cancel below comes while the chest task is
    // under way.
    scene->hud->frames = 2;
    platform::CancellationTokenSource later;
    auto chest = world().ShowUIChestAfterCombat(true, later.Token());
    // The call has already returned, so this cancel must not reach the task it started.
    later.Cancel();
    RunUntil(chest);
    EXPECT_TRUE(chest.IsCompletedSuccessfully());

    platform::CancellationTokenSource before;
    before.Cancel();
    // An already cancelled token does cancel the task, yet the HUD is still called, which is why
    // its line is in the expected list.
    auto warning = world().ActiveWarningEnemy(BattleDifficulty::Elite, before.Token());
    RunUntil(warning);
    EXPECT_TRUE(warning.IsCanceled());

    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Hud.ShowChestPanelAsync on", "Hud.WarningEnemyAsync Elite"}));
    EXPECT_TRUE(world().TriggerSpellAsync(3).IsCompletedSuccessfully());
}

TEST_F(CombatWorldServicesTest, AnItemSpriteRepaintsOnlyAPooledView) {
    auto item = std::make_shared<ItemEntity>();
    item->guid = EntityId(100000007);
    item->temporaryData = std::make_unique<ItemTemporaryData>();
    item->temporaryData->spriteKey = "icon_item_7";
    // The item has no view in the pool yet: the update still succeeds, and only the console shows
    // the failed look-up.
    EXPECT_TRUE(world().UpdateItemSpriteAsync(item).IsCompletedSuccessfully());
    EXPECT_TRUE(
        console.Contains(platform::ConsoleLevel::Error, "Item with guid 100000007 not found in the pool."));
    // Spawning gives the item its view. The log is cleared afterwards, so that only the repaint is
    // compared.
    auto spawn = machine().SpawnItemsIntoPoolAsync({item}, {});
    RunUntil(spawn);
    scene->log->Clear();
    EXPECT_TRUE(world().UpdateItemSpriteAsync(item).IsCompletedSuccessfully());
    EXPECT_EQ(Calls(), std::vector<std::string>{"PoolItem.UpdateSprite 100000007 icon_item_7"});
}

TEST_F(CombatWorldServicesTest, ThePortraitServicesGoThroughThePlayerPanel) {
    EXPECT_EQ(world().GetPlayerPortraitPosition(), (platform::Vector3{0, 0, 0}));
    platform::RectTransform* portrait = platform::AsRect(platform::CreateUiObject("Portrait", scene->root));
    // Placed off the origin, so that its position cannot be mistaken for the zero vector answered
    // while there was no portrait.
    portrait->SetPosition({3, 4, 0});
    scene->hud->PlayerPanel().portrait = portrait;
    EXPECT_EQ(world().GetPlayerPortraitPosition(), (platform::Vector3{3, 4, 0}));
    auto reward = world().ActivePlayerPortraitGetReward();
    RunUntil(reward);
    world().OnClickPlayerInventory();
    world().OnClickPlayerInfo();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Player.ActiveMotionGetRewardAsync", "Player.OnClickPlayerRecord",
                                        "Player.OnClickPlayerRecord"}));
}

TEST(CombatWorldStatRecordTest, AMissingRecordIsLoggedAndTheDefaultAnswers) {
    // The loader's tables are shared by the whole process. They are reset here so that nothing
    // installed earlier counts, and again at the end so that later tests do not see these.
    Config::Loader::ResetForTesting();
    // The real data folder is read, so renaming a stat's sprite key there also changes what this
    // test must expect.
    platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
    Config::Loader::Install(Config::Loader::BuildSet(store));
    platform::ConsoleCapture console;
    const Config::StatRecord* loss = CombatWorld::GetStatRecord(StatType::Block, false);
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->spriteKey, "stat_indicator_block_subtract");
    EXPECT_EQ(CombatWorld::GetStatRecord(StatType::Attack, true)->spriteKey, "stat_indicator_attack_add");
    // With no error so far, the single one counted below can only come from the missing record.
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 0u);

    // 999 has no record, and the message shows the plain number in place of an enumerator's name.
    const Config::StatRecord* fallback = CombatWorld::GetStatRecord(static_cast<StatType>(999), true);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->id, StatId(StatType::None, StatAddType::Add));
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 1u);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Error getting record 999"));
    Config::Loader::ResetForTesting();
}

}  // namespace
}  // namespace Game
