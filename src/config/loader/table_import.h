#pragma once

#include <cstddef>

#include "config/loader/catalogue.h"
#include "config/loader/load_report.h"
#include "config/loader/table_set.h"
#include "platform/assets/file_asset_store.h"

namespace Game::Config::detail {

// Reads one catalogue row's table from its file into the set and fills in its load line.
using RowImporter = void (*)(TableSet&, const CatalogueRow&, platform::DataAsset,
                             const platform::FileAssetStore&, TableLoad&);

// The tables' imports are compiled in this many files (row i in file i % kImportShards): one file
// holding all of them was the longest compile of the whole build, and each file parses every
// table's header again, so more files cost more in all.
inline constexpr size_t kImportShards = 4;

// The importer of catalogue row `index` (from 0) when its shard is `Shard`, else null.
template <size_t Shard>
RowImporter ShardImporter(size_t index);
// Each defined in its table_import_<N>.cpp.
template <>
RowImporter ShardImporter<0>(size_t index);
template <>
RowImporter ShardImporter<1>(size_t index);
template <>
RowImporter ShardImporter<2>(size_t index);
template <>
RowImporter ShardImporter<3>(size_t index);

}  // namespace Game::Config::detail
