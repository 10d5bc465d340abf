// The shipped layouts of the controls and vitals, read with their parts bound.
#include "widgets/control_layout_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "widgets/base_lock_element.h"
#include "widgets/container_game_currency.h"
#include "widgets/effect_collection.h"
#include "widgets/number_selection_control.h"
#include "widgets/stat_container.h"
#include "widgets/switch_control.h"

namespace Game::Widgets {
namespace {

class ControlLayoutsTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterControlLayoutReaders();
    }
    platform::GameObject* Make(const std::string& address) {
        return platform::LayoutLoader::Instantiate(address, canvasObject);
    }
};

TEST_F(ControlLayoutsTest, TheShippedLayoutsBindEveryPart) {
    platform::GameObject* panel = Make("layouts/stat_container");
    const auto& stat = panel->GetComponent<StatContainer>()->settings;
    ASSERT_NE(stat.healthBar, nullptr);
    ASSERT_NE(stat.manaBar, nullptr);
    EXPECT_NE(stat.healthBar, stat.manaBar);
    ASSERT_NE(stat.effectCollection, nullptr);
    ASSERT_NE(stat.effectCollection->elementPrefab, nullptr);
    EXPECT_NE(stat.effectCollection->elementPrefab->settings.stackText, nullptr);
    EXPECT_NE(stat.textValueShield, nullptr);

    auto& lock = Make("layouts/lock_element")->GetComponent<BaseLockElement>()->settings;
    ASSERT_EQ(lock.lockObjects.size(), 1u);
    EXPECT_EQ(lock.lockObjects[0]->name(), "Lock");
    ASSERT_EQ(lock.unlockObjects.size(), 1u);
    EXPECT_FLOAT_EQ(lock.colorIntensity, 0.4f);

    auto& sw = Make("layouts/switch")->GetComponent<Switch>()->settings;
    ASSERT_EQ(sw.imageOns.size(), 1u);
    EXPECT_NE(sw.toggle, nullptr);

    auto& picker = Make("layouts/number_selection_control")->GetComponent<NumberSelectionControl>()->settings;
    ASSERT_NE(picker.textNumber, nullptr);
    EXPECT_EQ(picker.textNumber->characterLimit(), 9);
    EXPECT_NE(picker.btnIncreaseMax, nullptr);

    auto* bar = Make("layouts/container_game_currency")->GetComponent<ContainerGameCurrency>();
    EXPECT_EQ(bar->showCurrencyTypes, (std::vector<CurrencyType>{CurrencyType::Coin, CurrencyType::PerkGem}));
    EXPECT_NE(bar->elementPrefab, nullptr);

    auto* version = Make("layouts/version_text")->GetComponent<VersionText>();
    ASSERT_NE(version->textVersion, nullptr);
    EXPECT_EQ(version->textVersion->text(), "Version: 0.2.2.70");
}

TEST_F(ControlLayoutsTest, APartOnTheWrongNodeFailsTheLoadNamingTheField) {
    const char* layout = R"({"name": "Lock", "components": [
        {"type": "BaseLockElement", "props": {"lockObjects": ["Plain"], "toneEffect": "Plain"}}],
        "children": [{"name": "Plain"}]})";
    try {
        platform::LayoutLoader::Build(layout, canvasObject, "test/lock");
        FAIL() << "built";
    } catch (const platform::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("toneEffect"), std::string::npos) << e.what();
    }
    const char* unknown = R"({"name": "Bar", "components": [
        {"type": "ContainerGameCurrency", "props": {"showCurrencyTypes": ["Coin", "Gold"]}}]})";
    EXPECT_THROW(platform::LayoutLoader::Build(unknown, canvasObject, "test/bar"), platform::Exception);
}

}  // namespace
}  // namespace Game::Widgets
