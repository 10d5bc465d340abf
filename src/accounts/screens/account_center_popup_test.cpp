// The account center on the shipped navigation root's popup controller, built from the game
// account on its real save file and driven through the input system.
#include "accounts/screens/account_center_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/game_account/accounts_api.h"
#include "accounts/screens/account_center_operations.h"
#include "accounts/screens/testing/account_center_fixture.h"
#include "navigation/common/popup_tweening.h"
#include "navigation/popup/popup_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/ports/manage_account_popup_state.h"

namespace Game::Accounts::Screens {
namespace {

using GameSystem::PopupIndex;
using Content = GameSystem::ManageAccountPopupState::ContentType;
using State = AccountCenterPopup::State;

constexpr const char* kQuendar = "Content/SignIn/btn_quendar";

// Reads the object's own active flag, the one LayOutAsync sets, and not whether its parents are
// active.
bool Shown(const platform::Component* c) {
    return c->gameObject().activeSelf();
}

class AccountCenterTest : public Testing::AccountCenterFixture {
protected:
    // The state of the latest manage-account opening, or null when there was none or when it was
    // of another type.
    std::shared_ptr<GameSystem::ManageAccountPopupState> LastManageAccountState() {
        auto& states = Testing::StatePopup::States()[PopupIndex::ManageAccount];
        return states.empty() ? nullptr
                              : std::dynamic_pointer_cast<GameSystem::ManageAccountPopupState>(states.back());
    }
    // Borrows the delete action of a built state, so a custom state differs from a real one only
    // in its flag and its map, and its delete button still runs the real action.
    static std::shared_ptr<State> Custom(bool isSignInPopup, AccountCenterPopup::SignInStates states) {
        return std::make_shared<State>(
            isSignInPopup, std::make_shared<const AccountCenterPopup::SignInStates>(std::move(states)),
            AccountCenterOperations::BuildPopupState()->onClickDeleteAccount);
    }
};

// Follows one popup through a whole sign-in: unlinked, the manage-account popup on top, logged in,
// refreshed and linked. The same popup object is used throughout, so the later checks see what the
// refresh changed on it.
TEST_F(AccountCenterTest, TheQuendarButtonOpensTheSignInUntilARefreshAfterTheSignInLinksIt) {
    AccountCenterPopup& popup = Show(AccountCenterOperations::BuildPopupState());
    EXPECT_EQ(popup.btnQuendar->text->text(), "Sign in with Quendar");
    EXPECT_FALSE(popup.btnQuendar->goTick->activeSelf());
    EXPECT_FALSE(popup.btnQuendar->goDark->activeSelf());
    EXPECT_TRUE(popup.btnQuendar->button->interactable());

    Tap(kQuendar);
    EXPECT_EQ(Stack(), (std::vector<PopupIndex>{PopupIndex::AccountCenter, PopupIndex::ManageAccount}));
    auto opened = LastManageAccountState();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Type, Content::Login);
    EXPECT_EQ(opened->Features, Content::All);

    // The sign-in finishes: the manage-account popup goes and the center is laid out again.
    auto hidden = controller->HidePopupAsync(PopupIndex::ManageAccount, {});
    // The hide finishes over several frames. The assert stops the test if it is still running,
    // since the refresh below is meant for a center that is on top again.
    Step(30);
    ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    // Has to come before the refresh, because the new state takes its linked flag from the login
    // at the moment it is built.
    LogIn();
    auto refreshed = AccountCenterOperations::RefreshPopupAsync({});
    Step(2);
    ASSERT_TRUE(refreshed.IsCompletedSuccessfully());
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::AccountCenter});
    // Laid out again where it stands: a refresh does not put the opening motion back to its start.
    ASSERT_TRUE(popup.popupTweening && popup.popupTweening->settings.alphaGroup);
    // RefreshAsync skips popupTweening->Setup(), so the group keeps the full alpha that the
    // opening ended on.
    EXPECT_EQ(popup.popupTweening->settings.alphaGroup->alpha(), 1.0f);
    EXPECT_TRUE(popup.popupTweening->settings.alphaGroup->interactable());
    EXPECT_EQ(popup.btnQuendar->text->text(), "Quendar Linked");
    EXPECT_TRUE(popup.btnQuendar->goTick->activeSelf());
    // A linked button still takes presses, so the tap below does reach its action; it is the
    // action that returns early for a logged-in player.
    EXPECT_TRUE(popup.btnQuendar->button->interactable());

    // Linked, a press opens nothing.
    Tap(kQuendar);
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::AccountCenter});
    // Still the single opening from the first tap. The stack alone would not tell a popup that
    // never opened from one that opened and closed again.
    EXPECT_EQ(Opened(PopupIndex::ManageAccount), 1u);
}

TEST_F(AccountCenterTest, TheBodyLosesTheHeightOfEveryHiddenArea) {
    AccountCenterPopup& popup = Show(AccountCenterOperations::BuildPopupState());
    // The built state has hidden both areas by now, yet their rects keep their heights.
    // LayOutAsync depends on that when it subtracts the height of an area that is already hidden.
    const float del = popup.rectDeleteAccount->rect().height;
    const float link = popup.rectLinkAccount->rect().height;
    ASSERT_GT(del, 0);
    ASSERT_GT(link, 0);
    // The first flag means linked and the second means enabled: Google is unlinked and can be
    // pressed, while Apple is linked and disabled. The null action does not matter, as no button
    // is pressed in this test.
    const ButtonSignIn::State google{false, SignInType::Google, true, nullptr};
    const ButtonSignIn::State apple{true, SignInType::Apple, false, nullptr};
    const ButtonSignIn::State quendar{false, SignInType::Quendar, true, nullptr};
    struct Case {
        const char* name;
        std::shared_ptr<State> state;
        bool quendar, google, apple, linkArea, deleteArea;
        float height;
    };
    // Google or Apple alone is enough to keep the link area, so those two cases lose only the
    // delete area. If that area were 200 high, their body would be 1192 - 200 = 992.
    const Case cases[] = {
        {"built", AccountCenterOperations::BuildPopupState(), true, false, false, false, false,
         AccountCenterPopup::FULL_RECT_SIZE - del - link},
        {"sign-in popup with Google",
         Custom(true, {{SignInType::Quendar, quendar}, {SignInType::Google, google}}), true, true, false,
         true, true, AccountCenterPopup::FULL_RECT_SIZE},
        {"Google without Apple", Custom(false, {{SignInType::Google, google}}), false, true, false, true,
         false, AccountCenterPopup::FULL_RECT_SIZE - del},
        {"Apple alone", Custom(false, {{SignInType::Apple, apple}}), false, false, true, true, false,
         AccountCenterPopup::FULL_RECT_SIZE - del},
        {"nothing", Custom(false, {}), false, false, false, false, false,
         AccountCenterPopup::FULL_RECT_SIZE - del - link},
    };
    // The cases run one after another on the same popup, so each also shows that nothing is left
    // from the one before: the second has to bring back both areas the first has hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown again while on top: the controller refreshes it.
        auto shown = controller->ShowPopupAsync(PopupIndex::AccountCenter, c.state);
        Step(2);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        // Compares pointers: the popup keeps the very state it was given, not a copy.
        EXPECT_EQ(popup.state(), c.state);
        EXPECT_EQ(Shown(popup.btnQuendar), c.quendar);
        EXPECT_EQ(Shown(popup.btnGoogle), c.google);
        EXPECT_EQ(Shown(popup.btnApple), c.apple);
        EXPECT_EQ(popup.rectLinkAccount->gameObject().activeSelf(), c.linkArea);
        EXPECT_EQ(popup.rectDeleteAccount->gameObject().activeSelf(), c.deleteArea);
        EXPECT_FLOAT_EQ(popup.content->rect().height, c.height);
        // Only the vertical size follows the areas; the width stays the same in every case.
        EXPECT_FLOAT_EQ(popup.content->rect().width, 960);
    }
    // The guest button is never given a state.
    EXPECT_EQ(popup.btnGuest->state().signInType, SignInType::None);
    // A disabled button is shaded and takes no press; the linked form shows its tick.
    EXPECT_EQ(popup.btnApple->text->text(), "Apple Linked");
    // The last case hid Apple without setting it up, so the look read here is the one left by the
    // "Apple alone" case.
    EXPECT_TRUE(popup.btnApple->goTick->activeSelf());
    EXPECT_TRUE(popup.btnApple->goDark->activeSelf());
    EXPECT_FALSE(popup.btnApple->button->interactable());
    EXPECT_EQ(popup.btnGoogle->text->text(), "Sign in with Google");
}

// Sharing the actions matters because states compare them by identity: with a new action for each
// build, two states would differ even over the same map.
TEST_F(AccountCenterTest, EveryBuiltStateSharesItsTwoActionsButNotItsMap) {
    const auto a = AccountCenterOperations::BuildPopupState();
    const auto b = AccountCenterOperations::BuildPopupState();
    ASSERT_EQ(a->signInStates->size(), 1u);
    const ButtonSignIn::State& quendar = a->signInStates->at(SignInType::Quendar);
    // Passes although the built state carries an action, so the equality of button states leaves
    // onClick out. That is why the next line compares it separately.
    EXPECT_EQ(quendar, (ButtonSignIn::State{false, SignInType::Quendar, true, nullptr}));
    EXPECT_EQ(quendar.onClick, b->signInStates->at(SignInType::Quendar).onClick);
    EXPECT_EQ(a->onClickDeleteAccount, b->onClickDeleteAccount);
    EXPECT_FALSE(a->isSignInPopup);
    // The map compares by identity: two builds are two states.
    EXPECT_FALSE(*a == *b);
    // A separate State object with the same map and the same shared action is equal, even though
    // the action is taken from the other build.
    EXPECT_TRUE(*a == State(false, a->signInStates, b->onClickDeleteAccount));
}

// The player is logged in first, so the later IsLoggedIn check can show that pressing delete
// leaves the login alone.
TEST_F(AccountCenterTest, DeleteOnlyShowsItsToastAndBothCloseControlsHideThePopup) {
    LogIn();
    // A built state hides the delete area, so a custom one with the flag set is needed to have the
    // button on screen.
    Show(Custom(true, {{SignInType::Quendar, {true, SignInType::Quendar, true, nullptr}}}));
    Tap("Content/DeleteAccount/btn_delete", 5);
    EXPECT_EQ(ToastText(), "Delete Account");
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::AccountCenter});
    EXPECT_TRUE(RetentionLayer::Accounts::API::IsLoggedIn());
    Step(60);

    Tap("Content/Header/btn_close");
    EXPECT_TRUE(Stack().empty());

    // The backdrop's corner, outside the body.
    AccountCenterPopup& popup = Show(AccountCenterOperations::BuildPopupState());
    // Twenty units in from a corner, the click lands on the full-size hide button and clear of the
    // body in the middle.
    const auto corners = platform::AsRect(&popup.btnHide->gameObject())->GetWorldCorners();
    pointer.Click(platform::Vector2{corners[0].x + 20, corners[0].y + 20});
    Step(30);
    EXPECT_TRUE(Stack().empty());
}

}  // namespace
}  // namespace Game::Accounts::Screens
