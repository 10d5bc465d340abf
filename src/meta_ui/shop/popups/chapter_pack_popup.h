#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/states/chapter_pack_states.h"
#include "navigation/popup/base_popup.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
class EconomyElement;
}  // namespace Game::Widgets

namespace Game::RetentionLayer::Timers {
class TimerCountdown;
}

namespace Game::MetaUI::Shop {

// One chapter pack: its chapter, the offer's countdown (none in the shop's tab), the rewards in a
// row, the purchases left over the limit, the price and a sold-out overlay. It slides in from the
// right on its entrance.
class ChapterPackElement final : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    using State = ChapterPackElementState;

    static constexpr float ELEMENT_SIZE = 140;
    static constexpr float ELEMENT_SPACING = 10;
    static constexpr float ELEMENT_SCALE = 0.7f;
    static constexpr const char* kChapter = "Chapter {0} Pack";
    static constexpr const char* kLimit = "Limit (<#92ff5d>{0}</color>/{1})";

    platform::RectTransform* rectContent = nullptr;
    platform::CanvasGroup* alphaContent = nullptr;
    platform::Text* textChapter = nullptr;
    RetentionLayer::Timers::TimerCountdown* timerCountdown = nullptr;
    platform::RectTransform* itemContentRect = nullptr;
    ::Game::Widgets::EconomyElement* iconTemplate = nullptr;
    platform::Text* textLimit = nullptr;
    ::Game::Widgets::ButtonGeneral* btnBuy = nullptr;
    platform::Text* textSale = nullptr;
    platform::GameObject* goSoldout = nullptr;

    // Set by its collection before each set-up: wait for the entrance, or show at once.
    bool isShowMotion = false;

    // Binds the buy button (copies made by a collection are initialised as they are made).
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> SetupElementsAsync(platform::CancellationToken token);
    platform::Task<> ShowAsync(float delay, platform::CancellationToken token);
    void CompleteShow();
    void OnClickBuy();

    const State& CardState() const noexcept { return _state; }
    const std::vector<::Game::Widgets::EconomyElement*>& Icons() const noexcept { return _elements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    platform::SequencePtr _sequence;
    bool _isOutOfStock = false;
    std::vector<::Game::Widgets::EconomyElement*> _elements;
};

// The popup's column of cards, the first state at the bottom; it scrolls only with more than two.
class ChapterPackCollection final : public platform::Component {
public:
    using State = ChapterPackCollectionState;

    static constexpr float ELEMENT_SIZE = 595;
    static constexpr float ELEMENT_SPACING = 48;

    platform::ScrollRect* scrollRect = nullptr;
    platform::Image* clickableArea = nullptr;
    platform::RectTransform* contentRect = nullptr;
    ChapterPackElement* elementTemplate = nullptr;

    // From a set-up until the entrance has finished or been completed.
    bool IsShowMotion = false;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // In place, without the entrance.
    platform::Task<> RefreshAsync(State state, platform::CancellationToken token);
    platform::Task<> SetupElementsAsync(platform::CancellationToken token);
    platform::Task<> ShowAsync(platform::CancellationToken token);
    void CompleteShow();

    const State& CollectionState() const noexcept { return _state; }
    // Every card made so far, the hidden ones included.
    const std::vector<ChapterPackElement*>& Elements() const noexcept { return _elements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    std::vector<ChapterPackElement*> _elements;
};

// The running chapter pack offers (ChapterPack). While shown it takes the grants bought while it
// is on top and rebuilds its cards; a close during the entrance only completes the entrance.
class ChapterPackPopup final
    : public Navigation::Popup::BasePopup,
      public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    using State = ChapterPackPopupState;

    ChapterPackCollection* chapterPackCollection = nullptr;
    platform::Button* btnHide = nullptr;
    platform::Button* btnClose = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ChapterPack;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickClose();
    bool CanClaimProfitsImmediately(const std::string& key) override;
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override;

    const std::shared_ptr<State>& PopupState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Game::MetaUI::Shop
