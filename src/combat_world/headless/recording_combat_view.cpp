/*
 * Answers the combat screen's calls by logging them, while the item and token queues keep enough
 * state to tell what would be shown. The screen and its parts write to one log, so their lines
 * interleave in call order. Only a push into the item queue waits for frames, as many as
 * pushFrames says.
 */
#include "combat_world/headless/recording_combat_view.h"

#include <string>

#include "platform/scene/game_object.h"

namespace Game::Headless {

// The parts hold references to *log_, so the log must not be null. pushFrames is handed over by
// reference as well, not as a number.
RecordingCombatView::RecordingCombatView(CallLogPtr log)
    : log_(std::move(log)),
      itemQueue_(*log_, pushFrames),
      tokenQueue_(*log_),
      itemPortal_(*log_, "ItemPortal"),
      tokenPortal_(*log_, "TokenPortal") {}

platform::Task<Quendar::Core::Result<>> RecordingCombatView::InitializeAsync(platform::CancellationToken) {
    log_->Add("CombatView.InitializeAsync");
    co_return initializeResult;
}

platform::Task<> RecordingCombatView::SetupAsync(const CombatViewState&, platform::CancellationToken) {
    log_->Add("CombatView.SetupAsync");
    return platform::CompletedTask();
}

platform::Task<> RecordingCombatView::ShowAsync(platform::CancellationToken) {
    log_->Add("CombatView.ShowAsync");
    return platform::CompletedTask();
}

platform::Task<> RecordingCombatView::HideAsync(platform::CancellationToken) {
    log_->Add("CombatView.HideAsync");
    gameObject().SetActive(false);
    return platform::CompletedTask();
}

void RecordingCombatView::UpdateTurn(const CombatStateData&) {
    log_->Add("CombatView.UpdateTurn");
}

// Empties both queues directly, so no "TokenQueue.Clear" line appears.
void RecordingCombatView::DisposeCombat() {
    log_->Add("CombatView.DisposeCombat");
    itemQueue_.items.clear();
    tokenQueue_.count = 0;
}

void RecordingCombatView::ActiveButton(bool active) {
    log_->Add(active ? "CombatView.ActiveButton on" : "CombatView.ActiveButton off");
}

// The item counts as shown before the wait, while "Pushed" is logged only after it, so the two
// lines bracket the push. The item must not be null.
platform::Task<> RecordingCombatView::Items::PushAsync(std::shared_ptr<ItemEntity> item,
                                                       platform::CancellationToken token) {
    log.Add("ItemQueue.PushAsync " + std::to_string(item->guid.value));
    items.push_back(item);
    co_await WaitFrames(frames, token);
    log.Add("ItemQueue.Pushed " + std::to_string(item->guid.value));
}

platform::Task<> RecordingCombatView::Items::PopAsync(platform::CancellationToken) {
    log.Add("ItemQueue.PopAsync");
    // Erasing from an empty vector is undefined, so a pop on an empty queue does nothing but log.
    if (!items.empty()) items.erase(items.begin());
    return platform::CompletedTask();
}

platform::Task<> RecordingCombatView::Tokens::PushItemAsync(int32_t configIndex,
                                                            platform::CancellationToken) {
    log.Add("TokenQueue.PushItemAsync " + std::to_string(configIndex));
    ++count;
    return platform::CompletedTask();
}

platform::Task<> RecordingCombatView::Tokens::PopAsync(platform::CancellationToken) {
    log.Add("TokenQueue.PopAsync");
    if (count > 0) --count;
    return platform::CompletedTask();
}

// Lowers the count just as PopAsync does; only the log tells a lost token from a popped one.
platform::Task<> RecordingCombatView::Tokens::LostAsync(platform::CancellationToken) {
    log.Add("TokenQueue.LostAsync");
    if (count > 0) --count;
    return platform::CompletedTask();
}

void RecordingCombatView::Tokens::Clear() {
    log.Add("TokenQueue.Clear");
    count = 0;
}

}  // namespace Game::Headless
