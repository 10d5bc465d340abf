// The tabs' stand-in views: each row of the game's view collection builds a labelled panel that
// names its index and says so when shown.
#include "meta_ui/home/main_menu/stand_in_view.h"

#include <gtest/gtest.h>

#include <string>

#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "navigation/view/view_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace Game::MetaUI::Home {
namespace {

using Navigation::View::ViewIndex;

class StandInViewTest : public platform::testing::UiFixture {};

// Reads the shipped view row for the index, builds its layout and checks the component, the label
// and the log line against the same enum name.
TEST_F(StandInViewTest, EachTabsRowIsALabelledStandInThatLogsWhenShown) {
    platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    // The layout's component types come from registered readers, so this precedes `Instantiate`.
    RegisterMainMenuLayoutReaders();
    auto views = Navigation::View::ViewAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                 "/data/Navigation/views.json");
    ASSERT_FALSE(views.IsErr());
    for (ViewIndex index : {ViewIndex::AscendEquipment}) {
        const std::string name = platform::EnumName(index);
        // `at` below throws on a missing key; this check ends the test first and names the row.
        ASSERT_TRUE(views.Value.collection.contains(index)) << name;
        auto* made = platform::LayoutLoader::Instantiate(views.Value.collection.at(index), canvasObject);
        auto* view = made->GetComponent<StandInView>();
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(view->ViewIndex(), index);
        EXPECT_EQ(made->FindChild("Label")->GetComponent<platform::Text>()->text(), name);
        platform::ConsoleCapture capture;
        auto shown = view->ShowAsync({});
        EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Log, "stand-in view " + name + " shown"))
            << name;
    }
    // The loader's state is static, so it is reset for the tests that follow.
    platform::LayoutLoader::ResetForTesting();
}

}  // namespace
}  // namespace Game::MetaUI::Home
