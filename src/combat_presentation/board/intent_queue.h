#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_ui_collection_element.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"

namespace platform {
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Game::Board {

struct IntentQueueElementState {
    std::string intentId;  // a key of the intent table
    friend bool operator==(const IntentQueueElementState&, const IntentQueueElementState&) = default;
};

// One intent's icon above an enemy.
class IntentQueueElement : public platform::Component,
                           public Widgets::IUICollectionElement<IntentQueueElementState> {
public:
    using State = IntentQueueElementState;
    struct Settings {
        platform::Image* icon = nullptr;
        platform::CanvasGroup* alphaGroup = nullptr;
    };
    Settings settings;

    static constexpr float kFadeDuration = 0.2f;

    bool IsInitialized() const override { return initialized_; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // The id's icon from the intent table; an id it lacks leaves the icon without sprite, quietly.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // Full alpha and scale 1 at once.
    platform::Task<> Show(platform::CancellationToken token) override;
    // Fades out over 0.2 s; completes at once.
    platform::Task<> Hide(platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    bool initialized_ = false;
};

struct IntentQueueState : Widgets::IUICollectionState<IntentQueueElementState> {
    std::vector<IntentQueueElementState> items;

    IntentQueueState() = default;
    explicit IntentQueueState(std::vector<IntentQueueElementState> list) : items(std::move(list)) {}
    // One element state per id, in order.
    static IntentQueueState FromIds(const std::vector<std::string>& intentIds);
    const std::vector<IntentQueueElementState>* Items() const override { return &items; }
    friend bool operator==(const IntentQueueState& a, const IntentQueueState& b) {
        return a.items == b.items;
    }
};

// The row of an enemy's next intents. While the enemy acts, the intent carried out is marked: the
// row scrolls to it and bounces it, and the one before fades away.
class IntentQueue
    : public Widgets::UICollection<IntentQueueElementState, IntentQueueElement, IntentQueueState> {
public:
    using State = IntentQueueState;
    struct Settings {
        platform::CanvasGroup* alphaQueue = nullptr;
        platform::ScrollRect* scrollRect = nullptr;
    };
    Settings settings;

    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kSnapDuration = 0.2f;
    static constexpr float kPlayedScale = 1.4f;
    static constexpr float kPlayedScaleDuration = 0.25f;

    int32_t currentPlayedIntentIndex() const noexcept { return currentPlayedIntentIndex_; }

    void OnShow();
    void OnHide();
    void OnHideImmediate();
    // -1 ends the marking. An index past the icons is logged and moves nothing.
    void PlayIntent(int32_t elementIndex);
    void StopIntent();
    void SnapTo(platform::RectTransform* target);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void FadeQueue(float alpha);
    int32_t currentPlayedIntentIndex_ = -1;
};

}  // namespace Game::Board
