/*
 * Builds the persistent root from its layout, finds its controllers, and starts navigation over
 * the two collection files. BuildPersistentRoot comes first, and the parts it returns are what
 * InitializeNavigationAsync takes. A static weak pointer remembers the root, so later calls get
 * the living one and a destroyed one is built again. The collection files pass one check for
 * faults before their rows are used, so navigation does not start over a file that cannot be read
 * or a row without a layout.
 */
#include "boot/persistent_root.h"

#include <memory>
#include <utility>

#include "boot/boot_layout_readers.h"
#include "boot/loading_view_controller.h"
#include "kit/ui/tooltip_system.h"
#include "navigation/common/popup_refresh.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace Game::Boot {
namespace {

// The root built last; a weak hold, so a scene reset or a test's teardown that destroys it is
// seen as no root.
std::weak_ptr<platform::GameObject>& Built() {
    static std::weak_ptr<platform::GameObject> root;
    return root;
}

// Either every part is found or this throws, so a caller that sees a non-null root can use the
// other pointers untested. The pointers do not own anything and hold only while the root lives.
PersistentRoot PartsOf(platform::GameObject* root) {
    PersistentRoot parts;
    parts.root = root;
    parts.views = root->GetComponentInChildren<Navigation::View::ViewController>(true);
    parts.popups = root->GetComponentInChildren<Navigation::Popup::PopupController>(true);
    parts.loading = root->GetComponentInChildren<LoadingViewController>(true);
    parts.tooltips = root->GetComponentInChildren<Quendar::Core::Utils::TooltipSystem>(true);
    if (!parts.views || !parts.popups || !parts.loading || !parts.tooltips)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        std::string("Layout ") + kPersistentRootAddress +
                            ": no view controller, popup controller, loading screen or tooltip layer");
    return parts;
}

// The rows of one file whose layout the catalogue does not hold.
template <class TCollection>
void UncataloguedRows(const TCollection& rows, const std::string& file, std::vector<std::string>& faults) {
    auto& catalogue = platform::AssetCatalogue::Main();
    for (const auto& [index, address] : rows.collection) {
        const auto entry = catalogue.Find(address);
        // An address that is in the catalogue under another type is a fault as well. The loop goes
        // on after a fault, so one pass names every bad row.
        if (!entry || entry->type != "layout")
            faults.push_back(file + ": " + platform::EnumName(index) + ": " + address +
                             " is not a catalogued layout");
    }
}

}  // namespace

// A fault in the first file does not end the check: when views.json does not read, that is one
// line and the rows of popups.json are still looked at.
std::vector<std::string> NavigationCollectionFaults() {
    std::vector<std::string> faults;
    auto views = Navigation::View::ViewAssetCollection::LoadAsset(Navigation::View::kViewCollectionAsset);
    auto popups =
        Navigation::Popup::PopupAssetCollection::LoadAsset(Navigation::Popup::kPopupCollectionAsset);
    if (views.IsErr())
        faults.push_back(*views.Message);
    else
        UncataloguedRows(views.Value, "views.json", faults);
    if (popups.IsErr())
        faults.push_back(*popups.Message);
    else
        UncataloguedRows(popups.Value, "popups.json", faults);
    return faults;
}

Quendar::Core::Result<NavigationCollections> ReadNavigationCollections() {
    using R = Quendar::Core::Result<NavigationCollections>;
    const auto faults = NavigationCollectionFaults();
    // Only the first fault becomes the message; NavigationCollectionFaults gives the full list.
    if (!faults.empty()) return R(NavigationCollections(), faults.front());
    // The check keeps no rows, so both files are loaded a second time. Their values are taken
    // without a new error test because an empty fault list means both have just been read.
    NavigationCollections rows;
    rows.views =
        Navigation::View::ViewAssetCollection::LoadAsset(Navigation::View::kViewCollectionAsset).Value;
    rows.popups =
        Navigation::Popup::PopupAssetCollection::LoadAsset(Navigation::Popup::kPopupCollectionAsset).Value;
    return R::Ok(std::move(rows));
}

PersistentRoot CurrentPersistentRoot() {
    // The locked pointer keeps the object in memory while its parts are looked up. Being in memory
    // is not enough, though: a destroyed object may still be held elsewhere, hence the IsAlive
    // test.
    const auto root = Built().lock();
    if (!root || !root->IsAlive()) return {};
    return PartsOf(root.get());
}

PersistentRoot BuildPersistentRoot() {
    if (auto current = CurrentPersistentRoot(); current.root) return current;
    platform::GameObject* root = platform::LayoutLoader::Instantiate(kPersistentRootAddress);
    platform::SceneManager::Main().DontDestroyOnLoad(root);
    // Looked up before the ports are installed, so a layout that lacks a part throws while the
    // ports are still as they were.
    PersistentRoot parts = PartsOf(root);
    parts.popups->InstallAsPort();
    Navigation::Common::ControllerPopupRefresh::Install(*parts.popups);
    parts.views->InstallAsPort();
    parts.loading->InstallAsPort();
    // Recorded last: if a step above throws, the next call does not take the unfinished root for a
    // built one.
    Built() = root->shared_from_this();
    return parts;
}

// The parameters are taken by value so that the coroutine's frame holds the collections across its
// suspensions.
platform::Task<Quendar::Core::Result<>> InitializeNavigationAsync(PersistentRoot root,
                                                                  NavigationCollections collections,
                                                                  platform::CancellationToken token) {
    auto* views = root.views;
    auto* popups = root.popups;
    auto* tooltips = root.tooltips;
    co_await popups->InitializeAsync(collections.popups, token);
    auto started = co_await views->InitializeAsync(collections.views, token);
    // An error from the views is returned as it is, and the tooltip layer is not started.
    if (started.IsErr()) co_return started;
    co_return co_await tooltips->InitializeAsync(token);
}

platform::Task<Quendar::Core::Result<>> InitializeNavigationAsync(PersistentRoot root,
                                                                  platform::CancellationToken token) {
    auto rows = ReadNavigationCollections();
    if (rows.IsErr()) co_return Quendar::Core::Result<>(rows.Message);
    co_return co_await InitializeNavigationAsync(root, rows.Value, std::move(token));
}

}  // namespace Game::Boot
