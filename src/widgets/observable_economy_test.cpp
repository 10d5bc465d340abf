/*
 * Tests the counter against a CurrencyElement in a small UI tree, with a map-backed table
 * installed as the port. SetUp builds and wires the tree, Setup runs one set-up and steps two
 * frames, and Text reads the label. The writers are told apart by format: the element's set-up
 * writes a colour tag, the subscription plain shortened text.
 */
#include "widgets/observable_economy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/service_port.h"

namespace Game::Widgets {
namespace {

using Amounts = GameSystem::Port<IObservableAmounts>;

class ObservableEconomyTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        amounts = std::make_shared<MapObservableAmounts>();
        // The port is shared beyond this fixture, so TearDown has to reset it or a later test
        // could find this table.
        Amounts::Install(amounts);
        platform::GameObject* root =
            Node("Gold", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
        platform::GameObject* elementNode = Node("Element", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        element = elementNode->AddComponent<CurrencyElement>();
        element->settings.btnOnclick = elementNode->AddComponent<platform::Button>();
        element->settings.textValue =
            Node("Value", elementNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Text>();
        element->settings.imageIcon = Node("Icon", elementNode, {0, 0}, {0, 1}, {0, 0.5f}, {}, {56, 0})
                                          ->AddComponent<platform::Image>();
        counter = root->AddComponent<ObservableEconomy>();
        counter->currencyElement = element;
        ASSERT_TRUE(counter->InitializeAsync({}).IsCompletedSuccessfully());
    }
    void TearDown() override {
        Amounts::ResetForTesting();
        UiFixture::TearDown();
    }
    void Setup(Resource resource) {
        // Held in a local so that the task lives through the two frames.
        auto setup = counter->SetupAsync({resource, GoodsState::CanBuy, {}, {}}, {});
        Step(2);
    }
    std::string Text() const { return element->settings.textValue->text(); }

    std::shared_ptr<MapObservableAmounts> amounts;
    CurrencyElement* element = nullptr;
    ObservableEconomy* counter = nullptr;
};

TEST_F(ObservableEconomyTest, TheCounterFollowsTheLiveAmountShortenedAndUncoloured) {
    const Resource gold = Resource::Currency(RetentionLayer::CurrencyType::Gold, 999);
    auto amount = amounts->Add(gold.type, gold.id, 999);
    Setup(gold);
    EXPECT_EQ(Text(), "<color=#FFFCDC>999</color>");  // the element's own set-up writes last
    amount->SetValue(12345);
    EXPECT_EQ(Text(), "12.3K");

    Setup(gold);  // a new set-up replaces the subscription
    // Both set-ups used the same amount, so a count of 2 would mean that the first subscription
    // was left behind.
    EXPECT_EQ(amount->ObserverCount(), 1u);
    platform::GameObject::Destroy(&element->gameObject());  // the element's end ends it
    // Checked before any Step, so the subscription has to end within Destroy itself.
    EXPECT_EQ(amount->ObserverCount(), 0u);
    EXPECT_FALSE(counter->IsSubscribed());
    Step();
    // With no observer left, this write must not reach the destroyed element's text.
    amount->SetValue(7);
}

TEST_F(ObservableEconomyTest, AKeyWithoutALiveAmountIsLoggedAndTheElementStillSetUp) {
    const Resource gold = Resource::Currency(RetentionLayer::CurrencyType::Gold, 3);
    // The table holds 5 for gold while the later item carries 4, so the final text shows which of
    // them was used.
    auto amount = amounts->Add(gold.type, gold.id, 5);
    Setup(gold);
    // Opened after the first set-up, so that only the second one's errors are counted.
    platform::ConsoleCapture capture;
    Setup(Resource::ItemWithConfigId(1001, 4));
    const auto errors = capture.Texts(platform::ConsoleLevel::Error);
    EXPECT_EQ(std::count_if(
                  errors.begin(), errors.end(),
                  [](const std::string& t) { return t.starts_with("No live amount for resource type "); }),
              1);
    EXPECT_FALSE(counter->IsSubscribed());
    EXPECT_EQ(Text(), "<color=#FFFCDC>4</color>");
    EXPECT_EQ(amount->ObserverCount(), 0u);  // the earlier subscription ended with the set-up

    // The counter ends here with no subscription held, so OnDestroy runs on empty handles.
    platform::GameObject::Destroy(&counter->gameObject());
    Step();
}

}  // namespace
}  // namespace Game::Widgets
