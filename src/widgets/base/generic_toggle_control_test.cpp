/*
 * Checks a toggle bar and its elements by building them in a scene, pressing them and reading what
 * came out. MakeBar runs layout and set-up and then empties the log, so later entries come from a
 * test's own taps. Their effects show in four places: the callback log, the selection graphics,
 * the bar's current toggle and the count of click sounds. The last test needs no bar and works on
 * a single element.
 */
#include "widgets/base/generic_toggle_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/audio/i_sfx_player.h"
#include "platform/console.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Widgets {

enum class Letter : int32_t { None = 0, A = 1, B = 2, C = 3 };
ENUM_NAMES(Letter, None, A, B, C)

namespace {

using platform::GameObject;

struct CountingSfx : Quendar::Audio::ISfxPlayer {
    int clicks = 0;
    void PlayAudio(Quendar::Audio::CoreSfxId id) override {
        // The comparison adds 1 for the button click and 0 for other sounds, so they cannot
        // distort the press count.
        clicks += id == Quendar::Audio::CoreSfxId::OnButtonClick;
    }
};

class LetterElement : public GenericToggleElement<Letter> {};

class LetterBar : public GenericToggleControl<Letter, LetterElement> {
public:
    int uiAll = 0;
    std::vector<Letter> uiTypes;

protected:
    void SetupUIAll() override { ++uiAll; }
    void SetupUIWithType(Letter v) override { uiTypes.push_back(v); }
};

class GenericToggleTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        sfx = std::make_shared<CountingSfx>();
        Quendar::Audio::GAudio::Initialize(sfx);
    }
    void TearDown() override {
        Quendar::Audio::GAudio::ResetForTesting();
        UiFixture::TearDown();
    }
    LetterElement* MakeElement(const std::string& name) {
        GameObject* o = Node(name, nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
        auto* e = o->AddComponent<LetterElement>();
        e->toggle = o->AddComponent<platform::Toggle>();
        e->selectionObject = Node(name + "Selection", o, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        return e;
    }
    // Builds a bar of `count` value elements, initialised and set up with recording callbacks.
    void MakeBar(int count, bool withGroup) {
        GameObject* o = Node("Bar", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
        bar = o->AddComponent<LetterBar>();
        if (withGroup) {
            bar->group = o->AddComponent<platform::ToggleGroup>();
            bar->group->SetAllowSwitchOff(true);
        }
        bar->toggleAll = MakeElement("All");
        for (int i = 0; i < count; ++i) bar->elements.push_back(MakeElement("E" + std::to_string(i)));
        // A failing ASSERT macro returns from this helper only; the calling test carries on with
        // the bar as far as it was built.
        ASSERT_FALSE(bar->InitializeAsync({}).Result().IsErr());
        ASSERT_TRUE(bar->SetupAsync({[this] { log.push_back("all"); },
                                     [this](Letter v) { log.push_back(std::string(platform::EnumName(v))); }},
                                    {})
                        .IsCompletedSuccessfully());
        log.clear();
    }
    // A press as the pointer makes it: the down (its sound), then the click.
    void Tap(LetterElement* e) {
        platform::PointerEventData data;
        e->OnPointerDown(data);
        e->toggle->OnPointerClick(data);
    }
    bool Shown(LetterElement* e) const { return e->selectionObject->activeSelf(); }

    std::shared_ptr<CountingSfx> sfx;
    LetterBar* bar = nullptr;
    std::vector<std::string> log;
};

TEST_F(GenericToggleTest, TheBarBindsValuesInOrderSkippingNoneAndLogsMissingElementsOnce) {
    struct Case {
        int elements;
        std::vector<Letter> bound;
        size_t errors;
        int inactive;
    };
    // With three values to bind, two elements leave C without one, which costs one error; five
    // elements leave two spare, which are switched off. Each round makes a fresh bar, and `bar`
    // points to the newest.
    for (const Case& c :
         {Case{3, {Letter::A, Letter::B, Letter::C}, 0, 0}, Case{2, {Letter::A, Letter::B}, 1, 0},
          Case{5, {Letter::A, Letter::B, Letter::C}, 0, 2}}) {
        SCOPED_TRACE(c.elements);
        // Starts before the bar is built, so errors logged during its layout are counted too.
        platform::ConsoleCapture console;
        MakeBar(c.elements, false);
        EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), c.errors);
        if (c.errors) {
            EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Element index out of bounds"));
        }
        for (size_t i = 0; i < c.bound.size(); ++i) EXPECT_EQ(bar->elements[i]->Value(), c.bound[i]);
        int inactive = 0;
        for (auto* e : bar->elements) inactive += !e->gameObject().activeSelf();
        EXPECT_EQ(inactive, c.inactive);
        EXPECT_EQ(bar->toggleAll->Value(), Letter::None);
        // All after laying out and again after the set-up.
        EXPECT_EQ(bar->uiAll, 2);
        EXPECT_TRUE(bar->toggleAll->IsOn());
        // All cannot be pressed while it is the selection; the next test finds it pressable again
        // once a value is chosen.
        EXPECT_FALSE(bar->toggleAll->toggle->interactable());
    }
}

TEST_F(GenericToggleTest, TapsSelectValuesAndASecondTapReturnsToAll) {
    MakeBar(3, false);
    auto* a = bar->elements[0];
    auto* b = bar->elements[1];
    Tap(a);
    Tap(a);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "all"}));
    EXPECT_EQ(bar->currentToggle(), nullptr);
    log.clear();
    // Without a group: A's toggle stays on, only B's graphic shows.
    Tap(a);
    Tap(b);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(bar->toggleAll->IsOn());
    EXPECT_TRUE(bar->toggleAll->toggle->interactable());
    // Two taps before the log was cleared and two after it make four; clearing the log leaves this
    // count alone.
    EXPECT_EQ(sfx->clicks, 4);  // one click sound per press
}

TEST_F(GenericToggleTest, InAGroupAChangeOfSelectionPassesThroughAll) {
    MakeBar(3, true);
    auto* a = bar->elements[0];
    auto* b = bar->elements[1];
    Tap(a);
    Tap(b);
    // The first tap logs A; the second logs all and then B, so a listener sees All chosen for a
    // moment between two values.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "all", "B"}));
    EXPECT_EQ(bar->currentToggle(), b);
    EXPECT_TRUE(Shown(b));
    // B is current and shows its graphic although its toggle reads off, so code working with a
    // grouped bar must not take IsOn as the selection.
    EXPECT_FALSE(b->IsOn());
    log.clear();
    Tap(b);
    EXPECT_EQ(log, (std::vector<std::string>{"all"}));
}

TEST_F(GenericToggleTest, AToggleKeepsItsFirstValueAndSetOnFollowsTheCallbackFlag) {
    auto* e = MakeElement("T");
    GenericToggle<Letter>& plain = *e;
    std::vector<std::string> reports;
    e->Initialize(Letter::B);
    e->Initialize(Letter::C);
    EXPECT_EQ(e->Value(), Letter::B);
    e->OnValueChange.AddListener(
        [&](GenericToggleElement<Letter>& x) { reports.push_back(x.IsOn() ? "on" : "off"); });
    // The second argument decides whether listeners hear the call. Of the four calls, the two with
    // true each report "on", and the two with false report nothing.
    e->SetOn(true, true);
    e->SetOn(true, true);  // already on: the events still fire
    e->SetOn(false, false);
    e->SetOn(true, false);
    EXPECT_EQ(reports, (std::vector<std::string>{"on", "on"}));
    (void)plain;
}

}  // namespace
}  // namespace Game::Widgets
