/*
 * Plays a number of claw grabs without a display and records what they bring in. Run builds a
 * machine on a restarted frame loop, fills its pool, then for each grab prepares a claw, steers it
 * with a simulated stick, presses the button and waits for the grab's stream to end. Meanwhile a
 * coroutine hashes the claw and item positions at every phase, and a subscription sorts collected
 * items into the current grab or the spilled count. Lines turns the result into text that can be
 * compared between runs.
 */
#include "claw_machine/machine/claw_grab_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/grabbable_item.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_physic_config.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"

namespace Game {

namespace {
constexpr double kFrame = 1.0 / 60;
// Caps every wait at 3600 steps, one minute at 60 per second, so a task that never ends becomes an
// error and not a hang.
constexpr int kMaxFrames = 60 * 60;
constexpr int kSettleFrames = 120;
// The pool's right wall's outer face, in the machine's space: the chute lies beyond it.
constexpr float kPoolRightFace = 6.0f;

struct Hasher {
    // Takes the bits of a float low byte first, by shifting, so the result does not depend on the
    // machine's byte order. The order of the values counts, and so does a difference in the last
    // bit of one.
    uint64_t value = 1469598103934665603ull;
    void Add(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
};

// The headless run shows no on-screen controls.
struct NoControls final : ICraneControlSchemeController {
    void MoveHorizontal(float) override {}
    void MoveDown() override {}
    void MoveUp() override {}
    void SetActive(bool) override {}
    platform::RectTransform* GrabButtonRectTransform() override { return nullptr; }
};

// False means a timeout as well as a fault or a cancellation. Callers look at IsFaulted afterwards
// to add the exception's text.
template <class T>
bool Drive(T& task, double delta) {
    for (int i = 0; i < kMaxFrames && !task.IsCompleted(); ++i)
        platform::FrameLoop::Main().RunFrames(1, delta);
    return task.IsCompletedSuccessfully();
}

// Runs alongside the frames that Run steps, and resumes when the stream yields a phase. It keeps
// references to the caller's locals, which therefore have to live as long as the returned task.
// Without `out` the phases are not recorded, but they are hashed all the same.
platform::Task<> Pull(platform::AsyncStream<GrabbingState>& stream, ClawMachine& machine, Hasher& hash,
                      int32_t grab, std::vector<ClawGrabRun::PhaseLine>* out, bool* released) {
    while (true) {
        const bool more = co_await stream.MoveNextAsync();
        if (!more) break;
        // Relies on the order of the enumerators: MovingUp and whatever follows it count as the
        // claw having closed.
        if (stream.Current() >= GrabbingState::MovingUp) *released = true;
        const platform::Vector2 claw = machine.GrabberPosition();
        auto& loop = platform::FrameLoop::Main();
        if (out)
            out->push_back({grab, static_cast<int32_t>(stream.Current()), loop.FrameCount(), loop.Time(),
                            claw.x, claw.y});
        hash.Add(claw.x);
        hash.Add(claw.y);
        // The hash takes the items in the pool's iteration order, so a change of that order
        // changes the hash even if no item moved.
        for (const auto& [id, view] : machine.Pool()) {
            const auto p = view->transform().position();
            hash.Add(p.x);
            hash.Add(p.y);
        }
    }
}

// The highest item of the pool (the nearest to the claw among equals), as the battle policy aims.
float HighestItemX(const ClawMachine& machine, float clawX) {
    const GrabbableItem* best = nullptr;
    platform::Vector3 at{};
    for (const auto& [id, view] : machine.Pool()) {
        if (!platform::IsAlive(view)) continue;
        const platform::Vector3 p = view->transform().position();
        if (!best || p.y > at.y || (p.y == at.y && std::fabs(p.x - clawX) < std::fabs(at.x - clawX))) {
            best = view;
            at = p;
        }
    }
    // The crane cannot go beyond its range, so an item by the wall is aimed at from the nearest
    // reachable x. With no living item the claw's own x comes back and it drops where it stands.
    return best ? std::clamp(at.x, Crane::kMinX, Crane::kMaxX) : clawX;
}

std::vector<Id> ShippedItemIds() {
    std::vector<Id> ids;
    // Without a loaded table the list stays empty, which Run reports as an error if it has items
    // to make.
    if (const auto table = Config::Loader::ItemPhysicConfig())
        for (const auto& [id, row] : table->Records()) ids.push_back(id);
    return ids;
}
}  // namespace

int32_t ClawGrabRun::CollectedCount() const {
    int32_t n = 0;
    for (const auto& g : grabs) n += static_cast<int32_t>(g.collected.size());
    return n;
}

// Goes by what reached the collector, so a grab whose items were counted but not collected is
// still empty.
int32_t ClawGrabRun::EmptyGrabs() const {
    int32_t n = 0;
    for (const auto& g : grabs) n += g.collected.empty() ? 1 : 0;
    return n;
}

ClawGrabRun ClawGrabRun::Run(const Options& options) {
    ClawGrabRun run;
    const std::vector<Id> ids = options.itemIds.empty() ? ShippedItemIds() : options.itemIds;
    if (ids.empty() && options.items > 0) {
        run.error = "no item rows: the item tables are not loaded";
        return run;
    }
    // The restart and the seeding come before anything is created, so that object creation and
    // every later draw start from the same state in each run.
    platform::FrameLoop::Restart();
    // The drop's shuffles and the views' turns draw from the shared source: seed it so a run repeats.
    platform::SharedRandom::InitState(options.seed);
    auto& loop = platform::FrameLoop::Main();
    loop.SetTimeScale(options.timeScale);
    const double delta = kFrame;
    RegisterClawMachineLayoutReaders();
    auto* host = platform::GameObject::Create("Battle");
    // The machine gets a pointer to this local. That holds because finish destroys the host before
    // Run returns.
    NoControls controls;
    ClawMachine* machine = MakeClawMachine(*host, {{ControlScheme::Joystick, &controls}});
    loop.RunFrames(1, delta);
    machine->StartCombat();
    // Everything pending is cancelled on the way out, also when the run fails half way.
    platform::CancellationTokenSource lifetime;
    const auto token = lifetime.Token();
    // Points at the list of the grab being played and is null between grabs. An item that arrives
    // before the claw has closed goes into that list and is also counted as spilled.
    std::vector<int64_t>* collecting = nullptr;
    // The claw being played has closed and rises: what reaches the collector now, it carried there
    // (also an item that falls off it over the chute before it opens).
    bool released = false;
    auto collectedSub = machine->CollectedItems().Subscribe([&](const std::shared_ptr<ItemEntity>& item) {
        if (!item) return;
        if (collecting) collecting->push_back(item->guid.value);
        if (!released) ++run.spilled;
    });
    auto& input = platform::InputSystem::Main();
    // Input is fed while each frame polls it, as a device would.
    bool pressJump = false;
    float stick = 0;
    auto feed = loop.On(platform::FramePhase::InputPoll, [&] {
        input.SetControl("<Gamepad>/leftStick", {stick, 0});
        input.SetControl("<Gamepad>/buttonSouth", pressJump ? platform::Vector2{1, 0} : platform::Vector2{});
    });
    auto finish = [&] {
        // Read before the long wait below, so returns during that wait are not in it. The
        // collector subscription is still active then, and an item arriving late counts as
        // spilled.
        run.lost = machine->ReturnedItemCount();
        // Beyond the pool's right wall no claw reaches: an item lying there was never collected.
        // Long enough for an item jammed in the chute to be handed to the collector.
        loop.RunFrames(static_cast<int>((ClawMachine::kStuckInChuteSeconds + 1) / delta), delta);
        // Every view under the battle's node, also one that never reached the pool.
        for (const GrabbableItem* view : host->GetComponentsInChildren<GrabbableItem>())
            if (platform::IsAlive(view) && view->transform().position().x > kPoolRightFace) ++run.stranded;
        // The token is cancelled and both subscriptions are dropped before the host is destroyed,
        // so the teardown cannot change the tallies or feed more input. The two frames after it
        // let the loop process the destruction.
        lifetime.Cancel();
        feed = {};
        collectedSub = {};
        platform::GameObject::Destroy(host);
        loop.RunFrames(2, delta);
    };

    ItemList items;
    for (int32_t i = 0; i < options.items; ++i) {
        // Entity ids start at 1, and the rows are used in turn: five items over three rows get
        // rows 0, 1, 2, 0, 1. The modulo never sees an empty list, since that was refused above
        // whenever there are items to make.
        auto item = std::make_shared<ItemEntity>(EntityId(i + 1), ids[static_cast<size_t>(i) % ids.size()],
                                                 EntityId::Empty, 0);
        if (options.spawnX) {
            item->temporaryData = std::make_unique<ItemTemporaryData>();
            item->temporaryData->position = {*options.spawnX, 0};
        }
        items.push_back(std::move(item));
    }
    // A stream of its own for the drop, with the same seed as the shared source but not advanced
    // by draws from it.
    auto random =
        std::make_shared<AnimationClip::RandomWrapper::element_type>(platform::RandomStream(options.seed));
    auto fill = options.spawnX ? machine->SpawnItemsIntoPoolAsync(items, token)
                               : machine->DropItemsIntoPoolAsync(items, random, token);
    if (!Drive(fill, delta)) {
        run.error = "the pool could not be filled" +
                    (fill.IsFaulted() ? ": " + platform::DescribeException(fill.Error()) : "");
        // The fault has been put into the error text, so it is marked as handled.
        if (fill.IsFaulted()) fill.MarkObserved();
        finish();
        return run;
    }
    loop.RunFrames(kSettleFrames, delta);  // let the heap settle

    Hasher hash;
    for (int32_t g = 0; g < options.grabs; ++g) {
        auto prepare = machine->PrepareNextGrabberAsync(options.clawId, options.clawScale, token);
        if (!Drive(prepare, delta)) {
            run.error = "the claw " + std::to_string(options.clawId) + " could not be prepared" +
                        (prepare.IsFaulted() ? ": " + platform::DescribeException(prepare.Error()) : "");
            if (prepare.IsFaulted()) prepare.MarkObserved();
            break;
        }
        // The counter starts from nothing for each grab, so the lists read after it hold this
        // grab's items alone.
        machine->ResetItemCounter();
        machine->SetActiveControlGrabber(true);
        Grab grab;
        // The target is chosen once, before the claw moves, and is not followed if the heap
        // shifts. A fixed target is clamped to the crane's range too.
        grab.targetX = options.aim == Aim::Highest ? HighestItemX(*machine, machine->GrabberPosition().x)
                                                   : std::clamp(options.targetX, Crane::kMinX, Crane::kMaxX);
        collecting = &grab.collected;
        released = false;
        auto stream = machine->GrabAsync(token);
        // Started before any input is given, so that no phase of the grab goes by unread.
        // `released` has to be reset before it, since Pull sets it.
        auto pull =
            Pull(stream, *machine, hash, g + 1, options.recordPhases ? &run.phases : nullptr, &released);
        for (int i = 0; i < kMaxFrames; ++i) {
            const float gap = grab.targetX - machine->GrabberPosition().x;
            // Full tilt while the gap is 1 or more, then less as it closes: a gap of 2.5 gives 1,
            // 0.3 gives 0.3, and 0.04 lets go and ends the steering.
            stick = std::fabs(gap) < 0.05f ? 0.0f : std::clamp(gap, -1.0f, 1.0f);
            if (stick == 0) break;
            loop.RunFrames(1, delta);
        }
        // Two frames with the stick centred let the input reach the claw before the button is
        // pressed.
        stick = 0;
        loop.RunFrames(2, delta);
        // The button is down for one frame and up again, so the next grab gets a fresh press.
        pressJump = true;
        loop.RunFrames(1, delta);
        pressJump = false;
        const bool ended = Drive(pull, delta);
        if (!ended) {
            // The phase named here is the last recorded one, or -1 if none was, as when phases are
            // not being recorded.
            run.error = "grab " + std::to_string(g + 1) + " did not end after phase " +
                        std::to_string(run.phases.empty() ? -1 : run.phases.back().phase) + " at x " +
                        std::to_string(machine->GrabberPosition().x);
            if (pull.IsFaulted()) {
                run.error += ": " + platform::DescribeException(pull.Error());
                pull.MarkObserved();
            }
        }
        loop.RunFrames(kSettleFrames, delta);  // the released items fall through the counter
        // Cleared after the settling frames, so items still falling count for this grab, and
        // before `grab` is moved away, so the pointer never refers to a moved list.
        collecting = nullptr;
        released = false;
        for (const auto& item : machine->GetGrabbedItems()) grab.items.push_back(item->guid.value);
        for (const auto& item : machine->GetAllGrabbedItems()) grab.allItems.push_back(item->guid.value);
        // Sorted so that the order in which items passed the counter does not show. The collected
        // list keeps its order of arrival.
        std::sort(grab.items.begin(), grab.items.end());
        std::sort(grab.allItems.begin(), grab.allItems.end());
        machine->SetActiveControlGrabber(false);
        // A grab that did not end is kept as well, with what it had collected so far, and then the
        // loop stops.
        run.grabs.push_back(std::move(grab));
        if (!ended) break;
        auto clear = machine->ClearGrabberAsync(token);
        Drive(clear, delta);
    }
    run.hash = hash.value;
    finish();
    return run;
}

std::vector<std::string> ClawGrabRun::Lines() const {
    std::vector<std::string> lines;
    char buffer[160];
    for (const auto& p : phases) {
        std::snprintf(buffer, sizeof buffer, "grab %d phase %d frame %lld time %.3f claw %.3f %.3f", p.grab,
                      p.phase, static_cast<long long>(p.frame), p.time, p.clawX, p.clawY);
        lines.emplace_back(buffer);
    }
    // Appends the ids to its own copy of the line: {4, 7} gives "... collected 4 7", and an empty
    // list gives "... collected nothing".
    auto ids = [](std::string line, const std::vector<int64_t>& list) {
        if (list.empty()) return line + " nothing";
        for (int64_t id : list) line += " " + std::to_string(id);
        return line;
    };
    // Per grab: what reached the collector, then what the item counter saw (the items a battle
    // could queue, and every item that passed it).
    for (size_t g = 0; g < grabs.size(); ++g) {
        std::snprintf(buffer, sizeof buffer, "grab %zu at x %.2f collected", g + 1, grabs[g].targetX);
        lines.push_back(ids(buffer, grabs[g].collected));
        lines.push_back(ids("  counted, usable:", grabs[g].items));
        lines.push_back(ids("  counted, all:", grabs[g].allItems));
    }
    std::snprintf(buffer, sizeof buffer, "lost %d spilled %d stranded %d", lost, spilled, stranded);
    lines.emplace_back(buffer);
    // Without grabs the average is printed as 0.00 and not divided by zero. Three items over two
    // grabs, one of them empty, read "items per claw 1.50 (1 of 2 claws empty)".
    std::snprintf(
        buffer, sizeof buffer, "items per claw %.2f (%d of %zu claws empty)",
        grabs.empty() ? 0.0 : static_cast<double>(CollectedCount()) / static_cast<double>(grabs.size()),
        EmptyGrabs(), grabs.size());
    lines.emplace_back(buffer);
    // Padded to 16 hex digits, so the line has the same width for every run.
    std::snprintf(buffer, sizeof buffer, "hash %016llx", static_cast<unsigned long long>(hash));
    lines.emplace_back(buffer);
    return lines;
}

}  // namespace Game
