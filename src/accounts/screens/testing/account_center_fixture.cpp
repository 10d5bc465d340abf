/*
 * Sets up the shipped navigation layout with the real account center, so that tests can open it,
 * tap it and see what it leads to. The manage account popup is replaced by a StatePopup, which
 * shows nothing and records the state it was opened with. Show and Tap act and then run frames;
 * Stack, Opened and ToastText read the outcome. Much of the set-up is process-wide, such as the
 * ports, the layout readers and the recorded states, so TearDown has to reset it for the next
 * test.
 */
#include "accounts/screens/testing/account_center_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "accounts/game_account/accounts_api.h"
#include "accounts/record_store/account_records.h"
#include "accounts/screens/account_screens_layout_readers.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/toast_notification.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "widgets/control_layout_readers.h"

namespace Game::Accounts::Screens::Testing {
namespace {

using Navigation::Popup::PopupIndex;
using RetentionLayer::Accounts::API;

// The catalogued full-screen layout of a state popup for `index`, with its reader.
std::string StatePopupLayout(PopupIndex index) {
    // The reader turns the layout's "index" property back into the enum, so one component type can
    // serve any popup; without the property it becomes None.
    platform::LayoutLoader::RegisterReader("StatePopup", [](const platform::ComponentEntry& e) {
        e.node.AddComponent<StatePopup>()->index =
            platform::EnumParse<PopupIndex>(e.props.value("index", "None"));
    });
    // The name gives the address its last part and the node its name: ManageAccount becomes
    // "layouts/testing/state_popup/ManageAccount" and "StateManageAccount".
    const std::string name = platform::EnumName(index);
    const std::string address = "layouts/testing/state_popup/" + name;
    const nlohmann::json layout = {{"name", "State" + name},
                                   {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                                   {"components", {{{"type", "StatePopup"}, {"props", {{"index", name}}}}}}};
    auto& catalogue = platform::AssetCatalogue::Main();
    // The catalogue outlives a single test, so a later SetUp can find the address already there
    // and must not register it twice.
    if (!catalogue.Find(address))
        catalogue.Register({address, "layout", "state_popup_" + name + ".json", {{"inline", layout}}});
    return address;
}

}  // namespace

// Finishes at once and keeps the state alive in the shared record. A null state is recorded too,
// so the number of entries is the number of openings.
platform::Task<> StatePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                        platform::CancellationToken) {
    States()[index].push_back(std::move(state));
    co_return;
}

// Without the index the copy would record its states under the wrong popup.
std::shared_ptr<platform::Component> StatePopup::Clone() const {
    auto copy = std::make_shared<StatePopup>();
    copy->index = index;
    return copy;
}

// Shared by all instances, because the controller creates the popup and the test has no other hold
// on it. SetUp and TearDown both clear it, so that counts start from zero.
std::map<Navigation::Popup::PopupIndex, std::vector<std::shared_ptr<Navigation::Popup::IPopupState>>>&
StatePopup::States() {
    static std::map<Navigation::Popup::PopupIndex,
                    std::vector<std::shared_ptr<Navigation::Popup::IPopupState>>>
        states;
    return states;
}

void AccountCenterFixture::SetUp() {
    // The session hooks are set before the base set-up, so they are in place for whatever it runs.
    forgetSession = &API::ResetForTesting;
    saveSession = &API::SaveSession;
    GameAccountFixture::SetUp();
    StatePopup::States().clear();
    // A fixed screen size and fixed glyph widths keep the layout the same on every machine, which
    // matters because Tap clicks at positions.
    platform::Screen::SetSize({1080, 2160});
    platform::UiSystem::Main().fonts().UseFixedAdvance();
    platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    // The readers must be registered before the layout is instantiated, since they build its
    // components.
    Navigation::RegisterNavigationLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    RegisterAccountScreensLayoutReaders();

    navigationRoot = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
    ASSERT_NE(navigationRoot, nullptr);
    controller = navigationRoot->GetComponent<Navigation::Popup::PopupController>();
    ASSERT_NE(controller, nullptr);
    // From here on, code that asks the popup port reaches this controller.
    controller->InstallAsPort();
    toast = navigationRoot->GetComponentInChildren<Navigation::Common::ToastNotification>(true);
    ASSERT_NE(toast, nullptr);
    toast->InstallAsPort();

    auto rows = Navigation::Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                  "/data/Navigation/popups.json");
    ASSERT_FALSE(rows.IsErr());
    // Keeps just the account center's row of the shipped table. The check below wants exactly 1
    // row left, and adding the recording popup makes it 2.
    std::erase_if(rows.Value.collection,
                  [](const auto& row) { return row.first != PopupIndex::AccountCenter; });
    ASSERT_EQ(rows.Value.collection.size(), 1u) << "the account center's row is not shipped";
    rows.Value.collection[PopupIndex::ManageAccount] = StatePopupLayout(PopupIndex::ManageAccount);
    // Started without waiting, since the test itself has to run the frames in which it completes.
    auto init = controller->InitializeAsync(rows.Value, quit.Token());
    Step(2);
    ASSERT_TRUE(init.IsCompletedSuccessfully());

    // A player with an account record and no session.
    RetentionLayer::Accounts::Slot::CreateNew();
    RetentionLayer::Accounts::Slot::Save();
}

void AccountCenterFixture::TearDown() {
    // Cancelled first, so that the controller's work is told to stop before the ports and the
    // loader are reset. The base fixture goes last.
    quit.Cancel();
    Navigation::Common::ToastNotification::ResetForTesting();
    Navigation::Popup::PopupController::ResetForTesting();
    StatePopup::States().clear();
    platform::LayoutLoader::ResetForTesting();
    GameAccountFixture::TearDown();
}

// The game sign-in needs the account server's session, so that comes first. A failed check leaves
// this helper but not the test that called it.
void AccountCenterFixture::LogIn() {
    SignInAccountServer();
    const auto signedIn = Await(API::SignInAsync({}));
    ASSERT_EQ(signedIn.RespCode, 200);
    ASSERT_TRUE(API::IsLoggedIn());
}

AccountCenterPopup& AccountCenterFixture::Show(std::shared_ptr<AccountCenterPopup::State> state) {
    auto shown = controller->ShowPopupAsync(PopupIndex::AccountCenter, std::move(state));
    Step(30);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    AccountCenterPopup* popup = Loaded();
    // Throws because a reference must be returned, and a fatal gtest check cannot leave a function
    // that returns a value.
    if (!popup) throw std::runtime_error("the account center is not loaded");
    return *popup;
}

// Gives null when the popup is not loaded, as the cast of an empty view is null. The pointer does
// not own the popup, so it should not be kept past its unloading.
AccountCenterPopup* AccountCenterFixture::Loaded() const {
    std::shared_ptr<GameSystem::IPopupView> view;
    controller->TryGetPopup(PopupIndex::AccountCenter, view);
    return dynamic_cast<AccountCenterPopup*>(view.get());
}

void AccountCenterFixture::Step(int frames) {
    // A fixed frame time makes the runs repeatable: 30 frames are half a second of game time,
    // however long they really take.
    Loop().RunFrames(frames, 1.0 / 60);
}

// Finds the node by its path below the popup and clicks the middle of its rectangle, so the press
// goes through the pointer input and not straight to a handler. The frames after it let the
// reaction run.
void AccountCenterFixture::Tap(const std::string& path, int frames) {
    AccountCenterPopup* popup = Loaded();
    ASSERT_NE(popup, nullptr);
    auto* node = platform::FindByPath(&popup->gameObject(), path);
    ASSERT_NE(node, nullptr) << path;
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(node)));
    Step(frames);
}

std::vector<PopupIndex> AccountCenterFixture::Stack() const {
    return controller->StackedIndices();
}

size_t AccountCenterFixture::Opened(PopupIndex index) const {
    // Looks the index up without inserting, so asking about a popup that never opened leaves no
    // empty entry.
    auto found = StatePopup::States().find(index);
    return found == StatePopup::States().end() ? 0 : found->second.size();
}

// An empty string means that no toast is showing: a text left over in a hidden box is not
// reported.
std::string AccountCenterFixture::ToastText() const {
    auto* box = toast->settings.rectContent;
    if (!box || !box->gameObject().activeInHierarchy() || !toast->settings.textDescription) return "";
    return toast->settings.textDescription->text();
}

}  // namespace Game::Accounts::Screens::Testing
