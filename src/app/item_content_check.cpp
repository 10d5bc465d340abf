/*
 * Two content checks that print each fault on its own line to stdout and return true only when
 * there is none. One tests the loaded item table's logic keys; the other gathers address faults
 * from several modules, then lists the sprites the screens use and has the whole list tested for
 * art in one call.
 */
#include "app/item_content_check.h"

#include <iostream>
#include <utility>

#include "claw_machine/items/item_key_check.h"
#include "claw_machine/machine/content_address_check.h"
#include "combat_presentation/board/board_content_check.h"
#include "combat_presentation/effects/effects_content_check.h"
#include "combat_presentation/hud/hud_content_check.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "kit/addresses/art_coverage_check.h"
#include "meta_ui/home/campaign/campaign_content_check.h"
#include "meta_ui/shop/caches/cache_content_check.h"
#include "run_ui/stage_event/stage_event_content.h"
#include "stage_event_ui/item_result_popup.h"
#include "stage_events/contract/stage_event_table.h"
#include "widgets/economy_content_check.h"
#include "widgets/item_widget_content_check.h"

namespace clawrun {

bool CheckItemLogicKeys() {
    const auto items = Game::Config::Loader::ItemConfig();
    // Reads the table the loader already holds and loads nothing itself, so the tables have to be
    // loaded before this call. A missing table fails the check, as otherwise it would pass with
    // nothing tested.
    if (!items) {
        std::cout << "Item.csv: not loaded, its logic keys cannot be checked\n";
        return false;
    }
    const auto faults = Game::ClawMachine::CheckItemKeys(*items);
    for (const auto& fault : faults) std::cout << fault << "\n";
    return faults.empty();
}

bool CheckContentAddresses() {
    // Every module's faults are collected before any is printed or returned on, so one run shows
    // them all instead of stopping at the first module that has some.
    auto faults = Game::CheckContentAddresses();
    for (auto& fault : Game::Hud::CheckHudContentAddresses()) faults.push_back(std::move(fault));
    for (auto& fault : Game::Board::CheckBoardContentAddresses()) faults.push_back(std::move(fault));
    for (auto& fault : Game::Widgets::CheckItemWidgetContent()) faults.push_back(std::move(fault));
    for (auto& fault : Game::Effects::CheckEffectTemplates()) faults.push_back(std::move(fault));
    for (auto& fault : Game::StageEventPopups::ItemResultPopup::ContentFaults())
        faults.push_back(std::move(fault));
    for (auto& fault : Game::MetaUI::Shop::CacheContentFaults()) faults.push_back(std::move(fault));
    // The HUD's and the board's sprites are drawn from the art map too.
    std::vector<Game::ArtNeed> screens;
    for (auto& address : Game::Hud::HudContentAddresses()) screens.push_back({address, "the battle HUD", {}});
    for (auto& address : Game::Board::BoardContentAddresses())
        screens.push_back({address, "the enemy board", {}});
    for (auto& address : Game::Widgets::EconomyContentAddresses())
        screens.push_back({address, "the resource grid and the equipment cards", {}});
    for (auto& address : Game::MetaUI::Home::CampaignContentAddresses())
        screens.push_back({address, "the campaign view", {}});
    for (auto& address : Game::MetaUI::Shop::CacheContentAddresses())
        screens.push_back({address, "the storage and the cache popup", {}});
    for (auto& address : Game::StageEventPopups::ItemResultPopup::StyleSprites())
        screens.push_back({address, "the item result popup", {}});
    std::vector<Game::StageEventType> events;
    // The events come from the stage-event table, so a row added there is covered without a change
    // here; None rows are left out before the screen is asked for its addresses.
    for (const auto& row : Game::Gameplay::StageEvents::kStageEventTable)
        if (row.type != Game::StageEventType::None) events.push_back(row.type);
    for (auto& address : Game::RunUI::StageEventScreenAddresses(events))
        screens.push_back({address, "the stage-event screen", {}});
    // Has to follow the last push into `screens`: an address added after this call would go
    // untested.
    for (auto& fault : Game::CheckArtCoverage(screens)) faults.push_back(std::move(fault));
    for (const auto& fault : faults) std::cout << fault << "\n";
    return faults.empty();
}

}  // namespace clawrun
