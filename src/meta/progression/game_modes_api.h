/*
 * Keeps one play mode for the whole process, starting at None; both setters simply overwrite it,
 * so the last caller decides and nobody is told of the change.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::RetentionLayer::GameModes {

// Which kind of play is running (never saved).
enum class GameMode : uint8_t { None = 0, Campaign = 1, Tower = 2 };
ENUM_NAMES(GameMode, None, Campaign, Tower)

class API {
public:
    API() = delete;
    static GameMode GetGameMode() noexcept { return gameMode_; }
    static void SetGameMode(GameMode mode) noexcept { gameMode_ = mode; }
    static void ChangeMode(GameMode mode) noexcept { gameMode_ = mode; }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() noexcept {
        gameMode_ = GameMode::None;
    }
#endif

private:
    // A plain static without a lock, so access from several threads needs outside ordering.
    inline static GameMode gameMode_ = GameMode::None;
};

}  // namespace Game::RetentionLayer::GameModes
