/*
 * Builds each layout in the asset catalogue once, without opening a window, to find those that the
 * game's component readers cannot build or bind. One function fills the reader registry; the next
 * calls it, then instantiates and destroys the catalogued layouts in turn and makes a line of text
 * from each exception; the last prints those lines and reduces them to a yes or no. The
 * registrations are shared by the whole process, so other code that instantiates layouts, such as
 * the loading command, uses the same function before it builds its first one.
 */
#include "app/layout_check.h"

#include <exception>
#include <iostream>

#include "accounts/screens/account_screens_layout_readers.h"
#include "boot/boot_layout_readers.h"
#include "boot/gameplay_entry_point.h"
#include "boot/world/battle_scene_layout_readers.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "combat_presentation/board/board_layout_readers.h"
#include "combat_presentation/effects/effects_layout_readers.h"
#include "combat_presentation/hud/hud_layout_readers.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/ascension/ascension_layout_readers.h"
#include "meta_ui/class_progression/class_progression_layout_readers.h"
#include "meta_ui/equipment/selection/selection_layout_readers.h"
#include "meta_ui/equipment/view/equipment_view_layout_readers.h"
#include "meta_ui/home/campaign/campaign_layout_readers.h"
#include "meta_ui/home/class_view/class_view_layout_readers.h"
#include "meta_ui/home/drawer/drawer_layout_readers.h"
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "meta_ui/home/settings/home_settings_layout_readers.h"
#include "meta_ui/home/title/title_layout_readers.h"
#include "meta_ui/profile/profile_layout_readers.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/rewards/campaign/campaign_rewards_layout_readers.h"
#include "meta_ui/rewards/mail/mail_layout_readers.h"
#include "meta_ui/rewards/power_toast/power_toast_layout_readers.h"
#include "meta_ui/rewards/privilege_cards/privilege_cards_layout_readers.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_layout_readers.h"
#include "meta_ui/shop/caches/cache_layout_readers.h"
#include "meta_ui/shop/view/shop_layout_readers.h"
#include "meta_ui/talents/talents_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "run_ui/popups/character_status/character_status_layout_readers.h"
#include "run_ui/popups/enemy_intent/enemy_intent_layout_readers.h"
#include "run_ui/popups/inventory/inventory_layout_readers.h"
#include "run_ui/popups/item_information/item_information_layout_readers.h"
#include "run_ui/popups/run_result/run_result_layout_readers.h"
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"
#include "run_ui/run_ui_layout_readers.h"
#include "run_ui/stage_event/stage_event_layout_readers.h"
#include "stage_event_ui/stage_event_ui_layout_readers.h"
#include "tutorial/overlay/overlay_layout_readers.h"
#include "widgets/base/widgets_base_layout_readers.h"
#include "widgets/widgets_layout_readers.h"

namespace clawrun {

// The calls take no arguments and return nothing: they act on registrations held outside this
// function, so it has to run before the first layout is instantiated. A component type that no
// reader covers makes its layout fail to build, so a new target with components in layouts needs a
// line here.
void RegisterAllLayoutReaders() {
    // One call per target that places components in layouts.
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Game::RegisterClawMachineLayoutReaders();
    Game::Navigation::RegisterNavigationLayoutReaders();
    Game::Navigation::Common::RegisterCommonLayoutReaders();
    Game::Widgets::RegisterWidgetsBaseLayoutReaders();
    Game::Widgets::RegisterWidgetsLayoutReaders();
    Game::MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Game::MetaUI::Home::RegisterMainMenuLayoutReaders();
    Game::MetaUI::Home::RegisterCampaignLayoutReaders();
    Game::MetaUI::Home::Drawers::RegisterDrawerLayoutReaders();
    Game::MetaUI::Home::HomeSettings::RegisterHomeSettingsLayoutReaders();
    Game::Accounts::Screens::RegisterAccountScreensLayoutReaders();
    Game::Frontend::UI::View::Authentications::RegisterTitleLayoutReaders();
    Game::Frontend::UI::View::Equipments::RegisterEquipmentViewLayoutReaders();
    Game::MetaUI::Home::RegisterClassViewLayoutReaders();
    Game::Frontend::UI::View::TalentTrees::RegisterTalentsLayoutReaders();
    Game::Frontend::UI::Popup::ClassProgressionReward::RegisterClassProgressionLayoutReaders();
    Game::MetaUI::Profile::RegisterProfileLayoutReaders();
    Game::Frontend::UI::Popup::SelectionEquipment::RegisterSelectionEquipmentLayoutReaders();
    Game::Frontend::UI::View::AscendEquipment::RegisterAscensionLayoutReaders();
    Game::Frontend::UI::Popup::RegisterAnnouncementsLayoutReaders();
    Game::Frontend::UI::Popup::RegisterMailLayoutReaders();
    Game::Frontend::UI::Popup::RegisterCampaignRewardsLayoutReaders();
    Game::Frontend::UI::Popup::SevenDays::RegisterSevenDayQuestLayoutReaders();
    Game::Frontend::UI::Popup::RegisterPrivilegeCardsLayoutReaders();
    Game::Frontend::UI::Popup::RegisterPowerToastLayoutReaders();
    Game::MetaUI::Shop::RegisterShopLayoutReaders();
    Game::MetaUI::Shop::RegisterCacheLayoutReaders();
    Game::Hud::RegisterHudLayoutReaders();
    Game::Board::RegisterBoardLayoutReaders();
    Game::Effects::RegisterEffectsLayoutReaders();
    Game::Boot::World::RegisterBattleSceneLayoutReaders();
    Game::RunUI::RegisterRunUiLayoutReaders();
    Game::RunUI::RegisterTooltipsLayoutReaders();
    Game::RunUI::RegisterItemInformationLayoutReaders();
    Game::RunUI::RegisterInventoryLayoutReaders();
    Game::RunUI::RegisterRunResultLayoutReaders();
    Game::RunUI::RegisterEnemyIntentLayoutReaders();
    Game::RunUI::RegisterCharacterStatusLayoutReaders();
    Game::RunUI::RegisterStageEventLayoutReaders();
    Game::Boot::RegisterBootLayoutReaders();
    // Boot takes two calls: the entry point's reader is declared with the entry point itself, not
    // among the other boot readers.
    Game::Boot::RegisterGameplayEntryPointLayoutReader();
    Game::StageEventPopups::RegisterStageEventUiLayoutReaders();
    Game::Tutorial::RegisterOverlayLayoutReaders();
}

// Collects instead of stopping: the result follows the order in which the catalogue lists its
// layouts, and is empty when all of them build.
std::vector<std::string> CataloguedLayoutFaults() {
    // Callers need no registration of their own. Without this step a sound layout would be
    // reported merely because its components had no reader yet.
    RegisterAllLayoutReaders();
    std::vector<std::string> faults;
    for (const auto& entry : platform::AssetCatalogue::Main().EntriesOfType("layout")) {
        // The try sits inside the loop so that one broken layout does not hide those after it.
        // Only exceptions derived from std::exception become faults; a thrown value of another
        // type leaves the function.
        try {
            platform::GameObject* made = platform::LayoutLoader::Instantiate(entry.address);
            // Reached only when the build succeeded. The object was made just to prove that it can
            // be, and removing it keeps the layouts from piling up during the loop.
            platform::GameObject::Destroy(made);
        } catch (const std::exception& e) {
            // The address goes in front because the exception's text need not name the layout:
            // "layouts/test_unknown" gives a line that starts "layouts/test_unknown: ".
            faults.push_back(entry.address + ": " + e.what());
        }
    }
    return faults;
}

// The faults go to standard output and the result only says whether there were any, so a catalogue
// without layouts also gives true.
bool CheckCataloguedLayouts() {
    const auto faults = CataloguedLayoutFaults();
    for (const auto& fault : faults) std::cout << fault << "\n";
    return faults.empty();
}

}  // namespace clawrun
