/*
 * Supplies fixed colour lookups keyed by availability, rarity, modifier or toggle state. Each
 * table is a function-local static: it is built on the first call, and later calls return a
 * reference to the same map, so callers may keep it. The maps are const, so they are read with
 * at() or find(), and at() throws for a key that has no entry.
 */
#include "widgets/color_utils.h"

namespace Game::Widgets {

const std::map<bool, std::string>& ColorUtils::HexColorTextByAvailability() {
    static const std::map<bool, std::string> table{{true, "#9CE357"}, {false, "#FF5752"}};
    return table;
}

const std::map<Rarity, std::string>& ColorUtils::HexColorTextByRarity() {
    static const std::map<Rarity, std::string> table{
        {Rarity::None, "#FFFFFF"},  {Rarity::Common, "#FFFCDC"}, {Rarity::Uncommon, "#C5F5B2"},
        {Rarity::Rare, "#B2F8FE"},  {Rarity::Epic, "#F5DCFF"},   {Rarity::Legendary, "#FFF8A8"},
        {Rarity::Mythic, "#FFF8A8"}};
    return table;
}

const std::map<RetentionLayer::EquipmentRarity, std::string>& ColorUtils::HexColorTextByEquipmentRarity() {
    using R = RetentionLayer::EquipmentRarity;
    // Tiers such as Epic1 or Mythic4 are separate keys that repeat their base rarity's colour, so
    // a colour change must be made in every tier's entry.
    static const std::map<RetentionLayer::EquipmentRarity, std::string> table{
        {R::None, "#FFFFFF"},       {R::Common, "#FFFCDC"},     {R::Uncommon, "#C5F5B2"},
        {R::Rare, "#B2F8FE"},       {R::Epic, "#F5DCFF"},       {R::Epic1, "#F5DCFF"},
        {R::Epic2, "#F5DCFF"},      {R::Legendary, "#FFF8A8"},  {R::Legendary1, "#FFF8A8"},
        {R::Legendary2, "#FFF8A8"}, {R::Legendary3, "#FFF8A8"}, {R::Mythic, "#F68A60"},
        {R::Mythic1, "#F68A60"},    {R::Mythic2, "#F68A60"},    {R::Mythic3, "#F68A60"},
        {R::Mythic4, "#F68A60"}};
    return table;
}

const std::map<TokenModifierType, std::string>& ColorUtils::HexColorByModifierType() {
    // Increase and Decrease use the same two colours as the available and unavailable texts, but
    // the strings are separate copies.
    static const std::map<TokenModifierType, std::string> table{{TokenModifierType::None, "#FFFFFF"},
                                                                {TokenModifierType::Increase, "#9CE357"},
                                                                {TokenModifierType::Decrease, "#FF5752"}};
    return table;
}

const std::map<Rarity, std::string>& ColorUtils::HexColorIconSymbolByRarity() {
    // Here Legendary and Mythic differ, unlike in the text table for the same rarities.
    static const std::map<Rarity, std::string> table{
        {Rarity::None, "#FFFFFF"},  {Rarity::Common, "#987F68"}, {Rarity::Uncommon, "#5B8546"},
        {Rarity::Rare, "#3C6BAC"},  {Rarity::Epic, "#9464c0"},   {Rarity::Legendary, "#D28118"},
        {Rarity::Mythic, "#A71F1F"}};
    return table;
}

const std::map<bool, std::string>& ColorUtils::HexColorToggleByActive() {
    static const std::map<bool, std::string> table{{true, "#FFFCDC"}, {false, "#ECBB94"}};
    return table;
}

const std::map<bool, platform::Color>& ColorUtils::ColorToggleByActive() {
    // These are the HexColorToggleByActive colours as fractions of 255: FC is 252, and 252 / 255 =
    // 0.9882353; BB is 187, and 187 / 255 = 0.7333333. Change both tables together to keep them
    // equal.
    static const std::map<bool, platform::Color> table{
        {true, platform::Color(1, 0.9882353f, 0.8627451f, 1)},
        {false, platform::Color(0.9254902f, 0.7333333f, 0.5803922f, 1)}};
    return table;
}

}  // namespace Game::Widgets
