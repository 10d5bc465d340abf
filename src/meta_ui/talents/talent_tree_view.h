#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/types/talent_type.h"
#include "core/result.h"
#include "meta_ui/talents/container_talent_tree.h"
#include "meta_ui/talents/talent_tree_tooltip_element.h"
#include "navigation/view/base_view.h"
#include "run/services/ports/talent_tree_view_state.h"
#include "run/services/ports/tutorials_controller.h"

namespace platform {
class RectTransform;
class UIParticle;
}  // namespace platform

namespace Quendar::Core::Utils {
class TooltipTrigger;
}  // namespace Quendar::Core::Utils

namespace Game::Frontend::UI::View::TalentTrees {

// The talent screen (view TalentTree): the tree's levels in a list, level 1 at the bottom, each
// with its core talent and maybe a perk. A tap opens the talent's tooltip with its price and the
// unlock button; an unlock goes through the talent facade, plays a particle at the icon and
// updates the rows around it. A new player's first visits run the tutorial of two free unlocks.
class TalentTreeView final : public Navigation::View::BaseView {
public:
    using State = GameSystem::TalentTreeView::State;
    using Level = Models::Level;
    using TooltipState = ToolTips::TalentTreeTooltipElement::State;

    // The talent unlock tutorial: the current level's core icon, its unlock button, the same for
    // the next level, then the campaign tab. Stored as finished when its last step is done.
    class TriggerTutorialUnlock {
    public:
        explicit TriggerTutorialUnlock(TalentTreeView& view);
        platform::Task<> TriggerAsync(platform::CancellationToken token);
        void OnFinish();
        static std::vector<GameSystem::TutorialProvider> GetTutorialProvidersPhaseUnlock(
            TalentTreeView& treeView);
        platform::Task<> OnFinishStep1(platform::CancellationToken token);
        platform::Task<> OnFinishStep2(platform::CancellationToken token);
        static platform::Task<> OnFinishStep3(platform::CancellationToken token);
        const std::vector<GameSystem::TutorialProvider>& providers() const noexcept { return _providers; }

    private:
        TalentTreeView* const _view;
        const std::vector<GameSystem::TutorialProvider> _providers;
    };

    static constexpr float kTooltipLeftShift = 5;
    static constexpr double kBelowFactor = 1.5;
    static constexpr const char* kUnknownError = "Unknown error";

    Collections::ContainerTalentTree* containerTalentTree = nullptr;
    Quendar::Core::Utils::TooltipTrigger* tooltipTrigger = nullptr;
    ToolTips::TalentTreeTooltipElement* talentTreeTooltipElement = nullptr;
    platform::UIParticle* coreUIParticle = nullptr;
    platform::UIParticle* perkUIParticle = nullptr;

    Navigation::View::ViewIndex ViewIndex() const override { return Navigation::View::ViewIndex::TalentTree; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // The given state is not read: the view builds its own from the talent data.
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    // Hides the trigger's tooltip and forgets the selected kind and row; the talent tooltip, the
    // selected icon and the tooltip controller's registration stay.
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnCoreTalentClicked(int32_t id, int32_t elementIndex, Elements::TalentTreeElement* treeElement,
                             Elements::TalentIconElement* element);
    void OnPerkTalentClicked(int32_t id, int32_t elementIndex, Elements::TalentTreeElement* treeElement,
                             Elements::TalentIconElement* element);
    void ShowTooltip();
    void ClearTooltip();
    void OnClickUnlock();

    // The levels, first level first; a level without perk takes the state of the nearest later perk.
    static std::vector<Level> SetupTalentByLevels();
    void SetupState();
    std::shared_ptr<TooltipState> SetupCoreTalentTooltipState(int32_t id);
    std::shared_ptr<TooltipState> SetupPerkTalentTooltipState(int32_t id);
    void SetTooltip(Elements::TalentIconElement* element, ToolTips::TalentTreeToolTipType tooltipType);
    platform::Task<> ShowTooltipAsync(platform::RectTransform* selectedRect,
                                      std::shared_ptr<TooltipState> state, platform::CancellationToken token);
    platform::Task<> SetupTooltipAsync(platform::RectTransform* selectedRect,
                                       std::shared_ptr<TooltipState> state,
                                       platform::CancellationToken token);
    // Another type than Core or Perk is an argument-out-of-range error naming "type".
    void PlayUIParticle(RetentionLayer::TalentType type);

    // The tutorial's part.
    void TriggerNotification();
    platform::Task<> TriggerTutorialAsync(platform::CancellationToken token);
    platform::RectTransform* GetRectLatestUnlockIconCore() const;
    platform::RectTransform* GetRectNextLatestUnlockIconCore() const;
    platform::RectTransform* GetRectButtonUnlocked() const;
    platform::Task<> ForceOnClickLatestIconCore(platform::CancellationToken token);
    platform::Task<> ForceOnClickUnlockedCoreAsync(platform::CancellationToken token);

    const State& state() const noexcept { return _state; }
    ToolTips::TalentTreeToolTipType toolTipType() const noexcept { return _toolTipType; }
    Elements::TalentIconElement* selectedTalentTreeElement() const noexcept {
        return _selectedTalentTreeElement;
    }
    int32_t selectedId() const noexcept { return _selectedId; }
    int32_t selectedIndex() const noexcept { return _selectedIndex; }
    RetentionLayer::TalentType selectedType() const noexcept { return _selectedType; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::CancellationTokenSource Linked(platform::CancellationToken token);
    Collections::ContainerTalentTree::State ContainerState() const;
    void ShowUnlockError(const std::string& message);

    State _state;
    ToolTips::TalentTreeToolTipType _toolTipType = ToolTips::TalentTreeToolTipType::None;
    Elements::TalentIconElement* _selectedTalentTreeElement = nullptr;
    std::shared_ptr<TooltipState> _tooltipState;
    int32_t _selectedId = -1;
    int32_t _selectedIndex = -1;
    RetentionLayer::TalentType _selectedType = RetentionLayer::TalentType::None;
};

}  // namespace Game::Frontend::UI::View::TalentTrees
