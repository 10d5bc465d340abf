/*
 * Declares small stateless logics that each wait for one event of their holder and then shorten or
 * end another passive on that same holder. The repetitive ones are stamped out by a macro over two
 * shared Detail functions, one for the check and one for the removal; three are written by hand
 * with their bodies in the source file. A clean-up is reached through its KEY, and TryInvoke
 * relies on IsValidContext having accepted the event first.
 */
#pragma once

#include <cstdint>

#include "run/entities/passive.h"

// The clean-up passives: each comes with its parent buff or debuff (the parent's record names it)
// and takes the parent off at one moment of its holder's turn.
namespace Game::Passives {

// How many of the parent's stacks one clean-up takes.
enum class CleanUpCount : uint8_t { One, All, HalfRoundedUp };

namespace Detail {
// True when the event is the holder's own and of the trigger type, so another entity's turn does
// not shorten this holder's passive.
bool CleanUpIsValid(const Entity& owner, const EventContext& context, EventType trigger);
// Takes stacks of the parent, not of the clean-up itself, and returns true even when there was
// nothing to take. It does not check the event again.
bool CleanUp(BaseGameplayModeData& data, Entity& owner, const EventContext& context, PassiveType type,
             int32_t parentId, CleanUpCount count);
}  // namespace Detail

// The trigger, type and count arguments are pasted behind EventType::, PassiveType:: and
// CleanUpCount::, so they must be bare enumerator names. The generated TryInvoke leaves its stack
// and strength unnamed: the amount depends on the parent alone.
#define GAME_CLEAN_UP_PASSIVE(Name, key, trigger, type, parentId, count)                                    \
    class Name final : public IPassiveLogic {                                                               \
    public:                                                                                                 \
        static constexpr const char* KEY = key;                                                             \
        bool IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) override {   \
            return Detail::CleanUpIsValid(owner, context, EventType::trigger);                              \
        }                                                                                                   \
        bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float,                           \
                       EventContext& context) override {                                                    \
            return Detail::CleanUp(data, owner, context, PassiveType::type, parentId, CleanUpCount::count); \
        }                                                                                                   \
    };

// With One, the parent's stacks count down by trigger: buff 201 granted at 4 stands at 3 after its
// holder's first turn end. With All, as for 207 and 305, the stack count does not prolong the
// parent, which goes whole at the first trigger.
GAME_CLEAN_UP_PASSIVE(Passive_RemoveBuff201_OnEndTurn, "passive_remove-buff-201_on-end-turn", EndingTurn,
                      Buff, 201, One)
GAME_CLEAN_UP_PASSIVE(Passive_RemoveBuff203_OnStartTurn, "passive_remove-buff-203_on-start-turn",
                      StartingTurn, Buff, 203, One)
GAME_CLEAN_UP_PASSIVE(Passive_RemoveBuff207_OnStartTurn, "passive_remove-buff-207_on-start-turn",
                      StartingTurn, Buff, 207, All)
GAME_CLEAN_UP_PASSIVE(Passive_RemoveBuff208_OnEndTurn, "passive_remove-buff-208_on-end-turn", EndingTurn,
                      Buff, 208, One)
GAME_CLEAN_UP_PASSIVE(Passive_RemoveBuff217_OnEndTurn, "passive_remove-buff-217_on-end-turn", EndingTurn,
                      Buff, 217, One)
GAME_CLEAN_UP_PASSIVE(Passive_RemoveBuff220_OnBeingAttacked, "passive_remove-buff-220_on-being-attacked",
                      BeingAttacked, Buff, 220, One)
GAME_CLEAN_UP_PASSIVE(Passive_RemoveDebuff305_OnEndTurn, "passive_remove-debuff-305_on-end-turn", EndingTurn,
                      Debuff, 305, All)

#undef GAME_CLEAN_UP_PASSIVE

class Passive_RemoveDebuff307_OnEndTurn final : public IPassiveLogic {
public:
    // The string, not the class name, is what a passive is added by, so changing it cuts the link
    // to whatever names it.
    static constexpr const char* KEY = "passive_remove-debuff-307_on-end-turn";
    static constexpr int32_t DEBUFF_ID = 307;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    // Takes half of debuff 307 rounded up, so 4 stacks fall to 2, then 1, then 0 over three turn
    // ends.
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Counts down by use rather than by turn: each ItemTriggered event of the holder costs debuff 311
// one stack, so several can go within a single turn.
class Passive_RemoveDebuff311_OnUseItem final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "passive_remove-debuff-311_on-use-item";
    static constexpr int32_t DEBUFF_ID = 311;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Reacts to its holder's end of turn, whatever its key says: resting ends whole, with no clip and
// no call on the buff's own logic.
class Passive_RemoveRestingBuffs_OnBeingAttacked final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "passive_remove_resting_buffs_on_being_attacked";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    // Clears buff 220 whatever its stack, unlike the macro's clean-up for 220, which takes one
    // stack per attack.
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

}  // namespace Game::Passives
