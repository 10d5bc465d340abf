/*
 * Turns equipment actions into calls on the equipment API and then brings the screens up to date.
 * Operations opens the views and the item popup, handing them one of two shared controllers, and
 * the screens call back into that controller. A controller method changes the data first, shows a
 * toast and stops if the API refuses, and otherwise refreshes or replaces what is on screen.
 * GetEquipmentDialog works out the texts and stat rows for a step to the next rarity, which the
 * ascend result popup displays. Views and popups are reached through ports, so an implementation
 * has to be installed before these methods run.
 */
#include "meta/equipment/equipment_operations.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_ascend_condition_config.h"
#include "config/tables/meta/equipment_config.h"
#include "kit/localization/localize_utility.h"
#include "meta/economy/inventories_api.h"
#include "meta/rewards/resource_operations.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Progressions::Equipments {
namespace {

using GameSystem::IPopupController;
using GameSystem::IViewController;
using GameSystem::PopupIndex;
using GameSystem::Port;
using GameSystem::ViewIndex;
using Kit = Game::LocalizeUtility;

// A missing message is shown as an empty toast rather than skipped, so callers can pass a failed
// result's Message straight through.
void Toast(const std::optional<std::string>& message) {
    ToastNotification::Show({message.value_or(std::string()), 0.5f, ToastStyle::Box});
}

IPopupController& Popups() {
    return Port<IPopupController>::Get();
}

IViewController& Views() {
    return Port<IViewController>::Get();
}

// Unpacks name, description and stats in tuple order. The three-argument constructor chosen here
// leaves the show mode at Immediate.
ContainerAscendDialog::State DialogState(const Operations::Dialog& dialog) {
    return {std::get<0>(dialog), std::get<1>(dialog), std::get<2>(dialog)};
}

// Checks the inventory before asking for the view, so a guid that is not owned ends in a toast and
// no refresh. When the loaded view is not an IEquipmentView the cast gives null and the refresh is
// skipped silently.
platform::Task<> UpdateEquipmentView(int32_t guid, platform::CancellationToken token) {
    if (API::IndexInInventory(guid) == -1) {
        Toast(std::string("No equipment found"));
        co_return;
    }
    auto view = co_await Views().GetViewAsync(ViewIndex::Equipment, true, token);
    if (auto equipment = std::dynamic_pointer_cast<EquipmentView::IEquipmentView>(view))
        equipment->UpdateData();
}

}  // namespace

// ---- ascend dialog record ----

namespace ContainerAscendDialog {

// The first pair wins: adding Attack 10 to 12.5 and then Attack 99 to 99 returns false the second
// time and leaves 10 to 12.5 in place.
bool StatList::Add(StatType type, float now, float next) {
    if (Find(type)) return false;
    entries_.emplace_back(type, std::make_pair(now, next));
    return true;
}

// A linear scan, which keeps insertion order without a second index. The returned pointer refers
// into the vector, so a later Add may invalidate it.
const std::pair<float, float>* StatList::Find(StatType type) const {
    for (const Entry& entry : entries_)
        if (entry.first == type) return &entry.second;
    return nullptr;
}

// The other two constructors delegate here, so the conversion from stat types to named rows exists
// once. Rows follow the list's order, with first as the present value and second as the value
// after ascending.
State::State(std::string name, std::string description, DialogShowMode mode, const StatList& stats)
    : EquipmentName(std::move(name)), Description(std::move(description)), ShowMode(mode) {
    Stats.reserve(stats.size());
    for (const auto& [type, values] : stats)
        Stats.emplace_back(std::string(platform::EnumName(type)), values.first, values.second);
}

State::State(std::string name, std::string description, DialogShowMode mode)
    : State(std::move(name), std::move(description), mode, StatList{}) {}

State::State(std::string name, std::string description, const StatList& stats)
    : State(std::move(name), std::move(description), DialogShowMode::Immediate, stats) {}

}  // namespace ContainerAscendDialog

// ---- Operations ----

const std::shared_ptr<SelectionController>& Operations::GetSelectionController() {
    // Created on the first call and shared afterwards. It must be owned by a shared_ptr because
    // the refresh after an upgrade calls shared_from_this. Popup states compare controllers by
    // address, so using one instance lets states for the same item and flags compare equal.
    static const auto controller = std::make_shared<SelectionController>();
    return controller;
}

const std::shared_ptr<AscendController>& Operations::GetAscendController() {
    // Shared for the same reasons: the result popup's close callback holds a shared_ptr to it, and
    // view states compare it by address.
    static const auto controller = std::make_shared<AscendController>();
    return controller;
}

platform::Task<> Operations::ShowEquipmentViewAsync(platform::CancellationToken token) {
    // Runs before the switch is requested, the same order RefreshWithAscendAsync uses.
    API::LoadGuidSufficientAscend();
    return Views().SwitchViewAsync(ViewIndex::Equipment,
                                   std::make_shared<EquipmentView::State>(GetAscendController()), token);
}

// The caller gets no task to await, so a failure of the switch is logged instead of reaching it.
// With no token to pass on, the switch gets a default one.
void Operations::ShowAscendEquipmentView() {
    platform::StartLoggingFailures([] {
        return Views().SwitchViewAsync(ViewIndex::AscendEquipment,
                                       std::make_shared<AscendEquipmentView::State>(GetAscendController()),
                                       {});
    });
}

// Picks the popup's buttons from where the item stands: not held gives Equip (1), held at the
// slot's maximum gives MaxLevel (2 | 32 = 34), and held below it gives Equipped (2 | 4 = 6).
platform::Task<> Operations::ShowEquipmentInfo(int32_t guid, platform::CancellationToken token) {
    if (API::IndexInInventory(guid) == -1) {
        Toast(std::string("Equipment not found!"));
        return platform::CompletedTask();
    }
    const auto item = API::GetEquipment(guid);
    const int32_t slot = item.GetSlotEquipment();
    const auto& data = *API::GetData();
    // The range tests must come first: they stop a negative slot from being cast to a huge index.
    // Comparing guids means an item of the same type as the equipped one still counts as not held.
    const bool held = slot >= 0 && slot < kSlotCount && data.slots[static_cast<size_t>(slot)].guid == guid;
    std::shared_ptr<SelectionEquipmentPopup::State> state;
    if (!held) {
        state = SelectionEquipmentPopup::State::Equip(item, GetSelectionController());
    } else if (API::IsMaxSlotLevel(slot)) {
        state = SelectionEquipmentPopup::State::MaxLevel(item, GetSelectionController());
    } else {
        state = SelectionEquipmentPopup::State::Equipped(item, GetSelectionController());
    }
    return Popups().ShowPopupAsync(PopupIndex::SelectionEquipment, state, token);
}

// The item is captured by value because the detached work may outlive the caller's reference.
void Operations::ShowEquipmentInfoPreview(const EquipmentModel& item) {
    platform::StartLoggingFailures([item] {
        return Popups().ShowPopupAsync(
            PopupIndex::SelectionEquipment,
            SelectionEquipmentPopup::State::Preview(item, GetSelectionController()), {});
    });
}

// The length check runs before anything is detached, so a bad id throws to the caller instead of
// ending up in the log. An id of 5 and 3 becomes config 5 with rarity 3, Epic. The guid is -1, the
// value that stands for no inventory item.
void Operations::ShowEquipmentInfoPreview(const Resource& resource) {
    const auto ints = resource.id.Ints();
    if (ints.size() < 2)
        platform::Throw(
            platform::ExceptionKind::Argument,
            "An equipment preview needs an id of config id and rarity, not " + resource.id.ToString());
    ShowEquipmentInfoPreview(EquipmentModel(-1, ints[0], static_cast<EquipmentRarity>(ints[1])));
}

// Compares the item with a copy of itself at the next rarity, so pass it as it was before
// ascending. The name is filled in first: without a conditions table or a row for the rarity, the
// result still carries it, with no description and no stats. For item 103 at Common, the Attack
// row reads 20 to 23.
Operations::Dialog Operations::GetEquipmentDialog(const EquipmentModel& item) {
    Dialog dialog{Localize::GetEquipmentName(item.configId), std::string(), {}};
    const auto conditions = Config::Loader::Equipments::EquipmentAscendConditionConfig();
    if (!conditions) return dialog;
    const auto row = conditions->Get(item.rarity);
    if (!row) return dialog;
    const auto now = item.GetEquipmentStats();
    const auto next = item.WithRarity(row.Value->nextRarity).GetEquipmentStats();
    auto& stats = std::get<2>(dialog);
    // Stats are paired by position, and the loop stops at the shorter list. A position whose types
    // differ is logged and left out, since its two values would not describe the same stat.
    for (size_t i = 0; i < now.size() && i < next.size(); ++i) {
        if (now[i].type != next[i].type) {
            platform::Console::Error("Stat not equal");
            continue;
        }
        stats.Add(now[i].type, now[i].value, next[i].value);
    }
    // Passives are described only when the condition row says this step unlocks one, and they are
    // taken from the list of the rarity being reached, not the current one.
    if (row.Value->unlockSkill) {
        const auto table = Config::Loader::Equipments::EquipmentConfig();
        const Config::EquipmentRecord* found = nullptr;
        if (table) {
            const auto equipment = table->Get(item.configId);
            if (equipment) found = equipment.Value;
        }
        if (found) {
            const Config::EquipmentRecord& e = *found;
            const std::vector<int32_t>* skills = nullptr;
            // Rarities without a case here leave skills null, so the description stays empty.
            switch (row.Value->nextRarity) {
                case EquipmentRarity::Common:
                    skills = &e.commonPassives;
                    break;
                case EquipmentRarity::Uncommon:
                    skills = &e.uncommonPassives;
                    break;
                case EquipmentRarity::Rare:
                    skills = &e.rarePassives;
                    break;
                case EquipmentRarity::Epic:
                    skills = &e.epicPassives;
                    break;
                case EquipmentRarity::Legendary:
                    skills = &e.legendaryPassives;
                    break;
                default:
                    break;
            }
            if (skills)
                for (const int32_t skill : *skills)
                    std::get<1>(dialog) +=
                        "<#40810D>New Passive</color>: " + Localize::GetEquipmentSkillDescription(skill) +
                        "\n\n";
        }
    }
    return dialog;
}

// The lambda selects the Resource overload, so an id that is too short throws out of the link to
// whoever called it.
void Operations::InstallLinks() {
    Economy::GResources::Operations::ResourceOperations::Links::showEquipmentPreview =
        [](const Resource& resource) { ShowEquipmentInfoPreview(resource); };
}

// Id 103 gives the key equipment_103_name.
std::string Operations::Localize::GetEquipmentName(int32_t equipmentId) {
    return Kit::GetLocalizeString(Kit::EQUIPMENT, "equipment_" + std::to_string(equipmentId) + "_name");
}

std::string Operations::Localize::GetEquipmentDescription(int32_t equipmentId) {
    return Kit::GetLocalizeString(Kit::EQUIPMENT, "equipment_" + std::to_string(equipmentId) + "_des");
}

std::string Operations::Localize::GetEquipmentSkillDescription(int32_t skillId) {
    return Kit::GetLocalizeString(Kit::EQUIPMENT, "equipment_skill_" + std::to_string(skillId) + "_des");
}

// Builds the key from the enum's declared name in lower case, so Weapon gives
// pro_enhance_weapon_name; renaming an enumerator therefore changes the key. The text comes from
// the retention UI table, unlike the other lookups here.
std::string Operations::Localize::GetEquipmentType(EquipmentType equipmentType) {
    std::string name(platform::EnumName(equipmentType));
    // Taking unsigned char matters, because tolower is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return Kit::GetLocalizeString(Kit::RETENTION_UI, "pro_enhance_" + name + "_name");
}

// ---- SelectionController ----

Result<std::pair<Resource, Resource>> SelectionController::GetCosts(int32_t slotIndex) {
    return API::GetUpgradeCost(slotIndex);
}

int32_t SelectionController::GetCurrentAmountWithCost(ResourceType resourceType, const Id& id) {
    return Economy::Inventories::API::GetResource(resourceType, id);
}

LockState SelectionController::GetLockState(int32_t guid) {
    return API::GetLockState(guid);
}

// The API call is evaluated as an argument, so the equip has already succeeded or failed before
// the refresh starts. UnequipAsync works the same way.
platform::Task<> SelectionController::EquipAsync(int32_t slotIndex, int32_t guid,
                                                 platform::CancellationToken token) {
    return BackToEquipmentViewAsync(guid, token, API::Equip(slotIndex, guid));
}

platform::Task<> SelectionController::UnequipAsync(int32_t slotIndex, int32_t guid,
                                                   platform::CancellationToken token) {
    return BackToEquipmentViewAsync(guid, token, API::Unequip(slotIndex, guid));
}

platform::Task<> SelectionController::BackToEquipmentViewAsync(int32_t guid,
                                                               platform::CancellationToken token,
                                                               Result<> result) {
    // On failure the popup stays open and the view is left alone, so the player can choose again.
    if (result.IsErr()) {
        Toast(result.Message);
        co_return;
    }
    // The refresh and the hiding of the popup are started together, and the task completes when
    // both have.
    co_await platform::WhenAll(UpdateEquipmentView(guid, token),
                               Popups().HidePopupAsync(PopupIndex::SelectionEquipment, token));
}

platform::Task<> SelectionController::UpgradeAsync(int32_t slotIndex, int32_t guid,
                                                   platform::CancellationToken token) {
    const auto result = API::Upgrade(slotIndex, guid);
    if (result.IsErr()) {
        Toast(result.Message);
        co_return;
    }
    // Read after the upgrade, so that the popup's choice between Equipped and MaxLevel reflects
    // the new level.
    const auto item = API::GetEquipment(guid);
    co_await platform::WhenAll(RefreshPopupWithUpgrageAsync(item, token), RefreshViewWithUpgradeAsync(token));
}

// Shows the same popup again with a new state instead of editing the open one. The maximum is
// asked of the item here, while ShowEquipmentInfo asks it of the slot.
platform::Task<> SelectionController::RefreshPopupWithUpgrageAsync(EquipmentModel item,
                                                                   platform::CancellationToken token) {
    auto self = shared_from_this();
    auto state = item.IsMaxLevelOnSlotSameType() ? SelectionEquipmentPopup::State::MaxLevel(item, self)
                                                 : SelectionEquipmentPopup::State::Equipped(item, self);
    return Popups().ShowPopupAsync(PopupIndex::SelectionEquipment, state, token);
}

// Refreshes the slot row only, which is less work than the UpdateData used after equipping.
platform::Task<> SelectionController::RefreshViewWithUpgradeAsync(platform::CancellationToken token) {
    auto view = co_await Views().GetViewAsync(ViewIndex::Equipment, true, token);
    if (auto equipment = std::dynamic_pointer_cast<EquipmentView::IEquipmentView>(view))
        equipment->UpdateSlot();
}

platform::Task<> SelectionController::ToggleLockAsync(int32_t guid, platform::CancellationToken token) {
    const auto result = API::SwapLockState(guid);
    if (result.IsErr()) {
        Toast(result.Message);
        co_return;
    }
    // The open popup is told the state the swap returned, so it is neither shown again nor made to
    // query the lock.
    auto popup = co_await Popups().GetPopupAsync(PopupIndex::SelectionEquipment, token);
    if (auto selection = std::dynamic_pointer_cast<SelectionEquipmentPopup::ISelectionEquipmentPopup>(popup))
        selection->UpdateLockState(result.Value);
}

// ---- AscendController ----

platform::Task<> AscendController::AscendAsync(EquipmentModel equipmentModel, std::set<int32_t> materials,
                                               platform::CancellationToken token) {
    // The API is called first, yet the dialog below is built from equipmentModel, this method's
    // own copy, which still has the old rarity. A Common item 103 thus yields an Uncommon result
    // beside a dialog reading Attack 20 to 23. Building the dialog from the result would describe
    // the following step instead.
    const auto result = API::Ascend(equipmentModel.guid, materials);
    if (result.IsErr()) {
        Toast(result.Message);
        return platform::CompletedTask();
    }
    auto self = shared_from_this();
    auto state = std::make_shared<AscendResultPopup::State>(
        result.Value, DialogState(Operations::GetEquipmentDialog(equipmentModel)),
        [self] { return self->RefreshWithAscendAsync(); });
    return Popups().ShowPopupAsync(PopupIndex::AscendResult, state, token);
}

platform::Task<> AscendController::QuickAscendAsync(platform::CancellationToken token) {
    const auto result = API::QuickAscend();
    if (result.IsErr()) {
        Toast(std::string("Cannot ascend"));
        return platform::CompletedTask();
    }
    auto dialog = ContainerAscendDialog::State::Empty();
    // One item gets a dialog, while several share an empty one. The API returns items already
    // ascended, so the rarity is lowered by one to describe the step just taken: a result at 3 is
    // looked up at 2. This relies on each ascension moving the rarity by one enum value.
    if (result.Value.size() == 1) {
        const auto& one = result.Value.front();
        dialog = DialogState(Operations::GetEquipmentDialog(
            one.WithRarity(static_cast<EquipmentRarity>(static_cast<int32_t>(one.rarity) - 1))));
    }
    auto self = shared_from_this();
    auto state = std::make_shared<AscendResultPopup::State>(
        result.Value, std::move(dialog), [self] { return self->RefreshWithQuickAscendAsync(); });
    return Popups().ShowPopupAsync(PopupIndex::AscendResult, state, token);
}

// Runs when the result popup closes. The ascension has changed the inventory, so the sufficiency
// data is loaded again before the view is switched to with a new state.
platform::Task<> AscendController::RefreshWithAscendAsync() {
    API::LoadGuidSufficientAscend();
    return Views().SwitchViewAsync(ViewIndex::AscendEquipment,
                                   std::make_shared<AscendEquipmentView::State>(shared_from_this()), {});
}

platform::Task<> AscendController::RefreshWithQuickAscendAsync() {
    return RefreshWithAscendAsync();
}

}  // namespace Game::RetentionLayer::Progressions::Equipments
