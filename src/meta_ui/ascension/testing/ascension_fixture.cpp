/*
 * Mounts the ascension view from its layout on the equipment fixture's canvas and drives it from
 * opening to taps. Set-up instantiates the layout and enters the component in the view table;
 * opening runs its initialise, set-up and show tasks in that order, stepping frames for them to
 * finish. The refresh, the taps and the cell readers work on that same component, so a test opens
 * it first.
 */
#include "meta_ui/ascension/testing/ascension_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "meta_ui/ascension/ascension_layout_readers.h"
#include "meta_ui/widgets/equipment_collection.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "widgets/button_general.h"

namespace Game::Frontend::UI::View::AscendEquipment::Testing {

void AscensionFixture::SetUp() {
    EquipmentViewFixture::SetUp();
    // The selection is static and outlives a view instance, so it is cleared before a test as well
    // as after it.
    AscendEquipmentView::ResetSelecting();
    RegisterAscensionLayoutReaders();
    ascendObject = platform::LayoutLoader::Instantiate(kAscendViewAddress, canvasObject);
    ascendObject->SetSiblingIndex(0);
    ascend = ascendObject->GetComponent<AscendEquipmentView>();
    ASSERT_NE(ascend, nullptr);
    // The aliasing constructor stores the IView part of the component but shares the component's
    // own reference count, so the table entry keeps it alive without a second owner that would
    // delete it twice.
    views->views[GameSystem::ViewIndex::AscendEquipment] = std::shared_ptr<GameSystem::IView>(
        ascend->shared_from_this(),
        static_cast<GameSystem::IView*>(static_cast<Navigation::View::BaseView*>(ascend)));
    // The equipment view stays below, out of the taps' way.
    viewObject->SetActive(false);
}

void AscensionFixture::TearDown() {
    AscendEquipmentView::ResetSelecting();
    EquipmentViewFixture::TearDown();
}

void AscensionFixture::OpenAscension(std::shared_ptr<Meta::IAscendController> controller) {
    if (!controller) controller = Meta::Operations::GetAscendController();
    // As the equipment view's opener does before it switches here.
    API::LoadGuidSufficientAscend();
    if (!ascend->IsInitialized()) {
        auto init = ascend->InitializeAsync({});
        Step();
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    auto setup = ascend->SetupAsync(std::make_shared<AscendEquipmentView::State>(controller), {});
    Step(2);
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    auto shown = ascend->ShowAsync({});
    Step(60);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
}

void AscensionFixture::RefreshAscension() {
    // Reuses the controller of the state on show, so the view must have been set up before.
    auto state = std::make_shared<AscendEquipmentView::State>(ascend->viewState()->AscendController);
    auto refresh = ascend->RefreshAsync(state, {});
    Step(60);
    ASSERT_TRUE(refresh.IsCompletedSuccessfully());
}

MetaUI::Widgets::EquipmentElement* AscensionFixture::CellCard(int position) {
    auto& grid = *ascend->containerEquipment;
    // With 3 per row, position 7 is row 2, column 1. The max keeps a grid reporting 0 per row from
    // dividing by zero.
    const int perRow = std::max(grid.cellPerRow(), 1);
    auto* row = dynamic_cast<MetaUI::Widgets::EquipmentCollection*>(
        grid.scroller->GetCellViewAtDataIndex(position / perRow));
    if (!row) return nullptr;
    const auto column = static_cast<size_t>(position % perRow);
    return column < row->elements.size() ? row->elements[column] : nullptr;
}

void AscensionFixture::TapCell(int position) {
    auto* card = CellCard(position);
    // An exception leaves the test body as well, where a fatal assertion would leave just this
    // helper.
    if (!card) throw std::runtime_error("no card at " + std::to_string(position));
    TapNode(card->gameObject());
    Step(30);
}

void AscensionFixture::TapSlot(int slot) {
    auto& row = *ascend->containerMaterials;
    // Slots other than the two ends go through at(), so an index past the row throws instead of
    // tapping a stray element.
    MaterialElement* element = slot == -1   ? row.fromEquipment
                               : slot == -2 ? row.toEquipment
                                            : row.materialElements.at(static_cast<size_t>(slot));
    TapNode(element->gameObject());
    Step(30);
}

void AscensionFixture::TapAscendButton() {
    TapNode(ascend->btnAscend->gameObject());
}

std::vector<int32_t> AscensionFixture::CellGuids(bool materialMode) const {
    std::vector<int32_t> out;
    const auto& cells = materialMode ? ascend->equipmentMaterialStates() : ascend->equipmentStates();
    for (const auto& cell : cells) out.push_back(cell.equipmentModel.guid);
    return out;
}

std::vector<EquipmentFlag> AscensionFixture::CellTags() const {
    std::vector<EquipmentFlag> out;
    // Follows the view's current mode, while CellGuids lets the test name the list.
    const auto& cells = AscendEquipmentView::IsSelectingAscend() ? ascend->equipmentMaterialStates()
                                                                 : ascend->equipmentStates();
    for (const auto& cell : cells) out.push_back(cell.uiTag);
    return out;
}

}  // namespace Game::Frontend::UI::View::AscendEquipment::Testing
