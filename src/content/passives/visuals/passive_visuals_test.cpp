/*
 * Checks the passive visuals through the key registry, the way a caller that knows only the key
 * would reach them. The fixture binds the classes, builds a headless world around a clip handler
 * that never finishes by itself, and places enemies on its board. The tests can therefore inspect
 * which effect clips were started while the visual is still pending, then open the gates to see
 * when and how its task ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "combat_world/testing/world_test_support.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/type_binder.h"
#include "content/passives/visuals/passive_visual.h"
#include "content/passives/visuals/register_bindings.h"
#include "core/class_name.h"
#include "platform/exception.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/completion_source.h"
#include "platform/ui/canvas.h"
#include "run/combat_model/clips.h"

namespace Game::Passives::Visual {
namespace {

using Quendar::Core::TypeBinder::Binded;

// Records every clip it is asked to play and holds each until the test lets it finish.
class HeldClipHandler : public IClipHandler {
public:
    // Each call adds one clip and one gate, so the same index in both lists belongs to the same
    // effect. The returned task stays pending until that gate is set.
    platform::Task<> PlayAsync(AnimationClipPtr clip, CombatWorld&, platform::CancellationToken) override {
        clips.push_back(clip);
        gates.emplace_back();
        return gates.back().GetTask();
    }
    std::vector<AnimationClipPtr> clips;
    std::vector<platform::CompletionSource<void>> gates;
};

class PassiveVisualsTest : public Testing::WorldTest {
protected:
    // The registry is reached through static calls and outlives a single test, so it is emptied
    // before binding. Registration has to come before Initialize, and the handler must exist
    // before the world is built with it.
    void SetUp() override {
        WorldTest::SetUp();
        Config::TypeBinder::ResetForTesting();
        RegisterBindings();
        Config::TypeBinder::Initialize();
        handler_ = std::make_shared<HeldClipHandler>();
        Build(Headless::HeadlessWorldBuilder().WithClipHandler(handler_));
    }
    // Leaves no bindings behind for the tests that run next in the same process.
    void TearDown() override {
        WorldTest::TearDown();
        Config::TypeBinder::ResetForTesting();
    }

    platform::Canvas* NewCanvas() {
        return platform::GameObject::Create("EnemyCanvas", scene->root)->AddComponent<platform::Canvas>();
    }

    // Makes one hit per target, in the given order and with repeats kept. An empty list still
    // gives the clip a payload with an empty attack list, which is a different case from a clip
    // without data.
    static AnimationClipPtr ClipHitting(const std::vector<int64_t>& targets) {
        std::vector<AttackClip> hits;
        for (const int64_t target : targets)
            hits.emplace_back(EntityId(target), 3, 5, 20.0f, DamageType::Normal);
        auto clip = std::make_shared<AnimationClip>(AnimationClip::Type::ReceiveDamage);
        clip->data =
            Clips::ReceiveDamage(std::make_shared<const std::vector<AttackClip>>(std::move(hits))).ToData();
        return clip;
    }

    // A missing binding is recorded as a failure and answered with a completed task, so the caller
    // gets a task to look at instead of a null dereference.
    platform::Task<> Execute(std::string_view key, AnimationClipPtr clip) {
        const auto visual = Binded<IPassiveVisual>::Get(key);
        EXPECT_TRUE(visual) << key;
        return visual ? visual->ExecuteAsync(world(), std::move(clip), {}) : platform::CompletedTask();
    }

    std::shared_ptr<HeldClipHandler> handler_;
};

constexpr int64_t kFront = 300000001;
constexpr int64_t kRight = 300000003;
// Never placed on the board, so a hit on it stands for an enemy that has left.
constexpr int64_t kGone = 300000009;

TEST_F(PassiveVisualsTest, EveryVisualKeyResolvesToItsLabelledClass) {
    for (const auto& row : Config::kPassiveVisualKeys) {
        const auto visual = Binded<IPassiveVisual>::Get(row.key);
        ASSERT_TRUE(visual) << row.key;
        // typeid on the dereferenced interface gives the runtime class, as the interface has
        // virtual methods. A key bound to the wrong class fails here even though it resolves.
        EXPECT_EQ(Quendar::Core::ShortClassName(typeid(*visual)), row.label) << row.key;
    }
}

// Two enemies stand in slots 0 and 2; the clip's hits name some of them. Each effect shows over
// its enemy at the impact point moved by half the scripted unit-circle point.
TEST_F(PassiveVisualsTest, EffectsFollowTheHitsOnEnemiesStillOnTheBoard) {
    struct Effect {
        int64_t target;
        bool onCanvas;
        platform::Vector2 position;
    };
    struct Case {
        const char* name;
        const char* key;
        bool enemiesPlaced;
        std::optional<std::vector<int64_t>> hits;  // none: a clip without payload
        std::vector<Effect> effects;
    };
    // Script: angle 0 at full radius gives (1, 0); angle pi/2 at radius 0.5 (a quarter drawn) gives (0, 0.5).
    const std::vector<Case> cases = {
        {"hits on both, one gone between",
         "passive_visual_attack",
         true,
         std::vector<int64_t>{kFront, kGone, kRight},
         {{kFront, true, {10.5f, 20}}, {kRight, false, {-5, 4.25f}}}},
        {"the same enemy twice",
         "passive_visual_attack",
         true,
         std::vector<int64_t>{kRight, kRight},
         {{kRight, false, {-4.5f, 4}}, {kRight, false, {-5, 4.25f}}}},
        {"an empty board", "passive_visual_attack", false, std::vector<int64_t>{kFront, kRight}, {}},
        {"a clip without hits", "passive_visual_attack", true, std::vector<int64_t>{}, {}},
        {"a clip without payload", "passive_visual_attack", true, std::nullopt, {}},
        {"the default visual", "passive_visual_default", true, std::vector<int64_t>{kFront, kRight}, {}},
    };
    // One world serves all the cases, so the board and the recorded clips and gates are cleared
    // before each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->board->Clear();
        handler_->clips.clear();
        handler_->gates.clear();
        platform::Canvas* canvas = NewCanvas();
        if (c.enemiesPlaced) {
            // The front enemy gets a canvas and the right one none, which covers both an effect
            // anchored to a transform and one with a null anchor.
            scene->board->PlaceEnemy(0, EntityId(kFront), {10, 20}, canvas);
            scene->board->PlaceEnemy(2, EntityId(kRight), {-5, 4});
        }
        // Each effect takes two draws. In the first case the front enemy takes (1, 0), halved to
        // (0.5, 0), and moves from (10, 20) to (10.5, 20). The missing enemy takes nothing, so the
        // right one gets (0, 0.5), halved to (0, 0.25), and moves from (-5, 4) to (-5, 4.25).
        platform::testing::ScopedScriptedRandom random({0, 1, std::numbers::pi_v<float> / 2, 0.25f});
        AnimationClipPtr clip = c.hits ? ClipHitting(*c.hits)
                                       : std::make_shared<AnimationClip>(AnimationClip::Type::ReceiveDamage);

        auto task = Execute(c.key, clip);

        // Fatal on a mismatch, because the loop below indexes the recorded clips by the expected
        // count.
        ASSERT_EQ(handler_->clips.size(), c.effects.size());
        EXPECT_EQ(random->counters->floatDraws, static_cast<int>(2 * c.effects.size()));
        for (size_t i = 0; i < c.effects.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(handler_->clips[i]->type(), AnimationClip::Type::ItemEffect);
            const Clips::ItemEffectClip effect(*handler_->clips[i]->data);
            EXPECT_EQ(effect.attackClip.targetGuid, EntityId(c.effects[i].target));
            // The 5 given to each hit in ClipHitting, which shows that the hit itself travels into
            // the effect clip.
            EXPECT_EQ(effect.attackClip.outputDamageAmount, 5);
            EXPECT_EQ(effect.transform, c.effects[i].onCanvas ? &canvas->transform() : nullptr);
            EXPECT_NEAR(effect.position.x, c.effects[i].position.x, 1e-5);
            EXPECT_NEAR(effect.position.y, c.effects[i].position.y, 1e-5);
            EXPECT_EQ(effect.position.z, 0);
            EXPECT_EQ(effect.spriteId, "Stardust_01");
        }
        // With the gates still closed, the task may be complete only if nothing was started.
        EXPECT_EQ(task.IsCompleted(), c.effects.empty());
        for (auto& gate : handler_->gates) gate.SetResult();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_F(PassiveVisualsTest, TheAttackVisualEndsWhenItsLastEffectDoesAndCarriesItsFailure) {
    // Positions do not matter here, only that both hits find an enemy and so start an effect.
    scene->board->PlaceEnemy(0, EntityId(kFront), {0, 0});
    scene->board->PlaceEnemy(2, EntityId(kRight), {0, 0});
    auto task = Execute("passive_visual_attack", ClipHitting({kFront, kRight}));

    // Both effects started before either ended: they play side by side.
    ASSERT_EQ(handler_->gates.size(), 2u);
    // The second effect fails while the first still plays, so ending early on a failure would show
    // at the next check.
    handler_->gates[1].SetException(std::make_exception_ptr(platform::Exception("effect broke")));
    Step();
    EXPECT_FALSE(task.IsCompleted());
    handler_->gates[0].SetResult();
    ASSERT_TRUE(task.IsFaulted());
    task.MarkObserved();
    // Searches for the text rather than comparing it whole, so any wording added around the
    // message is accepted.
    EXPECT_NE(platform::DescribeException(task.Error()).find("effect broke"), std::string::npos);
}

}  // namespace
}  // namespace Game::Passives::Visual
