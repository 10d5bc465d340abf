#pragma once

#include <algorithm>
#include <vector>

namespace Game::Widgets {

// How screens build the lists their collections show: a state joins the first equal entry, or
// goes to the end. Each state type brings its own equality and `+`; the entry already listed is
// the left operand, so its index, callbacks and flags survive and entries keep the order in
// which they first appeared.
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

}  // namespace Game::Widgets
