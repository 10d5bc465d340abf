#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/types/rarity.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "meta_ui/shop/states/equipment_chest_popup_states.h"
#include "navigation/popup/base_popup.h"
#include "random/weight_element.h"
#include "widgets/economy_element.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Shop {

using WeightedResource = Quendar::RandomGenerators::WeightElement<Resource>;

// One entry of a drop-rate grid: the resource's cell with its chance under it.
class RateElement final : public ::Game::Widgets::EconomyElement {
public:
    class State final : public ::Game::Widgets::EconomyElementState {
    public:
        State(int32_t index, Resource resource, std::string rateStr_)
            : EconomyElementState(index, std::move(resource)), rateStr(std::move(rateStr_)) {}
        std::string rateStr;
    };

    platform::Text* textRate = nullptr;

    platform::Task<> SetupAsync(::Game::Widgets::EconomyElementStatePtr state,
                                platform::CancellationToken token) override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// One tier of the drop rates: its name and summed chance, and its entries four to a row.
class ContainerRate final : public platform::Component {
public:
    struct State {
        Rarity rarity = Rarity::Common;
        // Weights already divided into chances (0 to 1).
        std::vector<WeightedResource> resources;
        bool isShowSTier = false;
    };

    static constexpr int CELL_PER_ROW = 4;
    static constexpr float BASE_ELEMENT_SCALE = 0.945f;
    static constexpr float SPACING = 24.0f;
    static constexpr float kBaseElementWidth = 200.0f;
    static constexpr float kBaseElementHeight = 270.0f;
    static constexpr const char* kRateLine = "Probability without guaranteed rate: <#6DE1F2>{0}%";

    platform::Image* imageTier = nullptr;
    platform::Image* iconTierS = nullptr;
    platform::Text* textTier = nullptr;
    platform::Text* textRateDes = nullptr;
    platform::RectTransform* rectHeader = nullptr;
    platform::RectTransform* rectRate = nullptr;
    RateElement* elementTemplate = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Places the entries and sets the group's height.
    void SetupPosition();
    void Show() { SetupPosition(); }

    float Height() const noexcept { return _height; }
    const State& state() const noexcept { return _state; }
    const std::vector<RateElement*>& Elements() const noexcept { return _elements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupElementsAsync(platform::CancellationToken token);

    float _height = 0;
    State _state;
    std::vector<RateElement*> _elements;
};

// The drop rates of one chest (EquipmentRate): the pool's chances grouped by tier, the S-tier
// equipment first, then each equipment rarity from the highest, then everything else. Pity
// draws are not part of the chances.
class EquipmentRatePopup final : public Navigation::Popup::BasePopup {
public:
    using State = EquipmentRatePopupState;
    static constexpr const char* kNoConfig = "Failed to load equipment chest gacha config.";

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    platform::Text* textType = nullptr;
    platform::Image* imageIconChest = nullptr;
    platform::ScrollRect* scrollRect = nullptr;
    ContainerRate* groupTemplate = nullptr;
    platform::Button* btnClose = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::EquipmentRate;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }
    // Every group made so far, the hidden ones included.
    const std::vector<ContainerRate*>& Rates() const noexcept { return _rates; }
    // The groups shown, in order.
    std::vector<ContainerRate*> ActiveRates() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> LoadRatesAsync(platform::CancellationToken token);
    void SetupPosition();

    std::shared_ptr<State> _popupState;
    std::vector<ContainerRate*> _rates;
    size_t _shown = 0;
    std::vector<WeightedResource> _listRateS;
    std::vector<std::pair<Rarity, std::vector<WeightedResource>>> _poolByRarity;
    std::vector<WeightedResource> _listOther;
};

}  // namespace Game::MetaUI::Shop
