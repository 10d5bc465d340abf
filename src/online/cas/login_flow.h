/*
 * Describes the bodies of a two-step sign-in: CreatingFlowQueries opens a flow, the flow_id in
 * CreatingFlowResponse names it, and UpdatingFlowQueries carries such an id as uuid together with
 * a provider's token. The field lists under the records set the JSON keys, and WireEnumConverter
 * turns their enumerations into wire texts.
 */
#pragma once

#include <string>

#include "online/cas/cas_enums.h"
#include "online/cas/cas_json.h"
#include "platform/json/fields.h"

// The records of the sign-in flow the route table names (create a flow, then update it with a
// provider's credential). Nothing sends or reads them yet.
namespace Quendar::Online {

struct CreatingFlowQueries {
    PlatformType Platform = PlatformType::Web;

    static CreatingFlowQueries LoginGoogle(PlatformType platform) { return {platform}; }
    bool operator==(const CreatingFlowQueries&) const = default;
};
RECORD_FIELDS(CreatingFlowQueries, FIELD_FULL(Platform, "Platform", WireEnumConverter))

struct CreatingFlowResponse {
    std::string Uuid;
    // The Online:: qualifier is needed because the member has its type's name, which it hides
    // inside the struct.
    Online::PlatformType PlatformType = Online::PlatformType::Web;
    Online::AuthMethod AuthMethod = Online::AuthMethod::OAuth;
    bool operator==(const CreatingFlowResponse&) const = default;
};
// Here flow_type holds a platform text such as "web"; in UpdatingFlowQueries the same key holds
// "login" or "registration".
RECORD_FIELDS(CreatingFlowResponse, FIELD_AS(Uuid, "flow_id"),
              FIELD_FULL(PlatformType, "flow_type", WireEnumConverter),
              FIELD_FULL(AuthMethod, "auth_method", WireEnumConverter))

struct OAuthCredentialQueries {
    OAuthProviderName OauthProvider = OAuthProviderName::GoogleSignIn;
    std::string IDToken;
    bool operator==(const OAuthCredentialQueries&) const = default;
};
RECORD_FIELDS(OAuthCredentialQueries, FIELD_FULL(OauthProvider, "oauth_provider", WireEnumConverter),
              FIELD_AS(IDToken, "id_token"))

struct UpdatingFlowQueries {
    std::string Uuid;
    Online::AuthMethod AuthMethod = Online::AuthMethod::OAuth;
    Online::FlowType FlowType = Online::FlowType::Login;
    OAuthCredentialQueries OAuthCredential;
    std::string Nonce;

    static UpdatingFlowQueries LoginGoogle(std::string flowId, std::string idToken) {
        // The values fill the members by position, so their order here must follow the order of
        // declaration.
        return {std::move(flowId), Online::AuthMethod::OAuth, Online::FlowType::Login,
                OAuthCredentialQueries{OAuthProviderName::GoogleSignIn, std::move(idToken)}, std::string()};
    }
    bool operator==(const UpdatingFlowQueries&) const = default;
};
RECORD_FIELDS(UpdatingFlowQueries, FIELD_AS(Uuid, "uuid"),
              FIELD_FULL(AuthMethod, "auth_method", WireEnumConverter),
              FIELD_FULL(FlowType, "flow_type", WireEnumConverter),
              FIELD_AS(OAuthCredential, "oauth_credentials"), FIELD_AS(Nonce, "nonce"))

}  // namespace Quendar::Online
