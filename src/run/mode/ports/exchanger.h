#pragma once

#include <cstdint>
#include <vector>

#include "config/tables/meta/goods.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// A store that trades its goods for what the player gives.
template <class T>
class IExchanger {
public:
    virtual ~IExchanger() = default;
    virtual const std::vector<Goods<T>>& goods() const = 0;
    virtual bool IsExchangeable(int32_t index) const = 0;
    virtual platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                                  platform::CancellationToken token) = 0;
};

// The alchemist's store: recipes as goods, and the merge popup of one.
class IMergeIngredientController : public IExchanger<Config::AlchemistRecord> {
public:
    virtual void SelectItemToExchange(int32_t index) = 0;
};

}  // namespace Game
