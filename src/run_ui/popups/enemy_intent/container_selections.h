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
#include "run/entities/entity.h"

namespace Game::RunUI {

class SelectionElement;

// The row of small avatars of the listed enemies, 208 wide and 90 apart, centred on 0 at y −180;
// the selected one highlighted. As many as it has slots.
class ContainerSelections : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    static constexpr float kAvatarWidth = 208;
    static constexpr float kAvatarGap = 90;
    static constexpr float kRowY = -180;

    struct State {
        int32_t currentIndex = 0;  // the board slot of the selected enemy
        std::vector<std::shared_ptr<Entity>> entities;
        std::function<void(SelectionElement&)> onClick;
    };

    std::vector<SelectionElement*> selections;

    // The x of the first avatar of a row of n.
    static float FirstX(size_t n);

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> SetupEnemyList(int32_t selectionIndex, std::vector<std::shared_ptr<Entity>> enemies,
                                    platform::CancellationToken token);
    void OnClickAvatar(SelectionElement& selection);

    SelectionElement* CurrentSelection() const noexcept { return _currentSelection; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    SelectionElement* _currentSelection = nullptr;
};

}  // namespace Game::RunUI
