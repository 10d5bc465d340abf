#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/entities/item_entity.h"
#include "run/entities/selection/selector_async.h"
#include "run/entities/stage_events/choice_index.h"
#include "run/stage_event_presenter.h"

namespace Game::Gameplay::StageEvents {

// A presenter that writes each dialogue step to the log instead of showing it, answered by calls
// of Choose / ChooseItem. It keeps only the last offered selector, and answering does not clear it.
class DebuggingStageEventPresenter : public IStageEventPresenter {
public:
    platform::Task<> ShowDialogueAsync(const DialogueState& state,
                                       platform::CancellationToken cancellationToken) override;
    void ShowItemSelector(IItemSelectorAsync* itemSelectorAsync,
                          std::vector<std::shared_ptr<ItemEntity>> items);
    void ShowPerkSelector(std::vector<std::string> perkIndices, ISelectorAsync<int32_t>* selectorAsync);

    // Sends the index to the choice selector, then to the perk selector; neither call is awaited.
    void Choose(int32_t index);
    // Sends the item at `index` to the item selector; an index off the list is logged and sends nothing.
    void ChooseItem(int32_t index);
    void SetDay(int32_t stage, StageEventType eventType);
    platform::Task<> WaitForNextDayAsync(platform::CancellationToken cancellationToken);

    // The text a step is logged as, one entry per line.
    static std::vector<std::string> LogLines(const DialogueState& state);

private:
    ISelectorAsync<ChoiceIndex>* _choiceSelector = nullptr;
    IItemSelectorAsync* _itemSelector = nullptr;
    std::vector<std::shared_ptr<ItemEntity>> _items;
    ISelectorAsync<int32_t>* _perkSelector = nullptr;
    std::vector<std::string> _perkIndices;
};

}  // namespace Game::Gameplay::StageEvents
