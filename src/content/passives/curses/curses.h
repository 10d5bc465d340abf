#pragma once

#include <cstdint>

#include "run/entities/passive.h"

// The curses the hero carries for the rest of a run.
namespace Game::Passives::Curses {

// The stat curses: one keyed modifier rewritten for the current stack on each addition and
// removal (a removal to 0 keeps it at 0).
#define GAME_STAT_CURSE(Name, key)                                                               \
    class Name final : public IPassiveLogic {                                                    \
    public:                                                                                      \
        static constexpr const char* KEY = key;                                                  \
        bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {           \
            return triggeredTimes > 0;                                                           \
        }                                                                                        \
        bool IsValidContext(BaseGameplayModeData& data, Entity& owner,                           \
                            const EventContext& context) override;                               \
        bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength, \
                       EventContext& context) override;                                          \
        void Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,    \
                    EventContext& context) override;                                             \
    };

GAME_STAT_CURSE(Curse_2000, "curse_2000")
GAME_STAT_CURSE(Curse_2001, "curse_2001")
GAME_STAT_CURSE(Curse_2002, "curse_2002")
GAME_STAT_CURSE(Curse_2003, "curse_2003")
GAME_STAT_CURSE(Curse_2005, "curse_2005")
GAME_STAT_CURSE(Curse_2006, "curse_2006")

#undef GAME_STAT_CURSE

// One turn in four, a claw is lost.
class Curse_2004 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "curse_2004";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Junk items at the start of every turn.
class Curse_2008 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "curse_2008";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

}  // namespace Game::Passives::Curses
