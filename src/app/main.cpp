#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/screen.h"
#include "platform/tween/pause_tween_impl.h"

namespace {

void PrintUsage() {
    std::cout << "usage: clawrun [--frames N] [--screenshot out.png] [--window]\n"
                 "  --frames N            run N frames headless at 60 Hz, then quit\n"
                 "  --screenshot out.png  draw the first screen offscreen (540 x 1080) and write it as PNG\n"
                 "  --window              open a window (needs a display); closes on quit or Escape\n";
}

// The first screen until the boot exists: the smoke layout.
constexpr const char* kFirstScreen = "layouts/smoke_screen";

}  // namespace

int main(int argc, char** argv) {
    int frames = -1;
    std::string screenshot;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        } else {
            std::cerr << "clawrun: unknown argument " << argv[i] << "\n";
            PrintUsage();
            return 2;
        }
    }

    platform::FrameLoop::InstallSignalHandlers();
    platform::InstallPauseTween();
    auto& loop = platform::FrameLoop::Main();

    if (!screenshot.empty()) {
        platform::Screen::SetSize({540, 1080});
        platform::LayoutLoader::Instantiate(kFirstScreen);
        auto target = platform::Renderer::CreateOffscreen(540, 1080);
        platform::RenderSystem::Main().SetTarget(target.get());
        loop.RunFrames(frames < 0 ? 2 : frames, 1.0 / 60.0);
        bool ok = target->SavePng(screenshot);
        platform::RenderSystem::Main().SetTarget(nullptr);
        loop.RunQuitPath();
        if (!ok) return 1;
        platform::Console::Log("clawrun: wrote " + screenshot);
        return 0;
    }

    if (window) {
        auto win = platform::Window::Open("clawrun", 540, 1080);
        if (!win) {
            std::cerr << "clawrun: no display; run headless with --frames N or --screenshot out.png\n";
            return 1;
        }
        platform::LayoutLoader::Instantiate(kFirstScreen);
        platform::RenderSystem::Main().SetTarget(&win->renderer());
        auto& input = platform::InputSystem::Main();
        for (int i = 0; (frames < 0 || i < frames) && !loop.QuitRequested(); ++i) {
            if (!win->PumpEvents(input) || input.GetKey("escape")) loop.RequestQuit();
            loop.Step(1.0 / 60.0);
            win->Present();
        }
        platform::RenderSystem::Main().SetTarget(nullptr);
        loop.RunQuitPath();
        return 0;
    }

    // Nothing is on screen yet: without --frames the loop runs one frame and quits.
    const int toRun = frames < 0 ? 1 : frames;
    for (int i = 0; i < toRun && !loop.QuitRequested(); ++i) loop.Step(1.0 / 60.0);
    loop.RunQuitPath();
    platform::Console::Log("clawrun: ran " + std::to_string(loop.FrameCount()) + " frames, quitting");
    return 0;
}
