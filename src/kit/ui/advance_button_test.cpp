/*
 * Drives the button by calling its pointer handlers directly and stepping the frame loop by fixed
 * amounts, then checks clicks, completed holds, hold reports and sounds. The fixture builds one
 * button on the UI canvas and wires it to recorders, which the tests clear when they need a fresh
 * start. Later tests bring in the real input manager, the scale motions and the layout loader.
 * Timing matters throughout: the expected counts follow from the frame length and the button's
 * thresholds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/audio/g_audio.h"
#include "kit/input/g_input_manager.h"
#include "kit/ui/advance_button.h"
#include "kit/ui/interaction_layout_readers.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/camera.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Quendar::Core::Utils {
namespace {

using Audio::CoreSfxId;
using platform::GameObject;
using platform::PointerEventData;
using platform::Vector2;

// Keeps the ids in playing order, so a test can check both which sounds came and that no others
// did.
class RecordingSfx : public Audio::ISfxPlayer {
public:
    void PlayAudio(CoreSfxId id) override { played.push_back(id); }
    std::vector<CoreSfxId> played;
};

class RecordingHolding : public IAdvanceButtonHoldingProcessor {
public:
    void OnHolding(float p) override { reports.push_back(p); }
    std::vector<float> reports;
};

class AdvanceButtonTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since Node builds on what it sets up; TearDown runs in the
        // opposite order.
        UiFixture::SetUp();
        sfx = std::make_shared<RecordingSfx>();
        Audio::GAudio::Initialize(sfx);
        // The manager stays uninitialized unless a test sets it up, so by default a HoldOrPress
        // release skips the IsHolding question and clicks.
        GInputManager::ResetForTesting();
        button = Node("button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100})
                     ->AddComponent<AdvanceButton>();
        button->advance.onClickCoreSfxId = CoreSfxId::OnButtonClick;
        button->onClick.AddListener([this] { ++clicks; });
        button->onHeld.AddListener([this] { ++held; });
        // The button keeps a plain pointer, which the recorder can serve because it is a member of
        // the fixture.
        button->SetHoldingProcessor(&holding);
    }
    void TearDown() override {
        GInputManager::ResetForTesting();
        Audio::GAudio::ResetForTesting();
        UiFixture::TearDown();
    }
    // With quarter-second frames, two reach the 0.5 s repeat threshold exactly, and two pass the
    // 0.3 s a hold requires.
    void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 0.25); }
    void Down() { button->OnPointerDown(e); }
    // Up comes before click because OnPointerClick reads the press state that OnPointerUp leaves
    // in place.
    void Release() {
        button->OnPointerUp(e);
        button->OnPointerClick(e);
    }

    std::shared_ptr<RecordingSfx> sfx;
    RecordingHolding holding;
    AdvanceButton* button = nullptr;
    PointerEventData e;
    int clicks = 0, held = 0;
};

TEST_F(AdvanceButtonTest, RepeatOnHeldClicksEveryFrameOnceHeldAndNotOnRelease) {
    button->advance.type = InteractionType::RepeatOnHeld;
    Down();
    Frame();
    EXPECT_FALSE(button->isHeld());
    Frame();
    EXPECT_TRUE(button->isHeld());  // 0.5 s: held, the first repeat comes next frame
    EXPECT_EQ(clicks, 0);
    // The first of these frames brings the holding time to 0.75 s, past the 0.1 s interval. Each
    // later one starts from zero and passes it again with 0.25 s, which makes three repeats.
    Frame(3);
    EXPECT_EQ(clicks, 3);
    Release();
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(sfx->played.empty());  // repeats are silent
    EXPECT_FALSE(button->IsPressing);
}

TEST_F(AdvanceButtonTest, TheRepeatIntervalShrinksByTheFactorDownToAFloor) {
    button->advance.type = InteractionType::RepeatOnHeld;
    button->advance.timeIntervalDecreaseOverTimeFactor = 0.8f;
    Down();
    Frame(2);
    std::vector<float> intervals;
    for (int i = 0; i < 5; ++i) {
        Frame();
        intervals.push_back(button->currentHoldingIntervalTime());
    }
    // Each repeat multiplies by 0.8, starting from 0.1. The fourth would give 0.0512 × 0.8 =
    // 0.04096, under the floor, so 0.05 stands from there on.
    const std::vector<float> expected = {0.08f, 0.064f, 0.0512f, 0.05f, 0.05f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(intervals[i], expected[i], 1e-6) << i;
    EXPECT_EQ(clicks, 5);
}

TEST_F(AdvanceButtonTest, HoldOrPressCompletesAHoldOrClicksOnATap) {
    button->advance.type = InteractionType::HoldOrPress;
    Down();
    Frame(3);  // completes on the second frame; the third does nothing more
    // The reports are 0.25 / 0.3 = 0.83, then 0.5 / 0.3 = 1.67, then the closing −1.
    ASSERT_EQ(holding.reports.size(), 3u);
    EXPECT_NEAR(holding.reports[0], 0.25f / 0.3f, 1e-5);
    EXPECT_GE(holding.reports[1], 1.0f);
    EXPECT_EQ(holding.reports[2], -1.0f);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(sfx->played, std::vector<CoreSfxId>{CoreSfxId::OnButtonClick});
    EXPECT_FALSE(button->IsPressing);

    // A tap: progress while down, then a click, no −1.
    holding.reports.clear();
    sfx->played.clear();
    Down();
    Frame();
    Release();
    // An exact comparison works here because the button does the same float division.
    EXPECT_EQ(holding.reports, std::vector<float>{0.25f / 0.3f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(sfx->played, std::vector<CoreSfxId>{CoreSfxId::OnButtonClick});
}

TEST_F(AdvanceButtonTest, AReleaseTheInputManagerCallsAHoldEndsTheHoldWithoutAClick) {
    auto* cam = platform::GameObject::Create("Main Camera");
    cam->SetTag(platform::Camera::kMainCameraTag);
    cam->AddComponent<platform::Camera>();
    GInputManager::Initialize({0.5f, 0.01f, 2.0f, 0.01f, 4.0f});
    auto& input = platform::InputSystem::Main();
    button->advance.type = InteractionType::HoldOrPress;
    // The manager learns of the press from the queued pointer, the button from the direct Down and
    // Release calls. Both must see it, since OnPointerClick asks the manager whether this is a
    // hold.
    input.QueuePointer({platform::PointerPhase::Down, {10, 10}});
    // This frame passes before Down, so its 0.25 s does not count towards the button's hold.
    Frame();
    GInputManager::Update();
    Down();
    input.QueuePointer({platform::PointerPhase::Up, {10, 10}});
    platform::FrameLoop::Main().Step(0.05);  // shorter than the hold, longer than a tap
    GInputManager::Update();
    ASSERT_EQ(GInputManager::GetSnapshot().Type, InputType::Drag);
    ASSERT_TRUE(GInputManager::IsHolding());
    // Drops the progress reported during the 0.05 s step, about 0.17, so that what remains comes
    // from the release.
    holding.reports.clear();
    Release();
    EXPECT_EQ(holding.reports, std::vector<float>{-1.0f});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sfx->played.empty());
}

TEST_F(AdvanceButtonTest, LeavingTheButtonEndsThePress) {
    button->advance.type = InteractionType::RepeatOnHeld;
    button->advance.onOutCoreSfxId = CoreSfxId::OnButtonClickT2;
    Down();
    Frame();
    button->OnPointerExit(e);
    EXPECT_FALSE(button->IsPressing);
    // Six frames are 1.5 s, well past the threshold, so a press that was still running would have
    // clicked.
    Frame(6);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sfx->played, std::vector<CoreSfxId>{CoreSfxId::OnButtonClickT2});

    button->advance.type = InteractionType::HoldOrPress;
    Down();
    Frame();
    button->OnPointerExit(e);
    // The first of these frames would have brought the hold to 0.5 s, past the required 0.3 s.
    Frame(4);
    EXPECT_EQ(held, 0);

    // Disabling mid-press forgets the press too.
    button->advance.type = InteractionType::RepeatOnHeld;
    Down();
    // The press counts as held on the second frame and repeats on the third, so both flags are set
    // when the button is disabled.
    Frame(3);
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsPressing);
    EXPECT_FALSE(button->isHeld());
}

TEST_F(AdvanceButtonTest, EntryPlaysTheHoverSoundAlone) {
    button->advance.onClickCoreSfxId = CoreSfxId::None;
    button->advance.onHoverCoreSfxId = CoreSfxId::OnButtonHold;
    button->OnPointerEnter(e);
    // A click needs no earlier Down, and the None id set above keeps it silent, which leaves the
    // hover sound alone in the list.
    Release();
    EXPECT_EQ(sfx->played, std::vector<CoreSfxId>{CoreSfxId::OnButtonHold});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    button->OnPointerEnter(e);
    EXPECT_EQ(sfx->played.size(), 1u);
}

TEST_F(AdvanceButtonTest, MotionsScaleOnUnscaledTime) {
    platform::ConsoleCapture capture;
    button->AddMotion();
    // The second call is refused whichever kind it asks for, so the hover motion stays in place.
    button->AddMobileMotion();
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "Theres already a motion controller"));
    auto* motion = button->advance.motion;
    ASSERT_NE(motion, nullptr);
    platform::Time::setTimeScale(2.5);
    button->OnPointerEnter(e);
    // The tween lasts 0.2 s. If it followed the 2.5 time scale, this step would cover 0.25 s and
    // it would already be at 1.05.
    platform::FrameLoop::Main().Step(0.1);
    auto s = button->transform().localScale();
    EXPECT_NEAR(s.x, 1 + 0.05f * 0.75f, 1e-4);  // half way, out-quad
    EXPECT_NEAR(s.y, s.x, 1e-6);
    platform::FrameLoop::Main().Step(0.2);
    EXPECT_NEAR(button->transform().localScale().x, 1.05f, 1e-5);
    EXPECT_EQ(button->transform().localScale().z, 0);
    button->OnPointerExit(e);
    platform::FrameLoop::Main().Step(0.1);
    // The tween back is only half done here, so the exact base scale below can only come from the
    // motion's OnDisable.
    motion->SetEnabled(false);
    EXPECT_EQ(button->transform().localScale(), platform::Vector3(1, 1, 0));

    auto* other = Node("mobile", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100})
                      ->AddComponent<AdvanceButton>();
    other->AddMobileMotion();
    other->OnPointerEnter(e);
    platform::FrameLoop::Main().Step(0.1);
    EXPECT_EQ(other->transform().localScale().x, 1);  // no hover motion on touch
    other->OnPointerDown(e);
    platform::FrameLoop::Main().Step(0.1);
    // After 0.1 s of 0.25 s the scale is 0.4 of the way from 1 to 1.05, which is 1.02.
    EXPECT_NEAR(other->transform().localScale().x, 1 + 0.05f * 0.4f, 1e-4);  // linear, 0.25 s
    other->OnPointerUp(e);
    platform::FrameLoop::Main().Step(0.3);
    EXPECT_NEAR(other->transform().localScale().x, 1, 1e-5);
    other->SetInteractable(false);
    // Neither the button nor the motion reacts to a press while the button is not interactable, so
    // the scale stays at its base.
    other->OnPointerDown(e);
    platform::FrameLoop::Main().Step(0.1);
    EXPECT_NEAR(other->transform().localScale().x, 1, 1e-5);
}

TEST_F(AdvanceButtonTest, LayoutsCarryTheButtonsEditorValues) {
    // The readers must be registered before Build, which looks up the component types named in the
    // JSON.
    RegisterInteractionLayoutReaders();
    const char* json = R"({
      "name": "Plus", "rect": { "size": [100, 100] },
      "components": [
        { "type": "AdvanceButton", "props": { "type": "RepeatOnHeld", "onClickCoreSfxId": "OnButtonClickT2",
          "holdingIntervalTime": 0.2, "timeIntervalDecreaseOverTimeFactor": 0.9, "motion": "" } },
        { "type": "AdvanceButtonMotionMobile", "props": { "baseScale": [2, 2], "scaleAmount": 1.1,
          "downStyle": { "ease": "OutQuad", "duration": 0.1 } } }
      ]
    })";
    GameObject* o = platform::LayoutLoader::Build(json, canvasObject, "plus");
    auto* b = o->GetComponent<AdvanceButton>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->advance.type, InteractionType::RepeatOnHeld);
    EXPECT_EQ(b->advance.onClickCoreSfxId, CoreSfxId::OnButtonClickT2);
    EXPECT_FLOAT_EQ(b->advance.holdingIntervalTime, 0.2f);
    EXPECT_FLOAT_EQ(b->advance.timeIntervalDecreaseOverTimeFactor, 0.9f);
    auto* m = dynamic_cast<AdvanceButtonMotionMobile*>(b->advance.motion);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->settings.baseScale, Vector2(2, 2));
    EXPECT_EQ(m->downStyle.ease, platform::Ease::OutQuad);
    EXPECT_FLOAT_EQ(m->downStyle.duration, 0.1f);
    // The JSON gives no upStyle, so the default duration of Style stands.
    EXPECT_FLOAT_EQ(m->upStyle.duration, 0.25f);
    // An unknown interaction name makes the build throw instead of falling back to SinglePress.
    EXPECT_THROW(platform::LayoutLoader::Build(R"({"name": "Bad", "rect": {"size": [1, 1]},
      "components": [{ "type": "AdvanceButton", "props": { "type": "Sometimes" } }]})",
                                               canvasObject, "bad"),
                 platform::Exception);
}

}  // namespace
}  // namespace Quendar::Core::Utils
