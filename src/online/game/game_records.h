#pragma once

#include <cstdint>
#include <string>

#include "platform/json/fields.h"

namespace Quendar::Online {

// The game server's player as the sign-in routes and "account/info" answer it.
struct PlayerInfo {
    std::string DisplayName;
    std::string ID;
    int16_t AvatarID = 0;
    bool IsLinked = false;
    bool operator==(const PlayerInfo&) const = default;
};
RECORD_FIELDS(PlayerInfo, FIELD_AS(DisplayName, "display_name"), FIELD_AS(ID, "id"),
              FIELD_AS(AvatarID, "avatar_id"), FIELD_AS(IsLinked, "is_linked"))

// The answer of the sign-in routes (and of a backup). The refresh token is kept, never sent.
struct LoginResp {
    Online::PlayerInfo PlayerInfo;
    std::string Token;
    std::string RefreshToken;
    bool operator==(const LoginResp&) const = default;
};
RECORD_FIELDS(LoginResp, FIELD_AS(PlayerInfo, "player"), FIELD_AS(Token, "token"),
              FIELD_AS(RefreshToken, "refreshToken"))

struct BackupOperations {
    // The body of a purchase backup: the compressed snapshot of the player after it.
    struct BackupRequest {
        std::string UserId;
        std::string TransactionId;
        std::string CompressedGameData;
        bool operator==(const BackupRequest&) const = default;
    };
};
RECORD_FIELDS(BackupOperations::BackupRequest, FIELD_AS(UserId, "user_id"),
              FIELD_AS(TransactionId, "transaction_id"), FIELD_AS(CompressedGameData, "game_data"))

}  // namespace Quendar::Online
