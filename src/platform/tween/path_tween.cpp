/*
 * Moves a position along a curve that is turned into a table of samples when the tween starts.
 * Startup reads the start position, samples each span and adds up the lengths; Apply then looks up
 * the eased fraction by length in PointAt, which keeps the speed even however the waypoints are
 * spaced. The functions in Tweens bind this to a world, local or anchored position and register
 * the tween with the manager.
 */
#include "platform/tween/path_tween.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

namespace platform {

PathTween::PathTween(std::function<Vector3()> get, std::function<void(Vector3)> set,
                     std::vector<Vector3> waypoints, float duration, int resolution)
    : get_(std::move(get)),
      set_(std::move(set)),
      waypoints_(std::move(waypoints)),
      resolution_(resolution < 2 ? 1 : resolution) {
    duration_ = duration < 0 ? 0 : duration;
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 shape the slope there. The slope at p1 is (p2 - p0)
// / 2, and the next span has the same slope at its shared point, so the curve has no corners.
Vector3 PathTween::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

void PathTween::Startup() {
    // Read at startup and not in the constructor, so movement during the delay is taken into
    // account.
    const Vector3 start = get_();
    points_.clear();
    // A repeated first point would add a span of no length and shift the waypoint indices by one.
    if (waypoints_.empty() || !(waypoints_.front() == start)) points_.push_back(start);
    points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
    samples_ = {points_.front()};
    waypointAt_ = {0};
    const size_t n = points_.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The ends repeat their own point, so the curve leaves the first point and reaches the last.
        const Vector3 p0 = i > 0 ? points_[i - 1] : points_[i];
        const Vector3 p3 = i + 2 < n ? points_[i + 2] : points_[i + 1];
        for (int k = 1; k <= resolution_; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(resolution_);
            // The last piece takes the waypoint itself, so rounding in the polynomial can't make
            // the path miss it.
            samples_.push_back(k == resolution_ ? points_[i + 1]
                                                : CatmullRom(p0, points_[i], points_[i + 1], p3, t));
        }
        // With 3 points and a resolution of 10 this ends up as 0, 10, 20, and samples_ holds 21
        // points.
        waypointAt_.push_back(samples_.size() - 1);
    }
    lengths_.assign(samples_.size(), 0);
    for (size_t i = 1; i < samples_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);
}

Vector3 PathTween::PointAt(float t) const {
    if (samples_.empty()) return {};
    const float total = lengths_.back();
    // When all the points coincide there is no length to divide by.
    if (total <= 0 || samples_.size() == 1) return t < 1 ? samples_.front() : samples_.back();
    // The clamp means that an ease which overshoots rests at an end of the path instead of running
    // past it.
    const float at = std::clamp(t, 0.0f, 1.0f) * total;
    // Finds the first sample at or beyond the wanted length. With lengths 0, 2, 4.236, 6.472 and t
    // = 0.5, the target 3.236 gives i = 2 and a fraction of 1.236 / 2.236, about 0.55, of that
    // piece.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), at);
    if (it == lengths_.begin()) return samples_.front();
    if (it == lengths_.end()) return samples_.back();
    const size_t i = static_cast<size_t>(it - lengths_.begin());
    const float span = lengths_[i] - lengths_[i - 1];
    return Vector3::Lerp(samples_[i - 1], samples_[i], span > 0 ? (at - lengths_[i - 1]) / span : 1);
}

float PathTween::WaypointFraction(size_t index) const {
    // An unknown index, a path that hasn't started and a path of no length all give 0.
    if (index >= waypointAt_.size() || lengths_.empty() || lengths_.back() <= 0) return 0;
    return lengths_[waypointAt_[index]] / lengths_.back();
}

void PathTween::Apply(float eased, int, float) {
    set_(PointAt(eased));
}

namespace Tweens {

namespace {
PathTweenPtr Start(std::function<Vector3()> get, std::function<void(Vector3)> set,
                   std::vector<Vector3> points, float duration, int resolution, const void* target,
                   GameObject* node) {
    auto t =
        std::make_shared<PathTween>(std::move(get), std::move(set), std::move(points), duration, resolution);
    t->SetTarget(target);
    // The getter and setter hold a raw pointer to the transform, so the tween has to end when its
    // node is destroyed. The link sees to that, and it needs the tween to be in a shared_ptr
    // already.
    t->SetLink(node);
    TweenManager::Main().Add(t);
    return t;
}
}  // namespace

PathTweenPtr Path(Transform* t, std::vector<Vector3> waypoints, float duration, int resolution) {
    return Start([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, std::move(waypoints),
                 duration, resolution, t, &t->gameObject());
}

PathTweenPtr LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, int resolution) {
    return Start([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                 std::move(waypoints), duration, resolution, t, &t->gameObject());
}

PathTweenPtr AnchorPath(RectTransform* rt, std::vector<Vector3> waypoints, float duration, int resolution) {
    return Start([rt] { return rt->anchoredPosition3D(); }, [rt](Vector3 v) { rt->SetAnchoredPosition3D(v); },
                 std::move(waypoints), duration, resolution, rt, &rt->gameObject());
}

}  // namespace Tweens

}  // namespace platform
