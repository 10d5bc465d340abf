/*
 * Runs the class screen, where the player looks through classes with their hero info, claws, items
 * and perks and selects one. InitializeAsync wires the tabs and buttons and starts the containers,
 * and SetupAsync reads the class data and gives the row of classes its click callback. A click
 * goes through OnClickClass to OnClickClassAsync, which refills the parts and reopens the first
 * tab; opening a tab reaches OnChangeType, which builds that tab's list. These steps share
 * _selectedClassId and _levelInfo, and both must be set before a tab opens because the list setups
 * read them.
 */
#include "meta_ui/home/class_view/class_view.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/ui_utils.h"
#include "meta/classes/classes_api.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/entities/guid_provider.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/operations/item_operations.h"
#include "run/services/class_operations.h"
#include "run/services/perk_operations.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "widgets/base/ui_operations.h"

namespace Game::MetaUI::Home {
namespace {

using Classes = RetentionLayer::Progressions::Classes::API;
using Gameplay::Operations::ItemOperations;
using GameSystem::Operations::ClassOperations;
using GameSystem::Operations::PerkOperations;
using Quendar::Core::Result;
using Quendar::Core::Utils::GlobalTooltipController;

// One text for both the toast and the returned error.
constexpr const char* kClassNotUnlocked = "Class not unlocked";

// A null result stands for no usable record, so callers check it before use.
const Config::ClassRecord* ClassRecordOf(int32_t classId) {
    const auto table = Config::Loader::Class::Config();
    return table ? (*table)[classId] : nullptr;
}

Categories CategoriesOfItem(const Id& id) {
    const auto record = FindItemRecord(id);
    return record ? record->categories : Categories::None;
}

// Parts are optional in the layout; a missing or destroyed one is skipped.
void ShowPart(platform::Component* part, bool on) {
    if (platform::IsAlive(part)) part->gameObject().SetActive(on);
}

}  // namespace

// The returned source is cancelled by the caller's token or by the destruction of this view.
// Callers keep it in a local, so it lives in the coroutine for as long as the awaits that use its
// token.
platform::CancellationTokenSource ClassView::Linked(platform::CancellationToken token) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
}

platform::Task<Result<>> ClassView::InitializeAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    for (size_t i = 0; i < classToggles.size(); ++i) {
        ClassToggle* toggle = classToggles[i];
        if (!platform::IsAlive(toggle)) continue;
        // Removing before adding leaves a single listener per tab if this method runs again.
        // Initialize sits between the two, so a change raised there does not reach OnChangeType.
        toggle->onValueChanged.RemoveListener(this);
        // The position in classToggles decides the tab: entry 0 is Items and entry 1 is Perks, so
        // the order of the list matters.
        toggle->Initialize(static_cast<ClassToggleType>(i));
        toggle->onValueChanged.AddListener(
            this, [this](ClassToggleType type, bool isOn) { OnChangeType(type, isOn); });
    }
    if (platform::IsAlive(btnSelect))
        Quendar::Core::Utils::UIUtils::Inject(*btnSelect, this, [this] { OnClickSelect(); });
    if (platform::IsAlive(btnBack))
        Quendar::Core::Utils::UIUtils::Inject(*btnBack, this, [this] { OnClickBack(); });
    // The containers are started together and awaited as a group. Their own results are dropped,
    // so the Result returned at the end is the base view's alone.
    std::vector<platform::Task<>> parts;
    if (containerHeroInfo)
        parts.push_back(
            ::Game::Widgets::UIOperations::DropResult(containerHeroInfo->InitializeAsync(linked.Token())));
    if (containerClaw)
        parts.push_back(
            ::Game::Widgets::UIOperations::DropResult(containerClaw->InitializeAsync(linked.Token())));
    if (containerClawInfo)
        parts.push_back(
            ::Game::Widgets::UIOperations::DropResult(containerClawInfo->InitializeAsync(linked.Token())));
    if (containerItem)
        parts.push_back(
            ::Game::Widgets::UIOperations::DropResult(containerItem->InitializeAsync(linked.Token())));
    if (containerPerk)
        parts.push_back(
            ::Game::Widgets::UIOperations::DropResult(containerPerk->InitializeAsync(linked.Token())));
    co_await platform::WhenAll(std::move(parts));
    // Comes after the wait, so the base starts once the parts are done.
    auto initialized = co_await BaseView::InitializeAsync(linked.Token());
    co_return initialized;
}

// The navigation state is ignored; what is shown comes from the class data. Without that data the
// method throws before it touches any part.
platform::Task<> ClassView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState>,
                                       platform::CancellationToken token) {
    auto linked = Linked(token);
    const auto data = Classes::GetData();
    if (!data) platform::Throw(platform::ExceptionKind::InvalidOperation, "The class record is not loaded.");
    // Begins with the class the player has selected, until a click on another class changes it.
    _selectedClassId = data->selectedClassId;
    _levelInfo = ClassOperations::GetClassCurrentLevel(_selectedClassId);
    // Closes claw info that may still be open from an earlier visit.
    HideInfo();
    std::vector<platform::Task<>> parts;
    if (containerAvailable) {
        ContainerAvailable::State row;
        row.Classes = data->classes;
        // The row of classes learns which entry is the current one, and its clicks come back
        // through the callback below.
        row.currentSelectedClassId = data->selectedClassId;
        row.onClickSelectClass = [this](int32_t classId) { return OnClickClass(classId); };
        parts.push_back(containerAvailable->SetupAsync(std::move(row), linked.Token()));
    }
    if (containerNotis) {
        Notis::ContainerNotis::State dot{_selectedClassId};
        parts.push_back(containerNotis->SetupAsync(dot, linked.Token()));
    }
    co_await platform::WhenAll(std::move(parts));
}

// A locked class or one without a record gives an error and leaves the shown class as it was. Ok
// means that the refill has been started, not that it has finished.
Result<> ClassView::OnClickClass(int32_t classId) {
    if (!Classes::IsClassUnlocked(classId)) {
        ToastNotification::Show({kClassNotUnlocked, 0.5f, ToastStyle::Box});
        return Result<>::Err(std::string(kClassNotUnlocked));
    }
    const Config::ClassRecord* record = ClassRecordOf(classId);
    if (!record) return Result<>::Err("Class with id " + std::to_string(classId) + " not found.");
    // Has to come before the refill starts, because the item and perk lists and the notis part
    // take the class from this member.
    _selectedClassId = classId;
    // The record is passed by value, so the detached task works on its own copy. Failures go to
    // the log because nobody awaits the task.
    platform::LogFailures(OnClickClassAsync(*record, GetDestroyCancellationToken())).Forget();
    return Result<>::Ok();
}

platform::Task<> ClassView::OnClickClassAsync(Config::ClassRecord classRecord,
                                              platform::CancellationToken token) {
    // The level first: opening the Items tab below fills its list with it at once.
    _levelInfo = ClassOperations::GetClassCurrentLevel(classRecord.id);
    // Closing every tab first makes opening the first one a real change from off to on. Without
    // it, a click on another class while Items is open could leave the previous class's list in
    // place.
    for (ClassToggle* toggle : classToggles)
        if (platform::IsAlive(toggle)) toggle->SetOn(false, true);
    // The first entry was bound as Items, so each newly picked class starts on its items.
    if (!classToggles.empty() && platform::IsAlive(classToggles.front()))
        classToggles.front()->SetOn(true, true);
    // Hero info, claws and notis do not depend on each other, so they are set up together.
    std::vector<platform::Task<>> parts;
    if (containerHeroInfo) {
        ContainerHeroInfo::State info;
        info.classId = classRecord.id;
        info.classLevelInfo = _levelInfo;
        info.onClickHeroProgression = [this](int32_t classId) { OnClickHeroProgression(classId); };
        parts.push_back(containerHeroInfo->SetupAsync(std::move(info), token));
    }
    if (containerClaw) {
        ContainerClaw::State claws;
        claws.heroId = classRecord.id;
        // The element is passed along with the id because the info is placed by the tapped claw's
        // rectangle.
        claws.onClickClawInfo = [this](int32_t clawId, ClawElement* element) {
            OnClickClawElement(clawId, element);
        };
        claws.onHideClawInfo = [this] { HideInfo(); };
        parts.push_back(containerClaw->SetupAsync(std::move(claws), token));
    }
    if (containerNotis) {
        Notis::ContainerNotis::State dot{_selectedClassId};
        parts.push_back(containerNotis->SetupAsync(dot, token));
    }
    co_await platform::WhenAll(std::move(parts));
}

// Switching tabs can report both the closing and the opening tab. Only the opening one is acted
// on, and it hides the other list itself.
void ClassView::OnChangeType(ClassToggleType type, bool isOn) {
    if (!isOn) return;
    switch (type) {
        case ClassToggleType::Items:
            ShowPart(containerPerk, false);
            ShowPart(containerItem, true);
            // The list is filled by a detached task under the view's destroy token, so the tab
            // switch returns without waiting for it.
            platform::LogFailures(SetupItemsAsync(GetDestroyCancellationToken())).Forget();
            return;
        case ClassToggleType::Perks:
            ShowPart(containerItem, false);
            ShowPart(containerPerk, true);
            platform::LogFailures(SetupPerksAsync(GetDestroyCancellationToken())).Forget();
            return;
    }
    // Reached when an open tab has a value outside the enum, for example a third entry in
    // classToggles, which is bound as 2.
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                    "Specified argument was out of the range of valid values. (Parameter 'type')");
}

// Joins the class's initial items with the items of its categories, drops repeats and orders the
// rest by unlock level. Initial items A, B and category items B, C give A, B, C before the sort.
ItemList ClassView::BuildItemList(int32_t classId) {
    const Config::ClassRecord* record = ClassRecordOf(classId);
    std::vector<Id> ids;
    // Keeps the first occurrence, so an initial item holds its early place when a category lists
    // it again.
    const auto add = [&ids](const Id& id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    // Without a class record the list still gets the items found through the categories.
    if (record)
        for (const Id& id : record->initialItems) add(id);
    for (const Id& id : ItemOperations::GetItemsInCategories(ClassOperations::GetAllItemCategories(classId)))
        add(id);
    ItemList entities;
    entities.reserve(ids.size());
    for (const Id& id : ids) {
        if (FindItemRecord(id)) {
            entities.push_back(ItemOperations::CreateEntityFromConfigId(id, 1, EntityId::Empty));
        } else {
            // No row to build from: a bare entity, so its icon shows empty and the list goes on.
            entities.push_back(
                std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), id, EntityId::Empty, 1));
        }
    }
    // The sort has to be stable to keep the joined order among equal levels. With A at level 3 and
    // B and C at level 1, the list becomes B, C, A.
    std::stable_sort(entities.begin(), entities.end(), [classId](const auto& a, const auto& b) {
        return ClassOperations::GetItemCategoriesUnlockedLevel(classId, CategoriesOfItem(a->configId)) <
               ClassOperations::GetItemCategoriesUnlockedLevel(classId, CategoriesOfItem(b->configId));
    });
    return entities;
}

// Joins the record's perks and the category perks without repeats from the second source. The
// order does not matter here, since ContainerPerk sorts its rows by unlock level. The second
// number of each pair is always 0.
std::vector<std::pair<Id, int32_t>> ClassView::BuildPerkList(int32_t classId) {
    std::vector<std::pair<Id, int32_t>> perks;
    if (const Config::ClassRecord* record = ClassRecordOf(classId))
        for (const int32_t id : record->perkIndices) perks.emplace_back(Id(id), 0);
    for (const int32_t id :
         PerkOperations::GetPerksInCategories(ClassOperations::GetAllPerkCategories(classId))) {
        // Looks through everything gathered so far, so it also catches an id that the categories
        // return twice.
        const bool listed =
            std::any_of(perks.begin(), perks.end(), [id](const auto& p) { return p.first.MainId() == id; });
        if (!listed) perks.emplace_back(Id(id), 0);
    }
    return perks;
}

// Takes the class and level from the members at the time it runs, so both must already belong to
// the class being opened.
platform::Task<> ClassView::SetupItemsAsync(platform::CancellationToken token) {
    if (!containerItem) co_return;
    Items::ContainerItem::State state(BuildItemList(_selectedClassId), _selectedClassId, _levelInfo.level,
                                      true, &ClassView::OnClickItem);
    co_await containerItem->SetupAsync(std::move(state), std::move(token));
}

// Fills the state by hand with the same class and level as the item list uses.
platform::Task<> ClassView::SetupPerksAsync(platform::CancellationToken token) {
    if (!containerPerk) co_return;
    Perk::ContainerPerk::State state;
    state.perks = BuildPerkList(_selectedClassId);
    state.classId = _selectedClassId;
    state.classLevel = _levelInfo.level;
    state.isShowMotion = true;
    state.onClickItem = &ClassView::OnClickPerk;
    co_await containerPerk->SetupAsync(std::move(state), std::move(token));
}

// The position in the list is not needed; id and rank are enough to show the item.
void ClassView::OnClickItem(int32_t, Id id, int32_t rank) {
    ItemInformationUtils::ShowItem(id, rank);
}

// Perks are looked up by main id alone, so position and rank are ignored.
void ClassView::OnClickPerk(int32_t, Id id, int32_t) {
    ItemInformationUtils::ShowPerk(id.MainId());
}

// Claims the tooltip for the tapped claw first. An error means no new info is opened; otherwise
// the info is set up in a detached task.
void ClassView::OnClickClawElement(int32_t clawId, ClawElement* clawElement) {
    const auto owner = GlobalTooltipController::SetTooltipProcessor(clawElement);
    if (owner.IsErr()) {
        // The open slot tapped again: the layer closes it, which ends in HideInfo.
        GlobalTooltipController::HideTooltip();
        return;
    }
    platform::LogFailures(ShowClawInfoAsync(clawId, clawElement, GetDestroyCancellationToken())).Forget();
}

platform::Task<> ClassView::ShowClawInfoAsync(int32_t clawId, ClawElement* clawElement,
                                              platform::CancellationToken token) {
    // The claw may be null or already destroyed, and its rectangle is needed below.
    if (!containerClawInfo || !platform::IsAlive(clawElement)) co_return;
    ContainerClawInfo::State state;
    state.clawId = clawId;
    // Copies where the claw sits and how large it is, so the info can be placed by it. A claw
    // without content leaves these fields at their defaults.
    if (platform::RectTransform* content = clawElement->content) {
        state.position = content->position();
        state.pivot = content->pivot();
        state.sizeDelta = content->sizeDelta();
    }
    co_await containerClawInfo->SetupAsync(state, std::move(token));
    // Shown after its setup has finished, so it does not appear with the previous claw's content.
    containerClawInfo->Show();
}

// Used both when the view is set up and when the claw container asks for the info to close.
// Clearing the processor gives up the claim made in OnClickClawElement, so a later tap on the same
// claw opens the info again.
void ClassView::HideInfo() {
    if (containerClawInfo) containerClawInfo->Hide();
    GlobalTooltipController::ClearProcessor();
}

// Nothing here waits for the popup to close; the class's level-up is cleared as soon as the call
// that opens it returns.
void ClassView::OnClickHeroProgression(int32_t classId) {
    ClassOperations::ShowProgressionPopup(classId, GetDestroyCancellationToken());
    Classes::ClearClassLevelUp(classId);
}

void ClassView::OnClickSelect() {
    // The shown class is always an unlocked one; nothing to tell the player.
    (void)Classes::SelectClass(_selectedClassId);
}

// Asks the main menu to show its Money part alone while this view is open. Without an installed
// main menu there is nothing to do.
platform::Task<> ClassView::ShowAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    if (::Game::MainMenu::IsInstalled())
        co_await ::Game::MainMenu::Get().ShowAsync(MainMenuFlags::Money, linked.Token());
}

// The notis part is the only one with hiding work here; without it the task ends at once.
platform::Task<> ClassView::HideAsync(platform::CancellationToken token) {
    if (containerNotis) co_await containerNotis->HideAsync(std::move(token));
}

// Brings back the whole main menu and switches to Equipment. The two calls are started separately,
// so neither waits for the other and a failure in one is logged without holding back the other.
void ClassView::OnClickBack() {
    auto token = GetDestroyCancellationToken();
    // The token is captured by value, so the lambda does not reach back into this view.
    platform::StartLoggingFailures(
        [token] { return ::Game::MainMenu::Get().ShowAsync(MainMenuFlags::All, token); });
    platform::StartLoggingFailures(
        [] { return ::Game::MainMenu::Get().SwitchViewAsync(MainMenuFooterType::Equipment, {}); });
}

// Copies settings and widget pointers, not the shown class or its level; the copy gets those from
// its own SetupAsync.
std::shared_ptr<platform::Component> ClassView::Clone() const {
    auto copy = std::make_shared<ClassView>();
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    copy->canvasGroup = canvasGroup;
    copy->containerItem = containerItem;
    copy->containerPerk = containerPerk;
    copy->containerHeroInfo = containerHeroInfo;
    copy->containerClawInfo = containerClawInfo;
    copy->containerClaw = containerClaw;
    copy->containerAvailable = containerAvailable;
    copy->containerNotis = containerNotis;
    copy->classToggles = classToggles;
    copy->btnBack = btnBack;
    copy->btnSelect = btnSelect;
    return copy;
}

// Each widget pointer copied in Clone has its counterpart here. A new widget field needs a line in
// both, or the copy would go on driving the original's part.
void ClassView::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    containerItem = map.MapComponent(containerItem);
    containerPerk = map.MapComponent(containerPerk);
    containerHeroInfo = map.MapComponent(containerHeroInfo);
    containerClawInfo = map.MapComponent(containerClawInfo);
    containerClaw = map.MapComponent(containerClaw);
    containerAvailable = map.MapComponent(containerAvailable);
    containerNotis = map.MapComponent(containerNotis);
    // Bound by reference, so the entries of the list are replaced in place and keep the order that
    // decides their tab type.
    for (auto*& toggle : classToggles) toggle = map.MapComponent(toggle);
    btnBack = map.MapComponent(btnBack);
    btnSelect = map.MapComponent(btnSelect);
}

}  // namespace Game::MetaUI::Home
