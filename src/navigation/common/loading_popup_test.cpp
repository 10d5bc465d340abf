// The loading popup through the real popup controller and the client's overlay over it.
#include "navigation/common/loading_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/singletons/static_disposer.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/loading_overlay.h"
#include "navigation/common/testing/common_popups_fixture.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/completion_source.h"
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
    Step(3);
    const float partWay = Alpha();
    EXPECT_GT(partWay, 0);
    auto second = overlay.ShowAsync({});  // only a refresh: the fade goes on
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    Step();
    EXPECT_GT(Alpha(), partWay);
    Step(12);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{PopupIndex::Loading}));
    EXPECT_TRUE(Overlay()->settings.rectContent->gameObject().activeSelf());
}

TEST_F(LoadingPopupTest, AHideDuringTheFadeInFadesOutFromWhereItStandsAndTheFirstHideCloses) {
    auto shown = overlay.ShowAsync({});
    Step(3);
    const float partWay = Alpha();
    auto hidden = overlay.HideAsync();
    Step();
    EXPECT_LT(Alpha(), partWay);
    EXPECT_TRUE(shown.IsCompleted());
    Step(12);
    ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(Overlay()->settings.rectContent->gameObject().activeSelf());
    EXPECT_FALSE(Overlay()->gameObject().activeSelf());
    EXPECT_TRUE(controller->StackedIndices().empty());

    auto again = overlay.HideAsync();  // not open: nothing happens
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(LoadingPopupTest, ACancelledHideLeavesTheContentOn) {
    auto shown = overlay.ShowAsync({});
    Step(12);
    platform::CancellationTokenSource source;
    auto hidden = controller->HidePopupAsync(PopupIndex::Loading, source.Token());
    Step(3);
    source.Cancel();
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
    int shows = 0, hides = 0;

private:
    GameSystem::IPopupController& real_;
};

TEST_F(LoadingPopupTest, FiveOverlappingServerCallsShowAndHideItOnce) {
    using Quendar::Online::GClient;
    using Resp = Quendar::Core::Resp<int32_t, int>;
    Quendar::Core::StaticDisposer::ResetForTesting();
    GClient::ResetForTesting();
    Quendar::Online::AuthenticationApi::ResetForTesting();
    GClient::Initialize({"http://127.0.0.1:9", "http://127.0.0.1:9", "clawrun-test"});
    auto counting = std::make_shared<CountingPopups>(*controller);
    GameSystem::Port<GameSystem::IPopupController>::Install(counting);
    GClient::SetLoadingOverlay(std::make_shared<LoadingOverlay>());

    std::vector<platform::CompletionSource<int>> gates;
    std::vector<platform::Task<Resp>> calls;
    for (int i = 0; i < 5; ++i)
        calls.push_back(GClient::SendRequestAsync<int>(
            [&gates](platform::CancellationToken) -> platform::Task<Resp> {
                platform::CompletionSource<int> gate;
                gates.push_back(gate);
                const int status = co_await gate;
                co_return Resp(status, 7, Quendar::Core::ErrorResponse::None);
            },
            {}));
    Step(15);
    ASSERT_EQ(gates.size(), 5u);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    for (auto& gate : gates) {
        gate.SetResult(200);
        Step();
    }
    Step(15);
    for (auto& call : calls) EXPECT_TRUE(call.IsCompletedSuccessfully());
    EXPECT_EQ(counting->shows, 1);
    EXPECT_EQ(counting->hides, 1);
    EXPECT_FALSE(Overlay()->gameObject().activeSelf());
    GClient::ResetForTesting();
    Quendar::Online::AuthenticationApi::ResetForTesting();
    Quendar::Core::StaticDisposer::ResetForTesting();
}

}  // namespace
}  // namespace Game::Navigation::Common
