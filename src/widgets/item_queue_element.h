#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/material.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"
#include "widgets/base/i_ui_collection_element.h"
#include "widgets/queue/element_queue.h"

namespace platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

namespace Game::Widgets {

// One grabbed usable item in the combat screen's queue. Equal when it is the same entity object.
struct ItemQueueElementState {
    std::shared_ptr<ItemEntity> itemEntity;
    friend bool operator==(const ItemQueueElementState& a, const ItemQueueElementState& b) {
        return a.itemEntity == b.itemEntity;
    }
};

// An item's icon in the queue: the sprite (at most imageMaxSize each way), the trigger count,
// and the outline and rank shading on the icon's own copy of its material.
class ItemQueueElement : public platform::Component,
                         public IUICollectionElement<ItemQueueElementState>,
                         public IElementQueue {
public:
    using State = ItemQueueElementState;

    struct Settings {
        float imageMaxSize = 100;
        platform::Image* image = nullptr;
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::Text* triggerTimesText = nullptr;
        std::string triggerTimesFormat = "x{0}";
    };
    Settings settings;

    static int32_t OutlineColor();
    static int32_t OutlineAlpha();
    static int32_t GradBlend();
    // Item effects that only change an item's size, which the outline leaves unmarked.
    static constexpr int32_t kShrinkEffect = 507;
    static constexpr int32_t kEnlargeEffect = 508;

    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    // Hidden below 2; otherwise the format filled with the count shortened to one decimal.
    void SetTriggerTimesText(int32_t times);
    // The rank shading and the outline, from the state's item as it is now.
    void Refresh();

    platform::RectTransform* RectTransform() const override;
    platform::CancellationToken destroyCancellationToken() const override {
        return GetDestroyCancellationToken();
    }

    const State& CurrentState() const noexcept { return state_; }
    // The icon's own material (null before it awoke or after it was destroyed).
    const platform::MaterialPtr& material() const noexcept { return material_; }
    platform::Color originalOutlineColor() const noexcept { return originalOutlineColor_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureMaterial();

    State state_;
    platform::Subscription triggerTimesSubscription_;
    platform::Color originalOutlineColor_{0, 0, 0, 0};
    platform::MaterialPtr material_;
};

}  // namespace Game::Widgets
