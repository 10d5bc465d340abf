/*
 * Plays one battle in a window by hanging its own work on the battle harness's hooks: before the
 * run it points rendering and input at the surface, after each frame it presents, looks for a
 * reason to close and paces, and after the end it keeps stepping the frame loop under a result
 * panel. The hooks and the closing code share one result, whose closedBy text is both the reason
 * to report and the stop flag, empty meaning play on. Once the harness returns, the surface is
 * released, the exit code chosen, and the quit path run before the closing line is logged.
 */
#include "app/battle_window.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>
#include <utility>

#include "app/game_mode.h"
#include "platform/console.h"
#include "platform/console_notice.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render_system.h"
#include "platform/ui/text.h"
#include "run/mode/ports/loading_view_controller.h"

namespace Game::App {
namespace {

using namespace Game::App::Headless;
using Clock = std::chrono::steady_clock;

constexpr auto kWindowFrame = std::chrono::microseconds(16667);
// Over the navigation root (10), under the tooltip layer (100).
constexpr int kPanelSortingOrder = 50;

// Both anchors and the pivot sit at the centre, so position is the offset of the node's middle
// from its parent's middle; {0, 120} lies above it.
platform::GameObject* Node(const std::string& name, platform::GameObject* parent, platform::Vector2 size,
                           platform::Vector2 position) {
    platform::GameObject* node = platform::CreateUiObject(name, parent);
    auto* rect = platform::AsRect(node);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return node;
}

platform::Text* Line(platform::GameObject* parent, const std::string& name, const std::string& text, float y,
                     float fontSize) {
    auto* label = Node(name, parent, {820, 110}, {0, y})->AddComponent<platform::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(platform::TextAnchor::MiddleCenter);
    label->SetColor({1, 1, 1, 1});
    label->SetText(text);
    return label;
}

}  // namespace

BattleResultPanel::BattleResultPanel(const BattleReport& report) {
    root_ = platform::CreateUiObject("ResultPanel");
    auto* canvas = root_->AddComponent<platform::Canvas>();
    canvas->SetSortingOrder(kPanelSortingOrder);
    auto* scaler = root_->AddComponent<platform::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 2160});
    scaler->SetMatchWidthOrHeight(0);
    platform::GameObject* dim = platform::CreateUiObject("Dim", root_);
    platform::AsRect(dim)->SetAnchors({0, 0}, {1, 1});
    // With the anchors at opposite corners the size is relative to the parent, so zero stretches
    // the dimmer over the whole canvas.
    platform::AsRect(dim)->SetSizeDelta({0, 0});
    dim->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0.55f});
    platform::GameObject* window = Node("Window", root_, {900, 480}, {0, 120});
    window->AddComponent<platform::Image>()->SetColor({0.16f, 0.19f, 0.25f, 0.96f});
    const bool won = report.result == BattleResultKind::Win;
    auto* outcome = Line(window, "Outcome", report.OutcomeText(), 120, 64);
    // Only a win is green; every other result takes the red.
    outcome->SetColor(won ? platform::Color{0.55f, 0.9f, 0.45f, 1} : platform::Color{1, 0.5f, 0.42f, 1});
    Line(window, "Hero", report.HeroText(), 0, 48);
    Line(window, "Leave", "Escape or close the window to quit", -150, 34)->SetColor({0.75f, 0.78f, 0.85f, 1});
}

BattleResultPanel::~BattleResultPanel() {
    // The root may have been destroyed before the panel, so it is checked first.
    if (platform::IsAlive(root_)) platform::GameObject::Destroy(root_);
}

namespace {

// The first reason to close the window this frame, empty for none.
std::string CloseReason(BattleWindowSurface& surface, int64_t frames, int64_t limit) {
    // Events are pumped before the key is read, so an Escape that arrives this frame counts at
    // once. When several reasons meet, the earlier check names the close.
    auto& input = platform::InputSystem::Main();
    if (!surface.PumpEvents(input)) return "the window's close";
    if (input.GetKey("escape")) return "Escape";
    if (const int signal = platform::FrameLoop::QuitSignal(); signal != 0)
        return signal == SIGINT    ? "SIGINT"
               : signal == SIGTERM ? "SIGTERM"
                                   : "signal " + std::to_string(signal);
    if (limit >= 0 && frames >= limit) return "--frames " + std::to_string(limit);
    return {};
}

}  // namespace

BattleWindowResult PlayBattleInWindow(BattleWindowSurface& surface, BattleWindowRun run) {
    BattleWindowResult result;
    BattleOptions options = std::move(run.battle);
    // A person plays: no still state or length of play ends the battle.
    options.stuckEnds = false;
    const bool realClock = !run.frameSeconds;
    auto last = Clock::now();
    // On the real clock a step is the time since the previous call, so the sleep in pace is part
    // of the next step and game time keeps up with real time.
    auto frameSeconds = [&] {
        if (!realClock) return run.frameSeconds();
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        return seconds;
    };
    // Sleeps only for what is left since the step was measured: after 5 ms of work, about 11.7 ms.
    // A frame that overran goes on at once.
    auto pace = [&] {
        if (!realClock) return;
        const auto spent = Clock::now() - last;
        if (spent < kWindowFrame) std::this_thread::sleep_for(kWindowFrame - spent);
    };
    platform::Subscription inputManager;
    // Copied before the hook is replaced, since the new one captures by reference and would
    // otherwise call itself.
    const auto beforeRun = options.beforeRun;
    options.beforeRun = [&](BaseGameplayModeData& data) {
        if (beforeRun) beforeRun(data);
        platform::RenderSystem::Main().SetTarget(&surface.Target());
        inputManager = StartInputManager(platform::FrameLoop::Main());
        // Restarted here so that the time spent on set-up does not land in the first step.
        last = Clock::now();
    };
    options.frameSeconds = frameSeconds;
    // There is no main menu behind the window's battle: the in-run settings' Quit asks for it, and
    // that request closes the window (the scene's own loading screen would unload the battle from
    // under its frame loop).
    auto menuRequests = std::make_shared<RecordingLoadingViewController>();
    // Set on the first frame's call, so a run that never reached a frame has nothing to uninstall
    // afterwards.
    bool requestsTaken = false;
    const auto afterFrame = options.afterFrame;
    options.afterFrame = [&](const BattleFrame& frame) {
        if (!requestsTaken) {
            LoadingViewController::Install(menuRequests);
            requestsTaken = true;
        }
        // The caller's hook goes first, and a frame it stops on is neither presented nor counted.
        if (afterFrame && !afterFrame(frame)) {
            if (result.closedBy.empty()) result.closedBy = "the caller";
            return false;
        }
        if (!menuRequests->calls.empty()) {
            result.closedBy = "a request for the main menu";
            return false;
        }
        if (frame.ended) return true;
        // Counted before the close check, so a limit of 3 closes once the third frame has been
        // presented.
        ++result.frames;
        surface.Present();
        result.closedBy = CloseReason(surface, result.frames, run.frames);
        pace();
        return result.closedBy.empty();
    };
    // The ended battle stays on screen under its result until the player leaves.
    options.afterEnd = [&](const BattleReport& report) {
        std::cout << report.ResultLine() << std::endl;
        // A battle that was closed early gets no panel, only its result line.
        if (!result.closedBy.empty()) return;
        const BattleResultPanel panel(report);
        auto& loop = platform::FrameLoop::Main();
        while (result.closedBy.empty()) {
            // The frame count carries on from the battle: with a limit of 100 and 80 frames
            // played, the panel gets 20.
            loop.Step(frameSeconds());
            ++result.frames;
            ++result.panelFrames;
            surface.Present();
            result.closedBy = CloseReason(surface, result.frames, run.frames);
            pace();
        }
    };
    // The hooks hold references to this function's locals, which therefore have to outlive the
    // call.
    result.report = BattleHarness::Play(options);
    if (requestsTaken) LoadingViewController::Uninstall();
    inputManager = {};
    // The renderer belongs to the caller's surface, so the render system must not keep pointing at
    // it after the return.
    platform::RenderSystem::Main().SetTarget(nullptr);
    if (result.report.result == BattleResultKind::SetupFailed) {
        std::cerr << "clawrun: " << result.report.error << "\n";
        result.code = 1;
    } else if (result.report.stuckNow) {
        result.code = 3;
    }
    // The saves are flushed before the window says it closed.
    platform::FrameLoop::Main().RunQuitPath();
    platform::Console::Info("clawrun: window closed after " + std::to_string(result.frames) + " frames (" +
                            (result.closedBy.empty() ? std::string("the battle's end") : result.closedBy) +
                            ")");
    return result;
}

}  // namespace Game::App
