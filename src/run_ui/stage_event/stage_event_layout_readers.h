#pragma once

namespace Game::RunUI {

// The readers of "layouts/stage_event_view" and its cells: "StageEventView", "ContainerIllust",
// "ContainerFortune", "ContainerDialogue", "DialogueElement", "NarratorDialogue", "NextDayHeader",
// "DialogueOutcomeCollection", "ContainerChoice", "ChoiceCollection" and "ChoiceElement", with the
// widgets they hold.
void RegisterStageEventLayoutReaders();

}  // namespace Game::RunUI
