/*
 * Turns a record's fields into one flat JSON object; if two fields share a name, the later one
 * replaces the earlier.
 */
#include "core/csv/data_table_field.h"

namespace Quendar::Core::Scripts::Utility::CSV {

void DataTableField::ToJson(nlohmann::json& object) const {
    object[Name] = Data.empty() ? std::string() : Data.front();
}

nlohmann::json DataTableField::Json(const std::vector<DataTableField>& fields) {
    auto object = nlohmann::json::object();
    for (const auto& field : fields) field.ToJson(object);
    return object;
}

}  // namespace Quendar::Core::Scripts::Utility::CSV
