#pragma once

// The navigation root with its real popup controller as the popup port, holding the shipped rows
// of the stage-event popups, on a fine stepped clock, with the scripted pointer: the set-up the
// stage-event popups' tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "kit/ui/interaction_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/popup_refresh.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/service_port.h"
#include "stage_event_ui/stage_event_ui_layout_readers.h"
#include "widgets/base/widgets_base_layout_readers.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::StageEventPopups::Testing {

class StageEventPopupFixture : public platform::testing::UiFixture,
                               protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    void OpenRoot(std::vector<Navigation::Popup::PopupIndex> indices) {
        // The shipped tables: the cards read their items' rows.
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(std::make_shared<Config::TableSet>(*Config::Loader::BuildSet(store)));
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        Widgets::RegisterWidgetsBaseLayoutReaders();
        Widgets::RegisterWidgetsLayoutReaders();
        RegisterStageEventUiLayoutReaders();
        ASSERT_NO_FATAL_FAILURE(OpenShippedRoot(indices));
        Navigation::Common::ControllerPopupRefresh::Install(*controller);
    }
    void TearDown() override {
        PopupRefresh::ResetForTesting();
        CloseShippedRoot();
        Config::Loader::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    static constexpr double kDt = 0.005;
    // Steps `seconds` of game time on the fine clock.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kDt) platform::FrameLoop::Main().RunFrames(1, kDt);
    }
    // A tap at the centre of `part`, applied at the next frame.
    void Tap(const platform::Component& part) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part.gameObject())));
        Run(kDt);
    }
    bool Stacked(Navigation::Popup::PopupIndex index) const {
        auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), index) != s.end();
    }

    platform::ScriptedPointer pointer;
};

}  // namespace Game::StageEventPopups::Testing
