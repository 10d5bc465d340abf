/*
 * Checks the support services from the outside: each test calls a service, then reads what the
 * recording doubles caught. The fixture puts those doubles behind the static ports for toasts,
 * popups and the browser, and behind the two send links, so no report leaves the process. Since
 * the ports and links are shared by the whole process, every test starts by installing them and
 * ends by resetting them. Work that finishes on the frame loop is read only after frames have been
 * run by hand.
 */
#include "meta/support/support_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/persistence/save_operations.h"
#include "core/utilities/gzip_helper.h"
#include "meta/progression/game_modes_api.h"
#include "meta/testing/wallet_fixture.h"
#include "platform/browser/system_browser.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Support {
namespace {

// The members stand in the order of the send link's string arguments, because the fixture's lambda
// fills them by position.
struct SentReport {
    std::string email, err, log, mode, gameData;
};

class SupportServicesTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        Start();
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        GameSystem::Port<GameSystem::IPopupController>::Install(popups);
        browser = std::make_shared<platform::RecordingBrowserLauncher>();
        platform::SystemBrowser::Install(browser);
        // Both lambdas hold `this`, so they must not outlive the fixture object.
        ReportService::Links::sendReportAsync = [this](std::string email, std::string err, std::string log,
                                                       std::string mode, std::string gameData,
                                                       platform::CancellationToken) -> platform::Task<> {
            reports.push_back({email, err, log, mode, gameData});
            // The task is already complete when it is returned, so a test can read the recorded
            // send right after SendReport without running a frame.
            return platform::CompletedTask();
        };
        ReportService::Links::sendSuggestionAsync = [this](std::string email, std::string text,
                                                           platform::CancellationToken) -> platform::Task<> {
            // The two texts are joined into one string, so one comparison checks both and their
            // order, as in "a|b" for email "a" and text "b".
            suggestions.push_back(email + "|" + text);
            return platform::CompletedTask();
        };
    }
    void TearDown() override {
        // The links go first: they point into this fixture, and the next test must not reach it
        // through them. The base fixture is taken down last, in the reverse of SetUp.
        ReportService::Links::ResetForTesting();
        CommunitySettings::ResetForTesting();
        GameModes::API::ResetForTesting();
        platform::SystemBrowser::ResetForTesting();
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        ToastNotification::ResetForTesting();
        WalletFixture::TearDown();
    }
    // Returns the toast texts in the order shown, and checks the duration and style of each on the
    // way. These checks do not stop the loop, so the texts are complete even when one fails.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& toast : toasts->shown) {
            EXPECT_EQ(toast.Duration, 0.5f);
            EXPECT_EQ(toast.Style, ToastStyle::Box);
            out.push_back(toast.Description);
        }
        return out;
    }

    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<platform::RecordingBrowserLauncher> browser;
    std::vector<SentReport> reports;
    std::vector<std::string> suggestions;
};

TEST_F(SupportServicesTest, ABugReportCarriesTheSnapshotAndTheModeAndAnEmptyOneIsStillSent) {
    ReportService service;
    service.SendReport(ReportType::Bug, "", "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].email, "");
    EXPECT_EQ(reports[0].err, "");
    EXPECT_EQ(reports[0].log, "");
    EXPECT_EQ(reports[0].mode, "None");
    // The snapshot is sent compressed, so it is unpacked before the comparison. The expected text
    // is serialized here, after the send, which holds only while nothing changes the save in
    // between.
    EXPECT_EQ(Quendar::Core::GzipHelper::Decompress(reports[0].gameData),
              ::Game::Accounts::SaveOperations::GetSerializedSaveData());
    // The toast joins the type, the email and the text with ": ", so two empty texts leave "Bug: :
    // ".
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Bug: : "});

    // The same service object reports "None" before this call and "Tower" after it: the mode is
    // read at each send, not when the service is built.
    GameModes::API::SetGameMode(GameModes::GameMode::Tower);
    service.SendReport(ReportType::Bug, "a@b.c", "stuck");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].mode, "Tower");
    EXPECT_EQ(reports[1].err, "stuck");
    EXPECT_TRUE(suggestions.empty());
}

TEST_F(SupportServicesTest, ASuggestionSendsTheTwoTextsAndAnUnknownTypeSendsAndShowsNothing) {
    ReportService service;
    service.SendReport(ReportType::Suggestion, "a@b.c", "more claws");
    EXPECT_EQ(suggestions, std::vector<std::string>{"a@b.c|more claws"});
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Suggestion: a@b.c: more claws"});

    toasts->shown.clear();
    try {
        // The cast makes a value that is neither of the two report types. The line after it is
        // reached only if nothing was thrown.
        service.SendReport(static_cast<ReportType>(7), "a@b.c", "x");
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
        EXPECT_NE(std::string(e.what()).find("reportType"), std::string::npos);
    }
    // No toast means the type was rejected before anything was shown. The one suggestion counted
    // below is from the first send.
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(suggestions.size(), 1u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SupportServicesTest, AFailedSendIsOnlyLoggedAfterTheToast) {
    // Replaces the fixture's link for this test. The lambda is no coroutine, so the exception
    // leaves the call itself and no task is ever returned.
    ReportService::Links::sendSuggestionAsync = [](std::string, std::string,
                                                   platform::CancellationToken) -> platform::Task<> {
        platform::Throw(platform::ExceptionKind::InvalidOperation, "server down");
    };
    platform::ConsoleCapture console;
    ReportService().SendReport(ReportType::Suggestion, "a", "b");
    // Frames are run before the log is counted, so that a failure reported from the frame loop is
    // seen too.
    platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Suggestion: a: b"});
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Exception), 1u);
}

TEST_F(SupportServicesTest, EveryCodeIsInvalidAndTheOthersTabOpensTheRedeemPopupTheCommunityAndNoCredits) {
    auto redeem = std::make_shared<RedeemCodeService>();
    // An empty, a plausible and a blank code all get the same answer.
    for (const char* code : {"", "GIFT2025", "   "}) redeem->RedeemCode(code);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Invalid code", "Invalid code", "Invalid code"}));

    OthersService others(redeem);
    others.OpenRedeemGiftCodePopup();
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::RedeemCode);
    const auto state = popups->LastState<RedeemCodePopup::State>(GameSystem::PopupIndex::RedeemCode);
    ASSERT_NE(state, nullptr);
    // Compares pointers: the popup must work on the instance given to OthersService, not on a new
    // one.
    EXPECT_EQ(state->service, redeem) << "the same service";

    toasts->shown.clear();
    others.OpenCreditsPopup();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Coming soon"});

    others.OpenDiscordServer();
    EXPECT_EQ(browser->opened, std::vector<std::string>{CommunitySettings::CommunityUrl()});
    // A community setting that is not an https address opens nothing and is logged.
    CommunitySettings::SetCommunityUrl("file:///etc/passwd");
    platform::ConsoleCapture console;
    others.OpenDiscordServer();
    // Still the one address from the first call, so the second call never reached the browser.
    EXPECT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Warning), 1u);
}

}  // namespace
}  // namespace Game::RetentionLayer::Support
