#pragma once

#include "app/gallery/gallery.h"

namespace Game::App::Gallery {

// Four icons: plain, grey, dark, both.
GalleryPage BaseIconsPage();
// A view under two stacked popups, opened through the controllers of "layouts/navigation_root".
GalleryPage NavigationPage();
// Two speech bubbles, one on each side, revealed.
GalleryPage SpeechBubblesPage();
// Six enemies on the board (skeletons and a still image) with their intents shown.
GalleryPage EnemyBoardPage();

}  // namespace Game::App::Gallery
