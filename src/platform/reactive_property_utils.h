#pragma once

#include <exception>
#include <utility>

#include "platform/console.h"
#include "platform/reactive_property.h"

namespace platform {

// Sets the value; a subscriber that throws is written to the console, then the failure goes on
// to the caller (so a broken screen is seen, and the writer still learns of it).
template <class T, class U>
void SafeSetValue(ReactiveProperty<T>& property, U&& value) {
    try {
        property.SetValue(T(std::forward<U>(value)));
    } catch (...) {
        Console::Exception(std::current_exception());
        throw;
    }
}

}  // namespace platform
