/*
 * Decides which talents can be unlocked, performs the unlock and publishes the price of the next
 * core and perk talent. The saved record holds two id lists in unlock order; the talent tables
 * give price and perk, and the tree rows tie a core and a perk id to an account level.
 * UnlockTalent passes the lock state and the goods state before it spends, extends a list, runs
 * the perk effect and saves. Initialize has to come first: it loads the record the other calls
 * read and runs the perk effects of the talents already in it.
 */
#include "meta/talents/talents_api.h"

#include <algorithm>
#include <string>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/talent_tree_config.h"
#include "meta/economy/counters.h"
#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/links/inventories_links.h"
#include "meta/links/quest_systems.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/analytics_api.h"
#include "meta/progression/experiences_api.h"
#include "platform/exception.h"
#include "run/services/stat_operations.h"

namespace Game::RetentionLayer::Talents {
namespace {

using Models = Progressions::Models::API;
using Inventories = Economy::Inventories::API;
using Noti = Notification::NotiSystem;
using StatOperations = GameSystem::Operations::StatOperations;

// Callers test the result for null, which stands for a table that is not loaded. A type other than
// Core or Perk throws here, before the lock check or the forced unlock reads the record.
std::shared_ptr<const Config::TalentConfig> TableOf(TalentType type) {
    switch (type) {
        case TalentType::Core:
            return Config::Loader::Talents::CoreTalentConfig();
        case TalentType::Perk:
            return Config::Loader::Talents::PerkTalentConfig();
        default:
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                            "talentType: " + std::to_string(static_cast<int32_t>(type)));
    }
}

// For paths that cannot go on without the tree. LevelReached and GetLatestPerkTalent ask the
// loader themselves, so there a missing tree gives false or -1 instead of an exception.
std::shared_ptr<const Config::TalentTreeConfig> Tree() {
    auto tree = Config::Loader::Talents::TalentTreeConfig();
    if (!tree)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "Configuration/TalentTree is not loaded");
    return tree;
}

// The reference is to the slot's live record: a change made through it is what the next Save
// writes. Don't keep it across a rebind of the slot.
Progressions::Models::Data& Record() {
    auto data = Models::GetData();
    if (!data) platform::Throw(platform::ExceptionKind::InvalidOperation, "Talents.API is not initialized");
    return *data;
}

// Whatever is not Core gets the perk list, so the type must have passed TableOf first, as it has
// in both callers.
std::vector<int32_t>& UnlockedOf(TalentType type) {
    auto& data = Record();
    return type == TalentType::Core ? data.unlockedCoreTalentIndices : data.unlockedPerkTalentIndices;
}

bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Goes from the talent's perkId to a passive row, and from that row's logic key to the bound
// implementation. A missing table, row or binding ends the call quietly, so core talents can pass
// through here too. Invoke receives the talent's id, not its perkId.
void RunPerkEffect(const TalentRecord& talent) {
    const auto passives = Config::Loader::Talents::PerkTalentPassiveConfig();
    if (!passives) return;
    const auto row = passives->Get(talent.perkId);
    if (!row) return;
    if (auto logic = Quendar::Core::TypeBinder::Binded<ITalentPerkPassiveLogic>::Get(row.Value->logic))
        (void)logic->Invoke(talent.id);
}

int32_t AccountLevel() {
    return Experiences::API::GetAccountLevel();
}

// The tree row key's level gate; false without the row (or without the tree).
bool LevelReached(int32_t treeKey) {
    const auto tree = Config::Loader::Talents::TalentTreeConfig();
    if (!tree) return false;
    const auto row = tree->Get(treeKey);
    return row && AccountLevel() >= row.Value->unlockLevel;
}

}  // namespace

void API::Initialize() {
    Models::InitializeRecord();
    // The record stores ids, not effects, so the effects have to be run again at each start.
    for (const auto& talent : GetUnlockedTalents()) RunPerkEffect(talent);
    UpdateLatestCoreTalentCost();
    UpdateLatestPerkTalentCost();
    // New experience can lift the account over a tree row's level gate, which turns a published
    // Free into the real price.
    Economy::Inventories::Links::onExperienceAdded = [] {
        UpdateLatestCoreTalentCost();
        UpdateLatestPerkTalentCost();
    };
}

// Checks run from cheap to specific: already owned, named by a tree row, account level, core of
// the row above, and for a perk also its own row's core and earlier perks. `record` is filled as
// soon as the id is looked up, so a caller can get the row with a Locked or Unlocked answer too.
LockState API::GetTalentLockState(TalentType talentType, int32_t id, const TalentRecord** record) {
    const auto table = TableOf(talentType);
    if (record) *record = nullptr;
    // Tree rows without a perk carry -1, so a negative id has to stop here or it would match the
    // first of them.
    if (id < 0) return LockState::Locked;
    if (table) {
        const auto* row = (*table)[id];
        if (record) *record = row;
    }
    const auto& core = Record().unlockedCoreTalentIndices;
    const auto& perk = Record().unlockedPerkTalentIndices;
    if (Contains(talentType == TalentType::Core ? core : perk, id)) return LockState::Unlocked;
    const auto tree = Tree();
    const auto& rows = tree->Records().Values();
    int32_t p = 0;
    const Config::TalentTreeRecord* own = nullptr;
    for (const auto& row : rows) {
        if ((talentType == TalentType::Perk ? row.perkTalentId : row.coreTalentId) == id) {
            own = &row;
            break;
        }
        ++p;
    }
    // An id no tree row names cannot be bought.
    if (!own) return LockState::Locked;
    if (AccountLevel() < own->unlockLevel) return LockState::Locked;
    // p is the zero-based position of the talent's row but is used here as a key. With keys
    // counting from 1 in row order, that is the row above: the row with key 3 sits at position 2,
    // and Get(2) is its predecessor. For the first row p is 0, no such key exists, and the level
    // alone decides.
    const auto guard = tree->Get(p);
    if (!guard) return LockState::CanBeUnlocked;
    if (core.empty() || !Contains(core, guard.Value->coreTalentId)) return LockState::Locked;
    if (talentType == TalentType::Core) return LockState::CanBeUnlocked;
    if (!Contains(core, own->coreTalentId)) return LockState::Locked;
    for (int32_t key = p - 1; key >= 1; --key) {
        // A missing key and a row without a perk (-1) don't hold the talent back.
        const auto row = tree->Get(key);
        if (row && row.Value->perkTalentId != -1 && !Contains(perk, row.Value->perkTalentId))
            return LockState::Locked;
    }
    return LockState::CanBeUnlocked;
}

// CannotAfford also covers a talent that is locked, already unlocked or without a table row, so it
// does not by itself mean the wallet is short.
GoodsState API::GetTalentGoodsState(TalentType talentType, int32_t id) {
    const TalentRecord* record = nullptr;
    if (GetTalentLockState(talentType, id, &record) != LockState::CanBeUnlocked || !record)
        return GoodsState::CannotAfford;
    return Inventories::CanAfford(record->upgradeCost) ? GoodsState::CanBuy : GoodsState::CannotAfford;
}

Result<> API::UnlockTalent(TalentType talentType, int32_t id) {
    const TalentRecord* record = nullptr;
    const auto lock = GetTalentLockState(talentType, id, &record);
    if (lock == LockState::Unlocked) return Result<>::Err("Talent is already unlocked");
    if (lock == LockState::Locked) return Result<>::Err("Talent is locked");
    if (GetTalentGoodsState(talentType, id) != GoodsState::CanBuy || !record)
        return Result<>::Err("Not enough resources to unlock talent");
    // Copied because `record` points into the config table, while the row is still needed after
    // the wallet, counter and quest calls.
    const TalentRecord talent = *record;
    Inventories::Spend(talent.upgradeCost);
    // Listed before the power is computed, so that TalentsPort already reports the new talent to
    // the run.
    UnlockedOf(talentType).push_back(id);
    GameSystem::Operations::UserDataCollections::TalentsUnlocked::Count(talentType, 1);
    QuestSystems::Links::Trigger({QuestSystems::QuestType::CountUnlockedTalents, 1.0f, {}});
    RunPerkEffect(talent);
    const float power = StatOperations::GetPower();
    StatOperations::UpdateHighestPower(power);
    QuestSystems::Links::Trigger({QuestSystems::QuestType::ReachCombatPower, power, {}});
    Analytics::API::UnlockTalent(talentType, id);
    Models::Slot::Save();
    if (talentType == TalentType::Perk) {
        // Must follow the push_back: the next talent is worked out from the last id in the list.
        UpdateLatestPerkTalentCost();
    } else {
        UpdateLatestCoreTalentCost();
    }
    Progressions::Equipments::API::UpdatePowerProperty();
    return Result<>::Ok();
}

// Skips the tree, level and affordability checks, yet still passes the talent's price to Spend.
// Counter, quests, analytics and highest power are left alone.
Result<> API::ForceUnlockFreeTalent(TalentType talentType, int32_t id) {
    const auto table = TableOf(talentType);
    auto& unlocked = UnlockedOf(talentType);
    // A repeated tutorial step must not list (and count) the talent twice.
    if (Contains(unlocked, id)) return Result<>::Ok();
    const auto* row = table ? (*table)[id] : nullptr;
    if (!row) return Result<>::Err("Key not found");
    const TalentRecord talent = *row;
    Inventories::Spend(talent.upgradeCost);
    unlocked.push_back(id);
    RunPerkEffect(talent);
    Models::Slot::Save();
    return Result<>::Ok();
}

// Empties and saves the lists; perk effects that have already run are not undone here.
void API::ClearAllUnlockedTalents() {
    auto& data = Record();
    data.unlockedCoreTalentIndices.clear();
    data.unlockedPerkTalentIndices.clear();
    Models::Slot::Save();
}

std::vector<TalentRecord> API::GetUnlockedTalents() {
    std::vector<TalentRecord> list;
    const auto& data = Record();
    const auto append = [&](TalentType type, const std::vector<int32_t>& ids) {
        const auto table = TableOf(type);
        if (!table) return;
        for (const int32_t id : ids)
            if (const auto* row = (*table)[id]) list.push_back(*row);
    };
    append(TalentType::Core, data.unlockedCoreTalentIndices);
    append(TalentType::Perk, data.unlockedPerkTalentIndices);
    return list;
}

// The result serves as a talent id and, in UpdateLatestCoreTalentCost, as a tree key too, so core
// ids must be consecutive and equal to their row's key. A list ending in 1 gives 2.
int32_t API::GetLatestCoreTalent() {
    const auto& core = Record().unlockedCoreTalentIndices;
    return core.empty() ? 1 : core.back() + 1;
}

int32_t API::GetLatestPerkTalent() {
    const auto& perk = Record().unlockedPerkTalentIndices;
    const auto tree = Config::Loader::Talents::TalentTreeConfig();
    if (!tree) return -1;
    for (const auto& row : tree->Records().Values()) {
        if (row.perkTalentId == -1) continue;
        // Compares with the perk unlocked last, so perk ids must rise in row order. With nothing
        // unlocked, the first row that names a perk is taken.
        if (perk.empty() || row.perkTalentId > perk.back()) return row.id;
    }
    return -1;
}

void API::UpdateLatestCoreTalentCost() {
    const int32_t k = GetLatestCoreTalent();
    const auto table = TableOf(TalentType::Core);
    // Free stays the published value when the table or the row is missing, as after the last
    // talent, or when the level is too low.
    Resource cost = Resource::Free;
    if (table) {
        const auto row = table->Get(k);
        if (row && LevelReached(k)) cost = row.Value->upgradeCost;
    }
    Noti::Talents::LatestCoreTalentCostProperty().SetValueAndForceNotify(cost);
}

void API::UpdateLatestPerkTalentCost() {
    const int32_t k = GetLatestPerkTalent();
    const auto table = TableOf(TalentType::Perk);
    Resource cost = Resource::Free;
    // The row is looked up by the tree key, but the price is that of the perk the tree row names.
    if (table && table->HasRecord(k) && LevelReached(k)) {
        // LevelReached(k) was true, so the tree is loaded and has row k, and Value can be read
        // without another test.
        const auto named = table->Get(Tree()->Get(k).Value->perkTalentId);
        if (named) cost = named.Value->upgradeCost;
    }
    Noti::Talents::LatestPerkTalentCostProperty().SetValueAndForceNotify(cost);
}

}  // namespace Game::RetentionLayer::Talents
