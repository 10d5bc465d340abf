/*
 * Exercises the modifier arithmetic of a single attribute and the manager that keeps one attribute
 * per enum value. Results depend on the order of calls: adding, replacing or removing a modifier
 * and setting the base each change what the next Value() returns, and Value() also sorts the
 * stored list. The manager tests build on this, checking which calls create a missing attribute,
 * which leave it absent, and what bulk removal keeps.
 */
#include "random/attributes/attribute.h"

#include <gtest/gtest.h>

#include "random/attributes/attribute_manager.h"

namespace Quendar::AttributeSystems {
namespace {

using Type = Attribute::AttributeModifierType;
using Life = Attribute::LifeTimeType;
using Mod = Attribute::Modifier;

TEST(Attribute, FinalValueOrderAndGroups) {
    Attribute a(100);
    EXPECT_EQ(a.Value(), 100.0f);
    a.TryAddModifier(Mod(10, Type::BaseAdditive, Life::None, "a"));
    a.TryAddModifier(Mod(0.5f, Type::BaseMultiplicative, Life::None, "b"));
    a.TryAddModifier(Mod(5, Type::FinalAddictive, Life::None, "c"));
    a.TryAddModifier(Mod(2, Type::FinalMultiplicative, Life::None, "d"));
    // Larger types apply first: 100 * 2 = 200, + 5 = 205, * (1 + 0.5) = 307.5, + 10 = 317.5. The
    // "Final" groups therefore act before the "Base" ones, and changing the sort order changes the
    // number.
    EXPECT_EQ(a.Value(), 317.5f);
    std::vector<Type> order;
    for (const auto& m : a.Modifiers()) order.push_back(m.Type());
    EXPECT_EQ(order, (std::vector<Type>{Type::FinalMultiplicative, Type::FinalAddictive,
                                        Type::BaseMultiplicative, Type::BaseAdditive}));
    EXPECT_EQ(a.ToString(), "_baseValue: 100, value: 317.5");

    struct Case {
        float base;
        std::vector<std::pair<Type, float>> mods;
        float expected;
    };
    // Factors of BaseMultiplicative add up before they apply, giving about 130 rather than 132,
    // while those of FinalMultiplicative multiply: 100 * 2 * 3 = 600. Set comes last and overrides
    // the rest, so 7 wins over 100 + 10.
    const Case cases[] = {
        {100, {{Type::BaseMultiplicative, 0.1f}, {Type::BaseMultiplicative, 0.2f}}, 100 * (1 + 0.1f + 0.2f)},
        {100, {{Type::FinalMultiplicative, 2}, {Type::FinalMultiplicative, 3}}, 600},
        {0,
         {{Type::BaseAdditive, 0.05f}, {Type::BaseAdditive, 0.05f}, {Type::BaseAdditive, 0.05f}},
         0.05f + 0.05f + 0.05f},
        {100, {{Type::Set, 7}, {Type::BaseAdditive, 10}}, 7},
        {100, {{Type::Set, 3}}, 3},
    };
    for (const auto& c : cases) {
        Attribute x(c.base);
        int k = 0;
        // Each modifier gets its own key, "0", "1" and so on; under a shared key the later one
        // would replace the earlier instead of stacking.
        for (const auto& [type, value] : c.mods)
            x.TryAddModifier(Mod(value, type, Life::None, std::to_string(k++)));
        EXPECT_EQ(x.Value(), c.expected) << c.base;
    }
}

TEST(Attribute, KeyedModifiersAndCache) {
    Attribute a(50);
    EXPECT_TRUE(a.TryAddModifier(Mod(10, Type::BaseAdditive, Life::None, "k")));
    EXPECT_EQ(a.Value(), 60.0f);
    EXPECT_FALSE(a.TryAddModifier(Mod(10, Type::BaseAdditive, Life::None, "k")));  // identical
    EXPECT_TRUE(a.TryAddModifier(Mod(20, Type::BaseAdditive, Life::None, "k")));   // replaced in place
    EXPECT_EQ(a.Modifiers().size(), 1u);
    // Replacement gives 50 + 20 = 70; stacking would give 80. The 60 cached earlier must be
    // dropped too.
    EXPECT_EQ(a.Value(), 70.0f);
    EXPECT_FALSE(a.RemoveModifiersFromKey("missing"));
    // Moving the base keeps the modifier, hence 100 + 20.
    a.SetValue(100);
    EXPECT_EQ(a.Value(), 120.0f);
    EXPECT_TRUE(a.RemoveModifiersFromKey("k"));
    EXPECT_EQ(a.Value(), 100.0f);
    EXPECT_TRUE(a.TryAddModifier(Mod(1, Type::BaseAdditive, Life::None, std::nullopt)));
    EXPECT_FALSE(
        a.TryAddModifier(Mod(1, Type::BaseAdditive, Life::None, std::nullopt)));  // absent keys are equal
}

TEST(Attribute, ComparisonAndIdentity) {
    // CompareTo and the operators treat NaN differently: CompareTo sorts it before numbers and
    // equal to another NaN, while the operators follow plain float comparison, where a NaN makes
    // both < and >= false.
    Attribute low(1), high(2), nan(std::numeric_limits<float>::quiet_NaN()), otherNan(std::nanf(""));
    EXPECT_EQ(low.CompareTo(&high), -1);
    EXPECT_EQ(high.CompareTo(&low), 1);
    EXPECT_EQ(low.CompareTo(nullptr), 1);
    EXPECT_EQ(nan.CompareTo(&low), -1);
    EXPECT_EQ(nan.CompareTo(&otherNan), 0);
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(nan < low);
    EXPECT_FALSE(nan >= low);
    Attribute twin(1);
    // The twin has the same base and no modifiers either, yet differs, because equality is by
    // address.
    EXPECT_FALSE(low == twin);
    EXPECT_TRUE(low == low);
    const auto h = low.Hash();
    low.SetValue(3);
    EXPECT_NE(low.Hash(), h);
}

// Needs no declared names, as nothing here is written as JSON; the map key only has to be ordered.
enum class Account : int32_t { Gold, Exp, IdleLimit };

TEST(AttributeManager, Operations) {
    AttributeManager<Account> m;
    // Starts at 5 so that the zero written on a failed lookup is visible.
    float v = 5;
    EXPECT_FALSE(m.TryGetAttributeValue(Account::Gold, v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(m.GetAttributeValue(Account::Gold), 0.0f);
    EXPECT_FALSE(m.AttributeIsModified(Account::Gold));
    // The lookups above created nothing; only writes add attributes.
    EXPECT_TRUE(m.Attributes().empty());

    EXPECT_TRUE(
        m.TryAddAttributeModifier(Account::Exp, Mod(0.05f, Type::BaseAdditive, Life::None, "talent")));
    EXPECT_EQ(m.GetAttributeValue(Account::Exp), 0.05f);
    EXPECT_FALSE(
        m.TryAddAttributeModifier(Account::Exp, Mod(0.05f, Type::BaseAdditive, Life::None, "talent")));
    EXPECT_TRUE(m.TryAddAttributeModifier(Account::Exp, Mod(0.1f, Type::BaseAdditive, Life::None, "talent")));
    // The second talent bonus replaced the first under the same key, so the value is 0.1 and not
    // 0.15.
    EXPECT_EQ(m.GetAttributeValue(Account::Exp), 0.1f);
    EXPECT_EQ(m.GetModifierValue(Account::Exp, "talent"), 0.1f);
    EXPECT_EQ(m.GetModifierValue(Account::Exp, "other"), 0.0f);

    m.TryAddAttributeModifier(Account::Gold, Mod(5, Type::BaseAdditive, Life::None, "g"));
    m.SetAttribute({Account::Gold, 10});
    EXPECT_EQ(m.GetAttributeValue(Account::Gold), 15.0f);
    // The return value is the amount, not the new total. The base becomes 15 + 1 = 16 with the
    // modifier's 5 already inside, and that 5 applies again on reading: 16 + 5 = 21.
    EXPECT_EQ(m.UpdateAttribute({Account::Gold, 1}), 1.0f);
    EXPECT_EQ(m.Attributes().at(Account::Gold).BaseValue(), 16.0f);
    EXPECT_EQ(m.GetAttributeValue(Account::Gold), 21.0f);
    // With no attribute to build on, the amount itself becomes the base.
    EXPECT_EQ(m.UpdateAttribute({Account::IdleLimit, 3600}), 3600.0f);
    EXPECT_EQ(m.GetAttributeValue(Account::IdleLimit), 3600.0f);
    using Request = AttributeManager<Account>::UpdateAttributeRequest;
    EXPECT_TRUE((Request{Account::Gold, std::nanf("")} == Request{Account::Gold, std::nanf("")}));
    // Equal requests hash alike, NaNs of other payloads and a signed zero included.
    EXPECT_EQ((Request{Account::Gold, std::nanf("1")}.Hash()),
              (Request{Account::Gold, std::nanf("2")}.Hash()));
    // Adding +0 to -0 gives +0, so both requests hash the same bits, as their equality demands.
    EXPECT_EQ((Request{Account::Gold, -0.0f}.Hash()), (Request{Account::Gold, 0.0f}.Hash()));
    EXPECT_NE((Request{Account::Gold, 1}.Hash()), (Request{Account::Exp, 1}.Hash()));
}

TEST(AttributeManager, RemovalsByLifetimeAndByAttribute) {
    AttributeManager<Account> m;
    m.SetAttribute({Account::Gold, 1});
    m.SetAttribute({Account::Exp, 2});
    m.TryAddAttributeModifier(Account::Gold, Mod(1, Type::BaseAdditive, Life::Battle, "b1"));
    m.TryAddAttributeModifier(Account::Gold, Mod(2, Type::BaseAdditive, Life::None, "n1"));
    m.TryAddAttributeModifier(Account::Exp, Mod(3, Type::BaseAdditive, Life::Battle, "b2"));
    m.TryAddAttributeModifier(Account::Exp, Mod(4, Type::BaseAdditive, Life::None, "n2"));
    // The argument's enum type picks the overload: a lifetime sweeps all attributes, an Account
    // clears one. What remains is 1 + 2 = 3 for Gold and 2 + 4 = 6 for Exp.
    m.RemoveAllAttributeModifiers(Life::Battle);
    EXPECT_EQ(m.GetAttributeValue(Account::Gold), 3.0f);
    EXPECT_EQ(m.GetAttributeValue(Account::Exp), 6.0f);
    EXPECT_EQ(m.GetAttributeModifiers(Account::Gold).size(), 1u);

    m.RemoveAllAttributeModifiers(Account::IdleLimit);  // missing: nothing happens
    EXPECT_EQ(m.Attributes().size(), 2u);
    m.RemoveAllAttributeModifiers(Account::Exp);
    EXPECT_FALSE(m.AttributeIsModified(Account::Exp));
    // Only the modifiers went; the base of 2 stays.
    EXPECT_EQ(m.GetAttributeValue(Account::Exp), 2.0f);
    EXPECT_FALSE(m.RemoveAttributeModifier(Account::IdleLimit, "x"));
    // Returns true because "n1", having another lifetime, survived the Battle sweep.
    EXPECT_TRUE(m.RemoveAttributeModifier(Account::Gold, "n1"));
}

}  // namespace
}  // namespace Quendar::AttributeSystems
