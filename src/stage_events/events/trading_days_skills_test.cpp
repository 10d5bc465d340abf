// The equipment skills that reach into the trading days, on the real skill classes.
#include <gtest/gtest.h>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "content/passives/equipment_skills/equipment_skills.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/blacksmith.h"
#include "stage_events/events/event_test_fixture.h"
#include "stage_events/events/mystery_mirror.h"
#include "stage_events/events/register_bindings.h"

namespace Game::StageEvents {
namespace {

using Passives::EquipmentSkills::EquipmentSkill_3030;
using Passives::EquipmentSkills::EquipmentSkill_3044;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

class TradingDaySkillsTest : public Testing::EventFixture {
protected:
    // The event registries are static and outlive a test, so they are emptied here; otherwise the
    // bindings of one test would carry into the next.
    void TearDown() override {
        Binded<IStageEvent>::ResetForTesting();
        Binder<IStageEvent>::ResetForTesting();
        EventFixture::TearDown();
    }
};

// Drives eight paid attempts through a real blacksmith with the skill held by the player, and
// records which ones succeed.
TEST_F(TradingDaySkillsTest, EveryFourthPaidAttemptSucceedsWithTheGuaranteeSkill) {
    // Cleared first and initialised last, so the lookup is built with this skill registered before
    // the player receives the passive.
    Binded<IPassiveLogic>::ResetForTesting();
    Binder<IPassiveLogic>::Register<EquipmentSkill_3030>(EquipmentSkill_3030::KEY);
    Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
    ASSERT_TRUE(run->player->PassiveManager().TryAddPassive(
        AddingPassiveRequest(PassiveType::EquipmentSkill, EquipmentSkill_3030::KEY, 1,
                             EquipmentSkill_3030::KEY),
        run->player->guid));
    upgrades[0].successRateByRarities[1] = 0;  // Uncommon: only the guarantee upgrades
    InstallUpgrades();
    SetCoins(1000);
    Give(1100);
    Blacksmith blacksmith;
    blacksmith.Inject(*run, executer, world);
    Done(blacksmith.EnterAsync(nullptr, {}));
    std::vector<int32_t> succeeded;
    for (int32_t attempt = 1; attempt <= 8; ++attempt) {
        // Read again on each pass, so the rank check looks at what the inventory holds after the
        // previous attempt.
        auto item = run->player->Inventory().Items()[0];
        if (item->rank >= 3) item->rank = 0;  // keep it upgradable
        // Renews the offers so that index 0 can be tried again.
        blacksmith.UpgradeItemController()->Restock();
        // A failed upgrade comes back as an error result, so a result without one counts as a
        // success.
        if (!Done(blacksmith.UpgradeItemController()->ExchangeAsync(0, {})).IsErr())
            succeeded.push_back(attempt);
    }
    // Three failures and then a success, twice: the count starts over after attempt 4, which puts
    // the next success at 8.
    EXPECT_EQ(succeeded, (std::vector<int32_t>{4, 8}));
    // The guarantee has been used up by attempt 8 and must not linger for a ninth.
    EXPECT_FALSE(run->blacksmithData.isGuaranteedSuccess);
}

// Invokes the skill directly on the run, then enters the mirror and reads the rate from the step
// it shows. The skill has to come first, because the outcome rows are built for that step.
TEST_F(TradingDaySkillsTest, TheChanceSkillRaisesTheMirrorsRate) {
    RegisterBindings();
    Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
    EventContext context(EventType::PassiveAdded, run->player, run->player);
    EquipmentSkill_3044 skill;
    ASSERT_TRUE(skill.TryInvoke(*run, *run->player, 1, 1, context));
    std::shared_ptr<IStageEvent> mirror;
    // Taken from the registry by name, which also checks that RegisterBindings covers the mirror.
    ASSERT_TRUE(Binded<IStageEvent>::TryGet("MysteryMirror", mirror));
    mirror->Inject(*run, executer, world);
    Done(mirror->EnterAsync(nullptr, {}));
    const auto& rows = executer.RecordingPresenter().Shown().at(0).choices.at(0).outcomes;
    using Factory = Gameplay::StageEvents::DialogueSystem::Outcome::Factory;
    // Compares the whole outcome row, so a change to its text key, value type or tag pattern fails
    // here as well as a rate other than 0.7.
    EXPECT_EQ(rows.at(0), Factory::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 0.7f,
                                                        TokenValueType::Percentage, "key-text-copy",
                                                        Factory::StatTagPattern::ValueKey, 6));
}

}  // namespace
}  // namespace Game::StageEvents
