/*
 * Teaches the layout loader to build the battle scene's camera, shaker and wiggle from layout
 * entries: the camera through a hand-written reader that checks its value, the other two through
 * field lists tying layout keys to settings.
 */
#include "boot/world/battle_scene_layout_readers.h"

#include "combat_world/camera_shaker_manager.h"
#include "combat_world/canvas_wiggle.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

namespace Game {
LAYOUT_FIELDS(CameraShakerManager::Settings, (Channel, "channel"))
LAYOUT_FIELDS(CanvasWiggle, (settings.IsActive, "isActive"), settings.sortingOrder)
}  // namespace Game

namespace Game::Boot::World {
namespace {

void ReadCamera(const platform::ComponentEntry& e) {
    auto* camera = e.node.AddComponent<platform::Camera>();
    const float size = e.Float("orthographicSize", 5);
    // Written as a negated comparison so that NaN is refused along with zero and negatives; an
    // entry without the key gets 5 and passes.
    if (!(size > 0)) e.Fail("orthographicSize must be above 0");
    camera->SetOrthographicSize(size);
}

}  // namespace

void RegisterBattleSceneLayoutReaders() {
    platform::LayoutLoader::RegisterReader("Camera", ReadCamera);
    platform::LayoutLoader::RegisterReader(
        "CameraShakerManager",
        platform::ReadComponentFromSettings<CameraShakerManager, CameraShakerManager::Settings>);
    platform::RegisterLayoutReaders<CanvasWiggle>();
}

}  // namespace Game::Boot::World
