#pragma once

#include "app/gallery/gallery.h"

namespace Game::App::Gallery {

// Four icons: plain, grey, dark, both.
GalleryPage BaseIconsPage();
// A view under two stacked popups, opened through the controllers of "layouts/navigation_root".
GalleryPage NavigationPage();

}  // namespace Game::App::Gallery
