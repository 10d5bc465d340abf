#pragma once

#include <memory>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/item_information_popup_state.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::RunUI {

// One keyword row: its title, its description under it, and a button that opens the keyword's
// sub-tooltip when the row has a callback. The row lays itself out before its set-up's first wait,
// so Size is final as soon as the set-up has started.
class KeywordElement : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    // Not a value: two states are the same only when they are one object.
    class State {
    public:
        State(GameSystem::KeywordData data, GameSystem::SubKeywordClick subTooltipOnClick)
            : KeywordData(std::move(data)), SubTooltipOnClick(std::move(subTooltipOnClick)) {}
        virtual ~State() = default;
        const GameSystem::KeywordData KeywordData;
        const GameSystem::SubKeywordClick SubTooltipOnClick;
    };

    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::Text* textTitle = nullptr;
        platform::Text* textDescription = nullptr;
        platform::Button* btnSubTooltip = nullptr;
    };
    Settings settings;

    // The row's height: the description's depth plus its text.
    float Size = 0;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    virtual platform::Task<> SetupAsync(std::shared_ptr<const State> state,
                                        platform::CancellationToken token);
    void RefreshElementSize();
    // Calls the state's callback with the keyword, the content's world position and the row's size.
    void OnClickSubTooltip();

    const std::shared_ptr<const State>& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Apply(const State& state);
    std::shared_ptr<const State> _state;
};

}  // namespace Game::RunUI
