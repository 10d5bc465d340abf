#pragma once

#include <memory>
#include <string>

#include "accounts/support/report_type.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/report_popup_state.h"

namespace Game::RetentionLayer::Support {

class RedeemCodeService;

// The redeem-code popup's state (its screen comes with the settings screens): the service its
// send button answers through.
struct RedeemCodePopup {
    struct State final : GameSystem::IPopupState {
        explicit State(std::shared_ptr<RedeemCodeService> service_) : service(std::move(service_)) {}
        std::shared_ptr<RedeemCodeService> service;
    };
};

// Sends what the player typed into the report popup to the game server: a bug report with the
// whole-player snapshot and the game mode, or a suggestion. The call is not awaited; a failure
// is only logged, after the player has seen the toast. It is the sender the report popup's state
// carries.
class ReportService : public GameSystem::IReportService {
public:
    // Any other type is an invalid-argument error on "reportType": nothing sent, no toast.
    virtual void SendReport(ReportType reportType, const std::string& email, const std::string& description);
};

// Answers typed gift codes and opens the redeem-code popup. No code is accepted.
class RedeemCodeService : public std::enable_shared_from_this<RedeemCodeService> {
public:
    // The toast "Invalid code", whatever was typed.
    void RedeemCode(const std::string& code);
    // Popup RedeemCode with this service; not awaited.
    void OpenRedeemGiftCodePopup();
};

// The settings' "others" tab: the community page, the redeem-code popup, the credits.
class OthersService {
public:
    explicit OthersService(std::shared_ptr<RedeemCodeService> redeemCodeService)
        : _redeemCodeService(std::move(redeemCodeService)) {}

    // The community link in the system's browser; a refusal is logged.
    void OpenDiscordServer();
    void OpenRedeemGiftCodePopup();
    // The toast "Coming soon": there is no credits screen.
    void OpenCreditsPopup();

private:
    std::shared_ptr<RedeemCodeService> _redeemCodeService;
};

// The address of the community invite page: the build setting CLAWRUN_COMMUNITY_URL unless set
// otherwise.
struct CommunitySettings {
    static const std::string& CommunityUrl();
    static void SetCommunityUrl(std::string address);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::RetentionLayer::Support
