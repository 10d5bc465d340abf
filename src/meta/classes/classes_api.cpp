/*
 * Holds the rules for the player's hero classes: unlocking, selecting, gaining experience,
 * level-up marks and claimed rewards. The methods work on one live record, and the API methods
 * that change it also save it. A level-up mark lives in three places that must agree: the stored
 * leveledClasses, the per-class observable and the shared flag that says whether some class is
 * marked. Initialize must run first, as it builds the observables from the stored marks and gives
 * the wallet its access to class experience.
 */
#include "meta/classes/classes_api.h"

#include <algorithm>
#include <climits>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "meta/links/inventories_links.h"
#include "meta/notification/noti_system.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/reactive_property_utils.h"
#include "run/services/class_operations.h"

namespace Game::RetentionLayer::Progressions::Classes {
namespace {

using Noti = Notification::NotiSystem;

[[noreturn]] void ThrowNotFound(int32_t id) {
    platform::Throw(platform::ExceptionKind::InvalidOperation,
                    "Class with id " + std::to_string(id) + " not found.");
}

}  // namespace

void Data::SetDefaultValue() {
    Version = 1;
    classes.clear();
    leveledClasses.clear();
    if (const auto table = Config::Loader::Class::Config()) {
        for (const auto& row : table->Records().Values())
            classes.push_back(Class{row.id, false, 0, -1, {}, {}});
    }
    if (!classes.empty()) {
        classes.front().isUnlocked = true;
        selectedClassId = classes.front().id;
    }
    // Gives each class an entry, because the mark methods use at(), which throws for a missing id.
    for (const auto& c : classes) leveledClasses[c.id] = false;
}

void API::Initialize() {
    InitializeRecord();
    auto& map = Noti::Classes::ObservableLevelUpClasses();
    for (const auto& [id, flag] : Live().leveledClasses) {
        // A repeated id throws, so the observable map must hold none of these ids when Initialize
        // runs again.
        if (map.find(id) != map.end())
            platform::Throw(platform::ExceptionKind::Argument,
                            "An item with the same key has already been added. Key: " + std::to_string(id));
        map.append_new(id, std::make_shared<Noti::Flag>(flag));
        if (flag) UpdateHasClassLevelUp(true);
    }
    using Links = Economy::Inventories::Links;
    // For an unknown class the three links differ: reading gives 0, adding throws, and setting
    // changes no class.
    Links::getClassXp = [](int32_t classId) {
        Class value;
        return TryGetClass(classId, value) ? value.xp : 0;
    };
    Links::addClassXp = [](int32_t classId, int32_t amount) {
        AddClassXp(classId, amount);
        Save();
    };
    Links::setClassXp = [](int32_t classId, int32_t amount) {
        if (auto* c = Find(classId)) c->xp = amount;
        Save();
    };
}

// The pointer leads into the live vector, so it holds only until that vector changes size or the
// record is replaced.
Class* API::Find(int32_t id) {
    for (auto& c : Live().classes)
        if (c.id == id) return &c;
    return nullptr;
}

bool API::TryGetClass(int32_t id, Class& value) {
    const auto* c = Find(id);
    if (!c) return false;
    value = *c;
    return true;
}

Class API::GetClass(int32_t classId) {
    Class value;
    if (!TryGetClass(classId, value)) ThrowNotFound(classId);
    return value;
}

bool API::IsClassUnlocked(int32_t id) {
    const auto* c = Find(id);
    return c && c->isUnlocked;
}

bool API::UnlockClass(int32_t id) {
    if (IsClassUnlocked(id)) return false;
    auto* c = Find(id);
    if (!c) return false;
    c->isUnlocked = true;
    Slot::Save();
    return true;
}

Quendar::Core::Result<> API::SelectClass(int32_t id) {
    if (!IsClassUnlocked(id))
        return Quendar::Core::Result<>::Err("Class with id " + std::to_string(id) + " is not unlocked.");
    Live().selectedClassId = id;
    Slot::Save();
    return Quendar::Core::Result<>::Ok();
}

int32_t API::GetSelectedClassId() {
    return Live().selectedClassId;
}

void API::AddClassXp(int32_t classId, int32_t amount) {
    auto* c = Find(classId);
    if (!c) ThrowNotFound(classId);
    // Summed in 64 bits and held at the int32 range, as the wallet does.
    const int64_t sum = static_cast<int64_t>(c->xp) + amount;
    // For example, 2147483600 + 100 is stored as 2147483647 instead of wrapping round to a
    // negative number.
    c->xp = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    Slot::Save();
    UpdateLevelUpClass(classId, amount);
}

// Needs the new experience already stored, as it subtracts the addition to get the total from
// before and compares that with previousExp. With previousExp at 100, going from 50 to 150 gives
// 50 < 100 and marks the class; going from 100 to 150 gives 100 < 100, which is false, so a level
// already reached is not marked again.
void API::UpdateLevelUpClass(int32_t classId, int32_t addedAmount) {
    const auto info = GameSystem::Operations::ClassOperations::GetClassCurrentLevel(classId);
    if (static_cast<int64_t>(info.currentExp) - addedAmount < info.previousExp) {
        Live().leveledClasses.at(classId) = true;
        platform::SafeSetValue(*Noti::Classes::ObservableLevelUpClasses().at(classId), true);
        UpdateHasClassLevelUp(true);
    }
    Slot::Save();
}

bool API::IsClassLevelUp(int32_t classId) {
    return Live().leveledClasses.at(classId);
}

void API::ClearClassLevelUp(int32_t classId) {
    auto& data = Live();
    data.leveledClasses.at(classId) = false;
    platform::SafeSetValue(*Noti::Classes::ObservableLevelUpClasses().at(classId), false);
    Slot::Save();
    // The shared flag goes down only when no mark is left: with classes 1 and 2 marked, clearing 1
    // leaves it up.
    bool any = false;
    for (const auto& [id, flag] : data.leveledClasses) any = any || flag;
    UpdateHasClassLevelUp(any);
}

void API::UpdateHasClassLevelUp(bool value) {
    platform::SafeSetValue(Noti::Classes::HasClassLevelUpProperty(), value);
}

// Only notes the reward id; it hands nothing out. An unknown class or a repeated claim is logged
// and changes nothing, whereas IsClaimReward throws for an unknown class.
void API::ClaimReward(int32_t classId, int32_t rewardId) {
    auto* c = Find(classId);
    if (!c) {
        platform::Console::Error("Class with id " + std::to_string(classId) + " not found.");
        return;
    }
    for (const int32_t claimed : c->claimRewardIndices) {
        if (claimed == rewardId) {
            platform::Console::Error("Reward with id " + std::to_string(rewardId) +
                                     " already claimed for class " + std::to_string(classId) + ".");
            return;
        }
    }
    c->claimRewardIndices.push_back(rewardId);
    Slot::Save();
}

bool API::IsClaimReward(int32_t classId, int32_t rewardId) {
    const Class c = GetClass(classId);
    for (const int32_t claimed : c.claimRewardIndices)
        if (claimed == rewardId) return true;
    return false;
}

}  // namespace Game::RetentionLayer::Progressions::Classes
