#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace platform {
class GameObject;
}

namespace Game::App::Gallery {

// One page of the gallery: a fixed-size screen built headless and drawn offscreen. `build` makes
// the page's nodes (under the root it returns, which the gallery destroys afterwards); it may
// step the loop itself, for screens that open through tasks.
struct GalleryPage {
    std::string name;
    int width = 540;
    int height = 540;
    std::function<platform::GameObject*()> build;
};

// A page's root: a screen-space canvas scaled from `referenceWidth` x `referenceHeight` (the
// game's 1080 x 2160 by default, drawn at the page's size) over a plain background of `colour`.
platform::GameObject* PageCanvas(const std::string& name, const char* colour = "#3A4A5CFF",
                                 int referenceWidth = 1080, int referenceHeight = 2160);

// Column `i` of `of` equal columns across `root`, full height, named `namePrefix` + i: one moment
// of a page that shows several side by side.
platform::GameObject* PageColumn(platform::GameObject* root, int i, int of, const std::string& namePrefix,
                                 const std::string& address);

// Installs the shipped tables unless tables holding the shipped items are already installed (the
// pages that draw items read them).
void EnsureShippedTables();

// Every page in the order registered: the base kit's own first ("base_icons", "navigation").
const std::vector<GalleryPage>& GalleryPages();
// Adds a page (the screens' own, later); a name already there is replaced.
void RegisterGalleryPage(GalleryPage page);

// Builds the page, draws it after two frames and gives the frame; the page is gone afterwards.
platform::PixelImage RenderGalleryPage(const GalleryPage& page);

// Writes every page to <dir>/<page>.png, printing "<page> <w>x<h> <file>" for each; 1 when a
// page cannot be built or written (named on the error stream), else 0.
int RunGallery(const std::string& dir);

}  // namespace Game::App::Gallery
