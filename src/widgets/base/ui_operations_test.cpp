/*
 * Checks row placement, weighted rates, enum parsing and component pooling against small
 * hand-worked inputs. The layout and pool tests build their nodes through the shared UI fixture,
 * while the rate and parsing tests need no scene and use plain TEST. The small types declared in
 * between exist to give the templates under test something concrete to work on.
 */
#include "widgets/base/ui_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/testing/ui_fixture.h"
#include "widgets/base/enum_helper.h"
#include "widgets/base/simple_pool.h"

namespace Game::Widgets {

enum class Element : int32_t { Water = 0, Fire = 1, Wind = 2 };
ENUM_NAMES(Element, Water, Fire, Wind)
ENUM_ALIASES(Element, (fire, Fire))

namespace {

using platform::GameObject;

class UIOperationsTest : public platform::testing::UiFixture {};

class Cell : public platform::Component {};

TEST_F(UIOperationsTest, CenterLayoutPlacesTheFirstElementsAndHidesTheRest) {
    std::vector<Cell*> cells;
    std::vector<platform::RectTransform*> rects;
    for (int i = 0; i < 5; ++i) {
        GameObject* o = Node("E", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        cells.push_back(o->AddComponent<Cell>());
        rects.push_back(&R(o));
    }
    UIOperations::CenterLayout(cells, platform::RectAxis::Horizontal, 3, 100, 1, 10);
    // Each cell is followed by a spacing, the last one too, so the row is 3 * (100 + 10) = 330
    // wide and starts at -165. The first centre is -165 + 50 = -115, and the next ones follow in
    // steps of 110. The cells therefore sit half a spacing left of true centre.
    const float xs[] = {-115, -5, 105};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rects[i]->anchoredPosition().x, xs[i]);
        EXPECT_TRUE(rects[i]->gameObject().activeSelf());
    }
    EXPECT_FALSE(rects[3]->gameObject().activeSelf());
    EXPECT_FALSE(rects[4]->gameObject().activeSelf());
}

TEST(UIOperations, RatesAreEachWeightOverTheFloatSum) {
    using W = Quendar::RandomGenerators::WeightElement<int>;
    auto rates = UIOperations::GetListRandomRates(std::vector<W>{{1, 1}, {2, 1}, {3, 2}});
    // The sum is 1 + 1 + 2 = 4, and quarters and halves are exact in binary, so plain float
    // equality holds.
    EXPECT_EQ(rates, (std::vector<float>{0.25f, 0.25f, 0.5f}));
    EXPECT_TRUE(UIOperations::GetListRandomRates(std::vector<W>{}).empty());
    auto zero = UIOperations::GetListRandomRates(std::vector<W>{{1, 0}, {2, 0}});
    // 0 / 0 is NaN, which never equals itself, so this needs isnan rather than a comparison with
    // an expected vector.
    EXPECT_TRUE(std::isnan(zero[0]) && std::isnan(zero[1]));
}

TEST(EnumHelper, ParsesANameOrASerialisedNameExactly) {
    EXPECT_EQ(EnumHelper::ParseEnumByMemberValue<Element>("Fire"), Element::Fire);
    EXPECT_EQ(EnumHelper::ParseEnumByMemberValue<Element>("fire"), Element::Fire);
    EXPECT_EQ(EnumHelper::ParseEnumByMemberValue<Element>("Water"), Element::Water);
    // Matching is case-sensitive, and the numeric text of a valid value (Fire is 1) is refused
    // too.
    for (const char* bad : {"FIRE", "1", ""}) {
        try {
            EnumHelper::ParseEnumByMemberValue<Element>(bad);
            // Reached only when the parse returned instead of throwing.
            ADD_FAILURE() << bad;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
            EXPECT_EQ(e.what(), "Cannot parse '" + std::string(bad) + "' to Game.Widgets.Element");
        }
    }
}

class Pooled : public platform::Component {
public:
    std::shared_ptr<platform::Component> Clone() const override { return std::make_shared<Pooled>(); }
};

class PooledPool : public SimplePool<Pooled> {};

TEST_F(UIOperationsTest, SimplePoolLendsActiveCopiesAndRefusesADoubleReturn) {
    GameObject* templateObject = Node("Template", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* prefab = templateObject->AddComponent<Pooled>();
    GameObject* host = Node("Pool", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    // The host is inactive before the pool component is added, so the pool wakes only after its
    // prefab and size are set.
    host->SetActive(false);
    auto* pool = host->AddComponent<PooledPool>();
    pool->prefab = prefab;
    pool->poolSize = 4;
    EXPECT_EQ(pool->Pool(), nullptr);
    host->SetActive(true);  // wakes with these settings
    ASSERT_NE(pool->Pool(), nullptr);
    Pooled* a = pool->Pool()->Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().parent(), host);
    EXPECT_TRUE(a->gameObject().activeSelf());
    pool->Pool()->Release(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    pool->Pool()->Release(a);  // refused: still one resting copy
    // One resting copy with a poolSize of 4 also shows that waking does not fill the pool in
    // advance.
    EXPECT_EQ(pool->Pool()->CountInactive(), 1);
    EXPECT_EQ(pool->Pool()->Get(), a);
}

}  // namespace
}  // namespace Game::Widgets
