/*
 * Walks the loaded item, perk and curse tables and then the fixed sets of rarities, materials and
 * tags, forming the text keys and asset addresses of each. Two local helpers, one for texts and
 * one for assets, look each up and add a line to a shared list when it is absent. The walk does
 * not stop at the first fault, so one run reports them together.
 */
#include "widgets/item_widget_content_check.h"

#include <exception>

#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/enums/enum.h"
#include "platform/localization/localization_store.h"
#include "run/entities/item_entity.h"

namespace Game::Widgets {

std::vector<std::string> CheckItemWidgetContent() {
    std::vector<std::string> faults;
    // The check has a store of its own, set to the default culture, whose entries the messages
    // call "en".
    platform::LocalizationStore store(platform::FileAssetStore::Main());
    store.SetCulture(platform::LocalizationStore::kDefaultCulture);
    // The reason ends up in brackets after the table and key, which leads a reader from the
    // missing text back to its row.
    auto text = [&](const char* table, const std::string& key, const std::string& why) {
        bool present = false;
        try {
            // Only the presence of an entry counts here; an entry with empty text passes.
            present = store.GetRaw(table, key).has_value();
        } catch (const std::exception&) {
            present = true;  // there, if badly formed; the table check reports its format
        }
        if (!present) faults.push_back(std::string(table) + "#" + key + ": no \"en\" entry (" + why + ")");
    };
    auto& catalogue = platform::AssetCatalogue::Main();
    auto asset = [&](const std::string& address, const std::string& why) {
        if (!catalogue.Find(address)) faults.push_back(address + " (" + why + "): no asset at this address");
    };

    const auto items = Config::Loader::ItemConfig();
    // A missing item table is itself a fault, because an empty result would otherwise read as if
    // all cards had been checked.
    if (!items) faults.push_back("Item.csv: not loaded, the item cards cannot be checked");
    if (items)
        for (const auto& [id, row] : items->Records()) {
            const std::string name = "Item" + id.ToString();
            const std::string why = "item " + id.ToString();
            text(LocalizeUtility::ITEM_REWARD, name + "_name", why);
            text(LocalizeUtility::ITEM_REWARD, name + "_des", why);
            // A maxRank of 3 asks for keys ending in "-1_des", "-2_des" and "-3_des", on top of
            // the plain "_des" above; a maxRank of 0 adds none.
            for (int32_t rank = 1; rank <= row.maxRank; ++rank)
                text(LocalizeUtility::ITEM_REWARD, name + "-" + std::to_string(rank) + "_des",
                     why + " at rank " + std::to_string(rank));
        }
    // Without a perk table this part is passed over and adds no line, unlike the item table above;
    // the curse table is treated the same way.
    const auto perks = Config::Loader::Passive::PerkConfig();
    if (perks)
        for (const auto& [id, row] : perks->Records()) {
            const std::string m = std::to_string(id);
            text(LocalizeUtility::PERK_REWARD, "Perk" + m + "_name", "perk " + m);
            text(LocalizeUtility::PERK_REWARD, "Perk" + m + "_des", "perk " + m);
            asset(ResourceUtils::GetPerkIconAddress(id), "perk " + m);
        }
    const auto curses = Config::Loader::Passive::CurseConfig();
    if (curses)
        for (const auto& [id, row] : curses->Records()) {
            const std::string m = std::to_string(id);
            text(LocalizeUtility::PERK_REWARD, "Curse" + m + "_name", "curse " + m);
            text(LocalizeUtility::PERK_REWARD, "Curse" + m + "_des", "curse " + m);
            asset(ResourceUtils::GetIconCurseAddress(id), "curse " + m);
        }

    // Frames and backgrounds of every rarity, the empty ones included (None and any other value).
    for (int32_t r = static_cast<int32_t>(Rarity::None); r <= static_cast<int32_t>(Rarity::Mythic); ++r) {
        const auto rarity = static_cast<Rarity>(r);
        asset(ResourceUtils::GetRarityItemIconAddress(rarity), "item frame");
        asset(ResourceUtils::GetRarityPerkIconAddress(rarity), "perk frame");
        for (auto style : {ItemDescriptionUIStyle::Vertical, ItemDescriptionUIStyle::Horizontal}) {
            asset(ResourceUtils::GetRarityItemDescriptionAddress(style, rarity, false), "card background");
            // The curse card is looked up only on the pass where r is 0, once for each style.
            if (r == 0)
                asset(ResourceUtils::GetRarityItemDescriptionAddress(style, rarity, true), "curse card");
        }
        // The name outline is the one rarity asset that None does without.
        if (rarity != Rarity::None)
            asset(ResourceUtils::GetMaterialOutlineByRarityAddress(rarity), "card name outline");
    }
    asset("NotoSans-Bold - Style_07", "curse card name outline");
    // Starts at 1, so value 0 needs no icon. Organic is the upper bound: a material numbered after
    // it is checked only once this bound moves.
    for (int32_t m = 1; m <= static_cast<int32_t>(ItemEntityMaterial::Organic); ++m)
        asset(ResourceUtils::GetIconMaterialAddress(static_cast<ItemEntityMaterial>(m)), "material keyword");
    // ~0 sets every bit, so TagNames is asked about all tags at once and no list of tags is kept
    // here.
    for (const std::string& tag : Config::ItemRecord::TagNames(static_cast<ItemEntityTag>(~0)))
        asset(ResourceUtils::GetIconKeywordAddress(tag), "tag keyword");
    return faults;
}

}  // namespace Game::Widgets
