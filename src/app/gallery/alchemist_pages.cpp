#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "kit/ui/interaction_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "stage_event_ui/merge_item_icon_element.h"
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
    const float x = -420 + 210 * static_cast<float>(i);
    auto* made = platform::LayoutLoader::Instantiate("layouts/popups/stage_events/merge_item_icon", root);
    platform::AsRect(made)->SetAnchoredPosition({x, 40});
    platform::AsRect(made)->SetSizeDelta({180, 180});
    auto* icon = made->GetComponent<StageEventPopups::MergeItemIconElement>();
    (void)icon->SetupAsync(std::move(state), {});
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

platform::GameObject* BuildMergeIcons() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsBaseLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    StageEventPopups::RegisterStageEventUiLayoutReaders();
    EnsureShippedTables();
    platform::GameObject* root = PageCanvas("MergeIconsPage", "#3A4A5CFF", 1080, 540);
    using Material = ItemEntityMaterial;
    using Tag = ItemEntityTag;
    PlaceIcon(root, 0, "Item 1005", {0, Id(1005), 0, -1, Rarity::Epic, Tag::Sword, Material::None, false});
    PlaceIcon(root, 1, "Random Mythic",
              {0, Id::Invalid, 0, -1, Rarity::Mythic, Tag::None, Material::None, true});
    PlaceIcon(root, 2, "Random Rare", {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::None, Material::None, true});
    PlaceIcon(root, 3, "Rare + Gold",
              {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::None, Material::Gold, false});
    PlaceIcon(root, 4, "Rare", {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::None, Material::None, false});
    platform::FrameLoop::Main().RunFrames(6, 1.0 / 60);
    return root;
}

}  // namespace AlchemistPageSamples

std::vector<GalleryPage> AlchemistPages() {
    return {{"merge_icons", 1080, 540, AlchemistPageSamples::BuildMergeIcons}};
}

}  // namespace Game::App::Gallery
