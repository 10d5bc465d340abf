#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_ui_collection_element.h"
#include "widgets/queue/element_queue.h"

namespace platform {
class Image;
}  // namespace platform

namespace Game::RunUI {

// One claw token: the grabber configuration it stands for. Equal by value.
struct TokenQueueElementState {
    int32_t tokenConfigId = 0;
    friend bool operator==(const TokenQueueElementState&, const TokenQueueElementState&) = default;
};

// A token on screen, its icon the grabber's item icon.
class TokenQueueElement : public platform::Component,
                          public Widgets::IUICollectionElement<TokenQueueElementState>,
                          public IElementQueue {
public:
    using State = TokenQueueElementState;

    struct Settings {
        platform::Image* image = nullptr;
    };
    Settings settings;

    // A grabber id without a row logs the table's line and leaves the icon as it is.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;

    platform::RectTransform* RectTransform() const override;
    platform::CancellationToken destroyCancellationToken() const override {
        return GetDestroyCancellationToken();
    }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::RunUI
