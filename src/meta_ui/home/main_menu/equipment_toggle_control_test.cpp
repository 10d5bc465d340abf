// The equipment-type filter from its shipped layout: options tapped through the pointer, the
// panel as the tooltip layer's open tooltip, the button's face.
#include "meta_ui/home/main_menu/equipment_toggle_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/input/g_input_manager.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::MetaUI::Home {
namespace {

using Quendar::Core::Utils::GlobalTooltipController;
using Type = EquipmentType;

// Each test starts from a freshly loaded filter whose callback appends to chosen. Comparing the
// whole vector therefore checks which types were reported, in what order and how many times.
class EquipmentFilterTest : public platform::testing::UiFixture {
protected:
    // The input manager and tooltip controller are reset before the filter exists, so nothing from
    // an earlier test reaches it. The asset root and the layout readers come before Instantiate,
    // which loads the layout.
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Core::GInputManager::ResetForTesting();
        GlobalTooltipController::ResetForTesting();
        GlobalTooltipController::Initialize();
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        RegisterMainMenuLayoutReaders();
        auto* made = platform::LayoutLoader::Instantiate(kEquipmentToggleControlAddress, canvasObject);
        filter = made->GetComponent<EquipmentToggleControl>();
        filter->Initialize([this](Type type) { chosen.push_back(type); });
        Step();
    }
    // A test that stops at a failed ASSERT can leave the filter as the open tooltip, so the
    // controller is reset before the base fixture tears down.
    void TearDown() override {
        GlobalTooltipController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
    // Going through the pointer, not the click handler, lets an option that is not interactable
    // refuse the tap. The two steps afterwards are why a fade is seen part-way right after a tap.
    void Tap(platform::GameObject& node) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
        Step(2);
    }
    void TapFilter() { Tap(filter->btnFilter->gameObject()); }
    // ToIndex gives the option's place in the panel: Ring taps options[2], None taps options[6].
    void TapOption(Type type) {
        Tap(filter->options[static_cast<size_t>(filter->ToIndex(type))]->gameObject());
    }
    bool AllLabel() { return filter->selectedAll->activeSelf(); }
    bool TypeIcon() { return filter->imageSelectedType->gameObject().activeSelf(); }
    // The arrow is flipped by its y scale: -1 is closed, 1 is open, and values between mean it is
    // still turning.
    float Arrow() { return filter->rectArrow->localScale().y; }

    EquipmentToggleControl* filter = nullptr;
    std::vector<Type> chosen;
    platform::ScriptedPointer pointer;
};

TEST_F(EquipmentFilterTest, SevenOptionsTheLastForEveryTypeEachWithItsIcons) {
    ASSERT_EQ(filter->options.size(), 7u);
    EXPECT_EQ(filter->ToToggleType(2), Type::Ring);
    EXPECT_EQ(filter->ToToggleType(6), Type::None);
    EXPECT_EQ(filter->ToIndex(Type::None), 6);
    EXPECT_EQ(filter->ToIndex(Type::Amulet), 5);
    for (auto* option : filter->options) {
        // Checked apart from the next line, because a null on-icon beside a loaded off-icon would
        // pass the inequality.
        ASSERT_NE(option->imageIconOn->sprite(), nullptr) << platform::EnumName(option->Data);
        EXPECT_NE(option->imageIconOn->sprite(), option->imageIconOff->sprite());
        EXPECT_FALSE(option->highlightObject->activeSelf());
    }
    // Closed at first: arrow down, panel hidden, the all-types label shown, nothing chosen.
    EXPECT_FALSE(filter->IsOpen());
    EXPECT_FLOAT_EQ(Arrow(), -1);
    EXPECT_TRUE(AllLabel());
    EXPECT_FALSE(TypeIcon());
    // -1 means no choice yet. It differs from 6, a deliberate choice of every type, although the
    // button shows the same label for both.
    EXPECT_EQ(filter->currentToggleIndex(), -1);
}

TEST_F(EquipmentFilterTest, TheButtonOpensTheFadingPanelChoosingCloses) {
    TapFilter();
    ASSERT_TRUE(filter->IsOpen());
    // The filter registers itself with the tooltip controller, which is the route by which a press
    // elsewhere closes it.
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), filter);
    // Two frames into its 0.1 s fade.
    EXPECT_GT(filter->canvasGroup->alpha(), 0.2f);
    // The wide band shows that a fade is running, neither skipped nor unstarted, without tying the
    // test to an easing curve.
    EXPECT_LT(filter->canvasGroup->alpha(), 0.9f);
    EXPECT_GT(Arrow(), -1);
    // With the two steps inside the tap this makes eight, enough for both the fade and the arrow
    // to finish.
    Step(6);
    EXPECT_FLOAT_EQ(filter->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(Arrow(), 1);

    TapOption(Type::Ring);
    EXPECT_EQ(chosen, std::vector<Type>{Type::Ring});
    EXPECT_FALSE(filter->IsOpen());  // hidden at once
    EXPECT_FALSE(AllLabel());
    EXPECT_TRUE(TypeIcon());
    // The button's face borrows the on-icon of the chosen option, here index 2 for Ring.
    EXPECT_EQ(filter->imageSelectedType->sprite(), filter->options[2]->imageIconOn->sprite());
    EXPECT_TRUE(filter->options[2]->highlightObject->activeSelf());
    EXPECT_TRUE(filter->options[2]->imageIconOn->gameObject().activeSelf());
    EXPECT_FALSE(filter->options[2]->imageIconOff->gameObject().activeSelf());
    // The panel vanishes at once but the arrow turns back over several frames, so its end value is
    // checked later.
    Step(9);
    EXPECT_FLOAT_EQ(Arrow(), -1);
}

// Closing must also give up the controller's tooltip slot, not just hide the panel.
TEST_F(EquipmentFilterTest, TheButtonWhileOpenClosesWithoutChoosing) {
    TapFilter();
    ASSERT_TRUE(filter->IsOpen());
    TapFilter();
    EXPECT_FALSE(filter->IsOpen());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);
}

// The press event is raised directly with a position, so no button is clicked and the tooltip
// layer alone decides.
TEST_F(EquipmentFilterTest, APressOutsideThePanelClosesItThroughTheTooltipLayer) {
    TapFilter();
    // A press on the panel keeps it, one elsewhere closes it.
    Quendar::Core::GInputManager::OnPressed().Invoke(
        platform::ScriptedPointer::CenterOf(*filter->rectOptions));
    EXPECT_TRUE(filter->IsOpen());
    Quendar::Core::GInputManager::OnPressed().Invoke({5, 5});
    EXPECT_FALSE(filter->IsOpen());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(EquipmentFilterTest, TheChosenOptionIgnoresTapsButTryOnStillReports) {
    TapFilter();
    TapOption(Type::Boots);
    TapFilter();
    TapOption(Type::Boots);  // not interactable: the panel stays open, nothing reported
    EXPECT_TRUE(filter->IsOpen());
    EXPECT_EQ(chosen, std::vector<Type>{Type::Boots});
    // TryOn from code skips the interactable test that stopped the tap. The task is not awaited,
    // so the checks below also show that reporting and closing happen before TryOn first waits.
    auto again = filter->TryOn(Type::Boots, {});
    EXPECT_FALSE(filter->IsOpen());
    EXPECT_EQ(chosen, (std::vector<Type>{Type::Boots, Type::Boots}));
}

TEST_F(EquipmentFilterTest, ActiveCurrentBeforeAnyChoiceAppliesEveryType) {
    // With the index still -1 there is nothing to repeat, so None is applied and the index becomes
    // 6.
    filter->ActiveCurrent();
    EXPECT_EQ(chosen, std::vector<Type>{Type::None});
    EXPECT_TRUE(AllLabel());
    EXPECT_FALSE(TypeIcon());
    EXPECT_EQ(filter->currentToggleIndex(), 6);
    filter->ActiveType(Type::Weapon);
    // Repeats the current type, hence Weapon twice: once from ActiveType and once from here.
    filter->ActiveCurrent();
    EXPECT_EQ(chosen, (std::vector<Type>{Type::None, Type::Weapon, Type::Weapon}));
}

TEST_F(EquipmentFilterTest, ASecondInitializeChangesNothingNotEvenTheCallback) {
    int other = 0;
    // SetUp has already initialised the filter, so this is the second call; Helmet must still
    // reach the first callback.
    filter->Initialize([&](Type) { ++other; });
    filter->ActiveType(Type::Helmet);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(chosen, std::vector<Type>{Type::Helmet});
}

TEST_F(EquipmentFilterTest, AMissingIconIsLoggedAndTheFilterStaysUsable) {
    filter->options[2]->imageIconOn->SetSprite(nullptr);
    platform::ConsoleCapture capture;
    // The capture is already in place, so the failed load shows up as a console entry. Choosing
    // Armor afterwards proves that one broken option does not block the others.
    auto load = filter->options[2]->SetupIconAsync(static_cast<Type>(9), {});
    Step(2);
    EXPECT_FALSE(capture.Entries().empty());
    TapFilter();
    TapOption(Type::Armor);
    EXPECT_EQ(chosen, std::vector<Type>{Type::Armor});
}

}  // namespace
}  // namespace Game::MetaUI::Home
