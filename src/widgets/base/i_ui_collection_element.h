#pragma once

#include "core/singletons/async_initializable.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Widgets {

// What a collection needs of one element: a (repeatable) initialisation, a set-up from one item
// state, and its own show and hide motions, which default to nothing.
template <class T>
class IUICollectionElement : public Quendar::Core::IAsyncInitializable, public Quendar::Core::IAsyncSetup<T> {
public:
    virtual platform::Task<> Show(platform::CancellationToken cancellationToken) {
        (void)cancellationToken;
        co_return;
    }
    virtual platform::Task<> Hide(platform::CancellationToken cancellationToken) {
        (void)cancellationToken;
        co_return;
    }
};

}  // namespace Game::Widgets
