/*
 * Teaches the layout loader three component names, so that an entry with one of them adds the
 * matching component to its node and sets it up from the entry's properties. The registration has
 * to run before a layout that uses these names is loaded.
 */
#include "app/scene/battle_scene_layout_readers.h"

#include "combat_world/camera_shaker_manager.h"
#include "combat_world/canvas_wiggle.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

namespace Game::App::Scene {
namespace {

void ReadCamera(const platform::ComponentEntry& e) {
    auto* camera = e.node.AddComponent<platform::Camera>();
    const float size = e.Float("orthographicSize", 5);
    // Written as a negated comparison so that NaN is refused along with 0 and negative sizes;
    // `size <= 0` would let NaN through.
    if (!(size > 0)) e.Fail("orthographicSize must be above 0");
    camera->SetOrthographicSize(size);
}

void ReadCameraShakerManager(const platform::ComponentEntry& e) {
    CameraShakerManager::Settings settings;
    // The number is read as a float and the cast drops any fraction, so 2.9 becomes channel 2.
    settings.Channel = static_cast<int32_t>(e.Float("channel", 0));
    e.node.AddComponent<CameraShakerManager>(std::move(settings));
}

void ReadCanvasWiggle(const platform::ComponentEntry& e) {
    auto* wiggle = e.node.AddComponent<CanvasWiggle>();
    wiggle->settings.IsActive = e.props.value("isActive", true);
    wiggle->settings.sortingOrder = static_cast<int32_t>(e.Float("sortingOrder", 0));
}

}  // namespace

void RegisterBattleSceneLayoutReaders() {
    // The initialiser of a function-local static runs once, even if first calls overlap, so
    // calling this again registers nothing twice.
    static const bool registered = [] {
        platform::LayoutLoader::RegisterReader("Camera", ReadCamera);
        platform::LayoutLoader::RegisterReader("CameraShakerManager", ReadCameraShakerManager);
        platform::LayoutLoader::RegisterReader("CanvasWiggle", ReadCanvasWiggle);
        return true;
    }();
    (void)registered;
}

}  // namespace Game::App::Scene
