#pragma once

#include <string>
#include <vector>

#include "core/result.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class GameObject;
}
namespace Quendar::Core::Utils {
class TooltipSystem;
}

namespace Game::Boot {

class LoadingViewController;

// The game's screen collections: data/Navigation/views.json and popups.json.
struct NavigationCollections {
    Navigation::View::ViewAssetCollection views;
    Navigation::Popup::PopupAssetCollection popups;
};

// Reads both collection files, the one reader of them. A file that does not read, or a row whose
// layout address is not catalogued, fails naming the file and the row.
Quendar::Core::Result<NavigationCollections> ReadNavigationCollections();

// One line per fault of those files ("popups.json: Loading: layouts/x is not a catalogued
// layout"); empty when both read and every row's layout is catalogued.
std::vector<std::string> NavigationCollectionFaults();

// The persistent root's parts that the screens and the rules reach.
struct PersistentRoot {
    platform::GameObject* root = nullptr;
    Navigation::View::ViewController* views = nullptr;
    Navigation::Popup::PopupController* popups = nullptr;
    LoadingViewController* loading = nullptr;
    // The tooltip layer above every screen, the battle's included.
    Quendar::Core::Utils::TooltipSystem* tooltips = nullptr;
};

// Builds "layouts/persistent_root", kept across scene loads, and installs its view, popup and
// loading controllers as the ports. Its navigation root is the game's only one: while a root
// lives, this hands out that one and installs nothing again.
PersistentRoot BuildPersistentRoot();

// The live persistent root's parts; all null when none is built.
PersistentRoot CurrentPersistentRoot();

// Starts both controllers over the given collections (the popups age until `token` is
// cancelled), then the tooltip layer, which makes its keyword, enemy-intent and economy tooltips
// before a tap can ask for one.
platform::Task<Quendar::Core::Result<>> InitializeNavigationAsync(PersistentRoot root,
                                                                  NavigationCollections collections,
                                                                  platform::CancellationToken token);

// Reads the collection files and starts both controllers over them; a read fault is the result.
platform::Task<Quendar::Core::Result<>> InitializeNavigationAsync(PersistentRoot root,
                                                                  platform::CancellationToken token);

}  // namespace Game::Boot
