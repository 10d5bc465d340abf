#include "claw_machine/machine/portal.h"

namespace Game {

void Portal::Show() {
    if (platform::IsAlive(settings_.animator)) settings_.animator->SetTrigger(kOpenId);
}

void Portal::Hide() {
    if (platform::IsAlive(settings_.animator)) settings_.animator->SetTrigger(kCloseId);
}

}  // namespace Game
