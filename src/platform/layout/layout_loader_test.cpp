/*
 * Builds layouts from inline JSON through LayoutLoader::Build, under the fixture's canvas object,
 * and checks both outcomes. One test reads back a nested scroll view, its settings and its
 * resolved references; the other feeds in bad component types and enum values and compares the
 * whole error text. The last argument to Build is just the name that errors quote.
 */
#include "platform/layout/layout_loader.h"

#include <string>

#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

class LayoutLoaderTest : public testing::UiFixture {};

TEST_F(LayoutLoaderTest, AuthorsAScrollView) {
    // "viewport" and "content" name nodes that come later in the same JSON, so they can resolve
    // only once the children exist.
    GameObject* root = LayoutLoader::Build(R"({"name": "List", "rect": {"size": [300, 300]},
        "components": [{"type": "ScrollRect", "props": {"horizontal": false, "movementType": "Clamped",
                                                        "viewport": "Viewport", "content": "Viewport/Content"}}],
        "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                      "components": [{"type": "RectMask"}],
                      "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                                "pivot": [0.5, 1], "size": [0, 900]}}]}]})",
                                           canvasObject, "test list");
    auto* list = root->GetComponent<ScrollRect>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->settings().movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(list->settings().horizontal);
    // Paths start below the root, so "List" is not part of them.
    EXPECT_EQ(list->content(), &R(FindByPath(root, "Viewport/Content")));
    list->SetVerticalNormalizedPosition(0);
    // Normalized 0 is the bottom end: the viewport stretches to the list's 300, the content is 900
    // high and hangs from the top edge, so it moves up by 900 - 300 = 600.
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 600);
}

// A typo in a layout file is an error naming the file and the element, never a quiet default.
TEST_F(LayoutLoaderTest, UnknownComponentTypesAndEnumNamesAreErrorsNamingFileAndElement) {
    struct Case {
        const char* component;
        const char* message;
    };
    // String values are quoted in the message, while the number 2 appears bare.
    const Case cases[] = {
        {R"({"type": "Imgae"})", R"(Layout panel.json: unknown component type "Imgae" on Root/Panel)"},
        {R"({"type": "Image", "props": {"imageType": "Slcied"}})",
         R"(Layout panel.json: unknown imageType "Slcied" on Image of Root/Panel)"},
        {R"({"type": "ScrollRect", "props": {"movementType": "Clampd"}})",
         R"(Layout panel.json: unknown movementType "Clampd" on ScrollRect of Root/Panel)"},
        {R"({"type": "Text", "props": {"alignment": "Middle"}})",
         R"(Layout panel.json: unknown alignment "Middle" on Text of Root/Panel)"},
        {R"({"type": "ContentSizeFitter", "props": {"verticalFit": 2}})",
         R"(Layout panel.json: unknown verticalFit 2 on ContentSizeFitter of Root/Panel)"},
    };
    for (const Case& c : cases) {
        // The component sits on a child so that the message must give the path Root/Panel, not
        // just the node's name.
        std::string json = std::string(R"({"name": "Root", "children": [{"name": "Panel", "components": [)") +
                           c.component + "]}]}";
        try {
            LayoutLoader::Build(json, canvasObject, "panel.json");
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << c.component << " was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace platform
