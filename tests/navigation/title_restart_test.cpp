// The restart as `clawrun --loading RestartGame --window` runs it, at 540 x 1080 on the persistent
// root: the back-end check (offline here), the switch to the title view, and a tap on its sign-in
// button through the pointer, which opens the manage-account popup.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "accounts/game_account/accounts_api.h"
#include "app/game_start.h"
#include "app/layout_check.h"
#include "app/main_menu_start.h"
#include "app/meta_start.h"
#include "boot/loading_view_controller.h"
#include "boot/persistent_root.h"
#include "boot/screen_flow_processes.h"
#include "boot/world/stand_in_popup.h"
#include "meta_ui/home/drawer/drawer_option_element.h"
#include "meta_ui/home/drawer/drawer_popup.h"
#include "meta_ui/home/title/authentications_view.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "online/net/network_status.h"
#include "online/testing/online_fixture.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/storage/save_queue.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/services/ports/service_port.h"

namespace Game {
namespace {

using GameSystem::PopupIndex;

// The persistent root's controllers and ports let go, so that the next test builds its own.
void ResetRoot(const Boot::PersistentRoot& root) {
    // The ports go before the controllers they point to, and the object tree goes last. The
    // closing frame lets the destruction take effect before the next test builds a root.
    GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
    GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
    Navigation::View::ViewController::ResetForTesting();
    Navigation::Popup::PopupController::ResetForTesting();
    platform::GameObject::Destroy(root.root);
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
}

TEST(TitleRestartTest, TheRestartEndsOnTheTitleWhoseSignInOpensTheAccountPopup) {
    platform::FrameLoop::ResetForTesting();
    platform::ConsoleCapture quiet(false);
    // The readers have to be known before the first layout is loaded, and the screen size has to
    // be set before the tap's position is worked out from the laid-out button.
    clawrun::RegisterAllLayoutReaders();
    platform::Screen::SetSize({540, 1080});
    // The back-end check must never wait on the machine's own name service.
    Quendar::Online::Testing::LoopbackNetwork network;
    network.reachability->Set(platform::net::NetworkReachability::NotReachable);
    // Drops whatever status an earlier test left behind, so the check runs against the unreachable
    // network set above.
    Quendar::Online::NetworkStatus::ResetForTesting();
    Boot::RegisterScreenFlowProcesses();
    auto& loop = platform::FrameLoop::Main();
    // Time moves only through these frames, each a sixtieth of a second; the limits below are game
    // time, not waiting time.
    const auto step = [&](int frames) { loop.RunFrames(frames, 1.0 / 60); };

    const Boot::PersistentRoot root = Boot::BuildPersistentRoot();
    platform::CancellationTokenSource quit;
    auto rows = Boot::ReadNavigationCollections();
    ASSERT_FALSE(rows.IsErr()) << *rows.Message;
    rows.Value.popups = Boot::World::StandInPopup::MenuCollection(std::move(rows.Value.popups));
    auto navigation = Boot::InitializeNavigationAsync(root, rows.Value, quit.Token());
    // At most 600 frames, ten seconds of game time; a stalled initialization then fails on the
    // next line instead of hanging.
    for (int i = 0; i < 600 && !navigation.IsCompleted(); ++i) step(1);
    ASSERT_TRUE(navigation.IsCompletedSuccessfully());

    auto run = root.loading->LoadingAsync(std::make_shared<Boot::RestartGame>(), {}, quit.Token());
    // A restart has more to get through, so it may take 3000 frames, 50 seconds of game time.
    for (int i = 0; i < 3000 && !run.IsCompleted(); ++i) step(1);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    step(30);
    ASSERT_EQ(root.views->CurrentViewIndex(), GameSystem::ViewIndex::Authentication);
    auto* title =
        dynamic_cast<Frontend::UI::View::Authentications::AuthenticationsView*>(root.views->CurrentView());
    // Null both when there is no current view and when it is of another type, so this one check
    // covers the two cases.
    ASSERT_NE(title, nullptr);

    platform::ScriptedPointer pointer;
    auto* signIn = platform::FindByPath(&title->gameObject(), "Buttons/btn_sign_in");
    ASSERT_NE(signIn, nullptr);
    // The click lands on the centre of the button's rectangle and goes through the pointer, so the
    // button has to be where the layout puts it and be open to input, not merely have a handler.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(signIn)));
    step(10);
    const auto stacked = root.popups->StackedIndices();
    // Compares the whole stack, so a second popup opened by the same tap would fail too.
    EXPECT_EQ(stacked, std::vector<PopupIndex>{PopupIndex::ManageAccount});

    // Cancels what still runs and gives it two frames to end while the root exists; only then is
    // the root taken down.
    quit.Cancel();
    step(2);
    ResetRoot(root);
    Quendar::Online::NetworkStatus::ResetForTesting();
    platform::LayoutLoader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}

// The main menu as `clawrun --loading GoToMainMenuProcess --window` enters it over the player's
// save, then the campaign bar's drawer button tapped through the pointer.
TEST(TitleRestartTest, TheCampaignBarsDrawerButtonOpensTheDrawerWithItsUidAndLooks) {
    // A save file of its own: the record written here must not reach the other tests' player.
    const auto home =
        std::filesystem::temp_directory_path() / ("clawrun_drawer_" + std::to_string(::getpid()));
    // The name holds the process id, and ids are reused, so a folder left by an earlier run could
    // carry the same name.
    std::filesystem::remove_all(home);
    ::setenv("CLAWRUN_DATA_HOME", home.c_str(), 1);
    platform::FrameLoop::ResetForTesting();
    platform::ConsoleCapture quiet(false);
    // Comes after the data home is set, so that start-up and the save opened later use the folder
    // of this test.
    App::PrepareStartUp(false);
    auto& loop = platform::FrameLoop::Main();
    ASSERT_TRUE(App::LoadTables(loop, false));
    clawrun::RegisterAllLayoutReaders();
    platform::Screen::SetSize({540, 1080});
    Boot::RegisterScreenFlowProcesses();
    const auto step = [&](int frames) { loop.RunFrames(frames, 1.0 / 60); };

    const Boot::PersistentRoot root = Boot::BuildPersistentRoot();
    platform::CancellationTokenSource quit;
    auto rows = Boot::ReadNavigationCollections();
    ASSERT_FALSE(rows.IsErr()) << *rows.Message;
    rows.Value.popups = Boot::World::StandInPopup::MenuCollection(std::move(rows.Value.popups));
    auto navigation = Boot::InitializeNavigationAsync(root, rows.Value, quit.Token());
    for (int i = 0; i < 600 && !navigation.IsCompleted(); ++i) step(1);
    ASSERT_TRUE(navigation.IsCompletedSuccessfully());
    // The returned object owns the save queue, so it has to live until the process that borrows
    // the queue has let go of it.
    auto saves = App::OpenSavesAndStartMeta(loop);
    ASSERT_NE(saves, nullptr);
    // A signed-in player's record, kept as the game keeps it: through the account requests' record
    // (which the meta start has read from the save file).
    Quendar::Online::PlayerInfo player;
    player.ID = "P-42";
    player.DisplayName = "Ada";
    player.IsLinked = true;
    RetentionLayer::Accounts::API::SavePlayerInfo(player);
    // Puts the record into the save file now instead of leaving it in the queue.
    saves->Queue().Flush();
    // A static, borrowed pointer into saves. It has to be set before the loading process runs and
    // cleared before saves is released at the end.
    Boot::AuthenticatedProcess::saveQueue = &saves->Queue();
    ASSERT_NE(App::BuildMainMenu(root), nullptr);

    auto run = root.loading->LoadingAsync(std::make_shared<Boot::GoToMainMenuProcess>(), {}, quit.Token());
    for (int i = 0; i < 3000 && !run.IsCompleted(); ++i) step(1);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // Three seconds of game time for the menu to settle before its button is looked up and tapped.
    step(180);
    ASSERT_EQ(root.views->CurrentViewIndex(), GameSystem::ViewIndex::Campaign);

    platform::ScriptedPointer pointer;
    auto* button = platform::FindByPath(&root.views->CurrentView()->gameObject(), "Buttons/btn_drawer");
    ASSERT_NE(button, nullptr);
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(button)));
    // Two thirds of a second for the drawer to open.
    step(40);
    ASSERT_EQ(root.popups->GetTopPopup(), PopupIndex::Drawer);
    std::shared_ptr<GameSystem::IPopupView> popup;
    ASSERT_TRUE(root.popups->TryGetPopup(PopupIndex::Drawer, popup));
    // The popup comes back as its interface; the cast reaches the drawer's own elements and gives
    // null if another popup sits under that index.
    auto* drawer = dynamic_cast<MetaUI::Home::Drawers::DrawerPopup*>(popup.get());
    ASSERT_NE(drawer, nullptr);
    // The id saved above has come all the way through the account record to the label: "P-42"
    // becomes "UID: P-42".
    EXPECT_EQ(drawer->txtUID->text(), "UID: P-42");
    // The four checks pair opposite outcomes, mail open against mission locked and the tutorial's
    // effect on against the setting's off, so a drawer that gave its buttons one common look would
    // fail.
    EXPECT_FALSE(drawer->btnMail->imageLocked->gameObject().activeSelf());
    EXPECT_TRUE(drawer->btnMission->imageLocked->gameObject().activeSelf());
    EXPECT_TRUE(drawer->btnTutorial->uiEffect->enabled());
    EXPECT_FALSE(drawer->btnSetting->uiEffect->enabled());

    // Cleared while saves is still alive, so the static never points at a queue that has been
    // destroyed.
    Boot::AuthenticatedProcess::saveQueue = nullptr;
    quit.Cancel();
    step(2);
    ResetRoot(root);
    platform::LayoutLoader::ResetForTesting();
    // The save is closed before its folder is deleted.
    saves.reset();
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace Game
