#pragma once

#include "kit/resources/time_type.h"

namespace Quendar::ResourceManagement {

// The owner of resources released after a time-to-live (the view and popup controllers).
template <class TEnum>
class IResourceContainer {
public:
    virtual ~IResourceContainer() = default;
    // Destroy or unload the resource of this key; its entry is already gone.
    virtual void ReleaseResource(TEnum index) = 0;
    // The time-to-live the key gets when the manager restarts it on its own.
    virtual TimeType GetTimeType(TEnum index) = 0;
    // Whether two keys denote the same resource.
    virtual bool Compare(TEnum a, TEnum b) = 0;
};

}  // namespace Quendar::ResourceManagement
