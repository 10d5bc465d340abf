#pragma once

#include <tuple>

#include "core/json/flag_converter.h"
#include "core/logging/log_category.h"
#include "core/observers/attributes.h"
#include "platform/json/fields.h"

namespace Quendar::Core {

// The project-wide log settings (data/LogConfiguration.json): the categories whose Information
// and Warning messages pass.
struct LogConfiguration {
    using Markers = std::tuple<Attributes::ManageableAttribute, Attributes::ManageableDataAttribute>;
    LogCategory LogEnable = LogCategory::None;
};
RECORD_FIELDS(LogConfiguration, FIELD_WITH(LogEnable, FlagConverter))

}  // namespace Quendar::Core
