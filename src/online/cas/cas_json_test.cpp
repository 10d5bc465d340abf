/*
 * Feeds literal JSON through the account server's settings and compares the records that come out,
 * then writes records and compares the text. Failure bodies go through CasExchange::ReadFailure
 * into CasErr::Err as in a real exchange, but no request is sent. The cases cover both what is
 * accepted and what makes a whole read fail, since one bad member discards the members that were
 * read well. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/json/json_convert_helper.h"
#include "online/cas/cas_err.h"
#include "online/cas/cas_exchange.h"
#include "online/cas/cas_json.h"
#include "online/cas/login_flow.h"
#include "online/cas/login_methods.h"
#include "online/cas/password_authentication_api.h"
#include "online/cas/quendar_session.h"
#include "online/cas/user.h"
#include "platform/json/record_json.h"

namespace Quendar::Online {
namespace {

using Core::DateTime;
using Core::JsonConvertHelper;

// Keeps the Result instead of a bare record, so a test can see a refusal that ReadFailure would
// hide behind a default record.
template <class T>
Core::Result<T> Read(const std::string& text) {
    return JsonConvertHelper::SafeDeserializeObject<T>(text, CasJsonSettings());
}

// The failure bodies: names in any case, numbers for names, the context, and what the reader
// refuses (which the client then takes as the default record).
TEST(CasJsonTest, FailureBodiesReadAsTheServerWritesThem) {
    // readable is what the strict read reports; error and message are what ReadFailure leaves
    // afterwards, so unreadable rows expect 0 and no message.
    struct Case {
        std::string body;
        bool readable;
        int32_t error;
        std::optional<std::string> message;
        Core::ErrorResponse response;  // of Err(body) as a CasErr<E, V>
    };
    // A body without an error still reads, as number 0. The row with error 1 and msg 5 expects 0,
    // not 1, because the bad message voids the whole record. 300 is refused since RegisterError is
    // stored in a uint8_t, which ends at 255.
    const std::vector<Case> cases = {
        {R"({"error": "EmailAlreadyTaken", "msg": "taken"})", true, 1, "taken", {1, "taken"}},
        {R"({"ERROR": "EmailAlreadyTaken", "MSG": "taken"})", true, 1, "taken", {1, "taken"}},
        {R"({"error": 1})", true, 1, std::nullopt, Core::ErrorResponse::None},
        {R"({"error": "emailalreadytaken"})", true, 1, std::nullopt, Core::ErrorResponse::None},
        {R"({"error": "EmailAlreadyTaken", "msg": ""})", true, 1, "", Core::ErrorResponse::None},
        {R"({"error": "EmailAlreadyTaken", "msg": null, "hint": [1, 2]})", true, 1, std::nullopt,
         Core::ErrorResponse::None},
        {R"({"msg": "no error named"})", true, 0, "no error named", {0, "no error named"}},
        {R"({"error": "Nothing", "msg": "m"})", false, 0, std::nullopt, Core::ErrorResponse::None},
        {R"({"error": true, "msg": "m"})", false, 0, std::nullopt, Core::ErrorResponse::None},
        {R"({"error": 1, "msg": 5})", false, 0, std::nullopt, Core::ErrorResponse::None},
        {R"({"error": 300})", false, 0, std::nullopt, Core::ErrorResponse::None},
        {"<html>oops</html>", false, 0, std::nullopt, Core::ErrorResponse::None},
        {"", false, 0, std::nullopt, Core::ErrorResponse::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Read<CasErr<RegisterError>>(c.body).IsErr(), !c.readable);
        const CasErr<RegisterError> body = CasExchange::ReadFailure<RegisterError>(c.body);
        EXPECT_EQ(static_cast<int32_t>(body.Error), c.error);
        EXPECT_EQ(body.Message, c.message);
        // Err never sets a value, so the result is a failure in each row. Its response needs a
        // message too: error 1 without one gives None, not code 1.
        const auto result = CasErr<RegisterError, QuendarSession>::Err(body);
        EXPECT_TRUE(result.IsErr());
        EXPECT_EQ(result.ErrorResponse().Code, c.response.Code);
        EXPECT_EQ(result.ErrorResponse().Message, c.response.Message);
    }

    // The user-name errors are numbered by their statuses; 0 names nothing.
    for (const char* body : {R"({"error": "UsernameUpdateTooSoon"})", R"({"error": 429})"})
        EXPECT_EQ(CasExchange::ReadFailure<AccountError>(body).Error, AccountError::UsernameUpdateTooSoon)
            << body;
    // AccountError has no enumerator for 0, so a default record names none of its errors and
    // EnumName falls back to the digits. For RegisterError the same 0 is UsernameAlreadyTaken.
    EXPECT_EQ(static_cast<int32_t>(CasErr<AccountError>{}.Error), 0);
    EXPECT_EQ(platform::EnumName(CasErr<AccountError>{}.Error), "0");

    // The context comes from "Context" in any case.
    const auto withContext =
        Read<CasErr<LoginError>>(R"({"error": "Unauthorized", "context": {"retry": 3}})");
    ASSERT_FALSE(withContext.IsErr());
    ASSERT_TRUE(withContext.Value.Context);
    EXPECT_EQ(withContext.Value.Context->at("retry"), 3);
}

TEST(CasJsonTest, ResultsTellFailureByTheValueAlone) {
    auto session = std::make_shared<QuendarSession>();
    const auto ok = CasErr<LoginError, QuendarSession>::Ok(session);
    EXPECT_FALSE(ok.IsErr());
    EXPECT_EQ(ok.Message, std::optional<std::string>(""));
    // Ok leaves Error at 0, which in LoginError is Unauthorized, so the field means something only
    // once IsErr is true.
    EXPECT_EQ(ok.Error, LoginError::Unauthorized);
    EXPECT_FALSE(ok.Context);
    EXPECT_TRUE(ok.ErrorResponse().IsNone());

    // Ok of an absent value (an unreadable success body) is a failure with nothing to say.
    const auto empty = CasErr<LoginError, QuendarSession>::Ok(nullptr);
    EXPECT_TRUE(empty.IsErr());
    EXPECT_EQ(empty.Message, std::optional<std::string>(""));
    EXPECT_TRUE(empty.ErrorResponse().IsNone());

    const auto text = CasErr<LoginError, QuendarSession>::Err(std::string("broken"));
    EXPECT_TRUE(text.IsErr());
    EXPECT_EQ(text.ErrorResponse().Code, 0);
    EXPECT_EQ(text.ErrorResponse().Message, "broken");

    // The result's own JSON form carries the error and the message only.
    CasErr<RegisterError, QuendarSession> withValue = CasErr<RegisterError, QuendarSession>::Ok(session);
    // Set by hand on a successful result, so that value and context are both present and their
    // absence from the text shows that the field list leaves them out.
    withValue.Error = RegisterError::EmailAlreadyTaken;
    withValue.Context = CasContext{{"a", 1}};
    EXPECT_EQ(platform::json::ToJson(withValue, CasJsonSettings()),
              R"({"error":"EmailAlreadyTaken","msg":""})");
}

// Sessions, users and login methods as the server sends them, and what fails a whole reply.
TEST(CasJsonTest, RepliesReadOrFailWhole) {
    // The expiry of 12:00 at +02:00 is 10:00 UTC, the same time of day as the issue; 3 days to the
    // month's end and 27 more make 30.
    const std::string wire =
        R"({"user_id": 7, "active": true, "token": "t0k", "issued_at": "2026-12-28T10:00:00.123Z",
                                 "expires_at": "2027-01-27T12:00:00.123+02:00", "region": "eu"})";
    const auto fromWire = Read<QuendarSession>(wire);
    ASSERT_FALSE(fromWire.IsErr()) << *fromWire.Message;
    EXPECT_EQ(fromWire.Value.UserID, 7);
    EXPECT_TRUE(fromWire.Value.Active);
    EXPECT_EQ(fromWire.Value.Token, "t0k");
    // A tick is 100 nanoseconds, so .123 seconds are 1,230,000 ticks.
    EXPECT_EQ(fromWire.Value.IssuedAt, DateTime::FromUtc(2026, 12, 28, 10) + Core::TickSpan(1'230'000));
    // The offset is taken off: 30 days exactly after the issue.
    EXPECT_EQ(fromWire.Value.ExpiresAt, fromWire.Value.IssuedAt.AddDays(30));

    // The stored form under the member names reads into the same session, and so does the text
    // the client writes.
    const std::string stored =
        R"({"UserID": 7, "Active": true, "Token": "t0k", "IssuedAt": "2026-12-28T10:00:00.1230000Z",
                                   "ExpiresAt": "2027-01-27T10:00:00.123Z"})";
    const auto fromStored = ReadSession(stored);
    ASSERT_TRUE(fromStored);
    EXPECT_EQ(*fromStored, fromWire.Value);
    const std::string written = ToStoredJson(fromWire.Value);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix;
    // the text of the dates is left to the round trip below.
    EXPECT_EQ(written.rfind(R"({"UserID":7,"Active":true,"Token":"t0k","IssuedAt":)", 0), 0u) << written;
    ASSERT_TRUE(ReadSession(written));
    EXPECT_EQ(*ReadSession(written), fromWire.Value);
    for (const char* notASession :
         {"null", "{", "42", R"({"user_id": "seven"})", R"({"issued_at": "yesterday"})"})
        EXPECT_FALSE(ReadSession(notASession)) << notASession;

    const auto verified =
        Read<User>(R"({"id": 3, "email": "a@b.c", "email_verified": true, "user_name": "ann"})");
    ASSERT_FALSE(verified.IsErr());
    EXPECT_TRUE(verified.Value.IsVerified);
    EXPECT_EQ(verified.Value.UserName, std::optional<std::string>("ann"));
    EXPECT_FALSE(verified.Value.DisplayName);
    EXPECT_FALSE(Read<User>(R"({"id": 3})").Value.IsVerified);

    // The type text picks the class built for each element, and the list holds the elements by
    // pointer to their base.
    const auto methods = Read<LoginMethods>(R"({"methods": [
        {"type": "password", "email": "a@b.c"},
        {"type": "oauth", "provider": "google-sign-in", "user_id": "g-1", "email": "a@gmail.com"}]})");
    ASSERT_FALSE(methods.IsErr()) << *methods.Message;
    ASSERT_TRUE(methods.Value.Methods);
    ASSERT_EQ(methods.Value.Methods->size(), 2u);
    // dynamic_cast gives null for another class, so the assertion checks the chosen type before
    // the fields are read.
    const auto* password = dynamic_cast<const PasswordMethod*>(methods.Value.Methods->at(0).get());
    ASSERT_TRUE(password);
    EXPECT_EQ(password->Email, "a@b.c");
    const auto* oauth = dynamic_cast<const OAuthLoginMethod*>(methods.Value.Methods->at(1).get());
    ASSERT_TRUE(oauth);
    EXPECT_EQ(*oauth,
              OAuthLoginMethod(AuthMethod::OAuth, OAuthProviderName::GoogleSignIn, "g-1", "a@gmail.com"));
    // A list missing from the reply stays absent rather than becoming empty.
    EXPECT_FALSE(methods.Value.AvailableMethods);

    struct Refused {
        std::string text;
        std::string message;  // empty: any
    };
    const std::string unknown = "Failed to deserialize object: Unknown type";
    // The type is matched exactly and as text: Password and the number 1 are refused, though
    // WireEnumConverter would take both. A known type with an unknown provider fails the whole
    // list too, with its message left open.
    const std::vector<Refused> refused = {
        {R"({"methods": [{"type": "passkey"}]})", unknown},
        {R"({"methods": [{"type": "Password", "email": "a@b.c"}]})", unknown},
        {R"({"methods": [{"email": "a@b.c"}]})", unknown},
        {R"({"available_methods": [{"type": 1}]})", unknown},
        {R"({"methods": [{"type": "oauth", "provider": "facebook"}]})", ""},
        {R"({"methods": "password"})", ""},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text);
        const auto read = Read<LoginMethods>(r.text);
        ASSERT_TRUE(read.IsErr());
        if (!r.message.empty()) {
            EXPECT_EQ(*read.Message, r.message);
        }
    }
}

TEST(CasJsonTest, BodiesAndModelEnumsTravelAsTheirWireTexts) {
    const auto& settings = CasJsonSettings();
    // Login sends the address as identifier, registration as email; the expected strings also pin
    // the order of the keys.
    EXPECT_EQ(platform::json::ToJson(PasswordLoginRequest{PlatformType::Android, "a@b.c", "pw"}, settings),
              R"({"platform":"android","identifier":"a@b.c","password":"pw"})");
    EXPECT_EQ(
        platform::json::ToJson(PasswordRegistrationRequest{PlatformType::Android, "a@b.c", "pw"}, settings),
        R"({"platform":"android","email":"a@b.c","password":"pw"})");
    EXPECT_EQ(platform::json::ToJson(SetUserNameQueries{"ann"}, settings), R"({"username":"ann"})");
    EXPECT_EQ(platform::json::ToJson(CreatingFlowQueries::LoginGoogle(PlatformType::IOS), settings),
              R"({"Platform":"ios"})");
    // The nested credential goes through its own field list, so its provider becomes a wire text
    // as well.
    EXPECT_EQ(platform::json::ToJson(UpdatingFlowQueries::LoginGoogle("f-1", "id-t"), settings),
              R"({"uuid":"f-1","auth_method":"oauth","flow_type":"login",)"
              R"("oauth_credentials":{"oauth_provider":"google-sign-in","id_token":"id-t"},"nonce":""})");

    const auto flow =
        Read<CreatingFlowResponse>(R"({"flow_id": "f", "flow_type": "web", "auth_method": "password"})");
    ASSERT_FALSE(flow.IsErr());
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(flow.Value, (CreatingFlowResponse{"f", PlatformType::Web, AuthMethod::Password}));
    EXPECT_EQ(Read<AvailableLoginMethod>(R"({"type": "oauth", "provider": "apple-sign-in"})").Value.Provider,
              OAuthProviderName::AppleSignIn);
    // flow_type is read as a platform here, and a text outside web, ios and android fails the
    // body, while the members it leaves out would not.
    EXPECT_TRUE(Read<CreatingFlowResponse>(R"({"flow_type": "windows"})").IsErr());
}

}  // namespace
}  // namespace Quendar::Online
