/*
 * Checks what the item visuals show and sound, and in which order, by gathering everything in one
 * event log. HeldClipHandler logs each effect clip and keeps it pending on a gate, the fixture's
 * callbacks log numbers and particles, and TakeSounds moves the recorded sound calls in between. A
 * test places enemies on a RowBoard, runs a visual by its key, opens the gates and compares the
 * log. Bindings, audio and impact effects are process-wide, so SetUp installs them and TearDown
 * clears them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "claw_machine/visuals/item_impact_effects.h"
#include "claw_machine/visuals/item_visual.h"
#include "claw_machine/visuals/item_visuals.h"
#include "claw_machine/visuals/register_bindings.h"
#include "combat_world/testing/world_test_support.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/type_binder.h"
#include "core/class_name.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/exception.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tasks/completion_source.h"
#include "platform/ui/canvas.h"
#include "run/combat_model/clips.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game {
namespace {

using Quendar::Core::TypeBinder::Binded;
using Events = std::vector<std::string>;

// Default stream formatting drops trailing zeros, so (10.5, 20, 0) reads "10.5,20,0" in the
// expected events.
std::string At(platform::Vector3 p) {
    std::ostringstream out;
    out << p.x << "," << p.y << "," << p.z;
    return out.str();
}

// One log of everything a visual does, in order: the effect clips it plays (each held until the
// test lets it finish), the sounds, and the effects it starts.
class HeldClipHandler : public IClipHandler {
public:
    // Keeps a reference, so the log has to outlive the handler.
    explicit HeldClipHandler(Events& events) : events_(events) {}
    platform::Task<> PlayAsync(AnimationClipPtr clip, CombatWorld&, platform::CancellationToken) override {
        // Reads the clip's data back as an item effect; the clip must carry data, as it is
        // dereferenced unchecked.
        const Clips::ItemEffectClip effect(*clip->data);
        events_.push_back("effect " + effect.attackClip.targetGuid.ToString() + " '" + effect.spriteId +
                          "' at " + At(effect.position));
        // Anchors and gates grow together, so index i in both belongs to the i-th effect played
        // since they were last cleared.
        anchors.push_back(effect.transform);
        gates.emplace_back();
        // The task stays pending until the test completes this gate, which lets it look at the log
        // in the middle of a visual.
        return gates.back().GetTask();
    }
    std::vector<platform::Transform*> anchors;
    std::vector<platform::CompletionSource<void>> gates;

private:
    Events& events_;
};

// A board whose rows each have a middle canvas, slots 0-2 in the first row, 3-5 in the second.
class RowBoard : public Headless::RecordingBoard {
public:
    using RecordingBoard::RecordingBoard;
    platform::Canvas* GetMiddlePositionCanvas(EntityId guid) override {
        IBoardEnemy* enemy = FindEnemy(guid);
        for (int32_t slot = 0; enemy && slot < kSlotCount; ++slot) {
            auto view = GetGameWorldEntityAtIndex(slot);
            // Three slots make a row: slot 2 gives 2 / 3 = 0, the first row, and slot 3 gives 1,
            // the second.
            if (!view.IsErr() && view.Value == enemy) return middles[slot / 3];
        }
        return nullptr;
    }
    // Both entries start null, so a row has no middle until a test sets one.
    std::array<platform::Canvas*, 2> middles{};
};

// Target ids for the tests. kGone is never placed on the board, so a hit on it stands for an enemy
// that has left.
constexpr int64_t kFront = 300000001;
constexpr int64_t kRight = 300000003;
constexpr int64_t kBack = 300000004;
constexpr int64_t kGone = 300000009;

class ItemVisualsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The order matters: old bindings are dropped, the visuals registered, and only then is
        // the registry initialised.
        Config::TypeBinder::ResetForTesting();
        ClawMachine::Visual::RegisterBindings();
        Config::TypeBinder::Initialize();
        GameSystem::Audio::AudioShortcut::Initialize(sound_);
        handler_ = std::make_shared<HeldClipHandler>(events_);
        // The board is created in this callback because it needs the scene's root, and it must be
        // in the settings the world is built with.
        Build(Headless::HeadlessWorldBuilder().WithClipHandler(handler_).WithSettings(
            [this](CombatWorldSettings& settings, Headless::HeadlessWorld& scene) {
                board_ = platform::GameObject::Create("RowBoard", scene.root)->AddComponent<RowBoard>();
                settings.EnemyBoard = board_;
            }));
        ItemImpactEffects::Current().showDamageNumber = [this](platform::Transform* anchor,
                                                               const AttackClip& hit, platform::Vector3 at,
                                                               platform::CancellationToken) {
            TakeSounds();  // a sound made before this lands before it
            events_.push_back("number " + hit.targetGuid.ToString() + " at " + At(at) + On(anchor));
            // The event is logged before the failure, so a failing number still shows that it was
            // started. The flag is read at each call, so a test can switch it midway.
            return numberFails_
                       ? platform::FromException(std::make_exception_ptr(platform::Exception("no pool")))
                       : platform::CompletedTask();
        };
        ItemImpactEffects::Current().showParticle = [this](platform::Transform* anchor,
                                                           const std::string& path, platform::Vector3 at,
                                                           platform::CancellationToken) {
            TakeSounds();
            events_.push_back("particle " + path + " at " + At(at) + On(anchor));
            return platform::CompletedTask();
        };
    }
    void TearDown() override {
        // The callbacks capture this fixture, while the shared set lives on after the test; left
        // in place they would point at a destroyed object.
        ItemImpactEffects::Current() = {};
        GameSystem::Audio::AudioShortcut::ResetForTesting();
        WorldTest::TearDown();
        Config::TypeBinder::ResetForTesting();
    }

    // Names the canvas an anchor belongs to. No anchor adds nothing, and an unknown one adds " on
    // ?", which makes a comparison fail visibly.
    std::string On(platform::Transform* anchor) const {
        for (const auto& [name, canvas] : canvases_)
            if (anchor == &canvas->transform()) return " on " + name;
        return anchor ? " on ?" : "";
    }
    platform::Canvas* NewCanvas(const std::string& name) {
        auto* canvas = platform::GameObject::Create(name, scene->root)->AddComponent<platform::Canvas>();
        // A repeated name replaces the earlier canvas, so "front" means the one made last.
        canvases_[name] = canvas;
        return canvas;
    }
    // The sound calls joined into the event log where they happened.
    void TakeSounds() {
        // Other sound calls are dropped, and the list is cleared so that no sound is logged twice.
        for (const std::string& call : sound_.Calls())
            if (call.starts_with("PlaySound")) events_.push_back(call);
        sound_.ClearCalls();
    }
    // Builds a clip from pairs of target and blocked amount; the other hit values are the same
    // throughout. No pairs gives a clip with an empty hit list, which differs from a clip without
    // data.
    static AnimationClipPtr ClipHitting(const std::vector<std::pair<int64_t, int32_t>>& targetsAndBlock) {
        std::vector<AttackClip> hits;
        for (const auto& [target, block] : targetsAndBlock)
            hits.emplace_back(EntityId(target), 3, 5, block, 20.0f, DamageType::Normal);
        auto clip = std::make_shared<AnimationClip>(AnimationClip::Type::BeforeAttack);
        clip->data =
            Clips::ReceiveDamage(std::make_shared<const std::vector<AttackClip>>(std::move(hits))).ToData();
        return clip;
    }
    platform::Task<> Execute(std::string_view key, AnimationClipPtr clip) {
        // A missing binding fails the test but still returns a completed task, so the caller never
        // goes through a null visual.
        const auto visual = Binded<IItemVisual>::Get(key);
        EXPECT_TRUE(visual) << key;
        return visual ? visual->ExecuteAsync(world(), std::move(clip), {}) : platform::CompletedTask();
    }
    void ReleaseEffects() {
        // Completes the gates in the order the effects were played, then logs the sounds that
        // followed.
        for (auto& gate : handler_->gates) gate.SetResult();
        TakeSounds();
    }

    Events events_;
    platform::NullSoundManager sound_;
    std::shared_ptr<HeldClipHandler> handler_;
    RowBoard* board_ = nullptr;
    std::map<std::string, platform::Canvas*> canvases_;
    bool numberFails_ = false;
};

TEST_F(ItemVisualsTest, EveryVisualKeyResolvesToItsLabelledClass) {
    // Walks the configured keys, so a key added there without a matching binding fails here.
    for (const auto& row : Config::kItemVisualKeys) {
        const auto visual = Binded<IItemVisual>::Get(row.key);
        ASSERT_TRUE(visual) << row.key;
        EXPECT_EQ(Quendar::Core::ShortClassName(typeid(*visual)), row.label) << row.key;
    }
}

// Front at (10, 20) on its canvas, right at (-5, 4) without one. The scripted unit-circle points
// are (1, 0) then (0, 0.5), halved by the scatter radius.
TEST_F(ItemVisualsTest, TheScatteredVisualsShowEveryHitAtOnceThenSoundAndNumberPerHit) {
    for (const auto& [key, sprite] :
         {std::pair{"item_visual_default", ""}, std::pair{"item_visual_poke", "VFX/COMBAT/6_Poke Impact"}}) {
        SCOPED_TRACE(key);
        // Clears what the previous key left behind, so gate and anchor indices start at 0 again.
        events_.clear();
        handler_->gates.clear();
        handler_->anchors.clear();
        board_->Clear();
        board_->PlaceEnemy(0, EntityId(kFront), {10, 20}, NewCanvas("front"));
        board_->PlaceEnemy(2, EntityId(kRight), {-5, 4});
        // The values act as pairs of angle and squared radius: pi/2 with 0.25 gives (0, 0.5),
        // which the 0.5 range turns into a shift from (-5, 4) to (-5, 4.25).
        platform::testing::ScopedScriptedRandom random({0, 1, std::numbers::pi_v<float> / 2, 0.25f});
        const std::string s = std::string("'") + sprite + "'";

        // The gone target sits between the other two and must use up no random values, or the
        // right enemy's position would change.
        auto task = Execute(key, ClipHitting({{kFront, 1}, {kGone, 0}, {kRight, 0}}));
        TakeSounds();
        EXPECT_EQ(events_, (Events{"effect " + EntityId(kFront).ToString() + " " + s + " at 10.5,20,0",
                                   "effect " + EntityId(kRight).ToString() + " " + s + " at -5,4.25,0"}));
        EXPECT_EQ(handler_->anchors,
                  (std::vector<platform::Transform*>{&canvases_["front"]->transform(), nullptr}));
        EXPECT_FALSE(task.IsCompleted());

        events_.clear();
        // The second effect is finished first, to show that sound and number follow their own
        // hit's effect and not the order of the list.
        handler_->gates[1].SetResult();
        TakeSounds();
        handler_->gates[0].SetResult();
        TakeSounds();
        EXPECT_EQ(events_, (Events{"PlaySound sfx/slashwithoutblock on sfx",
                                   "number " + EntityId(kRight).ToString() + " at -5,4.25,0",
                                   "PlaySound sfx/slashwithblock on sfx",
                                   "number " + EntityId(kFront).ToString() + " at 10.5,20,0 on front"}));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_F(ItemVisualsTest, NothingIsShownOrHeardWithoutHitsOrWithoutTheirEnemies) {
    board_->PlaceEnemy(0, EntityId(kFront), {10, 20});
    for (const auto& row : Config::kItemVisualKeys) {
        // Two ways of having no hits: an empty list, and a clip with no data at all.
        for (AnimationClipPtr clip :
             {ClipHitting({}), std::make_shared<AnimationClip>(AnimationClip::Type::BeforeAttack)}) {
            auto task = Execute(row.key, clip);
            EXPECT_TRUE(task.IsCompletedSuccessfully()) << row.key;
        }
    }
    // The scattered visuals skip a hit on an enemy gone from the board altogether.
    auto task = Execute("item_visual_default", ClipHitting({{kGone, 1}}));
    // The row attack is not run with this clip, since it plays its sound even when its target is
    // gone.
    TakeSounds();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(events_, Events{});
}

// Front and right stand in the first row, back in the second; only the first row has a middle.
TEST_F(ItemVisualsTest, TheRowAttackSlashesTheFirstTargetsRowThenImpactsEveryTargetExactly) {
    board_->middles[0] = NewCanvas("row0");
    // Unlike any enemy's position here, so the log tells a slash at the row from one at the
    // target.
    board_->middles[0]->transform().SetPosition({0, 7, 0});
    board_->PlaceEnemy(0, EntityId(kFront), {10, 20}, NewCanvas("front"));
    board_->PlaceEnemy(2, EntityId(kRight), {-5, 4});
    board_->PlaceEnemy(3, EntityId(kBack), {1, 2}, NewCanvas("back"));
    platform::testing::ScopedScriptedRandom random({0, 1, 0, 1});
    const std::string front = EntityId(kFront).ToString(), back = EntityId(kBack).ToString();

    // The first hit is unblocked and the last blocks 2, so the expected sound shows that only the
    // first one counts.
    auto task = Execute("item_visual_row_attack", ClipHitting({{kFront, 0}, {kGone, 0}, {kBack, 2}}));
    EXPECT_EQ(events_, Events{"effect " + front + " 'VFX/COMBAT/7_Slash Impact' at 0,7,0"});
    EXPECT_EQ(handler_->anchors[0], &board_->middles[0]->transform());
    ReleaseEffects();
    EXPECT_EQ(events_.size(), 1u);  // the pause before the sound
    // Lets the pause run out; the sound, particles and numbers then follow within this one step.
    Step();
    TakeSounds();
    EXPECT_EQ(
        events_,
        (Events{"effect " + front + " 'VFX/COMBAT/7_Slash Impact' at 0,7,0",
                "PlaySound sfx/slashwithoutblock on sfx", "particle VFX/COMBAT/8_Hit at 10,20,0 on front",
                "number " + front + " at 10,20,0 on front", "particle VFX/COMBAT/8_Hit at 1,2,0 on back",
                "number " + back + " at 1,2,0 on back"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The row attack places its effects exactly, so none of the scripted random values may have
    // been used.
    EXPECT_EQ(random->counters->floatDraws, 0);

    // A first target in a row without a middle: no slash, no pause; a failing number is only logged.
    events_.clear();
    numberFails_ = true;
    // kBack stands in slot 3, whose row has no middle, so the task completes with neither a gate
    // to open nor a step to run.
    auto second = Execute("item_visual_row_attack", ClipHitting({{kBack, 1}, {kRight, 0}}));
    TakeSounds();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(events_,
              (Events{"PlaySound sfx/slashwithblock on sfx", "particle VFX/COMBAT/8_Hit at 1,2,0 on back",
                      "number " + back + " at 1,2,0 on back", "particle VFX/COMBAT/8_Hit at -5,4,0",
                      "number " + EntityId(kRight).ToString() + " at -5,4,0"}));
}

TEST_F(ItemVisualsTest, AFailedEffectClipEndsTheVisualWithItsErrorAndNoSound) {
    board_->PlaceEnemy(0, EntityId(kFront), {10, 20});
    auto task = Execute("item_visual_poke", ClipHitting({{kFront, 0}}));
    // The effect fails instead of finishing, and the error has to come out of the visual's own
    // task.
    handler_->gates[0].SetException(std::make_exception_ptr(platform::Exception("effect broke")));
    TakeSounds();
    ASSERT_TRUE(task.IsFaulted());
    task.MarkObserved();
    EXPECT_NE(platform::DescribeException(task.Error()).find("effect broke"), std::string::npos);
    // The one event is the effect itself; no sound or number came after it.
    EXPECT_EQ(events_.size(), 1u);
}

}  // namespace
}  // namespace Game
