/*
 * Builds a gallery page with two speech bubbles stacked from the top, one speaker on each side.
 * SpeechBubblesPage only passes on Build, which creates the canvas, then places, fills and reveals
 * one bubble per entry in lines.
 */
#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "widgets/actor_dialogue.h"
#include "widgets/widget_layout_readers.h"

namespace Game::App::Gallery {
namespace {

constexpr int kWidth = 540, kHeight = 540;

platform::GameObject* Build() {
    using nlohmann::json;
    Widgets::RegisterWidgetLayoutReaders();
    // The reference resolution is twice the page size, 1080 x 1080 for a 540 x 540 page, so one
    // page unit spans two layout units.
    const json page = {
        {"name", "SpeechBubblesPage"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"},
           {"props", {{"referenceResolution", {kWidth * 2, kHeight * 2}}, {"match", 0}}}}}},
        {"children",
         json::array({{{"name", "Background"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#283040FF"}}}}}}}})}};
    platform::GameObject* root =
        platform::LayoutLoader::Build(page.dump(), nullptr, "gallery/speech_bubbles");
    // The merchant greets from the left, the hero answers from the right; both revealed at once.
    const Widgets::ActorDialogue::State lines[] = {
        {ActorState::Left(500, ActorState::Emotion::Normal), "dialogue_merchant_greeting", true},
        {ActorState::Right(1, ActorState::Emotion::Happy), "dialogue_hero_ready", true},
    };
    // Running vertical offset of the next bubble; it grows more negative down the page.
    float top = -60;
    for (const auto& line : lines) {
        platform::GameObject* bubble = platform::LayoutLoader::Instantiate("layouts/actor_dialogue", root);
        platform::AsRect(bubble)->SetAnchoredPosition({0, top});
        auto* dialogue = bubble->GetComponent<Widgets::ActorDialogue>();
        dialogue->SetupAsync(line).Forget();
        dialogue->ShowMotionAsync(false, 0).Forget();
        // Stacks by the bubble's own height, read after its line has been handed over, plus a gap
        // of 140. A CellSize of 200 would put the second bubble at -60 - 340 = -400.
        top -= dialogue->CellSize() + 140;
    }
    return root;
}

}  // namespace

GalleryPage SpeechBubblesPage() {
    return {"speech_bubbles", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
