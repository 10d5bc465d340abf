/*
 * Assembles a run's world on top of a battle scene and takes both down again. Instantiate builds
 * the scene first, lets it configure the world builder, then builds the world; InitializeAsync
 * later initialises that world before the scene prepares itself for it. The tutorial port is state
 * shared with the rest of the program: the scene's overlay goes in at the end of Instantiate and
 * comes out in LeaveNodesToScene or the destructor, whichever runs first.
 */
#include <utility>

#include "boot/world/battle_scene.h"
#include "boot/world/gameplay_world.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "combat_world/combat_world.h"
#include "combat_world/headless/headless_world_builder.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "run/operations/item_operations.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_controller.h"
#include "tutorial/overlay/tutorials_controller.h"

namespace Game::Boot::World {

std::unique_ptr<IGameplayWorld> RunWorld::Instantiate() {
    RegisterClawMachineLayoutReaders();
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<RunWorld> made(new RunWorld());
    made->scene_ = BattleScene::WithStageEventView();
    made->scene_->Build();
    Game::Headless::HeadlessWorldBuilder builder;
    builder.WithSafeAreaSize(platform::Screen::Size()).WithUsableItems([](const ItemEntity& item) {
        return Gameplay::Operations::ItemOperations::IsUsableItem(&item);
    });
    made->scene_->Configure(builder);
    builder.WithClipHandler(made->scene_->ClipHandler());
    made->world_ = builder.Build();
    made->alive_ = made->world_->world->weak_from_this();
    made->InstallOverlay();
    return made;
}

void RunWorld::InstallOverlay() {
    using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;
    // A controller of someone else's (a test's, a harness's) is left in place.
    if (Overlay::IsInstalled() && !dynamic_cast<GameSystem::RecordingTutorialsController*>(&Overlay::Get()))
        return;
    Tutorial::TutorialsController* overlay = scene_->TutorialOverlay();
    if (!overlay) return;
    // Going through shared_from_this shares the component's existing ownership; a new shared_ptr
    // made from the raw pointer would delete it a second time.
    overlay_ = std::dynamic_pointer_cast<GameSystem::ITutorialsController>(overlay->shared_from_this());
    if (overlay_) Overlay::Install(overlay_);
}

void RunWorld::RestoreOverlay() {
    using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;
    // Only while it is still the installed one: whoever replaced it since keeps their own.
    if (overlay_ && Overlay::IsInstalled() && &Overlay::Get() == overlay_.get())
        Overlay::Install(std::make_shared<GameSystem::RecordingTutorialsController>());
    // Once this is empty, a further call changes nothing, so the destructor may follow
    // LeaveNodesToScene.
    overlay_.reset();
}

// Also runs when Instantiate throws half way, with the overlay, world or scene still empty; each
// step accepts that.
RunWorld::~RunWorld() {
    RestoreOverlay();
    // The world goes before the scene whose views it drives.
    world_.reset();
    scene_.reset();
}

void RunWorld::LeaveNodesToScene() {
    RestoreOverlay();
    world_->ownedRoot.reset();
    world_->ownedCamera.reset();
    scene_->LeaveNodesToScene();
}

CombatWorld& RunWorld::World() const {
    return *world_->world;
}

bool RunWorld::IsAlive() const {
    const auto world = alive_.lock();
    return world && world->IsAlive();
}

platform::Task<> RunWorld::InitializeAsync(platform::CancellationToken token) {
    (void)co_await world_->world->InitializeAsync(token);
    co_await scene_->PrepareAsync(*world_->world, token);
}

}  // namespace Game::Boot::World
