/*
 * Runs the storage popup: a filter bar narrows a list of resources by kind, and a grid is rebuilt
 * from what remains. Setup keeps the popup state and fills the grid with everything in it. A
 * filter tap or a refresh later picks entries from that kept state and sends them through one
 * shared list routine. The grid turns resources into cell states and reads the new marks through a
 * pointer to a map it does not own. Cell taps leave through StorageOperations. Filter callbacks
 * take effect only once ShowAsync has run after the latest setup, which an open flag tracks.
 */
#include "meta_ui/shop/caches/storage_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/caches/storage_operations.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "meta_ui/shop/tabs/tab_parts.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"

namespace Game::MetaUI::Shop {
namespace {

using Rewards = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using ::Game::Widgets::EconomyElementStatePtr;

using TabParts::ShowPart;

}  // namespace

// ---- the filter bar ----

std::shared_ptr<platform::Component> StorageToggle::Clone() const {
    auto copy = std::make_shared<StorageToggle>();
    copy->toggle = toggle;
    copy->selectionObject = selectionObject;
    return copy;
}

void StorageToggleControl::SetupUIWithType(StorageToggleType value) {
    // A chosen kind means the list is no longer complete, so the all-kinds label is dimmed. The
    // label may be absent or already destroyed, hence the check.
    if (platform::IsAlive(textTitleAll)) textTitleAll->SetColor(disabledColor);
    GenericToggleControl::SetupUIWithType(value);
}

void StorageToggleControl::SetupUIAll() {
    if (platform::IsAlive(textTitleAll)) textTitleAll->SetColor(selectionColor);
    GenericToggleControl::SetupUIAll();
}

std::shared_ptr<platform::Component> StorageToggleControl::Clone() const {
    auto copy = std::make_shared<StorageToggleControl>();
    // The copied pointers, those inside elements included, still name the source's components
    // until RemapReferences turns them to the copy's own.
    copy->group = group;
    copy->toggleAll = toggleAll;
    copy->elements = elements;
    copy->textTitleAll = textTitleAll;
    copy->selectionColor = selectionColor;
    copy->disabledColor = disabledColor;
    return copy;
}

void StorageToggleControl::RemapReferences(const platform::CloneMap& map) {
    group = map.MapComponent(group);
    toggleAll = map.MapComponent(toggleAll);
    // The loop binds by reference so that the mapped pointer is written back into the vector.
    for (auto*& element : elements) element = map.MapComponent(element);
    textTitleAll = map.MapComponent(textTitleAll);
}

// ---- a cell ----

StorageEconomyElement::State::State(int32_t index, Resource resource, OnClickCallback onClick, bool hasNoti_)
    : EconomyElementState(index, std::move(resource), std::move(onClick), [] { Rewards::HideInfo(); }),
      hasNoti(hasNoti_) {}

platform::Task<> StorageEconomyElement::SetupAsync(EconomyElementStatePtr state,
                                                   platform::CancellationToken token) {
    // The cast gives null for a null state or one of another class, and the mark then stays off.
    // It must come before state is moved into the base setup below.
    const auto* own = dynamic_cast<const State*>(state.get());
    ActiveNoti(own && own->hasNoti);
    co_await EconomyElement::SetupAsync(std::move(state), std::move(token));
}

void StorageEconomyElement::OnClick() {
    EconomyElement::OnClick();
    // Switches off this cell's mark object only. The cell state and the marks map are not written
    // here, so a rebuilt grid takes its marks from the map again.
    ActiveNoti(false);
}

void StorageEconomyElement::ActiveNoti(bool active) {
    ShowPart(noti, active);
}

std::shared_ptr<platform::Component> StorageEconomyElement::Clone() const {
    auto copy = std::make_shared<StorageEconomyElement>();
    copy->settings = settings;
    copy->noti = noti;
    return copy;
}

void StorageEconomyElement::RemapReferences(const platform::CloneMap& map) {
    EconomyElement::RemapReferences(map);
    // The base call remaps only what the base holds, so this class's own reference has to be
    // mapped here.
    noti = map.Map(noti);
}

// ---- the grid ----

ContainerStorageEconomyState::ContainerStorageEconomyState(bool isShowMotion, std::vector<Resource> resources,
                                                           CacheMarks* marks, OnChooseResource onChoose)
    : ContainerEconomyState(isShowMotion, std::move(resources), std::move(onChoose), {}),
      newAddedCaches(marks) {}

platform::Task<> ContainerStorageEconomy::SetupAsync(ContainerStorageEconomyState state,
                                                     platform::CancellationToken token) {
    // Converting to the base state below drops the marks pointer, so it is kept in the member
    // first, where ReloadResourcesState finds it.
    _marks = state.newAddedCaches;
    ::Game::Widgets::ContainerEconomyState base = std::move(state);
    co_await ContainerEconomy::SetupAsync(std::move(base), token);
}

void ContainerStorageEconomy::ReloadResourcesState(const State& state) {
    // The states go into a new vector that replaces the old one at the end, so a holder of the old
    // vector does not see it change midway.
    auto states = std::make_shared<std::vector<EconomyElementStatePtr>>();
    const auto click =
        ::Game::Widgets::EconomyElementState::OnClickCallback::Bind(this, &ContainerEconomy::OnClickResource);
    for (size_t i = 0; i < state.Resources.size(); ++i) {
        const Resource& resource = state.Resources[i];
        bool hasNoti = false;
        // The id is read as a cache type only for caches. Using find instead of the index operator
        // keeps a lookup from adding entries to the inventory's map; a missing kind and one stored
        // as false both give no mark.
        if (resource.type == ResourceType::Cache && _marks) {
            const auto it = _marks->find(static_cast<RetentionLayer::CacheType>(resource.id.MainId()));
            hasNoti = it != _marks->end() && it->second;
        }
        // The index is the position in the list as shown, not in the full storage. A cache listed
        // third has index 2, but index 0 once the filter leaves only caches.
        states->push_back(std::make_shared<const StorageEconomyElement::State>(static_cast<int32_t>(i),
                                                                               resource, click, hasNoti));
    }
    _elementStates = std::move(states);
}

std::shared_ptr<platform::Component> ContainerStorageEconomy::Clone() const {
    auto copy = std::make_shared<ContainerStorageEconomy>();
    // The marks pointer is not copied, so a clone shows no marks until its own SetupAsync supplies
    // them.
    copy->settings = settings;
    return copy;
}

// ---- the popup ----

platform::Task<Quendar::Core::Result<>> StoragePopup::InitializeAsync(platform::CancellationToken token) {
    if (btnClose) Quendar::Core::Utils::UIUtils::Inject(*btnClose, this, [this] { Close(); });
    std::vector<platform::Task<>> inits;
    if (containerEconomy)
        inits.push_back(::Game::Widgets::UIOperations::DropResult(containerEconomy->InitializeAsync(token)));
    if (storageToggleControl)
        inits.push_back(
            ::Game::Widgets::UIOperations::DropResult(storageToggleControl->InitializeAsync(token)));
    // Both parts initialize side by side and must finish before the base popup does. The returned
    // result is the base popup's.
    co_await platform::WhenAll(std::move(inits));
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> StoragePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                          platform::CancellationToken token) {
    auto own = PopupStateOf<State>(state);
    // Filter callbacks are ignored from here until ShowAsync, so a toggle reported while the bar
    // is being set up cannot start a second list setup.
    _isOpen = false;
    if (popupTweening) popupTweening->Setup();
    _popupState = std::move(own);
    // Setup always lists all kinds, so a later refresh must not bring back an old filter.
    _toggleType = StorageToggleType::None;
    ShowPart(goEmpty, _popupState->Resources.empty());
    // Setup stops when the caller cancels or when the popup is destroyed, whichever comes first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (storageToggleControl) {
        StorageToggleControl::State filters{[this] { ToggleAllCallback(); },
                                            [this](StorageToggleType type) { ToggleTypeCallback(type); }};
        co_await storageToggleControl->SetupAsync(std::move(filters), linked.Token());
    }
    if (containerEconomy) {
        ContainerStorageEconomyState list(true, _popupState->Resources, _popupState->newAddedCaches,
                                          &StorageOperations::OnClickResource);
        co_await containerEconomy->SetupAsync(std::move(list), linked.Token());
    }
}

platform::Task<> StoragePopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                            platform::CancellationToken) {
    // The new state replaces the old one first, because both paths below list from it. None has
    // its own path since the filtered setup rejects it.
    _popupState = PopupStateOf<State>(state);
    if (_toggleType == StorageToggleType::None) return SetupAllEconomyAsync();
    return SetupFilteredEconomyAsync(_toggleType);
}

platform::Task<> StoragePopup::SetupListAsync(std::vector<Resource> resources) {
    ShowPart(goEmpty, resources.empty());
    if (!containerEconomy) return platform::CompletedTask();
    // The new list renumbers its entries, so a pick kept from the old one could point at a
    // different resource.
    containerEconomy->ClearSelectedResource(false);
    return containerEconomy->SetupAsync(
        ContainerStorageEconomyState(true, std::move(resources),
                                     _popupState ? _popupState->newAddedCaches : nullptr,
                                     &StorageOperations::OnClickResource),
        GetDestroyCancellationToken());
}

platform::Task<> StoragePopup::SetupAllEconomyAsync() {
    // There is no open check here, unlike in the filtered setup, so a refresh can relist
    // everything before the popup is shown.
    _toggleType = StorageToggleType::None;
    if (platform::IsAlive(textTitlePopup)) textTitlePopup->SetText(kAllTitle);
    return SetupListAsync(_popupState ? _popupState->Resources : std::vector<Resource>{});
}

platform::Task<> StoragePopup::SetupFilteredEconomyAsync(StorageToggleType toggleType) {
    // This comes before the kind is checked, so even None completes quietly while the popup is not
    // open.
    if (!_isOpen) return platform::CompletedTask();
    const char* title = nullptr;
    ResourceType kept = ResourceType::Cache;
    // Toggle kinds and resource kinds differ in name: EquipmentMaterial keeps Progression entries.
    // From a list of Progression, Gacha and Cache, the Materials filter leaves just the first.
    switch (toggleType) {
        case StorageToggleType::Cache:
            title = "Usables";
            kept = ResourceType::Cache;
            break;
        case StorageToggleType::EquipmentMaterial:
            title = "Materials";
            kept = ResourceType::Progression;
            break;
        case StorageToggleType::Gacha:
            title = "Currency";
            kept = ResourceType::Gacha;
            break;
        // None ends up here. This method is not a coroutine, so the exception leaves at the call
        // itself and not through the returned task.
        default:
            platform::Throw(
                platform::ExceptionKind::ArgumentOutOfRange,
                "Specified argument was out of the range of valid values. (Parameter 'toggleType')");
    }
    // Stored only after the switch has accepted the kind, so a rejected value leaves filter and
    // title as they were.
    _toggleType = toggleType;
    if (platform::IsAlive(textTitlePopup)) textTitlePopup->SetText(title);
    std::vector<Resource> filtered;
    if (_popupState)
        for (const auto& resource : _popupState->Resources)
            if (resource.type == kept) filtered.push_back(resource);
    return SetupListAsync(std::move(filtered));
}

void StoragePopup::ToggleTypeCallback(StorageToggleType type) {
    platform::StartLoggingFailures([this, type] { return SetupFilteredEconomyAsync(type); });
}

void StoragePopup::ToggleAllCallback() {
    // SetupAllEconomyAsync does not check the open flag, so the check is made here.
    if (!_isOpen) return;
    platform::StartLoggingFailures([this] { return SetupAllEconomyAsync(); });
}

void StoragePopup::DeselectSelectedResource() {
    if (containerEconomy) containerEconomy->ClearSelectedResource(false);
}

platform::Task<> StoragePopup::ShowAsync(platform::CancellationToken token) {
    // Set before the animation, so filters already respond while the popup is moving in.
    _isOpen = true;
    if (popupTweening) co_await popupTweening->Show(token);
}

platform::Task<> StoragePopup::HideAsync(platform::CancellationToken token) {
    // The close callback is optional and runs before the hide animation starts, not after it.
    if (_popupState && _popupState->onClosePopup) _popupState->onClosePopup();
    if (containerEconomy) containerEconomy->Hide();
    if (popupTweening) co_await popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

std::shared_ptr<platform::Component> StoragePopup::Clone() const {
    auto copy = std::make_shared<StoragePopup>();
    // Only scene references are copied. Open flag, state and filter start at their defaults, so a
    // clone needs its own SetupAsync.
    copy->popupTweening = popupTweening;
    copy->containerEconomy = containerEconomy;
    copy->goEmpty = goEmpty;
    copy->storageToggleControl = storageToggleControl;
    copy->textTitlePopup = textTitlePopup;
    copy->btnClose = btnClose;
    return copy;
}

void StoragePopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    containerEconomy = map.MapComponent(containerEconomy);
    goEmpty = map.Map(goEmpty);
    storageToggleControl = map.MapComponent(storageToggleControl);
    textTitlePopup = map.MapComponent(textTitlePopup);
    btnClose = map.MapComponent(btnClose);
}

// ---- the operations ----

}  // namespace Game::MetaUI::Shop
