#include "platform/physics/physics_world.h"
#include "platform/physics/physics_layout_readers.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>

#include "platform/frame_loop.h"
#include "platform/physics/argument_checks.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

struct NodePose {
    Vector2 position;
    float rotation = 0;
    bool operator==(const NodePose& o) const {
        return position.x == o.position.x && position.y == o.position.y && rotation == o.rotation;
    }
};

NodePose ReadPose(const GameObject& node) {
    Vector3 p = node.transform().position();
    return {{p.x, p.y}, node.transform().worldRotationZ()};
}

bool FinitePose(const NodePose& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.rotation);
}

// Box2D aborts on a non-finite pose; a node moved to one keeps its body where it was, and one
// that enters there enters at the origin.
NodePose EntryPose(const GameObject& node) {
    NodePose p = ReadPose(node);
    return FinitePose(p) ? p : NodePose{};
}

bool SameFrame(const Transform::Affine& a, const Transform::Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Collider-node space to the body's frame: the local transforms up to the body's node, then that
// node's scale (its rotation and position are the body's own pose).
Transform::Affine RelativeToBody(const GameObject& colliderNode, const GameObject& bodyNode) {
    Transform::Affine m;
    for (const GameObject* n = &colliderNode; n && n != &bodyNode; n = n->parent())
        m = m.Then(n->transform().LocalToParent());
    Vector3 s = bodyNode.transform().lossyScale();
    Transform::Affine scale;
    scale.a = s.x;
    scale.d = s.y;
    return m.Then(scale);
}

// The contact filter indexes the matrix by layer; a node outside 0..31 counts as layer 0.
int LayerOfNode(const GameObject& node) {
    const int layer = node.layer();
    return layer >= 0 && layer < LayerMask::kLayerCount ? layer : 0;
}

int Depth(const GameObject& node) {
    int depth = 0;
    for (const GameObject* n = node.parent(); n; n = n->parent()) ++depth;
    return depth;
}

// The newest change stamp from `node` up to (not including) `stop`, or to the root when `stop` is
// null. False when a rect transform is on the way: its position follows its parent's rectangle
// without a stamp, so such a chain is read every step.
bool ChainStamp(const GameObject* node, const GameObject* stop, uint64_t& newest) {
    for (const GameObject* n = node; n && n != stop; n = n->parent()) {
        const Transform& t = n->transform();
        if (!t.stampsTellChanges()) return false;
        newest = std::max(newest, t.changeStamp());
    }
    return true;
}

// A convex outline on the stack: clipping runs for every submerged fixture every step.
struct Outline {
    static constexpr size_t kCapacity = 48;
    std::array<b2Vec2, kCapacity> points;
    size_t count = 0;
    void push_back(b2Vec2 p) {
        if (count < kCapacity) points[count++] = p;
    }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const b2Vec2& operator[](size_t i) const { return points[i]; }
};

template <class Points>
float PolygonArea(const Points& p, b2Vec2* centroid = nullptr) {
    float area = 0, cx = 0, cy = 0;
    const size_t n = p.size();
    if (n < 3) return 0;
    // Relative to the first point, for precision.
    const b2Vec2 o = p[0];
    for (size_t i = 1; i + 1 < n; ++i) {
        b2Vec2 e1 = p[i] - o, e2 = p[i + 1] - o;
        float a = 0.5f * b2Cross(e1, e2);
        area += a;
        cx += a * (e1.x + e2.x) / 3.0f;
        cy += a * (e1.y + e2.y) / 3.0f;
    }
    if (centroid && area != 0) *centroid = b2Vec2(o.x + cx / area, o.y + cy / area);
    return area;
}

// Box2D aborts on a polygon it cannot hull; a shape squashed by its node's scale is left out instead.
bool UsablePolygon(const std::vector<b2Vec2>& p) {
    if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            if (b2DistanceSquared(p[i], p[j]) <= b2_linearSlop * b2_linearSlop) return false;
    return std::fabs(PolygonArea(p)) > 1e-5f;
}

// Sutherland-Hodgman against the left side of a -> b.
Outline ClipLeft(const Outline& in, b2Vec2 a, b2Vec2 b) {
    Outline out;
    if (in.empty()) return out;
    const b2Vec2 e = b - a;
    auto side = [&](b2Vec2 p) { return b2Cross(e, p - a); };
    for (size_t i = 0; i < in.size(); ++i) {
        b2Vec2 p = in[i], q = in[(i + 1) % in.size()];
        float sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            float t = sp / (sp - sq);
            out.push_back(p + t * (q - p));
        }
    }
    return out;
}

Outline ClipBelow(const Outline& in, float y) {
    // Below y is the left side of a line running in -x.
    return ClipLeft(in, b2Vec2(1, y), b2Vec2(0, y));
}

Outline CirclePolygon(b2Vec2 center, float radius, int sides) {
    // Of the circle's area, so the water lifts a rough circle as much as the true one.
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(sides);
    const float r = radius * std::sqrt(step / std::sin(step));
    Outline p;
    for (int i = 0; i < sides; ++i) {
        float a = step * static_cast<float>(i);
        p.push_back(b2Vec2(center.x + r * std::cos(a), center.y + r * std::sin(a)));
    }
    return p;
}

Outline WorldPolygon(const b2Fixture& f) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (f.GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(f.GetShape());
        return CirclePolygon(b2Mul(xf, c->m_p), c->m_radius, 16);
    }
    auto* poly = static_cast<const b2PolygonShape*>(f.GetShape());
    Outline p;
    for (int i = 0; i < poly->m_count; ++i) p.push_back(b2Mul(xf, poly->m_vertices[i]));
    return p;
}

// The part of `f` inside the convex region and below the surface: its area and centroid.
float Submerged(const b2Fixture& f, const Outline& region, float surface, b2Vec2& centroid) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (f.GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(f.GetShape());
        const b2Vec2 center = b2Mul(xf, c->m_p);
        const float r = c->m_radius;
        bool inside = true;
        for (size_t i = 0; i < region.size() && inside; ++i) {
            b2Vec2 a = region[i], b = region[(i + 1) % region.size()];
            b2Vec2 e = b - a;
            float len = e.Length();
            if (len <= 0 || b2Cross(e, center - a) / len < r) inside = false;
        }
        if (inside) {
            // A circle segment cut by the surface.
            const float d = surface - center.y;
            if (d <= -r) return 0;
            if (d >= r) {
                centroid = center;
                return std::numbers::pi_v<float> * r * r;
            }
            const float h = std::sqrt(r * r - d * d);
            const float cap = r * r * std::acos(d / r) - d * h;  // the part above the surface
            const float area = std::numbers::pi_v<float> * r * r - cap;
            centroid = b2Vec2(center.x, center.y - (2.0f / 3.0f) * h * h * h / area);
            return area;
        }
    }
    Outline p = WorldPolygon(f);
    for (size_t i = 0; i < region.size() && !p.empty(); ++i)
        p = ClipLeft(p, region[i], region[(i + 1) % region.size()]);
    p = ClipBelow(p, surface);
    float area = PolygonArea(p, &centroid);
    return area > 0 ? area : 0;
}

}  // namespace

struct PhysicsWorld::ColliderState : std::enable_shared_from_this<ColliderState> {
    uint64_t order = 0;
    Collider2D* collider = nullptr;
    BodyState* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    int layer = 0;
    Transform::Affine frame;
    float area = 0;
    bool live = true;
};

struct PhysicsWorld::BodyState {
    uint64_t order = 0;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: the static body of a collider without one
    GameObject* node = nullptr;
    std::vector<ColliderState*> colliders;  // in creation order
    NodePose lastPose;
    // The transform stamp up to which the node's pose, scale and layer, and its colliders' nodes,
    // were last looked at: nothing newer on those chains means nothing to sync.
    uint64_t syncedStamp = 0;
    // How long the body has been below Box2D's sleep tolerances (see SettleIslands).
    float restTime = 0;
    bool visited = false;  // island walk of this step

    // The newest stamp on the nodes this body reads (its own chain to the root, its colliders'
    // nodes up to it); false when a rect transform is among them (no stamp tells its moves).
    bool Stamped(uint64_t& newest) const {
        if (!ChainStamp(node, nullptr, newest)) return false;
        for (const ColliderState* cs : colliders)
            if (!ChainStamp(&cs->collider->gameObject(), node, newest)) return false;
        return true;
    }
};

struct PhysicsWorld::JointState {
    HingeJoint2D* hinge = nullptr;
    b2RevoluteJoint* joint = nullptr;
    BodyState* a = nullptr;
    BodyState* b = nullptr;  // null with a joint: the world
    bool dirty = true;
};

struct PhysicsWorld::Impl {
    struct Pair {
        int touching = 0;
    };
    struct PendingEvent {
        std::shared_ptr<ColliderState> a, b;
        bool trigger = false;
        b2Vec2 point{0, 0}, normal{0, 0}, relativeVelocity{0, 0};  // normal a -> b, velocity b - a
        int contactCount = 0;
    };
    struct EffectorState {
        BuoyancyEffector2D* effector = nullptr;
        float lastSurface = 0;
        bool hasSurface = false;
    };

    class Filter : public b2ContactFilter {
    public:
        explicit Filter(Impl& impl) : impl_(impl) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            auto* ca = Of(a);
            auto* cb = Of(b);
            if (!ca || !cb) return false;
            return (impl_.matrix[static_cast<size_t>(ca->layer)] >> static_cast<uint32_t>(cb->layer)) & 1u;
        }

    private:
        Impl& impl_;
    };

    class Listener : public b2ContactListener {
    public:
        explicit Listener(Impl& impl) : impl_(impl) {}
        void BeginContact(b2Contact* contact) override { impl_.Begin(contact); }
        void EndContact(b2Contact* contact) override { impl_.End(contact); }

    private:
        Impl& impl_;
    };

    static ColliderState* Of(b2Fixture* f) {
        return reinterpret_cast<ColliderState*>(f->GetUserData().pointer);
    }
    static std::pair<uint64_t, uint64_t> Key(const ColliderState& a, const ColliderState& b) {
        return a.order < b.order ? std::pair{a.order, b.order} : std::pair{b.order, a.order};
    }

    // Box2D wakes both bodies of a solid contact that begins or ends and restarts their sleep.
    static void RestartRest(b2Contact* contact) {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
        for (b2Body* b : {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()})
            if (auto* bs = reinterpret_cast<BodyState*>(b->GetUserData().pointer)) bs->restTime = 0;
    }

    void Begin(b2Contact* contact) {
        RestartRest(contact);
        ColliderState* ca = Of(contact->GetFixtureA());
        ColliderState* cb = Of(contact->GetFixtureB());
        if (!ca || !cb) return;
        auto [it, inserted] = pairs.try_emplace(Key(*ca, *cb));
        ++it->second.touching;
        if (!inserted) return;
        PendingEvent e;
        const bool swapped = cb->order < ca->order;
        e.a = (swapped ? cb : ca)->shared_from_this();
        e.b = (swapped ? ca : cb)->shared_from_this();
        e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (!e.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.contactCount = contact->GetManifold()->pointCount;
            e.point = e.contactCount > 0 ? wm.points[0] : b2Vec2(0, 0);
            e.normal = swapped ? -wm.normal : wm.normal;
            b2Body* ba = (swapped ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
            b2Body* bb = (swapped ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
            e.relativeVelocity =
                bb->GetLinearVelocityFromWorldPoint(e.point) - ba->GetLinearVelocityFromWorldPoint(e.point);
        }
        pending.push_back(std::move(e));
    }

    void End(b2Contact* contact) {
        RestartRest(contact);
        ColliderState* ca = Of(contact->GetFixtureA());
        ColliderState* cb = Of(contact->GetFixtureB());
        if (!ca || !cb) return;
        auto it = pairs.find(Key(*ca, *cb));
        if (it != pairs.end() && --it->second.touching <= 0) pairsEnded = true;
    }

    // Box2D looks for new pairs at the start of a step only after a fixture was made; a refiltered
    // pair that may collide again must begin in the next step, as a new body's would.
    void RequestNewContacts() {
        b2CircleShape dot;
        dot.m_radius = 0.01f;
        b2FixtureDef def;
        def.shape = &dot;
        def.isSensor = true;
        ground->DestroyFixture(ground->CreateFixture(&def));
    }

    void ErasePairsOf(const ColliderState& cs) {
        std::erase_if(pairs,
                      [&](const auto& p) { return p.first.first == cs.order || p.first.second == cs.order; });
    }

    Impl() : filter(*this), listener(*this) {
        matrix.fill(0xFFFFFFFFu);
        world.SetContactFilter(&filter);
        world.SetContactListener(&listener);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }

    std::array<uint32_t, LayerMask::kLayerCount> matrix{};
    bool matrixChanged = false;
    Filter filter;
    Listener listener;
    std::map<std::pair<uint64_t, uint64_t>, Pair> pairs;  // by creation order, never by pointer
    bool pairsEnded = false;                              // some pair stopped touching: swept after the step
    std::vector<PendingEvent> pending;
    std::vector<std::unique_ptr<BodyState>> bodies;         // creation order
    std::vector<std::shared_ptr<ColliderState>> colliders;  // creation order
    std::vector<std::unique_ptr<JointState>> joints;        // creation order
    std::vector<EffectorState> effectors;                   // creation order
    // A hook disposed while the hooks run is only marked, and dropped once they are done, so
    // the one running stays alive and the step's list stays valid.
    struct Hook {
        uint64_t id;
        std::function<void()> call;
        bool live = true;
    };
    std::vector<std::unique_ptr<Hook>> postStep;
    int runningHooks = 0;
    bool deadHooks = false;
    // The transform stamp at which every body was last known in step with its nodes (0: not
    // known): while no transform took a newer stamp and no body or collider came or went, the
    // next sync has nothing to look at. A rect transform on a body's chain keeps it 0.
    uint64_t quietStamp = 0;
    bool allStamped = true;  // this step met no rect transform on a body's chain
    // Kept between steps, so the step allocates nothing.
    std::vector<std::pair<int, BodyState*>> writeOrder;
    std::vector<b2Body*> islandStack, islandBodies;
    // Hook subscriptions may outlive the world (a view destroyed after its loop): they check this.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    uint64_t nextHook = 1;
    uint64_t nextOrder = 1;
    b2World world{b2Vec2(0, -9.81f)};  // last, so it goes first, while the listeners still exist
    b2Body* ground = nullptr;
};

PhysicsWorld::PhysicsWorld(FrameLoop& loop) : impl_(std::make_unique<Impl>()) {
    loop.Service<SceneManager>();  // made first, so its fixed hooks run before the step
    RegisterPhysicsLayoutReaders();
    phases_.push_back(loop.On(FramePhase::FixedUpdate, [this] { FixedStep(); }));
}

PhysicsWorld::~PhysicsWorld() {
    phases_.clear();
    // The scene outlives the world: its components forget their records here.
    for (auto& bs : impl_->bodies)
        if (bs->rigidbody) {
            bs->rigidbody->state_ = nullptr;
            bs->rigidbody->world_ = nullptr;
            bs->rigidbody->destroyWatch_.Dispose();
        }
    for (auto& cs : impl_->colliders) {
        cs->live = false;
        cs->collider->state_ = nullptr;
        cs->collider->world_ = nullptr;
        cs->collider->destroyWatch_.Dispose();
    }
    for (auto& js : impl_->joints) {
        js->hinge->state_ = nullptr;
        js->hinge->world_ = nullptr;
    }
    for (auto& es : impl_->effectors) es.effector->world_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Main() {
    return FrameLoop::Main().Service<PhysicsWorld>();
}

size_t PhysicsWorld::BodyCount() const noexcept {
    return impl_->bodies.size();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    for (int layer : {layerA, layerB})
        if (layer < 0 || layer >= LayerMask::kLayerCount)
            physics_checks::Fail("PhysicsWorld", "layer", "must be 0..31");
    auto set = [&](int a, int b) {
        uint32_t bit = 1u << static_cast<uint32_t>(b);
        auto& row = impl_->matrix[static_cast<size_t>(a)];
        row = ignore ? row & ~bit : row | bit;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl_->matrixChanged = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
        return false;
    return !((impl_->matrix[static_cast<size_t>(layerA)] >> static_cast<uint32_t>(layerB)) & 1u);
}

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return LayerMask();
    return LayerMask(impl_->matrix[static_cast<size_t>(layer)]);
}

Subscription PhysicsWorld::OnPostStep(std::function<void()> hook) {
    uint64_t id = impl_->nextHook++;
    impl_->postStep.push_back(std::make_unique<Impl::Hook>(Impl::Hook{id, std::move(hook)}));
    return Subscription([this, id, alive = std::weak_ptr<bool>(impl_->alive)] {
        if (alive.expired()) return;
        auto& hooks = impl_->postStep;
        if (impl_->runningHooks > 0) {
            for (auto& h : hooks)
                if (h->id == id) h->live = false;
            impl_->deadHooks = true;
        } else {
            std::erase_if(hooks, [id](auto& h) { return h->id == id; });
        }
    });
}

// ---- Membership ------------------------------------------------------------------------------

namespace {

// A collider takes part while it, its node and every node above are alive, enabled and active.
bool InScope(const Collider2D& c) {
    if (!c.IsAlive() || !c.enabled() || !c.gameObject().activeInHierarchy()) return false;
    for (const GameObject* n = &c.gameObject(); n; n = n->parent())
        if (!n->IsAlive()) return false;
    return true;
}

PhysicsWorld::BodyState* StateOf(b2Body* body) {
    return reinterpret_cast<PhysicsWorld::BodyState*>(body->GetUserData().pointer);
}

// Wakes the body and starts its rest over, as Box2D restarts its own sleep timer.
void Wake(b2Body* body) {
    body->SetAwake(true);
    if (auto* bs = StateOf(body)) bs->restTime = 0;
}

void WakeToucherOf(b2Body* body, const std::vector<b2Fixture*>& fixtures) {
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (!c->IsTouching()) continue;
        bool ours = std::find(fixtures.begin(), fixtures.end(), c->GetFixtureA()) != fixtures.end() ||
                    std::find(fixtures.begin(), fixtures.end(), c->GetFixtureB()) != fixtures.end();
        if (ours) Wake(ce->other);
    }
}

}  // namespace

PhysicsWorld::BodyState* PhysicsWorld::OwnerOf(const GameObject* start) {
    for (const GameObject* n = start; n; n = n->parent())
        if (auto* rb = n->GetComponent<Rigidbody2D>())
            if (rb->state_) return static_cast<BodyState*>(rb->state_);
    return nullptr;
}

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

void RemoveFixtures(PhysicsWorld::Impl& impl, PhysicsWorld::ColliderState& cs, bool erasePairs) {
    if (cs.body && !cs.fixtures.empty()) {
        // Bodies asleep on this shape would hang in the air once it is gone.
        WakeToucherOf(cs.body->body, cs.fixtures);
        for (b2Fixture* f : cs.fixtures) cs.body->body->DestroyFixture(f);
    }
    cs.fixtures.clear();
    cs.area = 0;
    if (erasePairs) impl.ErasePairsOf(cs);
}

void BuildFixtures(PhysicsWorld::ColliderState& cs) {
    Collider2D& c = *cs.collider;
    cs.frame = RelativeToBody(c.gameObject(), *cs.body->node);
    const Transform::Affine& m = cs.frame;
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const Collider2DSettings& common = c.colliderSettings();
    cs.area = 0;
    for (const ColliderShape& shape : c.Shapes()) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        float area = 0;
        if (shape.kind == ColliderShape::Kind::Circle) {
            Vector3 p = m.Apply({shape.center.x, shape.center.y, 0});
            circle.m_p.Set(p.x, p.y);
            circle.m_radius = shape.radius * std::max(sx, sy);
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(circle.m_radius)) continue;
            area = std::numbers::pi_v<float> * circle.m_radius * circle.m_radius;
            def.shape = &circle;
        } else {
            std::vector<b2Vec2> pts;
            for (Vector2 v : shape.points) {
                Vector3 p = m.Apply({v.x, v.y, 0});
                pts.emplace_back(p.x, p.y);
            }
            if (!UsablePolygon(pts)) continue;
            polygon.Set(pts.data(), static_cast<int32>(pts.size()));
            area = std::fabs(PolygonArea(pts));
            def.shape = &polygon;
        }
        def.density = common.density;
        def.friction = common.friction;
        def.restitution = common.bounciness;
        def.isSensor = common.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&cs);
        cs.fixtures.push_back(cs.body->body->CreateFixture(&def));
        cs.area += area;
    }
}

}  // namespace

void PhysicsWorld::Attach(Rigidbody2D& rb) {
    if (rb.state_ || !rb.IsAlive()) return;
    impl_->quietStamp = 0;  // a new body has never been synced
    auto bs = std::make_unique<BodyState>();
    bs->order = impl_->nextOrder++;
    bs->rigidbody = &rb;
    bs->node = &rb.gameObject();
    bs->lastPose = EntryPose(*bs->node);
    const auto& s = rb.settings_;
    b2BodyDef def;
    def.type = ToB2(s.bodyType);
    def.position = ToB2(bs->lastPose.position);
    def.angle = bs->lastPose.rotation * kDegToRad;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.linearDamping = s.linearDamping;
    def.angularDamping = s.angularDamping;
    def.fixedRotation = s.fixedRotation;
    def.gravityScale = s.gravityScale;
    def.enabled = s.simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(bs.get());
    bs->body = impl_->world.CreateBody(&def);
    BodyState* raw = bs.get();
    impl_->bodies.push_back(std::move(bs));
    rb.state_ = raw;
    rb.world_ = this;
    rb.destroyWatch_ = rb.GetDestroyCancellationToken().Register([this, &rb] { Detach(rb); });
    // Colliders below that have no nearer body move onto this one.
    auto colliders = impl_->colliders;
    for (auto& cs : colliders) {
        if (!cs->live || cs->body == raw) continue;
        if (OwnerOf(&cs->collider->gameObject()) != raw) continue;
        BodyState* old = cs->body;
        RemoveFixtures(*impl_, *cs, true);
        std::erase(old->colliders, cs.get());
        if (!old->rigidbody && old->colliders.empty()) {
            impl_->world.DestroyBody(old->body);
            std::erase_if(impl_->bodies, [old](auto& b) { return b.get() == old; });
        }
        cs->body = raw;
        raw->colliders.push_back(cs.get());
        BuildFixtures(*cs);
    }
    std::sort(raw->colliders.begin(), raw->colliders.end(),
              [](auto* a, auto* b) { return a->order < b->order; });
    for (auto& js : impl_->joints) js->dirty = true;
    RefreshJoints();
}

void PhysicsWorld::Detach(Rigidbody2D& rb) {
    auto* bs = static_cast<BodyState*>(rb.state_);
    if (!bs) return;
    impl_->quietStamp = 0;  // its colliders move to other bodies
    rb.velocity_ = FromB2(bs->body->GetLinearVelocity());
    rb.angularVelocity_ = bs->body->GetAngularVelocity() * kRadToDeg;
    for (auto& js : impl_->joints)
        if (js->joint && (js->a == bs || js->b == bs)) {
            impl_->world.DestroyJoint(js->joint);
            js->joint = nullptr;
            js->dirty = true;
        }
    auto colliders = bs->colliders;
    for (ColliderState* cs : colliders) {
        RemoveFixtures(*impl_, *cs, true);
        cs->body = nullptr;
    }
    impl_->world.DestroyBody(bs->body);
    std::erase_if(impl_->bodies, [bs](auto& b) { return b.get() == bs; });
    // Out of the world, a component holds no pointer to it (the world may go first).
    rb.state_ = nullptr;
    rb.world_ = nullptr;
    rb.destroyWatch_.Dispose();  // safe inside its own callback: the token runs a copy
    // Colliders still in the scene go to the next body up, or to static bodies of their own.
    for (ColliderState* cs : colliders) {
        Collider2D& c = *cs->collider;
        c.state_ = nullptr;
        c.world_ = nullptr;
        c.destroyWatch_.Dispose();
        cs->live = false;
        std::erase_if(impl_->colliders, [cs](auto& p) { return p.get() == cs; });
        if (InScope(c)) Attach(c);
    }
    RefreshJoints();
}

void PhysicsWorld::Attach(Collider2D& c) {
    if (c.state_ || !InScope(c)) return;
    impl_->quietStamp = 0;  // its body reads one node more
    auto cs = std::make_shared<ColliderState>();
    cs->order = impl_->nextOrder++;
    cs->collider = &c;
    cs->layer = LayerOfNode(c.gameObject());
    BodyState* owner = OwnerOf(&c.gameObject());
    if (!owner) {
        auto bs = std::make_unique<BodyState>();
        bs->order = impl_->nextOrder++;
        bs->node = &c.gameObject();
        bs->lastPose = EntryPose(*bs->node);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(bs->lastPose.position);
        def.angle = bs->lastPose.rotation * kDegToRad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(bs.get());
        bs->body = impl_->world.CreateBody(&def);
        owner = bs.get();
        impl_->bodies.push_back(std::move(bs));
    }
    cs->body = owner;
    owner->colliders.push_back(cs.get());
    c.state_ = cs.get();
    c.world_ = this;
    BuildFixtures(*cs);
    impl_->colliders.push_back(std::move(cs));
    c.destroyWatch_ = c.GetDestroyCancellationToken().Register([this, &c] { Detach(c); });
}

void PhysicsWorld::Detach(Collider2D& c) {
    auto* cs = static_cast<ColliderState*>(c.state_);
    if (!cs) return;
    impl_->quietStamp = 0;
    auto keep = cs->shared_from_this();
    BodyState* bs = cs->body;
    RemoveFixtures(*impl_, *cs, true);
    cs->live = false;
    c.state_ = nullptr;
    c.world_ = nullptr;
    c.destroyWatch_.Dispose();
    if (bs) {
        std::erase(bs->colliders, cs);
        if (!bs->rigidbody && bs->colliders.empty()) {
            impl_->world.DestroyBody(bs->body);
            std::erase_if(impl_->bodies, [bs](auto& b) { return b.get() == bs; });
        }
    }
    std::erase_if(impl_->colliders, [cs](auto& p) { return p.get() == cs; });
}

void PhysicsWorld::Attach(HingeJoint2D& hinge) {
    if (hinge.state_) return;
    auto js = std::make_unique<JointState>();
    js->hinge = &hinge;
    hinge.state_ = js.get();
    hinge.world_ = this;
    impl_->joints.push_back(std::move(js));
    RefreshJoints(&hinge);
}

void PhysicsWorld::Detach(HingeJoint2D& hinge) {
    auto* js = static_cast<JointState*>(hinge.state_);
    if (!js) return;
    if (js->joint) impl_->world.DestroyJoint(js->joint);
    hinge.state_ = nullptr;
    hinge.world_ = nullptr;
    std::erase_if(impl_->joints, [js](auto& p) { return p.get() == js; });
}

// Makes, remakes or drops the Box2D joints whose bodies or settings changed; `changed` is remade.
void PhysicsWorld::RefreshJoints(HingeJoint2D* changed) {
    if (changed)
        if (auto* js = static_cast<JointState*>(changed->state_)) js->dirty = true;
    for (auto& js : impl_->joints) {
        HingeJoint2D& h = *js->hinge;
        const auto& s = h.settings_;
        BodyState* a = OwnerOf(&h.gameObject());
        GameObject* connectedNode = h.connectedNode();
        BodyState* b = connectedNode ? OwnerOf(connectedNode) : nullptr;
        bool possible = a && (!s.connectedBody || (b && b != a));
        if (js->joint && (js->dirty || !possible || js->a != a || js->b != b)) {
            impl_->world.DestroyJoint(js->joint);
            js->joint = nullptr;
        }
        if (js->joint) {
            js->joint->EnableLimit(s.useLimits);
            js->joint->SetLimits(s.limits.min * kDegToRad, s.limits.max * kDegToRad);
            js->joint->EnableMotor(s.useMotor);
            js->joint->SetMotorSpeed(s.motor.motorSpeed * kDegToRad);
            js->joint->SetMaxMotorTorque(s.motor.maxMotorTorque);
            continue;
        }
        js->dirty = false;
        if (!possible) continue;
        b2Body* bodyB = b ? b->body : impl_->ground;
        b2RevoluteJointDef def;
        def.bodyA = a->body;
        def.bodyB = bodyB;
        Vector3 anchor = h.transform().TransformPoint({s.anchor.x, s.anchor.y, 0});
        def.localAnchorA = a->body->GetLocalPoint(b2Vec2(anchor.x, anchor.y));
        Vector3 connected = anchor;
        if (!s.autoConfigureConnectedAnchor)
            connected =
                connectedNode
                    ? connectedNode->transform().TransformPoint({s.connectedAnchor.x, s.connectedAnchor.y, 0})
                    : Vector3{s.connectedAnchor.x, s.connectedAnchor.y, 0};
        def.localAnchorB = bodyB->GetLocalPoint(b2Vec2(connected.x, connected.y));
        def.referenceAngle = bodyB->GetAngle() - a->body->GetAngle();
        def.enableLimit = s.useLimits;
        def.lowerAngle = s.limits.min * kDegToRad;
        def.upperAngle = s.limits.max * kDegToRad;
        def.enableMotor = s.useMotor;
        def.motorSpeed = s.motor.motorSpeed * kDegToRad;
        def.maxMotorTorque = s.motor.maxMotorTorque;
        def.collideConnected = s.enableCollision;
        js->joint = static_cast<b2RevoluteJoint*>(impl_->world.CreateJoint(&def));
        js->a = a;
        js->b = b;
    }
}

void PhysicsWorld::Attach(BuoyancyEffector2D& effector) {
    for (auto& es : impl_->effectors)
        if (es.effector == &effector) return;
    impl_->effectors.push_back({&effector});
    effector.world_ = this;
    effector.wake_ = true;
}

void PhysicsWorld::Detach(BuoyancyEffector2D& effector) {
    WakeRegion(effector);
    std::erase_if(impl_->effectors, [&](auto& es) { return es.effector == &effector; });
}

namespace {

// The water's region: the trigger colliders on the effector's node and on its children, depth
// first in child order, so a region box may sit on a child beside the water's picture. A child
// with an effector of its own keeps its colliders.
void CollectRegion(GameObject& node, bool top, std::vector<Collider2D*>& region) {
    if (!top && node.GetComponent<BuoyancyEffector2D>()) return;
    for (auto& c : node.components()) {
        auto* collider = dynamic_cast<Collider2D*>(c.get());
        if (collider && collider->isTrigger()) region.push_back(collider);
    }
    for (const auto& child : node.children())
        if (child && child->activeSelf()) CollectRegion(*child, false, region);
}

std::vector<Collider2D*> RegionOf(BuoyancyEffector2D& effector) {
    std::vector<Collider2D*> region;
    CollectRegion(effector.gameObject(), true, region);
    return region;
}

}  // namespace

void PhysicsWorld::WakeRegion(BuoyancyEffector2D& effector) {
    for (Collider2D* collider : RegionOf(effector)) {
        auto* cs = static_cast<ColliderState*>(collider->state_);
        if (cs && cs->body) WakeToucherOf(cs->body->body, cs->fixtures);
    }
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rb) {
    auto* bs = static_cast<BodyState*>(rb.state_);
    if (!bs) return;
    b2Body* body = bs->body;
    const auto& s = rb.settings_;
    if (body->GetType() != ToB2(s.bodyType)) body->SetType(ToB2(s.bodyType));
    body->SetGravityScale(s.gravityScale);
    body->SetLinearDamping(s.linearDamping);
    body->SetAngularDamping(s.angularDamping);
    body->SetFixedRotation(s.fixedRotation);
    if (body->IsEnabled() != s.simulated) {
        if (s.simulated) {
            NodePose pose = EntryPose(*bs->node);
            body->SetTransform(ToB2(pose.position), pose.rotation * kDegToRad);
            bs->lastPose = pose;
            body->SetEnabled(true);
        } else {
            for (ColliderState* cs : bs->colliders) WakeToucherOf(body, cs->fixtures);
            body->SetEnabled(false);  // ends its contacts at once
            for (ColliderState* cs : bs->colliders) impl_->ErasePairsOf(*cs);
        }
    }
}

void PhysicsWorld::ColliderChanged(Collider2D& c, bool shape) {
    auto* cs = static_cast<ColliderState*>(c.state_);
    if (!cs || !cs->body) return;
    if (shape) {
        RemoveFixtures(*impl_, *cs, false);
        BuildFixtures(*cs);
        return;
    }
    const auto& s = c.colliderSettings();
    for (b2Fixture* f : cs->fixtures) {
        f->SetDensity(s.density);
        f->SetFriction(s.friction);
        f->SetRestitution(s.bounciness);
        f->SetSensor(s.isTrigger);
    }
    cs->body->body->ResetMassData();
}

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorld::SyncPending() {
    bool refiltered = false;
    const uint64_t now = Transform::LatestStamp();
    impl_->allStamped = true;
    // Most steps follow one in which nothing moved a node since the write-back.
    const bool quiet = impl_->quietStamp != 0 && impl_->quietStamp == now;
    for (size_t i = 0, n = quiet ? 0 : impl_->bodies.size(); i < n; ++i) {
        BodyState* bs = impl_->bodies[i].get();
        // Most nodes are left alone between steps (resting items, the machine's walls).
        uint64_t newest = 0;
        const bool stamped = bs->Stamped(newest);
        if (stamped && newest <= bs->syncedStamp) continue;
        if (!stamped) impl_->allStamped = false;
        bs->syncedStamp = now;
        NodePose pose = ReadPose(*bs->node);
        if (!(pose == bs->lastPose) && FinitePose(pose)) {
            // Code moved the node: the body follows at once, with its velocity.
            bs->body->SetTransform(ToB2(pose.position), pose.rotation * kDegToRad);
            if (bs->body->GetType() != b2_staticBody) Wake(bs->body);
            bs->lastPose = pose;
        }
        auto colliders = bs->colliders;
        for (ColliderState* cs : colliders) {
            const int layer = LayerOfNode(cs->collider->gameObject());
            if (layer != cs->layer) {
                cs->layer = layer;
                for (b2Fixture* f : cs->fixtures) f->Refilter();
                refiltered = true;
            }
            // A new scale rebuilds the shapes; pairs still touching afterwards keep their enter.
            if (!SameFrame(RelativeToBody(cs->collider->gameObject(), *bs->node), cs->frame)) {
                RemoveFixtures(*impl_, *cs, false);
                BuildFixtures(*cs);
            }
        }
    }
    if (impl_->matrixChanged) {
        impl_->matrixChanged = false;
        for (auto& cs : impl_->colliders)
            for (b2Fixture* f : cs->fixtures) f->Refilter();
        refiltered = true;
    }
    if (refiltered) impl_->RequestNewContacts();
}

void PhysicsWorld::ApplyBuoyancy() {
    const float g = std::fabs(gravity().y);
    struct Piece {
        uint64_t body, collider;
        size_t fixture;
        b2Fixture* f;
        const Outline* region;
        BodyState* bs;
    };
    std::vector<Piece> pieces;
    std::vector<Outline> regions;
    for (auto& es : impl_->effectors) {
        BuoyancyEffector2D& e = *es.effector;
        if (!e.isActiveAndEnabled()) continue;
        const auto& s = e.settings_;
        const float surface = e.transform().TransformPoint({0, s.surfaceLevel, 0}).y;
        const bool wake = e.wake_ || (es.hasSurface && surface != es.lastSurface);
        e.wake_ = false;
        es.lastSurface = surface;
        es.hasSurface = true;
        pieces.clear();
        regions.clear();
        // Each region fixture's outline first, so the pieces can point at them.
        std::vector<std::pair<b2Fixture*, size_t>> regionFixtures;
        for (Collider2D* collider : RegionOf(e)) {
            auto* cs = static_cast<ColliderState*>(collider->state_);
            if (!cs) continue;
            for (b2Fixture* f : cs->fixtures) {
                regions.push_back(WorldPolygon(*f));
                regionFixtures.emplace_back(f, regions.size() - 1);
            }
        }
        for (auto& [rf, index] : regionFixtures) {
            for (b2ContactEdge* ce = rf->GetBody()->GetContactList(); ce; ce = ce->next) {
                b2Contact* contact = ce->contact;
                if (!contact->IsTouching()) continue;
                b2Fixture* other = contact->GetFixtureA() == rf   ? contact->GetFixtureB()
                                   : contact->GetFixtureB() == rf ? contact->GetFixtureA()
                                                                  : nullptr;
                if (!other || other->IsSensor()) continue;
                b2Body* body = other->GetBody();
                ColliderState* ocs = Impl::Of(other);
                if (!ocs || body->GetType() != b2_dynamicBody || !s.colliderMask.Contains(ocs->layer))
                    continue;
                if (wake) Wake(body);
                if (!body->IsAwake()) continue;  // a settled heap stays asleep
                size_t fi = static_cast<size_t>(std::find(ocs->fixtures.begin(), ocs->fixtures.end(), other) -
                                                ocs->fixtures.begin());
                pieces.push_back({ocs->body->order, ocs->order, fi, other, &regions[index], ocs->body});
            }
        }
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            if (a.body != b.body) return a.body < b.body;
            if (a.collider != b.collider) return a.collider < b.collider;
            if (a.fixture != b.fixture) return a.fixture < b.fixture;
            return a.region < b.region;
        });
        const b2Vec2 flow(std::cos(s.flowAngle * kDegToRad), std::sin(s.flowAngle * kDegToRad));
        for (const Piece& p : pieces) {
            b2Vec2 centroid(0, 0);
            const float area = Submerged(*p.f, *p.region, surface, centroid);
            if (area <= 0) continue;
            b2Body* body = p.f->GetBody();
            float total = 0;
            for (ColliderState* cs : p.bs->colliders) total += cs->area;
            const float share = total > 0 ? std::min(1.0f, area / total) : 0;
            body->ApplyForce(b2Vec2(0, s.density * area * g), centroid, false);
            const b2Vec2 v = body->GetLinearVelocityFromWorldPoint(centroid);
            const float m = body->GetMass();
            body->ApplyForce(-s.linearDrag * share * m * v + s.flowMagnitude * share * flow, centroid, false);
            body->ApplyTorque(-s.angularDrag * share * body->GetInertia() * body->GetAngularVelocity(),
                              false);
        }
    }
}

void PhysicsWorld::WritePoses() {
    // Only awake bodies moved. Parents before children, so a child body's node is placed under
    // its parent's new pose.
    std::vector<std::pair<int, BodyState*>>& order = impl_->writeOrder;
    order.clear();
    bool nested = false;
    for (auto& bs : impl_->bodies) {
        b2Body* body = bs->body;
        if (!bs->rigidbody || body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake())
            continue;
        int depth = Depth(*bs->node);
        nested = nested || depth > 0;
        order.emplace_back(depth, bs.get());
    }
    if (order.empty()) return;
    // A stable insertion sort: the list is short and mostly in order, and it allocates nothing.
    if (nested)
        for (size_t i = 1; i < order.size(); ++i)
            for (size_t j = i; j > 0 && order[j].first < order[j - 1].first; --j)
                std::swap(order[j], order[j - 1]);
    for (auto& [depth, bs] : order) {
        b2Body* body = bs->body;
        Transform& t = bs->node->transform();
        const b2Vec2& p = body->GetPosition();
        const float z = t.position().z;
        t.SetPosition({p.x, p.y, z});
        Vector3 e = t.localEulerAngles();
        const float parentRotation = t.worldRotationZ() - e.z;
        e.z = body->GetAngle() * kRadToDeg - parentRotation;
        t.SetLocalEulerAngles(e);
    }
    // What a step moved is read back as the code-side pose: the written nodes and, when a body's
    // node lies below a written one, that node too. Nothing else changed since SyncPending.
    const uint64_t now = Transform::LatestStamp();
    for (auto& bs : impl_->bodies) {
        uint64_t newest = 0;
        const bool stamped = ChainStamp(bs->node, nullptr, newest);
        if (stamped && newest <= bs->syncedStamp) continue;
        if (!stamped) impl_->allStamped = false;
        bs->lastPose = ReadPose(*bs->node);
        if (bs->syncedStamp != 0) bs->syncedStamp = now;
    }
}

// Box2D sleeps an island only once its position solver has converged, and a heap of a dozen
// items or more never gets its deepest contact within the solver's 3-slop tolerance at this
// step: such heaps lay at rest, motionless, yet awake and solved every step. So islands are put
// to sleep here on Box2D's own rule without that condition: every body of the island below the
// sleep tolerances for b2_timeToSleep. Anything that touches, moves or wakes one of them wakes
// the island again, as Box2D does.
void PhysicsWorld::SettleIslands() {
    constexpr float kLinear2 = b2_linearSleepTolerance * b2_linearSleepTolerance;
    constexpr float kAngular2 = b2_angularSleepTolerance * b2_angularSleepTolerance;
    bool candidate = false;
    for (auto& bs : impl_->bodies) {
        b2Body* b = bs->body;
        bs->visited = false;
        if (b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) {
            bs->restTime = 0;
            continue;
        }
        const float w = b->GetAngularVelocity();
        if (w * w > kAngular2 || b2Dot(b->GetLinearVelocity(), b->GetLinearVelocity()) > kLinear2) {
            bs->restTime = 0;
        } else {
            bs->restTime += kTimeStep;
            candidate = candidate || bs->restTime >= b2_timeToSleep;
        }
    }
    if (!candidate) return;
    auto& stack = impl_->islandStack;
    auto& members = impl_->islandBodies;
    for (auto& seed : impl_->bodies) {
        if (seed->visited || seed->restTime < b2_timeToSleep) continue;
        // The island as Box2D builds it: solid touching contacts and joints, through every body
        // that is not static.
        members.clear();
        stack.assign(1, seed->body);
        seed->visited = true;
        bool rested = true;
        while (!stack.empty()) {
            b2Body* b = stack.back();
            stack.pop_back();
            members.push_back(b);
            BodyState* bs = StateOf(b);
            if (b->IsAwake() && (!bs || bs->restTime < b2_timeToSleep)) rested = false;
            auto visit = [&](b2Body* other) {
                if (other->GetType() == b2_staticBody || !other->IsEnabled()) return;
                BodyState* os = StateOf(other);
                if (!os) {
                    rested = false;
                    return;
                }
                if (os->visited) return;
                os->visited = true;
                stack.push_back(other);
            };
            for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
                b2Contact* c = ce->contact;
                if (!c->IsEnabled() || !c->IsTouching() || c->GetFixtureA()->IsSensor() ||
                    c->GetFixtureB()->IsSensor())
                    continue;
                visit(ce->other);
            }
            for (b2JointEdge* je = b->GetJointList(); je; je = je->next) visit(je->other);
        }
        if (!rested) continue;
        for (b2Body* b : members) {
            b->SetAwake(false);
            if (BodyState* bs = StateOf(b)) bs->restTime = 0;
        }
    }
}

namespace {

template <class Call>
void RaiseOnNode(GameObject& node, Call&& call) {
    auto components = node.components();  // handlers may add or remove components
    for (auto& c : components)
        if (c->isActiveAndEnabled())
            if (auto* handler = dynamic_cast<PhysicsMessageHandler2D*>(c.get())) call(*handler);
}

}  // namespace

void PhysicsWorld::DispatchEvents() {
    auto events = std::move(impl_->pending);
    impl_->pending.clear();
    // Pairs that began in the same step go in the creation order of their colliders, not in
    // Box2D's contact-list order.
    std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) {
        return std::pair{x.a->order, x.b->order} < std::pair{y.a->order, y.b->order};
    });
    for (auto& e : events) {
        for (int side = 0; side < 2; ++side) {
            auto& self = side == 0 ? e.a : e.b;
            auto& other = side == 0 ? e.b : e.a;
            if (!self->live || !other->live) break;  // left the world: its events are dropped
            Collider2D& me = *self->collider;
            Collider2D& them = *other->collider;
            GameObject* bodyNode = self->body ? self->body->node : nullptr;
            std::vector<GameObject*> nodes{&me.gameObject()};
            if (bodyNode && bodyNode != &me.gameObject()) nodes.push_back(bodyNode);
            auto alive = [&] { return self->live && other->live; };
            if (e.trigger) {
                me.TriggerEnter().Invoke(them);
                for (GameObject* node : nodes)
                    if (alive())
                        RaiseOnNode(*node, [&](PhysicsMessageHandler2D& h) {
                            if (alive()) h.OnTriggerEnter2D(them);
                        });
            } else {
                Collision2D col;
                col.collider = &me;
                col.otherCollider = &them;
                col.rigidbody = self->body ? self->body->rigidbody : nullptr;
                col.otherRigidbody = other->body ? other->body->rigidbody : nullptr;
                const float sign = side == 0 ? 1.0f : -1.0f;
                col.relativeVelocity = FromB2(sign * e.relativeVelocity);
                col.point = FromB2(e.point);
                col.normal = FromB2(sign * e.normal);
                col.contactCount = e.contactCount;
                me.CollisionBegin().Invoke(col);
                for (GameObject* node : nodes)
                    if (alive())
                        RaiseOnNode(*node, [&](PhysicsMessageHandler2D& h) {
                            if (alive()) h.OnCollisionEnter2D(col);
                        });
            }
        }
    }
}

void PhysicsWorld::FixedStep() {
    SyncPending();
    RefreshJoints();
    ApplyBuoyancy();
#ifndef CLAWRUN_RELEASE
    const auto engineStart = std::chrono::steady_clock::now();
#endif
    impl_->world.Step(kTimeStep, kVelocityIterations, kPositionIterations);
#ifndef CLAWRUN_RELEASE
    engineSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - engineStart).count();
#endif
    ++stepCount_;
    if (std::exchange(impl_->pairsEnded, false))
        std::erase_if(impl_->pairs, [](const auto& p) { return p.second.touching <= 0; });
    WritePoses();
    // Every body now agrees with its nodes; a rect transform on a chain can move without a stamp.
    impl_->quietStamp = impl_->allStamped ? Transform::LatestStamp() : 0;
    SettleIslands();
    // The hooks of this step: one subscribed meanwhile waits for the next, one disposed is skipped.
    {
        std::vector<Impl::Hook*> hooks;
        hooks.reserve(impl_->postStep.size());
        for (auto& h : impl_->postStep) hooks.push_back(h.get());
        struct Running {  // also when a hook throws
            Impl& impl;
            explicit Running(Impl& i) : impl(i) { ++impl.runningHooks; }
            ~Running() {
                if (--impl.runningHooks == 0 && std::exchange(impl.deadHooks, false))
                    std::erase_if(impl.postStep, [](auto& h) { return !h->live; });
            }
        } running(*impl_);
        for (Impl::Hook* hook : hooks)
            if (hook->live) hook->call();
    }
    DispatchEvents();
}

// ---- Queries ---------------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::OverlapCollider(Collider2D& collider, LayerMask mask,
                                                       bool includeTriggers) {
    SyncPending();
    std::vector<Collider2D*> out;
    auto* cs = static_cast<ColliderState*>(collider.state_);
    if (!cs || !cs->body || cs->fixtures.empty() || !cs->body->body->IsEnabled()) return out;
    b2Body* own = cs->body->body;
    b2AABB box;
    bool first = true;
    for (b2Fixture* f : cs->fixtures) {
        b2AABB a;
        f->GetShape()->ComputeAABB(&a, own->GetTransform(), 0);
        if (first)
            box = a;
        else
            box.Combine(a);
        first = false;
    }
    struct Query : b2QueryCallback {
        std::vector<ColliderState*> hits;
        ColliderState* self = nullptr;
        LayerMask mask;
        bool triggers = false;
        bool ReportFixture(b2Fixture* f) override {
            ColliderState* other = Impl::Of(f);
            if (!other || !other->live || f->GetBody() == self->body->body) return true;
            if (!mask.Contains(other->layer) || (!triggers && f->IsSensor())) return true;
            if (std::find(hits.begin(), hits.end(), other) != hits.end()) return true;
            for (b2Fixture* mine : self->fixtures)
                if (b2TestOverlap(mine->GetShape(), 0, f->GetShape(), 0, mine->GetBody()->GetTransform(),
                                  f->GetBody()->GetTransform())) {
                    hits.push_back(other);
                    break;
                }
            return true;
        }
    } query;
    query.self = cs;
    query.mask = mask;
    query.triggers = includeTriggers;
    impl_->world.QueryAABB(&query, box);
    std::sort(query.hits.begin(), query.hits.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (ColliderState* hit : query.hits) out.push_back(hit->collider);
    return out;
}

// ---- Component calls that reach the bodies ---------------------------------------------------

namespace {
b2Body* BodyOf(void* state) {
    return state ? static_cast<PhysicsWorld::BodyState*>(state)->body : nullptr;
}
}  // namespace

Vector2 Rigidbody2D::velocity() const {
    b2Body* b = BodyOf(state_);
    return b ? FromB2(b->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    physics_checks::Finite(v, "Rigidbody2D", "velocity");
    velocity_ = v;
    if (b2Body* b = BodyOf(state_)) {
        b->SetLinearVelocity(ToB2(v));
        if (v.x != 0 || v.y != 0) Wake(b);
    }
}

float Rigidbody2D::angularVelocity() const {
    b2Body* b = BodyOf(state_);
    return b ? b->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    physics_checks::Finite(degreesPerSecond, "Rigidbody2D", "angularVelocity");
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = BodyOf(state_)) {
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
        if (degreesPerSecond != 0) Wake(b);
    }
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = BodyOf(state_)) return FromB2(b->GetPosition());
    Vector3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = BodyOf(state_)) return b->GetAngle() * kRadToDeg;
    return transform().worldRotationZ();
}

namespace {
void PlaceNode(GameObject& node, Vector2 position, float degrees) {
    Transform& t = node.transform();
    t.SetPosition({position.x, position.y, t.position().z});
    Vector3 e = t.localEulerAngles();
    e.z = degrees - (t.worldRotationZ() - e.z);
    t.SetLocalEulerAngles(e);
}
}  // namespace

void Rigidbody2D::SetPosition(Vector2 p) {
    physics_checks::Finite(p, "Rigidbody2D", "position");
    PlaceNode(gameObject(), p, rotation());  // the next step moves the body to the node
    if (auto* bs = static_cast<PhysicsWorld::BodyState*>(state_)) {
        bs->body->SetTransform(ToB2(p), bs->body->GetAngle());
        Wake(bs->body);
        bs->lastPose = ReadPose(gameObject());
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    physics_checks::Finite(degrees, "Rigidbody2D", "rotation");
    PlaceNode(gameObject(), position(), degrees);
    if (auto* bs = static_cast<PhysicsWorld::BodyState*>(state_)) {
        bs->body->SetTransform(bs->body->GetPosition(), degrees * kDegToRad);
        Wake(bs->body);
        bs->lastPose = ReadPose(gameObject());
    }
}

float Rigidbody2D::mass() const {
    b2Body* b = BodyOf(state_);
    return b ? b->GetMass() : 0;
}

float Rigidbody2D::inertia() const {
    b2Body* b = BodyOf(state_);
    return b ? b->GetInertia() : 0;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = BodyOf(state_);
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = BodyOf(state_)) Wake(b);
}

void Rigidbody2D::AddForce(Vector2 force) {
    physics_checks::Finite(force, "Rigidbody2D", "force");
    if (b2Body* b = BodyOf(state_)) {
        b->ApplyForceToCenter(ToB2(force), true);
        if (force.x != 0 || force.y != 0) Wake(b);
    }
}

float HingeJoint2D::jointAngle() const {
    auto* js = static_cast<PhysicsWorld::JointState*>(state_);
    return js && js->joint ? js->joint->GetJointAngle() * kRadToDeg : 0;
}

float HingeJoint2D::jointSpeed() const {
    auto* js = static_cast<PhysicsWorld::JointState*>(state_);
    return js && js->joint ? js->joint->GetJointSpeed() * kRadToDeg : 0;
}

}  // namespace platform

// Box2D 2.4.1 times every step and island for its profile (`b2World::GetProfile`) by reading the
// clock, a few percent of a whole battle's wall time, and has no switch to turn that off. Nothing
// here reads the profile, so its timer is defined here without the clock: the shared library calls
// these through its procedure table, so the program's definitions take their place, and the
// profile's times read 0. The step itself does not read them.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0;
}
