// The loading popup through the real popup controller and the client's overlay over it.
#include "navigation/common/loading_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/static_disposer.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/loading_overlay.h"
#include "navigation/common/testing/common_popups_fixture.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/net/api_helper.h"
#include "online/net/network_status.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_game_server.h"
#include "online/testing/online_fixture.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"

namespace Game::Navigation::Common {
namespace {

using Popup::PopupIndex;

class LoadingPopupTest : public Testing::CommonPopupsFixture {
protected:
    // The popup can still be looked up after a hide, so the tests can read its final alpha and its
    // inactive object.
    LoadingPopup* Overlay() {
        LoadingPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::Loading, popup);
        return popup;
    }
    float Alpha() { return Overlay()->settings.canvasGroup->alpha(); }

    LoadingOverlay overlay;
};

TEST_F(LoadingPopupTest, ShowingTwiceLeavesOneOverlayFadedInOnce) {
    auto first = overlay.ShowAsync({});
    // The fade takes 0.15 s, about 9 steps at 60 a second. Three steps stop inside it, and the 12
    // used further on are enough to pass its end.
    Step(3);
    const float partWay = Alpha();
    EXPECT_GT(partWay, 0);
    auto second = overlay.ShowAsync({});  // only a refresh: the fade goes on
    // The second show has nothing to wait for and completes at once, while the first one's fade is
    // still running.
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    Step();
    // Setup would have put the alpha back to 0, so a value above the earlier one shows that it did
    // not run again.
    EXPECT_GT(Alpha(), partWay);
    Step(12);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // Two shows leave a single entry on the stack, which is why one hide is enough to close it.
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{PopupIndex::Loading}));
    EXPECT_TRUE(Overlay()->settings.rectContent->gameObject().activeSelf());
}

TEST_F(LoadingPopupTest, AHideDuringTheFadeInFadesOutFromWhereItStandsAndTheFirstHideCloses) {
    auto shown = overlay.ShowAsync({});
    Step(3);
    const float partWay = Alpha();
    auto hidden = overlay.HideAsync();
    Step();
    // One step after the hide the alpha is already below the value reached, so the fade-out
    // neither waits for the fade-in to finish nor jumps to 1 first.
    EXPECT_LT(Alpha(), partWay);
    // The hide kills the fade that the show was waiting for, and the show must not hang on it. The
    // check asks for completion alone and leaves open whether it ended in success or in
    // cancellation.
    EXPECT_TRUE(shown.IsCompleted());
    Step(12);
    ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // The popup's own hide turns off just this content; the check after it covers the popup's
    // whole object.
    EXPECT_FALSE(Overlay()->settings.rectContent->gameObject().activeSelf());
    EXPECT_FALSE(Overlay()->gameObject().activeSelf());
    EXPECT_TRUE(controller->StackedIndices().empty());

    auto again = overlay.HideAsync();  // not open: nothing happens
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(LoadingPopupTest, ACancelledHideLeavesTheContentOn) {
    auto shown = overlay.ShowAsync({});
    // Lets the fade-in finish, so that the hide starts from full alpha.
    Step(12);
    platform::CancellationTokenSource source;
    // Goes to the controller directly because the overlay's HideAsync takes no token and so could
    // not be cancelled.
    auto hidden = controller->HidePopupAsync(PopupIndex::Loading, source.Token());
    Step(3);
    source.Cancel();
    // An uncancelled fade-out would have ended within these steps and turned the content off.
    // Finding it still on shows that the cancellation stopped the hide before that last line.
    Step(12);
    EXPECT_TRUE(hidden.IsCanceled());
    EXPECT_TRUE(Overlay()->settings.rectContent->gameObject().activeSelf());
}

// Counts what the overlay asks of the popup port, passing it on to the real controller.
class CountingPopups final : public GameSystem::IPopupController {
public:
    explicit CountingPopups(GameSystem::IPopupController& real) : real_(real) {}
    platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state,
                                    platform::CancellationToken token) override {
        ++shows;
        return real_.ShowPopupAsync(index, std::move(state), std::move(token));
    }
    platform::Task<> HidePopupAsync(PopupIndex index, platform::CancellationToken token) override {
        ++hides;
        return real_.HidePopupAsync(index, std::move(token));
    }
    PopupIndex GetTopPopup() const override { return real_.GetTopPopup(); }
    platform::Task<> HideAllPopupAsync(platform::CancellationToken token) override {
        return real_.HideAllPopupAsync(std::move(token));
    }
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> GetPopupAsync(
        PopupIndex index, platform::CancellationToken token) override {
        return real_.GetPopupAsync(index, std::move(token));
    }
    // Raised by ShowPopupAsync and HidePopupAsync alone; a HideAllPopupAsync passes through
    // without being counted.
    int shows = 0, hides = 0;

private:
    // Not owned: the real controller has to outlive the calls made through this wrapper.
    GameSystem::IPopupController& real_;
};

// The popup fixture with the game-server client over the loopback network: real sends through
// the HTTP client to the test game server (and its account server), the overlay counted.
class LoadingPopupServerTest : public LoadingPopupTest {
protected:
    // The order matters. The base fixture creates the controller that is wrapped further down, the
    // loopback network must exist before the connection check runs over it, and the static client
    // state is reset before Initialize. The servers come before Initialize too, since it takes
    // their addresses.
    void SetUp() override {
        LoadingPopupTest::SetUp();
        network.emplace();
        Quendar::Online::NetworkStatus::ResetForTesting();
        platform::RunUntilComplete(Loop(), Quendar::Online::NetworkStatus::CheckInternetConnectionAsync({}));
        Quendar::Core::StaticDisposer::ResetForTesting();
        GClient::ResetForTesting();
        Quendar::Online::AuthenticationApi::ResetForTesting();
        accounts.emplace();
        // The game server is given a pointer to the account server, so that one is created first
        // and destroyed last.
        game.emplace(kClientId, &*accounts);
        GClient::Initialize({accounts->BaseUrl(), game->BaseUrl(), kClientId});
        counting = std::make_shared<CountingPopups>(*controller);
        // LoadingOverlay looks up the port at every call, so putting the counter there is enough
        // to have its requests counted before they reach the real controller.
        GameSystem::Port<GameSystem::IPopupController>::Install(counting);
        GClient::SetLoadingOverlay(std::make_shared<LoadingOverlay>());
    }
    // The static online state is reset first, while the loop still exists. The servers and the
    // network go after the base teardown, because a send that is still running may need them until
    // the loop ends, and they go in the reverse order of their creation.
    void TearDown() override {
        GClient::ResetForTesting();
        Quendar::Online::AuthenticationApi::ResetForTesting();
        Quendar::Online::NetworkStatus::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        LoadingPopupTest::TearDown();  // the loop's end ends any send still running
        game.reset();
        accounts.reset();
        network.reset();
    }

    using GClient = Quendar::Online::GClient;
    static constexpr const char* kClientId = "clawrun-test";
    platform::FrameLoop& Loop() { return platform::FrameLoop::Main(); }
    // Network answers take no fixed number of steps, so the tests wait for a condition and assert
    // the result.
    bool StepUntil(const std::function<bool()>& done) {
        return Quendar::Online::Testing::StepUntil(Loop(), done);
    }

    // Optional members let SetUp and TearDown decide when these live and die; as plain members
    // they would be created before the base SetUp and outlast its TearDown.
    std::optional<Quendar::Online::Testing::LoopbackNetwork> network;
    std::optional<Quendar::Online::Testing::LoopbackAccountServer> accounts;
    std::optional<Quendar::Online::Testing::LoopbackGameServer> game;
    std::shared_ptr<CountingPopups> counting;
};

TEST_F(LoadingPopupServerTest, FiveOverlappingServerCallsShowAndHideItOnce) {
    using Quendar::Online::ApiHelper;
    using Calls = std::vector<platform::Task<Quendar::Core::Resp<int32_t, ApiHelper::ResponsePtr>>>;
    auto& server = game->Server();
    // Holding the answers makes the overlap certain: no call can finish before all five have been
    // sent.
    server.HoldAnswers();
    auto ping = [](platform::CancellationToken token) {
        return ApiHelper::SendSafeAsync(GClient::Game()[Quendar::Online::GameRouteType::Ping], token);
    };
    Calls calls;
    for (int i = 0; i < 5; ++i) calls.push_back(GClient::SendRequestAsync<ApiHelper::ResponsePtr>(ping, {}));
    // Counts finished calls whatever their outcome; success is checked for each of them at the
    // end.
    auto completed = [&calls] {
        return std::count_if(calls.begin(), calls.end(), [](const auto& call) { return call.IsCompleted(); });
    };

    // All five reach the server and wait there for their answers behind the faded-in overlay.
    ASSERT_TRUE(StepUntil([&] { return server.HeldCount() == 5; }));
    // More than the 9 or so steps of the fade, so the alpha has settled at 1.
    Step(15);
    EXPECT_EQ(completed(), 0);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{PopupIndex::Loading}));

    // Four answers come back: the last pending call keeps it up.
    server.ReleaseHeld(4);
    ASSERT_TRUE(StepUntil([&] { return completed() == 4; }));
    // Gives a hide sent too early, after one of the first four answers, the time to show up in the
    // count and the alpha.
    Step(15);
    EXPECT_EQ(GClient::PendingCalls(), 1);
    EXPECT_EQ(counting->hides, 0);
    EXPECT_FLOAT_EQ(Alpha(), 1);

    // The last answer hides it; that call ends once the fade-out has.
    server.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return completed() == 5; }));
    for (const auto& call : calls) {
        ASSERT_TRUE(call.IsCompletedSuccessfully());
        EXPECT_EQ(call.Result().RespCode, 200);
        EXPECT_TRUE(call.Result().Error.IsNone());
    }
    // Five calls gave one show and one hide: the overlay is asked for when the first call starts
    // and dropped when the last one ends, and the calls between them do not reach the popup port.
    EXPECT_EQ(counting->shows, 1);
    EXPECT_EQ(counting->hides, 1);
    EXPECT_FALSE(Overlay()->gameObject().activeSelf());
    EXPECT_TRUE(controller->StackedIndices().empty());
    // Sharing one overlay does not merge the calls: the server received five separate pings.
    EXPECT_EQ(server.RequestsTo("/api/ping").size(), 5u);
    EXPECT_EQ(GClient::FreeSlots(), 5);
}

}  // namespace
}  // namespace Game::Navigation::Common
