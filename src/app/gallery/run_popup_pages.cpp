/*
 * Builds gallery pages that show the run's popups (inventory, run result, enemy intents, character
 * status) on hand-made data, with no run behind them. A builder readies tables and layout readers
 * through Prepare, opens a page canvas, instantiates the popup's layout under it, then calls
 * InitializeAsync, SetupAsync and ShowAsync in that order. The tasks those calls return are
 * dropped, so the frames run by hand in between are what move the popup on. Frame loop and tween
 * manager are shared singletons, so stepping or killing tweens for one page acts on whatever else
 * is alive.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "config/binding/binded.h"
#include "config/binding/binder.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "kit/ui/interaction_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive.h"
#include "run/services/ports/character_status_popup_state.h"
#include "run/services/ports/enemy_intent_popup_state.h"
#include "run/services/ports/inventory_popup_state.h"
#include "run/services/ports/run_result_popup_state.h"
#include "run_ui/popups/character_status/character_status_layout_readers.h"
#include "run_ui/popups/character_status/character_status_popup.h"
#include "run_ui/popups/character_status/status_effect_collection.h"
#include "run_ui/popups/character_status/status_effect_element.h"
#include "run_ui/popups/enemy_intent/enemy_intent_layout_readers.h"
#include "run_ui/popups/enemy_intent/enemy_intent_popup.h"
#include "run_ui/popups/inventory/inventory_layout_readers.h"
#include "run_ui/popups/inventory/inventory_popup.h"
#include "run_ui/popups/run_result/run_result_layout_readers.h"
#include "run_ui/popups/run_result/run_result_popup.h"
#include "widgets/effect_collection.h"
#include "widgets/rarity_toggle_control.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
// Named, as the gallery's files build as one unit.
namespace run_popup_pages {

using Game::BattleResultOutcome;
using GameSystem::LevelInfo;

// Listed size of every page in this namespace; the canvases themselves are made by PageCanvas
// without it, so a change here alters the gallery entries alone.
constexpr int kWidth = 540, kHeight = 1080;

// Has to run before a layout is instantiated, as the readers registered here are what the loader
// uses for the popups' own components. Every page builder calls it first; BuildEnemyIntent leaves
// it to its two callers.
void Prepare() {
    EnsureShippedTables();
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    RunUI::RegisterInventoryLayoutReaders();
    RunUI::RegisterRunResultLayoutReaders();
    RunUI::RegisterEnemyIntentLayoutReaders();
    RunUI::RegisterCharacterStatusLayoutReaders();
}

// Advances the shared loop by fixed steps of 1/60 s, not by the wall clock, so a page gets the
// same motion on each build: Steps(40) is two thirds of a second.
void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// Both entity ids stay Empty, so these items can't be told apart by id; the three 1001s at rank 1
// differ by nothing but their place in the list.
std::shared_ptr<ItemEntity> Item(int32_t id, int32_t rank) {
    return std::make_shared<ItemEntity>(EntityId::Empty, Id(id), EntityId::Empty, rank);
}

// The machine's pool: 1001 three times at rank 1 and once at 2, two Epics (1002, 1004), a Common
// pair and a Rare.
RunUI::InventoryPopup* BuildInventory(platform::GameObject* root) {
    auto* popup = platform::LayoutLoader::Instantiate(RunUI::kInventoryPopupAddress, root)
                      ->GetComponent<RunUI::InventoryPopup>();
    (void)popup->InitializeAsync({});
    auto state = std::make_shared<GameSystem::InventoryPopupState>();
    state->popupTitle = "Machine Items";
    state->items = {Item(1001, 1), Item(1002, 1), Item(1001, 1), Item(1003, 1), Item(1001, 2),
                    Item(1004, 2), Item(1003, 1), Item(1005, 1), Item(1001, 1)};
    state->isShowIconMachine = true;
    (void)popup->SetupAsync(state, {});
    // Frames for the setup to take effect before the show starts; the 40 after ShowAsync let the
    // entry play. Tweens are left running on return, so that a caller can still act on the popup
    // before it kills them.
    Steps(2);
    (void)popup->ShowAsync({});
    Steps(40);
    return popup;
}

platform::GameObject* BuildInventoryMerged() {
    Prepare();
    platform::GameObject* root = PageCanvas("InventoryPage");
    BuildInventory(root);
    // The entry is cut short here, and the two frames that follow let the layout take up the final
    // values before the page is drawn.
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

// The Epic toggle on: the two Epic icons stay, in the pool's order.
platform::GameObject* BuildInventoryFiltered() {
    Prepare();
    platform::GameObject* root = PageCanvas("InventoryFilterPage");
    auto* popup = BuildInventory(root);
    // The filters are indexed by the numeric value of Rarity, so the order of the toggles in the
    // layout has to match the order of the enum.
    auto* toggle = popup->settings.toggleControl->toggleFilters[static_cast<size_t>(Rarity::Epic)];
    toggle->SetOn(true, true);
    // Time for the list to rearrange after the toggle; the tweens are killed after this and not
    // before, or the filter's own motion would be left half done.
    Steps(40);
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

std::shared_ptr<const std::vector<LevelInfo>> Levels(std::vector<LevelInfo> infos) {
    return std::make_shared<const std::vector<LevelInfo>>(std::move(infos));
}

// Chapter 2, 7 days against a record of 12, three rewards; the account goes from level 3 to 5,
// the class within level 2. Shown for `seconds` of the fill.
platform::GameObject* BuildRunResult(const std::string& name, BattleResultOutcome outcome, double seconds,
                                     bool maxLevel) {
    Prepare();
    platform::GameObject* root = PageCanvas(name);
    auto* popup = platform::LayoutLoader::Instantiate(RunUI::kRunResultPopupAddress, root)
                      ->GetComponent<RunUI::RunResultPopup>();
    (void)popup->InitializeAsync({});
    auto state = std::make_shared<GameSystem::RunResultPopupState>();
    state->outcome = outcome;
    state->chapterIndex = 2;
    state->stage = 7;
    state->maxStage = 12;
    state->resources = {Resource::Currency(RetentionLayer::CurrencyType::Gold, 1250),
                        Resource::Currency(RetentionLayer::CurrencyType::Diamond, 30),
                        Resource::Stamina(RetentionLayer::StaminaType::Energy, 5)};
    // At the top level the first and last entries are equal, so nothing is gained and the bars
    // have no distance to fill; the last field is true here and false in the other branch.
    if (maxLevel) {
        state->accountLevelInfos = Levels({{30, 9000, 0, 0, true}, {30, 9000, 0, 0, true}});
        state->classLevelInfos = Levels({{20, 5000, 0, 0, true}, {20, 5000, 0, 0, true}});
    } else {
        // The entries are the stops of the fill, in order. Each new level's fourth number repeats
        // the third number of the level before: level 4 has 150, where level 3 ended, and level 5
        // has 200, where level 4 ended. Keep that chain when changing the numbers, or the bar's
        // ranges no longer join up.
        state->accountLevelInfos = Levels({{3, 120, 150, 100, false},
                                           {3, 150, 150, 100, false},
                                           {4, 200, 200, 150, false},
                                           {5, 230, 260, 200, false}});
        // From 40 to 70 stays below 80, so the class bar moves without a change of level.
        state->classLevelInfos = Levels({{2, 40, 80, 20, false}, {2, 70, 80, 20, false}});
    }
    (void)popup->SetupAsync(state, {});
    Steps(2);
    (void)popup->ShowAsync({});
    // Steps of 5 ms, finer than those of Steps, for a closer hold on where the fill stands: 0.5
    // seconds is 100 frames of 0.005, and 3 seconds is 600.
    platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 200), 0.005);
    // Pages of two seconds or more are settled. A shorter one, such as the 0.5 of run_result, is
    // returned with its tweens alive, as killing them would lose the half-way moment it is there
    // to show.
    if (seconds >= 2) {
        platform::TweenManager::Main().KillAll(true);
        Steps(2);
    }
    return root;
}

// The page names its intents by their keys, as the game's bound intents do; the logic never runs.
struct PageIntent final : IIntent {
    explicit PageIntent(std::string key) : key_(std::move(key)) {}
    std::string Id() const override { return key_; }
    void Execute(BaseGameplayModeData&, EventContext&) override {}
    std::string key_;
};

// Does nothing once IIntent is bound, so it can be called for each page and leaves bindings made
// elsewhere as they are. In that case the keys below aren't registered either.
void BindPageIntents() {
    using namespace Quendar::Core::TypeBinder;
    if (Binded<IIntent>::IsInitialized()) return;
    // The list covers every key that the two enemy pages use; a new key given to Enemy has to be
    // added here too. The lambda keeps a bare pointer, which stays valid because the keys are
    // string literals.
    for (const char* key : {"101", "102", "104", "107", "108", "112", "120", "130", "131"})
        if (!Binder<IIntent>::IsRegistered(key))
            Binder<IIntent>::Register(key, [key] { return std::make_shared<PageIntent>(key); });
    // Comes after the registrations, and turns the check at the top true, so the whole function
    // takes effect once at most.
    Binded<IIntent>::Init(std::make_shared<Config::IntentBinder>());
}

// Ids are derived from the slot to keep enemies and items distinct on one page: slot 3 gives enemy
// 103 and stolen items 1031 and 1032. Each slot has room for ten items; an eleventh in slot 3
// would be 1041, the first id of slot 4.
std::shared_ptr<Entity> Enemy(int32_t id, int32_t slot, std::vector<std::string> intents,
                              std::vector<int32_t> stolen = {}) {
    auto enemy = std::make_shared<EnemyEntity>(EntityId(100 + slot), Id(id));
    enemy->index = slot;
    enemy->intentManager = IntentManager({intents});
    // No battle turn runs on the page, so the next intents are worked out here, before the popup
    // is given the enemy.
    enemy->intentManager.CalculateNextIntents();
    int64_t guid = 1000 + 10 * slot;
    for (int32_t item : stolen)
        (void)enemy->Inventory().AddItem(
            std::make_shared<ItemEntity>(EntityId(++guid), Id(item), EntityId::Empty, 1));
    return enemy;
}

// The selection is a slot, not a place in the list: the three-enemy page passes 3 for the enemy
// listed second, whose slot is 3. Tables, readers and intents must be ready by now, as the enemies
// are built as arguments of this call.
platform::GameObject* BuildEnemyIntent(const std::string& name, int32_t selection,
                                       std::vector<std::shared_ptr<Entity>> enemies) {
    platform::GameObject* root = PageCanvas(name);
    auto* popup = platform::LayoutLoader::Instantiate(RunUI::kEnemyIntentPopupAddress, root)
                      ->GetComponent<RunUI::EnemyIntentPopup>();
    (void)popup->InitializeAsync({});
    (void)popup->SetupAsync(
        std::make_shared<GameSystem::EnemyIntentPopupState>(selection, std::move(enemies)), {});
    Steps(2);
    (void)popup->ShowAsync({});
    Steps(60);
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

// Three enemies with the second selected: a strike, a guard and a poison joined by arrows, and two
// stolen items.
platform::GameObject* BuildEnemyIntentThree() {
    Prepare();
    BindPageIntents();
    return BuildEnemyIntent("EnemyIntentPage", 3,
                            {Enemy(1001, 0, {"101"}), Enemy(1002, 3, {"102", "108", "130"}, {1002, 1004}),
                             Enemy(1003, 1, {"104"})});
}

// One enemy with a long list of intents: the panel stops at 1135 and scrolls.
platform::GameObject* BuildEnemyIntentLong() {
    Prepare();
    BindPageIntents();
    return BuildEnemyIntent("EnemyIntentLongPage", 0,
                            {Enemy(1005, 0, {"101", "108", "112", "104", "131", "107", "120", "102"})});
}

// The stack count is written straight into the stack manager, so no effect is applied to a hero to
// reach it.
std::shared_ptr<Passive> Effect(PassiveType type, int32_t id, int32_t stack) {
    auto passive = std::make_shared<Passive>(type, id, "");
    passive->stackManager.CurrentStack = stack;
    return passive;
}

// The hero with two buffs and two debuffs, the first icon's card open: pulled in to stay inside
// the canvas on the left, its arrow on the icon.
platform::GameObject* BuildCharacterStatus() {
    Prepare();
    platform::GameObject* root = PageCanvas("CharacterStatusPage");
    auto* popup = platform::LayoutLoader::Instantiate(RunUI::kCharacterStatusPopupAddress, root)
                      ->GetComponent<RunUI::CharacterStatusPopup>();
    (void)popup->InitializeAsync({});
    // Keyed by the same id that the passive carries. The order of insertion matters too, as 201
    // has to come first for the click further down.
    platform::OrderedMap<int32_t, std::shared_ptr<Passive>> passives;
    passives.insert_or_assign(201, Effect(PassiveType::Buff, 201, 3));
    passives.insert_or_assign(220, Effect(PassiveType::Buff, 220, 1));
    passives.insert_or_assign(301, Effect(PassiveType::Debuff, 301, 2));
    passives.insert_or_assign(302, Effect(PassiveType::Debuff, 302, 5));
    (void)popup->SetupAsync(
        std::make_shared<GameSystem::CharacterStatusPopupState>(Id(1), std::move(passives)), {});
    Steps(2);
    (void)popup->ShowAsync({});
    Steps(90);
    // The popup must be at rest before an icon's position is read, or the card would be opened at
    // a point the icon then leaves.
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    auto icons =
        popup->settings.effectCollection->gameObject().GetComponentsInChildren<RunUI::StatusEffectElement>();
    // The first element found is taken to be that of passive 201, so id and position belong
    // together just as long as 201 leads the map. With no icons the page is still built, without a
    // card.
    if (!icons.empty()) {
        const auto at = icons.front()->transform().position();
        popup->OnClickEffect(201, {at.x, at.y});
    }
    // A second round of frames and a second kill, this time for the card, whose motions began
    // after the first.
    Steps(20);
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

}  // namespace run_popup_pages

std::vector<GalleryPage> InventoryPages() {
    return {{"inventory", run_popup_pages::kWidth, run_popup_pages::kHeight,
             run_popup_pages::BuildInventoryMerged},
            {"inventory_filter", run_popup_pages::kWidth, run_popup_pages::kHeight,
             run_popup_pages::BuildInventoryFiltered}};
}

std::vector<GalleryPage> EnemyIntentPages() {
    return {{"enemy_intent", run_popup_pages::kWidth, run_popup_pages::kHeight,
             run_popup_pages::BuildEnemyIntentThree},
            {"enemy_intent_long", run_popup_pages::kWidth, run_popup_pages::kHeight,
             run_popup_pages::BuildEnemyIntentLong}};
}

std::vector<GalleryPage> CharacterStatusPages() {
    return {{"character_status", run_popup_pages::kWidth, run_popup_pages::kHeight,
             run_popup_pages::BuildCharacterStatus}};
}

// The lambdas fix the arguments, as a page's builder is called without any. Only the first entry
// stops inside the fill; the other three ask for 3 seconds and so are settled.
std::vector<GalleryPage> RunResultPages() {
    return {{"run_result", run_popup_pages::kWidth, run_popup_pages::kHeight,
             [] {
                 return run_popup_pages::BuildRunResult("RunResultPage", Game::BattleResultOutcome::Win, 0.5,
                                                        false);
             }},
            {"run_result_lose", run_popup_pages::kWidth, run_popup_pages::kHeight,
             [] {
                 return run_popup_pages::BuildRunResult("RunResultLosePage", Game::BattleResultOutcome::Lose,
                                                        3, false);
             }},
            {"run_result_abandon", run_popup_pages::kWidth, run_popup_pages::kHeight,
             [] {
                 return run_popup_pages::BuildRunResult("RunResultAbandonPage",
                                                        Game::BattleResultOutcome::Abandon, 3, false);
             }},
            {"run_result_max", run_popup_pages::kWidth, run_popup_pages::kHeight, [] {
                 return run_popup_pages::BuildRunResult("RunResultMaxPage", Game::BattleResultOutcome::Win, 3,
                                                        true);
             }}};
}

}  // namespace Game::App::Gallery
