#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Hud {

// One cooldown line of the cast-spell card; its box grows with the text.
class CooldownElement : public platform::Component {
public:
    struct State {
        std::string description;
        explicit State(std::string description_) : description(std::move(description_)) {}
        friend bool operator==(const State&, const State&) = default;
    };

    struct Settings {
        float minWidthContent = 0;
        platform::RectTransform* rectContent = nullptr;
        platform::Text* textCooldown = nullptr;
    };
    Settings settings;

    // Sets the text and the box's width (the text's preferred width, at least minWidthContent);
    // done before it returns.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken = {});

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Hud
