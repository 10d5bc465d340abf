#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/types/enemy_types.h"
#include "config/types/passive_type.h"
#include "platform/console.h"
#include "platform/random/testing/scripted_random_source.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/animation_clip.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/event_context.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive.h"
#include "run/entities/player_entity.h"

namespace Game::Testing {

// The stats a participant starts with.
struct SituationStats {
    float attack = 10;
    float currentHealth = 100;
    float maxHealth = 100;
    float defense = 5;
    float healAmplify = 1;
    float block = 0;
    float criticalChance = 0;
    float additionalDamageTakenPercentage = 1;
};

// One clip a step left in the scope it was played from.
struct SeenClip {
    AnimationClip::Type kind;
    AnimationClip::QueueMode mode;
    AnimationClipPtr clip;  // the payload: clip->data, clip->eventContext
};

// What one step did: its clips in order, the events the player's spy passive was offered, in
// order, and the console entries written meanwhile.
struct Outcome {
    std::vector<SeenClip> clips;
    std::vector<EventContext> events;
    std::vector<platform::ConsoleEntry> console;

    std::vector<AnimationClip::Type> Kinds() const;
    std::vector<EventType> EventTypes() const;
    // The console texts of one level.
    std::vector<std::string> Texts(platform::ConsoleLevel level) const;
};

// A passive logic for any key no test class serves, so grants land before their logic exists:
// never valid, it counts the events offered to it and the removals of its stacks.
class StandInPassiveLogic final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override {
        ++offers;
        return false;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
    void Remove(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { ++removes; }

    int32_t offers = 0;
    int32_t removes = 0;
};

// A battle in a few microseconds, from the run model and its rule operations alone: the shipped
// tables, the key registries with the test's own registration, a player, enemies by slot, items
// in the pool. No claw machine, no battle states, no screens. One per test; it resets every
// registry it touched when it goes.
class BattleSituation {
public:
    using Registration = std::function<void()>;

    // Registers with `registration` (the subsystem's RegisterBindings), then initialises the key
    // registries. The player is of class `playerClass`.
    explicit BattleSituation(const Registration& registration = {}, SituationStats playerStats = {},
                             int32_t playerClass = 1);
    ~BattleSituation();
    BattleSituation(const BattleSituation&) = delete;
    BattleSituation& operator=(const BattleSituation&) = delete;

    // The shipped tables, read once per test binary.
    static std::shared_ptr<const Config::TableSet> ShippedTables();
    // Installs a copy of the current set in which `assign` puts one table read from CSV text.
    template <class T>
    static void ReplaceTable(std::string_view csv,
                             const std::function<void(Config::TableSet&, std::shared_ptr<const T>)>& assign);

    BaseGameplayModeData& Data() noexcept { return *data_; }
    const std::shared_ptr<PlayerEntity>& Player() const noexcept { return data_->player; }
    CombatStateData& Battle() { return *data_->combatData; }
    // Takes the battle data away (the rules' "no battle" paths).
    void EndBattle() { data_->combatData.reset(); }

    // The configuration id that stands for a tier: 1001, 1005, 1009, 1020.
    static int32_t EnemyIdOf(Tier tier);
    std::shared_ptr<EnemyEntity> AddEnemy(int32_t slot, SituationStats stats = {}, Tier tier = Tier::Tier1,
                                          bool taunt = false);
    // An enemy of any configuration id (one the table lacks too).
    std::shared_ptr<EnemyEntity> AddEnemyOfId(int32_t slot, int32_t configId, SituationStats stats = {},
                                              bool taunt = false);
    // An item of the player's in the pool (`hand`), created as the rules create items.
    std::shared_ptr<ItemEntity> AddItem(int32_t configId, int32_t rank = 0, platform::Vector2 position = {},
                                        ItemEntityTag extraTags = ItemEntityTag::None);
    // The queueable items of the current use pass.
    void SetGrabbed(ItemList items) { data_->combatData->grabbedItemsOfCurrentToken = std::move(items); }
    static void SetStats(Entity& entity, const SituationStats& stats);

    // Uses the item as the grabbing state does: "using-item" with a UsingItem context, the use,
    // the item removed from the pool as consumed, ItemUsed, resolved and closed.
    Outcome Use(const std::shared_ptr<ItemEntity>& item);
    // Dispatches one event and drains what it queued.
    Outcome Offer(EventContext context);
    // Stacks of a passive to `target` (source the player) through the passive operation.
    Outcome Grant(const std::shared_ptr<Entity>& target, PassiveType type, int32_t passiveId, int32_t stacks,
                  std::string key);

    // Runs the frame loop `frames` times at a fixed delta (scaled time); never sleeps.
    void Step(int32_t frames, double delta = 1.0 / 60.0);

    platform::testing::ScriptedRandomSource& Random() noexcept { return *random_; }
    // The stacks of passive `passiveId` of `type` on an entity, one entry per grant kept apart
    // (its count and request key), in order.
    struct GrantedStack {
        int32_t count;
        std::string key;
        bool operator==(const GrantedStack&) const = default;
    };
    static std::vector<GrantedStack> GrantsOn(const Entity& entity, PassiveType type, int32_t passiveId);

    // The stand-in serving `key`, or null when a registered class serves it or it was never asked.
    std::shared_ptr<StandInPassiveLogic> StandIn(std::string_view key) const;

private:
    template <class F>
    Outcome Capture(F&& step);

    std::unique_ptr<BaseGameplayModeData> data_;
    platform::testing::ScriptedRandomSource* random_ = nullptr;
    std::vector<EventContext> seen_;
};

template <class T>
void BattleSituation::ReplaceTable(
    std::string_view csv, const std::function<void(Config::TableSet&, std::shared_ptr<const T>)>& assign) {
    auto current = Config::Loader::Current();
    auto copy = std::make_shared<Config::TableSet>(current ? *current : Config::TableSet{});
    auto table = std::make_shared<T>();
    table->serializerType = Config::SerializerType::Csv;
    auto imported = table->TryImport(csv);
    if (imported.IsErr()) platform::Throw(platform::ExceptionKind::Format, *imported.Message);
    table->InitComparison();
    assign(*copy, std::move(table));
    Config::Loader::Install(std::move(copy));
}

}  // namespace Game::Testing
