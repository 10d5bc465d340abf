#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class UIEffect;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
}

namespace Game::MetaUI::Shop {

class IEquipmentChestGachaController;

// A chest card bound to one chest controller: its information button opens the drop rates.
class BaseChestPackElement : public platform::Component {
public:
    // Made new for every set-up.
    class State {
    public:
        explicit State(std::shared_ptr<IEquipmentChestGachaController> controller)
            : GachaController(std::move(controller)) {}
        std::shared_ptr<IEquipmentChestGachaController> GachaController;
        void OnClickInfo() const;
    };

    platform::Button* btnInfo = nullptr;

    // Binds the information button once.
    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Keeps the state; completes at once.
    virtual platform::Task<> SetupAsync(std::shared_ptr<State> state, platform::CancellationToken token);
    void OnClickInfo();

    const std::shared_ptr<State>& ChestState() const noexcept { return _state; }

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void CopyTo(BaseChestPackElement& copy) const;
    std::shared_ptr<State> _state;
};

// The wide card of the limited and legendary chests: two pity lines, "Get 1" and "Get 10" with
// their prices, and the owned amount of the chest's key.
class HorizontalChestPackElement final : public BaseChestPackElement {
public:
    static constexpr const char* kGetOne = "Get 1";
    static constexpr const char* kGetTen = "Get 10";

    platform::Text* textDescription = nullptr;
    platform::Text* textBtnGet = nullptr;
    platform::Text* textBtnGets = nullptr;
    ::Game::Widgets::CurrencyElement* resourceGet = nullptr;
    ::Game::Widgets::CurrencyElement* resourceGets = nullptr;
    platform::Button* btnGet = nullptr;
    platform::Button* btnGets = nullptr;
    ::Game::Widgets::CurrencyElement* currentResource = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<State> state, platform::CancellationToken token) override;
    void OnClickGet1();
    void OnClickGet10();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The tall card of the gold and silver chests: one buy button for as many chests as the wallet
// pays for (1 to 10), the advert button with today's opens, and the pity lines.
class VerticalChestPackElement final : public BaseChestPackElement {
public:
    static constexpr const char* kBackTomorrow = "Back tomorrow for more!";
    static constexpr int32_t kMaxGachaCount = 10;
    static constexpr float kLineHeight = 56;
    static constexpr float kLineSpacing = 8;

    struct DescriptionStyle {
        platform::RectTransform* rect = nullptr;
        platform::Text* textDes = nullptr;
    };

    platform::Button* btnBuy = nullptr;
    platform::Button* btnWatch = nullptr;
    platform::UIEffect* effectBtnWatch = nullptr;
    platform::Text* textRerollTimes = nullptr;
    platform::GameObject* freeObject = nullptr;
    platform::GameObject* costObject = nullptr;
    platform::Text* textCurrency = nullptr;
    platform::Image* imageIconCurrency = nullptr;
    std::vector<DescriptionStyle> descriptionStyles = std::vector<DescriptionStyle>(2);

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<State> state, platform::CancellationToken token) override;
    void SetupAdWatchTime();
    void SetupDescriptions();
    void OnClickBuy();
    platform::Task<> OnClickWatch();
    platform::RectTransform* GetRectButton() const;
    // The free badge over the price until the next set-up.
    void TemporarySetFreeCost();

    int32_t MaxGachaCount() const noexcept { return _maxGachaCount; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    int32_t _maxGachaCount = 1;
};

}  // namespace Game::MetaUI::Shop
