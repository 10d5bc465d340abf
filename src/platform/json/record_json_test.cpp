/*
 * Checks the record layer from both ends: demo records with field lists are written by ToJson,
 * read back by FromJson, and compared with exact texts, values and console entries. The settings
 * preset passed to a call decides how absent members, type tags and errors are treated, so the
 * same record is often run under more than one. RecordJsonTest fills the static registry of Shape
 * before each of its tests, because reading a tagged Circle or Square depends on it.
 * ExpectIntegers goes below FromJson and calls ReadValue directly, so a range error reaches the
 * test as an exception.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include "platform/console.h"

namespace demo {

// The gap between 0 and 5 lets the tests tell a value from a position, and the number form from
// the name form.
enum class Rank : int32_t { Low = 0, High = 5 };
ENUM_NAMES(Rank, Low, High)

struct Item {
    int32_t Id = 0;
    std::string Name;
    // A default other than zero shows whether an absent member was left alone or cleared.
    float Weight = 1.5f;
    bool operator==(const Item&) const = default;
};
RECORD_FIELDS(Item, FIELD(Id), FIELD(Name), FIELD(Weight))

struct Shape {
    // Makes Shape polymorphic: deleting through unique_ptr<Shape> is well defined, and typeid and
    // dynamic_cast see the object's real type.
    virtual ~Shape() = default;
    int32_t Layer = 0;
};
RECORD_FIELDS(Shape, FIELD(Layer))

struct Circle : Shape {
    double Radius = 0;
};
// The base's fields are written before the derived ones, so a Circle gives Layer and then Radius.
RECORD_FIELDS_DERIVED(Circle, Shape, FIELD(Radius))

struct Square : Shape {
    int32_t Side = 0;
};
RECORD_FIELDS_DERIVED(Square, Shape, FIELD(Side))

struct Bag {
    // Version and Owner start with telling values, so a test can see that a failed or null member
    // kept them.
    int32_t Version = 3;
    int32_t Gold = 0;
    std::string Owner = "nobody";
    Rank Level = Rank::Low;
    std::optional<int32_t> Bonus;
    std::vector<Item> Items;
    // A Rank used as a key is written by name ("High"), while a Rank member such as Level is
    // written as its number (5).
    std::map<Rank, int32_t> ByRank;
    // May hold a subclass, which is then written with a type tag; a null pointer counts as an
    // absent member.
    std::unique_ptr<Shape> Badge;
    std::vector<std::unique_ptr<Shape>> Shapes;
};
RECORD_FIELDS(Bag, FIELD(Version), FIELD(Gold), FIELD_AS(Owner, "owner"), FIELD(Level), FIELD(Bonus),
              FIELD(Items), FIELD(ByRank), FIELD(Badge), FIELD(Shapes))

class Secret {
public:
    int32_t Visible() const { return hidden_; }
    void Set(int32_t v) { hidden_ = v; }

private:
    int32_t hidden_ = 0;
    // The list stands inside the class because hidden_ is private.
    RECORD_FIELDS_FRIEND(Secret, FIELD_AS(hidden_, "hidden"))
};

}  // namespace demo

namespace platform::json {
namespace {
using demo::Bag;

class RecordJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The entries are static and outlive a test, so they are cleared first and each test
        // starts with just these two names. Shape itself stays unregistered: a plain Shape is
        // written without a tag and needs no lookup.
        TypeRegistry<demo::Shape>::ResetForTesting();
        TypeRegistry<demo::Shape>::Register<demo::Circle>("Circle");
        TypeRegistry<demo::Shape>::Register<demo::Square>("Square");
    }
    JsonSettings persisted = JsonSettings::Persisted();
};

TEST_F(RecordJsonTest, WritesCompactWithAbsentMembersLeftOut) {
    Bag bag;
    bag.Gold = 12;
    bag.Level = demo::Rank::High;
    bag.Items.push_back({7, "Hook \"big\"", 2.0f});
    bag.ByRank[demo::Rank::High] = 2;
    // Bonus and Badge are absent and left out, but the empty Shapes is a value and is written as
    // []. The whole float keeps its fraction, 2.0.
    EXPECT_EQ(
        ToJson(bag, persisted),
        R"({"Version":3,"Gold":12,"owner":"nobody","Level":5,"Items":[{"Id":7,"Name":"Hook \"big\"","Weight":2.0}],)"
        R"("ByRank":{"High":2},"Shapes":[]})");
    EXPECT_EQ(ToJson(bag.Items[0], JsonSettings::Defaults()),
              R"({"Id":7,"Name":"Hook \"big\"","Weight":2.0})");
    JsonSettings indented = persisted;
    indented.indent = 2;
    // An indent of 2 also puts a space after each colon; the compact form has none.
    EXPECT_EQ(ToJson(bag.Items, indented),
              "[\n  {\n    \"Id\": 7,\n    \"Name\": \"Hook \\\"big\\\"\",\n    \"Weight\": 2.0\n  }\n]");
    // The writer's default form writes absent members as null.
    Bag empty;
    EXPECT_NE(ToJson(empty, JsonSettings::Defaults()).find(R"("Bonus":null,)"), std::string::npos);
}

TEST_F(RecordJsonTest, RoundTripsEveryMemberKind) {
    Bag bag;
    bag.Gold = -4;
    // Covers a character of more than one byte and a control character that JSON text must escape.
    bag.Owner = "ü\n";
    bag.Bonus = 9;
    // 0.1f has no exact binary form, so the equality check on Items below holds only if the
    // written digits lead back to the same float.
    bag.Items = {{1, "a", 0.1f}, {2, "b", 3.25f}};
    bag.ByRank = {{demo::Rank::Low, 1}, {demo::Rank::High, 2}};
    bag.Badge = std::make_unique<demo::Circle>();
    static_cast<demo::Circle&>(*bag.Badge).Radius = 2.5;
    bag.Shapes.push_back(std::make_unique<demo::Square>());
    // A plain Shape among the subclasses must come back as exactly Shape, although its text
    // carries no tag.
    bag.Shapes.push_back(std::make_unique<demo::Shape>());
    bag.Shapes[1]->Layer = 4;

    std::string text = ToJson(bag, persisted);
    Bag back;
    ReadReport report;
    ASSERT_TRUE(FromJson(text, back, persisted, &report));
    EXPECT_EQ(report.memberErrors, 0);
    EXPECT_EQ(back.Gold, -4);
    EXPECT_EQ(back.Owner, "ü\n");
    EXPECT_EQ(back.Bonus, 9);
    EXPECT_EQ(back.Items, bag.Items);
    EXPECT_EQ(back.ByRank, bag.ByRank);
    // Has to be an ASSERT: the static_cast on the next line would be undefined behaviour if Badge
    // held another type.
    ASSERT_NE(dynamic_cast<demo::Circle*>(back.Badge.get()), nullptr);
    EXPECT_EQ(static_cast<demo::Circle&>(*back.Badge).Radius, 2.5);
    ASSERT_EQ(back.Shapes.size(), 2u);
    EXPECT_NE(dynamic_cast<demo::Square*>(back.Shapes[0].get()), nullptr);
    const demo::Shape& second = *back.Shapes[1];
    // typeid looks at the object behind the reference, so a subclass would fail here, where a
    // dynamic_cast to Shape would accept it.
    EXPECT_EQ(typeid(second), typeid(demo::Shape));
    EXPECT_EQ(back.Shapes[1]->Layer, 4);
    // Writing the result again covers the members not compared one by one, such as Level and
    // Version.
    EXPECT_EQ(ToJson(back, persisted), text);

    demo::Secret secret;
    secret.Set(5);
    demo::Secret secretBack;
    ASSERT_TRUE(FromJson(ToJson(secret, persisted), secretBack, persisted));
    EXPECT_EQ(secretBack.Visible(), 5);
}

TEST_F(RecordJsonTest, TypeTagOnlyOnADerivedMemberNeverAtTheRoot) {
    Bag bag;
    bag.Badge = std::make_unique<demo::Circle>();
    bag.Shapes.push_back(std::make_unique<demo::Shape>());
    std::string text = ToJson(bag, persisted);
    // The tag is the first member of the object, ahead of the base's fields.
    EXPECT_NE(text.find(R"("Badge":{"$type":"Circle","Layer":0,"Radius":0.0})"), std::string::npos) << text;
    // Here the real type equals the declared one, so no tag is needed.
    EXPECT_NE(text.find(R"("Shapes":[{"Layer":0}])"), std::string::npos) << text;

    std::unique_ptr<demo::Shape> root = std::make_unique<demo::Circle>();
    // A root pointer gets no tag even though it holds a Circle, so this text alone does not tell
    // which subclass was written.
    EXPECT_EQ(ToJson(root, persisted), R"({"Layer":0,"Radius":0.0})");
    EXPECT_EQ(ToJson(bag.Badge, JsonSettings::Table(false)), R"({"Layer":0,"Radius":0.0})");
    Bag wrapper;
    // The same Circle, once moved into a member, is tagged; the table preset changes only the
    // tag's key.
    wrapper.Badge = std::move(root);
    EXPECT_NE(ToJson(wrapper, JsonSettings::Table(false)).find(R"({"typeName":"Circle",)"),
              std::string::npos);
}

TEST_F(RecordJsonTest, TypeTagsFromOutsideOnlyNameRegisteredTypes) {
    struct Case {
        const char* text;
        bool created;
        const char* logged;
    };
    // The first two cases show that both tag keys are read under one preset. The others name an
    // unregistered type or hold no text at all: Badge stays null, one error is logged, and Gold is
    // still read.
    const Case cases[] = {
        {R"({"Gold":1,"Badge":{"$type":"Square","Side":3}})", true, nullptr},
        {R"({"Gold":1,"Badge":{"typeName":"Square","Side":3}})", true, nullptr},
        {R"({"Gold":1,"Badge":{"$type":"std.string"}})", false,
         "Error when convert demo.Bag field: Badge\nType std.string not found in known types"},
        {R"({"Gold":1,"Badge":{"$type":"Item","Id":1}})", false,
         "Error when convert demo.Bag field: Badge\nType Item not found in known types"},
        {R"({"Gold":1,"Badge":{"$type":7}})", false,
         "Error when convert demo.Bag field: Badge\nThe type name of demo.Shape is not a text. Path "
         "'Badge'."},
    };
    for (const auto& c : cases) {
        ConsoleCapture capture;
        Bag bag;
        ReadReport report;
        // A member error does not make the read fail: the root was read, so the answer is true and
        // the report carries the count.
        ASSERT_TRUE(FromJson(c.text, bag, persisted, &report)) << c.text;
        EXPECT_EQ(bag.Gold, 1);
        EXPECT_EQ(bag.Badge != nullptr, c.created) << c.text;
        if (c.logged) {
            EXPECT_EQ(report.memberErrors, 1);
            EXPECT_EQ(capture.Texts(ConsoleLevel::Error), std::vector<std::string>{c.logged});
        } else {
            EXPECT_EQ(capture.Entries().size(), 0u);
        }
    }
}

TEST_F(RecordJsonTest, OneBadMemberKeepsItsDefaultAndTheRestIsRead) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // Each text has one bad member. 4000000000 is a whole number but exceeds the int32_t maximum
    // of 2147483647, so it gets a range message, unlike 1.5. In the last case the error belongs to
    // the inner Item, so the message names demo.Item while the path still starts at the root, and
    // the list keeps that Item.
    const Case cases[] = {
        {R"({"Gold":"abc","owner":"kim","Level":5,"Items":[{"Id":2}]})",
         "Error when convert demo.Bag field: Gold\nCould not convert string to integer: abc. Path 'Gold'."},
        {R"({"Gold":1.5,"owner":"kim","Level":5,"Items":[{"Id":2}]})",
         "Error when convert demo.Bag field: Gold\nInput string '1.5' is not a valid integer. Path 'Gold'."},
        {R"({"Gold":4000000000,"owner":"kim","Level":5,"Items":[{"Id":2}]})",
         "Error when convert demo.Bag field: Gold\nValue 4000000000 is too large or too small for int. Path "
         "'Gold'."},
        {R"({"Gold":[],"owner":"kim","Level":"High","Items":[{"Id":2}]})",
         "Error when convert demo.Bag field: Gold\nUnexpected token StartArray when reading integer. Path "
         "'Gold'."},
        {R"({"owner":"kim","Level":5,"Items":[{"Id":2,"Name":{}}]})",
         "Error when convert demo.Item field: Name\nUnexpected token StartObject when reading string. Path "
         "'Items[0].Name'."},
    };
    for (const auto& c : cases) {
        ConsoleCapture capture;
        Bag bag;
        ReadReport report;
        ASSERT_TRUE(FromJson(c.text, bag, persisted, &report)) << c.text;
        EXPECT_EQ(report.memberErrors, 1) << c.text;
        // Holds for the last case too, where Gold is not in the text at all.
        EXPECT_EQ(bag.Gold, 0);
        EXPECT_EQ(bag.Owner, "kim");
        EXPECT_EQ(bag.Level, demo::Rank::High);
        ASSERT_EQ(bag.Items.size(), 1u);
        EXPECT_EQ(bag.Items[0].Id, 2);
        EXPECT_EQ(bag.Items[0].Weight, 1.5f);
        EXPECT_EQ(capture.Texts(ConsoleLevel::Error), std::vector<std::string>{c.logged});
    }
}

TEST_F(RecordJsonTest, NullsAbsentKeysAndTrailingContent) {
    Bag bag;
    // Three things are passed over without an error: the nulls, the undeclared key with its array,
    // and the text after the root value.
    ASSERT_TRUE(FromJson(R"({"owner":null,"Bonus":null,"Unknown":[1,2]}  trailing)", bag, persisted));
    EXPECT_EQ(bag.Owner, "nobody");  // an explicit null keeps the constructor's value
    EXPECT_FALSE(bag.Bonus);
    EXPECT_EQ(bag.Version, 3);
    // A null root is reported by the answer, not by an exception.
    EXPECT_FALSE(FromJson("null", bag, persisted));

    JsonSettings strict = persisted;
    strict.checkAdditionalContent = true;
    // With recovery on, FromJson would catch the parser's exception and answer false, so the throw
    // below needs it off.
    strict.recoverMemberErrors = false;
    EXPECT_THROW(FromJson(R"({} x)", bag, strict), Exception);
}

TEST_F(RecordJsonTest, WithoutRecoveryTheFirstErrorFailsTheRead) {
    Bag bag;
    try {
        FromJson(R"({"Gold":"abc"})", bag, JsonSettings::Defaults());
        FAIL();
    } catch (const Exception& e) {
        // The bare message arrives, since the "Error when convert" prefix is added only when a
        // recovered error is logged.
        EXPECT_STREQ(e.what(), "Could not convert string to integer: abc. Path 'Gold'.");
    }
}

TEST_F(RecordJsonTest, TableFormCoercesTexts) {
    Bag bag;
    ConsoleCapture capture;
    // The table form accepts a leading blank before a number (" 12" gives 12) and an enum name in
    // another letter case ("high" gives High).
    ASSERT_TRUE(FromJson(R"({"Gold":" 12","Level":"high","Items":[{"Id":"3","Weight":"0.25"}]})", bag,
                         JsonSettings::Table(false)));
    EXPECT_EQ(capture.Entries().size(), 0u);
    EXPECT_EQ(bag.Gold, 12);
    EXPECT_EQ(bag.Level, demo::Rank::High);
    EXPECT_EQ(bag.Items.at(0).Id, 3);
    EXPECT_EQ(bag.Items.at(0).Weight, 0.25f);
}

TEST_F(RecordJsonTest, TextsAreWrittenAsValidUtf8) {
    const std::string fffd = "\xEF\xBF\xBD";
    // One U+FFFD stands for the longest beginning of a valid sequence, or else for a single byte.
    // F0 9F 98 is such a beginning and gives one; in ED A0 80 the A0 is not allowed after ED, so
    // the three bytes fail one by one and give three. The literal before "b" is split because a
    // hex escape would otherwise take the b as another digit.
    const std::pair<std::string, std::string> cases[] = {
        {"Kim\xC3", "Kim" + fffd},                        // a name cut inside a character
        {"\xF0\x9F\x98", fffd},                           // a cut four-byte character is one
        {"\xC0\xAF", fffd + fffd},                        // overlong
        {"\xED\xA0\x80x", fffd + fffd + fffd + "x"},      // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
        {"a\xFF\x80"
         "b",
         "a" + fffd + fffd + "b"},
        {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"},  // kept
    };
    for (const auto& [in, out] : cases) {
        std::string quoted;
        AppendQuoted(quoted, in);
        EXPECT_EQ(quoted, "\"" + out + "\"") << in;
    }

    Bag bag;
    bag.Owner = "Kim\xC3";
    bag.Items.push_back({1, "\xFFHook", 1.0f});
    ConsoleCapture capture;
    std::string text;
    {
        // The warning is logged inside ToJson, so the scope must be alive during that call for the
        // record to be named. The two bad sequences sit in different members yet give a single
        // warning with their total.
        RecordKeyScope scope("WalletData");
        text = ToJson(bag, persisted);
    }
    EXPECT_EQ(capture.Texts(ConsoleLevel::Warning),
              std::vector<std::string>{"Invalid UTF-8 in record WalletData: 2 byte sequences were written as "
                                       "U+FFFD."});
    Bag back;
    ReadReport report;
    ASSERT_TRUE(FromJson(text, back, persisted, &report));
    EXPECT_EQ(report.memberErrors, 0);
    EXPECT_EQ(back.Owner, "Kim" + fffd);
    EXPECT_EQ(back.Items.at(0).Name, fffd + "Hook");
    // A JSON value member is repaired too (silently), instead of raising the library's error.
    EXPECT_EQ(ToJson(Json("x\xC3"), persisted), "\"x" + fffd + "\"");
}

// Reads each text as a lone integer of type I. An empty expected value means that the read must
// raise.
template <class I>
void ExpectIntegers(std::initializer_list<std::pair<const char*, std::optional<I>>> cases) {
    const JsonSettings settings = JsonSettings::Defaults();
    for (const auto& [text, expected] : cases) {
        // A new context for each case keeps a path left behind by a throwing read out of the next
        // one.
        ReadContext ctx(settings);
        I value{};
        const Json j = ParseText(text, true);
        if (expected) {
            ReadValue(j, value, ctx);
            // The type is part of the message because the same helper runs for eight integer
            // types.
            EXPECT_EQ(value, *expected) << TypeName<I>() << " " << text;
        } else {
            EXPECT_THROW(ReadValue(j, value, ctx), Exception) << TypeName<I>() << " " << text;
        }
    }
}

TEST_F(RecordJsonTest, IntegersOutsideTheTypeAreMemberErrorsInEveryForm) {
    using L64 = std::numeric_limits<int64_t>;
    // A number with a fraction part and one without are parsed into different JSON kinds, so 128.0
    // and 128 are both tried: each has to meet the range check.
    ExpectIntegers<int8_t>({{"127.0", 127}, {"128.0", {}}, {"-128.0", -128}, {"-129.0", {}}, {"128", {}}});
    // -0.0 equals zero and is accepted, though negative numbers are not.
    ExpectIntegers<uint8_t>({{"255.0", 255}, {"256.0", {}}, {"-1.0", {}}, {"-0.0", 0}, {"-1", {}}});
    ExpectIntegers<int16_t>({{"32767.0", 32767}, {"32768.0", {}}, {"-32768.0", -32768}, {"-32769.0", {}}});
    ExpectIntegers<uint16_t>({{"65535.0", 65535}, {"65536.0", {}}, {"-1.0", {}}});
    // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int.
    ExpectIntegers<int32_t>({{"2147483647.0", 2147483647},
                             {"2147483648.0", {}},
                             {"-2147483648.0", -2147483647 - 1},
                             {"-2147483649.0", {}}});
    ExpectIntegers<uint32_t>({{"4294967295.0", 4294967295u}, {"4294967296.0", {}}, {"-1.0", {}}});
    // The int64_t maximum has no exact double and rounds up to 2^63, so a plain comparison with it
    // would let 9223372036854775808.0 through. The largest double that fits is 2^63 - 1024, or
    // 9223372036854774784; the minimum, -2^63, is exact and must be accepted.
    ExpectIntegers<int64_t>({{"9223372036854775808.0", {}},
                             {"9223372036854775808", {}},
                             {"9223372036854774784.0", 9223372036854774784},
                             {"-9223372036854775808.0", L64::min()},
                             {"-9223372036854775808", L64::min()},
                             {"-9223372036854777856.0", {}},
                             {"1e300", {}}});
    // The same edge at 2^64: the largest double below it is 2^64 - 2048, or 18446744073709549568,
    // while the integer form reaches the true maximum.
    ExpectIntegers<uint64_t>({{"18446744073709551616.0", {}},
                              {"18446744073709551616", {}},  // too large for the integer form
                              {"18446744073709549568.0", 18446744073709549568u},
                              {"18446744073709551615", 18446744073709551615u},
                              {"-1.0", {}},
                              {"-1", {}}});

    // In a record it is one member error and the member keeps its default.
    ConsoleCapture capture;
    ReadReport report;
    Bag bag;
    ASSERT_TRUE(FromJson(R"({"Gold":2147483648.0,"Version":-2147483649.0})", bag, persisted, &report));
    // Each of the two members is one past an int32_t limit and counts separately.
    EXPECT_EQ(report.memberErrors, 2);
    EXPECT_EQ(bag.Gold, 0);
    EXPECT_EQ(bag.Version, 3);
}

}  // namespace
}  // namespace platform::json

namespace demo {

struct Servers {
    std::string Local;
    std::string Staging;
};
// "Dev" is a second key for reading only; the text always gets "Staging".
RECORD_FIELDS(Servers, FIELD(Local), FIELD_FORMERLY(Staging, "Dev"))

struct Failure {
    int32_t Code = 0;
    std::string Message;
};
// The keys differ from the member names in case, so a match on "Code" can only come from ignoring
// case.
RECORD_FIELDS(Failure, FIELD_AS(Code, "code"), FIELD_AS(Message, "message"))

}  // namespace demo

namespace platform::json {
namespace {

TEST(RecordJson, AFormerNameIsReadWhenTheKeyIsAbsentAndNeverWritten) {
    const JsonSettings settings = JsonSettings::Persisted();
    demo::Servers s;
    ASSERT_TRUE(FromJson(R"({"Local":"l","Dev":"d"})", s, settings));
    EXPECT_EQ(s.Staging, "d");
    // The current name wins although the former one comes first in the text.
    ASSERT_TRUE(FromJson(R"({"Dev":"old","Staging":"new"})", s, settings));
    EXPECT_EQ(s.Staging, "new");
    // Local is still "l" from the first read: the second text lacks it, and reading into a used
    // object leaves absent members as they are.
    EXPECT_EQ(ToJson(s, settings), R"({"Local":"l","Staging":"new"})");
}

TEST(RecordJson, NamesIgnoringCaseAndUnknownMembersAsErrors) {
    JsonSettings strict = JsonSettings::Defaults();
    strict.ignoreCaseNames = true;
    strict.unknownMembersAsErrors = true;
    // For rows with ok false the code and message are placeholders and are not compared.
    const struct {
        const char* text;
        bool ok;
        int32_t code;
        const char* message;
    } cases[] = {
        {R"({"code":7,"message":"m"})", true, 7, "m"},
        {R"({"CODE":7})", true, 7, ""},
        {R"({"Code":3,"MESSAGE":"x"})", true, 3, "x"},
        {R"({"code":7,"message":"m","extra":1})", false, 0, ""},
        {R"({"error":"no"})", false, 0, ""},
        {R"({})", true, 0, ""},
    };
    for (const auto& c : cases) {
        demo::Failure f;
        if (!c.ok) {
            EXPECT_ANY_THROW(FromJson(c.text, f, strict)) << c.text;  // the default settings raise
            continue;
        }
        EXPECT_TRUE(FromJson(c.text, f, strict)) << c.text;
        EXPECT_EQ(f.Code, c.code) << c.text;
        EXPECT_EQ(f.Message, c.message) << c.text;
    }
    demo::Failure exact;
    // With exact names "CODE" is an unknown key and is skipped, giving 2. Ignoring case, the first
    // matching key would be read, giving 7.
    ASSERT_TRUE(FromJson(R"({"CODE":7,"code":2})", exact, JsonSettings::Defaults()));
    EXPECT_EQ(exact.Code, 2);
}

}  // namespace
}  // namespace platform::json
