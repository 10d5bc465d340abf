/*
 * Answers all three entries of the Others tab with the same short boxed toast through one helper;
 * no popup or link is opened and no state is kept.
 */
#include "meta_ui/home/settings/others_service.h"

#include "run/mode/ports/toast_notification.h"

namespace Game::MetaUI::Home::HomeSettings {
namespace {

void ComingSoon() {
    ToastNotification::Show(ToastNotification::State("Coming soon", 0.5f, ToastStyle::Box));
}

}  // namespace

void ComingSoonOthersService::OpenDiscordServer() {
    ComingSoon();
}

void ComingSoonOthersService::OpenRedeemGiftCodePopup() {
    ComingSoon();
}

void ComingSoonOthersService::OpenCreditsPopup() {
    ComingSoon();
}

}  // namespace Game::MetaUI::Home::HomeSettings
