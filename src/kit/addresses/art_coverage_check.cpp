/*
 * Checks that the sprites the game's tables and layouts ask for can be drawn from the art map.
 * ArtNeedsOfTables gathers the wanted addresses, CheckArt looks each one up in the main catalogue
 * and words what is wrong, and CheckArtCoverage joins both with needs supplied by the caller. The
 * config tables must be installed first, and the catalogue must already hold its entries. Faults
 * come back as text lines, and an empty list means none were found.
 */
#include "kit/addresses/art_coverage_check.h"

#include <algorithm>
#include <set>

#include "config/loader/loader.h"
#include "config/tables/battle/character_animation_config.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/enemy_intent_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/types/actor_state.h"
#include "config/types/currency_type.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/enums/enum.h"
#include "platform/render/art_painter.h"

namespace Game {

namespace {
constexpr int32_t kHeroActor = 1;
}  // namespace

std::vector<ArtNeed> ArtNeedsOfTables() {
    std::vector<ArtNeed> needs;
    std::set<std::string> seen;
    // Drops empty addresses and keeps the first need for each address, so when two rows share a
    // sprite, the first one's label and rarity are the ones checked. The set takes a copy of the
    // address before it is moved into the list. A need without a rarity skips the frame check
    // later.
    auto add = [&](std::string address, std::string who, std::optional<std::string> rarity = std::nullopt) {
        if (!address.empty() && seen.insert(address).second)
            needs.push_back({std::move(address), std::move(who), std::move(rarity)});
    };
    if (auto items = Config::Loader::ItemConfig())
        for (const auto& [id, row] : items->Records())
            add(ResourceUtils::GetItemIconAddress(id), "item " + std::to_string(id.MainId()),
                platform::EnumName(row.rarity));
    if (auto intents = Config::Loader::EnemyIntentConfig())
        for (const auto& [id, row] : intents->Records()) add(row.icon, "intent " + row.id);
    if (auto enemies = Config::Loader::EnemyConfig())
        for (const auto& [id, row] : enemies->Records())
            add(ResourceUtils::GetEnemyCharacterImageAddress(id), "enemy " + id.ToString());
    using Passives = Config::Loader::Passive;
    // Buffs and debuffs share one record type and one address scheme, so a single loop serves
    // both, and the family name only labels the need.
    const std::pair<std::shared_ptr<const Config::PassiveConfig>, const char*> families[] = {
        {Passives::BuffConfig(), "buff"}, {Passives::DebuffConfig(), "debuff"}};
    for (const auto& [table, family] : families)
        if (table)
            for (const auto& [id, row] : table->Records())
                add(ResourceUtils::GetIconKeywordAddress(std::to_string(id)),
                    std::string(family) + " " + std::to_string(id), platform::EnumName(row.rarity));
    if (auto effects = Passives::ItemEffectConfig())
        for (const auto& [id, row] : effects->Records())
            add(ResourceUtils::GetIconEffectAddress(id), "item effect " + std::to_string(id),
                platform::EnumName(row.rarity));
    if (auto perks = Passives::PerkConfig())
        for (const auto& [id, row] : perks->Records())
            add(ResourceUtils::GetPerkIconAddress(id), "perk " + std::to_string(id),
                platform::EnumName(row.rarity));
    // Every curse asks for the fixed rarity "Curse" rather than one read from its row.
    if (auto curses = Passives::CurseConfig())
        for (const auto& [id, row] : curses->Records())
            add(ResourceUtils::GetIconCurseAddress(id), "curse " + std::to_string(id), std::string("Curse"));
    for (auto currency : {CurrencyType::Coin, CurrencyType::CraftGem, CurrencyType::PerkGem})
        for (auto size : {Size::X56, Size::X256})
            add(ResourceUtils::Economy::GetIconGameCurrencyAddress(currency, size),
                "currency " + platform::EnumName(currency));
    // Characters: each skeleton's figure (heroes and enemies alike), and the hero's portraits.
    auto& catalogue = platform::AssetCatalogue::Main();
    if (auto characters = Config::Loader::CharacterAnimationConfig())
        for (const auto& [id, row] : characters->Records()) {
            const std::string skeleton = row.resourcePrefix + "_SkeletonData";
            const auto entry = catalogue.Find(skeleton);
            const std::string who = "character " + std::to_string(id) + " (" + skeleton + ")";
            // The figure's address is read from the skeleton's catalogue entry. When the entry or
            // a text "figure" is missing, a need is still added under the skeleton's name plus "
            // figure", so the gap goes through the lookup instead of being dropped. The contains
            // test must come before the subscript, which does not report a missing key.
            if (!entry || !entry->metadata.contains("figure") || !entry->metadata["figure"].is_string())
                add(skeleton + " figure", who);
            else
                add(entry->metadata["figure"].get<std::string>(), who);
        }
    // Walks the emotions by number, so it relies on their values running from 0 to Angry without
    // gaps; an emotion placed after Angry would not be asked for.
    for (int32_t e = 0; e <= static_cast<int32_t>(ActorState::Emotion::Angry); ++e)
        for (auto style : {ActorState::Style::InSide, ActorState::Style::OutSide})
            add(ResourceUtils::GetIconAvatarAddress(kHeroActor, static_cast<ActorState::Emotion>(e), style),
                "the hero's portrait");
    // The sprites the layouts name themselves (buttons, spell slots).
    for (const auto& layout : catalogue.EntriesOfType("layout")) {
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(catalogue.ReadText(layout));
        } catch (const std::exception&) {
            continue;  // the layout check names an unreadable layout
        }
        // Walks the document with an explicit stack, so a "sprite" text is found at whatever depth
        // it sits. The stack holds pointers into doc, which must stay alive and unchanged until
        // the walk ends. The last child is visited first, so needs do not follow document order.
        std::vector<const nlohmann::json*> open{&doc};
        while (!open.empty()) {
            const nlohmann::json* node = open.back();
            open.pop_back();
            if (node->is_object()) {
                if (auto it = node->find("sprite");
                    it != node->end() && it->is_string() && !it->get<std::string>().empty())
                    add(it->get<std::string>(), "layout " + layout.address);
                for (const auto& [key, value] : node->items()) open.push_back(&value);
            } else if (node->is_array()) {
                for (const auto& value : *node) open.push_back(&value);
            }
        }
    }
    return needs;
}

// Reports at most one fault per need, in the order of the needs, and then the faults of art rows
// that nobody asked for. Callers can thus read the first lines as answers to their own needs.
std::vector<std::string> CheckArt(const std::vector<ArtNeed>& needs) {
    std::vector<std::string> faults;
    auto& catalogue = platform::AssetCatalogue::Main();
    for (const auto& need : needs) {
        const auto entry = catalogue.Find(need.address);
        const nlohmann::json* art = entry ? platform::AssetCatalogue::ArtOf(*entry) : nullptr;
        std::string fault;
        // The order of the tests matters: each one relies on those before it having passed, and
        // the first that fails names the fault. The frame is compared only for a row that can be
        // drawn, and a missing frameName counts as a mismatch, worded as "no rarity".
        if (!entry)
            fault = "no art row";
        else if (!art)
            fault = "no art row: drawn from the file " + entry->file;
        else if (auto why = platform::ArtRowFault(*art); !why.empty())
            fault = why;
        else if (need.rarity && art->value("frameName", std::string()) != *need.rarity)
            fault = "the frame shows " +
                    (art->contains("frameName") ? art->value("frameName", std::string()) : "no rarity") +
                    ", the row is " + *need.rarity;
        if (!fault.empty()) faults.push_back(need.address + " (" + need.who + "): " + fault);
    }
    // Addresses already handled above are skipped, so a broken row is not reported twice. The
    // remaining rows have no asker and no expected rarity, so only their ability to draw is
    // tested.
    std::set<std::string> needed;
    for (const auto& need : needs) needed.insert(need.address);
    for (const auto& address : catalogue.ArtAddresses()) {
        if (needed.count(address)) continue;
        const auto entry = catalogue.Find(address);
        const nlohmann::json* art = entry ? platform::AssetCatalogue::ArtOf(*entry) : nullptr;
        if (!art) continue;
        if (auto why = platform::ArtRowFault(*art); !why.empty())
            faults.push_back(address + " (art map): " + why);
    }
    return faults;
}

std::vector<std::string> CheckArtCoverage(const std::vector<ArtNeed>& more) {
    // Returns a fault line rather than an empty list, which would read as a pass.
    if (!Config::Loader::Current()) return {"the tables are not loaded: the art map cannot be checked"};
    auto needs = ArtNeedsOfTables();
    // A need from the tables wins over one in `more` with the same address, which keeps the
    // table's rarity check. As the list grows during the loop, repeats within `more` are dropped
    // too.
    for (const auto& need : more)
        if (std::none_of(needs.begin(), needs.end(),
                         [&](const ArtNeed& n) { return n.address == need.address; }))
            needs.push_back(need);
    return CheckArt(needs);
}

}  // namespace Game
