/*
 * Checks the reappear rule with two event classes that do nothing, one in the fortune group and
 * one outside it, and checks that the common convert rule leaves an offer as it was. The fixture
 * registers both classes and binds the registry before a test, then resets both afterwards.
 */
#include "stage_events/day_loop/fortune_reappear_condition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "run/stage_event_state_data.h"
#include "stage_events/contract/register_stage_event.h"
#include "stage_events/contract/stage_event_base.h"
#include "stage_events/day_loop/common_convert_rule.h"

namespace Game::Gameplay::StageEvents {
namespace {

using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// Only the type, group and fortune passed to the base matter here, so entering and choosing
// complete at once.
class Idle : public StageEventBase {
public:
    using StageEventBase::StageEventBase;
    platform::Task<> EnterAsync(std::shared_ptr<Data>, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>&, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};
class HealingLight final : public Idle {
public:
    static constexpr StageEventType TYPE = StageEventType::HealingLight;
    HealingLight() : Idle(TYPE, EventGroup::Fortune, FortuneType::Lucky) {}
};
class Campfire final : public Idle {
public:
    static constexpr StageEventType TYPE = StageEventType::Campfire;
    Campfire() : Idle(TYPE, EventGroup::Encounter, FortuneType::Normal) {}
};

class FortuneReappear : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterStageEvent<HealingLight>();
        RegisterStageEvent<Campfire>();
        Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
        // The condition lets every type in while this is null, so without it the stage comparison
        // would not be reached.
        run_.stageEventData = std::make_shared<StageEventStateData>();
    }
    // The registry and its binder are reached through static calls and outlive the fixture, so the
    // registrations would otherwise carry over into later tests.
    void TearDown() override {
        Binded<IStageEvent>::ResetForTesting();
        Binder<IStageEvent>::ResetForTesting();
    }
    BaseGameplayModeData run_;
};

TEST_F(FortuneReappear, AFortuneTypeComesBackFromTheFifthStageAfterItWasChosen) {
    Conditions::FortuneReappearCondition condition;
    EXPECT_TRUE(condition.IsIncludedInRandomPools(run_, StageEventType::HealingLight));  // never chosen
    run_.stageEventData->lastStageEventTypeAppeared[StageEventType::HealingLight] = 10;
    // Campfire gets the same last stage, so only its group can explain why it is let in
    // throughout.
    run_.stageEventData->lastStageEventTypeAppeared[StageEventType::Campfire] = 10;
    // The run's stage while the next day is chosen: 10 chooses stage 11, ..., 14 chooses 15.
    for (int32_t stage = 10; stage <= 14; ++stage) {
        run_.stage = stage;
        // For stages 10 to 13 the limit, stage - 3, runs from 7 to 10, and 10 is not below it; at
        // 14 the limit is 11.
        EXPECT_EQ(condition.IsIncludedInRandomPools(run_, StageEventType::HealingLight), stage == 14)
            << stage;
        EXPECT_TRUE(condition.IsIncludedInRandomPools(run_, StageEventType::Campfire)) << stage;
    }
}

TEST(CommonConvertRule, ConvertsNothing) {
    ConvertRules::CommonConvertRule rule;
    std::vector<Data> offered{Data(StageEventType::Campfire)};
    EXPECT_FALSE(rule.TryConvert(offered));
    // The list is checked as well as the result, since a rule could return false and still have
    // changed the offer.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].eventEventType, StageEventType::Campfire);
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents
