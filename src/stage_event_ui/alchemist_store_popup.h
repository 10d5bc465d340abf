#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "navigation/popup/base_popup.h"
#include "platform/tween/ease.h"
#include "platform/ui/list/virtual_list.h"
#include "run/mode/ports/alchemist_popups.h"
#include "widgets/actor_dialogue.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Widgets {
class CurrencyElement;
}

namespace Game::StageEventPopups {

class MergeItemIconElement;

// One recipe slot of the alchemist's store: the recipe's result, locked and grey while the
// recipe is out of stock (a tap still reaches the alchemist, who decides).
class AlchemistElement : public platform::Component {
public:
    struct State {
        Config::AlchemistIngredientRecord item;
        int32_t index = 0;
        int32_t amount = -1;
        std::function<void(int32_t)> itemClicked;
        GoodsState goodsState = GoodsState::CanBuy;
        State() = default;
        State(Config::AlchemistIngredientRecord item_, int32_t index_, std::function<void(int32_t)> clicked,
              GoodsState state)
            : item(std::move(item_)), index(index_), itemClicked(std::move(clicked)), goodsState(state) {}
    };

    platform::RectTransform* content = nullptr;
    platform::CanvasGroup* canvasGroup = nullptr;
    MergeItemIconElement* itemIconElement = nullptr;
    platform::GameObject* lockIcon = nullptr;
    platform::Ease curveDoShow = platform::Ease::OutBack;

    static constexpr float kFadeDuration = 0.4f;
    static constexpr float kScaleDuration = 0.5f;
    static constexpr float kDelayPerRecipe = 0.01f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // With the motion: fades in over 0.4 s and grows over 0.5 s after index × 0.01 s, taking taps
    // once grown; without it: shown at once.
    void OnShowMotion(bool isShow);
    void OnClickItem(int32_t itemIndex);
    const State& ElementState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// One row of the store: three slots, each showing the recipe StartIndex + its place.
class AlchemistCollection : public platform::VirtualListCellView {
public:
    struct State {
        int32_t StartIndex = 0;
        bool IsShowMotion = false;
        std::shared_ptr<const std::vector<AlchemistElement::State>> Items;
    };
    std::vector<AlchemistElement*> elements;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The recipes the player holds in the run, three a row, with the craft gems, the alchemist's
// greeting and the title. A tap hands the recipe's index to the alchemist, who opens the merge.
class AlchemistStorePopup : public Navigation::Popup::BasePopup, public platform::IVirtualListDelegate {
public:
    using State = AlchemistStorePopupState;
    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        Widgets::ActorDialogue* actorDialogue = nullptr;
        Widgets::CurrencyElement* mergeGemElement = nullptr;
        platform::VirtualList* list = nullptr;
        AlchemistCollection* cellPrefab = nullptr;
        platform::Button* btnHide = nullptr;
        platform::Button* btnInventory = nullptr;
        platform::Text* titleText = nullptr;
    };
    Settings settings;

    static constexpr int32_t CELL_PER_ROW = 3;
    static constexpr float kRowSize = 300;
    static Widgets::ActorDialogue::State DialogueState();
    // Shared by every store: rows set up from now on play the show motion.
    static bool IsShowMotion() noexcept { return _isShowMotion; }

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::AlchemistStore;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;

    void OnClickItem(int32_t itemIndex);
    const std::vector<AlchemistElement::State>& Items() const noexcept { return *_items; }
    // The slots in view, in recipe order.
    std::vector<AlchemistElement*> Elements() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void LocalizeText();
    void LoadItemState();
    void StartCurrencyAndDialogue(platform::CancellationToken token);
    void Unsubscribe();

    static inline bool _isShowMotion = false;
    std::shared_ptr<State> _popupState;
    std::shared_ptr<std::vector<AlchemistElement::State>> _items =
        std::make_shared<std::vector<AlchemistElement::State>>();
    platform::VirtualList* _subscribed = nullptr;
    std::weak_ptr<platform::Component> _listAlive;
    uint64_t _created = 0, _scrolling = 0;
};

}  // namespace Game::StageEventPopups
