// The chest result popup from its shipped layout on the real popup controller, tapped through the
// input system on the stepped clock: the chest opened tap by tap, the grid reveal, the skip choice.
#include "meta_ui/shop/popups/gacha_result_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta_ui/shop/testing/shop_fixture.h"
#include "platform/console.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {
namespace {

using Config::ChestType;
using RetentionLayer::CurrencyType;
using RetentionLayer::EquipmentRarity;

// Drives the popup from outside: Show requests it through the controller port, Tap clicks at a
// widget's position, and Wait steps frames. Timing checks therefore count frames, and the one
// frame stepped inside Tap is part of every delay that follows.
class GachaResultPopupTest : public Testing::ShopFixture {
protected:
    // Each amount differs, so a test can tell which result came out: Golds(3) holds 10, 11 and 12
    // gold.
    static std::vector<Resource> Golds(size_t n) {
        std::vector<Resource> out;
        for (size_t i = 0; i < n; ++i)
            out.push_back(Resource::Currency(CurrencyType::Gold, 10 + static_cast<int32_t>(i)));
        return out;
    }
    // Does not await the request; it steps three frames to let it progress and then looks the
    // popup up. The pointer starts as null, which is why callers assert on it before use.
    GachaResultPopup* Show(std::vector<Resource> results, ChestType type = ChestType::Silver) {
        shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::GachaResult, std::make_shared<GachaResultPopupState>(type, std::move(results)), {});
        Step(3);
        GachaResultPopup* popup = nullptr;
        popups->TryGetPopup(PopupIndex::GachaResult, popup);
        return popup;
    }
    // The canvas the popups stand on, `width` wide (its scaler fits the width), before the popup's
    // first show.
    void CanvasWidth(float width) {
        // The true argument asks for inactive objects too. A failed assertion below leaves only
        // this helper, so the calling test would carry on with the old width.
        auto* scaler = navigationRoot->GetComponentInChildren<platform::CanvasScaler>(true);
        ASSERT_NE(scaler, nullptr);
        scaler->SetReferenceResolution({width, width * 2});
        Step(2);
    }
    // Clicks at the centre of the part instead of calling its handler, then steps a frame for the
    // click to be handled.
    void Tap(platform::Component* part) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part->gameObject())));
        Step();
    }
    // Scaled seconds of frames at 60 a second.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    // Gives an empty string when track 0 plays nothing, so a comparison fails with a readable
    // message instead of dereferencing null.
    static std::string Track(const ContainerChest& chest) {
        auto entry = chest.skeletonChest->animationState()->GetCurrent(0);
        return entry ? entry->name() : "";
    }
    // Looks at the top popup only, so it is also false while another popup covers this one.
    bool Open() const { return popups->GetTopPopup() == PopupIndex::GachaResult; }
    platform::Task<> shown;
};

// A single result has no grid stage. The chest's own open button does both jobs: the first tap
// takes the result out and the second closes the popup, while btnHide stays disabled throughout.
TEST_F(GachaResultPopupTest, OneResultOpensWithOneTapAndTheNextTapCloses) {
    auto* popup = Show(Golds(1));
    ASSERT_NE(popup, nullptr);
    ContainerChest& chest = *popup->containerChest;
    EXPECT_TRUE(chest.gameObject().activeSelf());
    EXPECT_FALSE(chest.btnSkip->gameObject().activeSelf()) << "one result: no skip";
    // Animation names are compared exactly, so this spelling has to match the one the skeleton
    // carries.
    EXPECT_EQ(Track(chest), "Apear");
    Wait(1.0f);
    EXPECT_EQ(Track(chest), "Idle");
    EXPECT_FALSE(popup->tipCloseObject->activeSelf());

    Tap(chest.btnOpen);
    EXPECT_EQ(Track(chest), "TouchOpen");
    EXPECT_FALSE(chest.itemElement->gameObject().activeSelf()) << "the result comes out after 0.185 s";
    // 15 frames, past the delay of about 11 frames for the item.
    Wait(0.25f);
    EXPECT_TRUE(chest.itemElement->gameObject().activeSelf());
    EXPECT_EQ(chest.itemElement->state()->resource, Golds(1)[0]);
    EXPECT_TRUE(popup->tipCloseObject->activeSelf()) << "the close hint after the last tap";
    // About 0.85 s after the tap in total, enough for the opening animation to give way to the
    // resting one.
    Wait(0.6f);
    EXPECT_EQ(Track(chest), "Open");
    EXPECT_FALSE(chest.btnSkip->gameObject().activeSelf());
    EXPECT_FALSE(popup->btnHide->interactable()) << "one result never enables the close button";

    Tap(chest.btnOpen);
    // Half a second for the popup to finish hiding before the controller is asked.
    Step(30);
    EXPECT_FALSE(Open()) << "the next tap closes";
}

// Walks the whole path for several results: ten taps empty the chest, an eleventh leaves it, the
// grid appears, and the skip choice made on closing changes the next request.
TEST_F(GachaResultPopupTest, TenResultsComeOutTapByTapThenTheGridRevealsAndClosesAfterOneAndAHalfSeconds) {
    auto* popup = Show(Golds(10));
    ASSERT_NE(popup, nullptr);
    ContainerChest& chest = *popup->containerChest;
    Wait(1.0f);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(chest.btnSkip->gameObject().activeSelf() || i == 1 || chest.CurrentOpenIndex() < 10);
        Tap(chest.btnOpen);
        // A full second lets the item come out and the animation settle, so the next tap starts
        // from rest.
        Wait(1.0f);
        EXPECT_EQ(chest.CurrentResourceIndex(), i);
        EXPECT_EQ(chest.itemElement->state()->resource, Golds(10)[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(chest.btnSkip->gameObject().activeSelf(), i < 10) << "skip stays until the last result";
    }
    // The cells already exist while the chest is open, but must not be visible behind it.
    for (auto* cell : popup->Cells()) EXPECT_FALSE(cell->gameObject().activeSelf());

    Tap(chest.btnOpen);  // leaves the chest
    EXPECT_FALSE(chest.gameObject().activeSelf());
    EXPECT_TRUE(popup->containerFireEffects->gameObject().activeSelf());
    // The waits add up from the tap that left the chest: 0.9 s is short of the 1 s reveal, 0.2 s
    // more passes it at 1.1 s, and the later 0.45 s reaches 1.55 s, just beyond the 1.5 s at which
    // closing is enabled.
    Wait(0.9f);
    EXPECT_FALSE(popup->Cells()[0]->gameObject().activeSelf()) << "the grid comes after 1 s";
    Wait(0.2f);
    EXPECT_TRUE(popup->Cells()[9]->gameObject().activeSelf());
    EXPECT_TRUE(popup->toggleSkipAnim->gameObject().activeSelf());
    EXPECT_TRUE(popup->tipCloseObject->activeSelf());
    EXPECT_FALSE(popup->btnHide->interactable()) << "not before 1.5 s";
    Wait(0.45f);
    EXPECT_TRUE(popup->btnHide->interactable());
    Wait(0.5f);
    // The reveal settles at a scale of 0.9, not 1; the tolerance allows for the last tween step.
    EXPECT_NEAR(popup->Cells()[0]->transform().localScale().x, 0.9f, 1e-3f);

    // Closed with the skip choice on: later requests of two or more go straight to the grid.
    popup->toggleSkipAnim->SetIsOn(true);
    Tap(popup->btnHide);
    Step(30);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(GachaResultPopup::IsSkipAnimation());
    popup = Show(Golds(10));
    EXPECT_FALSE(popup->containerChest->gameObject().activeSelf());
    EXPECT_TRUE(popup->containerFireEffects->gameObject().activeSelf());
    // One wait covers both marks, the reveal at 1 s and the enabled close button at 1.5 s.
    Wait(1.6f);
    EXPECT_TRUE(popup->Cells()[0]->gameObject().activeSelf());
    EXPECT_FALSE(popup->toggleSkipAnim->gameObject().activeSelf()) << "the choice is not offered again";
    EXPECT_TRUE(popup->btnHide->interactable());
    Tap(popup->btnHide);
    Step(30);
    // One result still shows its chest.
    popup = Show(Golds(1));
    EXPECT_TRUE(popup->containerChest->gameObject().activeSelf());
}

// Seven results, five to a row: two rows, the cells centred in each, the rows 200 apart around the
// grid's 24 shift; an Epic result's effects are violet and drawn above the others.
TEST_F(GachaResultPopupTest, SevenResultsFiveToARowAndAnEpicOneIsVioletOnTop) {
    // Has to come before Show, since the number of cells per row is worked out from the canvas
    // width.
    CanvasWidth(1200);
    auto results = Golds(7);
    results[3] = Resource::Equipment(101, EquipmentRarity::Epic, 1);
    auto* popup = Show(results);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->CellPerRow(), 5);
    // A full row of five gives x = (k - 2) * 200, from -400 to 400. The last row holds two, so
    // they stand at -100 and 100. The rows are 100 above and below the shift of 24: 124 and -76.
    const std::vector<std::pair<float, float>> at = {{-400, 124}, {-200, 124}, {0, 124},  {200, 124},
                                                     {400, 124},  {-100, -76}, {100, -76}};
    for (size_t k = 0; k < at.size(); ++k) {
        const auto p = platform::AsRect(&popup->Cells()[k]->gameObject())->anchoredPosition();
        EXPECT_FLOAT_EQ(p.x, at[k].first) << k;
        EXPECT_FLOAT_EQ(p.y, at[k].second) << k;
        EXPECT_FLOAT_EQ(popup->Cells()[k]->transform().localScale().x, 0) << "hidden until the reveal";
    }
    for (auto* grid : {popup->containerFireEffects, popup->containerExplosionEffects}) {
        ASSERT_EQ(grid->Count(), 7);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(grid->effects[static_cast<size_t>(k)]->Color(),
                      k == 3 ? BaseEffectElement::ColorUI::Violet : BaseEffectElement::ColorUI::Blue);
        // Later siblings draw over earlier ones, so the last index puts the Epic cell on top. Its
        // place in the effects list stays 3; only the sibling order changes.
        EXPECT_EQ(grid->effects[3]->gameObject().GetSiblingIndex(), grid->gameObject().childCount() - 1)
            << "the Epic cell draws last";
        // Cell 6 is the second of two in the second of two rows, half a pitch right of the centre
        // and half a pitch below it.
        const auto p = grid->effects[6]->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, 1.35f * 0.5f);
        EXPECT_FLOAT_EQ(p.y, -1.35f * 0.5f);
    }
}

// A canvas narrower than a cell holds one a row; more results than effect cells leave the extra
// ones without effects; a chest type without a skin goes to the grid.
TEST_F(GachaResultPopupTest, BadShapesAreClampedLoggedAndSkipped) {
    // Less than one 200 cell, so a plain division would give zero cells a row.
    CanvasWidth(150);
    // Created before Show, because the messages checked below are logged while the popup is being
    // set up.
    platform::ConsoleCapture log;
    auto* popup = Show(Golds(12), ChestType::None);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CellPerRow(), 1);
    // Effects stop at the ten cells available, yet all twelve results keep their own cell, and the
    // twelfth is revealed like the others.
    EXPECT_EQ(popup->containerFireEffects->Count(), 10);
    EXPECT_EQ(popup->Cells().size(), 12u);
    EXPECT_FALSE(popup->containerChest->gameObject().activeSelf()) << "no skin: straight to the grid";
    Wait(1.6f);
    EXPECT_TRUE(popup->Cells()[11]->gameObject().activeSelf());
    EXPECT_TRUE(popup->btnHide->interactable());
    // Joined into one text so that the checks do not depend on the order of the messages, and a
    // failure prints the whole log.
    std::string logged;
    for (const auto& entry : log.Entries()) logged += entry.text + "\n";
    EXPECT_NE(logged.find("holds no result cell"), std::string::npos) << logged;
    EXPECT_NE(logged.find("the rest get no effect"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Skin not found: None"), std::string::npos) << logged;
}

}  // namespace
}  // namespace Game::MetaUI::Shop
