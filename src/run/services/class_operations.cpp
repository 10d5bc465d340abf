/*
 * Works out what a class grants by adding progression rewards to the starting values of the class
 * table. Questions about the present walk the records that the player's xp has reached, while
 * questions about the whole career walk all of them and need no player record. Both walks yield
 * nothing for a class other than the rewarded one. Claiming a reward and showing popups go through
 * the service ports, and a small provider offers the selected class to the run.
 */
#include "run/services/class_operations.h"

#include <exception>
#include <string>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/meta/class_progression_config.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "run/run_class_provider.h"
#include "run/services/ports/classes_api.h"
#include "run/services/ports/inventories_api.h"
#include "run/services/ports/logic.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/resource_operations.h"
#include "run/services/ports/service_port.h"

namespace Game::GameSystem::Operations {
namespace {

// The key of the add-resource reward logic, the only one a class reward grants through.
constexpr std::string_view kAddResourceKey = "reward_add-resource";

// Raises when the table is missing instead of returning null, so callers dereference the result
// without a check.
std::shared_ptr<const Config::ClassConfig> ClassTable() {
    auto table = Config::Loader::Class::Config();
    if (!table) platform::Throw(platform::ExceptionKind::InvalidOperation, "The class table is not loaded");
    return table;
}

std::shared_ptr<const Config::ClassProgressionConfig> ProgressionTable() {
    auto table = Config::Loader::Class::ProgressionConfig();
    if (!table)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The class progression table is not loaded");
    return table;
}

// Fails for a class the player has no record of. Callers that want to go on without one use
// TryGetClass instead.
Class PlayerClass(int32_t classId) {
    return Port<IClassesApi>::Get().GetClass(classId);
}

bool Has(Categories set, Categories wanted) {
    return platform::EnumHasFlag(set, wanted);
}

// Calls `visit` with the reward parameters of every progression record the class has reached,
// in table order; only the rewarded class has any.
template <class F>
void WalkReached(int32_t classId, const Class& cls, F&& visit) {
    // Other classes leave before the progression table is asked for, so they do not need it
    // loaded.
    if (classId != ClassOperations::kRewardedClassId) return;
    for (const auto& [key, record] : ProgressionTable()->Records()) {
        // Stopping at the first record out of reach relies on thresholds that rise in table order.
        // With thresholds 0, 100 and 250 and 100 xp, the first two records are visited, since an
        // exact match counts as reached.
        if (record.xpRequired > cls.xp) break;
        visit(record.warrior.parameters);
    }
}

// Passes the whole record and not just its parameters, because UnlockedLevel also needs the level.
template <class F>
void WalkAll(int32_t classId, F&& visit) {
    if (classId != ClassOperations::kRewardedClassId) return;
    for (const auto& [key, record] : ProgressionTable()->Records()) visit(record);
}

// The two member pointers choose the field to read in each table, so one body serves both items
// and perks.
int32_t UnlockedLevel(int32_t classId, Categories categories, Categories Config::ClassRecord::*tableMember,
                      Categories RewardSystems::LogicParameters::*member) {
    if (Has(ClassTable()->Records().at(classId).*tableMember, categories)) return 0;
    int32_t level = 0;
    bool found = false;
    WalkAll(classId, [&](const Config::ClassProgressionRecord& record) {
        // The walk cannot be stopped from inside, so the flag makes it ignore everything after the
        // first match. If the records of levels 2 and 5 both bring the categories, the answer is
        // 2.
        if (found || !Has(record.warrior.parameters.*member, categories)) return;
        level = record.level;
        found = true;
    });
    return level;
}

// Keeps nothing between calls: selection, xp and tables are read again each time, so a level
// gained since the last call shows at once.
class ClassRunProvider final : public IRunClassProvider {
public:
    RunClass SelectedClass() const override {
        const int32_t id = Port<IClassesApi>::Get().GetSelectedClassId();
        return {id, ClassOperations::GetItemCategories(id), ClassOperations::GetPerkCategories(id),
                ClassOperations::GetRecipeIndices(id)};
    }
};

}  // namespace

// Categories are flags joined by OR, so a reward that repeats a starting category changes nothing.
// The player's record is read first, and a missing one raises before the tables are touched.
Categories ClassOperations::GetItemCategories(int32_t classId) {
    const Class cls = PlayerClass(classId);
    Categories categories = ClassTable()->Records().at(classId).itemCategories;
    WalkReached(classId, cls,
                [&](const RewardSystems::LogicParameters& p) { categories |= p.itemCategories; });
    return categories;
}

Categories ClassOperations::GetPerkCategories(int32_t classId) {
    const Class cls = PlayerClass(classId);
    Categories categories = ClassTable()->Records().at(classId).perkCategories;
    WalkReached(classId, cls,
                [&](const RewardSystems::LogicParameters& p) { categories |= p.perkCategories; });
    return categories;
}

// Only a missing player record gives the empty answer; a class that the player has but the table
// lacks still raises in at(). Lists are appended without removing duplicates, so a recipe that is
// both a starting one and a reward appears twice.
std::vector<int32_t> ClassOperations::GetRecipeIndices(int32_t classId) {
    Class cls;
    if (!Port<IClassesApi>::Get().TryGetClass(classId, cls)) return {};
    std::vector<int32_t> recipes = ClassTable()->Records().at(classId).recipeIndices;
    WalkReached(classId, cls, [&](const RewardSystems::LogicParameters& p) {
        recipes.insert(recipes.end(), p.recipeIndices.begin(), p.recipeIndices.end());
    });
    return recipes;
}

// The class table adds no passives here, so a class without progression rewards gets an empty
// list.
std::vector<int32_t> ClassOperations::GetPassives(int32_t classId) {
    const Class cls = PlayerClass(classId);
    std::vector<int32_t> passives;
    WalkReached(classId, cls, [&](const RewardSystems::LogicParameters& p) {
        passives.insert(passives.end(), p.passiveIndices.begin(), p.passiveIndices.end());
    });
    return passives;
}

// Comes from the class table alone, so the player's xp has no effect on it.
std::vector<int32_t> ClassOperations::GetClawIndices(int32_t classId) {
    return ClassTable()->Records().at(classId).grabberIndices;
}

int32_t ClassOperations::GetItemCategoriesUnlockedLevel(int32_t classId, Categories categories) {
    return UnlockedLevel(classId, categories, &Config::ClassRecord::itemCategories,
                         &RewardSystems::LogicParameters::itemCategories);
}

int32_t ClassOperations::GetPerkCategoriesUnlockedLevel(int32_t classId, Categories categories) {
    return UnlockedLevel(classId, categories, &Config::ClassRecord::perkCategories,
                         &RewardSystems::LogicParameters::perkCategories);
}

// Counts every reward whether reached or not, so the result does not depend on the player.
Categories ClassOperations::GetAllItemCategories(int32_t classId) {
    Categories categories = ClassTable()->Records().at(classId).itemCategories;
    WalkAll(classId, [&](const Config::ClassProgressionRecord& r) {
        categories |= r.warrior.parameters.itemCategories;
    });
    return categories;
}

Categories ClassOperations::GetAllPerkCategories(int32_t classId) {
    Categories categories = ClassTable()->Records().at(classId).perkCategories;
    WalkAll(classId, [&](const Config::ClassProgressionRecord& r) {
        categories |= r.warrior.parameters.perkCategories;
    });
    return categories;
}

LevelInfo ClassOperations::GetClassCurrentLevel(int32_t classId) {
    const Class cls = PlayerClass(classId);
    // Thresholds are collected for any class, unlike the rewards, which are tied to one class id.
    std::vector<std::pair<int32_t, int32_t>> levels;
    for (const auto& [key, record] : ProgressionTable()->Records())
        levels.emplace_back(record.level, record.xpRequired);
    return Port<IExperiencesApi>::Get().GetLevelInfo(cls.xp, levels);
}

LevelInfo ClassOperations::GetClassLevel(int32_t level) {
    int32_t previousExp = 0;
    // MAX_LEVEL doubles as the mark for "no next level": it stays in place when no record has
    // level + 1, and the last field returned is then true.
    int32_t nextExp = IExperiencesApi::MAX_LEVEL;
    for (const auto& [key, record] : ProgressionTable()->Records()) {
        if (record.level == level) previousExp = record.xpRequired;
        // The loop ends here, so the record of the level itself must come earlier in the table, or
        // previousExp stays 0. With level 2 at 100 xp and level 3 at 250, level 2 gives 250, 250,
        // 100 and false.
        if (record.level == level + 1) {
            nextExp = record.xpRequired;
            break;
        }
    }
    return {level, nextExp, nextExp, previousExp, nextExp == IExperiencesApi::MAX_LEVEL};
}

std::shared_ptr<ClassProgressionRewardPopupState> ClassOperations::GetProgressionPopupState(int32_t classId) {
    return std::make_shared<ClassProgressionRewardPopupState>(classId, std::string(),
                                                              GetClassCurrentLevel(classId));
}

void ClassOperations::ShowProgressionPopup(int32_t classId, platform::CancellationToken token) {
    // The id and the token are captured by value because the popup can outlast this call.
    platform::StartLoggingFailures([classId, token] {
        return Port<IPopupController>::Get().ShowPopupAsync(PopupIndex::ClassProgressionReward,
                                                            GetProgressionPopupState(classId), token);
    });
}

void ClassOperations::ClaimReward(int32_t classId, int32_t id, const std::function<void()>& onSuccess) {
    // Held in a local so that the references to the record, its key and its resources stay valid
    // to the end of the method.
    const auto progression = ProgressionTable();
    // An unknown id raises here, before anything is granted.
    const auto& record = progression->Records().at(id);
    const std::string& key = record.warrior.logic;
    std::shared_ptr<ILogic> logic;
    // Only asks whether the key is bound; the logic object itself is not used. An unbound key or
    // another logic ends the call without a grant, a claim or onSuccess.
    if (!Quendar::Core::TypeBinder::Binded<ILogic>::TryGet(key, logic)) return;
    if (key != kAddResourceKey) return;
    const std::vector<Resource>& resources = record.warrior.parameters.resources;
    for (const Resource& resource : resources) Port<IInventoriesApi>::Get().AddResource(resource);
    // The claim is recorded after the resources are added, so an exception while adding them
    // leaves the reward unclaimed.
    Port<IClassesApi>::Get().ClaimReward(classId, id);
    // The capture copies the vector, so the popup does not depend on the table staying loaded.
    platform::StartLoggingFailures([resources] {
        return Port<IResourceOperations>::Get().ShowMergedRewardsAsync(resources, nullptr, {});
    });
    // Runs without waiting for the rewards popup to close.
    if (onSuccess) onSuccess();
}

// Must run before the run first asks for the selected class through the provider.
void InstallRunClassProvider() {
    IRunClassProvider::Install(std::make_shared<ClassRunProvider>());
}

}  // namespace Game::GameSystem::Operations
