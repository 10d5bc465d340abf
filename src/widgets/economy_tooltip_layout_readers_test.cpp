// The tooltip layer as shipped, with the widgets' economy popup in its slot: a currency tap opens
// it beside the currency, a press elsewhere shuts it.
#include "widgets/economy_tooltip_layout_readers.h"

#include <gtest/gtest.h>

#include <memory>

#include "kit/input/g_input_manager.h"
#include "kit/ui/base_tooltip_popup.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/interaction_layout_readers.h"
#include "kit/ui/tooltip_system.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"
#include "widgets/currency_element.h"
#include "widgets/economy_tooltip.h"

namespace Game::Widgets {
namespace {

using Quendar::Core::GInputManager;
using Quendar::Core::Utils::GlobalTooltipController;
using Quendar::Core::Utils::ITooltipPointerProcessor;
using Quendar::Core::Utils::ITooltipProcessor;
using Quendar::Core::Utils::TooltipSystem;
using ResourceOperationsPort = GameSystem::Port<GameSystem::IResourceOperations>;

// Stands in for the run screens' keyword and enemy-intent tooltips, which sit above the widgets.
class StandInPopup : public Quendar::Core::Utils::BaseTooltipPopup {
public:
    platform::Task<> SetupAsync(std::shared_ptr<const Quendar::Core::Utils::ITooltipPopupState>,
                                platform::CancellationToken) override {
        // Makes the body a coroutine that finishes without awaiting, so this popup's setup has
        // nothing to wait for.
        co_return;
    }
    std::shared_ptr<platform::Component> Clone() const override {
        auto p = std::make_shared<StandInPopup>();
        CopyPopupTo(*p);
        return p;
    }
};

// Drives the loaded layer through real input: the scripted pointer feeds the input manager, the
// tooltip controller reacts to the presses, and the currency's callbacks open and hide the popup.
// The singletons involved are reset on both sides of each test, so no processor or layer instance
// carries over.
class EconomyTooltipLayerTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GInputManager::ResetForTesting();
        GlobalTooltipController::ResetForTesting();
        TooltipSystem::ResetForTesting();
        // Supplies the row's texts; the "Currency" title expected in the test comes from this
        // port.
        ResourceOperationsPort::Install(std::make_shared<GameSystem::RecordingResourceOperations>());
        // The readers have to be registered before the test instantiates a layout, because they
        // turn its named entries into components.
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        RegisterEconomyTooltipLayoutReaders();
        RegisterControlLayoutReaders();
        // The keyword and enemy-intent tooltips belong to the run's screens above the widgets.
        for (const char* popup : {"KeywordTooltip", "EnemyIntentTooltip"})
            platform::LayoutLoader::RegisterReader(
                popup, [](const platform::ComponentEntry& e) { e.node.AddComponent<StandInPopup>(); });
        // These entries are accepted without adding a component, as the test doesn't use the rows
        // of the other two tooltips.
        for (const char* row : {"KeywordElement", "StatusKeywordElement"})
            platform::LayoutLoader::RegisterReader(row, [](const platform::ComponentEntry&) {});
        auto* cam = platform::GameObject::Create("Main Camera");
        cam->SetTag(platform::Camera::kMainCameraTag);
        cam->AddComponent<platform::Camera>();
        GInputManager::Initialize({0.5f, 0.01f, 2.0f, 0.01f, 4.0f});
        // Updates the input manager in the last stage of each frame, so a pointer change takes
        // effect only once a Step has run.
        inputTick =
            platform::FrameLoop::Main().On(platform::FramePhase::LastStage, [] { GInputManager::Update(); });
        GlobalTooltipController::Initialize();
    }
    void TearDown() override {
        // Stopped first, so no tick can reach the input manager after its reset.
        inputTick.Dispose();
        GlobalTooltipController::ResetForTesting();
        GInputManager::ResetForTesting();
        TooltipSystem::ResetForTesting();
        ResourceOperationsPort::ResetForTesting();
        UiFixture::TearDown();
    }
    // Press and release on separate frames, as the input manager reads a release.
    void Tap(platform::Vector2 at) {
        pointer.Down(at);
        Step();
        pointer.Up(at);
        Step();
    }
    // Holds the per-frame input update from SetUp until TearDown disposes of it.
    platform::Subscription inputTick;
    platform::ScriptedPointer pointer;
};

TEST_F(EconomyTooltipLayerTest, ACurrencyTapOpensTheEconomyTooltipAndAPressElsewhereShutsIt) {
    // Created before the layer loads so that the error count further down covers the load and the
    // initialization.
    platform::ConsoleCapture capture;
    platform::GameObject* layer = platform::LayoutLoader::Instantiate("layouts/tooltip_layer");
    auto* system = TooltipSystem::Instance();
    ASSERT_EQ(&system->gameObject(), layer);
    ASSERT_TRUE(system->InitializeAsync({}).IsCompletedSuccessfully());
    // The cast proves that the layout filled the economy slot with this widget and not with
    // another popup.
    auto* tooltip = dynamic_cast<EconomyTooltip*>(system->economyTooltip());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u);

    // The currency as a header would wire it: the tap hands the element to the controller and
    // opens the layer's economy popup under its icon; the controller's hide shuts it again.
    platform::GameObject* node =
        platform::LayoutLoader::Instantiate("layouts/currency_element", canvasObject);
    R(node).SetAnchoredPosition({0, 400});
    auto* currency = node->GetComponent<CurrencyElement>();
    ASSERT_NE(currency, nullptr);
    CurrencyElement::State state{
        Resource::Currency(RetentionLayer::CurrencyType::Gold, 12345), GoodsState::CanBuy,
        [](Resource resource, ITooltipProcessor* processor, ITooltipPointerProcessor* inside) {
            (void)GlobalTooltipController::SetTooltipProcessor(processor);
            GlobalTooltipController::SetTooltipPointerProcessor(inside);
            const platform::Vector3 at = processor->RectTransform()->position();
            // Anchor 1 with an offset of -10 puts the row's bottom edge 10 below the given point
            // before clamping; the final true asks for the arrow.
            auto open = TooltipSystem::Instance()->ShowEconomyAsync(
                std::make_shared<const EconomyTooltip::State>(resource, 1, at, platform::Vector2{0, -10},
                                                              true),
                {});
        },
        [] { TooltipSystem::Instance()->HideEconomy(); }};
    ASSERT_TRUE(currency->InitializeAsync({}).IsCompletedSuccessfully());
    auto setup = currency->SetupAsync(state, {});
    Step();

    Tap(platform::ScriptedPointer::CenterOf(R(node)));
    // Gives the popup's asynchronous setup and show frames to finish in before the checks.
    Step(2);
    ASSERT_TRUE(tooltip->gameObject().activeSelf());
    // Checked apart from the popup's own object, because SetupPosition is what turns the content
    // on; an early return there would leave it hidden.
    ASSERT_TRUE(tooltip->rectContent->gameObject().activeSelf());
    EXPECT_EQ(tooltip->tooltipElement->textTitle->text(), "Currency");  // the port's texts
    // An active description means that the port gave more than one text.
    EXPECT_TRUE(tooltip->tooltipElement->textDescription->gameObject().activeSelf());
    // The tap must have left this very currency registered, seen through the interface that the
    // callback received.
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), static_cast<ITooltipProcessor*>(currency));
    const platform::Vector3 icon = currency->settings.imageIcon->rectTransform().position();
    // Only x is compared: anchor 1 leaves x alone while y moves with the row's height. A match
    // also shows that the clamp didn't push the row sideways.
    EXPECT_NEAR(tooltip->tooltipElement->rectContent->position().x, icon.x, 0.5f);

    Tap(platform::ScriptedPointer::CenterOf(R(node)));  // on the currency itself: stays open
    Step(2);
    EXPECT_TRUE(tooltip->rectContent->gameObject().activeSelf());

    // Lands outside the currency and the tooltip. The two frames inside Tap are enough here, since
    // OnHide switches the content off directly.
    Tap({540, 200});
    EXPECT_FALSE(tooltip->rectContent->gameObject().activeSelf());
    // The controller must also let go of the currency, or a later press would still be handled on
    // its behalf.
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);
    // The layer was instantiated without the fixture's canvas as parent, so the test destroys it
    // itself and runs a frame before TearDown resets the singletons.
    platform::GameObject::Destroy(layer);
    Step();
}

}  // namespace
}  // namespace Game::Widgets
