#pragma once

#include <gtest/gtest.h>

#include <string>

#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"

namespace Game::Navigation::Common::Testing {

// The shipped navigation root with its popup controller installed as the port and started on the
// common popups of data/Navigation/popups.json (the screens' own popups need readers from above
// this folder); all of it undone afterwards.
class CommonPopupsFixture : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        RegisterNavigationLayoutReaders();
        RegisterCommonLayoutReaders();
        Widgets::RegisterControlLayoutReaders();
        root = platform::LayoutLoader::Instantiate(kNavigationRootAddress);
        controller = root->GetComponent<Popup::PopupController>();
        controller->InstallAsPort();
        auto collection = Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                "/data/Navigation/popups.json");
        ASSERT_FALSE(collection.IsErr());
        std::erase_if(collection.Value.collection, [](const auto& entry) {
            return entry.first != Popup::PopupIndex::Common && entry.first != Popup::PopupIndex::Loading;
        });
        auto init = controller->InitializeAsync(collection.Value, quit.Token());
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void TearDown() override {
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        Popup::PopupController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    platform::CancellationTokenSource quit;
    platform::GameObject* root = nullptr;
    Popup::PopupController* controller = nullptr;
};

}  // namespace Game::Navigation::Common::Testing
