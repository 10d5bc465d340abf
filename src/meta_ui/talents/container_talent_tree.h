#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/result.h"
#include "meta_ui/talents/talent_tree_element.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"
#include "run/services/ports/talent_tree_view_state.h"

namespace platform {
class CanvasGroup;
}  // namespace platform

namespace Game::Frontend::UI::View::TalentTrees::Collections {

// The talent tree's scrolling list, one 275-high row per level. List positions run against the
// levels: position 0 at the top shows the last level, position p shows level index n - 1 - p.
// It forwards icon taps to the view, scrolls a row half under the top edge back into view before
// the tooltip opens, and closes the tooltip whenever the list scrolls.
class ContainerTalentTree final : public platform::Component, public platform::IVirtualListDelegate {
public:
    using OnClickTalent = Elements::OnClickTalent;
    using Level = Models::Level;

    // The levels and the view's callbacks; equal by the levels alone.
    struct State {
        std::vector<Level> talentByLevels;
        OnClickTalent onCoreTalentClicked;
        OnClickTalent onPerkTalentClicked;
        std::function<void()> onShowToolTip;
        std::function<void()> onHideToolTip;
        friend bool operator==(const State& a, const State& b) {
            return a.talentByLevels == b.talentByLevels;
        }
    };

    static constexpr int UPDATE_INDEX = 8;
    static constexpr float CELL_SIZE = 275;
    static constexpr float kShowCellOffset = -4;
    static constexpr float kIntoViewCellOffset = -1;
    static constexpr float kFadeSeconds = 0.05f;
    static constexpr float kIntoViewSeconds = 0.2f;

    platform::CanvasGroup* canvasGroup = nullptr;
    platform::VirtualList* scroller = nullptr;
    Elements::TalentTreeElement* cellTemplate = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> ShowAsync(platform::CancellationToken token);
    // Only rows that exist within UPDATE_INDEX positions of the unlocked one are updated.
    platform::Task<> RefreshAsync(State state, int32_t elementIndex, platform::CancellationToken token);
    void LoadData(const std::vector<Level>& talentByLevels);
    // The first level whose core talent is not unlocked; the last level when all are.
    int32_t GetLatestUnlockCoreIndex() const;
    Elements::TalentTreeElement::State GetTalentTreeElementState(const std::vector<Level>& talentByLevels,
                                                                 int32_t index) const;
    // The row of the current level (null when it is not on screen) and its row state.
    std::pair<Elements::TalentTreeElement*, Elements::TalentTreeElement::State> GetTreeLatestUnlock() const;
    Elements::TalentTreeElement* GetTreeNextLatestUnlock() const;

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;
    void OnCellViewCreated(platform::VirtualList& list, platform::VirtualListCellView* view);
    void OnScrollingChanged(platform::VirtualList& list, bool isScrolling);

    void OnCoreTalentClick(int32_t id, int32_t elementIndex, Elements::TalentTreeElement* treeElement,
                           Elements::TalentIconElement* element);
    void OnPerkTalentClick(int32_t id, int32_t elementIndex, Elements::TalentTreeElement* treeElement,
                           Elements::TalentIconElement* element);
    platform::Task<> OnCoreTalentClickAsync(int32_t id, int32_t elementIndex,
                                            Elements::TalentTreeElement* treeElement,
                                            Elements::TalentIconElement* element,
                                            platform::CancellationToken token);
    platform::Task<> OnPerkTalentClickAsync(int32_t id, int32_t elementIndex,
                                            Elements::TalentTreeElement* treeElement,
                                            Elements::TalentIconElement* element,
                                            platform::CancellationToken token);
    platform::Task<> JumpToDataIndexOutOfRangeAsync(Elements::TalentTreeElement* element,
                                                    int32_t elementIndex, platform::CancellationToken token);

    const State& state() const noexcept { return _state; }
    const std::vector<Elements::TalentTreeElement::State>& items() const noexcept { return _items; }
    // The row the list shows at a position, or null.
    Elements::TalentTreeElement* RowAt(int listPosition) const;
    int Count() const noexcept { return static_cast<int>(_items.size()); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    std::vector<Elements::TalentTreeElement::State> _items;
    State _state;
    bool _initialized = false;
    bool _ownJump = false;
    std::weak_ptr<platform::Component> listAlive_;
    uint64_t created_ = 0, scrolling_ = 0;
};

}  // namespace Game::Frontend::UI::View::TalentTrees::Collections
