/*
 * Defines the message by which the rules ask for something to be shown: a kind, queueing settings,
 * a source, the event behind it and an optional bag of values. A typed IClip packs its values into
 * the general slots of Data through ToData, and whoever plays the clip reads them back according
 * to its Type. Both sides must therefore agree, for each Type, on which slots are used and in what
 * order.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/types/enemy_types.h"
#include "config/types/stat_type.h"
#include "config/values/id.h"
#include "config/values/resource.h"
#include "core/utilities/wrapper.h"
#include "platform/math/vector.h"
#include "platform/random/random_stream.h"
#include "run/entities/attack_clip.h"
#include "run/entities/entity_id.h"
#include "run/entities/event_context.h"
#include "run/entities/item_entity.h"
#include "run/entities/selection/selection_token.h"
#include "run/entities/selection/selector_async.h"

namespace platform {
class Transform;
}  // namespace platform

namespace Game {

class Entity;

// One step the rules want seen on screen. Clips are shared: producers, scopes and the sequence
// hold the same object, and may change how it is queued until it plays.
class AnimationClip {
public:
    // Tells a handler how to read Data. The numbers run from 0 to 42 without a gap, so a kind
    // added at the end leaves the others unchanged.
    enum class Type : int32_t {
        Interval = 0,
        ChangeStat = 1,
        ScaleItems = 2,
        AddWaterToPool = 3,
        ChangePoolWaterType = 4,
        TriggerPassive = 5,
        SetupEnemyFormation = 6,
        ItemEffect = 7,
        TrailEffect = 8,
        BeforeAttack = 9,
        Attack = 10,
        Dead = 11,
        ReceiveDamage = 12,
        DropItemToPool = 13,
        SummonEnemy = 14,
        ShowUIOnEnemy = 15,
        ChangePassive = 16,
        PrepareGrabber = 17,
        StartControlGrabber = 18,
        PushGrabberTokens = 19,
        LostGrabberTokens = 20,
        PredictionEnemyIntent = 21,
        ShowEnemiesIntents = 22,
        SetupPlayerInformation = 23,
        UpdateCurrency = 24,
        UseItem = 25,
        ShowChestAfterCombat = 26,
        UpdateNextDayUI = 27,
        ActiveWarningEnemy = 28,
        AddItemEffect = 29,
        DisposeCurrentEnemyInBoard = 30,
        RemoveItemFromPool = 31,
        EnemyIntent = 32,
        EnemyCastSpell = 33,
        EnemyTag = 34,
        EnemyLeave = 35,
        SetupRecruitPhase = 36,
        TransformItemInPool = 37,
        SpawnItemsInPool = 38,
        TriggerSpell = 39,
        AddSpell = 40,
        UpdateSpell = 41,
        UpdateItemSprite = 42,
    };
    enum class QueueMode : uint8_t { Join = 0, Append = 1 };
    // For stat clips, the factory sends Add with a difference and Set with a new value.
    enum class ChangeType : uint8_t { Add = 0, AddTheSame = 1, Set = 2, SetCurrent = 3 };

    using RandomWrapper = std::shared_ptr<Quendar::Core::Wrapper<platform::RandomStream>>;

    // The payload; each kind fills its own slots, the rest stay absent.
    struct Data {
        int32_t length = 0;
        // An absent list and a present but empty one are different states, so test the optional
        // before reading it.
        std::optional<std::vector<platform::Vector3>> positions;
        std::optional<std::vector<int32_t>> integers;
        std::optional<std::vector<bool>> bools;
        std::optional<std::vector<EntityId>> guids;
        std::optional<std::vector<std::string>> strings;
        std::optional<std::vector<float>> floats;
        // This and the other plain members have no absent state: a clip that never set it still
        // reads Add. Go by the clip's Type, not by the value found here.
        ChangeType changeType = ChangeType::Add;
        StatType statType{};
        BattleResultOutcome battleResult = BattleResultOutcome::Win;
        // Shared with the rules, so the clip keeps the entities alive. A handler sees them as they
        // are when the clip plays, not as they were when it was made.
        std::optional<std::vector<std::shared_ptr<Entity>>> entities;
        std::optional<std::vector<std::shared_ptr<ItemEntity>>> itemEntities;
        FormationType formationType{};
        std::shared_ptr<const std::vector<AttackClip>> attackClips;
        // The reward-after-battle record's offer and the popup's answer.
        std::optional<std::vector<SelectionToken>> selectionTokens;
        std::shared_ptr<ISelectorAsync<int32_t>> integerSelector;
        // Points at a shared stream, not a copy, so a draw made through it also moves the stream
        // for its other holders.
        RandomWrapper random;
        std::optional<Game::Resource> resource;
        std::optional<std::vector<Id>> ids;
        // Not owned: each transform must outlive the clip's use of it.
        std::optional<std::vector<platform::Transform*>> transforms;
    };

    explicit AnimationClip(Type type) : type_(type) {}
    AnimationClip(Type type, EntityId sourceGuid, const EventContext& eventContext)
        : type_(type), sourceGuid(sourceGuid), eventContext(eventContext) {}

    Type type() const noexcept { return type_; }

private:
    // Has a getter and no setter, unlike the public members below, which may change while the clip
    // is queued.
    Type type_;

public:
    QueueMode queueMode = QueueMode::Append;
    float delay = 0;
    bool isAwait = true;
    // 0 for a clip with no source (not EntityId::Empty).
    EntityId sourceGuid{0};
    // Absent for kinds that need no values, such as LostGrabberTokens, so check before reading.
    std::optional<Data> data;
    EventContext eventContext;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

// The strongly typed form of one kind's payload.
class IClip {
public:
    virtual ~IClip() = default;
    // Returns a Data of its own, so the typed object can be a temporary, as it is in the factory.
    virtual AnimationClip::Data ToData() const = 0;
};

// Forget hands back the very reference it was given, so the result of a call on a temporary must
// be copied within the same expression. The clip must not be null, since isAwait is written
// through it.
struct AnimationClipExtension {
    // Started by the sequence and not waited for.
    static const AnimationClipPtr& Forget(const AnimationClipPtr& clip) {
        clip->isAwait = false;
        return clip;
    }
};

}  // namespace Game
