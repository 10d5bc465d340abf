/*
 * Drives the tooltip system, the popup base, the global controller and the trigger inside a UI
 * fixture whose canvas is 1080 units wide. The doubles make results countable: a row's texts set
 * its height and its set-up time, while popups and owners count the calls they get. Singletons are
 * reset around each test. Tests of the system call Init first, start a show and then advance
 * frames with Step or RunFrames, because shows finish over frames; only then do they read the
 * container, the pool or the counters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screen/rect_utility.h"
#include "kit/input/g_input_manager.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/interaction_layout_readers.h"
#include "kit/ui/tooltip_system.h"
#include "kit/ui/tooltip_trigger.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Quendar::Core::Utils {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// A row whose height is its first text, set up after a number of frames given by its second.
class TestRow : public TooltipElement {
public:
    // Contents {"40", "3"} becomes Height 40 after three frames. With a single text there is no
    // wait and the coroutine finishes without suspending; empty contents make at(0) throw.
    platform::Task<> SetupAsync(const State& state, platform::CancellationToken cancellation) override {
        const int frames = state.Contents.size() > 1 ? std::stoi(state.Contents[1]) : 0;
        for (int i = 0; i < frames; ++i) co_await platform::NextFrame(cancellation);
        Height = std::stof(state.Contents.at(0));
    }
    // Rows are pooled by their concrete class, so a copy of this template has to be a TestRow
    // again.
    std::shared_ptr<platform::Component> Clone() const override {
        auto r = std::make_shared<TestRow>();
        CopyElementTo(*r);
        return r;
    }
};

class TestPopup : public BaseTooltipPopup {
public:
    // Finishes at once, so the frame's wait seen in the tests comes from the system's show and not
    // from here.
    platform::Task<> SetupAsync(std::shared_ptr<const ITooltipPopupState>,
                                platform::CancellationToken) override {
        ++setups;
        co_return;
    }
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    std::shared_ptr<platform::Component> Clone() const override {
        auto p = std::make_shared<TestPopup>();
        CopyPopupTo(*p);
        return p;
    }
    // Counted apart, because a show cancelled after its set-up must still leave shows at 0.
    int setups = 0, shows = 0, hides = 0;
};

// A tooltip owner that counts Hide, with its turn-off type fixed by the test. The rect is given
// only in the click-outside case.
class Owner : public ITooltipProcessor {
public:
    explicit Owner(TooltipTurnOffType type, platform::RectTransform* rect = nullptr)
        : type_(type), rect_(rect) {}
    platform::RectTransform* RectTransform() override { return rect_; }
    Utils::SpaceType SpaceType() override { return Utils::SpaceType::ScreenSpace; }
    TooltipTurnOffType TurnOffType() override { return type_; }
    void Hide() override { ++hides; }
    int hides = 0;

private:
    TooltipTurnOffType type_;
    platform::RectTransform* rect_;
};

// Treats everything right of x = 500 as its own area, so {600, 0} is inside and {0, 0} is not.
class Inside : public ITooltipPointerProcessor {
public:
    bool InSideObject(Vector2 point) override { return point.x > 500; }
};

// One state per height, all with the same frame count: Rows({"40", "20"}) gives {"40", "0"} and
// {"20", "0"}.
std::vector<TooltipElement::State> Rows(std::vector<std::string> heights, std::string frames = "0") {
    std::vector<TooltipElement::State> out;
    for (auto& h : heights) out.emplace_back(std::vector<std::string>{h, frames});
    return out;
}

class TooltipTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The singletons outlast a test, so state left by the previous one goes first.
        // TooltipSystem is reset before the component is added, so that the new one becomes the
        // instance the triggers reach.
        GInputManager::ResetForTesting();
        GlobalTooltipController::ResetForTesting();
        TooltipSystem::ResetForTesting();
        system = GameObject::Create("Tooltips")->AddComponent<TooltipSystem>();
        system->settings.canvasParent = canvas;
        // Starts with no size, so a size read later is one that a show has set.
        system->settings.rectTooltipElement = platform::AsRect(Centred("elements", {0, 0}));
        GameObject* row = Centred("row template", {300, 10});
        // Inactive, so the template itself isn't on screen. Its width of 300 is the container
        // width the placement cases count on.
        row->SetActive(false);
        rowTemplate = row->AddComponent<TestRow>();
        system->settings.defaultElementTemplate = rowTemplate;
    }
    void TearDown() override {
        // The singletons are reset while the scene still exists; the base fixture is torn down
        // last.
        GlobalTooltipController::ResetForTesting();
        TooltipSystem::ResetForTesting();
        UiFixture::TearDown();
    }
    // Anchors and pivot in the middle with no offset, so a node sits at the centre of its parent
    // whatever its size.
    GameObject* Centred(const std::string& name, Vector2 size, GameObject* parent = nullptr) {
        return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    }
    // Start-up must finish without a frame passing, as nothing steps here. A failing ASSERT leaves
    // only this helper, so the calling test would run on.
    void Init() {
        auto task = system->InitializeAsync({});
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_FALSE(task.Result().IsErr());
    }
    platform::Task<> Show(std::vector<TooltipElement::State> states, Vector2 pivot, Vector3 at) {
        return system->ShowElementTooltipAsync(std::move(states), pivot, at, {});
    }
    // A reference to the system's own list, so each call reflects the rows made up to then.
    std::vector<TooltipElement*>& Pool() { return system->GetElementsList(typeid(TestRow)); }
    float Y(TooltipElement* row) { return platform::AsRect(&row->gameObject())->anchoredPosition().y; }
    platform::RectTransform& Container() { return *system->settings.rectTooltipElement; }

    TooltipSystem* system = nullptr;
    TestRow* rowTemplate = nullptr;
};

TEST_F(TooltipTest, RowsStackEightApartAndArePooledPerClass) {
    Init();
    auto task = Show(Rows({"40", "20", "30"}), {0.5f, 0.5f}, {540, 1080, 0});
    Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_EQ(Pool().size(), 3u);
    // The first row lies one gap below the top, then -8 - 40 - 8 = -56 and -56 - 20 - 8 = -84. The
    // last row and its gap make the height 84 + 30 + 8 = 122.
    EXPECT_EQ(Y(Pool()[0]), -8);
    EXPECT_EQ(Y(Pool()[1]), -56);
    EXPECT_EQ(Y(Pool()[2]), -84);
    EXPECT_EQ(Container().sizeDelta(), Vector2(300, 122));
    EXPECT_TRUE(Container().gameObject().activeSelf());

    // Grows the pool from three rows to five, so that the two-row show after it has three rows to
    // switch off.
    auto five = Show(Rows({"10", "10", "10", "10", "10"}), {0.5f, 0.5f}, {540, 1080, 0});
    Step();
    auto two = Show(Rows({"10", "10"}), {0.5f, 0.5f}, {540, 1080, 0});
    Step();
    ASSERT_TRUE(two.IsCompletedSuccessfully());
    ASSERT_EQ(Pool().size(), 5u);  // none made for the two
    int active = 0;
    for (auto* r : Pool()) active += r->gameObject().activeSelf();
    EXPECT_EQ(active, 2);
    // Only the rows on show count: 8 + 2 * (10 + 8) = 44, where all five would give 98.
    EXPECT_EQ(Container().sizeDelta().y, 8 + 2 * 18);

    system->HideElementTooltip();
    EXPECT_FALSE(Container().gameObject().activeSelf());
    for (auto* r : Pool()) EXPECT_FALSE(r->gameObject().activeSelf());
}

TEST_F(TooltipTest, TheLastTooltipToFinishItsRowsPlacesTheContainer) {
    Init();
    // Started first but finishing last: its row is still being set up when the second request
    // replaces the stored point. It then places the container with that newer point, hence 600 and
    // not 100. At 600 the right edge is at 900, so no margin interferes.
    auto slow = Show(Rows({"10"}, "3"), {0, 0}, {100, 500, 0});
    auto fast = Show(Rows({"10"}, "0"), {0, 0}, {600, 500, 0});
    Step(5);
    ASSERT_TRUE(slow.IsCompletedSuccessfully() && fast.IsCompletedSuccessfully());
    EXPECT_NEAR(Container().position().x, 600, 1e-3);  // the point of the last request
}

TEST_F(TooltipTest, PlacementKeepsThePaddingAndTheRightAndTopMarginsWin) {
    Init();
    struct Case {
        Vector2 pivot;
        float x;
        float expected;
    };
    // The width is 300 and the allowed span 24 to 1056. A left pivot at 10 is pushed to 24. A
    // right pivot at 100 would put the left edge at -200, so it moves to 24 + 300 = 324. A left
    // pivot at 900 would end at 1200, so it moves to 1056 - 300 = 756. At 500 the container fits
    // and stays.
    const std::vector<Case> cases = {
        {{0, 1}, 10, 24}, {{1, 0}, 100, 324}, {{0, 0}, 900, 756}, {{0, 0}, 500, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto task = Show(Rows({"50"}), c.pivot, {c.x, 1000, 0});
        Step();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_NEAR(Container().position().x, c.expected, 1e-3);
        EXPECT_EQ(Container().pivot(), c.pivot);
        EXPECT_EQ(Container().anchorMin(), c.pivot);
    }
    // Too wide for the canvas: the right margin wins.
    system->SetupPosition({0, 0}, {2000, 50});
    // The right edge stays at 1056, so the left one lands at 1056 - 2000 = -944 instead of 24.
    EXPECT_NEAR(Container().position().x, 1080 - 2000 - 24, 1e-3);
    // A scaled canvas: the point is divided by its scale factor.
    canvas->SetScaleFactor(2);
    auto task = Show(Rows({"50"}), {0, 0}, {1000, 1000, 0});
    Step();
    // 1000 / 2 = 500, and 500 + 300 is still inside the right margin, so no clamping hides the
    // division.
    EXPECT_NEAR(Container().position().x, 500, 1e-3);
}

TEST_F(TooltipTest, StartUpWithoutCanvasOrPopupsSucceedsAndShowsFail) {
    platform::ConsoleCapture capture;
    system->settings.canvasParent = nullptr;
    Init();
    // The fixture sets no popup templates, which gives one message for each of the three popups.
    // The canvas is reported apart from them, as an exception.
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error),
              (std::vector<std::string>{"Prefab missing", "Prefab missing", "Prefab missing"}));
    bool named = false;
    for (auto& t : capture.Texts(platform::ConsoleLevel::Exception))
        named = named || t.find("canvasParent") != std::string::npos;
    EXPECT_TRUE(named);

    auto element = Show(Rows({"10"}), {0, 0}, {0, 0, 0});
    auto keyword = system->ShowTooltipKeywordAsync(nullptr, {});
    Step();
    // Both kinds of show keep the failure in their task instead of throwing at the call, so it is
    // rethrown here to read its kind.
    for (auto* task : {&element, &keyword}) {
        ASSERT_TRUE(task->IsFaulted());
        try {
            std::rethrow_exception(task->Error());
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::NullReference);
        }
    }
}

TEST_F(TooltipTest, PopupsAreMadeOnceAndRevealedAFrameAfterTheirSetUp) {
    GameObject* popupRoot = Centred("popups", {1080, 2160});
    system->settings.rectTooltipPopup = platform::AsRect(popupRoot);
    GameObject* templateObject = Centred("keyword template", {400, 200});
    GameObject* content = Centred("content", {400, 200}, templateObject);
    auto* popupTemplate = templateObject->AddComponent<TestPopup>();
    popupTemplate->rectContainer = content;
    system->settings.keywordTemplate = popupTemplate;
    // The same template serves two popups, so two separate instances are expected under the root;
    // the enemy-intent template stays unset and leaves a null popup.
    system->settings.economyTemplate = popupTemplate;
    Init();
    Init();  // a second start-up keeps the instances
    auto* keyword = dynamic_cast<TestPopup*>(system->keywordTooltip());
    ASSERT_NE(keyword, nullptr);
    EXPECT_EQ(popupRoot->childCount(), 2u);
    EXPECT_FALSE(keyword->gameObject().activeSelf());
    EXPECT_FALSE(keyword->rectContainer->activeSelf());
    EXPECT_EQ(system->enemyIntentTooltip(), nullptr);

    // The null state does no harm because TestPopup ignores it. Set-up has already run when the
    // call returns, while the activation waits for the next frame.
    auto task = system->ShowTooltipKeywordAsync(nullptr, {});
    EXPECT_EQ(keyword->setups, 1);
    EXPECT_FALSE(keyword->gameObject().activeSelf());
    Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(keyword->gameObject().activeSelf());
    EXPECT_EQ(keyword->shows, 1);
    EXPECT_EQ(popupRoot->children()[1].get(), &keyword->gameObject());  // last sibling
    system->HideEconomy();
    // The hide reaches the popup even though it was never shown.
    EXPECT_EQ(dynamic_cast<TestPopup*>(system->economyTooltip())->hides, 1);
}

TEST_F(TooltipTest, MaskPanelsAreNamedByLayerAndBoundOnce) {
    GameObject* popupObject = Centred("popup", {400, 200});
    auto* popup = popupObject->AddComponent<TestPopup>();
    GameObject* maskRoot = Centred("masks", {0, 0}, popupObject);
    popup->maskRect = platform::AsRect(maskRoot);
    GameObject* maskTemplate = Centred("mask template", {1080, 2160});
    maskTemplate->SetActive(false);
    popup->maskTemplate = maskTemplate->AddComponent<platform::Button>();
    GameObject* layer = Centred("layer", {400, 200});

    int closes = 0;
    popup->InsertMask(layer, [&] { ++closes; });
    // The first panel is still in use, so this insert can't take it and a second one is made.
    popup->InsertMask(layer, [&] { ++closes; });
    ASSERT_EQ(popup->maskList().size(), 2u);
    EXPECT_EQ(popup->maskList()[0]->gameObject().name(), "=== Mask: 0");
    EXPECT_EQ(popup->maskList()[1]->gameObject().name(), "=== Mask: 1");
    EXPECT_EQ(popup->LayerMarkIndex(), 2);
    // Takes the newest panel out of use but keeps it in the list, parked under the mask root: the
    // index falls to 1 while the list stays at 2.
    popup->RemoveMask();
    EXPECT_EQ(popup->LayerMarkIndex(), 1);
    EXPECT_EQ(popup->maskList()[1]->gameObject().parent(), maskRoot);

    popup->InsertMask(layer, [&] { ++closes; });  // reuses the idle panel
    EXPECT_EQ(popup->maskList().size(), 2u);
    EXPECT_EQ(popup->maskList()[1]->gameObject().name(), "=== Mask: 1");
    // Panel 1 has been given a callback by two inserts. One close for one press shows that binding
    // it again drops the earlier callback.
    popup->maskList()[1]->Press();
    EXPECT_EQ(closes, 1);
}

TEST_F(TooltipTest, TheControllerClosesOnTheReleasesItsTurnOffTypeAllows) {
    GlobalTooltipController::Initialize();
    // With two subscriptions a single release would count twice, first as the opening one and then
    // as a closing one, and the check for 0 hides below would fail.
    GlobalTooltipController::Initialize();  // subscribed once
    auto release = [](Vector2 p) { GInputManager::OnPressed().Invoke(p); };

    Owner normal(TooltipTurnOffType::Normal);
    ASSERT_FALSE(GlobalTooltipController::SetTooltipProcessor(&normal).IsErr());
    release({1, 1});  // the opening release
    EXPECT_EQ(normal.hides, 0);
    auto again = GlobalTooltipController::SetTooltipProcessor(&normal);
    ASSERT_TRUE(again.IsErr());
    EXPECT_EQ(*again.Message, "Processor already set");
    EXPECT_EQ(normal.hides, 0);
    // The refused registration neither closed the tooltip nor renewed its opening flag, so this
    // release is the one that closes it.
    release({1, 1});
    EXPECT_EQ(normal.hides, 1);
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);
    GlobalTooltipController::HideTooltip();  // nothing open: nothing happens
    EXPECT_EQ(normal.hides, 1);

    auto* ownerRect = platform::AsRect(Centred("owner", {100, 100}));
    Owner outside(TooltipTurnOffType::RequiredClickOutsideObject, ownerRect);
    ASSERT_FALSE(GlobalTooltipController::SetTooltipProcessor(&outside).IsErr());
    // Uses up the opening release, so the next two are judged by where they land: the middle of
    // the 100 by 100 owner, then 10 to the left of it.
    release({540, 1080});
    const platform::Rect bounds = RectUtility::GetGlobalPosition(*ownerRect);
    release({bounds.x + 50, bounds.y + 50});  // inside the owner
    EXPECT_EQ(outside.hides, 0);
    release({bounds.x - 10, bounds.y});
    EXPECT_EQ(outside.hides, 1);

    Owner self(TooltipTurnOffType::SelfAndOtherObject);
    Inside inside;
    ASSERT_FALSE(GlobalTooltipController::SetTooltipProcessor(&self).IsErr());
    platform::ConsoleCapture capture;
    EXPECT_TRUE(GlobalTooltipController::SetTooltipPointerProcessor(&inside));
    EXPECT_FALSE(GlobalTooltipController::SetTooltipPointerProcessor(&inside));
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Log, "Processor already set"));
    // Swallowed as the opening release although x = 0 is outside the pointer processor's area. The
    // next one, at x = 600, is inside it, so the tooltip stays open.
    release({0, 0});
    release({600, 0});
    EXPECT_EQ(self.hides, 0);
    // Registering another tooltip closes the open one; the opening flag is kept by HideTooltip.
    Owner next(TooltipTurnOffType::Normal);
    ASSERT_FALSE(GlobalTooltipController::SetTooltipProcessor(&next).IsErr());
    EXPECT_EQ(self.hides, 1);
    GlobalTooltipController::HideTooltip();
    EXPECT_EQ(next.hides, 1);
    EXPECT_TRUE(GlobalTooltipController::tooltipShowing());
}

TEST_F(TooltipTest, TheTriggerShowsAfterItsDelayAtTheAnchorOfThatTime) {
    Init();
    GameObject* anchor = Centred("anchor", {10, 10});
    auto* trigger = Centred("trigger", {10, 10})->AddComponent<TooltipTrigger>();
    trigger->settings.rectAnchor = platform::AsRect(anchor);
    trigger->settings.textAnchor = platform::TextAnchor::LowerLeft;
    // Each 0.1 s frame now counts as 0.2 s of game time, so the 0.5 s delay is still running after
    // two frames (0.4 s) and over after three (0.6 s).
    platform::Time::setTimeScale(2);
    trigger->OnShow(Rows({"30"}), 0.5f);
    platform::FrameLoop::Main().RunFrames(2, 0.1);  // 0.4 s of game time
    EXPECT_TRUE(Pool().empty());
    platform::AsRect(anchor)->SetAnchoredPosition({100, 0});
    // Read after the move, so a position captured back in OnShow would not match it.
    const float x = trigger->settings.rectAnchor->position().x;
    platform::FrameLoop::Main().RunFrames(2, 0.1);
    ASSERT_EQ(Pool().size(), 1u);
    EXPECT_TRUE(Container().gameObject().activeSelf());
    EXPECT_NEAR(Container().position().x, x, 1e-3);
    EXPECT_EQ(Container().pivot(), Vector2(0, 0));
    trigger->OnHide();
    EXPECT_FALSE(Container().gameObject().activeSelf());

    // A trigger destroyed before its timer fires shows nothing.
    trigger->OnShow(Rows({"30"}), 0.5f);
    GameObject::Destroy(&trigger->gameObject());
    // Five frames make 1 s of game time, twice the delay, so a timer that survived the trigger
    // would have fired.
    platform::FrameLoop::Main().RunFrames(5, 0.1);
    EXPECT_FALSE(Container().gameObject().activeSelf());
}

TEST_F(TooltipTest, AwaitedShowsEndWithTheirCancellationAndRevealNothing) {
    GameObject* templateObject = Centred("keyword template", {400, 200});
    system->settings.keywordTemplate = templateObject->AddComponent<TestPopup>();
    Init();
    platform::CancellationTokenSource cancel;
    auto popup = system->ShowTooltipKeywordAsync(nullptr, cancel.Token());
    // Set-up is already over and only the reveal is pending, so the token has to count during that
    // wait as well.
    cancel.Cancel();  // during the frame's wait
    Step();
    EXPECT_TRUE(popup.IsCanceled());
    EXPECT_FALSE(system->keywordTooltip()->gameObject().activeSelf());
    EXPECT_EQ(dynamic_cast<TestPopup*>(system->keywordTooltip())->shows, 0);

    // A trigger's awaited show goes with the trigger.
    auto* trigger = Centred("trigger", {10, 10})->AddComponent<TooltipTrigger>();
    // The caller's token is empty, so it is the trigger's destruction that has to end this show.
    auto show = trigger->ShowAsync(rowTemplate, Rows({"30"}), {100, 100, 0}, platform::TextAnchor::UpperLeft,
                                   0.5f, {});
    platform::FrameLoop::Main().RunFrames(2, 0.1);
    GameObject::Destroy(&trigger->gameObject());
    platform::FrameLoop::Main().RunFrames(6, 0.1);
    EXPECT_TRUE(show.IsCanceled());
    // The show ended within its delay, before it could make a row.
    EXPECT_TRUE(Pool().empty());

    // The same call with its trigger left alive does open, so the empty pool above comes from the
    // destruction and not from the arguments.
    auto* kept = Centred("kept", {10, 10})->AddComponent<TooltipTrigger>();
    auto shown =
        kept->ShowAsync(rowTemplate, Rows({"30"}), {100, 100, 0}, platform::TextAnchor::UpperLeft, 0.5f, {});
    platform::FrameLoop::Main().RunFrames(7, 0.1);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(Pool().size(), 1u);
    EXPECT_EQ(Container().pivot(), Vector2(0, 1));
}

TEST_F(TooltipTest, TheTooltipLayerLayoutCarriesTheCanvasAndTheTemplates) {
    // The fixture's own system has to go first, so that Instance below returns the one that the
    // layout creates.
    GameObject::Destroy(&system->gameObject());
    Step();
    TooltipSystem::ResetForTesting();
    RegisterInteractionLayoutReaders();
    // The economy popup's two components belong to the widgets above the kit: stand-ins here.
    platform::LayoutLoader::RegisterReader(
        "EconomyTooltip", [](const platform::ComponentEntry& e) { e.node.AddComponent<TestPopup>(); });
    platform::LayoutLoader::RegisterReader("EconomyTooltipElement", [](const platform::ComponentEntry&) {});
    // So are the keyword and enemy-intent tooltips and their rows.
    for (const char* popup : {"KeywordTooltip", "EnemyIntentTooltip"})
        platform::LayoutLoader::RegisterReader(
            popup, [](const platform::ComponentEntry& e) { e.node.AddComponent<TestPopup>(); });
    for (const char* row : {"KeywordElement", "StatusKeywordElement"})
        platform::LayoutLoader::RegisterReader(row, [](const platform::ComponentEntry&) {});
    // Capturing starts before the layout loads, so a popup template missing from it would show up
    // in the error count below.
    platform::ConsoleCapture capture;
    GameObject* layer = platform::LayoutLoader::Instantiate("layouts/tooltip_layer");
    ASSERT_NE(layer, nullptr);
    auto* fromLayout = TooltipSystem::Instance();
    ASSERT_EQ(&fromLayout->gameObject(), layer);
    ASSERT_NE(fromLayout->settings.canvasParent, nullptr);
    ASSERT_NE(fromLayout->settings.defaultElementTemplate, nullptr);
    auto init = fromLayout->InitializeAsync({});
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_FALSE(init.Result().IsErr());
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u);
    EXPECT_NE(dynamic_cast<TestPopup*>(fromLayout->economyTooltip()), nullptr);
    EXPECT_NE(dynamic_cast<TestPopup*>(fromLayout->keywordTooltip()), nullptr);
    EXPECT_NE(dynamic_cast<TestPopup*>(fromLayout->enemyIntentTooltip()), nullptr);

    // The texts are not numbers: these rows come from the layout's default template, not from
    // TestRow, whose stof would throw on them.
    auto show = fromLayout->ShowElementTooltipAsync(
        {TooltipElement::State({"a"}), TooltipElement::State({"b"})}, {0.5f, 0.5f}, {540, 1080, 0}, {});
    Step();
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_TRUE(fromLayout->settings.rectTooltipElement->gameObject().activeSelf());
    // Two rows without height still bring their gaps: 8 + 2 * (0 + 8) = 24.
    EXPECT_EQ(fromLayout->settings.rectTooltipElement->sizeDelta(), Vector2(400, 24));  // rows of no height
    GameObject::Destroy(layer);
}

}  // namespace
}  // namespace Quendar::Core::Utils
