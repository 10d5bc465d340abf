#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_ascend_condition_config.h"
#include "config/tables/meta/equipment_config.h"
#include "config/tables/meta/equipment_enhancement_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/equipment/equipments_api.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"

namespace {

namespace Eq = Game::RetentionLayer::Progressions::Equipments;
using Game::RetentionLayer::EquipmentRarity;

template <class Table>
std::shared_ptr<Table> Csv(const std::string& text) {
    auto table = std::make_shared<Table>();
    table->serializerType = decltype(table->serializerType)::Csv;
    table->Import(text);
    return table;
}

// Opening the equipment view over 500 owned items: the ascension candidates refilled, then the
// list sorted. Budget: one 60 Hz frame (16 ms).
void BM_OpenEquipmentView(benchmark::State& state) {
    auto set = std::make_shared<Game::Config::TableSet>();
    std::string equipment =
        "id,type,rarity,isTierS,commonPassives,uncommonPassives,rarePassives,epicPassives,"
        "legendaryPassives\n";
    const char* types[] = {"Weapon", "Helmet", "Ring", "Armor", "Boots", "Amulet"};
    for (int type = 0; type < 6; ++type)
        for (int n = 1; n <= 8; ++n)
            equipment += std::to_string((type + 1) * 100 + n) + "," + types[type] + ",Common," +
                         (n == 4 ? "true" : "false") + ",3001,3002,3003,3004,3005\n";
    set->Equipments.EquipmentConfig = Csv<Game::Config::EquipmentConfig>(equipment);
    set->Equipments.EquipmentEnhancementConfig = Csv<Game::Config::EquipmentEnhancementConfig>(
        "level,goldCost,materialCost,weapon,helmet,armor,boots,ring,amulet\n1,100,1,Attack~10,MaxHealth~30,"
        "Defense~8,MaxHealth~40,Attack~4,HealAmplify~8\n");
    set->Equipments.EquipmentAscendConditionConfig = Csv<Game::Config::EquipmentAscendConditionConfig>(
        "rarity,nextRarity,ascendMaterials,unlockSkill\nCommon,Uncommon,2~SameType~Common,true\n"
        "Uncommon,Rare,2~SameType~Uncommon,true\nRare,Epic,2~SameType~Rare,true\nEpic,Epic1,1~Exact~Epic,"
        "false\n"
        "Epic1,Epic2,1~SameType~Epic,false\nLegendary3,Mythic,1~Exact~Legendary;1~SameType~Legendary,"
        "false\n");
    Game::Config::Loader::Install(set);

    platform::MemorySaveDataStore store;
    platform::SaveQueue queue(store);
    Eq::API::ResetForTesting();
    Eq::API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Eq::Data>>(
        "EquipmentData", std::make_shared<Quendar::Core::JsonConvertData>(), queue));
    Eq::API::Slot::CreateNew();
    auto& data = *Eq::API::GetData();
    const EquipmentRarity rarities[] = {EquipmentRarity::Common, EquipmentRarity::Uncommon,
                                        EquipmentRarity::Rare, EquipmentRarity::Epic, EquipmentRarity::Epic1};
    for (int i = 0; i < 500; ++i)
        data.resources.emplace_back(i, ((i % 6) + 1) * 100 + (i / 6) % 8 + 1, rarities[(i / 48) % 5]);
    for (int slot = 0; slot < 6; ++slot) data.slots[static_cast<size_t>(slot)].guid = slot * 7;

    for (auto _ : state) {
        Eq::API::LoadGuidSufficientAscend();
        auto sorted = Eq::API::SortResources(data.resources);
        benchmark::DoNotOptimize(sorted);
    }
    state.counters["can_ascend"] = static_cast<double>(Eq::API::GuidSufficientAscend().size());
    Eq::API::ResetForTesting();
    Game::Config::Loader::ResetForTesting();
}
BENCHMARK(BM_OpenEquipmentView)->Unit(benchmark::kMillisecond);

}  // namespace
