// The drop-rate popup from its shipped layout on the real popup controller, over chest records
// written for each case beside the shipped table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/testing/gacha_fixture.h"
#include "meta_ui/shop/popups/equipment_rate_popup.h"
#include "meta_ui/shop/testing/shop_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Game::MetaUI::Shop {
namespace {

using Config::ChestType;

// Runs the popup on weights small enough to work out by hand. Ids 91 to 95 are rows added after
// the shipped chest table, so a case picks its pool by id.
class RatePopupTest : public Testing::ShopFixture {
protected:
    // The base fixture goes first and the tables are installed over what it set up. Record 95 has
    // only a zero and a negative weight, so its pool has no positive total.
    void SetUp() override {
        ShopFixture::SetUp();
        // 91: weights 1, 1 and 2 over three rarities, with a zero and a negative weight beside them.
        // 92: five common pieces. 93: four common pieces. 94: two S-tier pieces, a rare one and gold.
        RetentionLayer::Testing::InstallGachaTables(
            RetentionLayer::Testing::ShippedTableText("Configuration/Gacha/EquipmentChestGachaConfig") +
            "91,100~101~0~1~1;100~202~1~1~1;100~303~2~1~2;100~102~3~1~0;100~103~3~1~-1,,4~0~0~0~1,0~1~60,0,\n"
            "92,100~101~0~1~1;100~102~0~1~1;100~103~0~1~1;100~201~0~1~1;100~202~0~1~1,,4~0~0~0~1,0~1~60,0,\n"
            "93,100~101~0~1~1;100~102~0~1~1;100~103~0~1~1;100~201~0~1~1,,4~0~0~0~1,0~1~60,0,\n"
            "94,100~104~2~1~1;100~204~0~1~1;100~303~2~1~1;0~1~100~1,,4~0~0~0~1,0~1~60,0,\n"
            "95,100~101~0~1~0;100~102~0~1~-2,,4~0~0~0~1,0~1~60,0,\n");
    }
    // Opens the popup for one record and steps 30 times so that the show can finish. The
    // completion check is an EXPECT because ASSERT macros need a function returning void. The
    // result stays null when the controller has no such popup, which callers that go on to use it
    // rely on not happening.
    EquipmentRatePopup* Show(ChestType type, int32_t id) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::EquipmentRate, std::make_shared<EquipmentRatePopupState>(type, id), {});
        Step(30);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EquipmentRatePopup* popup = nullptr;
        popups->TryGetPopup(PopupIndex::EquipmentRate, popup);
        return popup;
    }
    // Reads the rate texts of a group in element order. Inactive elements are passed over, so
    // entries that are hidden do not count as shown.
    static std::vector<std::string> Rates(const ContainerRate& group) {
        std::vector<std::string> out;
        for (const auto* element : group.Elements())
            if (element->gameObject().activeSelf()) out.push_back(element->textRate->text());
        return out;
    }
    // One row's pitch: a cell of 270 scaled by 0.945 is 255.15, and the gap of 24 makes 279.15.
    static float RowHeight() { return 270 * 0.945f + 24; }
};

// Record 91 has positive weights 1, 1 and 2, a total of 4, so the chances are 25, 25 and 50
// percent. Had the -1 been added, the total would be 3 and these texts would differ.
TEST_F(RatePopupTest, ChancesAreTheWeightsOverThePositiveTotalGroupedFromTheHighestRarity) {
    auto* popup = Show(ChestType::Gold, 91);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textType->text(), "Gold");
    const auto groups = popup->ActiveRates();
    // The zero and negative entries carry 3 in their third field, which no other entry of 91 does,
    // so keeping them would add a fourth group.
    ASSERT_EQ(groups.size(), 3u) << "the zero and negative weights appear nowhere";
    const struct {
        Rarity rarity;
        std::string line;
        std::vector<std::string> rates;
    } expected[] = {
        {Rarity::Rare, "Probability without guaranteed rate: <#6DE1F2>50.000%", {"50.000 %"}},
        {Rarity::Uncommon, "Probability without guaranteed rate: <#6DE1F2>25.000%", {"25.000 %"}},
        {Rarity::Common, "Probability without guaranteed rate: <#6DE1F2>25.000%", {"25.000 %"}},
    };
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i]->state().rarity, expected[i].rarity);
        EXPECT_EQ(groups[i]->textRateDes->text(), expected[i].line);
        EXPECT_EQ(Rates(*groups[i]), expected[i].rates);
        EXPECT_FALSE(groups[i]->iconTierS->gameObject().activeSelf());
        // 50 is the name's place when the S icon is hidden; the S-tier case below expects 120 with
        // the icon on.
        EXPECT_FLOAT_EQ(platform::AsRect(&groups[i]->textTier->gameObject())->anchoredPosition().x, 50);
    }
    EXPECT_EQ(groups[0]->textTier->text(), "<color=#B2F8FE>Rare</color>");
    // Stacked from the top, 24 apart.
    const float first = platform::AsRect(&groups[0]->gameObject())->anchoredPosition().y;
    EXPECT_FLOAT_EQ(first, -24);
    // Positions run downwards as negative y, so the next group sits lower by the first one's
    // height and the gap.
    EXPECT_FLOAT_EQ(platform::AsRect(&groups[1]->gameObject())->anchoredPosition().y,
                    first - groups[0]->Height() - 24);
}

// The row limit is four: record 93 fills one row exactly, and the fifth piece of record 92 must
// open a second.
TEST_F(RatePopupTest, FiveEntriesMakeTwoRowsAndFourMakeOne) {
    auto* popup = Show(ChestType::Silver, 93);
    ASSERT_EQ(popup->ActiveRates().size(), 1u);
    const float one = popup->ActiveRates()[0]->Height();
    const auto* group = popup->ActiveRates()[0];
    const float header = group->rectHeader->rect().height;
    // A single row gives 255.15 for the cell, the header's own height and two gaps of 24, or
    // header plus 303.15.
    EXPECT_FLOAT_EQ(one, 270 * 0.945f + header + 24 + 24);
    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::EquipmentRate, {});
    // The hide is not awaited, so the steps give it time to end before the same popup is shown
    // again.
    Step(20);
    popup = Show(ChestType::Silver, 92);
    ASSERT_EQ(popup->ActiveRates().size(), 1u);
    group = popup->ActiveRates()[0];
    EXPECT_FLOAT_EQ(group->Height(), one + RowHeight());
    // A cell is 200 * 0.945 = 189 wide. Four cells and three gaps of 24 span 828, so the first
    // centre is 94.5 - 414 = -319.5 and the fourth mirrors it at 319.5.
    const float x0 = 189.0f / 2 - (4 * 189.0f + 72) / 2;
    const auto at = [&](size_t i) {
        return platform::AsRect(&group->Elements()[i]->gameObject())->anchoredPosition();
    };
    EXPECT_FLOAT_EQ(at(0).x, x0);
    EXPECT_FLOAT_EQ(at(3).x, x0 + 3 * (189 + 24));
    // The fifth entry starts again at the left edge: a short last row is not centred.
    EXPECT_FLOAT_EQ(at(4).x, x0);
    EXPECT_FLOAT_EQ(at(4).y, -24 - RowHeight());
}

// Record 94 has four weights of 1, so an entry is worth 25 percent. The two S-tier pieces have
// different third fields, 2 and 0, yet share one group.
TEST_F(RatePopupTest, STierEquipmentLeadsUnderTheEpicNameAndTheRestComesLast) {
    auto* popup = Show(ChestType::Limited, 94);
    const auto groups = popup->ActiveRates();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0]->state().isShowSTier);
    EXPECT_EQ(groups[0]->state().rarity, Rarity::Epic);
    EXPECT_EQ(groups[0]->state().resources.size(), 2u);
    EXPECT_EQ(groups[0]->textTier->text(), "<color=#F5DCFF>Epic</color>");
    EXPECT_TRUE(groups[0]->iconTierS->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(platform::AsRect(&groups[0]->textTier->gameObject())->anchoredPosition().x, 120);
    EXPECT_EQ(groups[1]->state().rarity, Rarity::Rare);
    // Common is also what the group for everything else reports, so the resource type checked next
    // is what tells it from a group of common equipment.
    EXPECT_EQ(groups[2]->state().rarity, Rarity::Common);
    EXPECT_EQ(groups[2]->state().resources[0].data.type, ResourceType::Currency);
    EXPECT_EQ(Rates(*groups[2]), std::vector<std::string>{"25.000 %"});

    // A smaller chest next: the extra groups are hidden, and kept for later.
    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::EquipmentRate, {});
    Step(20);
    popup = Show(ChestType::Silver, 93);
    EXPECT_EQ(popup->ActiveRates().size(), 1u);
    // Three groups were made for record 94. Showing one group now must leave the other two in the
    // list but inactive.
    ASSERT_EQ(popup->Rates().size(), 3u);
    EXPECT_FALSE(popup->Rates()[1]->gameObject().activeSelf());
    EXPECT_FALSE(popup->Rates()[2]->gameObject().activeSelf());
}

// Two failures with different outcomes: an unknown id leaves the earlier groups and their texts in
// place, while a record that exists but has no positive weight clears the groups and logs an
// error.
TEST_F(RatePopupTest, AMissingRecordToastsAndKeepsTheGroupsAndAPoolWithoutWeightShowsNone) {
    auto* popup = Show(ChestType::Gold, 91);
    ASSERT_EQ(popup->ActiveRates().size(), 3u);
    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::EquipmentRate, {});
    Step(20);
    popup = Show(ChestType::Gold, 999);
    EXPECT_EQ(Toasts().back(), "Failed to load equipment chest gacha config.");
    EXPECT_EQ(popup->ActiveRates().size(), 3u);
    EXPECT_EQ(popup->ActiveRates()[0]->textRateDes->text(),
              "Probability without guaranteed rate: <#6DE1F2>50.000%");
    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::EquipmentRate, {});
    Step(20);
    // The capture starts just before record 95 is shown, so that the error raised during that show
    // can be found in it.
    platform::ConsoleCapture console;
    popup = Show(ChestType::Gold, 95);
    EXPECT_TRUE(popup->ActiveRates().empty());
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    EXPECT_NE(
        std::find_if(errors.begin(), errors.end(),
                     [](const std::string& e) { return e.find("Chest record 95") != std::string::npos; }),
        errors.end());
}

}  // namespace
}  // namespace Game::MetaUI::Shop
