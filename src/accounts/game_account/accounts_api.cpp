/*
 * Keeps the game session in three places that have to agree: in memory, as a header of the game
 * client's request table, and as JSON in the credentials store. A sign-in answer comes in through
 * SaveSession and a later start reads it back through FetchLocalSession, both ending in
 * HoldSession. The account record lives apart in its slot, and whether the player is a guest or
 * linked is worked out from the session and that record together.
 */
#include "accounts/game_account/accounts_api.h"

#include <utility>

#include "core/json/json_convert_helper.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "platform/console.h"
#include "platform/json/record_json.h"
#include "platform/json/settings.h"
#include "platform/prefs/credentials_store.h"

namespace Game::RetentionLayer::Accounts {
namespace {

using Quendar::Online::AuthenticationApi;
using Quendar::Online::GClient;

platform::CredentialsStore& Credentials() {
    return platform::CredentialsStore::Shared();
}

}  // namespace

void API::Initialize() {
    if (!Slot::IsContains()) {
        Slot::CreateNew();
        Slot::Save();
    } else if (Slot::Get()->Version != Data::VERSION) {
        // A record of another version is replaced, but the purchases it counted stay paid for.
        const auto counters = Slot::Get()->iapCounter;
        // The counters were copied by value above, because Reset replaces the record they came
        // from.
        Slot::Reset();
        if (const auto fresh = Slot::Get(); fresh && !counters.empty()) {
            fresh->iapCounter = counters;
            Slot::Save();
        }
    }
    FetchLocalSession();
}

bool API::FetchLocalSession() {
    if (!IsStoringSession()) return false;
    const auto text = Credentials().Get(GAME_SESSION_KEY);
    auto read = Quendar::Core::JsonConvertHelper::SafeDeserializeObject<PlayerSession>(
        text.value_or(std::string()), platform::json::JsonSettings::Defaults());
    if (read.IsErr()) {
        // The text itself is a secret: only the reading error is logged.
        platform::Console::Warning("The stored game session does not read and is dropped: " +
                                   read.Message.value_or(std::string()));
        // Without the deletion IsStoringSession would go on reporting a session that can never be
        // held.
        Credentials().Delete(GAME_SESSION_KEY);
        return false;
    }
    HoldSession(std::move(read.Value));
    return true;
}

void API::HoldSession(PlayerSession session) {
    // The header is set first, while the token is still there; the next line moves the session
    // away.
    GClient::Game().WithHeaders(GAME_SESSION_KEY, session.Token);
    session_ = std::move(session);
}

void API::SaveSession(const Quendar::Online::LoginResp& resp) {
    // The check looks at memory and not at the store: after Dispose a new sign-in is accepted and
    // overwrites the stored text.
    if (session_) {
        platform::Console::Warning("Overriding existing player session");
        return;
    }
    SavePlayerInfo(resp.PlayerInfo);
    PlayerSession session{resp.Token, resp.RefreshToken};
    // Serialized before HoldSession takes the session by move, which would leave nothing reliable
    // to write.
    const std::string text = platform::json::ToJson(session, platform::json::JsonSettings::Defaults());
    HoldSession(std::move(session));
    Credentials().Set(GAME_SESSION_KEY, text);
}

std::shared_ptr<Data> API::SavePlayerInfo(const Quendar::Online::PlayerInfo& info) {
    auto data = Slot::Get();
    if (!data) {
        Slot::CreateNew();
        data = Slot::Get();
    }
    data->id = info.ID;
    data->displayName = info.DisplayName;
    data->isLinked = info.IsLinked;
    Slot::Save();
    return data;
}

void API::RemoveSession() {
    session_.reset();
    Credentials().Delete(GAME_SESSION_KEY);
    AuthenticationApi::Logout();
}

void API::Dispose() {
    session_.reset();
}

bool API::HasData() {
    return Slot::IsContains();
}

std::shared_ptr<Data> API::GetData() {
    return Slot::Get();
}

void API::SaveDataLocal() {
    Slot::Save();
}

bool API::IsStoringSession() {
    return Credentials().Has(GAME_SESSION_KEY);
}

bool API::IsLoggedIn() {
    const auto data = Slot::Get();
    return session_ && data && data->isLinked;
}

bool API::IsGuessAccount() {
    const auto data = Slot::Get();
    // A held session with no record, or with one that is not linked, counts as a guest; no session
    // is neither guest nor logged in.
    return session_ && !(data && data->isLinked);
}

}  // namespace Game::RetentionLayer::Accounts
