#pragma once

#include <cstdint>
#include <memory>

#include "config/values/id.h"
#include "navigation/popup/base_popup.h"
#include "platform/math/vector.h"
#include "run/services/ports/player_profile_popup_state.h"

namespace platform {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::Widgets {
class ContainerGameCurrency;
class ContainerItem;
class ContainerPerk;
}  // namespace Game::Widgets

namespace Game::MetaUI::Profile {

class ContainerCurses;
class ContainerEquipments;

// The record of a run's hero (PlayerProfile), opened from the battle's player panel and from the
// run result: the bag tab (items, perks, curses, the run's coins and gems) and the equipment tab
// (the pieces taken into the run, the run's stats, the account's power). Every opening starts on
// the bag tab and takes taps only once both fades are done. It only reads.
class PlayerProfilePopup final : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::PlayerProfilePopupState;
    enum class TabType : uint8_t { Inventory = 0, Equipment = 1 };
    static constexpr float kFillX = 120;

    platform::CanvasGroup* alphaPopup = nullptr;
    Game::Widgets::ContainerPerk* containerPerk = nullptr;
    Game::Widgets::ContainerItem* containerItem = nullptr;
    ContainerCurses* containerCurses = nullptr;
    ContainerEquipments* containerEquipments = nullptr;
    Game::Widgets::ContainerGameCurrency* containerCurrencies = nullptr;
    platform::Button* btnClose = nullptr;
    platform::Button* btnTabBag = nullptr;
    platform::Button* btnTabEquipment = nullptr;
    platform::RectTransform* rectButtonTab = nullptr;
    platform::CanvasGroup* alphaBtnChangeTab = nullptr;
    platform::RectTransform* rectFillBtnChange = nullptr;
    platform::RectTransform* rectIconChangeBag = nullptr;
    platform::RectTransform* rectIconChangeEquipment = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::PlayerProfile;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Not interactable from here to the end of the show; fills every container from the record.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    // Fades out; interactivity is left to the next set-up.
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickTabBag();
    void OnClickTabEquipment();
    void SetupContainerWithTab(TabType tab);
    void SetupFillWithTab(TabType tab);
    // Reads the record's items at the tap.
    void OnClickItem(int32_t index, Id id, int32_t rank);
    void OnClickPerk(int32_t index, Id id, int32_t rank);
    void OnClickCurse(int32_t index, Id id, int32_t rank);

    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }
    // The highlight's target, shared by every profile popup.
    static platform::Vector2& PositionFillTab();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupEquipmentsAsync(platform::CancellationToken token);
    platform::Task<> SetupItemsAsync(platform::CancellationToken token);
    platform::Task<> SetupPerksAsync(platform::CancellationToken token);
    platform::Task<> SetupCursesAsync(platform::CancellationToken token);

    std::shared_ptr<State> _popupState;
};

}  // namespace Game::MetaUI::Profile
