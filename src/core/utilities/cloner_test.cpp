#include "core/utilities/cloner.h"

#include <gtest/gtest.h>

namespace Quendar::Core {

// Records with a JSON form, for the copies through JSON text.
namespace clone_json {

struct Loot {
    int32_t id = 0;
    std::string name;
    bool operator==(const Loot&) const = default;
};
RECORD_FIELDS(Loot, FIELD(id), FIELD(name))

struct Chest {
    int32_t gold = 0;
    std::optional<int32_t> bonus = 5;  // the constructor's value
    std::vector<Loot> items;
    std::map<std::string, int32_t> counts;
    std::shared_ptr<Loot> key = std::make_shared<Loot>(Loot{1, "brass"});
};
RECORD_FIELDS(Chest, FIELD(gold), FIELD(bonus), FIELD(items), FIELD(counts), FIELD(key))

struct Trap {
    virtual ~Trap() = default;
    int32_t damage = 0;
    virtual std::unique_ptr<Trap> Clone() const { throw platform::Exception("the spring is jammed"); }
};
RECORD_FIELDS(Trap, FIELD(damage))

struct SpikeTrap : Trap {
    int32_t spikes = 0;
};
RECORD_FIELDS_DERIVED(SpikeTrap, Trap, FIELD(spikes))

struct Sealed {
    std::shared_ptr<int> v;
    std::unique_ptr<Sealed> Clone() const { throw platform::Exception("sealed"); }
};

}  // namespace clone_json

namespace {

enum class Color { Red, Blue };

struct Child {
    int hp = 1;
};
struct Parent {
    std::shared_ptr<Child> left;
    std::shared_ptr<Child> right;
    std::vector<std::shared_ptr<Child>> kids;
    // Owning pointers: the copy is a deep one.
    Parent() = default;
    Parent(const Parent& o) : left(Cloner::DeepClone(o.left)), right(Cloner::DeepClone(o.right)) {
        for (const auto& k : o.kids) kids.push_back(Cloner::DeepClone(k));
    }
};

struct Base {
    virtual ~Base() = default;
    int a = 1;
};
struct Derived : Base {
    int b = 2;
};

struct Unclonable {
    int v = 0;
    Unclonable Clone() const { throw platform::Exception("no copies of this one"); }
};

TEST(Cloner, AbsentSourcesGiveTheirOwnErrors) {
    const std::vector<int>* noList = nullptr;
    const std::unordered_map<std::string, std::string>* noMap = nullptr;
    EXPECT_EQ(Cloner::SafeClone(noList).Message, std::optional<std::string>(""));
    EXPECT_EQ(Cloner::SafeClone(noList, [](const int& x) { return x; }).Message,
              std::optional<std::string>("Cannot clone null list"));
    EXPECT_EQ(Cloner::SafeClone(noMap, [](const std::string& x) { return x; }).Message,
              std::optional<std::string>("EX(CLONE): Cannot clone null dictionary"));
    EXPECT_EQ(Cloner::SafeClone(noMap).Message, std::optional<std::string>(""));
    EXPECT_EQ(Cloner::CloneCollection(noMap).Message, std::optional<std::string>(""));
    EXPECT_EQ(Cloner::CloneCollection(noList).Message, std::optional<std::string>("Cannot clone null list"));
}

TEST(Cloner, DirectCloneByKind) {
    const auto absent = Cloner::DirectClone(std::shared_ptr<Child>());
    EXPECT_FALSE(absent.IsErr());
    EXPECT_EQ(absent.Value, nullptr);
    EXPECT_EQ(Cloner::DirectClone(Color::Blue).Unwrap(), Color::Blue);
    EXPECT_EQ(Cloner::DirectClone(std::string("text")).Unwrap(), "text");
    const auto number = Cloner::DirectClone(5);
    ASSERT_TRUE(number.IsErr());
    EXPECT_EQ(number.Message->rfind("EX(CLONE): int ", 0), 0u) << *number.Message;
    const auto failing = Cloner::DirectClone(Unclonable{});
    ASSERT_TRUE(failing.IsErr());
    EXPECT_NE(failing.Message->find("no copies of this one"), std::string::npos);

    auto child = std::make_shared<Child>();
    auto copy = Cloner::DirectClone(child).Unwrap();
    EXPECT_NE(copy.get(), child.get());
    EXPECT_EQ(copy->hp, 1);
}

TEST(Cloner, CollectionCopies) {
    const std::unordered_map<std::string, std::string> names{{"a", "x"}, {"b", "y"}};
    EXPECT_EQ(Cloner::CloneCollection(&names).Unwrap(), names);
    const std::unordered_map<std::string, int> numbers{{"a", 1}};
    try {
        Cloner::CloneCollection(&numbers);
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("EX(CLONE): int ", 0), 0u);
    }
    const std::vector<int> list{1, 2, 3};
    const auto doubled = Cloner::SafeClone(&list, [](const int& x) { return x * 2; }).Unwrap();
    EXPECT_EQ(doubled, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(Cloner::SafeClone(&list).Unwrap(), list);

    const std::vector<std::shared_ptr<Child>> kids{std::make_shared<Child>()};
    const auto shallow = Cloner::SafeClone(&kids).Unwrap();
    EXPECT_EQ(shallow[0].get(), kids[0].get());  // shared
    const auto deep = Cloner::CloneCollection(&kids).Unwrap();
    EXPECT_NE(deep[0].get(), kids[0].get());
}

TEST(Cloner, DeepCopiesAndTypeChecks) {
    Parent p;
    auto shared = std::make_shared<Child>();
    p.left = shared;
    p.right = shared;
    p.kids = {std::make_shared<Child>()};
    const Parent copy = Cloner::DeepClone(p);
    EXPECT_NE(copy.left.get(), shared.get());
    EXPECT_NE(copy.left.get(), copy.right.get());  // one child reached twice becomes two copies
    EXPECT_NE(copy.kids[0].get(), p.kids[0].get());

    std::shared_ptr<Base> derived = std::make_shared<Derived>();
    EXPECT_FALSE(Cloner::TryDeepClone<Base>(derived).IsErr());
    std::shared_ptr<Base> plain = std::make_shared<Base>();
    EXPECT_EQ(Cloner::TryDeepClone<Derived>(plain).Message,
              std::optional<std::string>("Cannot parse Quendar.Core.(anonymous namespace).Base to "
                                         "Quendar.Core.(anonymous namespace).Derived"));
    EXPECT_EQ(Cloner::TryDeepClone<Base>(std::shared_ptr<Base>()).Message, std::optional<std::string>(""));

    EXPECT_TRUE(Cloner::IsList<std::vector<int>>());
    EXPECT_FALSE(Cloner::IsList<int>());
    EXPECT_TRUE((Cloner::IsDictionary<std::unordered_map<int, int>>()));
    struct DerivedMap : std::unordered_map<int, int> {};
    EXPECT_FALSE(Cloner::IsDictionary<DerivedMap>());
}

TEST(Cloner, CloneJsonWritesAbsentMembersAsNull) {
    using namespace clone_json;
    Chest chest;
    chest.gold = 40;
    chest.bonus.reset();
    chest.key.reset();
    chest.items = {{7, "hook"}, {8, "\xF0\x9F\x8E\xB2 dice"}};
    chest.counts = {{"a", 1}};
    const Chest copy = Cloner::CloneJson(chest);
    EXPECT_EQ(copy.gold, 40);
    // Written as null and read back as null, not left to the constructor's values.
    EXPECT_FALSE(copy.bonus.has_value());
    EXPECT_EQ(copy.key, nullptr);
    EXPECT_EQ(copy.items, chest.items);
    EXPECT_EQ(copy.counts, chest.counts);

    chest.key = std::make_shared<Loot>(Loot{2, "iron"});
    const auto shared = std::make_shared<Chest>(std::move(chest));
    const auto sharedCopy = Cloner::CloneJson(shared);
    ASSERT_NE(sharedCopy, nullptr);
    EXPECT_NE(sharedCopy.get(), shared.get());
    EXPECT_NE(sharedCopy->key.get(), shared->key.get());
    EXPECT_EQ(*sharedCopy->key, *shared->key);

    EXPECT_EQ(Cloner::CloneJson(std::shared_ptr<Chest>()), nullptr);
    EXPECT_EQ(Cloner::CloneJson(std::optional<Loot>()), std::nullopt);
}

TEST(Cloner, DeepCloneFallsBackToJsonWhenACopyFails) {
    using namespace clone_json;
    platform::json::TypeRegistry<Trap>::ResetForTesting();
    platform::json::TypeRegistry<Trap>::Register<SpikeTrap>("SpikeTrap");
    platform::ConsoleCapture capture;

    auto spike = std::make_shared<SpikeTrap>();
    spike->damage = 3;
    spike->spikes = 9;
    const std::shared_ptr<Trap> trap = spike;
    const auto copy = Cloner::DeepClone(trap);
    const auto* copied = dynamic_cast<const SpikeTrap*>(copy.get());
    ASSERT_NE(copied, nullptr);  // the run-time type is kept
    EXPECT_NE(copy.get(), trap.get());
    EXPECT_EQ(copied->damage, 3);
    EXPECT_EQ(copied->spikes, 9);
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error),
              std::vector<std::string>{"Cannot clone object type Quendar.Core.clone_json.SpikeTrap message: "
                                       "the spring is jammed"});

    // Without a JSON form there is no fallback: the failure goes to the caller.
    EXPECT_THROW(Cloner::DeepClone(std::make_shared<Sealed>()), platform::Exception);
    platform::json::TypeRegistry<Trap>::ResetForTesting();
}

}  // namespace
}  // namespace Quendar::Core
