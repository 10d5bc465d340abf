// The shipped layouts of the controls and vitals, read with their parts bound.
#include "widgets/control_layout_readers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/audio/g_audio.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "widgets/base_lock_element.h"
#include "widgets/container_game_currency.h"
#include "widgets/effect_collection.h"
#include "widgets/number_selection_control.h"
#include "widgets/rarity_toggle_control.h"
#include "widgets/stat_container.h"
#include "widgets/switch_control.h"

namespace Game::Widgets {
namespace {

// Stands in for the audio player and plays nothing, so toggles can be clicked without real sound.
struct SilentSfx : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

// Gives each test a canvas, a silent audio player and the registered readers. Registration runs
// again in every SetUp, which its contract permits.
class ControlLayoutsTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Audio::GAudio::Initialize(std::make_shared<SilentSfx>());  // the toggles click
        // Must come before the first Make or Build, since the loader resolves component types such
        // as "Switch" through these readers.
        RegisterControlLayoutReaders();
    }
    void TearDown() override {
        // The player is global state, so it is reset before the base fixture is torn down and does
        // not reach the next test.
        Quendar::Audio::GAudio::ResetForTesting();
        UiFixture::TearDown();
    }
    // Builds a layout by address under the fixture's canvas and returns its root node, where the
    // tests look for the component.
    platform::GameObject* Make(const std::string& address) {
        return platform::LayoutLoader::Instantiate(address, canvasObject);
    }
};

// Loads each layout and checks that its serialized paths became live pointers. ASSERT guards the
// pointers and list sizes that later lines depend on; EXPECT covers the rest.
TEST_F(ControlLayoutsTest, TheShippedLayoutsBindEveryPart) {
    platform::GameObject* panel = Make("layouts/stat_container");
    const auto& stat = panel->GetComponent<StatContainer>()->settings;
    ASSERT_NE(stat.healthBar, nullptr);
    ASSERT_NE(stat.manaBar, nullptr);
    // Two fields bound to the same node would pass the null checks, so the bars are compared with
    // each other as well.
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
    // Compared as a vector, so the order in the layout counts as well as the two types.
    EXPECT_EQ(bar->showCurrencyTypes, (std::vector<CurrencyType>{CurrencyType::Coin, CurrencyType::PerkGem}));
    EXPECT_NE(bar->elementPrefab, nullptr);

    auto* version = Make("layouts/version_text")->GetComponent<VersionText>();
    ASSERT_NE(version->textVersion, nullptr);
    EXPECT_EQ(version->textVersion->text(), "Version: 0.2.2.70");
}

// The filter row from its layout, copied as a screen would: the copy's toggles are its own, and
// tapping Rare twice leaves no filter.
TEST_F(ControlLayoutsTest, TheRarityRowWorksFromACopyOfItsLayout) {
    // The original is destroyed before the copy is used, so a reference that was not remapped
    // could not go on working through the original's nodes.
    platform::GameObject* shipped = Make("layouts/rarity_toggle_control");
    platform::GameObject* copy = platform::GameObject::Instantiate(shipped, canvasObject);
    platform::GameObject::Destroy(shipped);
    Step();
    auto* row = copy->GetComponent<RarityToggleControl>();
    ASSERT_EQ(row->toggleFilters.size(), 6u);
    for (RarityToggle* toggle : row->toggleFilters) {
        ASSERT_NE(toggle, nullptr);
        ASSERT_NE(toggle->toggle, nullptr);
        // The parent check proves that the toggle belongs to the copy; a non-null pointer alone
        // would not.
        EXPECT_EQ(toggle->toggle->gameObject().parent(), copy);
    }
    // Records each report as the has-filter flag and the number of rarities, so the final
    // comparison covers both the order and the count of the calls.
    std::vector<std::pair<bool, size_t>> reports;
    row->Initialize(
        [&](bool has, const std::set<Rarity>& filters) { reports.emplace_back(has, filters.size()); });
    platform::ScriptedPointer pointer;
    // The centre of the toggle at index 2 is kept because both taps use the same point: the first
    // turns Rare on, the second turns it off.
    const platform::Vector2 rare =
        platform::ScriptedPointer::CenterOf(R(&row->toggleFilters[2]->gameObject()));
    pointer.Click(rare);
    Step();
    EXPECT_TRUE(row->icon->gameObject().activeSelf());
    pointer.Click(rare);
    Step();
    // The first tap reports one rarity, the second reports none with the flag false. The exact
    // match also shows that Initialize sent no report of its own.
    EXPECT_EQ(reports, (std::vector<std::pair<bool, size_t>>{{true, 1}, {false, 0}}));
    EXPECT_FALSE(row->icon->gameObject().activeSelf());
    EXPECT_FALSE(row->toggleFilters[2]->toggle->isOn());
}

// "Plain" has no components. That suits lockObjects, which holds nodes, but toneEffect needs an
// effect component, so the load must throw.
TEST_F(ControlLayoutsTest, APartOnTheWrongNodeFailsTheLoadNamingTheField) {
    const char* layout = R"({"name": "Lock", "components": [
        {"type": "BaseLockElement", "props": {"lockObjects": ["Plain"], "toneEffect": "Plain"}}],
        "children": [{"name": "Plain"}]})";
    try {
        platform::LayoutLoader::Build(layout, canvasObject, "test/lock");
        // Reached only if Build returns normally, which would mean that the bad reference was
        // accepted.
        FAIL() << "built";
    } catch (const platform::Exception& e) {
        // The message has to contain the field name, so that whoever edits a layout can find the
        // faulty entry.
        EXPECT_NE(std::string(e.what()).find("toneEffect"), std::string::npos) << e.what();
    }
    // "Coin" is a known currency and "Gold" is not, so one bad name in a list is enough to reject
    // the whole layout.
    const char* unknown = R"({"name": "Bar", "components": [
        {"type": "ContainerGameCurrency", "props": {"showCurrencyTypes": ["Coin", "Gold"]}}]})";
    EXPECT_THROW(platform::LayoutLoader::Build(unknown, canvasObject, "test/bar"), platform::Exception);
}

}  // namespace
}  // namespace Game::Widgets
