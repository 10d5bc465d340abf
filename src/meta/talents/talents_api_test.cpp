/*
 * Exercises the talent API against the shipped tables: unlocking through the tree, the price and
 * quest side effects, the forced unlock and the replay of perk effects after a restart. The
 * fixture binds the perk logic and a file-based analytics service before the hero fixture starts
 * the features. Tests then move the account by adding experience and currency through the wallet,
 * so the published costs change through the same link as in the game.
 */
#include "meta/talents/talents_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/binding/type_binder.h"
#include "meta/economy/counters.h"
#include "meta/energy/stamina_api.h"
#include "meta/runtime/register_bindings.h"
#include "meta/testing/hero_fixture.h"
#include "platform/analytics/analytics_service.h"
#include "platform/exception.h"
#include "platform/storage/testing/temp_folder.h"

namespace Game::RetentionLayer::Talents {
namespace {

using Quest = QuestSystems::QuestType;

class TalentsTest : public Testing::HeroFixture {
protected:
    // Perk logic and analytics must be in place before HeroFixture::SetUp, because that call
    // starts the talents, and their start looks up the perk logic of every unlocked talent.
    void SetUp() override {
        Quendar::Core::TypeBinder::Binder<ITalentPerkPassiveLogic>::ResetForTesting();
        Quendar::Core::TypeBinder::Binded<ITalentPerkPassiveLogic>::ResetForTesting();
        RegisterBindings();
        Quendar::Core::TypeBinder::Binded<ITalentPerkPassiveLogic>::Init(
            std::make_shared<Config::TalentPerkPassiveLogicBinder>());
        platform::IAnalyticsService::Install(
            std::make_shared<platform::JsonLinesAnalyticsService>(analytics.Path()));
        HeroFixture::SetUp();
    }
    // Runs against the order of SetUp: the features go first, then the services they use, so no
    // binding is left for the next test.
    void TearDown() override {
        HeroFixture::TearDown();
        platform::IAnalyticsService::ResetForTesting();
        Quendar::Core::TypeBinder::Binded<ITalentPerkPassiveLogic>::ResetForTesting();
        Quendar::Core::TypeBinder::Binder<ITalentPerkPassiveLogic>::ResetForTesting();
    }
    // Goes through the wallet rather than setting a level, so that onExperienceAdded fires and the
    // costs are published again.
    void Exp(int32_t amount) { Inventories::AddResource(Resource::Exp(ExperienceType::Account, amount)); }
    static const Resource& CoreCost() { return Noti::Talents::LatestCoreTalentCostProperty().Value(); }
    static const Resource& PerkCost() { return Noti::Talents::LatestPerkTalentCostProperty().Value(); }
    // Reads the file afresh on each call, so events logged since the last call are included.
    std::string AnalyticsText() {
        std::ifstream in(analytics.Path() / "analytics.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    platform::testing::TempFolder analytics;
};

TEST_F(TalentsTest, TheFirstCoreTalentOnTheShippedTree) {
    // No experience has been added yet, so the row's level gate holds the talent back.
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 1), LockState::Locked);
    EXPECT_TRUE(CoreCost().CompareKind(Resource::Free));
    EXPECT_TRUE(PerkCost().CompareKind(Resource::Free));
    Exp(152);  // level 3: the wallet's link refreshes both costs
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 1), LockState::CanBeUnlocked);
    EXPECT_EQ(CoreCost(), Resource::Currency(CurrencyType::Gold, 300));
    EXPECT_EQ(CoreCost().amount, 300);
    // The talent can be unlocked by now, but the wallet holds no gold; the refusal comes from the
    // goods state, not the lock state.
    EXPECT_EQ(Talents::UnlockTalent(TalentType::Core, 1).Message,
              std::optional<std::string>("Not enough resources to unlock talent"));

    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 500));
    ASSERT_FALSE(Talents::UnlockTalent(TalentType::Core, 1).IsErr());
    // 500 gold less the price of 300.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 200);
    EXPECT_EQ(Counters::GetCounter("talent-unlocked_Core"), 1);
    // One successful unlock sends two triggers in a fixed order, the count and then the power; the
    // refused attempt before it sent none.
    ASSERT_EQ(quests->filters.size(), 2u);
    EXPECT_EQ(quests->filters[0], QuestSystems::QuestUpdateFilter(Quest::CountUnlockedTalents, 1, {}));
    EXPECT_EQ(quests->filters[1], QuestSystems::QuestUpdateFilter(Quest::ReachCombatPower, 1020, {}));
    EXPECT_NE(AnalyticsText().find(R"("name":"unlock-talent-tree")"), std::string::npos) << AnalyticsText();
    EXPECT_NE(AnalyticsText().find(R"("talent_type":"Core","id":1)"), std::string::npos) << AnalyticsText();
    EXPECT_EQ(Talents::UnlockTalent(TalentType::Core, 1).Message,
              std::optional<std::string>("Talent is already unlocked"));
    // The last unlocked core id, 1, plus one.
    EXPECT_EQ(Talents::GetLatestCoreTalent(), 2);
    EXPECT_EQ(Talents::GetUnlockedTalents().size(), 1u);
    // None has no talent table, so the call throws instead of answering Locked.
    EXPECT_THROW((void)Talents::GetTalentLockState(TalentType::None, 1), platform::Exception);
    // An id no tree row names.
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 999), LockState::Locked);
}

// Perk 1 sits on the tree row with key 3, so it needs core 2 from the row above and core 3 from
// its own row. The cores are bought one at a time to show which condition still fails.
TEST_F(TalentsTest, APerkNeedsItsRowsCoreAndTheRowAbove) {
    Exp(280);  // level 4
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 2000));
    Inventories::AddResource(Resource::Currency(CurrencyType::Diamond, 1000));
    ASSERT_FALSE(Talents::UnlockTalent(TalentType::Core, 1).IsErr());
    // With core 1 alone, the check already stops at the row above, whose core 2 is missing.
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Perk, 1), LockState::Locked);
    ASSERT_FALSE(Talents::UnlockTalent(TalentType::Core, 2).IsErr());
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Perk, 1), LockState::Locked);  // its own core 3
    ASSERT_FALSE(Talents::UnlockTalent(TalentType::Core, 3).IsErr());
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Perk, 1), LockState::CanBeUnlocked);
    // The perk's id is 1, but the method answers with the key of the row that names it.
    EXPECT_EQ(Talents::GetLatestPerkTalent(), 3);  // a tree key
    EXPECT_EQ(PerkCost(), Resource::Currency(CurrencyType::Diamond, 100));
    EXPECT_EQ(PerkCost().amount, 100);
    ASSERT_FALSE(Talents::UnlockTalent(TalentType::Perk, 1).IsErr());
    // 1000 diamonds less the perk's price of 100.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(1)), 900);

    Talents::ClearAllUnlockedTalents();
    // An empty list starts again at core 1, and the perk search at the first row that names a
    // perk.
    EXPECT_EQ(Talents::GetLatestCoreTalent(), 1);
    EXPECT_EQ(Talents::GetLatestPerkTalent(), 3);
}

// No experience is added, so UnlockTalent would refuse core 1 here; the forced unlock does not
// look at the level.
TEST_F(TalentsTest, AForcedFreeUnlockTwiceListsTheTalentOnce) {
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 1000));
    ASSERT_FALSE(Talents::ForceUnlockFreeTalent(TalentType::Core, 1).IsErr());
    ASSERT_FALSE(Talents::ForceUnlockFreeTalent(TalentType::Core, 1).IsErr());
    EXPECT_EQ(Progressions::Models::API::GetData()->unlockedCoreTalentIndices, (std::vector<int32_t>{1}));
    // 1000 less 300: the price is taken once, since the second call returns before Spend.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 700);
    EXPECT_TRUE(quests->filters.empty());
}

TEST_F(TalentsTest, PerkEffectsComeBackAtEveryStartUp) {
    // Written straight into the record, past the unlock checks. The Save matters, because Restart
    // binds new storages and loads the record from the store.
    Progressions::Models::API::GetData()->unlockedPerkTalentIndices = {1, 6};
    Progressions::Models::API::Slot::Save();
    for (int start = 0; start < 2; ++start) {
        // The energy has to exist before Restart runs the perk effects on it, and Setup follows so
        // that it works with the changed values.
        StaminaAPI::Initialize();
        Restart();
        StaminaAPI::Setup();
    }
    auto& energy = StaminaAPI::GetStamina(StaminaType::Energy);
    // Perk 1's +5 is in the capacity once, although its effect ran at two starts.
    EXPECT_FLOAT_EQ(energy.GetCapacity(), 35);
    // The perk runs before the energy's set-up: it shortens the regeneration task's cycle, once per
    // start-up, while the per-unit span the countdowns use stays 6:00.
    auto& regenerating = dynamic_cast<RegeneratingStamina&>(energy);
    // 360 s less perk 6's 10 s; two starts adding up would have given 340.
    EXPECT_EQ(regenerating.duration,
              std::chrono::duration_cast<Quendar::Core::TickSpan>(std::chrono::seconds(350)));
    EXPECT_EQ(energy.DurationPerUnit().Value(),
              std::chrono::duration_cast<Quendar::Core::TickSpan>(std::chrono::seconds(360)));
    EXPECT_EQ(Talents::GetUnlockedTalents().size(), 2u);
}

}  // namespace
}  // namespace Game::RetentionLayer::Talents
