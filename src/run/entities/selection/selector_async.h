#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

class ItemEntity;

// How a popup hands the player's choice back to the rule code that opened it: called once the
// player confirms, with the chosen options.
template <class T>
class ISelectorAsync {
public:
    virtual ~ISelectorAsync() = default;
    // How many options the player picks.
    virtual int32_t Quantity() const { return 1; }
    virtual bool IsSelectable() const { return false; }
    virtual platform::Task<> SelectAsync(const std::vector<T>& options,
                                         platform::CancellationToken cancellation) = 0;
};

// The item form of the selector.
class IItemSelectorAsync : public ISelectorAsync<std::shared_ptr<ItemEntity>> {};

}  // namespace Game
