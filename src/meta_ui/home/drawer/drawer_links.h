#pragma once

#include <functional>

namespace Game::MetaUI::Home::Drawers {

// The drawer's openers of the mail popup (MailOperations::ShowMailPopup) and the storage popup
// (StorageOperations::ShowPopup), filled by the app's start-up with the owners' openers so that
// the home folder includes neither. An empty opener opens the popup index (Mail, Storage) with
// the empty state, which is a labelled stand-in until its owner lands.
struct DrawerLinks {
    inline static std::function<void()> showMailPopup;
    inline static std::function<void()> showStoragePopup;

    static void Clear() {
        showMailPopup = nullptr;
        showStoragePopup = nullptr;
    }
};

}  // namespace Game::MetaUI::Home::Drawers
