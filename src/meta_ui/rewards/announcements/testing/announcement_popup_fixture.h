#pragma once

// The navigation root with its real popup controller as the popup port, holding only the shipped
// row of one announcement popup, on the stepped clock: the set-up the popups' tests share.
#include <gtest/gtest.h>

#include <string>

#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/popup/popup_controller.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/testing/ui_fixture.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"

namespace Game::Frontend::UI::Popup::Testing {

class AnnouncementPopupFixture : public platform::testing::UiFixture,
                                 protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    // Builds the root and initialises its controller with the row of `index` from
    // data/Navigation/popups.json.
    void OpenRoot(Navigation::Popup::PopupIndex index) {
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        Widgets::RegisterControlLayoutReaders();
        Widgets::RegisterEconomyLayoutReaders();
        MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
        RegisterAnnouncementsLayoutReaders();
        ASSERT_NO_FATAL_FAILURE(OpenShippedRoot({index}));
    }
    void TearDown() override {
        CloseShippedRoot();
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
};

}  // namespace Game::Frontend::UI::Popup::Testing
