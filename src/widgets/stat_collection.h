#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/text.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::Widgets {

struct StatElementState {
    std::string value;
    explicit StatElementState(std::string text) : value(std::move(text)) {}
    virtual ~StatElementState() = default;
};

// One line of a stat list. States compare by identity, so subclasses can add fields freely.
class StatElement : public platform::Component,
                    public IUICollectionElement<std::shared_ptr<const StatElementState>> {
public:
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Text* title = nullptr;
    };
    Settings settings;

    platform::Task<> SetupAsync(std::shared_ptr<const StatElementState> state,
                                platform::CancellationToken cancellationToken) override;
    platform::Task<> Show(platform::CancellationToken cancellationToken) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

struct StatCollectionState : IUICollectionState<std::shared_ptr<const StatElementState>> {
    platform::TextAnchor anchorElement = platform::TextAnchor::MiddleCenter;
    std::vector<std::shared_ptr<const StatElementState>> items;

    StatCollectionState() = default;
    StatCollectionState(platform::TextAnchor anchor,
                        std::vector<std::shared_ptr<const StatElementState>> list)
        : anchorElement(anchor), items(std::move(list)) {}
    const std::vector<std::shared_ptr<const StatElementState>>* Items() const override { return &items; }
    friend bool operator==(const StatCollectionState& a, const StatCollectionState& b) {
        return a.anchorElement == b.anchorElement && a.items == b.items;
    }
};

// A grid of one-line texts. Every element is arranged, hidden surplus ones too, and the
// container's height follows the item count.
class StatCollection
    : public UICollection<std::shared_ptr<const StatElementState>, StatElement, StatCollectionState> {
public:
    using State = StatCollectionState;

    float elementWidth = 252;
    float elementHeight = 64;
    float spacing = 10;

    // Starts the elements' set-up without waiting for it; failures are logged.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    // Starts every active element's show without waiting; failures are logged.
    platform::Task<> ShowAsync(platform::CancellationToken cancellationToken = {});

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Widgets
