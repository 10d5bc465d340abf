#pragma once

// What each import shard compiles: the table import itself, and the importers of its own rows.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "config/loader/catalogue_tables.h"
#include "config/loader/table_import.h"
#include "config/records/data_table_config_impl.h"
#include "config/records/serializer_type.h"
#include "core/result.h"
#include "platform/exception.h"

namespace Game::Config::detail {

// A table with values of its own beside its rows (the item physics' sizes) reads them from a
// sidecar file "<asset path><suffix>".
template <class T>
concept HasTableValues = requires(T& t, std::string_view text) {
    { t.TryImportSizes(text) } -> std::same_as<Quendar::Core::Result<>>;
    { T::kSizesSuffix } -> std::convertible_to<std::string_view>;
};

// One table from its file: the whole text must import (else the load fails naming the path);
// a bad cell is logged by the import and listed in the report.
template <class T>
std::shared_ptr<const T> ImportTable(const CatalogueRow& row, platform::DataAsset asset,
                                     const platform::FileAssetStore& store, TableLoad& load) {
    auto table = std::make_shared<T>();
    table->SetAssetPath(std::string(row.path));
    table->serializerType =
        asset.format == platform::DataFormat::Csv ? SerializerType::Csv : SerializerType::Json;
    auto imported = table->TryImport(asset.text);
    if (imported.IsErr()) platform::Throw(platform::ExceptionKind::Format, *imported.Message);
    load.bytes = asset.text.size();
    if constexpr (HasTableValues<T>) {
        const std::string_view suffix = T::kSizesSuffix;
        auto text = store.ReadSidecar(row.path, suffix);
        if (!text)
            platform::Throw(platform::ExceptionKind::IO, std::string(row.path) + ": no file " +
                                                             (store.Root() / row.path).string() +
                                                             std::string(suffix));
        if (auto values = table->TryImportSizes(*text); values.IsErr())
            platform::Throw(platform::ExceptionKind::Format, *values.Message);
        load.bytes += text->size();
    }
    table->InitComparison();
    load.file = asset.file.string();
    load.rows = table->Records().size();
    load.cellErrors = std::move(imported.Value.CellErrors);
    load.unknownColumns = std::move(imported.Value.UnknownColumns);
    load.rowsWithExtraCells = std::move(imported.Value.RowsWithExtraCells);
    return table;
}

// Row `No`'s importer in shard `Shard`; another shard's row is not instantiated here.
template <size_t Shard, int No, class T, class Member>
RowImporter ImporterOf(Member) {
    if constexpr (static_cast<size_t>(No - 1) % kImportShards == Shard) {
        return +[](TableSet& set, const CatalogueRow& row, platform::DataAsset asset,
                   const platform::FileAssetStore& store,
                   TableLoad& load) { Member{}(set) = ImportTable<T>(row, std::move(asset), store, load); };
    } else {
        return nullptr;
    }
}

template <size_t Shard>
RowImporter ImporterIn(size_t index) {
    switch (index + 1) {
#define GAME_CONFIG_SHARD_CASE(no, group, name, cls, constant) \
    case no:                                                   \
        return ImporterOf<Shard, no, ::Game::Config::cls>(     \
            [](TableSet & set) -> auto& { return set.group name; });
#define GAME_CONFIG_SHARD_SKIP(group)
        GAME_CONFIG_CATALOGUE(GAME_CONFIG_SHARD_CASE, GAME_CONFIG_SHARD_SKIP, GAME_CONFIG_SHARD_SKIP)
#undef GAME_CONFIG_SHARD_SKIP
#undef GAME_CONFIG_SHARD_CASE
        default:
            return nullptr;
    }
}

}  // namespace Game::Config::detail

// Defines shard N's importers; each table_import_N.cpp holds one.
#define GAME_CONFIG_IMPORT_SHARD(N)                                                            \
    template <>                                                                                \
    ::Game::Config::detail::RowImporter Game::Config::detail::ShardImporter<N>(size_t index) { \
        return ::Game::Config::detail::ImporterIn<N>(index);                                   \
    }
