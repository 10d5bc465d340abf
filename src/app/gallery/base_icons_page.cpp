/*
 * Builds a 540 x 180 gallery page that shows one icon four times in a row, plain, grey, darkened
 * and both, so the two shade flags can be compared. Layout writes the scene as JSON text, Build
 * has the layout loader turn it into objects, then finds them again by name and attaches the icon
 * component in code. The names "Icon0" to "Icon3" and "Picture" tie the two halves together and
 * must change in both.
 */
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base/base_icon.h"

namespace Game::App::Gallery {
namespace {

// Fills the template argument of GalleryIcon with fixed answers. ConfigId and OnClickIcon return
// references to its own fields, so those hold only while the state lives.
struct GalleryIconState final : Widgets::IBaseIcon {
    int32_t Index() const override { return 0; }
    const Game::Id& ConfigId() const override { return id; }
    int32_t Rank() const override { return 0; }
    const ClickCallback& OnClickIcon() const override { return callback; }
    Game::Id id;
    ClickCallback callback;
};

class GalleryIcon final : public Widgets::BaseIcon<std::shared_ptr<GalleryIconState>> {};

constexpr int kWidth = 540, kHeight = 180;

std::string Layout() {
    using nlohmann::json;
    json icons = json::array();
    // Positions step by 130 for a width of 110, leaving gaps of 20: the left edges fall at 20,
    // 150, 280 and 410, and the last icon ends at 520, 20 short of the page's 540.
    for (int i = 0; i < 4; ++i)
        icons.push_back({{"name", "Icon" + std::to_string(i)},
                         {"rect",
                          {{"anchorMin", {0, 0.5}},
                           {"anchorMax", {0, 0.5}},
                           {"pivot", {0, 0.5}},
                           {"pos", {20 + i * 130, 0}},
                           {"size", {110, 110}}}},
                         {"components", {{{"type", "Image"}, {"props", {{"color", "#E8E8F0FF"}}}}}},
                         {"children",
                          {{{"name", "Picture"},
                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {-16, -16}}}},
                            {"components",
                             {{{"type", "Image"},
                               {"props", {{"sprite", "icon_item_1001"}, {"color", "#FF9040FF"}}}}}}}}}});
    json page = {
        {"name", "BaseIconsPage"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"}, {"props", {{"referenceResolution", {kWidth, kHeight}}, {"match", 0}}}}}},
        {"children",
         json::array({{{"name", "Background"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#283040FF"}}}}}}}})}};
    // Appended after Background, so the icons come later among the siblings and are drawn over it.
    for (auto& icon : icons) page["children"].push_back(icon);
    return page.dump();
}

platform::GameObject* Build() {
    platform::GameObject* root = platform::LayoutLoader::Build(Layout(), nullptr, "gallery/base_icons");
    for (int i = 0; i < 4; ++i) {
        platform::GameObject* node = platform::FindByPath(root, "Icon" + std::to_string(i));
        platform::GameObject* picture = platform::FindByPath(node, "Picture");
        auto* icon = node->AddComponent<GalleryIcon>();
        // The image and the effect must be in settings before the two shade calls below, which
        // have these to work on.
        icon->settings._imageIcon = picture->GetComponent<platform::Image>();
        icon->settings._shadeEffect = picture->AddComponent<platform::UIEffect>();
        // The index picks the combination: 0 neither, 1 grey, 2 dark, 3 both.
        icon->SetGrayScale(i == 1 || i == 3);
        icon->SetDarken(i == 2 || i == 3);
    }
    return root;
}

}  // namespace

GalleryPage BaseIconsPage() {
    return {"base_icons", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
