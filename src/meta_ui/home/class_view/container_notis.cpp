/*
 * Drives one red dot from the level-up flag of the class being shown. The single subscription in
 * _disposable is replaced by each setup and ended by hide or destruction, so flag changes reach
 * UpdateNotiClass only in between.
 */
#include "meta_ui/home/class_view/container_notis.h"

#include <utility>

#include "meta/notification/noti_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace Game::MetaUI::Home::Notis {

platform::Task<> ContainerNotis::SetupAsync(State state, platform::CancellationToken) {
    // Ended first, so the former class's flag can no longer change the dot, even when the new
    // class has none.
    _disposable.Dispose();
    _state = state;
    auto& flags = RetentionLayer::Notification::NotiSystem::Classes::ObservableLevelUpClasses();
    const auto found = flags.find(_state.classId);
    if (found == flags.end() || !found->second) {
        // A class the player has no record of has no flag to watch.
        UpdateNotiClass(false);
        co_return;
    }
    // The callback holds a bare this, which is why OnDestroy must also end the subscription.
    _disposable = found->second->Subscribe([this](bool value) { UpdateNotiClass(value); });
    co_return;
}

// Only the watch ends; the dot keeps its last visibility until the next setup.
platform::Task<> ContainerNotis::HideAsync(platform::CancellationToken) {
    _disposable.Dispose();
    co_return;
}

void ContainerNotis::UpdateNotiClass(bool value) {
    if (platform::IsAlive(imageNotiClass)) imageNotiClass->gameObject().SetActive(value);
}

void ContainerNotis::OnDestroy() {
    _disposable.Dispose();
}

// The subscription stays with the source; a copy watches nothing until it is set up.
std::shared_ptr<platform::Component> ContainerNotis::Clone() const {
    auto copy = std::make_shared<ContainerNotis>();
    copy->imageNotiClass = imageNotiClass;
    return copy;
}

void ContainerNotis::RemapReferences(const platform::CloneMap& map) {
    imageNotiClass = map.MapComponent(imageNotiClass);
}

}  // namespace Game::MetaUI::Home::Notis
