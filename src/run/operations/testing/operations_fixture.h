/*
 * Sets up a run in battle for tests and turns what the operations leave behind into values a test
 * can compare. SetUp registers scripted logics under fixed keys, installs tables whose rows name
 * those keys, and then builds the hero, the items and the enemies. A scripted logic looks up its
 * behaviour by key in the script behind gLogicScript, which the fixture owns, so a test steers it
 * by filling `script` and reads the log there afterwards. The readers at the end list the trigger
 * scope's clips and events without changing them.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "platform/enums/enum.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/recording_animation_clip_factory.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game::Testing {

// What the scripted logics do: which event each key answers, what it runs, and a log of its
// calls ("key:Event" for a trigger, "key:Remove(stack)" for a removal).
struct LogicScript {
    std::vector<std::string> log;
    // Each key answers a single event type; assigning another replaces the first.
    std::map<std::string, EventType> accepts;  // absent: never
    std::map<std::string, std::function<void(BaseGameplayModeData&, Entity&, EventContext&)>> actions;
};
// Points at the fixture's script from SetUp to TearDown. ScriptedLogic follows it without a null
// check, so its methods may run only in that span.
inline LogicScript* gLogicScript = nullptr;

// A passive logic that keeps nothing but its key. Entities given the same key therefore share one
// script entry, and their calls land in the same log under the same name.
class ScriptedLogic final : public IPassiveLogic {
public:
    explicit ScriptedLogic(std::string key) : key_(std::move(key)) {}
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& context) override {
        auto it = gLogicScript->accepts.find(key_);
        return it != gLogicScript->accepts.end() && it->second == context.EventType;
    }
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float,
                   EventContext& context) override {
        // Logged before the action runs, so when an action sets off further passives, the outer
        // call stands first in the log and the nested ones follow it.
        gLogicScript->log.push_back(key_ + ":" + platform::EnumName(context.EventType));
        // A key without an action still counts as invoked: it leaves its log entry and returns
        // true.
        if (auto it = gLogicScript->actions.find(key_); it != gLogicScript->actions.end())
            it->second(data, owner, context);
        return true;
    }
    void Remove(BaseGameplayModeData&, Entity&, int32_t stack, float strength, EventContext&) override {
        // The cast drops the fraction of the strength: stack 2 with strength 1.5 logs
        // "key:Remove(2, 1)".
        gLogicScript->log.push_back(key_ + ":Remove(" + std::to_string(stack) + ", " +
                                    std::to_string(static_cast<int>(strength)) + ")");
    }

private:
    std::string key_;
};

// A run in battle: the hero (100 of 100 health), two items in hand and three enemies in slots
// 0-2 (50 of 50 health each), a recording clip factory, and more passive tables: debuff 301,
// item effect 506, buff 203 with companion -203 (scripted logics).
class OperationsFixture : public EntityFixture {
protected:
    // The keys SetUp binds to ScriptedLogic. A passive row needs one of them as its logic to show
    // up in the script's log; buff_201 and buff_202 in the rows below are not among them.
    static constexpr const char* kScriptedKeys[] = {"perk_1003", "perk_1005", "perk_1006",
                                                    "perk_1008", "perk_1009", "perk_1010",
                                                    "perk_1011", "perk_1013", "item_effect_506"};

    void SetUp() override {
        EntityFixture::SetUp();
        gLogicScript = &script;
        using namespace Quendar::Core::TypeBinder;
        // The inner lambda copies the pointer, because it is called after the loop variable is
        // gone. The literals it points to last for the whole program.
        for (const char* key : kScriptedKeys)
            Binder<IPassiveLogic>::Register(key, [key] { return std::make_shared<ScriptedLogic>(key); });
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

        // Starts from a copy of the installed set, so the tables not assigned below stay as the
        // base fixture left them.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        // A rejected row is reported as a test failure, but the table is still returned and SetUp
        // goes on.
        auto table = [](std::vector<Config::PassiveRecord> rows) {
            auto t = std::make_shared<Config::PassiveConfig>();
            EXPECT_FALSE(t->SetRecords(std::move(rows)).IsErr());
            return t;
        };
        // Rows differ only in id, maximum stack and logic key; the other columns are the same for
        // all.
        auto record = [](int32_t id, int32_t maxStack, std::string logic) {
            return Config::PassiveRecord{id,
                                         ClassType::None,
                                         Categories::None,
                                         maxStack,
                                         false,
                                         Rarity::Common,
                                         UsageScope::Battle,
                                         1,
                                         std::move(logic),
                                         ""};
        };
        // This replaces the table instead of adding to it, so a buff that is not listed here does
        // not exist for the tests.
        set->Passive.BuffConfig =
            table({record(201, 3, "buff_201"), record(202, 0, "buff_202"), record(203, 0, "perk_1011")});
        set->Passive.DebuffConfig = table({record(301, 0, "perk_1010")});
        set->Passive.ItemEffectConfig = table({record(506, 0, "item_effect_506")});
        // 203 and -203 name different keys, perk_1011 and perk_1013, so the log tells which of the
        // pair was called.
        set->PassiveConfig = table({record(-201, 0, "buff_202"), record(-203, 0, "perk_1013")});
        Config::Loader::Install(set);

        data.player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                     Categories::None, std::vector<int32_t>{});
        SetHealth(*data.player, 100, 100);
        item1 = NewItem(1);
        item2 = NewItem(2);
        EXPECT_FALSE(data.player->Inventory().AddItem(item1).IsErr());
        EXPECT_FALSE(data.player->Inventory().AddItem(item2).IsErr());
        data.combatData = std::make_shared<CombatStateData>(
            std::vector<int32_t>{1}, std::map<StatType, float>{}, platform::RandomStream(3),
            ItemList{item1, item2}, BattleDifficulty::Normal);
        // The hand shares its entities with item1 and item2, so a change made through either
        // pointer is seen in the hand.
        data.combatData->hand = {item1, item2};
        for (int32_t i = 0; i < 3; ++i) {
            // The guids run from 300000010 to 300000012 in step with index and slot, so an
            // expected event text can name a particular enemy. All three share configuration id
            // 10.
            auto enemy = std::make_shared<EnemyEntity>(EntityId(300000010 + i), Id(10));
            enemy->index = i;
            SetHealth(*enemy, 50, 50);
            data.combatData->enemyFormation.Set(i, enemy);
            // The vector holds its own reference, so a test can still reach an enemy after it has
            // left its slot in the formation.
            enemies.push_back(enemy);
        }
    }
    void TearDown() override {
        // `script` dies with the fixture, and the global pointer would otherwise dangle.
        gLogicScript = nullptr;
        EntityFixture::TearDown();
    }

    // A new, empty scope stack (Reset keeps the root's pending triggers).
    void FreshScope() {
        data.triggerScope = std::make_unique<Scope<TriggerScope>>();
        // Cleared together with the scope, so that clips from the preparation of a test do not mix
        // with those of the step under test.
        recorder->Clear();
    }
    static void SetStat(Entity& entity, StatType type, float value) {
        entity.StatManager().SetStat({type, value, EventContext::Empty});
    }
    // Also takes damage as dealt (the taken-damage factor is 1).
    static void SetHealth(Entity& entity, float current, float maximum) {
        SetStat(entity, StatType::AdditionalDamageTakenPercentage, 1);
        SetStat(entity, StatType::MaxHealth, maximum);
        SetStat(entity, StatType::CurrentHealth, current);
    }
    static float StatOf(const Entity& entity, StatType type) {
        return entity.StatManager().GetStatValue(type);
    }
    // Gives the entity a passive of a scripted key answering `accepts`.
    void GivePassive(Entity& entity, const std::string& key, EventType accepts) {
        // The event belongs to the key, not to the entity: giving the same key to a second entity
        // with another event changes the answer for both.
        script.accepts[key] = accepts;
        EXPECT_TRUE(entity.PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Perk, key, 1, key), entity.guid));
    }

    // The root scope's clips as "Kind/Append|Join[/forget][/delay d]".
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        // Reads whichever scope is current, so call it with no nested scope open to get the root's
        // clips.
        for (const auto& clip : data.triggerScope->current().animationClips) {
            std::string text = ClipKind(clip->type());
            // The queue mode is always written, the other parts only when they differ from an
            // awaited clip without delay. Such an attack clip reads "Attack/Append"; joined and
            // not awaited it reads "Attack/Join/forget".
            text += clip->queueMode == AnimationClip::QueueMode::Append ? "/Append" : "/Join";
            if (!clip->isAwait) text += "/forget";
            if (clip->delay != 0) text += "/delay " + std::to_string(clip->delay);
            out.push_back(text);
        }
        return out;
    }
    static std::string ClipKind(AnimationClip::Type type) {
        switch (type) {
            case AnimationClip::Type::BeforeAttack:
                return "BeforeAttack";
            case AnimationClip::Type::Attack:
                return "Attack";
            case AnimationClip::Type::ChangeStat:
                return "ChangeStat";
            case AnimationClip::Type::TriggerPassive:
                return "TriggerPassive";
            case AnimationClip::Type::ChangePassive:
                return "ChangePassive";
            case AnimationClip::Type::TrailEffect:
                return "TrailEffect";
            case AnimationClip::Type::AddItemEffect:
                return "AddItemEffect";
            case AnimationClip::Type::EnemyTag:
                return "EnemyTag";
            case AnimationClip::Type::UpdateCurrency:
                return "UpdateCurrency";
            case AnimationClip::Type::Dead:
                return "Dead";
            default:
                // A type without a name above comes out as its number, so it still shows up in the
                // list and can be compared.
                return std::to_string(static_cast<int32_t>(type));
        }
    }
    // The waiting events as "Type" (with "(source>target)" guids when asked).
    std::vector<std::string> Queue(bool withEntities = false) const {
        std::vector<std::string> out;
        // These are the events held by the scope object itself, while Pending reads the passive
        // triggers stored in the current scope's data.
        for (const auto& event : data.triggerScope->scopeContexts)
            out.push_back(Describe(event, withEntities));
        return out;
    }
    std::vector<std::string> Pending(bool withEntities = false) const {
        std::vector<std::string> out;
        for (const auto& event : data.triggerScope->CurrentData().passiveTrigger)
            out.push_back(Describe(event, withEntities));
        return out;
    }
    static std::string Describe(const EventContext& event, bool withEntities) {
        std::string text = platform::EnumName(event.EventType);
        // A missing source or target is written as "null", so an event without a target ends in
        // ">null)".
        if (withEntities)
            text += "(" + (event.Source ? event.Source->guid.ToString() : std::string("null")) + ">" +
                    (event.Target ? event.Target->guid.ToString() : std::string("null")) + ")";
        return text;
    }
    // The queued ChangingStat events' (stat, amount) pairs, in order.
    std::vector<std::pair<StatType, float>> QueuedStatChanges() const {
        std::vector<std::pair<StatType, float>> out;
        for (const auto& event : data.triggerScope->scopeContexts)
            if (event.EventType == EventType::ChangingStat && event.StatModifier)
                out.emplace_back(event.StatModifier->first, event.StatModifier->second.Value);
        return out;
    }

    LogicScript script;
    std::shared_ptr<RecordingAnimationClipFactory> recorder =
        std::make_shared<RecordingAnimationClipFactory>();
    // Must stay below `recorder`: members are initialised in the order of declaration, and this
    // one takes the recorder as it is built.
    BaseGameplayModeData data{recorder};
    std::shared_ptr<ItemEntity> item1, item2;
    std::vector<std::shared_ptr<EnemyEntity>> enemies;
};

}  // namespace Game::Testing
