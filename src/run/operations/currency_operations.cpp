/*
 * Applies a list of signed currency changes to the hero's inventory in two passes. The first pass
 * rejects the whole list if one id is no currency. The second changes each amount, records a clip
 * of the new total and leaves a passive trigger with the change. The argument checks therefore
 * throw before inventory, clips or triggers are touched.
 */
#include "run/operations/currency_operations.h"

#include <string>

#include "platform/exception.h"
#include "run/entities/inventory.h"
#include "run/operations/operation_helpers.h"

namespace Game::Gameplay::Operations {
namespace {

bool IsCurrency(const Resource& resource) {
    if (resource.id.empty()) return false;
    const int32_t main = resource.id.MainId();
    return main == static_cast<int32_t>(CurrencyType::Coin) ||
           main == static_cast<int32_t>(CurrencyType::CraftGem) ||
           main == static_cast<int32_t>(CurrencyType::PerkGem);
}

}  // namespace

bool CurrencyOperations::UpdateQuantity(BaseGameplayModeData& data, const std::vector<Resource>& currencies,
                                        const EventContext& context) {
    if (currencies.empty()) return false;
    if (!data.player) platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player.");
    // All checked first: an unknown key would enter the saved inventory.
    for (const auto& resource : currencies)
        if (!IsCurrency(resource))
            platform::Throw(platform::ExceptionKind::Argument,
                            "Resource id " + resource.id.ToString() + " names no run currency.");
    Inventory& inventory = data.player->Inventory();
    const bool isAutoHide = data.combatData != nullptr;
    for (size_t i = 0; i < currencies.size(); ++i) {
        const auto type = static_cast<CurrencyType>(currencies[i].id.MainId());
        const int32_t amount = currencies[i].amount;
        inventory.AddCurrency(type, amount);
        // The amount is read back after the addition, so the clip carries the total and the
        // trigger the change: holding 1 CraftGem and adding -2 shows -1 and announces -2.
        auto clip = data.animationClipFactory().UpdateCurrencyQuantity(
            type, inventory.GetCurrencyAmount(type), isAutoHide, context);
        // Three resources give one append and two joins, so they play together.
        if (i == 0)
            data.triggerScope->current().AppendAnimationClip(clip);
        else
            data.triggerScope->current().JoinAnimationClip(clip);
        EventContext changed = Detail::WithType(context, EventType::CurrencyChanged);
        changed.CurrencyChanged = {type, amount};
        data.AddPassiveTrigger(changed);
    }
    return true;
}

}  // namespace Game::Gameplay::Operations
