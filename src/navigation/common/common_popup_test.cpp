// The common dialog from its layout, through the real popup controller and scripted clicks.
#include "navigation/common/common_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/popup_tweening.h"
#include "navigation/common/testing/common_popups_fixture.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/worker_pool.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/entities/player_entity.h"
#include "run/mode/game_mode_operations.h"
#include "run/services/ports/service_port.h"
#include "widgets/button_general.h"
#include "widgets/control_layout_readers.h"

namespace Game::Navigation::Common {
namespace {

using Button = Game::CommonPopup::ButtonState;
using State = Game::CommonPopup::State;
using Popup::PopupIndex;

// The tests open dialogs through the popup port and answer them with clicks; the callbacks they
// pass append to log, so its content gives both which actions ran and in what order.
class CommonPopupTest : public Testing::CommonPopupsFixture {
protected:
    // The lookup's own result is not checked, so the pointer starts as null. It still finds the
    // dialog after a close, which is how the tests read the inactive state of a hidden dialog.
    CommonPopup* Dialog() {
        CommonPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::Common, popup);
        return popup;
    }
    // Opens the dialog and lets its motion end.
    void Open(std::shared_ptr<State> state) {
        // A request that has to wait behind an open dialog goes through here too, and its task
        // must also have completed after the 30 steps. A completed show therefore does not mean
        // that this state is on screen.
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::Common, std::move(state), {});
        Step(30);
        // A failed ASSERT returns from this helper and not from the test that called it.
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // The single step lets the click take effect but is too short for the hide motion, so a test
    // can look at the dialog while it is still closing. Tests that need it gone step further
    // themselves.
    void Click(platform::RectTransform& rect) {
        pointer.Click(platform::ScriptedPointer::CenterOf(rect));
        Step();
    }
    void ClickButton(Widgets::ButtonGeneral* button) { Click(*platform::AsRect(&button->gameObject())); }
    // Being stacked is not the same as being visible: a closing dialog leaves the stack when its
    // hide begins, while its object stays active until the motion ends.
    bool Stacked() {
        auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), PopupIndex::Common) != s.end();
    }
    float ContentHeight() { return Dialog()->settings.rectContent->rect().height; }
    // This is the height the text asks for at its current width, so it grows when the text wraps.
    // The tests compare the panel with it and not with the height the text's rect happens to have.
    float TextHeight() { return Dialog()->settings.textDescription->preferredHeight(); }

    platform::ScriptedPointer pointer;
    std::vector<std::string> log;
};

TEST_F(CommonPopupTest, ButtonsShowByStateAndSizeThePanelToTheText) {
    // The four-argument form has no title: it takes the description, then the reject, accept and
    // close states. Here accept alone is set, with an empty action.
    Open(std::make_shared<State>("Only one way on.", std::nullopt, Button{"OK", {}}, std::nullopt));
    // This reference is used again after the dialog has closed and reopened, so it relies on the
    // same popup object being reused.
    auto& s = Dialog()->settings;
    EXPECT_FALSE(s.btnReject->gameObject().activeSelf());
    EXPECT_TRUE(s.btnAccept->gameObject().activeSelf());
    EXPECT_EQ(s.btnAccept->settings.textTitle->text(), "OK");
    // The button room is added whole even for a single button: a text 40 high would give a panel
    // of 40 + 216 = 256.
    EXPECT_FLOAT_EQ(ContentHeight(), TextHeight() + CommonPopup::kButtonsHeight);
    // Kept by value, since the next state changes the text that TextHeight measures.
    const float oneLine = TextHeight();

    ClickButton(s.btnAccept);  // no action: it just closes
    Step(30);
    EXPECT_FALSE(Stacked());
    EXPECT_FALSE(Dialog()->gameObject().activeSelf());

    std::string longText;
    // Forty times five characters makes 200, enough to need more than one line.
    for (int i = 0; i < 40; ++i) longText += "word ";
    Open(std::make_shared<State>(longText, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(s.btnReject->gameObject().activeSelf());
    EXPECT_FALSE(s.btnAccept->gameObject().activeSelf());
    // The close button shows although this state has no close entry; otherwise a dialog without
    // reject and accept could not be dismissed by a click.
    EXPECT_TRUE(s.btnHide->gameObject().activeSelf());
    EXPECT_GT(TextHeight(), oneLine);  // wrapped on the fixed-advance measurer
    // With neither button shown no room is added, so the panel is exactly as high as its text.
    EXPECT_FLOAT_EQ(ContentHeight(), TextHeight());
}

TEST_F(CommonPopupTest, RejectAndAcceptCloseFirstThenRunTheirActionInsideTheClick) {
    // With five arguments the title comes first. The accept action checks the stack at the moment
    // it runs, so the logged text tells whether the dialog had already begun to close.
    auto state = std::make_shared<State>(
        "#notice", "Would you like to continue your last run?",
        Button{"Abandon", [&] { log.push_back("reject"); }},
        Button{"Continue",
               [&] { log.push_back(Stacked() ? "accept while stacked" : "accept after the hide began"); }},
        std::nullopt);
    Open(state);
    ClickButton(Dialog()->settings.btnAccept);
    // Checked before any further steps, so the action must have run with the click and not at the
    // end of the hide motion.
    EXPECT_EQ(log, (std::vector<std::string>{"accept after the hide began"}));
    EXPECT_TRUE(Dialog()->gameObject().activeSelf());  // still hiding
    Step(30);
    EXPECT_FALSE(Dialog()->gameObject().activeSelf());
}

TEST_F(CommonPopupTest, TheCloseButtonRunsItsActionAloneOrFallsBackToClosing) {
    int closes = 0;
    // The close action only counts. It does not hide the dialog, so whether the dialog closes
    // shows what the close button does by itself.
    Open(std::make_shared<State>("Stay?", std::nullopt, Button{"OK", {}}, Button{"", [&] { ++closes; }}));
    Click(*platform::AsRect(&Dialog()->settings.btnHide->gameObject()));
    // Long enough for a hide to have finished had the click started one, so a dialog that is still
    // stacked below was left open.
    Step(30);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Stacked());
    EXPECT_TRUE(Dialog()->gameObject().activeSelf());
    ClickButton(Dialog()->settings.btnAccept);
    Step(30);
    // The dialog must be gone before the next request, which would otherwise wait in the queue
    // behind it.
    ASSERT_FALSE(Stacked());
    // A close state without an action falls back to closing.
    Open(std::make_shared<State>("Go?", std::nullopt, std::nullopt, Button{"", {}}));
    // Without this check the test could pass on a dialog that never opened, as the final checks
    // only ask that it is closed.
    ASSERT_TRUE(Stacked());
    Click(*platform::AsRect(&Dialog()->settings.btnHide->gameObject()));
    Step(30);
    EXPECT_FALSE(Stacked());
    EXPECT_FALSE(Dialog()->gameObject().activeSelf());
}

TEST_F(CommonPopupTest, AQueuedRequestOpensAfterTheFirstClosesAndAnEqualOneOnlyRefreshes) {
    auto first = std::make_shared<State>("First", std::nullopt, Button{"OK", [&] { log.push_back("first"); }},
                                         std::nullopt);
    auto second = std::make_shared<State>("Second", std::nullopt,
                                          Button{"OK", [&] { log.push_back("second"); }}, std::nullopt);
    Open(first);
    // The copy carries the same callback as first, and a copied callback compares equal. Building
    // the state again from the same lambda would make it a different request and queue it.
    Open(std::make_shared<State>(*first));  // a copy: equal, so only a refresh
    EXPECT_EQ(Dialog()->QueuedCount(), 0u);
    Open(second);
    EXPECT_EQ(Dialog()->QueuedCount(), 1u);
    // The waiting request must not touch what is on screen: text and state stay those of the first
    // dialog until that has closed.
    EXPECT_EQ(Dialog()->PopupState().Description, "First");
    ClickButton(Dialog()->settings.btnAccept);
    // Covers two motions, the hide of the first dialog and the show of the queued one that follows
    // it.
    Step(40);
    ASSERT_TRUE(Stacked());
    EXPECT_EQ(Dialog()->PopupState().Description, "Second");
    EXPECT_TRUE(Dialog()->settings.popupTweening != nullptr);
    ClickButton(Dialog()->settings.btnAccept);
    Step(30);
    // One entry per dialog: the refresh with the equal copy did not make the first action run
    // twice.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(Stacked());
}

TEST_F(CommonPopupTest, ADialogOpenedFromARejectCallbackStaysOpenAndIsNotReleased) {
    auto again = std::make_shared<State>("Are you sure?", Button{"No", {}}, Button{"Yes", {}}, std::nullopt);
    auto first = std::make_shared<State>(
        "Abandon the run?",
        Button{"Abandon",
               [&] {
                   // The click closes the dialog before it runs the action, so this show reaches
                   // the same dialog while it is still hiding. The end of that hide must not take
                   // the new question down with it.
                   auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
                       PopupIndex::Common, again, {});
                   // The task is local to the callback and nothing awaits it, so it is marked as
                   // observed before it goes away.
                   shown.MarkObserved();
               }},
        Button{"Keep", {}}, std::nullopt);
    Open(first);
    ClickButton(Dialog()->settings.btnReject);
    Step(60);
    // The new question replaced the first one, and the four checks here cover its text, its
    // object, its place on the stack and its motion separately, since an overlapping hide could
    // upset one without the others.
    EXPECT_EQ(Dialog()->PopupState().Description, "Are you sure?");
    EXPECT_TRUE(Dialog()->gameObject().activeSelf());
    EXPECT_TRUE(Stacked());
    EXPECT_TRUE(Dialog()->settings.popupTweening->IsShowing());
    Step(660);  // 11 s of game time: past any time-to-live of a hidden popup
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->gameObject().activeSelf());
    EXPECT_TRUE(Stacked());
    float time = 0;
    uint8_t reserved = 0;
    // The reserved count shows that the open dialog is still held after a hide and a show have
    // overlapped. The time is filled in by the same call but not checked.
    ASSERT_TRUE(controller->TryGetTimeEntry(PopupIndex::Common, time, reserved));
    EXPECT_GT(reserved, 0);
}

TEST_F(CommonPopupTest, TheRunStartQuestionIsAnsweredByAClickOnContinue) {
    // A saved run in play, as the next start of the game finds it.
    platform::WorkerPool::SetInline(true);
    platform::MemorySaveDataStore store;
    platform::SaveQueue queue(store);
    // Each call binds a new storage over the same queue and key. The first one takes the save; the
    // second starts without the run in memory and has to read it from the store, as after a
    // restart.
    auto bind = [&] {
        BaseGameplayModeApi::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
            "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), queue));
    };
    bind();
    auto run = std::make_shared<BaseGameplayModeData>();
    run->player = std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1),
                                                 Categories::None, Categories::None, std::vector<int32_t>{});
    // The run is marked as in play, which makes the start below ask whether to continue it.
    run->isPlaying = true;
    run->stage = 4;
    run->randomState = RandomState::New();
    BaseGameplayModeApi::SetData(run);
    // The save must have reached the store before the second bind, or the new storage would have
    // no run to read.
    queue.Flush();
    bind();

    // The same state string is handed to whichever callback the answer selects, so the log entry
    // shows both the choice and that the state arrived: continuing gives "load chapter 1".
    auto started = GameModeOperations::StartGameModeAsync<std::string>(
        std::string("chapter 1"),
        [&](std::string state, platform::CancellationToken) {
            log.push_back("load " + state);
            return platform::CompletedTask();
        },
        [&](std::string state, platform::CancellationToken) {
            log.push_back("abandon " + state);
            return platform::CompletedTask();
        },
        {});
    Step(30);
    ASSERT_TRUE(Stacked());
    EXPECT_EQ(Dialog()->settings.textDescription->text(), "Would you like to continue your last run?");
    EXPECT_EQ(Dialog()->settings.btnAccept->settings.textTitle->text(), "Continue");
    ClickButton(Dialog()->settings.btnAccept);
    Step(30);
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_EQ(log, (std::vector<std::string>{"load chapter 1"}));
    EXPECT_FALSE(Stacked());
    // The bound storage was built over the local queue, so it is released before the queue and the
    // store go out of scope.
    BaseGameplayModeApi::Unbind();
    // Inline mode is a static setting and would otherwise carry over into later tests.
    platform::WorkerPool::SetInline(false);
}

TEST(CommonPopupState, ComparesEveryFieldInOrderAndCallbacksByTheirOrigin) {
    // Four arguments leave the title empty, so this state equals the five-argument one with "" and
    // differs from the one titled "#notice".
    const State shortForm("Text", Button{"No", {}}, std::nullopt, std::nullopt);
    EXPECT_EQ(shortForm.Title, "");
    EXPECT_NE(shortForm, State("#notice", "Text", Button{"No", {}}, std::nullopt, std::nullopt));
    EXPECT_EQ(shortForm, State("", "Text", Button{"No", {}}, std::nullopt, std::nullopt));

    auto f = [] {};
    const Button made{"OK", f};
    // Copying keeps the callback's origin, which is what lets a copied state count as the same
    // request.
    const Button copy = made;
    EXPECT_EQ(made, copy);
    EXPECT_NE(made, (Button{"OK", f}));  // made again from the same lambda: another action
    // An absent button and an empty action both print as null, but at different levels:
    // AcceptState is null as a whole, while RejectState is printed with a null OnClick inside it.
    EXPECT_EQ(shortForm.ToString(),
              "State { Title = , Description = Text, RejectState = ButtonState { ButtonTitle = No, OnClick = "
              "null }, "
              "AcceptState = null, CloseState = null }");
}

}  // namespace
}  // namespace Game::Navigation::Common
