#pragma once

#include <cstdint>

#include "platform/tween/tween_manager.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class SkeletonAnimation;
class Text;
class Transform;
class UIEffect;

enum class RotateMode { Fast, FastBeyond360, Shortest };
// How a shake picks its directions: anywhere within the randomness (Full), or swinging to and fro
// with the randomness as a spread around each swing (Harmonic).
enum class ShakeRandomnessMode { Full, Harmonic };

// Conveniences over the setters the screens tween. Each targets the component (so the per-target
// kill finds it) and is linked to its node (killed with it).
namespace Tweens {
std::shared_ptr<Tweener<float>> Fade(CanvasGroup* group, float alpha, float duration);
std::shared_ptr<Tweener<float>> Fade(Graphic* graphic, float alpha, float duration);
std::shared_ptr<Tweener<Color>> ColorTo(Graphic* graphic, Color color, float duration);
// A world skeleton's tint (a UI skeleton is a graphic).
std::shared_ptr<Tweener<Color>> ColorTo(SkeletonAnimation* skeleton, Color color, float duration);
std::shared_ptr<Tweener<float>> FillAmount(Image* image, float fill, float duration);
std::shared_ptr<Tweener<float>> FontSize(Text* text, float size, float duration);
std::shared_ptr<Tweener<int>> MaxVisibleCharacters(Text* text, int count, float duration);

std::shared_ptr<Tweener<Vector2>> AnchorPos(RectTransform* rt, Vector2 to, float duration,
                                            bool snapping = false);
std::shared_ptr<Tweener<float>> AnchorPosX(RectTransform* rt, float x, float duration, bool snapping = false);
std::shared_ptr<Tweener<float>> AnchorPosY(RectTransform* rt, float y, float duration, bool snapping = false);
std::shared_ptr<Tweener<Vector2>> SizeDelta(RectTransform* rt, Vector2 to, float duration,
                                            bool snapping = false);
// Width (or height) with the current anchors.
std::shared_ptr<Tweener<float>> Width(RectTransform* rt, float width, float duration);

// A scroll view's normalised position (h 0 = left, v 1 = top).
std::shared_ptr<Tweener<Vector2>> NormalizedPos(ScrollRect* s, Vector2 to, float duration);
std::shared_ptr<Tweener<float>> HorizontalNormalizedPos(ScrollRect* s, float x, float duration);
std::shared_ptr<Tweener<float>> VerticalNormalizedPos(ScrollRect* s, float y, float duration);

std::shared_ptr<Tweener<Vector3>> LocalMove(Transform* t, Vector3 to, float duration);
std::shared_ptr<Tweener<Vector3>> Move(Transform* t, Vector3 to, float duration);
std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, Vector3 to, float duration);
std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, float uniform, float duration);
std::shared_ptr<Tweener<float>> ScaleX(Transform* t, float x, float duration);
std::shared_ptr<Tweener<float>> ScaleY(Transform* t, float y, float duration);
// Local z rotation in degrees: Shortest wraps the difference into (-180, 180], Fast keeps it
// within one turn, FastBeyond360 goes the raw way.
std::shared_ptr<Tweener<float>> RotateZ(Transform* t, float z, float duration,
                                        RotateMode mode = RotateMode::Fast);
// The local Euler angles, all three axes straight from start to end (a card's flip on y).
std::shared_ptr<Tweener<Vector3>> LocalEulerAngles(Transform* t, Vector3 to, float duration);
// The material effect's stored sampling and detail intensities.
std::shared_ptr<Tweener<float>> SamplingIntensity(UIEffect* effect, float to, float duration);
std::shared_ptr<Tweener<float>> DetailIntensity(UIEffect* effect, float to, float duration);
// A shake of the local z rotation: about `vibrato` swings a second of at most `strength` degrees,
// each turned away from the last by up to `randomness` degrees (of 180), smaller and smaller with
// `fadeOut`; it ends at the rotation it started from. Directions come from a stream of its own,
// seeded by SetShakeSeed.
std::shared_ptr<Tweener<float>> ShakeRotation(Transform* t, float duration, float strength, int vibrato = 10,
                                              float randomness = 90, bool fadeOut = true,
                                              ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
void SetShakeSeed(uint32_t seed);
}  // namespace Tweens

}  // namespace platform
