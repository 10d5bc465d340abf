// The merge ring from its shipped layout through the real popup controller: the ring's geometry
// for three and four materials, its effects, the slot markers, the price text and the taps.
#include "stage_event_ui/merge_item_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/utilities/big_number_visualizer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "stage_event_ui/merge_item_icon_element.h"
#include "stage_event_ui/testing/stage_event_popup_fixture.h"
#include "widgets/currency_element.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;

// Names no item: the id keeps its default, so an empty slot for it shows "add" and the selection
// ring instead of the lock.
Config::AlchemistIngredientRecord Any(Rarity rarity) {
    Config::AlchemistIngredientRecord r;
    r.rarity = rarity;
    return r;
}
Config::AlchemistIngredientRecord Named(int32_t id) {
    Config::AlchemistIngredientRecord r;
    r.id = Id(id);
    return r;
}

class MergeItemPopupTest : public Testing::StageEventPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenRoot({PopupIndex::MergeItem});
    }
    // The default price is not zero, so a test that does not care about it takes the number path
    // rather than the free text. The callbacks write into this fixture, which tests read after
    // their taps.
    std::shared_ptr<MergeItemPopupState> StateOf(std::vector<Config::AlchemistIngredientRecord> materials,
                                                 std::vector<SelectionToken> tokens, int32_t price = 40) {
        auto state = std::make_shared<MergeItemPopupState>();
        state->record.name = "Crystal Ball";
        state->record.item = Named(1005);
        state->record.materials = std::move(materials);
        state->record.price = price;
        state->tokens = std::move(tokens);
        state->selectMaterial = [this](const Config::AlchemistIngredientRecord&, int32_t index) {
            selected.push_back(index);
        };
        state->onClickMerge = [this] { ++merges; };
        return state;
    }
    SelectionToken Item(int32_t id) { return SelectionToken::FromItemConfigId(Id(id), 0, 1, true); }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Open(std::shared_ptr<MergeItemPopupState> state) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::MergeItem, std::move(state), {});
        Run(0.2);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // The ornament's angle as the refresh has laid the ring out, before any time passes.
    float Refresh(std::shared_ptr<MergeItemPopupState> state) {
        auto refreshed = PopupRefresh::RefreshAsync(PopupIndex::MergeItem, std::move(state));
        // Taken before Run because a turning ornament moves 15 degrees per second: 0.2 s later it
        // would already stand 3 degrees further on.
        const float angle = Ring().circleDetail->localEulerAngles().z;
        Run(0.2);
        // EXPECT instead of ASSERT, since a function that returns a value cannot hold a fatal
        // assertion.
        EXPECT_TRUE(refreshed.IsCompletedSuccessfully());
        return angle;
    }
    // Call it after Open: the pointer starts null and is filled by the controller.
    MergeItemPopup& Popup() {
        MergeItemPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::MergeItem, popup);
        return *popup;
    }
    CircleControl& Ring() { return *Popup().settings.circleControl; }
    // Degrees clockwise from the ring's top of a point relative to the centre.
    static float Clockwise(platform::Vector2 p) {
        // With x as the first argument the angle is zero at the top and grows clockwise. Slot 2 of
        // 3 lies at about (-288.4, -166.5): atan2 gives -120, which becomes 240.
        float a = std::atan2(p.x, p.y) * 57.29578f;
        return a < 0 ? a + 360 : a;
    }

    std::vector<int32_t> selected;
    int32_t merges = 0;
};

// One step is 360 divided by the number of materials, and each connector lies half a step after
// its slot: 60 degrees for three, 45 for four. Places past that number have to be hidden.
TEST_F(MergeItemPopupTest, TheRingPlacesSlotsAndConnectorsAtEqualSteps) {
    struct Case {
        size_t materials;
        std::vector<float> slots, connectors;
    };
    const Case cases[] = {{3, {0, 120, 240}, {60, 180, 300}}, {4, {0, 90, 180, 270}, {45, 135, 225, 315}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.materials);
        std::vector<Config::AlchemistIngredientRecord> materials(c.materials, Any(Rarity::Rare));
        Open(StateOf(materials, std::vector<SelectionToken>(c.materials, SelectionToken::Empty)));
        auto& ring = Ring();
        const auto centre = ring.center->position();
        for (size_t i = 0; i < ring.items.size(); ++i) {
            auto* slot = ring.items[i]->RectTransform();
            auto* connector = ring.details[i];
            if (i >= c.materials) {
                EXPECT_FALSE(slot->gameObject().activeSelf());
                EXPECT_FALSE(connector->gameObject().activeSelf());
                continue;
            }
            const auto s = slot->anchoredPosition();
            EXPECT_NEAR(std::hypot(s.x, s.y), 333, 0.01);
            EXPECT_NEAR(Clockwise(s), c.slots[i], 0.01);
            const auto k = connector->anchoredPosition();
            EXPECT_NEAR(std::hypot(k.x, k.y), 433, 0.01);
            EXPECT_NEAR(Clockwise(k), c.connectors[i], 0.01);
            // The slot's up axis points at the centre, the connector's away from it.
            const auto p = slot->position();
            const float toCentre = std::atan2(centre.y - p.y, centre.x - p.x) * 57.29578f;
            // remainder takes off whole turns, so -180 and 180 count as the same direction. For
            // the top slot toCentre is -90 and the expected rotation -180.
            EXPECT_NEAR(std::remainder(slot->worldRotationZ() - (toCentre - 90), 360.0f), 0, 0.01);
            const auto q = connector->position();
            // This angle too runs from the connector to the centre; adding 90 turns the up axis
            // outwards. Connector 1 of 3, straight below, gives 90 + 90 = 180: its up axis points
            // down.
            const float fromCentre = std::atan2(centre.y - q.y, centre.x - q.x) * 57.29578f;
            EXPECT_NEAR(std::remainder(connector->worldRotationZ() - (fromCentre + 90), 360.0f), 0, 0.01);
            // The icon stands upright.
            auto& icon = ring.items[i]->settings.itemIconElement->transform();
            EXPECT_NEAR(std::remainder(icon.worldRotationZ(), 360.0f), 0, 0.01);
        }
        auto hidden =
            GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::MergeItem, {});
        Run(0.2);
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }
}

TEST_F(MergeItemPopupTest, TheOrnamentTurnsFromZeroOnlyWhileEverySlotIsFilled) {
    const std::vector<Config::AlchemistIngredientRecord> materials = {Any(Rarity::Rare), Named(1003),
                                                                      Any(Rarity::None)};
    Open(StateOf(materials, {SelectionToken::Empty, SelectionToken::Empty, SelectionToken::Empty}));
    auto& ring = Ring();
    // Long enough for a turn to show: had one started, the ornament would be about 18 degrees from
    // zero, 1.2 s after opening.
    Run(1);
    EXPECT_FLOAT_EQ(ring.circleDetail->localEulerAngles().z, 0);
    EXPECT_FALSE(ring.bgDetail->gameObject().activeSelf());
    EXPECT_TRUE(Popup().settings.noticeText->gameObject().activeSelf());
    // Markers: any fitting item "add" and the selection ring; a named item the lock.
    const auto& first = ring.items[0]->settings;
    EXPECT_TRUE(first.addObject->activeSelf());
    EXPECT_TRUE(first.selectionObject->activeSelf());
    EXPECT_FALSE(first.lockedObject->activeSelf());
    EXPECT_TRUE(ring.items[1]->settings.lockedObject->activeSelf());
    EXPECT_FALSE(ring.items[1]->settings.addObject->activeSelf());

    EXPECT_FLOAT_EQ(Refresh(StateOf(materials, {Item(1005), Item(1003), Item(1001)})), 0);
    // Refresh has already run 0.2 s, so this makes 6 s in all. The tolerance of 0.5 degrees below
    // is a thirtieth of a second of turning.
    Run(5.8);
    // Half of a 12 s half turn, 6 s after the refresh: -90 degrees, clockwise.
    EXPECT_NEAR(std::remainder(ring.circleDetail->localEulerAngles().z + 90, 360.0f), 0, 0.5);
    EXPECT_TRUE(ring.bgDetail->gameObject().activeSelf());
    EXPECT_FALSE(Popup().settings.noticeText->gameObject().activeSelf());
    EXPECT_TRUE(ring.items[0]->settings.highlight->activeSelf());
    EXPECT_TRUE(ring.details[0]->gameObject().GetChild(1)->activeSelf());
    // The lock goes as soon as the slot holds a token; the element does not compare it with the
    // item asked for.
    EXPECT_FALSE(ring.items[1]->settings.lockedObject->activeSelf());
    // Every refresh starts it again from zero.
    EXPECT_FLOAT_EQ(Refresh(StateOf(materials, {Item(1005), Item(1003), Item(1001)})), 0);
}

TEST_F(MergeItemPopupTest, NameAndPriceShowAsTheRecipeSays) {
    Open(StateOf({Any(Rarity::Rare), Any(Rarity::Rare)}, {SelectionToken::Empty, SelectionToken::Empty},
                 1500));
    EXPECT_EQ(Popup().settings.itemNameText->text(), "Crystal Ball");
    // The price's text inside the colour the run's currencies show in.
    const auto price = [this] { return Popup().settings.currencyElement->settings.textValue->text(); };
    // Built with the same call the popup makes, so the test follows the number format instead of
    // fixing it; the brackets around it make sure the whole text matches, not a part of it.
    const std::string compact = Quendar::Core::BigNumberVisualizer::Convert(1500.0f, 1);
    EXPECT_NE(price().find(">" + compact + "<"), std::string::npos) << price();
    Refresh(
        StateOf({Any(Rarity::Rare), Any(Rarity::Rare)}, {SelectionToken::Empty, SelectionToken::Empty}, 0));
    // Zero takes the free path; the word may come from the table or from kFreeFallback, and either
    // passes as long as it reads Free.
    EXPECT_NE(price().find(">Free<"), std::string::npos) << price();
}

TEST_F(MergeItemPopupTest, ATapOnASlotAsksForItsMaterialAndMergeForwards) {
    Open(StateOf({Any(Rarity::Rare), Named(1003), Any(Rarity::None)},
                 {SelectionToken::Empty, SelectionToken::Empty, SelectionToken::Empty}));
    auto& ring = Ring();
    // The locked slot too: the service decides.
    Tap(*ring.items[1]->settings.itemIconElement);
    Tap(*ring.items[2]->settings.itemIconElement);
    // The index comes from the slot's state. Each icon is set up with index 0, so an index taken
    // from the icon would give 0 twice.
    EXPECT_EQ(selected, (std::vector<int32_t>{1, 2}));
    // All slots are still empty: merge is passed on without a readiness check.
    Tap(*Popup().settings.btnMerge);
    EXPECT_EQ(merges, 1);
}

}  // namespace
}  // namespace Game::StageEventPopups
