#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/headless/battle_harness.h"
#include "app/headless/presented_battle_ports.h"
#include "bench_bindings.h"
#include "boot/world/battle_scene.h"
#include "claw_machine/machine/claw_machine.h"
#include "combat_presentation/board/board.h"
#include "combat_presentation/board/enemy.h"
#include "combat_presentation/clips/combat_world_presentation.h"
#include "combat_presentation/effects/effect_controller.h"
#include "combat_world/combat_world.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "platform/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/render_system.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/operations/item_operations.h"

// The busiest frame of a battle on the presented scene, drawn offscreen at 540 x 1080: battle 101
// for class 1, its first claw waiting over a full pool (the hero's ItemInPoolCapacity of shipped
// items, with the neutral ones), six enemies with their stats and intents, the HUD, and 10 damage
// numbers, 4 trails and 4 item effects kept playing (each started again as it ends, a number once
// it has faded out, one a frame so they stay spread over their lifetimes). Every frame is timed by
// phase: the frame's own work (input and UI events, tweens, animators and particles, late hooks,
// layout, the draw list of world sprites and canvases), the software renderer's draw, and apart
// from both the physics (the fixed steps) and the states (component updates and the battle's
// tasks). The render phase runs without a target: right after each step the bench builds the
// frame's draw list as that phase would, then draws it, timing each. Goals, as medians: the frame's own work
// at most 1.67 ms (a tenth of a 60 Hz frame), the whole frame with the draw at most 8.3 ms (half of one). The
// benchmark's time is the median whole frame; the counters give each part's median and its share of the
// frames' time, what the renderer drew (the pixels of its upright and turned quads as they show on the
// target, and those it copied back from the frame's unchanged leading quads; means over the measured
// frames), and the last measured frame's draw again, drawn whole and split by the renderer's paths (see
// DrawSplit). Its argument `reuse` is 2 for the renderer as the game has it (a frame over the kept
// leading quads drawn only where it differs from the last one), 1 with the quads after the kept
// ones drawn whole, 0 with every frame drawn whole (no pixels kept from one frame to the next), for
// comparison in one run.
namespace {

using namespace Game;
using namespace Game::App::Headless;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 1080;
constexpr int kDamageNumbers = 10, kTrails = 4, kItemEffects = 4;
constexpr int kSettleFrames = 60;  // the new enemies' entrance, the effects' first round
constexpr int kMeasuredFrames = 600;
constexpr int kDrainFrames = 600;  // at most, for the last effects to end before teardown

// Where a frame's time goes: the loop's phases (the scheduler's tick between the update hooks
// and the scheduler phase), then the draw list and the renderer's draw.
enum Part : size_t {
    InputPoll,
    Physics,
    UiEvents,
    Update,
    SchedulerTick,
    Scheduler,
    Tweens,
    Animators,
    LateUpdate,
    LastStage,
    DeferredDestroy,
    Layout,
    RenderPhase,
    DrawList,
    Draw,
    PartCount
};
constexpr std::array<const char*, PartCount> kPartNames = {
    "input", "physics",    "ui_events", "update", "sched_tick",   "scheduler", "tweens", "animators",
    "late",  "last_stage", "destroy",   "layout", "render_phase", "draw_list", "draw"};
using Sample = std::array<double, PartCount>;

bool IsOwnWork(size_t part) {
    return part != Physics && part != Update && part != SchedulerTick && part != Scheduler && part != Draw;
}
bool IsState(size_t part) {
    return part == Update || part == SchedulerTick || part == Scheduler;
}

// Marks the start of each phase: the time since the last mark goes to the part that was running.
struct PhaseClock {
    Sample seconds{};
    int current = -1;
    Clock::time_point last;
    void Mark(int part) {
        const auto now = Clock::now();
        if (current >= 0)
            seconds[static_cast<size_t>(current)] += std::chrono::duration<double>(now - last).count();
        current = part;
        last = now;
    }
};

// Fills the hero's items up to the pool's capacity with shipped rows of its own categories (in
// table order, then any row), so the first turn drops a full pool.
void FillInventory(BaseGameplayModeData& run) {
    auto& player = *run.player;
    const auto capacity =
        static_cast<int32_t>(player.StatManager().GetStatValue(StatType::ItemInPoolCapacity));
    const auto items = Config::Loader::ItemConfig();
    if (!items) return;
    std::vector<Id> own, other;
    for (const auto& [id, record] : items->Records())
        ((record.categories & player.itemCategories) != Categories::None ? own : other).push_back(record.id);
    own.insert(own.end(), other.begin(), other.end());
    for (size_t i = 0; player.Inventory().Count() < capacity && !own.empty(); ++i)
        (void)player.Inventory().AddItem(Gameplay::Operations::ItemOperations::CreateEntityFromConfigId(
            own[i % own.size()], 0, player.guid));
}

// An enemy like `source` (its record, stats and current intents) for the empty slot `index`, on
// the board only: the rules never see it.
std::shared_ptr<EnemyEntity> CopyEnemy(const std::shared_ptr<Entity>& source, int32_t index) {
    auto copy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), source->configId);
    copy->index = index;
    const EventContext context(EventType::None, copy, copy);
    for (int32_t t = 0; t <= static_cast<int32_t>(StatType::PerkRewardAmount); ++t) {
        const auto stat = static_cast<StatType>(t);
        if (source->StatManager().HasStat(stat))
            copy->StatManager().SetStat({stat, source->StatManager().GetStatValue(stat), context});
    }
    if (const auto enemy = std::dynamic_pointer_cast<EnemyEntity>(source))
        copy->intentManager.CurrentLoopIndex = enemy->intentManager.CurrentLoopIndex;
    return copy;
}

std::vector<std::string> IntentsOf(const EnemyEntity& enemy) {
    const auto& record = enemy.Config();
    if (!record || record->intentLoop.empty()) return {};
    const auto step =
        static_cast<size_t>(std::max(0, enemy.intentManager.CurrentLoopIndex)) % record->intentLoop.size();
    return record->intentLoop[step];
}

// Where the draw's time goes, on one measured frame's list drawn again apart: the upright quads
// (the renderer's rect and fill paths), the turned or per-corner ones (its triangle path), and
// those with material looks (the items' outline and tint, expanded into more quads).
struct DrawSplit {
    double upright = 0, turned = 0, looks = 0, clearOnly = 0;
    size_t uprightQuads = 0, turnedQuads = 0, looksQuads = 0;
    double uprightArea = 0, turnedArea = 0, looksArea = 0;  // in screen pixels, before clipping
};

bool Upright(const platform::DrawQuad& q) {
    const auto& c = q.corners;
    return !q.cornerUvs && !q.cornerColors && c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y &&
           c[1].y == c[2].y;
}

double Area(const platform::DrawQuad& q) {
    const auto& c = q.corners;
    // The shoelace formula over the four corners.
    double twice = 0;
    for (size_t k = 0; k < 4; ++k) {
        const auto& a = c[k];
        const auto& b = c[(k + 1) % 4];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

DrawSplit SplitDraw(platform::Renderer& target, const platform::DrawList& frame, platform::Color clear) {
    platform::DrawList upright, turned, looks;
    DrawSplit split;
    // Each part is drawn whole, again and again: kept pixels would time nothing.
    target.SetReuseUnchangedQuads(false);
    for (const auto& q : frame.quads) {
        if (q.material && q.source.kind == platform::QuadSource::Kind::Texture &&
            ((q.material->outlineAlpha > 0 && q.material->outlineColor.a > 0) || q.material->gradBlend > 0)) {
            looks.quads.push_back(q);
            split.looksArea += Area(q);
        } else if (Upright(q)) {
            upright.quads.push_back(q);
            split.uprightArea += Area(q);
        } else {
            turned.quads.push_back(q);
            split.turnedArea += Area(q);
        }
    }
    split.uprightQuads = upright.quads.size();
    split.turnedQuads = turned.quads.size();
    split.looksQuads = looks.quads.size();
    auto time = [&](const platform::DrawList& list) {
        std::vector<double> runs;
        for (int i = 0; i < 31; ++i) {
            const auto t0 = Clock::now();
            target.Clear(clear);
            target.Draw(list);
            // Reading a pixel applies the clear when the list made no draw of its own.
            (void)target.ReadPixel(0, 0);
            runs.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        std::nth_element(runs.begin(), runs.begin() + 15, runs.end());
        return runs[15];
    };
    split.clearOnly = time(platform::DrawList{});
    // Over the clear; a part with nothing in it costs nothing (rather than the timer's noise).
    auto over = [&](const platform::DrawList& list) {
        return list.quads.empty() ? 0.0 : std::max(0.0, time(list) - split.clearOnly);
    };
    split.upright = over(upright);
    split.turned = over(turned);
    split.looks = over(looks);
    target.SetReuseUnchangedQuads(true);
    return split;
}

// What the benchmark keeps playing on the scene, and what it measured.
struct BusyFrame {
    Boot::World::BattleScene* scene = nullptr;
    std::shared_ptr<PlayerEntity> hero;
    std::unique_ptr<platform::Renderer> target;
    PhaseClock clock;
    std::vector<platform::Subscription> marks;
    bool closingMarks = false;

    enum class Stage {
        WaitingForClaw,
        Spawning,
        Settling,
        Measuring,
        Draining
    } stage = Stage::WaitingForClaw;
    int64_t stageFrame = 0;
    std::vector<platform::Task<>> spawns;
    struct Number {
        platform::Task<> task;
        // Filled when the pool hands the number out.
        std::shared_ptr<std::weak_ptr<platform::Component>> view =
            std::make_shared<std::weak_ptr<platform::Component>>();
        double startedAt = 0;
    };
    std::vector<Number> numbers;
    std::vector<std::weak_ptr<platform::Component>> trails, effects;
    int64_t started = 0, faulted = 0;
    uint32_t draw = 0;

    std::vector<Sample> samples;
    size_t poolItems = 0, enemies = 0, quads = 0;
    double aliveNumbers = 0, runningNumbers = 0, aliveTrails = 0, aliveEffects = 0;
    bool measured = false;
    DrawSplit split;
    platform::Renderer::DrawStats drawn;  // summed over the measured frames
    int64_t wholeDraws = 0;               // measured frames drawn without kept pixels
    int64_t changesOnlyDraws = 0;         // measured frames drawn in their changed areas alone

    std::vector<Board::Enemy*> Enemies() const {
        std::vector<Board::Enemy*> out;
        if (Board::Board* board = scene->EnemyBoard())
            for (Board::Enemy* view : board->Enemies())
                if (platform::IsAlive(view) && view->Entity()) out.push_back(view);
        return out;
    }

    // The phase marks: each phase's first callback (registered before the scene's), then, once
    // everything is built, the end of the update hooks and of the render phase.
    void MarkPhases(platform::FrameLoop& loop) {
        using platform::FramePhase;
        const std::array<std::pair<FramePhase, Part>, 12> starts = {
            {{FramePhase::InputPoll, InputPoll},
             {FramePhase::FixedUpdate, Physics},
             {FramePhase::UiDispatch, UiEvents},
             {FramePhase::Update, Update},
             {FramePhase::Scheduler, Scheduler},
             {FramePhase::Tweens, Tweens},
             {FramePhase::Animators, Animators},
             {FramePhase::LateUpdate, LateUpdate},
             {FramePhase::LastStage, LastStage},
             {FramePhase::DeferredDestroy, DeferredDestroy},
             {FramePhase::Layout, Layout},
             {FramePhase::Render, RenderPhase}}};
        for (const auto& [phase, part] : starts)
            marks.push_back(loop.On(phase, [this, p = part] { clock.Mark(static_cast<int>(p)); }));
    }
    void CloseMarks(platform::FrameLoop& loop) {
        if (closingMarks) return;
        closingMarks = true;
        marks.push_back(loop.On(platform::FramePhase::Update, [this] { clock.Mark(SchedulerTick); }));
        marks.push_back(loop.On(platform::FramePhase::Render, [this] { clock.Mark(-1); }));
    }

    void SpawnEnemies() {
        Board::Board* board = scene->EnemyBoard();
        const auto living = Enemies();
        if (!board || living.empty()) return;
        size_t from = 0;
        for (int32_t slot = 0; slot < static_cast<int32_t>(board->Enemies().size()); ++slot) {
            if (platform::IsAlive(board->Enemies()[static_cast<size_t>(slot)])) continue;
            spawns.push_back(
                board->SpawnEnemyAsync(CopyEnemy(living[from++ % living.size()]->Entity(), slot), {}));
        }
    }

    // Every enemy's intents (the new ones copy their source's step) and stats shown.
    void ShowEnemiesUi() {
        for (Board::Enemy* view : Enemies())
            if (const auto enemy = std::dynamic_pointer_cast<EnemyEntity>(view->Entity()))
                view->ShowIntentsAsync(IntentsOf(*enemy), {}).Forget();
        if (Board::Board* board = scene->EnemyBoard()) board->ShowUIEnemies(Clips::ShowEnemyUIType::All);
    }

    int NumbersOnScreen() const {
        const double now = platform::FrameLoop::Main().Time();
        int count = 0;
        for (const Number& number : numbers) {
            const auto view = std::dynamic_pointer_cast<Effects::TextUIIndicator>(number.view->lock());
            const bool fading = now - number.startedAt > 0.2;  // past its fade-in
            if (view && !view->IsReturned &&
                (!fading || !view->settings.canvasGroup || view->settings.canvasGroup->alpha() > 0))
                ++count;
        }
        return count;
    }

    // Starts what has ended again: the numbers and item effects over the enemies, by turns, the
    // trails from an enemy to the hero, as the scene's drawing services place them.
    void KeepPlaying(bool restart) {
        std::erase_if(numbers, [this](Number& number) {
            if (!number.task.IsCompleted()) return false;
            if (number.task.IsFaulted()) {
                number.task.MarkObserved();
                ++faulted;
            }
            return true;
        });
        auto playing = [](const std::weak_ptr<platform::Component>& weak) {
            const auto effect = std::dynamic_pointer_cast<PoolableObject>(weak.lock());
            return effect && !effect->IsReturned;
        };
        std::erase_if(trails, [&](const auto& weak) { return !playing(weak); });
        std::erase_if(effects, [&](const auto& weak) { return !playing(weak); });
        if (!restart) return;
        const auto views = Enemies();
        CombatWorld* world = scene->World();
        if (views.empty() || !world) return;
        // A number counts until it has faded out (its rise goes on a little longer, unseen); one
        // starts per frame at most, so they stay spread over their lifetime instead of pulsing.
        if (NumbersOnScreen() < kDamageNumbers) {
            Board::Enemy* view = views[draw++ % views.size()];
            const platform::Vector2 impact = view->GetImpactPosition();
            const float spread = static_cast<float>(draw % 5) * 0.25f - 0.5f;
            const platform::Vector3 at{impact.x + spread, impact.y + spread, 0};
            AttackClip hit(view->Entity()->guid, 10 + static_cast<int32_t>(draw % 90), 10, 0, 100,
                           draw % 3 == 0 ? DamageType::Critical
                                         : (draw % 3 == 1 ? DamageType::Pierce : DamageType::Normal));
            platform::Transform* anchor = view->Canvas() ? &view->Canvas()->transform() : nullptr;
            Number number;
            number.startedAt = platform::FrameLoop::Main().Time();
            auto shown = number.view;
            number.task = Effects::EffectController::ShowDamageScreenIndicatorAsync(
                anchor, hit,
                [at, shown](Effects::TextUIIndicator* indicator) {
                    if (!indicator) return;
                    indicator->transform().SetPosition(at);
                    *shown = indicator->weak_from_this();
                },
                {});
            numbers.push_back(std::move(number));
            ++started;
        }
        static const std::array<std::string, 3> kParticles = {Effects::EffectController::Path::Item::POKE,
                                                              Effects::EffectController::Path::Item::SLASH,
                                                              Effects::EffectController::Path::Item::HIT};
        while (static_cast<int>(effects.size()) < kItemEffects) {
            const size_t before = effects.size();
            Board::Enemy* view = views[draw++ % views.size()];
            const platform::Vector2 impact = view->GetImpactPosition();
            platform::Transform* anchor = view->Canvas() ? &view->Canvas()->transform() : nullptr;
            const platform::Vector3 at{impact.x, impact.y, 0};
            auto keep = [this, at](auto* effect) {
                if (!effect) return;
                effect->transform().SetPosition(at);
                effects.push_back(effect->weak_from_this());
            };
            const size_t kind = draw % (kParticles.size() + 1);
            if (kind < kParticles.size()) {
                Effects::EffectController::ShowParticleAsync<Effects::ParticleIndicator>(
                    anchor, kParticles[kind], std::function<void(Effects::ParticleIndicator*)>(keep), {})
                    .Forget();
            } else {
                AttackClip hit(view->Entity()->guid, 25, 25, 0, 100, DamageType::Normal);
                Effects::EffectController::ShowItemAnimEffectAsync(
                    Effects::ItemAnimEffectData{hit, ""}, anchor,
                    [this, at](platform::Transform* t) {
                        if (!t) return;
                        t->SetPosition(at);
                        if (auto* indicator =
                                t->gameObject().GetComponent<Effects::ItemAnimEffectIndicator>())
                            effects.push_back(indicator->weak_from_this());
                    },
                    {})
                    .Forget();
            }
            ++started;
            if (effects.size() == before) break;  // the pool gave nothing: try again next frame
        }
        platform::Canvas* canvas = world->Settings().canvasEffects;
        platform::Vector2 end;
        if (!canvas || !hero ||
            !CombatWorldPresentation::TryGetCanvasPositionFromEntity(*world, *hero, EventContext{}, end))
            return;
        while (static_cast<int>(trails.size()) < kTrails) {
            Board::Enemy* view = views[draw++ % views.size()];
            platform::Vector2 start;
            if (!CombatWorldPresentation::TryGetCanvasPositionFromEntity(*world, *view->Entity(),
                                                                         EventContext{}, start))
                break;
            const std::string& path = draw % 2 ? Effects::EffectController::Path::Item::DEBUFF
                                               : Effects::EffectController::Path::Intent::ENCHANT;
            auto setup = [this, start, end](Effects::TrailIndicator* trail) {
                if (!trail) return;
                trail->Setup({start.x, start.y, 0}, {end.x, end.y, 0});
                trails.push_back(trail->weak_from_this());
            };
            const size_t before = trails.size();
            Effects::EffectController::ShowParticleAsync<Effects::TrailIndicator>(
                &canvas->transform(), path, std::function<void(Effects::TrailIndicator*)>(setup), {})
                .Forget();
            ++started;
            if (trails.size() == before) break;  // the pool gave nothing: try again next frame
        }
    }

    // The draw list as the render phase builds it, then the renderer's draw of it.
    void Render(Sample& sample) {
        auto& render = platform::RenderSystem::Main();
        const auto t0 = Clock::now();
        render.RenderFrame();  // no target set: builds the list only
        const auto t1 = Clock::now();
        target->Clear(render.clearColor);
        target->Draw(render.lastFrame());
        const auto t2 = Clock::now();
        sample[DrawList] = std::chrono::duration<double>(t1 - t0).count();
        sample[Draw] = std::chrono::duration<double>(t2 - t1).count();
    }

    bool AfterFrame(const BattleFrame& frame) {
        auto& loop = platform::FrameLoop::Main();
        Sample sample = clock.seconds;
        clock.seconds = {};
        clock.current = -1;
        if (frame.ended) return false;
        Render(sample);
        ++stageFrame;
        switch (stage) {
            case Stage::WaitingForClaw:
                if (!frame.clawWaiting) return frame.frame < 20000;
                CloseMarks(loop);
                SpawnEnemies();
                stage = Stage::Spawning;
                stageFrame = 0;
                return true;
            case Stage::Spawning:
                if (stageFrame < 600 &&
                    !std::all_of(spawns.begin(), spawns.end(), [](const auto& t) { return t.IsCompleted(); }))
                    return true;
                for (auto& task : spawns)
                    if (task.IsFaulted()) {
                        task.MarkObserved();
                        ++faulted;
                    }
                ShowEnemiesUi();
                KeepPlaying(true);
                stage = Stage::Settling;
                stageFrame = 0;
                return true;
            case Stage::Settling:
                KeepPlaying(true);
                if (stageFrame >= kSettleFrames) {
                    stage = Stage::Measuring;
                    stageFrame = 0;
                }
                return true;
            case Stage::Measuring:
                samples.push_back(sample);
                {
                    const auto& last = target->lastDrawStats();
                    drawn.quads += last.quads;
                    drawn.reusedQuads += last.reusedQuads;
                    drawn.uprightPixels += last.uprightPixels;
                    drawn.turnedPixels += last.turnedPixels;
                    drawn.restoredPixels += last.restoredPixels;
                    drawn.changedAreas += last.changedAreas;
                    wholeDraws += last.reusedQuads == 0;
                    changesOnlyDraws += last.reusedQuads > 0 && last.changedAreas > 0;
                }
                aliveNumbers += NumbersOnScreen();
                runningNumbers += static_cast<double>(numbers.size());
                aliveTrails += static_cast<double>(trails.size());
                aliveEffects += static_cast<double>(effects.size());
                if (stageFrame == 1) {
                    if (ClawMachine* machine = scene->Machine()) poolItems = machine->Pool().size();
                    enemies = Enemies().size();
                }
                KeepPlaying(true);
                if (stageFrame >= kMeasuredFrames) {
                    quads = platform::RenderSystem::Main().lastFrame().quads.size();
                    split = SplitDraw(*target, platform::RenderSystem::Main().lastFrame(),
                                      platform::RenderSystem::Main().clearColor);
                    measured = true;
                    stage = Stage::Draining;
                    stageFrame = 0;
                }
                return true;
            case Stage::Draining:
                KeepPlaying(false);
                return stageFrame < kDrainFrames && !(numbers.empty() && trails.empty() && effects.empty());
        }
        return false;
    }
};

// The value `share` of the way up the sorted values (0.5: the median).
double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    return values[mid];
}

void BM_BusiestBattleFrame(benchmark::State& state) {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBenchBindings();
        (void)BattleHarness::LoadTables();
    });
    const int64_t reuse = state.range(0);
    for (auto _ : state) {
        BusyFrame busy;
        busy.target = platform::Renderer::CreateOffscreen(kWidth, kHeight);
        busy.target->SetReuseUnchangedQuads(reuse > 0);
        busy.target->SetDrawChangesOnly(reuse > 1);
        BattleOptions options;
        options.battleId = 101;
        options.classId = 1;
        options.seed = 1;
        options.input = BattleInput::None;  // the claw waits for the player throughout
        options.stillSeconds = 3600;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.scene = [&busy] {
            InstallPresentedBattleStandIns();
            auto scene = std::make_unique<Boot::World::BattleScene>();
            busy.scene = scene.get();
            return scene;
        };
        options.beforeRun = [&busy](BaseGameplayModeData& run) {
            FillInventory(run);
            busy.hero = run.player;
            busy.MarkPhases(platform::FrameLoop::Main());
        };
        options.afterFrame = [&busy](const BattleFrame& frame) { return busy.AfterFrame(frame); };
        const BattleReport report = BattleHarness::Play(options);
        busy.marks.clear();
        if (!busy.measured) {
            state.SkipWithError(
                ("the busy frame was not reached: " + report.ResultLine() + " " + report.error).c_str());
            return;
        }

        std::array<std::vector<double>, PartCount> parts;
        std::vector<double> own, whole, physics, states;
        Sample totals{};
        double wholeTotal = 0;
        for (const Sample& s : busy.samples) {
            double o = 0, w = 0, p = 0, st = 0;
            for (size_t i = 0; i < PartCount; ++i) {
                parts[i].push_back(s[i]);
                totals[i] += s[i];
                w += s[i];
                if (IsOwnWork(i)) o += s[i];
                if (IsState(i)) st += s[i];
                if (i == Physics) p += s[i];
            }
            own.push_back(o);
            whole.push_back(w);
            physics.push_back(p);
            states.push_back(st);
            wholeTotal += w;
        }
        const double wholeMedian = Median(whole);
        state.SetIterationTime(wholeMedian);
        auto ms = [](double seconds) { return seconds * 1000; };
        state.counters["own_ms"] = ms(Median(own));
        state.counters["draw_ms"] = ms(Median(parts[Draw]));
        state.counters["frame_ms"] = ms(wholeMedian);
        state.counters["frame_p90_ms"] = ms(Quantile(whole, 0.9));
        state.counters["physics_ms"] = ms(Median(physics));
        state.counters["states_ms"] = ms(Median(states));
        state.counters["own_of_goal"] = Median(own) / 0.00167;
        state.counters["frame_of_goal"] = wholeMedian / 0.0083;
        for (size_t i = 0; i < PartCount; ++i) {
            state.counters[std::string(kPartNames[i]) + "_ms"] = ms(Median(parts[i]));
            state.counters[std::string(kPartNames[i]) + "_share"] =
                wholeTotal > 0 ? totals[i] / wholeTotal : 0;
        }
        const auto frames = static_cast<double>(busy.samples.size());
        state.counters["frames"] = frames;
        state.counters["pool_items"] = static_cast<double>(busy.poolItems);
        state.counters["enemies"] = static_cast<double>(busy.enemies);
        state.counters["quads"] = static_cast<double>(busy.quads);
        state.counters["numbers_alive"] = busy.aliveNumbers / frames;
        state.counters["numbers_running"] = busy.runningNumbers / frames;
        state.counters["trails_alive"] = busy.aliveTrails / frames;
        state.counters["effects_alive"] = busy.aliveEffects / frames;
        // The draw apart, by the renderer's paths (the clear alone, then each part over it).
        state.counters["draw_clear_ms"] = ms(busy.split.clearOnly);
        state.counters["draw_upright_ms"] = ms(busy.split.upright);
        state.counters["draw_turned_ms"] = ms(busy.split.turned);
        state.counters["draw_looks_ms"] = ms(busy.split.looks);
        state.counters["upright_quads"] = static_cast<double>(busy.split.uprightQuads);
        state.counters["turned_quads"] = static_cast<double>(busy.split.turnedQuads);
        state.counters["looks_quads"] = static_cast<double>(busy.split.looksQuads);
        // The list's quads by path, in screen pixels before clipping.
        state.counters["list_upright_kpx"] = busy.split.uprightArea / 1000;
        state.counters["list_turned_kpx"] = busy.split.turnedArea / 1000;
        state.counters["list_looks_kpx"] = busy.split.looksArea / 1000;
        // What the renderer drew a frame, in pixels on the target.
        state.counters["upright_kpx"] = busy.drawn.uprightPixels / frames / 1000;
        state.counters["turned_kpx"] = busy.drawn.turnedPixels / frames / 1000;
        state.counters["restored_kpx"] = busy.drawn.restoredPixels / frames / 1000;
        state.counters["drawn_quads"] = static_cast<double>(busy.drawn.quads) / frames;
        state.counters["reused_quads"] = static_cast<double>(busy.drawn.reusedQuads) / frames;
        // Frames drawn in their changed areas alone, and those areas' rectangles a frame.
        state.counters["whole_draw_share"] = static_cast<double>(busy.wholeDraws) / frames;
        state.counters["changes_only_share"] = static_cast<double>(busy.changesOnlyDraws) / frames;
        state.counters["changed_areas"] = static_cast<double>(busy.drawn.changedAreas) / frames;
        state.counters["effects_started"] = static_cast<double>(busy.started);
        state.counters["effect_failures"] = static_cast<double>(busy.faulted);
        // Errors the battle logged (none expected): a scene that failed quietly times nothing real.
        state.counters["console_errors"] = static_cast<double>(std::count_if(
            report.console.begin(), report.console.end(), [](const platform::ConsoleEntry& entry) {
                return entry.level == platform::ConsoleLevel::Error ||
                       entry.level == platform::ConsoleLevel::Exception;
            }));
    }
}
BENCHMARK(BM_BusiestBattleFrame)
    ->ArgName("reuse")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
