#pragma once

// The equipment view's set-up (the main menu, the equipment record on the real SQLite save) with
// the shipped ascension view on the same canvas as the view port's AscendEquipment view, and the
// taps the ascension tests make.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta_ui/ascension/ascend_equipment_view.h"
#include "meta_ui/equipment/view/testing/equipment_view_fixture.h"

namespace Game::Frontend::UI::View::AscendEquipment::Testing {

inline constexpr const char* kAscendViewAddress = "layouts/views/ascend_equipment_view";

class AscensionFixture : public Equipments::Testing::EquipmentViewFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // As the view controller opens it: initialised once, set up, shown, its motions played out.
    void OpenAscension(std::shared_ptr<Meta::IAscendController> controller = nullptr);
    // As the view controller switches to the open view.
    void RefreshAscension();
    // The card at a list position, through the input system.
    void TapCell(int position);
    MetaUI::Widgets::EquipmentElement* CellCard(int position);
    // A slot element of the materials row (-1 the from element, -2 the to element).
    void TapSlot(int slot);
    void TapAscendButton();
    std::vector<int32_t> CellGuids(bool materialMode) const;
    std::vector<EquipmentFlag> CellTags() const;

    platform::GameObject* ascendObject = nullptr;
    AscendEquipmentView* ascend = nullptr;
};

}  // namespace Game::Frontend::UI::View::AscendEquipment::Testing
