#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/cas/cas_enums.h"
#include "online/cas/cas_json.h"
#include "platform/json/codec.h"
#include "platform/json/fields.h"

namespace Quendar::Online {

// One way of signing in to an account, as the login-methods reply lists it.
class ILoginMethod {
public:
    virtual ~ILoginMethod() = default;
};

struct OAuthLoginMethod final : ILoginMethod {
    AuthMethod Type = AuthMethod::OAuth;
    OAuthProviderName Provider = OAuthProviderName::GoogleSignIn;
    std::string UserID;
    std::string Email;

    OAuthLoginMethod() = default;
    OAuthLoginMethod(AuthMethod type, OAuthProviderName provider, std::string userId, std::string email)
        : Type(type), Provider(provider), UserID(std::move(userId)), Email(std::move(email)) {}
    bool operator==(const OAuthLoginMethod& o) const {
        return Type == o.Type && Provider == o.Provider && UserID == o.UserID && Email == o.Email;
    }
};
RECORD_FIELDS(OAuthLoginMethod, FIELD_FULL(Type, "type", WireEnumConverter),
              FIELD_FULL(Provider, "provider", WireEnumConverter), FIELD_AS(UserID, "user_id"),
              FIELD_AS(Email, "email"))

struct PasswordMethod final : ILoginMethod {
    std::string Email;

    PasswordMethod() = default;
    explicit PasswordMethod(std::string email) : Email(std::move(email)) {}
    bool operator==(const PasswordMethod& o) const { return Email == o.Email; }
};
RECORD_FIELDS(PasswordMethod, FIELD_AS(Email, "email"))

// Declared beside the items; no reply is read into it.
struct AvailableLoginMethod {
    AuthMethod Type = AuthMethod::OAuth;
    OAuthProviderName Provider = OAuthProviderName::GoogleSignIn;
    bool operator==(const AvailableLoginMethod&) const = default;
};
RECORD_FIELDS(AvailableLoginMethod, FIELD_FULL(Type, "type", WireEnumConverter),
              FIELD_FULL(Provider, "provider", WireEnumConverter))

using LoginMethodList = std::vector<std::shared_ptr<ILoginMethod>>;

// The items of a login-methods list by their "type", compared exactly: "oauth" and "password";
// any other kind, or none, fails the whole reply with "Unknown type". Nothing is written.
struct LoginMethodSerializationBinder {
    static constexpr const char* kUnknownType = "Unknown type";

    static void Write(platform::json::JsonWriter& w, const std::optional<LoginMethodList>&,
                      platform::json::WriteContext&) {
        w.Null();
    }
    static void Read(const platform::json::Json& j, std::optional<LoginMethodList>& list,
                     platform::json::ReadContext& ctx);
    static std::shared_ptr<ILoginMethod> ReadItem(const platform::json::Json& j,
                                                  platform::json::ReadContext& ctx);
};

// The reply of the login-methods route.
struct LoginMethods {
    std::optional<LoginMethodList> Methods;
    std::optional<LoginMethodList> AvailableMethods;
};
RECORD_FIELDS(LoginMethods, FIELD_FULL(Methods, "methods", LoginMethodSerializationBinder),
              FIELD_FULL(AvailableMethods, "available_methods", LoginMethodSerializationBinder))

}  // namespace Quendar::Online
