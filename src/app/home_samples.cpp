// What `clawrun --view Authentication` and `--popup Drawer` open: the title view and the home's
// side drawer over the player's data, as the boot and the campaign bar open them.
#include "app/preview_samples.h"
#include "navigation/empty.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::App {

void RegisterHomePreviewSamples() {
    RegisterViewSample(GameSystem::ViewIndex::Authentication, [] {
        return GameSystem::Port<GameSystem::IViewController>::Get().SwitchViewAsync(
            GameSystem::ViewIndex::Authentication, Quendar::Navigation::Empty::Instance(), {});
    });
    RegisterPopupSample(GameSystem::PopupIndex::Drawer, [] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::Drawer, Quendar::Navigation::Empty::Instance(), {});
    });
}

}  // namespace Game::App
