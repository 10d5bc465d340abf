#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "combat/model/animation_clip_factory.h"
#include "combat/model/combat_state_data.h"
#include "core/data/data_storage.h"
#include "core/data/rune.h"
#include "core/result.h"
#include "run/bonus_player_data.h"
#include "run/entities/base_gameplay_mode_data.h"
#include "run/entities/player_entity.h"
#include "run/entities/stat_manager.h"
#include "run/random_state.h"
#include "run/trigger_scope.h"

namespace Game {

// The run model and the run save: everything a run knows. Saved under "GameplayData"; the scope
// stack, the clip factory and whether saving is on live in memory only.
struct BaseGameplayModeData {
    static constexpr int32_t kVersion = 4;

    BaseGameplayModeData();
    // A factory of the caller's (tests record the clips the rules make).
    explicit BaseGameplayModeData(std::shared_ptr<IAnimationClipFactory> factory);
    BaseGameplayModeData(BaseGameplayModeData&&) noexcept = default;
    BaseGameplayModeData& operator=(BaseGameplayModeData&&) noexcept = default;

    int32_t Version() const noexcept { return version_; }

    // Fills the record for a new run of the installed class (IRunClassProvider).
    void SetDefaultValue();
    // Writes the slot unless saving is off.
    void Save();

    // Called once a record has been read: fresh memory-only parts, decks on the record's
    // DrawingCard stream, the id counter past every saved id.
    void AfterRead();

    IAnimationClipFactory& animationClipFactory() const noexcept { return *animationClipFactory_; }

    bool isPlaying = false;
    int32_t chapterId = 0;
    int32_t stage = -1;
    std::shared_ptr<PlayerEntity> player;
    int32_t currentGuid = 0;
    RandomState randomState;
    BonusPlayerData bonusPlayerData;
    std::shared_ptr<StatManager> enemyAdditionalStats;
    std::shared_ptr<CombatStateData> combatData;  // only while a battle runs

    std::unique_ptr<Scope<TriggerScope>> triggerScope;
    bool isEnableSave = true;

private:
    friend struct BaseGameplayModeDataJson;
    int32_t version_ = kVersion;
    std::shared_ptr<IAnimationClipFactory> animationClipFactory_;
};

// The run-data slot.
struct BaseGameplayModeApi {
    using Data = BaseGameplayModeData;
    using Slot = Quendar::Core::Rune<BaseGameplayModeData>;
    static constexpr int32_t VERSION = BaseGameplayModeData::kVersion;

    // Binds the slot to its storage (start-up) and loads the stored record when there is one.
    static bool Bind(std::shared_ptr<Quendar::Core::IDataStorage<Data>> storage);
    static void ResetForTesting();

    static std::shared_ptr<Data> GetCurrentData() { return Slot::Get(); }
    static bool HasData() { return Slot::IsContains(); }
    // Puts `run` into the slot (or empties it) and writes the slot.
    static void SetData(std::shared_ptr<Data> run);
    // Whether the stored record may be resumed. A text it refuses is kept under the quarantine
    // key first: the start guard deletes the record next.
    static Quendar::Core::Result<bool> CheckVersion();
    // The check on a stored text, without the slot.
    static Quendar::Core::Result<bool> CheckVersionOf(const std::string& text);
};

}  // namespace Game

namespace platform::json {

// Field by field; "combatData" only while present. Entity references resolve within the record.
template <>
struct JsonTraits<Game::BaseGameplayModeData> {
    static void Write(JsonWriter& w, const Game::BaseGameplayModeData& d, WriteContext& ctx);
    static void Read(const Json& j, Game::BaseGameplayModeData& d, ReadContext& ctx);
};

}  // namespace platform::json
