#pragma once

namespace Game::Frontend::UI::View::TalentTrees {

// The talent tree view's components for the layout loader.
void RegisterTalentsLayoutReaders();

}  // namespace Game::Frontend::UI::View::TalentTrees
