#pragma once

#include <cstdint>

#include "platform/json/fields.h"

namespace Quendar::Core {

// The contract of a persisted record. Each record type writes its current version into new
// records (in its constructor) and keeps the stored one when read back; owners compare the two.
// A record lists its own members with RECORD_FIELDS_DERIVED(Record, IData, ...), so "Version"
// is stored with it.
struct IData {
    virtual ~IData() = default;
    int32_t Version = 0;
    // Fills a freshly constructed record with the defaults its constructor does not give.
    virtual void SetDefaultValue() {}
};
RECORD_FIELDS(IData, FIELD(Version))

}  // namespace Quendar::Core
