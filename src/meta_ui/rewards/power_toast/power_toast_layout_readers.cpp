/*
 * Ties the toast's settings to the names its layout uses. The two arrow pictures are listed
 * without Required because the toast checks each of them before use, while OnValueChange returns
 * early if one of the other six is null.
 */
#include "meta_ui/rewards/power_toast/power_toast_layout_readers.h"

#include "meta_ui/rewards/power_toast/power_notification.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::Frontend::UI::Popup {

// The toast plays nothing without any of its moving parts, so a layout missing one fails.
LAYOUT_SETTINGS(PowerNotification, (rectContent, "rectContent", platform::Required),
                (alphaContent, "alphaContent", platform::Required),
                (textValue, "textValue", platform::Required), (textBonus, "textBonus", platform::Required),
                (rectArrow, "rectArrow", platform::Required), (alphaArrow, "alphaArrow", platform::Required),
                arrowIncrease, arrowDecrease)

void RegisterPowerToastLayoutReaders() {
    // Has to run before the layout is instantiated, the order the fixture's SetUp keeps.
    platform::RegisterLayoutReaders<PowerNotification>();
}

}  // namespace Game::Frontend::UI::Popup
