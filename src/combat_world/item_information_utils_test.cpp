// The keyword lists and the plain-inspection openings over the shipped tables, read back from the
// recording popup controller.
#include "combat_world/item_information_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/link_keyword_config.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game {
namespace {

using GameSystem::ItemInformationPopupState;
using GameSystem::KeywordData;

// Runs each test against the shipped tables and a popup controller that only records. Both are
// installed globally, so SetUp and TearDown must stay paired.
class ItemInformationUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        auto built = Config::Loader::BuildSet(store);
        // Stops the setup here on a failed load, before the result is dereferenced below.
        ASSERT_TRUE(built);
        // The fixture and the loader share this one set, so a test can replace a table through the
        // member and the code under test sees it.
        set = std::make_shared<Config::TableSet>(*built);
        Config::Loader::Install(set);
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    }
    // Removes the global port, tables and frame loop state, so that a table replaced in one test
    // does not reach the next.
    void TearDown() override {
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    // Reduces the keywords to their numbers, keeping order and duplicates, so lists can be
    // compared with plain literals.
    static std::vector<int32_t> Ids(const std::vector<KeywordData>& keywords) {
        std::vector<int32_t> ids;
        for (const auto& keyword : keywords) ids.push_back(keyword.Id.MainId());
        return ids;
    }
    // Null when nothing was shown or when the state has another type, so callers assert the result
    // before reading it. The index check is an EXPECT because ASSERT macros cannot be used in a
    // function that returns a value.
    std::shared_ptr<ItemInformationPopupState> Last() const {
        if (popups->shown.empty()) return nullptr;
        EXPECT_EQ(popups->shown.back().index, GameSystem::PopupIndex::ItemInformation);
        return std::dynamic_pointer_cast<ItemInformationPopupState>(popups->shown.back().state);
    }

    std::shared_ptr<Config::TableSet> set;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
};

TEST_F(ItemInformationUtilsTest, KeywordsComeFromTheLinkTablesWithTheConsumableKeywordFirst) {
    struct Case {
        const char* name;
        int32_t id;
        SelectionToken::Type type;
        std::vector<int32_t> keywords;
    };
    const std::vector<Case> cases = {
        // Item 1004 is consumed in battle and links 207 and 208.
        {"consumable item", 1004, SelectionToken::Type::Item, {501, 207, 208}},
        // Item 1001 is not consumed; it links 507 only.
        {"plain item", 1001, SelectionToken::Type::Item, {507}},
        // Perk 1000 has no link record: no keywords and no word about it.
        {"perk without links", 1000, SelectionToken::Type::Perk, {}},
        {"item without links", 1003, SelectionToken::Type::Item, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count below to the lines of that case alone.
        platform::ConsoleCapture console;
        const auto keywords = ItemInformationUtils::GetKeywords(Id(c.id), c.type);
        EXPECT_EQ(Ids(keywords), c.keywords);
        // Shows that an id without a link record is passed over silently, unlike an unsupported
        // type.
        EXPECT_EQ(console.Count(platform::ConsoleLevel::Log), 0u);
        // Ids compares numbers only; this checks that the rest of each keyword is what ToData
        // builds for that number.
        for (const auto& keyword : keywords) EXPECT_EQ(keyword, KeywordData::ToData(keyword.Id.MainId()));
    }

    // A key the record names twice is listed twice, in table order.
    auto curses = std::make_shared<Config::LinkKeywordConfig>();
    // Curse 7 links 3, 1, 3, so both sorting and removing duplicates would change the result.
    ASSERT_FALSE(curses->SetRecords({{Id(7), {3, 1, 3}}}).IsErr());
    // Takes effect without another Install, since the loader already holds this set.
    set->CurseLinkKeywordConfig = curses;
    EXPECT_EQ(Ids(ItemInformationUtils::GetKeywords(Id(7), SelectionToken::Type::Curse)),
              (std::vector<int32_t>{3, 1, 3}));

    platform::ConsoleCapture console;
    // The value 3 matches none of the handled types and reaches the default branch. Id 1004 has
    // keywords as an item, so the empty list comes from the type and not from the id.
    EXPECT_TRUE(ItemInformationUtils::GetKeywords(Id(1004), static_cast<SelectionToken::Type>(3)).empty());
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Log), (std::vector<std::string>{"Type not supported"}));
}

TEST_F(ItemInformationUtilsTest, ThePlainOpeningsShowTheTokenAndItsKeywords) {
    ItemInformationUtils::ShowItem(Id(1004), 3);
    // No frame is run in between: the opening has already reached the recording controller when
    // ShowItem returns.
    auto state = Last();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->InfoTag, GameSystem::InfoTag::ItemInformation);
    // Only the id and rank come from the caller; the 1 and false are the fixed arguments ShowItem
    // passes, so a change there has to be made here too.
    EXPECT_EQ(state->ItemState.SelectionToken, SelectionToken::FromItemConfigId(Id(1004), 3, 1, false));
    EXPECT_EQ(Ids(state->KeywordState.KeywordList), (std::vector<int32_t>{501, 207, 208}));
    EXPECT_FALSE(state->KeywordState.OnClickLinkedItem);
    EXPECT_TRUE(state->KeywordState.OnClickSubKeyword);
    EXPECT_EQ(state->ButtonState, GameSystem::ItemInformation::ContainerButtonState::Invalid());

    // A perk without links opens with an empty keyword list, so the section hides.
    ItemInformationUtils::ShowPerk(1000);
    state = Last();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->ItemState.SelectionToken.type, SelectionToken::Type::Perk);
    EXPECT_EQ(state->ItemState.SelectionToken.configId, Id(1000));
    EXPECT_TRUE(state->KeywordState.KeywordList.empty());
    // One popup for the item and one for the perk. The same count after the failed openings below
    // proves that they added none.
    EXPECT_EQ(popups->shown.size(), 2u);

    // No record: nothing opens, and the table and id are named.
    platform::ConsoleCapture console;
    ItemInformationUtils::ShowItem(Id(987654), 1);
    ItemInformationUtils::ShowCurse(987654);
    EXPECT_EQ(popups->shown.size(), 2u);
    // The whole list is compared, so this also fixes the order of the messages and rules out any
    // further error line.
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              (std::vector<std::string>{"Item information: ItemConfig has no record of id 987654",
                                        "Item information: CurseConfig has no record of id 987654"}));
}

}  // namespace
}  // namespace Game
