/*
 * Builds a fixed list of text keys, each paired with a note on where it is shown. It makes a new
 * list on each call and shares no state: 6 advert keys, 14 for resources, 1 fallback and 6 tier
 * names, 27 in all.
 */
#include "meta_ui/shop/popups/shop_text_keys.h"

namespace Game::MetaUI::Shop {

std::vector<std::pair<std::string, std::string>> ShopTextKeys() {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* advert :
         {"watch_ads_to_claim_idle_reward", "watch_ads_to_gain_energy", "watch_ads_to_gain_equipment",
          "watch_ads_to_gain_gold_pack", "watch_ads_to_merchant_store_reroll",
          "watch_ads_to_run_reward_stage_event_state_reroll"})
        keys.emplace_back(advert, "advert confirmation");
    // The resource information's keys, as the grants' tooltip forms them.
    for (const char* kind : {"ccy_gold", "ccy_diamond", "sta_energy", "gac_equipment_chest_stand_silver",
                             "gac_equipment_chest_stand_golden", "gac_equipment_chest_stand_legendary",
                             "gac_equipment_chest_limit_rotate"}) {
        // Each kind yields two keys: "ccy_gold" gives "ccy_gold_name" and "ccy_gold_des".
        keys.emplace_back(std::string(kind) + "_name", "resource information");
        keys.emplace_back(std::string(kind) + "_des", "resource information");
    }
    // Here the readable sentence is itself the key, so it takes no suffix.
    keys.emplace_back("Unknown resource type", "resource information of a kind without keys");
    // The drop rates' tier names, by the rarity's name in lower case.
    for (const char* tier : {"common", "uncommon", "rare", "epic", "legendary", "mythic"})
        keys.emplace_back(tier, "drop-rate tier name");
    return keys;
}

}  // namespace Game::MetaUI::Shop
