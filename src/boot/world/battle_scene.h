#pragma once

#include <memory>
#include <optional>

#include "boot/world/presented_scene.h"
#include "claw_machine/machine/crane_controls.h"
#include "combat_world/headless/headless_world_builder.h"
#include "core/result.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game {
class CanvasWiggle;
namespace Board {
class Board;
}
namespace Navigation::Popup {
class PopupController;
}
namespace Tutorial {
class TutorialsController;
}
}  // namespace Game

namespace Game::Boot::World {

// The battle as the player sees it: the catalogued layout "layouts/battle_scene" (the main camera
// with its shaker, the screen, effects and wiggle canvases, the enemy board, the crane's on-screen
// controls) beside the persistent root's navigation root and tooltip layer, the claw machine on those
// controls, the real clip handler with the drawing over the effect controller, and the battle HUD and the
// combat screen from their factories (a test may give others; none given, the recording ones); the
// stage-event screen stays the recording one.
class BattleScene final : public IPresentedScene {
public:
    static constexpr const char* kLayoutAddress = "layouts/battle_scene";
    // Where the machine's scene stands in the world, so the pool fills the screen's lower part and
    // the board stands above it (the camera follows the safe-area anchor).
    static constexpr platform::Vector3 kMachinePosition{0.25f, 0, 0};
    // The machine's inside (#2B3140), where no part or item is drawn.
    static constexpr platform::Color kMachineInside{0.169f, 0.192f, 0.251f, 1.0f};
    // The tutorial overlay's canvas: over the navigation root's screens and popups (10), under the
    // tooltip layer (100).
    static constexpr int kTutorialSortingOrder = 20;

    struct Factories {
        Game::Headless::HeadlessWorldBuilder::HudFactory hud;
        Game::Headless::HeadlessWorldBuilder::CombatViewFactory combatView;
        // None given, the recording stage-event screen; `StageEventViewFactory` makes the real one.
        Game::Headless::HeadlessWorldBuilder::StageEventScreenFactory stageEvent;
    };

    BattleScene();
    explicit BattleScene(Factories factories);
    // The HUD the factory made (null until the world is built, or with a recording HUD).
    platform::GameObject* HudRoot() const noexcept { return hudRoot_; }
    ~BattleScene() override;
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    // The real battle HUD ("layouts/battle_hud" under the scene's root) and combat screen.
    Factories DefaultFactories();
    // The real stage-event screen ("layouts/stage_event_view"), made hidden: the world shows it.
    static Game::Headless::HeadlessWorldBuilder::StageEventScreenFactory StageEventViewFactory();
    // The default scene with the real stage-event screen: a whole run on the screen.
    static std::unique_ptr<BattleScene> WithStageEventView();

    void Build() override;
    void Configure(Game::Headless::HeadlessWorldBuilder& builder) override;
    std::shared_ptr<IClipHandler> ClipHandler() override { return clipHandler_; }
    platform::Task<> PrepareAsync(CombatWorld& world, platform::CancellationToken token) override;
    ClawMachine* Machine() const override { return machine_; }
    const CraneControls& Controls() const override { return controls_; }
    platform::GameObject* Root() const override { return root_; }
    void AnswerStandInsWith(StandInAnswer answer) override;
    // The scene's nodes go with the scene being unloaded: the scene no longer destroys them itself.
    void LeaveNodesToScene() { ownedRoot_.reset(); }
    // The world the scene was last prepared for (null before).
    CombatWorld* World() const noexcept { return world_; }

    platform::Camera* MainCamera() const noexcept { return camera_; }
    Board::Board* EnemyBoard() const noexcept { return board_; }
    platform::GameObject* CanvasScreenspace() const noexcept { return canvasScreenspace_; }
    platform::Canvas* CanvasEffects() const noexcept { return canvasEffects_; }
    platform::RectTransform* ItemDropPosition() const noexcept { return rectItemDropPos_; }
    CanvasWiggle* Wiggle() const noexcept { return canvasWiggle_; }
    Navigation::Popup::PopupController* Popups() const noexcept { return popups_; }
    // The persistent root's tooltip layer.
    platform::GameObject* Tooltips() const noexcept { return tooltips_; }
    // The tutorial overlay on its own canvas above the screens and popups, below the tooltips.
    Tutorial::TutorialsController* TutorialOverlay() const override { return overlay_; }

private:
    void BuildTutorialOverlay();
    // Lays the machine's pool and shield area on the screen canvas where the camera shows them,
    // following the camera from then on.
    void PlaceMachineAreas();

    Factories factories_;
    platform::GameObject* root_ = nullptr;
    std::weak_ptr<platform::GameObject> ownedRoot_;
    // The persistent root, when this scene built it.
    std::weak_ptr<platform::GameObject> ownedPersistentRoot_;
    platform::Camera* camera_ = nullptr;
    platform::GameObject* canvasScreenspace_ = nullptr;
    platform::RectTransform* rectSafeAreaCamera_ = nullptr;
    platform::Canvas* canvasEffects_ = nullptr;
    platform::RectTransform* rectItemDropPos_ = nullptr;
    CanvasWiggle* canvasWiggle_ = nullptr;
    Board::Board* board_ = nullptr;
    Navigation::Popup::PopupController* popups_ = nullptr;
    platform::GameObject* tooltips_ = nullptr;
    platform::GameObject* hudRoot_ = nullptr;
    Tutorial::TutorialsController* overlay_ = nullptr;
    CraneControls controls_;
    ClawMachine* machine_ = nullptr;
    CombatWorld* world_ = nullptr;
    std::shared_ptr<IClipHandler> clipHandler_;
    // The time scales before the scene applied the stored speed, given back when it goes.
    std::optional<std::pair<float, float>> scalesBefore_;
    bool effectsFilled_ = false;
    bool answersStandIns_ = false;
    // The frame's clear colour before the scene set the machine's inside, given back when it goes.
    std::optional<platform::Color> clearBefore_;
    bool settingsMade_ = false;  // the default settings record is the scene's own
    // The navigation's start (the popup layouts loaded), awaited before the first battle; its
    // ageing of hidden popups ends with the scene.
    std::optional<platform::Task<Quendar::Core::Result<>>> popupsStarted_;
    platform::CancellationTokenSource popupsAgeing_;
};

}  // namespace Game::Boot::World
