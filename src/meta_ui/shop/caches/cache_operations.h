#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "meta_ui/shop/caches/cache_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/selector_async.h"
#include "run/mode/ports/alchemist_popups.h"

namespace Game::MetaUI::Shop {

// Taps and long presses on a cache popup's entries. For the random popup a tap explains the entry;
// for the selectable popup a tap picks an entry (or, on the picked one, puts it back).
class ImmediateSelectableService final : public ISelectorAsync<int32_t>, public IItemHoldingController {
public:
    explicit ImmediateSelectableService(CachePopup::UIStyle toStyle) : _toStyle(toStyle) {}

    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;
    void OnHolding(int32_t itemIndex, const Id& itemId) override;

    int32_t CurrentSelection() const noexcept { return _currentSelection; }
    CachePopup::UIStyle ToStyle() const noexcept { return _toStyle; }

private:
    int32_t _currentSelection = -1;
    CachePopup::UIStyle _toStyle;
};

// The open button of a random cache: n weighted draws, each granted as drawn, then n spent.
class ConfirmableRandomService final : public ISelectorAsync<int32_t>,
                                       public std::enable_shared_from_this<ConfirmableRandomService> {
public:
    explicit ConfirmableRandomService(Resource selected) : _selected(std::move(selected)) {}
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;
    platform::Task<> RefreshPopup(platform::CancellationToken token);
    const Resource& Selected() const noexcept { return _selected; }

private:
    Resource _selected;
};

// The open button of a selectable cache: n spent, then the picked entry n times in one resource.
class ConfirmSelectableService final : public ISelectorAsync<int32_t>,
                                       public std::enable_shared_from_this<ConfirmSelectableService> {
public:
    explicit ConfirmSelectableService(Resource selected) : _selected(std::move(selected)) {}
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;
    platform::Task<> RefreshPopup(platform::CancellationToken token);
    const Resource& Selected() const noexcept { return _selected; }

private:
    Resource _selected;
};

// Opens the cache popup for one stored cache and owns the entries it shows.
class CacheOperations {
public:
    static constexpr const char* kNoRecord = "Can't find record";
    static constexpr const char* kNotSelected = "Not selected!";

    static void ShowSelectableCachePopup(const Resource& selectedResource);
    static void ShowRandomCachePopup(const Resource& selectedResource);
    // Hides the cache popup, not awaited.
    static void ClosePopup();

    static std::shared_ptr<ImmediateSelectableService>& ImmediateSelectable();
    static std::shared_ptr<ImmediateSelectableService>& ImmediateRandom();
    static std::shared_ptr<ConfirmSelectableService>& ConfirmSelectable();
    static std::shared_ptr<ConfirmableRandomService>& ConfirmableRandom();
    // One list for the whole process, refilled at each opening; the popup's state shares it.
    static const std::shared_ptr<CacheModels>& Resources();

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::MetaUI::Shop
