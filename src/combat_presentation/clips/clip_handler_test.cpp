/*
 * Plays clips on a headless world whose views write their calls to one shared log, and checks
 * which calls a clip makes, in what order, and how many quarter-second frames its task runs. The
 * fixture loads the game's config, binds a recording item visual and builds a scene with one enemy
 * on the board and one item in the pool. Play restores that scene before each clip, steps the
 * clock until the task ends and returns what was seen. Detached work can outlast a clip, so some
 * tests step on afterwards to let it end.
 */
#include "combat_presentation/clips/clip_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "claw_machine/visuals/item_visual.h"
#include "combat_world/headless/recording_combat_world_presentation.h"
#include "combat_world/testing/world_test_support.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/type_binder.h"
#include "config/loader/loader.h"
#include "content/passives/visuals/passive_visual.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/random/shared_random.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/scene/game_object.h"
#include "run/combat_model/clips.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/player_entity.h"

namespace Game {
namespace {

using Type = AnimationClip::Type;
using Headless::CallLog;

constexpr int64_t kHero = 200000001;
constexpr int64_t kEnemy = 300000001;
// No test places this enemy on the board, so clips that name it exercise the path of a missing
// view.
constexpr int64_t kGone = 300000009;
constexpr int64_t kPooled = 100000001;

// Where the test's bound visuals write.
CallLog* gVisualLog = nullptr;

// Bound under the default item visual key: records and takes two frames.
class RecordingItemVisual final : public IItemVisual {
public:
    platform::Task<> ExecuteAsync(CombatWorld&, AnimationClipPtr,
                                  platform::CancellationToken token) override {
        // The pointer is null outside a running fixture, and the call is then not recorded. The
        // wait of two frames lets a test see whether the clip really awaited the visual.
        if (gVisualLog) gVisualLog->Add("ItemVisual.ExecuteAsync");
        return Headless::WaitFrames(2, token);
    }
};

// Config, type binder and shared random source are process-wide, so the fixture resets them around
// each test. Without that, what one test binds or injects would leak into the next.
class ClipHandlerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Config::Loader::ResetForTesting();
        // The config is built from the data folder of the source tree, so the outcome of the tests
        // depends on those tables. Item 1001, for one, must name the default visual key for the
        // BeforeAttack row to pass.
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(Config::Loader::BuildSet(store));
        Config::TypeBinder::ResetForTesting();
        // This is the one item visual registered by hand here. An item that names a different key
        // serves as the unbound case in a later test.
        Quendar::Core::TypeBinder::Binder<IItemVisual>::Register<RecordingItemVisual>("item_visual_default");
        Config::TypeBinder::Initialize();

        Build(Headless::HeadlessWorldBuilder().WithSettings(
            [this](CombatWorldSettings& settings, Headless::HeadlessWorld& built) {
                // The recorder is made inside the settings callback because it needs the log of
                // the world being built. With one log for all views, the order of calls across
                // them can be compared.
                presentation = std::make_shared<Headless::RecordingCombatWorldPresentation>(built.log);
                settings.presentation = presentation;
            }));
        BuildInitialized();
        // A borrowed pointer into the scene's log, which is why TearDown clears it before the
        // scene goes away.
        gVisualLog = scene->log.get();
        hero = std::make_shared<PlayerEntity>();
        hero->guid = EntityId(kHero);
        enemy = std::make_shared<EnemyEntity>(EntityId(kEnemy), Id(1001));
        scene->board->PlaceEnemy(0, enemy->guid, {1, 2});
        pooled = std::make_shared<ItemEntity>(EntityId(kPooled), Id(1001), EntityId(kHero), 0);
        // The UpdateItemSprite row expects this key back in the recorded call.
        pooled->temporaryData->spriteKey = "icon_item_1001_gold";
        // The item enters the pool while the drop is still at its default speed, and the spawn is
        // run to its end before the slower frame counts are set.
        auto spawn = machine().SpawnItemsIntoPoolAsync({pooled}, {});
        RunUntil(spawn);
        // Awaited calls on these take two frames each; the board, the screen and the rest answer at once.
        scene->hud->frames = 2;
        scene->hud->PlayerPanel().frames = 2;
        presentation->frames = 2;
        // Two frames are enough to tell an awaited call from a detached one: the first keeps the
        // clip's task open for two steps, the second leaves it at zero.
        machine().dropFrames = 2;
        // Drops the calls made while the scene was set up.
        scene->log->Clear();
    }
    void TearDown() override {
        // Cleared ahead of the base class's clean-up, so that no visual can write to a log that
        // has been destroyed.
        gVisualLog = nullptr;
        WorldTest::TearDown();
        Config::TypeBinder::ResetForTesting();
        Config::Loader::ResetForTesting();
        // Puts back the random source that a test may have replaced by a scripted one.
        platform::SharedRandom::ResetForTesting();
    }

    // Builds a clip with a payload that is present even when it is empty. A clip with no payload
    // at all has to be made by hand, as the test of failing payloads does.
    static AnimationClipPtr Make(Type type, AnimationClip::Data data, EventContext context = {}) {
        auto clip = std::make_shared<AnimationClip>(type);
        clip->data = std::move(data);
        clip->eventContext = std::move(context);
        return clip;
    }

    struct Played {
        std::vector<std::string> calls;
        int frames = 0;  // frames stepped until the clip's task completed; 0: at once
        bool failed = false;
    };
    // Plays one clip from a set scene: the enemy on the board and the item in the pool;
    // `arrange` runs on the set scene first.
    Played Play(AnimationClipPtr clip, const std::function<void()>& arrange = {}) {
        // The enemy is placed again for every play, since an earlier clip on the same scene may
        // have cleared the board, as DisposeCurrentEnemyInBoard does.
        scene->board->PlaceEnemy(0, enemy->guid, {1, 2});
        // Runs after the enemy is back, because an arrangement may look the enemy up on the board.
        if (arrange) arrange();
        // A clip such as RemoveItemFromPool takes the item out, so it is put back when missing.
        // The drop time is set to zero for this, which lets the spawn finish without stepping the
        // clock, and is restored afterwards.
        if (!machine().InPool(pooled->guid)) {
            const int32_t frames = machine().dropFrames;
            machine().dropFrames = 0;
            auto spawn = machine().SpawnItemsIntoPoolAsync({pooled}, {});
            machine().dropFrames = frames;
        }
        // Log and captured console are cleared last, so the result holds what the clip did and
        // nothing of the preparation.
        scene->log->Clear();
        console.Clear();
        auto task = handler.PlayAsync(std::move(clip), world(), {});
        Played out;
        // The cap of 40 frames, ten seconds on the test clock, keeps a clip that never ends from
        // hanging the test. Such a clip comes back with 40 frames and not marked as failed.
        while (!task.IsCompleted() && out.frames < 40) {
            Step();
            ++out.frames;
        }
        out.failed = task.IsFaulted();
        // The board's look-ups show nothing; the views' calls are what is seen.
        for (const std::string& call : scene->log->Calls())
            if (call.rfind("Board.GetGameWorldEntity", 0) != 0 && call.rfind("Board.FindEnemy", 0) != 0)
                out.calls.push_back(call);
        return out;
    }

    ClipHandler handler;
    std::shared_ptr<Headless::RecordingCombatWorldPresentation> presentation;
    std::shared_ptr<PlayerEntity> hero;
    std::shared_ptr<EnemyEntity> enemy;
    std::shared_ptr<ItemEntity> pooled;
    platform::ConsoleCapture console;
};

// The default event type is one under which a passive's source indicator may show. Tests of the
// battle's opening pass StartingCombat instead.
EventContext FromEnemy(const std::shared_ptr<EnemyEntity>& source, EventType type = EventType::Attacking) {
    EventContext context;
    context.EventType = type;
    context.Source = source;
    return context;
}

// Every kind with a presentation: the calls it makes, in order, and how long its task runs on the
// stepped clock (a quarter second a frame; recorders that are awaited take two frames).
TEST_F(ClipHandlerTest, EveryKindDrivesItsViewsAndCompletesAsItsTableSays) {
    using namespace Clips;
    // The last three fields have defaults, so a row names them only when its kind logs errors,
    // needs something arranged or leaves a state that the log does not show.
    struct Row {
        const char* name;
        std::function<AnimationClipPtr()> make;
        std::vector<std::string> calls;
        int frames;
        size_t errors = 0;                   // logged while it plays
        std::function<void()> arrange = {};  // on the set scene, before it plays
        std::function<void()> check = {};    // after it played
    };
    const std::string e = std::to_string(kEnemy), h = std::to_string(kHero), p = std::to_string(kPooled);
    auto hit = [&](int64_t target, int32_t damage) {
        return AttackClip(EntityId(target), damage, damage, 20.0f, DamageType::Normal);
    };
    // Declared outside the table because two callbacks of the EnemyLeave row share it by
    // reference: one creates the node, the other looks at it after the play.
    platform::GameObject* leaving = nullptr;  // the enemy's node, given before its clip plays
    std::vector<Row> rows = {
        {"Interval", [] { return Make(Type::Interval, IntervalClip(0.5f).ToData()); }, {}, 2},
        {"ChangeStat",
         [&] {
             // The 4 and the 30 come out as 34 in the display updates expected below, for the hero
             // and the enemy alike.
             ChangeStat stat(AnimationClip::ChangeType::Add, EntityId(kHero), StatType::CurrentHealth, 4, 30,
                             true, true);
             // The missing target sits in the middle, so the row also shows that the loop goes on
             // after a miss. Hero and enemy take two frames each one after the other, which gives
             // the four frames expected.
             stat.guids = {EntityId(kHero), EntityId(kGone), EntityId(kEnemy)};
             return Make(Type::ChangeStat, stat.ToData());
         },
         {"Presentation.ShowStatAsync Player CurrentHealth", "Player.UpdateStatAsync CurrentHealth 34",
          "Presentation.ShowStatAsync Enemy CurrentHealth", "Enemy.UpdateStatAsync 1 34.000000 " + e},
         4,
         1},  // the target that is gone: its look-up says so once, the others still change
        {"ScaleItems",
         [&] { return Make(Type::ScaleItems, ScaleItems({pooled}, 0.5f).ToData()); },
         {"Machine.ScaleItemsAsync 1 0.500000"},
         0},
        {"AddWaterToPool",
         [] { return Make(Type::AddWaterToPool, AddWaterToPool(3).ToData()); },
         {"Machine.SetWaterLevel 3"},
         0},
        {"TriggerPassive",
         [&] { return Make(Type::TriggerPassive, TriggerPassiveClip(enemy, 7).ToData()); },
         {"Enemy.TriggerPassive 7 " + e},
         0},
        {"SetupEnemyFormation",
         [&] {
             return Make(Type::SetupEnemyFormation,
                         SetupEnemyFormationClip({enemy}, FormationType::OneFrontTwoBack).ToData());
         },
         {"Board.SpawnEnemiesAsync 1", "Board.SpawnEnemyAsync " + e},
         0},
        {"ItemEffect",
         [&] {
             // The three frames are two for the awaited recorder and one for the 0.15 s that the
             // handler adds, which a quarter-second step covers.
             return Make(Type::ItemEffect, ItemEffectClip(hit(kEnemy, 3), {1, 2, 0}, "", nullptr).ToData());
         },
         {"Presentation.PlayItemEffectAsync -"},
         3},
        {"TrailEffect",
         [&] { return Make(Type::TrailEffect, TrailEffectClip(pooled, hero, "trail").ToData()); },
         {"Presentation.PlayTrailEffectAsync trail"},
         2},
        {"BeforeAttack",
         [&] {
             // The context names both an item and an enemy source, so two parts start together.
             // The two frames are those of the item visual, as the board answers at once.
             EventContext context = FromEnemy(enemy);
             context.Item = pooled;
             NormalAttack attack{enemy, hit(kHero, 3), hero};
             return Make(Type::BeforeAttack, Attack(attack).ToData(), context);
         },
         {"ItemVisual.ExecuteAsync", "Board.PlayEnemyAttackAnimationAsync " + e,
          "Enemy.PlayAttackAnimationAsync " + e},
         2},
        {"Attack",
         [&] {
             // Zero frames although the hit is recorded shows that the attack is started and not
             // waited for.
             return Make(Type::Attack, Attack(NormalAttack{enemy, hit(kHero, 3), hero}).ToData());
         },
         {"Presentation.EntityTakeDamageAsync Player " + h + " 3"},
         0},
        {"Dead",
         [&] { return Make(Type::Dead, Dead({EntityId(kEnemy)}).ToData()); },
         {"Board.ShowEntityDeadAsync " + e},
         0},
        {"ReceiveDamage",
         [&] {
             return Make(
                 Type::ReceiveDamage,
                 ReceiveDamage(std::make_shared<const std::vector<AttackClip>>(std::vector{hit(kEnemy, 2)}))
                     .ToData());
         },
         {"Board.ReceiveDamage 1", "Enemy.TakeDamageAsync 2 " + e},
         0},
        {"DropItemToPool",
         [&] {
             // The item has an id of its own, so it does not clash with the one already lying in
             // the pool.
             return Make(Type::DropItemToPool,
                         DropItemToPool(ItemList{std::make_shared<ItemEntity>(EntityId(kPooled + 5), Id(1002),
                                                                              EntityId(kHero), 0)},
                                        std::make_shared<Quendar::Core::Wrapper<platform::RandomStream>>(
                                            platform::RandomStream(1)))
                             .ToData());
         },
         {"Machine.DropItemsIntoPoolAsync 1"},
         2},
        {"SummonEnemy",
         [&] { return Make(Type::SummonEnemy, SummonEnemyEntity(enemy).ToData()); },
         {"Board.SpawnEnemyAsync " + e},
         0},
        {"ShowUIOnEnemy",
         [] { return Make(Type::ShowUIOnEnemy, ShowEnemyEntity(ShowEnemyUIType::All).ToData()); },
         {"Board.ShowUIEnemies 3"},
         0},
        {"ChangePassive",
         [&] { return Make(Type::ChangePassive, ChangePassive(hero, 9, 2, 5).ToData(), FromEnemy(enemy)); },
         {"Presentation.ShowPassiveAsync Enemy 9", "Player.ChangePassiveAsync 9 2 5"},
         2},
        {"PrepareGrabber",
         [] { return Make(Type::PrepareGrabber, PrepareGrabber(4, 1.5f).ToData()); },
         {"TokenQueue.PopAsync", "Machine.PrepareNextGrabberAsync 4 1.500000"},
         0},
        {"StartControlGrabber",
         [] { return Make(Type::StartControlGrabber, ActiveControlGrabber(true).ToData()); },
         {"Machine.SetActiveControlGrabber on"},
         0},
        {"PushGrabberTokens",
         [] { return Make(Type::PushGrabberTokens, PushGrabberTokens(3, true, true).ToData()); },
         {"TokenPortal.Show", "TokenQueue.PushItemAsync 3", "TokenPortal.Hide"},
         1},
        {"LostGrabberTokens", [] { return Make(Type::LostGrabberTokens, {}); }, {"TokenQueue.LostAsync"}, 0},
        {"ShowEnemiesIntents",
         [&] {
             return Make(Type::ShowEnemiesIntents, ShowEnemiesIntents(enemy, {"a", "b"}).ToData());
         },
         {"Enemy.ShowIntentsAsync a,b " + e},
         0},
        {"SetupPlayerInformation",
         [&] { return Make(Type::SetupPlayerInformation, SetupPlayerInformationClip(hero).ToData()); },
         {"Hud.SetupPlayerInformationAsync", "Spells.SetupAsync [-1,-1,-1,-1]"},
         2},
        {"UpdateCurrency",
         [&] {
             return Make(Type::UpdateCurrency,
                         UpdateCurrencyQuantityClip(CurrencyType::Coin, 5, hero, true).ToData());
         },
         {"Hud.UpdateCurrencyAsync Coin 5 autohide"},
         2},
        {"UseItem",
         [] { return Make(Type::UseItem, UseItem(Id(1001)).ToData()); },
         {"ItemQueue.PopAsync"},
         0},
        {"ShowChestAfterCombat",
         [] { return Make(Type::ShowChestAfterCombat, ShowChestAfterCombatClip(true).ToData()); },
         {"Hud.ShowChestPanelAsync on"},
         2},
        {"UpdateNextDayUI",
         [] {
             return Make(Type::UpdateNextDayUI,
                         UpdateIconDayStageEventClip({"Campfire", "NormalBattle"}, 2, 10).ToData());
         },
         {"Hud.UpdateCurrentDay [Campfire,NormalBattle] 2/10"},
         2},
        {"ActiveWarningEnemy",
         [] { return Make(Type::ActiveWarningEnemy, WarningEnemyClip(BattleDifficulty::Boss).ToData()); },
         {"Hud.WarningEnemyAsync Boss"},
         2},
        {"AddItemEffect",
         [&] {
             // This kind reads the clip's source id, which Make does not set, so it is filled in
             // here; the payload stays empty.
             auto clip = Make(Type::AddItemEffect, {});
             clip->sourceGuid = EntityId(kPooled);
             return clip;
         },
         {"Machine.AddItemEffect " + p},
         0},
        {"DisposeCurrentEnemyInBoard",
         [] { return Make(Type::DisposeCurrentEnemyInBoard, {}); },
         {"Board.DisposeCurrentEnemiesAsync", "Board.Clear"},
         0},
        {"RemoveItemFromPool",
         [] { return Make(Type::RemoveItemFromPool, RemoveItemFromPool(EntityId(kPooled), true).ToData()); },
         {"Machine.RemoveItem " + p + " steal"},
         0},
        {"EnemyIntent",
         [&] { return Make(Type::EnemyIntent, EnemyPlayIntent(enemy, 1).ToData()); },
         {"Enemy.PlayIntentAnimation 1 " + e},
         0},
        {"EnemyCastSpell",
         [&] { return Make(Type::EnemyCastSpell, EnemyLeaving(enemy).ToData()); },
         {"Enemy.PlayCastSpellAnimationAsync " + e},
         0},
        {"EnemyLeave",
         [&] { return Make(Type::EnemyLeave, EnemyLeaving(enemy).ToData()); },
         {},
         0,
         0,
         [&] {
             // EnemyLeave makes no recorded call, and its effect can only be seen on a node. The
             // enemy gets one here so that the check can find it switched off.
             leaving = platform::GameObject::Create("LeavingEnemy");
             dynamic_cast<Headless::RecordingBoardEnemy*>(scene->board->FindEnemy(enemy->guid))
                 ->SetNode(leaving);
         },
         [&] { EXPECT_FALSE(leaving->activeSelf()); }},
        {"EnemyTag",
         [&] { return Make(Type::EnemyTag, EnemyTag(enemy, EntityTag::Taunt, true).ToData()); },
         {"Enemy.UpdateTag 1 on " + e},
         0},
        {"SetupRecruitPhase",
         [] { return Make(Type::SetupRecruitPhase, SetupRecruitPhaseClip(EntityType::Enemy).ToData()); },
         {"Hud.ShowRecruitPhasePanelAsync Enemy"},
         2},
        {"TransformItemInPool",
         [&] { return Make(Type::TransformItemInPool, TransformItemInPool(pooled, Id(1002)).ToData()); },
         {"Machine.TransformItemAsync " + p},
         0},
        {"SpawnItemsInPool",
         [] { return Make(Type::SpawnItemsInPool, SpawnItemsToPool(ItemList{}).ToData()); },
         {"Machine.SpawnItemsIntoPoolAsync 0"},
         2},
        {"TriggerSpell", [] { return Make(Type::TriggerSpell, TriggerSpell(5).ToData()); }, {}, 0},
        {"AddSpell",
         [] { return Make(Type::AddSpell, AddSpell(1, 5).ToData()); },
         {"Spells.AddSpellAsync 1 5"},
         0},
        {"UpdateSpell",
         [] { return Make(Type::UpdateSpell, UpdateSpell(5, 3, 1).ToData()); },
         {"Spells.UpdateSpellAsync 5 1/3"},
         0},
        {"UpdateItemSprite",
         [&] {
             // The payload is filled field by field, with just the entity list that the handler
             // reads for this kind.
             AnimationClip::Data data;
             data.itemEntities = std::vector<std::shared_ptr<ItemEntity>>{pooled};
             return Make(Type::UpdateItemSprite, data);
         },
         {"PoolItem.UpdateSprite " + p + " icon_item_1001_gold"},
         0},
    };
    // All rows share one scene, and Play sets it up again between them. The trace names the row,
    // since the failing line would be the same for all of them.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Played played = Play(row.make(), row.arrange);
        // A faulted task also counts as completed, so this has to be checked apart from the frame
        // count.
        EXPECT_FALSE(played.failed);
        EXPECT_EQ(played.calls, row.calls);
        EXPECT_EQ(played.frames, row.frames);
        // Play clears the captured console before each clip, so the count belongs to this row
        // alone.
        EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error).size(), row.errors);
        if (row.check) row.check();
    }
    // Every kind with a presentation, each once.
    std::set<std::string> kinds;
    for (const Row& row : rows) kinds.insert(row.name);
    // A set drops repeated names, so a row entered twice makes the two sizes differ.
    EXPECT_EQ(kinds.size(), rows.size());
    // The started presentations (the hit, the hero's passive change) end on their own.
    Step(4);
}

TEST_F(ClipHandlerTest, KindsWithoutAPresentationWaitARandomTimeThenSayNotFound) {
    // The value 99 has no enumerator and stands for a kind the switch does not know. It must take
    // the same path as the two named kinds.
    for (Type type : {Type::ChangePoolWaterType, Type::PredictionEnemyIntent, static_cast<Type>(99)}) {
        auto random = std::make_unique<platform::testing::ScriptedRandomSource>();
        random->floats = {0.75f};
        // The counters are fetched before the source is moved away, as the pointer to it is empty
        // afterwards.
        auto counters = random->counters;
        platform::SharedRandom::Inject(std::move(random));
        console.Clear();
        // The payload does not matter here, since the fallback never reads it; the same one serves
        // all three kinds.
        const Played played = Play(Make(type, Clips::ChangePoolWaterType(WaterType::Hot).ToData()));
        EXPECT_FALSE(played.failed);
        EXPECT_EQ(played.frames, 3);  // 0.75 s on the quarter-second clock
        // The scripted source returns 0.75 whatever it is asked for, so the range passed to it has
        // to be checked separately.
        EXPECT_EQ(counters->lastFloatMin, 0.5f);
        EXPECT_EQ(counters->lastFloatMax, 1.5f);
        if (type == Type::ChangePoolWaterType) {
            EXPECT_TRUE(
                console.Contains(platform::ConsoleLevel::Error, "Animation ChangePoolWaterType not found"));
        }
        // One error per play, also for the value without an enumerator.
        EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 1u);
    }
}

TEST_F(ClipHandlerTest, ADelayWaitsScaledTimeAndAnIntervalDividesByTheTimeScaleReadNow) {
    auto water = Make(Type::AddWaterToPool, Clips::AddWaterToPool(2).ToData());
    water->delay = 0.3f;
    EXPECT_EQ(Play(water).frames, 2);  // 0.3 s: past the first quarter, done at the second
    // The clip's own work must still happen after the delay, not just the wait.
    EXPECT_EQ(machine().WaterLevel(), 2);

    auto notANumber = Make(Type::AddWaterToPool, Clips::AddWaterToPool(4).ToData());
    // Every comparison with this value is false, so the test for a positive delay fails and the
    // clip plays at once.
    notANumber->delay = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Play(notANumber).frames, 0);

    // 1 s at time scale 2: half a second of scaled time, a real quarter second (two real eighths).
    loop().SetTimeScale(2);
    // Played without the Play helper, because the steps here are half as long as the frame it
    // uses.
    auto interval = handler.PlayAsync(Make(Type::Interval, Clips::IntervalClip(1).ToData()), world(), {});
    // An eighth of a real second at scale 2 moves scaled time by 0.25 s, half of the 0.5 s that
    // the interval waits for.
    loop().Step(0.125);
    EXPECT_FALSE(interval.IsCompleted());
    loop().Step(0.125);
    EXPECT_TRUE(interval.IsCompletedSuccessfully());
    // Back to normal speed, so nothing after this runs at double time.
    loop().SetTimeScale(1);
}

TEST_F(ClipHandlerTest, AStatChangeWithoutAnimationOnlyUpdatesTheDisplay) {
    // The last argument turns the animation off, so the presentation's stat indicator must be
    // missing from the calls. The 2 and the 6 come out as the 8 shown below.
    Clips::ChangeStat stat(AnimationClip::ChangeType::Add, EntityId(kEnemy), StatType::Block, 2, 6, true,
                           false);
    const Played played = Play(Make(Type::ChangeStat, stat.ToData()));
    EXPECT_EQ(played.calls,
              std::vector<std::string>{"Enemy.UpdateStatAsync 9 8.000000 " + std::to_string(kEnemy)});
}

TEST_F(ClipHandlerTest, APassiveSourceIndicatorNeedsAddedStacksAnEnemySourceAndABattleUnderWay) {
    const std::string target = "Player.ChangePassiveAsync";
    struct Case {
        int32_t stack;
        EventContext context;
        bool indicator;
    };
    // The first four rows each break one condition: stacks taken away, no stacks, the battle's
    // opening, and a source that is the hero. The last row meets all three conditions and alone
    // expects the indicator.
    const std::vector<Case> cases = {
        {-1, FromEnemy(enemy), false},
        {0, FromEnemy(enemy), false},
        {1, FromEnemy(enemy, EventType::StartingCombat), false},
        {1, EventContext(EventType::Attacking, hero, nullptr), false},
        {1, FromEnemy(enemy), true},
    };
    for (const Case& c : cases) {
        const Played played =
            Play(Make(Type::ChangePassive, Clips::ChangePassive(hero, 9, c.stack, 5).ToData(), c.context));
        ASSERT_FALSE(played.calls.empty());
        // The indicator has to come first when it shows, since the handler waits for it before it
        // starts the target's change.
        EXPECT_EQ(played.calls.front() == "Presentation.ShowPassiveAsync Enemy 9", c.indicator) << c.stack;
        EXPECT_EQ(played.calls.back().rfind(target, 0), 0u)
            << c.stack;  // the target's change is always started
        // The hero's panel takes two frames as well, yet the clip lasts two with the indicator and
        // not four, and none without it. The target's change is therefore not part of the clip's
        // time.
        EXPECT_EQ(played.frames, c.indicator ? 2 : 0);
        // Lets the panel's started change run out, so that it does not reach into the next case.
        Step(2);
    }
}

TEST_F(ClipHandlerTest, BeforeAttackPlaysOnlyThePartsItsEventNames) {
    NormalAttack attack{enemy, AttackClip(EntityId(kHero), 3, 3, 20.0f, DamageType::Normal), hero};
    // A plain enemy attack: the attack animation only.
    const std::vector<std::string> enemyPart = {
        "Board.PlayEnemyAttackAnimationAsync " + std::to_string(kEnemy),
        "Enemy.PlayAttackAnimationAsync " + std::to_string(kEnemy)};
    // The context carries a source but neither item nor passive, which leaves one part to play.
    EXPECT_EQ(Play(Make(Type::BeforeAttack, Clips::Attack(attack).ToData(), FromEnemy(enemy))).calls,
              enemyPart);
    // An item whose key is not bound (the poke visual is not registered here) adds nothing.
    EventContext poke = FromEnemy(enemy);
    // The item has a config, but its visual key finds nothing in the binder. The enemy's animation
    // must still play as before.
    poke.Item = std::make_shared<ItemEntity>(EntityId(kPooled + 1), Id(1013), EntityId(kHero), 0);
    EXPECT_EQ(Play(Make(Type::BeforeAttack, Clips::Attack(attack).ToData(), poke)).calls, enemyPart);
    // Nothing named: done at once.
    const Played none = Play(Make(Type::BeforeAttack, Clips::Attack(attack).ToData()));
    EXPECT_TRUE(none.calls.empty());
    // Zero frames shows that an empty set of parts does not cost even one step.
    EXPECT_EQ(none.frames, 0);
}

TEST_F(ClipHandlerTest, EdgeCasesOfCurrencyPortalsAndMissingViews) {
    // The currency change names an enemy, for which there is no display, so no call may appear.
    EXPECT_TRUE(Play(Make(Type::UpdateCurrency,
                          Clips::UpdateCurrencyQuantityClip(CurrencyType::Coin, 5, enemy, false).ToData()))
                    .calls.empty());
    // With both portal flags off the push is the only call; neither Show nor Hide may be recorded.
    EXPECT_EQ(Play(Make(Type::PushGrabberTokens, Clips::PushGrabberTokens(2, false, false).ToData())).calls,
              std::vector<std::string>{"TokenQueue.PushItemAsync 2"});

    console.Clear();
    // The entity exists, but no view on the board belongs to it. The clip must end normally and
    // leave its trace in the console.
    auto gone = std::make_shared<EnemyEntity>(EntityId(kGone), Id(1001));
    const Played intents =
        Play(Make(Type::ShowEnemiesIntents, Clips::ShowEnemiesIntents(gone, {"a"}).ToData()));
    EXPECT_FALSE(intents.failed);
    EXPECT_TRUE(intents.calls.empty());
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, kEntityNotFound));
}

TEST_F(ClipHandlerTest, APayloadThatDoesNotUnpackFailsTheClip) {
    // These clips have a payload whose fields are empty, so the failure comes from unpacking it or
    // from the checks on its entities.
    for (Type type : {Type::Interval, Type::ChangeStat, Type::UpdateItemSprite, Type::SetupEnemyFormation}) {
        EXPECT_TRUE(Play(Make(type, {})).failed) << static_cast<int>(type);
    }
    // Here there is no payload at all, which the handler rejects before it tries to unpack
    // anything.
    EXPECT_TRUE(Play(std::make_shared<AnimationClip>(Type::Dead)).failed);
    // A stage-event name that is no value.
    EXPECT_TRUE(
        Play(Make(Type::UpdateNextDayUI, Clips::UpdateIconDayStageEventClip({"Nowhere"}, 1, 2).ToData()))
            .failed);
}

TEST_F(ClipHandlerTest, AThousandStatAndBeforeAttackClipsBorrowAtMostTwoLists) {
    // The counter runs for the whole process, and earlier tests may have added to it, so the test
    // compares against its value at the start.
    const size_t before = ClipHandler::PooledListsCreated();
    NormalAttack attack{enemy, AttackClip(EntityId(kHero), 3, 3, 20.0f, DamageType::Normal), hero};
    // With the waits set to zero the recorders answer at once, which keeps the thousand clips
    // quick.
    presentation->frames = 0;
    scene->hud->PlayerPanel().frames = 0;
    for (int i = 0; i < 500; ++i) {
        Clips::ChangeStat stat(AnimationClip::ChangeType::Add, EntityId(kEnemy), StatType::Block, 1, 1, true,
                               true);
        auto a = handler.PlayAsync(Make(Type::ChangeStat, stat.ToData()), world(), {});
        // Both clips are started before either is run to its end. Each holds one list at a time,
        // so two is the most that can be on loan together.
        auto b = handler.PlayAsync(Make(Type::BeforeAttack, Clips::Attack(attack).ToData(), FromEnemy(enemy)),
                                   world(), {});
        RunUntil(a);
        RunUntil(b);
    }
    // An upper bound and not an exact count, because lists left in the pool by earlier tests may
    // be used again and then none is made. Without reuse the difference would be about a thousand.
    EXPECT_LE(ClipHandler::PooledListsCreated() - before, 2u);
}

}  // namespace
}  // namespace Game
