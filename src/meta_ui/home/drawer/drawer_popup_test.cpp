// The home's drawer on the real popup controller, driven through its widgets; the account record
// lives in a real SQLite save file.
#include "meta_ui/home/drawer/drawer_popup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "meta/mailbox/mails_api.h"
#include "meta/notification/noti_system.h"
#include "meta_ui/home/campaign/drawer_operations.h"
#include "meta_ui/home/drawer/container_notis.h"
#include "meta_ui/home/drawer/drawer_layout_readers.h"
#include "meta_ui/home/drawer/drawer_links.h"
#include "meta_ui/home/drawer/drawer_option_element.h"
#include "meta_ui/home/main_menu/testing/home_screens_fixture.h"
#include "navigation/common/popup_tweening.h"
#include "navigation/empty.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_effect.h"

namespace Game::MetaUI::Home::Drawers {
namespace {

using GameSystem::PopupIndex;
using Testing::HomeScreensFixture;

// Hands out a reference to the property itself, so a SetValue in a test reaches whatever follows
// the flag.
platform::ReactiveProperty<bool>& StorageFlag() {
    return RetentionLayer::Notification::NotiSystem::Inventories::HasNotiProperty();
}
platform::ReactiveProperty<bool>& MailFlag() {
    return RetentionLayer::Mails::API::HasNotiProperty();
}

// Each test starts on an open home with the account P-1234, named Ada, in the save file. Time
// moves only through Step, so a motion or a toast ends only after enough frames have been stepped.
class DrawerPopupTest : public HomeScreensFixture {
protected:
    void SetUp() override {
        HomeScreensFixture::SetUp();
        RegisterDrawerLayoutReaders();
        // A fatal failure inside OpenHome returns from that helper alone; the wrapper makes it end
        // SetUp too.
        ASSERT_NO_FATAL_FAILURE(OpenHome({}, {PopupIndex::Drawer},
                                         {PopupIndex::Mail, PopupIndex::Storage, PopupIndex::HomeSetting}));
        StoreAccount("P-1234", "Ada");
        ReadAccountsFromSaveFile();
    }
    void TearDown() override {
        // The links are static, so an opener left by one test would run in the next, and the ones
        // set below capture test locals by reference that are gone by now.
        DrawerLinks::Clear();
        HomeScreensFixture::TearDown();
    }

    // Steps the opening through and records a failure if it has not completed within `frames`. The
    // returned reference outlives the local shared_ptr, so it relies on the controller keeping the
    // drawer loaded, even while closed.
    DrawerPopup& OpenDrawer(int frames = 30) {
        auto shown =
            popupController->ShowPopupAsync(PopupIndex::Drawer, Quendar::Navigation::Empty::Instance());
        Step(frames);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        std::shared_ptr<GameSystem::IPopupView> popup;
        popupController->TryGetPopup(PopupIndex::Drawer, popup);
        auto* drawer = dynamic_cast<DrawerPopup*>(popup.get());
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // reference; the exception ends the test instead.
        if (!drawer) throw std::runtime_error("the drawer is not loaded");
        return *drawer;
    }
    void CloseTop(int frames = 30) {
        auto hidden = popupController->HidePopupAsync(popupController->GetTopPopup());
        Step(frames);
        // In a helper this ends only the helper: the test is marked as failed but carries on.
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }
    void Tap(DrawerPopup& drawer, const std::string& path) { TapAt(&drawer.gameObject(), path); }
    static bool Dot(platform::Image* dot) { return dot->gameObject().activeSelf(); }
};

TEST_F(DrawerPopupTest, TheSixOptionsLookAsTheirLockStatesSay) {
    DrawerPopup& drawer = OpenDrawer();
    // Written out instead of taken from DisabledColor, so a change to that constant shows up here.
    const platform::Color dimmed{1, 1, 1, 0.5f};
    const std::tuple<const char*, DrawerOptionElement*, bool> rows[] = {
        {"mail", drawer.btnMail, false},        {"mission", drawer.btnMission, true},
        {"storage", drawer.btnStorage, false},  {"daily reward", drawer.btnDailyReward, true},
        {"tutorial", drawer.btnTutorial, true}, {"setting", drawer.btnSetting, false}};
    for (const auto& [name, option, locked] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(option->imageIcon->color(), locked ? dimmed : platform::Color::white());
        EXPECT_EQ(option->imageLocked->gameObject().activeSelf(), locked);
        EXPECT_EQ(option->uiEffect->enabled(), locked);
    }
}

TEST_F(DrawerPopupTest, TheNameAndTheLockedLookingOptionsSayComingSoonAndTheDrawerStays) {
    DrawerPopup& drawer = OpenDrawer();
    for (const char* path : {"Content/Player/btn_change_name", "Content/Options/btn_mission",
                             "Content/Options/btn_daily_reward", "Content/Options/btn_tutorial"}) {
        SCOPED_TRACE(path);
        Tap(drawer, path);
        EXPECT_EQ(ToastText(), "Coming soon");
        EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::Drawer});
        // The toast has to be gone before the next row, or that row could pass on the text left by
        // this one.
        Step(90);  // the half-second box has gone
        EXPECT_EQ(ToastText(), "");
    }
}

TEST_F(DrawerPopupTest, MailStorageAndSettingsOpenOnTopWithTheDrawerStillBeneath) {
    DrawerPopup& drawer = OpenDrawer();
    const std::pair<const char*, PopupIndex> rows[] = {
        {"Content/Options/btn_mail", PopupIndex::Mail},
        {"Content/Options/btn_storage", PopupIndex::Storage},
        {"Content/Options/btn_setting", PopupIndex::HomeSetting}};
    for (const auto& [path, index] : rows) {
        SCOPED_TRACE(path);
        Tap(drawer, path);
        // The stack lists popups from the bottom up, so the drawer comes first and the opened
        // popup after it.
        EXPECT_EQ(Stack(), (std::vector<PopupIndex>{PopupIndex::Drawer, index}));
        EXPECT_NE(LastState<Quendar::Navigation::Empty>(index), nullptr);
        // Puts the drawer back on top, so that the next row starts from the same stack.
        CloseTop();
        EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::Drawer});
    }
    // Once the mailbox's and the storage's owners fill the links, their openers run instead.
    int mail = 0, storage = 0;
    DrawerLinks::showMailPopup = [&] { ++mail; };
    DrawerLinks::showStoragePopup = [&] { ++storage; };
    Tap(drawer, "Content/Options/btn_mail");
    Tap(drawer, "Content/Options/btn_storage");
    // One run each and a stack with the drawer alone: the opener replaced the popup opening
    // instead of adding to it.
    EXPECT_EQ(std::make_pair(mail, storage), std::make_pair(1, 1));
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::Drawer});
}

TEST_F(DrawerPopupTest, TheRedDotsFollowTheirFlagsWhileOpenAndShowChangesMadeWhileClosedAtTheNextOpening) {
    // The flags start out opposite, so a dot wired to the other one's flag fails at once.
    StorageFlag().SetValue(true);
    MailFlag().SetValue(false);
    DrawerPopup& drawer = OpenDrawer();
    auto& dots = *drawer.containerNotis;
    EXPECT_TRUE(Dot(dots.imageNotiStorage));
    EXPECT_FALSE(Dot(dots.imageNotiMail));
    StorageFlag().SetValue(false);  // the storage popup cleared its mark
    MailFlag().SetValue(true);      // new mail came
    // No frame is stepped after the SetValue calls: an open drawer's dots change within the call.
    EXPECT_FALSE(Dot(dots.imageNotiStorage));
    EXPECT_TRUE(Dot(dots.imageNotiMail));

    CloseTop();
    // Both flags now differ from what the dots show (storage dot off with its flag true, mail dot
    // on with its flag false), so a dot that still followed would give itself away.
    StorageFlag().SetValue(true);
    MailFlag().SetValue(false);
    // Closed, the dots no longer follow.
    EXPECT_FALSE(Dot(dots.imageNotiStorage));
    EXPECT_TRUE(Dot(dots.imageNotiMail));
    // `dots` stays usable because the same drawer opens again; this time its fill picks up the
    // current flags.
    OpenDrawer();
    EXPECT_TRUE(Dot(dots.imageNotiStorage));
    EXPECT_FALSE(Dot(dots.imageNotiMail));
}

TEST_F(DrawerPopupTest, ShowingItWhileOnTopRefillsItAndReplaysTheShowFromWhereItStands) {
    DrawerPopup& drawer = OpenDrawer();
    ASSERT_TRUE(drawer.popupTweening->IsShowing());
    StoreAccount("P-9", "Bea");
    // The drawer is already on top, so showing it again refreshes it and the stack does not grow.
    auto again = popupController->ShowPopupAsync(PopupIndex::Drawer, Quendar::Navigation::Empty::Instance());
    // The alpha has to be checked early. After 30 frames it would be opaque with or without a
    // reset, while just after a reset it would still be near the hidden start.
    Step();
    // Not reset to the hidden start pose: still opaque while the show plays again.
    EXPECT_EQ(drawer.popupTweening->settings.alphaGroup->alpha(), 1.0f);
    EXPECT_EQ(drawer.txtUID->text(), "UID: P-9");
    Step(30);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(drawer.popupTweening->IsShowing());
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::Drawer});
}

TEST_F(DrawerPopupTest, TheUidLineIsTheRecordsIdAfterUidAndNothingElse) {
    // The empty, padded and number-like ids show that the text is neither trimmed nor parsed:
    // "1e9" must come out as "UID: 1e9".
    for (const char* id : {"P-1234", "", "  a b  ", "1e9"}) {
        SCOPED_TRACE(id);
        // Saving is enough, with no second ReadAccountsFromSaveFile, because the links read the
        // record anew at each call.
        StoreAccount(id);
        DrawerPopup& drawer = OpenDrawer();
        EXPECT_EQ(drawer.txtUID->text(), std::string("UID: ") + id);
        // Without the close, the next row would refresh an open drawer instead of opening a closed
        // one.
        CloseTop();
    }
}

TEST_F(DrawerPopupTest, AfterASignInTheRefreshOfAnOpenDrawerShowsTheNewId) {
    DrawerPopup& drawer = OpenDrawer();
    EXPECT_EQ(drawer.txtUID->text(), "UID: P-1234");
    // What the sign-in's finish does once the new account record is saved.
    StoreAccount("P-5678", "Cid");
    // Refreshes the open drawer without showing it again through the controller. `drawer` remains
    // the same object, so the new id and name are read from the widgets checked before.
    auto refreshed = DrawerOperations::RefreshPopupAsync({});
    Step(30);
    ASSERT_TRUE(refreshed.IsCompletedSuccessfully());
    EXPECT_EQ(drawer.txtUID->text(), "UID: P-5678");
    EXPECT_EQ(drawer.playerInfoElement->textPlayerName->text(), "Cid");
}

TEST_F(DrawerPopupTest, ALayoutWithoutADrawerReferenceFailsNamingItAndAMissingDotIsSkipped) {
    auto layout = nlohmann::json::parse(
        std::ifstream(std::string(CLAWRUN_SOURCE_DIR) + "/assets/layouts/popups/drawer.json"));
    // Only the parsed copy loses the reference. It is registered under an address of its own, so
    // the second half of the test still gets the full drawer layout.
    for (auto& component : layout["components"])
        if (component["type"] == "DrawerPopup") component["props"].erase("txtUID");
    const std::string address = "layouts/testing/drawer_without_uid";
    platform::AssetCatalogue::Main().Register(
        {address, "layout", "drawer_without_uid.json", {{"inline", layout}}});
    try {
        platform::LayoutLoader::Instantiate(address, canvasObject);
        // FAIL returns from the test instead of throwing, so the catch below does not take it for
        // the expected error.
        FAIL() << "the layout built";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(address), std::string::npos) << message;
        EXPECT_NE(message.find("txtUID"), std::string::npos) << message;
        EXPECT_NE(message.find("DrawerPopup"), std::string::npos) << message;
    }

    // Without its mail dot the drawer opens and follows the storage flag alone.
    DrawerPopup& drawer = OpenDrawer();
    // Cleared while the drawer is open, so both the hide and the next opening have to cope with a
    // null dot.
    drawer.containerNotis->imageNotiMail = nullptr;
    CloseTop();
    MailFlag().SetValue(true);
    StorageFlag().SetValue(true);
    OpenDrawer();
    EXPECT_TRUE(Dot(drawer.containerNotis->imageNotiStorage));
}

}  // namespace
}  // namespace Game::MetaUI::Home::Drawers
