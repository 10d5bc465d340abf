#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "config/types/stat_type.h"
#include "run/entities/event_context.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/entities/stat.h"
#include "run/stage_event_data.h"
#include "run/stage_event_executer.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::StageEvents {

// What the fortunes, treasures, campfire and altars share: their stat modifiers, their cosmetic
// picks, their narrated steps and the run's current record.
struct FortuneDayOperations {
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using DialogTag = DialogueState::DialogTag;
    using Data = Gameplay::StageEvents::Data;

    // A narrated step with the event's illustration whose choices are live at once; with the
    // fortune banner; with the banner and the choices held back until released; an actor's line
    // held back until released.
    static constexpr DialogTag kNarrated = static_cast<DialogTag>(14);
    static constexpr DialogTag kNarratedFortune = static_cast<DialogTag>(78);
    static constexpr DialogTag kNarratedFortuneHeld = static_cast<DialogTag>(198);
    static constexpr DialogTag kActorLineHeld = static_cast<DialogTag>(131);
    // The custom tags of choice rows: green value with a rising arrow, red with a falling one.
    static constexpr int32_t kGainTag = 6;
    static constexpr int32_t kLossTag = 9;

    // The event keeps one modifier per stat under its type's name, so visits accumulate: the
    // value is what the key already holds plus `amount` (signed), lifetime None. MaxHealth goes
    // through IncreaseMaxHealth (gains and losses alike, the health ratio kept), any other stat
    // through TryAddModifier with its clip after `delay`.
    static void AddModifier(BaseGameplayModeData& run, StageEventType eventType, StatType stat, float amount,
                            StatModifierType modifierType, const EventContext& context, float delay = 0);

    // A uniform integer in [min, max) from a new general-purpose generator: it touches no run
    // stream.
    static int32_t CosmeticInt(int32_t min, int32_t max);

    // A hero's stat, 0 when the hero lacks it or there is no hero.
    static float HeroStat(BaseGameplayModeData& run, StatType stat);

    // A step of `eventType` at the run's stage, said by `actor`, chosen through `selector`.
    static DialogueState Step(const BaseGameplayModeData& run, StageEventType eventType,
                              std::string description, std::vector<DialogueState::OutcomeRow> outcome,
                              std::vector<DialogueState::DialogueChoice> choices,
                              ISelectorAsync<Gameplay::StageEvents::ChoiceIndex>* selector, DialogTag tag,
                              ActorState actor = ActorState::Invalid());

    // The run's current record; null, with the error logged, when the run has none. With
    // `toReward` a record read back without a reward gets a new one to fill.
    static std::shared_ptr<Data> CurrentRecord(BaseGameplayModeData& run, StageEventType eventType,
                                               bool toReward = false);

    // The argument-out-of-range error of a choice index no step offers.
    [[noreturn]] static void ThrowInvalidChoiceIndex();
};

}  // namespace Game::StageEvents
