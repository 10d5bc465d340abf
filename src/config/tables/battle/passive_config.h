#pragma once

#include <cstdint>
#include <string>

#include "config/converters/flag_list_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/categories.h"
#include "config/types/rarity.h"
#include "config/types/usage_scope.h"

namespace Game::Config {

// A passive of any family (perk, curse, buff, debuff, item effect, talent perk, equipment skill,
// class passive, and the plain clean-up passives); each family has its own table of this class.
struct PassiveRecord {
    int32_t id = 0;
    ClassType classTypes = ClassType::None;
    Categories categories = Categories::None;
    int32_t maxStack = 0;
    bool hasMultipleInstance = false;
    Rarity rarity = Rarity::Common;
    UsageScope scope = UsageScope::Permanent;
    int32_t priority = 0;  // order among passives reacting to the same event
    std::string logic;     // key of its logic; empty for rows without one
    std::string visual;

    PassiveRecord() = default;
    PassiveRecord(int32_t id_, ClassType classTypes_, Categories categories_, int32_t maxStack_,
                  bool hasMultipleInstance_, Rarity rarity_, UsageScope scope_, int32_t priority_,
                  std::string logic_, std::string visual_)
        : id(id_),
          classTypes(classTypes_),
          categories(categories_),
          maxStack(maxStack_),
          hasMultipleInstance(hasMultipleInstance_),
          rarity(rarity_),
          scope(scope_),
          priority(priority_),
          logic(std::move(logic_)),
          visual(std::move(visual_)) {}

    // The key under which the removal of this passive is registered: the negated id (clean-up
    // passives, already negative, keep theirs).
    int32_t RemovePassiveLogicId() const { return id < 0 ? id : -id; }

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(PassiveRecord, FIELD(id),
              FIELD_WITH(classTypes, Game::Configurations::Converter::ClassTypeCsvConverter),
              FIELD_WITH(categories, Game::Configurations::Converter::CategoryListToFlagCsvConverter),
              FIELD(maxStack), FIELD(hasMultipleInstance), FIELD(rarity), FIELD(scope), FIELD(priority),
              FIELD(logic), FIELD(visual))

class PassiveConfig final : public DataTableConfig<int32_t, PassiveRecord> {};

}  // namespace Game::Config
