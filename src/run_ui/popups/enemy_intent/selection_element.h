/*
 * Separates what an avatar is wired to from what it shows: Settings points at parts of the scene
 * and is copied and remapped with a clone, while State is replaced whole by each set-up. Selection
 * is in neither, so the owner has to keep track of it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/values/id.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace Game::RunUI {

// One character's avatar ("icon_avatar_N_<main id>"), tappable, with a highlight that grows it to
// 1.185 when selected.
class SelectionElement : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    static constexpr float kSelectedScale = 1.185f;

    struct State {
        int32_t elementIndex = 0;  // the character's place in its list
        Id enemyConfigId;
        // May be empty, and a tap then does nothing. It receives the tapped element, so one
        // handler can serve a whole list and read ElementState to tell them apart.
        std::function<void(SelectionElement&)> onClick;
    };
    struct Settings {
        platform::Image* imageEnemy = nullptr;
        platform::Button* btnOnClick = nullptr;
        platform::Image* imageSelection = nullptr;
    };
    Settings settings;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void SetSelection(bool isSelect);
    void OnClickEnemy();

    const State& ElementState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::RunUI
