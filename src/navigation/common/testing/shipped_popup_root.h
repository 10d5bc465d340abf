#pragma once

// The shipped navigation root with its real popup controller installed as the popup port, started
// on chosen rows of data/Navigation/popups.json: the set-up every popup test on the real controller
// shares. The caller registers the layout readers its popups need first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navigation/asset_collection.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "run/services/ports/service_port.h"

namespace Game::Navigation::Common::Testing {

struct ShippedPopupRoot {
    // Builds the root and initialises its controller with the shipped rows of `indices`, each of
    // which must exist (none: a controller without popups). Use under ASSERT_NO_FATAL_FAILURE.
    void OpenShippedRoot(const std::vector<Popup::PopupIndex>& indices, double frameSeconds = 1.0 / 60.0) {
        Open(&indices, frameSeconds);
    }
    // The same with every shipped row.
    void OpenShippedRootWithEveryRow(double frameSeconds = 1.0 / 60.0) { Open(nullptr, frameSeconds); }

    // Ends what the openers started: the port, the popups' work and the controller's instance.
    void CloseShippedRoot() {
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        Popup::PopupController::ResetForTesting();
    }

    platform::CancellationTokenSource quit;
    platform::GameObject* root = nullptr;
    Popup::PopupController* controller = nullptr;

private:
    void Open(const std::vector<Popup::PopupIndex>* indices, double frameSeconds) {
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        RegisterNavigationLayoutReaders();
        root = platform::LayoutLoader::Instantiate(kNavigationRootAddress);
        ASSERT_NE(root, nullptr);
        controller = root->GetComponent<Popup::PopupController>();
        ASSERT_NE(controller, nullptr);
        controller->InstallAsPort();
        auto collection = Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                "/data/Navigation/popups.json");
        ASSERT_FALSE(collection.IsErr());
        if (indices) {
            std::erase_if(collection.Value.collection, [&](const auto& entry) {
                return std::find(indices->begin(), indices->end(), entry.first) == indices->end();
            });
            ASSERT_EQ(collection.Value.collection.size(), indices->size()) << "a row is not shipped";
        }
        auto init = controller->InitializeAsync(collection.Value, quit.Token());
        platform::FrameLoop::Main().RunFrames(2, frameSeconds);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
};

}  // namespace Game::Navigation::Common::Testing
