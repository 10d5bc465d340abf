#pragma once

#include <algorithm>
#include <vector>

namespace Quendar::Core {

// How the lists that screens show are built: a state joins the first equal entry, or goes to the
// end. Below the widgets, so the dialogue model that builds a log cell's icons merges them too. Each state
// type brings its own equality and `+`; the entry already listed is the left operand, so its index, callbacks
// and flags survive and entries keep the order in which they first appeared.
class CollectionOperations {
public:
    CollectionOperations() = delete;

    template <class TState>
    static void AddOrMerge(std::vector<TState>& elements, const TState& state) {
        for (auto& entry : elements) {
            if (entry == state) {
                entry = entry + state;
                return;
            }
        }
        elements.push_back(state);
    }
};

}  // namespace Quendar::Core
