#pragma once

namespace Game::RunUI {

// "RunResultPopup" and "ContainerProgress", with the resource grid's readers they stand on.
void RegisterRunResultLayoutReaders();

}  // namespace Game::RunUI
