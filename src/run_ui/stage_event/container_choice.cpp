#include "run_ui/stage_event/container_choice.h"

#include <string>
#include <utility>

#include "navigation/view/view_index.h"

#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/stage_event/stage_event_parts.h"
#include "run_ui/stage_event/stage_event_rules.h"
#include "stage_events/dialogue/dialogue_system.h"

namespace Game::RunUI {

using Parts::Alive;
using Parts::SetActive;

using Gameplay::StageEvents::ChoiceIndex;
using Gameplay::StageEvents::DialogueChoiceType;

namespace {
bool Blocks(DialogTag tag) {
    return platform::EnumHasFlag(tag, DialogTag::ChoiceWithBlock);
}
}  // namespace

// ---- ChoiceElement ------------------------------------------------------------------------------

void ChoiceElement::Initialize() {
    if (Alive(settings.backgroundChoice) && !baseColour_) baseColour_ = settings.backgroundChoice->color();
    if (!Alive(settings.btnOnClick)) return;
    settings.btnOnClick->onClick.RemoveListener(this);
    settings.btnOnClick->onClick.AddListener(this, [this] { OnClickChoice(); });
}

std::string ChoiceElement::StatLines(const std::vector<::Game::ChoiceStatElement::State>& stats) {
    using Tag = Gameplay::StageEvents::DialogueSystem::Outcome::Factory::StatTagCustom;
    std::string lines;
    for (const auto& stat : stats) {
        std::string line;
        if (stat.statTagCustom & Tag::IncreaseArrowIcon) line += "\u25B2 ";
        if (stat.statTagCustom & Tag::DecreaseArrowIcon) line += "\u25BC ";
        line += stat.text;
        if (stat.statTagCustom & Tag::GreenValueColor) line = "<color=#2E7D32>" + line + "</color>";
        if (stat.statTagCustom & Tag::RedValueColor) line = "<color=#B03A2E>" + line + "</color>";
        lines += (lines.empty() ? "" : "\n") + line;
    }
    return lines;
}

void ChoiceElement::Setup(const State& state) {
    state_ = state;
    if (Alive(settings.titleText)) settings.titleText->SetText(state.Title());
    const bool leave = state.choiceType == DialogueChoiceType::Leave;
    // What an option brings (its stat rows, coloured and with their arrows) shows where a leave
    // button shows its description.
    const std::string stats = leave ? std::string() : StatLines(state.stats);
    if (Alive(settings.desText)) {
        settings.desText->SetText(leave ? state.Description() : stats);
        SetActive(settings.desText, leave || !stats.empty());
    }
    const bool blocked = Blocks(state.dialogTag);
    SetDarken(blocked);
    SetHeld(blocked);
}

void ChoiceElement::SetDarken(bool darken) {
    darken_ = darken ? kDarkenIntensity : 0;
    if (Alive(settings.backgroundChoice)) {
        // Darkened from the art's own colour, which stays as it was laid out.
        const platform::Color base = baseColour_.value_or(settings.backgroundChoice->color());
        const float v = 1 - darken_;
        settings.backgroundChoice->SetColor({base.r * v, base.g * v, base.b * v, base.a});
    }
}

void ChoiceElement::SetHeld(bool held) {
    if (!Alive(settings.rectContent)) return;
    const float s = held ? kHeldScale : 1;
    settings.rectContent->SetLocalScale({s, s, 1});
}

void ChoiceElement::TryUnlockChoice() {
    if (!Blocks(state_.dialogTag)) return;
    SetDarken(false);
    SetHeld(false);
}

void ChoiceElement::OnClickChoice() {
    if (state_.selector) {
        std::vector<ChoiceIndex> chosen{ChoiceIndex(state_.index)};
        platform::LogFailures(state_.selector->SelectAsync(chosen, {})).Forget();
    }
    if (onChosen) onChosen();
}

platform::Vector2 ChoiceElement::CursorPosition() const {
    const platform::Vector3 p =
        Alive(settings.rectContent) ? settings.rectContent->position() : transform().position();
    return {p.x, p.y + StageEventRules::kCursorRaise};
}

std::shared_ptr<platform::Component> ChoiceElement::Clone() const {
    auto copy = std::make_shared<ChoiceElement>();
    copy->settings = settings;
    return copy;
}

void ChoiceElement::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.btnOnClick = map.MapComponent(settings.btnOnClick);
    settings.backgroundChoice = map.MapComponent(settings.backgroundChoice);
    settings.titleText = map.MapComponent(settings.titleText);
    settings.desText = map.MapComponent(settings.desText);
}

// ---- ChoiceCollection ---------------------------------------------------------------------------

void ChoiceCollection::Initialize() {
    for (ChoiceElement* e : settings.elements)
        if (Alive(e)) e->Initialize();
    HideImmediate();
}

void ChoiceCollection::Setup(const ContainerChoiceState& state) {
    state_ = state;
    if (Alive(settings.alphaContent)) settings.alphaContent->SetAlpha(0);
    if (Alive(settings.rectContent)) {
        settings.rectContent->SetAnchoredPosition(kInitMotionPosition);
        settings.rectContent->gameObject().SetActive(true);
    }
    const int n = static_cast<int>(state.items.size());
    for (int i = 0; i < static_cast<int>(settings.elements.size()); ++i) {
        ChoiceElement* e = settings.elements[i];
        if (!Alive(e)) continue;
        e->gameObject().SetActive(i < n);
        if (i >= n) continue;
        platform::AsRect(&e->gameObject())->SetAnchoredPosition({StageEventRules::ChoiceButtonX(n, i), 0});
        e->Setup(state.items[i]);
    }
}

void ChoiceCollection::ShowImmediate() {
    if (Alive(settings.alphaContent)) settings.alphaContent->SetAlpha(1);
    if (Alive(settings.rectContent)) settings.rectContent->SetAnchoredPosition({0, 0});
}

void ChoiceCollection::HideImmediate() {
    SetActive(settings.rectContent, false);
    for (ChoiceElement* e : settings.elements) SetActive(e, false);
}

void ChoiceCollection::UnlockChoice() {
    for (ChoiceElement* e : settings.elements)
        if (Alive(e)) e->TryUnlockChoice();
}

std::vector<platform::Vector2> ChoiceCollection::GetElementCursorPositions() const {
    std::vector<platform::Vector2> positions;
    for (size_t i = 0; i < state_.items.size() && i < settings.elements.size(); ++i)
        if (Alive(settings.elements[i])) positions.push_back(settings.elements[i]->CursorPosition());
    return positions;
}

std::shared_ptr<platform::Component> ChoiceCollection::Clone() const {
    auto copy = std::make_shared<ChoiceCollection>();
    copy->settings = settings;
    return copy;
}

void ChoiceCollection::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    for (auto*& e : settings.elements) e = map.MapComponent(e);
}

// ---- ContainerChoice ----------------------------------------------------------------------------

void ContainerChoice::Initialize() {
    currentChoice_ = -1;
    for (ChoiceCollection* row : settings.choiceCollections) {
        if (!Alive(row)) continue;
        row->Initialize();
        for (ChoiceElement* e : row->settings.elements)
            if (Alive(e)) e->onChosen = [this] { OnChosen(); };
    }
}

void ContainerChoice::Setup(ContainerChoiceState state) {
    // The old row's pointers go with it.
    if (cursorHandle_ != 0) ToggleCursor(false);
    state_ = std::move(state);
    blocked_ = Blocks(state_.dialogTag);
    SetInteractable(false);
    const int rows = static_cast<int>(settings.choiceCollections.size());
    const int old = currentChoice_;
    currentChoice_ = rows == 0 ? -1 : (currentChoice_ + 1) % rows;
    if (old >= 0 && old < rows && old != currentChoice_ && Alive(settings.choiceCollections[old]))
        settings.choiceCollections[old]->HideImmediate();
    if (!state_.items.empty())
        if (ChoiceCollection* row = CurrentRow()) row->Setup(state_);
}

platform::Task<> ContainerChoice::OnShowAsync(platform::CancellationToken) {
    if (ChoiceCollection* row = CurrentRow(); row && !state_.items.empty()) row->ShowImmediate();
    if (blocked_) {
        platform::Console::Warning("Waiting unblock choice");
    } else {
        SetInteractable(true);
    }
    co_return;
}

void ContainerChoice::OnShowImmediate() {
    if (ChoiceCollection* row = CurrentRow(); row && !state_.items.empty()) row->ShowImmediate();
    // A held row stays off until the stage event releases it.
    if (!blocked_) SetInteractable(true);
}

void ContainerChoice::UnblockChoice() {
    if (!Blocks(state_.dialogTag)) {
        platform::Console::Log("Choice not blocked");
        return;
    }
    blocked_ = false;
    if (ChoiceCollection* row = CurrentRow()) {
        SetInteractable(true);
        row->UnlockChoice();
    }
}

void ContainerChoice::SetInteractable(bool interactable) {
    if (Alive(settings.alphaContainer)) settings.alphaContainer->SetInteractable(interactable);
}

bool ContainerChoice::Interactable() const {
    return Alive(settings.alphaContainer) && settings.alphaContainer->interactable();
}

void ContainerChoice::ToggleCursor(bool active) {
    auto* cursors = Tutorial::CursorController::Instance();
    if (cursorHandle_ != 0)
        platform::LogFailures(cursors->DisposeAsync(std::exchange(cursorHandle_, 0))).Forget();
    if (!active) return;
    ChoiceCollection* row = CurrentRow();
    if (!row || state_.items.empty()) return;
    Tutorial::CursorController::State set(Navigation::View::ViewIndex::StageEvent,
                                          row->GetElementCursorPositions(), 0);
    [](ContainerChoice* self, Tutorial::CursorController* controller,
       Tutorial::CursorController::State s) -> platform::Task<> {
        self->cursorHandle_ = co_await controller->RunAsync(std::move(s));
    }(this, cursors, std::move(set))
                                                   .Forget();
}

void ContainerChoice::OnChosen() {
    SetInteractable(false);
}

ChoiceCollection* ContainerChoice::CurrentRow() const {
    if (currentChoice_ < 0 || currentChoice_ >= static_cast<int>(settings.choiceCollections.size()))
        return nullptr;
    ChoiceCollection* row = settings.choiceCollections[currentChoice_];
    return Alive(row) ? row : nullptr;
}

std::shared_ptr<platform::Component> ContainerChoice::Clone() const {
    auto copy = std::make_shared<ContainerChoice>();
    copy->settings = settings;
    return copy;
}

void ContainerChoice::RemapReferences(const platform::CloneMap& map) {
    settings.alphaContainer = map.MapComponent(settings.alphaContainer);
    for (auto*& row : settings.choiceCollections) row = map.MapComponent(row);
}

}  // namespace Game::RunUI
