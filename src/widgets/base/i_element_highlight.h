#pragma once

namespace Game::Widgets {

// The selection look of an element that a container holds while the element is chosen.
class IElementHighlight {
public:
    virtual ~IElementHighlight() = default;
    virtual void Activate(bool isImmediate) = 0;
    virtual void Deactivate() = 0;
};

}  // namespace Game::Widgets
