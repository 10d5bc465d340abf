#pragma once

#include <functional>
#include <memory>

#include "combat_world/claw_machine.h"
#include "combat_world/combat_world.h"
#include "combat_world/headless/call_log.h"
#include "combat_world/headless/headless_clip_handler.h"
#include "combat_world/headless/recording_board.h"
#include "combat_world/headless/recording_combat_view.h"
#include "combat_world/headless/recording_ingame_ui_controller.h"
#include "combat_world/headless/recording_stage_event_screen.h"
#include "combat_world/headless/scripted_claw_machine.h"
#include "platform/math/vector.h"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game::Headless {

// A combat scene without views: the scene node, the world, the main camera, the recording board,
// HUD and screens, and a claw machine (a ScriptedClawMachine unless a factory makes another).
// Each of the board, the HUD, the two screens and the drawing services may come from a factory
// instead (a presented battle's real views); the recording ones are the defaults. Everything
// recording writes into one call log. The scene node is destroyed with this object.
struct HeadlessWorld {
    HeadlessWorld() = default;
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;
    ~HeadlessWorld();

    CallLogPtr log;
    platform::GameObject* root = nullptr;
    CombatWorld* world = nullptr;
    platform::Camera* camera = nullptr;  // null when built without one
    platform::RectTransform* safeAreaAnchor = nullptr;
    RecordingBoard* board = nullptr;                   // null when a factory made the board
    IBoard* enemyBoard = nullptr;                      // the board the world uses, whichever made it
    std::unique_ptr<RecordingIngameUIController> hud;  // null when a factory made the HUD
    IIngameUIController* gameUI = nullptr;             // the HUD the world uses
    // A HUD a factory made and handed over (the node-less kind); kept as long as the world.
    std::shared_ptr<IIngameUIController> ownedGameUI;
    std::shared_ptr<ICombatWorldPresentation> presentation;  // null: nothing drawn
    IClawMachine* machine = nullptr;
    ScriptedClawMachine* scriptedMachine = nullptr;  // null when a factory made the machine
    std::shared_ptr<HeadlessClipHandler> clipHandler;

    // The screens exist once the world is initialised; null when a factory made another kind.
    RecordingCombatView* CombatView() const;
    RecordingStageEventScreen* StageEventView() const;

    // What the destructor destroys, unless a test already has (and the frame has freed it).
    std::weak_ptr<platform::GameObject> ownedRoot;
    std::weak_ptr<platform::GameObject> ownedCamera;
};

class HeadlessWorldBuilder {
public:
    // Makes the machine under the given scene node and answers it (the node owns it).
    using ClawMachineFactory = std::function<IClawMachine*(platform::GameObject& parent)>;
    // Makes the board under the given scene node (which owns it) and answers it.
    using BoardFactory = std::function<IBoard*(platform::GameObject& parent)>;
    // Makes the HUD; the scene keeps it as long as the world. It may live on a node of its own
    // (the answer then points into that node) or be a plain object.
    using HudFactory = std::function<std::shared_ptr<IIngameUIController>(platform::GameObject& root)>;
    // Make the two screens under the world's screen canvas when the world initialises.
    using CombatViewFactory = std::function<ICombatView*(platform::GameObject& parent)>;
    using StageEventScreenFactory = std::function<IStageEventScreen*(platform::GameObject& parent)>;
    // Makes the drawing services once the world's scene references exist.
    using PresentationFactory =
        std::function<std::shared_ptr<ICombatWorldPresentation>(HeadlessWorld& scene)>;

    HeadlessWorldBuilder& WithClawMachineFactory(ClawMachineFactory factory);
    HeadlessWorldBuilder& WithBoardFactory(BoardFactory factory);
    HeadlessWorldBuilder& WithHudFactory(HudFactory factory);
    HeadlessWorldBuilder& WithCombatViewFactory(CombatViewFactory factory);
    HeadlessWorldBuilder& WithStageEventScreenFactory(StageEventScreenFactory factory);
    HeadlessWorldBuilder& WithPresentationFactory(PresentationFactory factory);
    HeadlessWorldBuilder& WithSafeAreaSize(platform::Vector2 pixels);
    HeadlessWorldBuilder& WithoutMainCamera();
    HeadlessWorldBuilder& WithUsableItems(std::function<bool(const ItemEntity&)> isUsable);
    HeadlessWorldBuilder& WithClipHandler(std::shared_ptr<IClipHandler> handler);
    // Changes the world's settings last, once the scene's own references are in them.
    HeadlessWorldBuilder& WithSettings(std::function<void(CombatWorldSettings&, HeadlessWorld&)> change);

    std::unique_ptr<HeadlessWorld> Build() const;

private:
    ClawMachineFactory machineFactory_;
    BoardFactory boardFactory_;
    HudFactory hudFactory_;
    CombatViewFactory combatViewFactory_;
    StageEventScreenFactory stageEventFactory_;
    PresentationFactory presentationFactory_;
    platform::Vector2 safeArea_{1080, 2160};
    bool withCamera_ = true;
    std::function<bool(const ItemEntity&)> isUsable_;
    std::shared_ptr<IClipHandler> clipHandler_;
    std::function<void(CombatWorldSettings&, HeadlessWorld&)> changeSettings_;
};

}  // namespace Game::Headless
