#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class RectTransform;
}

namespace Quendar::Core::Utils {

// One row of an element tooltip. Rows are pooled by their class; each subclass sets Height while
// it sets itself up.
class TooltipElement : public platform::Component {
public:
    class State {
    public:
        explicit State(std::vector<std::string> contents) : Contents(std::move(contents)) {}
        State(const State&) = default;
        // Polymorphic, so a row can tell its own kind of state from another's.
        virtual ~State() = default;
        const std::vector<std::string> Contents;
    };

    platform::RectTransform* rectContent = nullptr;
    float Height = 0;

    virtual platform::Task<> SetupAsync(const State& state, platform::CancellationToken cancellation);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    // For the Clone of a row class, which copies its own settings besides.
    void CopyElementTo(TooltipElement& other) const {
        other.rectContent = rectContent;
        other.Height = Height;
    }
};

}  // namespace Quendar::Core::Utils
