#include "app/main_menu_start.h"

#include "meta_ui/home/campaign/campaign_view.h"
#include "meta_ui/home/drawer/drawer_links.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "meta_ui/home/main_menu/main_menu_footer.h"
#include "meta_ui/home/main_menu/main_menu_header.h"
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "meta_ui/rewards/campaign/idle_reward_operations.h"
#include "meta_ui/rewards/mail/mail_operations.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_operations.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_popup.h"
#include "meta_ui/shop/caches/storage_operations.h"
#include "meta_ui/shop/energy/energy_recharge_operations.h"
#include "meta_ui/shop/model/chapter_pack_operations.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "widgets/currency_element.h"
#include "widgets/observable_economy.h"

namespace Game::App {
namespace {

// A text without its colour tags.
std::string Plain(const platform::Text* text) {
    if (!text) return "";
    std::string out;
    bool inTag = false;
    for (char c : text->text()) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            out += c;
    }
    return out;
}

}  // namespace

MetaUI::Home::MainMenu* BuildMainMenu(const Boot::PersistentRoot& root) {
    using MetaUI::Home::MainMenu;
    if (MainMenu::IsExist()) return MainMenu::Instance();
    platform::GameObject* overlay = root.root ? root.root->FindChild("Navigation") : nullptr;
    overlay = overlay ? overlay->FindChild("Overlay") : nullptr;
    if (!overlay)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The persistent root has no Navigation/Overlay");
    platform::GameObject* made = platform::LayoutLoader::Instantiate(MetaUI::Home::kMainMenuAddress, overlay);
    // Above the views, below the popups and the toasts.
    if (platform::GameObject* views = overlay->FindChild("Views"))
        made->SetSiblingIndex(views->GetSiblingIndex() + 1);
    auto* menu = made->GetComponent<MainMenu>();
    menu->InstallAsPort();
    // The rules' campaign refreshes reach the view, loading it when needed.
    MetaUI::Home::CampaignOperations::Install();
    // The drawer's mail option opens the mailbox through its services.
    MetaUI::Home::Drawers::DrawerLinks::showMailPopup = &Frontend::UI::Popup::MailOperations::ShowMailPopup;
    // The header's energy counter opens the energy recharge popup.
    MetaUI::Home::MainMenuHeader::showEnergyRechargePopup =
        &MetaUI::Shop::EnergyRechargeOperations::ShowEnergyRechargePopup;
    // Its storage option opens the stored goods.
    MetaUI::Home::Drawers::DrawerLinks::showStoragePopup = &MetaUI::Shop::StorageOperations::ShowPopup;
    // The campaign bar's idle and chapter-clear buttons open the reward popups.
    Frontend::UI::Popup::RegisterCampaignRewardLinks();
    // Its event button opens the fifteen-day quest through the event's own opening.
    Frontend::UI::Popup::SevenDays::RegisterSevenDayQuestLinks();
    // Its privilege card button, the cards' midnight refresh and the adverts' card purchase.
    Frontend::UI::Popup::RegisterPrivilegeCardLinks();
    // Its chapter pack button opens the pack offers; an offer's end refreshes that popup.
    MetaUI::Shop::ChapterPackOperations::InstallLinks();
    return menu;
}

std::string DescribeMainMenu(const MetaUI::Home::MainMenu& menu) {
    std::string line = "main menu on tab " + platform::EnumName(menu.footer->CurrentType);
    using Views = GameSystem::Port<GameSystem::IViewController>;
    if (Views::IsInstalled() && !Views::Get().IsSameView(GameSystem::ViewIndex::Empty)) {
        try {
            line += " (view " + platform::EnumName(Views::Get().CurrentViewIndex()) + ")";
        } catch (const platform::Exception&) {
            line += " (no view)";
        }
    }
    const auto& header = *menu.header;
    if (header.playerInfoElement)
        line += ": name \"" + Plain(header.playerInfoElement->textPlayerName) + "\", " +
                Plain(header.playerInfoElement->textPlayerLevel);
    if (header.staminaElement) line += ", energy " + Plain(header.staminaElement->settings.textValue);
    const char* names[] = {"gold", "diamonds"};
    for (size_t i = 0; i < 2 && i < header.economyElements.size(); ++i)
        if (auto* element = header.economyElements[i]; element && element->currencyElement)
            line += std::string(", ") + names[i] + " " + Plain(element->currencyElement->settings.textValue);
    return line;
}

}  // namespace Game::App
