/*
 * Turns a change of the underlying toggle into an event that carries the element itself, so one
 * handler can tell its sources apart, and switches the selection graphic on request. The two are
 * independent: a change does not touch the graphic.
 */
#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/ui_event.h"
#include "widgets/base/generic_toggle.h"

namespace Game::Widgets {

// A toggle of a filter bar: it reports itself to its bar and shows its selection graphic.
template <class T>
class GenericToggleElement : public GenericToggle<T> {
public:
    platform::GameObject* selectionObject = nullptr;
    platform::UiEvent<GenericToggleElement&> OnValueChange;

    bool IsOn() const { return this->toggle && this->toggle->isOn(); }
    T Value() const noexcept { return this->_value; }

    void OnToggleChange(platform::Toggle&) override { OnValueChange.Invoke(*this); }

    virtual void ActiveGraphic(bool active) {
        if (platform::IsAlive(selectionObject)) selectionObject->SetActive(active);
    }

    // The copied pointers still lead to the source's objects until RemapReferences runs; listeners
    // and the bound value are not copied here.
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<GenericToggleElement>();
        copy->toggle = this->toggle;
        copy->selectionObject = selectionObject;
        return copy;
    }
    void RemapReferences(const platform::CloneMap& map) override {
        GenericToggle<T>::RemapReferences(map);
        selectionObject = map.Map(selectionObject);
    }
};

}  // namespace Game::Widgets
