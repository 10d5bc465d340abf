/*
 * Runs the day buttons and the mission list of the seven-day quests. ContainerDays gives each
 * DayElement its state and reports a newly chosen day through a callback. ContainerMissions turns
 * quests into cell states, and the virtual list asks it for MissionElement cells to show them. A
 * cell's SetupAsync hides it and ShowMotion reveals it, so they must run in that order. Clicks
 * travel back through the callbacks held in the states.
 */
#include "meta_ui/rewards/seven_day_quest/seven_day_missions.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "core/utilities/big_number_visualizer.h"
#include "kit/audio/core_sfx_id.h"
#include "kit/audio/g_audio.h"
#include "kit/ui/ui_utils.h"
#include "meta/quests/quest_contracts.h"
#include "meta_ui/rewards/seven_day_quest/remap.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup::SevenDays {
namespace {

using Quendar::Core::Result;

// Effects that are null or already destroyed are skipped, so callers need no check. Here 1 is used
// for the locked look and 0 for the normal one.
void SetIntensity(platform::UIEffect* effect, float value) {
    if (platform::IsAlive(effect)) effect->SetToneIntensity(value);
}

// Switches the whole game object, so the icon disappears and not just its effect.
void SetIconShown(platform::UIEffect* effect, bool on) {
    if (platform::IsAlive(effect)) effect->gameObject().SetActive(on);
}

// Turns an initialization that returns a Result into a plain task that LogFailures can take. The
// Result is dropped, while an exception still ends up in the task.
platform::Task<> StartInitialize(MissionElement* cell, platform::CancellationToken token) {
    (void)co_await cell->InitializeAsync(std::move(token));
}

platform::Task<> StartEconomyInitialize(Widgets::EconomyElement* element, platform::CancellationToken token) {
    (void)co_await element->InitializeAsync(std::move(token));
}

// Fills {0}, {1}, {2} in one pass, so a quest text holding braces stays as it is.
std::string FormatPlaces(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    for (size_t k = 0; k < format.size(); ++k) {
        // A place is exactly three characters: a brace, one character and a closing brace.
        // Anything else is copied as it stands.
        if (format[k] == '{' && k + 2 < format.size() && format[k + 2] == '}') {
            // A character below '0' gives a negative number, which the cast makes huge, so the
            // size check rejects it. With three values, {1} is replaced while {5} stays in the
            // text.
            const size_t slot = static_cast<size_t>(format[k + 1] - '0');
            if (slot < values.size()) {
                out += values[slot];
                // Together with the loop's own step this passes all three characters of the place.
                k += 2;
                continue;
            }
        }
        out.push_back(format[k]);
    }
    return out;
}

}  // namespace

// ---- DayElement ----

platform::Task<Result<>> DayElement::InitializeAsync(platform::CancellationToken) {
    if (btnOnClick) Quendar::Core::Utils::UIUtils::Inject(*btnOnClick, this, [this] { OnClickDay(); });
    co_return Result<>::Ok();
}

// Not a coroutine: the state and visuals are in place when the call returns. ContainerDays relies
// on this, as it calls Deactivate and Activate right after it without awaiting the task.
platform::Task<> DayElement::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    SetShown(selectionObject, _state.isSelection);
    SetShown(notiObject, _state.isNoti);
    if (_state.isLocked) {
        SetIconShown(iconLockUiEffect, true);
        // A locked day is grey only while it is not selected.
        const float grey = _state.isSelection ? 0.f : 1.f;
        SetIntensity(bgUiEffect, grey);
        SetIntensity(iconLockUiEffect, grey);
    } else {
        SetIntensity(bgUiEffect, 0);
        SetIconShown(iconLockUiEffect, false);
    }
    return platform::CompletedTask();
}

// Starts from the present width, so a button caught halfway turns back from where it is without a
// jump.
void DayElement::TweenWidth(float to) {
    if (!platform::IsAlive(layoutElement)) return;
    // The running tween is stopped before a new one starts; otherwise two would write the same
    // width.
    platform::Tweens::Kill(layoutElement);
    if (_doWidth) _doWidth->Kill();
    platform::LayoutElement* element = layoutElement;
    auto tween = platform::Tweens::To([element] { return element->minWidth(); },
                                      [this](float value) { UpdateLayoutWidth(value); }, to, kWidthDuration);
    // The link ties the tween to this game object, because the setter uses this element.
    tween->SetEase(platform::Ease::OutQuad).SetTarget(layoutElement).SetLink(&gameObject());
    _doWidth = tween;
}

void DayElement::Activate(bool) {
    TweenWidth(kSelectedWidth);
    SetIntensity(iconLockUiEffect, 0);
    SetShown(selectionObject, true);
}

// Reads isLocked from the state, so SetupAsync has to come first. A locked day gets its grey lock
// icon back after being selected.
void DayElement::Deactivate() {
    TweenWidth(kWidth);
    SetShown(selectionObject, false);
    SetIntensity(iconLockUiEffect, _state.isLocked ? 1.f : 0.f);
}

void DayElement::UpdateLayoutWidth(float value) {
    if (platform::IsAlive(layoutElement)) layoutElement->SetMinWidth(value);
}

void DayElement::OnClickDay() {
    Quendar::Audio::GAudio::PlayAudio(Quendar::Audio::CoreSfxId::OnButtonClick);
    // The button passes itself along, so that the container can keep it as the highlighted
    // element.
    _state.OnClickDay(this);
}

// The copy still points at the original's objects until RemapReferences redirects it. State and
// running tween are not copied, so the copy needs its own SetupAsync. A new reference field
// belongs in both methods.
std::shared_ptr<platform::Component> DayElement::Clone() const {
    auto copy = std::make_shared<DayElement>();
    copy->layoutElement = layoutElement;
    copy->selectionObject = selectionObject;
    copy->notiObject = notiObject;
    copy->bgUiEffect = bgUiEffect;
    copy->iconLockUiEffect = iconLockUiEffect;
    copy->texts = texts;
    copy->btnOnClick = btnOnClick;
    return copy;
}

void DayElement::RemapReferences(const platform::CloneMap& map) {
    Remap(map, layoutElement);
    Remap(map, selectionObject);
    Remap(map, notiObject);
    Remap(map, bgUiEffect);
    Remap(map, iconLockUiEffect);
    Remap(map, texts);
    Remap(map, btnOnClick);
}

// ---- ContainerDays ----

platform::Task<Result<>> ContainerDays::InitializeAsync(platform::CancellationToken token) {
    // Matches no button, as their days count from 0.
    _selectionDay = -1;
    // Cancels when either the caller gives up or this component is destroyed.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> started;
    // The lambda captures nothing and takes its values as parameters, which the coroutine keeps.
    // Captures would be gone once the temporary lambda is destroyed, while the coroutine may still
    // be waiting.
    for (auto* day : days)
        if (platform::IsAlive(day))
            started.push_back([](DayElement* d, platform::CancellationToken t) -> platform::Task<> {
                (void)co_await d->InitializeAsync(std::move(t));
            }(day, linked.Token()));
    co_await platform::WhenAll(std::move(started));
    co_return Result<>::Ok();
}

platform::Task<> ContainerDays::SetupAsync(State state, platform::CancellationToken token) {
    // Each button needs a service at its index: 7 buttons with 6 services throw, 8 services are
    // fine. The check comes before the stored state changes, so a failed call leaves the old one
    // intact.
    if (state.Days.size() < days.size())
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "ContainerDays has " + std::to_string(days.size()) + " day buttons but " +
                            std::to_string(state.Days.size()) + " day services");
    _state = std::move(state);
    _selectionDay = _state.daySelection;
    // Forgets the highlight of an earlier set-up. It stays null if no live button matches the
    // selected day, which OnDayChanged allows for.
    _elementHighlight = nullptr;
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < days.size(); ++i) {
        DayElement* element = days[i];
        if (!platform::IsAlive(element)) continue;
        const int32_t day = static_cast<int32_t>(i);
        const auto& service = _state.Days[i];
        // maxDayUnlocked is an index and counts as unlocked: with 2, days 0 to 2 are open and day
        // 3 is locked. A locked day shows no notice even if one of its quests could be claimed.
        const bool noti = day <= _state.maxDayUnlocked && service &&
                          std::any_of(service->Quests().begin(), service->Quests().end(),
                                      [](const DayService::State& q) { return DayService::IsClaimQuest(q); });
        setups.push_back(element->SetupAsync(
            DayElementState(day, day > _state.maxDayUnlocked, noti, day == _selectionDay,
                            [this](int32_t d, Widgets::IElementHighlight* h) { OnDayChanged(d, h); }),
            token));
        // Each live button is first sent to the normal width and look. For the selected one,
        // Activate then stops that tween and starts the widening.
        element->Deactivate();
        if (day == _selectionDay) {
            _elementHighlight = element;
            element->Activate(true);
        }
    }
    co_await platform::WhenAll(std::move(setups));
}

void ContainerDays::Show() {
    gameObject().SetActive(true);
}

void ContainerDays::Hide() {
    gameObject().SetActive(false);
}

// A click on the day already selected does nothing. The owner is told last, when the highlight and
// _selectionDay already hold the new day.
void ContainerDays::OnDayChanged(int32_t dayIndex, Widgets::IElementHighlight* highlight) {
    if (dayIndex == _selectionDay) return;
    if (_elementHighlight) _elementHighlight->Deactivate();
    _selectionDay = dayIndex;
    _elementHighlight = highlight;
    if (_elementHighlight) _elementHighlight->Activate(true);
    _state.OnDayChanged(dayIndex);
}

// Only the buttons are carried over; the selection and the state come from the copy's own set-up.
std::shared_ptr<platform::Component> ContainerDays::Clone() const {
    auto copy = std::make_shared<ContainerDays>();
    copy->days = days;
    return copy;
}

void ContainerDays::RemapReferences(const platform::CloneMap& map) {
    Remap(map, days);
}

// ---- MissionElement ----

platform::Task<Result<>> MissionElement::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Both buttons lead to the same click callback, and the goto button starts hidden.
    if (btnClaim) UIUtils::Inject(*btnClaim, this, [this] { OnClickQuest(); });
    if (btnGoto) {
        UIUtils::Inject(*btnGoto, this, [this] { OnClickQuest(); });
        btnGoto->gameObject().SetActive(false);
    }
    // The rewards start on their own and are not awaited, so a slow or failing one does not hold
    // up the cell. Failures go to the log.
    for (auto* element : economies)
        if (platform::IsAlive(element))
            platform::LogFailures(StartEconomyInitialize(element, linked.Token())).Forget();
    co_return Result<>::Ok();
}

std::string MissionElement::FormatTitle(const std::string& text, float shown, float goal) {
    using Quendar::Core::BigNumberVisualizer;
    return FormatPlaces(
        FORMAT_TITLE, {text, BigNumberVisualizer::Convert(shown, 1), BigNumberVisualizer::Convert(goal, 1)});
}

// Does nothing when no sequence is held, so callers need not check first.
void MissionElement::StopSequence() {
    if (_sequence) {
        _sequence->Kill();
        _sequence.reset();
    }
}

platform::Task<> MissionElement::SetupAsync(State state, platform::CancellationToken token) {
    using Quendar::Core::TypeBinder::Binded;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // There is no co_await in this body, and GetCellView calls ShowMotion straight after starting
    // it. An await placed ahead of this reset could let it run after the reveal and hide the cell
    // again.
    StopSequence();
    // Cells are reused, so tweens from the last quest must stop before the start values are set,
    // or they would write over them.
    if (platform::IsAlive(alphaContent)) {
        platform::Tweens::Kill(alphaContent);
        alphaContent->SetAlpha(0);
    }
    if (rectContent) {
        platform::Tweens::Kill(rectContent);
        // The place the slide starts from; ShowMotion brings the content to 0.
        rectContent->SetAnchoredPosition({kEnterFromX, 0});
    }
    // Tells RefreshCellView that this cell has not been revealed yet.
    _isMotionShowing = false;
    _state = std::move(state);

    const auto& quest = _state.Quest;
    const auto table = Config::Loader::Quests::Config();
    // A quest without data, or a missing table, gives a null row. The nulls carry on through the
    // next lookups to the single check below.
    const Config::QuestRecord* row = quest.data && table ? (*table)[quest.data->id] : nullptr;
    const auto condition = row ? Binded<IQuest>::Get(row->logic) : nullptr;
    const auto progression = condition ? condition->ProgressionLogic() : nullptr;
    const auto localize = condition ? condition->LocalizeLogic() : nullptr;
    // A quest without its table row stays hidden (the lookup has said which key is missing).
    if (rectContent) rectContent->gameObject().SetActive(row != nullptr);
    // The exception goes into the task, which GetCellView logs. An id of -1 in the message means
    // that the quest had no data. Past this point quest.data is not null, because row depends on
    // it.
    if (!row || !progression || !localize)
        platform::Throw(
            platform::ExceptionKind::KeyNotFound,
            "No quest row or logic for quest " + std::to_string(quest.data ? quest.data->id : -1));

    const Status status = quest.data->status;
    const float current = progression->GetProgress(*quest.data);
    const std::string text = localize->Get(*quest.data, condition->KeyLocalize());
    // A finished quest shows its goal even if the count went past it: with goal 10 and progress 14
    // the title gets 10 and 10, while a running quest at 4 gets 4 and 10.
    const float shown = status == Status::Unclaimed || status == Status::Claimed ? quest.goal : current;
    if (platform::IsAlive(textTitle)) textTitle->SetText(FormatTitle(text, shown, quest.goal));
    if (platform::IsAlive(textPoint)) textPoint->SetText(std::to_string(quest.xp));

    // Being locked overrides the status: the claim button and both claim marks are hidden even for
    // a finished quest.
    if (_state.isLocked) {
        SetIntensity(uiEffect, 1);
        SetShown(lockedObject, true);
        SetShown(claimObject, false);
        SetShown(claimedObject, false);
        if (btnClaim) btnClaim->gameObject().SetActive(false);
    } else {
        SetIntensity(uiEffect, 0);
        SetShown(lockedObject, false);
        // Unclaimed shows the button and claimObject, Claimed shows claimObject and claimedObject
        // without the button, and other statuses show none of the three.
        if (btnClaim) btnClaim->gameObject().SetActive(status == Status::Unclaimed);
        SetShown(claimObject, status == Status::Unclaimed || status == Status::Claimed);
        SetShown(claimedObject, status == Status::Claimed);
    }
    // Takes the raw progress, as SetupProgress handles finished quests by status itself.
    SetupProgress(current, quest.goal, status);
    platform::LogFailures(SetupEconomies(quest.economies, status == Status::Claimed, linked.Token()))
        .Forget();
    co_return;
}

void MissionElement::SetupProgress(float current, float goal, Status status) {
    if (!rectProgressContainer || !rectProgressFill) return;
    const float w = rectProgressContainer->rect().width;
    float width = w;
    // A finished quest keeps the full width, whatever its progress says.
    if (status != Status::Unclaimed && status != Status::Claimed) {
        // With width 200 and goal 10, progress 4 gives 80, and progress 14 gives 280, which is cut
        // to 200. Goal 0 with progress 0 is not a number and counts as full.
        const float part = w / goal * current;
        width = std::isnan(part) ? w : std::min(part, w);
    }
    rectProgressFill->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
}

platform::Task<> MissionElement::SetupEconomies(const std::vector<Resource>& resources, bool isClaimed,
                                                platform::CancellationToken token) {
    // resources refers into _state, which a later set-up replaces. It is read only before the
    // co_await below and must not be used after it.
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < economies.size(); ++i) {
        Widgets::EconomyElement* element = economies[i];
        if (!platform::IsAlive(element)) continue;
        // Slots without a resource are hidden, so 3 slots with 2 resources leave the third off.
        // Resources beyond the last slot are not shown.
        if (i >= resources.size()) {
            element->gameObject().SetActive(false);
            continue;
        }
        // A reused cell may have hidden this slot for its previous quest.
        element->gameObject().SetActive(true);
        setups.push_back(element->SetupAsync(
            std::make_shared<const Widgets::EconomyElementState>(static_cast<int32_t>(i), resources[i]),
            token));
        element->ActiveTick(isClaimed);
    }
    co_await platform::WhenAll(std::move(setups));
}

// Reveals the cell that SetupAsync has hidden, either at once or with a slide and fade. Whatever
// was still moving it is stopped first.
void MissionElement::ShowMotion(bool isMotion, int cellIdx) {
    if (rectContent) platform::Tweens::Kill(rectContent);
    if (platform::IsAlive(alphaContent)) platform::Tweens::Kill(alphaContent);
    StopSequence();
    if (!isMotion) {
        _isMotionShowing = true;
        if (rectContent) rectContent->SetAnchoredPosition({0, 0});
        if (platform::IsAlive(alphaContent)) alphaContent->SetAlpha(1);
        return;
    }
    // Staggers the cells: the first waits 0.1 s, the fifth, with index 4, 0.3 s.
    _motionDelay = static_cast<float>(cellIdx) * 0.05f + 0.1f;
    auto sequence = platform::Tweens::Sequence();
    if (rectContent) {
        auto move = platform::Tweens::AnchorPos(rectContent, {0, 0}, kMoveDuration);
        move->SetEase(platform::Ease::OutBack);
        // Joined, so the slide and the fade run side by side and not one after the other.
        sequence->Join(move);
    }
    if (platform::IsAlive(alphaContent)) {
        auto fade = platform::Tweens::Fade(alphaContent, 1, kFadeDuration);
        fade->SetEase(platform::Ease::OutBack);
        sequence->Join(fade);
    }
    // The sequence may finish after the cell is gone, so the callback touches this only once the
    // weak pointer shows it is still there and alive.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    sequence->SetDelay(_motionDelay).SetLink(&gameObject());
    sequence->OnComplete([this, alive] {
        if (auto self = alive.lock(); self && self->IsAlive()) _isMotionShowing = true;
    });
    // Kept so that a later set-up, showing or refresh can stop it.
    _sequence = sequence;
}

// Ends the entrance early and puts the cell in its final place. A cell already revealed keeps its
// position, and one still waiting for its delay appears at once, so scrolling does not uncover
// invisible cells.
void MissionElement::RefreshCellView() {
    StopSequence();
    if (_isMotionShowing) return;
    _isMotionShowing = true;
    if (rectContent) {
        platform::Tweens::Kill(rectContent);
        rectContent->SetAnchoredPosition({0, 0});
    }
    if (platform::IsAlive(alphaContent)) {
        platform::Tweens::Kill(alphaContent);
        alphaContent->SetAlpha(1);
    }
}

void MissionElement::OnClickQuest() {
    _state.OnClickQuest();
}

// The base part is copied by CopyCellViewTo. Quest state and motion are left out, so a copy shows
// nothing of its source's quest until it is set up.
std::shared_ptr<platform::Component> MissionElement::Clone() const {
    auto copy = std::make_shared<MissionElement>();
    CopyCellViewTo(*copy);
    copy->rectContent = rectContent;
    copy->alphaContent = alphaContent;
    copy->uiEffect = uiEffect;
    copy->claimObject = claimObject;
    copy->lockedObject = lockedObject;
    copy->claimedObject = claimedObject;
    copy->rectProgressContainer = rectProgressContainer;
    copy->rectProgressFill = rectProgressFill;
    copy->textTitle = textTitle;
    copy->textPoint = textPoint;
    copy->economies = economies;
    copy->btnClaim = btnClaim;
    copy->btnGoto = btnGoto;
    return copy;
}

void MissionElement::RemapReferences(const platform::CloneMap& map) {
    Remap(map, rectContent);
    Remap(map, alphaContent);
    Remap(map, uiEffect);
    Remap(map, claimObject);
    Remap(map, lockedObject);
    Remap(map, claimedObject);
    Remap(map, rectProgressContainer);
    Remap(map, rectProgressFill);
    Remap(map, textTitle);
    Remap(map, textPoint);
    Remap(map, economies);
    Remap(map, btnClaim);
    Remap(map, btnGoto);
}

// ---- ContainerMissions ----

platform::Task<Result<>> ContainerMissions::InitializeAsync(platform::CancellationToken) {
    // A second call must not add the listeners again. With no live scroller the flag stays false,
    // so a later call can still attach.
    if (!_initialized && platform::IsAlive(scroller)) {
        _initialized = true;
        scroller->Delegate = this;
        // Lets OnDestroy find out whether the list still exists before touching it.
        listAlive_ = scroller->weak_from_this();
        created_ = scroller->cellViewInstantiated.AddListener(
            [this](platform::VirtualList& list, platform::VirtualListCellView* view) {
                CellViewInstantiated(list, view);
            });
        scrolling_ = scroller->scrollerScrollingChanged.AddListener(
            [this](platform::VirtualList& list, bool on) { ScrollingChanged(list, on); });
    }
    co_return Result<>::Ok();
}

// Replaces the quests, returns the list to its top, waits a frame and reloads. The states are
// rebuilt before the reload because the list takes its cell count and contents from them.
platform::Task<> ContainerMissions::SetupAsync(State state, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _state = std::move(state);
    _questsState.clear();
    for (const auto& quest : _state.Quests)
        _questsState.emplace_back(quest, _state.isLocked, [this](int32_t index) { OnClickQuest(index); });
    if (platform::IsAlive(scroller)) {
        scroller->StopMovement();
        scroller->SetScrollPosition(0);
    }
    co_await platform::NextFrame(linked.Token());
    // Set after the wait, right before the reload, because a scrolling event during that frame
    // would clear it and the cells would appear without motion.
    _isMotion = _state.isMotion;
    // Checked again, as the list may have been destroyed during the wait.
    if (platform::IsAlive(scroller)) scroller->ReloadData(0);
}

void ContainerMissions::Show() {
    gameObject().SetActive(true);
}

void ContainerMissions::Hide() {
    gameObject().SetActive(false);
}

void ContainerMissions::OnClickQuest(int32_t questIndex) {
    _state.OnClickQuest(questIndex);
}

int ContainerMissions::GetNumberOfCells(platform::VirtualList&) {
    return static_cast<int>(_questsState.size());
}

float ContainerMissions::GetCellViewSize(platform::VirtualList&, int) {
    return CELL_SIZE;
}

platform::VirtualListCellView* ContainerMissions::GetCellView(platform::VirtualList& list, int dataIndex,
                                                              int cellIndex) {
    platform::VirtualListCellView* view = list.GetCellView(cellTemplate);
    auto* cell = dynamic_cast<MissionElement*>(view);
    // An index outside the states, or a view of another type, is returned without being set up.
    if (cell && dataIndex >= 0 && static_cast<size_t>(dataIndex) < _questsState.size()) {
        cell->gameObject().SetName("Cell " + std::to_string(cellIndex));
        platform::LogFailures(
            cell->SetupAsync(_questsState[static_cast<size_t>(dataIndex)], GetDestroyCancellationToken()))
            .Forget();
        // Comes after the set-up, which resets position and opacity. Once the user has scrolled,
        // _isMotion is false and cells coming into view appear at once.
        cell->ShowMotion(_isMotion, cellIndex);
    }
    return view;
}

// Runs when the list creates a cell, not when it reuses one, so the click handlers are not
// attached anew for each quest.
void ContainerMissions::CellViewInstantiated(platform::VirtualList&, platform::VirtualListCellView* view) {
    if (auto* cell = dynamic_cast<MissionElement*>(view))
        platform::LogFailures(StartInitialize(cell, GetDestroyCancellationToken())).Forget();
}

// Reacts to both the start and the end of scrolling. Later cells skip the entrance, and the
// refresh lets those on screen finish theirs at once.
void ContainerMissions::ScrollingChanged(platform::VirtualList& list, bool) {
    _isMotion = false;
    list.RefreshActiveCellViews();
}

// The listeners hold this, so they are removed before it goes. If the list is already gone,
// nothing on it is touched.
void ContainerMissions::OnDestroy() {
    if (auto list = listAlive_.lock(); list && list->IsAlive()) {
        scroller->cellViewInstantiated.RemoveListener(created_);
        scroller->scrollerScrollingChanged.RemoveListener(scrolling_);
        // Another delegate set in the meantime is left alone.
        if (scroller->Delegate == this) scroller->Delegate = nullptr;
    }
    listAlive_.reset();
}

// Listener handles and the _initialized flag are not copied, so the copy attaches to its own list
// when it is initialized.
std::shared_ptr<platform::Component> ContainerMissions::Clone() const {
    auto copy = std::make_shared<ContainerMissions>();
    copy->scroller = scroller;
    copy->cellTemplate = cellTemplate;
    return copy;
}

void ContainerMissions::RemapReferences(const platform::CloneMap& map) {
    Remap(map, scroller);
    Remap(map, cellTemplate);
}

}  // namespace Game::Frontend::UI::Popup::SevenDays
