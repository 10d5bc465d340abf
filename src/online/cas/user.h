#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/time/date_time.h"
#include "platform/json/fields.h"

namespace Quendar::Online {

// The account of the current session. Texts the server leaves out stay absent, so a caller can
// fall back from the display name to the user name to the e-mail.
struct User {
    int64_t ID = 0;
    std::optional<std::string> DisplayName;
    std::optional<std::string> UserName;
    std::optional<std::string> Email;
    bool IsVerified = false;
    Core::DateTime CreatedAt;

    bool operator==(const User&) const = default;
};
RECORD_FIELDS(User, FIELD_AS(ID, "id"), FIELD_AS(DisplayName, "display_name"),
              FIELD_AS(UserName, "user_name"), FIELD_AS(Email, "email"),
              FIELD_AS(IsVerified, "email_verified"), FIELD_AS(CreatedAt, "created_at"))

// The body of the user-name change.
struct SetUserNameQueries {
    std::string Username;
    bool operator==(const SetUserNameQueries&) const = default;
};
RECORD_FIELDS(SetUserNameQueries, FIELD_AS(Username, "username"))

}  // namespace Quendar::Online
