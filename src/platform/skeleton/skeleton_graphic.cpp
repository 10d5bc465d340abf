/*
 * Plays skeletons in the UI and in the world. SkeletonInstance holds the data, the animation state
 * and the skin, and picks the sprite for the current time; SkeletonGraphic and SkeletonAnimation
 * each wrap one, step it in the Animators phase while enabled, and place its bones through their
 * transform. Data has to be set before Initialize creates a state, and setting different data
 * drops state and skin again.
 */
#include "platform/skeleton/skeleton_graphic.h"

#include <cmath>

#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void SkeletonInstance::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Setting the same data again keeps the animation and skin that are in use.
    if (data == data_) return;
    data_ = std::move(data);
    state_.reset();
    skin_.clear();
}

void SkeletonInstance::Initialize(bool overwrite) {
    if (!data_) {
        state_.reset();
        return;
    }
    // With `overwrite` the state is built anew, which loses its entries, handlers and time scale
    // and returns to the first skin.
    if (state_ && !overwrite) return;
    state_ = std::make_unique<AnimationState>(data_);
    skin_ = data_->skins.front();
}

void SkeletonInstance::Clear() {
    state_.reset();
    skin_.clear();
}

void SkeletonInstance::CopyTo(SkeletonInstance& other) const {
    other.SetSkeletonData(data_);
    if (!state_) return;
    other.Initialize(true);
    // Set after Initialize, which would put the first skin back. The entries and handlers are not
    // copied, so the copy starts with nothing playing.
    other.skin_ = skin_;
    other.state_->timeScale = state_->timeScale;
}

void SkeletonInstance::SetSkin(std::string_view skin) {
    if (!data_ || !data_->HasSkin(skin))
        Throw(ExceptionKind::Argument, "Skin not found: " + std::string(skin) +
                                           (data_ ? " (skeleton " + data_->name + ")" : std::string()));
    // The track is untouched: the animation goes on at the same time with the new skin's frames.
    skin_ = std::string(skin);
}

AnimationState& SkeletonInstance::AnimationStateOrThrow() const {
    if (!state_) Throw(ExceptionKind::InvalidOperation, "The skeleton is not initialised.");
    return *state_;
}

const SkeletonAnimationData* SkeletonInstance::FindAnimation(std::string_view animation) const {
    return data_ ? data_->FindAnimation(animation) : nullptr;
}

std::optional<Vector2> SkeletonInstance::FindBone(std::string_view bone) const {
    const SkeletonBoneData* b = data_ ? data_->FindBone(bone) : nullptr;
    if (!b) return std::nullopt;
    return b->offset;
}

SpritePtr SkeletonInstance::CurrentSprite() const {
    if (!data_) return nullptr;
    const std::shared_ptr<TrackEntry> entry = state_ ? state_->GetCurrent(0) : nullptr;
    // Before initialisation the first skin stands in, and with no entry the empty name asks for
    // the skin-wide frames.
    const SkeletonFrames* frames =
        data_->FramesOf(skin_.empty() ? data_->skins.front() : skin_,
                        entry ? std::string_view(entry->name()) : std::string_view());
    if (!frames || frames->sprites.empty()) return nullptr;
    size_t index = 0;
    if (entry && entry->duration() > 0 && frames->sprites.size() > 1) {
        float t = entry->trackTime() / entry->duration();
        // With 4 sprites over 2 seconds, time 4.5 gives 2.25: a loop wraps to 0.25 and shows index
        // 1, while a finished entry is held at 0.999 and shows index 3, the last.
        t = entry->loop() ? t - std::floor(t) : std::min(t, 0.999f);
        index = std::min(frames->sprites.size() - 1,
                         static_cast<size_t>(t * static_cast<float>(frames->sprites.size())));
    }
    return frames->sprites[index];
}

void SkeletonGraphic::MatchRectToBounds() {
    if (!skeletonData()) return;
    auto* rt = AsRect(&gameObject());
    if (!rt) return;
    const Rect b = skeletonData()->bounds;
    rt->SetSizeDelta({b.width, b.height});
    // Puts the rect's pivot on the skeleton's origin: bounds of [-50, 0, 100, 100] give (0.5, 0),
    // the middle of the bottom edge.
    rt->SetPivot({-b.x / b.width, -b.y / b.height});
}

std::optional<Vector3> SkeletonGraphic::FindBone(std::string_view bone) const {
    auto local = skeleton_.FindBone(bone);
    if (!local) return std::nullopt;
    // Offsets are used unscaled here, unlike in the world version below.
    return transform().TransformPoint({local->x, local->y, 0});
}

void SkeletonGraphic::Populate(const DrawContext& ctx) const {
    SpritePtr sprite = skeleton_.CurrentSprite();
    if (!sprite) return;
    const auto& rt = rectTransform();
    EmitSpriteRect(ctx, rt, rt.rect(), sprite, ImageType::Simple, 1, color());
}

std::shared_ptr<Component> SkeletonGraphic::Clone() const {
    auto copy = std::make_shared<SkeletonGraphic>();
    CopyGraphicTo(*copy);
    skeleton_.CopyTo(copy->skeleton_);
    return copy;
}

void SkeletonGraphic::OnEnable() {
    FrameLoop& loop = FrameLoop::Main();
    step_ = loop.On(FramePhase::Animators, [this, &loop] {
        // The state is fetched anew each frame because Initialize and SetSkeletonData replace or
        // drop it.
        if (auto* state = skeleton_.animationState()) state->Update(static_cast<float>(loop.DeltaTime()));
    });
}

void SkeletonGraphic::OnDisable() {
    // The callback holds `this`, so it must end with the enabled time. The state stays, and
    // enabling again resumes where it stopped.
    step_.Dispose();
}

std::optional<Vector3> SkeletonAnimation::FindBone(std::string_view bone) const {
    auto local = skeleton_.FindBone(bone);
    if (!local) return std::nullopt;
    // Bones are in pixels; the world is 100 pixels to the unit.
    return transform().TransformPoint({local->x / 100, local->y / 100, 0});
}

std::shared_ptr<Component> SkeletonAnimation::Clone() const {
    auto copy = std::make_shared<SkeletonAnimation>();
    skeleton_.CopyTo(copy->skeleton_);
    // Colour is copied by hand here, as there is no CopyGraphicTo call to do it; a new setting
    // needs its own line.
    copy->color_ = color_;
    return copy;
}

void SkeletonAnimation::OnEnable() {
    FrameLoop& loop = FrameLoop::Main();
    step_ = loop.On(FramePhase::Animators, [this, &loop] {
        if (auto* state = skeleton_.animationState()) state->Update(static_cast<float>(loop.DeltaTime()));
    });
}

void SkeletonAnimation::OnDisable() {
    step_.Dispose();
}

}  // namespace platform
