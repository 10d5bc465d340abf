#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "meta_ui/rewards/mail/mail_states.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class BaseLockElement;
class EconomyElement;
}  // namespace Game::Widgets

namespace Game::Frontend::UI::Popup {

// One row of the mail list: the read or unread marker, the red dot, the title, the expiry (set
// once), then the description for a mail without goods or its reward icons, darkened once the
// mail is dealt with. Mail texts come from the server and are drawn as typed. A tap reports the id.
class MailElement final : public platform::VirtualListCellView,
                          public Quendar::Core::IAsyncInitializable,
                          public Quendar::Core::IAsyncSetup<MailElementState> {
public:
    using State = MailElementState;
    static constexpr float ELEMENT_SIZE = 200;
    static constexpr float ELEMENT_SCALE = 0.6f;
    static constexpr float ELEMENT_SPACING = 20;
    static constexpr float kPitch = ELEMENT_SIZE * ELEMENT_SCALE + ELEMENT_SPACING;
    static constexpr float kFirstIconX = 10;
    static constexpr float kEnterFromX = 250;
    static constexpr float kFadeDuration = 0.25f;
    static constexpr float kMoveDuration = 0.45f;
    static constexpr float kSnapDuration = 0.15f;

    platform::RectTransform* contentRect = nullptr;
    platform::CanvasGroup* canvasGroup = nullptr;
    Game::Widgets::BaseLockElement* lockElement = nullptr;
    platform::Text* textTitle = nullptr;
    platform::Text* textDescription = nullptr;
    platform::Text* textTimer = nullptr;
    Game::Widgets::EconomyElement* economyTemplate = nullptr;
    platform::RectTransform* rectEconomies = nullptr;
    platform::GameObject* rectUnread = nullptr;
    platform::GameObject* rectRead = nullptr;
    platform::GameObject* rectNoti = nullptr;
    platform::Button* button = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    void OnShow(bool isShowMotion, float delay);
    void RefreshCellView() override;
    void OnClickMail();

    const State& state() const noexcept { return _state; }
    bool isShowing() const noexcept { return _isShowing; }
    const std::vector<Game::Widgets::EconomyElement*>& economyElements() const noexcept {
        return _economyElements;
    }
    // The entrance delay of the last OnShow with motion.
    float showDelay() const noexcept { return _showDelay; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> LoadItemsAsync(platform::CancellationToken token);

    State _state;
    bool _isShowing = false;
    float _showDelay = 0;
    std::vector<Game::Widgets::EconomyElement*> _economyElements;
};

}  // namespace Game::Frontend::UI::Popup
