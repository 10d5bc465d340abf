/*
 * Builds a whole table set row by row and publishes it by replacing one shared pointer. Both load
 * paths walk kCatalogue in order and hand each asset to ImportRow, which fills the table and adds
 * its report entry. Nothing reaches current_ until the last row is in, so an exception midway
 * leaves readers on the old set. The mutex guards just that pointer; importing runs without it.
 */
#include "config/loader/loader.h"

#include <array>
#include <chrono>
#include <string>
#include <utility>

#include "config/loader/table_import.h"
#include "platform/assets/file_asset_store.h"
#include "platform/exception.h"

namespace Game::Config {

namespace {

using platform::DataAsset;
using platform::FileAssetStore;

// Each row's importer, from the shard that compiles it.
std::array<detail::RowImporter, kCatalogue.size()> Importers() {
    using Shard = detail::RowImporter (*)(size_t);
    // The shard list below is written out by hand, so a changed shard count must stop the build
    // until the list matches.
    static_assert(detail::kImportShards == 4);
    constexpr std::array<Shard, detail::kImportShards> shards{
        &detail::ShardImporter<0>, &detail::ShardImporter<1>, &detail::ShardImporter<2>,
        &detail::ShardImporter<3>};
    std::array<detail::RowImporter, kCatalogue.size()> importers{};
    for (size_t i = 0; i < importers.size(); ++i) {
        // Shards take turns by index but receive the full catalogue index: index 41 goes to shard
        // 41 % 4 = 1, called with 41.
        importers[i] = shards[i % detail::kImportShards](i);
        if (!importers[i])
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "No import for catalogue row " + std::to_string(i + 1));
    }
    return importers;
}

void ImportRow(size_t index, TableSet& set, DataAsset asset, const FileAssetStore& store) {
    const CatalogueRow& row = kCatalogue[index];
    TableLoad load{row.number, row.property, row.tableClass, row.path};
    // Built on the first import and shared by later ones; if Importers throws, the static stays
    // unset and the next call tries again.
    static const auto importers = Importers();
    importers[index](set, row, std::move(asset), store, load);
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

void Loader::Clear() {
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
    // The time goes in before Install, because readers see the set as const from then on.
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
    // One lock spans the copy and the swap, so no Install can land in between. Calling Install
    // here would lock the same non-recursive mutex twice, hence the direct assignment below.
    std::lock_guard lock(mutex_);
    auto kept = std::make_shared<TableSet>();
    // With no current set the result is an empty set, not null. Kept tables are shared by pointer,
    // and the old report is not carried over.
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
