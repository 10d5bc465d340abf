// The daily reward cards from their layout, through the real popup controller, on the stepped
// clock, skipped and closed with the scripted pointer.
#include "meta_ui/rewards/announcements/daily_reward_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/rewards/announcements/testing/announcement_popup_fixture.h"
#include "meta_ui/widgets/equipment_element.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_element.h"
#include "widgets/economy_layout_readers.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Card = DailyRewardElement::State;
using Navigation::Popup::PopupIndex;

// Each test drives the popup through the controller port on a clock it steps itself. Open sets
// elapsed to 0 once the popup is active, so the times given to RunTo count from the start of the
// reveal.
class DailyRewardPopupTest : public Testing::AnnouncementPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ToastNotification::Install(toasts);
        OpenRoot(PopupIndex::DailyReward);
    }
    void TearDown() override {
        ToastNotification::ResetForTesting();
        AnnouncementPopupFixture::TearDown();
    }

    // Gives n gold cards that differ in amount alone: Gold(3) holds 100, 101 and 102.
    static std::vector<Card> Gold(int n, int32_t visual = 1) {
        std::vector<Card> cards;
        for (int i = 0; i < n; ++i)
            cards.push_back({visual, 3, Resource::Currency(RetentionLayer::CurrencyType::Gold, 100 + i)});
        return cards;
    }
    // The returned task is the show itself, so its completion tells a test that the reveal is
    // over. The loop gives up after 100 steps, so a popup that never activates can't hang the run.
    platform::Task<> Open(std::vector<Card> cards) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::DailyReward, std::make_shared<DailyRewardPopup::State>(std::move(cards)), {});
        for (int i = 0; i < 100 && !(Popup() && Popup()->gameObject().activeSelf()); ++i) Fine();
        elapsed = 0;
        return shown;
    }
    // Starts at null because Open may ask before the popup exists.
    DailyRewardPopup* Popup() {
        DailyRewardPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::DailyReward, popup);
        return popup;
    }
    DailyRewardElement& CardAt(size_t i) { return *Popup()->settings.elements[i]; }
    // -600 before a card's reveal begins, 0 once it has settled.
    float ContentY(size_t i) { return CardAt(i).settings.rectContent->anchoredPosition().y; }
    float X(size_t i) { return platform::AsRect(&CardAt(i).gameObject())->anchoredPosition().x; }
    // Counts the cards switched on, not the entries in the state; the two differ when there are
    // more entries than cards.
    size_t ActiveCards() {
        size_t n = 0;
        for (auto* card : Popup()->settings.elements) n += card->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    bool Stacked() {
        auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), PopupIndex::DailyReward) != s.end();
    }
    // Aims at the middle of the hide button's width but only 5 % of its height away from corner 0:
    // between y = 0 and y = 2000 the tap lands at y = 100.
    void TapBackdrop() {
        auto corners = platform::AsRect(&Popup()->settings.btnHide->gameObject())->GetWorldCorners();
        pointer.Click(
            {(corners[0].x + corners[2].x) / 2, corners[0].y + (corners[2].y - corners[0].y) * 0.05f});
        Fine();
    }

    std::shared_ptr<RecordingToastNotification> toasts = std::make_shared<RecordingToastNotification>();
    platform::ScriptedPointer pointer;
};

TEST_F(DailyRewardPopupTest, CardsAreCentredAndRevealOneAfterAnother) {
    auto shown = Open(Gold(2));
    EXPECT_EQ(ActiveCards(), 2u);
    // Cards sit 384 apart around 0, at (i - (n - 1) / 2) * 384: for two, -0.5 * 384 = -192 and 0.5
    // * 384 = 192.
    EXPECT_FLOAT_EQ(X(0), -192);
    EXPECT_FLOAT_EQ(X(1), 192);
    RunTo(0.1);
    EXPECT_GT(ContentY(0), -600);
    EXPECT_FLOAT_EQ(ContentY(1), -600);  // its reveal starts 0.2 s later
    RunTo(0.25);
    EXPECT_GT(ContentY(1), -600);
    // The second reveal ends at 0.2 + 1.15 = 1.35 s, so by 1.5 s the whole show is over.
    RunTo(1.5);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(Popup()->IsShowMotion());
    // A finished flip leaves the front edge-on at 90 degrees and the back facing at 0. The last
    // card is the one to check, as it finishes last.
    EXPECT_NEAR(CardAt(1).settings.rectFrontCard->localEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(CardAt(1).settings.rectBackCard->localEulerAngles().y, 0, 1e-3);
    (void)controller->HidePopupAsync(PopupIndex::DailyReward);
    Fine();

    // Three: the last one ends 0.4 + 1.15 s in. Four entries for three cards: the fourth is not shown.
    auto more = Open(Gold(4));
    EXPECT_EQ(ActiveCards(), 3u);
    EXPECT_FLOAT_EQ(X(0), -576);  // laid out for four, as the entries say
    RunTo(1.5);
    EXPECT_FALSE(more.IsCompleted());
    RunTo(1.56);
    EXPECT_TRUE(more.IsCompletedSuccessfully());
    (void)controller->HidePopupAsync(PopupIndex::DailyReward);
    Fine();

    // The same popup goes from four entries to three, so the positions can't be left over from the
    // show before.
    auto three = Open(Gold(3));
    EXPECT_FLOAT_EQ(X(0), -384);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_FLOAT_EQ(X(2), 384);
}

TEST_F(DailyRewardPopupTest, TheHideButtonSkipsTheRevealThenCloses) {
    auto shown = Open(Gold(3));
    // At 0.3 s two cards are moving and the third, due at 0.4 s, has not begun; the skip has to
    // settle both kinds.
    RunTo(0.3);
    TapBackdrop();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The first tap only ends the show; closing takes a second one.
    EXPECT_TRUE(Stacked());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(ContentY(i), 0) << i;
        EXPECT_FLOAT_EQ(CardAt(i).settings.alphaContent->alpha(), 1) << i;
        EXPECT_NEAR(CardAt(i).settings.rectFrontCard->localEulerAngles().y, 90, 1e-3) << i;
        EXPECT_NEAR(CardAt(i).settings.rectBackCard->localEulerAngles().y, 0, 1e-3) << i;
    }
    TapBackdrop();
    Fine();
    EXPECT_FALSE(Stacked());

    // After a whole reveal, one tap closes.
    auto again = Open(Gold(1));
    // One card needs 1.15 s, so at 1.3 s there is nothing left to skip.
    RunTo(1.3);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    TapBackdrop();
    EXPECT_FALSE(Stacked());
}

TEST_F(DailyRewardPopupTest, EquipmentShowsItsCardAndSaysComingSoonWhileOthersShowTheResource) {
    // Both kinds in one popup show that the choice of element is made per card.
    auto shown = Open({{0, 1, Resource::Equipment(101, RetentionLayer::EquipmentRarity::Epic2, 1)},
                       {0, 1, Resource::Stamina(RetentionLayer::StaminaType::Energy, 10)}});
    RunTo(1.5);
    auto& equipment = CardAt(0).settings;
    EXPECT_TRUE(equipment.equipmentElement->gameObject().activeSelf());
    EXPECT_FALSE(equipment.economyElement->gameObject().activeSelf());
    EXPECT_FALSE(CardAt(1).settings.equipmentElement->gameObject().activeSelf());
    EXPECT_TRUE(CardAt(1).settings.economyElement->gameObject().activeSelf());
    EXPECT_EQ(CardAt(1).settings.economyElement->state()->resource.amount, 10);
    EXPECT_NE(equipment.frontCard->sprite(), nullptr);
    EXPECT_NE(equipment.backCards[0]->sprite(), nullptr);
    EXPECT_EQ(equipment.backCards[0]->sprite(), equipment.backCards[1]->sprite());

    // The reveal ended at 1.35 s, so a tap that reached the hide button would close the popup.
    // That it is still stacked at the end shows the equipment element took the tap.
    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&equipment.equipmentElement->gameObject())));
    Fine();
    // ASSERT, as the lines below index shown[0].
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0].Description, "Coming soon");
    EXPECT_FLOAT_EQ(toasts->shown[0].Duration, 0.5f);
    EXPECT_EQ(toasts->shown[0].Style, ToastStyle::Box);
    EXPECT_TRUE(Stacked());
}

TEST_F(DailyRewardPopupTest, AMissingCardBackIsLoggedAndAnEmptyListRevealsNothing) {
    // Set up before Open, so that errors logged while the popup is opening are caught too.
    platform::ConsoleCapture capture;
    // Visual 9 turns up in the sprite key as the two digits 09.
    auto shown = Open(Gold(1, 9));
    RunTo(0.1);
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "Error loading key icon_shop_pc09_back"));
    (void)controller->HidePopupAsync(PopupIndex::DailyReward);
    Fine();

    auto empty = Open({});
    Fine();
    // The card of the show before, closed in mid-reveal, must be switched off again as well.
    EXPECT_EQ(ActiveCards(), 0u);
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_FALSE(Popup()->IsShowMotion());
}

TEST_F(DailyRewardPopupTest, StatesCompareEntryByEntry) {
    // The lists are built separately, so equality goes by value. The pairs below differ in the
    // first field of each entry, then in length alone, with the first two entries still matching.
    EXPECT_EQ(DailyRewardPopup::State(Gold(2)), DailyRewardPopup::State(Gold(2)));
    EXPECT_FALSE(DailyRewardPopup::State(Gold(2)) == DailyRewardPopup::State(Gold(2, 0)));
    EXPECT_FALSE(DailyRewardPopup::State(Gold(2)) == DailyRewardPopup::State(Gold(3)));
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
