#pragma once

#include "app/gallery/gallery.h"

namespace Game::App::Gallery {

// Four icons: plain, grey, dark, both.
GalleryPage BaseIconsPage();
// A view under two stacked popups, opened through the controllers of "layouts/navigation_root".
GalleryPage NavigationPage();
// Two speech bubbles, one on each side, revealed.
GalleryPage SpeechBubblesPage();
// Item icons of four rarities, perk tiles and curse tiles.
GalleryPage ItemIconsPage();
// An item card (vertical), a perk card (horizontal) and a curse card.
GalleryPage DescriptionCardsPage();
// The combat item queue: a plain item, an enemy's and one with an item effect.
GalleryPage ItemQueuePage();

}  // namespace Game::App::Gallery
