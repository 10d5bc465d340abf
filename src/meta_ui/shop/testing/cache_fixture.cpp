/*
 * Runs the cache and storage popups in a test scene with scripted random draws, silent sound and
 * replaceable cache tables. SetUp installs these before it opens the popup root, and the helpers
 * then act as a player would: they tap or hold nodes, step frames and read back what is shown.
 * TearDown resets the shared statics so that nothing leaks into the next test.
 */
#include "meta_ui/shop/testing/cache_fixture.h"

#include <algorithm>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "kit/audio/g_audio.h"
#include "meta/economy/inventories_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/testing/progression_fixture.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/shop/caches/cache_layout_readers.h"
#include "meta_ui/shop/caches/cache_operations.h"
#include "meta_ui/shop/caches/storage_operations.h"
#include "meta_ui/shop/view/shop_layout_readers.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/text.h"

namespace Game::MetaUI::Shop::Testing {
namespace {

struct QuietSfx final : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

using Inventory = RetentionLayer::Economy::Inventories::API;
using Rewards = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
// Rows passed to InstallCacheTables come without a header and must follow this column order.
constexpr const char* kHeader = "id,pools,pities,mainCost,subCost,resourceErrorRange,rateUps\n";

}  // namespace

// Draws are used up from the front and clamped: a scripted 5 asked for between 0 and 1 gives 1. An
// empty script gives max.
float ScriptedRandom::Range(float min, float max) {
    if (values_->empty()) return max;
    const float value = values_->front();
    values_->pop_front();
    return std::clamp(value, min, max);
}

void CacheFixture::SetUp() {
    MainMenuFixture::SetUp();
    Quendar::Audio::GAudio::Initialize(std::make_shared<QuietSfx>());
    RegisterShopLayoutReaders();
    RegisterCacheLayoutReaders();
    Frontend::UI::Popup::RegisterAnnouncementsLayoutReaders();
    InstallCacheTables("", "");
    platform::SharedRandom::Inject(std::make_unique<ScriptedRandom>(draws));
    // A fatal failure in here leaves SetUp at once, so the popups pointer is not set and Enter
    // does not run.
    ASSERT_NO_FATAL_FAILURE(
        shipped.OpenShippedRoot({Index::ObtainReward, Index::EconomyInfo, Index::Cache, Index::Storage}));
    popups = shipped.controller;
    Enter();
}

void CacheFixture::TearDown() {
    // Steps once while the root and the services are still in place, before they are taken down.
    Step();
    CacheOperations::ResetForTesting();
    CachePopup::ResetOpenState();
    Rewards::ResetForTesting();
    shipped.CloseShippedRoot();
    platform::SharedRandom::ResetForTesting();
    Quendar::Audio::GAudio::ResetForTesting();
    // The base comes last, mirroring SetUp, where it came first.
    MainMenuFixture::TearDown();
}

std::string CacheFixture::ShippedRows(const std::string& table) {
    const std::string text = RetentionLayer::Testing::ShippedTableText(table);
    // Cuts the header line: "id\n7" gives "7". Without a newline, npos + 1 wraps to 0 and the
    // whole text is returned.
    return text.substr(text.find('\n') + 1);
}

// An empty argument takes the shipped rows for that table, so a test can replace one and keep the
// other.
void CacheFixture::InstallCacheTables(const std::string& randomRows, const std::string& selectionRows) {
    using RetentionLayer::Testing::CsvTable;
    // Works on a copy of the current set, so the other tables stay available and the installed set
    // is not edited in place.
    auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                         : std::make_shared<Config::TableSet>();
    set->Cache.RandomCacheConfig = CsvTable<Config::EquipmentChestGachaConfig>(
        kHeader + (randomRows.empty() ? ShippedRows("Configuration/Caches/RandomCache") : randomRows));
    set->Cache.SelectionCacheConfig = CsvTable<Config::EquipmentChestGachaConfig>(
        kHeader +
        (selectionRows.empty() ? ShippedRows("Configuration/Caches/SelectionCache") : selectionRows));
    Config::Loader::Install(set);
}

void CacheFixture::GiveCaches(RetentionLayer::CacheType kind, int32_t amount) {
    Inventory::AddResource(Resource::Cache(kind, amount));
}

int32_t CacheFixture::Owned(ResourceType type, const Id& id) {
    return Inventory::GetResource(type, id);
}

// Being known to the controller is not enough; the popup must also be active in the scene.
bool CacheFixture::OnStack(Index index) const {
    std::shared_ptr<GameSystem::IPopupView> view;
    if (!popups->TryGetPopup(index, view) || !view) return false;
    auto* component = dynamic_cast<platform::Component*>(view.get());
    return component && component->gameObject().activeInHierarchy();
}

std::vector<Resource> CacheFixture::RewardsShown(bool* hasClose) const {
    auto state =
        std::dynamic_pointer_cast<RetentionLayer::ObtainRewardPopup::State>(popups->GetTopPopupState());
    if (!state) return {};
    // Written only when the top popup shows rewards; otherwise the caller's value stays untouched.
    if (hasClose) *hasClose = static_cast<bool>(state->onClose);
    return state->resources;
}

std::vector<std::string> CacheFixture::Toasts() const {
    std::vector<std::string> out;
    for (const auto& toast : toasts->shown) out.push_back(toast.Description);
    return out;
}

// Gives the popup 30 steps to open and returns null if it is not on top by then.
StoragePopup* CacheFixture::OpenStorage() {
    StorageOperations::ShowPopup();
    Step(30);
    return Top() == Index::Storage ? Loaded<StoragePopup>(Index::Storage) : nullptr;
}

// Needs the storage popup loaded, and a cell for the wanted kind that is currently built by the
// list.
CachePopup* CacheFixture::OpenCacheFromStorage(RetentionLayer::CacheType kind) {
    auto* storage = Loaded<StoragePopup>(Index::Storage);
    if (!storage) return nullptr;
    const auto& states = storage->containerEconomy->ElementStates();
    for (const auto& state : states)
        if (state->resource.type == ResourceType::Cache &&
            state->resource.id.MainId() == static_cast<int32_t>(kind))
            if (auto* cell = CellOf(*storage->containerEconomy, state->index)) {
                TapNode(cell->gameObject(), 30);
                // Leaving right after the tap matters: the steps may change the states this loop
                // walks by reference.
                break;
            }
    return Top() == Index::Cache ? Loaded<CachePopup>(Index::Cache) : nullptr;
}

void CacheFixture::Hide(Index index, int frames) {
    auto hidden = popups->HidePopupAsync(index);
    Step(frames);
    // Checks that the hide finished within the given frames; a slower one fails the test but lets
    // it go on.
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
}

void CacheFixture::TapNode(platform::GameObject& node, int frames) {
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
    Step(frames);
}

// Keeps the pointer down for the given frames and releases it on the same spot, then steps twice
// so the release is handled.
void CacheFixture::Hold(platform::GameObject& node, int frames) {
    const auto at = platform::ScriptedPointer::CenterOf(*platform::AsRect(&node));
    pointer.Down(at);
    Step(frames);
    pointer.Up(at);
    Step(2);
}

::Game::Widgets::EconomyElement* CacheFixture::CellOf(::Game::Widgets::ContainerEconomy& grid,
                                                      int32_t index) {
    if (!grid.settings.scroller) return nullptr;
    // The list is virtual, so only rows with a live view can be found; an index scrolled out of
    // sight gives null.
    for (auto* view : grid.settings.scroller->ActiveCellViews()) {
        auto* row = dynamic_cast<::Game::Widgets::EconomyCollection*>(view);
        if (!row) continue;
        // Row elements can be inactive or without a state, so both are checked before the index is
        // compared.
        for (auto* element : row->elements)
            if (element && element->gameObject().activeInHierarchy() && element->state() &&
                element->state()->index == index)
                return element;
    }
    return nullptr;
}

// Cells without a view are left out, so the result can be shorter than the states and its
// positions need not match their indices.
std::vector<std::string> CacheFixture::CellTexts(::Game::Widgets::ContainerEconomy& grid) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < static_cast<int32_t>(grid.ElementStates().size()); ++i)
        if (auto* cell = CellOf(grid, i)) out.push_back(cell->settings.textValue->text());
    return out;
}

}  // namespace Game::MetaUI::Shop::Testing
