#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::RetentionLayer {

// The guided tutorials the player finishes; the tutorial facade aliases it as Tutorials::Type.
enum class TutorialsType : int8_t {
    None = -1,
    BattleMechanics = 0,
    BeginAdventure = 1,
    UnlockTalent = 2,
    BattleAfterUnlockedTalent = 3,
    OpenSilverChest = 4,
    EquipEquipment = 5,
    ChooseReward = 6,
};
ENUM_NAMES(TutorialsType, None, BattleMechanics, BeginAdventure, UnlockTalent, BattleAfterUnlockedTalent,
           OpenSilverChest, EquipEquipment, ChooseReward)

}  // namespace Game::RetentionLayer
