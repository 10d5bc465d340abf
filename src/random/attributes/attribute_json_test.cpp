/*
 * Pins down the JSON form of attributes and of the manager that keeps them by enum value. The
 * stored text holds the base value and the modifier list, with no cached result, so round trips
 * read it back with the settings that wrote it and let Value() compute the number again.
 * Handwritten documents cover reading into an attribute already in use and the accepted spellings
 * of modifier enums.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/json/json.h"
#include "random/attributes/attribute.h"
#include "random/attributes/attribute_manager.h"

namespace Quendar::AttributeSystems {
namespace {

using Type = Attribute::AttributeModifierType;
using Life = Attribute::LifeTimeType;
using Mod = Attribute::Modifier;
using platform::json::JsonSettings;

enum class Bonus : int32_t { CampaignGold = 0, IdleExp = 1, IdleTimeLimit = 2 };
// The manager writes its map keys by name only for an enum with declared names, which the expected
// text of the manager test relies on.
ENUM_NAMES(Bonus, CampaignGold, IdleExp, IdleTimeLimit)

struct Holder {
    // As a member, the attribute already exists when the read reaches it, so it can carry a cached
    // value into the read.
    Attribute power;
};
RECORD_FIELDS(Holder, FIELD(power))

std::vector<Mod> ModsOf(const Attribute& a) {
    // Copied into a vector because std::span has no operator== for EXPECT_EQ to use.
    return {a.Modifiers().begin(), a.Modifiers().end()};
}

TEST(AttributeJson, WritesBaseAndModifiersWithEnumNames) {
    Attribute a(100);
    a.TryAddModifier(Mod(10, Type::BaseAdditive, Life::None, "talent"));
    a.TryAddModifier(Mod(2, Type::FinalMultiplicative, Life::Battle, std::nullopt));
    EXPECT_EQ(a.Value(), 210.0f);  // sorts the list: the factor comes first

    // The talent modifier was added first but is written second, because Value() sorted the stored
    // list; without that call the text would keep insertion order. The modifier with no key gets
    // no "key" member under these settings.
    EXPECT_EQ(platform::json::ToJson(a, JsonSettings::Persisted()),
              R"({"_baseValue":100.0,"_modifiers":[)"
              R"({"value":2.0,"type":"FinalMultiplicative","lifeTimeType":"Battle"},)"
              R"({"value":10.0,"type":"BaseAdditive","lifeTimeType":"None","key":"talent"}]})");
    EXPECT_EQ(platform::json::ToJson(Attribute(), JsonSettings::Defaults()),
              R"({"_baseValue":0.0,"_modifiers":[]})");

    for (const auto& settings : {JsonSettings::Persisted(), JsonSettings::Defaults()}) {
        Attribute back;
        ASSERT_TRUE(platform::json::FromJson(platform::json::ToJson(a, settings), back, settings));
        EXPECT_EQ(back.BaseValue(), 100.0f);
        EXPECT_EQ(ModsOf(back), ModsOf(a));  // the absent key stays absent
        EXPECT_EQ(back.Value(), 210.0f);
    }
}

TEST(AttributeJson, AReadAttributeNeverKeepsAStaleFinalValue) {
    Holder h;
    h.power = Attribute(100);
    EXPECT_EQ(h.power.Value(), 100.0f);  // clean, with 100 cached
    // The base is again 100, so a check for a moved base cannot notice this read. Only an
    // attribute that starts dirty gives 100 + 5; one that kept its cache would still answer 100.
    const char* json =
        R"({"power":{"_baseValue":100.0,"_modifiers":[{"value":5,"type":"BaseAdditive","lifeTimeType":"None","key":"k"}]}})";
    ASSERT_TRUE(platform::json::FromJson(json, h, JsonSettings::Persisted()));
    EXPECT_EQ(h.power.Value(), 105.0f);
}

TEST(AttributeJson, ModifierEnumsReadByNameOrNumber) {
    struct Case {
        const char* modifier;
        std::optional<Mod> expected;  // nullopt: the read fails
    };
    // Names match in any case, and a number works bare or quoted: 3 reads as FinalAddictive, "7"
    // as AutoRemove. An unknown name or a boolean makes the read throw instead of falling back to
    // a default.
    const Case cases[] = {
        {R"({"value":1,"type":"BaseMultiplicative","lifeTimeType":"EndTurn","key":"a"})",
         Mod(1, Type::BaseMultiplicative, Life::EndTurn, "a")},
        {R"({"value":1,"type":"finaladdictive","lifeTimeType":"battle","key":"a"})",
         Mod(1, Type::FinalAddictive, Life::Battle, "a")},
        {R"({"value":1,"type":3,"lifeTimeType":"7","key":"a"})",
         Mod(1, Type::FinalAddictive, Life::AutoRemove, "a")},
        {R"({"value":1,"type":"Sideways","lifeTimeType":"None","key":"a"})", std::nullopt},
        {R"({"value":1,"type":"Set","lifeTimeType":true,"key":"a"})", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string json = std::string(R"({"_baseValue":1,"_modifiers":[)") + c.modifier + "]}";
        Attribute a;
        if (c.expected) {
            ASSERT_TRUE(platform::json::FromJson(json, a, JsonSettings::Defaults())) << c.modifier;
            EXPECT_EQ(ModsOf(a), std::vector<Mod>{*c.expected}) << c.modifier;
        } else {
            EXPECT_THROW(platform::json::FromJson(json, a, JsonSettings::Defaults()), platform::Exception)
                << c.modifier;
        }
    }
}

TEST(AttributeJson, ManagerRoundTripsByEnumName) {
    AttributeManager<Bonus> m;
    m.SetAttribute({Bonus::IdleTimeLimit, 3600});
    // Creates the CampaignGold attribute with base 0. It is added second but written first, since
    // the std::map orders by enum value, 0 before 2.
    m.TryAddAttributeModifier(Bonus::CampaignGold, Mod(0.05f, Type::BaseAdditive, Life::None, "talent.gold"));
    const std::string json = platform::json::ToJson(m, JsonSettings::Persisted());
    EXPECT_EQ(json, R"({"_attributes":{"CampaignGold":{"_baseValue":0.0,"_modifiers":[)"
                    R"({"value":0.05,"type":"BaseAdditive","lifeTimeType":"None","key":"talent.gold"}]},)"
                    R"("IdleTimeLimit":{"_baseValue":3600.0,"_modifiers":[]}}})");

    AttributeManager<Bonus> back;
    ASSERT_TRUE(platform::json::FromJson(json, back, JsonSettings::Persisted()));
    EXPECT_EQ(back.Attributes().size(), 2u);
    EXPECT_EQ(back.GetAttributeValue(Bonus::IdleTimeLimit), 3600.0f);
    EXPECT_EQ(back.GetAttributeValue(Bonus::CampaignGold), 0.05f);
    EXPECT_EQ(back.GetModifierValue(Bonus::CampaignGold, "talent.gold"), 0.05f);
    // IdleExp was never written, so it is absent from the text and counts as unmodified.
    EXPECT_FALSE(back.AttributeIsModified(Bonus::IdleExp));
}

}  // namespace
}  // namespace Quendar::AttributeSystems
