/*
 * Maps a passive type to its table in the currently loaded configuration set and looks records up
 * in it. Find goes through TableOf, so an invalid type fails the same way from both, while missing
 * data comes back as null.
 */
#include "run/entities/passive_tables.h"

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "platform/exception.h"

namespace Game {

std::shared_ptr<const Config::PassiveConfig> PassiveTables::TableOf(PassiveType type) {
    auto set = Config::Loader::Current();
    auto pick = [&]() -> std::shared_ptr<const Config::PassiveConfig> {
        // Tested before the type is looked at, so without a loaded set even an invalid type
        // answers null and does not throw.
        if (!set) return nullptr;
        switch (type) {
            case PassiveType::Buff:
                return set->Passive.BuffConfig;
            case PassiveType::Debuff:
                return set->Passive.DebuffConfig;
            case PassiveType::Passive:
                return set->PassiveConfig;
            case PassiveType::Curse:
                return set->Passive.CurseConfig;
            case PassiveType::Perk:
                return set->Passive.PerkConfig;
            case PassiveType::ItemEffect:
                return set->Passive.ItemEffectConfig;
            case PassiveType::Talent:
                return set->Talents.PerkTalentPassiveConfig;
            case PassiveType::EquipmentSkill:
                return set->Equipments.SkillConfig;
            case PassiveType::ClassPassive:
                return set->Class.PassiveConfig;
        }
        // No default label above: a new enumerator without a case ends here, and compilers can
        // warn about it.
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "Specified argument was out of the range of valid values. (Parameter 'passiveType')");
    };
    return pick();
}

std::shared_ptr<const Config::PassiveRecord> PassiveTables::Find(PassiveType type, int32_t id) {
    auto table = TableOf(type);
    // Asking first keeps a missing id, an expected case, away from Get and its error result.
    if (!table || !table->HasRecord(id)) return nullptr;
    auto record = table->Get(id);
    if (record.IsErr() || !record.Value) return nullptr;
    // Aliasing constructor: the pointer refers to the record but shares ownership of the table, so
    // no record is copied and the table lives as long as any result.
    return std::shared_ptr<const Config::PassiveRecord>(table, record.Value);
}

}  // namespace Game
