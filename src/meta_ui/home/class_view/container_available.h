#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/classes_api.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class UIEffect;
}  // namespace platform

namespace Game::MetaUI::Home {

// One class in the class row: its button, the highlight while it is the one shown, and the lock
// sign and grey tone of a class the player has not unlocked.
class AvailableElement final : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    struct State {
        int32_t classId = 0;
        bool isUnlocked = false;
        int32_t _index = 0;
        std::function<void(int32_t index, int32_t classId)> _onClick;
    };

    platform::Button* buttonClass = nullptr;
    platform::GameObject* selection = nullptr;
    platform::UIEffect* uiLockEffect = nullptr;
    platform::GameObject* lockObject = nullptr;

    // Binds the class button once and hides the highlight.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // The highlight and the button's scale (1.1 chosen, 1.0 not) in 0.3 s.
    void SetSelection(bool isSelect);
    void OnClickClass();

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// The row of the player's classes, centred on its content and scrolling sideways only when it is
// wider than the canvas. Its elements are made once and reused; the stored class is highlighted
// through the same choice function a tap uses.
class ContainerAvailable final : public platform::Component {
public:
    static constexpr float ELEMENT_SPACING = 64;
    static constexpr float ELEMENT_OFFSET = 60;
    static constexpr float ELEMENT_SIZE = 192;

    struct State {
        std::vector<GameSystem::Class> Classes;
        int32_t currentSelectedClassId = 0;
        std::function<Quendar::Core::Result<>(int32_t classId)> onClickSelectClass;
    };

    platform::RectTransform* elementContent = nullptr;
    AvailableElement* elementTemplate = nullptr;
    platform::ScrollRect* scrollRect = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> SetupClassChoicesAsync(const std::vector<GameSystem::Class>& classes,
                                            platform::CancellationToken token);
    void RecalculateClassChoiceContent();
    void SelectClassChoice(int32_t index, int32_t classId);

    // The x of the first of n elements: the row centred on the content's middle.
    static float FirstPositionX(int32_t n);

    const std::vector<AvailableElement*>& elements() const noexcept { return _elements; }
    int32_t selectedIndex() const noexcept { return _selectedIndex; }
    int32_t cellPerRow() const noexcept { return _cellPerRow; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::RectTransform* CanvasRect();

    State _state;
    int32_t _cellPerRow = 0;
    int32_t _selectedIndex = -1;
    std::vector<AvailableElement*> _elements;
};

}  // namespace Game::MetaUI::Home
