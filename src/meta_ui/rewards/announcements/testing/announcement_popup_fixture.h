#pragma once

// The navigation root with its real popup controller as the popup port, holding only the shipped
// row of one announcement popup, on the stepped clock: the set-up the popups' tests share.
#include <gtest/gtest.h>

#include <string>

#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"

namespace Game::Frontend::UI::Popup::Testing {

class AnnouncementPopupFixture : public platform::testing::UiFixture {
protected:
    // Builds the root and initialises its controller with the row of `index` from
    // data/Navigation/popups.json.
    void OpenRoot(Navigation::Popup::PopupIndex index) {
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::RegisterNavigationLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        Widgets::RegisterControlLayoutReaders();
        Widgets::RegisterEconomyLayoutReaders();
        MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
        RegisterAnnouncementsLayoutReaders();
        root = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
        controller = root->GetComponent<Navigation::Popup::PopupController>();
        controller->InstallAsPort();
        auto collection = Navigation::Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                            "/data/Navigation/popups.json");
        ASSERT_FALSE(collection.IsErr());
        std::erase_if(collection.Value.collection, [&](const auto& entry) { return entry.first != index; });
        ASSERT_EQ(collection.Value.collection.size(), 1u);
        auto init = controller->InitializeAsync(collection.Value, quit.Token());
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void TearDown() override {
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        Navigation::Popup::PopupController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    // The announcements' timings are checked on a fine clock: one step of kDt, or steps up to `t`
    // seconds since `elapsed` was last set to 0.
    static constexpr double kDt = 0.005;
    void Fine() {
        platform::FrameLoop::Main().RunFrames(1, kDt);
        elapsed += kDt;
    }
    void RunTo(double t) {
        while (elapsed < t - 1e-9) Fine();
    }

    double elapsed = 0;
    platform::CancellationTokenSource quit;
    platform::GameObject* root = nullptr;
    Navigation::Popup::PopupController* controller = nullptr;
};

}  // namespace Game::Frontend::UI::Popup::Testing
