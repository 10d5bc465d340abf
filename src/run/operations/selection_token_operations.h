#pragma once

#include <vector>

#include "run/entities/selection/selection_token.h"

namespace Game::Gameplay::Operations {

// The token lists of the choice popups: merging, reducing and their fixed order.
class SelectionTokenOperations {
public:
    // Adds the stack to the first equal token, or appends the token.
    static void AddOrMerge(std::vector<SelectionToken>& list, const SelectionToken& token);
    // Takes the stack from the first equal token; a token left at exactly 0 goes, a negative one
    // stays.
    static void Reduce(std::vector<SelectionToken>& list, const SelectionToken& token);
    // Selectable first, each part by item rarity; selectable ones of one rarity by item id. A
    // token without item record counts as Common (the table logs the miss once).
    static void Sorting(std::vector<SelectionToken>& list);
};

}  // namespace Game::Gameplay::Operations
