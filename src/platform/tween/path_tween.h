#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math/vector.h"
#include "platform/tween/tween.h"

namespace platform {

class RectTransform;
class Transform;

// A move through waypoints on a Catmull-Rom curve in full 3D, at constant speed along the curve.
// Each span between two waypoints is cut into `resolution` straight pieces (below 2 one piece,
// so the path is the polyline). The value where the tween starts is the first point; it is
// added in front of the waypoints when it is not already the first of them.
class PathTween : public Tween {
public:
    PathTween(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
              float duration, int resolution);

    int resolution() const noexcept { return resolution_; }
    // Valid from the start (after any delay): the sampled points and the position at fraction t
    // of the path's length.
    const std::vector<Vector3>& samples() const noexcept { return samples_; }
    Vector3 PointAt(float t) const;
    // The fraction of the path's length where waypoint `index` (of the full list) lies.
    float WaypointFraction(size_t index) const;

    // The Catmull-Rom point between p1 and p2 at t in [0, 1].
    static Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

protected:
    void Startup() override;
    void Apply(float eased, int loopIndex, float localTime) override;

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    std::vector<Vector3> waypoints_, points_, samples_;
    std::vector<float> lengths_;      // cumulative, per sample
    std::vector<size_t> waypointAt_;  // sample index of each point
    int resolution_;
};

using PathTweenPtr = std::shared_ptr<PathTween>;

namespace Tweens {
// Through `waypoints` in world space, local space, or as the anchored position (z the node's z).
PathTweenPtr Path(Transform* t, std::vector<Vector3> waypoints, float duration, int resolution = 10);
PathTweenPtr LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, int resolution = 10);
PathTweenPtr AnchorPath(RectTransform* rt, std::vector<Vector3> waypoints, float duration,
                        int resolution = 10);
}  // namespace Tweens

}  // namespace platform
