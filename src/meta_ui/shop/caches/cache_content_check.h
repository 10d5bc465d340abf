#pragma once

#include <string>
#include <vector>

namespace Game::MetaUI::Shop {

// The faults of the two cache tables: a missing record of a cache kind (0 random, 1 selectable) or
// a record with an empty pool.
std::vector<std::string> CacheContentFaults();
// Every icon the storage and the cache popup draw for the shipped tables: both caches, every
// enhancement material and chest key, and each cache entry's resource.
std::vector<std::string> CacheContentAddresses();

}  // namespace Game::MetaUI::Shop
