/*
 * Declares the icon component behind one slot of the linked-items row. SetupAsync keeps the given
 * State in Data and picks the item, perk or curse loader by its Type; the loader then fills the
 * icon and frame images. A click hands the element itself to the stored callback, which can read
 * Data to learn what was clicked. InitializeAsync has to run once before clicks arrive.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "config/values/id.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/selection_token.h"

namespace platform {
class Button;
class Image;
class RectTransform;
}  // namespace platform

namespace Game::RunUI {

// One icon of the linked-items row: an item, a perk or a curse in its rarity frame.
class ItemTransformElement : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    struct State {
        // Zero-based place in the row, as assigned by the container.
        int32_t Index = 0;
        SelectionToken::Type Type = SelectionToken::Type::Item;
        Game::Id Id;
        // May be empty, in which case a click does nothing.
        std::function<void(ItemTransformElement*)> OnClick;
    };

    platform::RectTransform* rectContent = nullptr;
    platform::Image* imageSelection = nullptr;
    platform::Image* imageRarity = nullptr;
    platform::Image* imageIcon = nullptr;
    platform::Button* btnOnClick = nullptr;

    State Data;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> SetupItemAsync(Id id, platform::CancellationToken token);
    platform::Task<> SetupPerkAsync(int32_t id, platform::CancellationToken token);
    platform::Task<> SetupCurseAsync(int32_t id, platform::CancellationToken token);
    void OnClickItem();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::RunUI
