/*
 * Shows one equipment slot from a stored state: the worn item's card or an empty frame, a level
 * label and a notification dot. SetupAsync stores the state and switches the child objects to
 * match, and both tap handlers later read the callback from that same state. OnShowEquipment also
 * works from it, so the state must be set before the put-on or take-off animation is requested. A
 * tap on the empty frame reports this element's own rectangle, while a tap on the card reports the
 * card's content rectangle. A cloned slot must have its references remapped before use, because
 * the copy still points at the source's children.
 */
#include "meta_ui/equipment/view/equipment_slot_element.h"

#include <string>
#include <utility>

#include "meta_ui/widgets/equipment_element.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::Frontend::UI::View::Equipments::CharacterInfo {
namespace {

using MetaUI::Widgets::EquipmentElementState;
using RetentionLayer::Progressions::Equipments::EquipmentFlag;

// Turns the card's Task<Result<>> into a plain Task<> that can be detached. The result value is
// dropped here, so what the detached task can still report is a thrown failure.
platform::Task<> StartInitialize(MetaUI::Widgets::EquipmentElement* card, platform::CancellationToken token) {
    (void)co_await card->InitializeAsync(std::move(token));
}

void Show(platform::GameObject* object, bool on) {
    if (platform::IsAlive(object)) object->SetActive(on);
}

}  // namespace

EquipmentSlotElementState::EquipmentSlotElementState(int32_t slotIndex_, int32_t slotLevel_, bool isMaxLevel_,
                                                     bool showNoti_, EquipmentModel equipmentModel_,
                                                     OnEquipmentClicked onEquipmentClicked_)
    : slotIndex(slotIndex_),
      slotLevel(slotLevel_),
      isMaxLevel(isMaxLevel_),
      showNoti(showNoti_),
      equipmentModel(equipmentModel_),
      onEquipmentClicked(std::move(onEquipmentClicked_)) {}

EquipmentSlotElementState EquipmentSlotElementState::Empty(OnEquipmentClicked onEquipmentClicked) {
    return {-1, -1, false, false, EquipmentModel::Empty(), std::move(onEquipmentClicked)};
}

// A state without a callback makes the tap a no-op. For an empty slot the guid sent is the empty
// model's, so the receiver has to work from slotIndex.
void EquipmentSlotElementState::OnSlotClicked(platform::RectTransform* rect) const {
    if (onEquipmentClicked) onEquipmentClicked(slotIndex, equipmentModel.guid, rect);
}

bool operator==(const EquipmentSlotElementState& a, const EquipmentSlotElementState& b) {
    return a.slotIndex == b.slotIndex && a.slotLevel == b.slotLevel && a.isMaxLevel == b.isMaxLevel &&
           a.showNoti == b.showNoti && a.equipmentModel == b.equipmentModel &&
           a.onEquipmentClicked == b.onEquipmentClicked && a.IsEmpty() == b.IsEmpty();
}

platform::Task<Quendar::Core::Result<>> EquipmentSlotElement::InitializeAsync(
    platform::CancellationToken token) {
    // The linked token is cancelled by whichever comes first, the caller's cancellation or the
    // destruction of this element.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (platform::IsAlive(btnEmpty)) {
        // Removing this element's listener before adding it keeps a repeated initialisation from
        // stacking handlers; with two of them one tap would run OnClickSlot twice.
        btnEmpty->onClick.RemoveListener(this);
        btnEmpty->onClick.AddListener(this, [this] { OnClickSlot(); });
    }
    // The card's initialisation is started but not awaited, so Ok is returned even if the card is
    // still loading.
    if (platform::IsAlive(item)) platform::LogFailures(StartInitialize(item, linked.Token())).Forget();
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> EquipmentSlotElement::SetupAsync(State state, platform::CancellationToken token) {
    // The state is stored before the children change, since OnClickSlot, OnClickItem and
    // OnShowEquipment read _state and not the argument.
    _state = std::move(state);
    const bool empty = _state.IsEmpty();
    if (platform::IsAlive(item)) item->gameObject().SetActive(!empty);
    Show(rectEmpty, empty);
    // The dot follows showNoti alone, so an empty slot can show it too.
    Show(rectNoti, _state.showNoti);
    // An empty slot has no level to show and no card to fill, so the label is hidden and the
    // card's own set-up is skipped.
    if (empty) {
        if (platform::IsAlive(textCurrentLevel)) textCurrentLevel->gameObject().SetActive(false);
        co_return;
    }
    if (platform::IsAlive(textCurrentLevel)) {
        // The last level replaces the number: level 7 gives "Lv.7", but with isMaxLevel set it
        // gives "Lv. Max" whatever slotLevel holds.
        textCurrentLevel->SetText(_state.isMaxLevel ? std::string(kMaxLevelText)
                                                    : kLevelPrefix + std::to_string(_state.slotLevel));
        textCurrentLevel->gameObject().SetActive(true);
    }
    if (!platform::IsAlive(item)) co_return;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await item->SetupAsync(
        EquipmentElementState(
            _state.slotIndex, _state.equipmentModel, EquipmentFlag::None,
            EquipmentElementState::ItemClickedCallback::Bind(this, &EquipmentSlotElement::OnClickItem), {}),
        linked.Token());
}

void EquipmentSlotElement::OnClickSlot() {
    _state.OnSlotClicked(platform::AsRect(&gameObject()));
}

// Index and guid come from the card, but its rectangle is ignored: the receiver gets the card's
// content rectangle, or null once the card is gone.
void EquipmentSlotElement::OnClickItem(int32_t index, int32_t guid, platform::RectTransform*) {
    if (!_state.onEquipmentClicked) return;
    platform::RectTransform* rect = platform::IsAlive(item) ? item->settings.rectContent : nullptr;
    _state.onEquipmentClicked(index, guid, rect);
}

void EquipmentSlotElement::OnShowEquipment() {
    if (!platform::IsAlive(item)) return;
    platform::CanvasGroup* group = item->settings.alphaContent;
    platform::RectTransform* content = item->settings.rectContent;
    // Tweens from an earlier call are stopped first. Otherwise a take-off fade still running could
    // complete after a new item was put on and hide its card.
    if (group) platform::Tweens::Kill(group);
    if (content) platform::Tweens::Kill(static_cast<platform::Transform*>(content));
    // SetupAsync has already deactivated the card of an empty slot, so it is switched on again to
    // be seen fading out.
    item->gameObject().SetActive(true);
    if (_state.IsEmpty()) {
        // Taken off: the card fades and swells, then gives way to the empty frame.
        std::weak_ptr<platform::Component> alive = weak_from_this();
        if (group)
            platform::Tweens::Fade(group, 0, 0.35f)
                ->SetEase(platform::Ease::OutQuad)
                .OnComplete([this, alive] {
                    // The fade can outlast the element. The weak pointer is tested before this is
                    // touched, which is why it is captured alongside it.
                    if (auto self = alive.lock(); !self || !self->IsAlive()) return;
                    if (platform::IsAlive(item)) item->gameObject().SetActive(false);
                    Show(rectEmpty, true);
                });
        if (content) platform::Tweens::Scale(content, 1.2f, 0.35f)->SetEase(platform::Ease::Linear);
        return;
    }
    // Put on: the card pops in.
    if (group) group->SetAlpha(1);
    if (content) {
        // The zero start is needed because a take-off leaves the content at scale 1.2; without it
        // the card would shrink from 1.2 to 1 instead of growing in.
        content->SetLocalScale({0, 0, 0});
        platform::Tweens::Scale(content, 1, 0.325f)->SetEase(platform::Ease::OutBack);
    }
}

// Copies the references but not _state, so the copy starts with the default state: an empty slot
// without a callback. The pointers still name the source's children until RemapReferences runs; a
// new reference field has to be added to both methods.
std::shared_ptr<platform::Component> EquipmentSlotElement::Clone() const {
    auto copy = std::make_shared<EquipmentSlotElement>();
    copy->alphaContent = alphaContent;
    copy->rectContent = rectContent;
    copy->rectEmpty = rectEmpty;
    copy->item = item;
    copy->textCurrentLevel = textCurrentLevel;
    copy->rectNoti = rectNoti;
    copy->btnEmpty = btnEmpty;
    return copy;
}

void EquipmentSlotElement::RemapReferences(const platform::CloneMap& map) {
    alphaContent = map.MapComponent(alphaContent);
    // The rectangle is mapped through its game object and read back from the mapped one. That
    // dereferences the pointer, hence the null test.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    rectEmpty = map.Map(rectEmpty);
    item = map.MapComponent(item);
    textCurrentLevel = map.MapComponent(textCurrentLevel);
    rectNoti = map.Map(rectNoti);
    btnEmpty = map.MapComponent(btnEmpty);
}

}  // namespace Game::Frontend::UI::View::Equipments::CharacterInfo
