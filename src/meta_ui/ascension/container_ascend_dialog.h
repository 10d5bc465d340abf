#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/async_initializable.h"
#include "meta/equipment/equipment_operations.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::Frontend::UI::View::AscendEquipment {

namespace Meta = RetentionLayer::Progressions::Equipments;

// One row of the ascend dialog: a stat's name, its value now and after ascending.
class StatElement final : public platform::Component,
                          public Quendar::Core::IAsyncSetup<Meta::AscendEquipment::StatElement::Stat> {
public:
    using Stat = Meta::AscendEquipment::StatElement::Stat;

    platform::RectTransform* rectContent = nullptr;
    platform::CanvasGroup* alphaContent = nullptr;
    platform::Text* textName = nullptr;
    platform::Text* textBaseValue = nullptr;
    platform::Text* textToValue = nullptr;

    // The shortest text that reads back as the same float, with a point and no grouping whatever
    // the device's language: 12.5, 100, 0.025.
    static std::string FormatValue(float value);

    platform::Task<> SetupAsync(Stat stat, platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The speech dialog of the ascension screens: an optional name line, stat rows and an optional
// description in a scrolling area, sized to its content within optional limits.
class ContainerAscendDialog final : public platform::Component,
                                    public Quendar::Core::IAsyncInitializable,
                                    public Quendar::Core::IAsyncSetup<Meta::ContainerAscendDialog::State> {
public:
    using State = Meta::ContainerAscendDialog::State;
    using DialogShowMode = Meta::ContainerAscendDialog::DialogShowMode;
    static constexpr float kRevealDuration = 0.8f;
    static constexpr float kResizeDuration = 0.3f;
    static constexpr float kRowSlide = 80;
    static constexpr float kRowFirstDelay = 0.07f;
    static constexpr float kRowDelayStep = 0.05f;
    static constexpr float kRowMoveDuration = 0.22f;
    static constexpr float kRowFadeDuration = 0.2f;
    // Below the rows when there is no description.
    static constexpr float kBottomPadding = 20;

    platform::RectTransform* rectContainer = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::CanvasGroup* alphaContent = nullptr;
    bool isLimitContainerSize = false;
    float minContainerSize = 0;
    float maxContainerSize = 0;
    platform::Text* textName = nullptr;
    platform::Text* textDescription = nullptr;
    platform::LayoutElement* layoutTextDescription = nullptr;
    platform::ScrollRect* scrollRect = nullptr;
    StatElement* statPrefab = nullptr;

    // Texts and rows; ends when every row is set up.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // Lays the content out, sizes the dialog and plays the row motions and the description's
    // reveal.
    void OnShow(bool isImmediate);
    static void SetupMotionStat(bool isImmediate, platform::RectTransform* rect,
                                platform::CanvasGroup* group);
    void ShowMotionStat(bool isImmediate);

    float ContainerHeight() const noexcept { return _containerHeight; }
    const State& state() const noexcept { return _state; }
    const std::vector<StatElement*>& statElements() const noexcept { return _statElements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    size_t ShownRows() const;

    State _state;
    float _containerHeight = 0;
    std::vector<StatElement*> _statElements;
};

}  // namespace Game::Frontend::UI::View::AscendEquipment
