/*
 * Compares the registered event classes with the rows of kStageEventTable, and can also print them
 * as text. Both public functions walk the table, look up each type's class by its enum name and
 * read its interfaces off the object as a bit set of marks. A class registered under a key outside
 * the table is not reported, because the walk starts from the rows.
 */
#include "stage_events/contract/stage_event_registry_check.h"

#include <memory>

#include <fmt/format.h>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/enums/enum.h"
#include "run/chance_based_stage_event.h"
#include "run/combat_model/combat_controller.h"
#include "run/entities/selection/rerollable.h"
#include "run/factories/battle.h"
#include "run/has_reward_state.h"
#include "run/stage_event.h"

namespace Game::Gameplay::StageEvents {
namespace {

using Quendar::Core::TypeBinder::Binded;

// Returns null before the registry is initialized as well as for a missing class, so both reports
// can run early and then treat each type as having no class.
std::shared_ptr<IStageEvent> ClassOf(StageEventType type) {
    if (!Binded<IStageEvent>::IsInitialized()) return nullptr;
    return Binded<IStageEvent>::Get(platform::EnumName(type));
}

// Asks the object itself through dynamic_cast, not the battle and controller registries, so the
// marks show what the class implements even if it was never registered there.
uint8_t MarksOf(const IStageEvent& event) {
    uint8_t marks = kNoMark;
    if (dynamic_cast<const IBattle*>(&event)) marks |= kBattle;
    if (dynamic_cast<const IHasRewardState*>(&event)) marks |= kHasRewardState;
    if (dynamic_cast<const IChanceBasedStageEvent*>(&event)) marks |= kChanceBased;
    if (dynamic_cast<const ICombatController*>(&event)) marks |= kCombatController;
    if (dynamic_cast<const IRerollable*>(&event)) marks |= kRerollable;
    return marks;
}

// Puts a space before each part, so the result can follow other text directly and is empty when no
// mark is set. With an event the battle mark carries its difficulty, as in " IBattle(Normal)";
// with null it stays " IBattle", which lets two mark sets be compared as text.
std::string MarkText(uint8_t marks, const IStageEvent* event) {
    std::string text;
    const auto add = [&](std::string_view part) {
        text += ' ';
        text += part;
    };
    if (marks & kBattle) {
        const auto* battle = event ? dynamic_cast<const IBattle*>(event) : nullptr;
        add(battle ? "IBattle(" + platform::EnumName(battle->BattleDifficulty()) + ")"
                   : std::string("IBattle"));
    }
    if (marks & kHasRewardState) add("IHasRewardState");
    if (marks & kChanceBased) add("IChanceBasedStageEvent");
    if (marks & kCombatController) add("ICombatController");
    if (marks & kRerollable) add("IRerollable");
    return text;
}

std::string Head(StageEventType type) {
    return fmt::format("{} {}", platform::EnumName(type), static_cast<int32_t>(type));
}

}  // namespace

std::vector<std::string> StageEventRegistryLines() {
    std::vector<std::string> lines;
    for (const auto& row : kStageEventTable) {
        const auto event = ClassOf(row.type);
        if (!event) {
            lines.push_back(Head(row.type) + " no class");
            continue;
        }
        lines.push_back(fmt::format("{} {} {}{}", Head(row.type), platform::EnumName(event->Group()),
                                    platform::EnumName(event->FortuneType()),
                                    MarkText(MarksOf(*event), event.get())));
    }
    return lines;
}

std::vector<std::string> CheckStageEventRegistry() {
    std::vector<std::string> problems;
    for (const auto& row : kStageEventTable) {
        const auto event = ClassOf(row.type);
        const std::string name = platform::EnumName(row.type);
        if (!row.hasClass) {
            if (event) problems.push_back(name + ": has a class, but the type has none");
            continue;
        }
        if (!event) {
            problems.push_back(name + ": no class registered");
            continue;
        }
        // These comparisons are independent, so one class can add up to four lines.
        if (event->Type() != row.type)
            problems.push_back(
                fmt::format("{}: type {}, expected {}", name, platform::EnumName(event->Type()), name));
        if (event->Group() != row.group)
            problems.push_back(fmt::format("{}: group {}, expected {}", name,
                                           platform::EnumName(event->Group()),
                                           platform::EnumName(row.group)));
        if (event->FortuneType() != row.fortuneType)
            problems.push_back(fmt::format("{}: fortune type {}, expected {}", name,
                                           platform::EnumName(event->FortuneType()),
                                           platform::EnumName(row.fortuneType)));
        const uint8_t marks = MarksOf(*event);
        if (marks != row.marks) {
            // Null is passed because a row's marks hold no difficulty to print. The substr(1)
            // below drops the leading space, and the empty check skips it where there is no mark.
            const std::string has = MarkText(marks, nullptr);
            const std::string expected = MarkText(row.marks, nullptr);
            problems.push_back(fmt::format("{}: interfaces [{}], expected [{}]", name,
                                           has.empty() ? "" : has.substr(1),
                                           expected.empty() ? "" : expected.substr(1)));
        }
    }
    return problems;
}

}  // namespace Game::Gameplay::StageEvents
