/*
 * Runs home-screen tests on real navigation: `OpenHome` builds the navigation root on the base
 * fixture's canvas, installs its controllers and toast as ports, and gives them the shipped rows
 * that the test names. Popups listed as recording get a generated layout instead, whose component
 * stores the states it receives in static maps, so a test can still read them once the popup
 * object is gone. `OpenHome` has to run before the helpers that use the popup controller or the
 * toast. `TearDown` empties the maps and resets the ports before the base fixture takes down what
 * lies beneath them.
 */
#pragma once

// The main menu's set-up with the shipped navigation root's real view and popup controllers
// installed as the ports, and its real toast: the home's title view and drawer run on them. The
// popups they open that have no screen yet are `RecordingPopup`s, which keep every state they are
// set up with. The account record lives in the fixture's SQLite save file.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "meta_ui/home/main_menu/account_links.h"
#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "navigation/asset_collection.h"
#include "navigation/common/toast_notification.h"
#include "navigation/popup/base_popup.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/enums/enum.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "run/mode/ports/loading_view_controller.h"

namespace Game::MetaUI::Home::Testing {

// A popup that only records: each setup's state, each refresh, each show and hide.
class RecordingPopup final : public Navigation::Popup::BasePopup {
public:
    // The key this instance records under. The layout reader sets it right after adding the
    // component.
    Navigation::Popup::PopupIndex index = Navigation::Popup::PopupIndex::None;
    Navigation::Popup::PopupIndex PopupIndex() const override { return index; }

    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken) override {
        // `operator[]` creates the list on the first setup, so no index has to be announced
        // beforehand.
        States()[index].push_back(std::move(state));
        co_return;
    }
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken) override {
        // A refresh is counted, and its state also joins the list the setups write to: one setup
        // and two refreshes leave three states and a count of two.
        ++Refreshes()[index];
        States()[index].push_back(std::move(state));
        co_return;
    }
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<RecordingPopup>();
        // A clone without the copied index would record under `None`, where no test would look for
        // it.
        copy->index = index;
        return copy;
    }

    // Kept across loads and unloads of the popup, cleared by the fixture.
    static std::map<Navigation::Popup::PopupIndex,
                    std::vector<std::shared_ptr<Navigation::Popup::IPopupState>>>&
    States() {
        // A function-local static gives all instances one map, built on first use.
        static std::map<Navigation::Popup::PopupIndex,
                        std::vector<std::shared_ptr<Navigation::Popup::IPopupState>>>
            states;
        return states;
    }
    static std::map<Navigation::Popup::PopupIndex, int>& Refreshes() {
        static std::map<Navigation::Popup::PopupIndex, int> refreshes;
        return refreshes;
    }

    // The catalogued full-screen layout of a recording popup for `index`, with its reader.
    static std::string LayoutFor(Navigation::Popup::PopupIndex index) {
        // The reader is registered on every call, while the catalogue entry further down is added
        // just once per address.
        platform::LayoutLoader::RegisterReader("RecordingPopup", [](const platform::ComponentEntry& e) {
            e.node.AddComponent<RecordingPopup>()->index =
                platform::EnumParse<Navigation::Popup::PopupIndex>(e.props.value("index", "None"));
        });
        const std::string name = platform::EnumName(index);
        const std::string address = "layouts/testing/recording_popup/" + name;
        // The index travels as text: for `Loading` the props hold "Loading", which the reader
        // parses back into the enum value. Anchors from 0,0 to 1,1 with a zero size stretch the
        // panel over its whole parent.
        nlohmann::json layout = {
            {"name", "Recording" + name},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
            {"components", {{{"type", "RecordingPopup"}, {"props", {{"index", name}}}}}}};
        auto& catalogue = platform::AssetCatalogue::Main();
        // `Main()` is shared by the whole process, so an earlier call may already have added this
        // address.
        if (!catalogue.Find(address))
            catalogue.Register(
                {address, "layout", "recording_popup_" + name + ".json", {{"inline", layout}}});
        return address;
    }
};

class HomeScreensFixture : public MainMenuFixture {
protected:
    // The shipped rows the test needs from data/Navigation; every other popup it opens records.
    void OpenHome(const std::vector<GameSystem::ViewIndex>& views,
                  const std::vector<GameSystem::PopupIndex>& popups,
                  const std::vector<GameSystem::PopupIndex>& recording) {
        // The maps are static, so recordings from before this call are dropped first.
        RecordingPopup::States().clear();
        RecordingPopup::Refreshes().clear();
        navigationRoot =
            platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress, canvasObject);
        viewController = navigationRoot->GetComponent<Navigation::View::ViewController>();
        popupController = navigationRoot->GetComponent<Navigation::Popup::PopupController>();
        // A failing ASSERT returns from `OpenHome` alone and the calling test goes on; a test that
        // must stop there can check `HasFatalFailure()`.
        ASSERT_NE(viewController, nullptr);
        ASSERT_NE(popupController, nullptr);
        // The real controllers are installed before any row is loaded, so what the rows' screens
        // ask of the ports reaches them and not the base fixture's recorder.
        viewController->InstallAsPort();
        popupController->InstallAsPort();
        toast = navigationRoot->GetComponentInChildren<Navigation::Common::ToastNotification>(true);
        ASSERT_NE(toast, nullptr);
        toast->InstallAsPort();

        const std::string data = std::string(CLAWRUN_SOURCE_DIR) + "/data/Navigation/";
        auto viewRows = Navigation::View::ViewAssetCollection::LoadFile(data + "views.json");
        auto popupRows = Navigation::Popup::PopupAssetCollection::LoadFile(data + "popups.json");
        ASSERT_FALSE(viewRows.IsErr());
        ASSERT_FALSE(popupRows.IsErr());
        // Rows the test did not name are removed, so the controller is initialised with just the
        // screens under test. `views` here is the parameter, which hides the base fixture's
        // recorder of that name.
        std::erase_if(viewRows.Value.collection, [&](const auto& row) {
            return std::find(views.begin(), views.end(), row.first) == views.end();
        });
        std::erase_if(popupRows.Value.collection, [&](const auto& row) {
            return std::find(popups.begin(), popups.end(), row.first) == popups.end();
        });
        // After the filter the sizes differ when a named index has no row: three names with two
        // rows found give 2 against 3. An index named twice fails as well, since the collection
        // holds it once.
        ASSERT_EQ(viewRows.Value.collection.size(), views.size()) << "a view row is not shipped";
        ASSERT_EQ(popupRows.Value.collection.size(), popups.size()) << "a popup row is not shipped";
        // Added after the size check, so these rows do not count towards it. An index that is also
        // in `popups` has its shipped layout replaced by the recording one.
        for (auto index : recording) popupRows.Value.collection[index] = RecordingPopup::LayoutFor(index);
        // Both initialisations are started before the frames run, and both must be finished after
        // the same two frames.
        auto viewInit = viewController->InitializeAsync(viewRows.Value);
        auto popupInit = popupController->InitializeAsync(popupRows.Value, quit.Token());
        Step(2);
        ASSERT_TRUE(viewInit.IsCompletedSuccessfully());
        ASSERT_TRUE(popupInit.IsCompletedSuccessfully());
        loading = std::make_shared<RecordingLoadingViewController>();
        LoadingViewController::Install(loading);
    }
    void TearDown() override {
        // The links were read from the SQLite queue, so they are cleared before the base
        // `TearDown` destroys it.
        AccountLinks::Clear();
        LoadingViewController::ResetForTesting();
        // Cancelled before the controllers are reset, so popup work that watches this token is
        // told to stop first.
        quit.Cancel();
        Navigation::Common::ToastNotification::ResetForTesting();
        Navigation::View::ViewController::ResetForTesting();
        Navigation::Popup::PopupController::ResetForTesting();
        RecordingPopup::States().clear();
        RecordingPopup::Refreshes().clear();
        // Last, because the base resets the layout loader and destroys the save file objects used
        // above.
        MainMenuFixture::TearDown();
    }

    // An account record in the save file, as the game account writes it, and the links over it.
    void StoreAccount(const std::string& id, const std::string& name = "Ada") {
        nlohmann::json record = {
            {"Version", 1}, {"displayName", name}, {"email", nullptr}, {"isLinked", false}};
        // An empty id leaves the key out altogether, which gives a record with no "id" rather than
        // one with an empty string.
        if (!id.empty()) record["id"] = id;
        sqliteQueue->WriteNow("AccountData", record.dump());
        // Flushed here so that a read straight after this call finds the record without stepping
        // frames.
        sqliteQueue->Flush();
    }
    void ReadAccountsFromSaveFile() { AccountLinks::ReadFrom(*sqliteQueue); }

    std::vector<GameSystem::PopupIndex> Stack() const { return popupController->StackedIndices(); }
    size_t Recorded(GameSystem::PopupIndex index) const {
        // Counts setups and refreshes together. `find` is used so that asking about a popup that
        // never opened adds no entry.
        auto found = RecordingPopup::States().find(index);
        return found == RecordingPopup::States().end() ? 0 : found->second.size();
    }
    template <class State>
    std::shared_ptr<State> LastState(GameSystem::PopupIndex index) const {
        // Null when nothing was recorded, and also when the last state is of another type than
        // `State`. `operator[]` may add an empty list here, which `Recorded` still reports as 0.
        auto& states = RecordingPopup::States()[index];
        return states.empty() ? nullptr : std::dynamic_pointer_cast<State>(states.back());
    }
    // The real toast's box text while it shows, else empty.
    std::string ToastText() const {
        auto* box = toast->settings.rectContent;
        // The text alone does not tell whether the toast is showing, so the box must be active
        // along with all its parents.
        if (!box || !box->gameObject().activeInHierarchy() || !toast->settings.textDescription) return "";
        return toast->settings.textDescription->text();
    }
    // A tap through the input system on the node at `path` under `at`.
    void TapAt(platform::GameObject* at, const std::string& path, int frames = 2) {
        // `Tap` in the base searches under the menu's root; popups and views hang under
        // `navigationRoot`, so the caller passes the node to start from.
        auto* node = platform::FindByPath(at, path);
        ASSERT_NE(node, nullptr) << path;
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(node)));
        Step(frames);
    }

    // Handed to the popup controller as its lifetime token in `OpenHome`.
    platform::CancellationTokenSource quit;
    // This pointer and the next three stay null until `OpenHome` and point into the scene tree,
    // which owns the objects. `TearDown` does not dereference them, so a test may skip `OpenHome`.
    platform::GameObject* navigationRoot = nullptr;
    Navigation::View::ViewController* viewController = nullptr;
    Navigation::Popup::PopupController* popupController = nullptr;
    Navigation::Common::ToastNotification* toast = nullptr;
    // Kept here as well as in the port, so a test can read what it recorded.
    std::shared_ptr<RecordingLoadingViewController> loading;
};

}  // namespace Game::MetaUI::Home::Testing
