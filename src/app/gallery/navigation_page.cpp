/*
 * Builds a shop view with two popups stacked over it, opened through the view and popup
 * controllers of the navigation root layout. The screens are small JSON layouts registered inline
 * in the asset catalogue, with readers that attach the two component classes defined here. Build
 * then maps each index to a layout address, starts both controllers, and opens the view and the
 * popups in turn. Every task is driven to its end by stepping the main loop, so the catalogue and
 * the readers must be in place before the controllers start.
 */
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/empty.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"

namespace Game::App::Gallery {
namespace {

using Navigation::Popup::PopupIndex;
using Navigation::View::ViewIndex;

// A view and popups that only show their layout.
class GalleryView final : public Navigation::View::BaseView {
public:
    // Matches the key under which Build files the shop layout in the view collection.
    Navigation::View::ViewIndex ViewIndex() const override { return Navigation::View::ViewIndex::Shop; }
    std::shared_ptr<platform::Component> Clone() const override { return std::make_shared<GalleryView>(); }
};
class GalleryPopup final : public Navigation::Popup::BasePopup {
public:
    // Held as data so that one class can serve both popups. It stays None until the layout reader
    // fills it in from the props.
    Navigation::Popup::PopupIndex index = Navigation::Popup::PopupIndex::None;
    Navigation::Popup::PopupIndex PopupIndex() const override { return index; }
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<GalleryPopup>();
        // A fresh GalleryPopup starts at None, so without this copy a clone would no longer report
        // which popup it is.
        copy->index = index;
        return copy;
    }
};

// The components value is an array holding one Image object, which lets CatalogueScreens push
// further components onto it. The image ignores raycasts, so it takes no pointer input.
nlohmann::json Panel(const std::string& name, const std::string& colour, nlohmann::json rect) {
    return {{"name", name},
            {"rect", std::move(rect)},
            {"components", {{{"type", "Image"}, {"props", {{"color", colour}, {"raycastTarget", false}}}}}}};
}

// With the anchors on opposite corners, size is what gets added to the parent's area, so zero
// fills the parent exactly.
nlohmann::json Full() {
    return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}};
}
nlohmann::json Centred(float width, float height, float y) {
    return {{"anchorMin", {0.5, 0.5}},
            {"anchorMax", {0.5, 0.5}},
            {"pivot", {0.5, 0.5}},
            {"pos", {0, y}},
            {"size", {width, height}}};
}

void CatalogueScreens() {
    auto& catalogue = platform::AssetCatalogue::Main();
    nlohmann::json view = Panel("ShopView", "#1E3A5FFF", Full());
    view["components"].push_back({{"type", "GalleryView"}});
    // The header's anchors span the top edge and its pivot is at its own top, so it hangs down 220
    // units at full width.
    view["children"] = {
        Panel("Header", "#F2C14EFF",
              {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"size", {0, 220}}}),
        Panel("Card", "#3D6A99FF", Centred(860, 1200, -100))};
    catalogue.Register({"layouts/gallery/shop_view", "layout", "shop_view.json", {{"inline", view}}});

    // The last two hex digits are alpha. 0x99 is 60 percent, so the shop view still shows through
    // this backdrop; the setting popup's 0x66 is 40 percent.
    nlohmann::json common = Panel("CommonPopup", "#00000099", Full());
    common["components"].push_back({{"type", "GalleryPopup"}, {"props", {{"index", "Common"}}}});
    common["children"] = {Panel("Window", "#E8E8F0FF", Centred(800, 900, 150))};
    catalogue.Register({"layouts/gallery/common_popup", "layout", "common_popup.json", {{"inline", common}}});

    nlohmann::json setting = Panel("SettingPopup", "#00000066", Full());
    setting["components"].push_back({{"type", "GalleryPopup"}, {"props", {{"index", "Setting"}}}});
    // Placed to overlap the common window without hiding it. That one spans -300 to 600 around the
    // centre and this one -460 to -40, so they share 260 units and this one sticks out 160 below.
    setting["children"] = {Panel("Window", "#D0504AFF", Centred(560, 420, -250))};
    catalogue.Register(
        {"layouts/gallery/setting_popup", "layout", "setting_popup.json", {{"inline", setting}}});

    // The names given here must equal the "type" strings in the layouts above.
    platform::LayoutLoader::RegisterReader(
        "GalleryView", [](const platform::ComponentEntry& e) { e.node.AddComponent<GalleryView>(); });
    platform::LayoutLoader::RegisterReader("GalleryPopup", [](const platform::ComponentEntry& e) {
        // A layout without an index prop parses as None instead of failing on the missing key.
        e.node.AddComponent<GalleryPopup>()->index =
            platform::EnumParse<Navigation::Popup::PopupIndex>(e.props.value("index", "None"));
    });
}

// Steps the loop until the task is done; a failure fails the page.
template <class T>
void Finish(platform::Task<T>& task, const char* what) {
    // Allows at most 120 steps, two seconds of simulated time; a task that is already complete
    // takes none. Result() is read afterwards so that a stored failure surfaces here.
    for (int i = 0; i < 120 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60.0);
    if (!task.IsCompleted())
        platform::Throw(platform::ExceptionKind::Timeout, std::string(what) + " did not finish");
    (void)task.Result();
}

platform::GameObject* Build() {
    Navigation::RegisterNavigationLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    CatalogueScreens();
    platform::GameObject* root = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
    auto* views = root->GetComponent<Navigation::View::ViewController>();
    auto* popups = root->GetComponent<Navigation::Popup::PopupController>();
    Quendar::Navigation::BaseAssetCollection<ViewIndex> viewCollection;
    // These addresses must match the ones registered in CatalogueScreens letter for letter.
    viewCollection.collection[ViewIndex::Shop] = "layouts/gallery/shop_view";
    Quendar::Navigation::BaseAssetCollection<PopupIndex> popupCollection;
    popupCollection.collection[PopupIndex::Common] = "layouts/gallery/common_popup";
    popupCollection.collection[PopupIndex::Setting] = "layouts/gallery/setting_popup";
    // The popups' ageing ends with the page.
    static platform::CancellationTokenSource pageEnd;
    // Both starts are under way before either is waited for, so they share frames, and the second
    // Finish may need few steps or none. The collections are locals that outlive both waits.
    auto viewInit = views->InitializeAsync(viewCollection);
    auto popupInit = popups->InitializeAsync(popupCollection, pageEnd.Token());
    Finish(viewInit, "the view controller's start");
    Finish(popupInit, "the popup controller's start");
    auto view = views->SwitchViewAsync(ViewIndex::Shop, Quendar::Navigation::Empty::Instance());
    Finish(view, "the switch to the shop view");
    // The common popup is fully shown before the setting popup is requested, which fixes the
    // stacking order with the setting popup on top.
    auto first = popups->ShowPopupAsync(PopupIndex::Common, Navigation::Popup::BasePopup::Empty());
    Finish(first, "the common popup");
    auto second = popups->ShowPopupAsync(PopupIndex::Setting, Navigation::Popup::BasePopup::Empty());
    Finish(second, "the setting popup");
    return root;
}

}  // namespace

GalleryPage NavigationPage() {
    return {"navigation", 540, 1080, Build};
}

}  // namespace Game::App::Gallery
