/*
 * Builds three gallery pages from sample data: a row of merge item icons, three merge recipes side
 * by side, and the alchemist's store. Each builder registers the layout readers and tables through
 * Prepare, makes a canvas, instantiates layouts on it and feeds their components a state. It then
 * runs the main frame loop by a fixed number of frames, so that the page is returned in a
 * repeatable state. AlchemistPages hands the builders to the gallery with the size of each page.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery/gallery.h"
#include "app/gallery/pages.h"
#include "app/gallery/trading_samples.h"
#include "kit/ui/interaction_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "stage_event_ui/alchemist_store_popup.h"
#include "stage_event_ui/merge_item_icon_element.h"
#include "stage_event_ui/merge_item_popup.h"
#include "stage_event_ui/stage_event_ui_layout_readers.h"
#include "widgets/base/widgets_base_layout_readers.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace AlchemistPageSamples {

using nlohmann::json;

// The icon in cell `i` of five, with its caption below.
void PlaceIcon(platform::GameObject* root, int i, const char* caption,
               StageEventPopups::MergeItemIconElementState state) {
    // The cells are 210 apart and centred on the canvas: i = 0 gives -420, i = 2 gives 0 and i = 4
    // gives 420. An icon is 180 wide, which leaves 30 between neighbours.
    const float x = -420 + 210 * static_cast<float>(i);
    auto* made = platform::LayoutLoader::Instantiate("layouts/popups/stage_events/merge_item_icon", root);
    platform::AsRect(made)->SetAnchoredPosition({x, 40});
    platform::AsRect(made)->SetSizeDelta({180, 180});
    auto* icon = made->GetComponent<StageEventPopups::MergeItemIconElement>();
    (void)icon->SetupAsync(std::move(state), {});
    // The caption is a small layout written in place. Its width of 210 equals the distance between
    // cells, so neighbouring captions meet without overlapping, and the index in its name keeps
    // the five apart.
    const json label = {
        {"name", std::string("Caption") + std::to_string(i)},
        {"rect",
         {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"pos", {x, -110}}, {"size", {210, 80}}}},
        {"components",
         {{{"type", "Text"},
           {"props",
            {{"text", caption}, {"size", 26}, {"alignment", "MiddleCenter"}, {"color", "#FFFFFFFF"}}}}}}};
    platform::LayoutLoader::Build(label.dump(), root, "gallery/merge_icon_caption");
}

// Has to run before the first layout is instantiated, since the layouts name components that these
// readers provide. Each page builder calls it, so a page does not depend on another having been
// built before it.
void Prepare() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsBaseLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    StageEventPopups::RegisterStageEventUiLayoutReaders();
    EnsureShippedTables();
}

platform::GameObject* BuildMergeIcons() {
    Prepare();
    platform::GameObject* root = PageCanvas("MergeIconsPage", "#3A4A5CFF", 1080, 540);
    using Material = ItemEntityMaterial;
    using Tag = ItemEntityTag;
    // The states are filled by position, so the order of the fields matters. "Random Rare" and
    // "Rare" differ only in the last flag, which is true for the two captions that say Random.
    PlaceIcon(root, 0, "Item 1005", {0, Id(1005), 0, -1, Rarity::Epic, Tag::Sword, Material::None, false});
    PlaceIcon(root, 1, "Random Mythic",
              {0, Id::Invalid, 0, -1, Rarity::Mythic, Tag::None, Material::None, true});
    PlaceIcon(root, 2, "Random Rare", {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::None, Material::None, true});
    PlaceIcon(root, 3, "Rare + Gold",
              {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::None, Material::Gold, false});
    PlaceIcon(root, 4, "Rare", {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::None, Material::None, false});
    // The setup tasks are not awaited; these frames give them time on the loop before the page is
    // returned.
    platform::FrameLoop::Main().RunFrames(6, 1.0 / 60);
    return root;
}

// The count of regions has to agree with the width of the canvas: BuildMergeItem makes it 3 * 1080
// wide for the three that OpenRecipe asks for.
platform::GameObject* Region(platform::GameObject* root, int i, int of) {
    return PageColumn(root, i, of, "Recipe", "gallery/merge_recipe");
}

// An id of 0 or less leaves the record's default id in place, so the slot is described by rarity
// or material alone. Ingredient(Rarity::Rare, None, 0) asks for any Rare, while an id of 1003
// names one item.
Config::AlchemistIngredientRecord Ingredient(Rarity rarity, ItemEntityMaterial material, int32_t id) {
    Config::AlchemistIngredientRecord r;
    r.rarity = rarity;
    r.material = material;
    if (id > 0) r.id = Id(id);
    return r;
}

// The ring in region `i` of three, set up and `seconds` into its turn.
void OpenRecipe(platform::GameObject* root, int i, std::vector<Config::AlchemistIngredientRecord> materials,
                std::vector<SelectionToken> tokens, int32_t price, double seconds) {
    auto* made = platform::LayoutLoader::Instantiate("layouts/popups/stage_events/merge_item_popup",
                                                     Region(root, i, 3));
    auto* popup = made->GetComponent<StageEventPopups::MergeItemPopup>();
    // One frame passes between instantiating the popup and initializing it.
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    (void)popup->InitializeAsync({});
    auto state = std::make_shared<MergeItemPopupState>();
    state->record.name = "Crystal Ball";
    state->record.item = Ingredient(Rarity::None, ItemEntityMaterial::None, 1005);
    // Materials and tokens are parallel lists: the token at an index fills the material at the
    // same index, and SelectionToken::Empty marks a slot with nothing placed.
    state->record.materials = std::move(materials);
    state->record.price = price;
    state->tokens = std::move(tokens);
    // The callback does nothing, so the sample's merge button has a target without any merge
    // behind it.
    state->onClickMerge = [] {};
    (void)popup->SetupAsync(state, {});
    // Two frames are added for the setup itself: 3 seconds give 182 frames, and 0 seconds still
    // give 2.
    platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 60) + 2, 1.0 / 60);
}

SelectionToken Held(int32_t id) {
    return SelectionToken::FromItemConfigId(Id(id), 0, 1, true);
}

// Shows the popup in three situations: partly filled, ready, and free of charge with empty slots.
// The recipes are opened one after another on the same loop, so the frames run for a later one
// also pass for those already open.
platform::GameObject* BuildMergeItem() {
    Prepare();
    platform::GameObject* root = PageCanvas("MergeItemPage", "#3A4A5CFF", 3 * 1080);
    using M = ItemEntityMaterial;
    // Three materials, one filled: not ready (a slot asking for any Rare, one for gold, a named item).
    OpenRecipe(root, 0,
               {Ingredient(Rarity::Rare, M::None, 0), Ingredient(Rarity::None, M::Gold, 0),
                Ingredient(Rarity::None, M::None, 1003)},
               {Held(1023), SelectionToken::Empty, SelectionToken::Empty}, 40, 0);
    // Four filled: ready, the ornament 3 s into its turn.
    OpenRecipe(root, 1,
               {Ingredient(Rarity::Rare, M::None, 0), Ingredient(Rarity::Rare, M::None, 0),
                Ingredient(Rarity::None, M::Gold, 0), Ingredient(Rarity::None, M::None, 1003)},
               {Held(1023), Held(1028), Held(1005), Held(1003)}, 120, 3);
    // Free: two materials, nothing placed.
    OpenRecipe(root, 2, {Ingredient(Rarity::Epic, M::None, 0), Ingredient(Rarity::None, M::Wood, 0)},
               {SelectionToken::Empty, SelectionToken::Empty}, 0, 0);
    // The tween manager is shared by the whole page, so the tweens are ended only after the third
    // recipe is open. Doing this inside OpenRecipe would also stop the recipes opened before.
    platform::TweenManager::Main().KillAll(false);
    platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
    return root;
}

platform::GameObject* BuildAlchemistStore() {
    Prepare();
    platform::GameObject* root = PageCanvas("AlchemistStorePage", "#3A4A5CFF", 1080);
    // The page's popup points at its alchemist for the life of the process.
    static SampleAlchemist alchemist;  // four results, the third locked
    auto* made =
        platform::LayoutLoader::Instantiate("layouts/popups/stage_events/alchemist_store_popup",
                                            PageColumn(root, 0, 1, "Store", "gallery/alchemist_store"));
    auto* popup = made->GetComponent<StageEventPopups::AlchemistStorePopup>();
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    (void)popup->InitializeAsync({});
    (void)popup->SetupAsync(alchemist.StoreState(), {});
    // The setup gets its frames before the popup is shown, so that showing starts from the filled
    // store.
    platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
    (void)popup->ShowAsync({});
    // 90 frames are 1.5 seconds for the show animation; whatever tweens are left are then ended,
    // so the page does not depend on their exact length.
    platform::FrameLoop::Main().RunFrames(90, 1.0 / 60);
    platform::TweenManager::Main().KillAll(true);
    platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
    return root;
}

}  // namespace AlchemistPageSamples

// The recipe and store pages are half as wide as the canvas their builders ask for: 3 * 1080
// becomes 1620 and 1080 becomes 540. The icon page passes 1080 by 540 and keeps it. Adding a
// column means changing the builder's width and the one here together.
std::vector<GalleryPage> AlchemistPages() {
    return {{"merge_icons", 1080, 540, AlchemistPageSamples::BuildMergeIcons},
            {"merge_item", 1620, 1080, AlchemistPageSamples::BuildMergeItem},
            {"alchemist_store", 540, 1080, AlchemistPageSamples::BuildAlchemistStore}};
}

}  // namespace Game::App::Gallery
