/*
 * Checks how Cloner copies values, pointers and containers, and what it does with a source that is
 * absent or cannot be copied. Failures appear either as a Result whose Message is read or as a
 * platform::Exception; CloneCollection uses both, the first for a null source and the second for
 * an element it cannot copy. The sample types lead to different routes: a field list, a virtual
 * Clone(), a strategy set on a field, or JSON text when Clone() throws. Pointer copies are
 * compared by address as well as by content, since equal content alone would not tell a deep copy
 * from a shared one.
 */
#include "core/utilities/cloner.h"

#include <gtest/gtest.h>

namespace Quendar::Core {

// Records with a JSON form, for the copies through JSON text.
namespace clone_json {

struct Loot {
    int32_t id = 0;
    std::string name;
    // Compares both fields, so the JSON tests can check copied lists and pointees by content.
    bool operator==(const Loot&) const = default;
};
RECORD_FIELDS(Loot, FIELD(id), FIELD(name))

struct Chest {
    int32_t gold = 0;
    std::optional<int32_t> bonus = 5;  // the constructor's value
    std::vector<Loot> items;
    std::map<std::string, int32_t> counts;
    // Starts non-null, so a null key in a copy proves that null was read back over this default.
    std::shared_ptr<Loot> key = std::make_shared<Loot>(Loot{1, "brass"});
};
RECORD_FIELDS(Chest, FIELD(gold), FIELD(bonus), FIELD(items), FIELD(counts), FIELD(key))

struct Trap {
    virtual ~Trap() = default;
    int32_t damage = 0;
    // SpikeTrap inherits this, so copying one through Clone() cannot succeed and DeepClone has to
    // take the JSON route.
    virtual std::unique_ptr<Trap> Clone() const { throw platform::Exception("the spring is jammed"); }
};
RECORD_FIELDS(Trap, FIELD(damage))

struct SpikeTrap : Trap {
    int32_t spikes = 0;
};
// Names Trap as the base so that damage travels along with spikes; the fallback test checks both.
RECORD_FIELDS_DERIVED(SpikeTrap, Trap, FIELD(spikes))

struct Sealed {
    std::shared_ptr<int> v;
    // Fails as Trap's does, but Sealed has no field list, so there is no JSON form to fall back
    // on.
    std::unique_ptr<Sealed> Clone() const { throw platform::Exception("sealed"); }
};

}  // namespace clone_json

namespace {

enum class Color { Red, Blue };

struct Child {
    int hp = 1;
    std::vector<int> marks;
};
RECORD_FIELDS(Child, FIELD(hp), FIELD(marks))

// No copy constructor of its own: the field list is what makes the copy deep.
struct Parent {
    std::shared_ptr<Child> left;
    std::shared_ptr<Child> right;
    // A unique_ptr member deletes Parent's implicit copy constructor, so a copy has to be built
    // field by field.
    std::unique_ptr<Child> owned;
    std::vector<std::shared_ptr<Child>> kids;
    std::map<std::string, std::shared_ptr<Child>> byName;
    std::optional<std::shared_ptr<Child>> spare;
    Child inner;
    std::shared_ptr<Child> fallback = std::make_shared<Child>(Child{42, {}});  // the constructor's
};
RECORD_FIELDS(Parent, FIELD(left), FIELD(right), FIELD(owned), FIELD(kids), FIELD(byName), FIELD(spare),
              FIELD(inner), FIELD(fallback))

// Polymorphic and self-cloning: the copy is made by the run-time type's own Clone().
struct Base {
    virtual ~Base() = default;
    virtual std::shared_ptr<Base> Clone() const { return std::make_shared<Base>(*this); }
    int a = 1;
};
struct Derived : Base {
    // Returns shared_ptr<Base> because shared_ptr return types are not covariant; the object
    // inside is still a Derived.
    std::shared_ptr<Base> Clone() const override { return std::make_shared<Derived>(*this); }
    int b = 2;
};

// Polymorphic without a Clone(): a derived object held as a Shape cannot be copied as itself.
struct Shape {
    // Makes Shape polymorphic, so the run-time type behind a Shape pointer can be told from Shape
    // itself.
    virtual ~Shape() = default;
    int sides = 0;
};
struct Circle : Shape {
    float radius = 1;
};

// A copy strategy that marks its copies, and counts how often it is made.
struct MarkingCopy : CloneMethod {
    static inline int made = 0;
    MarkingCopy() { ++made; }
    // Expects a std::string inside the any; any_cast throws std::bad_any_cast for another type.
    // The suffix shows that the strategy ran, since an ordinary copy of "hi" stays "hi".
    std::any Clone(const std::any& o) override { return std::any_cast<std::string>(o) + " (copy)"; }
};
// Does not derive from CloneMethod; naming it as the strategy of `wrong` makes copying that field
// throw.
struct NotAStrategy {};
struct Note {
    std::string text;
    std::string plain;
    std::shared_ptr<Child> child;
    std::string wrong;
};
// The order here fixes the tuple positions the test reads with std::get: 0 text, 1 plain, 2 child,
// 3 wrong. A field inserted before the end shifts them.
RECORD_FIELDS(Note,
              FIELD_FULL(text, "text", platform::json::NoConverter, CloneMethodAttribute::Of<MarkingCopy>()),
              FIELD(plain), FIELD(child),
              FIELD_FULL(wrong, "wrong", platform::json::NoConverter,
                         CloneMethodAttribute::Of<NotAStrategy>()))

struct Unclonable {
    int v = 0;
    Unclonable Clone() const { throw platform::Exception("no copies of this one"); }
};

TEST(Cloner, AbsentSourcesGiveTheirOwnErrors) {
    const std::vector<int>* noList = nullptr;
    const std::unordered_map<std::string, std::string>* noMap = nullptr;
    // Message is optional; comparing it with a filled optional lets a result without a message
    // fail the check instead of being dereferenced.
    EXPECT_EQ(Cloner::SafeClone(noList).Message, std::optional<std::string>(""));
    // With a copier, a null list and a null map each have their own text, and of these two just
    // the map's carries the EX(CLONE) prefix.
    EXPECT_EQ(Cloner::SafeClone(noList, [](const int& x) { return x; }).Message,
              std::optional<std::string>("Cannot clone null list"));
    EXPECT_EQ(Cloner::SafeClone(noMap, [](const std::string& x) { return x; }).Message,
              std::optional<std::string>("EX(CLONE): Cannot clone null dictionary"));
    EXPECT_EQ(Cloner::SafeClone(noMap).Message, std::optional<std::string>(""));
    EXPECT_EQ(Cloner::CloneCollection(noMap).Message, std::optional<std::string>(""));
    EXPECT_EQ(Cloner::CloneCollection(noList).Message, std::optional<std::string>("Cannot clone null list"));

    const std::array<std::string, 2>* noArray = nullptr;
    EXPECT_EQ(Cloner::SafeClone(noArray).Message, std::optional<std::string>(""));
    EXPECT_EQ(Cloner::SafeClone(noArray, [](const std::string& x) { return x; }).Message,
              std::optional<std::string>(""));
    // CloneCollection and CSafeClone report a null array with the text for a null list.
    EXPECT_EQ(Cloner::CloneCollection(noArray).Message, std::optional<std::string>("Cannot clone null list"));
    EXPECT_EQ(Cloner::CSafeClone(noArray).Message, std::optional<std::string>("Cannot clone null list"));
    EXPECT_EQ(Cloner::CSafeClone(noMap).Message, std::optional<std::string>(""));
    EXPECT_EQ(Cloner::CSafeClone(noList).Message, std::optional<std::string>("Cannot clone null list"));
}

TEST(Cloner, DirectCloneByKind) {
    // A null pointer is a valid source here and gives a success holding null. TryDeepClone and the
    // field-aware DeepClone answer the same input with a message.
    const auto absent = Cloner::DirectClone(std::shared_ptr<Child>());
    EXPECT_FALSE(absent.IsErr());
    EXPECT_EQ(absent.Value, nullptr);
    EXPECT_EQ(Cloner::DirectClone(Color::Blue).Unwrap(), Color::Blue);
    EXPECT_EQ(Cloner::DirectClone(std::string("text")).Unwrap(), "text");
    const auto number = Cloner::DirectClone(5);
    ASSERT_TRUE(number.IsErr());
    // rfind with position 0 can match only at index 0, so this tests for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(number.Message->rfind("EX(CLONE): int ", 0), 0u) << *number.Message;
    // DirectClone catches what Clone() throws and keeps its text inside the error message.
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
    // A value type that cannot be cloned makes the call throw. FAIL() covers the case where
    // nothing is thrown, and the catch block allows a check on the text, which EXPECT_THROW does
    // not.
    try {
        Cloner::CloneCollection(&numbers);
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("EX(CLONE): int ", 0), 0u);
    }
    const std::vector<int> list{1, 2, 3};
    const auto doubled = Cloner::SafeClone(&list, [](const int& x) { return x * 2; }).Unwrap();
    EXPECT_EQ(doubled, (std::vector<int>{2, 4, 6}));
    // Without a copier the ints are copied as they are, though CloneCollection refused them above
    // as map values.
    EXPECT_EQ(Cloner::SafeClone(&list).Unwrap(), list);

    const std::array<std::string, 2> texts{"a", "b"};
    EXPECT_EQ(Cloner::CSafeClone(&texts).Unwrap(), texts);
    EXPECT_EQ(Cloner::SafeClone(&texts).Unwrap(), texts);
    EXPECT_EQ(Cloner::SafeClone(&texts, [](const std::string& x) { return x + x; }).Unwrap(),
              (std::array<std::string, 2>{"aa", "bb"}));
    EXPECT_EQ(Cloner::CSafeClone(&names).Unwrap(), names);

    const std::vector<std::shared_ptr<Child>> kids{std::make_shared<Child>()};
    const auto shallow = Cloner::SafeClone(&kids).Unwrap();
    EXPECT_EQ(shallow[0].get(), kids[0].get());  // shared
    // CloneCollection clones each pointee, where SafeClone copied just the pointers.
    const auto deep = Cloner::CloneCollection(&kids).Unwrap();
    EXPECT_NE(deep[0].get(), kids[0].get());
}

TEST(Cloner, DeepCopiesFollowFieldLists) {
    Parent p;
    // One child is placed in left, right, byName and spare, so the checks below can show that none
    // of these still points to the source.
    auto shared = std::make_shared<Child>(Child{3, {1, 2}});
    p.left = shared;
    p.right = shared;
    p.owned = std::make_unique<Child>(Child{4, {}});
    // The null entry checks that the list keeps its length: two entries in, two out, the second
    // still null.
    p.kids = {std::make_shared<Child>(Child{5, {}}), nullptr};
    p.byName = {{"a", shared}};
    p.spare = shared;
    p.inner.marks = {9};
    p.fallback.reset();
    const Parent copy = Cloner::DeepClone(p);

    EXPECT_NE(copy.left.get(), shared.get());
    EXPECT_NE(copy.left.get(), copy.right.get());  // one child reached twice becomes two copies
    EXPECT_EQ(copy.left->hp, 3);
    EXPECT_EQ(copy.left->marks, shared->marks);
    ASSERT_NE(copy.owned, nullptr);
    EXPECT_NE(copy.owned.get(), p.owned.get());
    EXPECT_EQ(copy.owned->hp, 4);
    ASSERT_EQ(copy.kids.size(), 2u);
    EXPECT_NE(copy.kids[0].get(), p.kids[0].get());
    EXPECT_EQ(copy.kids[0]->hp, 5);
    EXPECT_EQ(copy.kids[1], nullptr);
    EXPECT_NE(copy.byName.at("a").get(), shared.get());
    ASSERT_TRUE(copy.spare.has_value());
    EXPECT_NE(copy.spare->get(), shared.get());
    EXPECT_EQ(copy.inner.marks, std::vector<int>{9});
    // An absent source field is not written: the constructor's value stays.
    ASSERT_NE(copy.fallback, nullptr);
    EXPECT_EQ(copy.fallback->hp, 42);

    // Given the pointer itself, DeepClone returns a pointer to a new object, not a bare Child.
    const auto copyOfShared = Cloner::DeepClone(shared);
    EXPECT_NE(copyOfShared.get(), shared.get());
    EXPECT_EQ(copyOfShared->marks, shared->marks);
}

TEST(Cloner, PolymorphicCopiesKeepTheRunTimeType) {
    std::shared_ptr<Base> held = std::make_shared<Derived>();
    // 7 differs from the default of 2, so a newly built Derived with nothing copied into it would
    // fail the check on b.
    static_cast<Derived&>(*held).b = 7;
    const auto copy = Cloner::DeepClone(held);
    // A copy cut down to its Base part would make this cast return null.
    const auto* asDerived = dynamic_cast<const Derived*>(copy.get());
    ASSERT_NE(asDerived, nullptr);
    EXPECT_NE(copy.get(), held.get());
    EXPECT_EQ(asDerived->b, 7);
    // A Clone() declared on the base answers for a pointer to the derived type too.
    const auto direct = Cloner::DeepClone(std::make_shared<Derived>());
    // Reading b compiles because the result is typed as a pointer to Derived, although Clone()
    // returns a Base pointer.
    EXPECT_EQ(direct->b, 2);

    // Without a Clone() a derived object is never copied as its base part.
    std::shared_ptr<Shape> circle = std::make_shared<Circle>();
    EXPECT_THROW(Cloner::DeepClone(circle), platform::Exception);
    // The same refusal in its other form: DirectClone returns an error where DeepClone throws.
    const auto failed = Cloner::DirectClone(circle);
    ASSERT_TRUE(failed.IsErr());
    EXPECT_EQ(failed.Message->rfind("EX(CLONE): ", 0), 0u) << *failed.Message;
    const std::vector<std::shared_ptr<Shape>> shapes{circle};
    EXPECT_THROW(Cloner::CloneCollection(&shapes), platform::Exception);
    // An object of exactly the held type copies as usual.
    const auto plain = Cloner::DeepClone(std::make_shared<Shape>());
    const Shape& copied = *plain;
    EXPECT_EQ(typeid(copied), typeid(Shape));
}

TEST(Cloner, FieldAwareCopiesUseTheFieldsStrategy) {
    const auto fields = platform::json::FieldsOf<Note>();
    const auto& text = std::get<0>(fields);
    const auto& plain = std::get<1>(fields);
    const auto& child = std::get<2>(fields);
    // The counter is static and shared by all instances, so it is reset right before the copies it
    // should cover.
    MarkingCopy::made = 0;
    EXPECT_EQ(Cloner::DeepClone(std::string("hi"), text).Unwrap(), "hi (copy)");
    EXPECT_EQ(Cloner::DeepClone(std::string("yo"), text).Unwrap(), "yo (copy)");
    EXPECT_EQ(MarkingCopy::made, 1);  // made on the field's first copy, then kept
    EXPECT_EQ(Cloner::DeepClone(std::string("hi"), plain).Unwrap(), "hi");

    const auto kid = std::make_shared<Child>(Child{6, {}});
    const auto kidCopy = Cloner::DeepClone(kid, child).Unwrap();
    EXPECT_NE(kidCopy.get(), kid.get());
    EXPECT_EQ(kidCopy->hp, 6);
    EXPECT_EQ(Cloner::DeepClone(std::shared_ptr<Child>(), child).Message, std::optional<std::string>(""));
    EXPECT_THROW(Cloner::DeepClone(std::string("x"), std::get<3>(fields)), platform::Exception);
}

TEST(Cloner, TypeChecks) {
    std::shared_ptr<Base> derived = std::make_shared<Derived>();
    // The check goes by the object's run-time type: a Derived passes as a Base, while the plain
    // Base below is refused as a Derived, though both are held by the same pointer type.
    EXPECT_FALSE(Cloner::TryDeepClone<Base>(derived).IsErr());
    std::shared_ptr<Base> plain = std::make_shared<Base>();
    EXPECT_EQ(Cloner::TryDeepClone<Derived>(plain).Message,
              std::optional<std::string>("Cannot parse Quendar.Core.(anonymous namespace).Base to "
                                         "Quendar.Core.(anonymous namespace).Derived"));
    EXPECT_EQ(Cloner::TryDeepClone<Base>(std::shared_ptr<Base>()).Message, std::optional<std::string>(""));

    EXPECT_TRUE(Cloner::IsList<std::vector<int>>());
    EXPECT_FALSE(Cloner::IsList<int>());
    // The inner parentheses keep the comma in the template arguments from splitting the macro
    // argument.
    EXPECT_TRUE((Cloner::IsDictionary<std::unordered_map<int, int>>()));
    // Deriving from a map is not enough to count as a dictionary.
    struct DerivedMap : std::unordered_map<int, int> {};
    EXPECT_FALSE(Cloner::IsDictionary<DerivedMap>());
}

TEST(Cloner, CloneJsonWritesAbsentMembersAsNull) {
    using namespace clone_json;
    Chest chest;
    chest.gold = 40;
    // bonus and key have non-null defaults, 5 and a brass Loot, which would show up in the copy if
    // absent members were skipped.
    chest.bonus.reset();
    chest.key.reset();
    // The second name holds bytes above 0x7F, to check that they survive the JSON text. The space
    // after the last escape matters: a hex escape takes every hex digit that follows, and the d of
    // "dice" is one.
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
    // chest is moved from here, so the checks after this read `shared` instead.
    const auto shared = std::make_shared<Chest>(std::move(chest));
    const auto sharedCopy = Cloner::CloneJson(shared);
    ASSERT_NE(sharedCopy, nullptr);
    EXPECT_NE(sharedCopy.get(), shared.get());
    EXPECT_NE(sharedCopy->key.get(), shared->key.get());
    EXPECT_EQ(*sharedCopy->key, *shared->key);

    // Absent sources are no error for CloneJson: a null pointer comes back null and an empty
    // optional comes back empty.
    EXPECT_EQ(Cloner::CloneJson(std::shared_ptr<Chest>()), nullptr);
    EXPECT_EQ(Cloner::CloneJson(std::optional<Loot>()), std::nullopt);
}

TEST(Cloner, DeepCloneFallsBackToJsonWhenACopyFails) {
    using namespace clone_json;
    // Clears the registry first, so that entries made elsewhere cannot affect the result.
    platform::json::TypeRegistry<Trap>::ResetForTesting();
    platform::json::TypeRegistry<Trap>::Register<SpikeTrap>("SpikeTrap");
    // Has to exist before the copy, to catch the error line written during it.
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
    // Comparing with a one-element vector also shows that the failure is logged exactly once,
    // under the run-time type's name.
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error),
              std::vector<std::string>{"Cannot clone object type Quendar.Core.clone_json.SpikeTrap message: "
                                       "the spring is jammed"});

    // Without a JSON form there is no fallback: the failure goes to the caller.
    EXPECT_THROW(Cloner::DeepClone(std::make_shared<Sealed>()), platform::Exception);
    // Leaves no SpikeTrap entry behind for tests that run later in the same process.
    platform::json::TypeRegistry<Trap>::ResetForTesting();
}

}  // namespace
}  // namespace Quendar::Core
