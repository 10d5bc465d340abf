// The meta game's screen calls reach the game's view controller once it is installed as the view port.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "meta/equipment/equipment_operations.h"
#include "navigation/asset_collection.h"
#include "navigation/view/view_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/task.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::Navigation::View {
namespace {

namespace Equipments = RetentionLayer::Progressions::Equipments;
using Views = GameSystem::Port<GameSystem::IViewController>;

// Keeps what the meta game asked of it.
class EquipmentProbe : public BaseView, public Equipments::EquipmentView::IEquipmentView {
public:
    // Shared by the probes of both views, so the count covers whichever view was set up; SetUp
    // resets it together with the slot counter.
    inline static std::vector<std::shared_ptr<Quendar::Navigation::IViewState>> setups;
    inline static int slotUpdates = 0;
    // One class plays two views. The layout reader overwrites this from the layout's "index"
    // property.
    Game::Navigation::View::ViewIndex index = Game::Navigation::View::ViewIndex::Equipment;

    Game::Navigation::View::ViewIndex ViewIndex() const override { return index; }
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<EquipmentProbe>();
        // Without this line a clone of the ascension probe would fall back to the default and
        // report itself as the equipment view.
        copy->index = index;
        return copy;
    }
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> state,
                                platform::CancellationToken) override {
        setups.push_back(std::move(state));
        co_return;
    }
    void UpdateData() override {}
    void UpdateSlot() override { ++slotUpdates; }
};

// Gives the view controller two inline layouts, one for each view the test visits, and installs it
// as the port through which the meta game makes its screen calls.
class MetaViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        EquipmentProbe::setups.clear();
        EquipmentProbe::slotUpdates = 0;
        // Turns the "index" property into the enum value; a layout without it gets the equipment
        // view.
        platform::LayoutLoader::RegisterReader("EquipmentProbe", [](const platform::ComponentEntry& e) {
            e.node.AddComponent<EquipmentProbe>()->index =
                platform::EnumParse<ViewIndex>(e.props.value("index", "Equipment"));
        });
        Quendar::Navigation::BaseAssetCollection<ViewIndex> collection;
        // One name feeds the address, the file name, the probe's property and the collection key.
        // "AscendEquipment", for instance, is registered at layouts/test_meta_AscendEquipment, and
        // the collection maps the enum value of that name to the same address.
        for (const char* name : {"Equipment", "AscendEquipment"}) {
            const std::string address = std::string("layouts/test_meta_") + name;
            platform::AssetCatalogue::Main().Register(
                {address,
                 "layout",
                 std::string(name) + ".json",
                 {{"inline",
                   {{"name", name},
                    {"components", {{{"type", "EquipmentProbe"}, {"props", {{"index", name}}}}}}}}}});
            collection.collection[platform::EnumParse<ViewIndex>(name)] = address;
        }
        controller = ViewController::Instance();
        // Both parents are set before initialization, which is when the controller starts to work
        // with the collection.
        controller->overlayAnchorParent = platform::GameObject::Create("Overlay");
        controller->worldSpaceAnchorParent = platform::GameObject::Create("World");
        // The result is read straight away, with no frame run in between.
        ASSERT_FALSE(controller->InitializeAsync(collection, {}).Result().IsErr());
        controller->InstallAsPort();
    }
    void TearDown() override {
        Views::ResetForTesting();
        ViewController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    // Gives the task at most 60 frames, one second of game time, so a task that never ends fails
    // the test instead of hanging it. The assertion returns from this helper only; the caller goes
    // on to its next line.
    template <class T>
    void RunUntil(platform::Task<T>& task) {
        for (int frame = 0; frame < 60 && !task.IsCompleted(); ++frame)
            platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    // Borrowed from the controller's own singleton; TearDown resets it by the static call and not
    // through this pointer.
    ViewController* controller = nullptr;
};

TEST_F(MetaViewsTest, TheMetaGamesSwitchAndRefreshReachTheNavigationControllersViews) {
    // Compares identity: the port hands out this very controller. The cast is needed because the
    // interface part of the object may lie at another address than the object itself.
    ASSERT_EQ(&Views::Get(), static_cast<GameSystem::IViewController*>(controller));

    // A refresh after an upgrade loads the equipment view through the port and updates its slots.
    auto refresh = Equipments::Operations::GetSelectionController()->RefreshViewWithUpgradeAsync({});
    RunUntil(refresh);
    // Loaded is not the same as shown. The refresh neither sets the view up nor makes it current,
    // which the wait and the set-up count below rely on.
    EXPECT_TRUE(controller->IsLoaded(ViewIndex::Equipment));
    EXPECT_EQ(EquipmentProbe::slotUpdates, 1);

    // Opening the ascension screen switches to it with the meta game's own state.
    Equipments::Operations::ShowAscendEquipmentView();
    // The call above gives the test no task to wait for, so the loop watches for a current view,
    // again for at most 60 frames.
    for (int frame = 0; frame < 60 && !controller->CurrentView(); ++frame)
        platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);
    ASSERT_NE(controller->CurrentView(), nullptr);
    EXPECT_EQ(controller->CurrentViewIndex(), ViewIndex::AscendEquipment);
    // One set-up in total, so the entry at index 0 belongs to the ascension view and not to the
    // earlier refresh.
    ASSERT_EQ(EquipmentProbe::setups.size(), 1u);
    auto state = std::dynamic_pointer_cast<Equipments::AscendEquipmentView::State>(EquipmentProbe::setups[0]);
    ASSERT_TRUE(state);
    // The same controller object, not an equal one: the screen works on the state the meta game
    // holds.
    EXPECT_EQ(state->AscendController, Equipments::Operations::GetAscendController());

    // The port lets go of a controller that is gone.
    platform::GameObject::Destroy(&controller->gameObject());
    // The destruction gets a frame to take effect. From here on the controller pointer must not be
    // used, and TearDown keeps to static calls.
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);
    EXPECT_FALSE(Views::IsInstalled());
}

}  // namespace
}  // namespace Game::Navigation::View
