#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "claw_machine/items/register_bindings.h"
#include "run/testing/battle_situation.h"

namespace Game::ClawMachine::Testing {

using Game::Testing::BattleSituation;
using Game::Testing::Outcome;
using Game::Testing::SituationStats;
using Kind = AnimationClip::Type;

constexpr int32_t kPlayer = -1;  // the receiver slot that stands for the player

// One resolved hit, as its before-attack clip shows it.
struct Hit {
    int32_t slot;
    DamageType type;
    float strength;
};

inline std::ostream& operator<<(std::ostream& out, const Hit& hit) {
    return out << "{slot " << hit.slot << ", " << platform::EnumName(hit.type) << ", " << hit.strength << "}";
}

// Stacks of a passive an entity holds after the use, with the item's key among its grants.
struct Granted {
    int32_t slot;
    PassiveType type;
    int32_t passiveId;
    int32_t stacks;
};

// The hits in order: receiver slot, the resolved type (with the item's own damage type), the
// record's strength.
inline std::vector<Hit> HitsOf(const Outcome& outcome) {
    std::vector<Hit> hits;
    for (const auto& seen : outcome.clips) {
        if (seen.kind != Kind::BeforeAttack) continue;
        const auto& damage = seen.clip->eventContext.Damage;
        if (!damage) {
            ADD_FAILURE() << "a before-attack clip without its record";
            continue;
        }
        const int32_t slot = damage->Receiver && damage->Receiver->type == EntityType::Player
                                 ? kPlayer
                                 : (damage->Receiver ? damage->Receiver->index : -100);
        DamageType type = damage->Type;
        if (seen.clip->data && seen.clip->data->attackClips && !seen.clip->data->attackClips->empty())
            type = seen.clip->data->attackClips->front().damageType;
        hits.push_back({slot, type, damage->Strength});
    }
    return hits;
}

// The clips item logic causes (hits and passives), in order.
inline std::vector<Kind> ItemClipKinds(const Outcome& outcome) {
    std::vector<Kind> kinds;
    for (const auto& seen : outcome.clips)
        if (seen.kind == Kind::BeforeAttack || seen.kind == Kind::Attack ||
            seen.kind == Kind::ChangePassive || seen.kind == Kind::TrailEffect)
            kinds.push_back(seen.kind);
    return kinds;
}

// n hits: a before-attack and an attack clip each.
inline std::vector<Kind> HitClips(int32_t n) {
    std::vector<Kind> kinds;
    for (int32_t i = 0; i < n; ++i) {
        kinds.push_back(Kind::BeforeAttack);
        kinds.push_back(Kind::Attack);
    }
    return kinds;
}

inline std::vector<Kind> Then(std::vector<Kind> a, const std::vector<Kind>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A buff or debuff grant: its add-passive clip, with the item's trail when it lands on an enemy.
inline std::vector<Kind> GrantClips(int32_t n, bool onEnemy) {
    std::vector<Kind> kinds;
    for (int32_t i = 0; i < n; ++i) {
        kinds.push_back(Kind::ChangePassive);
        if (onEnemy) kinds.push_back(Kind::TrailEffect);
    }
    return kinds;
}

// One row of a family table: the item at a rank in a situation, and what its use shows.
struct ItemRow {
    std::string name;
    int32_t item;
    int32_t rank;
    std::function<void(BattleSituation&, const std::shared_ptr<ItemEntity>&)> setup;
    std::vector<Hit> hits;
    std::vector<Granted> grants;
    std::vector<Kind> clips;
};

// Enemies in slots 0, 2 and 4 with 1000 health and no Block; the player's Attack 10.
class ItemFamilyTest : public ::testing::Test {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override { situation.reset(); }

    // A fresh standard situation (the old one goes first: it resets the registries).
    void Begin() {
        situation.reset();
        situation = std::make_unique<BattleSituation>(&Game::ClawMachine::RegisterBindings);
        for (auto& enemy : enemies) enemy.reset();
        for (int32_t slot : {0, 2, 4}) enemies[slot] = situation->AddEnemy(slot, Standard());
    }

    static SituationStats Standard() {
        SituationStats stats;
        stats.currentHealth = 1000;
        stats.maxHealth = 1000;
        return stats;
    }

    // The player, or the enemy of a slot (one that died and left the board included).
    std::shared_ptr<Entity> At(int32_t slot) const {
        if (slot == kPlayer) return situation->Player();
        if (auto enemy = situation->Battle().enemyFormation.entities[static_cast<size_t>(slot)]) return enemy;
        return enemies[slot];
    }

    void Run(const ItemRow& row) {
        SCOPED_TRACE(row.name);
        Begin();
        auto item = situation->AddItem(row.item, row.rank);
        if (row.setup) row.setup(*situation, item);
        std::map<std::pair<int32_t, int32_t>, int32_t> before;
        for (const auto& grant : row.grants)
            before[{grant.slot, grant.passiveId}] =
                At(grant.slot)->PassiveManager().GetPassiveStack(grant.passiveId);
        const Outcome outcome = situation->Use(item);
        const auto hits = HitsOf(outcome);
        ASSERT_EQ(hits.size(), row.hits.size()) << ::testing::PrintToString(hits);
        for (size_t i = 0; i < hits.size(); ++i) {
            SCOPED_TRACE("hit " + std::to_string(i));
            EXPECT_EQ(hits[i].slot, row.hits[i].slot);
            EXPECT_EQ(hits[i].type, row.hits[i].type) << platform::EnumName(hits[i].type);
            EXPECT_NEAR(hits[i].strength, row.hits[i].strength, 1e-5);
        }
        const std::string key = "item_" + std::to_string(row.item);
        for (const auto& grant : row.grants) {
            // Stacks added to ones already there merge into them and keep the older key.
            if (before.at({grant.slot, grant.passiveId}) > 0) {
                EXPECT_EQ(At(grant.slot)->PassiveManager().GetPassiveStack(grant.passiveId), grant.stacks);
                continue;
            }
            SCOPED_TRACE("grant of " + std::to_string(grant.passiveId) + " to slot " +
                         std::to_string(grant.slot));
            const auto target = At(grant.slot);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->PassiveManager().GetPassiveStack(grant.passiveId), grant.stacks);
            bool keyed = false;
            for (const auto& stack : BattleSituation::GrantsOn(*target, grant.type, grant.passiveId))
                keyed = keyed || stack.key == key;
            EXPECT_TRUE(keyed) << "no grant keyed " << key;
        }
        EXPECT_EQ(ItemClipKinds(outcome), row.clips);
    }

    std::unique_ptr<BattleSituation> situation;
    std::shared_ptr<EnemyEntity> enemies[6];
};

}  // namespace Game::ClawMachine::Testing
