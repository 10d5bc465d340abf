// The shared popup parts' readers: what a layout gets wrong is named.
#include "navigation/common/common_layout_readers.h"

#include <gtest/gtest.h>

#include <string>

#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Navigation::Common {
namespace {

// Registers the readers anew for each test and resets the loader afterwards, so that a test does
// not depend on the one before it.
class CommonLayoutReadersTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterCommonLayoutReaders();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the loader first, then the scene the fixture
        // provides.
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
    // The error of building `components` on a popup node with a group and a content child.
    std::string ErrorOf(const std::string& components) {
        // The given text lands in the component list right after the CanvasGroup, so it must be a
        // complete JSON object without a comma at its end. The Content child has no components of
        // its own, which the btnAccept case depends on.
        const std::string layout = R"({"name": "Popup", "components": [{"type": "CanvasGroup"}, )" +
                                   components + R"(], "children": [{"name": "Content"}]})";
        try {
            platform::LayoutLoader::Build(layout, canvasObject, "layouts/popups/test_popup");
        } catch (const platform::Exception& e) {
            return e.what();
        }
        // An empty result means the layout was built without an error; the search for the expected
        // words then fails the case.
        return "";
    }
};

TEST_F(CommonLayoutReadersTest, StylesReadEveryFieldAndABadEaseOrAMissingCurveIsNamed) {
    // The show style gives every field while the hide style gives only its ease, so one build
    // covers both a full and a partial style.
    platform::GameObject* made = platform::LayoutLoader::Build(
        R"({"name": "Popup", "components": [{"type": "CanvasGroup"}, {"type": "PopupTweening", "props": {
              "alphaGroup": "", "rectContent": "Content",
              "showStyle": {"type": "Position", "initValue": [0, -300], "targetValue": [0, 10], "duration": 0.3,
                            "easeType": "Custom", "customCurve": [[0, 0, 0, 2], [1, 1, 0, 0]]},
              "hideStyle": {"easeType": "InOutBounce"}}}],
            "children": [{"name": "Content"}]})",
        canvasObject, "layouts/popups/test_popup");
    const auto& s = made->GetComponent<PopupTweening>()->settings;
    EXPECT_NE(s.alphaGroup, nullptr);
    EXPECT_NE(s.rectContent, nullptr);
    EXPECT_EQ(s.showStyle.type, PopupTweening::Type::Position);
    EXPECT_EQ(s.showStyle.initValue, (platform::Vector2{0, -300}));
    EXPECT_FLOAT_EQ(s.showStyle.duration, 0.3f);
    // IsEased is expected to hold for the custom curve but not for the named ease, so InOutBounce
    // is checked through easeType instead.
    EXPECT_TRUE(s.showStyle.IsEased());
    EXPECT_EQ(s.showStyle.customCurve.size(), 2u);
    EXPECT_FALSE(s.hideStyle.IsEased());
    EXPECT_EQ(s.hideStyle.easeType, platform::Ease::InOutBounce);

    struct Case {
        const char* component;
        const char* names;
    };
    // Each component has one wrong value. The first three are refused while a style is read, the
    // last two while a field is bound to a node: Panel does not exist in the layout, and Content
    // exists but has no button.
    for (const Case& c : {
             Case{R"({"type": "PopupTweening", "props": {"showStyle": {"easeType": "OutWobble"}}})",
                  "unknown showStyle.easeType \"OutWobble\" on PopupTweening"},
             Case{R"({"type": "PopupTweening", "props": {"hideStyle": {"easeType": "Custom"}}})",
                  "hideStyle eases by \"Custom\" but has no customCurve keys on PopupTweening"},
             Case{R"({"type": "PopupTweening", "props": {"showStyle": {"type": "Slide"}}})",
                  "showStyle.type \"Slide\" is neither Scale nor Position on PopupTweening"},
             Case{R"({"type": "PopupTweening", "props": {"rectContent": "Panel"}})", "rectContent"},
             Case{R"({"type": "CommonPopup", "props": {"btnAccept": "Content"}})",
                  "btnAccept names a node without the part it needs on CommonPopup of Popup"},
         }) {
        // The messages are matched in part, because the full text also names the layout; that path
        // is looked for separately, so an error without its source fails too.
        const std::string error = ErrorOf(c.component);
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_NE(error.find("layouts/popups/test_popup"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Game::Navigation::Common
