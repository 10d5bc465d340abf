/*
 * Exercises the JSON converters, the dictionary key parsers and the upload body stream, checking
 * both the returned values and what reaches the console. The fixture tests work on the
 * process-wide persisted settings, which are reset before each one. Console captures are kept in
 * narrow scopes so that a count belongs to a known group of calls. The key parser and stream tests
 * have static state of their own and reset it at their start.
 */
#include <gtest/gtest.h>

#include "core/json/abstract_converter.h"
#include "core/json/dic_key_serializer.h"
#include "core/json/flag_converter.h"
#include "core/json/json_convert_data.h"
#include "core/json/json_text_data_stream.h"
#include "platform/console.h"

namespace Quendar::Core::Testing {

// Warrior is 3, the same bits as Strength | SwordMaster, so the tests cover a combination that has
// a name of its own.
enum class Talent : int32_t { None = 0, Strength = 1, SwordMaster = 2, Archer = 4, Warrior = 3 };
ENUM_FLAGS(Talent, None, Strength, SwordMaster, Archer, Warrior)

struct Hero {
    int32_t Version = 1;
    // Not zero, so a member that was skipped (still 10) can be told from one that was cleared to
    // 0.
    int32_t Gold = 10;
    std::string Name = "hero";
    Talent Talents = Talent::None;
    // Same type as Talents but without the converter, to show the plain integer form beside the
    // list of names.
    Talent Plain = Talent::None;
};
RECORD_FIELDS(Hero, FIELD(Version), FIELD(Gold), FIELD(Name), FIELD_WITH(Talents, FlagConverter),
              FIELD(Plain))

struct Pet {
    // Owner deletes its Dog through a Pet pointer, which needs the virtual destructor.
    virtual ~Pet() = default;
    virtual int32_t Legs() const = 0;
};
RECORD_FIELDS(Pet)
struct Dog : Pet {
    int32_t Bark = 0;
    int32_t Legs() const override { return 4; }
};
RECORD_FIELDS_DERIVED(Dog, Pet, FIELD(Bark))
struct Owner {
    std::unique_ptr<Pet> Animal;
};
RECORD_FIELDS(Owner, FIELD_WITH(Animal, AbstractConverter<Dog, Pet>))

namespace {

class JsonConvertTest : public ::testing::Test {
protected:
    // The settings are static and outlive a test, so a change made by one test would otherwise
    // reach the next.
    void SetUp() override { JsonConvertData::ResetSettingsForTesting(); }
    JsonConvertData converter;
};

TEST_F(JsonConvertTest, SafeDeserializeObjectTexts) {
    const auto& persisted = JsonConvertData::Settings();
    // Unlike the persisted settings, these do not recover: an error ends the read and lands in the
    // result instead of the console.
    auto strict = platform::json::JsonSettings::Defaults();
    {
        platform::ConsoleCapture capture;  // nothing logged for these
        EXPECT_EQ(JsonConvertHelper::SafeDeserializeObject<Hero>("", persisted).Message,
                  "Json string is null or empty");
        EXPECT_EQ(JsonConvertHelper::SafeDeserializeObject<Hero>("null", persisted).Message,
                  "Failed to deserialize object");
        EXPECT_EQ(capture.Entries().size(), 0u);
    }
    {
        platform::ConsoleCapture capture;
        auto r = JsonConvertHelper::SafeDeserializeObject<Hero>("x", persisted);
        EXPECT_EQ(r.Message, "Failed to deserialize object");
        auto errors = capture.Texts(platform::ConsoleLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix check that leaves
        // the parser's remaining wording open.
        EXPECT_EQ(errors[0].rfind("Error when convert: \n[json.exception.parse_error.101]", 0), 0u)
            << errors[0];
    }
    {
        platform::ConsoleCapture capture;
        auto r = JsonConvertHelper::SafeDeserializeObject<Hero>("x", strict);
        ASSERT_TRUE(r.IsErr());
        EXPECT_EQ(r.Message->rfind("Failed to deserialize object: [json.exception.parse_error.101]", 0), 0u)
            << *r.Message;
        r = JsonConvertHelper::SafeDeserializeObject<Hero>(R"({"Gold":"abc"})", strict);
        EXPECT_EQ(r.Message,
                  "Failed to deserialize object: Could not convert string to integer: abc. Path 'Gold'.");
        EXPECT_EQ(capture.Entries().size(), 0u);
    }
}

TEST_F(JsonConvertTest, StoredRecordWithOneBadMemberReadsTheRest) {
    platform::ConsoleCapture capture;
    platform::json::ReadReport report;
    auto r = converter.Deserialize<Hero>(R"({"Version":2,"Gold":"lots","Name":"kim","Talents":["Archer"]})",
                                         &report);
    ASSERT_FALSE(r.IsErr());
    // The unreadable "lots" leaves the default of 10 in place, and the members after it are still
    // read.
    EXPECT_EQ(r.Value.Gold, 10);
    EXPECT_EQ(r.Value.Version, 2);
    EXPECT_EQ(r.Value.Name, "kim");
    EXPECT_EQ(r.Value.Talents, Talent::Archer);
    EXPECT_EQ(report.memberErrors, 1);
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error),
              std::vector<std::string>{"Error when convert Quendar.Core.Testing.Hero field: Gold\n"
                                       "Could not convert string to integer: lots. Path 'Gold'."});
}

TEST_F(JsonConvertTest, FlagConverterForms) {
    struct Case {
        Talent value;
        const char* written;
    };
    // Strength | Archer is 5, which has no name, so it is split into two entries; 3 is written as
    // Warrior alone, and 8, which matches no member, as its digits. The blank after the comma in
    // the two-name case is part of the expected text.
    const Case cases[] = {
        {Talent::None, R"("Talents":[])"},
        {Talent::Archer, R"("Talents":["Archer"])"},
        {Talent::Strength | Talent::Archer, R"("Talents":["Strength", "Archer"])"},
        {Talent::Warrior, R"("Talents":["Warrior"])"},
        {static_cast<Talent>(8), R"("Talents":["8"])"},
    };
    for (const auto& c : cases) {
        Hero hero;
        hero.Talents = c.value;
        hero.Plain = c.value;
        std::string text = converter.Serialize(hero);
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        // The same value without the converter has to come out as a number, for example "Plain":5
        // for Strength | Archer.
        EXPECT_NE(text.find("\"Plain\":" + std::to_string(platform::EnumToInt(c.value))), std::string::npos);
        auto back = converter.Deserialize<Hero>(text);
        ASSERT_FALSE(back.IsErr());
        EXPECT_EQ(back.Value.Talents, c.value) << text;
    }
    struct ReadCase {
        const char* text;
        int32_t expected;
    };
    // Only an array is taken, so a bare 3 or "Archer" gives 0. Each entry is parsed and added:
    // "Strength, Archer" is 1 + 4 = 5, and Strength twice is 1 + 1 = 2, which is SwordMaster.
    // Null, unknown names and objects add nothing.
    const ReadCase reads[] = {
        {R"({"Talents":3})", 0},
        {R"({"Talents":"Archer"})", 0},
        {R"({"Talents":["Strength, Archer"]})", 5},
        {R"({"Talents":["Strength","Strength"]})", 2},  // added, not or-ed
        {R"({"Talents":[null,"Nobody","Archer",{}]})", 4},
        {R"({"Talents":["6"]})", 6},
        {R"({"Talents":["archer"]})", 0},  // names are case-sensitive
    };
    for (const auto& c : reads) {
        // A fresh capture for each text ties the zero count below to that text: ignored entries
        // are not reported.
        platform::ConsoleCapture capture;
        auto back = converter.Deserialize<Hero>(c.text);
        ASSERT_FALSE(back.IsErr());
        EXPECT_EQ(platform::EnumToInt(back.Value.Talents), c.expected) << c.text;
        EXPECT_EQ(capture.Entries().size(), 0u) << c.text;
    }
}

TEST_F(JsonConvertTest, AbstractConverterReadsTheFixedType) {
    auto r = converter.Deserialize<Owner>(R"({"Animal":{"Bark":3}})");
    ASSERT_FALSE(r.IsErr());
    ASSERT_NE(r.Value.Animal, nullptr);
    EXPECT_EQ(r.Value.Animal->Legs(), 4);
    // The text carries no type tag, so the Dog comes from the converter's template argument; the
    // Legs() check above comes before this cast relies on it.
    EXPECT_EQ(static_cast<Dog&>(*r.Value.Animal).Bark, 3);
}

TEST_F(JsonConvertTest, DeserializeLetsRootErrorsThrough) {
    // An array cannot fill a record, and Deserialize does not catch the error as
    // SafeDeserializeInto does.
    EXPECT_THROW(JsonConvertHelper::Deserialize<Hero>("[1]"), Exception);
    platform::ConsoleCapture capture;
    // A bad member is milder than a bad root: Gold is logged once and reading goes on to Name.
    auto hero = JsonConvertHelper::Deserialize<Hero>(R"({"Gold":true,"Name":"a"})");
    EXPECT_EQ(hero.Name, "a");
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
}

TEST(DicKeyTest, ParsersAndTheirCache) {
    // The parser cache is static, so entries left by earlier code are dropped first.
    SerializeHelper::ResetForTesting();
    IntKeyDic ints;
    EXPECT_EQ(std::any_cast<int32_t>(ints.Get("12").Value), 12);
    EXPECT_EQ(ints.Get("x").Message, "Cannot Parse x");
    // All digits, but above the int32_t maximum of 2147483647, so it fails with the same message
    // as a text that is no number.
    EXPECT_EQ(ints.Get("99999999999").Message, "Cannot Parse 99999999999");
    EnumKeyDic<Talent> talents;
    EXPECT_EQ(std::any_cast<Talent>(talents.Get("Archer").Value), Talent::Archer);
    // Enum keys may be given as a number as well as a name, but names must match in case, as the
    // next check shows.
    EXPECT_EQ(std::any_cast<Talent>(talents.Get("2").Value), Talent::SwordMaster);
    EXPECT_EQ(talents.Get("archer").Message, "Cannot Parse archer");

    auto* first = SerializeHelper::GetSerializer<IntKeyDic>();
    EXPECT_NE(first, nullptr);
    // The same pointer again shows that the instance was cached and not made anew.
    EXPECT_EQ(SerializeHelper::GetSerializer<IntKeyDic>(), first);
    struct NoDefault : DicKeySerializer {
        explicit NoDefault(int) {}
        Result<std::any> Get(std::string_view) const override { return Result<std::any>::Err(""); }
    };
    // A parser without a default constructor cannot be made by the cache, which answers null.
    EXPECT_EQ(SerializeHelper::GetSerializer<NoDefault>(), nullptr);
}

struct Body {
    // Static, so the count is not lost when the Body is moved into the stream.
    inline static int writes = 0;
    std::string Name = "n";
    std::optional<int32_t> Missing;
};

}  // namespace
}  // namespace Quendar::Core::Testing

namespace platform::json {
// A specialization has to be declared in the namespace of its template, and before the stream
// below first uses it, hence the break in the test namespace.
template <>
struct JsonTraits<Quendar::Core::Testing::Body> {
    static void Write(JsonWriter& w, const Quendar::Core::Testing::Body& b, WriteContext& ctx) {
        ++Quendar::Core::Testing::Body::writes;
        w.BeginObject();
        w.Key("Name");
        WriteValue(w, b.Name, ctx);
        w.Key("Missing");
        WriteValue(w, b.Missing, ctx);
        w.EndObject();
    }
    static void Read(const Json&, Quendar::Core::Testing::Body&, ReadContext&) {}
};
}  // namespace platform::json

namespace Quendar::Core::Testing {
namespace {

TEST(JsonTextDataStreamTest, ResentRequestCarriesTheSameBodyWrittenOnce) {
    Body::writes = 0;
    JsonTextDataStream<Body> stream(Body{});
    std::vector<std::pair<std::string, std::string>> headers;
    auto set = [&](std::string_view n, std::string_view v) { headers.emplace_back(n, v); };
    auto readAll = [&] {
        std::string out;
        // Smaller than the body on purpose: 27 bytes arrive as six reads of 4 and one of 3, then a
        // read of 0 ends the loop.
        uint8_t buffer[4];
        int n;
        while ((n = stream.Read(buffer, 0, 4)) > 0) out.append(reinterpret_cast<char*>(buffer), n);
        return out;
    };
    stream.Prepare(set);
    EXPECT_EQ(stream.Length(), 27);
    EXPECT_EQ(readAll(), R"({"Name":"n","Missing":null})");
    // Preparing again moves the position back to the start; without it the stream, already at its
    // end, would give no bytes.
    stream.Prepare(set);
    EXPECT_EQ(readAll(), R"({"Name":"n","Missing":null})");
    // The second Prepare reused the stored text, while the header was set on both calls, which
    // gives the two entries below.
    EXPECT_EQ(Body::writes, 1);
    EXPECT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1],
              (std::pair<std::string, std::string>{"Content-Type", "application/json; charset=utf-8"}));
    EXPECT_FALSE(stream.CanSeek());
    EXPECT_THROW(stream.Seek(0, 0), Exception);
}

}  // namespace
}  // namespace Quendar::Core::Testing
