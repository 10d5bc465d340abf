/*
 * Builds the icon animations of the five footer tabs as timed sequences of moves, turns, scales
 * and fades. Setup stops the running tweens, resets the parts that need it and makes an empty
 * sequence; Show then fills that sequence and returns it. Setup must therefore run before each
 * Show, which uses the sequence without a null check. Copying a layout takes two steps: Clone
 * copies the part pointers as they are, then RemapReferences turns them to the parts of the copy.
 */
#include "meta_ui/home/main_menu/motion_elements.h"

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "widgets/color_utils.h"

namespace Game::MetaUI::Home {
namespace {

using platform::Ease;
namespace Tweens = platform::Tweens;

// The tweens of a part run on its rectangle, its transform or its image: stop them all.
void Stop(platform::RectTransform* rect) {
    if (!rect) return;
    Tweens::Kill(rect);
    Tweens::Kill(static_cast<platform::Transform*>(rect));
}
void Stop(platform::Image* image) {
    if (image) Tweens::Kill(image);
}

// Missing parts are skipped here and in the helpers below, so an icon that lacks one still plays
// the rest of its motion.
void Place(platform::RectTransform* rect, platform::Vector2 pos) {
    if (rect) rect->SetAnchoredPosition(pos);
}

// A move of a part's anchored position placed at `at` on the sequence.
void Move(platform::Sequence& sequence, float at, platform::RectTransform* rect, platform::Vector2 to,
          float duration, Ease ease = Ease::Unset) {
    if (!rect) return;
    auto move = Tweens::AnchorPos(rect, to, duration);
    // Unset leaves the tween with its default ease.
    if (ease != Ease::Unset) move->SetEase(ease);
    // Insert takes an absolute time on the sequence, so moves of several parts can overlap; the
    // callers work out the times themselves.
    sequence.Insert(at, move);
}

void Turn(platform::Sequence& sequence, float at, platform::RectTransform* rect, float z, float duration,
          Ease ease, platform::RotateMode mode = platform::RotateMode::Fast) {
    if (!rect) return;
    auto turn = Tweens::RotateZ(rect, z, duration, mode);
    if (ease != Ease::Unset) turn->SetEase(ease);
    sequence.Insert(at, turn);
}

}  // namespace

platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect) {
    // Null is answered before the node is read, so an unset part stays unset in the copy.
    return rect ? platform::AsRect(map.Map(&rect->gameObject())) : nullptr;
}

void MotionElement::RenewSequence() {
    // A sequence that has already ended is no longer active and needs no kill.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    // A new object each time, even when the old one has ended, so a changed pointer tells that the
    // motion was set up again.
    _sequence = Tweens::Sequence();
    // Ties the sequence to this node, so it does not go on moving parts after the node is
    // destroyed.
    _sequence->SetLink(&gameObject());
}

// ---- Campaign: the sword and the bat cross, then a spark turns behind them.

void MotionElementButtonCampaign::Setup() {
    // The old tweens are stopped before the start values are written, otherwise one still running
    // could overwrite them. The sword and the bat get no start position here: Show moves them
    // there from wherever they are.
    Stop(rectSword);
    Stop(rectBat);
    Stop(rectParticle);
    Stop(imageParticle);
    // Scale zero and a clear colour keep the spark hidden until its turn in Show. The angle goes
    // back to 0 because the last run left it half a turn round.
    if (rectParticle) {
        rectParticle->SetLocalScale({0, 0, 0});
        rectParticle->SetLocalEulerAngles({0, 0, 0});
    }
    if (imageParticle) imageParticle->SetColor(Widgets::ColorUtils::WhiteClear);
    RenewSequence();
}

platform::SequencePtr MotionElementButtonCampaign::Show(bool) {
    auto& s = *_sequence;
    // For the first 0.2 s both parts draw apart to their start places, which avoids a jump when
    // the motion is restarted halfway.
    Move(s, 0, rectSword, InitSwordPos, 0.2f, Ease::OutQuad);
    Move(s, 0, rectBat, InitBatPos, 0.2f, Ease::OutQuad);
    // Starts at 0.2, just as the first moves end, so two moves never pull the same part at once.
    // OutBack runs a little past the target and comes back.
    Move(s, 0.2f, rectSword, TargetSwordPos, 0.5f, Ease::OutBack);
    Move(s, 0.2f, rectBat, TargetBatPos, 0.5f, Ease::OutBack);
    // The spark appears at 0.7 = 0.2 + 0.5, when the cross is complete. It turns for 1 s until
    // 1.7, then shrinks for 0.4 s, so the whole motion ends at 2.1 s.
    if (rectParticle) {
        s.Insert(0.7f, Tweens::Scale(rectParticle, 1, 0.2f));
        // Half a turn clockwise, the raw way: the spark's parent is never turned.
        Turn(s, 0.7f, rectParticle, -180, 1, Ease::Linear, platform::RotateMode::FastBeyond360);
        s.Insert(1.7f, Tweens::Scale(rectParticle, 0, 0.4f));
    }
    // The fade keeps the same times as the scaling, but is added separately because the image and
    // the rectangle can be missing independently.
    if (imageParticle) {
        s.Insert(0.7f, Tweens::ColorTo(imageParticle, platform::Color::white(), 0.2f));
        s.Insert(1.7f, Tweens::ColorTo(imageParticle, Widgets::ColorUtils::WhiteClear, 0.4f));
    }
    return _sequence;
}

std::shared_ptr<platform::Component> MotionElementButtonCampaign::Clone() const {
    // The pointers still name the parts of the original until RemapReferences has run. The
    // sequence is not copied: the copy has none until its own Setup, so the two never share a
    // running animation.
    auto copy = std::make_shared<MotionElementButtonCampaign>();
    copy->rectSword = rectSword;
    copy->rectBat = rectBat;
    copy->rectParticle = rectParticle;
    copy->imageParticle = imageParticle;
    return copy;
}

void MotionElementButtonCampaign::RemapReferences(const platform::CloneMap& map) {
    rectSword = MapRect(map, rectSword);
    rectBat = MapRect(map, rectBat);
    rectParticle = MapRect(map, rectParticle);
    // The image is a component and not a node's transform, so it is mapped as a component.
    imageParticle = map.MapComponent(imageParticle);
}

// ---- Shop: the cart rolls in.

void MotionElementButtonShop::Setup() {
    Stop(rectCar);
    Stop(rectWheelLeft);
    Stop(rectWheelRight);
    // Show only gives the end position, so the cart must be put at x = 55 here; without this a
    // second run would start at 0 and not move.
    Place(rectCar, InitCarPos);
    if (rectWheelLeft) rectWheelLeft->SetLocalEulerAngles({0, 0, 0});
    if (rectWheelRight) rectWheelRight->SetLocalEulerAngles({0, 0, 0});
    RenewSequence();
}

platform::SequencePtr MotionElementButtonShop::Show(bool) {
    auto& s = *_sequence;
    Move(s, 0, rectCar, {0, 0}, 0.5f, Ease::OutCirc);
    // Both wheels turn 100 degrees while the cart goes from x = 55 to 0. They stop at 0.45 s, just
    // before the cart does at 0.5 s.
    Turn(s, 0, rectWheelLeft, 100, 0.45f, Ease::Linear);
    Turn(s, 0, rectWheelRight, 100, 0.45f, Ease::Linear);
    return _sequence;
}

std::shared_ptr<platform::Component> MotionElementButtonShop::Clone() const {
    auto copy = std::make_shared<MotionElementButtonShop>();
    copy->rectCar = rectCar;
    copy->rectWheelLeft = rectWheelLeft;
    copy->rectWheelRight = rectWheelRight;
    return copy;
}

void MotionElementButtonShop::RemapReferences(const platform::CloneMap& map) {
    rectCar = MapRect(map, rectCar);
    rectWheelLeft = MapRect(map, rectWheelLeft);
    rectWheelRight = MapRect(map, rectWheelRight);
}

// ---- Equipment: the two halves tip down and spring back, then a glint crosses.

void MotionElementButtonEquipment::Setup() {
    Stop(rectRorateLeft);
    Stop(rectRorateRight);
    Stop(rectGlow);
    Stop(imageGlow);
    // The last run left the glint at its far end and clear, so both position and colour are
    // restored; otherwise it would be invisible from the second run on. The halves keep their
    // angle, since Show first turns them from where they are.
    Place(rectGlow, InitGlowPos);
    if (imageGlow) imageGlow->SetColor(platform::Color::white());
    RenewSequence();
}

platform::SequencePtr MotionElementButtonEquipment::Show(bool) {
    auto& s = *_sequence;
    // The halves tip opposite ways, to 18 and -18 degrees, in 0.3 s, and then take 0.5 s to spring
    // back to 0. The glint starts when that is done, at 0.8.
    Turn(s, 0, rectRorateLeft, InitRotateLeftDown.z, 0.3f, Ease::Unset);
    Turn(s, 0, rectRorateRight, InitRotateRightDown.z, 0.3f, Ease::Unset);
    Turn(s, 0.3f, rectRorateLeft, 0, 0.5f, Ease::OutBack);
    Turn(s, 0.3f, rectRorateRight, 0, 0.5f, Ease::OutBack);
    Move(s, 0.8f, rectGlow, TargetGlowPos, 1.5f, Ease::Linear);
    // The fade ends at 0.8 + 0.9 = 1.7 s while the move runs on until 2.3 s, so the glint is gone
    // well before it stops.
    if (imageGlow) s.Insert(0.8f, Tweens::ColorTo(imageGlow, Widgets::ColorUtils::WhiteClear, 0.9f));
    return _sequence;
}

std::shared_ptr<platform::Component> MotionElementButtonEquipment::Clone() const {
    auto copy = std::make_shared<MotionElementButtonEquipment>();
    copy->rectRorateLeft = rectRorateLeft;
    copy->rectRorateRight = rectRorateRight;
    copy->rectGlow = rectGlow;
    copy->imageGlow = imageGlow;
    return copy;
}

void MotionElementButtonEquipment::RemapReferences(const platform::CloneMap& map) {
    rectRorateLeft = MapRect(map, rectRorateLeft);
    rectRorateRight = MapRect(map, rectRorateRight);
    rectGlow = MapRect(map, rectGlow);
    imageGlow = map.MapComponent(imageGlow);
}

// ---- Talent tree: two glints sweep across the stone.

void MotionElementButtonTalentTree::Setup() {
    Stop(rectGlowIcon);
    Stop(rectGlowStone);
    // Both glints end on the far side, so they must go back before each run.
    Place(rectGlowIcon, InitGlowIcon);
    Place(rectGlowStone, InitGlowStone);
    RenewSequence();
}

platform::SequencePtr MotionElementButtonTalentTree::Show(bool) {
    auto& s = *_sequence;
    Move(s, 0, rectGlowIcon, TargetGlowIcon, 2.1f);
    // The second glint starts 0.4 s later but moves for a shorter time: it ends at 2.0 s, the
    // first at 2.1 s.
    Move(s, 0.4f, rectGlowStone, TargetGlowStone, 1.6f);
    return _sequence;
}

std::shared_ptr<platform::Component> MotionElementButtonTalentTree::Clone() const {
    auto copy = std::make_shared<MotionElementButtonTalentTree>();
    copy->rectGlowIcon = rectGlowIcon;
    copy->rectGlowStone = rectGlowStone;
    return copy;
}

void MotionElementButtonTalentTree::RemapReferences(const platform::CloneMap& map) {
    rectGlowIcon = MapRect(map, rectGlowIcon);
    rectGlowStone = MapRect(map, rectGlowStone);
}

// ---- Adventure: the two markers hop up and settle.

void MotionElementButtonAdventure::Setup() {
    Stop(rectIndiBottom);
    Stop(rectIndiTop);
    // The Target positions are the resting places and the Init ones the top of the hop, so the
    // markers start and end at Target.
    Place(rectIndiTop, TargetPosIndiTop);
    Place(rectIndiBottom, TargetPosIndiBottom);
    RenewSequence();
}

platform::SequencePtr MotionElementButtonAdventure::Show(bool) {
    auto& s = *_sequence;
    // The upper marker rises 15 units, from 55 to 70, by 0.4 s, and waits there until 0.5 s. The
    // lower one rises 13, from 12 to 25, and arrives just at 0.5 s.
    Move(s, 0, rectIndiTop, InitPosIndiTop, 0.4f, Ease::OutQuad);
    Move(s, 0, rectIndiBottom, InitPosIndiBottom, 0.5f, Ease::OutQuad);
    // Both come down from 0.5 s, when neither is still rising. The lower one settles at 1.1 s, the
    // upper one at 1.75 s after a small overshoot.
    Move(s, 0.5f, rectIndiBottom, TargetPosIndiBottom, 0.6f, Ease::OutQuad);
    Move(s, 0.5f, rectIndiTop, TargetPosIndiTop, 1.25f, Ease::OutBack);
    return _sequence;
}

std::shared_ptr<platform::Component> MotionElementButtonAdventure::Clone() const {
    auto copy = std::make_shared<MotionElementButtonAdventure>();
    copy->rectIndiBottom = rectIndiBottom;
    copy->rectIndiTop = rectIndiTop;
    return copy;
}

void MotionElementButtonAdventure::RemapReferences(const platform::CloneMap& map) {
    rectIndiBottom = MapRect(map, rectIndiBottom);
    rectIndiTop = MapRect(map, rectIndiTop);
}

}  // namespace Game::MetaUI::Home
