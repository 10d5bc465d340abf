/*
 * Runs the opening of caches, from showing the cache popup to paying out and showing the rewards.
 * A Show call looks up the cache's record, refills the shared entry list and hands the popup two
 * services: an immediate one for taps on entries and a confirming one that opens an amount. The
 * confirming service checks the amount, settles the inventory and only then shows the results,
 * after which the popup is refreshed, or closed if no cache is left. Popup and services speak of
 * entries by index, so they must use the same list.
 */
#include "meta_ui/shop/caches/cache_operations.h"

#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "meta/economy/inventories_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/caches/storage_operations.h"
#include "meta_ui/shop/states/economy_popup_states.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "random/random_from_weight.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "widgets/base/ui_operations.h"

namespace Game::MetaUI::Shop {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Inventory = RetentionLayer::Economy::Inventories::API;
using Rewards = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Style = CachePopup::UIStyle;
using Record = Config::EquipmentChestGachaRecord;

// State shared by all openings. The immediate services and the list are made once and reused; the
// confirming services carry the selected cache, so they are null until a Show call makes one and
// are replaced by the next.
struct Fields {
    std::shared_ptr<ImmediateSelectableService> immediateSelectable =
        std::make_shared<ImmediateSelectableService>(Style::SelectedCache);
    std::shared_ptr<ImmediateSelectableService> immediateRandom =
        std::make_shared<ImmediateSelectableService>(Style::RandomCache);
    std::shared_ptr<ConfirmSelectableService> confirmSelectable;
    std::shared_ptr<ConfirmableRandomService> confirmableRandom;
    // Refilled in place, never replaced, so whoever holds this pointer sees the entries of the
    // latest opening.
    std::shared_ptr<CacheModels> resources = std::make_shared<CacheModels>();
};

// Made on first use, dropped by ResetForTesting (no static outlives the tables it reads).
std::unique_ptr<Fields>& Slot() {
    static std::unique_ptr<Fields> fields;
    return fields;
}
Fields& Get() {
    auto& fields = Slot();
    if (!fields) fields = std::make_unique<Fields>();
    return *fields;
}

void Toast(const char* text) {
    // Without an installed toast port the message is dropped, so the callers need no check of
    // their own.
    if (ToastNotification::IsInstalled()) ToastNotification::Show(text);
}

// The record of a cache by its main id, or the table's error.
Quendar::Core::Result<const Record*> Find(bool selectable, const Resource& cache) {
    // The result holds a pointer to the record, not a copy, so it is looked up anew for each use
    // and not stored.
    const auto table = selectable ? Config::Loader::Cache::SelectionCacheConfig()
                                  : Config::Loader::Cache::RandomCacheConfig();
    if (!table) return Quendar::Core::Result<const Record*>::Err(std::string("Key not found"));
    return table->Get(cache.id.MainId());
}

// The amount to open: what the chooser sent, never below 1 nor above what the wallet holds.
bool CheckAmount(const Resource& cache, int32_t n) {
    // Reads the inventory now instead of trusting the amount in the passed resource, which may be
    // older. With 3 owned, 1 to 3 pass, while 0 and 4 are refused with a console error.
    const int32_t owned = Inventory::GetResource(ResourceType::Cache, cache.id);
    if (n >= 1 && n <= owned) return true;
    platform::Console::Error("Cannot open " + std::to_string(n) + " caches of kind " +
                             std::to_string(cache.id.MainId()) + ": " + std::to_string(owned) + " owned");
    return false;
}

// Does not wait for the popup. The lambda holds its own share of the state, which keeps it alive
// while the popup is being shown.
void ShowPopup(std::shared_ptr<CachePopup::State> state) {
    platform::StartLoggingFailures(
        [state] { return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::Cache, state, {}); });
}

// The rewards, then (none left) nothing more, or a refresh of the cache popup when they close;
// the storage's refresh beside it.
template <class Service>
platform::Task<> ShowResultsAsync(std::shared_ptr<Service> self, std::vector<Resource> results,
                                  platform::CancellationToken token) {
    std::vector<platform::Task<>> tasks;
    // The opening has already lowered this amount. With 5 selected, opening 5 leaves 0 and closes
    // the popup; opening 2 leaves 3 and refreshes it once the rewards close.
    if (self->Selected().amount < 1) {
        CacheOperations::ClosePopup();
        tasks.push_back(Rewards::ShowMergedRewardsAsync(std::move(results), nullptr, token));
    } else {
        // Holds the service by shared pointer, so it lives until the rewards close even if another
        // opening has replaced it in Fields meanwhile.
        Rewards::OnClose refresh = [self](platform::CancellationToken t) { return self->RefreshPopup(t); };
        tasks.push_back(Rewards::ShowMergedRewardsAsync(std::move(results), std::move(refresh), token));
    }
    tasks.push_back(StorageOperations::RefreshPopupAsync(token));
    co_await platform::WhenAll(std::move(tasks));
}

platform::Task<> RefreshCachePopupAsync(Style style, Resource selected,
                                        std::shared_ptr<ImmediateSelectableService> immediate,
                                        std::shared_ptr<ISelectorAsync<int32_t>> confirmable,
                                        platform::CancellationToken token) {
    {
        // Empty options take the resetting branch of SelectAsync, so an index chosen before the
        // refresh does not carry over. The local copy gives the detached task its own share of the
        // service.
        auto service = immediate;
        platform::StartLoggingFailures([service] { return service->SelectAsync({}, {}); });
    }
    auto view = co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::Cache, token);
    auto* popup = dynamic_cast<CachePopup*>(view.get());
    // The popup may be gone by the time the rewards close; then there is nothing to refresh.
    if (!popup) co_return;
    // A new state is needed because the selected amount has changed; the entry list is still the
    // shared one.
    auto state = std::make_shared<CachePopup::State>(style, std::move(selected), CacheOperations::Resources(),
                                                     immediate, std::move(confirmable), nullptr);
    co_await popup->RefreshAsync(std::move(state), token);
}

}  // namespace

// ---- taps ----

platform::Task<> ImmediateSelectableService::SelectAsync(const std::vector<int32_t>& options,
                                                         platform::CancellationToken token) {
    // No options means "clear the choice"; -1 stands for none.
    if (options.empty()) {
        _currentSelection = -1;
        co_return;
    }
    const int32_t index = options[0];
    const auto& entries = *CacheOperations::Resources();
    // In a random cache there is nothing to choose, so a tap just shows the entry's details and
    // leaves _currentSelection alone.
    if (_toStyle == Style::RandomCache) {
        if (index < 0 || static_cast<size_t>(index) >= entries.size()) co_return;
        auto state = std::make_shared<EconomyInfoPopupState>(entries[static_cast<size_t>(index)].resource);
        co_await Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::EconomyInfo, std::move(state), token);
        co_return;
    }
    // Checked before the index is stored, so a tap that is ignored because another popup is on top
    // leaves the selection as it was.
    if (Popups::Get().GetTopPopup() != GameSystem::PopupIndex::Cache) co_return;
    // Old and new index are settled before the wait below. Another tap may run during it, and the
    // local copy keeps this call's comparison its own.
    const int32_t previous = _currentSelection;
    _currentSelection = index;
    auto view = co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::Cache, token);
    // Going from -1 to 2 gives SelectedCache; a second 2, or a negative index, gives
    // SelectionCache.
    if (auto* popup = dynamic_cast<CachePopup*>(view.get()))
        popup->SetupUIStyle(index >= 0 && index != previous ? Style::SelectedCache : Style::SelectionCache);
}

void ImmediateSelectableService::OnHolding(int32_t itemIndex, const Id&) {
    const auto& entries = *CacheOperations::Resources();
    // The list may have been refilled with fewer entries, so the index is checked against its
    // present size.
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= entries.size()) return;
    auto state = std::make_shared<EconomyInfoPopupState>(entries[static_cast<size_t>(itemIndex)].resource);
    platform::StartLoggingFailures(
        [state] { return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::EconomyInfo, state, {}); });
}

// ---- random openings ----

platform::Task<> ConfirmableRandomService::SelectAsync(const std::vector<int32_t>& options,
                                                       platform::CancellationToken token) {
    const auto record = Find(false, _selected);
    if (record.IsErr() || !record.Value) {
        // The lookup can also succeed with a null record, which has no message; the fixed text
        // covers that case.
        Toast(record.Message ? record.Message->c_str() : "Key not found");
        co_return;
    }
    // The amount is the second option; the first, an entry index, has no meaning for a random
    // draw. With fewer than two options n is 0, which CheckAmount refuses.
    const int32_t n = options.size() > 1 ? options[1] : 0;
    if (!CheckAmount(_selected, n)) co_return;
    const auto& pool = record.Value->pools;
    // Has to come before anything is spent, since there would be nothing to give in return.
    if (pool.empty()) {
        platform::Console::Error("Cache record " + std::to_string(record.Value->id) +
                                 " has no entry to draw");
        co_return;
    }
    std::vector<Resource> results;
    results.reserve(static_cast<size_t>(n));
    // Each draw uses the full pool again, so an entry can come up several times: n = 10 gives 10
    // results, possibly with repeats.
    for (int32_t i = 0; i < n; ++i) {
        Resource drawn = Quendar::RandomGenerators::RandomFromWeight<Resource>::GetRandomIndexFromListRate(
            std::span<const Quendar::RandomGenerators::WeightElement<Resource>>(pool));
        // Added before the move below, which leaves drawn without its value.
        Inventory::AddResource(drawn);
        results.push_back(std::move(drawn));
    }
    // The selected amount and the inventory drop by the same n. No wait lies between CheckAmount
    // and this point, so another opening cannot slip in and count the same caches.
    _selected.amount -= n;
    Inventory::Spend(Resource(_selected.type, _selected.id, n));
    auto self = shared_from_this();
    auto shown = ShowResultsAsync(std::move(self), std::move(results), token);
    co_await std::move(shown);
}

platform::Task<> ConfirmableRandomService::RefreshPopup(platform::CancellationToken token) {
    return RefreshCachePopupAsync(Style::RandomCache, _selected, CacheOperations::ImmediateRandom(),
                                  shared_from_this(), token);
}

// ---- selectable openings ----

platform::Task<> ConfirmSelectableService::SelectAsync(const std::vector<int32_t>& options,
                                                       platform::CancellationToken token) {
    const auto& entries = *CacheOperations::Resources();
    // A missing, negative or too large index ends here with a toast, before anything is spent.
    if (options.empty() || options[0] < 0 || static_cast<size_t>(options[0]) >= entries.size()) {
        Toast(CacheOperations::kNotSelected);
        co_return;
    }
    // A copy, because the shared list can be refilled by another opening.
    const CacheModel entry = entries[static_cast<size_t>(options[0])];
    // An index without an amount means one cache, unlike the random service, where a missing
    // amount opens nothing.
    const int32_t n = options.size() == 1 ? 1 : options[1];
    if (!CheckAmount(_selected, n)) co_return;
    _selected.amount -= n;
    Inventory::Spend(Resource(_selected.type, _selected.id, n));
    // All n caches give the same entry, so they become one reward: 3 caches of an entry worth 20
    // give a single resource of 60. The product is formed in 64 bits, but it has to fit in 32.
    Resource reward(entry.resource.type, entry.resource.id,
                    static_cast<int32_t>(static_cast<int64_t>(n) * entry.resource.amount));
    Inventory::AddResource(reward);
    std::vector<Resource> results;
    results.push_back(std::move(reward));
    auto self = shared_from_this();
    auto shown = ShowResultsAsync(std::move(self), std::move(results), token);
    co_await std::move(shown);
}

platform::Task<> ConfirmSelectableService::RefreshPopup(platform::CancellationToken token) {
    // Not a coroutine, so it returns a finished task here. ShowResultsAsync closes the popup
    // itself when none are left; this covers a refresh asked for in other ways.
    if (_selected.amount < 1) {
        CacheOperations::ClosePopup();
        return platform::CompletedTask();
    }
    return RefreshCachePopupAsync(Style::SelectedCache, _selected, CacheOperations::ImmediateSelectable(),
                                  shared_from_this(), token);
}

// ---- openings of the popup ----

void CacheOperations::ShowSelectableCachePopup(const Resource& selectedResource) {
    // The lookup comes before any change, so a failure leaves the list and services of the
    // previous opening intact.
    const auto record = Find(true, selectedResource);
    if (record.IsErr() || !record.Value) {
        Toast(kNoRecord);
        return;
    }
    auto& fields = Get();
    fields.resources->clear();
    // These entries are chosen, not drawn, so -1 takes the place of the rate that the random popup
    // fills in.
    for (const auto& entry : record.Value->pools) fields.resources->push_back({entry.data, -1});
    fields.confirmSelectable = std::make_shared<ConfirmSelectableService>(selectedResource);
    // The immediate service is passed twice, the second time as the last argument. The random
    // popup passes null there, since its plain tap already shows the details that OnHolding shows
    // here.
    ShowPopup(std::make_shared<CachePopup::State>(Style::SelectionCache, selectedResource, fields.resources,
                                                  fields.immediateSelectable, fields.confirmSelectable,
                                                  fields.immediateSelectable));
}

void CacheOperations::ShowRandomCachePopup(const Resource& selectedResource) {
    const auto record = Find(false, selectedResource);
    if (record.IsErr() || !record.Value) {
        Toast(kNoRecord);
        return;
    }
    auto& fields = Get();
    fields.resources->clear();
    const auto& pool = record.Value->pools;
    // Worked out from the whole pool, with rates[i] belonging to pool[i]; the loop relies on both
    // having the same length.
    const auto rates = ::Game::Widgets::UIOperations::GetListRandomRates(pool);
    for (size_t i = 0; i < pool.size(); ++i) fields.resources->push_back({pool[i].data, rates[i]});
    // A fresh service for each opening, so the amount counted down by an earlier one does not
    // reach this popup.
    fields.confirmableRandom = std::make_shared<ConfirmableRandomService>(selectedResource);
    ShowPopup(std::make_shared<CachePopup::State>(Style::RandomCache, selectedResource, fields.resources,
                                                  fields.immediateRandom, fields.confirmableRandom, nullptr));
}

void CacheOperations::ClosePopup() {
    // Starts the hiding and returns at once, with an empty token, so a caller's cancellation does
    // not stop it.
    platform::StartLoggingFailures(
        [] { return Popups::Get().HidePopupAsync(GameSystem::PopupIndex::Cache, {}); });
}

std::shared_ptr<ImmediateSelectableService>& CacheOperations::ImmediateSelectable() {
    return Get().immediateSelectable;
}
std::shared_ptr<ImmediateSelectableService>& CacheOperations::ImmediateRandom() {
    return Get().immediateRandom;
}
// Null until a selectable popup has been opened. The reference is to the stored pointer, which the
// next opening replaces, so copy it to keep the service.
std::shared_ptr<ConfirmSelectableService>& CacheOperations::ConfirmSelectable() {
    return Get().confirmSelectable;
}
// Null until a random popup has been opened; otherwise as above.
std::shared_ptr<ConfirmableRandomService>& CacheOperations::ConfirmableRandom() {
    return Get().confirmableRandom;
}
const std::shared_ptr<CacheModels>& CacheOperations::Resources() {
    return Get().resources;
}

#ifndef CLAWRUN_RELEASE
// The next access makes new Fields. References taken from the accessors before this call are
// dangling afterwards, while copied shared pointers stay valid.
void CacheOperations::ResetForTesting() {
    Slot().reset();
}
#endif

}  // namespace Game::MetaUI::Shop
