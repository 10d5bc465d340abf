#pragma once

#include <functional>
#include <memory>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/popup_controller.h"

namespace platform {
class GameObject;
}

namespace Game::Tutorial {
class TutorialsController;
}

namespace Game {
class ClawMachine;
class CombatWorld;
class IClipHandler;
struct CraneControls;
namespace Headless {
class HeadlessWorldBuilder;
}
}  // namespace Game

namespace Game::Boot::World {

// A battle's presented scene as the harness plays it (the app's scene implements it): its views,
// canvases and camera, its claw machine on the on-screen controls and its clip handler, given to
// the world builder in place of the recording ones.
class IPresentedScene {
public:
    // Takes a stand-in popup the scene shows, with the controller it is open on: whether the
    // run's player answers it (a stand-in nobody answers waits to be closed by hand).
    using StandInAnswer = std::function<bool(GameSystem::PopupIndex, std::shared_ptr<GameSystem::IPopupState>,
                                             GameSystem::IPopupController&)>;

    virtual ~IPresentedScene() = default;

    // Builds the scene's nodes; throws naming a missing layout, template or asset.
    virtual void Build() = 0;
    // Hands the builder the scene's machine, board, HUD, screens, drawing services and canvases.
    virtual void Configure(Game::Headless::HeadlessWorldBuilder& builder) = 0;
    // The clip handler the world plays on (the harness records around it).
    virtual std::shared_ptr<IClipHandler> ClipHandler() = 0;
    // Once the world is initialised, before the first battle: warms the pools, applies the speed.
    virtual platform::Task<> PrepareAsync(CombatWorld& world, platform::CancellationToken token) = 0;
    // Null until the builder made it.
    virtual ClawMachine* Machine() const = 0;
    virtual const CraneControls& Controls() const = 0;
    // The scene's root (its camera, canvases and views).
    virtual platform::GameObject* Root() const = 0;
    // Who answers the scene's stand-in popups from now on; none leaves them to a hand.
    virtual void AnswerStandInsWith(StandInAnswer answer) { (void)answer; }
    // The scene's tutorial overlay, the run's overlay while the scene lives; null for none.
    virtual Tutorial::TutorialsController* TutorialOverlay() const { return nullptr; }
};

}  // namespace Game::Boot::World
