#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/frame_loop.h"
#include "platform/scene/component.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/ui/graphic.h"

namespace platform {

class Transform;

// What the UI and the world skeletons share: the data, the skin, the animation state and the
// bones. Initialising builds the state; updating advances it by the scaled delta × its scale.
class SkeletonInstance {
public:
    const std::shared_ptr<const SkeletonData>& skeletonData() const noexcept { return data_; }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const noexcept { return state_ != nullptr; }
    // Builds the state (again, with `overwrite`) and selects the first skin.
    void Initialize(bool overwrite);
    // Drops the state and the skin; the data stays assigned.
    void Clear();
    // A copy for an instantiated node: the data, and a fresh state on the same skin when this one
    // was initialised (the animations start again).
    void CopyTo(SkeletonInstance& other) const;
    // An unknown skin raises an argument error naming it.
    void SetSkin(std::string_view skin);
    const std::string& skin() const noexcept { return skin_; }
    // Poses are the frames themselves: nothing to put back.
    void SetSlotsToSetupPose() noexcept {}
    // Null before Initialize.
    AnimationState* animationState() const noexcept { return state_.get(); }
    AnimationState& AnimationStateOrThrow() const;
    const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
    // A bone's position in skeleton space, or none.
    std::optional<Vector2> FindBone(std::string_view bone) const;
    // The sprite showing now, or null.
    SpritePtr CurrentSprite() const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<AnimationState> state_;
    std::string skin_;
};

// A skeletal character drawn in the UI over its rectangle, tinted by its colour (tweenable like
// any graphic's); never a raycast target. Stepped in the Animators phase.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { graphic_.raycastTarget = false; }

    SkeletonInstance& skeleton() noexcept { return skeleton_; }
    const SkeletonInstance& skeleton() const noexcept { return skeleton_; }
    const std::shared_ptr<const SkeletonData>& skeletonData() const noexcept {
        return skeleton_.skeletonData();
    }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
        skeleton_.SetSkeletonData(std::move(data));
    }
    void Initialize(bool overwrite) { skeleton_.Initialize(overwrite); }
    void Clear() { skeleton_.Clear(); }
    void SetSkin(std::string_view skin) { skeleton_.SetSkin(skin); }
    void SetSlotsToSetupPose() noexcept {}
    void SetMaterialDirty() noexcept {}
    platform::AnimationState* animationState() const noexcept { return skeleton_.animationState(); }
    // The rectangle takes the skeleton's bounds: their size, and the pivot at the skeleton's origin.
    void MatchRectToBounds();
    // A bone's world position, through this node's transform; none for an unknown bone.
    std::optional<Vector3> FindBone(std::string_view bone) const;

    void Populate(const DrawContext& ctx) const override;
    bool HitTest(Vector2) const override { return false; }
    std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SkeletonInstance skeleton_;
    Subscription step_;
};

// The same character in the world, at its transform, its skeleton's pixels at 100 to the unit.
// Stepped like the UI graphic; the battle's characters are drawn as UI graphics, so no world
// renderer draws it yet.
class SkeletonAnimation : public Component {
public:
    SkeletonInstance& skeleton() noexcept { return skeleton_; }
    const SkeletonInstance& skeleton() const noexcept { return skeleton_; }
    const std::shared_ptr<const SkeletonData>& skeletonData() const noexcept {
        return skeleton_.skeletonData();
    }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
        skeleton_.SetSkeletonData(std::move(data));
    }
    void Initialize(bool overwrite) { skeleton_.Initialize(overwrite); }
    void Clear() { skeleton_.Clear(); }
    void SetSkin(std::string_view skin) { skeleton_.SetSkin(skin); }
    void SetSlotsToSetupPose() noexcept {}
    void SetMaterialDirty() noexcept {}
    platform::AnimationState* animationState() const noexcept { return skeleton_.animationState(); }
    Color color() const noexcept { return color_; }
    void SetColor(Color c) noexcept { color_ = c; }
    std::optional<Vector3> FindBone(std::string_view bone) const;
    std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SkeletonInstance skeleton_;
    Color color_ = Color::white();
    Subscription step_;
};

}  // namespace platform
