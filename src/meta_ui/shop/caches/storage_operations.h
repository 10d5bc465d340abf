#pragma once

#include <cstdint>
#include <vector>

#include "config/values/resource.h"
#include "kit/ui/tooltip_types.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::MetaUI::Shop {

// Builds the storage popup's state from the inventory, opens and refreshes it and answers its taps.
class StorageOperations {
public:
    static constexpr const char* kNotImplemented = "Not implemented yet. ";

    // Opens the storage popup (the drawer's storage button), not awaited.
    static void ShowPopup();
    // The wallet's materials, chest keys and caches, in the wallet's order.
    static std::vector<Resource> GetResources();
    static platform::Task<> RefreshPopupAsync(platform::CancellationToken token);
    static void OnHidePopup();
    static void OnClickResource(int32_t index, Resource resource, Quendar::Core::Utils::ITooltipProcessor*);
    static void OnClickResourceCache(const Resource& resource);
    static platform::Task<> ShowInfoResourceOnStoragePopup(int32_t index, Resource resource);
    static platform::Task<> ClearSelectedResourceOnStoragePopup();
};

}  // namespace Game::MetaUI::Shop
