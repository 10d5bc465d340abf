#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data_storage.h"
#include "core/data/rune.h"
#include "core/result.h"
#include "platform/json/record_json.h"
#include "platform/tasks/cancellation.h"
#include "run/alchemist_data.h"
#include "run/blacksmith_data.h"
#include "run/bonus_player_data.h"
#include "run/campfire_data.h"
#include "run/combat_model/animation_clip_factory.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/base_gameplay_mode_data.h"
#include "run/entities/passive.h"
#include "run/entities/player_entity.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/entities/stat_manager.h"
#include "run/merchant_data.h"
#include "run/random_state.h"
#include "run/stage_event_state_data.h"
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
    // Unless saving is off: appends the current event's dialogue to the run's log (so two saves
    // in one day append it twice), takes the id counter, writes the slot.
    void Save();

    // Called once a record has been read: fresh memory-only parts, decks on the record's
    // DrawingCard stream, the id counter past every saved id.
    void AfterRead();

    IAnimationClipFactory& animationClipFactory() const noexcept { return *animationClipFactory_; }

    // Dispatch: offers an event to the source, its side and the opposite side; drains and drops
    // the scope it opened, if any.
    static void TriggerEvent(Scope<TriggerScope>& scope, BaseGameplayModeData& data,
                             EventContext& eventContext);
    // Offers the event to one entity's passives; answers whether a scope still has to be opened.
    static bool TriggerCombatEventOnEntity(BaseGameplayModeData& data, const std::shared_ptr<Entity>& source,
                                           bool isNeedToOpenScope, EventContext& eventContext);
    bool TriggerCombatEventOnEntities(const std::vector<std::shared_ptr<Entity>>& entities,
                                      bool isNeedToOpenScope, EventContext& eventContext);
    // Drains the queue, resolves the current scope's deaths, fires its pending triggers.
    static void TriggerAllActionInScope(Scope<TriggerScope>& scope, BaseGameplayModeData& data);
    void ResolveDeathEvent();
    static void AddPassiveTrigger(Scope<TriggerScope>& scope, const EventContext& eventContext);
    void AddPassiveTrigger(const EventContext& eventContext) {
        AddPassiveTrigger(*triggerScope, eventContext);
    }
    // Every list returned is new.
    std::vector<std::shared_ptr<Entity>> GetAllEntitiesOfType(EntityType entityType,
                                                              int32_t exceptIndex) const;
    std::vector<std::shared_ptr<Entity>> GetPlayerSideEntities(const ItemList& items,
                                                               int32_t exceptIndex) const;
    static EntityType GetOppositeEntityType(EntityType type);
    // The hit of a normal attack and its receiver; changes nothing.
    std::pair<AttackClip, std::shared_ptr<Entity>> CalculateNormalAttackOn(Damage damage,
                                                                           const EventContext& eventContext);
    // A hit's damage lands on the event's Target (defined with the attack operations).
    void TakingDamage(const EventContext& eventContext);

    bool isPlaying = false;
    int32_t chapterId = 0;
    int32_t stage = -1;
    std::shared_ptr<PlayerEntity> player;
    int32_t currentGuid = 0;
    RandomState randomState;
    BonusPlayerData bonusPlayerData;
    // Shared with the day loop's selection states, which write into it.
    std::shared_ptr<StageEventStateData> stageEventData;
    BlacksmithData blacksmithData;
    CampfireData campfire;
    MerchantData merchant;
    std::vector<Gameplay::StageEvents::DialogueState> dialogueStates;
    std::shared_ptr<StatManager> enemyAdditionalStats;
    AlchemistData alchemistData;
    std::shared_ptr<CombatStateData> combatData;  // only while a battle runs
    // The battle-end hooks of the stage event running the battle; memory only, never saved.
    std::shared_ptr<ICombatController> combatController;

    std::unique_ptr<Scope<TriggerScope>> triggerScope;
    bool isEnableSave = true;

private:
    friend struct BaseGameplayModeDataJson;
    // Buffers reused by the offers, one per nesting depth (stable addresses), so a warm dispatch
    // allocates nothing.
    using PassiveBuffer = std::vector<std::shared_ptr<Passive>>;
    using EntityBuffer = std::vector<std::shared_ptr<Entity>>;
    void FillEntitiesOfType(EntityType entityType, int32_t exceptIndex, EntityBuffer& out) const;
    std::vector<std::unique_ptr<PassiveBuffer>> passiveBuffers_;
    std::vector<std::unique_ptr<EntityBuffer>> entityBuffers_;
    size_t passiveDepth_ = 0;
    size_t entityDepth_ = 0;
    friend struct DispatchDepth;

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
    // Empties the slot and forgets its storage (the end of a headless run).
    static void Unbind();
    // Cancelled by the next Unbind: work a popup starts and forgets (a store's paid attempt) ends
    // at its next step instead of reaching a run that is gone.
    static platform::CancellationToken UnbindToken();

    static std::shared_ptr<Data> GetCurrentData() { return Slot::Get(); }
    static bool HasData() { return Slot::IsContains(); }
    // Puts `run` into the slot (or empties it) and writes the slot.
    static void SetData(std::shared_ptr<Data> run);
    // Whether the stored record may be resumed. A text it refuses is kept under the quarantine
    // key first: the start guard deletes the record next.
    static Quendar::Core::Result<bool> CheckVersion();
    // The check on a stored text, without the slot.
    static Quendar::Core::Result<bool> CheckVersionOf(const std::string& text);
    // Why a run read from a save cannot be played on (no hero to play, or streams that would
    // draw nothing but 0), or nothing when it can. The guard, the start and the command line
    // all ask this one rule.
    static std::optional<std::string> WhyNotResumable(const Data& run);
    // Keeps the stored text under the quarantine key (once per text) and logs why.
    static void SetAside(const std::string& reason);
};

}  // namespace Game

namespace platform::json {

// Field by field; "combatData" only while present. Entity references resolve within the record.
template <>
struct JsonTraits<Game::BaseGameplayModeData> {
    static void Write(JsonWriter& w, const Game::BaseGameplayModeData& d, WriteContext& ctx);
    static void Read(const Json& j, Game::BaseGameplayModeData& d, ReadContext& ctx);
};

// A stored run is read in document order, whoever reads it: its modifier chains, passive groups
// and weight lists keep the order they were saved in, so a resumed run plays as the saved one.
template <>
bool FromJson<Game::BaseGameplayModeData>(std::string_view text, Game::BaseGameplayModeData& out,
                                          const JsonSettings& settings, ReadReport* report);

}  // namespace platform::json
