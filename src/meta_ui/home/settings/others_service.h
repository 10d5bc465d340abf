#pragma once

namespace Game::MetaUI::Home::HomeSettings {

// The Others tab's three entries: the community link, the gift-code popup and the credits.
class IOthersService {
public:
    virtual ~IOthersService() = default;
    virtual void OpenDiscordServer() = 0;
    virtual void OpenRedeemGiftCodePopup() = 0;
    virtual void OpenCreditsPopup() = 0;
};

// Until the support services land behind the tab: every entry toasts "Coming soon".
class ComingSoonOthersService final : public IOthersService {
public:
    void OpenDiscordServer() override;
    void OpenRedeemGiftCodePopup() override;
    void OpenCreditsPopup() override;
};

}  // namespace Game::MetaUI::Home::HomeSettings
