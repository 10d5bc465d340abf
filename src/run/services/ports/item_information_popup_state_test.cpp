/*
 * Tests the keyword lookups, the popup state factories, and the equality and hashes of the values
 * they carry. The fixture installs a small link-keyword table in the loader before each test and
 * resets the shared state afterwards. The popup and tooltip tests derive from that fixture, while
 * the plain value test needs none of it. Expected texts are missing-text markers, which name both
 * the table and the key, so they prove which lookup was made without real translations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/link_keyword_config.h"
#include "platform/frame_loop.h"
#include "run/entities/passive.h"
#include "run/services/ports/item_information_popup_state.h"

namespace Game::GameSystem {
namespace {

class KeywordDataTest : public ::testing::Test {
protected:
    // The table is filled before it is installed. If the records are refused, the fatal assertion
    // leaves SetUp early and the test body does not run.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        auto set = std::make_shared<Config::TableSet>();
        auto links = std::make_shared<Config::LinkKeywordConfig>();
        // Three kinds of row: one link under a plain id, no links at all, and two links under an
        // id with a second part. Id 4 is left out on purpose as a key, to serve as the missing
        // row.
        ASSERT_FALSE(links->SetRecords({{Id(2), {1}}, {Id(3), {}}, {Id(12, 3), {4, 5}}}).IsErr());
        set->GeneralLinkKeywordConfig = links;
        Config::Loader::Install(set);
    }
    // Runs even after a fatal failure in SetUp, so the installed tables do not reach the next
    // test.
    void TearDown() override {
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
};

TEST_F(KeywordDataTest, TextsFromTheMainIdAndSubKeywordsOnlyWithLinkedKeys) {
    const KeywordData data = KeywordData::ToData(Id(9912, 3));
    EXPECT_EQ(data.Id, Id(9912, 3));  // kept whole
    EXPECT_EQ(data.Title, "[Err] Missing `KeywordLocalize#keyword_9912_name`");
    EXPECT_EQ(data.Description, "[Err] Missing `KeywordLocalize#keyword_9912_des`");
    // The integer overload gives a different id, Id(9912) instead of Id(9912, 3), yet the same two
    // texts, since the keys use the main id alone.
    EXPECT_EQ(KeywordData::ToData(9912), KeywordData(Id(9912), data.Title, data.Description));

    EXPECT_TRUE(KeywordData::IsHasSubKeyword(2));
    EXPECT_FALSE(KeywordData::IsHasSubKeyword(3));  // a row with no linked keys
    EXPECT_FALSE(KeywordData::IsHasSubKeyword(4));  // no row
    EXPECT_TRUE(KeywordData::IsHasSubKeyword(Id(12, 3)));
    // The row is stored under Id(12, 3), so the plain 12 misses it: the link lookup does not fall
    // back on the main id.
    EXPECT_FALSE(KeywordData::IsHasSubKeyword(12));
}

// Without a localisation store every text is the missing-text marker, which shows the table asked.
class ItemInformationPopupStateTest : public KeywordDataTest {};

// The values are built directly, so no loader or localisation is involved. Here c differs from a
// in the title alone, which must be enough to break equality.
TEST(KeywordDataValueTest, EqualityAndHashesFollowTheFields) {
    const KeywordData a(Id(1), "Burn", "Hurts"), b(Id(1), "Burn", "Hurts"), c(Id(1), "Frost", "Hurts");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(std::hash<KeywordData>{}(a), std::hash<KeywordData>{}(b));
    EXPECT_NE(std::hash<KeywordData>{}(a), std::hash<KeywordData>{}(c));
    const EnhancementData e(506, "ID: 506", EnhancementSourceType::None);
    EXPECT_EQ(e, EnhancementData(506, "ID: 506"));
    EXPECT_NE(e, EnhancementData(507, "ID: 506"));
    // The set needs both the hash and equality: the second element has to land on the first and be
    // dropped as a duplicate, leaving one.
    std::unordered_set<EnhancementData> set{e, EnhancementData(506, "ID: 506")};
    EXPECT_EQ(set.size(), 1u);
}

TEST_F(ItemInformationPopupStateTest, FactoriesFillTheirSectionsAndLeaveTheOthersInvalid) {
    using State = ItemInformationPopupState;
    using Button = ItemInformation::ContainerButtonState;
    ContainerEnhancementState enhancement;
    enhancement.EnhancementList = {{506, "ID: 506"}};
    // The factories take their sections by value, so this item and the sections around it stay
    // intact and serve as the expected values later.
    const ContainerItemState item(SelectionToken(SelectionToken::Type::Item, Id(1004), 2, 1,
                                                 ItemEntityMaterial::Wood, std::vector<std::string>{},
                                                 false));
    ContainerKeywordState keyword;
    keyword.KeywordList = {KeywordData(Id(1), "Health", "Hit points")};
    ContainerTransformLinkedState linked;
    linked.Items = {SelectionToken(SelectionToken::Type::Perk, Id(1009), -1, -1, ItemEntityMaterial::None,
                                   std::nullopt, false)};
    // One button is shared by the cases because callbacks compare by identity; a button made anew
    // for the comparison would not be equal.
    const Button button = Button::LocateItem([] {});
    // The three booleans say which optional sections the factory should fill; the item and keyword
    // sections are expected in every case. The name is the tag's numeric value, such as 38 = 2 + 4
    // + 32.
    struct Case {
        const char* name;
        State state;
        InfoTag tag;
        bool enhancement, linked, button;
    };
    const std::vector<Case> cases = {
        {"15", State::ItemMachineWithTransformLinked(enhancement, item, keyword, linked),
         InfoTag::ItemMachineWithTransformLinked, true, true, false},
        {"23", State::ItemMachineWithoutTransformLinked(enhancement, item, keyword, button),
         InfoTag::ItemMachineWithoutTransformLinked, true, false, true},
        {"38", State::ItemMerchantPurchase(item, keyword, button), InfoTag::ItemMerchantPurchase, false,
         false, true},
        {"70", State::ItemOfferTrading(item, keyword, button), InfoTag::ItemOfferTrading, false, false, true},
        {"6", State::ItemInformation(item, keyword), InfoTag::ItemInformation, false, false, false},
    };
    for (const Case& c : cases) {
        // All cases run through the same assertions, so the trace is what tells which one failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.InfoTag, c.tag);
        // A section that the factory leaves out must equal its Invalid state, not merely differ
        // from the input.
        EXPECT_EQ(c.state.EnhancementState,
                  c.enhancement ? enhancement : ContainerEnhancementState::Invalid());
        EXPECT_EQ(c.state.ItemState, item);
        EXPECT_EQ(c.state.KeywordState, keyword);
        EXPECT_EQ(c.state.TransformLinkedState, c.linked ? linked : ContainerTransformLinkedState::Invalid());
        EXPECT_EQ(c.state.ButtonState, c.button ? button : Button::Invalid());
        // The plain constructor takes the six fields in that order.
        EXPECT_EQ(c.state, State(c.state.InfoTag, c.state.EnhancementState, c.state.ItemState,
                                 c.state.KeywordState, c.state.TransformLinkedState, c.state.ButtonState));
    }
    // The composites are the sums of their flags.
    EXPECT_EQ(InfoTag::ItemInformation, InfoTag::ItemDescription | InfoTag::Keyword);
    // 1 | 6 | 16 = 23: a composite can itself be built from another composite.
    EXPECT_EQ(InfoTag::ItemMachineWithoutTransformLinked,
              InfoTag::Enhancement | InfoTag::ItemInformation | InfoTag::LocateItem);
    EXPECT_EQ(InfoTag::ItemOfferTrading, InfoTag::ItemInformation | InfoTag::OfferButtonWithDescription);
    // No composite contains this flag, so its value is checked directly.
    EXPECT_EQ(static_cast<int32_t>(InfoTag::OfferButtonWithoutDescription), 128);

    // Member by member: lists element by element, in order; callbacks by identity.
    State reordered = State::ItemInformation(item, keyword);
    reordered.KeywordState.KeywordList.push_back(KeywordData(Id(2), "Max Health", ""));
    State swapped = reordered;
    // Both lists hold the same two keywords, [1, 2] against [2, 1], so only the order can make the
    // states differ.
    std::swap(swapped.KeywordState.KeywordList[0], swapped.KeywordState.KeywordList[1]);
    EXPECT_NE(reordered, swapped);
    // The two buttons match in every field but the callback, and each callback comes from its own
    // lambda.
    EXPECT_NE(State::ItemMerchantPurchase(item, keyword, button),
              State::ItemMerchantPurchase(item, keyword, Button::LocateItem([] {})));
}

TEST_F(ItemInformationPopupStateTest, ButtonFactoriesLocaliseTheirKeysAsTheyRun) {
    using Button = ItemInformation::ContainerButtonState;
    // Rebuilds the marker for a key of the retention table, so a factory that asked another table
    // would fail.
    const auto text = [](const std::string& key) {
        return "[Err] Missing `RetentionUILocalize#" + key + "`";
    };
    const Resource cost = Resource::GameCurrency(CurrencyType::Coin, 30);
    const Button purchase = Button::Purchase({}, cost, GoodsState::CannotAfford, "btn-x");
    EXPECT_EQ(purchase.InfoTag, InfoTag::PurchaseButton);
    EXPECT_EQ(purchase.Cost, cost);
    // The factory must pass on the state it was given, not the CanBuy default that the other
    // buttons carry.
    EXPECT_EQ(purchase.CostState, GoodsState::CannotAfford);
    EXPECT_EQ(purchase.TitleButton, text("btn-x"));
    // Empty rather than a marker, which shows that no lookup was made for a text the button does
    // not have.
    EXPECT_EQ(purchase.DescriptionButton, "");
    const Button with = Button::OfferWithDescription({}, "btn-y", "warn-y");
    EXPECT_EQ(with.InfoTag, InfoTag::OfferButtonWithDescription);
    EXPECT_EQ(with.TitleButton, text("btn-y"));
    EXPECT_EQ(with.DescriptionButton, text("warn-y"));
    EXPECT_EQ(with.Cost, Resource::Free);
    const Button without = Button::OfferWithoutDescription({}, "btn-z");
    EXPECT_EQ(without.InfoTag, InfoTag::OfferButtonWithoutDescription);
    EXPECT_EQ(without.TitleButton, text("btn-z"));
    EXPECT_EQ(without.DescriptionButton, "");
    const Button locate = Button::LocateItem({});
    EXPECT_EQ(locate.InfoTag, InfoTag::LocateItem);
    EXPECT_EQ(locate.TitleButton, "");
    const Button invalid = Button::Invalid();
    EXPECT_EQ(invalid.InfoTag, InfoTag::None);
    // An empty delegate tests as false, so the invalid button has nothing to run.
    EXPECT_FALSE(invalid.OnClick);
    EXPECT_EQ(invalid.Cost, Resource::Free);
    EXPECT_EQ(invalid.CostState, GoodsState::CanBuy);
}

TEST_F(ItemInformationPopupStateTest, TooltipStatesCompareTheirPassiveByIdentity) {
    const KeywordData burn(Id(214), "Burn", "Hurts");
    auto passive = std::make_shared<Game::Passive>(PassiveType::Buff, 214, "buff_214");
    // The twin is a copy with the same contents at another address, so comparing by content would
    // wrongly find the two tooltips equal.
    auto twin = std::make_shared<Game::Passive>(*passive);
    const KeywordTooltipState a(burn, {1, 2}, {420, 100}, passive);
    EXPECT_EQ(a, KeywordTooltipState(burn, {1, 2}, {420, 100}, passive));
    EXPECT_NE(a, KeywordTooltipState(burn, {1, 2}, {420, 100}, twin));
    EXPECT_NE(a, KeywordTooltipState(burn, {1, 3}, {420, 100}, passive));
    EXPECT_NE(a, KeywordTooltipState(burn, {1, 2}, {420, 100}, nullptr));
    // The second state is built separately but shares the passive pointer, so it must give the
    // same hash as well as compare equal.
    EXPECT_EQ(std::hash<KeywordTooltipState>{}(a),
              std::hash<KeywordTooltipState>{}(KeywordTooltipState(burn, {1, 2}, {420, 100}, passive)));
    const EnemyIntentTooltipState intent(KeywordData(Id(104), "Attack", ""), {540, 1000});
    EXPECT_EQ(intent, EnemyIntentTooltipState(KeywordData(Id(104), "Attack", ""), {540, 1000}));
    // One unit in y is enough to make the intent tooltips differ, even with the same keyword.
    EXPECT_NE(intent, EnemyIntentTooltipState(KeywordData(Id(104), "Attack", ""), {540, 1001}));
}

}  // namespace
}  // namespace Game::GameSystem
