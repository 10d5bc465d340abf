/*
 * Checks the popup and its row on a hand-built node tree, without layouts or input. The fixture
 * wires the pointers that a layout would fill, and Show runs the order the widget needs: setup,
 * frames for the icon, then OnShow. One test follows texts and heights through the row's setup;
 * the other checks the placement arithmetic and the clamp at the canvas's edge.
 */
#include "widgets/economy_tooltip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::Widgets {
namespace {

using platform::Vector2;
using platform::Vector3;
using ResourceOperationsPort = GameSystem::Port<GameSystem::IResourceOperations>;

// The tooltip as the tooltip layer holds it: a full-canvas content, the row (300 wide, pivot at
// its top centre) with icon, title and description, and an arrow.
class EconomyTooltipTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ResourceOperationsPort::Install(std::make_shared<GameSystem::RecordingResourceOperations>());
        auto* root = Node("economy", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* content = Node("content", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* row = Node("row", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {}, {300, 100});
        auto* title = Node("title", row, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 40});
        // Anchored to the row's top with its pivot at its own top, so an anchored y of minus the
        // title's height puts it right under the title.
        auto* description = Node("description", row, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 40});
        auto* icon = Node("icon", row, {0, 1}, {0, 1}, {0, 1}, {}, {64, 64});
        auto* arrow = Node("arrow", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {20, 20});
        element = row->AddComponent<EconomyTooltipElement>();
        element->rectContent = &R(row);
        element->textTitle = title->AddComponent<platform::Text>();
        element->textDescription = description->AddComponent<platform::Text>();
        element->iconEconomy = icon->AddComponent<platform::Image>();
        tooltip = root->AddComponent<EconomyTooltip>();
        tooltip->rectContent = &R(content);
        tooltip->rectArrow = &R(arrow);
        tooltip->tooltipElement = element;
        // Comes after the wiring because it hides rectContent, and with a null pointer it would
        // skip that.
        tooltip->Initialize();
    }
    void TearDown() override {
        ResourceOperationsPort::ResetForTesting();
        UiFixture::TearDown();
    }
    // Setup stores the state and sizes the row, and OnShow reads both, so swapping them would
    // place the row from old values or not at all. Anchor 1 is fixed here; callers vary the point,
    // offset and arrow.
    void Show(Vector3 position, Vector2 offset, bool arrow = true) {
        auto state = std::make_shared<const EconomyTooltip::State>(
            Resource::Currency(RetentionLayer::CurrencyType::Gold, 5), 1, position, offset, arrow);
        auto setup = tooltip->SetupAsync(state, {});
        Step(2);
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
        tooltip->OnShow();
    }

    EconomyTooltipElement* element = nullptr;
    EconomyTooltip* tooltip = nullptr;
};

TEST_F(EconomyTooltipTest, TheRowTakesThePortsTextsAndSizesItself) {
    EXPECT_FALSE(tooltip->rectContent->gameObject().activeSelf());  // hidden until shown
    Show(R(canvasObject).position(), {0, 10});
    // The recording port answers the type and the id.
    EXPECT_EQ(element->textTitle->text(), "Currency");
    EXPECT_EQ(element->textDescription->text(), "0");
    EXPECT_TRUE(element->textDescription->gameObject().activeSelf());
    const float title = element->textTitle->preferredHeight();
    EXPECT_EQ(platform::AsRect(&element->textDescription->gameObject())->anchoredPosition(),
              Vector2(0, -title));
    // The sum shows that Height restarts from the title and that the description is added once.
    EXPECT_FLOAT_EQ(element->Height, title + element->textDescription->preferredHeight());
    EXPECT_FLOAT_EQ(element->rectContent->size().y, element->Height);
    EXPECT_TRUE(tooltip->rectContent->gameObject().activeSelf());
    EXPECT_TRUE(tooltip->rectArrow->gameObject().activeSelf());

    // Title only: no description, the title's height.
    auto only = element->SetupAsync(GameSystem::EconomyTooltipElementState(Resource(), {"Gold"}), {});
    // Texts and height are set before the icon is awaited; these frames are for the load.
    Step(2);
    EXPECT_FALSE(element->textDescription->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(element->rectContent->size().y, element->textTitle->preferredHeight());

    // A row state of another kind changes nothing.
    auto other = element->SetupAsync(Quendar::Core::Utils::TooltipElement::State({"Other"}), {});
    // Finished without a Step, because a foreign state returns before the first await.
    EXPECT_TRUE(other.IsCompletedSuccessfully());
    EXPECT_EQ(element->textTitle->text(), "Gold");
}

TEST_F(EconomyTooltipTest, UpperCentreOpensAboveAndKeepsClearOfTheEdge) {
    const Vector3 centre = R(canvasObject).position();
    Show(centre, {0, 10});
    // Read after Show, since the height of 100 given in SetUp is replaced during setup.
    const float h = element->rectContent->size().y;
    // x stays; y grows by the offset and the row's height times its pivot y (1).
    EXPECT_NEAR(element->rectContent->position().x, centre.x, 0.01f);
    // With h at 80 the pivot lands 90 above the centre; as it sits at the row's top, the bottom
    // edge is 10 above the centre.
    EXPECT_NEAR(element->rectContent->position().y, centre.y + 10 + h, 0.01f);
    EXPECT_FLOAT_EQ(tooltip->rectArrow->position().x, centre.x);

    // Tapped at the canvas's left edge: pushed right to 24 from it.
    const float left = centre.x - R(canvasObject).rect().width / 2;
    // Reuses the tooltip that is already showing, so the arrow turned on by the first Show has to
    // be switched off again.
    Show({left, centre.y, 0}, {0, 10}, false);
    // 150 is half the row's width of 300, as its pivot x is 0.5: the pivot ends at left + 174 and
    // the row's left edge at left + 24, which is PADDING.
    EXPECT_NEAR(element->rectContent->position().x - 150, left + 24, 0.01f);
    EXPECT_FALSE(tooltip->rectArrow->gameObject().activeSelf());
}

}  // namespace
}  // namespace Game::Widgets
