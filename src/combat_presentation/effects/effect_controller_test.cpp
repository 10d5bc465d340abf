/*
 * Runs the battle effects against the shipped templates on a hand-stepped frame loop and checks
 * what they show, how long they last and whether they go back to their pools. A test typically
 * starts an effect through EffectController, advances frames of 1/60 s, then reads pool counts,
 * the live component or the returned task. The frame loop, resources, pools, attractor controller
 * and random generator are reached through static calls and outlive a single test, so the fixture
 * resets them on both sides. Frame counts here are tied to durations in the templates: retiming a
 * template can move a check to the wrong side of its moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat_presentation/effects/effect_controller.h"
#include "combat_presentation/effects/effects_content_check.h"
#include "combat_presentation/effects/effects_layout_readers.h"
#include "combat_presentation/effects/indicators.h"
#include "core/singletons/mono_singleton.h"
#include "kit/particles/mono_pool_instance.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/resources.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/random/shared_random.h"
#include "platform/scene/camera.h"
#include "platform/scene/camera_shake.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/base/particle_attractor_controller.h"

namespace Game::Effects {
namespace {

using EC = EffectController;

// Gives each test a main camera, a target to hang effects under and empty pools. The counting
// helpers look pools up by template path, which lets a test tell a reused instance from a new one.
class EffectsTest : public ::testing::Test {
protected:
    // The resets come first so that the seed, asset root, readers and scene objects below land on
    // fresh state, whatever an earlier test left behind.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::Resources::ResetForTesting();
        MonoPoolInstance::ResetForTesting();
        Widgets::ParticleAttractorController::ResetForTesting();
        // A fixed seed makes the random draws repeat from run to run, so a failure can be
        // reproduced.
        platform::SharedRandom::InitState(7);
        // The macro has to expand to a string literal, because it is joined to "/assets" at
        // compile time. The root is set for each test since the content check test points it
        // elsewhere.
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterEffectsLayoutReaders();
        camera_ = platform::GameObject::Create("Main Camera");
        // The item animation test moves this camera to switch the shake on and off, so it carries
        // the tag that marks the main one.
        camera_->SetTag(platform::Camera::kMainCameraTag);
        camera_->AddComponent<platform::Camera>();
        target_ = platform::GameObject::Create("Target");
    }
    void TearDown() override {
        MonoPoolInstance::ResetForTesting();
        Widgets::ParticleAttractorController::ResetForTesting();
        platform::SharedRandom::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
        platform::Resources::ResetForTesting();
    }
    // Advances n/60 seconds of frame time without real waiting: 6 frames are 0.1 s, 30 are 0.5 s.
    static void Frames(int n) { platform::FrameLoop::Main().RunFrames(n, 1.0 / 60.0); }
    // Counts the instances of a path, in use or resting. A pool that was never created reads as 0,
    // so "nothing was spawned" can be checked without a null test.
    static int32_t Made(const std::string& path) {
        auto* pool = MonoPoolInstance::Instance().Find(path);
        return pool ? pool->CountAll() : 0;
    }
    // Counts just the instances lying unused in the pool. Resting equal to Made means that nothing
    // of that path is still out.
    static int32_t Resting(const std::string& path) {
        auto* pool = MonoPoolInstance::Instance().Find(path);
        return pool ? pool->CountInactive() : 0;
    }

    // Plain pointers that the fixture does not delete. A test may destroy target_ itself, so
    // TearDown must not use it.
    platform::GameObject* camera_ = nullptr;
    platform::GameObject* target_ = nullptr;
};

// The damage number: the compact negated true damage, its icons pierce first, the size and
// gradient of a critical hit, and always the enemy's rise.
TEST_F(EffectsTest, DamageTextsTable) {
    const std::string pierce = "<sprite name=icon_pierce>";
    const std::string crit = "<sprite name=icon_combat_crit-dmg>";
    struct Case {
        int32_t damage;
        DamageType type;
        std::string text;
        float size;
        std::string gradient;
    };
    // The compact form cuts digits instead of rounding: 1234567 is 1234.567 thousand and shows as
    // 1234.5K, where rounding would give 1234.6K. Thousands stay the unit even above a million,
    // and zero has no minus sign. The last row shows that CanBeCritical alone gives neither the
    // critical icon nor its size or gradient.
    const std::vector<Case> cases{
        {12, DamageType::Normal, "-12", 64, "Gradient_Normal_Attack"},
        {12345, DamageType::Normal, "-12.3K", 64, "Gradient_Normal_Attack"},
        {1234567, DamageType::Normal, "-1234.5K", 64, "Gradient_Normal_Attack"},
        {0, DamageType::None, "0", 64, "Gradient_Normal_Attack"},
        {7, DamageType::Pierce, "-7" + pierce, 64, "Gradient_Normal_Attack"},
        {7, DamageType::Critical, "-7" + crit, 80, "Gradient_Critical_Attack"},
        {7, DamageType::Pierce | DamageType::Critical, "-7" + pierce + crit, 80, "Gradient_Critical_Attack"},
        {7, DamageType::Execute | DamageType::CanBeCritical, "-7", 64, "Gradient_Normal_Attack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        AttackClip clip;
        clip.trueDamageAmount = c.damage;
        clip.damageType = c.type;
        const TextUIData data = EC::DamageTextData(clip);
        EXPECT_EQ(data.text, c.text);
        EXPECT_EQ(data.fontSize, c.size);
        EXPECT_EQ(data.entityType, EntityType::Enemy);
        EXPECT_EQ(data.textType, TextType::Damage);
        // An assertion that stops the test, because front() on an empty list is undefined
        // behaviour.
        ASSERT_EQ(data.textWrappers->size(), 1u);
        EXPECT_EQ(data.textWrappers->front(), (std::pair<std::string, std::string>{"gradient", c.gradient}));
    }
}

// Two arguments: size 100 for the player; three: the enemy. Copies share the wrappers, and a
// later wrapper encloses the earlier ones.
TEST_F(EffectsTest, TextDataWrappersAreSharedAndLaterOnesOutermost) {
    TextUIData player("+5", TextType::Normal);
    EXPECT_EQ(player.fontSize, 100);
    EXPECT_EQ(player.entityType, EntityType::Player);
    // The copy is taken before any wrapper exists. The colour is then added through the copy and
    // the gradient through the original, yet both land in one list in that order, so the gradient
    // ends up outside the colour in both texts.
    TextUIData copy = player;
    copy.AddColor(EC::Color::HEAL);
    player.AddGradient(EC::Gradient::NORMAL_ATTACK);
    EXPECT_EQ(TextUIIndicator::Compose(player),
              "<gradient=Gradient_Normal_Attack><color=#39FF41>+5</color></gradient>");
    EXPECT_EQ(TextUIIndicator::Compose(copy), TextUIIndicator::Compose(player));
    EXPECT_EQ(TextUIData("x", TextType::Normal, 50).entityType, EntityType::Enemy);
}

// The text grows to full size in 0.3 s, fades in by 0.1 s and out from 0.3 to 0.7 s, rises by its
// side's height over the whole second, then goes back to its pool.
TEST_F(EffectsTest, FloatingTextMotionOverOneSecond) {
    auto task = EC::ShowDamageScreenIndicatorAsync(&target_->transform(), AttackClip::Empty(), nullptr, {});
    // The pool is looked up after the first show, since SetUp leaves no pools behind and it is the
    // spawn that creates this one.
    auto* pool = MonoPoolInstance::Instance().Find(EC::Path::TEXT_UI_INDICATOR);
    ASSERT_NE(pool, nullptr);
    auto* text = target_->GetComponentInChildren<TextUIIndicator>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->settings.text->text(), "<gradient=Gradient_Normal_Attack>0</gradient>");
    EXPECT_EQ(text->settings.text->fontSize(), 64);
    auto* rect = text->settings.objectTransform;
    auto* group = text->settings.canvasGroup;
    const float rise = text->settings.enemyStaticData.textFlyHeight;
    ASSERT_GT(rise, text->settings.playerStaticData.textFlyHeight);
    // Read once the text has been placed but before any frame runs, so the rise is measured from
    // where the text really starts.
    const float startY = rect->anchoredPosition().y;
    EXPECT_FLOAT_EQ(rect->localScale().x, 0.8f);
    EXPECT_EQ(group->alpha(), 0);

    Frames(6);  // 0.1 s
    EXPECT_NEAR(group->alpha(), 1, 1e-3);
    EXPECT_GT(rect->localScale().x, 0.8f);
    Frames(12);  // 0.3 s
    EXPECT_NEAR(rect->localScale().x, 1, 1e-3);
    EXPECT_NEAR(group->alpha(), 1, 1e-3);
    // Halfway through the fade-out, which runs from 0.3 to 0.7 s. The wide bounds ask only that
    // the fade is under way, so its easing may change without breaking the test.
    Frames(12);  // 0.5 s
    EXPECT_GT(group->alpha(), 0.05f);
    EXPECT_LT(group->alpha(), 0.95f);
    const float midY = rect->anchoredPosition().y;
    EXPECT_GT(midY, startY);
    EXPECT_LT(midY, startY + rise);
    EXPECT_FALSE(task.IsCompleted());
    // Frames so far are 6 + 12 + 12 + 31 = 61, one more than a full second, which leaves room for
    // rounding in the summed frame times.
    Frames(31);  // just past 1 s
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NEAR(group->alpha(), 0, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, startY + rise, 1e-3);
    EXPECT_TRUE(text->IsReturned);

    // An item's or nobody's text rises by the player's height.
    TextUIData data("+3", TextType::Normal, 40);
    data.entityType = EntityType::Item;
    auto again = EC::ShowTextScreenIndicatorAsync(&target_->transform(), data, nullptr, {});
    EXPECT_EQ(pool->CountAll(), 1);  // the same instance, reused
    // The reused instance still sits where its last flight ended until it is placed again, so the
    // start height is read after the new show and the rise is taken as a difference.
    const float y0 = text->settings.objectTransform->anchoredPosition().y;
    Frames(61);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_NEAR(text->settings.objectTransform->anchoredPosition().y - y0,
                text->settings.playerStaticData.textFlyHeight, 1e-3);
}

// A cancelled text ends with the cancellation and still goes back to its pool.
TEST_F(EffectsTest, CancelledTextStillReturns) {
    platform::CancellationTokenSource source;
    auto task = EC::ShowTextScreenIndicatorAsync(platform::Vector2{3, 4}, TextUIData("hi", TextType::Normal),
                                                 source.Token());
    auto* pool = MonoPoolInstance::Instance().Find(EC::Path::TEXT_UI_INDICATOR);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CountActive(), 1);
    // Ten frames are about 0.17 s, well inside the one-second flight, so the cancellation hits a
    // text that is still moving. One more frame runs before the result is read.
    Frames(10);
    source.Cancel();
    Frames(1);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(pool->CountActive(), 0);
}

// Which feedback an attack plays: a shared bit matches (Normal never), the first match stays unless
// a later one has a strictly higher priority.
TEST_F(EffectsTest, FeedbackChoiceTable) {
    struct Entry {
        std::vector<DamageType> types;
        int32_t priority;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        DamageType attack;
        int chosen;  // index, -1 none
    };
    // Each row lists feedbacks in child order, then the attack and the index expected to win. With
    // priorities 0 and 2 both matching, index 1 replaces index 0; with 1 and 1 the first stays.
    // The last row matters when changing the mask test: None is expected to match an Execute
    // feedback, so it cannot be treated as matching nothing.
    const std::vector<Case> cases{
        {"equal priorities: the first",
         {{{DamageType::Critical}, 1}, {{DamageType::Critical}, 1}},
         DamageType::Critical,
         0},
        {"strictly higher later wins",
         {{{DamageType::Pierce}, 0}, {{DamageType::Critical}, 2}},
         DamageType::Pierce | DamageType::Critical,
         1},
        {"lower later loses",
         {{{DamageType::Pierce}, 3}, {{DamageType::Critical}, 2}},
         DamageType::Pierce | DamageType::Critical,
         0},
        {"shared bit", {{{DamageType::Critical}, 0}}, DamageType::Pierce | DamageType::Critical, 0},
        {"Normal never", {{{DamageType::Normal}, 5}}, DamageType::Normal, -1},
        {"no shared bit", {{{DamageType::Pierce}, 0}}, DamageType::Critical, -1},
        {"None shares Execute", {{{DamageType::Execute}, 0}}, DamageType::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = platform::GameObject::Create("Item");
        auto* indicator = root->AddComponent<ItemAnimEffectIndicator>();
        std::vector<DamageFeedback*> made;
        for (const Entry& entry : c.entries) {
            auto* child = platform::GameObject::Create("Feedback");
            // The feedbacks reach the indicator only as children of its node, so they are all
            // attached before OnCreate runs. It is called by hand here because no pool made this
            // indicator.
            child->SetParent(root, false);
            auto* feedback = child->AddComponent<DamageFeedback>();
            feedback->settings.DamageTypes = entry.types;
            feedback->settings.Priority = entry.priority;
            made.push_back(feedback);
        }
        indicator->OnCreate();
        EXPECT_EQ(indicator->ChooseFeedback(c.attack), c.chosen < 0 ? nullptr : made[c.chosen]);
        // Each row builds its own tree and drops it, so no feedback of one row can be chosen in
        // the next.
        platform::GameObject::Destroy(root);
    }
}

// The item animation completes at once, shakes only with the camera at x 0, impacts after
// 0.16 s, and goes back after 0.5 s even when its play was cancelled.
TEST_F(EffectsTest, ItemAnimationFeedbackCameraAndRelease) {
    // Declared before the subscription, whose callback holds a reference to it: locals are
    // destroyed in reverse order, so the list outlives the subscription.
    std::vector<platform::CameraShake> shakes;
    auto watch = platform::CameraShakeBus::OnShake().Subscribe(
        [&](const platform::CameraShake& s) { shakes.push_back(s); });
    AttackClip critical;
    critical.damageType = DamageType::Pierce | DamageType::Critical;

    auto task = EC::ShowItemAnimEffectAsync({critical, ""}, &target_->transform(), nullptr, {});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    auto* item = target_->GetComponentInChildren<ItemAnimEffectIndicator>();
    ASSERT_NE(item, nullptr);
    // This count comes from the shipped template, so adding or removing a feedback there means
    // changing it here.
    ASSERT_EQ(item->damageFeedbacks.size(), 2u);
    // Nine frames are 0.15 s, just short of the impact at 0.16 s; the next two bring it to 0.183
    // s, just past it.
    Frames(9);  // 0.15 s
    EXPECT_TRUE(shakes.empty());
    Frames(2);
    ASSERT_EQ(shakes.size(), 1u);  // the critical one: higher priority
    // The shake that arrives does not name its feedback, so it is recognised by amplitude. The
    // expected value is read from the template, which lets the asset be retuned freely.
    EXPECT_EQ(shakes[0].amplitude,
              item->ChooseFeedback(DamageType::Critical)->settings.Feedbacks->shake.amplitude);
    EXPECT_FALSE(item->IsReturned);
    Frames(20);
    EXPECT_TRUE(item->IsReturned);

    // Off-centre camera: the count of shakes has to stay at 1. The 31 frames, about 0.517 s, also
    // carry this effect past its 0.5 s release before the next one starts.
    camera_->transform().SetPosition({0.5f, 0, 0});
    auto again = EC::ShowItemAnimEffectAsync({critical, ""}, &target_->transform(), nullptr, {});
    Frames(31);
    EXPECT_EQ(shakes.size(), 1u);

    camera_->transform().SetPosition({0, 0, 0});
    platform::CancellationTokenSource source;
    auto cancelled =
        EC::ShowItemAnimEffectAsync({critical, ""}, &target_->transform(), nullptr, source.Token());
    // Cancelled before a single frame has run. The 11 frames pass the impact time and the 20 after
    // them pass the release time, so the two outcomes are checked apart.
    source.Cancel();
    Frames(11);
    EXPECT_EQ(shakes.size(), 1u);  // the impact is skipped
    Frames(20);
    EXPECT_EQ(Resting(EC::Path::ITEM_EFFECT_INDICATOR), Made(EC::Path::ITEM_EFFECT_INDICATOR));
}

// The trail's middle point: within 500 sideways of the midpoint and 10 to 30 above it.
TEST_F(EffectsTest, TrailMiddlePointsStayInTheirBox) {
    // The midpoint of these two is (200, 140), which is what the loop subtracts to get the
    // sideways and upward offsets. A draw at (450, 165), for example, has offsets 250 and 25 and
    // passes.
    const platform::Vector3 a{-200, 40, 0}, b{600, 240, 0};
    float minX = 1e9f, maxX = -1e9f, minUp = 1e9f, maxUp = -1e9f;
    for (int i = 0; i < 1000; ++i) {
        const platform::Vector3 p = TrailIndicator::RandomMiddlePoint(a, b);
        const float side = p.x - 200, up = p.y - 140;
        // The bounds stop the test at the first bad draw, which avoids up to a thousand repeated
        // failures.
        ASSERT_LE(std::fabs(side), 500.0f);
        ASSERT_GE(up, 10.0f);
        ASSERT_LE(up, 30.0f);
        EXPECT_EQ(p.z, 0);
        minX = std::fmin(minX, side), maxX = std::fmax(maxX, side);
        minUp = std::fmin(minUp, up), maxUp = std::fmax(maxUp, up);
    }
    // Staying inside the box would also be true of a constant point, so the extremes must come
    // near the edges: 12 and 28 leave a tenth of the height at either end.
    EXPECT_LT(minX, -200);  // the draws do spread
    EXPECT_GT(maxX, 200);
    EXPECT_LT(minUp, 12);
    EXPECT_GT(maxUp, 28);
}

// A trail flies to its end, bursts there and goes back after the burst.
TEST_F(EffectsTest, TrailFliesBurstsAndReturns) {
    TrailIndicator* trail = nullptr;
    // The callback runs before Play, which makes it the place to give the trail its end points. It
    // also hands out the instance, since the returned task carries none.
    auto task = EC::ShowParticleAsync<TrailIndicator>(&target_->transform(), EC::Path::Item::DEBUFF,
                                                      [&](TrailIndicator* t) {
                                                          trail = t;
                                                          t->Setup({0, 0, 0}, {300, 100, 0});
                                                      });
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_NE(trail, nullptr);
    // Start, random middle and end.
    ASSERT_EQ(trail->points.size(), 3u);
    const float flight = trail->trail.flyDuration;
    // The flight time is read from the template and rounded up to whole frames, plus one: 0.5 s
    // would give 30 + 1 = 31 frames.
    platform::FrameLoop::Main().RunFrames(static_cast<int>(std::ceil(flight * 60)) + 1, 1.0 / 60.0);
    EXPECT_NEAR(trail->trail.rectTransform->anchoredPosition().x, 300, 1e-2);
    EXPECT_TRUE(trail->trail.impactParticle->IsPlaying());
    EXPECT_FALSE(trail->IsReturned);
    Frames(static_cast<int>(std::ceil(trail->trail.impactParticle->duration() * 60)) + 1);
    EXPECT_TRUE(trail->IsReturned);
}

// Block and current health play their particle whatever the data; another stat with an empty key
// shows nothing and its icon goes straight back.
TEST_F(EffectsTest, StatScreenIndicatorParticlesAndEmptyKey) {
    int particles = 0;
    // The callback is used as the witness: it runs only when a particle was really spawned, so two
    // calls mean two particles.
    auto block =
        EC::ShowStatScreenIndicatorAsync(&target_->transform(), StatIndicatorData("ignored"), StatType::Block,
                                         [&](ParticleIndicator*) { ++particles; }, nullptr, {});
    auto health = EC::ShowStatScreenIndicatorAsync(&target_->transform(), StatIndicatorData("ignored"),
                                                   StatType::CurrentHealth,
                                                   [&](ParticleIndicator*) { ++particles; }, nullptr, {});
    EXPECT_TRUE(block.IsCompletedSuccessfully());
    EXPECT_TRUE(health.IsCompletedSuccessfully());
    EXPECT_EQ(particles, 2);
    EXPECT_EQ(Made(EC::Path::STAT_UI_INDICATOR), 0);

    auto attack = EC::ShowStatScreenIndicatorAsync(&target_->transform(), StatIndicatorData(),
                                                   StatType::Attack, nullptr, nullptr, {});
    EXPECT_TRUE(attack.IsCompletedSuccessfully());
    EXPECT_EQ(Made(EC::Path::STAT_UI_INDICATOR), 1);
    // No frame has run since the call, so the icon was taken and handed back within it.
    EXPECT_EQ(Resting(EC::Path::STAT_UI_INDICATOR), 1);

    // The particles go back after their own duration.
    Frames(60);
    EXPECT_EQ(Resting(EC::Path::STAT_TYPE_TO_PATH().at(StatType::Block)), 1);
}

// A path without a template: the pool's line, a completed task, nothing shown.
TEST_F(EffectsTest, MissingTemplateCompletesAtOnce) {
    // Created before the call so that the pool's error line, logged during the spawn, is captured.
    platform::ConsoleCapture console;
    auto task =
        EC::ShowParticleAsync<ParticleIndicator>(&target_->transform(), "VFX/COMBAT/Nothing", nullptr);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "No such resource at VFX/COMBAT/Nothing"));
    EXPECT_EQ(target_->childCount(), 0u);
}

// The warm-up fills the battle pools off screen; afterwards a battle's first two simultaneous item
// effects and its damage number instantiate nothing.
TEST_F(EffectsTest, WarmUpFillsThePoolsTheFirstHitsNeed) {
    auto warm = EC::PreloadBattleParticlePoolsAsync();
    Frames(70);
    ASSERT_TRUE(warm.IsCompletedSuccessfully());
    EXPECT_EQ(Made(EC::Path::STAT_TYPE_TO_PATH().at(StatType::Block)), 1);
    EXPECT_EQ(Made(EC::Path::Item::SLASH), 1);
    EXPECT_EQ(Made(EC::Path::STAT_UI_INDICATOR), 1);
    EXPECT_EQ(Made(EC::Path::TEXT_UI_INDICATOR), 1);
    // Two are needed because item effects can overlap, and one instance cannot serve both while
    // the first is still playing.
    EXPECT_EQ(Made(EC::Path::ITEM_EFFECT_INDICATOR), 2);

    AttackClip hit;
    hit.trueDamageAmount = 9;
    hit.damageType = DamageType::Normal;
    auto first = EC::ShowItemAnimEffectAsync({hit, ""}, &target_->transform(), nullptr, {});
    auto second = EC::ShowItemAnimEffectAsync({hit, ""}, &target_->transform(), nullptr, {});
    auto number = EC::ShowDamageScreenIndicatorAsync(&target_->transform(), hit, nullptr, {});
    // Checked before any frame runs, while both item effects and the number are still in use.
    // Unchanged counts therefore mean that all three came from the warmed pools.
    EXPECT_EQ(Made(EC::Path::ITEM_EFFECT_INDICATOR), 2);
    EXPECT_EQ(Made(EC::Path::TEXT_UI_INDICATOR), 1);
    Frames(70);
    EXPECT_TRUE(number.IsCompletedSuccessfully());
}

// An indicator that goes with its target mid-flight (a view cleared from the board) is dropped:
// nothing touches it afterwards and the next spawn makes a fresh one.
TEST_F(EffectsTest, AnIndicatorDestroyedWithItsTargetIsNeverHandedBack) {
    auto text = EC::ShowTextScreenIndicatorAsync(&target_->transform(), TextUIData("1", TextType::Normal),
                                                 nullptr, {});
    auto item = EC::ShowItemAnimEffectAsync({AttackClip::Empty(), ""}, &target_->transform(), nullptr, {});
    auto burst =
        EC::ShowParticleAsync<ParticleIndicator>(&target_->transform(), EC::Path::Item::HIT, nullptr);
    // Five frames are about 0.08 s, so the item effect (0.5 s) and the text (1 s) are both still
    // running when the target goes.
    Frames(5);
    platform::GameObject::Destroy(target_);
    // A second and a half passes the release time of the text and the item effect, giving a late
    // hand-back the chance to show up in the counts below.
    Frames(90);
    // Asks only that the task has ended, not whether it ended in success or cancellation.
    EXPECT_TRUE(text.IsCompleted());
    for (const std::string& path :
         {EC::Path::TEXT_UI_INDICATOR, EC::Path::ITEM_EFFECT_INDICATOR, EC::Path::Item::HIT})
        EXPECT_EQ(Resting(path), 0) << path;
    auto* other = platform::GameObject::Create("Other");
    auto again =
        EC::ShowTextScreenIndicatorAsync(&other->transform(), TextUIData("2", TextType::Normal), nullptr, {});
    ASSERT_NE(other->GetComponentInChildren<TextUIIndicator>(), nullptr);
    Frames(61);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

// The shipped templates all load and carry their component; a missing one is named.
TEST_F(EffectsTest, ContentCheckNamesMissingTemplates) {
    EXPECT_EQ(CheckEffectTemplates(), std::vector<std::string>{});
    // Without these resets the templates loaded a moment ago would be found again and the new root
    // would make no difference.
    platform::FrameLoop::ResetForTesting();  // what was loaded is kept per loop
    platform::Resources::ResetForTesting();
    platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/data");
    const auto faults = CheckEffectTemplates();
    // One fault for each row of the checked table, in table order, so a new template there raises
    // this number.
    ASSERT_EQ(faults.size(), 12u);
    EXPECT_EQ(faults[0], "Effect template VFX/COMBAT/TextUIIndicator does not load");
}

}  // namespace
}  // namespace Game::Effects
