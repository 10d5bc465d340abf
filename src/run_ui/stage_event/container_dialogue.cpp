/*
 * Builds the rows of a recycling dialogue log and plays the arrival of a new line.
 * ContainerDialogue holds the row data and serves it to the scroller as its delegate; its
 * Initialize sets that link, so it has to run before the first reload. Setup appends rows without
 * touching the list, then OnShowAsync reloads it and waits on CurrentDialogState, which the last
 * row's completion callback turns to Done. A DialogueElement fills its narrator or its actor part
 * and writes the measured height into the shared DialogueCellData, from which the list is told the
 * row's size.
 */
#include "run_ui/stage_event/container_dialogue.h"

#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "kit/resources/resources_context.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/ease.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run_ui/stage_event/dialogue_outcome_collection.h"
#include "run_ui/stage_event/stage_event_parts.h"
#include "run_ui/stage_event/stage_event_rules.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "widgets/actor_dialogue.h"
#include "widgets/color_utils.h"
#include "widgets/stat_collection.h"

namespace Game::RunUI {

using Parts::Alive;
using Parts::SetActive;

// ---- NextDayHeader ------------------------------------------------------------------------------

void NextDayHeader::Setup(const NextDayHeaderState& state) {
    if (!Alive(settings.headerText)) return;
    // The text goes in before the divider is placed, because the divider's left edge comes from
    // the width this text wants: a preferred width of 180 puts the edge at 200.
    settings.headerText->SetText(state.title);
    if (Alive(settings.rectDivider)) {
        // The rule runs from the end of the text to the right edge.
        settings.rectDivider->SetOffsetMin({settings.headerText->preferredWidth() + 20, -6});
        settings.rectDivider->SetOffsetMax({0, 0});
        // Changes y alone; x is read back after both offsets are set, so this has to stay last.
        settings.rectDivider->SetAnchoredPosition({settings.rectDivider->anchoredPosition().x, 6.5f});
    }
}

std::shared_ptr<platform::Component> NextDayHeader::Clone() const {
    auto copy = std::make_shared<NextDayHeader>();
    CopyCellViewTo(*copy);
    // These pointers still name the source's parts until RemapReferences swaps them through the
    // clone map.
    copy->settings = settings;
    return copy;
}

void NextDayHeader::RemapReferences(const platform::CloneMap& map) {
    settings.headerText = map.MapComponent(settings.headerText);
    settings.rectDivider = Parts::MapRect(map, settings.rectDivider);
}

// ---- NarratorDialogue ---------------------------------------------------------------------------

std::string NarratorDialogue::TextOf(const State& state) {
    // An empty key skips the lookup, so the result is then just what NarratorColourTag returns.
    const bool empty = state.localizeKey.empty();
    std::string text = StageEventRules::NarratorColourTag(state.fortuneType, empty);
    if (!empty) text += LocalizeUtility::GetLocalizeString(LocalizeUtility::STAGE_EVENT, state.localizeKey);
    return text;
}

// Works from top to bottom, since the stats are placed by the text's height and the icons by both.
// The three heights then give cellSize_, which DialogueElement reads as soon as this returns.
void NarratorDialogue::Setup(const State& state, float containerWidth, bool isMotion) {
    // OnHide switches the content off, so a reused cell has to switch it on again.
    if (Alive(settings.rectContent)) settings.rectContent->gameObject().SetActive(true);
    const bool empty = state.localizeKey.empty();
    float h = 0;
    if (Alive(settings.descriptionText)) {
        settings.descriptionText->SetText(TextOf(state));
        // Measured after SetText, so the height belongs to the new text. An empty key counts as 0
        // even if the text holds a colour tag.
        h = empty ? 0 : settings.descriptionText->preferredHeight();
    }
    if (settings.iconFortuneLucky)
        settings.iconFortuneLucky->SetActive(state.fortuneType == FortuneType::Lucky);
    float statHeight = 0;
    if (Alive(settings.statCollection)) {
        std::vector<std::shared_ptr<const Widgets::StatElementState>> items;
        for (const auto& s : state.stats)
            items.push_back(std::make_shared<Widgets::StatElementState>(s.text));
        // The set-up is started but not awaited, so the height read below covers only the layout
        // done before the call returns.
        platform::LogFailures(
            settings.statCollection->SetupAsync(
                Widgets::StatCollection::State(platform::TextAnchor::UpperLeft, std::move(items)), {}))
            .Forget();
        statHeight = platform::AsRect(&settings.statCollection->gameObject())->sizeDelta().y;
    }
    float outcomeHeight = 0;
    if (Alive(settings.itemCollection)) {
        settings.itemCollection->Setup(containerWidth, state.items);
        outcomeHeight = settings.itemCollection->Height();
    }
    // The text's top, then the stats under it, then the icons under the stats.
    const float top =
        empty || !Alive(settings.rectText) ? 15 : std::abs(settings.rectText->anchoredPosition().y);
    // With the text at y -15 and 50 high, the stats start at -65. A 10 high text would give -25,
    // but a line with text keeps at least 40, so they start at -40. An empty line has top 15 and
    // no minimum, which gives -15.
    const float statY = -std::max(top + h, empty ? 0.0f : 40.0f);
    if (Alive(settings.rectStat)) settings.rectStat->SetAnchoredPosition({30, statY});
    // Stats at -65 that are 30 high put the icons at -95.
    if (Alive(settings.rectItemRewards))
        settings.rectItemRewards->SetAnchoredPosition({0, -(statHeight + std::abs(statY))});
    cellSize_ = StageEventRules::NarratorCellHeight(empty, h, statHeight, outcomeHeight);
    ShowMotion(isMotion);
    if (Alive(settings.containerBackground))
        Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            settings.containerBackground, ResourceUtils::GetDialogueBackgroundAddress(state.fortuneType))
            .Forget();
}

void NarratorDialogue::ShowMotion(bool isMotion) {
    platform::Transform* content = Alive(settings.rectContent) ? settings.rectContent : nullptr;
    // A recycled cell may still be running the tweens of its former row; left alive, they would go
    // on writing scale and alpha over the values set below.
    if (content) platform::Tweens::Kill(content);
    if (Alive(settings.alphaContainer)) platform::Tweens::Kill(settings.alphaContainer);
    if (!isMotion) {
        // The final look is written out in full, since an earlier motion may have left the scale
        // or alpha part way.
        if (content) content->SetLocalScale({1, 1, 1});
        if (Alive(settings.alphaContainer)) settings.alphaContainer->SetAlpha(1);
        return;
    }
    if (content) {
        // The growth waits 0.05 s and then takes 0.385 s, ending at 0.435 s; the fade starts at
        // once and ends at 0.4 s.
        content->SetLocalScale({0, 0, 0});
        auto grow = platform::Tweens::Scale(content, 1, kAppearScaleSeconds);
        grow->SetDelay(kAppearDelay);
        grow->SetEase(platform::Ease::OutBack);
    }
    if (Alive(settings.alphaContainer)) {
        settings.alphaContainer->SetAlpha(0);
        platform::Tweens::Fade(settings.alphaContainer, 1, kAppearFadeSeconds);
    }
}

// Scale and alpha stay as they are: the next Setup sets both through ShowMotion, with or without
// motion.
void NarratorDialogue::OnHide() {
    if (Alive(settings.rectContent)) {
        platform::Tweens::Kill(static_cast<platform::Transform*>(settings.rectContent));
        settings.rectContent->gameObject().SetActive(false);
    }
    if (Alive(settings.alphaContainer)) platform::Tweens::Kill(settings.alphaContainer);
}

std::shared_ptr<platform::Component> NarratorDialogue::Clone() const {
    auto copy = std::make_shared<NarratorDialogue>();
    copy->settings = settings;
    return copy;
}

// Every pointer in Settings needs its line here; one left out would keep a clone driving the
// source's part.
void NarratorDialogue::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.rectText = Parts::MapRect(map, settings.rectText);
    settings.rectStat = Parts::MapRect(map, settings.rectStat);
    settings.rectItemRewards = Parts::MapRect(map, settings.rectItemRewards);
    settings.containerBackground = map.MapComponent(settings.containerBackground);
    settings.iconFortuneLucky = map.Map(settings.iconFortuneLucky);
    settings.descriptionText = map.MapComponent(settings.descriptionText);
    settings.statCollection = map.MapComponent(settings.statCollection);
    settings.itemCollection = map.MapComponent(settings.itemCollection);
    settings.alphaContainer = map.MapComponent(settings.alphaContainer);
}

// ---- DialogueElement ----------------------------------------------------------------------------

platform::Task<> DialogueElement::OnSetupAsync(std::shared_ptr<DialogueCellData> cell, bool isMotion,
                                               std::function<void()> onComplete,
                                               platform::CancellationToken token) {
    // A null result means the content is an actor's line, which std::get takes further down.
    auto* narratorState = std::get_if<::Game::NarratorDialogue::State>(&cell->state.content);
    if (narratorState) {
        // The view is recycled and may have shown the other kind of line before, so each branch
        // hides the part it doesn't use.
        if (Alive(settings.actorDialogue)) settings.actorDialogue->OnHide();
        if (Alive(settings.narratorDialogue)) {
            settings.narratorDialogue->gameObject().SetActive(true);
            settings.narratorDialogue->Setup(*narratorState, platform::AsRect(&gameObject())->rect().width,
                                             isMotion);
            // The height is kept in the row's data and not in the view, so it outlasts the view's
            // reuse for another row.
            cell->cellSize = settings.narratorDialogue->CellSize();
        }
        if (Alive(settings.layoutElement)) settings.layoutElement->SetMinHeight(cell->cellSize);
        // A narrator line is whole the moment its cell is built.
        if (onComplete) onComplete();
        co_return;
    }
    // This reference points into `cell`; the coroutine holds its own shared pointer, so the state
    // outlives the awaits even if Dispose clears the rows meanwhile.
    const auto& actor = std::get<::Game::ActorDialogue::State>(cell->state.content);
    if (Alive(settings.narratorDialogue)) settings.narratorDialogue->OnHide();
    // Without an actor part there is nothing to reveal, yet completion is still reported;
    // otherwise OnShowAsync would wait on this row until cancelled.
    if (!Alive(settings.actorDialogue)) {
        if (onComplete) onComplete();
        co_return;
    }
    settings.actorDialogue->gameObject().SetActive(true);
    co_await settings.actorDialogue->SetupAsync(
        Widgets::ActorDialogue::State(actor.actor, actor.localizeKey, actor.forceContainerHeight), token);
    // Read after the awaited set-up and stored before the reveal starts, so the row has its full
    // height while the line is still appearing.
    cell->cellSize = settings.actorDialogue->CellSize() + Widgets::ActorDialogue::kCellPadding;
    if (Alive(settings.layoutElement)) settings.layoutElement->SetMinHeight(cell->cellSize);
    co_await settings.actorDialogue->ShowMotionAsync(isMotion, 0, token);
    // Not reached if an await above throws; the guard in GetCellView then decides whether the wait
    // ends.
    if (onComplete) onComplete();
}

// Concerns actor lines alone: a narrator line has already reported completion within its set-up.
void DialogueElement::OnShowImmediate() {
    if (Alive(settings.actorDialogue) && settings.actorDialogue->gameObject().activeSelf())
        settings.actorDialogue->SkipDialog();
}

std::shared_ptr<platform::Component> DialogueElement::Clone() const {
    auto copy = std::make_shared<DialogueElement>();
    CopyCellViewTo(*copy);
    copy->settings = settings;
    return copy;
}

void DialogueElement::RemapReferences(const platform::CloneMap& map) {
    settings.layoutElement = map.MapComponent(settings.layoutElement);
    settings.narratorDialogue = map.MapComponent(settings.narratorDialogue);
    settings.actorDialogue = map.MapComponent(settings.actorDialogue);
}

// ---- ContainerDialogue --------------------------------------------------------------------------

void ContainerDialogue::Initialize() {
    // With -1 the first SetupTitle finds no label to send away and steps on to label 0.
    currentIndexTitle_ = -1;
    if (Alive(settings.scroller)) settings.scroller->Delegate = this;
    for (platform::Text* label : settings.titles) SetActive(label, false);
}

void ContainerDialogue::SetupTitle() {
    const int labels = static_cast<int>(settings.titles.size());
    if (labels == 0) return;
    if (currentIndexTitle_ >= 0 && currentIndexTitle_ < labels) {
        platform::Text* leaving = settings.titles[currentIndexTitle_];
        if (Alive(leaving)) {
            auto* rect = platform::AsRect(&leaving->gameObject());
            platform::Tweens::Kill(static_cast<platform::Graphic*>(leaving));
            platform::Tweens::Kill(rect);
            // Puts the label at its resting place first, in case its own entry was cut short.
            rect->SetAnchoredPosition(WaitTextPosition);
            leaving->gameObject().SetActive(true);
            platform::Tweens::ColorTo(leaving, {0, 0, 0, 0}, 1.2f);
            auto away = platform::Tweens::AnchorPos(rect, EndTextPosition, 1.0f);
            away->SetEase(platform::Ease::OutFlash);
            away->OnComplete([leaving] { leaving->gameObject().SetActive(false); });
        }
    }
    // Two labels take turns as 0, 1, 0; a single label is both the leaving and the entering one.
    currentIndexTitle_ = (currentIndexTitle_ + 1) % labels;
    platform::Text* entering = settings.titles[currentIndexTitle_];
    if (!Alive(entering)) return;
    auto* rect = platform::AsRect(&entering->gameObject());
    entering->SetText(StageEventRules::Title(state_.stageEventType, state_.stage));
    // The entering label may still be leaving from an earlier turn, and with one label it surely
    // is. These kills stop that departure, whose end would switch the label off.
    platform::Tweens::Kill(static_cast<platform::Graphic*>(entering));
    platform::Tweens::Kill(rect);
    entering->SetColor({0, 0, 0, 0});
    rect->SetAnchoredPosition(StartTextPosition);
    entering->gameObject().SetActive(true);
    platform::Tweens::ColorTo(entering, Widgets::ColorUtils::ColorToggleByActive().at(true), 0.5f);
    platform::Tweens::AnchorPos(rect, WaitTextPosition, 0.6f)->SetEase(platform::Ease::OutQuint);
}

void ContainerDialogue::Setup(State state) {
    state_ = std::move(state);
    // Motion stays off until OnShowAsync. A reload before then builds the new row plainly and
    // doesn't mark it in motions_, so its entry can still play later.
    isCanShowMotion_ = false;
    CurrentDialogState = CurrentState::Waiting;
    // The header goes in ahead of its line: with 4 rows present it becomes row 4 and the line row
    // 5.
    if (state_.isNextDay)
        dataState_.push_back(
            std::make_shared<NextDayHeaderState>(StageEventRules::TitleHistory(state_.stage)));
    dataState_.push_back(std::make_shared<DialogueCellData>(state_.dialogue));
}

platform::Task<> ContainerDialogue::OnShowAsync(platform::CancellationToken token) {
    // Either the caller's token or this component's destruction ends the waits below.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    const platform::CancellationToken t = linked.Token();
    // Has to come before Reload: a narrator line can complete while its cell is being built, and
    // setting Running afterwards would overwrite that Done and leave the wait hanging.
    CurrentDialogState = CurrentState::Running;
    if (state_.isNextDay) SetupTitle();
    isCanShowMotion_ = true;
    Reload();
    co_await platform::NextFrame(t);
    // Cells are measured as they are built, so the offsets are worked out again a frame later,
    // before the jump to the last row relies on them.
    if (Alive(settings.scroller)) settings.scroller->RecalculateOffsets();
    co_await platform::NextFrame(t);
    if (Alive(settings.scroller) && !dataState_.empty())
        settings.scroller->JumpToDataIndex(static_cast<int>(dataState_.size()) - 1, 0, 0, true,
                                           platform::Ease::OutQuad, 0.35f);
    co_await platform::WaitUntil([this] { return CurrentDialogState == CurrentState::Done; }, t);
}

// Cancelling OnShowAsync's token ends the wait but not the row's reveal, which runs on lifetime_;
// this call skips the reveal. The pointer is then cleared, so a second call does nothing.
void ContainerDialogue::OnShowImmediate() {
    if (currentDialogue_ && Alive(currentDialogue_)) currentDialogue_->OnShowImmediate();
    currentDialogue_ = nullptr;
}

void ContainerDialogue::InsertDialogue(const std::vector<Gameplay::StageEvents::DialogueState>& states) {
    // Starting at -1 gives stage 0 a header too. Stages 0, 0, 1 become header, line, line, header,
    // line.
    int previous = -1;
    for (const auto& s : states) {
        if (previous < s.stage) {
            // The size before the push is the index the row is about to get. Marking it here makes
            // GetCellView treat the row as already animated.
            motions_.insert(static_cast<int>(dataState_.size()));
            dataState_.push_back(
                std::make_shared<NextDayHeaderState>(StageEventRules::Title(s.type, s.stage)));
        }
        motions_.insert(static_cast<int>(dataState_.size()));
        dataState_.push_back(std::make_shared<DialogueCellData>(
            Gameplay::StageEvents::DialogueSystem::Dialog::Parse::GetDialogStageEvent(s)));
        previous = s.stage;
    }
    // The first reload builds and measures the cells; the second places them by those heights.
    Reload();
    Reload();
}

void ContainerDialogue::Dispose() {
    platform::Console::Log("Disposing dialogue");
    // motions_ holds row indices, so it must be emptied together with the rows; stale entries
    // would rob new rows at the same indices of their motion.
    motions_.clear();
    dataState_.clear();
    currentDialogue_ = nullptr;
}

void ContainerDialogue::Reload() {
    if (Alive(settings.scroller)) settings.scroller->ReloadData(1);
}

int ContainerDialogue::GetNumberOfCells(platform::VirtualList&) {
    return static_cast<int>(dataState_.size());
}

float ContainerDialogue::GetCellViewSize(platform::VirtualList&, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(dataState_.size())) {
        platform::Console::Error("Out of range");
        return 0;
    }
    // A dialogue row answers 0 until a view has been built for it and has stored its height.
    return dataState_[dataIndex]->CellSize();
}

platform::VirtualListCellView* ContainerDialogue::GetCellView(platform::VirtualList& list, int dataIndex,
                                                              int) {
    auto& data = dataState_.at(dataIndex);
    // Whatever isn't a header is cast to DialogueCellData below without a check, so a new kind of
    // row needs its own branch here.
    if (auto* header = dynamic_cast<NextDayHeaderState*>(data.get())) {
        motions_.insert(dataIndex);
        auto* view = static_cast<NextDayHeader*>(list.GetCellView(settings.nextDayHeaderPrefab));
        view->Setup(*header);
        list.OverwriteCellViewSize(dataIndex, header->CellSize());
        return view;
    }
    auto cell = std::static_pointer_cast<DialogueCellData>(data);
    auto* view = static_cast<DialogueElement*>(list.GetCellView(settings.cellDialoguePrefab));
    // The insert succeeds once per index, so a row scrolled away and back doesn't animate again.
    // While motion is off, the insert isn't evaluated and the index stays unmarked.
    const bool isMotion = isCanShowMotion_ && motions_.insert(dataIndex).second;
    const bool last = dataIndex + 1 == static_cast<int>(dataState_.size());
    std::function<void()> onComplete;
    // Just the last row gets the callback, so an older row scrolling into view can't end the wait.
    if (last) onComplete = [this] { OnCompleteCallback(); };
    auto setup = view->OnSetupAsync(cell, isMotion, std::move(onComplete), lifetime_.Token());
    if (last) currentDialogue_ = view;
    // A last cell whose set-up faults still ends the wait, so the day cannot hang on it.
    auto guarded = [](platform::Task<> task, ContainerDialogue* self, bool isLast) -> platform::Task<> {
        // The container and the flag come in as parameters, not captures: they are copied into the
        // coroutine's frame, while captures would vanish with the lambda when GetCellView returns.
        try {
            co_await std::move(task);
        } catch (const platform::Exception& e) {
            // A cancellation of lifetime_ means the container is being destroyed, so its state is
            // left alone. Both handlers rethrow so that LogFailures still receives the error.
            if (isLast && !e.IsCancellation()) self->OnCompleteCallback();
            throw;
        } catch (...) {
            if (isLast) self->OnCompleteCallback();
            throw;
        }
    };
    platform::LogFailures(guarded(std::move(setup), this, last)).Forget();
    // Passes on the height known by now; an actor line has stored its own only once its awaited
    // set-up is through.
    list.OverwriteCellViewSize(dataIndex, cell->CellSize());
    return view;
}

void ContainerDialogue::OnDestroy() {
    // Ends OnShowAsync's wait and cancels the token given to row set-ups, which hold a pointer to
    // this container.
    lifetime_.Cancel();
}

std::shared_ptr<platform::Component> ContainerDialogue::Clone() const {
    auto copy = std::make_shared<ContainerDialogue>();
    // Only the settings are carried over: a clone starts with no rows, no current title and its
    // own lifetime source.
    copy->settings = settings;
    return copy;
}

void ContainerDialogue::RemapReferences(const platform::CloneMap& map) {
    settings.cellDialoguePrefab = map.MapComponent(settings.cellDialoguePrefab);
    settings.nextDayHeaderPrefab = map.MapComponent(settings.nextDayHeaderPrefab);
    settings.scroller = map.MapComponent(settings.scroller);
    // Taken by reference, so the entries in the vector themselves are replaced.
    for (auto*& label : settings.titles) label = map.MapComponent(label);
}

}  // namespace Game::RunUI
