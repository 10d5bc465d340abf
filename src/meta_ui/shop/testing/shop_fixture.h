/*
 * Builds the world a shop test runs in, drives the real view through it and takes it down again.
 * SetUp starts the popup controller on a cut-down collection; Open, or MakeView by itself, then
 * creates the view, so Leave and the helpers that read through `view` need one of those to have
 * run first. Asynchronous calls are started, frames are stepped by hand and the task is checked
 * afterwards. Hooks, links and ports that live outside the fixture object are reset in TearDown,
 * so one test does not leak into the next.
 */
#pragma once

// The main menu's set-up (meta start-up, the shipped chrome, a recording view controller and
// toast) with the shipped shop view on the same canvas, the navigation root's real popup
// controller started on the obtained-rewards popup, the shop's seven popups and the store's
// loading overlay, and a recording mailbox: what the shop's tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/audio/g_audio.h"
#include "meta/links/mails.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/shop/model/equipment_chest_gacha_controller.h"
#include "meta_ui/shop/model/equipment_chest_operations.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "meta_ui/shop/popups/gacha_result_popup.h"
#include "meta_ui/shop/tabs/container_equipment_chest.h"
#include "meta_ui/shop/tabs/container_pack.h"
#include "meta_ui/shop/tabs/container_top_up.h"
#include "meta_ui/shop/tabs/placeholder_containers.h"
#include "meta_ui/shop/tabs/shop_toggle.h"
#include "meta_ui/shop/view/shop_layout_readers.h"
#include "meta_ui/shop/view/shop_view.h"
#include "navigation/asset_collection.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace Game::MetaUI::Shop::Testing {

// Gives GAudio a player to call, so code that plays a click runs as usual and makes no sound.
struct SilentSfx final : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

class ShopFixture : public Home::Testing::MainMenuFixture {
protected:
    using PopupIndex = Navigation::Popup::PopupIndex;
    using ViewIndex = GameSystem::ViewIndex;
    using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

    // The base goes first because the shop's parts sit on its canvas and recorders. A failed
    // ASSERT returns from this function only, so a derived SetUp has to look at HasFatalFailure
    // before it uses `popups`.
    void SetUp() override {
        MainMenuFixture::SetUp();
        Quendar::Audio::GAudio::Initialize(std::make_shared<SilentSfx>());  // the tab buttons click
        // The readers have to be known before a layout with shop components is instantiated, as
        // MakeView does later.
        RegisterShopLayoutReaders();
        // The tests that want the silver-chest tutorial put it back.
        ShopView::triggerTutorialOpenSilver = nullptr;
        Frontend::UI::Popup::RegisterAnnouncementsLayoutReaders();
        mails = std::make_shared<RetentionLayer::Mails::RecordingMails>();
        // The installed mailbox and `mails` are one object, so a test can read what went through
        // the links.
        RetentionLayer::Mails::Links::Install(mails);
        navigationRoot = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
        popups = navigationRoot->GetComponent<Navigation::Popup::PopupController>();
        popups->InstallAsPort();
        auto collection = Navigation::Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                            "/data/Navigation/popups.json");
        ASSERT_FALSE(collection.IsErr());
        // The predicate is true for an entry that matches none of the eight indices, so those are
        // erased and the eight stay.
        std::erase_if(collection.Value.collection, [](const auto& entry) {
            return entry.first != PopupIndex::ObtainReward && entry.first != PopupIndex::EconomyInfo &&
                   entry.first != PopupIndex::EconomyExchange && entry.first != PopupIndex::WatchAdsConfirm &&
                   entry.first != PopupIndex::EquipmentRate && entry.first != PopupIndex::GachaResult &&
                   entry.first != PopupIndex::ChapterPack && entry.first != PopupIndex::Loading;
        });
        // An index gone from the file leaves fewer than eight, which stops the set-up here and not
        // later in a test that opens that popup.
        ASSERT_EQ(collection.Value.collection.size(), 8u);
        // The token ties the controller's work to `quit`, which TearDown cancels.
        auto init = popups->InitializeAsync(collection.Value, quit.Token());
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        Enter();
    }
    // Runs roughly backwards: the view is destroyed and a frame stepped while the links, ports and
    // operations are still installed, and the base fixture goes last.
    void TearDown() override {
        // Drops the view controller's shared pointers before the object behind them is destroyed.
        views->views.clear();
        // Null in a test that never made the view.
        if (viewObject) platform::GameObject::Destroy(viewObject);
        Step();
        // Puts back the static hook that SetUp cleared, since it outlives this fixture.
        ShopView::triggerTutorialOpenSilver = ShopView::RunTutorialOpenSilver;
        ShopViewOperation::ResetForTesting();
        EquipmentChestOperations::ResetForTesting();
        EquipmentChestGachaController::ResetForTesting();
        GachaResultPopup::ResetForTesting();
        Operations::ResetForTesting();
        GameSystem::Port<GameSystem::ITutorialsController>::ResetForTesting();
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        Navigation::Popup::PopupController::ResetForTesting();
        RetentionLayer::Mails::Links::ResetForTesting();
        Quendar::Audio::GAudio::ResetForTesting();
        MainMenuFixture::TearDown();
    }

    // The shipped view under the menu's chrome, handed out by the view controller.
    void MakeView() {
        viewObject = platform::LayoutLoader::Instantiate(kShopViewAddress, canvasObject);
        // The first sibling is drawn before the others, which keeps the shop beneath the chrome.
        viewObject->SetSiblingIndex(0);
        view = viewObject->GetComponent<ShopView>();
        ASSERT_NE(view, nullptr);
        // The aliasing constructor shares ownership with the view but points at its IView base;
        // the cast goes by way of IShopView to choose that interface's IView.
        views->views[ViewIndex::Shop] = std::shared_ptr<GameSystem::IView>(
            view->shared_from_this(), static_cast<GameSystem::IView*>(static_cast<IShopView*>(view)));
    }
    // A switch to the shop as the view controller makes it: initialised once, set up, shown.
    void Open() {
        // Can be called again after Leave: the view is made and initialised the first time only,
        // while SetupAsync and ShowAsync run on each call.
        if (!view) {
            // Returns from Open when MakeView fails, as the lines below go through `view`.
            ASSERT_NO_FATAL_FAILURE(MakeView());
        }
        if (!view->IsInitialized()) {
            auto init = view->InitializeAsync({});
            Step();
            ASSERT_TRUE(init.IsCompletedSuccessfully());
        }
        // Recorded before the set-up starts, so the shop is already the latest switch while
        // SetupAsync and ShowAsync run.
        views->switched.emplace_back(ViewIndex::Shop, nullptr);
        auto setup = view->SetupAsync(nullptr, {});
        StepUntil(setup);
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
        auto shown = view->ShowAsync({});
        Step(2);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // The tabs' cards are made over a few frames.
    void StepUntil(const platform::Task<>& task, int frames = 60) {
        // Ends early once the task completes and otherwise gives up after `frames` frames without
        // failing, so the caller has to check the task. A completed task costs no frame.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) Step();
    }
    // Another view becomes current and the shop hides.
    void Leave() {
        views->switched.emplace_back(ViewIndex::Campaign, nullptr);
        auto hidden = view->HideAsync({});
        Step();
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }
    void TapTab(ShopToggleType type) {
        // The enum's value is the button's place in `toggles`; CheckShopToggles has made sure the
        // first four places exist.
        pointer.Click(platform::ScriptedPointer::CenterOf(
            *platform::AsRect(&view->toggles[static_cast<size_t>(type)]->gameObject())));
        Step(2);
    }
    ContainerEquipmentChest& Chest() { return *view->EquipmentChestContainer(); }
    // Whether `act` replays the chest tab's entry motion (its content starts 150 below).
    bool ChestReplays(const std::function<void()>& act);
    ContainerTopUp& TopUp() { return *view->TopUpTabContainer(); }
    ContainerPack& Pack() { return *view->PackTabContainer(); }
    static int Count(const PlaceholderShopContainer& container, const std::string& call) {
        // Matches whole strings: with calls a, b, b, counting b gives 2.
        return static_cast<int>(std::count(container.calls.begin(), container.calls.end(), call));
    }
    float Scroll() const { return view->scrollRect->verticalNormalizedPosition(); }
    float ContentHeight() const { return view->scrollRect->content()->rect().height; }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& toast : toasts->shown) out.push_back(toast.Description);
        return out;
    }

    platform::CancellationTokenSource quit;
    platform::GameObject* navigationRoot = nullptr;
    Navigation::Popup::PopupController* popups = nullptr;
    std::shared_ptr<RetentionLayer::Mails::RecordingMails> mails;
    // Both stay null until MakeView; googletest builds a new fixture object for each test, so they
    // never carry over.
    platform::GameObject* viewObject = nullptr;
    ShopView* view = nullptr;
};

}  // namespace Game::MetaUI::Shop::Testing
