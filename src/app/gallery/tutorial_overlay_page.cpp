// The tutorial overlay from its shipped layout over three small stand-in battle screens: a cut-out
// over the board with a frame over the enemy's intent and a bubble; the swipe hint over the stick;
// the pressing pointer over the grab button.
#include <string>

#include "app/gallery/pages.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/overlay/overlay_layout_readers.h"
#include "tutorial/overlay/tutorials_controller.h"

namespace Game::App::Gallery {
namespace TutorialOverlay {

using GameSystem::Actor;
using GameSystem::CursorPreset;
using GameSystem::FocusState;
using GameSystem::FocusTarget;
using Tutorial::TutorialsController;

constexpr int kWidth = 1080, kHeight = 720;

platform::RectTransform* Block(platform::GameObject* parent, const std::string& name,
                               platform::Vector2 anchor, platform::Vector2 pos, platform::Vector2 size,
                               platform::Color colour) {
    platform::GameObject* o = platform::CreateUiObject(name, parent);
    auto* rt = platform::AsRect(o);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    o->AddComponent<platform::Image>()->SetColor(colour);
    return rt;
}

struct Screen {
    platform::RectTransform* board;
    platform::RectTransform* intent;
    platform::RectTransform* stick;
    platform::RectTransform* grab;
    TutorialsController* overlay;
};

// One 1080 x 2160 screen in the page's third `column`: a board with an enemy and its intent, the
// claw machine's pool, the stick and the grab button, the overlay over all of it.
Screen MakeScreen(platform::GameObject* root, int column) {
    platform::GameObject* screen = platform::CreateUiObject("Screen" + std::to_string(column), root);
    auto* rt = platform::AsRect(screen);
    rt->SetAnchors({column / 3.0f, 0}, {(column + 1) / 3.0f, 1});
    rt->SetSizeDelta({-12, 0});
    Screen s{};
    s.board = Block(screen, "Board", {0.5f, 1}, {0, -560}, {1000, 700}, {0.32f, 0.22f, 0.30f, 1});
    Block(&s.board->gameObject(), "Enemy", {0.5f, 0.5f}, {0, -40}, {260, 320}, {0.75f, 0.35f, 0.30f, 1});
    s.intent =
        Block(&s.board->gameObject(), "Intent", {0.5f, 0.5f}, {0, 190}, {120, 80}, {0.95f, 0.80f, 0.35f, 1});
    Block(screen, "Pool", {0.5f, 0}, {0, 760}, {1040, 900}, {0.20f, 0.42f, 0.55f, 1});
    s.stick = Block(screen, "Stick", {0.5f, 0}, {-120, 200}, {620, 140}, {0.55f, 0.55f, 0.60f, 1});
    s.grab = Block(screen, "GrabButton", {0.5f, 0}, {380, 200}, {200, 200}, {0.90f, 0.40f, 0.25f, 1});
    s.overlay = Tutorial::InstantiateTutorialOverlay(screen);
    s.overlay->settings.rectContainer->gameObject().SetActive(true);
    return s;
}

// Sets one step up as the overlay's run does, without waiting for its tap.
void ShowStep(TutorialsController& overlay, const GameSystem::TutorialProvider& step) {
    const FocusTarget target = step.rectAreaOnClick();
    overlay.SetupCursor(step.cursorPreset, target.position);
    overlay.SetupAlpha(step.alphaMask);
    overlay.SetupActorAsync(step.actorState, {}).Forget();
    overlay.SetupMaskTarget(step.focusModel);
    overlay.SetupAreaClick(target);
    overlay.SetupSelected(step.focusModel.rectAreaSelected ? step.focusModel.rectAreaSelected()
                                                           : FocusTarget{});
}

platform::GameObject* Build() {
    Tutorial::RegisterOverlayLayoutReaders();
    platform::GameObject* root = PageCanvas("TutorialOverlayPage", "#3A4A5CFF", kWidth * 3, kHeight * 3);
    Screen intent = MakeScreen(root, 0), swipe = MakeScreen(root, 1), press = MakeScreen(root, 2);
    // The layout settles before the targets are read.
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);
    const auto hero = ActorState::Left(1, ActorState::Emotion::Normal);

    auto board = [r = intent.board] { return FocusTarget::FromRectTransform(*r); };
    auto sign = [r = intent.intent] { return FocusTarget::FromRectTransform(*r); };
    ShowStep(*intent.overlay, GameSystem::TutorialProvider::InvertMask(
                                  0.75f, FocusState{board, sign, nullptr},
                                  Actor{hero, {0, -150}, "tutorial_intent"}, board, CursorPreset::None));

    // The hint runs along the stick, a little inside its ends (the page is a third of the game's
    // scale, so the game's own offsets would leave the stick).
    const FocusTarget stick = FocusTarget::FromRectTransform(*swipe.stick);
    const float inset = stick.size.x / 6;
    const auto corners = swipe.stick->GetWorldCorners();
    const float y = (corners[0].y + corners[2].y) / 2;
    const platform::Vector2 from{corners[0].x + inset * (corners[2].x - corners[0].x) / stick.size.x, y};
    const platform::Vector2 to{corners[2].x - inset * (corners[2].x - corners[0].x) / stick.size.x, y};
    ShowStep(*swipe.overlay, GameSystem::TutorialProvider::Normal(
                                 0.6f, Actor{hero, {0, 200}, "tutorial_dragging"}, [stick] { return stick; },
                                 CursorPreset::Swipe(from, to)));

    auto grab = [r = press.grab] { return FocusTarget::FromRectTransform(*r); };
    ShowStep(*press.overlay, GameSystem::TutorialProvider::InvertMask(
                                 0.75f, FocusState{grab, {}, nullptr},
                                 Actor{hero, {0, 200}, "tutorial_button"}, grab, CursorPreset::PressDown));
    // The bubbles typed out; the swipe hint on its way back (2 s out, then returning).
    platform::FrameLoop::Main().RunFrames(160, 1.0 / 60.0);
    return root;
}

}  // namespace TutorialOverlay

GalleryPage TutorialOverlayPage() {
    return {"tutorial_overlay", TutorialOverlay::kWidth, TutorialOverlay::kHeight, TutorialOverlay::Build};
}

}  // namespace Game::App::Gallery
