#include "app/preview_samples.h"
#include "run/services/class_operations.h"
#include "run/services/ports/classes_api.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

void RegisterClassProgressionSamples() {
    // The track of the selected class, as the class view's hero-info button opens it.
    RegisterPopupSample(GameSystem::PopupIndex::ClassProgressionReward, [] {
        const int32_t classId = GameSystem::Port<GameSystem::IClassesApi>::Get().GetSelectedClassId();
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ClassProgressionReward,
            GameSystem::Operations::ClassOperations::GetProgressionPopupState(classId), {});
    });
}

}  // namespace Game::App
