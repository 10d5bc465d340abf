/*
 * Assembles a combat scene step by step and destroys its nodes at the end. The With methods only
 * store choices; Build makes the camera, root, canvas, board, HUD and machine, collects them in a
 * CombatWorldSettings and adds the CombatWorld to the root as its last step. The two screens are
 * handed over as factories, because the world makes them when it initialises. Build changes
 * nothing in the builder, so it can run again, but a clip handler given to it is then shared
 * between the scenes.
 */
#include "combat_world/headless/headless_world_builder.h"

#include <utility>

#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"

namespace Game::Headless {

// A lock that answers null means there is nothing left to destroy: the node is already freed, or
// the scene was built without a camera.
HeadlessWorld::~HeadlessWorld() {
    if (auto node = ownedRoot.lock()) platform::GameObject::Destroy(node.get());
    if (auto node = ownedCamera.lock()) platform::GameObject::Destroy(node.get());
}

// Looked up on each call, because the screen does not exist yet when Build returns. The cast
// passes a null on and also answers null for a screen of another class, so callers have to expect
// it.
RecordingCombatView* HeadlessWorld::CombatView() const {
    return dynamic_cast<RecordingCombatView*>(world->CombatView());
}

RecordingStageEventScreen* HeadlessWorld::StageEventView() const {
    return dynamic_cast<RecordingStageEventScreen*>(world->StageEventScreen());
}

// As with the other setters, a second call replaces the first, and an empty function brings back
// the default.
HeadlessWorldBuilder& HeadlessWorldBuilder::WithClawMachineFactory(ClawMachineFactory factory) {
    machineFactory_ = std::move(factory);
    return *this;
}
HeadlessWorldBuilder& HeadlessWorldBuilder::WithBoardFactory(BoardFactory factory) {
    boardFactory_ = std::move(factory);
    return *this;
}
HeadlessWorldBuilder& HeadlessWorldBuilder::WithHudFactory(HudFactory factory) {
    hudFactory_ = std::move(factory);
    return *this;
}
HeadlessWorldBuilder& HeadlessWorldBuilder::WithCombatViewFactory(CombatViewFactory factory) {
    combatViewFactory_ = std::move(factory);
    return *this;
}
HeadlessWorldBuilder& HeadlessWorldBuilder::WithStageEventScreenFactory(StageEventScreenFactory factory) {
    stageEventFactory_ = std::move(factory);
    return *this;
}
HeadlessWorldBuilder& HeadlessWorldBuilder::WithPresentationFactory(PresentationFactory factory) {
    presentationFactory_ = std::move(factory);
    return *this;
}
// One size feeds the platform's screen, the canvas position and the world's settings, which keeps
// the three in agreement.
HeadlessWorldBuilder& HeadlessWorldBuilder::WithSafeAreaSize(platform::Vector2 pixels) {
    safeArea_ = pixels;
    return *this;
}
HeadlessWorldBuilder& HeadlessWorldBuilder::WithoutMainCamera() {
    withCamera_ = false;
    return *this;
}
HeadlessWorldBuilder& HeadlessWorldBuilder::WithUsableItems(std::function<bool(const ItemEntity&)> isUsable) {
    isUsable_ = std::move(isUsable);
    return *this;
}
HeadlessWorldBuilder& HeadlessWorldBuilder::WithClipHandler(std::shared_ptr<IClipHandler> handler) {
    clipHandler_ = std::move(handler);
    return *this;
}

HeadlessWorldBuilder& HeadlessWorldBuilder::WithSettings(
    std::function<void(CombatWorldSettings&, HeadlessWorld&)> change) {
    changeSettings_ = std::move(change);
    return *this;
}

std::unique_ptr<HeadlessWorld> HeadlessWorldBuilder::Build() const {
    auto out = std::make_unique<HeadlessWorld>();
    out->log = std::make_shared<CallLog>();
    // The default screen factories below capture this pointer by value, so the log is still there
    // when they run, after Build has returned.
    const CallLogPtr log = out->log;
    platform::Screen::SetSize(safeArea_);

    if (withCamera_) {
        platform::GameObject* cameraNode = platform::GameObject::Create("Main Camera");
        cameraNode->SetTag(platform::Camera::kMainCameraTag);
        out->camera = cameraNode->AddComponent<platform::Camera>();
        out->ownedCamera = cameraNode->shared_from_this();
    }

    platform::GameObject* root = platform::GameObject::Create("CombatWorld");
    out->root = root;
    out->ownedRoot = root->shared_from_this();

    // The screen-space canvas: its origin at the screen's centre, in pixels.
    platform::GameObject* canvas = platform::GameObject::Create("CanvasScreenspace", root);
    // The default size of 1080 by 2160 puts the canvas at (540, 1080, 0).
    canvas->transform().SetPosition({safeArea_.x / 2, safeArea_.y / 2, 0});
    platform::GameObject* anchorNode = platform::GameObject::Create("SafeAreaCamera", canvas);
    // The new transform has to be in place before AsRect reads the node, or the anchor would not
    // refer to it.
    anchorNode->ReplaceTransform(std::make_unique<platform::RectTransform>(*anchorNode));
    out->safeAreaAnchor = platform::AsRect(anchorNode);

    if (boardFactory_) {
        out->enemyBoard = boardFactory_(*root);
    } else {
        platform::GameObject* boardNode = platform::GameObject::Create("EnemyBoard", root);
        out->board = boardNode->AddComponent<RecordingBoard>(log);
        out->enemyBoard = out->board;
    }
    if (hudFactory_) {
        // gameUI is a bare pointer, so the shared pointer must stay in the scene for the world to
        // have a living HUD.
        out->ownedGameUI = hudFactory_(*root);
        out->gameUI = out->ownedGameUI.get();
    } else {
        out->hud = std::make_unique<RecordingIngameUIController>(log);
        out->gameUI = out->hud.get();
    }

    // This node is made in both cases, and a machine factory receives it as its parent; the board
    // and HUD factories receive the root.
    platform::GameObject* machineNode = platform::GameObject::Create("ClawMachine", root);
    if (machineFactory_) {
        out->machine = machineFactory_(*machineNode);
    } else {
        out->scriptedMachine = machineNode->AddComponent<ScriptedClawMachine>(log);
        out->machine = out->scriptedMachine;
    }

    // Made even when another handler was given. The world then uses that one, and this one records
    // nothing unless it is passed clips some other way.
    out->clipHandler = std::make_shared<HeadlessClipHandler>();

    CombatWorldSettings settings;
    settings.ClawMachine = out->machine;
    settings.EnemyBoard = out->enemyBoard;
    settings.rectSafeAreaCamera = out->safeAreaAnchor;
    settings.gameUIController = out->gameUI;
    settings.canvasScreenspace = canvas;
    if (combatViewFactory_) {
        settings.combatViewFactory = combatViewFactory_;
    } else {
        settings.combatViewFactory = [log](platform::GameObject& parent) -> ICombatView* {
            return platform::GameObject::Create("CombatView", &parent)
                ->AddComponent<RecordingCombatView>(log);
        };
    }
    if (stageEventFactory_) {
        settings.stageEventViewFactory = stageEventFactory_;
    } else {
        settings.stageEventViewFactory = [log](platform::GameObject& parent) -> IStageEventScreen* {
            return platform::GameObject::Create("StageEventView", &parent)
                ->AddComponent<RecordingStageEventScreen>(log);
        };
    }
    // Runs after the scene's references are filled in but before the world is added, so the
    // factory finds scene.world still null.
    if (presentationFactory_) out->presentation = presentationFactory_(*out);
    settings.presentation = out->presentation;
    settings.clipHandler = clipHandler_ ? clipHandler_ : out->clipHandler;
    settings.safeAreaSize = safeArea_;
    settings.isUsableItem = isUsable_;
    // Comes after all other assignments so that its changes win. A reference replaced in the
    // settings is not copied back: the scene's own fields keep the earlier value unless the
    // callback sets them too. The world is still null here as well.
    if (changeSettings_) changeSettings_(settings, *out);
    out->world = root->AddComponent<CombatWorld>(std::move(settings));
    return out;
}

}  // namespace Game::Headless
