/*
 * Holds the player's wallet operations: reading, adding, setting and spending resources in the
 * live inventory record. The resource's type picks the store and its id the cell inside it; an
 * unfit id throws. A change goes to the record first, then to the observable counter if the type
 * has one, and then the slot is saved. Class experience is also kept outside the wallet and
 * equipment is granted outside it, both through links that may be unset. Initialize has to run
 * before the counters can follow changes. Caches also carry "newly added" marks, from which the
 * notification dot is worked out.
 */
#include "meta/economy/inventories_api.h"

#include <algorithm>
#include <string>

#include "meta/economy/counters.h"
#include "meta/links/inventories_links.h"
#include "meta/links/quest_systems.h"
#include "meta/notification/noti_system.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/reactive_property_utils.h"

namespace Game::RetentionLayer::Economy::Inventories {
namespace {

using GResources::Models::detail::Saturate;
using Noti = Notification::NotiSystem;

[[noreturn]] void OutOfRange(const std::string& message) {
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, message);
}

[[noreturn]] void NotInWallet(ResourceType type) {
    OutOfRange("Resource type " + platform::EnumName(type) + " is not held by the wallet.");
}

[[noreturn]] void IndexOutOfRange(int64_t index) {
    OutOfRange("Index " + std::to_string(index) + " is out of range.");
}

// The id's element `i`; a shorter id fails.
int32_t Element(const Id& id, size_t i) {
    if (i >= id.size()) OutOfRange("Id \"" + id.ToString() + "\" has no element " + std::to_string(i) + ".");
    return id[i];
}

// The main id as a value of E, which must be one of its values.
template <class E>
E Main(const Id& id) {
    const int32_t main = Element(id, 0);
    // Comparing with the number of entries relies on values numbered 0, 1, 2 and so on: with three
    // entries, 2 passes and 3 throws.
    if (main < 0 || static_cast<size_t>(main) >= platform::EnumEntries<E>().size()) IndexOutOfRange(main);
    return static_cast<E>(main);
}

// Class experience is [2, class id], the class id 0 written as [2] alone.
int32_t ClassId(const Id& id) {
    return id.size() > 1 ? id[1] : 0;
}

// Returns a reference to the element itself, so callers can write through it; it holds until the
// list is resized.
template <class V>
auto& At(V& list, int64_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) IndexOutOfRange(index);
    return list[static_cast<size_t>(index)];
}

// The id is [kind, cell] and one kind is accepted. A stored array that is too short throws here,
// whereas GetResources lists the same cell as 0.
int32_t& ProgressionCell(PlayerInventory& inventory, const Id& id) {
    if (Element(id, 0) != static_cast<int32_t>(ProgressionType::EquipEnhanceMaterials))
        IndexOutOfRange(id[0]);
    return At(At(inventory.progressions, id[0]), Element(id, 1));
}

// The id has three elements, [kind, key type, chest], one for each level of the nested arrays.
int32_t& GachaCell(PlayerInventory& inventory, const Id& id) {
    if (Element(id, 0) != static_cast<int32_t>(GachaType::EquipmentChestKey)) IndexOutOfRange(id[0]);
    return At(At(At(inventory.gacha, id[0]), Element(id, 1)), Element(id, 2));
}

// A cell that never goes below 0 nor wraps.
int32_t ClampedAdd(int32_t cell, int64_t delta) {
    // The sum is taken in 64 bits before it is cut: 5 with a delta of -8 gives 0, and a sum above
    // the int32 maximum stays at that maximum.
    return Saturate(std::max<int64_t>(0, static_cast<int64_t>(cell) + delta));
}

int32_t ClassXp(int32_t classId) {
    return Links::getClassXp ? Links::getClassXp(classId) : 0;
}

void Notify(const std::function<void()>& link) {
    if (link) link();
}

// The counter key of a currency, stamina or experience resource.
ObservableKey KeyOf(const Resource& resource) {
    switch (resource.type) {
        case ResourceType::Experience: {
            const auto kind = Main<ExperienceType>(resource.id);
            if (kind == ExperienceType::Class) {
                const int32_t classId = ClassId(resource.id);
                // [2] and [2, 0] both become [2], and class 2 becomes [2, 2].
                // SetupReactiveProperty uses the same forms, and a different one would find no
                // counter.
                return {resource.type, classId == 0 ? Id(2) : Id(2, classId)};
            }
            // The event key has two elements even when the id has one, so [3] becomes [3, 0].
            if (kind == ExperienceType::Event)
                return {resource.type, Id(3, resource.id.size() > 1 ? resource.id[1] : 0)};
            return {resource.type, Id(static_cast<int32_t>(kind))};
        }
        default:
            return {resource.type, Id(Element(resource.id, 0))};
    }
}

// A cell read for listing: 0 where a stored array is shorter.
int32_t CellOr0(const std::vector<int32_t>& cells, size_t i) {
    return i < cells.size() ? cells[i] : 0;
}

}  // namespace

// Orders by type, then id, then amount, and gives 0 only when all three match. Amounts are
// compared rather than subtracted, since a difference of two int32 values can overflow.
int API::DefaultComparer::Compare(const Resource& a, const Resource& b) noexcept {
    const auto ta = static_cast<int32_t>(a.type), tb = static_cast<int32_t>(b.type);
    if (ta != tb) return ta < tb ? -1 : 1;
    if (const int byId = a.id.CompareTo(b.id)) return byId;
    return a.amount == b.amount ? 0 : (a.amount < b.amount ? -1 : 1);
}

void API::Initialize() {
    // The record comes first because both later steps read it.
    InitializeRecord();
    SetupReactiveProperty();
    // The marks are saved; the dot is not, so it is worked out again from the loaded marks.
    UpdateHasNoti();
}

void API::SetupReactiveProperty() {
    const auto& inventory = Live();
    auto& map = Noti::Inventories::ObservableResources();
    // A counter that already exists is kept and only given the new value, so code holding it stays
    // connected when OverrideData runs this again. A missing or null entry gets a new counter.
    auto put = [&](ObservableKey key, int32_t value) {
        auto it = map.find(key);
        if (it != map.end() && it->second)
            platform::SafeSetValue(*it->second, value);
        else
            map[key] = std::make_shared<Noti::Counter>(value);
    };
    for (auto kind : {CurrencyType::Gold, CurrencyType::Diamond})
        put(ObservableKey::Currency(kind), inventory.currencies.Get(kind));
    for (auto kind : {StaminaType::Energy, StaminaType::TowerTicket})
        put({ResourceType::Stamina, Id(static_cast<int32_t>(kind))}, inventory.stamina.Get(kind));
    // The experience counters show an amount only once it changes.
    put({ResourceType::Experience, Id(static_cast<int32_t>(ExperienceType::Account))}, 0);
    put({ResourceType::Experience, Id(static_cast<int32_t>(ExperienceType::Encounter))}, 0);
    put({ResourceType::Experience, Id(2)}, 0);
    // Class 0 has the bare key [2] from the line above, so the loop starts at 1. On a repeated run
    // these counters go back to 0 as well.
    for (int32_t classId = 1; classId <= 3; ++classId) put({ResourceType::Experience, Id(2, classId)}, 0);
    put({ResourceType::Experience, Id(3, static_cast<int32_t>(EventEXPType::SevenQuest))}, 0);
}

// The link is told after the record is replaced but before the counters are refreshed, so a
// listener that reads the counters at that point can still see the old amounts.
void API::OverrideData(std::shared_ptr<PlayerInventory> data) {
    OverwriteRecord(std::move(data));
    Notify(Links::onOverridden);
    SetupReactiveProperty();
    UpdateHasNoti();
}

// Class experience comes from the class link, not from the wallet's own total for that kind, and
// reads 0 while the link is unset. Types the wallet does not hold, such as equipment, throw.
int32_t API::GetResource(ResourceType type, const Id& id) {
    auto& inventory = Live();
    switch (type) {
        case ResourceType::Currency:
            return inventory.currencies.Get(Element(id, 0));
        case ResourceType::Stamina:
            return inventory.stamina.Get(Element(id, 0));
        case ResourceType::Experience: {
            const int32_t main = Element(id, 0);
            if (main == static_cast<int32_t>(ExperienceType::Class)) return ClassXp(ClassId(id));
            return inventory.experiences.Get(main);
        }
        case ResourceType::Progression:
            return ProgressionCell(inventory, id);
        case ResourceType::Gacha:
            return GachaCell(inventory, id);
        case ResourceType::Cache:
            return inventory.caches.Get(Element(id, 0));
        default:
            NotInWallet(type);
    }
}

// Lists what the player owns in a fixed order by type, leaving out amounts below 1. Class
// experience is not among the listed kinds.
std::vector<Resource> API::GetResources() {
    const auto& inventory = Live();
    std::vector<Resource> list;
    auto add = [&](Resource resource) {
        if (resource.amount >= 1) list.push_back(std::move(resource));
    };
    for (const auto& e : platform::EnumEntries<CurrencyType>())
        add(Resource::Currency(e.value, inventory.currencies.Get(e.value)));
    for (const auto& e : platform::EnumEntries<StaminaType>())
        add(Resource::Stamina(e.value, inventory.stamina.Get(e.value)));
    for (auto kind : {ExperienceType::Account, ExperienceType::Encounter, ExperienceType::Event})
        add(Resource::Exp(kind, inventory.experiences.Get(kind)));
    // Static because keyCells returns a reference to it, which has to outlive the call.
    static const std::vector<int32_t> kNone;
    const auto& materials = inventory.progressions.empty() ? kNone : inventory.progressions[0];
    for (const auto& e : platform::EnumEntries<EquipmentType>()) {
        if (e.value == EquipmentType::None) continue;
        add(Resource::EquipEnhanceMaterials(e.value, CellOr0(materials, static_cast<size_t>(e.value))));
    }
    const auto* keys = inventory.gacha.empty() ? nullptr : &inventory.gacha[0];
    auto keyCells = [&](EquipmentChestKeyType type) -> const std::vector<int32_t>& {
        const auto i = static_cast<size_t>(type);
        return keys && i < keys->size() ? (*keys)[i] : kNone;
    };
    for (const auto& e : platform::EnumEntries<StandardChestsType>())
        add(Resource::EquipmentStandardChest(
            e.value, CellOr0(keyCells(EquipmentChestKeyType::Standard), static_cast<size_t>(e.value))));
    for (const auto& e : platform::EnumEntries<LimitedChestsType>())
        add(Resource::EquipmentLimitedChest(
            e.value, CellOr0(keyCells(EquipmentChestKeyType::Limited), static_cast<size_t>(e.value))));
    for (const auto& e : platform::EnumEntries<CacheType>())
        add(Resource::Cache(e.value, inventory.caches.Get(e.value)));
    return list;
}

// A balance equal to the amount is enough. A type the wallet does not hold throws instead of
// giving false.
bool API::CanAfford(const Resource& resource) {
    return GetResource(resource.type, resource.id) >= resource.amount;
}

void API::AddResource(const Resource& resource) {
    Add(Live(), resource);
    Slot::Save();
}

// Saves once after the whole list, though a cache entry also saves by itself when UpdateNotiCache
// marks it.
void API::AddResources(const std::vector<Resource>& resources) {
    auto& inventory = Live();
    for (const auto& resource : resources) Add(inventory, resource);
    Slot::Save();
}

// The shared step of AddResource and AddResources; saving the new amounts is left to them. A
// negative amount lowers a wallet cell, but not below 0.
void API::Add(PlayerInventory& inventory, const Resource& resource) {
    const Id& id = resource.id;
    const int32_t amount = resource.amount;
    switch (resource.type) {
        case ResourceType::Currency:
            inventory.currencies.Change(Main<CurrencyType>(id), amount);
            break;
        case ResourceType::Stamina:
            inventory.stamina.Change(Main<StaminaType>(id), amount);
            // The record already holds the new stamina here, while the observable counter follows
            // only after the switch.
            Notify(Links::onStaminaChanged);
            break;
        case ResourceType::Experience: {
            const auto kind = Main<ExperienceType>(id);
            // Class experience is kept twice: per class behind the link, and as one total in the
            // wallet. The listeners are told once both are updated.
            if (kind == ExperienceType::Class && Links::addClassXp) Links::addClassXp(ClassId(id), amount);
            inventory.experiences.Change(kind, amount);
            Notify(Links::onExperienceAdded);
            break;
        }
        case ResourceType::Progression: {
            auto& cell = ProgressionCell(inventory, id);
            cell = ClampedAdd(cell, amount);
            break;
        }
        case ResourceType::Gacha: {
            auto& cell = GachaCell(inventory, id);
            cell = ClampedAdd(cell, amount);
            break;
        }
        case ResourceType::Cache: {
            const auto kind = Main<CacheType>(id);
            inventory.caches.Change(kind, amount);
            UpdateNotiCache(kind);
            break;
        }
        case ResourceType::Equipment: {
            const int32_t configId = Element(id, 0);
            const auto rarity = static_cast<EquipmentRarity>(Element(id, 1));
            // The rarity is checked before the amount, so a bad id throws even when nothing would
            // be granted.
            if (!platform::EnumIsDefined(rarity)) IndexOutOfRange(id[1]);
            if (amount < 1) break;
            // Without a link the grant is skipped with a warning rather than an exception, so the
            // remaining entries of a reward list are still added.
            if (!Links::grantEquipment) {
                platform::Console::Warning("Inventories.API: no equipment inventory to grant " +
                                           std::to_string(amount) + " x equipment " + id.ToString() +
                                           " into");
                break;
            }
            // The link grants one piece per call, so an amount of 3 makes three calls.
            for (int32_t i = 0; i < amount; ++i) Links::grantEquipment(configId, rarity);
            break;
        }
        default:
            NotInWallet(resource.type);
    }
    UpdateObservableResource(resource, inventory);
}

// Writes into the inventory it is given and neither saves nor touches the counters; the overload
// below does both. Class experience still goes out through its link, whichever inventory is
// passed.
void API::SetResource(PlayerInventory& inventory, const Resource& resource) {
    const Id& id = resource.id;
    const int32_t amount = resource.amount;
    switch (resource.type) {
        case ResourceType::Currency:
            inventory.currencies.Set(Main<CurrencyType>(id), amount);
            break;
        case ResourceType::Stamina:
            inventory.stamina.Set(Main<StaminaType>(id), amount);
            Notify(Links::onStaminaChanged);
            break;
        case ResourceType::Experience: {
            const auto kind = Main<ExperienceType>(id);
            if (kind == ExperienceType::Class && Links::setClassXp) Links::setClassXp(ClassId(id), amount);
            inventory.experiences.Set(kind, amount);
            break;
        }
        case ResourceType::Progression:
            // This cell and the gacha cell are floored at 0 here, while the collections behind the
            // other types store the amount as given.
            ProgressionCell(inventory, id) = std::max(0, amount);
            break;
        case ResourceType::Gacha:
            GachaCell(inventory, id) = std::max(0, amount);
            break;
        case ResourceType::Cache:
            inventory.caches.Set(Main<CacheType>(id), amount);
            break;
        default:
            NotInWallet(resource.type);
    }
}

void API::SetResource(const Resource& resource) {
    auto& inventory = Live();
    SetResource(inventory, resource);
    UpdateObservableResource(resource, inventory);
    Slot::Save();
}

// The balance is not checked here. Spending 10 out of 4 gold leaves 0, and the spent counter still
// grows by 10, so a caller that must refuse this asks CanAfford first.
void API::Spend(const Resource& resource) {
    auto& inventory = Live();
    const Id& id = resource.id;
    // Widened before the sign changes, because the negated int32 minimum does not fit in 32 bits.
    const int64_t taken = -static_cast<int64_t>(resource.amount);
    switch (resource.type) {
        case ResourceType::Currency:
            inventory.currencies.Change(Main<CurrencyType>(id), taken);
            break;
        case ResourceType::Stamina:
            inventory.stamina.Change(Main<StaminaType>(id), taken);
            break;
        case ResourceType::Experience: {
            const auto kind = Main<ExperienceType>(id);
            // The class record has no lower bound; the wallet's total stops at 0.
            if (kind == ExperienceType::Class && Links::setClassXp) {
                // The link can only set a value, so the new one is worked out from the current
                // one. With 30 experience in the class, spending 50 stores -20 there.
                const int32_t classId = ClassId(id);
                Links::setClassXp(classId, Saturate(static_cast<int64_t>(ClassXp(classId)) + taken));
            }
            inventory.experiences.Change(kind, taken);
            break;
        }
        case ResourceType::Progression: {
            auto& cell = ProgressionCell(inventory, id);
            cell = ClampedAdd(cell, taken);
            break;
        }
        case ResourceType::Gacha: {
            auto& cell = GachaCell(inventory, id);
            cell = ClampedAdd(cell, taken);
            break;
        }
        case ResourceType::Cache:
            inventory.caches.Change(Main<CacheType>(id), taken);
            break;
        default:
            NotInWallet(resource.type);
    }
    UpdateObservableResource(resource, inventory);
    // Comes after the switch, so a type or id that throws is not counted as spent.
    GameSystem::Operations::UserDataCollections::ResourcesSpent::CountSpendResource(resource,
                                                                                    resource.amount);
    Slot::Save();
    TriggerQuest(resource);
}

// Reports stamina spending only. The filter carries the amount but not the stamina kind, so energy
// and tower tickets look the same to it.
void API::TriggerQuest(const Resource& resource) {
    if (resource.type != ResourceType::Stamina) return;
    QuestSystems::Links::Trigger(
        QuestSystems::QuestUpdateFilter(QuestSystems::QuestType::ConsumeStamina, {resource.amount}));
}

// Reads the stored amount back instead of applying the change, so the counter shows the value
// after clamping. An experience counter that started at 0 jumps straight to the total: adding 50
// to 200 account experience shows 250. Types without a counter return early.
void API::UpdateObservableResource(const Resource& resource, const PlayerInventory& inventory) {
    int32_t value = 0;
    switch (resource.type) {
        case ResourceType::Currency:
            value = inventory.currencies.Get(Element(resource.id, 0));
            break;
        case ResourceType::Stamina:
            value = inventory.stamina.Get(Element(resource.id, 0));
            break;
        case ResourceType::Experience: {
            const int32_t main = Element(resource.id, 0);
            value = main == static_cast<int32_t>(ExperienceType::Class) ? ClassXp(ClassId(resource.id))
                                                                        : inventory.experiences.Get(main);
            break;
        }
        default:
            return;
    }
    auto& map = Noti::Inventories::ObservableResources();
    auto it = map.find(KeyOf(resource));
    // Before the start-up made them there are no counters to tell.
    if (it == map.end() || !it->second) return;
    platform::SafeSetValue(*it->second, value);
}

// Looks at the id alone; the caller has to make sure that the resource is a cache.
CacheType API::GetCacheType(const Resource& resource) {
    return Main<CacheType>(resource.id);
}

// One mark is enough to light the dot, so it is set without looking at the other types.
void API::UpdateNotiCache(CacheType type) {
    Live().newAddedCaches[type] = true;
    Slot::Save();
    platform::SafeSetValue(Noti::Inventories::HasNotiProperty(), true);
}

// Another type may still be marked, so the dot is worked out again instead of being switched off.
void API::ClearNotiCache(CacheType type) {
    Live().newAddedCaches[type] = false;
    Slot::Save();
    UpdateHasNoti();
}

void API::ClearNotiCaches() {
    // The entries stay in the map and only their marks are cleared.
    for (auto& [type, marked] : Live().newAddedCaches) marked = false;
    Slot::Save();
    platform::SafeSetValue(Noti::Inventories::HasNotiProperty(), false);
}

// Walks the enumeration and uses find, so types without an entry count as unmarked and are not
// inserted into the record.
void API::UpdateHasNoti() {
    const auto& marks = Live().newAddedCaches;
    bool any = false;
    for (const auto& e : platform::EnumEntries<CacheType>()) {
        auto it = marks.find(e.value);
        if (it != marks.end() && it->second) {
            any = true;
            break;
        }
    }
    platform::SafeSetValue(Noti::Inventories::HasNotiProperty(), any);
}

// Hands out the live map itself. A change made through it reaches the record without a save and
// without updating the dot.
std::map<CacheType, bool>& API::GetNotiCaches() {
    return Live().newAddedCaches;
}

bool CurrencyAPI::IsHaveEnoughCurrency(CurrencyType currency, int32_t amount) {
    return GetCurrencyAmount(currency) >= amount;
}

// Goes through AddResource, so the clamping, the counter update and the save apply here too.
void CurrencyAPI::AddCurrency(CurrencyType currency, int32_t amount) {
    API::AddResource(Resource::Currency(currency, amount));
}

int32_t CurrencyAPI::GetCurrencyAmount(CurrencyType currency) {
    return API::GetResource(ResourceType::Currency, Id(static_cast<int32_t>(currency)));
}

}  // namespace Game::RetentionLayer::Economy::Inventories
