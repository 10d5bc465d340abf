/*
 * Checks the group registration against the stage-event registry: the binder is emptied, filled by
 * this one registration function and initialised, and then each listed day is looked up by its
 * enum name. The binder is shared by the whole process, so the test resets it before and after.
 */
#include "stage_events/events/register_fortune_and_rest_days.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/type_binder.h"
#include "platform/enums/enum.h"
#include "run/stage_event.h"
#include "stage_events/contract/stage_event_registry_check.h"

namespace Game::StageEvents {
namespace {

using Quendar::Core::TypeBinder::Binded;

TEST(RegisterFortuneAndRestDays, TheSeventeenDaysMatchTheirRows) {
    Config::TypeBinder::ResetForTesting();
    RegisterFortuneAndRestDays();
    Config::TypeBinder::Initialize();
    const StageEventType days[] = {StageEventType::AncientBracelet,     StageEventType::CursedCoin,
                                   StageEventType::GlowingStone,        StageEventType::HealingLight,
                                   StageEventType::HiddenStash,         StageEventType::PoisonGas,
                                   StageEventType::ShadowBlade,         StageEventType::SpiritWhisper,
                                   StageEventType::SpikeTrap,           StageEventType::WillOfTheWisp,
                                   StageEventType::WillOfTheWisp1,      StageEventType::MysteriousTreasure,
                                   StageEventType::MysteriousTreasure1, StageEventType::Campfire,
                                   StageEventType::SanctuaryAltar,      StageEventType::SanctuaryAltar1,
                                   StageEventType::CursedAltar};
    // The check runs once for the whole registry; the loop then picks out the problems that belong
    // to the listed days and ignores the rest.
    const auto problems = Gameplay::StageEvents::CheckStageEventRegistry();
    for (const auto type : days) {
        const std::string name = platform::EnumName(type);
        const auto event = Binded<IStageEvent>::Get(name);
        ASSERT_NE(event, nullptr) << name;
        EXPECT_EQ(event->Type(), type);
        EXPECT_EQ(event, Binded<IStageEvent>::Get(name));  // one shared instance
        // rfind with position 0 is a prefix test: it gives 0 when the problem starts with the
        // name. The colon keeps WillOfTheWisp from matching a problem that starts with
        // "WillOfTheWisp1:".
        for (const auto& problem : problems) EXPECT_NE(problem.rfind(name + ":", 0), 0u) << problem;
    }
    Config::TypeBinder::ResetForTesting();
}

}  // namespace
}  // namespace Game::StageEvents
