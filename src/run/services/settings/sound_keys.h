/*
 * Numbers the game's music and sound effects; the key converters use these numbers as table
 * positions, so reordering them changes which sound plays.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::GameSystem::Audio {

// The game's music.
enum class BgmKey : int32_t { MainMenu = 0, NormalBattle = 1, BossBattle = 2, StageEvent = 3 };
ENUM_NAMES(BgmKey, MainMenu, NormalBattle, BossBattle, StageEvent)

// The game's sound effects.
enum class SfxKey : int32_t {
    None = 0,
    OnClick = 1,
    NotEnoughMoney = 2,
    PurchaseItem = 3,
    ClawMovingLeftRight = 4,
    ClawMovingUpDown = 5,
    DropItemIntoMachine = 6,
    SlashWithBlock = 7,
    SlashWithoutBlock = 8,
};
// A separate list of the same keys, so a new key has to be added here too.
ENUM_NAMES(SfxKey, None, OnClick, NotEnoughMoney, PurchaseItem, ClawMovingLeftRight, ClawMovingUpDown,
           DropItemIntoMachine, SlashWithBlock, SlashWithoutBlock)

}  // namespace Game::GameSystem::Audio
