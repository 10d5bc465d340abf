/*
 * Runs a type filter that is a toggle group and a tooltip at once. Initialize puts the button and
 * panel in their closed look and passes the options to the base container, and InitToggles gives
 * each option its type. The filter button registers the control with the global tooltip layer and
 * opens the panel; Hide is the control's side of closing it. ActiveType, ActiveCurrent and a tap
 * on an option meet in TryOn, which closes the panel, updates the button, switches the tab and
 * calls the callback.
 */
#include "meta_ui/home/main_menu/equipment_toggle_control.h"

#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/ui_utils.h"
#include "meta_ui/home/main_menu/motion_elements.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Game::MetaUI::Home {
namespace {

using Quendar::Core::Utils::GlobalTooltipController;
using Sprites = Quendar::ResourceManagement::ResourcesContext;

void ShowObject(platform::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// The arrow's vertical scale: 1 points up (open), -1 down (closed).
void TurnArrow(platform::RectTransform* arrow, float y) {
    if (!arrow) return;
    // Ends a turn still under way, so that a quick open and close do not leave two tweens pulling
    // at the same scale.
    platform::Tweens::Kill(static_cast<platform::Transform*>(arrow));
    platform::Tweens::ScaleY(arrow, y, EquipmentToggleControl::kArrowTurn)->SetEase(platform::Ease::OutQuad);
}

}  // namespace

// ---- EquipmentToggle

void EquipmentToggle::Init(Quendar::Core::Utils::IToggleGroupAsync<EquipmentType>* group,
                           EquipmentType data) {
    // Read before the base's Init, which may set the flag. Later calls still reach the base but
    // neither load the icons again nor reset the look.
    const bool first = !IsInitialized;
    ButtonToggleAsync::Init(group, data);
    if (!first) return;
    // Init cannot wait for the icons, so they load detached, and destroying the option cancels the
    // load.
    if (isHasToggleIcon) platform::LogFailures(SetupIconAsync(data, GetDestroyCancellationToken())).Forget();
    SetupState(false);
}

platform::Task<> EquipmentToggle::SetupIconAsync(EquipmentType type, platform::CancellationToken token) {
    co_await platform::WhenAll(
        Sprites::SetSpriteAsync(imageIconOn, ResourceUtils::GetIconEquipmentDropdownAddress(type, true),
                                token),
        Sprites::SetSpriteAsync(imageIconOff, ResourceUtils::GetIconEquipmentDropdownAddress(type, false),
                                token));
}

void EquipmentToggle::SetupState(bool isOn) {
    // The highlight follows the state for every option; the on and off icons swap only where the
    // option has icons, and just one of the two is active.
    ShowObject(highlightObject, isOn);
    if (!isHasToggleIcon) return;
    if (imageIconOff) imageIconOff->gameObject().SetActive(!isOn);
    if (imageIconOn) imageIconOn->gameObject().SetActive(isOn);
}

std::shared_ptr<platform::Component> EquipmentToggle::Clone() const {
    auto copy = std::make_shared<EquipmentToggle>();
    copy->highlightObject = highlightObject;
    copy->isHasToggleIcon = isHasToggleIcon;
    copy->imageIconOff = imageIconOff;
    copy->imageIconOn = imageIconOn;
    return copy;
}

void EquipmentToggle::RemapReferences(const platform::CloneMap& map) {
    // isHasToggleIcon is a plain flag, so Clone's copy of it needs no mapping.
    highlightObject = map.Map(highlightObject);
    imageIconOff = map.MapComponent(imageIconOff);
    imageIconOn = map.MapComponent(imageIconOn);
}

// ---- EquipmentToggleControl

EquipmentType EquipmentToggleControl::ToToggleType(int index) {
    // The last option stands for every type.
    return index == static_cast<int>(options.size()) - 1 ? EquipmentType::None
                                                         : static_cast<EquipmentType>(index);
}

// The inverse of ToToggleType. With 5 options, None gives 4 and a type whose value is 2 gives 2,
// so the options have to stand in the order of the enum's values.
int EquipmentToggleControl::ToIndex(EquipmentType type) {
    return type == EquipmentType::None ? static_cast<int>(options.size()) - 1 : static_cast<int>(type);
}

void EquipmentToggleControl::InitToggles() {
    // A null option is skipped but keeps its index, so the types of the options after it do not
    // shift.
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (auto* option = options[static_cast<size_t>(i)]) option->Init(this, ToToggleType(i));
}

void EquipmentToggleControl::Initialize(std::function<void(EquipmentType)> onClickTab) {
    if (isInit()) return;
    // Filled ahead of the base's Initialize, so the container already has its toggles when it
    // starts.
    toggles.assign(options.begin(), options.end());
    ButtonToggleContainer::Initialize(std::move(onClickTab));
    if (btnFilter) Quendar::Core::Utils::UIUtils::Inject(*btnFilter, this, [this] { OnClickFilter(); });
    // The closed look is set directly, with no tween. The all-types label matches `_currentType`,
    // which starts as None.
    if (rectArrow) rectArrow->SetLocalScale({1, -1, 1});
    if (rectOptions) rectOptions->gameObject().SetActive(false);
    if (imageSelectedType) imageSelectedType->gameObject().SetActive(false);
    ShowObject(selectedAll, true);
}

bool EquipmentToggleControl::IsOpen() const {
    return rectOptions && rectOptions->gameObject().activeSelf();
}

void EquipmentToggleControl::OnClickFilter() {
    // The tooltip layer's refusal is what makes the button a toggle; the control keeps no open
    // flag of its own. Registering comes first, so a refused call leaves the panel and arrow
    // untouched here.
    if (GlobalTooltipController::SetTooltipProcessor(this).IsErr()) {
        // Already the open panel: the button closes it.
        GlobalTooltipController::HideTooltip();
        return;
    }
    if (rectOptions) rectOptions->gameObject().SetActive(true);
    if (canvasGroup) {
        // A fade left from an earlier opening is ended and the alpha set to 0, so each opening
        // fades in from the start.
        platform::Tweens::Kill(canvasGroup);
        canvasGroup->SetAlpha(0);
        platform::Tweens::Fade(canvasGroup, 1, kPanelFade);
    }
    TurnArrow(rectArrow, 1);
}

// Changes the widgets only. To close the panel from code, go through
// GlobalTooltipController::HideTooltip: calling this directly would leave the control registered,
// and the next press of the button would be refused instead of opening the panel.
void EquipmentToggleControl::Hide() {
    TurnArrow(rectArrow, -1);
    if (rectOptions) rectOptions->gameObject().SetActive(false);
}

platform::Task<> EquipmentToggleControl::TryOn(EquipmentType flag, platform::CancellationToken) {
    // Stored first and reported last, so a callback that asks currentType() gets the new type and
    // finds the panel closed and the button updated.
    _currentType = flag;
    GlobalTooltipController::HideTooltip();
    if (flag == EquipmentType::None)
        SetupUIAll();
    else
        SetupUIWithType(flag);
    SetTab(flag);
    // There is no check against the earlier choice, so choosing the same type again reports it
    // again.
    if (_onTab) _onTab(flag);
    co_return;
}

void EquipmentToggleControl::ActiveType(EquipmentType equipmentType) {
    _currentType = equipmentType;
    // The task is detached, so an exception from the callback ends up in the log and not with the
    // caller.
    platform::LogFailures(TryOn(equipmentType, GetDestroyCancellationToken())).Forget();
}

void EquipmentToggleControl::ActiveCurrent() {
    // Repeats the last choice, callback included; before any choice that is None, the every-type
    // option.
    platform::LogFailures(TryOn(_currentType, GetDestroyCancellationToken())).Forget();
}

void EquipmentToggleControl::SetupUIAll() {
    if (imageSelectedType) imageSelectedType->gameObject().SetActive(false);
    ShowObject(selectedAll, true);
}

void EquipmentToggleControl::SetupUIWithType(EquipmentType value) {
    // The label goes at once, but the icon appears only when its sprite has loaded, so coming from
    // all types the button can be without both for a moment.
    ShowObject(selectedAll, false);
    platform::LogFailures(SetupIconAsync(value, GetDestroyCancellationToken())).Forget();
}

platform::Task<> EquipmentToggleControl::SetupIconAsync(EquipmentType equipmentType,
                                                        platform::CancellationToken token) {
    if (!imageSelectedType) co_return;
    co_await Sprites::SetSpriteAsync(
        imageSelectedType, ResourceUtils::GetIconEquipmentDropdownAddress(equipmentType, true), token);
    // Switched on after the load, so a hidden image does not reappear with the sprite of an
    // earlier choice.
    imageSelectedType->gameObject().SetActive(true);
}

std::shared_ptr<platform::Component> EquipmentToggleControl::Clone() const {
    auto copy = std::make_shared<EquipmentToggleControl>();
    // The chosen type and the toggles list are not carried over: a copy starts at None and needs
    // an Initialize of its own.
    copy->fill = fill;
    copy->canvasGroup = canvasGroup;
    copy->options = options;
    copy->rectOptions = rectOptions;
    copy->selectedAll = selectedAll;
    copy->imageSelectedType = imageSelectedType;
    copy->btnFilter = btnFilter;
    copy->rectArrow = rectArrow;
    return copy;
}

void EquipmentToggleControl::RemapReferences(const platform::CloneMap& map) {
    fill = MapRect(map, fill);
    canvasGroup = map.MapComponent(canvasGroup);
    // Replaced in place, which keeps the number and order of the options and with them the type
    // each index stands for.
    for (auto*& option : options) option = map.MapComponent(option);
    rectOptions = MapRect(map, rectOptions);
    selectedAll = map.Map(selectedAll);
    imageSelectedType = map.MapComponent(imageSelectedType);
    btnFilter = map.MapComponent(btnFilter);
    rectArrow = MapRect(map, rectArrow);
}

}  // namespace Game::MetaUI::Home
