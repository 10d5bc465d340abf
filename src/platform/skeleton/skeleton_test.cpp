/*
 * Checks skeleton playback, skins, bones, tint and data errors against a small character built
 * from JSON. The fixture gives a UI node a SkeletonGraphic and records its animation events and
 * completions in one log. Play moves time by running main loop frames, so tests set animations on
 * the state, run frames, then compare the log, the current entry and its track time. The data test
 * needs no scene: it feeds bad JSON to the reader and examines the error text.
 */
#include "platform/skeleton/skeleton_graphic.h"

#include <gtest/gtest.h>

#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

// The times here are multiples of 0.25, the default frame of Play, and binary floating point holds
// them exactly, so events, ends and delays land right on a frame. Changing one shifts the frame
// counts the tests rely on.
std::shared_ptr<const SkeletonData> Character() {
    return SkeletonData::Read(nlohmann::json::parse(R"({
        "skins": ["default", "gold"],
        "animations": [
            {"name": "Idle", "duration": 1},
            {"name": "Attack", "duration": 1, "events": [{"name": "ATTACK_EVENT", "time": 0.5}]},
            {"name": "Dead", "duration": 2}
        ],
        "bones": {"MIDDLE_IMPACT_POSITION": [10, 50]},
        "bounds": [-40, 0, 80, 120]
    })"),
                              "hero_SkeletonData");
}

class SkeletonTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = Node("Character", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        graphic = view->AddComponent<SkeletonGraphic>();
        graphic->SetSkeletonData(Character());
        graphic->Initialize(true);
        // A raw pointer into state the graphic owns: clearing the skeleton, or initialising it
        // again with overwrite, would leave it dangling, so a test that does either must fetch it
        // anew.
        state = graphic->animationState();
        // Both signals write to the same log, so the tests also check their order against each
        // other. Listening lasts as long as the subscriptions stay in subs.
        subs.push_back(state->event.Subscribe(
            [this](TrackEntry& e, const SkeletonEventData& ev) { log.push_back(e.name() + ":" + ev.name); }));
        subs.push_back(
            state->complete.Subscribe([this](TrackEntry& e) { log.push_back(e.name() + ":complete"); }));
    }
    void Play(int frames, double dt = 0.25) { FrameLoop::Main().RunFrames(frames, dt); }
    // The dash stands for an empty track, so a failed comparison prints text instead of reading
    // through null.
    std::string Current() const { return state->GetCurrent(0) ? state->GetCurrent(0)->name() : "-"; }

    GameObject* view = nullptr;
    SkeletonGraphic* graphic = nullptr;
    AnimationState* state = nullptr;
    std::vector<Subscription> subs;
    std::vector<std::string> log;
};

TEST_F(SkeletonTest, EventsAndCompletesFireOverTwoLoopsAtTimeScaleTwo) {
    state->timeScale = 2;
    const auto entry = state->SetAnimation(0, "Attack", true);
    EXPECT_TRUE(entry->loop());
    EXPECT_FLOAT_EQ(entry->animationEnd(), 1);
    // Each frame moves the track by 0.25 × 2 = 0.5: frames 1 and 3 reach the event, frames 2 and 4
    // the end of a loop.
    Play(4);  // 1 s of frames is 2 s of animation
    EXPECT_EQ(log, (std::vector<std::string>{"Attack:ATTACK_EVENT", "Attack:complete", "Attack:ATTACK_EVENT",
                                             "Attack:complete"}));
    // Track time runs on across loops instead of wrapping at the animation's end.
    EXPECT_FLOAT_EQ(entry->trackTime(), 2);
    EXPECT_EQ(entry->completedLoops(), 2);

    // Unsubscribed, nothing more is heard.
    subs.clear();
    Play(4);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SkeletonTest, AddedAnimationsStartAfterAPositiveDelayFromTheStartOrAtTheEnd) {
    state->SetAnimation(0, "Dead", false);
    state->AddAnimation(0, "Attack", false, 0.5f);  // 0.5 s after Dead started
    Play(1);
    EXPECT_EQ(Current(), "Dead");
    // The second frame brings Dead to 0.5, where Attack takes over although Dead lasts 2 s. Cut
    // short, Dead leaves no completion in the log compared below.
    Play(1);
    EXPECT_EQ(Current(), "Attack");
    state->AddAnimation(0, "Idle", true, 0);  // at Attack's end
    Play(3);
    EXPECT_EQ(Current(), "Attack");
    // Three frames put Attack at 0.75; the fourth reaches its end at 1, where Idle starts.
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->trackTime(), 0.75f);
    Play(1);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(log, (std::vector<std::string>{"Attack:ATTACK_EVENT", "Attack:complete"}));

    // Behind a looping entry, a delay of 0 or less waits for the end of the loop playing now.
    Play(2);  // Idle at 0.5
    // A negative delay counts back from the loop's end: 1 − 0.25 = 0.75, one frame on from 0.5.
    state->AddAnimation(0, "Attack", false, -0.25f);
    Play(1);
    EXPECT_EQ(Current(), "Attack");  // at 0.75, a quarter before the loop's end
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->trackTime(), 0);
    // Setting replaces the current entry and drops the queue; a replaced entry stays readable.
    const auto attack = state->GetCurrent(0);
    state->AddAnimation(0, "Dead", false, 0);
    state->SetAnimation(0, "Idle", true);
    EXPECT_EQ(state->QueuedCount(), 0u);
    // A frame runs before the old entry is read, so the entry has to outlive an update that no
    // longer plays it.
    Play(1);
    EXPECT_EQ(attack->name(), "Attack");
    state->ClearTracks();
    EXPECT_EQ(state->GetCurrent(0), nullptr);
}

TEST_F(SkeletonTest, UnknownNamesRaiseAndMissingOnesAreNone) {
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list.
    for (auto call : {+[](SkeletonGraphic& g) { g.animationState()->SetAnimation(0, "Dance", true); },
                      +[](SkeletonGraphic& g) { g.animationState()->AddAnimation(0, "Dance", true, 0); },
                      +[](SkeletonGraphic& g) { g.SetSkin("Dance"); }}) {
        try {
            call(*graphic);
            // Reached when the call threw nothing. It records the failure without leaving the
            // loop, so the remaining calls are still tried.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Kind(), ExceptionKind::Argument);
            EXPECT_NE(std::string(e.what()).find("Dance"), std::string::npos);
        }
    }
    EXPECT_EQ(graphic->skeleton().FindAnimation("Dance"), nullptr);
    EXPECT_NE(graphic->skeleton().FindAnimation("Idle"), nullptr);
    EXPECT_FALSE(graphic->FindBone("HEAD").has_value());
    graphic->SetSkin("gold");
    EXPECT_EQ(graphic->skeleton().skin(), "gold");
    EXPECT_FALSE(graphic->raycastTarget());

    // A copy comes initialised on the same skin.
    GameObject* copy = GameObject::Instantiate(view, canvasObject);
    auto* copied = copy->GetComponent<SkeletonGraphic>();
    ASSERT_NE(copied->animationState(), nullptr);
    // Separate states, so playing an animation on the copy does not move the original.
    EXPECT_NE(copied->animationState(), graphic->animationState());
    EXPECT_EQ(copied->skeleton().skin(), "gold");
    EXPECT_FALSE(copied->raycastTarget());
}

TEST_F(SkeletonTest, ABoneFollowsARotatedScaledParentAndTheRectMatchesTheBounds) {
    GameObject* parent = Node("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    view->SetParent(parent, false);
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    // The bone is compared with the node's own position, so the check does not depend on where the
    // node sits in the world.
    const Vector3 origin = view->transform().position();
    auto bone = graphic->FindBone("MIDDLE_IMPACT_POSITION");
    ASSERT_TRUE(bone.has_value());
    // (10, 50) turned a quarter left and doubled: (-100, 20).
    EXPECT_NEAR(bone->x - origin.x, -100, 1e-3f);
    EXPECT_NEAR(bone->y - origin.y, 20, 1e-3f);

    graphic->MatchRectToBounds();
    auto& rt = R(view);
    EXPECT_FLOAT_EQ(rt.rect().width, 80);
    EXPECT_FLOAT_EQ(rt.rect().height, 120);
    // The pivot is the skeleton's origin as a fraction of the bounds: x is (0 + 40) / 80 = 0.5, y
    // is 0 / 120 = 0.
    EXPECT_FLOAT_EQ(rt.pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(rt.pivot().y, 0);
}

TEST_F(SkeletonTest, TheTintTweensAndADisabledSkeletonDoesNotAdvance) {
    Tweens::ColorTo(graphic, Color::red(), 0.5f)->SetEase(Ease::Linear);
    state->SetAnimation(0, "Idle", true);
    Play(2);
    EXPECT_EQ(graphic->color(), Color::red());
    view->SetActive(false);
    // A skeleton still being stepped would reach 1 in these two frames.
    Play(2);
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->trackTime(), 0.5f);

    // The world form steps and tints alike; its bones are in pixels, the world in units of 100.
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({3, 1, 0});
    auto* world = body->AddComponent<SkeletonAnimation>();
    world->SetSkeletonData(Character());
    world->Initialize(false);
    world->animationState()->timeScale = 0.5f;
    world->animationState()->SetAnimation(0, "Dead", false);
    Tweens::ColorTo(world, Color::black(), 0.25f);
    Play(2);
    // Half speed makes each frame 0.125, so two frames give 0.25.
    EXPECT_FLOAT_EQ(world->animationState()->GetCurrent(0)->trackTime(), 0.25f);
    EXPECT_EQ(world->color(), Color::black());
    // 3 + 10 / 100 = 3.1 and 1 + 50 / 100 = 1.5.
    EXPECT_EQ(world->FindBone("MIDDLE_IMPACT_POSITION"), (Vector3{3.1f, 1.5f, 0}));
}

TEST(SkeletonDataTest, BadDataFailsNamingTheAddressAndTheField) {
    // Each row pairs a document holding one fault with the path the error must name, such as an
    // event at 1.5 in an animation that ends at 1, or a bone with a single number.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"skins": [], "animations": [{"name": "Idle", "duration": 1}]})", "skins"},
        {R"({"skins": ["default"]})", "animations"},
        {R"({"skins": ["default"], "animations": []})", "animations"},
        {R"({"skins": ["default"], "animations": [{"name": "Idle", "duration": 1,
            "events": [{"name": "HIT_EVENT", "time": 1.5}]}]})",
         "animations.Idle.events.HIT_EVENT"},
        {R"({"skins": ["default"], "animations": [{"name": "Idle", "duration": 1}], "bones": {"X": [1]}})",
         "bones.X"},
        {R"({"skins": ["default"], "animations": [{"name": "Idle", "duration": 1}], "bounds": [0, 0, "w", 1]})",
         "bounds"},
        {R"({"skins": ["default"], "animations": [{"name": "Idle", "duration": 1}], "frames": {"gold": "x"}})",
         "frames.gold"},
    };
    for (auto [text, field] : bad) {
        try {
            SkeletonData::Read(nlohmann::json::parse(text), "enemy_1_SkeletonData");
            ADD_FAILURE() << text;
        } catch (const Exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("enemy_1_SkeletonData"), std::string::npos) << what;
            // The quotes are part of the search: a bare animations would also be found inside
            // animations.Idle.events.HIT_EVENT, and a wrong path would pass.
            EXPECT_NE(what.find(std::string("\"") + field + "\""), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace platform
