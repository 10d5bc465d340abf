#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/types/rarity.h"
#include "navigation/popup/base_popup.h"
#include "stage_events/events/stage_event_popups.h"
#include "widgets/actor_dialogue.h"
#include "widgets/item_icon_element.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Widgets {
class ContainerItem;
}

namespace Game::StageEventPopups {

// One badge of the rate row: a rarity's icon and its chance.
class RateUpgradeElement : public platform::Component {
public:
    struct State {
        Rarity rarity = Rarity::Common;
        float rate = 0;
        friend bool operator==(const State&, const State&) = default;
    };
    platform::Image* imageIcon = nullptr;
    platform::Text* textValue = nullptr;

    // The rate, then the rarity's icon; a missing icon is logged and the badge shows without it.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    const State& BadgeState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// An upgrade offer of the store: the item icon and the offer's state, darkened while it cannot be
// upgraded (not affordable, at its highest rank or out of attempts).
struct BlacksmithElementState : Widgets::ItemIconElementState {
    GoodsState goodsState = GoodsState::CanBuy;
    BlacksmithElementState(int32_t index, Id id, int32_t rank, int32_t amount, GoodsState state,
                           ClickCallback onClickIcon)
        : Widgets::ItemIconElementState(index, std::move(id), rank, amount, true, std::move(onClickIcon)),
          goodsState(state) {}
};

// The upgrade store of the blacksmith, and of the merchant's upgrade flow: the items that can be
// upgraded, a row of the success rates by rarity, the speaking actor and the close button. A tap
// on an item asks the controller to upgrade it; the controller answers with its toasts or the
// upgrade popup, and refreshes the store.
class BlacksmithStorePopup : public Navigation::Popup::BasePopup, public StageEvents::IStorePopup {
public:
    using State = StageEvents::BlacksmithStorePopupState;
    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        Widgets::ActorDialogue* actorDialogue = nullptr;
        Widgets::ContainerItem* containerItems = nullptr;
        RateUpgradeElement* ratePrefab = nullptr;
        platform::RectTransform* rateContent = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    static constexpr int32_t kActorId = 501;
    static constexpr const char* kDialogueKey = "merchant-actor-chat-1";
    static constexpr float kActorDelay = 0.225f;
    static constexpr float kBadgeWidth = 125;
    static constexpr float kBadgeHeight = 60;
    static constexpr float kBadgeSpacing = 25;
    static Widgets::ActorDialogue::State DialogueState();

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::BlacksmithStore;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnItemClicked(int32_t itemIndex, Id itemId, int32_t rank);

    const std::vector<BlacksmithElementState>& Items() const noexcept { return _items; }
    const std::vector<RateUpgradeElement*>& RateBadges() const noexcept { return _rateUpgradeElements; }
    const std::shared_ptr<State>& PopupState() const noexcept { return _state; }
    // The icons the grid shows now, in offer order.
    std::vector<Widgets::ItemIconElement*> Cells() const;

    // The grid lays its rows out on its own frames and reuses them as it scrolls: the cells are
    // dressed again after every frame.
    void LateUpdate() override;
    uint32_t Hooks() const override { return platform::kLateUpdateHook; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void BuildItems();
    void BuildRateBadges();
    platform::Task<> SetupContainerAsync(bool isShowMotion, platform::CancellationToken token);
    // Names every shown cell after its item and darkens the offers that cannot be upgraded now.
    void DressCells();

    std::shared_ptr<State> _state;
    std::vector<BlacksmithElementState> _items;
    std::vector<RateUpgradeElement*> _rateUpgradeElements;
};

}  // namespace Game::StageEventPopups
