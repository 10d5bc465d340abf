// The network popups on the shipped common dialog through the real popup controller, answered by
// scripted clicks: (popup, control clicked, how the wait ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "navigation/common/common_popup.h"
#include "navigation/common/testing/common_popups_fixture.h"
#include "online/ui/net_resp_ui.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Quendar::Online {
namespace {

using Game::Navigation::Popup::PopupIndex;

class NetRespUIDialogTest : public Game::Navigation::Common::Testing::CommonPopupsFixture {
protected:
    // Starts from null, so callers check Stacked before using the result.
    Game::Navigation::Common::CommonPopup* Dialog() {
        Game::Navigation::Common::CommonPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::Common, popup);
        return popup;
    }
    // Tells whether the controller still has the common dialog on its stack, which is how the test
    // sees it open and close.
    bool Stacked() {
        auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), PopupIndex::Common) != s.end();
    }
    platform::ScriptedPointer pointer;
};

// Runs each row against the same controller, one after another: open the popup, check its texts
// and buttons, make sure it waits, click, then check how the task ended. A failed ASSERT leaves
// the whole test, so later rows do not run on a dialog left open.
TEST_F(NetRespUIDialogTest, EachPopupEndsOnTheControlThePlayerClicks) {
    enum class Control { Accept, Reject, Close };
    enum class End { Completed, Cancelled };
    struct Case {
        const char* name;
        // A function rather than a task, so each popup opens in its own turn of the loop and not
        // while the table is built.
        std::function<platform::Task<>()> show;
        const char* text;
        const char* acceptLabel;  // null: the localised confirm
        Control click;
        End end;
    };
    // All rows pass an empty token, so a cancelled end can come only from the click. The close
    // rows show that this control follows the popup: it completes the no-internet wait but cancels
    // the conflict one.
    const std::vector<Case> cases = {
        {"no internet, Retry", [] { return NetRespUI::NoInternetAsync({}); },
         "#This device is currently offline.\n Connect to the internet and try again.", "Retry",
         Control::Accept, End::Completed},
        {"no internet, close", [] { return NetRespUI::NoInternetAsync({}); },
         "#This device is currently offline.\n Connect to the internet and try again.", "Retry",
         Control::Close, End::Completed},
        {"server error, Retry",
         [] { return NetRespUI::GameServerError(Core::ErrorResponse(500, "Try later"), {}); }, "Try later",
         "Retry", Control::Accept, End::Completed},
        {"message, Confirm", [] { return NetRespUI::ShowMessageAsync("#t", "Saved", {}); }, "Saved",
         "Confirm", Control::Accept, End::Completed},
        {"conflict, confirm", [] { return NetRespUI::ConfirmOverrideSaveConflictAsync("Override?", {}); },
         "Override?", nullptr, Control::Accept, End::Completed},
        {"conflict, cancel", [] { return NetRespUI::ConfirmOverrideSaveConflictAsync("Override?", {}); },
         "Override?", nullptr, Control::Reject, End::Cancelled},
        {"conflict, close", [] { return NetRespUI::ConfirmOverrideSaveConflictAsync("Override?", {}); },
         "Override?", nullptr, Control::Close, End::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held for the whole turn, as the click below must settle this same task.
        auto task = c.show();
        Step(30);
        // Asserted, because the next line reads through the dialog's pointer.
        ASSERT_TRUE(Stacked());
        auto& s = Dialog()->settings;
        EXPECT_EQ(s.textDescription->text(), c.text);
        // A fixed label also marks the popups with a single button, whose reject control must be
        // hidden. The conflict popup takes its labels from the localisation table, so only the
        // presence of its reject button is checked.
        if (c.acceptLabel) {
            EXPECT_EQ(s.btnAccept->settings.textTitle->text(), c.acceptLabel);
            EXPECT_FALSE(s.btnReject->gameObject().activeSelf());
        } else {
            EXPECT_TRUE(s.btnReject->gameObject().activeSelf());
        }
        // More steps without a click: a popup that ended by itself would be caught here, before
        // the click could hide the mistake.
        Step(10);
        EXPECT_FALSE(task.IsCompleted()) << "waits for the player";
        platform::RectTransform* target =
            c.click == Control::Accept   ? platform::AsRect(&s.btnAccept->gameObject())
            : c.click == Control::Reject ? platform::AsRect(&s.btnReject->gameObject())
                                         : platform::AsRect(&s.btnHide->gameObject());
        // The click goes to the control's place on screen instead of calling its handler, so a
        // covered or misplaced button fails the test as well.
        pointer.Click(platform::ScriptedPointer::CenterOf(*target));
        Step(30);
        // Asserted before Result is read, since only a finished task has an outcome to check.
        ASSERT_TRUE(task.IsCompleted());
        if (c.end == End::Completed) {
            EXPECT_NO_THROW(task.Result());
        } else {
            // A cancelled task reports itself by throwing from Result.
            EXPECT_THROW(task.Result(), platform::OperationCanceled);
        }
        // Holds for every control, close included, which hides the dialog through CloseAs. It also
        // leaves the stack free of this dialog for the next row.
        EXPECT_FALSE(Stacked()) << "the dialog is gone";
    }
}

}  // namespace
}  // namespace Quendar::Online
