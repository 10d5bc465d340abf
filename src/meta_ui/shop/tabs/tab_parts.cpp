/*
 * Holds null-tolerant helpers for toasts, part visibility and rectangle remapping, so callers need
 * no checks of their own.
 */
#include "meta_ui/shop/tabs/tab_parts.h"

#include <utility>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "run/mode/ports/toast_notification.h"

namespace Game::MetaUI::Shop::TabParts {

void Toast(const std::string& text) {
    // Without an installed toast service the message is dropped.
    if (ToastNotification::IsInstalled())
        ToastNotification::Show(IToastNotification::State(text, 0.5f, ToastStyle::Box));
}

void ShowPart(platform::GameObject* part, bool on) {
    if (platform::IsAlive(part)) part->SetActive(on);
}

platform::RectTransform* RectOf(const platform::CloneMap& map, platform::RectTransform* rect) {
    // A null rectangle stays null instead of being looked up in the map.
    return rect ? platform::AsRect(map.Map(&rect->gameObject())) : nullptr;
}

}  // namespace Game::MetaUI::Shop::TabParts
