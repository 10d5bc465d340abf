#include "claw_machine/machine/claw_grab_run.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/grabbable_item.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"

namespace Game {

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr int kMaxFrames = 60 * 60;

struct Hasher {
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

template <class T>
bool Drive(T& task) {
    for (int i = 0; i < kMaxFrames && !task.IsCompleted(); ++i)
        platform::FrameLoop::Main().RunFrames(1, kFrame);
    return task.IsCompletedSuccessfully();
}

platform::Task<> Pull(platform::AsyncStream<GrabbingState>& stream, ClawMachine& machine, Hasher& hash,
                      std::vector<ClawGrabRun::PhaseLine>& out) {
    while (true) {
        const bool more = co_await stream.MoveNextAsync();
        if (!more) break;
        const platform::Vector2 claw = machine.GrabberPosition();
        auto& loop = platform::FrameLoop::Main();
        out.push_back(
            {static_cast<int32_t>(stream.Current()), loop.FrameCount(), loop.Time(), claw.x, claw.y});
        hash.Add(claw.x);
        hash.Add(claw.y);
        for (const auto& [id, view] : machine.Pool()) {
            const auto p = view->transform().position();
            hash.Add(p.x);
            hash.Add(p.y);
        }
    }
}
}  // namespace

ClawGrabRun ClawGrabRun::Run(const Options& options) {
    ClawGrabRun run;
    platform::FrameLoop::ResetForTesting();
    // The drop's shuffles and the views' turns draw from the shared source: seed it so a run repeats.
    platform::SharedRandom::InitState(options.engineSeed);
    auto& loop = platform::FrameLoop::Main();
    loop.SetTimeScale(options.timeScale);
    RegisterClawMachineLayoutReaders();
    auto* host = platform::GameObject::Create("Battle");
    NoControls controls;
    ClawMachine* machine = MakeClawMachine(*host, {{ControlScheme::Joystick, &controls}});
    loop.RunFrames(1, kFrame);
    machine->StartCombat();

    ItemList items;
    for (int32_t i = 0; i < options.items; ++i)
        items.push_back(std::make_shared<ItemEntity>(EntityId(i + 1), Id(1001 + i), EntityId::Empty, 0));
    auto drop = machine->DropItemsIntoPoolAsync(items, nullptr, {});
    auto prepare = machine->PrepareNextGrabberAsync(1, 1, {});
    if (!Drive(drop) || !Drive(prepare)) {
        run.error = "the pool or the claw could not be prepared";
        return run;
    }
    loop.RunFrames(120, kFrame);  // let the heap settle
    machine->SetActiveControlGrabber(true);

    auto& input = platform::InputSystem::Main();
    // Input is fed while each frame polls it, as a device would.
    bool pressJump = false;
    float stick = 0;
    auto feed = loop.On(platform::FramePhase::InputPoll, [&] {
        input.SetControl("<Gamepad>/leftStick", {stick, 0});
        input.SetControl("<Gamepad>/buttonSouth", pressJump ? platform::Vector2{1, 0} : platform::Vector2{});
    });
    Hasher hash;
    auto stream = machine->GrabAsync({});
    auto pull = Pull(stream, *machine, hash, run.phases);
    for (int i = 0; i < kMaxFrames; ++i) {
        const float x = machine->GrabberPosition().x;
        const float gap = options.targetX - x;
        stick = std::fabs(gap) < 0.05f ? 0.0f : (gap > 0 ? std::min(1.0f, gap) : std::max(-1.0f, gap));
        if (stick == 0) break;
        loop.RunFrames(1, kFrame);
    }
    stick = 0;
    loop.RunFrames(2, kFrame);
    pressJump = true;
    loop.RunFrames(1, kFrame);
    pressJump = false;
    if (!Drive(pull)) {
        run.error = "the grab did not end after phase " +
                    std::to_string(run.phases.empty() ? -1 : run.phases.back().phase) + " at x " +
                    std::to_string(machine->GrabberPosition().x);
        if (pull.IsFaulted()) try {
                std::rethrow_exception(pull.Error());
            } catch (const std::exception& e) {
                run.error += std::string(": ") + e.what();
            }
    }
    loop.RunFrames(120, kFrame);  // the released items fall through the counter into the collector
    for (const auto& item : machine->GetGrabbedItems()) run.items.push_back(item->guid.value);
    for (const auto& item : machine->GetAllGrabbedItems()) run.allItems.push_back(item->guid.value);
    run.hash = hash.value;
    feed = {};
    platform::GameObject::Destroy(host);
    loop.RunFrames(1, kFrame);
    return run;
}

std::vector<std::string> ClawGrabRun::Lines() const {
    std::vector<std::string> lines;
    char buffer[160];
    for (const auto& p : phases) {
        std::snprintf(buffer, sizeof buffer, "phase %d frame %lld time %.3f claw %.3f %.3f", p.phase,
                      static_cast<long long>(p.frame), p.time, p.clawX, p.clawY);
        lines.emplace_back(buffer);
    }
    auto ids = [](const char* name, const std::vector<int64_t>& list) {
        std::string line = name;
        for (int64_t id : list) line += " " + std::to_string(id);
        return line;
    };
    lines.push_back(ids("Items", items));
    lines.push_back(ids("AllItems", allItems));
    std::snprintf(buffer, sizeof buffer, "hash %016llx", static_cast<unsigned long long>(hash));
    lines.emplace_back(buffer);
    return lines;
}

}  // namespace Game
