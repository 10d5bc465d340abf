/*
 * Draws three network dialogs one above the other, each in a third of the page. Every dialog is
 * first requested through NetRespUI against a recording popup controller, which yields the state
 * it would open with. That state is then handed to a popup made from the common popup layout.
 * Capturing and drawing are separate passes: all three states exist before the canvas is made.
 */
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/common_popup.h"
#include "online/ui/net_resp_ui.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tween/tween_manager.h"
#include "run/mode/ports/common_popup.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"

namespace Game::App::Gallery {
namespace NetworkPage {
namespace {

using nlohmann::json;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

constexpr int kWidth = 540, kHeight = 1080;
constexpr double kFrame = 1.0 / 60;

// The dialog state a network popup opens with: the popup is run on a recording controller and
// answered at once, so nothing is left waiting.
std::shared_ptr<Game::CommonPopup::State> StateOf(
    const std::function<platform::Task<>(platform::CancellationToken)>& show,
    Game::CommonPopup::Click answer) {
    // Each call installs its own new recorder, so LastShown can't return a dialog left from an
    // earlier call.
    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    Popups::Install(popups);
    auto shown = show({});
    auto& loop = platform::FrameLoop::Main();
    // The request may need some frames before it reaches the controller. The loop stops at the
    // first recorded dialog and gives up after ten frames.
    for (int i = 0; i < 10 && !Game::CommonPopup::LastShown(*popups); ++i) loop.RunFrames(1, kFrame);
    auto state = Game::CommonPopup::LastShown(*popups);
    if (!state)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "a network popup showed no dialog");
    // The click has to come before the wait below, because the request completes only once its
    // dialog is answered. The state was already picked up above, and the shared pointer keeps it
    // alive after the recorder is gone.
    Game::CommonPopup::ClickLast(*popups, answer);
    platform::RunUntilComplete(loop, shown, kFrame);
    Popups::Uninstall();
    return state;
}

void DialogIn(platform::GameObject* root, int third, std::shared_ptr<Game::CommonPopup::State> state) {
    // Anchors count from the bottom while thirds count from the top, hence the subtraction. Third
    // 0 spans 2/3 to 1, and third 2 spans 0 to 1/3.
    const float y1 = 1 - third / 3.0f, y0 = 1 - (third + 1) / 3.0f;
    const json node = {{"name", "Third" + std::to_string(third)},
                       {"rect", {{"anchorMin", {0, y0}}, {"anchorMax", {1, y1}}, {"size", {0, 0}}}}};
    platform::GameObject* region = platform::LayoutLoader::Build(node.dump(), root, "gallery/network");
    platform::GameObject* made = platform::LayoutLoader::Instantiate("layouts/popups/common_popup", region);
    auto* dialog = made->GetComponent<Navigation::Common::CommonPopup>();
    // The popup is initialised, given its state and then shown, in that order, so the content is
    // there before the show motion starts.
    auto init = dialog->InitializeAsync({});
    auto setup = dialog->SetupAsync(std::move(state), {});
    auto shown = dialog->ShowAsync({});
    // Twenty frames are a third of a second; a show that takes longer fails the page.
    platform::FrameLoop::Main().RunFrames(20, kFrame);
    if (!shown.IsCompleted())
        platform::Throw(platform::ExceptionKind::Timeout, "the common popup's show did not finish");
}

platform::GameObject* BuildNetworkPopups() {
    // Needed before DialogIn, whose layouts are built with these readers.
    Widgets::RegisterControlLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    using Quendar::Online::NetRespUI;
    using Click = Game::CommonPopup::Click;
    // Accept is the answer for all three. It only lets the request finish and has no part in what
    // is drawn, since DialogIn never clicks.
    const auto offline = StateOf([](auto t) { return NetRespUI::NoInternetAsync(t); }, Click::Accept);
    const auto conflict = StateOf(
        [](auto t) {
            return NetRespUI::ConfirmOverrideSaveConflictAsync(
                "The cloud holds a save made on another device. Override it with this one?", t);
        },
        Click::Accept);
    const auto server = StateOf(
        [](auto t) {
            return NetRespUI::GameServerError(
                Quendar::Core::ErrorResponse(500, "The game server could not be reached. Please try again."),
                t);
        },
        Click::Accept);
    platform::GameObject* root = PageCanvas("NetworkPopupsPage", "#3A4A5CFF");
    DialogIn(root, 0, offline);
    DialogIn(root, 1, conflict);
    DialogIn(root, 2, server);
    // Comes after the last dialog, since it ends the tweens of all three at once.
    platform::TweenManager::Main().KillAll(false);
    return root;
}

}  // namespace
}  // namespace NetworkPage

GalleryPage NetworkPopupsPage() {
    return {"network_popups", NetworkPage::kWidth, NetworkPage::kHeight, NetworkPage::BuildNetworkPopups};
}

}  // namespace Game::App::Gallery
