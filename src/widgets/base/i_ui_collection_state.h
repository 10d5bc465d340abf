#pragma once

#include <vector>

namespace Game::Widgets {

// A collection's state: the item states in display order. A null list is a state without items,
// which a set-up refuses.
template <class T>
class IUICollectionState {
public:
    virtual ~IUICollectionState() = default;
    virtual const std::vector<T>* Items() const = 0;
};

}  // namespace Game::Widgets
