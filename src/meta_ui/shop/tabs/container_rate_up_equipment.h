#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class ScrollRect;
class Sequence;
}  // namespace platform

namespace Game::Widgets {
class EconomyElement;
}
namespace Game::RetentionLayer::Timers {
class TimerCountdown;
}

namespace Game::MetaUI::Shop {

class EquipmentRateUpService;

// The limited chest's raised rewards in one row (centred up to six, then scrolling to the right)
// with the countdown to the rotation's end. The row's elements are made on demand and kept.
class ContainerRateUpEquipment final : public platform::Component {
public:
    static constexpr float BASE_ELEMENT_SIZE = 200;
    static constexpr float BASE_ELEMENT_SCALE = 0.725f;
    static constexpr float ELEMENT_SIZE = 145;
    static constexpr float ELEMENT_SPACING = 15;
    static constexpr int32_t kMaxCellsPerRow = 6;
    static constexpr const char* kRotatingChestKey = "rotating_chest";
    static constexpr const char* kTimespanLessThanZero = "Timespan less than zero: ";

    struct State {
        std::shared_ptr<EquipmentRateUpService> Service;
        friend bool operator==(const State&, const State&) = default;
    };

    ::Game::Widgets::EconomyElement* elementTemplate = nullptr;
    platform::ScrollRect* scrollRect = nullptr;
    ::Game::RetentionLayer::Timers::TimerCountdown* timerCountdown = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Starts the countdown and plays the staggered entry (one motion at a time).
    void Show();
    void Hide();
    void OnFinishTime();

    const std::vector<::Game::Widgets::EconomyElement*>& Elements() const noexcept { return _elements; }
    int32_t CellPerRow() const noexcept { return _cellPerRow; }
    const std::shared_ptr<platform::Sequence>& Motion() const noexcept { return _sequence; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    size_t Count() const;
    void StopCountdown();

    std::vector<::Game::Widgets::EconomyElement*> _elements;
    State _state;
    int32_t _cellPerRow = 0;
    std::shared_ptr<platform::Sequence> _sequence;
    platform::Subscription _rotationFinished;
};

}  // namespace Game::MetaUI::Shop
