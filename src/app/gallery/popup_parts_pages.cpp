/*
 * Builds four gallery pages that show popup motion, toasts, the common dialog and the loading
 * popup as still pictures. Each page function returns a name, a size and a builder. The builder
 * registers layout readers, makes a canvas, instantiates layouts under it, steps the main frame
 * loop by a fixed time and then kills the tweens where they stand. The frame loop and tween
 * manager are shared by everything on a page, so the order of building and stepping decides how
 * far each piece has moved.
 */
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/common_popup.h"
#include "navigation/common/loading_popup.h"
#include "navigation/common/popup_tweening.h"
#include "navigation/common/toast_notification.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "widgets/control_layout_readers.h"

namespace Game::App::Gallery {
namespace {

using Navigation::Common::PopupTweening;
using nlohmann::json;

constexpr int kWidth = 540, kHeight = 1080;
// Seconds per step, so 6 frames are 0.1 s of motion and 12 are 0.2 s.
constexpr double kFrame = 1.0 / 60;

// Corners are fractions of the parent, with y counted from the bottom. The zero size adds nothing
// to the anchored area, so Rect(0, 0.35f, 1, 0.7f) is a full-width band from 35% to 70% of the
// height.
json Rect(float x0, float y0, float x1, float y1) {
    return {{"anchorMin", {x0, y0}}, {"anchorMax", {x1, y1}}, {"size", {0, 0}}};
}

// The node carries no components: it only gives a layout instantiated under it a part of the page
// to be laid out in.
platform::GameObject* Region(platform::GameObject* root, const std::string& name, json rect) {
    const json node = {{"name", name}, {"rect", std::move(rect)}};
    return platform::LayoutLoader::Build(node.dump(), root, "gallery/" + name);
}

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, kFrame);
}

// Stops every motion where it stands, so what was built stays as it is drawn.
void Freeze() {
    platform::TweenManager::Main().KillAll(false);
}

// Has to run before a builder loads a layout, as the component types named in the JSON are read
// through these readers.
void RegisterReaders() {
    Widgets::RegisterControlLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
}

// One mini popup (a dim group over a panel) in a cell, its motion stopped at a moment.
enum class Moment { AfterSetup, MidShow, Shown, MidHide };

void MotionCell(platform::GameObject* root, int column, int row, PopupTweening::Type type, Moment moment) {
    // The grid is two cells wide and four high with row 0 at the top: column 1, row 2 gives x0 =
    // 0.5 and y0 = 1 - 3 * 0.25 = 0.25. The size of -20 below then leaves a gap between
    // neighbours.
    const float x0 = column * 0.5f, y0 = 1 - (row + 1) * 0.25f;
    const std::string name = "Cell" + std::to_string(column) + std::to_string(row);
    const json cell = {
        {"name", name},
        {"rect", {{"anchorMin", {x0, y0}}, {"anchorMax", {x0 + 0.5f, y0 + 0.25f}}, {"size", {-20, -20}}}},
        {"components", {{{"type", "Image"}, {"props", {{"color", "#202830FF"}}}}}},
        {"children", json::array()}};
    // The popup inside the frame: the frame stays visible while the popup's group is transparent.
    json popup = {
        {"name", "Popup"},
        {"rect", Rect(0, 0, 1, 1)},
        {"components",
         {{{"type", "Image"}, {"props", {{"color", "#000000B3"}}}},
          {{"type", "CanvasGroup"}, {"props", json::object()}},
          {{"type", "PopupTweening"},
           {"props",
            {{"alphaGroup", "Popup"},
             {"rectContent", "Popup/Panel"},
             {"showStyle", type == PopupTweening::Type::Scale
                               ? json{{"type", "Scale"},
                                      {"initValue", {0.5, 0.5}},
                                      {"targetValue", {1, 1}},
                                      {"duration", 0.2},
                                      {"easeType", "OutBack"}}
                               : json{{"type", "Position"},
                                      {"initValue", {0, -200}},
                                      {"targetValue", {0, 0}},
                                      {"duration", 0.2},
                                      {"easeType", "Custom"},
                                      {"customCurve", {{0, 0, 0, 2}, {1, 1, 0, 0}}}}},
             {"hideStyle", type == PopupTweening::Type::Scale ? json{{"type", "Scale"},
                                                                     {"targetValue", {0.5, 0.5}},
                                                                     {"duration", 0.2},
                                                                     {"easeType", "InQuad"}}
                                                              : json{{"type", "Position"},
                                                                     {"targetValue", {0, 200}},
                                                                     {"duration", 0.2},
                                                                     {"easeType", "InQuad"}}}}}}}},
        {"children",
         json::array({{{"name", "Panel"},
                       {"rect",
                        {{"anchorMin", {0.5, 0.5}},
                         {"anchorMax", {0.5, 0.5}},
                         {"pivot", {0.5, 0.5}},
                         {"size", {380, 300}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#F4EEE0FF"}}}}}}}})}};
    json framed = cell;
    framed["children"].push_back(std::move(popup));
    platform::GameObject* made = platform::LayoutLoader::Build(framed.dump(), root, "gallery/" + name);
    // Build returns the cell's frame, while the tweening sits on its Popup child, hence the search
    // through the children.
    auto* tweening = made->GetComponentInChildren<PopupTweening>();
    // For AfterSetup this is the last call before the freeze, so the cell shows what Setup alone
    // leaves, with no frame run for it.
    tweening->Setup();
    if (moment != Moment::AfterSetup) {
        tweening->Show().Forget();
        // The show lasts 0.2 s, or 12 frames: 6 stop it halfway, 14 run two frames past its end.
        // MidHide also takes the 14, so its hide starts from a finished show.
        Steps(moment == Moment::MidShow ? 6 : 14);
    }
    if (moment == Moment::MidHide) {
        tweening->Hide().Forget();
        Steps(6);
    }
    // Must come before the next cell is built: that cell steps the same frame loop and would carry
    // this one's tweens past their moment.
    Freeze();
}

platform::GameObject* BuildMotion() {
    RegisterReaders();
    platform::GameObject* root = PageCanvas("PopupMotionPage", "#3A4A5CFF");
    // Indexed by row, so both columns show the same moment side by side and differ only in the
    // kind of motion.
    const Moment moments[] = {Moment::AfterSetup, Moment::MidShow, Moment::Shown, Moment::MidHide};
    for (int row = 0; row < 4; ++row) {
        MotionCell(root, 0, row, PopupTweening::Type::Scale, moments[row]);
        MotionCell(root, 1, row, PopupTweening::Type::Position, moments[row]);
    }
    return root;
}

Navigation::Common::ToastNotification* ToastIn(platform::GameObject* region) {
    platform::GameObject* made = platform::LayoutLoader::Instantiate("layouts/toast_notification", region);
    auto* toast = made->GetComponent<Navigation::Common::ToastNotification>();
    // Replaces the content's offset from the layout, so the toast sits by its anchors inside the
    // small region rather than where a full screen would put it.
    platform::AsRect(&toast->settings.rectContent->gameObject())->SetAnchoredPosition({0, 0});
    return toast;
}

platform::GameObject* BuildToasts() {
    RegisterReaders();
    platform::GameObject* root = PageCanvas("ToastsPage", "#3A4A5CFF");
    using State = IToastNotification::State;
    // This toast and the wrapped one get no steps of their own. They advance during the strips'
    // waits, 18 + 18 + 4 = 40 frames, which is about 0.67 s after their Show.
    ToastIn(Region(root, "OneWord", Rect(0, 0.7f, 1, 1)))->Show(State("Locked"));
    ToastIn(Region(root, "Wrapped", Rect(0, 0.35f, 1, 0.7f)))
        ->Show(State("Not enough energy to start a new campaign. Come back when it has recharged, or refill "
                     "it in the shop."));
    // One toast component takes all three texts, so the strips share a region and can pile up in
    // it.
    auto* strips = ToastIn(Region(root, "Strips", Rect(0, 0, 1, 0.35f)));
    const char* texts[] = {"Quest completed!", "Exchange successful.", "Coming Soon!"};
    // The boxes at full view; the first strip drifting up as it fades, the second held, the third
    // growing in on top.
    const int waits[] = {18, 18, 4};
    for (int i = 0; i < 3; ++i) {
        // Each wait also ages the strips shown before it: by the freeze the first has had 40
        // frames, the second 22 and the third 4.
        strips->Show(State(texts[i], 0.5f, ToastStyle::OneLine));
        Steps(waits[i]);
    }
    Freeze();
    return root;
}

// The dialog built straight from its layout in a third of the page, set up and shown.
void DialogIn(platform::GameObject* root, int third, std::shared_ptr<Game::CommonPopup::State> state) {
    platform::GameObject* region =
        Region(root, "Third" + std::to_string(third), Rect(0, 1 - (third + 1) / 3.0f, 1, 1 - third / 3.0f));
    platform::GameObject* made = platform::LayoutLoader::Instantiate("layouts/popups/common_popup", region);
    auto* dialog = made->GetComponent<Navigation::Common::CommonPopup>();
    // The three calls are made in this order without awaiting them, and the frames stepped below
    // let them progress. The state is moved into the setup and must not be used here afterwards.
    auto init = dialog->InitializeAsync({});
    auto setup = dialog->SetupAsync(std::move(state), {});
    auto shown = dialog->ShowAsync({});
    // Gives the show 20 frames, a third of a second, to finish. A longer show animation needs a
    // larger count, or the check below throws and the page is not built.
    Steps(20);
    if (!shown.IsCompleted())
        platform::Throw(platform::ExceptionKind::Timeout, "the common popup's show did not finish");
}

platform::GameObject* BuildCommon() {
    RegisterReaders();
    platform::GameObject* root = PageCanvas("CommonPopupPage", "#3A4A5CFF");
    using Button = Game::CommonPopup::ButtonState;
    using State = Game::CommonPopup::State;
    // The three dialogs cover the button choices: none, only the second, and both. Dialogs built
    // earlier keep running while later ones step, 60, 40 and 20 frames in all, which is why each
    // must have completed its show first.
    DialogIn(root, 0,
             std::make_shared<State>("Your progress was saved to the cloud.", std::nullopt, std::nullopt,
                                     std::nullopt));
    DialogIn(root, 1,
             std::make_shared<State>("Not enough energy to start a new campaign.", std::nullopt,
                                     Button{"OK", {}}, std::nullopt));
    DialogIn(root, 2,
             std::make_shared<State>("Would you like to continue your last run?", Button{"Abandon", {}},
                                     Button{"Continue", {}}, std::nullopt));
    Freeze();
    return root;
}

platform::GameObject* BuildLoading() {
    RegisterReaders();
    platform::GameObject* root = PageCanvas("LoadingPopupPage", "#3A4A5CFF");
    platform::GameObject* made = platform::LayoutLoader::Instantiate("layouts/popups/loading_popup", root);
    auto* loading = made->GetComponent<Navigation::Common::LoadingPopup>();
    auto setup = loading->SetupAsync(Navigation::Popup::BasePopup::Empty(), {});
    auto shown = loading->ShowAsync({});
    // Stops 0.2 s after ShowAsync. Unlike DialogIn, nothing checks that the show has completed, so
    // the picture is whatever the popup has reached by then.
    Steps(12);
    Freeze();
    return root;
}

}  // namespace

// The builder is handed over as a function and not called here, so asking for the page creates no
// scene objects.
GalleryPage PopupMotionPage() {
    return {"popup_motion", kWidth, kHeight, BuildMotion};
}
GalleryPage ToastsPage() {
    return {"toasts", kWidth, kHeight, BuildToasts};
}
GalleryPage CommonPopupPage() {
    return {"common_popup", kWidth, kHeight, BuildCommon};
}
GalleryPage LoadingPopupPage() {
    return {"loading_popup", kWidth, kHeight, BuildLoading};
}

}  // namespace Game::App::Gallery
