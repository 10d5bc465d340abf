#pragma once

#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace Quendar::Core::Utils {

// The UI rectangle of any UI component.
class UIBehaviorExtensions {
public:
    UIBehaviorExtensions() = delete;

    // The component's own rectangle (null for a component off the UI tree).
    static platform::RectTransform* GetRectTransform(const platform::Component& component) {
        return platform::AsRect(&component.transform());
    }
    // Despite its name, the component's own rectangle too: callers rely on that.
    static platform::RectTransform* GetParentCanvas(const platform::Component& component) {
        return GetRectTransform(component);
    }
};

// A UI component that caches its rectangle on first read.
class UIElement : public platform::Component {
public:
    platform::RectTransform* RectTransform() {
        if (!_rectTransform) _rectTransform = UIBehaviorExtensions::GetRectTransform(*this);
        return _rectTransform;
    }

    std::shared_ptr<platform::Component> Clone() const override { return std::make_shared<UIElement>(); }

private:
    platform::RectTransform* _rectTransform = nullptr;
};

}  // namespace Quendar::Core::Utils
