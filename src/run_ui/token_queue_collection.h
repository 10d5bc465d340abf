#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "combat_world/token_queue.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run_ui/token_queue_element.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"
#include "widgets/queue/element_queue.h"

namespace Game::RunUI {

// The tokens in order; the queue is never set up from it (tokens enter by pushes only).
struct TokenQueueCollectionState : Widgets::IUICollectionState<TokenQueueElementState> {
    std::vector<TokenQueueElementState> items;
    const std::vector<TokenQueueElementState>* Items() const override { return &items; }
    static TokenQueueCollectionState FromIndices(const std::vector<int32_t>& ids);
};

// The claw tokens left this turn, head first. Between operations the elements, the states and
// the element queue's entries hold the same tokens in the same order.
class TokenQueueCollection
    : public Widgets::UICollection<TokenQueueElementState, TokenQueueElement, TokenQueueCollectionState>,
      public ITokenQueue {
public:
    static constexpr const char* kSmokePath = "UI_SmokeStealItemElement";

    struct Settings {
        platform::RectTransform* dropRect = nullptr;
        platform::RectTransform* startRect = nullptr;
        platform::RectTransform* endRect = nullptr;
        platform::RectTransform* useRect = nullptr;
        float minDurationBeforeSpawnOtherItems = 0.3f;
        ElementQueueConfig config;
    };
    Settings settings;

    platform::Task<> PushItemAsync(int32_t configIndex, platform::CancellationToken token) override;
    platform::Task<> PushItemAsync(TokenQueueElementState state, platform::CancellationToken token);
    platform::Task<> PopAsync(platform::CancellationToken token) override;
    platform::Task<> LostAsync(platform::CancellationToken token) override;
    void Clear() override;

    platform::Task<> UseTokenAsync(TokenQueueElement* element, platform::CancellationToken token);
    platform::Task<> DequeueTokenAsync(TokenQueueElement* element, platform::CancellationToken token);

    const std::deque<TokenQueueElementState>& elementStates() const noexcept { return states_; }
    // Null before the widget started.
    ElementQueue* elementQueue() const noexcept { return queue_.get(); }
    platform::Vector3 useLocalPos() const noexcept { return useLocalPos_; }
    platform::Vector3 dropLocalPos() const noexcept { return dropLocalPos_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Start() override;

private:
    void EnsureStarted();
    // Whether the element is still one of the queue's (a Clear removes it).
    bool Holds(const TokenQueueElement* element) const;

    platform::Vector3 useLocalPos_{}, dropLocalPos_{};
    std::unique_ptr<ElementQueue> queue_;
    std::deque<TokenQueueElementState> states_;
};

}  // namespace Game::RunUI
