#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_popup.h"
#include "platform/scene/component.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class BaseLockElement;
class ButtonGeneral;
class EconomyElement;
}  // namespace Game::Widgets

namespace Game::RetentionLayer::Timers {
class TimerCountdown;
}

namespace Game::Frontend::UI::Popup {

// One privilege line of a paid card: its text and its claimed and gold marks.
class PrivilegeText final : public platform::Component {
public:
    enum class Style : uint8_t { None = 0, Claimed = 1, Gold = 2 };
    struct State {
        std::string description;  // a key of "RetentionUILocalize"
        Style style = Style::None;
        friend bool operator==(const State&, const State&) = default;
    };

    platform::Text* text = nullptr;
    Widgets::BaseLockElement* claimedElement = nullptr;
    Widgets::BaseLockElement* goldElement = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

constexpr PrivilegeText::Style operator|(PrivilegeText::Style a, PrivilegeText::Style b) {
    return static_cast<PrivilegeText::Style>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasStyle(PrivilegeText::Style style, PrivilegeText::Style flag) {
    return (static_cast<uint8_t>(style) & static_cast<uint8_t>(flag)) != 0;
}

// A card of the privilege card popup: its content slides and fades in, its one button hands the
// card's product key to the record's callback (buy or claim, as the services decided).
class BasePrivilegeCardElement : public platform::Component {
public:
    using State = PrivilegeCardElementState;
    using PrivilegeType = PrivilegeCardPopup::PrivilegeType;

    static constexpr platform::Vector2 kStartPosition{300, 0};
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kFadeDuration = 0.3f;

    platform::RectTransform* rectContent = nullptr;
    platform::CanvasGroup* alphaContent = nullptr;
    Widgets::ButtonGeneral* btnBuy = nullptr;
    // Set by the popup before each set-up.
    bool isShowMotion = false;

    virtual PrivilegeType Type() const = 0;
    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    virtual platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    virtual platform::RectTransform* GetRectIconCard() const { return nullptr; }

    // The entrance after `delay` seconds; ends with the motion, cancelled by the token.
    platform::Task<> ShowAsync(float delay, platform::CancellationToken token);
    // The entrance cut short: content in place and opaque.
    void CompleteShow();
    void OnClickBuy();
    bool IsProductAvailable() const;
    bool IsDailyRewardAvailable() const;

    const State& state() const noexcept { return _state; }

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    // Stores the record, places the content and titles the button with the price.
    void SetupBase(State state);
    // The layout's references into a copy.
    void CopyTo(BasePrivilegeCardElement& copy) const;

    State _state;
    platform::SequencePtr _sequence;
};

// The free card: its daily reward and, once claimed, a countdown to midnight.
class FreeCardElement final : public BasePrivilegeCardElement {
public:
    Widgets::EconomyElement* economyElement = nullptr;
    platform::GameObject* noti = nullptr;
    RetentionLayer::Timers::TimerCountdown* timerCountdown = nullptr;

    PrivilegeType Type() const override { return PrivilegeType::Daily; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// A paid card: the active label, its privilege lines and its instant and daily reward rows.
class PremiumCardElement : public BasePrivilegeCardElement {
public:
    static constexpr float SPACING = 24;
    static constexpr float ELEMENT_SIZE = 130;
    static constexpr float BASE_ELEMENT_SIZE = 200;
    static constexpr float BASE_ELEMENT_SCALE = 0.65f;
    static constexpr const char* kInactive = "<#828A92>Inactive</color>";
    static constexpr const char* kActive = "<#9ce357>Active</color>";

    std::vector<PrivilegeText*> privilegeTexts;
    std::vector<Widgets::EconomyElement*> instantRewards;
    std::vector<Widgets::EconomyElement*> dailyRewards;
    platform::GameObject* goSoldout = nullptr;
    platform::Text* textActive = nullptr;
    platform::RectTransform* recrIconCard = nullptr;

    PrivilegeType Type() const override { return PrivilegeType::AdFree; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    platform::RectTransform* GetRectIconCard() const override { return recrIconCard; }

    // The x of icon k of a row of n, centred on 0.
    static float RowX(size_t n, size_t k);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void CopyPremiumTo(PremiumCardElement& copy) const;

    platform::Task<> SetupElementsAsync(std::vector<Resource> resources,
                                        std::vector<Widgets::EconomyElement*> icons, bool isTick,
                                        platform::CancellationToken token);
};

// The timed card: locked look until bought and the days left.
class MonthlyCardElement final : public PremiumCardElement {
public:
    Widgets::BaseLockElement* timerElement = nullptr;
    platform::Text* textTimer = nullptr;

    PrivilegeType Type() const override { return PrivilegeType::Monthly; }
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Frontend::UI::Popup
