#pragma once

#include <functional>
#include <memory>

#include "combat/world/claw_machine.h"
#include "combat/world/combat_world.h"
#include "combat/world/headless/call_log.h"
#include "combat/world/headless/headless_clip_handler.h"
#include "combat/world/headless/recording_board.h"
#include "combat/world/headless/recording_combat_view.h"
#include "combat/world/headless/recording_ingame_ui_controller.h"
#include "combat/world/headless/recording_stage_event_screen.h"
#include "combat/world/headless/scripted_claw_machine.h"
#include "platform/math/vector.h"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game::Headless {

// A combat scene without views: the scene node, the world, the main camera, the recording board,
// HUD and screens, and a claw machine (a ScriptedClawMachine unless a factory makes another).
// Everything records into one call log. The scene node is destroyed with this object.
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
    RecordingBoard* board = nullptr;
    std::unique_ptr<RecordingIngameUIController> hud;
    IClawMachine* machine = nullptr;
    ScriptedClawMachine* scriptedMachine = nullptr;  // null when a factory made the machine
    std::shared_ptr<HeadlessClipHandler> clipHandler;

    // The screens exist once the world is initialised.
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

    HeadlessWorldBuilder& WithClawMachineFactory(ClawMachineFactory factory);
    HeadlessWorldBuilder& WithSafeAreaSize(platform::Vector2 pixels);
    HeadlessWorldBuilder& WithoutMainCamera();
    HeadlessWorldBuilder& WithUsableItems(std::function<bool(const ItemEntity&)> isUsable);
    HeadlessWorldBuilder& WithClipHandler(std::shared_ptr<IClipHandler> handler);
    // Changes the world's settings last, once the scene's own references are in them.
    HeadlessWorldBuilder& WithSettings(std::function<void(CombatWorldSettings&, HeadlessWorld&)> change);

    std::unique_ptr<HeadlessWorld> Build() const;

private:
    ClawMachineFactory machineFactory_;
    platform::Vector2 safeArea_{1080, 2160};
    bool withCamera_ = true;
    std::function<bool(const ItemEntity&)> isUsable_;
    std::shared_ptr<IClipHandler> clipHandler_;
    std::function<void(CombatWorldSettings&, HeadlessWorld&)> changeSettings_;
};

}  // namespace Game::Headless
