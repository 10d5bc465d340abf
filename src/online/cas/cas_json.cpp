/*
 * Builds the JSON reading settings once, on the first call, and hands every caller the same
 * constant object by reference.
 */
#include "online/cas/cas_json.h"

namespace Quendar::Online {

const platform::json::JsonSettings& CasJsonSettings() {
    static const platform::json::JsonSettings settings = [] {
        platform::json::JsonSettings s = platform::json::JsonSettings::Defaults();
        s.ignoreCaseNames = true;
        s.ignoreNullOnRead = true;
        return s;
    }();
    return settings;
}

}  // namespace Quendar::Online
