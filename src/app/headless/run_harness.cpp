/*
 * Plays a whole run from RunOptions on the day loop harness and turns what it sees into a
 * RunReport: day, battle and lesson lines, then the final holdings. Play fills a DayLoopOptions
 * with callbacks: beforeRun builds the Scene, onFrame feeds RunWatch and ItemUses, and the policy
 * from MakeRunPolicy answers dialogue and popups. The scene, the watch and the report live in Play
 * and are captured by reference, so they must outlast the loop. Prepare has to load the tables
 * before the options are checked or a run starts.
 */
#include "app/headless/run_harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "app/headless/battle_recorder.h"
#include "app/headless/choice_pointer_driver.h"
#include "app/headless/harness_support.h"
#include "app/headless/overlay_pointer_driver.h"
#include "app/headless/popup_pointer_driver.h"
#include "boot/world/presented_scene.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/crane_controls.h"
#include "claw_machine/machine/grabbable_item.h"
#include "combat_world/combat_world.h"
#include "combat_world/headless/headless_world_builder.h"
#include "combat_world/headless/recording_clip_handler.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/loader/path.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "content/passives/item_effects/item_effects.h"
#include "core/utilities/fnv_hash.h"
#include "kit/audio/g_audio.h"
#include "navigation/popup/popup_controller.h"
#include "platform/frame_loop.h"
#include "platform/random/system_random.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/passive.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/mode/ports/state_sets.h"
#include "run/operations/item_operations.h"
#include "run/services/ports/choose_reward_popup.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_api.h"
#include "stage_events/answerers/merchant_answerer.h"
#include "stage_events/answerers/trading_answerers.h"
#include "stage_events/events/stage_event_popups.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "tutorial/run/gameplay_mode.h"

namespace Game::App::Headless {
namespace {

namespace DL = Gameplay::StageEvents::Headless;
using Gameplay::StageEvents::DialogueState;
using GameSystem::PopupIndex;

// The screen's buttons click through the interface sounds. A process that set none up (a test, the
// window run on its own silent sound manager) gets a silent player for the run's length, so a tap
// never fails on a missing sound; one already set up is left as it is.
class SilentInterfaceSounds {
public:
    SilentInterfaceSounds() {
        // With a player already set up, own_ stays null, which tells the destructor that there is
        // nothing to undo.
        if (Quendar::Audio::GAudio::Player()) return;
        own_ = std::make_shared<Silent>();
        Quendar::Audio::GAudio::Initialize(own_);
    }
    ~SilentInterfaceSounds() {
        // The comparison keeps a player that somebody else set up during the run: the silent one
        // is removed only while it is still the current one.
        if (own_ && Quendar::Audio::GAudio::Player() == own_) Quendar::Audio::GAudio::Initialize(nullptr);
    }
    // A copy would share own_, and the first of the two to be destroyed would take the player away
    // from the other.
    SilentInterfaceSounds(const SilentInterfaceSounds&) = delete;
    SilentInterfaceSounds& operator=(const SilentInterfaceSounds&) = delete;

private:
    struct Silent final : Quendar::Audio::ISfxPlayer {
        void PlayAudio(Quendar::Audio::CoreSfxId) override {}
    };
    std::shared_ptr<Quendar::Audio::ISfxPlayer> own_;
};

// 5412 as "5,412".
std::string Grouped(double value) {
    std::string digits = Number("%.0f", value);
    std::string out;
    // Digits are counted from after a minus sign; otherwise -123 would get a comma right behind
    // the sign.
    const size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits from it to the end are a multiple of three:
        // in 5412 that is at i = 1, with three digits left.
        if (i > start && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The option of the highest rank (its rarity) among the selectable ones, the first among equals.
int32_t RarestOption(const GameSystem::ChooseRewardPopupState& popup,
                     const std::vector<int32_t>& selectable) {
    const auto& tokens = popup.hasSelectionTokens->SelectionTokens();
    // `selectable` must not be empty, and its entries index the popup's tokens.
    int32_t best = selectable.front();
    // Starts below rank 0, so the first option of rank 0 or more is taken; the strict comparison
    // then keeps the earlier of two equals. Ranks 1, 3, 3 give the second option.
    int32_t bestRarity = -1;
    for (const int32_t i : selectable) {
        const int32_t rarity = tokens[static_cast<size_t>(i)].rank;
        if (rarity > bestRarity) {
            bestRarity = rarity;
            best = i;
        }
    }
    return best;
}

// Current health as a share of the maximum. A run without a player, or with a maximum of 0, counts
// as full health, so the greedy policy looks for no healing there and nothing is divided by zero.
float HealthShare(const BaseGameplayModeData& run) {
    if (!run.player) return 1;
    auto& stats = run.player->StatManager();
    const float max = stats.GetStatValue(StatType::MaxHealth);
    return max > 0 ? stats.GetStatValue(StatType::CurrentHealth) / max : 1;
}

// Whether a button's outcome raises the hero's current health: a row of that stat with an
// increase.
bool Heals(const DialogueState::DialogueChoice& choice) {
    for (const auto& row : choice.outcomes) {
        if (row.empty()) continue;
        // The row's first token decides which stat the row is about. Its number is read as a stat
        // only for the two token types tested below, as numbers in other tokens need not be stats.
        const auto& stat = row.front();
        const bool health =
            (stat.tokenType == TokenType::ChoiceStatCustom || stat.tokenType == TokenType::StatType) &&
            stat.intValue == static_cast<int32_t>(StatType::CurrentHealth);
        if (!health) continue;
        // The increase may stand anywhere in the row. A health row without one does not end the
        // search, as a later row may still heal.
        for (const auto& token : row)
            if (token.tokenType == TokenType::ModifierType &&
                token.intValue == static_cast<int32_t>(TokenModifierType::Increase))
                return true;
    }
    return false;
}

// What the hero holds, as the day lines and the report give it.
struct Holdings {
    float health = 0;
    float maxHealth = 0;
    int32_t gold = 0;
    int32_t items = 0;
    int32_t perks = 0;
};

// A run without a player gives zeros throughout, so callers need no check of their own.
Holdings HoldingsOf(const BaseGameplayModeData& run) {
    Holdings held;
    if (!run.player) return held;
    auto& stats = run.player->StatManager();
    held.health = stats.GetStatValue(StatType::CurrentHealth);
    held.maxHealth = stats.GetStatValue(StatType::MaxHealth);
    held.gold = run.player->Inventory().GetCurrencyAmount(CurrencyType::Coin);
    held.items = run.player->Inventory().Count();
    // Passives of other types are left out, so this count can be lower than the number of passives
    // held.
    for (const auto& passive : run.player->Passives())
        if (passive && passive->type == PassiveType::Perk) ++held.perks;
    return held;
}

// "hero 180/230, gold 40, items 12, perks 3"
std::string HeldText(const Holdings& held) {
    // Health as the HUD's bar shows it: rounded up, and never below 0 (a lost battle's last
    // blow takes the record under).
    const double shown = std::max(0.0, std::ceil(static_cast<double>(held.health)));
    // Health 179.2 of 230 prints as 180/230, and -3 as 0/230. The ceiling of -0.5 is a negative
    // zero; max keeps its first argument on a tie, so that prints as 0 too.
    return "hero " + Number("%.0f", shown) + "/" + Number("%.0f", held.maxHealth) + ", gold " +
           std::to_string(held.gold) + ", items " + std::to_string(held.items) + ", perks " +
           std::to_string(held.perks);
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    // The separator goes before each part but the first, so an empty list gives an empty text and
    // one part stands alone.
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

}  // namespace

// Names items by config id and rank and perks by config id, never by guid, so the texts of two
// runs can be compared even where their entities carry different guids.
std::string BattleStartText(const BaseGameplayModeData& run) {
    std::vector<std::string> items;
    std::vector<std::string> perks;
    if (run.player) {
        for (const auto& item : run.player->Inventory().Items())
            if (item) items.push_back(item->configId.ToString() + " rank " + std::to_string(item->rank));
        for (const auto& passive : run.player->Passives())
            if (passive && passive->type == PassiveType::Perk)
                perks.push_back(std::to_string(passive->configId));
    }
    // The same holdings in another order are the same holdings.
    std::sort(items.begin(), items.end());
    // The ids are sorted as text, not as numbers, so 10 comes before 9. That is enough here, where
    // a fixed order is all that is needed.
    std::sort(perks.begin(), perks.end());
    return HeldText(HoldingsOf(run)) + "; items [" + Joined(items, ", ") + "]; perks [" +
           Joined(perks, ", ") + "]";
}

namespace {

// Follows the run frame by frame: a day's holdings as the day leaves them, each battle.
class RunWatch {
public:
    // With `clips` and `machine` (the claw machine's scene), each battle's turns are traced too.
    RunWatch(RunReport& report, const ClawPolicy* claw, const BattleRecorder::PlayedClips* clips = nullptr,
             ClawMachine* machine = nullptr)
        : report_(report), claw_(claw), clips_(clips), machine_(machine) {}

    // The steps depend on their order. The day is followed first, so a battle opening in this
    // frame is filed under its own day; then a battle that is over is closed, a new one opened,
    // and its result read.
    void Frame(BaseGameplayModeData& run, double now) {
        auto day = run.stageEventData ? run.stageEventData->currentStageEventData : nullptr;
        // A new day is known by its address. lastDay_ shares ownership of the old one, so that
        // address cannot be used again while it is still being compared.
        if (day && day != lastDay_) {
            days_.push_back({run.stage, day->eventEventType, {}});
            report_.lastEvent = platform::EnumName(day->eventEventType);
        }
        // Null is kept too, so a day that shows up again after a frame without one gets a new
        // entry.
        lastDay_ = day;
        // Written again in each frame, also while no day is current, so an entry ends with what
        // the hero held in the last frame before the next day was added.
        if (!days_.empty()) days_.back().held = HoldingsOf(run);
        report_.lastStage = run.stage;

        // Battles are followed on the claw machine only (the scripted ones end at once).
        if (!claw_) return;
        auto* combat = run.combatData.get();
        // A day clears its battle data when it ends: the next battle's may sit at the same address.
        // A battle whose data went, or whose day ended, without a result seen (a day that dropped
        // its fight) is over: the next one is followed from its own start.
        if (open_ && (combat != battle_ || (day && day != battleDay_))) Close("Ended", now);
        // With no battle open and no data present the address is forgotten, so later data at the
        // same address is taken as a new battle.
        if (!combat && !open_) battle_ = nullptr;
        // The clip count as the frame before left it. If that was 120 and the list holds 125 now,
        // a battle found in this frame is traced from clip 120 on.
        const size_t clipsBefore = clipsSeen_;
        if (clips_) clipsSeen_ = clips_->size();
        // A day can end and the next one open with its battle data in one frame, that data where
        // the last day's was: a new day's battle is a new battle.
        if (combat && (combat != battle_ || (day && day != battleDay_)) && !open_) {
            // The address stays here after the battle is closed, so finished data that lingers for
            // the rest of its day does not open the same battle a second time.
            battle_ = combat;
            battleDay_ = day;
            open_ = true;
            battleStart_ = now;
            // The claw count runs on through the whole run, so a battle's own claws are the
            // difference from this value.
            clawsAtStart_ = claw_ ? claw_->Claws() : 0;
            battleType_ = days_.empty() ? std::string("?") : platform::EnumName(days_.back().type);
            battleStage_ = run.stage;
            // Noted before the first result check, so even a battle that opens with its result
            // already set leaves its starting holdings in the report.
            report_.battleStarts.emplace_back(run.stage, BattleStartText(run));
            // The battle's trace from the clips of the frame it began in.
            if (clips_ && machine_ && report_.options.onTraceLine) {
                battleReport_ = std::make_unique<BattleReport>();
                // The recorder keeps working on battleReport_, so the report is made first and, in
                // Close, dropped last.
                recorder_ =
                    std::make_unique<BattleRecorder>(*battleReport_, run, *clips_, *machine_, clipsBefore);
            }
        }
        // Comes after the opening above, so a battle can open and close within one frame. An
        // outcome other than Win is written as Lose.
        if (open_ && combat == battle_ && combat->battleResult) {
            Close(combat->battleResult->outcome == BattleResultOutcome::Win ? "Win" : "Lose", now);
        }
    }

    // A battle still open when the loop ends had no result seen in any frame; it is filed as Lose.
    // Play calls this before the scene is released, because the recorder still uses the scene's
    // clips and machine.
    void End(double now) {
        if (open_) Close("Lose", now);
    }

    // After Frame, with the run mode's states: the traced battle's grabs and turns.
    void ModeFrame(const Machine& mode) {
        // The recorder exists only while a traced battle is open; between battles and without
        // tracing this does nothing.
        if (recorder_) recorder_->Frame(mode);
    }
    // The battle's new round begins: the turn before it ends.
    void EndTurn() {
        if (recorder_) recorder_->EndTurn();
    }

    struct Day {
        int32_t stage = 0;
        StageEventType type = StageEventType::None;
        Holdings held;
    };
    // One entry for each day seen, in order. Play pairs them by index with the days the harness
    // reports.
    const std::vector<Day>& Days() const { return days_; }
    // Per battle, the index of the day it was fought on.
    const std::vector<std::pair<size_t, std::string>>& Battles() const { return battles_; }

private:
    // Files the battle under the last day seen and sends its line to the trace, followed by the
    // turns the recorder gathered. `outcome` is the word printed in that line.
    void Close(const char* outcome, double now) {
        open_ = false;
        ++report_.battles;
        const int32_t claws = (claw_ ? claw_->Claws() : 0) - clawsAtStart_;
        std::string line =
            "battle on day " + std::to_string(battleStage_) + " " + battleType_ + ": " + outcome;
        if (claw_) line += " after " + std::to_string(claws) + " claws";
        line += ", " + Number("%.1f", now - battleStart_) + " s of game time";
        // A battle seen before any day is filed under index 0.
        battles_.push_back({days_.empty() ? 0 : days_.size() - 1, line});
        if (report_.options.onTraceLine) report_.options.onTraceLine(line);
        if (recorder_) {
            // The clips still waiting are taken before the last turn is ended, and the lines are
            // read after both, so the end of the battle is in them.
            recorder_->TakeClips();
            recorder_->EndTurn();
            // onTraceLine needs no test here, as a recorder is made only when it is set.
            for (const auto& traced : battleReport_->trace.Lines()) report_.options.onTraceLine(traced);
            recorder_.reset();
            battleReport_.reset();
        }
    }

    // Must outlive the watch. Its options are read through it as well, for the trace callback.
    RunReport& report_;
    // Null means that only days are followed: Frame returns before it looks at battles.
    const ClawPolicy* claw_;
    const BattleRecorder::PlayedClips* clips_;
    ClawMachine* machine_;
    size_t clipsSeen_ = 0;
    std::unique_ptr<BattleReport> battleReport_;
    // Declared after battleReport_, so it is destroyed before the report it refers to.
    std::unique_ptr<BattleRecorder> recorder_;
    std::shared_ptr<const Gameplay::StageEvents::Data> lastDay_;
    std::vector<Day> days_;
    std::vector<std::pair<size_t, std::string>> battles_;
    // Only compared with the current address, never read through, as the data behind it may be
    // gone.
    const CombatStateData* battle_ = nullptr;
    // Shares ownership of the battle's day, so a later day cannot take its address and pass for
    // the same one.
    std::shared_ptr<const Gameplay::StageEvents::Data> battleDay_;
    bool open_ = false;
    double battleStart_ = 0;
    int32_t clawsAtStart_ = 0;
    std::string battleType_;
    int32_t battleStage_ = 0;
};

// The combat scene with the real claw machine and its on-screen controls, built on the run's frame
// loop once the harness has made it fresh.
struct Scene {
    // Null unless the options bring a scene; the claw machine then stands on a plain canvas
    // instead.
    std::unique_ptr<IPresentedScene> presented;
    std::shared_ptr<Game::Headless::RecordingClipHandler> recordedClips;
    std::unique_ptr<Game::Headless::HeadlessWorld> world;
    // Made only without a presented scene. It is a plain pointer into the platform's objects, so
    // Release has to destroy it by hand.
    platform::GameObject* canvas = nullptr;
    // Not owned: set by the world's factory or taken from the presented scene, and null again
    // after Release.
    ClawMachine* machine = nullptr;
    std::unique_ptr<ClawPolicy> claw;
    std::unique_ptr<ChoicePointerDriver> choices;
    // The scene's reward and result popups, handed to the player and (with pointer input) tapped.
    std::unique_ptr<PopupPointerDriver> popupDriver;
    platform::Subscription popupFeed;
    platform::Subscription feed;
    // The recording controller Play installed, or null when the port was already filled.
    // InstallSceneOverlay leaves the port alone in that case.
    std::shared_ptr<GameSystem::RecordingTutorialsController> overlay;
    // The scene's own overlay, the run's while the scene lives, and the finger that taps its steps.
    std::shared_ptr<GameSystem::ITutorialsController> sceneOverlay;
    std::unique_ptr<OverlayPointerDriver> overlayTaps;
    platform::Subscription overlayFeed;
    // Whether the run's player answers a popup; the scene's stand-ins it answers wait here for
    // the player's next answer.
    std::function<bool(PopupIndex)> answers;
    std::deque<DL::DayLoopOptions::ShownPopup> shown;

    // Builds the world and steps the main frame loop until it is ready; throws InvalidOperation
    // when that fails or takes too many frames. `run` is captured by the claw's callback and must
    // stay alive until Release has dropped it.
    void Build(const RunOptions& options, BaseGameplayModeData& run) {
        DisposePulses();
        RegisterClawMachineLayoutReaders();
        // The options' screen size counts only with a presented scene. Without one the screen is
        // 1080 by 2160, whatever the options say.
        const platform::Vector2 screen = options.scene
                                             ? platform::Vector2{options.screenWidth, options.screenHeight}
                                             : platform::Vector2{1080, 2160};
        platform::Screen::SetSize(screen);
        Game::Headless::HeadlessWorldBuilder builder;
        builder.WithUsableItems(
            [](const ItemEntity& item) { return Gameplay::Operations::ItemOperations::IsUsableItem(&item); });
        // Declared outside the branch that fills it: the machine factory below holds it by
        // reference and is called later, from builder.Build().
        CraneControls controls;
        if (options.scene) {
            builder.WithSafeAreaSize(screen);
            presented = options.scene();
            presented->Build();
            presented->AnswerStandInsWith([this](PopupIndex index,
                                                 std::shared_ptr<GameSystem::IPopupState> state,
                                                 GameSystem::IPopupController& popups) {
                // Returning false leaves the popup to the scene. Returning true takes it over, so
                // it must then be queued in `shown`, where Play's takeShownPopup finds it.
                if (!answers || !answers(index)) return false;
                // Through the pointer driver, so a chooser the answer comes to is tapped too.
                shown.push_back(
                    {index, std::move(state), popupDriver ? &popupDriver->Controller() : &popups});
                return true;
            });
            presented->Configure(builder);
            // Wraps the scene's own handler, so the battle trace can read the clips that pass
            // through. It is handed over after Configure, which makes it the last clip handler the
            // builder is given.
            recordedClips = std::make_shared<Game::Headless::RecordingClipHandler>(presented->ClipHandler());
            builder.WithClipHandler(recordedClips);
        } else {
            canvas = platform::CreateUiObject("Canvas");
            canvas->AddComponent<platform::Canvas>();
            canvas->AddComponent<platform::CanvasScaler>();
            controls = CraneControls::Build(*canvas);
            // Runs inside builder.Build(), which is why the captured locals are still alive. It
            // also leaves the machine in the member, as the world is not asked for it afterwards.
            builder.WithClawMachineFactory([&](platform::GameObject& parent) -> IClawMachine* {
                machine = MakeClawMachine(parent, controls.schemes);
                return machine;
            });
        }
        world = builder.Build();
        // A presented scene is asked for its machine only now, once the world has been built.
        if (presented) machine = presented->Machine();
        auto& loop = platform::FrameLoop::Main();
        auto init = world->world->InitializeAsync({});
        // Initialisation is driven by stepping the loop here, for at most 600 frames, so one that
        // never completes ends in the exception below rather than in an endless wait.
        for (int i = 0; i < 600 && !init.IsCompleted(); ++i) loop.Step(DL::DayLoopHarness::kFrameSeconds);
        // A missing machine is refused here, which lets the claw's frame callback use it without a
        // check.
        if (!init.IsCompletedSuccessfully() || !machine)
            platform::Throw(platform::ExceptionKind::InvalidOperation, "The combat scene did not initialise");
        if (presented) {
            // Preparation works on the initialised world, so it follows the check above. It gets a
            // limit of its own, 1200 frames.
            auto prepared = presented->PrepareAsync(*world->world, {});
            for (int i = 0; i < 1200 && !prepared.IsCompleted(); ++i)
                loop.Step(DL::DayLoopHarness::kFrameSeconds);
            if (!prepared.IsCompletedSuccessfully()) {
                // The task's own failure is marked as observed, because the general exception
                // thrown next takes its place.
                if (prepared.IsFaulted()) prepared.MarkObserved();
                platform::Throw(platform::ExceptionKind::InvalidOperation,
                                "The battle scene did not prepare");
            }
            if (options.choiceInput == RunChoiceInput::Pointer)
                choices = std::make_unique<ChoicePointerDriver>(world->world->StageEventView());
            // A person answers the popups in the window; else the player does, by taps or directly.
            auto* popups = Navigation::Popup::PopupController::Instance();
            // The controller may be missing, in which case no driver is made and Play takes only
            // the popups queued in `shown`. The driver taps for pointer input alone; otherwise it
            // passes on the real state and controller.
            if (popups && options.choiceInput != RunChoiceInput::Person) {
                popupDriver = std::make_unique<PopupPointerDriver>(
                    *popups, options.choiceInput == RunChoiceInput::Pointer);
                popupFeed = loop.On(platform::FramePhase::InputPoll, [this] { popupDriver->Step(); });
            }
            InstallSceneOverlay(options);
        }
        // Made for scripted battles too, but then never stepped, as the subscription below is left
        // out.
        claw = std::make_unique<ClawPolicy>(options.clawPolicy, options.seed);
        // The tutorial's fixed items lie in the pool without being in the battle's hand.
        if (options.tutorial)
            claw->SetPoolTargets([this] {
                std::vector<platform::Vector2> targets;
                if (!machine) return targets;
                // Looked up again whenever the policy asks, so items that have left the pool are
                // no longer targets. Entries without a view or an item, and items that cannot be
                // used, are passed over.
                for (const auto& [id, view] : machine->Pool()) {
                    const auto& item = view ? view->ItemEntity() : nullptr;
                    if (item && Gameplay::Operations::ItemOperations::IsUsableItem(item.get())) {
                        const auto at = view->WorldPosition();
                        targets.push_back({at.x, at.y});
                    }
                }
                return targets;
            });
        // A scripted run's battles need no claw.
        if (!options.scriptedBattles)
            feed = loop.On(platform::FramePhase::InputPoll, [this, &run, &loop] {
                // The combat data is fetched from the run in each frame, since it comes and goes
                // with the battles; it can be null here.
                claw->Step(machine->GetCrane(), machine->GrabberPosition().x, run.combatData.get(),
                           loop.Time());
            });
        // The recording overlay now points into this world, so Release has to clear the pointer
        // before the world is destroyed.
        if (overlay) overlay->view = &world->world->StageEventView();
    }

    // On the screen the run's tutorials play on the scene's overlay instead of the recording one
    // the harness installed; a pointer-driven run taps its steps.
    void InstallSceneOverlay(const RunOptions& options) {
        // Called only after a presented scene was built, so `presented` is set here; the scene may
        // still have no overlay, which leaves the recording one in place.
        Tutorial::TutorialsController* real = presented->TutorialOverlay();
        if (!overlay || !real) return;
        sceneOverlay = std::dynamic_pointer_cast<GameSystem::ITutorialsController>(real->shared_from_this());
        // The recording controller stays in `overlay`, from where Release puts it back into the
        // port.
        GameSystem::Port<GameSystem::ITutorialsController>::Install(sceneOverlay);
        if (options.choiceInput != RunChoiceInput::Pointer) return;
        overlayTaps = std::make_unique<OverlayPointerDriver>(*real);
        overlayFeed =
            platform::FrameLoop::Main().On(platform::FramePhase::InputPoll, [this] { overlayTaps->Step(); });
    }

    // The list of whichever handler records for this scene. RunWatch keeps its address, so the
    // handler must live as long as battles are being followed.
    const BattleRecorder::PlayedClips& PlayedClips() const {
        return recordedClips ? recordedClips->PlayedClips() : world->clipHandler->PlayedClips();
    }

    // The crane's last phase as its number, for the error text of a run that got stuck; "none"
    // without a machine or before any phase.
    std::string CranePhase() const {
        if (!machine) return "none";
        const auto phase = machine->GetCrane().LastPhase();
        return phase ? std::to_string(static_cast<int32_t>(*phase)) : std::string("none");
    }

    // Takes the scene down in dependency order: callbacks go before the objects they use, and
    // borrowed pointers are cleared before what they point at. Play calls it after the watch has
    // closed its last battle.
    void Release() {
        feed = {};
        popupFeed = {};
        popupDriver.reset();
        overlayFeed = {};
        overlayTaps.reset();
        if (sceneOverlay) {
            // The port gets the recording controller back while the scene still exists, so it
            // never refers to the overlay of a destroyed one.
            GameSystem::Port<GameSystem::ITutorialsController>::Install(overlay);
            sceneOverlay.reset();
        }
        if (overlay) overlay->view = nullptr;
        choices.reset();
        // The answering callback captured this Scene, so it is taken out before the presented
        // scene is let go.
        if (presented) presented->AnswerStandInsWith({});
        shown.clear();
        // The world goes before the presented scene that configured it and before the clip handler
        // it was given.
        world.reset();
        presented.reset();
        recordedClips.reset();
        if (canvas) platform::GameObject::Destroy(canvas);
        canvas = nullptr;
        machine = nullptr;
        // Frames still run after the teardown, so work it left for the next frames is done before
        // Play goes on. The claw's subscription must be gone by now, as its callback would use the
        // null machine.
        platform::FrameLoop::Main().RunFrames(2, DL::DayLoopHarness::kFrameSeconds);
        DisposePulses();
    }
};

// A missing item, or one without a config, counts as Common, so the sorts and comparisons need no
// special case.
Rarity RarityOf(const std::shared_ptr<ItemEntity>& item) {
    return item && item->Config() ? item->Config()->rarity : Rarity::Common;
}

// The offers a budget pays for, taken in `order` while each fits what is left, within the store's
// count of exchanges.
template <class T>
std::vector<int32_t> Affordable(const IExchanger<T>& store, int32_t budget, std::vector<int32_t> order) {
    // Plans purchases as indexes into goods() and buys nothing itself. `order` must hold valid
    // indexes.
    std::vector<int32_t> bought;
    // -1 stands for no limit. With a maximum of 3 and 1 exchange made, 2 are left.
    int32_t left =
        store.MaxExchangeTimes() < 0 ? -1 : store.MaxExchangeTimes() - store.CurrentExchangeTimes();
    for (const int32_t i : order) {
        // An unlimited store stays at -1 and so never reaches this stop.
        if (left == 0) break;
        const auto& offer = store.goods()[static_cast<size_t>(i)];
        if (offer.goodsState != GoodsState::CanBuy) continue;
        const int32_t cost = offer.GetFinalCost().amount;
        // An offer that costs too much is passed over and the search goes on. With 100 to spend
        // and costs 120, 60, 50, 30, the second and the fourth are taken and 10 is left.
        if (cost > budget) continue;
        budget -= cost;
        bought.push_back(i);
        if (left > 0) --left;
    }
    return bought;
}

}  // namespace

// Called once per frame. An item in the turn's used list adds one use for that turn, however many
// frames it stays listed; without a battle the counts stay as they are.
void ItemUses::Watch(const BaseGameplayModeData& run) {
    const auto* battle = run.combatData.get();
    if (!battle) return;
    // A turn that used nothing yet starts afresh (also a new battle's data where the last one's was).
    if (battle != battle_ || battle->playerTurnCount != turn_ || battle->itemUsedThisTurn.empty()) {
        // Only the per-turn memory is reset; the totals in uses_ run on over turns and battles.
        battle_ = battle;
        turn_ = battle->playerTurnCount;
        countedThisTurn_.clear();
    }
    // insert reports true just for the first sighting of a guid in this turn, so an item listed
    // for 90 frames, or listed twice, is counted once.
    for (const auto& item : battle->itemUsedThisTurn)
        if (item && countedThisTurn_.insert(item->guid).second) ++uses_[item->guid];
}

int32_t ItemUses::Of(EntityId item) const {
    const auto found = uses_.find(item);
    return found == uses_.end() ? 0 : found->second;
}

// Gives the index of the buyable item used most, or -1 when nothing can be bought. `uses` may be
// null; the counts are then all 0 and the rarity decides.
int32_t MostUsedUpgrade(const IUpgradeItemController& store, const ItemUses* uses) {
    int32_t best = -1;
    std::pair<int32_t, Rarity> bestKey{-1, Rarity::Common};
    const auto& goods = store.goods();
    for (size_t i = 0; i < goods.size(); ++i) {
        const auto& item = goods[i].item.ItemEntity;
        if (goods[i].goodsState != GoodsState::CanBuy || !item) continue;
        // Pairs compare by their first member, then by the second: 4 uses of a Common item beat 2
        // of a Rare one, and rarity decides between equal counts.
        const std::pair<int32_t, Rarity> key{uses ? uses->Of(item->guid) : 0, RarityOf(item)};
        // The strict comparison keeps the earlier offer when both uses and rarity are equal.
        if (best < 0 || key > bestKey) {
            best = static_cast<int32_t>(i);
            bestKey = key;
        }
    }
    return best;
}

StageEvents::Answerers::MerchantPurchases WhatTheMoneyAllows(
    const StageEvents::IMerchantStorePopupController& store) {
    StageEvents::Answerers::MerchantPurchases plan;
    // A store without this controller sells no items, and the plan's list stays empty; the perks
    // below are handled alike.
    if (const auto* items = store.BuyItemController()) {
        std::vector<int32_t> order(items->goods().size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
        // Indexes are sorted rather than offers, since the plan names offers by their place in the
        // store. The stable sort keeps the store's order among items of equal rarity.
        std::stable_sort(order.begin(), order.end(), [items](int32_t a, int32_t b) {
            return RarityOf(items->goods()[static_cast<size_t>(a)].item) >
                   RarityOf(items->goods()[static_cast<size_t>(b)].item);
        });
        plan.items = Affordable(*items, items->GetCurrencyAmount(), std::move(order));
    }
    if (const auto* perks = store.BuyPerkController()) {
        // Perks are tried in the store's own order, with no sorting by rarity.
        std::vector<int32_t> order(perks->goods().size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
        plan.perks = Affordable(*perks, perks->GetCurrencyAmount(), std::move(order));
    }
    return plan;
}

// Accepts exactly these lower-case words; other text, the empty one included, gives nullopt.
std::optional<RunPolicyKind> ParseRunPolicy(std::string_view text) {
    if (text == "first") return RunPolicyKind::First;
    if (text == "random") return RunPolicyKind::Random;
    if (text == "greedy") return RunPolicyKind::Greedy;
    return std::nullopt;
}

// The words are those ParseRunPolicy reads, so a new policy has to be added in both places.
const char* RunPolicyName(RunPolicyKind kind) {
    switch (kind) {
        case RunPolicyKind::First:
            return "first";
        case RunPolicyKind::Random:
            return "random";
        case RunPolicyKind::Greedy:
            return "greedy";
    }
    return "?";
}

// Starts from the first-choice policy and replaces only the answerers a kind treats differently;
// the others stay as FirstChoice set them. `uses` matters to the greedy kind alone and may be
// null.
DL::DayLoopPolicy MakeRunPolicy(RunPolicyKind kind, uint32_t seed, std::shared_ptr<const ItemUses> uses) {
    auto policy = StageEvents::Answerers::FirstChoice();
    policy.popupAnswerers[PopupIndex::MerchantStore] = StageEvents::Answerers::MerchantStore();
    switch (kind) {
        // Adds nothing: the base policy with the default merchant answerer already is this kind.
        case RunPolicyKind::First:
            break;
        case RunPolicyKind::Random: {
            // The policy's own stream, shared by its two answerers; never one of the run's.
            auto random = std::make_shared<platform::RandomStream>(seed ^ 0x9e3779b9u);
            policy.choose = [random](const DialogueState& step,
                                     const BaseGameplayModeData&) -> std::optional<int32_t> {
                // A step without buttons draws nothing, so it does not shift the later random
                // picks.
                if (step.choices.empty()) return std::nullopt;
                const auto at = random->NextInt(static_cast<int32_t>(step.choices.size()));
                // The draw is a position in the list, while the answer is the choice's own index;
                // the two need not be equal.
                return step.choices[static_cast<size_t>(at)].index;
            };
            policy.popupAnswerers[PopupIndex::ChooseReward] = DL::PopupAnswerers::PickReward(
                [random](const GameSystem::ChooseRewardPopupState&, const std::vector<int32_t>& selectable) {
                    // `selectable` must hold at least one entry, as the draw is taken from its
                    // size.
                    return selectable[static_cast<size_t>(
                        random->NextInt(static_cast<int32_t>(selectable.size())))];
                });
            break;
        }
        case RunPolicyKind::Greedy: {
            // Below half health the button whose outcome raises the current health (a campfire's
            // rest, a fountain's drink) is taken where a step offers one; otherwise the first
            // button, which goes on with the day.
            policy.choose = [](const DialogueState& step,
                               const BaseGameplayModeData& run) -> std::optional<int32_t> {
                if (step.choices.empty()) return std::nullopt;
                // Exactly half does not count as low: 115 of 230 takes the first button, 114 of
                // 230 looks for healing first.
                if (HealthShare(run) < 0.5f)
                    for (const auto& choice : step.choices)
                        if (Heals(choice)) return choice.index;
                return step.choices.front().index;
            };
            policy.popupAnswerers[PopupIndex::ChooseReward] = DL::PopupAnswerers::PickReward(&RarestOption);
            policy.popupAnswerers[PopupIndex::MerchantStore] =
                StageEvents::Answerers::MerchantStore(&WhatTheMoneyAllows);
            // The answerer keeps its share of the counts that Play's frame callback goes on
            // updating, so an upgrade is picked by the uses up to that moment.
            policy.popupAnswerers[PopupIndex::BlacksmithStore] = StageEvents::Answerers::BlacksmithStore(
                [uses = std::move(uses)](const IUpgradeItemController& store) {
                    return MostUsedUpgrade(store, uses.get());
                });
            break;
        }
    }
    return policy;
}

std::string RunReport::ResultLine() const {
    using DL::DayLoopResult;
    const auto& report = loop;
    // A run that took no measurable time gets 0 instead of a division by zero. 5412 s of game time
    // in 10 s reads as "541x real time".
    const double multiple = report.wallSeconds > 0 ? report.gameSeconds / report.wallSeconds : 0;
    const std::string timing = Grouped(report.gameSeconds) + " s of game time in " +
                               Number("%.1f", report.wallSeconds) + " s (" + Grouped(multiple) +
                               "x real time)";
    char hash[32];
    // Padded to 16 hex digits, so hashes have equal length; with the prefix and the terminator
    // that takes 19 of the 32 characters.
    std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(report.hash));
    const std::string chapter = "chapter " + std::to_string(options.chapter);
    const std::string battlesText = std::to_string(battles) + (battles == 1 ? " battle" : " battles");
    switch (report.result) {
        case DayLoopResult::Win:
            return "Win in " + chapter + " after " + std::to_string(days) + " days, " + battlesText + ", " +
                   timing + ", hash " + hash;
        case DayLoopResult::Lose:
            // A lost run also names the last day reached and its event, as RunWatch left them in
            // lastStage and lastEvent.
            return "Lose in " + chapter + " on day " + std::to_string(lastStage) + " (" + lastEvent +
                   "), after " + std::to_string(days) + " days, " + battlesText + ", " + timing + ", hash " +
                   hash;
        case DayLoopResult::Failed:
            return "Failed in " + chapter + " on day " + std::to_string(lastStage) + ": " + report.error;
        case DayLoopResult::Stuck:
            return "Stuck in " + chapter + " on day " + std::to_string(lastStage) + ": " + report.error;
        case DayLoopResult::SetupFailed:
            return "set-up failed: " + report.error;
        case DayLoopResult::Stopped:
            return "Stopped in " + chapter + " on day " + std::to_string(lastStage) + " after " +
                   std::to_string(report.frames) + " frames";
    }
    return "?";
}

// The lines in the order Play put them together, then the result line, each closed by a line
// break.
std::string RunReport::TraceText() const {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    text += ResultLine() + "\n";
    return text;
}

// Gives the error text of loading the tables, empty on success. `registerAll` counts only in the
// first call of a process. Play calls this without one, so a caller with types to register has to
// come here before its first Play.
std::string RunHarness::Prepare(const std::function<void()>& registerAll) {
    static std::once_flag once;
    std::call_once(once, [&registerAll] {
        // Registration comes before the lookup below, which can find the opening only once its
        // type is bound.
        if (registerAll) registerAll();
        // The opening's line is drawn once per process, when the shared opening is made: made here
        // under a fixed seed, so every run of a process, the first as the later ones, opens alike.
        platform::SystemRandom::SeedUnseeded(1);
        // Looked up for the effect of making the shared object; neither the object nor the result
        // is used here.
        std::shared_ptr<IStageEvent> opening;
        (void)Quendar::Core::TypeBinder::Binded<IStageEvent>::TryGet("BeginRun", opening);
        // Ends the fixed seed, so it covers the making of the opening and nothing after it.
        platform::SystemRandom::ResetUnseeded();
    });
    // Outside the once-block, so the tables are loaded on each call, not just the first.
    return DL::DayLoopHarness::LoadTables();
}

// Gives a function for RunOptions::beforeRun that swaps the chapter's schedule for the given days.
// It returns without a change when no tables are loaded or the chapter has no row.
std::function<void(BaseGameplayModeData&)> FixedDaysBeforeRun(int32_t chapter,
                                                              std::vector<StageEventType> days) {
    return [chapter, days = std::move(days)](BaseGameplayModeData& run) {
        auto shipped = Config::Loader::Current();
        if (!shipped || !shipped->Campaigns.ChapterConfig) return;
        auto row = shipped->Campaigns.ChapterConfig->Get(chapter);
        if (row.IsErr()) return;
        // Works on a copy of the record, so the row in the shipped table keeps its own days.
        auto record = *row.Unwrap();
        record.timespan = static_cast<int32_t>(days.size());
        // The opening holds day 0 and the given days follow from 1: three days A, B, C give a
        // timespan of 3 and the entries 0 BeginRun, 1 A, 2 B, 3 C.
        record.fixedStageEvents = {{0, StageEventType::BeginRun}};
        for (size_t i = 0; i < days.size(); ++i)
            record.fixedStageEvents.emplace_back(static_cast<int32_t>(i + 1), days[i]);
        // The copied set keeps the other tables as they were. The new chapter table has this one
        // record, so another chapter is not found while the set is installed.
        auto set = std::make_shared<Config::TableSet>(*shipped);
        auto chapters = std::make_shared<Config::CampaignChapterConfig>();
        (void)chapters->SetRecords({record});
        set->Campaigns.ChapterConfig = chapters;
        Config::Loader::Install(set);
        // The run exists already at this point, so its goal is brought in line with the new
        // timespan by hand.
        if (run.stageEventData) run.stageEventData->goalStage = static_cast<int32_t>(days.size());
        // A run resumed after stage 0 keeps what it holds. A new one passes, since Play sets its
        // stage to -1 before calling this.
        if (!run.player || run.stage > 0) return;
        // The trading days have something to trade.
        auto& inventory = run.player->Inventory();
        // Adds the difference to 300: a hero with 120 coins gets 180.
        inventory.AddCurrency(CurrencyType::Coin, 300 - inventory.GetCurrencyAmount(CurrencyType::Coin));
        if (!shipped->ItemConfig) return;
        // Gives the first item of each rarity in the table's order. The break below ends the
        // search for one rarity, and a rarity without a row adds nothing.
        for (Rarity rarity :
             {Rarity::Common, Rarity::Uncommon, Rarity::Rare, Rarity::Epic, Rarity::Legendary})
            for (const auto& [id, item] : shipped->ItemConfig->Records()) {
                if (item.rarity != rarity) continue;
                (void)inventory.AddItem(std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item),
                                                                     item.id, run.player->guid, 0));
                break;
            }
    };
}

// Gives an empty text when both rows exist, else a message about the first one missing, the class
// before the chapter. It reads the loaded tables, so Prepare must have succeeded.
std::string RunHarness::CheckOptions(const RunOptions& options) {
    auto missing = [](int32_t id, std::string_view table) {
        return "no row " + std::to_string(id) + " in " + std::string(table);
    };
    const auto classes = Config::Loader::Class::Config();
    if (!classes || !classes->HasRecord(options.classId))
        return missing(options.classId, Config::Path::CLASS);
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    if (!chapters || !chapters->HasRecord(options.chapter))
        return missing(options.chapter, Config::Path::CAMPAIGN_CHAPTER);
    return {};
}

RunReport RunHarness::Play(const RunOptions& options) {
    RunReport report;
    report.options = options;
    // Both early returns come before anything is installed, so there is nothing to take back.
    if (auto error = Prepare(); !error.empty()) {
        report.loop.error = std::move(error);
        return report;
    }
    if (auto error = CheckOptions(options); !error.empty()) {
        report.loop.error = std::move(error);
        return report;
    }

    using GameSystem::Port;
    SilentInterfaceSounds clicks;
    // The run's opening overlay plays on a recording controller, holding the choices off meanwhile.
    const bool ownOverlay = !Port<GameSystem::ITutorialsController>::IsInstalled();
    // Declared ahead of the loop options, whose callbacks refer to it, so it is destroyed after
    // them.
    Scene scene;
    if (ownOverlay) {
        scene.overlay = std::make_shared<GameSystem::RecordingTutorialsController>();
        Port<GameSystem::ITutorialsController>::Install(scene.overlay);
    }

    DL::DayLoopOptions loop;
    loop.classId = options.classId;
    loop.seed = options.seed;
    loop.engineSeed = options.engineSeed;
    loop.chapter = options.tutorial ? 0 : options.chapter;
    if (options.tutorial) {
        loop.tutorialRun = true;
        loop.makeMode = [](std::shared_ptr<BaseGameplayModeData> run,
                           ICombatWorld& world) -> std::unique_ptr<BaseGameplayMode> {
            return std::make_unique<Gameplay::Modes::Tutorials::GameplayMode>(nullptr, std::move(run), world);
        };
    }
    auto uses = std::make_shared<ItemUses>();
    loop.policy = MakeRunPolicy(options.runPolicy, options.seed, uses);
    // Runs after the policy is complete, so the caller can replace any part of it.
    if (options.adjustPolicy) options.adjustPolicy(loop.policy);
    loop.resumeFrom = options.resumeFrom;
    loop.echoConsole = options.echoConsole;
    loop.logDialogue = false;
    // Follows days only, having no claw yet. beforeRun replaces it once the scene exists, unless
    // the battles are scripted.
    auto watch = std::make_unique<RunWatch>(report, nullptr);
    const bool tracing = static_cast<bool>(options.onTraceLine);
    if (tracing) loop.onStep = [&options](const std::string& line) { options.onTraceLine("step " + line); };
    if (!options.scriptedBattles) {
        auto battleStates = BattleStateSet::Installed();
        // A traced battle's turn is written as its new round begins, as the battle harness writes it.
        if (tracing)
            battleStates.newRound = [&watch](const StateContext& context) {
                // Captures the unique_ptr itself by reference, because beforeRun puts another
                // watch into it after this callback is made.
                return std::make_shared<HarnessNewRoundState>(context, [&watch] { watch->EndTurn(); });
            };
        loop.battleStates = std::move(battleStates);
    }
    // Points at the same options object the harness is given, through which beforeRun hands in the
    // world and the popup lookup reads the policy as it stands at that moment.
    DL::DayLoopOptions* live = &loop;
    const bool resumed = options.resumeFrom.has_value();
    // Scripted battles without a scene need no world, so nothing is built for them.
    const bool onScene = !options.scriptedBattles || options.scene;
    loop.showSteps = static_cast<bool>(options.scene);
    scene.answers = [live](PopupIndex index) {
        auto it = live->policy.popupAnswerers.find(index);
        // An entry holding an empty function counts as no answerer, and the popup is left to the
        // scene.
        return it != live->policy.popupAnswerers.end() && static_cast<bool>(it->second);
    };
    loop.takeShownPopup = [&scene]() -> std::optional<DL::DayLoopOptions::ShownPopup> {
        if (scene.shown.empty()) return scene.popupDriver ? scene.popupDriver->TakeShown() : std::nullopt;
        auto next = std::move(scene.shown.front());
        scene.shown.pop_front();
        return next;
    };
    if (options.scene && options.choiceInput == RunChoiceInput::Pointer)
        loop.actChoice = [&scene](const DialogueState&, int32_t choice) {
            return scene.choices && scene.choices->Tap(choice);
        };
    if (options.choiceInput == RunChoiceInput::Person) {
        // Replaces the pointer's callback: the player's choice is never carried out on the screen,
        // as the buttons are left to the person.
        loop.actChoice = [](const DialogueState&, int32_t) { return false; };
        // Both limits become about 31,000 years, so a person who waits does not end the run.
        loop.stillSeconds = 1e12;
        loop.budgetSeconds = 1e12;
    }
    bool stopped = false;
    if (options.afterFrame) loop.stopWhen = [&stopped] { return stopped; };
    loop.holdAtEnd = options.holdAtEnd;
    loop.beforeRun = [&, live, resumed](BaseGameplayModeData& run) {
        if (onScene) {
            scene.Build(options, run);
            // The harness gets the built world through the shared options, before the run starts
            // in it.
            live->world = scene.world->world;
            if (!options.scriptedBattles)
                watch =
                    std::make_unique<RunWatch>(report, scene.claw.get(), &scene.PlayedClips(), scene.machine);
        }
        // A new run starts before its first day: the selector makes that day stage 0.
        if (!resumed) run.stage = -1;
        // Called last, so the caller sees the finished scene and, for a new run, stage -1.
        if (options.beforeRun) options.beforeRun(run);
    };
    loop.onFrame = [&](BaseGameplayModeData& run, int64_t frame) {
        watch->Frame(run, platform::FrameLoop::Main().Time());
        uses->Watch(run);
        // The caller's callback comes after the watch and the use counts, so the frame in which it
        // asks to stop is still recorded.
        if (options.afterFrame && !options.afterFrame(frame)) stopped = true;
    };
    // Each lesson line with the count of battles ended before it: it goes before the next one's line.
    std::vector<size_t> lessonBattles;
    loop.onModeFrame = [&](const Machine& mode) {
        watch->ModeFrame(mode);
        // Only modes that keep a lesson journal are read; the cast gives null for the others.
        const auto* journal = dynamic_cast<const Gameplay::Modes::Tutorials::LessonJournal*>(&mode);
        if (!journal) return;
        // The lines written so far double as the reading position: with 3 lines and 5 entered
        // states, entries 3 and 4 are new.
        for (size_t i = report.lessonLines.size(); i < journal->EnteredStates().size(); ++i) {
            report.lessonLines.push_back("lesson " + journal->EnteredStates()[i]);
            // Grows together with lessonLines, so the two share one index.
            lessonBattles.push_back(watch->Battles().size());
        }
    };
    // The trace names a save before it is kept elsewhere: a store killed between the two holds
    // the save before, which the trace named too.
    loop.onSave = [&](const DL::RunSnapshot& snapshot) {
        if (options.onTraceLine) {
            char hash[32];
            std::snprintf(hash, sizeof hash, "0x%016llx",
                          static_cast<unsigned long long>(Quendar::Core::Fnv1a64(snapshot.text)));
            options.onTraceLine("save at stage " + std::to_string(snapshot.stage) + " in " +
                                snapshot.statePath + ", text " + hash);
        }
        if (options.onSave) options.onSave(snapshot);
    };
    report.loop = DL::DayLoopHarness::Play(loop);
    // Must come before Release: closing an open battle still reads the scene's clips, machine and
    // claw.
    watch->End(platform::FrameLoop::Main().Time());
    // The crane is asked before Release as well, since that clears the machine.
    if (report.loop.result == DL::DayLoopResult::Stuck && scene.machine)
        report.loop.error += " with the crane at phase " + scene.CranePhase() + " at frame " +
                             std::to_string(report.loop.frames);
    if (scene.world) scene.Release();
    if (ownOverlay) Port<GameSystem::ITutorialsController>::Uninstall();

    // The day lines: the harness's answers and claims, the watch's holdings.
    const auto& days = watch->Days();
    report.days = static_cast<int32_t>(report.loop.days.size());
    // Both cursors only move forward through the loops below, so no battle or lesson line is
    // written twice.
    size_t battle = 0;
    size_t lesson = 0;
    const auto& battles = watch->Battles();
    // Writes the waiting lesson lines whose battle count is at most `battleIndex`. With counts 0,
    // 0, 1 the first two go before battle 0 and the third before battle 1.
    const auto lessonsBefore = [&](size_t battleIndex) {
        for (; lesson < report.lessonLines.size() && lessonBattles[lesson] <= battleIndex; ++lesson)
            report.lines.push_back(report.lessonLines[lesson]);
    };
    for (size_t i = 0; i < report.loop.days.size(); ++i) {
        const auto& day = report.loop.days[i];
        Holdings held;
        if (i < days.size()) held = days[i].held;
        // A day that asked nothing (the scripted tutorial, a day cut short) says so.
        std::string line =
            "day " + std::to_string(day.stage) + " " + platform::EnumName(day.type) + ": answers ";
        line += day.answers.empty() ? "none" : "[" + Joined(day.answers, " ") + "]";
        if (!day.claims.empty()) line += " claims [" + Joined(day.claims, ", ") + "]";
        line += "; " + HeldText(held);
        report.dayLines.push_back(line);
        report.lines.push_back(line);
        // A day's battles follow its line, each after the lessons entered before it ended.
        for (; battle < battles.size() && battles[battle].first == i; ++battle) {
            lessonsBefore(battle);
            report.battleLines.push_back(battles[battle].second);
            report.lines.push_back(battles[battle].second);
        }
        // Overwritten for each day, so the report ends with the last day's holdings.
        report.health = held.health;
        report.maxHealth = held.maxHealth;
        report.gold = held.gold;
        report.items = held.items;
        report.perks = held.perks;
    }
    // Battles filed under a day the harness did not report still get their lines, after the last
    // day.
    for (; battle < battles.size(); ++battle) {
        lessonsBefore(battle);
        report.battleLines.push_back(battles[battle].second);
        report.lines.push_back(battles[battle].second);
    }
    // No lesson has a count above the number of battles, so this writes whatever is left.
    lessonsBefore(battles.size());
    // What the hero held at the end, from the final record.
    if (!report.loop.finalRecord.empty()) {
        auto read = DL::SnapshotRunStorage::Read(report.loop.finalRecord);
        // A record that cannot be read leaves the id lists empty; the rest of the report stands.
        if (!read.IsErr()) {
            auto run = std::move(read).Unwrap();
            if (run.player) {
                for (const auto& item : run.player->Inventory().Items())
                    if (item) report.itemIds.push_back(item->configId.ToString());
                for (const auto& passive : run.player->Passives())
                    if (passive && passive->type == PassiveType::Perk)
                        report.perkIds.push_back(std::to_string(passive->configId));
            }
        }
    }
    return report;
}

}  // namespace Game::App::Headless
