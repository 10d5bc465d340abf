/*
 * Drives the board, its enemy views and the intent queue through simulated frames and checks
 * positions, colours, animation names, popups and log lines. The BoardTest fixture installs
 * tables, layout readers, a recording popup port and a camera, builds a board by hand, and lets
 * the tests spawn views and advance time with Step and Run. A frame is a fixed sixtieth of a
 * second, so the checks can sit just before and just after the moment under test. The loader, the
 * frame loop and the popup port are shared between tests, which is why they are reset around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "combat_presentation/board/board.h"
#include "combat_presentation/board/board_content_check.h"
#include "combat_presentation/board/board_layout_readers.h"
#include "combat_presentation/board/enemy.h"
#include "combat_presentation/board/intent_queue.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/character_animation_config.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/assets.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/entities/attack_clip.h"
#include "run/entities/entity.h"
#include "run/entities/formation.h"
#include "run/entities/stat_manager.h"
#include "run/services/ports/character_status_popup_state.h"
#include "run/services/ports/enemy_intent_popup_state.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "widgets/progress_bar.h"
#include "widgets/stat_container.h"

namespace Game::Board {
namespace {

using platform::ConsoleLevel;
using platform::Vector2;
using platform::Vector3;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// The shipped tables and assets, a 1080 x 2160 screen seen by a main camera at the origin (100 px
// a unit), and a board built as the battle scene holds it: slots three units apart, the back row
// 2.5 up, a camera-mode background. Enemies 1002 (Small) and 1014 (VeryBig) have no skeleton, so
// they stand as still images.
class BoardTest : public ::testing::Test {
protected:
    // Shared state is reset before anything is built, and the tables and layout readers are in
    // place before the board exists, because a spawn needs both: the tables for the enemy's row
    // and the readers for its template.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::Screen::SetSize({1080, 2160});
        platform::UiSystem::Main().fonts().UseFixedAdvance();
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        Config::Loader::ResetForTesting();
        // The built set is copied so that one of its tables can be replaced before the set is
        // installed; the other tables stay as shipped.
        auto set = std::make_shared<Config::TableSet>(
            *Config::Loader::BuildSet(platform::FileAssetStore(CLAWRUN_SOURCE_DIR "/data")));
        // Leaving out the animation rows of 1002 and 1014 is what sends those two down the still
        // image path, whatever the shipped table holds for them.
        std::vector<Config::CharacterAnimationRecord> rows;
        for (const auto& [id, row] : set->CharacterAnimationConfig->Records())
            if (id != 1002 && id != 1014) rows.push_back(row);
        auto animations = std::make_shared<Config::CharacterAnimationConfig>();
        ASSERT_FALSE(animations->SetRecords(rows).IsErr());
        set->CharacterAnimationConfig = animations;
        Config::Loader::Install(set);
        RegisterBoardLayoutReaders();
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        Popups::Install(popups);

        // The camera exists and carries its tag before the board is initialized, since the
        // background canvas is expected to end up with Camera::main() as its world camera.
        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        cam->SetTag(platform::Camera::kMainCameraTag);
        cam->AddComponent<platform::Camera>();

        boardNode = platform::GameObject::Create("Board");
        board = boardNode->AddComponent<Board>();
        platform::GameObject* bg = platform::CreateUiObject("Background", boardNode);
        board->settings.backgroundCanvas = bg->AddComponent<platform::Canvas>();
        board->settings.backgroundCanvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
        board->settings.backgroundCanvas->SetSortingOrder(-10);
        board->settings.canvasScaler = bg->AddComponent<platform::CanvasScaler>();
        platform::GameObject* image = platform::CreateUiObject("Image", bg);
        board->settings.imageBackGround = image->AddComponent<platform::Image>();
        for (int i = 0; i < 6; ++i) {
            platform::GameObject* slot = platform::GameObject::Create("Slot" + std::to_string(i), boardNode);
            // Slot i stands in column i % 3 and row i / 3, both in whole numbers: slot 0 is at
            // (-3, 0), slot 4 at (0, 2.5) and slot 5 at (3, 2.5).
            slot->transform().SetLocalPosition({(i % 3 - 1) * 3.0f, (i / 3) * 2.5f, 0});
            board->settings.positions[static_cast<size_t>(i)] = &slot->transform();
        }
        for (int row = 0; row < 2; ++row) {
            platform::GameObject* middle =
                platform::CreateUiObject("Middle" + std::to_string(row), boardNode);
            board->settings.middlePositions[static_cast<size_t>(row)] =
                middle->AddComponent<platform::Canvas>();
        }
        // Initialization has to complete within the call, as no frame has run yet; a task still
        // pending here fails the fixture.
        ASSERT_TRUE(board->InitializeAsync({}).IsCompletedSuccessfully());
        Step();
    }
    void TearDown() override {
        Run(2.0);  // motions a test leaves running (the tint back to white) end before the loop goes
        Popups::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
    }

    static void Step(int frames = 1) { platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60.0); }
    // Rounds to whole frames, so the real time can differ a little from the argument: Run(0.18) is
    // 10.8 and becomes 11 frames, about 0.183 s. Rounding also keeps a product that lands just
    // under a whole number from losing a frame.
    static void Run(double seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }

    // Guids count up from 300000001, so the entities of one test are distinct and small ids such
    // as EntityId(1) stay free for look-ups that must fail. The maximum health is fixed at 10 and
    // the argument sets the current health alone: 8 shows as "8/10". The index names the slot the
    // board will use.
    std::shared_ptr<Entity> MakeEnemy(int32_t configId, int32_t slot, float health = 10) {
        auto e = std::make_shared<Entity>(EntityId(300000001 + nextGuid_++), Id(configId), EntityType::Enemy);
        e->index = slot;
        e->StatManager().GetOrCreate(StatType::MaxHealth).SetValue(10);
        e->StatManager().GetOrCreate(StatType::CurrentHealth).SetValue(health);
        return e;
    }
    static void SetHealth(Entity& e, float value) {
        e.StatManager().GetOrCreate(StatType::CurrentHealth).SetValue(value);
    }
    // Places one enemy and plays its appearance through.
    Enemy* Spawn(int32_t configId, int32_t slot, float health = 10) {
        // At most 120 frames, two seconds, are stepped, so a spawn that hangs fails the
        // expectation instead of blocking the run. The view is then read from its slot and is null
        // if nothing was placed there.
        auto task = board->SpawnEnemyAsync(MakeEnemy(configId, slot, health), {});
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i) Step();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return board->Enemies()[static_cast<size_t>(slot)];
    }
    // Reads track 0, the track the view plays its motions on, and gives an empty string when
    // nothing plays there. The view must have a skeleton, as a still image has no animation state
    // to ask.
    static std::string CurrentAnimation(const Enemy& view) {
        auto entry = view.settings.characterSkeletonView->animationState()->GetCurrent(0);
        return entry ? entry->name() : "";
    }

    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    platform::GameObject* boardNode = nullptr;
    Board* board = nullptr;
    int nextGuid_ = 0;
};

// The expected width is the larger of the reference width and 1620: 1080 is raised to 1620, 2000
// stays 2000. The NaN case pins the order of the comparison, since std::max(NaN, 1620) returns NaN
// while std::max(1620, NaN) returns 1620.
TEST_F(BoardTest, TheBackgroundIsAtLeast1620Wide) {
    struct Case {
        float reference, width;
    };
    for (const Case& c : {Case{1080, 1620}, Case{1620, 1620}, Case{2000, 2000},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1620}}) {
        board->settings.canvasScaler->SetReferenceResolution({c.reference, 2160});
        // Initialization runs again for each case, so it must be repeatable on the same board and
        // must pick up the changed reference resolution.
        ASSERT_TRUE(board->InitializeAsync({}).IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(platform::AsRect(&board->settings.imageBackGround->gameObject())->rect().width,
                        c.width)
            << c.reference;
    }
    EXPECT_EQ(board->settings.backgroundCanvas->worldCamera(), platform::Camera::main());
}

// The loop watches the number of occupied slots grow and checks the earlier views at the moment a
// new one turns up. The 300 frame limit, five seconds, keeps a stuck wave from hanging the test.
TEST_F(BoardTest, AWaveStandsUpOneViewAfterAnotherAndNotOverALivingOne) {
    auto wave = std::vector<IBoard::EntityPtr>{MakeEnemy(1001, 0), MakeEnemy(1003, 1), MakeEnemy(1002, 5)};
    auto task = board->SpawnEnemiesAsync(wave, FormationType{}, {});
    int placed = 0;
    for (int i = 0; i < 300 && !task.IsCompleted(); ++i) {
        Step();
        int now = 0;
        for (Enemy* view : board->Enemies()) now += view != nullptr;
        // Views come up in wave order, so wave[now - 1] names the newest. With two placed that is
        // wave[1] in slot 1, and the view in slot 0 must already be at full alpha.
        if (now > placed) {
            // Each view is fully shown before the next is even made.
            const Enemy* newest =
                board->Enemies()[static_cast<size_t>(wave[static_cast<size_t>(now - 1)]->index)];
            for (Enemy* view : board->Enemies()) {
                if (view && view != newest) {
                    EXPECT_FLOAT_EQ(view->settings.alphaCharacter->alpha(), 1);
                }
            }
            placed = now;
        }
    }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(board->CurrentEnemies(), 3);
    // The appearance starts at an offset and drops to 0, so a value near 0 shows that the drop ran
    // to its end.
    EXPECT_NEAR(board->Enemies()[0]->settings.rectCharacter->anchoredPosition().y, 0, 1e-4);

    // A new wave while one of them lives places nothing.
    auto again = board->SpawnEnemiesAsync({MakeEnemy(1001, 3)}, FormationType{}, {});
    Run(1);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(board->Enemies()[3], nullptr);

    // A slot outside the board fails that spawn and places nothing.
    auto outside = board->SpawnEnemyAsync(MakeEnemy(1001, 6), {});
    Run(0.5);
    EXPECT_TRUE(outside.IsFaulted());
    outside.MarkObserved();
}

TEST_F(BoardTest, ContainerLookUpsAnswerTheirErrors) {
    Enemy* view = Spawn(1001, 1);
    struct Case {
        int32_t index;
        const char* error;
    };
    // -1 and 6 lie just outside the six slots, while 0 is a valid slot that stands empty because
    // the view was spawned in slot 1. The two errors let a caller tell a bad index from an empty
    // slot.
    for (const Case& c : {Case{-1, kIndexOutOfRange}, Case{6, kIndexOutOfRange}, Case{0, kEntityNotFound}}) {
        auto r = board->GetGameWorldEntityAtIndex(c.index);
        ASSERT_TRUE(r.IsErr()) << c.index;
        EXPECT_EQ(*r.Message, c.error);
        EXPECT_EQ(*board->GetEntityAtIndex(c.index).Message, c.error);
    }
    EXPECT_EQ(board->GetGameWorldEntityAtIndex(1).Value, view);
    EXPECT_EQ(board->GetGameWorldEntity(view->Entity()->guid).Value, view);
    EXPECT_EQ(*board->GetEntity(EntityId(1)).Message, kEntityNotFound);
    // A guid that is not on the board leaves a null in its place, so the answers line up by
    // position with the guids asked for.
    EXPECT_EQ(board->FindEnemies({EntityId(1), view->Entity()->guid}),
              (std::vector<IBoardEnemy*>{nullptr, view}));
    // Slot 1 belongs to the front row, which answers with the first of the two middle canvases.
    EXPECT_EQ(board->GetMiddlePositionCanvas(view->Entity()->guid), board->settings.middlePositions[0]);
    EXPECT_FALSE(board->Clear().IsErr());
    EXPECT_EQ(board->Enemies()[1], nullptr);
    EXPECT_EQ(*board->GetGameWorldEntityAtIndex(1).Message, kEntityNotFound);
}

// Deaths that leave another enemy alive finish together after 0.2 s while the falls play on; the
// death that empties the board is waited for to its end. Three views are needed so that two can
// die with one still living.
TEST_F(BoardTest, AllDeathsButTheBoardsLastCostAFifthOfASecondTogether) {
    Enemy* a = Spawn(1001, 0);
    Enemy* b = Spawn(1003, 1);
    Enemy* c = Spawn(1004, 2);
    ASSERT_EQ(board->CurrentEnemies(), 3);
    // Health is brought to zero by hand first, because the death call below takes guids and
    // carries no health.
    SetHealth(*a->Entity(), 0);
    SetHealth(*b->Entity(), 0);
    auto two = board->ShowEntityDeadAsync({a->Entity()->guid, b->Entity()->guid}, {});
    // 0.18 s rounds to 11 frames and the following 0.06 s to 4, so the checks stand at about 0.183
    // s and 0.25 s, on either side of the 0.2 s mark.
    Run(0.18);
    EXPECT_FALSE(two.IsCompleted());
    Run(0.06);
    EXPECT_TRUE(two.IsCompletedSuccessfully());
    EXPECT_TRUE(a->gameObject().activeSelf());  // still falling
    Run(1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());

    SetHealth(*c->Entity(), 0);
    auto last = board->ShowEntityDeadAsync({c->Entity()->guid}, {});
    // 54 frames make 0.9 s and the 9 after them reach 1.05 s, which brackets the one second fall.
    Run(0.9);
    EXPECT_FALSE(last.IsCompleted());  // the last fall is awaited whole ("Dead" lasts 1 s)
    Run(0.15);
    EXPECT_TRUE(last.IsCompletedSuccessfully());
    EXPECT_FALSE(c->gameObject().activeSelf());
    // A dead view stays until the board is cleared.
    EXPECT_EQ(board->Enemies()[2], c);
}

TEST_F(BoardTest, TapsOpenTheIntentAndStatusPopupsOnlyInBattle) {
    platform::ConsoleCapture console;
    Enemy* one = Spawn(1001, 1);
    Enemy* three = Spawn(1003, 3);
    Enemy* five = Spawn(1004, 5);
    // Combat has not started, so the tap is logged and dropped even though slot 5 holds an enemy.
    board->OnClickIntentEnemy(5);
    EXPECT_TRUE(console.Contains(ConsoleLevel::Log, "Out battle"));
    EXPECT_TRUE(popups->shown.empty());

    board->StartCombat();
    five->OnClickIntent();  // the view hands its own slot to the board
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::EnemyIntent);
    auto* intent = dynamic_cast<GameSystem::EnemyIntentPopupState*>(popups->shown[0].state.get());
    ASSERT_NE(intent, nullptr);
    // The selection is the slot number, 5, and not the entity's place in the list below, which is
    // 2.
    EXPECT_EQ(intent->SelectionIndex, 5);
    // The entities are expected by column from left to right, whatever their row: slots 3, 1 and 5
    // stand in columns 0, 1 and 2.
    EXPECT_EQ(intent->Enemies,
              (std::vector<std::shared_ptr<Entity>>{three->Entity(), one->Entity(), five->Entity()}));

    // No buffs or debuffs with a configuration: nothing opens; an empty slot is an error.
    board->OnClickEffectOnEnemy(1);
    EXPECT_EQ(popups->shown.size(), 1u);
    board->OnClickEffectOnEnemy(0);
    EXPECT_TRUE(console.Contains(ConsoleLevel::Error, "Enemy is null"));
    EXPECT_EQ(popups->shown.size(), 1u);
}

// An empty list of clips is accepted, and a clip whose target is not on the board is passed over
// without holding up the one behind it.
TEST_F(BoardTest, ReceiveDamageHitsOnlyViewsOnTheBoard) {
    Enemy* view = Spawn(1001, 0);
    board->ReceiveDamage({}, {});
    AttackClip stray(EntityId(42), 3, 3, 10, DamageType::Normal);
    AttackClip hit(view->Entity()->guid, 3, 3, 10, DamageType::Normal);
    board->ReceiveDamage({stray, hit}, {});
    EXPECT_EQ(CurrentAnimation(*view), "GetHit");
    // Four frames are about 0.067 s: long enough for the 0.05 s tint to reach full red, and short
    // of the hit's event at 0.1 s, after which the colour starts back to white.
    Step(4);
    EXPECT_EQ(view->settings.characterSkeletonView->color(), platform::Color(1, 0, 0, 1));
}

// The attack's task ends at the blow, while the animation goes on to its end and the queued Idle
// follows. The current animation is therefore checked three times: at the start, after the task
// has ended and after the swing.
TEST_F(BoardTest, AnAttackGoesOnAtItsBlowAndIdleFollowsItsEnd) {
    Enemy* view = Spawn(1001, 0);
    auto attack = board->PlayEnemyAttackAnimationAsync(view->Entity()->guid, {});
    EXPECT_EQ(CurrentAnimation(*view), "Attack");
    // 23 frames, about 0.383 s, stop just short of the event at 0.4 s.
    Run(0.38);
    EXPECT_FALSE(attack.IsCompleted());
    Run(0.08);  // "ATTACK_EVENT" at 0.4 s of 0.8, then one frame
    EXPECT_TRUE(attack.IsCompletedSuccessfully());
    EXPECT_EQ(CurrentAnimation(*view), "Attack");
    // By now 55 frames have run, about 0.92 s, which is past the 0.8 s swing, so the Idle queued
    // at the blow has taken over.
    Run(0.45);
    EXPECT_EQ(CurrentAnimation(*view), "Idle");
    // An attack by a guid that is not on the board completes at once and is not an error.
    EXPECT_TRUE(board->PlayEnemyAttackAnimationAsync(EntityId(1), {}).IsCompletedSuccessfully());
}

// Checks both halves of a hit: the tint to red, which the task waits for, and the way back to
// white, which goes on after the task has completed. The second hit is fatal and must leave
// nothing queued.
TEST_F(BoardTest, AHitTintsRedAndBackAndQueuesIdleOnlyWhileAlive) {
    Enemy* view = Spawn(1001, 0);
    platform::AnimationState* animation = view->settings.characterSkeletonView->animationState();
    auto hit = view->TakeDamageAsync(AttackClip(view->Entity()->guid, 3, 3, 10, DamageType::Normal), {});
    Step(4);  // red in 0.05 s
    EXPECT_EQ(view->settings.characterSkeletonView->color(), platform::Color(1, 0, 0, 1));
    Run(0.15);  // the hit's event at 0.1 s ends it
    ASSERT_TRUE(hit.IsCompletedSuccessfully());
    EXPECT_EQ(animation->QueuedCount(), 1u);  // "Idle" after the hit
    Run(0.35);
    EXPECT_EQ(view->settings.characterSkeletonView->color(), platform::Color::white());

    // Lets the first hit's animation run out and Idle take over, so the queue count read after the
    // second hit belongs to that hit alone.
    Run(1);
    // A dead entity gets nothing queued by AddAnimation, so GetHit stays the current animation
    // with nothing behind it.
    SetHealth(*view->Entity(), 0);
    auto fatal = view->TakeDamageAsync(AttackClip(view->Entity()->guid, 10, 10, 10, DamageType::Normal), {});
    Run(0.2);
    ASSERT_TRUE(fatal.IsCompletedSuccessfully());
    EXPECT_EQ(CurrentAnimation(*view), "GetHit");
    EXPECT_EQ(animation->QueuedCount(), 0u);
}

// Destroying the board's node takes the view with it and cancels the view's destroy token. The
// wait in PlayDeathAnimationAsync reports that as a cancellation, which is logged, and the task
// still completes instead of hanging.
TEST_F(BoardTest, DestroyingTheBoardDuringADeathLogsIt) {
    platform::ConsoleCapture console;
    Enemy* view = Spawn(1001, 0);
    auto death = view->PlayDeathAnimationAsync({});
    // 0.3 s lies well inside the one second fall, so the death is still being waited for when the
    // board goes.
    Run(0.3);
    platform::GameObject::Destroy(boardNode);
    Step(2);
    EXPECT_TRUE(death.IsCompleted());
    EXPECT_TRUE(console.Contains(ConsoleLevel::Error, "Enemy destroy"));
}

TEST_F(BoardTest, AnEnemyWithoutSkeletonStandsAsItsStillImage) {
    struct Case {
        int32_t configId;
        float impactHeight;
    };
    // The two views go to different slots, 0 and 4, because the one from the first pass still
    // stands when the second is spawned.
    for (const Case& c : {Case{1002, 1.3f}, Case{1014, 4.3f}}) {
        Enemy* view = Spawn(c.configId, c.configId == 1002 ? 0 : 4);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->settings.characterSkeletonView->gameObject().activeSelf());
        ASSERT_TRUE(view->settings.characterRenderer->gameObject().activeSelf());
        ASSERT_NE(view->settings.characterRenderer->sprite(), nullptr);
        EXPECT_EQ(platform::AsRect(&view->settings.characterRenderer->gameObject())->sizeDelta(),
                  Vector2(160, 240));
        // Every motion completes at once and leaves the picture as it is.
        EXPECT_TRUE(view->PlayAttackAnimationAsync({}).IsCompletedSuccessfully());
        EXPECT_TRUE(view->PlayCastSpellAnimationAsync({}).IsCompletedSuccessfully());
        EXPECT_TRUE(view->SetColorAsync(platform::Color(1, 0, 0, 1), 0.05f, {}).IsCompletedSuccessfully());
        EXPECT_EQ(view->settings.characterRenderer->color(), platform::Color::white());
        // With no bone to ask, the impact point is the view's local position raised by the middle
        // height of its size: 1.3 for the Small enemy and 4.3 for the VeryBig one, with x
        // unchanged.
        const Vector3 local = view->transform().localPosition();
        EXPECT_NEAR(view->GetImpactPosition().y - local.y, c.impactHeight, 1e-4) << c.configId;
        EXPECT_FLOAT_EQ(view->GetImpactPosition().x, local.x);
    }
}

TEST_F(BoardTest, BadContentNeverStopsTheBattleAndABrokenTemplateIsLoadedAgain) {
    platform::ConsoleCapture console;
    // A template that does not build fails its spawn; the next spawn loads it afresh.
    auto& catalogue = platform::AssetCatalogue::Main();
    // Kept as a copy, not a reference, because the next line replaces the entry at this address
    // and the shipped one has to be put back later.
    const platform::AssetEntry shipped = *catalogue.Find(Board::kEnemyTemplate);
    // The number 5 stands where a layout has its list of children, so the template is found but
    // cannot be built.
    catalogue.Register({Board::kEnemyTemplate, "layout", "", {{"inline", {{"children", 5}}}}});
    auto broken = board->SpawnEnemyAsync(MakeEnemy(1001, 0), {});
    Run(0.2);
    ASSERT_TRUE(broken.IsFaulted());
    broken.MarkObserved();
    EXPECT_EQ(board->Enemies()[0], nullptr);
    catalogue.Register(shipped);

    // No enemy row, no skeleton, no picture: the table's line, the normal size, the address
    // logged, and the view still stands.
    Enemy* stranger = Spawn(9999, 2);
    ASSERT_NE(stranger, nullptr);
    EXPECT_TRUE(console.Contains(ConsoleLevel::Error, "Key 9999 not found in Game.Config.EnemyConfig"));
    EXPECT_TRUE(console.Contains(ConsoleLevel::Error,
                                 "Enemy image character_enemy_9999 did not load: Invalid key: no asset at "
                                 "address \"character_enemy_9999\""));
    EXPECT_EQ(stranger->settings.characterRenderer->sprite(), nullptr);
    EXPECT_NEAR(stranger->GetImpactPosition().y - stranger->transform().localPosition().y,
                SizeExtensions::GetMiddleHeight(EnemySize::Normal), 1e-4);
    // The failed spawn in slot 0 left nothing behind; the stranger is the one enemy counted.
    EXPECT_EQ(board->CurrentEnemies(), 1);
}

// Scale, sorting order and depth follow the row, while the shield, the effect row and the health
// text follow the column. Slots 1 and 4 therefore share their anchors but not their scale.
TEST_F(BoardTest, EachSlotLaysItsViewOut) {
    Enemy* view = Spawn(1001, 0);
    EnemyLayoutSetting& layout = *view->settings.layoutSetting;
    // At 100 pixels a unit, a scale of 0.01 draws one canvas pixel as one screen pixel. The back
    // row multiplies it by 0.9, giving 0.009.
    const Vector3 scale{0.01f, 0.01f, 1};
    struct Case {
        int32_t slot;
        float scale;
        int order;
        float depth;
        Vector2 shieldAnchor;
        float shieldX;  // in half the icon's width
        float contentPivotX;
        bool reversed;
        platform::TextAnchor health;
    };
    using A = platform::TextAnchor;
    for (const Case& c : {Case{0, 1, 1, 0, {0, 1}, 1, 0, false, A::MiddleLeft},
                          Case{1, 1, 1, 0, {0.5f, 1}, 0, 0, false, A::MiddleCenter},
                          Case{2, 1, 1, 0, {1, 1}, -1, 1, true, A::MiddleRight},
                          Case{3, 0.9f, 0, 1, {0, 1}, 1, 0, false, A::MiddleLeft},
                          Case{4, 0.9f, 0, 1, {0.5f, 1}, 0, 0, false, A::MiddleCenter},
                          Case{5, 0.9f, 0, 1, {1, 1}, -1, 1, true, A::MiddleRight}}) {
        // One view is laid out six times over, so the cases also show that a slot's values replace
        // those of the slot before. The scale passed in stays the unscaled one, or the back row's
        // factor would pile up.
        layout.Set(c.slot, scale);
        EXPECT_FLOAT_EQ(view->transform().localScale().x, 0.01f * c.scale) << c.slot;
        EXPECT_EQ(layout.settings.canvas->sortingOrder(), c.order) << c.slot;
        EXPECT_FLOAT_EQ(layout.settings.canvas->transform().localPosition().z, c.depth) << c.slot;
        EXPECT_EQ(layout.settings.rectIconShield->anchorMin(), c.shieldAnchor) << c.slot;
        // The shift is counted in half widths: an icon 40 wide would stand at 20 from the left
        // edge in slot 0, at 0 in slot 1 and at -20 from the right edge in slot 2.
        EXPECT_FLOAT_EQ(layout.settings.rectIconShield->anchoredPosition().x,
                        c.shieldX * layout.settings.rectIconShield->rect().width / 2)
            << c.slot;
        EXPECT_FLOAT_EQ(layout.settings.rectContentEffect->pivot().x, c.contentPivotX) << c.slot;
        EXPECT_EQ(layout.settings.layoutGroupIconEffect->settings().reverseArrangement, c.reversed) << c.slot;
        EXPECT_EQ(layout.settings.textHealth->alignment(), c.health) << c.slot;
    }
}

TEST_F(BoardTest, ViewsMoveWithTheBoardAndAreTappedWhereDrawn) {
    Enemy* view = Spawn(1001, 1);
    board->StartCombat();
    platform::RectTransform* tap = platform::AsRect(&view->settings.btnIntent[0]->gameObject());
    // The layout is rebuilt before the rectangle is read, so its centre is current; that centre is
    // then taken through world space to screen pixels.
    auto centre = [&] {
        platform::UiSystem::Main().RebuildLayout();
        const Vector3 w = tap->TransformPoint({tap->rect().center().x, tap->rect().center().y, 0});
        return view->settings.canvas->WorldToScreen(w);
    };
    const Vector2 at0 = centre();
    boardNode->transform().SetLocalPosition({5, 0, 0});
    const Vector2 at5 = centre();
    // Five units at 100 pixels a unit move the button 500 pixels to the right and leave its height
    // alone.
    EXPECT_NEAR(at5.x - at0.x, 500, 1e-3);
    EXPECT_NEAR(at5.y, at0.y, 1e-3);
    auto hits = platform::UiSystem::Main().RaycastAll(at5);
    ASSERT_FALSE(hits.empty());
    // The button must be the front hit, or another graphic of the view drawn over it would take
    // the tap.
    EXPECT_EQ(hits.front().gameObject, &tap->gameObject());
    view->settings.btnIntent[0]->onClick.Invoke();
    EXPECT_EQ(popups->shown.size(), 1u);
}

TEST_F(BoardTest, IntentsAreMarkedOneAfterAnother) {
    platform::ConsoleCapture console;
    Enemy* view = Spawn(1001, 0);
    IntentQueue& queue = *view->intentQueue();
    auto shown = view->ShowIntentsAsync({"101", "999", "104"}, {});
    Step(3);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    ASSERT_EQ(queue.elements.size(), 3u);
    EXPECT_NE(queue.elements[0]->settings.icon->sprite(), nullptr);
    EXPECT_EQ(queue.elements[1]->settings.icon->sprite(), nullptr);  // not in the table: no icon, no line
    EXPECT_EQ(console.Count(ConsoleLevel::Error), 0u);
    auto alpha = [&](int i) { return queue.elements[static_cast<size_t>(i)]->settings.alphaGroup->alpha(); };
    auto scale = [&](int i) { return queue.elements[static_cast<size_t>(i)]->transform().localScale().x; };

    queue.PlayIntent(0);
    Run(0.3);
    EXPECT_FLOAT_EQ(alpha(0), 1);  // nothing before it to fade
    EXPECT_FLOAT_EQ(scale(0), 1.4f);
    // Going on to intent 1 fades intent 0: after 0.1 s its alpha lies between 1 and 0, and after
    // 0.3 s it is 0 while icon 1 has grown to 1.4.
    queue.PlayIntent(1);
    Run(0.1);
    EXPECT_GT(alpha(0), 0);
    EXPECT_LT(alpha(0), 1);
    Run(0.2);
    EXPECT_FLOAT_EQ(alpha(0), 0);
    EXPECT_FLOAT_EQ(scale(1), 1.4f);
    // Index -1 ends the sequence: the row is back at its origin before a frame has run, the icon
    // played last fades out and the index returns to -1.
    queue.PlayIntent(-1);
    EXPECT_EQ(queue.container->anchoredPosition(), Vector2(0, 0));  // at once
    Run(0.3);
    EXPECT_FLOAT_EQ(alpha(1), 0);
    EXPECT_EQ(queue.currentPlayedIntentIndex(), -1);
    queue.PlayIntent(-1);
    Run(0.3);
    EXPECT_FLOAT_EQ(alpha(2), 1);  // a further stop fades nothing

    queue.PlayIntent(3);  // past the icons: one line, nothing moves
    EXPECT_EQ(console.Count(ConsoleLevel::Error), 1u);
    EXPECT_EQ(queue.currentPlayedIntentIndex(), -1);

    // Fewer intents deactivate the extra icons and show the rest afresh; the index stays.
    auto fewer = view->ShowIntentsAsync({"102"}, {});
    Step(2);
    EXPECT_TRUE(fewer.IsCompletedSuccessfully());
    EXPECT_TRUE(queue.elements[0]->gameObject().activeSelf());
    EXPECT_FALSE(queue.elements[1]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alpha(0), 1);
    EXPECT_FLOAT_EQ(scale(0), 1);

    // Hiding at once during a fade-in leaves the row hidden.
    queue.OnShow();
    Run(0.1);
    queue.OnHideImmediate();
    // A fade-in still running would raise the alpha during these frames, so 0 at the end shows
    // that the hide stopped it.
    Run(0.2);
    EXPECT_FLOAT_EQ(queue.settings.alphaQueue->alpha(), 0);
}

// Stands outside the BoardTest fixture because it needs tables and a catalogue but no board. The
// tables are installed as built, with the animation rows left in.
TEST(BoardContentTest, TheShippedCatalogueResolvesEveryBoardAddress) {
    platform::FrameLoop::ResetForTesting();
    Config::Loader::ResetForTesting();
    Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore(CLAWRUN_SOURCE_DIR "/data")));
    platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
    const auto addresses = BoardContentAddresses();
    // One address from each of the three tables shows that none was skipped; a table that failed
    // to load would also give an empty fault list, and the last check alone would not notice.
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "icon_intent_attack"), addresses.end());
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "character_enemy_1001"), addresses.end());
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "bg_chapter_0"), addresses.end());
    EXPECT_EQ(CheckBoardContentAddresses(), std::vector<std::string>{});
    Config::Loader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}

// The view's stat container comes from the prefab: set up with the entity's health, and a hit
// brings the bar down to the clip's final health.
TEST_F(BoardTest, TheViewsStatContainerFollowsItsHealth) {
    Enemy* view = Spawn(1001, 1, 8);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->settings.statContainer, nullptr);
    const auto* bar = view->settings.statContainer->settings.healthBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->settings.valueTxt, nullptr);
    Step(30);
    EXPECT_EQ(bar->settings.valueTxt->text(), "8/10");
    AttackClip clip(view->Entity()->guid, 3, 3, 8, DamageType::Normal);
    // The entity is brought to 5 by hand to agree with the clip, whose hit of 3 takes 8 down to 5.
    // The view passes the clip's final health on to the stat container.
    SetHealth(*view->Entity(), 5);
    auto hit = view->TakeDamageAsync(clip, {});
    Run(2);
    EXPECT_TRUE(hit.IsCompletedSuccessfully());
    EXPECT_EQ(bar->settings.valueTxt->text(), "5/10");
}

}  // namespace
}  // namespace Game::Board
