#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/date_time.h"
#include "platform/json/fields.h"

namespace Quendar::Online {

// The account server's session. Only the token is used (it becomes the session header); the rest
// is kept as read. Held by reference: no session is a null pointer, never an empty record.
struct QuendarSession {
    int64_t UserID = 0;
    bool Active = false;
    std::string Token;
    Core::DateTime IssuedAt;
    Core::DateTime ExpiresAt;

    bool operator==(const QuendarSession&) const = default;
};

// The server's names; the stored copy's member names ("UserID", "IssuedAt"...) read too.
RECORD_FIELDS(QuendarSession,
              FIELD_FULL(UserID, "user_id", ::platform::json::NoConverter,
                         ::platform::json::FormerName{"UserID"}),
              FIELD_AS(Active, "active"), FIELD_AS(Token, "token"),
              FIELD_FULL(IssuedAt, "issued_at", ::platform::json::NoConverter,
                         ::platform::json::FormerName{"IssuedAt"}),
              FIELD_FULL(ExpiresAt, "expires_at", ::platform::json::NoConverter,
                         ::platform::json::FormerName{"ExpiresAt"}))

using QuendarSessionPtr = std::shared_ptr<QuendarSession>;

// The stored copy: the member names `UserID`, `Active`, `Token`, `IssuedAt`, `ExpiresAt`.
std::string ToStoredJson(const QuendarSession& session);
// A stored copy or a server body; null when the text holds no session. Never raises, and keeps
// no part of the text or of the parser's message (which may quote the token).
QuendarSessionPtr ReadSession(std::string_view text);

}  // namespace Quendar::Online
