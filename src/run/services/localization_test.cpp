/*
 * Checks the exact text of item and perk keys, and how RandomKeyResolver picks among its keys.
 * CountingRandom replaces the random source, so the chosen key is predictable and the number of
 * draws can be checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "run/services/localization_utils.h"
#include "run/services/random_key_resolver.h"

namespace Game::GameSystem::Localizations {
namespace {

// Counts the draws and answers a fixed sample.
class CountingRandom final : public platform::SystemRandom {
public:
    // The seed only satisfies the base constructor; Sample ignores it and returns sample_.
    explicit CountingRandom(double sample) : SystemRandom(1), sample_(sample) {}
    double Sample() override {
        ++draws;
        return sample_;
    }
    int32_t draws = 0;

private:
    double sample_;
};

TEST(LocalizationUtilsTest, KeysOfItemsAndPerks) {
    struct Row {
        std::string key;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {LocalizationUtils::Items::GetName(Id(1001)), "item_1001"},
        {LocalizationUtils::Items::GetName(Id(1001, 2)), "item_1001~2"},
        {LocalizationUtils::Items::GetDescription(Id(1001)), "item_1001_description"},
        {LocalizationUtils::Perks::GetName(0), "perk_0"},
        {LocalizationUtils::Perks::GetDescription(0), "perk_0_description"},
        {LocalizationUtils::Perks::GetName(1042), "perk_1042"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.key, row.expected);
}

TEST(RandomKeyResolverTest, EachConversionDrawsOneKeyUnlessThereIsOnlyOne) {
    auto random = std::make_shared<CountingRandom>(0.75);
    const RandomKeyResolver resolver(random, {"start-1", "start-2"});
    // A sample of 0.75 falls in the upper half of the range, so the second of two keys is
    // expected.
    EXPECT_EQ(resolver.ToString(), "start-2");
    // The implicit conversion to a string draws afresh instead of reusing the earlier result,
    // which makes two draws in total.
    const std::string text = resolver;
    EXPECT_EQ(text, "start-2");
    EXPECT_EQ(random->draws, 2);

    auto single = std::make_shared<CountingRandom>(0.75);
    const RandomKeyResolver one(single, {"only"});
    EXPECT_EQ(one.ToString(), "only");
    EXPECT_EQ(single->draws, 0);

    // The default source gives one of the keys.
    const RandomKeyResolver seeded({"a", "b", "c"});
    // The source is not fixed here, so only membership can be checked.
    EXPECT_TRUE((std::set<std::string>{"a", "b", "c"}).count(seeded.ToString()));
}

TEST(RandomKeyResolverTest, AResolverOverNoKeysIsRefused) {
    try {
        // Construction itself must throw; no key is ever asked for.
        RandomKeyResolver resolver(std::vector<std::string>{});
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
    }
}

}  // namespace
}  // namespace Game::GameSystem::Localizations
