#pragma once

#include "online/game/loading_overlay.h"

namespace Game::Navigation::Common {

// The game-server client's overlay: the loading popup through the popup port. The client keeps
// its own count of pending calls; the popup keeps none.
class LoadingOverlay final : public Quendar::Online::ILoadingOverlay {
public:
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync() override;
};

}  // namespace Game::Navigation::Common
