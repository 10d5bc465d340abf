/*
 * Drives the ascension result popup through a real popup controller, with frames stepped by hand
 * and the close button pressed by a scripted pointer. The fixture loads the navigation root and
 * cuts the popup list to this one entry. Each test then builds a state with Results, hands it to
 * Open, and checks flags, layout or alpha after a chosen number of frames. The frame counts assume
 * 60 frames a second and add up across Open, Step and TapClose, so a change to one step shifts the
 * later checks in that test.
 */
#include "meta_ui/ascension/ascend_result_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "meta_ui/ascension/testing/ascension_fixture.h"
#include "navigation/asset_collection.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace Game::Frontend::UI::View::AscendEquipment {
namespace {

using RetentionLayer::EquipmentRarity;
using Testing::AscensionFixture;
using PopupState = AscendResultPopup::State;

// The popup pointer is null until Open fills it, and TapClose, CellAt and Interactable dereference
// it unchecked, so a test calls Open first.
class AscendResultPopupTest : public AscensionFixture {
protected:
    // The game's popup controller with this popup alone, so the close goes the real way.
    void SetUp() override {
        AscensionFixture::SetUp();
        navigationRoot = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
        controller = navigationRoot->GetComponent<Navigation::Popup::PopupController>();
        controller->InstallAsPort();
        auto collection = Navigation::Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                            "/data/Navigation/popups.json");
        ASSERT_FALSE(collection.IsErr());
        // Only the entry under test stays, and the size check below proves it was in the file;
        // without it an absent entry would show up only later, as a popup that never opens.
        std::erase_if(collection.Value.collection,
                      [](const auto& entry) { return entry.first != GameSystem::PopupIndex::AscendResult; });
        ASSERT_EQ(collection.Value.collection.size(), 1u);
        auto init = controller->InitializeAsync(collection.Value, quit.Token());
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void TearDown() override {
        // The port is reset first and the token cancelled before the controller's own reset, with
        // the base fixture last because SetUp started it first.
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        Navigation::Popup::PopupController::ResetForTesting();
        AscensionFixture::TearDown();
    }
    bool Stacked() {
        const auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), GameSystem::PopupIndex::AscendResult) != s.end();
    }
    // Guids run from 1, so the item at index 1 has guid 2. Only a single result gets a filled
    // dialog, with Attack going from 10 to 13. The close callback captures the fixture and counts
    // in closes, so it must not run after the fixture is gone.
    std::shared_ptr<PopupState> Results(size_t count) {
        std::vector<EquipmentModel> items;
        for (size_t i = 0; i < count; ++i)
            items.emplace_back(static_cast<int32_t>(i + 1), 101, EquipmentRarity::Uncommon);
        Meta::ContainerAscendDialog::StatList stats;
        stats.Add(StatType::Attack, 10, 13);
        auto dialog = count == 1 ? Meta::ContainerAscendDialog::State("Sword", "", stats)
                                 : Meta::ContainerAscendDialog::State::Empty();
        return std::make_shared<PopupState>(items, dialog, [this] {
            ++closes;
            return platform::CompletedTask();
        });
    }
    // Opened as the ascend controller opens it; the first frame of its show has passed.
    void Open(std::shared_ptr<PopupState> state) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::AscendResult, std::move(state), {});
        // Showing takes frames to finish, so this polls for up to ten and stops early once the
        // task completes.
        for (int frame = 0; frame < 10 && !shown.IsCompleted(); ++frame) Step();
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        controller->TryGetPopup(GameSystem::PopupIndex::AscendResult, popup);
        ASSERT_NE(popup, nullptr);
    }
    // The press goes through the pointer at the button's centre instead of calling OnClickClose,
    // so the button has to be reachable by input as well. Two frames follow for the click to take
    // effect, and they count toward the timings in the tests.
    void TapClose() {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&popup->btnClose->gameObject())));
        Step(2);
    }
    platform::Vector2 CellAt(size_t i) {
        return platform::AsRect(&popup->materialElements[i]->gameObject())->anchoredPosition();
    }
    bool Interactable() { return popup->canvasGroup->interactable(); }

    platform::CancellationTokenSource quit;
    platform::GameObject* navigationRoot = nullptr;
    Navigation::Popup::PopupController* controller = nullptr;
    AscendResultPopup* popup = nullptr;
    int closes = 0;
};

TEST_F(AscendResultPopupTest, OneResultPlaysTheCharacterThenTheItemAndCloses) {
    Open(Results(1));
    EXPECT_TRUE(popup->isShowingNpc());
    EXPECT_TRUE(popup->isShowedReward());
    EXPECT_TRUE(popup->rectSingle->activeSelf());
    EXPECT_FALSE(popup->rectMulti->activeSelf());
    EXPECT_TRUE(popup->npcSkeleton->gameObject().activeSelf());
    // The attack lasts 0.8 s: 0.15 s of entry and a 0.45 s wait.
    Step(34);
    EXPECT_TRUE(popup->isShowingNpc());
    Step(4);
    EXPECT_FALSE(popup->isShowingNpc());
    EXPECT_FALSE(popup->npcSkeleton->gameObject().activeSelf());
    EXPECT_FALSE(Interactable());
    // The item's sequence of 1.535 s, then interactable again; the close button closes.
    Step(84);  // 2.05 s
    EXPECT_FALSE(Interactable());
    Step(12);
    EXPECT_TRUE(Interactable());
    EXPECT_FLOAT_EQ(popup->ascendDialog->alphaContent->alpha(), 1);
    TapClose();
    // OnClose starts as the fade begins.
    EXPECT_EQ(closes, 1);
    Step(12);
    EXPECT_FALSE(Stacked());
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), 0);
}

// A place is 180 + 35 = 215 wide, so four columns centred on zero sit at 107.5 and 322.5 to either
// side. The second row keeps the same columns instead of centring its three items, and starts at
// -24 - 215 = -239. Two rows need 2 * 180 + 35 + 2 * 24 = 443, and the viewport adds another 24.
TEST_F(AscendResultPopupTest, SevenResultsInRowsOfFourOnANarrowedCanvas) {
    Open(Results(7));
    ASSERT_FLOAT_EQ(popup->rectContent->sizeDelta().x, -60);
    EXPECT_EQ(popup->cellPerRow(), 4);
    const std::vector<float> xs{-322.5f, -107.5f, 107.5f, 322.5f};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(CellAt(i).x, xs[i % 4]) << i;
        EXPECT_FLOAT_EQ(CellAt(i).y, i < 4 ? -24 : -239) << i;
    }
    EXPECT_FLOAT_EQ(popup->contentHeight(), 443);
    EXPECT_FLOAT_EQ(platform::AsRect(&popup->scrollRect->gameObject())->sizeDelta().y, 467);
    EXPECT_FALSE(popup->scrollRect->settings().vertical);
    // A width of 100 holds no 215-wide place, so the lower bound of one applies.
    EXPECT_EQ(AscendResultPopup::CellsPerRow(100, 0, 5), 1);
}

TEST_F(AscendResultPopupTest, FewerResultsAfterMoreHideTheSurplusWithoutAnEmptyRow) {
    Open(Results(12));
    ASSERT_GE(popup->materialElements.size(), 12u);
    // Closed first: opened again on top, it would keep what it shows.
    auto hidden = GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
        GameSystem::PopupIndex::AscendResult, {});
    Step(12);
    ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    Open(Results(8));
    // Eight items fill two rows, 443 high; counting the four surplus cells as a third row would
    // give 658.
    EXPECT_FLOAT_EQ(popup->contentHeight(), 443);
    for (size_t i = 0; i < popup->materialElements.size(); ++i)
        EXPECT_EQ(popup->materialElements[i]->gameObject().activeSelf(), i < 8) << i;
}

TEST_F(AscendResultPopupTest, ManyResultsScrollAndAScrollFinishesTheReveal) {
    Open(Results(24));
    // Twenty-four items make six rows, 228 for the first with its padding and 215 for each further
    // one, 1303 in all. That exceeds BASE_VIEW_SCROLL, so the viewport stops at 1250 and vertical
    // scrolling is on.
    EXPECT_FLOAT_EQ(popup->contentHeight(), 228 + 5 * 215);
    EXPECT_FLOAT_EQ(platform::AsRect(&popup->scrollRect->gameObject())->sizeDelta().y, 1250);
    EXPECT_TRUE(popup->scrollRect->settings().vertical);
    Step(40);  // the character's part, then the grid starts
    ASSERT_FALSE(popup->isShowedReward());
    // No frame is stepped after this call, so the reveal has to finish inside it, with every cell
    // at full alpha at once.
    popup->OnScrollChanged({0, 0.5f});
    EXPECT_TRUE(popup->isShowedReward());
    for (size_t i = 0; i < 24; ++i)
        EXPECT_FLOAT_EQ(popup->materialElements[i]->settings.alphaContent->alpha(), 1) << i;
}

TEST_F(AscendResultPopupTest, CloseSkipsTheCharacterThenTheGridThenCloses) {
    // Six rows: the last starts 0.065 s in, so the grid outlasts the 0.5 s title.
    Open(Results(24));
    ASSERT_TRUE(popup->isShowingNpc());
    TapClose();
    EXPECT_FALSE(popup->isShowingNpc());
    EXPECT_FALSE(popup->isShowedReward());
    // With the two frames from TapClose this is 31 frames, about 0.52 s, just past the title but
    // before the last row is done. A longer wait would let the grid finish, and the next tap would
    // close instead of skip.
    Step(29);  // the title's 0.5 s: interactable, the grid still revealing
    ASSERT_TRUE(Interactable());
    TapClose();
    EXPECT_TRUE(popup->isShowedReward());
    EXPECT_TRUE(Stacked());
    TapClose();
    Step(12);
    EXPECT_FALSE(Stacked());
    EXPECT_EQ(closes, 1);
}

TEST_F(AscendResultPopupTest, ATapOutsideTheListAndAnEmptyState) {
    Open(Results(2));
    popup->OnClickedEquipment(5, Resource(), nullptr, nullptr);
    EXPECT_EQ(ToastTexts().back(), "Invalid Equipment!");
    // The preview goes to the popup port; a recording one here.
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    popup->OnClickedEquipment(1, Resource(), nullptr, nullptr);
    Step(2);
    const auto preview =
        popups->LastState<Meta::SelectionEquipmentPopup::State>(GameSystem::PopupIndex::SelectionEquipment);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->equipmentModel.guid, 2);
    // The alpha has to be at rest before it is sampled; if it were still moving, the frame stepped
    // after the setup would change it whatever the empty state did.
    Step(20);
    const float alpha = popup->canvasGroup->alpha();
    auto setup =
        popup->SetupAsync(std::make_shared<PopupState>(std::vector<EquipmentModel>{},
                                                       Meta::ContainerAscendDialog::State::Empty(), nullptr),
                          {});
    Step();
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), alpha);
}

}  // namespace
}  // namespace Game::Frontend::UI::View::AscendEquipment
