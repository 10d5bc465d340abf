#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/types/currency_type.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/currency_element.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {

// The in-run coin and gem bar. Elements are kept and reused in order; each shown type maps to
// the element that shows it.
class ContainerGameCurrency : public platform::Component {
public:
    struct State {
        std::map<CurrencyType, int32_t> currencies;
        friend bool operator==(const State&, const State&) = default;
    };

    platform::RectTransform* rectContentPrefab = nullptr;
    CurrencyElement* elementPrefab = nullptr;
    std::vector<CurrencyType> showCurrencyTypes{CurrencyType::Coin, CurrencyType::PerkGem};

    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken = {});
    // A shown type without an element gets one at once (not initialised: these states carry no
    // callbacks, so the click it would bind has nothing to call).
    platform::Task<> UpdateAmountAsync(CurrencyType type, int32_t amount);

    const std::vector<CurrencyElement*>& Currencies() const noexcept { return _currencies; }
    const std::map<CurrencyType, size_t>& CurrencyIndexs() const noexcept { return _currencyIndexs; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    bool IsShown(CurrencyType type) const;
    static CurrencyElement::State StateOf(CurrencyType type, int32_t amount);

    std::vector<CurrencyElement*> _currencies;
    std::map<CurrencyType, size_t> _currencyIndexs;
};

// Writes the game's version into its label when created.
class VersionText : public platform::Component {
public:
    static constexpr const char* VERSION_TEXT = "Version: 0.2.2.70";
    platform::Text* textVersion = nullptr;

    // Puts the version into the label (the wake does; a layout once its label is known).
    void Write() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace Game::Widgets
