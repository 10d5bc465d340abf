/*
 * Times the equipment screen at two depths. The first bench calls the equipment API alone, on
 * small tables written here as CSV and 500 items added straight to the save data. The second
 * builds the real view from its layout, on the shipped tables, and drives it through the frame
 * loop. Both go through process-wide state (the installed table set, the equipment slot, the
 * ports), so the set-up must come in order before the timed loop, and the resets at the end keep
 * one bench's data out of the next.
 */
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

// Makes a table of the given type from CSV text. The format has to be set before Import, and its
// enum type is taken from the member itself, so one template serves tables of different types.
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
    // Makes 48 rows, ids 101 to 108 for the first type up to 601 to 608 for the sixth. The fourth
    // of each type (104, 204 and so on) is the one marked isTierS.
    for (int type = 0; type < 6; ++type)
        for (int n = 1; n <= 8; ++n)
            equipment += std::to_string((type + 1) * 100 + n) + "," + types[type] + ",Common," +
                         (n == 4 ? "true" : "false") + ",3001,3002,3003,3004,3005\n";
    set->Equipments.EquipmentConfig = Csv<Game::Config::EquipmentConfig>(equipment);
    set->Equipments.EquipmentEnhancementConfig = Csv<Game::Config::EquipmentEnhancementConfig>(
        "level,goldCost,materialCost,weapon,helmet,armor,boots,ring,amulet\n1,100,1,Attack~10,MaxHealth~30,"
        "Defense~8,MaxHealth~40,Attack~4,HealAmplify~8\n");
    // Materials are written count~match~rarity, with ';' between two of them, as in the Legendary3
    // row. The first five rows cover the five rarities handed out below.
    set->Equipments.EquipmentAscendConditionConfig = Csv<Game::Config::EquipmentAscendConditionConfig>(
        "rarity,nextRarity,ascendMaterials,unlockSkill\nCommon,Uncommon,2~SameType~Common,true\n"
        "Uncommon,Rare,2~SameType~Uncommon,true\nRare,Epic,2~SameType~Rare,true\nEpic,Epic1,1~Exact~Epic,"
        "false\n"
        "Epic1,Epic2,1~SameType~Epic,false\nLegendary3,Mythic,1~Exact~Legendary;1~SameType~Legendary,"
        "false\n");
    // Installed before the equipment calls below, which are to work on these tables and not on a
    // set from another bench.
    Game::Config::Loader::Install(set);

    // The storage put in the slot is given this queue, and the queue this store. Both are locals,
    // so the API is reset at the end of the function while they still exist.
    platform::MemorySaveDataStore store;
    platform::SaveQueue queue(store);
    Eq::API::ResetForTesting();
    Eq::API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Eq::Data>>(
        "EquipmentData", std::make_shared<Quendar::Core::JsonConvertData>(), queue));
    Eq::API::Slot::CreateNew();
    auto& data = *Eq::API::GetData();
    const EquipmentRarity rarities[] = {EquipmentRarity::Common, EquipmentRarity::Uncommon,
                                        EquipmentRarity::Rare, EquipmentRarity::Epic, EquipmentRarity::Epic1};
    // The type changes with each item, the number within the type every 6 and the rarity every 48.
    // Item 100 gets id 501 (100 % 6 = 4, and 16 % 8 = 0) and Rare (100 / 48 = 2). The pattern
    // repeats after 240 items, so each id and rarity pair is owned two or three times and there
    // are duplicates to use as materials.
    for (int i = 0; i < 500; ++i)
        data.resources.emplace_back(i, ((i % 6) + 1) * 100 + (i / 6) % 8 + 1, rarities[(i / 48) % 5]);
    // Slot k takes item 7k, whose type is the k-th in the list above: item 14 has 14 % 6 = 2, so
    // it is a Ring, id 303.
    for (int slot = 0; slot < 6; ++slot) data.slots[static_cast<size_t>(slot)].guid = slot * 7;

    for (auto _ : state) {
        Eq::API::LoadGuidSufficientAscend();
        auto sorted = Eq::API::SortResources(data.resources);
        benchmark::DoNotOptimize(sorted);
    }
    // Shows how many candidates the last refill found, so a run whose search matched nothing can
    // be told from a fast one.
    state.counters["can_ascend"] = static_cast<double>(Eq::API::GuidSufficientAscend().size());
    Eq::API::ResetForTesting();
    Game::Config::Loader::ResetForTesting();
}
BENCHMARK(BM_OpenEquipmentView)->Unit(benchmark::kMillisecond);

}  // namespace

#include "accounts/record_store/runtime_database.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/classes/classes_api.h"
#include "meta/equipment/equipment_operations.h"
#include "meta/equipment/equipments_port.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/talents/talents_api.h"
#include "meta_ui/equipment/view/container_equipment.h"
#include "meta_ui/equipment/view/equipment_view.h"
#include "meta_ui/equipment/view/equipment_view_layout_readers.h"
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/ui_system.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "widgets/widgets_layout_readers.h"

namespace {

// The equipment tab's set-up over 500 owned items on the shipped tables and the shipped view,
// headless: the view's SetupAsync to its end (frames stepped until it completes), then one filter
// change and the frame that lays the new rows out. Budget: one 60 Hz frame (16 ms). The counters
// say how many rows the list made and how many are in view: made at most in view + 1.
void BM_EquipmentViewSetup(benchmark::State& state) {
    namespace View = Game::Frontend::UI::View::Equipments;
    using Game::RetentionLayer::EquipmentType;
    // The loop is reset before anything is created on it. Screen size and font mode follow, ahead
    // of the canvas and the texts that are laid out with them.
    platform::FrameLoop::ResetForTesting();
    platform::Screen::SetSize({1080, 2160});
    platform::UiSystem::Main().fonts().UseFixedAdvance();
    Game::Config::Loader::Install(Game::Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    // The catalogue's folder is a sibling of the file store's root: a root of x/data gives
    // x/assets.
    platform::AssetCatalogue::Main().SetRoot(
        (platform::FileAssetStore::Main().Root().parent_path() / "assets").string());
    // Readers have to be registered before Instantiate below, which needs them to build the
    // components named in the layout.
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Game::Navigation::RegisterNavigationLayoutReaders();
    Game::Navigation::Common::RegisterCommonLayoutReaders();
    Game::Widgets::RegisterWidgetsLayoutReaders();
    Game::MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Game::MetaUI::Home::RegisterMainMenuLayoutReaders();
    View::RegisterEquipmentViewLayoutReaders();

    // Static because the database and the audio shortcut are process-wide and are handed these
    // objects, while the benchmark library may call this function several times to settle the
    // iteration count.
    static platform::MemorySaveDataStore store;
    static platform::SaveQueue queue(store);
    static platform::NullSoundManager sound;
    // The shortcut is not reset at the end of this function, so a later call finds it already
    // initialized and skips this.
    if (!Game::GameSystem::Audio::AudioShortcut::IsInitialized())
        Game::GameSystem::Audio::AudioShortcut::Initialize(sound);
    Game::Accounts::RuntimeDatabase::Initialize(queue);
    Game::Api::RunPortAdapters::InstallStandIns();
    // The equipment data fetched further down has to exist by then, and this function does not
    // open the slot itself, so keep these initialisations ahead of GetData.
    Game::Api::RuntimeApi::Initialize();
    using namespace Game::GameSystem;
    Port<IEquipmentsApi>::Install(std::make_shared<Eq::EquipmentsPort>());
    Port<ITalentsApi>::Install(std::make_shared<Game::RetentionLayer::Talents::TalentsPort>());
    Port<IClassesApi>::Install(std::make_shared<Game::RetentionLayer::Progressions::Classes::ClassesPort>());

    std::vector<int32_t> ids;
    for (const auto& row : Game::Config::Loader::Equipments::EquipmentConfig()->Records().Values())
        ids.push_back(row.id);
    const EquipmentRarity rarities[] = {EquipmentRarity::Common, EquipmentRarity::Uncommon,
                                        EquipmentRarity::Rare, EquipmentRarity::Epic};
    auto& data = *Eq::API::GetData();
    // Cleared first, so that the items owned are the 500 added here and no others.
    data.resources.clear();
    // The check on ids keeps the modulo from dividing by zero when the table has no rows. Ids and
    // rarities cycle separately: item 5 takes the sixth id (given at least six) and Uncommon,
    // since 5 % 4 = 1.
    for (int i = 0; i < 500 && !ids.empty(); ++i)
        data.resources.push_back(Eq::API::Create(ids[static_cast<size_t>(i) % ids.size()], rarities[i % 4]));

    platform::GameObject* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>()->UpdatePlacement();
    canvas->AddComponent<platform::CanvasScaler>();
    auto* made = platform::LayoutLoader::Instantiate("layouts/views/equipment_view", canvas);
    auto* view = made->GetComponent<View::EquipmentView>();
    auto& loop = platform::FrameLoop::Main();
    // Initialization is started and given one frame before the list is reached through the view.
    // It happens once, outside the timed loop, whereas SetupAsync runs in each iteration.
    view->InitializeAsync({}).Forget();
    loop.Step(1.0 / 60);
    int rowsMade = 0;
    platform::VirtualList* list = view->containerEquipment->scroller;
    // Added before the first setup, so rows made during that setup are counted. The listener holds
    // a reference to the local rowsMade and must be removed before this function returns.
    const uint64_t counting = list->cellViewInstantiated.AddListener(
        [&rowsMade](platform::VirtualList&, platform::VirtualListCellView*) { ++rowsMade; });

    int frames = 0;
    for (auto _ : state) {
        auto setup = view->SetupAsync(
            std::make_shared<View::EquipmentView::State>(Eq::Operations::GetAscendController()), {});
        // The limit is on the frames of all iterations together. It ends the wait if a setup never
        // completes.
        while (!setup.IsCompleted() && frames < 1000000) {
            loop.Step(1.0 / 60);
            ++frames;
        }
        view->containerEquipment->ResetFilter(EquipmentType::Helmet);
        loop.Step(1.0 / 60);
    }
    state.counters["listed"] = static_cast<double>(view->resources().size());  // helmets, after the change
    state.counters["owned"] = static_cast<double>(data.resources.size());
    // A total over all iterations, unlike setupFrames: a list that reuses its rows should not
    // raise it with each further setup.
    state.counters["rowsMade"] = rowsMade;
    state.counters["rowsInView"] = static_cast<double>(list->ActiveCellViews().size());
    state.counters["setupFrames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    // Done while the list still exists, since the canvas that holds it is destroyed next.
    list->cellViewInstantiated.RemoveListener(counting);
    platform::GameObject::Destroy(canvas);
    // One more frame after Destroy, so that pending destruction can run while the tables and the
    // loop are still in place.
    loop.Step(1.0 / 60);
    Eq::API::ResetForTesting();
    Game::Config::Loader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}
BENCHMARK(BM_EquipmentViewSetup)->Unit(benchmark::kMillisecond);

}  // namespace
