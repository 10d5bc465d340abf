#include "platform/tween/ui_tweens.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace platform::Tweens {

namespace {
template <class P>
P Bind(P t, const void* target, GameObject* node) {
    t->SetTarget(target);
    t->SetLink(node);
    return t;
}
float Snap(float v, bool snap) {
    return snap ? std::round(v) : v;
}
}  // namespace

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
            float diff = std::fmod(z - from, 360.0f);
            if (mode == RotateMode::Shortest) {
                if (diff > 180) diff -= 360;
                if (diff <= -180) diff += 360;
            }
            return from + diff;
        });
    }
    return Bind(tween, t, &t->gameObject());
}

}  // namespace platform::Tweens
