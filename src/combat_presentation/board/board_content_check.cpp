/*
 * Gathers the asset addresses that the loaded tables lead to and turns the ones that do not
 * resolve into readable fault lines. BoardContentAddresses reads the intent, enemy and chapter
 * tables from the loader; CheckBoardContentAddresses puts that list to the sprite check and then
 * looks up the enemy template. The tables have to be installed first: a table the loader does not
 * have adds no addresses, and so no faults either.
 */
#include "combat_presentation/board/board_content_check.h"

#include <exception>
#include <set>
#include <type_traits>

#include "combat_presentation/board/board.h"
#include "config/loader/loader.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/enemy_intent_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/ui/sprite_loader.h"

namespace Game::Board {

std::vector<std::string> BoardContentAddresses() {
    std::vector<std::string> out;
    std::set<std::string> seen;
    auto add = [&](std::string address) {
        // The set decides whether an address is new while the vector keeps first-seen order, so
        // two intents sharing an icon give one entry. The insert copies the string, which leaves
        // the original free to be moved.
        if (seen.insert(address).second) out.push_back(std::move(address));
    };
    if (auto intents = Config::Loader::EnemyIntentConfig())
        for (const auto& [id, intent] : intents->Records())
            if (!intent.icon.empty()) add(intent.icon);
    if (auto enemies = Config::Loader::EnemyConfig())
        for (const auto& [id, enemy] : enemies->Records())
            add(ResourceUtils::GetEnemyCharacterImageAddress(id));
    if (auto chapters = Config::Loader::Campaigns::ChapterConfig())
        for (const auto& [id, chapter] : chapters->Records())
            add(ResourceUtils::GetBackgroundChapterAddress(id));
    return out;
}

std::vector<std::string> CheckBoardContentAddresses() {
    std::vector<std::string> faults;
    auto& catalogue = platform::AssetCatalogue::Main();
    for (const auto& address : BoardContentAddresses())
        if (auto fault = platform::SpriteAddressFault(address); !fault.empty())
            faults.push_back(address + ": " + fault);
    const auto view = catalogue.Find(Board::kEnemyTemplate);
    if (!view || view->type != "layout") faults.push_back(std::string(Board::kEnemyTemplate) + ": no layout");
    return faults;
}

}  // namespace Game::Board
