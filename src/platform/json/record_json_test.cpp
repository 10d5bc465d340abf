#include "platform/json/json.h"

#include <gtest/gtest.h>

#include "platform/console.h"

namespace demo {

enum class Rank : int32_t { Low = 0, High = 5 };
ENUM_NAMES(Rank, Low, High)

struct Item {
    int32_t Id = 0;
    std::string Name;
    float Weight = 1.5f;
    bool operator==(const Item&) const = default;
};
RECORD_FIELDS(Item, FIELD(Id), FIELD(Name), FIELD(Weight))

struct Shape {
    virtual ~Shape() = default;
    int32_t Layer = 0;
};
RECORD_FIELDS(Shape, FIELD(Layer))

struct Circle : Shape {
    double Radius = 0;
};
RECORD_FIELDS_DERIVED(Circle, Shape, FIELD(Radius))

struct Square : Shape {
    int32_t Side = 0;
};
RECORD_FIELDS_DERIVED(Square, Shape, FIELD(Side))

struct Bag {
    int32_t Version = 3;
    int32_t Gold = 0;
    std::string Owner = "nobody";
    Rank Level = Rank::Low;
    std::optional<int32_t> Bonus;
    std::vector<Item> Items;
    std::map<Rank, int32_t> ByRank;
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
    RECORD_FIELDS_FRIEND(Secret, FIELD_AS(hidden_, "hidden"))
};

}  // namespace demo

namespace platform::json {
namespace {
using demo::Bag;

class RecordJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    EXPECT_EQ(
        ToJson(bag, persisted),
        R"({"Version":3,"Gold":12,"owner":"nobody","Level":5,"Items":[{"Id":7,"Name":"Hook \"big\"","Weight":2.0}],)"
        R"("ByRank":{"High":2},"Shapes":[]})");
    EXPECT_EQ(ToJson(bag.Items[0], JsonSettings::Defaults()),
              R"({"Id":7,"Name":"Hook \"big\"","Weight":2.0})");
    JsonSettings indented = persisted;
    indented.indent = 2;
    EXPECT_EQ(ToJson(bag.Items, indented),
              "[\n  {\n    \"Id\": 7,\n    \"Name\": \"Hook \\\"big\\\"\",\n    \"Weight\": 2.0\n  }\n]");
    // The writer's default form writes absent members as null.
    Bag empty;
    EXPECT_NE(ToJson(empty, JsonSettings::Defaults()).find(R"("Bonus":null,)"), std::string::npos);
}

TEST_F(RecordJsonTest, RoundTripsEveryMemberKind) {
    Bag bag;
    bag.Gold = -4;
    bag.Owner = "ü\n";
    bag.Bonus = 9;
    bag.Items = {{1, "a", 0.1f}, {2, "b", 3.25f}};
    bag.ByRank = {{demo::Rank::Low, 1}, {demo::Rank::High, 2}};
    bag.Badge = std::make_unique<demo::Circle>();
    static_cast<demo::Circle&>(*bag.Badge).Radius = 2.5;
    bag.Shapes.push_back(std::make_unique<demo::Square>());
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
    ASSERT_NE(dynamic_cast<demo::Circle*>(back.Badge.get()), nullptr);
    EXPECT_EQ(static_cast<demo::Circle&>(*back.Badge).Radius, 2.5);
    ASSERT_EQ(back.Shapes.size(), 2u);
    EXPECT_NE(dynamic_cast<demo::Square*>(back.Shapes[0].get()), nullptr);
    EXPECT_EQ(typeid(*back.Shapes[1]), typeid(demo::Shape));
    EXPECT_EQ(back.Shapes[1]->Layer, 4);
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
    EXPECT_NE(text.find(R"("Badge":{"$type":"Circle","Layer":0,"Radius":0.0})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Shapes":[{"Layer":0}])"), std::string::npos) << text;

    std::unique_ptr<demo::Shape> root = std::make_unique<demo::Circle>();
    EXPECT_EQ(ToJson(root, persisted), R"({"Layer":0,"Radius":0.0})");
    EXPECT_EQ(ToJson(bag.Badge, JsonSettings::Table(false)), R"({"Layer":0,"Radius":0.0})");
    Bag wrapper;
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
    const Case cases[] = {
        {R"({"Gold":1,"Badge":{"$type":"Square","Side":3}})", true, nullptr},
        {R"({"Gold":1,"Badge":{"typeName":"Square","Side":3}})", true, nullptr},
        {R"({"Gold":1,"Badge":{"$type":"std.string"}})", false,
         "Error when convert demo.Bag field: Badge\nType std.string is not a known type of demo.Shape. Path "
         "'Badge'."},
        {R"({"Gold":1,"Badge":{"$type":"Item","Id":1}})", false,
         "Error when convert demo.Bag field: Badge\nType Item is not a known type of demo.Shape. Path "
         "'Badge'."},
        {R"({"Gold":1,"Badge":{"$type":7}})", false,
         "Error when convert demo.Bag field: Badge\nThe type name of demo.Shape is not a text. Path "
         "'Badge'."},
    };
    for (const auto& c : cases) {
        ConsoleCapture capture;
        Bag bag;
        ReadReport report;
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
    ASSERT_TRUE(FromJson(R"({"owner":null,"Bonus":null,"Unknown":[1,2]}  trailing)", bag, persisted));
    EXPECT_EQ(bag.Owner, "nobody");  // an explicit null keeps the constructor's value
    EXPECT_FALSE(bag.Bonus);
    EXPECT_EQ(bag.Version, 3);
    EXPECT_FALSE(FromJson("null", bag, persisted));

    JsonSettings strict = persisted;
    strict.checkAdditionalContent = true;
    strict.recoverMemberErrors = false;
    EXPECT_THROW(FromJson(R"({} x)", bag, strict), Exception);
}

TEST_F(RecordJsonTest, WithoutRecoveryTheFirstErrorFailsTheRead) {
    Bag bag;
    try {
        FromJson(R"({"Gold":"abc"})", bag, JsonSettings::Defaults());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Could not convert string to integer: abc. Path 'Gold'.");
    }
}

TEST_F(RecordJsonTest, TableFormCoercesTexts) {
    Bag bag;
    ConsoleCapture capture;
    ASSERT_TRUE(FromJson(R"({"Gold":" 12","Level":"high","Items":[{"Id":"3","Weight":"0.25"}]})", bag,
                         JsonSettings::Table(false)));
    EXPECT_EQ(capture.Entries().size(), 0u);
    EXPECT_EQ(bag.Gold, 12);
    EXPECT_EQ(bag.Level, demo::Rank::High);
    EXPECT_EQ(bag.Items.at(0).Id, 3);
    EXPECT_EQ(bag.Items.at(0).Weight, 0.25f);
}

}  // namespace
}  // namespace platform::json
