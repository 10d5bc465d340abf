/*
 * Opens and closes the portal through animator triggers, doing nothing once the animator is gone.
 */
#include "claw_machine/machine/portal.h"

#include "platform/scene/game_object.h"

namespace Game {

void Portal::Show() {
    if (platform::IsAlive(settings_.animator)) settings_.animator->SetTrigger(kOpenId);
}

void Portal::Hide() {
    if (platform::IsAlive(settings_.animator)) settings_.animator->SetTrigger(kCloseId);
}

std::shared_ptr<platform::Component> Portal::Clone() const {
    return std::make_shared<Portal>(settings_);
}

// Clone copies the source's pointer, so a clone needs this to drive its own animator.
void Portal::RemapReferences(const platform::CloneMap& map) {
    settings_.animator = map.MapComponent(settings_.animator);
}

}  // namespace Game
