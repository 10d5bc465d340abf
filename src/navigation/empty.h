#pragma once

#include <memory>

#include "navigation/i_view_state.h"

namespace Quendar::Navigation {

// The state of views and popups that take none: one shared object, made on first use.
class Empty final : public IViewState, public IPopupState {
public:
    static const std::shared_ptr<Empty>& Instance() {
        static const std::shared_ptr<Empty> instance(new Empty());
        return instance;
    }

private:
    Empty() = default;
};

}  // namespace Quendar::Navigation
