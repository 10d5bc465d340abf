#pragma once

#include <functional>
#include <memory>

#include "config/values/lock_state.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {
class Button;
class Image;
class Text;
class UIEffect;
}  // namespace platform

namespace Game::MetaUI::Home::Drawers {

// One option of the drawer: a titled icon with a lock mark. A locked look dims the icon, shows the
// mark and turns the effect on; it never blocks the tap.
class DrawerOptionElement final : public platform::Component {
public:
    inline static const platform::Color DisabledColor{1, 1, 1, 0.5f};

    platform::Text* textTitle = nullptr;
    platform::Image* imageIcon = nullptr;
    platform::Image* imageLocked = nullptr;
    platform::Button* btnOnClick = nullptr;
    platform::UIEffect* uiEffect = nullptr;

    // Binds `onClick` to the button, replacing what an earlier call bound.
    void Initialize(std::function<void()> onClick);
    void SetLockOption(LockState state);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::MetaUI::Home::Drawers
