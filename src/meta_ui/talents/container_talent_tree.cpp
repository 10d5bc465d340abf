/*
 * Keeps one row state per level in _items and hands those states to a virtual list as it asks for
 * cells, turning level order into list order on the way. InitializeAsync hooks the list up,
 * SetupAsync fills it while it is invisible, and ShowAsync scrolls to the current level and fades
 * the list in. RefreshAsync swaps the state later without a reload. A tap travels from the handler
 * stored in a row state to the view's callback, then through an optional scroll to the tooltip.
 * _state must be set before _items is rebuilt, because each row state copies a callback from it.
 */
#include "meta_ui/talents/container_talent_tree.h"

#include <cmath>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/talent_tree_config.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Game::Frontend::UI::View::TalentTrees::Collections {
namespace {

using Elements::TalentIconElement;
using Elements::TalentTreeElement;

// Drops the row's Result so that Detach gets the plain task it takes.
platform::Task<> StartInitialize(TalentTreeElement* row, platform::CancellationToken token) {
    (void)co_await row->InitializeAsync(std::move(token));
}

// Runs a task that nobody awaits, for list and click callbacks that must return at once.
// Cancellation is the normal end when the component goes, so it is swallowed, while other failures
// are logged.
void Detach(platform::Task<> task) {
    platform::IgnoreCancellation(platform::LogFailures(std::move(task))).Forget();
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ContainerTalentTree::InitializeAsync(platform::CancellationToken) {
    // The flag keeps a second call from adding the listeners twice. It stays false while there is
    // no live list, so a later call can still hook one up.
    if (!_initialized && platform::IsAlive(scroller)) {
        _initialized = true;
        scroller->Delegate = this;
        // A weak reference, because the list can be destroyed first and the raw scroller pointer
        // alone could not tell OnDestroy so.
        listAlive_ = scroller->weak_from_this();
        created_ = scroller->cellViewInstantiated.AddListener(
            [this](platform::VirtualList& list, platform::VirtualListCellView* view) {
                OnCellViewCreated(list, view);
            });
        scrolling_ = scroller->scrollerScrollingChanged.AddListener(
            [this](platform::VirtualList& list, bool on) { OnScrollingChanged(list, on); });
    }
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerTalentTree::SetupAsync(State state, platform::CancellationToken token) {
    // Either the caller's token or the destruction of this component ends the waits below.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {std::move(token), GetDestroyCancellationToken()});
    // A fade still running from an earlier ShowAsync would raise the alpha again, so it is killed
    // before the list is hidden.
    if (platform::IsAlive(canvasGroup)) {
        platform::Tweens::Kill(canvasGroup);
        canvasGroup->SetAlpha(0);
    }
    _state = std::move(state);
    LoadData(_state.talentByLevels);
    if (!platform::IsAlive(scroller)) co_return;
    // The end of the list, where level 1 is.
    scroller->ReloadData(1);
    // The offsets are recalculated one frame after the reload, and one more frame passes before
    // the setup counts as done.
    co_await platform::NextFrame(linked.Token());
    if (platform::IsAlive(scroller)) scroller->RecalculateOffsets();
    co_await platform::NextFrame(linked.Token());
}

platform::Task<> ContainerTalentTree::ShowAsync(platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {std::move(token), GetDestroyCancellationToken()});
    // Turns the current level into its list position: with 10 levels and current index 3, the jump
    // goes to 10 - 1 - 3 = 6. An empty list has no position to jump to.
    if (platform::IsAlive(scroller) && !_items.empty())
        scroller->JumpToDataIndex(Count() - 1 - GetLatestUnlockCoreIndex(), 0, kShowCellOffset, true);
    if (!platform::IsAlive(canvasGroup)) co_return;
    platform::Tweens::Kill(canvasGroup);
    auto fade = platform::Tweens::Fade(canvasGroup, 1, kFadeSeconds);
    fade->SetEase(platform::Ease::OutQuad);
    co_await fade->AwaitCompletion(linked.Token());
}

// Updates rows in place, keeping the scroll position. With 20 levels and elementIndex 5, p is 14
// and q runs from 6 to 22, which is level 13 down to -3; the negative levels are skipped. Rows
// that do not exist now take their new state from _items when GetCellView sets them up.
platform::Task<> ContainerTalentTree::RefreshAsync(State state, int32_t elementIndex,
                                                   platform::CancellationToken) {
    _state = std::move(state);
    LoadData(_state.talentByLevels);
    const int n = Count();
    const int p = n - 1 - elementIndex;
    std::vector<platform::Task<>> updates;
    for (int q = p - UPDATE_INDEX; q <= p + UPDATE_INDEX; ++q) {
        const int level = n - 1 - q;
        if (level < 0 || level >= n) continue;
        if (TalentTreeElement* row = RowAt(q))
            updates.push_back(row->UpdateStateAsync(GetTalentTreeElementState(_state.talentByLevels, level)));
    }
    co_await platform::WhenAll(std::move(updates));
}

// Fills _items in level order, index 0 being level 1; the reversal happens only where a list
// position is used.
void ContainerTalentTree::LoadData(const std::vector<Level>& talentByLevels) {
    _items.clear();
    for (size_t i = 0; i < talentByLevels.size(); ++i)
        _items.push_back(GetTalentTreeElementState(talentByLevels, static_cast<int32_t>(i)));
}

// The states Unlocked, Unlocked, CanBeUnlocked, Locked give 2. With no levels the result is -1, so
// callers must check for it or for an empty list first.
int32_t ContainerTalentTree::GetLatestUnlockCoreIndex() const {
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].coreTalent.lockState != LockState::Unlocked) return static_cast<int32_t>(i);
    return Count() - 1;
}

// Builds what a row shows from the saved level and the config tables. The index is zero-based and
// must be within talentByLevels, as at() throws otherwise.
TalentTreeElement::State ContainerTalentTree::GetTalentTreeElementState(
    const std::vector<Level>& talentByLevels, int32_t index) const {
    const Level& level = talentByLevels.at(static_cast<size_t>(index));
    const auto cores = Config::Loader::Talents::CoreTalentConfig();
    const auto perks = Config::Loader::Talents::PerkTalentConfig();
    const auto tree = Config::Loader::Talents::TalentTreeConfig();
    // A table that is not loaded leaves the record null, and so does a perk id of -1, which marks
    // a level without a perk.
    const Config::TalentRecord* core = cores ? (*cores)[level.coreTalent.configId] : nullptr;
    const Config::TalentRecord* perk =
        level.perkTalent.configId == -1 || !perks ? nullptr : (*perks)[level.perkTalent.configId];
    int32_t unlockLevel = 0;
    // The tree table is keyed from 1, so index + 1 is this level and index the one before. Unlock
    // levels 5, 5, 8 become 5, -1, 8. A level without a node keeps 0.
    if (tree) {
        if (const auto* node = (*tree)[index + 1]) unlockLevel = node->unlockLevel;
        // The badge stands on the first level of a run of equal unlock levels only.
        if (index > 0)
            if (const auto* before = (*tree)[index]; before && before->unlockLevel == unlockLevel)
                unlockLevel = -1;
    }
    TalentTreeElement::State state;
    state.index = index;
    state.unlockLevel = unlockLevel;
    // The click handlers are not const while this method is. They hold a bare pointer to this
    // container, so a row state must not be clicked after the container is gone.
    auto* self = const_cast<ContainerTalentTree*>(this);
    state.coreTalent = {core, level.coreTalent.lockState,
                        [self](int32_t id, int32_t at, TalentTreeElement* row, TalentIconElement* icon) {
                            self->OnCoreTalentClick(id, at, row, icon);
                        }};
    state.perkTalent = {perk, level.perkTalent.lockState,
                        [self](int32_t id, int32_t at, TalentTreeElement* row, TalentIconElement* icon) {
                            self->OnPerkTalentClick(id, at, row, icon);
                        }};
    state.onHideToolTip = _state.onHideToolTip;
    return state;
}

TalentTreeElement* ContainerTalentTree::RowAt(int listPosition) const {
    if (!platform::IsAlive(scroller)) return nullptr;
    return dynamic_cast<TalentTreeElement*>(scroller->GetCellViewAtDataIndex(listPosition));
}

// An empty tree gives a null row and a default state. Otherwise the state is valid even when the
// row is null.
std::pair<TalentTreeElement*, TalentTreeElement::State> ContainerTalentTree::GetTreeLatestUnlock() const {
    const int32_t i = GetLatestUnlockCoreIndex();
    if (i < 0 || i >= Count()) return {nullptr, {}};
    return {RowAt(Count() - 1 - i), _items[static_cast<size_t>(i)]};
}

// One level further is one position higher: with 10 levels and current index 3, level index 4 sits
// at 10 - 3 - 2 = 5.
TalentTreeElement* ContainerTalentTree::GetTreeNextLatestUnlock() const {
    return RowAt(Count() - GetLatestUnlockCoreIndex() - 2);
}

int ContainerTalentTree::GetNumberOfCells(platform::VirtualList&) {
    return Count();
}

float ContainerTalentTree::GetCellViewSize(platform::VirtualList&, int) {
    return CELL_SIZE;
}

// The list needs the view back immediately, so the row's setup is detached and its pictures may
// arrive later. The level comes from cellIndex; the data index is not used.
platform::VirtualListCellView* ContainerTalentTree::GetCellView(platform::VirtualList& list, int,
                                                                int cellIndex) {
    platform::VirtualListCellView* view = list.GetCellView(cellTemplate);
    auto* row = dynamic_cast<TalentTreeElement*>(view);
    const int level = Count() - 1 - cellIndex;
    if (row && level >= 0 && level < Count())
        Detach(row->SetupAsync(_items[static_cast<size_t>(level)], GetDestroyCancellationToken()));
    return view;
}

void ContainerTalentTree::OnCellViewCreated(platform::VirtualList&, platform::VirtualListCellView* view) {
    if (auto* row = dynamic_cast<TalentTreeElement*>(view))
        Detach(StartInitialize(row, GetDestroyCancellationToken()));
}

// The flag's value is ignored, so a change either way closes the tooltip.
void ContainerTalentTree::OnScrollingChanged(platform::VirtualList&, bool) {
    // The list reports its own into-view jump as scrolling too; that one leads to the tooltip.
    if (_ownJump) return;
    if (_state.onHideToolTip) _state.onHideToolTip();
}

void ContainerTalentTree::OnCoreTalentClick(int32_t id, int32_t elementIndex, TalentTreeElement* treeElement,
                                            TalentIconElement* element) {
    Detach(OnCoreTalentClickAsync(id, elementIndex, treeElement, element, GetDestroyCancellationToken()));
}

void ContainerTalentTree::OnPerkTalentClick(int32_t id, int32_t elementIndex, TalentTreeElement* treeElement,
                                            TalentIconElement* element) {
    Detach(OnPerkTalentClickAsync(id, elementIndex, treeElement, element, GetDestroyCancellationToken()));
}

// The view hears of the tap first, and the tooltip waits until the row has stopped moving. If the
// component is destroyed during that wait, the token ends the flow and no tooltip opens.
platform::Task<> ContainerTalentTree::OnCoreTalentClickAsync(int32_t id, int32_t elementIndex,
                                                             TalentTreeElement* treeElement,
                                                             TalentIconElement* element,
                                                             platform::CancellationToken token) {
    if (_state.onCoreTalentClicked) _state.onCoreTalentClicked(id, elementIndex, treeElement, element);
    co_await JumpToDataIndexOutOfRangeAsync(treeElement, elementIndex, token);
    if (_state.onShowToolTip) _state.onShowToolTip();
}

platform::Task<> ContainerTalentTree::OnPerkTalentClickAsync(int32_t id, int32_t elementIndex,
                                                             TalentTreeElement* treeElement,
                                                             TalentIconElement* element,
                                                             platform::CancellationToken token) {
    if (_state.onPerkTalentClicked) _state.onPerkTalentClicked(id, elementIndex, treeElement, element);
    co_await JumpToDataIndexOutOfRangeAsync(treeElement, elementIndex, token);
    if (_state.onShowToolTip) _state.onShowToolTip();
}

// Returns at once when the row needs no scrolling, so the tooltip then opens without delay. For a
// rect 275 high, no top padding and a scroll position of 1000, the limit is 1137.5: a row at 1200
// stays put, one at 1100 is scrolled.
platform::Task<> ContainerTalentTree::JumpToDataIndexOutOfRangeAsync(TalentTreeElement* element,
                                                                     int32_t elementIndex,
                                                                     platform::CancellationToken token) {
    if (!platform::IsAlive(scroller) || !platform::IsAlive(element)) co_return;
    auto* rect = platform::AsRect(&element->gameObject());
    if (!rect) co_return;
    // Half of the row or more under the top edge: scrolled down one row first.
    if (scroller->ScrollPosition() + scroller->settings().paddingTop + rect->rect().height / 2 <
        std::abs(rect->anchoredPosition().y))
        co_return;
    // Set before the jump, since OnScrollingChanged would otherwise close the tooltip this tap is
    // leading to. The jump's completion callback clears it.
    _ownJump = true;
    scroller->JumpToDataIndex(Count() - 1 - elementIndex, 0, kIntoViewCellOffset, true,
                              platform::Ease::Linear, kIntoViewSeconds, [this] { _ownJump = false; });
    // As long as the jump itself, so the caller resumes when the row should be in place.
    co_await platform::Delay(kIntoViewSeconds, token);
}

// Unhooks only from a list that still exists. If InitializeAsync never hooked one up, the weak
// reference is empty and nothing is done. The delegate is cleared only while it is still this
// container, so a successor keeps its place.
void ContainerTalentTree::OnDestroy() {
    if (auto list = listAlive_.lock(); list && list->IsAlive()) {
        scroller->cellViewInstantiated.RemoveListener(created_);
        scroller->scrollerScrollingChanged.RemoveListener(scrolling_);
        if (scroller->Delegate == this) scroller->Delegate = nullptr;
    }
    listAlive_.reset();
}

// Copies the layout references only. Levels, callbacks and listeners stay behind, so the copy
// needs its own InitializeAsync and SetupAsync.
std::shared_ptr<platform::Component> ContainerTalentTree::Clone() const {
    auto copy = std::make_shared<ContainerTalentTree>();
    copy->canvasGroup = canvasGroup;
    copy->scroller = scroller;
    copy->cellTemplate = cellTemplate;
    return copy;
}

// Until this runs, a clone's pointers still lead to the original's parts.
void ContainerTalentTree::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    scroller = map.MapComponent(scroller);
    cellTemplate = map.MapComponent(cellTemplate);
}

}  // namespace Game::Frontend::UI::View::TalentTrees::Collections
