#pragma once

#include <cstdint>
#include <vector>

#include "config/types/stage_event_type.h"
#include "core/result.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
class RectMask;
class RectTransform;
}  // namespace platform

namespace Game::Hud {

class IconDayElement;

// The strip of days toward the chapter's goal: three day slots and a spare that scroll one slot
// per day, then, close to the goal, a fill that runs on to the revealed final (boss) day.
class ContainerDay : public platform::Component {
public:
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::RectMask* maskToFinal = nullptr;
        IconDayElement* iconPrefab = nullptr;
        platform::RectTransform* rectContentIcon = nullptr;
        IconDayElement* dayFinal = nullptr;
        platform::RectTransform* rectFill = nullptr;
    };
    Settings settings;

    static constexpr int32_t MAX_ICON_SHOWER = 3;
    static constexpr float WIDTH = 136;
    static constexpr float START_POS_X = 64;
    static constexpr float kMaskHidden = 40;
    static constexpr float kMaskRevealed = -100;
    static constexpr float kFillHeight = 24;
    static constexpr float kFinalFillWidth = 450;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    // The slots show the days from the current stage (or from three before the goal), one type
    // each in order; a slot past the list shows None.
    platform::Task<> SetupAsync(std::vector<StageEventType> eventTypes, int32_t currentStage,
                                int32_t goalStage, platform::CancellationToken token = {});
    // Already complete: the motions run on their own; nothing happens when unchanged.
    platform::Task<> ActiveNextDayUIAsync(bool isActive, platform::CancellationToken token = {});
    // Hidden on the spot, with no fade: a battle that opens on the combat screen starts with the
    // strip away instead of over the enemies. Showing it again fades it in as ever.
    void HideAtOnce();
    void SetMaskIcon(float value);

    static platform::Vector2 GetPosition(int32_t index) { return {index * WIDTH + START_POS_X, 0}; }
    static platform::Vector2 GetHidePosition() { return {-72, 0}; }

    const std::vector<IconDayElement*>& Icons() const noexcept { return icons; }
    bool IsActive() const noexcept { return _isActive; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { lifetime_.Cancel(); }

private:
    void ResizeFill(float width);

    std::vector<IconDayElement*> icons;
    bool _isActive = true;
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::Hud
