/*
 * Shows the item chooser popup in four columns, one for each combination of rarity filter and
 * confirm button. BuildChooseItem registers the layout readers and makes sure the item tables are
 * loaded, then calls OpenChooser once per column with the same eight items. The first popup is
 * then driven further through its own click handlers, to show a filtered list with an item picked.
 * Tweens are finished once at the end, after all four are open.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/gallery.h"
#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "kit/ui/interaction_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "stage_event_ui/choose_item_popup.h"
#include "stage_event_ui/stage_event_ui_layout_readers.h"
#include "widgets/base/widgets_base_layout_readers.h"
#include "widgets/rarity_toggle_control.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace ChooseItemPageSamples {

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

platform::GameObject* Region(platform::GameObject* root, int i, int of) {
    return PageColumn(root, i, of, "Layout", "gallery/choose_item_layout");
}

// Nobody answers the page's choosers.
class Unanswered final : public ISelectorAsync<int32_t> {
public:
    // Returns a finished task at once and does nothing with the choice, so clicks made by the page
    // have no game effect.
    platform::Task<> SelectAsync(const std::vector<int32_t>&, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

// The chooser in region `i` of four, set up and shown with every icon risen in.
StageEventPopups::ChooseItemPopup& OpenChooser(platform::GameObject* root, int i, bool filter, bool button,
                                               Id current) {
    // Static because the state keeps a plain pointer to it, and the popups are still drawn after
    // this function has returned. All four choosers share it, which works as it holds no data.
    static Unanswered selector;
    auto* made = platform::LayoutLoader::Instantiate("layouts/popups/stage_events/choose_item_popup",
                                                     Region(root, i, 4));
    auto* popup = made->GetComponent<StageEventPopups::ChooseItemPopup>();
    Steps(1);
    (void)popup->InitializeAsync({});
    auto state = std::make_shared<ChooseItemPopupState>();
    state->titlePopup = "Available items";
    state->requirementTitle = "Offer an item";
    for (int32_t id : {1001, 1005, 1003, 1023, 1004, 1006, 1028})
        state->items.push_back(SelectionToken::FromItemConfigId(Id(id), 0, 1, true));
    // The one item passed with false as its last argument, so the list also shows an entry that
    // differs from the seven above.
    state->items.push_back(SelectionToken::FromItemConfigId(Id(1002), 0, 1, false));
    state->selectorAsync = &selector;
    state->isRarityFilterOption = filter;
    state->isShowButton = button;
    state->buttonTitle = "Confirm";
    state->currentItemId = current;
    auto setup = popup->SetupAsync(state, {});
    Steps(1);
    auto shown = popup->ShowAsync({});
    // A second and a half, long enough for the icons to rise in one after another.
    Steps(90);
    return *popup;
}

platform::GameObject* BuildChooseItem() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsBaseLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    StageEventPopups::RegisterStageEventUiLayoutReaders();
    // Has to come before the first OpenChooser, which builds its tokens from item config ids.
    EnsureShippedTables();
    platform::GameObject* root = PageCanvas("ChooseItemPage", "#3A4A5CFF", 4 * 1080);
    // The mirror's layout (filter and button) with the Rare filter on and the second Rare chosen.
    auto& mirror = OpenChooser(root, 0, true, true, Id::Invalid);
    // The toggles are indexed by the numeric value of Rarity, so their order in the layout must
    // follow the enum.
    mirror.settings.filterToggleControl->toggleFilters[static_cast<size_t>(Rarity::Rare)]->SetOn(true, true);
    Steps(60);
    // Index 3 counts in the full list passed to the popup, not among the filtered icons: 1001,
    // 1005, 1003, then 1023. The id in the next call must name that same entry.
    mirror.OnClickItem(mirror.ElementFor(3));
    mirror.OnClickChooseItem(3, Id(1023), 0);
    // The button alone, the filter alone, and the collector's bare grid with its current item.
    OpenChooser(root, 1, false, true, Id::Invalid);
    OpenChooser(root, 2, true, false, Id::Invalid);
    // Item 1005 is the second in the list, so the current-item mark falls on an entry that is
    // present.
    OpenChooser(root, 3, false, false, Id(1005));
    Steps(30);
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

}  // namespace ChooseItemPageSamples

// Four columns at 540 pixels each make 2160, half of the canvas width of 4320 units.
std::vector<GalleryPage> ChooseItemPages() {
    return {{"choose_item", 2160, 1080, ChooseItemPageSamples::BuildChooseItem}};
}

}  // namespace Game::App::Gallery
