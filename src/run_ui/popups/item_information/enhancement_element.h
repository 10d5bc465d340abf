/*
 * Declares one row of the enhancement section. SetupAsync takes the text and effect, LoadIcon is a
 * separate task because pictures arrive later, and the section stacks its rows by the Size each
 * one reports. A tap is passed out through the delegate in the state.
 */
#pragma once

#include <cstdint>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/item_information_popup_state.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::RunUI {

// One enhancement: item 1001's icon in the frame of the item effect's rarity, and its text.
class EnhancementElement : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    struct State {
        GameSystem::EnhancementData EnhancementData;
        // Gets the enhancement together with a position, and counts in the defaulted equality like
        // the data does.
        platform::Delegate<const GameSystem::EnhancementData&, platform::Vector3> SubTooltipOnClick;
        friend bool operator==(const State&, const State&) = default;
    };
    static constexpr int32_t kIconItemId = 1001;

    platform::RectTransform* rectContent = nullptr;
    platform::Text* textDescription = nullptr;
    platform::Button* btnSubTooltip = nullptr;
    platform::Image* imageIcon = nullptr;
    platform::Image* imageBorder = nullptr;

    // The row's extent in the stack, not read from the layout. With Size 60 the third row stands
    // at -(15 + 60 + 10) = -85, under the first.
    float Size = 0;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Laid out at once; the pictures follow.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void OnClickSubTooltip();
    platform::Task<> LoadIcon(int32_t id, platform::CancellationToken token);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::RunUI
