#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/tables/meta/class_config.h"
#include "config/values/id.h"
#include "core/result.h"
#include "meta_ui/home/class_view/class_icon_lists.h"
#include "meta_ui/home/class_view/class_toggle.h"
#include "meta_ui/home/class_view/container_available.h"
#include "meta_ui/home/class_view/container_claw.h"
#include "meta_ui/home/class_view/container_hero_info.h"
#include "meta_ui/home/class_view/container_notis.h"
#include "navigation/view/base_view.h"
#include "run/services/ports/experiences_api.h"

namespace platform {
class Button;
}  // namespace platform

namespace Game::MetaUI::Home {

// The hero-class screen (view Class): the row of the player's classes; for the class looked at,
// its name, level and bar, its claws with their information panel, and on two tabs the items and
// perks it can meet in a run with the class level that opens each. Select stores the class the
// next campaign run starts with; leaving without it drops the choice. The hero-info button opens
// the class's progression rewards and puts out its level-up dot at once.
class ClassView final : public Navigation::View::BaseView {
public:
    Items::ContainerItem* containerItem = nullptr;
    Perk::ContainerPerk* containerPerk = nullptr;
    ContainerHeroInfo* containerHeroInfo = nullptr;
    ContainerClawInfo* containerClawInfo = nullptr;
    ContainerClaw* containerClaw = nullptr;
    ContainerAvailable* containerAvailable = nullptr;
    Notis::ContainerNotis* containerNotis = nullptr;
    // Position i is the tab of the ClassToggleType of value i.
    std::vector<ClassToggle*> classToggles;
    platform::Button* btnBack = nullptr;
    platform::Button* btnSelect = nullptr;

    Navigation::View::ViewIndex ViewIndex() const override { return Navigation::View::ViewIndex::Class; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Fails with "Class with id {0} not found." when the stored class is not in the class list.
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    // The row's choice function: a locked class is refused with a toast.
    Quendar::Core::Result<> OnClickClass(int32_t classId);
    platform::Task<> OnClickClassAsync(Config::ClassRecord classRecord, platform::CancellationToken token);
    void OnChangeType(ClassToggleType type, bool isOn);
    platform::Task<> SetupItemsAsync(platform::CancellationToken token);
    platform::Task<> SetupPerksAsync(platform::CancellationToken token);
    static void OnClickItem(int32_t index, Id id, int32_t rank);
    static void OnClickPerk(int32_t index, Id id, int32_t rank);
    void OnClickClawElement(int32_t clawId, ClawElement* clawElement);
    platform::Task<> ShowClawInfoAsync(int32_t clawId, ClawElement* clawElement,
                                       platform::CancellationToken token);
    void HideInfo();
    void OnClickHeroProgression(int32_t classId);
    void OnClickSelect();
    void OnClickBack();

    // The item list's entities in the order shown: the class's starting items, then those of its
    // categories, once each, by the class level that opens them (a stable order among equals).
    static ItemList BuildItemList(int32_t classId);
    // The perk list before the list orders it: the class's perks as listed, then those of its
    // categories not listed yet.
    static std::vector<std::pair<Id, int32_t>> BuildPerkList(int32_t classId);

    int32_t selectedClassId() const noexcept { return _selectedClassId; }
    const GameSystem::LevelInfo& levelInfo() const noexcept { return _levelInfo; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::CancellationTokenSource Linked(platform::CancellationToken token);

    int32_t _selectedClassId = 0;
    GameSystem::LevelInfo _levelInfo;
};

}  // namespace Game::MetaUI::Home
