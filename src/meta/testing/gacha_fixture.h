/*
 * Gives tests the gacha tables and the two gacha records on top of the wallet fixture. The free
 * functions install tables, bind records and reset them, so that other fixtures can combine them
 * with their own. GachaFixture calls them in order: the base creates the queue, the tables go in,
 * the base starts, and the records are bound to that queue.
 */
#pragma once

#include <memory>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/tables/meta/rotating_chest_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "core/singletons/static_disposer.h"
#include "meta/gacha/equipment_chest.h"
#include "meta/gacha/gacha_systems_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/testing/progression_fixture.h"
#include "meta/testing/wallet_fixture.h"

namespace Game::RetentionLayer::Testing {

// The chest and rotating tables into the current set (the shipped ones when a text is empty).
inline void InstallGachaTables(std::string chests = {}, std::string rotations = {}) {
    if (chests.empty()) chests = ShippedTableText("Configuration/Gacha/EquipmentChestGachaConfig");
    if (rotations.empty()) rotations = ShippedTableText("Configuration/Gacha/LimitedChest/RotatingChest");
    // Works on a copy of the current set, so tables installed earlier stay and other installers
    // can run before or after this one. Without a current set it starts from an empty one.
    auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                         : std::make_shared<Config::TableSet>();
    set->Gachas.EquipmentChestGachaConfig = CsvTable<Config::EquipmentChestGachaConfig>(chests);
    set->Gachas.RotatingChestConfig = CsvTable<Config::RotatingChestConfig>(rotations);
    Config::Loader::Install(set);
}

// Binds "GachaData" and "RotatingChestData" to the fixture's store.
inline void BindGachaRecords(platform::SaveQueue& queue) {
    auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
    using Quendar::Core::StoreDataStorage;
    // Cleared before Initialize so that the function can be called again, as Restart does, and the
    // slots move to new storages.
    GachaSystems::API::Slot::ResetForTesting();
    RotatingChestSystems::API::Slot::ResetForTesting();
    GachaSystems::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<GachaSystems::Models::Data>>("GachaData", converter, queue));
    RotatingChestSystems::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<RotatingChestSystems::Data>>("RotatingChestData", converter,
                                                                       queue));
}

// The counterpart of BindGachaRecords, which also clears the chest banners.
inline void ResetGachaRecords() {
    GachaSystems::API::Slot::ResetForTesting();
    RotatingChestSystems::API::ResetForTesting();
    GachaSystems::EquipmentChestBanners::ResetForTesting();
}

// The wallet fixture with the two gacha records on its store and the shipped gacha tables.
class GachaFixture : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        // Reset here and again in TearDown, so that what one test registers does not reach the
        // next.
        Quendar::Core::StaticDisposer::ResetForTesting();
        InstallGachaTables();
        Start();
        BindGachaRecords(*queue);
    }
    void TearDown() override {
        ResetGachaRecords();
        Quendar::Core::StaticDisposer::ResetForTesting();
        WalletFixture::TearDown();
    }
    // As a new start of the game finds the store.
    void Restart() {
        // Pending saves must reach the store before the records are bound again, or the new start
        // would read older data. The tables are not installed again; they stay in the current set.
        queue->Flush();
        Bind();
        Start();
        BindGachaRecords(*queue);
    }
};

}  // namespace Game::RetentionLayer::Testing
