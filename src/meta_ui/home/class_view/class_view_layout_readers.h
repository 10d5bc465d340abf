#pragma once

namespace Game::MetaUI::Home {

// The readers of the class view's layouts ("layouts/views/class_view" and its parts).
void RegisterClassViewLayoutReaders();

}  // namespace Game::MetaUI::Home
