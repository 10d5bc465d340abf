#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::Navigation::View {

// The menu views, by the index they are switched to with.
enum class ViewIndex : int32_t {
    Empty = 0,
    StageEvent = 1,
    Combat = 2,
    Equipment = 3,
    Campaign = 4,
    TalentTree = 5,
    AscendEquipment = 6,
    Shop = 7,
    Class = 8,
    Authentication = 9,
};
ENUM_NAMES(ViewIndex, Empty, StageEvent, Combat, Equipment, Campaign, TalentTree, AscendEquipment, Shop,
           Class, Authentication)

}  // namespace Game::Navigation::View
