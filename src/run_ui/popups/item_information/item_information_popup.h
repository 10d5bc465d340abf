#pragma once

#include <memory>

#include "navigation/popup/base_popup.h"
#include "run/services/ports/item_information_popup_state.h"

namespace platform {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::RunUI {

class ContainerEnhancement;
class ContainerItemType;
class ContainerKeyword;
class ContainerTransformLinked;
namespace ItemInformation {
class ContainerButton;
class ContainerItem;
}  // namespace ItemInformation

// The details of one item, perk or curse: its sections stacked from the top (enhancements, chips,
// the description card, keywords), the action button and the linked items where the layout puts
// them. It fades in over 0.15 s and takes the pointer only once the sections' motions have ended.
class ItemInformationPopup : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::ItemInformationPopupState;
    static constexpr float OFFSET_CONTAINER_BUTTON = 116;
    static constexpr float SPACING_CONTAINER = 24;
    static constexpr float kFadeDuration = 0.15f;

    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        ContainerEnhancement* containerEnhancement = nullptr;
        ContainerItemType* containerItemType = nullptr;
        ItemInformation::ContainerItem* containerItem = nullptr;
        ContainerKeyword* containerKeyword = nullptr;
        ItemInformation::ContainerButton* containerButton = nullptr;
        ContainerTransformLinked* containerTransformLinked = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ItemInformation;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void RefreshContainerSize();
    void SetupPositionContainer();

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::RunUI
