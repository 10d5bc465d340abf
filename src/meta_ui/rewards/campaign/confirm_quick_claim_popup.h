#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "config/values/resource.h"
#include "core/result.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class Text;
class Toggle;
}  // namespace platform
namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Frontend::UI::Popup {

// Asks before an energy quick claim: the price, the hours it gives, the claims left today and a
// toggle against further reminders. It claims nothing; confirm hands the toggle to the callback.
class ConfirmQuickClaimPopup final : public Navigation::Popup::BasePopup {
public:
    struct State : GameSystem::IPopupState {
        State(Resource resource_, int32_t attemptsLeft_, int32_t hoursAmount_,
              std::function<void(bool)> onClickConfirm)
            : resource(std::move(resource_)),
              attemptsLeft(attemptsLeft_),
              hoursAmount(hoursAmount_),
              _onClickConfirm(std::move(onClickConfirm)) {}
        Resource resource;
        int32_t attemptsLeft = 0;
        int32_t hoursAmount = 0;
        void Confirm(bool isRemind) const {
            if (_onClickConfirm) _onClickConfirm(isRemind);
        }

    private:
        std::function<void(bool)> _onClickConfirm;
    };

    static constexpr const char* DESCRIPTION_FORMAT =
        "Would you like to spend {0} {1} \nto get {2} hours of Idle Rewards?";
    static constexpr const char* ATTEMPT_FORMAT = "Attempt Left: {0}";

    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        platform::Text* textSpend = nullptr;
        platform::Text* textAttempt = nullptr;
        platform::Button* btnCancel = nullptr;
        platform::Button* btnConfirm = nullptr;
        platform::Button* btnHide = nullptr;
        platform::Toggle* toggle = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ConfirmQuickClaim;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    // Closes first, then answers with the toggle; cancel and close answer nothing.
    void OnClickConfirm();

    // The two texts as the popup writes them.
    static std::string SpendText(const Resource& price, int32_t hours);
    static std::string AttemptText(int32_t attemptsLeft);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Game::Frontend::UI::Popup
