// The silver-chest tutorial on the real overlay, the real reward popup and the real menu: the
// free badge during the first step, the reward granted only at the footer tap, the flag set once
// both steps ran.
#include "meta_ui/shop/view/trigger_tutorial_open_silver.h"

#include <gtest/gtest.h>

#include <memory>

#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta_ui/shop/tabs/chest_pack_elements.h"
#include "meta_ui/shop/testing/shop_fixture.h"
#include "tutorial/overlay/overlay_layout_readers.h"
#include "tutorial/overlay/tutorials_controller.h"

namespace Game::MetaUI::Shop {
namespace {

using Tutorials = RetentionLayer::Tutorials::API;
using RetentionLayer::TutorialsType;

class SilverTutorialTest : public Testing::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Tutorial::RegisterOverlayLayoutReaders();
        overlay = Tutorial::InstantiateTutorialOverlay(canvasObject);
        overlay->Enable();
        GameSystem::Port<GameSystem::ITutorialsController>::Install(
            std::dynamic_pointer_cast<GameSystem::ITutorialsController>(overlay->shared_from_this()));
        ShopView::triggerTutorialOpenSilver = ShopView::RunTutorialOpenSilver;
    }
    void TearDown() override {
        // A flow still waiting on a step ends with the view.
        if (platform::IsAlive(viewObject)) {
            platform::GameObject::Destroy(viewObject);
            viewObject = nullptr;
            Step(2);
        }
        Tutorial::TutorialsController::ResetForTesting();
        ShopFixture::TearDown();
    }
    static size_t Pieces() {
        return RetentionLayer::Progressions::Equipments::API::GetCurrentData()->resources.size();
    }
    void TapAt(platform::RectTransform* rect) {
        ASSERT_NE(rect, nullptr);
        pointer.Click(platform::ScriptedPointer::CenterOf(*rect));
        Step(30);
    }
    Tutorial::TutorialsController* overlay = nullptr;
};

TEST_F(SilverTutorialTest, TheFreeSilverChestGivesAPieceAtTheFooterTapThenTheEquipmentView) {
    ASSERT_FALSE(Tutorials::IsFinishTutorial(TutorialsType::OpenSilverChest));
    Open();
    Step(30);
    auto& silver = *Chest().silverChest;
    const auto controller = ShopViewOperation::m_EquipmentChest()->SilverChestGachaController();
    const Resource key = controller->MainCost();
    const int32_t keys = RetentionLayer::Economy::Inventories::API::GetResource(key.type, key.id);
    const int32_t adverts = controller->CurrentRerollTimes();
    const size_t pieces = Pieces();
    ASSERT_TRUE(overlay->IsRunning());
    EXPECT_TRUE(silver.freeObject->activeSelf()) << "step 1 shows the silver chest free";
    EXPECT_FALSE(silver.costObject->activeSelf());

    TapAt(silver.GetRectButton());
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward) << "the piece is shown";
    EXPECT_TRUE(silver.freeObject->activeSelf()) << "free until the popup is closed";
    EXPECT_EQ(Pieces(), pieces) << "shown, not granted";
    // The reward popup's first tap ends its reveal, the second closes it (away from the piece).
    for (int tap = 0; tap < 2; ++tap) {
        pointer.Click({540, 150});
        Step(30);
    }
    Step(30);
    EXPECT_NE(popups->GetTopPopup(), PopupIndex::ObtainReward);
    EXPECT_FALSE(silver.freeObject->activeSelf());
    EXPECT_TRUE(silver.costObject->activeSelf()) << "the price is back";
    EXPECT_EQ(Pieces(), pieces);
    EXPECT_FALSE(Tutorials::IsFinishTutorial(TutorialsType::OpenSilverChest));

    views->switched.clear();
    TapAt(menu->GetRectToggle(MainMenuFooterType::Equipment));
    EXPECT_EQ(Pieces(), pieces + 1) << "granted at the footer tap";
    EXPECT_EQ(Switched(), std::vector<GameSystem::ViewIndex>{GameSystem::ViewIndex::Equipment});
    EXPECT_TRUE(Tutorials::IsFinishTutorial(TutorialsType::OpenSilverChest));
    EXPECT_FALSE(overlay->IsRunning());
    EXPECT_EQ(RetentionLayer::Economy::Inventories::API::GetResource(key.type, key.id), keys);
    EXPECT_EQ(controller->CurrentRerollTimes(), adverts);

    // Finished: the next visit starts nothing.
    Leave();
    Open();
    Step(30);
    EXPECT_FALSE(overlay->IsRunning());
    EXPECT_FALSE(Chest().silverChest->freeObject->activeSelf());
}

// Stopped before its end (the view goes), the tutorial leaves the flag unset and starts again
// from its first step at the next show.
TEST_F(SilverTutorialTest, ACancelledTutorialStartsAgainAtTheNextShow) {
    Open();
    Step(30);
    ASSERT_TRUE(overlay->IsRunning());
    platform::GameObject::Destroy(viewObject);
    viewObject = nullptr;
    view = nullptr;
    Step(5);
    EXPECT_FALSE(Tutorials::IsFinishTutorial(TutorialsType::OpenSilverChest));
    Open();
    Step(30);
    EXPECT_TRUE(overlay->IsRunning());
    EXPECT_TRUE(Chest().silverChest->freeObject->activeSelf());
}

}  // namespace
}  // namespace Game::MetaUI::Shop
