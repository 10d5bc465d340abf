/*
 * Runs a row of equipment cards: a from piece, a to piece and the material slots, with two effects
 * and a card that flies to its target. InitializeAsync wires the clicks and starts the arrow's
 * endless motion; SetupMainMaterialAsync loads the whole row, and SetupSubMaterial later replaces
 * a single slot. Each MaterialElement turns its state into a card or a glow and passes taps to the
 * state's callback. The row keeps the loaded slot states in _currentStates, and in _landing the
 * slot darkened for a flight, so that the next flight can release it.
 */
#include "meta_ui/ascension/container_materials.h"

#include "meta_ui/ascension/ascension_ui_helpers.h"

#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "platform/console.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ease.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "widgets/color_utils.h"

namespace Game::Frontend::UI::View::AscendEquipment {
namespace {

using namespace Detail;

using ::Game::Widgets::ColorUtils;
using Quendar::Core::Result;

// Both sizes have the same height, so the decor opens and closes in width alone.
constexpr platform::Vector2 kDecorOpenSize{338, 425};
constexpr platform::Vector2 kDecorClosedSize{0, 425};

}  // namespace

// ---- MaterialElementState ----

void MaterialElementState::OnEquipmentClicked(platform::RectTransform* rect) const {
    if (_onClicked) _onClicked(index, material.equipmentModel.guid, rect);
}

// ---- MaterialElement ----

platform::Task<Result<>> MaterialElement::InitializeAsync(platform::CancellationToken token) {
    // The handler looks at _state when the tap comes, so a later SetupAsync changes what a tap
    // does without wiring the button again.
    if (btnOnClick) Quendar::Core::Utils::UIUtils::Inject(*btnOnClick, this, [this] { OnClickElement(); });
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Started without waiting: the element reports Ok while its card may still be initializing,
    // and a card's error Result is not passed on.
    if (equipment) StartLogged(IgnoreResult(equipment->InitializeAsync(linked.Token())));
    co_return Result<>::Ok();
}

// A state falls into one of three cases. In use but empty: the card is hidden and the glow shown.
// In use with a piece: the card is shown and can be tapped. Not used: the card is shown as a
// template that takes no taps. The glow is settled before the first suspension, which
// SetupMainMaterialAsync builds on.
platform::Task<> MaterialElement::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    if (!_state.isNotUsed && _state.IsEmpty()) {
        if (equipment) Detail::Show(equipment, false);
        ActiveGlow(true);
        co_return;
    }
    ActiveGlow(false);
    if (!equipment) co_return;
    Detail::Show(equipment, true);
    equipment->SetInteractable(!_state.isNotUsed);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    EquipmentElementState card(_state.index, _state.material.equipmentModel, _state.material.equipmentType,
                               _state.uiTag, {}, {});
    co_await equipment->SetupAsync(std::move(card), linked.Token());
}

// The flag is kept apart from the node's active state: LoadMaterials switches nodes off directly
// for an empty list and leaves the flag alone.
void MaterialElement::Show() {
    _isShowing = true;
    gameObject().SetActive(true);
}

void MaterialElement::Hide() {
    _isShowing = false;
    gameObject().SetActive(false);
}

void MaterialElement::ActiveGlow(bool active) {
    Detail::Show(glowObject, active);
}

void MaterialElement::SetDarkenEquipment(bool darken) {
    if (equipment) equipment->SetActiveDarken(darken);
}

// Hands over the element's own rect along with the index and guid that the state adds.
void MaterialElement::OnClickElement() {
    if (_state.HasCallback()) _state.OnEquipmentClicked(platform::AsRect(&gameObject()));
}

// The state and the showing flag are not copied; a copy needs its own SetupAsync before it shows
// anything meaningful.
std::shared_ptr<platform::Component> MaterialElement::Clone() const {
    auto copy = std::make_shared<MaterialElement>();
    copy->equipment = equipment;
    copy->glowObject = glowObject;
    copy->btnOnClick = btnOnClick;
    copy->rectContent = rectContent;
    copy->alphaContent = alphaContent;
    return copy;
}

void MaterialElement::RemapReferences(const platform::CloneMap& map) {
    equipment = map.MapComponent(equipment);
    glowObject = map.Map(glowObject);
    btnOnClick = map.MapComponent(btnOnClick);
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    alphaContent = map.MapComponent(alphaContent);
}

// ---- ContainerMaterials ----

platform::Task<Result<>> ContainerMaterials::InitializeAsync(platform::CancellationToken token) {
    SetupArrowMotion();
    // The decor stays invisible until ShowEffectPrepareAscendable fades it in.
    if (alphaDecordAscentable) alphaDecordAscentable->SetAlpha(0);
    HideTrail();
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (fromEquipment) StartLogged(IgnoreResult(fromEquipment->InitializeAsync(linked.Token())));
    if (toEquipment) StartLogged(IgnoreResult(toEquipment->InitializeAsync(linked.Token())));
    // Entries of the list may be null, so each is tested, here and in LoadMaterials.
    for (MaterialElement* element : materialElements)
        if (element) StartLogged(IgnoreResult(element->InitializeAsync(linked.Token())));
    co_return Result<>::Ok();
}

// Can be run again: it stops the earlier motions and starts from the same pose. One tween bobs the
// arrow's holder between -50 and -35, half a second each way; a separate sequence squashes and
// stretches the arrow image.
void ContainerMaterials::SetupArrowMotion() {
    if (rectArrowPrepareAscendable) {
        platform::Tweens::Kill(rectArrowPrepareAscendable);
        rectArrowPrepareAscendable->SetAnchoredPosition({0, -50});
        rectArrowPrepareAscendable->SetLocalScale({1, 1, 1});
        platform::Tweens::AnchorPosY(rectArrowPrepareAscendable, -35, 0.5f)
            ->SetLoops(-1, platform::LoopType::Yoyo);
    }
    // Killed before the pointer is dropped, as no handle would be left to stop it afterwards.
    if (_arrowSequence && _arrowSequence->IsActive()) _arrowSequence->Kill();
    _arrowSequence.reset();
    platform::RectTransform* arrow = RectOf(imageArrowPrepareAscendable);
    if (!arrow) return;
    _arrowSequence = platform::Tweens::Sequence();
    // Three steps of 0.2 s make a pass of 0.6 s: wide and flat, narrow and tall, then back to
    // normal. Yoyo plays the next pass backwards, without end.
    _arrowSequence->Append(platform::Tweens::Scale(arrow, platform::Vector3{1.2f, 0.8f, 0}, 0.2f))
        .Append(platform::Tweens::Scale(arrow, platform::Vector3{0.8f, 1.2f, 0}, 0.2f))
        .Append(platform::Tweens::Scale(arrow, 1.0f, 0.2f));
    _arrowSequence->SetLoops(-1, platform::LoopType::Yoyo).SetDelay(0.15f).SetLink(&gameObject());
}

// Starts all set-ups first, then applies the glow and effects, and only then waits, so the effects
// do not wait for the cards to load.
platform::Task<> ContainerMaterials::SetupMainMaterialAsync(State state, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> parts;
    if (fromEquipment) parts.push_back(fromEquipment->SetupAsync(state.fromEquipment, linked.Token()));
    if (toEquipment) parts.push_back(toEquipment->SetupAsync(state.toEquipment, linked.Token()));
    parts.push_back(LoadMaterials(state.Items(), linked.Token()));
    // Must follow the to element's SetupAsync, which sets the glow by its own rule: an empty to
    // piece would light up even though the row is not ascendable.
    if (toEquipment) toEquipment->ActiveGlow(state.isAscendable);
    Show(rectIconDecor, !state.Items().empty());
    ShowEffectCanAscendable(state.isAscendable);
    // Depends on the to piece alone: the effect is on as soon as there is a result to show,
    // whether or not the slots are filled.
    ShowEffectPrepareAscendable(!(state.toEquipment.material.equipmentModel == EquipmentModel::Empty()));
    co_await platform::WhenAll(std::move(parts));
}

// Not a coroutine: states is read before the function returns and each element receives its own
// copy, so the reference need not outlive the call.
platform::Task<> ContainerMaterials::LoadMaterials(const std::vector<MaterialElementState>& states,
                                                   platform::CancellationToken token) {
    _currentStates.clear();
    if (states.empty()) {
        // Deactivated only: their showing flag stays as it was.
        for (MaterialElement* element : materialElements)
            if (element) element->gameObject().SetActive(false);
        // Returns before the width is set, so an empty row keeps the width of the previous load.
        return platform::CompletedTask();
    }
    std::vector<platform::Task<>> parts;
    for (size_t i = 0; i < materialElements.size(); ++i) {
        MaterialElement* element = materialElements[i];
        if (!element) continue;
        // States beyond the last element are dropped, and elements beyond the last state are
        // hidden: two states on four elements show two and hide two.
        if (i < states.size()) {
            _currentStates.push_back(states[i]);
            parts.push_back(element->SetupAsync(states[i], token));
            element->Show();
        } else {
            element->Hide();
        }
    }
    // The width follows the number of states passed in, not the number of slots shown; the tests
    // expect 725 for one or two and 900 for three.
    if (rectMaterials)
        rectMaterials->SetSizeWithCurrentAnchors(
            platform::RectAxis::Horizontal,
            states.size() < static_cast<size_t>(kWideFrom) ? kNarrowWidth : kWideWidth);
    return platform::WhenAll(std::move(parts));
}

void ContainerMaterials::SetupSubMaterial(int32_t slot, const MaterialElementState& state,
                                          bool isAscendable) {
    // The sign is tested before the cast, since a negative slot would turn into a huge unsigned
    // number. Without a slot to fill, the effect goes off whatever isAscendable says.
    if (slot < 0 || static_cast<size_t>(slot) >= materialElements.size() || !materialElements[slot]) {
        ShowEffectCanAscendable(false);
        return;
    }
    StartLogged(materialElements[slot]->SetupAsync(state, GetDestroyCancellationToken()));
    // Recorded only for a slot that the last load filled; the list is not extended here.
    if (static_cast<size_t>(slot) < _currentStates.size()) _currentStates[slot] = state;
    ShowEffectCanAscendable(isAscendable);
}

void ContainerMaterials::ShowEffectCanAscendable(bool on) {
    // Set at once, while the node stays active until the fade-out ends; the two can differ for
    // 0.12 s.
    _canAscendOn = on;
    // Has to come before either branch: a fade-out left running would switch the node off at its
    // end, even if the effect had been turned on again meanwhile.
    if (alphaEffectAscentable) platform::Tweens::Kill(alphaEffectAscentable);
    if (on) {
        if (particleAscendable) {
            particleAscendable->gameObject().SetActive(true);
            particleAscendable->RefreshParticles();
            particleAscendable->Play();
        }
        // Made transparent before the node is shown, so that it does not flash at its old alpha.
        if (alphaEffectAscentable) alphaEffectAscentable->SetAlpha(0);
        Show(rectEffectAscendable, true);
        if (alphaEffectAscentable) platform::Tweens::Fade(alphaEffectAscentable, 1, 0.15f);
        return;
    }
    if (particleAscendable) {
        particleAscendable->Stop();
        particleAscendable->gameObject().SetActive(false);
    }
    platform::RectTransform* effect = rectEffectAscendable;
    // With no group to fade, there is no tween whose end could hide the node, so it is hidden
    // here.
    if (!alphaEffectAscentable) {
        Show(effect, false);
        return;
    }
    platform::Tweens::Fade(alphaEffectAscentable, 0, 0.12f)->OnComplete([effect] { Show(effect, false); });
}

// Stops the tweens of both directions before starting new ones, so quick switching does not leave
// an opening and a closing tween working on the same target.
void ContainerMaterials::ShowEffectPrepareAscendable(bool on) {
    _prepareOn = on;
    if (rectDecorAscendable) platform::Tweens::Kill(rectDecorAscendable);
    if (alphaDecordAscentable) platform::Tweens::Kill(alphaDecordAscentable);
    if (imageArrowPrepareAscendable) platform::Tweens::Kill(imageArrowPrepareAscendable);
    Show(rectArrowPrepareAscendable, on);
    if (on) {
        if (alphaDecordAscentable) {
            alphaDecordAscentable->SetAlpha(0);
            platform::Tweens::Fade(alphaDecordAscentable, 1, 2);
        }
        // OutBack runs a little past the target size and then settles, so the decor briefly opens
        // wider than kDecorOpenSize.
        if (rectDecorAscendable)
            platform::Tweens::SizeDelta(rectDecorAscendable, kDecorOpenSize, 1.5f)
                ->SetEase(platform::Ease::OutBack);
        if (imageArrowPrepareAscendable) {
            imageArrowPrepareAscendable->SetColor(ColorUtils::WhiteClear);
            platform::Tweens::Fade(imageArrowPrepareAscendable, 1, 0.3f);
        }
        return;
    }
    if (imageArrowPrepareAscendable) platform::Tweens::Fade(imageArrowPrepareAscendable, 0, 0.15f);
    if (alphaDecordAscentable) {
        alphaDecordAscentable->SetAlpha(1);
        platform::Tweens::Fade(alphaDecordAscentable, 0, 0.3f);
    }
    if (rectDecorAscendable)
        platform::Tweens::SizeDelta(rectDecorAscendable, kDecorClosedSize, 0.55f)
            ->SetEase(platform::Ease::OutBack);
}

// Flies the trail card by moving two nodes: the root jumps to the target, while its content is put
// back at the source and then slides to the root's origin. Returns the slide for the caller to
// wait on, or null when the card has no content to move. Callers check trailElement first, as it
// is dereferenced here.
platform::TweenPtr ContainerMaterials::FlyTrail(MaterialElement& target, platform::RectTransform* source,
                                                bool worldScale) {
    platform::GameObject& trail = trailElement->gameObject();
    // The root moves before the content is placed; in the other order, moving the root would carry
    // the content away from the source.
    trail.transform().SetPosition(target.gameObject().transform().position());
    // Shows the piece held in the target's state, so the target has to be set up before the flight
    // starts.
    EquipmentElementState card(0, target.ElementState().material.equipmentModel, EquipmentFlag::None, {}, {});
    StartLogged(trailElement->SetupAsync(std::move(card), GetDestroyCancellationToken()));
    trail.SetActive(true);
    platform::RectTransform* content = trailElement->settings.rectContent;
    if (content) {
        platform::Tweens::Kill(content);
        if (source) content->SetPosition(source->position());
    }
    // Starts at the source's scale and reaches the target's in 0.25 s, before the 0.35 s slide
    // ends.
    if (source) trail.transform().SetLocalScale(source->localScale());
    const platform::Vector3 scale = worldScale ? target.gameObject().transform().lossyScale()
                                               : target.gameObject().transform().localScale();
    platform::Tweens::Scale(&trail.transform(), scale, 0.25f);
    if (!content) return nullptr;
    auto move = platform::Tweens::AnchorPos(content, {0, 0}, 0.35f);
    move->SetEase(platform::Ease::OutQuad);
    return move;
}

platform::Task<> ContainerMaterials::ShowTrailMainMaterial(platform::RectTransform* source,
                                                           platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({GetDestroyCancellationToken(), token});
    if (!fromEquipment || !trailElement) co_return;
    // An earlier flight to a slot may still be under way; its slot is released here, because
    // FlyTrail kills the move that was to do so on landing.
    ReleaseLanding();
    fromEquipment->SetDarkenEquipment(true);
    Show(raycastTrail, true);
    platform::TweenPtr move = FlyTrail(*fromEquipment, source, true);
    if (move) co_await move->AwaitCompletion(linked.Token());
    // When there was no move to await, this is the check that still honours a cancellation.
    linked.Token().ThrowIfCancellationRequested();
    HideTrail();
    fromEquipment->SetDarkenEquipment(false);
}

// Darkens the slot for the length of the flight and lets the move's completion undo it. Unlike the
// main trail this does not wait, so a second call can interrupt the first.
void ContainerMaterials::ShowTrailSubMaterial(int32_t slot, platform::RectTransform* source) {
    if (slot < 0 || static_cast<size_t>(slot) >= materialElements.size() || !materialElements[slot]) {
        Show(raycastTrail, false);
        platform::Console::Error("Invalid selection index: " + std::to_string(slot));
        return;
    }
    if (!trailElement) return;
    MaterialElement* element = materialElements[slot];
    ReleaseLanding();
    Show(raycastTrail, true);
    element->SetDarkenEquipment(true);
    // Remembered so that a flight started before this one lands can release the slot. If slot 1
    // follows slot 0 in mid-air, ReleaseLanding lightens slot 0 first.
    _landing = element;
    platform::TweenPtr move = FlyTrail(*element, source, false);
    auto land = [this, element] {
        HideTrail();
        element->SetDarkenEquipment(false);
        // Cleared only if it still names this slot; a later flight's entry must stay.
        if (_landing == element) _landing = nullptr;
    };
    // Without a move nothing would ever complete, so the landing is run directly and the slot does
    // not stay dark.
    if (move)
        move->OnComplete(land);
    else
        land();
}

void ContainerMaterials::ReleaseLanding() {
    if (_landing) _landing->SetDarkenEquipment(false);
    _landing = nullptr;
}

void ContainerMaterials::HideTrail() {
    Show(raycastTrail, false);
    if (trailElement) trailElement->gameObject().SetActive(false);
}

// The sequence loops without end, so it has to be stopped when the row goes away.
void ContainerMaterials::OnDestroy() {
    if (_arrowSequence && _arrowSequence->IsActive()) _arrowSequence->Kill();
    _arrowSequence.reset();
}

// The arrow sequence, the slot states and the pending landing belong to the running row and are
// not copied; InitializeAsync and a load give the copy its own.
std::shared_ptr<platform::Component> ContainerMaterials::Clone() const {
    auto copy = std::make_shared<ContainerMaterials>();
    copy->fromEquipment = fromEquipment;
    copy->toEquipment = toEquipment;
    copy->materialElements = materialElements;
    copy->rectMaterials = rectMaterials;
    copy->rectIconDecor = rectIconDecor;
    copy->alphaEffectAscentable = alphaEffectAscentable;
    copy->rectEffectAscendable = rectEffectAscendable;
    copy->particleAscendable = particleAscendable;
    copy->rectDecorAscendable = rectDecorAscendable;
    copy->alphaDecordAscentable = alphaDecordAscentable;
    copy->rectArrowPrepareAscendable = rectArrowPrepareAscendable;
    copy->imageArrowPrepareAscendable = imageArrowPrepareAscendable;
    copy->trailElement = trailElement;
    copy->raycastTrail = raycastTrail;
    return copy;
}

void ContainerMaterials::RemapReferences(const platform::CloneMap& map) {
    // Rects are looked up through their game object, so the helper lets null through without
    // touching it.
    auto rect = [&map](platform::RectTransform* r) {
        return r ? platform::AsRect(map.Map(&r->gameObject())) : nullptr;
    };
    fromEquipment = map.MapComponent(fromEquipment);
    toEquipment = map.MapComponent(toEquipment);
    // Replaced in place, which keeps the slot order that the indices of SetupSubMaterial and
    // ShowTrailSubMaterial refer to.
    for (auto& element : materialElements) element = map.MapComponent(element);
    rectMaterials = rect(rectMaterials);
    rectIconDecor = map.Map(rectIconDecor);
    alphaEffectAscentable = map.MapComponent(alphaEffectAscentable);
    rectEffectAscendable = rect(rectEffectAscendable);
    particleAscendable = map.MapComponent(particleAscendable);
    rectDecorAscendable = rect(rectDecorAscendable);
    alphaDecordAscentable = map.MapComponent(alphaDecordAscentable);
    rectArrowPrepareAscendable = rect(rectArrowPrepareAscendable);
    imageArrowPrepareAscendable = map.MapComponent(imageArrowPrepareAscendable);
    trailElement = map.MapComponent(trailElement);
    raycastTrail = map.Map(raycastTrail);
}

}  // namespace Game::Frontend::UI::View::AscendEquipment
