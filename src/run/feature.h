#pragma once

#include <string>

#include "config/values/resource.h"
#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

struct BaseGameplayModeData;

// An option of a stage event that a run can unlock (the merchant's gold membership). One shared
// object per key; what a run unlocked lives in the run's stage-event features.
class IFeature {
public:
    virtual ~IFeature() = default;
    virtual std::string Key() const = 0;
    virtual Resource UnlockCost() const { return Resource(); }
    // Whether the run allows buying it now.
    virtual bool CanBeUnlocked(BaseGameplayModeData& run) const {
        (void)run;
        return false;
    }
    // Whether the run unlocked it.
    virtual bool IsEnabled(BaseGameplayModeData& run) const {
        (void)run;
        return false;
    }
    // Pays when needed, records the unlock and applies the effect.
    virtual platform::Task<Quendar::Core::Result<>> EnableAsync(BaseGameplayModeData& run,
                                                                platform::CancellationToken token) {
        (void)run;
        (void)token;
        co_return Quendar::Core::Result<>::Err(std::string("The feature cannot be enabled"));
    }
};

}  // namespace Game
