#pragma once

#include <array>
#include <cstdint>

#include "online/cas/cas_json.h"
#include "platform/enums/enum.h"

// The account server's enumerations. The four model ones travel as their wire texts, the three
// error ones as the enumerator's name (a number reads too).
namespace Quendar::Online {

enum class PlatformType : int32_t { Web = 0, IOS = 1, Android = 2 };
ENUM_NAMES(PlatformType, Web, IOS, Android)
constexpr std::array<WireText<PlatformType>, 3> WireTextsOf(PlatformType) {
    return {{{PlatformType::Web, "web"}, {PlatformType::IOS, "ios"}, {PlatformType::Android, "android"}}};
}

enum class AuthMethod : uint8_t { OAuth = 0, Password = 1 };
ENUM_NAMES(AuthMethod, OAuth, Password)
constexpr std::array<WireText<AuthMethod>, 2> WireTextsOf(AuthMethod) {
    return {{{AuthMethod::OAuth, "oauth"}, {AuthMethod::Password, "password"}}};
}

enum class FlowType : uint8_t { Login = 0, Registration = 1 };
ENUM_NAMES(FlowType, Login, Registration)
constexpr std::array<WireText<FlowType>, 2> WireTextsOf(FlowType) {
    return {{{FlowType::Login, "login"}, {FlowType::Registration, "registration"}}};
}

enum class OAuthProviderName : int32_t { GoogleSignIn = 0, AppleSignIn = 1 };
ENUM_NAMES(OAuthProviderName, GoogleSignIn, AppleSignIn)
constexpr std::array<WireText<OAuthProviderName>, 2> WireTextsOf(OAuthProviderName) {
    return {{{OAuthProviderName::GoogleSignIn, "google-sign-in"},
             {OAuthProviderName::AppleSignIn, "apple-sign-in"}}};
}

enum class RegisterError : uint8_t { UsernameAlreadyTaken = 0, EmailAlreadyTaken = 1 };
ENUM_NAMES(RegisterError, UsernameAlreadyTaken, EmailAlreadyTaken)

enum class LoginError : uint8_t {
    Unauthorized = 0,
    UsernameOrPasswordIncorrect = 1,
    EmailOrPasswordIncorrect = 2,
    AccountPasswordNotSet = 3,
};
ENUM_NAMES(LoginError, Unauthorized, UsernameOrPasswordIncorrect, EmailOrPasswordIncorrect,
           AccountPasswordNotSet)

// The numbers are the HTTP statuses the server answers them with; 0 names nothing.
enum class AccountError : int32_t {
    UsernameAlreadyTaken = 409,
    UsernameUnchanged = 400,
    UsernameUpdateTooSoon = 429
};
ENUM_NAMES(AccountError, UsernameAlreadyTaken, UsernameUnchanged, UsernameUpdateTooSoon)

}  // namespace Quendar::Online
