#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/experiences_api.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Game::MetaUI::Home {

// The shown class's name, level and level bar, and the button to its progression rewards. The
// hero figure beside them is the same for every class.
class ContainerHeroInfo final : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    static constexpr const char* PATTERN = "exp_class_{0}_name";
    static constexpr float kMaxLevelTextSize = 62;

    struct State {
        int32_t classId = 0;
        GameSystem::LevelInfo classLevelInfo;
        std::function<void(int32_t classId)> onClickHeroProgression;
    };

    platform::Text* textLv = nullptr;
    platform::Text* textClassName = nullptr;
    platform::Image* imageLv = nullptr;
    platform::Button* btnInfo = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void OnClickProgression();

    // The class's name key: its experience type's name in lower case, or its number outside them.
    static std::string ClassNameKey(int32_t classId);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::MetaUI::Home
