// The support services on the loopback game server: what reaches the server, what the player is
// told, and what is only logged.
#include "accounts/support/support_services.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/persistence/save_operations.h"
#include "accounts/support/testing/support_fixture.h"
#include "meta/progression/game_modes_api.h"
#include "online/testing/loopback_game_server.h"
#include "platform/console.h"
#include "platform/exception.h"

namespace Game::RetentionLayer::Support {
namespace {

using Form = std::map<std::string, std::string>;
using Quendar::Online::Testing::LoopbackGameServer;

class SupportServicesTest : public Testing::SupportFixture {
protected:
    // The game mode is global, so it is reset here; otherwise the Tower mode set by one test would
    // reach the next one, which may expect "None".
    void TearDown() override {
        GameModes::API::ResetForTesting();
        SupportFixture::TearDown();
    }
};

TEST_F(SupportServicesTest, AnEmptyBugReportIsSentWithTheSnapshotAndTheModeAndToastedAtOnce) {
    HoldGuestSession();
    ReportService service;
    service.SendReport(ReportType::Bug, "", "");
    // No frame has run since SendReport, so the toast cannot have waited for an answer.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Bug: : "}) << "before the server answers";
    RunUntil([&] { return game_.Reports().size() == 1; });
    ASSERT_EQ(game_.Reports().size(), 1u);
    // A copy, because the snapshot field is erased from it below.
    Form form = game_.Reports()[0];
    const auto snapshot = LoopbackGameServer::Inflate(form["game_data"]);
    ASSERT_TRUE(snapshot.has_value()) << form["game_data"];
    // Compared with a snapshot taken now, which holds as long as nothing in this test changes the
    // save after the send.
    EXPECT_EQ(*snapshot, ::Game::Accounts::SaveOperations::GetSerializedSaveData());
    // With the large field gone, the rest is compared as a whole map, so an extra or missing field
    // fails as well as a wrong value.
    form.erase("game_data");
    EXPECT_EQ(form, (Form{{"email", ""}, {"description", ""}, {"logs", ""}, {"mode", "None"}}));

    // The same service sends again, which shows that the mode is read at each send: "None" before,
    // "Tower" now.
    GameModes::API::SetGameMode(GameModes::GameMode::Tower);
    service.SendReport(ReportType::Bug, "me@example.com", "stuck");
    RunUntil([&] { return game_.Reports().size() == 2; });
    ASSERT_EQ(game_.Reports().size(), 2u);
    EXPECT_EQ(game_.Reports()[1].at("mode"), "Tower");
    EXPECT_TRUE(game_.Suggestions().empty());
}

TEST_F(SupportServicesTest, ASuggestionSendsTwoFieldsAndAnUnknownTypeSendsAndShowsNothing) {
    HoldGuestSession();
    ReportService service;
    service.SendReport(ReportType::Suggestion, "me@example.com", "more claws");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Suggestion: me@example.com: more claws"});
    RunUntil([&] { return game_.Suggestions().size() == 1; });
    ASSERT_EQ(game_.Suggestions().size(), 1u);
    EXPECT_EQ(game_.Suggestions()[0], (Form{{"email", "me@example.com"}, {"description", "more claws"}}));

    // Cleared so that the check for no toasts below concerns the unknown type alone.
    toasts->shown.clear();
    try {
        // 7 fits the enum's uint8_t but names no report type, so the switch falls to its default.
        service.SendReport(static_cast<ReportType>(7), "me@example.com", "x");
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
        EXPECT_NE(std::string(e.what()).find("reportType"), std::string::npos) << e.what();
    }
    // Five frames, about 0.08 s of loop time, give a request sent by mistake a chance to arrive.
    // The one suggestion still counted afterwards is the valid one from above.
    Loop().RunFrames(5, 1.0 / 60);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(game_.Suggestions().size(), 1u);
    EXPECT_TRUE(game_.Reports().empty());
}

TEST_F(SupportServicesTest, AFailedSendIsOnlyLoggedAfterTheToast) {
    struct Case {
        const char* name;
        bool serverDown;
    };
    for (const Case& c : {Case{"a 500 answer", false}, Case{"no server", true}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each pass takes the fixture down and builds
        // it anew. The last one built is left for the framework's own TearDown.
        TearDown();
        SetUp();
        HoldGuestSession();
        // Two ways to fail: the server answers with a code other than 200, or there is no server
        // to answer.
        if (c.serverDown)
            GoOffline();
        else
            game_.Server().Script("POST", "/api/suggestion", {500, {}, R"({"code":500,"message":"down"})"});
        // Created after the set-up and inside the loop, so it counts only what this case logs.
        platform::ConsoleCapture console;
        // The service is a temporary that is gone at the end of this statement, so the send has to
        // finish without it.
        ReportService().SendReport(ReportType::Suggestion, "a", "b");
        // Either level counts, since a refused answer is logged as a warning while an error thrown
        // by the send may be logged as an exception.
        const auto logged = [&] {
            return console.Count(platform::ConsoleLevel::Warning) +
                       console.Count(platform::ConsoleLevel::Exception) >=
                   1;
        };
        RunUntil(logged);
        // Asked again after the wait, so a wait that ended without a log entry fails the test.
        EXPECT_TRUE(logged());
        EXPECT_EQ(Toasts(), std::vector<std::string>{"Suggestion: a: b"});
        EXPECT_TRUE(game_.Suggestions().empty());
    }
}

TEST_F(SupportServicesTest, EveryCodeIsInvalidAndTheOthersTabOpensTheRedeemPopupTheCommunityAndNoCredits) {
    // Held by a shared_ptr because opening the popup calls shared_from_this.
    auto redeem = std::make_shared<RedeemCodeService>();
    // An empty code, a plausible one and a blank one all take the same path.
    for (const char* code : {"", "GIFT2025", "   "}) redeem->RedeemCode(code);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Invalid code", "Invalid code", "Invalid code"}));

    OthersService others(redeem);
    others.OpenRedeemGiftCodePopup();
    // The popup is opened by a task nobody awaits, so it gets a frame before the record is read.
    Loop().RunFrames(1, 1.0 / 60);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::RedeemCode);
    const auto state = popups->LastState<RedeemCodePopup::State>(GameSystem::PopupIndex::RedeemCode);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->service, redeem) << "the same service";

    toasts->shown.clear();
    others.OpenCreditsPopup();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Coming soon"});

    others.OpenDiscordServer();
    EXPECT_EQ(browser->opened, std::vector<std::string>{CommunitySettings::CommunityUrl()});
    // A community setting that is not an https address opens nothing and is logged.
    CommunitySettings::SetCommunityUrl("file:///etc/passwd");
    // Capturing starts here, so the single warning expected below comes from the second call.
    platform::ConsoleCapture console;
    others.OpenDiscordServer();
    // Still the one address from the first call: the refused one was not added.
    EXPECT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Warning), 1u);
}

}  // namespace
}  // namespace Game::RetentionLayer::Support
