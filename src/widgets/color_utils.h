#pragma once

#include <map>
#include <string>

#include "config/types/equipment_types.h"
#include "config/types/rarity.h"
#include "platform/math/color.h"
#include "run/entities/selection/token.h"

namespace Game::Widgets {

// The colour tables of the screens' texts and toggles; each text is "#" and six base-16 digits,
// written as the artists gave them (the case differs between entries).
class ColorUtils {
public:
    ColorUtils() = delete;

    static const std::map<bool, std::string>& HexColorTextByAvailability();
    // Legendary and Mythic share one colour here.
    static const std::map<Rarity, std::string>& HexColorTextByRarity();
    // Unlike the item rarities, the Mythic tiers have a colour of their own.
    static const std::map<RetentionLayer::EquipmentRarity, std::string>& HexColorTextByEquipmentRarity();
    static const std::map<TokenModifierType, std::string>& HexColorByModifierType();
    static const std::map<Rarity, std::string>& HexColorIconSymbolByRarity();
    static const std::map<bool, std::string>& HexColorToggleByActive();
    static const std::map<bool, platform::Color>& ColorToggleByActive();
    static constexpr platform::Color WhiteClear{1, 1, 1, 0};
};

}  // namespace Game::Widgets
