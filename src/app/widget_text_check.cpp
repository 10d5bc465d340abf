/*
 * Walks the loaded config tables and rebuilds the text keys, sprite names and icon addresses the
 * widgets would ask for, then looks each one up in the localization store or the asset catalogue.
 * Text lookups go through one helper and plain icon lookups through another; both print a line and
 * clear a shared flag, and neither stops the walk, so a single call lists the gaps of the whole
 * content. The key-building functions are mostly the widgets' own, which keeps the check in step
 * with what they request. The config set has to be loaded beforehand, because a table the loader
 * does not hold is passed over without a line.
 */
#include "app/widget_text_check.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/binding/binder_keys.h"
#include "config/loader/loader.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/link_keyword_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/meta/talent_config.h"
#include "config/tables/stage_events/actor_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "config/types/actor_state.h"
#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "meta_ui/home/class_view/container_hero_info.h"
#include "meta_ui/shop/popups/shop_text_keys.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/assets/resources.h"
#include "platform/enums/enum.h"
#include "platform/localization/localization_store.h"
#include "platform/ui/text_assets.h"
#include "run/entities/selection/selection_token.h"
#include "run_ui/popups/item_information/container_item_type.h"
#include "widgets/effect_element.h"
#include "widgets/ui_utils.h"

namespace clawrun {

namespace {

// The consumable keyword the information popups add to every consumable item.
constexpr int32_t kConsumableKeyword = 501;

// The actors' rows straight from their table (the loader keeps no actor table).
std::vector<int32_t> ActorIds(bool& ok) {
    // Read from the main asset store's root on disk, so this table is checked even though the
    // loader's set has no member for it.
    const auto path = platform::FileAssetStore::Main().Root() / "Configuration" / "Actor.csv";
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    Game::Config::ActorConfig table;
    // The import is tried only when the file opened. Either failure clears the caller's flag and
    // returns no ids, so the actor loop is skipped but the check as a whole still fails.
    if (!file || table.TryImport(text.str()).IsErr()) {
        std::cout << "Actor.csv: not readable, the actors' names and portraits cannot be checked\n";
        ok = false;
        return {};
    }
    std::vector<int32_t> ids;
    for (const auto& [id, row] : table.Records()) ids.push_back(id);
    return ids;
}

}  // namespace

// Collects ids and keys first where several tables name the same one, then checks each once. The
// order of the sections matters only for the printed report; the loaded set and the catalogue are
// fetched once and reused further down.
bool CheckWidgetTexts() {
    using Game::LocalizeUtility;
    // Goes from true to false and never back. The lambdas capture it by reference and ActorIds
    // takes it by reference, so a failure in an early section survives to the return.
    bool ok = true;
    platform::LocalizationStore store(platform::FileAssetStore::Main());
    store.SetCulture(platform::LocalizationStore::kDefaultCulture);
    // The last argument says which row asked for the key. It is printed with a gap, because the
    // key alone often does not lead back to a table row.
    const auto need = [&](const std::string& table, const std::string& key, const std::string& why) {
        bool present = false;
        try {
            // The raw entry is enough here: only its existence counts, so no arguments have to be
            // supplied for its placeholders.
            present = store.GetRaw(table, key).has_value();
        } catch (const std::exception&) {
            present = true;  // there, if badly formed; the table check reports its format
        }
        if (present) return;
        std::cout << table << "#" << key << ": no \"en\" entry (" << why << ")\n";
        ok = false;
    };

    need(LocalizeUtility::RETENTION_UI, "text_survival_day", "survival day");
    for (const auto& [key, why] : Game::MetaUI::Shop::ShopTextKeys())
        need(LocalizeUtility::RETENTION_UI, key, why);
    // Each quest condition's text key is its registry key without the "quest_" prefix.
    for (const auto& row : Game::Config::kQuestKeys)
        need(LocalizeUtility::QUESTS, std::string(row.key.substr(std::string_view("quest_").size())),
             "quest condition " + std::string(row.label));
    // The class view names each hero class through its experience type.
    if (const auto classes = Game::Config::Loader::Class::Config())
        for (const auto& [id, row] : classes->Records())
            need(LocalizeUtility::RETENTION_UI, Game::MetaUI::Home::ContainerHeroInfo::ClassNameKey(id),
                 "class " + std::to_string(id));
    // The talent tooltip names each talent and describes it; a core talent's text takes its amount.
    if (const auto cores = Game::Config::Loader::Talents::CoreTalentConfig())
        for (const auto& [id, row] : cores->Records()) {
            // Shared by the header, the description and the placeholder message, so that the lines
            // about one talent can be matched up.
            const std::string why = "core talent " + std::to_string(id);
            need(LocalizeUtility::RETENTION_UI, Game::Widgets::UIUtils::FormattedStatHeader(row.statType),
                 why);
            // Kept in a variable because the same key is looked up twice: once for existence, once
            // for its text.
            const std::string des = Game::Widgets::UIUtils::FormattedStatDescription(row.statType);
            need(LocalizeUtility::RETENTION_UI, des, why);
            // Stays empty when the entry is missing or badly formed, which skips the placeholder
            // test below.
            std::optional<std::string> text;
            try {
                text = store.GetRaw(LocalizeUtility::RETENTION_UI, des);
            } catch (const std::exception&) {
                // badly formed: the table check reports its format
            }
            // A missing description was already reported by the call above, so it is not reported
            // again here. For example, "Attack up by {0}" passes, while "Attack up by 5" fails, as
            // the talent's own amount would have no place to appear.
            if (text && text->find("{0}") == std::string::npos) {
                std::cout << LocalizeUtility::RETENTION_UI << "#" << des << ": no {0} for the amount (" << why
                          << ")\n";
                ok = false;
            }
        }
    if (const auto perks = Game::Config::Loader::Talents::PerkTalentConfig())
        for (const auto& [id, row] : perks->Records()) {
            // Perk talents are keyed by the row's perkId, not by the talent id, so the talent id
            // is put in the message to find the row. Their descriptions are not tested for a
            // placeholder.
            const std::string why = "perk talent " + std::to_string(id);
            need(LocalizeUtility::RETENTION_UI, Game::Widgets::UIUtils::FormattedPerkHeader(row.perkId), why);
            need(LocalizeUtility::RETENTION_UI, Game::Widgets::UIUtils::FormattedPerkDescription(row.perkId),
                 why);
        }
    if (const auto chapters = Game::Config::Loader::Campaigns::ChapterConfig()) {
        for (const auto& [id, row] : chapters->Records())
            need(LocalizeUtility::RETENTION_UI, "chapter_name_" + std::to_string(id),
                 "chapter " + std::to_string(id));
    }

    // Seeded with the consumable keyword, so its texts are checked even if no table lists or links
    // it. Being a set, it also reports a keyword linked from many rows only once.
    std::set<int32_t> keywords{kConsumableKeyword};
    // Used again below for the passives and the enemies; when it is null those sections are
    // skipped too.
    const auto set = Game::Config::Loader::Current();
    if (set) {
        if (set->GeneralLinkKeywordConfig)
            for (const auto& [id, row] : set->GeneralLinkKeywordConfig->Records())
                if (!id.empty()) keywords.insert(id.MainId());
        // The general table is visited a second time: the loop above took its row ids, this one
        // takes the ids its rows link to. A linked id needs no row of its own to be checked.
        for (const auto& table :
             {set->ItemLinkKeywordConfig, set->PerkLinkKeywordConfig, set->CurseLinkKeywordConfig,
              set->IntentLinkKeywordConfig, set->GeneralLinkKeywordConfig}) {
            if (!table) continue;
            for (const auto& [id, row] : table->Records())
                keywords.insert(row.linkedKeys.begin(), row.linkedKeys.end());
        }
    }
    // Keyword 501, for instance, needs both "keyword_501_name" and "keyword_501_des".
    for (const int32_t id : keywords) {
        const std::string m = std::to_string(id);
        need(LocalizeUtility::KEYWORD, "keyword_" + m + "_name", "keyword " + m);
        need(LocalizeUtility::KEYWORD, "keyword_" + m + "_des", "keyword " + m);
    }

    auto& catalogue = platform::AssetCatalogue::Main();
    // The item information popup: its button and stack texts, and a label and an inline icon drawn
    // from its art row for every material and for every tag an item carries.
    for (const char* key : {"stack", "max-stack", "btn-purchase", "btn-offer", "magic-fountain-warning"})
        need(LocalizeUtility::RETENTION_UI, key, "item information popup");
    // Pairs of icon and label key. Many items share a tag, and the set keeps one check per
    // distinct pair; one icon under two labels is still two entries, since each label needs its
    // text.
    std::set<std::pair<std::string, std::string>> chips;
    const auto addChips = [&](const Game::SelectionToken& token) {
        // Asks the popup's own chip builder, so a new kind of chip it returns for these tokens is
        // covered without a change here.
        for (const auto& chip : Game::RunUI::ContainerItemType::Chips(token))
            chips.insert({chip.icon, chip.labelKey});
    };
    // A token with only the material set covers materials that no shipped item uses yet.
    for (const auto& entry : platform::EnumEntries<Game::ItemEntityMaterial>()) {
        Game::SelectionToken token;
        token.material = entry.value;
        addChips(token);
    }
    if (const auto items = Game::Config::Loader::ItemConfig())
        for (const auto& [id, row] : items->Records())
            addChips(Game::SelectionToken::FromItemConfigId(id, 1, 1, false));
    std::shared_ptr<const platform::SpriteAsset> sheet;
    try {
        if (const auto settings =
                platform::Resources::Load<platform::TextSettings>(platform::TextSettings::kPath))
            sheet = platform::Resources::Load<platform::SpriteAsset>(settings->spriteAssetPath +
                                                                     settings->defaultSpriteAsset);
    } catch (const std::exception& e) {
        // A failed load is a failure in itself. The sheet stays null, so each chip below is
        // reported as having no sprite as well.
        std::cout << "the inline sprite sheet does not load: " << e.what() << "\n";
        ok = false;
    }
    // Each chip is checked twice over: its label must have a keyword text, and its sprite must
    // exist in the sheet and come from an art row.
    for (const auto& [icon, key] : chips) {
        need(LocalizeUtility::KEYWORD, key, "item chip icon_" + icon);
        // Points into the sheet's own sprite list, which the shared pointer above keeps alive for
        // the whole loop.
        const platform::SpriteAsset::Glyph* glyph = nullptr;
        if (sheet)
            for (const auto& sprite : sheet->sprites)
                if (sprite.name == "icon_" + icon) glyph = &sprite;
        // Without a glyph there is no texture to look up, so the entry is empty and the chip falls
        // through to the message.
        const auto entry = glyph ? catalogue.Find(glyph->texture) : std::nullopt;
        // Being catalogued is not enough: the entry must also resolve to an art row. The message
        // below tells a missing sprite from one that is drawn from something else.
        if (entry && platform::AssetCatalogue::ArtOf(*entry)) continue;
        std::cout << "icon_" << icon << " (item chip): "
                  << (glyph ? "its sprite is not drawn from an art row"
                            : "no sprite of this name in the sheet")
                  << "\n";
        ok = false;
    }

    for (const int32_t actor : ActorIds(ok)) {
        need(LocalizeUtility::CHARACTER, "character_" + std::to_string(actor) + "_name",
             "actor " + std::to_string(actor));
        // Counts from 0 up to and including Angry, so an emotion numbered above Angry would not be
        // checked until this bound is moved.
        for (int32_t emotion = 0; emotion <= static_cast<int32_t>(Game::ActorState::Emotion::Angry);
             ++emotion) {
            for (const auto style : {Game::ActorState::Style::InSide, Game::ActorState::Style::OutSide}) {
                // Built by the same address function that is used for the enemy avatars below; the
                // emotion is cast back from the loop's number.
                const std::string address = Game::ResourceUtils::GetIconAvatarAddress(
                    actor, static_cast<Game::ActorState::Emotion>(emotion), style);
                // Looks the address up in the catalogue without loading the image, which keeps the
                // actor by emotion by style product cheap.
                if (catalogue.Find(address)) continue;
                std::cout << address << " (actor " << actor << "): no portrait at this address\n";
                ok = false;
            }
        }
    }
    // The effect row's icons, one per buff and debuff row, and the in-run currencies' large icons.
    const auto needIcon = [&](const std::string& address, const std::string& why) {
        if (catalogue.Find(address)) return;
        std::cout << address << " (" << why << "): no icon at this address\n";
        ok = false;
    };
    if (set) {
        for (const auto& table : {set->Passive.BuffConfig, set->Passive.DebuffConfig}) {
            if (!table) continue;
            for (const auto& [id, row] : table->Records())
                needIcon(std::string(Game::Widgets::EffectElement::ICON_PREFIX) + std::to_string(id),
                         "passive " + std::to_string(id));
        }
    }
    // The frames of the information popup's linked perks (Rare and up) and curses.
    for (const auto rarity : {Game::Rarity::Rare, Game::Rarity::Epic, Game::Rarity::Legendary})
        needIcon(Game::ResourceUtils::GetBorderPerkIconAddress(rarity, false), "perk frame");
    // Curses are asked for with the flag set and at Common only, whereas the perk frames above
    // leave it unset and span three rarities.
    needIcon(Game::ResourceUtils::GetBorderPerkIconAddress(Game::Rarity::Common, true), "curse frame");
    for (const auto currency :
         {Game::CurrencyType::Coin, Game::CurrencyType::CraftGem, Game::CurrencyType::PerkGem})
        needIcon(Game::ResourceUtils::Economy::GetIconEconomy(Game::Resource::GameCurrency(currency, 0),
                                                              Game::Size::X256),
                 "in-run currency");
    // The enemy intent popup: each enemy's name and avatar, and every intent an enemy's loop uses
    // named and described.
    if (set && set->EnemyConfig) {
        // Enemies reuse intents, so the keys are gathered first and each is checked once after the
        // loop.
        std::set<std::string> intents;
        for (const auto& [id, row] : set->EnemyConfig->Records()) {
            // Texts and avatars go by the main id, so rows that share one ask for the same
            // entries.
            const std::string m = std::to_string(id.MainId());
            need(LocalizeUtility::CHARACTER, "character_" + m + "_name", "enemy " + m);
            // Only the Normal, InSide avatar is required of an enemy, unlike the actors above,
            // which need each emotion in both styles.
            needIcon(Game::ResourceUtils::GetIconAvatarAddress(id.MainId(), Game::ActorState::Emotion::Normal,
                                                               Game::ActorState::Style::InSide),
                     "enemy " + m + " avatar");
            // A step of the loop can hold several intent keys: steps {a, b} and {a} add just a and
            // b.
            for (const auto& step : row.intentLoop) intents.insert(step.begin(), step.end());
        }
        for (const auto& key : intents) {
            need(LocalizeUtility::INTENT, "intent_" + key + "_name", "intent " + key);
            need(LocalizeUtility::INTENT, "intent_" + key + "_des", "intent " + key);
        }
    }
    return ok;
}

}  // namespace clawrun
