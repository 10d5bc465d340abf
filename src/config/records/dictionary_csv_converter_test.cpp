#include "config/converters/dictionary_csv_converter.h"

#include <gtest/gtest.h>

#include <map>

#include "config/records/i_reward_factory.h"
#include "config/records/single_data_creator.h"

namespace Game::Configurations::Converter {
namespace {

struct CountedBuffs : DictionaryCsvConverter<int32_t, int32_t, CountedBuffs> {
    static int32_t DefaultValue() { return 1; }
};
using Map = std::map<int32_t, int32_t>;

TEST(DictionaryCsvConverterTest, ReadsKeyValueCells) {
    const auto settings = platform::json::JsonSettings::Persisted();
    struct Case {
        std::string cell;
        Map expected;
    };
    const std::vector<Case> cases = {
        {"201~2;203", {{201, 2}, {203, 1}}},
        {"201~2;201~5", {{201, 2}}},  // the first entry of a key wins
        {"1~2~3", {}},                // three parts: no dictionary, no error
        {"", {}},
        {"5 ~ 7", {{5, 7}}},
        {"-3~+4", {{-3, 4}}},
    };
    for (const auto& c : cases) {
        platform::json::ReadContext ctx(settings);
        Map value{{99, 99}};
        CountedBuffs::ReadCell(c.cell, value, ctx);
        EXPECT_EQ(value, c.expected) << c.cell;
    }
    for (std::string bad : {"201~2;", "201;;202", "a~1", "1~x"}) {
        platform::json::ReadContext ctx(settings);
        Map value;
        EXPECT_THROW(CountedBuffs::ReadCell(bad, value, ctx), platform::Exception) << bad;
    }
    // Without a derived default an entry without a value is 0.
    platform::json::ReadContext ctx(settings);
    Map plain;
    DictionaryCsvConverter<int32_t, int32_t>::ReadCell("4", plain, ctx);
    EXPECT_EQ(plain, (Map{{4, 0}}));
}

TEST(DictionaryCsvConverterTest, DeclinesCellsAndReadsItsJsonObjectBack) {
    EXPECT_FALSE(CountedBuffs::WriteCell(Map{{1, 2}}).has_value());
    const auto settings = platform::json::JsonSettings::Persisted();
    platform::json::JsonWriter writer;
    platform::json::WriteContext wctx(settings);
    CountedBuffs::Write(writer, Map{{201, 2}, {7, 1}}, wctx);
    const std::string json = writer.Take();
    EXPECT_EQ(json, R"({"7":1,"201":2})");

    platform::json::ReadContext ctx(settings);
    Map fromObject;
    CountedBuffs::Read(platform::json::Json::parse(json), fromObject, ctx);
    EXPECT_EQ(fromObject, (Map{{7, 1}, {201, 2}}));
    Map fromCell;
    CountedBuffs::Read(platform::json::Json("8;9~3"), fromCell, ctx);
    EXPECT_EQ(fromCell, (Map{{8, 1}, {9, 3}}));
    EXPECT_THROW(CountedBuffs::Read(platform::json::Json(5), fromCell, ctx), platform::Exception);
}

}  // namespace
}  // namespace Game::Configurations::Converter

namespace Game::Config {
namespace {

struct Settings {
    int32_t volume = 0;
};
class SettingsCreator final : public SingleDataCreator<Settings> {
public:
    std::string Export() override { return "settings"; }
};

TEST(SingleDataCreatorTest, HasNoInstanceAndImportsNothing) {
    SettingsCreator creator;
    EXPECT_EQ(SingleDataCreator<Settings>::Instance(), nullptr);
    EXPECT_FALSE(creator.Import("{\"volume\":3}"));
    DataTableConfigOrigin& asset = creator;
    EXPECT_EQ(asset.Export(), "settings");
    EXPECT_EQ(asset.serializerType, SerializerType::Json);
}

// Draws from a pool in order, skipping exclusions.
class PoolFactory final : public IRewardFactory<int32_t> {
public:
    using IRewardFactory<int32_t>::GetRewardsByLevel;
    std::vector<int32_t> GetRewardsByLevel(int32_t rewardLevel, int32_t quantity,
                                           const std::vector<int32_t>& excepts) override {
        std::vector<int32_t> out;
        for (int32_t id = rewardLevel * 100; static_cast<int32_t>(out.size()) < quantity; ++id)
            if (std::find(excepts.begin(), excepts.end(), id) == excepts.end()) out.push_back(id);
        return out;
    }
};

TEST(RewardFactoryTest, TwoArgumentFormExcludesNothing) {
    PoolFactory factory;
    IRewardFactory<int32_t>& rewards = factory;
    EXPECT_EQ(rewards.GetRewardsByLevel(2, 3), rewards.GetRewardsByLevel(2, 3, {}));
    EXPECT_EQ(rewards.GetRewardsByLevel(2, 2, {200}), (std::vector<int32_t>{201, 202}));
}

}  // namespace
}  // namespace Game::Config
