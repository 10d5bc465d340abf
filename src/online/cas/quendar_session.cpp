/*
 * Writes a session as stored text and reads one back. Writing goes through a second record whose
 * JSON names are the member names, while reading uses QuendarSession's own fields, which accept
 * both spellings.
 */
#include "online/cas/quendar_session.h"

#include "online/cas/cas_json.h"
#include "platform/json/record_json.h"

namespace Quendar::Online {
namespace {

struct StoredSession {
    int64_t UserID = 0;
    bool Active = false;
    std::string Token;
    Core::DateTime IssuedAt;
    Core::DateTime ExpiresAt;
};
RECORD_FIELDS(StoredSession, FIELD(UserID), FIELD(Active), FIELD(Token), FIELD(IssuedAt), FIELD(ExpiresAt))

}  // namespace

std::string ToStoredJson(const QuendarSession& session) {
    // Filled by position: IssuedAt and ExpiresAt share a type, so swapping them would still
    // compile.
    const StoredSession stored{session.UserID, session.Active, session.Token, session.IssuedAt,
                               session.ExpiresAt};
    return platform::json::ToJson(stored, CasJsonSettings());
}

QuendarSessionPtr ReadSession(std::string_view text) {
    auto session = std::make_shared<QuendarSession>();
    try {
        // Text without a record and text that raises both end as null.
        if (!platform::json::FromJson(text, *session, CasJsonSettings())) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return session;
}

}  // namespace Quendar::Online
