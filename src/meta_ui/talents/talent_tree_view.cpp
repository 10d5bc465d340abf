/*
 * Drives the talent screen from set-up to unlock. The talent tables and the talent facade's lock
 * states are turned into a list of levels, which goes to the row container together with callbacks
 * into the view. A tap on an icon stores a tooltip state and the selection, a later callback shows
 * the tooltip, and its button unlocks whatever the selection fields name. After an unlock the
 * levels are rebuilt before the rows are refreshed, because the container is fed from that stored
 * copy. The tutorial walks the same path with its own forced tap and free unlock, reading the same
 * selection fields. Set-up leaves the screen without input until showing has finished.
 */
#include "meta_ui/talents/talent_tree_view.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/talent_tree_config.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/tooltip_trigger.h"
#include "meta/progression/tutorials_api.h"
#include "meta/talents/talents_api.h"
#include "platform/exception.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"
#include "widgets/base/ui_operations.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::View::TalentTrees {
namespace {

using Elements::TalentIconElement;
using Elements::TalentTreeElement;
using Quendar::Core::Result;
using Quendar::Core::Utils::GlobalTooltipController;
using ToolTips::TalentTreeToolTipType;
using Talents = RetentionLayer::Talents::API;
using Tutorials = RetentionLayer::Tutorials::API;
using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;

// Lets a task run on with nobody awaiting it, for callers that are not coroutines or must not
// wait. Cancellation and failures are dealt with in the wrappers, since no caller is left to
// receive them.
void Detach(platform::Task<> task) {
    platform::IgnoreCancellation(platform::LogFailures(std::move(task))).Forget();
}

void SetInteractable(platform::CanvasGroup* group, bool on) {
    if (platform::IsAlive(group)) group->SetInteractable(on);
}

// The main part of the cost's id is used directly as the currency's enum value, so the two
// numberings have to agree. The cast checks nothing.
RetentionLayer::CurrencyType CurrencyOf(const Config::TalentRecord& record) {
    return static_cast<RetentionLayer::CurrencyType>(record.upgradeCost.id.MainId());
}

}  // namespace

// The resulting source is cancelled by the caller's token or by the destruction of the view,
// whichever comes first. Callers keep it in a local, so that in a coroutine it lives across the
// awaits that use its token.
platform::CancellationTokenSource TalentTreeView::Linked(platform::CancellationToken token) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource(
        {std::move(token), GetDestroyCancellationToken()});
}

// Starts the container, the tooltip and the base view together and waits for them all. The parts
// go through DropResult to fit one list of tasks without a value, so the Ok returned here is the
// method's own and not a summary of theirs.
platform::Task<Result<>> TalentTreeView::InitializeAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    std::vector<platform::Task<>> parts;
    if (platform::IsAlive(containerTalentTree))
        parts.push_back(
            ::Game::Widgets::UIOperations::DropResult(containerTalentTree->InitializeAsync(linked.Token())));
    if (platform::IsAlive(talentTreeTooltipElement))
        parts.push_back(::Game::Widgets::UIOperations::DropResult(
            talentTreeTooltipElement->InitializeAsync(linked.Token())));
    parts.push_back(::Game::Widgets::UIOperations::DropResult(BaseView::InitializeAsync(linked.Token())));
    co_await platform::WhenAll(std::move(parts));
    co_return Result<>::Ok();
}

// Has to run before ShowAsync: it resets the selection, rebuilds the levels and hands them to the
// container.
platform::Task<> TalentTreeView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState>,
                                            platform::CancellationToken token) {
    _selectedType = RetentionLayer::TalentType::None;
    _selectedIndex = -1;
    // Input stays off from here until the end of ShowAsync, so no tap reaches rows that are still
    // being filled or animated.
    SetInteractable(canvasGroup, false);
    auto linked = Linked(token);
    gameObject().SetActive(true);
    // Comes before ContainerState, which takes its levels from the state built here.
    SetupState();
    if (!platform::IsAlive(containerTalentTree)) co_return;
    co_await containerTalentTree->SetupAsync(ContainerState(), linked.Token());
}

// Shows the main menu and the list side by side. If either throws, the tutorial is not triggered
// and the view stays without input.
platform::Task<> TalentTreeView::ShowAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    {
        std::vector<platform::Task<>> parts;
        // The menu gets the caller's own token, not the linked one, so destroying this view does
        // not cancel the menu's part through it.
        parts.push_back(::Game::MainMenu::Get().ShowAsync(MainMenuFlags::All, token));
        if (platform::IsAlive(containerTalentTree))
            parts.push_back(containerTalentTree->ShowAsync(linked.Token()));
        co_await platform::WhenAll(std::move(parts));
    }
    TriggerNotification();
    SetInteractable(canvasGroup, true);
}

// Runs through without suspending. Setting the kind to None is what OnClickUnlock checks later;
// the selected id keeps its old value and means nothing without the kind.
platform::Task<> TalentTreeView::HideAsync(platform::CancellationToken) {
    if (platform::IsAlive(tooltipTrigger)) tooltipTrigger->OnHide();
    _selectedType = RetentionLayer::TalentType::None;
    _selectedIndex = -1;
    co_return;
}

// Builds the container's input from the levels as they stand in _state, so after a change
// SetupState must run first. The callbacks hold a plain pointer to the view and must not be called
// once it is gone.
Collections::ContainerTalentTree::State TalentTreeView::ContainerState() const {
    Collections::ContainerTalentTree::State state;
    state.talentByLevels = _state.talentByLevels;
    // The callbacks change the selection and the tooltip, which a const method's own pointer would
    // not allow.
    auto* self = const_cast<TalentTreeView*>(this);
    state.onCoreTalentClicked = [self](int32_t id, int32_t at, TalentTreeElement* row,
                                       TalentIconElement* icon) {
        self->OnCoreTalentClicked(id, at, row, icon);
    };
    state.onPerkTalentClicked = [self](int32_t id, int32_t at, TalentTreeElement* row,
                                       TalentIconElement* icon) {
        self->OnPerkTalentClicked(id, at, row, icon);
    };
    // A click callback only prepares the tooltip; this one displays it. It reads the icon and
    // state the click stored, so the click has to come first.
    state.onShowToolTip = [self] { self->ShowTooltip(); };
    state.onHideToolTip = [self] { self->ClearTooltip(); };
    return state;
}

// Reads the records by the keys 1 to the record count and skips a key without a record. With four
// levels and a single perk on level 3, level 4 keeps its own perk lookup, level 3 uses its perk's
// state, and levels 2 and 1 take over that of level 3.
std::vector<TalentTreeView::Level> TalentTreeView::SetupTalentByLevels() {
    std::vector<Level> levels;
    const auto tree = Config::Loader::Talents::TalentTreeConfig();
    if (!tree) return levels;
    const int32_t n = static_cast<int32_t>(tree->Records().Count());
    const Config::TalentRecord* rememberedPerk = nullptr;
    // Goes from the highest level down so that the nearest perk above a level has already been
    // seen when that level is reached.
    for (int32_t k = n; k >= 1; --k) {
        const Config::TalentTreeRecord* node = (*tree)[k];
        if (!node) continue;
        const LockState core =
            Talents::GetTalentLockState(RetentionLayer::TalentType::Core, node->coreTalentId);
        const Config::TalentRecord* perkRecord = nullptr;
        // The lookup also hands back the perk's record. If the pointer is still null afterwards,
        // the level counts as one without perk.
        LockState perk =
            Talents::GetTalentLockState(RetentionLayer::TalentType::Perk, node->perkTalentId, &perkRecord);
        if (perkRecord) rememberedPerk = perkRecord;
        // A level without perk carries the state of the nearest perk above it.
        if (rememberedPerk)
            perk = Talents::GetTalentLockState(RetentionLayer::TalentType::Perk, rememberedPerk->id);
        // The row index comes from the key and not from the position in the list: key 1 gives
        // index 0. A skipped key therefore leaves a gap in the indices instead of shifting the
        // levels after it.
        levels.push_back({{node->coreTalentId, core}, {node->perkTalentId, perk}, k - 1});
    }
    // The levels were added from the highest to the lowest, while readers expect the first level
    // first.
    std::reverse(levels.begin(), levels.end());
    return levels;
}

// Takes a snapshot of the lock states. It does not follow later unlocks, so each unlock path calls
// this again before refreshing the rows.
void TalentTreeView::SetupState() {
    _state = State(SetupTalentByLevels());
}

// Returns null when the table or the record is not found, and ShowTooltip then opens nothing.
// Passing the stat amount picks the tooltip state's core constructor.
std::shared_ptr<TalentTreeView::TooltipState> TalentTreeView::SetupCoreTalentTooltipState(int32_t id) {
    const auto table = Config::Loader::Talents::CoreTalentConfig();
    const Config::TalentRecord* record = table ? (*table)[id] : nullptr;
    if (!record) return nullptr;
    // Price, lock state and goods state are fixed at the moment of the tap, and a new tap builds a
    // new state. The unlock callback holds a plain pointer to the view, so it must not be called
    // after the view is gone.
    return std::make_shared<TooltipState>(
        std::vector<std::string>{Widgets::UIUtils::FormattedStatHeader(record->statType),
                                 Widgets::UIUtils::FormattedStatDescription(record->statType)},
        record->statAmount, CurrencyOf(*record), record->upgradeCost.amount,
        Talents::GetTalentLockState(RetentionLayer::TalentType::Core, id),
        Talents::GetTalentGoodsState(RetentionLayer::TalentType::Core, id), [this] { OnClickUnlock(); });
}

// Works like the core version but passes no amount, which picks the perk constructor. Null again
// means that there is no record to show.
std::shared_ptr<TalentTreeView::TooltipState> TalentTreeView::SetupPerkTalentTooltipState(int32_t id) {
    const auto table = Config::Loader::Talents::PerkTalentConfig();
    const Config::TalentRecord* record = table ? (*table)[id] : nullptr;
    if (!record) return nullptr;
    return std::make_shared<TooltipState>(
        std::vector<std::string>{Widgets::UIUtils::FormattedPerkHeader(record->perkId),
                                 Widgets::UIUtils::FormattedPerkDescription(record->perkId)},
        CurrencyOf(*record), record->upgradeCost.amount,
        Talents::GetTalentLockState(RetentionLayer::TalentType::Perk, id),
        Talents::GetTalentGoodsState(RetentionLayer::TalentType::Perk, id), [this] { OnClickUnlock(); });
}

// Stores the state and the selection before SetTooltip. Registering the new icon can run
// ClearTooltip for the old one, but that resets only the icon pointer, so the values set here
// survive. The index is kept for the row refresh after an unlock.
void TalentTreeView::OnCoreTalentClicked(int32_t id, int32_t elementIndex, TalentTreeElement*,
                                         TalentIconElement* element) {
    _tooltipState = SetupCoreTalentTooltipState(id);
    _selectedId = id;
    _selectedIndex = elementIndex;
    _selectedType = RetentionLayer::TalentType::Core;
    SetTooltip(element, TalentTreeToolTipType::Stat);
}

// Follows the same order as OnCoreTalentClicked, with the perk table and the Perk kinds. The
// unlock later uses the type stored here to tell which table the id belongs to.
void TalentTreeView::OnPerkTalentClicked(int32_t id, int32_t elementIndex, TalentTreeElement*,
                                         TalentIconElement* element) {
    _tooltipState = SetupPerkTalentTooltipState(id);
    _selectedId = id;
    _selectedIndex = elementIndex;
    _selectedType = RetentionLayer::TalentType::Perk;
    SetTooltip(element, TalentTreeToolTipType::Perk);
}

// Makes the tapped icon the current one, or closes the tooltip. It closes when the controller
// refuses the icon and the kind equals the one opened last; a refusal with another kind still
// opens. ClearTooltip does not reset the kind, so the comparison also works after a closed
// tooltip.
void TalentTreeView::SetTooltip(TalentIconElement* element, TalentTreeToolTipType tooltipType) {
    // The controller hides the icon it held first, which clears that icon's tooltip.
    const auto registered = GlobalTooltipController::SetTooltipProcessor(element);
    if (registered.IsErr() && tooltipType == _toolTipType) {
        ClearTooltip();
        return;
    }
    // Assigned after the registration, because a ClearTooltip caused by it sets this field to
    // null.
    _selectedTalentTreeElement = element;
    _toolTipType = tooltipType;
    GlobalTooltipController::SetTooltipPointerProcessor(talentTreeTooltipElement);
}

// Does nothing without a living icon, its rectangle or a tooltip state. The task is detached and
// bound to the view's lifetime, since the callback that leads here cannot wait.
void TalentTreeView::ShowTooltip() {
    if (!platform::IsAlive(_selectedTalentTreeElement)) return;
    platform::RectTransform* rect = _selectedTalentTreeElement->RectTransform();
    if (!rect || !_tooltipState) return;
    Detach(ShowTooltipAsync(rect, _tooltipState, GetDestroyCancellationToken()));
}

// Shows the tooltip only after it has been filled and placed, so it does not appear at its
// previous position. The shared state is held by value and stays valid across the await even if
// another tap replaces _tooltipState.
platform::Task<> TalentTreeView::ShowTooltipAsync(platform::RectTransform* selectedRect,
                                                  std::shared_ptr<TooltipState> state,
                                                  platform::CancellationToken token) {
    co_await SetupTooltipAsync(selectedRect, state, token);
    if (platform::IsAlive(talentTreeTooltipElement)) talentTreeTooltipElement->Show();
}

// The order matters: hide the old content, fill in the new, and only then place the tooltip,
// because its height follows its content.
platform::Task<> TalentTreeView::SetupTooltipAsync(platform::RectTransform* selectedRect,
                                                   std::shared_ptr<TooltipState> state,
                                                   platform::CancellationToken token) {
    ToolTips::TalentTreeTooltipElement* tooltip = talentTreeTooltipElement;
    if (!platform::IsAlive(tooltip) || !state) co_return;
    tooltip->Hide();
    co_await tooltip->SetupAsync(*state, token);
    // Checked again because the tooltip may have been destroyed during the await.
    if (!platform::IsAlive(tooltip) || !selectedRect) co_return;
    // Half of both heights added together is the distance between the centres at which the two
    // edges touch, given centred pivots. An icon 100 high and a tooltip 300 high give 200.
    const float h = (selectedRect->rect().height + tooltip->Height) / 2;
    const platform::Vector3 at = selectedRect->position();
    // The viewport height divided by 1.5 marks where the side changes, at two thirds of the
    // height. With a height of 1500 the limit is 1000: an icon at 1200 opens the tooltip below,
    // one at 800 or at exactly 1000 above. Without a list the height is 0, so an icon at a
    // positive y opens it below.
    const double viewport =
        platform::IsAlive(containerTalentTree) && platform::IsAlive(containerTalentTree->scroller)
            ? containerTalentTree->scroller->ViewportHeight()
            : 0;
    // High on the screen it opens below the icon, else above it.
    const float y = viewport / kBelowFactor < static_cast<double>(at.y) ? at.y - h : at.y + h;
    tooltip->transform().SetPosition({at.x - kTooltipLeftShift, y, 0});
}

// Closes the tooltip, frees the controller and releases the icon. The selected id, index and type
// and the tooltip state stay as they are, so a caller may still read them afterwards.
void TalentTreeView::ClearTooltip() {
    if (platform::IsAlive(talentTreeTooltipElement)) talentTreeTooltipElement->Hide();
    GlobalTooltipController::ClearProcessor();
    // A destroyed icon is not touched, but its pointer is dropped all the same.
    if (_selectedTalentTreeElement) {
        if (platform::IsAlive(_selectedTalentTreeElement)) _selectedTalentTreeElement->Deselect();
        _selectedTalentTreeElement = nullptr;
    }
}

// An error without a text would give an empty toast, so the fixed text takes its place.
void TalentTreeView::ShowUnlockError(const std::string& message) {
    ToastNotification::Show({message.empty() ? std::string(kUnknownError) : message, 0.5f, ToastStyle::Box});
}

// Unlocks what the selection fields name, not what the tooltip state holds. On an error the toast
// appears and the tooltip stays open; on success the levels, the particle and the rows are updated
// before the tooltip closes.
void TalentTreeView::OnClickUnlock() {
    // Hidden with the tooltip open, the view has forgotten what was selected.
    if (_selectedType == RetentionLayer::TalentType::None) {
        ClearTooltip();
        return;
    }
    const auto unlocked = Talents::UnlockTalent(_selectedType, _selectedId);
    if (unlocked.IsErr()) {
        ShowUnlockError(unlocked.Message.value_or(""));
        return;
    }
    // The unlock has changed the lock states, and ContainerState below would otherwise pass on the
    // old levels.
    SetupState();
    // Must come before ClearTooltip, which drops the icon that gives the particle its position.
    PlayUIParticle(_selectedType);
    // Detached, so the tooltip closes without waiting for the rows to finish.
    if (platform::IsAlive(containerTalentTree))
        Detach(containerTalentTree->RefreshAsync(ContainerState(), _selectedIndex,
                                                 GetDestroyCancellationToken()));
    ClearTooltip();
}

// Picks the particle by the talent's kind and moves it to the selected icon.
void TalentTreeView::PlayUIParticle(RetentionLayer::TalentType type) {
    platform::UIParticle* particle = nullptr;
    switch (type) {
        case RetentionLayer::TalentType::Perk:
            particle = perkUIParticle;
            break;
        case RetentionLayer::TalentType::Core:
            particle = coreUIParticle;
            break;
        default:
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, "type");
    }
    if (!platform::IsAlive(particle)) return;
    // With no living icon the particle still plays, at the place where it already stands.
    if (platform::IsAlive(_selectedTalentTreeElement))
        if (platform::RectTransform* icon = _selectedTalentTreeElement->RectTransform())
            particle->transform().SetPosition(icon->position());
    particle->Play();
}

// ---- The tutorial.

void TalentTreeView::TriggerNotification() {
    // Detached so that ShowAsync can go on to enable input while the tutorial waits or runs. It
    // uses the destroy token, because the tutorial lasts longer than the call that shows the view.
    Detach(TriggerTutorialAsync(GetDestroyCancellationToken()));
}

// Ends at once if the tutorial is already stored as finished or no overlay is installed.
platform::Task<> TalentTreeView::TriggerTutorialAsync(platform::CancellationToken token) {
    if (Tutorials::IsFinishTutorial(RetentionLayer::TutorialsType::UnlockTalent)) co_return;
    if (!Overlay::IsInstalled()) co_return;
    // The overlay may be busy with another tutorial, so this one waits for that to finish before
    // starting its own.
    if (Overlay::Get().IsRunning())
        co_await platform::WaitUntil([] { return Overlay::Get().IsFinish(); }, token);
    // Lives in the coroutine's frame, so the flow and its steps last until the await below is
    // over.
    TriggerTutorialUnlock flow(*this);
    co_await flow.TriggerAsync(token);
}

// Null means that the list has no living row for that level right now. The tutorial step that asks
// for it turns the null into an error.
platform::RectTransform* TalentTreeView::GetRectLatestUnlockIconCore() const {
    if (!platform::IsAlive(containerTalentTree)) return nullptr;
    TalentTreeElement* row = containerTalentTree->GetTreeLatestUnlock().first;
    return platform::IsAlive(row) ? row->GetRectIconStat() : nullptr;
}

platform::RectTransform* TalentTreeView::GetRectNextLatestUnlockIconCore() const {
    if (!platform::IsAlive(containerTalentTree)) return nullptr;
    TalentTreeElement* row = containerTalentTree->GetTreeNextLatestUnlock();
    return platform::IsAlive(row) ? row->GetRectIconStat() : nullptr;
}

platform::RectTransform* TalentTreeView::GetRectButtonUnlocked() const {
    return platform::IsAlive(talentTreeTooltipElement) ? talentTreeTooltipElement->GetRectButtonUnlock()
                                                       : nullptr;
}

// Stands in for the player's tap on the current core icon. Unlike ShowTooltip it awaits the
// tooltip, since the free price must be written after the set-up that would overwrite it.
platform::Task<> TalentTreeView::ForceOnClickLatestIconCore(platform::CancellationToken token) {
    if (!platform::IsAlive(containerTalentTree)) co_return;
    auto [row, rowState] = containerTalentTree->GetTreeLatestUnlock();
    // Without the row there is no icon to press, so the step fails. The index starts at 0 and the
    // message counts levels from 1, so index 4 is reported as level 5.
    if (!platform::IsAlive(row) || !rowState.coreTalent.record)
        throw std::runtime_error("The talent row of level " + std::to_string(rowState.index + 1) +
                                 " is not on screen");
    TalentIconElement* icon = row->statIconElement;
    OnCoreTalentClicked(rowState.coreTalent.record->id, rowState.index, row, icon);
    platform::RectTransform* rect = platform::IsAlive(icon) ? icon->RectTransform() : nullptr;
    co_await ShowTooltipAsync(rect, _tooltipState, token);
    if (platform::IsAlive(talentTreeTooltipElement)) talentTreeTooltipElement->TemporarySetFreeCurrency();
    // Presses no longer close the tooltip, so the next step's tap reaches the unlock.
    GlobalTooltipController::ClearProcessor();
}

// The tutorial's counterpart of OnClickUnlock. It relies on the type, id and index stored by
// ForceOnClickLatestIconCore, so that step has to run first. An error ends it early, with the
// tooltip still open.
platform::Task<> TalentTreeView::ForceOnClickUnlockedCoreAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    const auto unlocked = Talents::ForceUnlockFreeTalent(_selectedType, _selectedId);
    if (unlocked.IsErr()) {
        ShowUnlockError(unlocked.Message.value_or(""));
        co_return;
    }
    SetupState();
    PlayUIParticle(_selectedType);
    // Awaited here, unlike in OnClickUnlock, because the next tutorial step looks for the icon of
    // the new current row.
    if (platform::IsAlive(containerTalentTree))
        co_await containerTalentTree->RefreshAsync(ContainerState(), _selectedIndex, linked.Token());
    // The next forced tap opens the Stat kind again. With None stored here, SetTooltip cannot take
    // it for a repeated tap and close the tooltip, even if the controller refuses the icon.
    _toolTipType = TalentTreeToolTipType::None;
    ClearTooltip();
    // The free unlock leaves the published price of the next core talent to its caller.
    Talents::UpdateLatestCoreTalentCost();
}

// The steps are built once, with the flow. They find their targets only when they run, so building
// them needs no rows on screen.
TalentTreeView::TriggerTutorialUnlock::TriggerTutorialUnlock(TalentTreeView& view)
    : _view(&view), _providers(GetTutorialProvidersPhaseUnlock(view)) {}

// Builds five steps: icon and unlock button, the same pair again, then the campaign tab. The
// functions capture a checked way to the view instead of using its pointer directly.
std::vector<GameSystem::TutorialProvider>
TalentTreeView::TriggerTutorialUnlock::GetTutorialProvidersPhaseUnlock(TalentTreeView& treeView) {
    using GameSystem::CursorPreset;
    using GameSystem::FocusTarget;
    using GameSystem::TutorialProvider;
    TalentTreeView* view = &treeView;
    // The overlay keeps these functions and may call one after the view is gone; the weak
    // reference makes that detectable.
    std::weak_ptr<platform::Component> alive = view->weak_from_this();
    // Tests two things: that the object still exists, and that the component has not been
    // destroyed while something else still holds it.
    const auto live = [view, alive]() -> TalentTreeView* {
        auto self = alive.lock();
        return self && self->IsAlive() ? view : nullptr;
    };
    // Read when each step starts: the rows move between the steps.
    GameSystem::SharedFunction<FocusTarget()> coreIcon = [live] {
        TalentTreeView* v = live();
        platform::RectTransform* rect = v ? v->GetRectLatestUnlockIconCore() : nullptr;
        if (!rect) {
            // When the view or its list is gone, the index stays -1 and the message names level 0.
            const int32_t level = v && platform::IsAlive(v->containerTalentTree)
                                      ? v->containerTalentTree->GetLatestUnlockCoreIndex()
                                      : -1;
            throw std::runtime_error("The talent row of level " + std::to_string(level + 1) +
                                     " is not on screen");
        }
        return FocusTarget::FromRectTransform(*rect);
    };
    GameSystem::SharedFunction<FocusTarget()> unlockButton = [live] {
        TalentTreeView* v = live();
        platform::RectTransform* rect = v ? v->GetRectButtonUnlocked() : nullptr;
        if (!rect) throw std::runtime_error("The talent tooltip has no unlock button");
        return FocusTarget::FromRectTransform(*rect);
    };
    GameSystem::SharedFunction<FocusTarget()> campaignTab = [] {
        // A tab without a rectangle gives an empty focus target and no error, unlike the two
        // targets above.
        platform::RectTransform* rect = ::Game::MainMenu::Get().GetRectToggle(MainMenuFooterType::Campaign);
        return rect ? FocusTarget::FromRectTransform(*rect) : FocusTarget{};
    };
    TutorialProvider::OnFinishStep step1 = [live](platform::CancellationToken token) -> platform::Task<> {
        // With the view gone the step counts as done at once and touches nothing.
        if (TalentTreeView* v = live()) return v->ForceOnClickLatestIconCore(std::move(token));
        return platform::CompletedTask();
    };
    TutorialProvider::OnFinishStep step2 = [live](platform::CancellationToken token) -> platform::Task<> {
        if (TalentTreeView* v = live()) return v->ForceOnClickUnlockedCoreAsync(std::move(token));
        return platform::CompletedTask();
    };
    TutorialProvider::OnFinishStep step3 = [](platform::CancellationToken token) {
        return OnFinishStep3(std::move(token));
    };
    // The second pair reuses the same functions because they look up the current level on each
    // call. If the first pair unlocks level 1, the next lookup of the icon leads to level 2.
    return {TutorialProvider::Normal(0, coreIcon, CursorPreset::PressDown, {}, step1),
            TutorialProvider::Normal(0, unlockButton, CursorPreset::PressDown, {}, step2),
            TutorialProvider::Normal(0, coreIcon, CursorPreset::PressDown, {}, step1),
            TutorialProvider::Normal(0, unlockButton, CursorPreset::PressDown, {}, step2),
            TutorialProvider::Normal(0, campaignTab, CursorPreset::PressDown, {}, step3)};
}

// Runs the steps in the overlay and returns once the finish callback has stored the tutorial as
// finished.
platform::Task<> TalentTreeView::TriggerTutorialUnlock::TriggerAsync(platform::CancellationToken token) {
    // The callback holds a copy of this source, so completing that copy has to release the await
    // on this one.
    platform::CompletionSource<void> done;
    GameSystem::ITutorialsController::State state;
    state.providers = _providers;
    // Stored before the overlay reports itself finished, so whoever waits on it finds it done.
    state.onFinish = [done]() mutable {
        Tutorials::FinishTutorial(RetentionLayer::TutorialsType::UnlockTalent);
        done.TrySetResult();
    };
    co_await Overlay::Get().RunAsync(std::move(state), token);
    // Covers the case that RunAsync returns before the callback has run. If RunAsync throws, for
    // example on cancellation, this line is not reached.
    co_await done;
}

// Stores the same finished mark as the callback in TriggerAsync, but releases nobody who waits
// there.
void TalentTreeView::TriggerTutorialUnlock::OnFinish() {
    Tutorials::FinishTutorial(RetentionLayer::TutorialsType::UnlockTalent);
}

// Goes straight through the stored view pointer without the check the step functions make, so the
// view must still be alive. The same holds for OnFinishStep2.
platform::Task<> TalentTreeView::TriggerTutorialUnlock::OnFinishStep1(platform::CancellationToken token) {
    return _view->ForceOnClickLatestIconCore(std::move(token));
}

platform::Task<> TalentTreeView::TriggerTutorialUnlock::OnFinishStep2(platform::CancellationToken token) {
    return _view->ForceOnClickUnlockedCoreAsync(std::move(token));
}

// Static because it needs only the main menu, which lets the last step work without the view.
platform::Task<> TalentTreeView::TriggerTutorialUnlock::OnFinishStep3(platform::CancellationToken token) {
    return ::Game::MainMenu::Get().SwitchViewAsync(MainMenuFooterType::Campaign, std::move(token));
}

// Copies the settings and component references but not the levels, the selection or the tooltip
// state, which the copy gets from its own SetupAsync and taps. The references still point at the
// original's components until RemapReferences runs. A new reference field has to be added in both
// methods.
std::shared_ptr<platform::Component> TalentTreeView::Clone() const {
    auto copy = std::make_shared<TalentTreeView>();
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    copy->canvasGroup = canvasGroup;
    copy->containerTalentTree = containerTalentTree;
    copy->tooltipTrigger = tooltipTrigger;
    copy->talentTreeTooltipElement = talentTreeTooltipElement;
    copy->coreUIParticle = coreUIParticle;
    copy->perkUIParticle = perkUIParticle;
    return copy;
}

// Swaps each component pointer taken over by Clone for its counterpart in the map. The two plain
// settings copied there need no mapping.
void TalentTreeView::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    containerTalentTree = map.MapComponent(containerTalentTree);
    tooltipTrigger = map.MapComponent(tooltipTrigger);
    talentTreeTooltipElement = map.MapComponent(talentTreeTooltipElement);
    coreUIParticle = map.MapComponent(coreUIParticle);
    perkUIParticle = map.MapComponent(perkUIParticle);
}

}  // namespace Game::Frontend::UI::View::TalentTrees
