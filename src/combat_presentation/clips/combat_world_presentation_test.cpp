#include "combat_presentation/clips/combat_world_presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "claw_machine/visuals/item_impact_effects.h"
#include "combat_presentation/clips/battle_presentation.h"
#include "combat_presentation/clips/clip_handler.h"
#include "combat_presentation/clips/pooled_task_list.h"
#include "combat_presentation/effects/effect_controller.h"
#include "combat_presentation/effects/effects_layout_readers.h"
#include "combat_presentation/effects/indicators.h"
#include "combat_world/testing/world_test_support.h"
#include "config/loader/loader.h"
#include "kit/particles/mono_pool_instance.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/assets/resources.h"
#include "platform/console.h"
#include "platform/random/shared_random.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/combat_model/clips.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/item_entity.h"
#include "run/entities/player_entity.h"
#include "widgets/base/particle_attractor_controller.h"

namespace Game {
namespace {

using Effects::EffectController;
using platform::Vector2;
using platform::Vector3;

constexpr int64_t kHero = 200000001;
constexpr int64_t kEnemy = 300000001;
constexpr int64_t kPooled = 100000001;

// The screen is the reference 1080 x 2160; the main camera stands at the origin (100 pixels a
// unit). The effects canvas is an overlay over the whole screen, its rect centred on the screen;
// the HUD is another overlay with the portrait on it. The hero's view transform stands in the
// effects canvas's frame: at the portrait's position in canvas units about the screen's centre.
class CombatWorldPresentationTest : public Testing::WorldTest {
protected:
    static constexpr Vector3 kPortraitPixel{200, 1900, 0};
    static constexpr Vector2 kScreen{1080, 2160};

    void SetUp() override {
        WorldTest::SetUp();
        platform::Resources::ResetForTesting();
        MonoPoolInstance::ResetForTesting();
        Widgets::ParticleAttractorController::ResetForTesting();
        platform::SharedRandom::InitState(7);
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        Effects::RegisterEffectsLayoutReaders();
        Config::Loader::ResetForTesting();
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(Config::Loader::BuildSet(store));
    }
    void TearDown() override {
        // Numbers and trails end before the scene goes.
        if (scene) Step(12);
        WorldTest::TearDown();
        MonoPoolInstance::ResetForTesting();
        Widgets::ParticleAttractorController::ResetForTesting();
        platform::SharedRandom::ResetForTesting();
        platform::Resources::ResetForTesting();
        Config::Loader::ResetForTesting();
        ItemImpactEffects::Current() = {};
    }

    // The scene with or without its main camera and effects canvas.
    void Make(bool withCamera = true, bool withCanvas = true, bool installed = false) {
        Headless::HeadlessWorldBuilder builder;
        if (!withCamera) builder.WithoutMainCamera();
        builder.WithSettings([=, this](CombatWorldSettings& settings, Headless::HeadlessWorld& built) {
            if (withCanvas) {
                platform::GameObject* node = platform::CreateUiObject("CanvasEffects", built.root);
                effects = node->AddComponent<platform::Canvas>();
                effects->UpdatePlacement();
            }
            platform::GameObject* hud = platform::CreateUiObject("Hud", built.root);
            hud->AddComponent<platform::Canvas>()->UpdatePlacement();
            platform::GameObject* portraitNode = platform::CreateUiObject("Portrait", hud);
            portrait = platform::AsRect(portraitNode);
            portrait->SetPosition(kPortraitPixel);
            platform::GameObject* heroNode = platform::GameObject::Create("HeroAnchor", built.root);
            heroNode->transform().SetPosition(
                {kPortraitPixel.x - kScreen.x / 2, kPortraitPixel.y - kScreen.y / 2, 0});
            platform::GameObject* dropNode = platform::CreateUiObject("ItemDropPos", built.root);
            dropPos = platform::AsRect(dropNode);
            dropPos->SetAnchoredPosition({100, -300});
            built.hud->PlayerPanel().portrait = portrait;
            built.hud->PlayerPanel().transform = &heroNode->transform();
            if (installed) {
                BattlePresentation{effects, dropPos}.InstallInto(settings);
            } else {
                settings.canvasEffects = effects;
                settings.rectItemDropPos = dropPos;
                settings.presentation = std::make_shared<CombatWorldPresentation>();
            }
        });
        BuildInitialized(std::move(builder));
        scene->hud->PlayerPanel().frames = 2;
        enemyCanvas = platform::CreateUiObject("EnemyCanvas", scene->root)->AddComponent<platform::Canvas>();
        enemyCanvas->SetRenderMode(platform::RenderMode::WorldSpace);
        scene->board->PlaceEnemy(0, EntityId(kEnemy), {1, 2}, enemyCanvas);
        hero = std::make_shared<PlayerEntity>();
        hero->guid = EntityId(kHero);
        hero->type = EntityType::Player;
        enemy = std::make_shared<EnemyEntity>(EntityId(kEnemy), Id(1001));
        scene->log->Clear();
    }
    size_t Count(const std::string& call) const {
        const auto& calls = scene->log->Calls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }

    IGameWorldEntity& Panel() { return scene->hud->PlayerPanel(); }
    IGameWorldEntity& EnemyView() {
        IGameWorldEntity* view = nullptr;
        EXPECT_TRUE(world().TryGetGameWorldEntity(EntityId(kEnemy), view));
        return *view;
    }
    static AttackClip Hit(int64_t target, int32_t trueDamage) {
        return AttackClip(EntityId(target), trueDamage, trueDamage, 20.0f, DamageType::Normal);
    }
    template <class T>
    std::vector<T*> On(platform::Canvas* canvas) const {
        return canvas ? canvas->gameObject().GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
    template <class T>
    std::vector<T*> Playing(platform::Canvas* canvas) const {
        std::vector<T*> out;
        for (T* effect : On<T>(canvas))
            if (effect->gameObject().activeSelf()) out.push_back(effect);
        return out;
    }
    // Where a point of the effects canvas's frame shows on screen (pixels).
    Vector3 OnScreen(Vector2 canvasPosition) const {
        return {kScreen.x / 2 + canvasPosition.x, kScreen.y / 2 + canvasPosition.y, 0};
    }

    platform::Canvas* effects = nullptr;
    platform::Canvas* enemyCanvas = nullptr;
    platform::RectTransform* portrait = nullptr;
    platform::RectTransform* dropPos = nullptr;
    std::shared_ptr<PlayerEntity> hero;
    std::shared_ptr<EnemyEntity> enemy;
};

// A hit of 1 on the hero: the panel's hit, Hurt, the number and the indicator on the effects
// canvas at the portrait and a red flash start together; the health face comes once all are done.
// On an enemy only its view plays the hit.
TEST_F(CombatWorldPresentationTest, AHeroHitPlaysEverythingTogetherThenTheHealthFace) {
    Make();
    auto task = world().EntityTakeDamageAsync(Panel(), EntityType::Player, Hit(kHero, 1));
    EXPECT_EQ(scene->log->Calls(),
              (std::vector<std::string>{"Player.TakeDamageAsync 1", "Player.SetEmotion Hurt",
                                        "Player.ActivePostprocessing #FF0000FF"}));
    auto numbers = Playing<Effects::TextUIIndicator>(effects);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->settings.text->text(), "<gradient=Gradient_Normal_Attack>-1</gradient>");
    EXPECT_EQ(numbers[0]->transform().position(), kPortraitPixel);
    auto items = Playing<Effects::ItemAnimEffectIndicator>(effects);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->transform().position(), kPortraitPixel);

    RunUntil(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(scene->log->Calls().back(), "Player.UpdateHealthEmotion");
    EXPECT_EQ(Count("Player.UpdateHealthEmotion"), 1u);

    IGameWorldEntity& enemyView = EnemyView();
    scene->log->Clear();
    auto onEnemy = world().EntityTakeDamageAsync(enemyView, EntityType::Enemy, Hit(kEnemy, 4));
    RunUntil(onEnemy);
    EXPECT_TRUE(onEnemy.IsCompletedSuccessfully());
    EXPECT_EQ(scene->log->Calls(), (std::vector<std::string>{"Enemy.TakeDamageAsync 4 300000001"}));
}

// No true damage, through the world's melee entry: the hero shows the number, the indicator and a
// cyan flash and keeps its face; an enemy and the empty id show nothing and play no hit.
TEST_F(CombatWorldPresentationTest, AHitWithoutTrueDamageShowsOnlyOnTheHero) {
    Make();
    struct Case {
        int64_t target;
        std::vector<std::string> calls;
        size_t effectsShown;
    };
    const std::vector<Case> cases{
        {kHero, {"Player.ActivePostprocessing #00FFFFFF"}, 2},
        {kEnemy, {"Board.GetGameWorldEntity 300000001"}, 0},  // the look-up only
        {EntityId::Empty.value, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        scene->log->Clear();
        auto task = world().ExecuteMeleeAttackAsync(Hit(c.target, 0));
        EXPECT_EQ(Playing<Effects::TextUIIndicator>(effects).size() +
                      Playing<Effects::ItemAnimEffectIndicator>(effects).size(),
                  c.effectsShown);
        RunUntil(task);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(scene->log->Calls(), c.calls);
        Step(12);  // the effects go back to their pools
    }
}

// A heal of 12.7 on the hero: the stat particle at the portrait and the floating whole amount "12"
// in the heal colour at the hero's view, not waited for; the health face after. On an enemy the
// particle and a size-64 text at its impact point on its own canvas.
TEST_F(CombatWorldPresentationTest, AHealShowsTheWholeAmountInTheHealColour) {
    Make();
    EXPECT_EQ(CombatWorldPresentation::HealText(12.7f), "12");
    EXPECT_EQ(CombatWorldPresentation::HealText(0.9f), "0");
    const Clips::ChangeStat heal(AnimationClip::ChangeType::Add, EntityId(kHero), StatType::CurrentHealth,
                                 12.7f, 0, true, true);
    auto task = world().ShowStatAsync(Panel(), EntityType::Player, heal);
    EXPECT_TRUE(task.IsCompletedSuccessfully());  // the text is not waited for
    EXPECT_EQ(scene->log->Calls(), (std::vector<std::string>{"Player.UpdateHealthEmotion"}));
    const auto particles = portrait->gameObject().GetComponentsInChildren<Effects::ParticleIndicator>();
    ASSERT_EQ(particles.size(), 1u);
    platform::GameObject& heroNode = scene->hud->PlayerPanel().transform->gameObject();
    auto* text = heroNode.GetComponentInChildren<Effects::TextUIIndicator>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->settings.text->text(), "<color=#39FF41>12</color>");

    auto onEnemy = world().ShowStatAsync(EnemyView(), EntityType::Enemy,
                                         Clips::ChangeStat(AnimationClip::ChangeType::Add, EntityId(kEnemy),
                                                           StatType::CurrentHealth, 5.5f, 0, true, true));
    EXPECT_TRUE(onEnemy.IsCompletedSuccessfully());
    auto* enemyText = enemyCanvas->gameObject().GetComponentInChildren<Effects::TextUIIndicator>();
    ASSERT_NE(enemyText, nullptr);
    EXPECT_EQ(enemyText->settings.text->text(), "<color=#39FF41>5</color>");
    EXPECT_EQ(enemyText->settings.text->fontSize(), 64);
    EXPECT_EQ(enemyText->transform().position(), (Vector3{1, 2, 0}));
    auto* enemyParticle = enemyCanvas->gameObject().GetComponentInChildren<Effects::ParticleIndicator>();
    ASSERT_NE(enemyParticle, nullptr);
    EXPECT_EQ(enemyParticle->transform().position(), (Vector3{1, 2, 0}));
}

// A trail from the enemy to the hero starts where the enemy's impact point shows and ends on the
// portrait; from an item being triggered it starts at the drop point though the item has left the
// pool.
TEST_F(CombatWorldPresentationTest, ATrailToTheHeroEndsOnThePortrait) {
    Make();
    auto trailTo = [&](std::shared_ptr<Entity> source, EventContext context) {
        auto task = world().PlayTrailEffectAsync(
            Clips::TrailEffectClip(source, hero, EffectController::Path::Item::DEBUFF), std::move(context));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        auto trails = Playing<Effects::TrailIndicator>(effects);
        EXPECT_EQ(trails.size(), 1u);
        return trails.empty() ? nullptr : trails.front();
    };

    Effects::TrailIndicator* trail = trailTo(enemy, {});
    ASSERT_NE(trail, nullptr);
    const Vector3 impactOnScreen = scene->camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(trail->trail.rectTransform->position().x, impactOnScreen.x, 1e-3);
    EXPECT_NEAR(trail->trail.rectTransform->position().y, impactOnScreen.y, 1e-3);
    for (int i = 0; i < 3; ++i) Step();  // the flight: 0.5 s
    EXPECT_NEAR(trail->trail.rectTransform->position().x, kPortraitPixel.x, 1e-3);
    EXPECT_NEAR(trail->trail.rectTransform->position().y, kPortraitPixel.y, 1e-3);
    Step(8);

    auto item = std::make_shared<ItemEntity>(EntityId(kPooled), Id(1001), EntityId(kHero), 0);
    ASSERT_FALSE(machine().InPool(item->guid));
    trail = trailTo(item, EventContext(EventType::TriggeringItem, hero, item, hero));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->points.front(), (Vector3{100, -300, 0}));
    EXPECT_EQ(trail->points.back(), (Vector3{kPortraitPixel.x - 540, kPortraitPixel.y - 1080, 0}));
    Step(8);

    // Outside the trigger the item must be in the pool.
    auto none = world().PlayTrailEffectAsync(
        Clips::TrailEffectClip(item, hero, EffectController::Path::Item::DEBUFF), EventContext());
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(Playing<Effects::TrailIndicator>(effects).empty());

    // The hero's view on the HUD's overlay canvas itself, as the battle HUD has it: the trail
    // still ends on the portrait, not half a screen off.
    scene->hud->PlayerPanel().transform = portrait;
    trail = trailTo(enemy, {});
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->points.back(), (Vector3{kPortraitPixel.x - 540, kPortraitPixel.y - 1080, 0}));
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_NEAR(trail->trail.rectTransform->position().x, kPortraitPixel.x, 1e-3);
    EXPECT_NEAR(trail->trail.rectTransform->position().y, kPortraitPixel.y, 1e-3);
}

// Without a main camera an enemy has no canvas position and no trail flies; without an effects
// canvas no trail flies at all and the hero's number and indicator have nowhere to show, while the
// panel still plays its hit and flash.
TEST_F(CombatWorldPresentationTest, NoCameraOrNoEffectsCanvasNoPositionAndNoTrail) {
    {
        Make(/*withCamera=*/false);
        platform::ConsoleCapture console;
        Vector2 position{5, 5};
        EXPECT_FALSE(CombatWorldPresentation::TryGetCanvasPositionFromEntity(world(), *enemy, {}, position));
        EXPECT_EQ(position, (Vector2{0, 0}));
        auto task = world().PlayTrailEffectAsync(
            Clips::TrailEffectClip(enemy, hero, EffectController::Path::Item::DEBUFF), EventContext());
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_TRUE(On<Effects::TrailIndicator>(effects).empty());
        EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "No Main Camera Found"));
        // The hero's form needs no camera.
        EXPECT_TRUE(CombatWorldPresentation::TryGetCanvasPositionFromEntity(world(), *hero, {}, position));
        Step(4);
        scene.reset();
    }
    Make(/*withCamera=*/true, /*withCanvas=*/false);
    platform::ConsoleCapture console;
    auto trail = world().PlayTrailEffectAsync(
        Clips::TrailEffectClip(hero, hero, EffectController::Path::Item::DEBUFF), EventContext());
    EXPECT_TRUE(trail.IsCompletedSuccessfully());
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error,
                                 "The combat world has no effects canvas: the trail is not shown."));
    Vector2 position;
    EXPECT_FALSE(CombatWorldPresentation::TryGetCanvasPositionFromEntity(world(), *enemy, {}, position));

    auto hit = world().EntityTakeDamageAsync(Panel(), EntityType::Player, Hit(kHero, 2));
    RunUntil(hit);
    EXPECT_TRUE(hit.IsCompletedSuccessfully());
    EXPECT_EQ(Count("Player.TakeDamageAsync 2"), 1u);
    EXPECT_EQ(Count("Player.ActivePostprocessing #FF0000FF"), 1u);
}

// A passive shows its keyword icon over an enemy only; the hero's completes at once.
TEST_F(CombatWorldPresentationTest, APassiveShowsOverEnemiesOnly) {
    Make();
    const Clips::ChangePassive passive(enemy, 7, 1, 1);
    auto onHero = world().ShowPassiveAsync(Panel(), EntityType::Player, passive);
    EXPECT_TRUE(onHero.IsCompletedSuccessfully());
    auto onEnemy = world().ShowPassiveAsync(EnemyView(), EntityType::Enemy, passive);
    EXPECT_FALSE(onEnemy.IsCompleted());
    RunUntil(onEnemy);
    EXPECT_TRUE(onEnemy.IsCompletedSuccessfully());
}

// An item effect without a sprite plays the hit's item animation, with one the particle of that
// path; either under the clip's transform, moved to the clip's position.
TEST_F(CombatWorldPresentationTest, AnItemEffectPlaysTheAnimationOrTheNamedParticleAtItsPosition) {
    Make();
    platform::Transform* under = &enemyCanvas->transform();
    auto animation = world().PlayItemEffectAsync(Clips::ItemEffectClip(Hit(kEnemy, 5), {2, 3, 0}, "", under));
    auto particle = world().PlayItemEffectAsync(
        Clips::ItemEffectClip(Hit(kEnemy, 5), {4, 5, 0}, EffectController::Path::Item::SLASH, under));
    EXPECT_TRUE(animation.IsCompletedSuccessfully());
    EXPECT_TRUE(particle.IsCompletedSuccessfully());
    const auto items = enemyCanvas->gameObject().GetComponentsInChildren<Effects::ItemAnimEffectIndicator>();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->transform().position(), (Vector3{2, 3, 0}));
    std::vector<Vector3> particles;
    for (auto* p : enemyCanvas->gameObject().GetComponentsInChildren<Effects::ParticleIndicator>())
        particles.push_back(p->transform().position());
    EXPECT_EQ(particles, (std::vector<Vector3>{{4, 5, 0}}));
}

// A thousand hits and stat changes, two at a time, borrow at most two lists from the shared pool.
TEST_F(CombatWorldPresentationTest, AThousandHitsAndStatChangesBorrowAtMostTwoLists) {
    Make();
    const size_t before = PooledTaskList::Created();
    const Clips::ChangeStat block(AnimationClip::ChangeType::Add, EntityId(kEnemy), StatType::Block, 1, 0,
                                  true, true);
    for (int i = 0; i < 1000; ++i) {
        auto hit = world().EntityTakeDamageAsync(EnemyView(), EntityType::Enemy, Hit(kEnemy, 3));
        auto stat = world().ShowStatAsync(EnemyView(), EntityType::Enemy, block);
        RunUntil(hit);
        RunUntil(stat);
        ASSERT_TRUE(hit.IsCompletedSuccessfully());
        ASSERT_TRUE(stat.IsCompletedSuccessfully());
    }
    EXPECT_LE(PooledTaskList::Created() - before, 2u);
}

// A scene that installs the battle presentation plays an Attack clip through the clip handler
// onto the effects canvas, and the item visuals' impact slots draw through the effect controller.
TEST_F(CombatWorldPresentationTest, AnInstalledSceneDrawsAClipOnTheEffectsCanvas) {
    Make(true, true, /*installed=*/true);
    EXPECT_NE(std::dynamic_pointer_cast<ClipHandler>(world().Settings().clipHandler), nullptr);
    EXPECT_EQ(world().Settings().canvasEffects, effects);
    EXPECT_EQ(world().Settings().rectItemDropPos, dropPos);

    auto clip = std::make_shared<AnimationClip>(AnimationClip::Type::Attack);
    clip->data = Clips::Attack(NormalAttack{enemy, Hit(kHero, 3), hero}).ToData();
    auto played = world().PlayClipsAsync({clip});
    RunUntil(played);
    EXPECT_TRUE(played.IsCompletedSuccessfully());
    EXPECT_EQ(Count("Player.TakeDamageAsync 3"), 1u);
    EXPECT_EQ(On<Effects::TextUIIndicator>(effects).size(), 1u);

    const ItemImpactEffects& slots = ItemImpactEffects::Current();
    ASSERT_TRUE(slots.showDamageNumber && slots.showParticle);
    auto number = slots.showDamageNumber(&enemyCanvas->transform(), Hit(kEnemy, 9), {3, 4, 0}, {});
    auto* shown = enemyCanvas->gameObject().GetComponentInChildren<Effects::TextUIIndicator>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().position(), (Vector3{3, 4, 0}));
    RunUntil(number);
}

}  // namespace
}  // namespace Game
