/*
 * Runs the storage popup: it builds the popup's state from the inventory, opens or refreshes it,
 * and answers taps on its resources. A tapped cache leads to the matching cache popup and loses
 * its notification mark, while other resources get an info popup. When either of these opens over
 * the storage, the selection there is cleared. Calls that come from plain functions start their
 * tasks detached, with failures logged.
 */
#include "meta_ui/shop/caches/storage_operations.h"

#include <memory>
#include <string>
#include <utility>

#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipment_operations.h"
#include "meta_ui/shop/caches/cache_operations.h"
#include "meta_ui/shop/caches/storage_popup.h"
#include "meta_ui/shop/states/economy_popup_states.h"
#include "platform/enums/enum.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Shop {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Inventory = RetentionLayer::Economy::Inventories::API;
using RetentionLayer::CacheType;

// The resource list is built anew for each state, while the notification marks are passed by
// address and stay the inventory's own.
std::shared_ptr<StoragePopup::State> BuildState() {
    return std::make_shared<StoragePopup::State>(
        StorageOperations::GetResources(), &Inventory::GetNotiCaches(), &StorageOperations::OnHidePopup);
}

// Gives null when there is no view or it is of another type, so callers check before use. The raw
// pointer does not keep the popup alive.
platform::Task<StoragePopup*> GetStoragePopupAsync(platform::CancellationToken token) {
    auto view = co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::Storage, token);
    co_return dynamic_cast<StoragePopup*>(view.get());
}

}  // namespace

// Keeps the inventory's order and drops types other than these three, Equipment among them.
std::vector<Resource> StorageOperations::GetResources() {
    std::vector<Resource> kept;
    for (auto& resource : Inventory::GetResources())
        if (resource.type == ResourceType::Progression || resource.type == ResourceType::Gacha ||
            resource.type == ResourceType::Cache)
            kept.push_back(std::move(resource));
    return kept;
}

void StorageOperations::ShowPopup() {
    std::shared_ptr<GameSystem::IPopupState> state = BuildState();
    // The lambda holds its own share of the state, because the task can outlast this function.
    platform::StartLoggingFailures(
        [state] { return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::Storage, state, {}); });
}

platform::Task<> StorageOperations::RefreshPopupAsync(platform::CancellationToken token) {
    StoragePopup* popup = co_await GetStoragePopupAsync(token);
    if (!popup) co_return;
    co_await popup->RefreshAsync(BuildState(), token);
}

// Hiding the popup clears the marks of all kinds, whereas a tap on a cache clears just that
// kind's.
void StorageOperations::OnHidePopup() {
    Inventory::ClearNotiCaches();
}

void StorageOperations::OnClickResource(int32_t index, Resource resource,
                                        Quendar::Core::Utils::ITooltipProcessor*) {
    if (resource.type == ResourceType::Cache) {
        OnClickResourceCache(resource);
        // Runs for each tapped cache, even a kind that has no popup and only shows a toast.
        Inventory::ClearNotiCache(Inventory::GetCacheType(resource));
        return;
    }
    platform::StartLoggingFailures(
        [index, resource] { return ShowInfoResourceOnStoragePopup(index, resource); });
}

void StorageOperations::OnClickResourceCache(const Resource& resource) {
    const auto kind = static_cast<CacheType>(resource.id.MainId());
    switch (kind) {
        case CacheType::Selectable:
            CacheOperations::ShowSelectableCachePopup(resource);
            break;
        case CacheType::Random:
            CacheOperations::ShowRandomCachePopup(resource);
            break;
        default:
            if (ToastNotification::IsInstalled())
                ToastNotification::Show(kNotImplemented + std::string(platform::EnumName(kind)));
            // Returns early because no popup was opened, so the storage keeps its selection.
            return;
    }
    platform::StartLoggingFailures([] { return ClearSelectedResourceOnStoragePopup(); });
}

platform::Task<> StorageOperations::ShowInfoResourceOnStoragePopup(int32_t, Resource resource) {
    // Compares type and id but not the amount, so Free of any amount opens nothing.
    if (resource.type == Resource::Free.type && resource.id == Resource::Free.id) co_return;
    // Equipment has its own preview, and this path leaves the storage selection as it is.
    if (resource.type == ResourceType::Equipment) {
        RetentionLayer::Progressions::Equipments::Operations::ShowEquipmentInfoPreview(resource);
        co_return;
    }
    auto state = std::make_shared<EconomyInfoPopupState>(resource);
    // Clearing the selection and showing the info popup run side by side, and the task ends when
    // both are done.
    std::vector<platform::Task<>> tasks;
    tasks.push_back(ClearSelectedResourceOnStoragePopup());
    tasks.push_back(Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::EconomyInfo, std::move(state), {}));
    co_await platform::WhenAll(std::move(tasks));
}

platform::Task<> StorageOperations::ClearSelectedResourceOnStoragePopup() {
    // A default token is never cancelled, so the clearing does not depend on a caller's lifetime.
    platform::CancellationToken none;
    StoragePopup* popup = co_await GetStoragePopupAsync(none);
    if (popup) popup->DeselectSelectedResource();
}

}  // namespace Game::MetaUI::Shop
