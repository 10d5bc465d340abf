#pragma once

#include <cstdint>
#include <string>

#include "platform/enums/enum.h"

// Marker types for data classes. They carry no behaviour; a record lists the ones it bears, for
// example `using Markers = std::tuple<ManageableAttribute, ManageableDataAttribute>;`, or a field
// list names one as a field attribute.
namespace Quendar::Core::Attributes {

struct CloneableAttribute {};
struct DataAttribute {};
struct ObservableSourceAttribute {};
struct ObservableAttribute {
    std::string Key;
};
struct DataPropertyAttribute {
    enum class Flag : int32_t { None = 0, Ref = 2, Readonly = 4 };
    bool IsIgnore = false;
    Flag Flags = Flag::None;
};
ENUM_FLAGS(DataPropertyAttribute::Flag, None, Ref, Readonly)
struct ManageableAttribute {};
struct ManageableDataAttribute {};

}  // namespace Quendar::Core::Attributes

namespace Modules::Attribute {
// On text fields only (the claw machine's item tags).
struct TagAttribute {};
}  // namespace Modules::Attribute
