#pragma once

namespace Game::MetaUI::Shop {

// The readers of the cache and storage popups' parts.
void RegisterCacheLayoutReaders();

}  // namespace Game::MetaUI::Shop
