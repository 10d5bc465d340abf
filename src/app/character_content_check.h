#pragma once

namespace clawrun {

// Loads the skeleton of every character-animation row ("<resourcePrefix>_SkeletonData") and
// prints each that does not load, lacks the row's skin, or misses what the battle views play
// (the five animations and the impact bone); true when all pass. Needs the tables loaded.
bool CheckCharacterSkeletons();

}  // namespace clawrun
