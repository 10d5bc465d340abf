/*
 * Logs dialogue steps and passes answers given by index to whichever selector was offered last.
 * Each method that offers something sets its own selector and clears the other two along with
 * their lists, so an answer cannot reach a selector from an earlier step. The selectors are plain
 * pointers that this class does not own, so they must stay alive for as long as they can be
 * answered.
 */
#include "stage_events/dialogue/debugging_stage_event_presenter.h"

#include <utility>

#include "platform/console.h"
#include "platform/tasks/detached.h"

namespace Game::Gameplay::StageEvents {

std::vector<std::string> DebuggingStageEventPresenter::LogLines(const DialogueState& state) {
    std::vector<std::string> lines{"Description " + state.description};
    for (const auto& choice : state.choices) lines.push_back("Choice " + choice.ToString());
    // Each row becomes one line with its tokens in brackets: tokens that print as A and B give
    // "Outcome [A] [B]".
    for (const auto& row : state.outcome) {
        std::string text;
        for (const Token& token : row) {
            if (!text.empty()) text += ' ';
            text += "[" + token.ToString() + "]";
        }
        lines.push_back("Outcome " + text);
    }
    return lines;
}

platform::Task<> DebuggingStageEventPresenter::ShowDialogueAsync(const DialogueState& state,
                                                                 platform::CancellationToken) {
    _choiceSelector = state.choiceSelector;
    _itemSelector = nullptr;
    _items.clear();
    _perkSelector = nullptr;
    _perkIndices.clear();
    for (const auto& line : LogLines(state)) platform::Console::Log(line);
    // The task is already complete on return, so a caller awaiting it goes on without waiting for
    // an answer.
    return platform::CompletedTask();
}

void DebuggingStageEventPresenter::ShowItemSelector(IItemSelectorAsync* itemSelectorAsync,
                                                    std::vector<std::shared_ptr<ItemEntity>> items) {
    _itemSelector = itemSelectorAsync;
    _items = std::move(items);
    _choiceSelector = nullptr;
    _perkSelector = nullptr;
    _perkIndices.clear();
}

void DebuggingStageEventPresenter::ShowPerkSelector(std::vector<std::string> perkIndices,
                                                    ISelectorAsync<int32_t>* selectorAsync) {
    _perkIndices = std::move(perkIndices);
    _perkSelector = selectorAsync;
    _choiceSelector = nullptr;
    _itemSelector = nullptr;
    _items.clear();
}

void DebuggingStageEventPresenter::Choose(int32_t index) {
    // The pointer is copied into a local because answering may offer the next step, which
    // overwrites the member.
    if (auto* selector = _choiceSelector)
        platform::StartLoggingFailures([selector, index] {
            return selector->SelectAsync(std::vector<ChoiceIndex>{ChoiceIndex(index)}, {});
        });
    if (auto* selector = _perkSelector)
        platform::StartLoggingFailures(
            [selector, index] { return selector->SelectAsync(std::vector<int32_t>{index}, {}); });
}

void DebuggingStageEventPresenter::ChooseItem(int32_t index) {
    // With no items on offer the call does nothing and logs nothing.
    if (!_itemSelector || _items.empty()) return;
    // With three items, 0 to 2 pass, while -1 and 3 are logged. The sign is tested before the cast
    // to an unsigned size.
    if (index < 0 || static_cast<size_t>(index) >= _items.size()) {
        platform::Console::Error("Index: " + std::to_string(index) + " out of range");
        return;
    }
    auto* selector = _itemSelector;
    // This shared copy keeps the item alive even if the selection replaces the list.
    auto item = _items[static_cast<size_t>(index)];
    platform::StartLoggingFailures([selector, item] {
        return selector->SelectAsync(std::vector<std::shared_ptr<ItemEntity>>{item}, {});
    });
}

void DebuggingStageEventPresenter::SetDay(int32_t stage, StageEventType) {
    platform::Console::Log("Set Day " + std::to_string(stage));
}

platform::Task<> DebuggingStageEventPresenter::WaitForNextDayAsync(platform::CancellationToken) {
    platform::Console::Log("WaitForNextDay");
    return platform::CompletedTask();
}

}  // namespace Game::Gameplay::StageEvents
