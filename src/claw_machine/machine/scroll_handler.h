#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"

namespace Game {

// Tells whether the pointer is dragging over this element: set on press and on every drag, cleared
// on release.
class ScrollHandler : public platform::Component,
                      public platform::IPointerDownHandler,
                      public platform::IDragHandler,
                      public platform::IPointerUpHandler {
public:
    bool IsDragging() const noexcept { return isDragging_; }
    void OnPointerDown(platform::PointerEventData&) override { isDragging_ = true; }
    void OnDrag(platform::PointerEventData&) override { isDragging_ = true; }
    void OnPointerUp(platform::PointerEventData&) override { isDragging_ = false; }
    std::shared_ptr<platform::Component> Clone() const override { return std::make_shared<ScrollHandler>(); }

private:
    bool isDragging_ = false;
};

}  // namespace Game
