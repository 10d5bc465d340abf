#pragma once

namespace Game::Frontend::UI::Popup::ClassProgressionReward {

// The class progression popup's components for the layout loader.
void RegisterClassProgressionLayoutReaders();

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward
