#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/link_keyword_config.h"
#include "platform/frame_loop.h"
#include "run/services/ports/item_information_popup_state.h"

namespace Game::GameSystem {
namespace {

class KeywordDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        auto set = std::make_shared<Config::TableSet>();
        auto links = std::make_shared<Config::LinkKeywordConfig>();
        ASSERT_FALSE(links->SetRecords({{Id(2), {1}}, {Id(3), {}}, {Id(12, 3), {4, 5}}}).IsErr());
        set->GeneralLinkKeywordConfig = links;
        Config::Loader::Install(set);
    }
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
    EXPECT_EQ(KeywordData::ToData(9912), KeywordData(Id(9912), data.Title, data.Description));

    EXPECT_TRUE(KeywordData::IsHasSubKeyword(2));
    EXPECT_FALSE(KeywordData::IsHasSubKeyword(3));  // a row with no linked keys
    EXPECT_FALSE(KeywordData::IsHasSubKeyword(4));  // no row
    EXPECT_TRUE(KeywordData::IsHasSubKeyword(Id(12, 3)));
    EXPECT_FALSE(KeywordData::IsHasSubKeyword(12));
}

TEST(KeywordDataValueTest, EqualityAndHashesFollowTheFields) {
    const KeywordData a(Id(1), "Burn", "Hurts"), b(Id(1), "Burn", "Hurts"), c(Id(1), "Frost", "Hurts");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(std::hash<KeywordData>{}(a), std::hash<KeywordData>{}(b));
    EXPECT_NE(std::hash<KeywordData>{}(a), std::hash<KeywordData>{}(c));
    const EnhancementData e(506, "ID: 506", EnhancementSourceType::None);
    EXPECT_EQ(e, EnhancementData(506, "ID: 506"));
    EXPECT_NE(e, EnhancementData(507, "ID: 506"));
    std::unordered_set<EnhancementData> set{e, EnhancementData(506, "ID: 506")};
    EXPECT_EQ(set.size(), 1u);
}

}  // namespace
}  // namespace Game::GameSystem
