/*
 * Drives both kinds of tab through real button presses and a stepped frame loop. The fixture
 * builds a row of three tabs with a highlight, and the helper classes record each call so that the
 * tests can compare order and count. Row stands for a typical container: it waits, checks the
 * index again, and only then slides. The tests for the plain tab use a separate group and a
 * recording sound player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/audio/g_audio.h"
#include "kit/ui/button_toggle.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Quendar::Core::Utils {
namespace {

using platform::Vector2;

enum class Tab { Home, Shop, Bag };

// Counts the SetupBase calls and keeps each SetupState value in order, so a repeated or a missing
// switch shows up in the list.
class StyledTab : public ButtonToggleAsync<Tab> {
public:
    std::vector<bool> states;
    int bases = 0;

protected:
    void SetupBase() override { ++bases; }
    void SetupState(bool isOn) override { states.push_back(isOn); }
};

// Opens a tab after a slow check, sliding the highlight.
class Row : public ButtonToggleContainer<Tab> {
public:
    Tab ToToggleType(int index) override { return static_cast<Tab>(index); }
    int ToIndex(Tab type) override { return static_cast<int>(type); }
    platform::Task<> OnShow(Tab, platform::CancellationToken) override { co_return; }
    platform::Task<> TryOn(Tab flag, platform::CancellationToken cancellation) override {
        log.push_back("begin " + std::to_string(ToIndex(flag)));
        co_await platform::Delay(0.5, cancellation);
        // Looked up after the wait, because the open tab may have changed meanwhile.
        if (ToIndex(flag) != currentToggleIndex()) {
            if (_onTab) _onTab(flag);
            co_await SwitchFillTo(flag, cancellation);
        }
        log.push_back("end " + std::to_string(ToIndex(flag)));
    }
    std::vector<std::string> log;
};

class ButtonToggleTest : public platform::testing::UiFixture {
protected:
    // The tabs stand at x -300, 0 and 300. The highlight starts at y 7, so a test can tell whether
    // its y was written.
    void SetUp() override {
        UiFixture::SetUp();
        auto* rowObject = Node("row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900, 100});
        row = rowObject->AddComponent<Row>();
        row->canvasGroup = rowObject->AddComponent<platform::CanvasGroup>();
        row->fill =
            AsRect(Node("fill", rowObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 7}, {300, 100}));
        for (int i = 0; i < 3; ++i) {
            auto* o = Node("tab" + std::to_string(i), rowObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                           {-300.0f + 300.0f * i, 0}, {300, 100});
            buttons.push_back(o->AddComponent<platform::Button>());
            tabs.push_back(o->AddComponent<StyledTab>());
            row->toggles.push_back(tabs.back());
        }
    }
    // One frame is 0.05 s. Twenty frames make 1 s, enough for the 0.5 s check and the 0.15 s slide
    // together.
    void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 0.05); }
    float FillX() const { return row->fill->anchoredPosition().x; }

    Row* row = nullptr;
    std::vector<platform::Button*> buttons;
    std::vector<StyledTab*> tabs;
};

TEST_F(ButtonToggleTest, SetTabSwitchesAtOnceAndInitializeRunsOnce) {
    std::vector<Tab> first, second;
    int earlier = 0;
    // Added before Initialize, to show that the wiring drops listeners that were there first.
    buttons[1]->onClick.AddListener([&] { ++earlier; });
    row->Initialize([&](Tab t) { first.push_back(t); });
    row->Initialize([&](Tab t) { second.push_back(t); });
    for (auto* t : tabs) EXPECT_EQ(t->bases, 1);
    EXPECT_EQ(tabs[2]->Data, Tab::Bag);
    EXPECT_EQ(row->currentToggleIndex(), -1);

    // Locked by hand, so that the next call shows whether SetTab unlocks the row.
    row->canvasGroup->SetInteractable(false);
    row->SetTab(Tab::Shop);  // nothing was on: nothing turns off
    EXPECT_TRUE(row->canvasGroup->interactable());
    EXPECT_EQ(tabs[0]->states, std::vector<bool>{});
    EXPECT_EQ(tabs[1]->states, std::vector<bool>{true});
    EXPECT_FALSE(buttons[1]->interactable());
    // Tab 1 stands at x 0, so only the y, which goes from 7 to 0, proves that the highlight was
    // placed.
    EXPECT_EQ(row->fill->anchoredPosition(), Vector2(0, 0));

    row->canvasGroup->SetInteractable(false);
    row->SetTab(Tab::Shop);  // already on: not even the group changes
    EXPECT_FALSE(row->canvasGroup->interactable());
    EXPECT_EQ(tabs[1]->states.size(), 1u);

    row->SetTab(Tab::Bag);
    EXPECT_EQ(tabs[1]->states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(buttons[1]->interactable());
    EXPECT_EQ(FillX(), 300);

    buttons[2]->Press();  // the tab that is on cannot be clicked
    buttons[0]->Press();  // the earlier handler went with the wiring
    Frame(20);
    // Only tab 0 appears in the log: the press on tab 2 never reached TryOn.
    EXPECT_EQ(row->log, (std::vector<std::string>{"begin 0", "end 0"}));
    EXPECT_EQ(earlier, 0);
    // The callback comes from TryOn in Row, not from SetTab, so the two SetTab calls above left no
    // entry.
    EXPECT_EQ(first, std::vector<Tab>{Tab::Home});
    EXPECT_TRUE(second.empty());
}

TEST_F(ButtonToggleTest, QuickClicksRunOneAfterAnotherAndTheSlideEases) {
    row->Initialize([](Tab) {});
    row->SetTab(Tab::Home);
    buttons[1]->Press();
    buttons[1]->Press();
    // Nine frames are 0.45 s, just short of the check's end, so the old tab must still be on.
    Frame(9);  // the check takes 0.5 s, then the slide starts
    EXPECT_EQ(row->currentToggleIndex(), 0);
    // Steps frame by frame up to the switch, with at most three tries, so the test does not depend
    // on the exact frame in which the delay ends.
    for (int i = 0; i < 3 && row->currentToggleIndex() != 1; ++i) Frame();
    ASSERT_EQ(row->currentToggleIndex(), 1);
    EXPECT_FALSE(row->canvasGroup->interactable());
    // One frame covers 0.05 s of the 0.15 s slide, so the highlight must be strictly between tab 0
    // at -300 and tab 1 at 0.
    Frame();
    EXPECT_GT(FillX(), -300);
    EXPECT_LT(FillX(), 0);
    Frame(20);
    EXPECT_EQ(FillX(), 0);
    EXPECT_TRUE(row->canvasGroup->interactable());
    // The second click waited for the first; by then its tab was on and it did nothing.
    EXPECT_EQ(row->log, (std::vector<std::string>{"begin 1", "end 1"}));
    EXPECT_EQ(tabs[1]->states, std::vector<bool>{true});
}

// Pins down the state after a cancel: the selection has already moved, the highlight stops midway
// and the canvas group stays non-interactable.
TEST_F(ButtonToggleTest, ACancelledSlideLeavesTheNewTabOnAndTheRowLocked) {
    row->Initialize([](Tab) {});
    row->SetTab(Tab::Home);
    platform::CancellationTokenSource cancel;
    // Called directly, without the 0.5 s check of TryOn, so the cancel falls within the slide.
    auto task = row->SwitchFillTo(Tab::Bag, cancel.Token());
    Frame(1);
    cancel.Cancel();
    Frame(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    const float stopped = FillX();
    EXPECT_GT(stopped, -300);
    EXPECT_LT(stopped, 300);
    // Ten frames are 0.5 s, longer than the whole slide, so a tween still running would have moved
    // the highlight.
    Frame(10);
    EXPECT_EQ(FillX(), stopped);
    EXPECT_EQ(row->currentToggleIndex(), 2);
    EXPECT_TRUE(tabs[2]->isActive());
    EXPECT_FALSE(row->canvasGroup->interactable());
}

// Notes each request and refuses only Bag, which gives the test one accepted and one refused tab.
class Picker : public IToggleGroup<Tab> {
public:
    bool TryOn(Tab flag) override {
        asked.push_back(flag);
        return flag != Tab::Bag;
    }
    std::vector<Tab> asked;
};

class PlainTab : public ButtonToggle<Tab> {
public:
    std::vector<bool> states;

protected:
    void SetupState(bool isOn) override { states.push_back(isOn); }
};

class RecordingSfx : public Audio::ISfxPlayer {
public:
    void PlayAudio(Audio::CoreSfxId id) override { played.push_back(id); }
    std::vector<Audio::CoreSfxId> played;
};

TEST_F(ButtonToggleTest, ThePlainTabAsksItsGroupAndPlaysTheClick) {
    auto sfx = std::make_shared<RecordingSfx>();
    Audio::GAudio::Initialize(sfx);
    Picker picker;
    // The row is not initialized in this test, so the StyledTab on the same object has not wired
    // the button and only the PlainTab answers the press.
    auto* plain = buttons[0]->gameObject().AddComponent<PlainTab>();
    auto* refused = buttons[2]->gameObject().AddComponent<PlainTab>();
    plain->Init(&picker, Tab::Shop);
    plain->Init(&picker, Tab::Home);  // once: the value and the wiring stay
    refused->Init(&picker, Tab::Bag);
    buttons[0]->Press();
    EXPECT_EQ(picker.asked, std::vector<Tab>{Tab::Shop});
    EXPECT_FALSE(buttons[0]->interactable());
    EXPECT_EQ(plain->states, std::vector<bool>{true});
    EXPECT_FALSE(plain->isActive());  // only SetOn sets it
    EXPECT_EQ(sfx->played, std::vector<Audio::CoreSfxId>{Audio::CoreSfxId::OnButtonClick});
    // The refused tab keeps its button clickable, and the count of played sounds stays at one.
    buttons[2]->Press();
    EXPECT_TRUE(buttons[2]->interactable());
    EXPECT_EQ(sfx->played.size(), 1u);
    plain->SetOn(false);
    plain->SetOn(false);  // no equality test
    EXPECT_EQ(plain->states, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(buttons[0]->interactable());
    // The sound player was set through a static call, so it is reset here to keep it out of later
    // tests.
    Audio::GAudio::ResetForTesting();
}

}  // namespace
}  // namespace Quendar::Core::Utils
