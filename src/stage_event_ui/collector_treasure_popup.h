#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "navigation/popup/base_popup.h"
#include "stage_events/events/stage_event_popups.h"
#include "widgets/actor_dialogue.h"
#include "widgets/item_icon_element.h"

namespace platform {
class Button;
}

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Widgets {
class ContainerItem;
}

namespace Game::StageEventPopups {

// A treasure of the collector: its icon without count or rank stars, and whether it is sold.
struct CollectorTreasureElementState : Widgets::ItemIconElementState {
    GoodsState goodsState = GoodsState::CanBuy;
    CollectorTreasureElementState(int32_t index, Id id, int32_t rank, ClickCallback onClickIcon,
                                  GoodsState state)
        : Widgets::ItemIconElementState(index, std::move(id), rank, -1, false, std::move(onClickIcon)),
          goodsState(state) {}
};

// The collector's treasures in rows of three, the speaking actor, the inventory and close
// buttons. A tap on a treasure (also a sold one: the service decides) asks the service to trade
// for it; after a trade the service refreshes the popup naming the traded treasure, whose icon
// then flies to the inventory button.
class CollectorTreasurePopup : public Navigation::Popup::BasePopup, public StageEvents::IStorePopup {
public:
    using State = StageEvents::CollectorTreasurePopupState;
    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        Widgets::ActorDialogue* actorDialogue = nullptr;
        Widgets::ContainerItem* containerItems = nullptr;
        platform::Button* btnInventory = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    static constexpr int32_t CELL_PER_ROW = 3;
    static constexpr int32_t kActorId = 502;
    static constexpr const char* kDialogueKey = "collector-actor-chat-1";
    static constexpr float kActorDelay = 0.225f;
    static constexpr double kTradeEffectDelay = 0.3;
    static Widgets::ActorDialogue::State DialogueState();

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::CollectorTreasure;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnItemClicked(int32_t itemIndex, Id itemId, int32_t rank);
    // Flies treasure `itemIndex`'s icon from its cell to the inventory button, then bounces it.
    platform::Task<> PlayTradeItemEffectAsync(int32_t itemIndex, platform::CancellationToken token);
    // The cell showing treasure `index`, or null while its row is out of view.
    Widgets::ItemIconElement* GetElement(int32_t index) const;

    const std::vector<CollectorTreasureElementState>& Items() const noexcept { return _itemIconStates; }
    int32_t Rows() const noexcept { return _cells; }
    // The icons the grid shows now, in treasure order.
    std::vector<Widgets::ItemIconElement*> Cells() const;
    // Trade effects that ended in flying the icon (for the tests and the gallery).
    int32_t TradeEffectsPlayed() const noexcept { return _tradeEffects; }

    // The grid re-dresses recycled rows on its own frames: the sold marks follow every frame.
    void LateUpdate() override;
    uint32_t Hooks() const override { return platform::kLateUpdateHook; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void LoadItemState();
    platform::Task<> ReloadRowsAsync(platform::CancellationToken token);
    void DressCells();

    std::shared_ptr<State> _popupState;
    std::vector<CollectorTreasureElementState> _itemIconStates;
    int32_t _cells = 0;
    int32_t _tradeEffects = 0;
};

}  // namespace Game::StageEventPopups
