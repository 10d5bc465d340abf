#pragma once

#include <memory>
#include <string>

#include "navigation/asset_collection.h"
#include "navigation/popup/popup_controller.h"

namespace Game::App::Scene {

// What a tap in the battle opens until the popup's own screen lands: a plain panel naming it,
// closed by a tap anywhere.
class StandInPopup final : public Navigation::Popup::BasePopup {
public:
    Navigation::Popup::PopupIndex index = Navigation::Popup::PopupIndex::None;

    Navigation::Popup::PopupIndex PopupIndex() const override { return index; }
    std::shared_ptr<platform::Component> Clone() const override;

    // The catalogued layout of the stand-in for `index` ("layouts/stand_in_popup/Setting"), made
    // and catalogued on first use, with its reader.
    static std::string LayoutFor(Navigation::Popup::PopupIndex index);
    // The game's popup collection with a stand-in for every battle popup it does not hold yet.
    static Navigation::Popup::PopupAssetCollection BattleCollection(
        Navigation::Popup::PopupAssetCollection game);
    // What the stand-in's panel reads for `index` ("Settings").
    static std::string TitleOf(Navigation::Popup::PopupIndex index);

protected:
    void Start() override;
};

}  // namespace Game::App::Scene
