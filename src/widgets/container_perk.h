#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "config/values/id.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/icon_grid.h"
#include "widgets/icon_row_collection.h"
#include "widgets/perk_icon_element.h"

namespace Game::Widgets {

// A row of perk tiles: its tiles' anchors centred when it starts, the entrance started before
// each tile is set up.
class PerkIconCollection : public IconRowCollection<PerkIconElementState, PerkIconElement> {
public:
    IconRowTraits Traits() const override { return {true, true}; }
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// A row of curse tiles: each shown once it is set up (the profile's curse grid drives it).
class CurseIconCollection : public IconRowCollection<CurseIconElementState, CurseIconElement> {
public:
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// What a perk grid shows: (perk id, amount) pairs, whether rows animate in, the tap callback.
struct ContainerPerkState {
    std::vector<std::pair<Id, int32_t>> perks;
    bool isShowMotion = false;
    IBaseIcon::ClickCallback onClickItem;
    virtual ~ContainerPerkState() = default;
    friend bool operator==(const ContainerPerkState& a, const ContainerPerkState& b);
};

// The scrolling grid of perk tiles (profile, class view, rewards, merchant and upgrade popups).
class ContainerPerk : public IconGrid<PerkIconElementState, PerkIconCollection>,
                      public Quendar::Core::IAsyncInitializable,
                      public Quendar::Core::IAsyncSetup<ContainerPerkState> {
public:
    using State = ContainerPerkState;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // Completes at once.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    virtual void LoadData(const std::vector<std::pair<Id, int32_t>>& perks,
                          const IBaseIcon::ClickCallback& onClickItem);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::vector<PerkIconElementState> loaded_;
};

}  // namespace Game::Widgets
