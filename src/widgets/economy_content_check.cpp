/*
 * Collects sprite addresses by putting the widgets' own address questions to ResourceUtils:
 * frames, tags and type badges per rarity, symbols per type, one icon per equipment row and one
 * per currency. A single local helper filters all of them. The row icons come from the installed
 * equipment table; when the loader has none, the remaining addresses are still returned.
 */
#include "widgets/economy_content_check.h"

#include <set>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_config.h"
#include "config/types/equipment_types.h"
#include "config/types/meta_resource_kinds.h"
#include "config/types/rarity.h"
#include "kit/addresses/resource_utils.h"

namespace Game::Widgets {

std::vector<std::string> EconomyContentAddresses() {
    using RetentionLayer::EquipmentType;
    std::vector<std::string> addresses;
    std::set<std::string> seen;
    // The set only answers whether an address was seen; the vector keeps the order of first
    // appearance. Empty addresses are dropped, so callers need not test for them.
    auto add = [&](std::string address) {
        if (!address.empty() && seen.insert(address).second) addresses.push_back(std::move(address));
    };
    for (int32_t r = static_cast<int32_t>(Rarity::Common); r <= static_cast<int32_t>(Rarity::Mythic); ++r) {
        const auto rarity = static_cast<Rarity>(r);
        add(ResourceUtils::GetContainerEquipmentByRarityAddress(rarity));
        add(ResourceUtils::GetContainerEquipmentTagAddress(rarity));
        for (int32_t t = static_cast<int32_t>(EquipmentType::Weapon);
             t <= static_cast<int32_t>(EquipmentType::Amulet); ++t)
            add(ResourceUtils::GetIconEquipmentTypeAddress(static_cast<EquipmentType>(t), rarity));
    }
    for (int32_t t = static_cast<int32_t>(EquipmentType::Weapon);
         t <= static_cast<int32_t>(EquipmentType::Amulet); ++t)
        add(ResourceUtils::GetIconEquipmentSymbolAddress(static_cast<EquipmentType>(t)));
    if (auto table = Config::Loader::Equipments::EquipmentConfig())
        for (const auto& [id, row] : table->Records()) add(ResourceUtils::GetIconEquipmentAddress(id));
    for (auto currency : {RetentionLayer::CurrencyType::Gold, RetentionLayer::CurrencyType::Diamond})
        add(ResourceUtils::Economy::GetIconCurrencyAddress(currency, Size::X256));
    return addresses;
}

}  // namespace Game::Widgets
