/*
 * Builds tweens over component properties: a getter and a setter on one component go to To or
 * ToInt with an end value and a duration, and Bind then sets the target and the link. The closures
 * hold raw pointers and the builders dereference them at once, so a component must not be null.
 * Setters for one axis read the other axes back on each write, so separate axes can be tweened
 * together. RotateZ also picks its end from the start angle, and ShakeRotation plays back random
 * swings drawn from one shared stream.
 */
#include "platform/tween/ui_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/random/random_stream.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"

namespace platform::Tweens {

namespace {
// The link matters because the closures keep raw pointers: it ties the tween to the node's life,
// so the setter is not run on a component that went with its node. The target is the component
// rather than the node, so tweens on two components of one node can be told apart.
template <class P>
P Bind(P t, const void* target, GameObject* node) {
    t->SetTarget(target);
    t->SetLink(node);
    return t;
}
// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. Only the written value is rounded,
// so an end of 10.4 comes to rest at 10.
float Snap(float v, bool snap) {
    return snap ? std::round(v) : v;
}
}  // namespace

// SetAlpha clamps to 0..1, so an end outside that range, or an ease that overshoots it, shows as a
// hold at the limit.
std::shared_ptr<Tweener<float>> Fade(CanvasGroup* g, float alpha, float duration) {
    return Bind(To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration), g,
                &g->gameObject());
}
std::shared_ptr<Tweener<float>> Fade(Graphic* g, float alpha, float duration) {
    return Bind(To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration), g,
                &g->gameObject());
}
std::shared_ptr<Tweener<Color>> ColorTo(Graphic* g, Color c, float duration) {
    return Bind(To([g] { return g->color(); }, [g](Color v) { g->SetColor(v); }, c, duration), g,
                &g->gameObject());
}
std::shared_ptr<Tweener<Color>> ColorTo(SkeletonAnimation* s, Color c, float duration) {
    return Bind(To([s] { return s->color(); }, [s](Color v) { s->SetColor(v); }, c, duration), s,
                &s->gameObject());
}
std::shared_ptr<Tweener<float>> FillAmount(Image* i, float fill, float duration) {
    return Bind(To([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, fill, duration), i,
                &i->gameObject());
}
std::shared_ptr<Tweener<float>> FontSize(Text* t, float size, float duration) {
    return Bind(To([t] { return t->fontSize(); }, [t](float v) { t->SetFontSize(v); }, size, duration), t,
                &t->gameObject());
}
// A negative current limit is read as 0, so a tween from -1 to 20 reveals characters from 0 up
// instead of spending its first steps below zero.
std::shared_ptr<Tweener<int>> MaxVisibleCharacters(Text* t, int count, float duration) {
    return Bind(ToInt([t] { return std::max(0, t->maxVisibleCharacters()); },
                      [t](int v) { t->SetMaxVisibleCharacters(v); }, count, duration),
                t, &t->gameObject());
}

std::shared_ptr<Tweener<Vector2>> AnchorPos(RectTransform* rt, Vector2 to, float duration, bool snapping) {
    return Bind(To([rt] { return rt->anchoredPosition(); },
                   [rt, snapping](Vector2 v) {
                       rt->SetAnchoredPosition({Snap(v.x, snapping), Snap(v.y, snapping)});
                   },
                   to, duration),
                rt, &rt->gameObject());
}
std::shared_ptr<Tweener<float>> AnchorPosX(RectTransform* rt, float x, float duration, bool snapping) {
    return Bind(To([rt] { return rt->anchoredPosition().x; },
                   [rt, snapping](float v) {
                       // y is read at each write, not captured when the tween is made, so changes
                       // to it by an AnchorPosY tween are kept. An AnchorPos tween writes both
                       // axes and would overwrite this one.
                       rt->SetAnchoredPosition({Snap(v, snapping), rt->anchoredPosition().y});
                   },
                   x, duration),
                rt, &rt->gameObject());
}
std::shared_ptr<Tweener<float>> AnchorPosY(RectTransform* rt, float y, float duration, bool snapping) {
    return Bind(To([rt] { return rt->anchoredPosition().y; },
                   [rt, snapping](float v) {
                       rt->SetAnchoredPosition({rt->anchoredPosition().x, Snap(v, snapping)});
                   },
                   y, duration),
                rt, &rt->gameObject());
}
std::shared_ptr<Tweener<Vector2>> NormalizedPos(ScrollRect* s, Vector2 to, float duration) {
    return Bind(To([s] { return s->normalizedPosition(); }, [s](Vector2 v) { s->SetNormalizedPosition(v); },
                   to, duration),
                s, &s->gameObject());
}
std::shared_ptr<Tweener<float>> HorizontalNormalizedPos(ScrollRect* s, float x, float duration) {
    return Bind(To([s] { return s->horizontalNormalizedPosition(); },
                   [s](float v) { s->SetHorizontalNormalizedPosition(v); }, x, duration),
                s, &s->gameObject());
}
std::shared_ptr<Tweener<float>> VerticalNormalizedPos(ScrollRect* s, float y, float duration) {
    return Bind(To([s] { return s->verticalNormalizedPosition(); },
                   [s](float v) { s->SetVerticalNormalizedPosition(v); }, y, duration),
                s, &s->gameObject());
}
std::shared_ptr<Tweener<Vector2>> SizeDelta(RectTransform* rt, Vector2 to, float duration, bool snapping) {
    return Bind(To([rt] { return rt->sizeDelta(); },
                   [rt, snapping](Vector2 v) {
                       rt->SetSizeDelta({Snap(v.x, snapping), Snap(v.y, snapping)});
                   },
                   to, duration),
                rt, &rt->gameObject());
}
// Starts from the width the rect has now, not from sizeDelta, so `width` is the full width to
// reach and not a size delta.
std::shared_ptr<Tweener<float>> Width(RectTransform* rt, float width, float duration) {
    return Bind(
        To([rt] { return rt->rect().width; },
           [rt](float v) { rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, v); }, width, duration),
        rt, &rt->gameObject());
}

std::shared_ptr<Tweener<Vector3>> LocalMove(Transform* t, Vector3 to, float duration) {
    return Bind(
        To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration), t,
        &t->gameObject());
}
// Works in world space, where LocalMove works in the parent's; under a moving parent the two take
// different paths.
std::shared_ptr<Tweener<Vector3>> Move(Transform* t, Vector3 to, float duration) {
    return Bind(To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration), t,
                &t->gameObject());
}
std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, Vector3 to, float duration) {
    return Bind(To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration), t,
                &t->gameObject());
}
std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}
std::shared_ptr<Tweener<float>> ScaleX(Transform* t, float x, float duration) {
    return Bind(To([t] { return t->localScale().x; },
                   [t](float v) {
                       // Read afresh so that y and z keep what others wrote since the last update.
                       // ScaleX and ScaleY can run side by side, while a Scale tween overwrites
                       // all three axes.
                       auto s = t->localScale();
                       t->SetLocalScale({v, s.y, s.z});
                   },
                   x, duration),
                t, &t->gameObject());
}
std::shared_ptr<Tweener<float>> ScaleY(Transform* t, float y, float duration) {
    return Bind(To([t] { return t->localScale().y; },
                   [t](float v) {
                       auto s = t->localScale();
                       t->SetLocalScale({s.x, v, s.z});
                   },
                   y, duration),
                t, &t->gameObject());
}
// FastBeyond360 keeps z as the end, so 720 from 0 makes two full turns. The other modes replace
// the end with one worked out from the start angle, which may lie outside 0 to 360.
std::shared_ptr<Tweener<float>> RotateZ(Transform* t, float z, float duration, RotateMode mode) {
    auto tween = To([t] { return t->localEulerAngles().z; },
                    [t](float v) {
                        auto e = t->localEulerAngles();
                        t->SetLocalEulerAngles({e.x, e.y, v});
                    },
                    z, duration);
    if (mode != RotateMode::FastBeyond360) {
        // The way round is chosen from where the rotation is when the tween starts.
        tween->SetEndFromStart([z, mode](const float& from) {
            // fmod drops whole turns and keeps the sign: from 10 to 350 gives 340, and from 0 to
            // 720 gives 0, no turn at all. Fast uses this as it is.
            float diff = std::fmod(z - from, 360.0f);
            if (mode == RotateMode::Shortest) {
                // Takes the shorter side: 340 becomes -20, so the tween runs from 10 to -10, the
                // same direction as 350. A half turn comes out as +180 either way, since -180 is
                // moved up and 180 is left alone.
                if (diff > 180) diff -= 360;
                if (diff <= -180) diff += 360;
            }
            return from + diff;
        });
    }
    return Bind(tween, t, &t->gameObject());
}

// Makes no choice of the way round: y from 350 to 10 turns back through 340 degrees, not on
// through 20. It writes z too, so it competes with RotateZ or a shake on the same node.
std::shared_ptr<Tweener<Vector3>> LocalEulerAngles(Transform* t, Vector3 to, float duration) {
    return Bind(To([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, to,
                   duration),
                t, &t->gameObject());
}

std::shared_ptr<Tweener<float>> SamplingIntensity(UIEffect* effect, float to, float duration) {
    return Bind(To([effect] { return effect->samplingIntensity(); },
                   [effect](float v) { effect->SetSamplingIntensity(v); }, to, duration),
                effect, &effect->gameObject());
}

std::shared_ptr<Tweener<float>> DetailIntensity(UIEffect* effect, float to, float duration) {
    return Bind(To([effect] { return effect->detailIntensity(); },
                   [effect](float v) { effect->SetDetailIntensity(v); }, to, duration),
                effect, &effect->gameObject());
}

namespace {
// Built on first use and shared by all shakes, so the order in which shakes are created decides
// which numbers each one gets.
RandomStream& ShakeStream() {
    static RandomStream stream(0x5EED5EEDu);
    return stream;
}
}  // namespace

// Affects only shakes created afterwards, as a shake draws its numbers when it is made. Seeds 0
// and 1 give the same sequence.
void SetShakeSeed(uint32_t seed) {
    // A zero state would stay zero.
    ShakeStream() = RandomStream(seed == 0 ? 1u : seed);
}

// The path has swings + 1 points: 0.5 seconds at a vibrato of 10 gives 5 swings and 6 points. The
// floor of 2 swings leaves at least one point between the two zeros at the ends, even for a very
// short shake.
std::shared_ptr<Tweener<float>> ShakeRotation(Transform* t, float duration, float strength, int vibrato,
                                              float randomness, bool fadeOut, ShakeRandomnessMode mode) {
    // The swings, worked out now: offsets from the start rotation at equal steps, the last one 0.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    auto& random = ShakeStream();
    auto points = std::make_shared<std::vector<float>>();
    points->push_back(0);
    // Harmonic overwrites this angle in its first pass, but the draw is made in both modes, so a
    // shake takes the same number of draws from the stream either way.
    float angle = random.NextFloat(0, 360);
    for (int i = 0; i < swings - 1; ++i) {
        // With 5 swings and fadeOut the factors are 0.8, 0.6, 0.4 and 0.2, which leads evenly down
        // to the closing 0.
        const float decay = fadeOut ? static_cast<float>(swings - 1 - i) / static_cast<float>(swings) : 1;
        // With a spread of 90, Harmonic stays within 45 degrees of 0 and 180 in turn, so the
        // offsets change sign each time and keep at least 0.7 of their strength. Full turns 90 to
        // 270 degrees on from the last angle, so a swing may come out small or on the same side.
        if (mode == ShakeRandomnessMode::Harmonic)
            angle = (i % 2 == 0 ? 0.0f : 180.0f) + random.NextFloat(-spread / 2, spread / 2);
        else
            angle += 180 + random.NextFloat(-spread, spread);
        // The z part of a swing whose direction is `angle` in the plane of the shake.
        points->push_back(strength * decay * std::cos(angle * 3.14159265f / 180));
    }
    points->push_back(0);
    // Shared by both closures: the getter stores the rotation when the tween reads its start
    // value, and the setter adds offsets to it. Adding to the current z instead would pile the
    // offsets up.
    auto start = std::make_shared<float>(0);
    auto tween = To(
        [t, start] {
            *start = t->localEulerAngles().z;
            return 0.0f;
        },
        [t, start, points](float p) {
            // Turns progress into a place on the path: with 6 points, 0.5 gives 2.5, halfway
            // between points 2 and 3.
            const float at = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(points->size() - 1);
            // At progress 1 the place is the last point, which has no next one; the cap picks the
            // segment before it with f = 1, so the offset is exactly the closing 0.
            const auto i = std::min(static_cast<size_t>(at), points->size() - 2);
            const float f = at - static_cast<float>(i);
            const float offset = (*points)[i] + ((*points)[i + 1] - (*points)[i]) * f;
            auto e = t->localEulerAngles();
            t->SetLocalEulerAngles({e.x, e.y, *start + offset});
        },
        1.0f, duration);
    // Progress must be linear in time for the swings to be evenly spaced; another ease would bunch
    // them.
    tween->SetEase(Ease::Linear);
    return Bind(tween, t, &t->gameObject());
}

}  // namespace platform::Tweens
