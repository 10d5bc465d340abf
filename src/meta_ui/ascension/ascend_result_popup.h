#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "meta/equipment/equipment_operations.h"
#include "meta_ui/ascension/container_ascend_dialog.h"
#include "navigation/popup/base_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"
#include "widgets/economy_element.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class SkeletonGraphic;
class Text;
class UIParticle;
}  // namespace platform

namespace Game::Frontend::UI::View::AscendEquipment {

// The celebration after an ascension (popup AscendResult): a character's attack, then the one
// ascended item rising over its dialog, or a centred grid of several revealed row by row. The close
// button skips what plays and closes once the result is shown; closing starts the state's OnClose.
class AscendResultPopup final : public Navigation::Popup::BasePopup {
public:
    using State = Meta::AscendResultPopup::State;
    static constexpr float BASE_ELEMENT_SCALE = 0.9f;
    static constexpr float BASE_ELEMENT_SIZE = 200;
    static constexpr float ELEMENT_SIZE = 180;
    static constexpr float PADDING = 24;
    static constexpr float ELEMENT_SPACING = 35;
    static constexpr float BASE_VIEW_SCROLL = 1250;
    // The attack plays this much longer than the wait after it.
    static constexpr float kNpcOverlap = 0.35f;

    platform::CanvasGroup* canvasGroup = nullptr;
    platform::CanvasGroup* alphaEffect = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::GameObject* rectSingle = nullptr;
    platform::GameObject* rectMulti = nullptr;
    platform::SkeletonGraphic* npcSkeleton = nullptr;
    Game::Widgets::EconomyElement* currentEquipment = nullptr;
    ContainerAscendDialog* ascendDialog = nullptr;
    platform::UIParticle* effectEquipment = nullptr;
    std::vector<Game::Widgets::EconomyElement*> materialElements;
    platform::ScrollRect* scrollRect = nullptr;
    platform::Text* textTitle = nullptr;
    platform::Button* btnClose = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::AscendResult;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickClose();
    void OnScrollChanged(platform::Vector2 position);
    void OnClickedEquipment(int32_t index, Resource resource,
                            Quendar::Core::Utils::ITooltipProcessor* tooltip,
                            Game::Widgets::IElementHighlight* highlight);

    bool IsShowSingleReward() const;
    // Cells per row for a canvas width and a content inset: as many 215-wide places as fit,
    // never more than the items, and at least one so a narrow canvas still shows a column.
    static int32_t CellsPerRow(float canvasWidth, float sizeDeltaX, int32_t itemCount);

    const std::shared_ptr<const State>& popupState() const noexcept { return _popupState; }
    int32_t cellPerRow() const noexcept { return _cellPerRow; }
    bool isShowedReward() const noexcept { return _isShowedReward; }
    bool isShowingNpc() const noexcept { return _isShowingNpc; }
    // The whole grid's height as last laid out.
    float contentHeight() const noexcept { return _contentHeight; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupMotion();
    platform::Task<> SetupSingleAsync(const Meta::EquipmentModel& item, platform::CancellationToken token);
    platform::Task<> SetupMultipleAsync(const std::vector<Meta::EquipmentModel>& items,
                                        platform::CancellationToken token);
    void ShowNpc();
    platform::Task<> ShowResult();
    platform::Task<> ShowSingleAsync(platform::CancellationToken token);
    platform::Task<> ShowMultipleAsync(platform::CancellationToken token);
    size_t ShownCells() const;

    std::shared_ptr<const State> _popupState;
    int32_t _cellPerRow = 1;
    bool _isShowedReward = false;
    bool _isShowingNpc = false;
    float _contentHeight = 0;
    platform::RectTransform* _rectCanvasParent = nullptr;
    platform::SequencePtr _sequenceMultiReward;
    platform::SequencePtr _sequenceNpc;
};

}  // namespace Game::Frontend::UI::View::AscendEquipment
