#pragma once

#include <string_view>

#include "config/types/privilege_type.h"

namespace Game::GameSystem {

// Which meta features the player has open, as the run's screens ask (Features.API): the
// stage-event screen shows its alchemist button only with UnlockAlchemist.
class IFeaturesApi {
public:
    static constexpr std::string_view kPortName = "Features.API";
    virtual ~IFeaturesApi() = default;

    virtual bool IsHasMechanic(RetentionLayer::FeaturesType type) const = 0;
};

}  // namespace Game::GameSystem
