#pragma once

namespace Game::MetaUI::Shop {

inline constexpr const char* kCachePopupAddress = "layouts/popups/cache_popup";
inline constexpr const char* kStoragePopupAddress = "layouts/popups/storage_popup";

// The readers of the cache and storage popups' parts.
void RegisterCacheLayoutReaders();

}  // namespace Game::MetaUI::Shop
