#include "config/loader/loader.h"

#include <array>
#include <chrono>
#include <string>
#include <utility>

#include "config/loader/catalogue_tables.h"
#include "config/records/serializer_type.h"
#include "core/result.h"
#include "platform/assets/file_asset_store.h"
#include "platform/exception.h"

namespace Game::Config {

namespace {

using platform::DataAsset;
using platform::FileAssetStore;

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
std::shared_ptr<const T> ImportTable(const CatalogueRow& row, DataAsset asset, const FileAssetStore& store,
                                     TableLoad& load) {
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
    return table;
}

using RowImporter = void (*)(TableSet&, const CatalogueRow&, DataAsset, const FileAssetStore&, TableLoad&);

#define GAME_CONFIG_IMPORTER(no, group, name, cls, constant)                                   \
    +[](TableSet& set, const CatalogueRow& row, DataAsset asset, const FileAssetStore& store,  \
        TableLoad& load) {                                                                     \
        set.group name = ImportTable<::Game::Config::cls>(row, std::move(asset), store, load); \
    },
#define GAME_CONFIG_IMPORTER_SKIP(group)
constexpr std::array<RowImporter, kCatalogue.size()> kImporters{
    GAME_CONFIG_CATALOGUE(GAME_CONFIG_IMPORTER, GAME_CONFIG_IMPORTER_SKIP, GAME_CONFIG_IMPORTER_SKIP)};
#undef GAME_CONFIG_IMPORTER_SKIP
#undef GAME_CONFIG_IMPORTER

void ImportRow(size_t index, TableSet& set, DataAsset asset, const FileAssetStore& store) {
    const CatalogueRow& row = kCatalogue[index];
    TableLoad load{row.number, row.property, row.tableClass, row.path};
    kImporters[index](set, row, std::move(asset), store, load);
    set.report.bytes += load.bytes;
    set.report.tables.push_back(std::move(load));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::shared_ptr<const TableSet> Loader::Current() {
    std::lock_guard lock(mutex_);
    return current_;
}

void Loader::Install(std::shared_ptr<const TableSet> set) {
    std::lock_guard lock(mutex_);
    current_ = std::move(set);
}

void Loader::ResetForTesting() {
    Install(nullptr);
}

platform::Task<> Loader::LoadConfigAsync(platform::CancellationToken token) {
    const FileAssetStore& store = FileAssetStore::Main();
    co_await LoadConfigAsync(store, std::move(token));
}

platform::Task<> Loader::LoadConfigAsync(const FileAssetStore& store, platform::CancellationToken) {
    const auto start = std::chrono::steady_clock::now();
    auto next = std::make_shared<TableSet>();
    for (size_t i = 0; i < kCatalogue.size(); ++i) {
        std::string path(kCatalogue[i].path);
        platform::Task<DataAsset> read = store.LoadAsync(path);
        DataAsset asset = co_await read;
        ImportRow(i, *next, std::move(asset), store);
    }
    next->report.seconds = SecondsSince(start);
    Install(std::move(next));
}

std::shared_ptr<const TableSet> Loader::BuildSet(const FileAssetStore& store) {
    const auto start = std::chrono::steady_clock::now();
    auto next = std::make_shared<TableSet>();
    for (size_t i = 0; i < kCatalogue.size(); ++i) {
        ImportRow(i, *next, store.Read(kCatalogue[i].path), store);
    }
    next->report.seconds = SecondsSince(start);
    return next;
}

void Loader::UnloadConfig() {
    std::lock_guard lock(mutex_);
    auto kept = std::make_shared<TableSet>();
    if (current_) {
        kept->EnemyIntentConfig = current_->EnemyIntentConfig;
        kept->StageEventGroupPoolByStageRangeConfig = current_->StageEventGroupPoolByStageRangeConfig;
        kept->FortuneTypePoolByStageRangeConfig = current_->FortuneTypePoolByStageRangeConfig;
        kept->GeneralLinkKeywordConfig = current_->GeneralLinkKeywordConfig;
        kept->Equipments.SkillConfig = current_->Equipments.SkillConfig;
        kept->Quests.SevenDays.RewardsConfig = current_->Quests.SevenDays.RewardsConfig;
        kept->Class.PassiveConfig = current_->Class.PassiveConfig;
    }
    current_ = std::move(kept);
}

}  // namespace Game::Config
