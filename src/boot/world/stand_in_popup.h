#pragma once

#include <functional>
#include <memory>
#include <string>

#include "navigation/asset_collection.h"
#include "navigation/popup/popup_controller.h"

namespace Game::Boot::World {

// What a tap in the battle or a day of the run opens until the popup's own screen lands. Shown,
// it goes to the run's player when one answers it; else it is a plain panel naming it, closed by
// a tap anywhere, with a "Watch" button when its state offers an advert (`onClickWatchAds`).
class StandInPopup final : public Navigation::Popup::BasePopup {
public:
    Navigation::Popup::PopupIndex index = Navigation::Popup::PopupIndex::None;

    Navigation::Popup::PopupIndex PopupIndex() const override { return index; }
    std::shared_ptr<platform::Component> Clone() const override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    // Shown again while on top (the next reward of a day): answered again, as a new showing.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    // An item result's hide callback runs once, as the result's own popup runs it.
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    // Takes each stand-in as it shows, with its state and controller; says whether it answers it.
    using Answer = std::function<bool(Navigation::Popup::PopupIndex, std::shared_ptr<GameSystem::IPopupState>,
                                      GameSystem::IPopupController&)>;
    // Who answers the stand-ins from now on (none: every one is a panel).
    static void AnswerWith(Answer answer);

    // The catalogued layout of the stand-in for `index` ("layouts/stand_in_popup/Setting"), made
    // and catalogued on first use, with its reader.
    static std::string LayoutFor(Navigation::Popup::PopupIndex index);
    // The game's popup collection with a stand-in for every popup a battle or a run's day opens
    // that it holds no row for: a row of its own replaces the stand-in.
    static Navigation::Popup::PopupAssetCollection BattleCollection(
        Navigation::Popup::PopupAssetCollection game);
    // The game's popup collection with a stand-in for every popup the main menu opens that it
    // holds no row for (the energy recharge from the header's energy).
    static Navigation::Popup::PopupAssetCollection MenuCollection(
        Navigation::Popup::PopupAssetCollection game);
    // What the stand-in's panel reads for `index` ("Settings").
    static std::string TitleOf(Navigation::Popup::PopupIndex index);

protected:
    void Start() override;

private:
    // Hands the shown state to its answerer, or leaves the panel to a person.
    void Offer();

    std::shared_ptr<GameSystem::IPopupState> state_;
    // The shown advert offer's watch callback, while its panel waits for a person.
    std::function<void()> watchAds_;
};

}  // namespace Game::Boot::World
