/*
 * Builds the player with its own damage modifiers and lets it check and pay costs. Spend first
 * turns away kinds that cannot be paid, then asks CanAfford, and only then changes the inventory
 * or stats, so a refused cost leaves both as they were.
 */
#include "run/entities/player_entity.h"

#include "platform/exception.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"

namespace Game {

int32_t ClawManager::GetNextClawId() {
    // Calling front() on an empty deque is undefined behaviour, so the check has to come first.
    if (ClawIndices.empty()) platform::Throw(platform::ExceptionKind::InvalidOperation, "Queue empty.");
    const int32_t id = ClawIndices.front();
    ClawIndices.pop_front();
    return id;
}

PlayerEntity::PlayerEntity()
    : Entity(EntityId::Empty, Id(), EntityType::Player),
      spellManager_(std::make_unique<Game::SpellManager>()) {
    AddOwnModifiers();
}

// A null spell manager is replaced by a new one, which lets the SpellManager accessor dereference
// without a check.
PlayerEntity::PlayerEntity(EntityId guid_, Id configId_, Categories itemCategories_,
                           Categories perkCategories_, std::vector<int32_t> recipeIndices_,
                           std::unique_ptr<Game::SpellManager> spellManager)
    : Entity(guid_, std::move(configId_), EntityType::Player),
      itemCategories(itemCategories_),
      perkCategories(perkCategories_),
      recipeIndices(std::move(recipeIndices_)),
      spellManager_(spellManager ? std::move(spellManager) : std::make_unique<Game::SpellManager>()) {
    AddOwnModifiers();
}

// Both constructors call this. The two modifiers share the key "self" and so need different
// priorities, as the chain refuses a second one with the same key and priority.
void PlayerEntity::AddOwnModifiers() {
    OutputDamageManager().AddDamageModifier(std::make_shared<OwnerTriggerCriticalChanceModifier>(), "self");
    OutputDamageManager().AddDamageModifier(std::make_shared<OwnerDealCriticalDamageModifier>(), "self");
}

std::vector<EntityId> PlayerEntity::ItemsWithConfig(const Id& configId_) const {
    std::vector<EntityId> ids;
    for (const auto& item : Inventory().Items())
        if (item->configId == configId_) ids.push_back(item->guid);
    return ids;
}

bool PlayerEntity::CanAfford(const Resource& resource) {
    if (resource.id.empty()) return false;
    switch (resource.type) {
        case ResourceType::GameCurrency: {
            const auto currency = static_cast<CurrencyType>(resource.id.MainId());
            // Debt counts as spendable: with 5 held and a debt limit of 10, a cost of 15 passes
            // and 16 does not.
            return Inventory().GetCurrencyAmount(currency) + Inventory().GetMaxDebt(currency) >=
                   resource.amount;
        }
        case ResourceType::Stat:
            return StatManager().GetStatValue(static_cast<StatType>(resource.id.MainId())) >=
                   static_cast<float>(resource.amount);
        case ResourceType::ItemWithConfigId:
            return static_cast<int32_t>(ItemsWithConfig(resource.id).size()) >= resource.amount;
        case ResourceType::ItemWithGuid:
            // A guid names a single item, so the amount is not looked at.
            return !Inventory().GetItem(EntityId(resource.id.MainId())).IsErr();
        case ResourceType::ItemFromRarity: {
            // Counts items of the given rarity or higher; items without a configuration record are
            // left out.
            int32_t count = 0;
            for (const auto& item : Inventory().Items())
                if (item->Config() && static_cast<int32_t>(item->Config()->rarity) >= resource.id.MainId())
                    ++count;
            return count >= resource.amount;
        }
        default:
            return false;
    }
}

Quendar::Core::Result<> PlayerEntity::Spend(const Resource& resource) {
    using R = Quendar::Core::Result<>;
    // Runs before the affordability check so that rarity costs, which CanAfford may accept, are
    // still refused with their own message.
    switch (resource.type) {
        case ResourceType::GameCurrency:
        case ResourceType::Stat:
        case ResourceType::ItemWithConfigId:
        case ResourceType::ItemWithGuid:
            break;
        case ResourceType::ItemFromRarity:
            return R::Err("Cannot spend items by rarity");
        default:
            return R::Err("Cannot spend a resource of type " + platform::EnumName(resource.type));
    }
    // Also guards the item loop below: having at least amount matching items keeps its index in
    // range.
    if (!CanAfford(resource)) return R::Err("Cannot afford");
    switch (resource.type) {
        case ResourceType::GameCurrency:
            Inventory().AddCurrency(static_cast<CurrencyType>(resource.id.MainId()), -resource.amount);
            break;
        case ResourceType::Stat:
            StatManager().UpdateStat({static_cast<StatType>(resource.id.MainId()),
                                      -static_cast<float>(resource.amount), EventContext::Empty});
            break;
        case ResourceType::ItemWithConfigId: {
            // The ids are collected before anything is removed, so the loop does not walk the item
            // list while it shrinks. With more matches than needed, the first ones in inventory
            // order go.
            auto ids = ItemsWithConfig(resource.id);
            for (int32_t i = 0; i < resource.amount; ++i)
                Inventory().RemoveItemWithGuid(ids[static_cast<size_t>(i)]);
            break;
        }
        case ResourceType::ItemWithGuid:
            Inventory().RemoveItemWithGuid(EntityId(resource.id.MainId()));
            break;
        default:
            break;
    }
    return R::Ok();
}

}  // namespace Game
