#pragma once

#include <cstdint>
#include <memory>

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Image;
}  // namespace platform

namespace Game::MetaUI::Home::Notis {

// The shown class's level-up red dot: it watches one class at a time, from its set-up to its hide.
class ContainerNotis final : public platform::Component {
public:
    struct State {
        int32_t classId = 0;
    };

    platform::Image* imageNotiClass = nullptr;

    // Ends the watch of the previous class and starts this one's (its value arrives at once).
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> HideAsync(platform::CancellationToken token);
    void UpdateNotiClass(bool value);

    bool IsSubscribed() const noexcept { return static_cast<bool>(_disposable); }
    int32_t watchedClassId() const noexcept { return _state.classId; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    State _state;
    platform::Subscription _disposable;
};

}  // namespace Game::MetaUI::Home::Notis
