/*
 * Checks the start-up wiring of the binders: before Initialize nothing is installed, afterwards
 * each interface answers look-ups with its own binder's error. No logic class is registered here,
 * so the look-ups fail in a known way, and ConsoleCapture counts the errors that are logged.
 */
#include "config/binding/type_binder.h"

#include <gtest/gtest.h>

#include <string>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "platform/console.h"

namespace Game::Config {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::BindedInterface;

class TypeBinderTest : public ::testing::Test {
protected:
    // The registry is static state shared by the whole process, so it is emptied before and after
    // each test.
    void SetUp() override { TypeBinder::ResetForTesting(); }
    void TearDown() override { TypeBinder::ResetForTesting(); }
};

// Every interface has its binder, and a key of its table with no class registered yet is the
// binder's own "Action not found", not a missing binder.
template <class... T>
void ExpectInstalledAndUnregistered() {
    // The null pointer carries just the interface type, from which the lambda deduces I.
    auto check = []<class I>(I*) {
        SCOPED_TRACE(std::string(BindedInterface<I>::Name));
        EXPECT_TRUE(Binded<I>::IsInitialized());
        const std::string key(BindedInterface<I>::Keys.front().key);
        auto result = Binded<I>::GetSafe(key);
        // A failed ASSERT leaves the lambda and not the test, so the remaining interfaces are
        // still checked.
        ASSERT_TRUE(result.IsErr());
        EXPECT_EQ(*result.Message, "Action not found: " + key);
    };
    (check(static_cast<T*>(nullptr)), ...);
}

TEST_F(TypeBinderTest, InitializeInstallsAllSeventeenBinders) {
    EXPECT_FALSE(Binded<IPassiveLogic>::IsInitialized());
    TypeBinder::Initialize();
    ConsoleCapture capture;
    ExpectInstalledAndUnregistered<ILogic, IQuest, IQuestProgression, IQuestLocalize, ITalentPerkPassiveLogic,
                                   ISpellLogic, IBattle, IFeature, IStageEvent, IPassiveLogic,
                                   IPredictiveStatLogic, IIntent, IItemUsage, IItemVisual, IPassiveVisual,
                                   ICombatController, ILoadingProcessor>();
    // One logged error per failed look-up, one look-up per interface.
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 17u);
}

TEST_F(TypeBinderTest, AKnownKeyWithoutItsClassFailsOnceThenIsNull) {
    TypeBinder::Initialize();
    ConsoleCapture capture;
    auto first = Binded<IPassiveLogic>::GetSafe("perk_219");
    ASSERT_TRUE(first.IsErr());
    EXPECT_EQ(*first.Message, "Action not found: perk_219");
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              std::vector<std::string>{"Attempt to find Key perk_219 of IPassiveLogic, but failed"});
    capture.Clear();
    // The second look-up of a key that failed gets the "is null" message and logs nothing, so the
    // capture below holds just the item-usage error.
    EXPECT_EQ(*Binded<IPassiveLogic>::GetSafe("perk_219").Message, "Key perk_219 of IPassiveLogic is null");
    EXPECT_EQ(*Binded<IItemUsage>::GetSafe("item_aura_1035").Message, "Action not found: item_aura_1035");
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              std::vector<std::string>{"Attempt to find Key item_aura_1035 of IItemUsage, but failed"});
}

}  // namespace
}  // namespace Game::Config
