/*
 * Drives BaseIcon by pointer clicks on a laid-out button, so the binding, the stored state and the
 * virtual handler are tested together. MakeIcon builds the object tree, Initialize binds the
 * button, Setup stores a state, and Click presses the middle of the icon. Callbacks made by
 * Recording append to the fixture's reports, which the tests compare as whole sequences, so a
 * lost, doubled or reordered call shows up. The small icon classes differ in how they hold the
 * state and in whether they override the click.
 */
#include "widgets/base/base_icon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Widgets {
namespace {

using Quendar::Core::Utils::AdvanceButton;
using Quendar::Core::Utils::IAdvanceButtonHoldingProcessor;
using Quendar::Core::Utils::InteractionType;

// Serves both forms of icon state: held by value in ValueIcon and through a shared pointer in
// RefIcon.
struct IconState : IBaseIcon {
    int32_t index = 0;
    Id configId;
    int32_t rank = 0;
    ClickCallback onClick;

    IconState() = default;
    IconState(int32_t i, Id id, int32_t r, ClickCallback cb = {})
        : index(i), configId(std::move(id)), rank(r), onClick(std::move(cb)) {}

    int32_t Index() const override { return index; }
    const Id& ConfigId() const override { return configId; }
    int32_t Rank() const override { return rank; }
    // A getter, despite its name: it hands out the stored callback without running it. An empty
    // callback makes BaseIcon::OnClickIcon return early.
    const ClickCallback& OnClickIcon() const override { return onClick; }
    bool operator==(const IconState&) const = default;
};

// One callback call with its three arguments, comparable so that a vector of them checks count,
// order and content at once.
struct Report {
    int32_t index;
    Id id;
    int32_t rank;
    bool operator==(const Report&) const = default;
};

// An icon over a shared state, as the item and perk icons are.
class RefIcon : public BaseIcon<std::shared_ptr<IconState>> {
public:
    // Instantiate needs the concrete type, so the copy is made here. CopyBaseIconTo brings over
    // pointers that still name the template's parts; RemapReferences then turns them to the copy's
    // own. The copy's state stays null.
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<RefIcon>();
        CopyBaseIconTo(*copy);
        return copy;
    }
};

// An icon over a value state, as the curse icon is.
class ValueIcon : public BaseIcon<IconState> {};

// An element that reports the pick first and ignores clicks while it cannot be picked.
class PickIcon : public RefIcon {
public:
    // Logs before the guard, so a click that is held back still leaves a trace in the log.
    void OnClickIcon() override {
        log.push_back("pick");
        if (canPick) RefIcon::OnClickIcon();
    }
    std::vector<std::string> log;
    bool canPick = false;
};

class RecordingHolding : public IAdvanceButtonHoldingProcessor {
public:
    void OnHolding(float progress) override { reports.push_back(progress); }
    std::vector<float> reports;
};

class BaseIconTest : public platform::testing::UiFixture {
protected:
    // The icon's object is its button; the picture with its effect is a child.
    template <class Icon>
    Icon* MakeIcon(platform::Vector2 pos = {100, 100}) {
        platform::GameObject* root = Node("Icon", nullptr, {0, 0}, {0, 0}, {0, 0}, pos, {200, 200});
        root->AddComponent<platform::Image>();
        auto* button = root->AddComponent<AdvanceButton>();
        auto* group = root->AddComponent<platform::CanvasGroup>();
        platform::GameObject* picture = Node("Picture", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* image = picture->AddComponent<platform::Image>();
        auto* effect = picture->AddComponent<platform::UIEffect>();
        auto* icon = root->AddComponent<Icon>();
        // Aggregate initialisation follows the declaration order of Settings: content, canvas
        // group, shade effect, rarity image, icon image, button. The nullptr is the rarity image,
        // and reordering Settings would break this line.
        icon->settings = {&R(picture), group, effect, nullptr, image, button};
        return icon;
    }
    IconState::ClickCallback Recording() {
        return [this](int32_t index, Id id, int32_t rank) {
            reports.push_back({index, std::move(id), rank});
        };
    }
    // Goes through the pointer instead of calling OnClickIcon, so a missing or doubled binding
    // changes the result.
    template <class Icon>
    void Click(Icon* icon) {
        pointer.Click(platform::ScriptedPointer::CenterOf(R(&icon->gameObject())));
        Step();
    }
    template <class Icon, class S>
    void Setup(Icon* icon, S state) {
        auto task = icon->SetupAsync(std::move(state), {});
        // SetupAsync awaits nothing, so its task is done on return. A failed ASSERT leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(task.IsCompleted());
    }
    template <class Icon>
    void Initialize(Icon* icon) {
        auto task = icon->InitializeAsync({});
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(static_cast<bool>(task.Result()));
    }

    platform::ScriptedPointer pointer;
    std::vector<Report> reports;
};

TEST_F(BaseIconTest, ClicksReachTheCurrentStatesCallbackOnceHoweverOftenInitialised) {
    auto* icon = MakeIcon<RefIcon>();
    Initialize(icon);
    Initialize(icon);
    EXPECT_EQ(icon->settings._btnOnClick->onClick.listenerCount(), 1u);

    Setup(icon, std::make_shared<IconState>(2, Id(101), 3, Recording()));
    Click(icon);
    EXPECT_EQ(reports, (std::vector<Report>{{2, Id(101), 3}}));

    // A second set-up replaces the state, so the next click must report 5, not 2, through the
    // binding that is already there.
    Setup(icon, std::make_shared<IconState>(5, Id(202, 1), 0, Recording()));
    Initialize(icon);  // a collection initialises its elements again before each set-up
    Click(icon);
    EXPECT_EQ(reports, (std::vector<Report>{{2, Id(101), 3}, {5, Id(202, 1), 0}}));

    // No callback, and no state at all: a click does nothing.
    Setup(icon, std::make_shared<IconState>(7, Id(303), 1));
    Click(icon);
    Setup(icon, std::shared_ptr<IconState>{});
    Click(icon);
    // Both early exits were taken: state 7 has an empty callback, and for the null pointer
    // IconStateOf returns null. The count stays at the two earlier reports.
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(BaseIconTest, AValueStateIsTheIconsOwnCopy) {
    auto* icon = MakeIcon<ValueIcon>();
    Initialize(icon);
    IconState state(1, Id(11), 2, Recording());
    Setup(icon, state);
    // Changes the caller's object after set-up. The icon moved its own copy into place, so it
    // still holds index 1 and rank 2, not 9 and 9.
    state.index = 9;
    state.rank = 9;
    // The defaulted equality covers the callback too, so the expected value takes it from the same
    // state.
    EXPECT_EQ(icon->state(), (IconState(1, Id(11), 2, state.onClick)));
    Click(icon);
    EXPECT_EQ(reports, (std::vector<Report>{{1, Id(11), 2}}));
}

TEST_F(BaseIconTest, TheButtonCallsTheActualIconsOverride) {
    auto* icon = MakeIcon<PickIcon>();
    Initialize(icon);
    Initialize(icon);
    Setup(icon, std::make_shared<IconState>(4, Id(44), 1, Recording()));
    Click(icon);
    // One entry after two initialisations shows a single binding, and the empty reports show that
    // the override stopped the click before the base handler.
    EXPECT_EQ(icon->log, (std::vector<std::string>{"pick"}));
    EXPECT_TRUE(reports.empty());
    icon->canPick = true;
    Click(icon);
    EXPECT_EQ(icon->log, (std::vector<std::string>{"pick", "pick"}));
    EXPECT_EQ(reports, (std::vector<Report>{{4, Id(44), 1}}));
}

TEST_F(BaseIconTest, GreyAndDarkAreIndependentAndSurviveSetup) {
    auto* icon = MakeIcon<RefIcon>();
    platform::UIEffect* effect = icon->ShadeEffect();
    struct Change {
        enum { Grey, Dark, Setup } what;
        bool on;
        float tone, color;
    };
    // The rows build on each other, and each gives the expected value of both switches after its
    // change. The second row turns grey on while dark is still on, so it expects tone 1 and colour
    // 0.5. Setup rows ignore their flag and must leave both values as they were.
    const Change changes[] = {
        {Change::Dark, true, 0, 0.5f}, {Change::Grey, true, 1, 0.5f},  {Change::Dark, false, 1, 0},
        {Change::Dark, true, 1, 0.5f}, {Change::Setup, true, 1, 0.5f}, {Change::Grey, false, 0, 0.5f},
        {Change::Dark, false, 0, 0},   {Change::Grey, true, 1, 0},     {Change::Setup, true, 1, 0},
    };
    int n = 0;
    for (const Change& s : changes) {
        SCOPED_TRACE(n++);
        if (s.what == Change::Grey) icon->SetGrayScale(s.on);
        if (s.what == Change::Dark) icon->SetDarken(s.on);
        if (s.what == Change::Setup) Setup(icon, std::make_shared<IconState>(n, Id(n), 0));
        // Exact comparison works because 0, 0.5 and 1 have exact float representations.
        EXPECT_EQ(effect->toneIntensity(), s.tone);
        EXPECT_EQ(effect->colorIntensity(), s.color);
    }
}

TEST_F(BaseIconTest, PartsAndHoldingReachTheButtonAndTravelWithACopy) {
    auto* icon = MakeIcon<RefIcon>();
    EXPECT_EQ(icon->RectContent(), icon->settings._content);
    EXPECT_EQ(icon->AlphaContent(), icon->settings._canvasGroup);
    // The icon image exists but was given no sprite, so the null comes from the image and not from
    // a missing part.
    EXPECT_EQ(icon->SpriteIcon(), nullptr);

    RecordingHolding holding;
    icon->SetHoldingProcessor(&holding);
    icon->settings._btnOnClick->advance.type = InteractionType::HoldOrPress;
    const auto at = platform::ScriptedPointer::CenterOf(R(&icon->gameObject()));
    pointer.Down(at);
    Step(30);
    pointer.Up(at);
    Step();
    // Must be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(holding.reports.empty());
    EXPECT_EQ(holding.reports.back(), -1);

    // A copy made from the icon as a template works on its own parts.
    platform::GameObject* copy = platform::GameObject::Instantiate(&icon->gameObject(), canvasObject);
    auto* copied = copy->GetComponent<RefIcon>();
    ASSERT_NE(copied, nullptr);
    // Each part must belong to the copy. A pointer left unmapped would still name the template's
    // button or effect, and changes to the copy would reach the template.
    EXPECT_EQ(copied->settings._btnOnClick, copy->GetComponent<AdvanceButton>());
    EXPECT_EQ(copied->settings._canvasGroup, copy->GetComponent<platform::CanvasGroup>());
    ASSERT_NE(copied->RectContent(), nullptr);
    // The content is the picture, a child of the icon's object, so the parent of the copied
    // content must be the copied root.
    EXPECT_EQ(&copied->RectContent()->gameObject().transform().parent()->gameObject(), copy);
    EXPECT_NE(copied->ShadeEffect(), icon->ShadeEffect());
    EXPECT_EQ(&copied->ShadeEffect()->gameObject(), &copied->RectContent()->gameObject());
}

}  // namespace
}  // namespace Game::Widgets
