#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "meta_ui/rewards/power_toast/power_notification.h"
#include "meta_ui/rewards/power_toast/power_toast_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace PowerToastScreens {

using Frontend::UI::Popup::PowerNotification;
using nlohmann::json;

constexpr int kRows = 5;
constexpr float kReferenceHeight = 2160;
constexpr float kRowHeight = kReferenceHeight / kRows;

// The toast's content sits 500 below its layout's top edge: each row's toast gets a region whose
// top is that far above the row's middle, with the row's moment written at the row's top left.
PowerNotification* ToastInRow(platform::GameObject* root, int row, const std::string& label) {
    const float middle = kReferenceHeight - kRowHeight * (row + 0.5f);
    const float top = (middle - PowerNotification::kContentPose.y) / kReferenceHeight;
    const float bottom = (middle - kRowHeight / 2) / kReferenceHeight;
    const json region = {{"name", "Row" + std::to_string(row)},
                         {"rect", {{"anchorMin", {0, bottom}}, {"anchorMax", {1, top}}, {"size", {0, 0}}}}};
    platform::GameObject* made = platform::LayoutLoader::Build(region.dump(), root, "gallery/power_toast");
    const float rowTop = (middle + kRowHeight / 2) / kReferenceHeight;
    const json caption = {
        {"name", "Caption" + std::to_string(row)},
        {"rect",
         {{"anchorMin", {0, rowTop}},
          {"anchorMax", {0, rowTop}},
          {"pivot", {0, 1}},
          {"pos", {24, -16}},
          {"size", {600, 50}}}},
        {"components",
         {{{"type", "Text"},
           {"props", {{"text", label}, {"size", 34}, {"alignment", "UpperLeft"}, {"color", "#FFFCDCFF"}}}}}}};
    (void)platform::LayoutLoader::Build(caption.dump(), root, "gallery/power_toast");
    auto* toast = platform::LayoutLoader::Instantiate(Frontend::UI::Popup::kPowerNotificationAddress, made)
                      ->GetComponent<PowerNotification>();
    return toast;
}

// The toast for `to` after a change from `from` (0: the first notice), `seconds` into its motion,
// which is then stopped where it stands.
void Moment(platform::GameObject* root, int row, const std::string& label, float from, float to,
            double seconds) {
    PowerNotification* toast = ToastInRow(root, row, label);
    if (from != 0) toast->OnValueChange(from);
    toast->OnValueChange(to);
    platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60);
    platform::TweenManager::Main().KillAll(false);
}

platform::GameObject* BuildPowerToast() {
    Frontend::UI::Popup::RegisterPowerToastLayoutReaders();
    platform::GameObject* root = PageCanvas("PowerToastPage", "#3A4A5CFF");
    Moment(root, 0, "entry, 0.2 s", 0, 1500, 0.2);
    Moment(root, 1, "counting, 0.85 s", 0, 1500, 0.85);
    Moment(root, 2, "size peak, 1.3 s", 0, 1500, 1.3);
    Moment(root, 3, "exit, 2.33 s", 0, 1500, 2.33);
    Moment(root, 4, "a drop, 0.85 s", 1500, 1200, 0.85);
    return root;
}

}  // namespace PowerToastScreens

std::vector<GalleryPage> PowerToastPages() {
    return {{"power_toast", 540, 1080, PowerToastScreens::BuildPowerToast}};
}

}  // namespace Game::App::Gallery
