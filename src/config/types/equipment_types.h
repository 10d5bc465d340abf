#pragma once

#include <cstdint>

#include "config/types/rarity.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"

namespace Game::RetentionLayer {

// The equipment slots.
enum class EquipmentType : int8_t {
    None = -1,
    Weapon = 0,
    Helmet = 1,
    Ring = 2,
    Armor = 3,
    Boots = 4,
    Amulet = 5
};
ENUM_NAMES(EquipmentType, None, Weapon, Helmet, Ring, Armor, Boots, Amulet)

enum class EquipmentRarity : int8_t {
    None = -1,
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Epic1 = 4,
    Epic2 = 5,
    Legendary = 6,
    Legendary1 = 7,
    Legendary2 = 8,
    Legendary3 = 9,
    Mythic = 10,
    Mythic1 = 11,
    Mythic2 = 12,
    Mythic3 = 13,
    Mythic4 = 14,
};
ENUM_NAMES(EquipmentRarity, None, Common, Uncommon, Rare, Epic, Epic1, Epic2, Legendary, Legendary1,
           Legendary2, Legendary3, Mythic, Mythic1, Mythic2, Mythic3, Mythic4)
// The serialized forms of the sub-grades.
ENUM_ALIASES(EquipmentRarity, (Epic_1, Epic1), (Epic_2, Epic2), (Legendary_1, Legendary1),
             (Legendary_2, Legendary2), (Legendary_3, Legendary3), (Mythic_1, Mythic1), (Mythic_2, Mythic2),
             (Mythic_3, Mythic3), (Mythic_4, Mythic4))

// The two fixed readings of an equipment rarity: its stars within the grade and the display
// rarity of its grade.
struct EquipmentRarityExtensions {
    // Epic1 gives 1 ... Mythic4 gives 4; the plain grades and anything outside Epic1..Mythic4 give 0.
    static constexpr int32_t GetLevel(EquipmentRarity rarity) {
        switch (rarity) {
            case EquipmentRarity::Epic1:
            case EquipmentRarity::Legendary1:
            case EquipmentRarity::Mythic1:
                return 1;
            case EquipmentRarity::Epic2:
            case EquipmentRarity::Legendary2:
            case EquipmentRarity::Mythic2:
                return 2;
            case EquipmentRarity::Legendary3:
            case EquipmentRarity::Mythic3:
                return 3;
            case EquipmentRarity::Mythic4:
                return 4;
            default:
                return 0;
        }
    }
    // The grade's display rarity; None outside Common..Mythic4.
    static constexpr Rarity ParseRarity(EquipmentRarity rarity) {
        const auto r = static_cast<int32_t>(rarity);
        if (r < 0 || r > static_cast<int32_t>(EquipmentRarity::Mythic4)) return Rarity::None;
        if (r <= static_cast<int32_t>(EquipmentRarity::Epic)) return static_cast<Rarity>(r);
        if (r <= static_cast<int32_t>(EquipmentRarity::Epic2)) return Rarity::Epic;
        if (r <= static_cast<int32_t>(EquipmentRarity::Legendary3)) return Rarity::Legendary;
        return Rarity::Mythic;
    }
};

// What an ascension material must match.
enum class EquipmentMaterialTag : int32_t { Any = 0, SameType = 1, Exact = 2 };
ENUM_FLAGS(EquipmentMaterialTag, Any, SameType, Exact)

// One material requirement of an ascension.
struct EquipmentMaterial {
    int32_t amount = 0;
    EquipmentMaterialTag tag = EquipmentMaterialTag::Any;
    EquipmentRarity rarity = EquipmentRarity::None;

    EquipmentMaterial() = default;
    EquipmentMaterial(int32_t a, EquipmentMaterialTag t, EquipmentRarity r) : amount(a), tag(t), rarity(r) {}

    friend bool operator==(const EquipmentMaterial&, const EquipmentMaterial&) = default;
};
RECORD_FIELDS(EquipmentMaterial, FIELD(amount), FIELD(tag), FIELD(rarity))

}  // namespace Game::RetentionLayer
