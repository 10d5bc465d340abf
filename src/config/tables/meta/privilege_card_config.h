/*
 * Declares the table of privilege cards, each row joining what a purchase grants at once, what it
 * gives daily and which privileges it switches on. The table finds a card through KeyToSearch,
 * which returns the product key by reference. The list columns are read by converters, and one of
 * them turns a list of privileges into a single flag value.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/converters/flag_list_converters.h"
#include "config/converters/list_converters.h"
#include "config/converters/resource_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/privilege_type.h"
#include "config/values/resource.h"

namespace Game::Config {

// One privilege card, keyed by its product key.
struct PrivilegeCardRecord {
    std::string productKey;
    bool isFree = false;  // its daily reward needs no purchase
    std::vector<std::string> goldPrivileges;
    std::vector<std::string> privileges;
    std::vector<Resource> instantRewards;  // once per purchase
    std::vector<Resource> dailyRewards;
    // Several privileges can be set at once, so test for one with a mask and not with equality.
    // The shipped free card is tested to hold None.
    RetentionLayer::PrivilegeType privilegeTypes = RetentionLayer::PrivilegeType::None;
    int32_t duration = 0;  // days; 0 or less never lapses
    int32_t cardVisualId = 0;

    const std::string& KeyToSearch() const { return productKey; }
};
RECORD_FIELDS(PrivilegeCardRecord, FIELD(productKey), FIELD(isFree),
              FIELD_WITH(goldPrivileges, Configurations::Converter::StringListCsvConverter),
              FIELD_WITH(privileges, Configurations::Converter::StringListCsvConverter),
              FIELD_WITH(instantRewards, Configurations::Converter::ResourceListCsvConverter),
              FIELD_WITH(dailyRewards, Configurations::Converter::ResourceListCsvConverter),
              FIELD_WITH(privilegeTypes, Configurations::Converter::PrivilegeTypeListToFlagCsvConverter),
              FIELD(duration), FIELD(cardVisualId))

class PrivilegeCardConfig final : public DataTableConfig<std::string, PrivilegeCardRecord> {};

}  // namespace Game::Config
