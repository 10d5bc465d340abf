/*
 * Exercises the item effects through a simulated run: a situation is built, passives are granted
 * or removed on an item, and the result is read from clips, stacks, modifiers or velocity. The
 * pulse test also scripts the random floats and steps time, then counts draws to prove which
 * pulses still run. It reaches the shared logic instance through the type binder, so it clears
 * that instance's pulses before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "content/passives/item_effects/item_effects.h"
#include "content/testing/content_situation.h"
#include "run/entities/item_entity.h"
#include "run/operations/passive_operations.h"

namespace Game::Content::Testing {
namespace {

namespace Ops = Gameplay::Operations;
using Passives::ItemEffects::ItemEffect_506;

size_t OutputModifiers(const Entity& entity) {
    size_t n = 0;
    // Modifiers are grouped by priority and then by key, so the inner sizes are summed to count
    // them across priorities.
    for (const auto& [priority, byKey] : entity.OutputDamageManager().DamageModifiers()) n += byKey.size();
    return n;
}

size_t ScaleClips(const Outcome& outcome) {
    const auto kinds = outcome.Kinds();
    return static_cast<size_t>(std::count(kinds.begin(), kinds.end(), AnimationClip::Type::ScaleItems));
}

TEST(ItemEffects, ShrinkAndEnlargeCancelEachOtherWithoutAClip) {
    auto s = NewSituation();
    auto item = s->AddItem(1011);
    const Outcome shrunk = s->Grant(item, PassiveType::ItemEffect, 507, 1, "test");
    EXPECT_EQ(ScaleClips(shrunk), 1u);
    // The item already holds one stack of 507, so adding 508 takes the cancelling branch: no scale
    // clip, and both stacks end at 0.
    const Outcome cancelled = s->Grant(item, PassiveType::ItemEffect, 508, 1, "test");
    EXPECT_EQ(ScaleClips(cancelled), 0u);
    EXPECT_EQ(StackOf(*item, 507), 0);
    EXPECT_EQ(StackOf(*item, 508), 0);
    // A new addition fires again; one more onto a shrunk item is refused by its one-stack record.
    EXPECT_EQ(ScaleClips(s->Grant(item, PassiveType::ItemEffect, 507, 1, "test")), 1u);
    EXPECT_EQ(ScaleClips(s->Grant(item, PassiveType::ItemEffect, 507, 1, "test")), 0u);
}

TEST(ItemEffects, PiercingItemOwnsItsOutputModifierUntilRemoved) {
    auto s = NewSituation();
    auto item = s->AddItem(1011);
    s->Grant(item, PassiveType::ItemEffect, 510, 1, "test");
    EXPECT_EQ(OutputModifiers(*item), 1u);
    s->Offer(EventContext());
    Ops::PassiveOperations::Remove(s->Data(), PassiveType::ItemEffect, 510, 1,
                                   EventContext(EventType::None, s->Player(), item));
    // Returning to zero shows that the removal used the same key as the addition.
    EXPECT_EQ(OutputModifiers(*item), 0u);
}

TEST(ItemEffects, CarriedBonusTakesOnlyAnAttackConversionChange) {
    struct Row {
        bool carried;
        StatType stat;
        float expected;
    };
    // The first row expects 0.3 × 1 stack × strength 2 = 0.6. The second carries a different stat
    // and the third carries nothing, so both fail the context check and leave the value at 0.
    for (const Row row : {Row{true, StatType::AttackConversionRate, 0.6f}, Row{true, StatType::Attack, 0},
                          Row{false, StatType::AttackConversionRate, 0}}) {
        auto s = NewSituation();
        auto item = s->AddItem(1011);
        SetStrength(*item, 512, 2);
        s->Offer(EventContext());
        EventContext added(EventType::None, s->Player(), item);
        if (row.carried)
            added.StatModifier = {{row.stat, StatModifier(0.3f, StatModifierType::BaseAdditive,
                                                          LifeTimeType::None, "carried")}};
        Ops::PassiveOperations::Add(s->Data(), AddingPassiveRequest(PassiveType::ItemEffect, 512, 1, "test"),
                                    added);
        // The scope's actions are triggered before the stat is read, since the addition was made
        // directly and not through Grant.
        BaseGameplayModeData::TriggerAllActionInScope(*s->Data().triggerScope, s->Data());
        EXPECT_FLOAT_EQ(item->StatManager().GetModifierValue(StatType::AttackConversionRate, "carried"),
                        row.expected);
    }
}

TEST(ItemEffects, APushPulseTicksEveryThreeScaledSecondsUntilStopped) {
    auto s = NewSituation();
    auto item = s->AddItem(1011);
    auto other = s->AddItem(1011);
    const auto logic = std::dynamic_pointer_cast<ItemEffect_506>(
        Quendar::Core::TypeBinder::Binded<IPassiveLogic>::Get(ItemEffect_506::KEY));
    ASSERT_TRUE(logic);
    s->Grant(item, PassiveType::ItemEffect, 506, 1, "test");
    s->Grant(item, PassiveType::ItemEffect, 506, 1, "test");
    s->Grant(other, PassiveType::ItemEffect, 506, 1, "test");
    EXPECT_EQ(logic->PulseCount(), 2u);  // one per item, however often added

    // Angle pi/2, radius draw 0.25: a point (0, 0.5), pushed at full force.
    s->Random().floats = {1.5707964f, 0.25f, 0, 1};
    // The first pulse falls between step 170 and step 190: the velocity is still zero here and set
    // after the next 20 steps.
    s->Step(170);
    EXPECT_EQ(item->temporaryData->velocity.Value(), platform::Vector2::zero());
    s->Step(20);
    EXPECT_NEAR(item->temporaryData->velocity.Value().y, 6.5f, 1e-4);
    EXPECT_NEAR(item->temporaryData->velocity.Value().x, 0, 1e-4);
    EXPECT_NEAR(other->temporaryData->velocity.Value().x, 6.5f, 1e-4);

    s->Offer(EventContext());
    Ops::PassiveOperations::Remove(s->Data(), PassiveType::ItemEffect, 506, 2,
                                   EventContext(EventType::None, s->Player(), item));
    EXPECT_EQ(logic->PulseCount(), 1u);
    // Counting draws tells running pulses from stopped ones: one surviving pulse adds 2 in the
    // next period, two would add 4.
    const int before = s->Random().counters->floatDraws;
    s->Step(180);
    EXPECT_EQ(s->Random().counters->floatDraws, before + 2);  // the other item's second tick only
    logic->Dispose();
    EXPECT_EQ(logic->PulseCount(), 0u);
    // These 400 steps are longer than two periods, so an unchanged draw count shows that Dispose
    // ended the coroutine and did not merely empty the map.
    s->Step(400);
    EXPECT_EQ(s->Random().counters->floatDraws, before + 2);
}

}  // namespace
}  // namespace Game::Content::Testing
