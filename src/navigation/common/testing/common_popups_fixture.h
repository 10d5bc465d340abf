#pragma once

#include <gtest/gtest.h>

#include <string>

#include "navigation/common/common_layout_readers.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/testing/ui_fixture.h"
#include "widgets/control_layout_readers.h"

namespace Game::Navigation::Common::Testing {

// The shipped navigation root with its popup controller installed as the port and started on the
// common popups of data/Navigation/popups.json (the screens' own popups need readers from above
// this folder); all of it undone afterwards.
class CommonPopupsFixture : public platform::testing::UiFixture,
                            protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterCommonLayoutReaders();
        Widgets::RegisterControlLayoutReaders();
        ASSERT_NO_FATAL_FAILURE(OpenShippedRoot({Popup::PopupIndex::Common, Popup::PopupIndex::Loading}));
    }
    void TearDown() override {
        CloseShippedRoot();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
};

}  // namespace Game::Navigation::Common::Testing
