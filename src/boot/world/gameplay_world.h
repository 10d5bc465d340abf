#pragma once

#include <memory>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Component;
}

namespace Game {
class CombatWorld;
namespace Headless {
struct HeadlessWorld;
}
}  // namespace Game

namespace Game::GameSystem {
class ITutorialsController;
}

namespace Game::Boot::World {

class BattleScene;

// A run's world as the gameplay entry point's template makes it: the combat world and whatever
// keeps it alive (its scene, its views).
class IGameplayWorld {
public:
    virtual ~IGameplayWorld() = default;
    virtual CombatWorld& World() const = 0;
    // False once the world's node is gone (its scene unloaded).
    virtual bool IsAlive() const = 0;
    // Initialises the world (its Result is not examined) and readies the scene for its first battle.
    virtual platform::Task<> InitializeAsync(platform::CancellationToken token) = 0;
    // The world's nodes go with the scene being unloaded: this object only lets go of them.
    virtual void LeaveNodesToScene() = 0;
};

// The run's world on the battle scene: the same wiring as the presented battle (layout, board,
// HUD, combat screen, claw machine, clip handler) with the real stage-event screen, under the
// active scene, so it goes when that scene is unloaded.
class RunWorld final : public IGameplayWorld {
public:
    // Builds the scene and the world; throws naming a missing layout, template or asset.
    static std::unique_ptr<IGameplayWorld> Instantiate();
    ~RunWorld() override;

    CombatWorld& World() const override;
    bool IsAlive() const override;
    platform::Task<> InitializeAsync(platform::CancellationToken token) override;
    void LeaveNodesToScene() override;
    BattleScene& Scene() const noexcept { return *scene_; }

private:
    RunWorld() = default;
    // The scene's tutorial overlay stands in place of the recording stand-in while the world
    // lives; a stand-in comes back after it.
    void InstallOverlay();
    void RestoreOverlay();
    std::shared_ptr<GameSystem::ITutorialsController> overlay_;
    std::unique_ptr<BattleScene> scene_;
    std::unique_ptr<Game::Headless::HeadlessWorld> world_;
    std::weak_ptr<platform::Component> alive_;
};

}  // namespace Game::Boot::World
