#include "app/headless/presented_battle_ports.h"

#include <memory>

#include "run/services/ports/privilege_cards_api.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::App::Headless {

void InstallPresentedBattleStandIns() {
    using GameSystem::Port;
    if (!Port<GameSystem::IPrivilegeCardsApi>::IsInstalled())
        Port<GameSystem::IPrivilegeCardsApi>::Install(
            std::make_shared<GameSystem::RecordingPrivilegeCardsApi>());
}

}  // namespace Game::App::Headless
