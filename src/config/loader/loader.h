#pragma once

#include <memory>
#include <mutex>

#include "config/loader/table_set.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class FileAssetStore;
}

// Declares the read accessor of one property: the table, or null while it is unset.
#define GAME_CONFIG_TABLE_ACCESSOR(name, cls, member)                            \
    static std::shared_ptr<const ::Game::Config::cls> name() {                   \
        auto set = ::Game::Config::Loader::Current();                            \
        return set ? set->member : std::shared_ptr<const ::Game::Config::cls>(); \
    }

namespace Game::Config {

// The one holder of the configuration tables. `LoadConfigAsync` reads all 64 tables of the
// catalogue, in order, one at a time, from the file asset store, and swaps the complete new set
// in at once; a table whose file is missing or cannot be read as a whole fails the load with the
// table's path and the current set stays as it was. A cell that cannot be read is logged, keeps
// its field's default and is listed in the set's report.
//
// Readers take either one table (`Loader::ItemConfig()`, `Loader::Passive::PerkConfig()`: one
// accessor per catalogue row, in the row's group) or the whole set (`Loader::Current()`);
// what they hold stays alive and unchanged across a reload.
//
// A table class may give the loader one hook, found by name:
//   Quendar::Core::Result<> TryImportSizes(std::string_view json), with `kSizesSuffix`
//       table-level values that no row can carry, read from "<asset path><kSizesSuffix>" beside
//       the table's file (a table with this hook fails to load without that file).
// What records derive from their fields is computed by the table's own import (see ItemConfig),
// so records are not changed after the load.
class Loader {
public:
    // The current set, or null before the first load.
    static std::shared_ptr<const TableSet> Current();

    // Loads from FileAssetStore::Main(). The token is accepted and not observed: a started load
    // runs to its end or to its first failure.
    static platform::Task<> LoadConfigAsync(platform::CancellationToken token = {});
    // Loads from `store`, which must outlive the load.
    static platform::Task<> LoadConfigAsync(const platform::FileAssetStore& store,
                                            platform::CancellationToken token = {});

    // Builds a complete set on the calling thread without swapping it in (tools, benchmarks).
    // Fails as LoadConfigAsync does.
    static std::shared_ptr<const TableSet> BuildSet(const platform::FileAssetStore& store);

    // Leaves set only the seven tables kept across an unload (EnemyIntentConfig,
    // StageEventGroupPoolByStageRangeConfig, FortuneTypePoolByStageRangeConfig,
    // GeneralLinkKeywordConfig, Equipments.SkillConfig, Quests.SevenDays.RewardsConfig,
    // Class.PassiveConfig), as a new set.
    static void UnloadConfig();

    // Makes `set` the current set (tests, tools).
    static void Install(std::shared_ptr<const TableSet> set);
    // Forgets the current set: the next run loads its own.
    static void Clear();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        Clear();
    }
#endif

#define GAME_CONFIG_LOADER_ACCESSOR(no, group, name, cls, constant) \
    GAME_CONFIG_TABLE_ACCESSOR(name, cls, group name)
#define GAME_CONFIG_LOADER_GROUP(group) struct group {
#define GAME_CONFIG_LOADER_END(group) \
    }                                 \
    ;
    GAME_CONFIG_CATALOGUE(GAME_CONFIG_LOADER_ACCESSOR, GAME_CONFIG_LOADER_GROUP, GAME_CONFIG_LOADER_END)
#undef GAME_CONFIG_LOADER_END
#undef GAME_CONFIG_LOADER_GROUP
#undef GAME_CONFIG_LOADER_ACCESSOR
    GAME_CONFIG_TABLE_ACCESSOR(InsertedStageEventConfig, InsertedStageEventConfig, InsertedStageEventConfig)

private:
    inline static std::mutex mutex_;
    inline static std::shared_ptr<const TableSet> current_;
};

}  // namespace Game::Config
