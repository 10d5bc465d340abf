#include "app/autoplay_cli.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/boot_cli.h"
#include "app/game_mode.h"
#include "app/game_start.h"
#include "app/headless/button_pointer_driver.h"
#include "app/headless/choice_pointer_driver.h"
#include "app/headless/claw_pointer_driver.h"
#include "app/headless/claw_policy.h"
#include "app/headless/overlay_pointer_driver.h"
#include "app/headless/popup_pointer_driver.h"
#include "app/headless/run_harness.h"
#include "app/headless/seen_state.h"
#include "boot/gameplay_entry_point.h"
#include "boot/loading_view_controller.h"
#include "boot/start_campaign_process.h"
#include "boot/world/battle_scene.h"
#include "boot/world/gameplay_world.h"
#include "boot/world/stand_in_popup.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/grabbable_item.h"
#include "core/time/device_clock.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/stamina_api.h"
#include "meta_ui/home/campaign/container_buttons.h"
#include "meta_ui/rewards/announcements/level_up_popup.h"
#include "meta_ui/rewards/announcements/new_feature_popup.h"
#include "navigation/common/common_popup.h"
#include "navigation/popup/popup_controller.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/particles/particle_system.h"
#include "platform/prefs/data_folder.h"
#include "platform/random/shared_random.h"
#include "platform/random/system_random.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/tasks/worker_pool.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render_system.h"
#include "platform/ui/selectable.h"
#include "run/mode/base_gameplay_mode.h"
#include "run/mode/ports/state_sets.h"
#include "run/operations/item_operations.h"
#include "run/random_state.h"
#include "run_ui/popups/run_result/run_result_popup.h"
#include "run_ui/stage_event/container_choice.h"
#include "run_ui/stage_event/stage_event_view.h"
#include "stage_events/headless/scripted_battle_states.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "tutorial/run/gameplay_mode.h"
#include "widgets/button_general.h"

namespace Game::App {
namespace {

using namespace Game::App::Headless;
using GameSystem::PopupIndex;
namespace DL = Gameplay::StageEvents::Headless;

constexpr int kWidth = 540, kHeight = 1080;
constexpr double kFrame = 1.0 / 60;
// The game time each screen has to appear in.
constexpr double kStepSeconds = 600;
// How long the run's result is read before its back button is tapped.
constexpr int64_t kResultReadFrames = 30;

struct AutoplayCommand {
    bool fromMenu = true;
    uint32_t seed = 1;
    bool scriptedBattles = false;
    PolicyKind clawPolicy = PolicyKind::Highest;
    RunPolicyKind runPolicy = RunPolicyKind::First;
    bool window = false;
    std::string screensDir;
    std::string saveDir;
    // The day after whose reaching the process is killed (the saves on disk), none when negative.
    int32_t killAfterDay = -1;
    // The hero's class to select first, none to keep the stored one.
    std::optional<int32_t> classId;
    // The device clock's start, empty for the system clock.
    std::string deviceTime;
};

// The class picked on the save file through the class facade, unlocked first when it is held
// locked; a class the file has no record of is stored as selected all the same, so that the
// run's start meets it and fails naming it, as it would for a damaged file.
void SelectClassOnTheSave(int32_t classId) {
    using Classes = RetentionLayer::Progressions::Classes::API;
    (void)Classes::InitializeRecord();
    (void)Classes::UnlockClass(classId);
    if (Classes::SelectClass(classId).IsErr()) Classes::GetData()->selectedClassId = classId;
    Classes::Save();
}

// A line that tells two save files apart by content: every record's key and text, in key order,
// through a 64-bit FNV-1a. Empty when there is no save file or it cannot be read.
std::string SaveHash() {
    const auto folder = platform::UserDataFolder();
    std::error_code error;
    if (!std::filesystem::exists(folder / platform::SqliteSaveDataStore::kFileName, error)) return {};
    try {
        platform::SqliteSaveDataStore store(folder, {platform::SqliteSaveDataStore::Mode::ReadOnly});
        auto keys = store.Keys();
        std::sort(keys.begin(), keys.end());
        uint64_t hash = 14695981039346656037ull;
        const auto add = [&hash](std::string_view bytes) {
            for (const unsigned char c : bytes) {
                hash ^= c;
                hash *= 1099511628211ull;
            }
            hash ^= 0xff;  // a separator no text holds, so "ab"+"c" differs from "a"+"bc"
            hash *= 1099511628211ull;
        };
        for (const auto& key : keys) {
            add(key);
            const auto text = store.Read(key);
            add(text ? *text : std::string_view{});
        }
        char line[40];
        std::snprintf(line, sizeof line, "%016llx", static_cast<unsigned long long>(hash));
        return std::to_string(keys.size()) + " records, " + line;
    } catch (const std::exception& e) {
        std::cerr << "clawrun: cannot read the save file for its hash: " << e.what() << "\n";
        return {};
    }
}

std::string Energy() {
    using Inventories = RetentionLayer::Economy::Inventories::API;
    auto& energy = RetentionLayer::StaminaAPI::GetStamina(RetentionLayer::StaminaType::Energy);
    return std::to_string(Inventories::GetResource(ResourceType::Stamina, Id(0))) + "/" +
           std::to_string(static_cast<int32_t>(energy.GetCapacity()));
}

// The shown popups, by name: "[RunResult, LevelUp]".
std::string PopupStack(const Navigation::Popup::PopupController* popups) {
    std::string text;
    if (popups)
        for (const PopupIndex index : popups->StackedIndices())
            text += (text.empty() ? "" : ", ") + platform::EnumName(index);
    return "[" + text + "]";
}

// Whether the popup is on the screen: one whose show was cancelled half way (the run that opened
// it went) stays on the stack undrawn, and the player sees what lies under it.
bool Drawn(const Navigation::Popup::PopupController& popups, PopupIndex index) {
    std::shared_ptr<GameSystem::IPopupView> view;
    if (!popups.TryGetPopup(index, view) || !view) return false;
    const auto* popup = dynamic_cast<const platform::Component*>(view.get());
    return !popup || popup->gameObject().activeInHierarchy();
}

// Every battle won at once: the scripted battle states in place of the claw machine's.
void InstallScriptedBattles() {
    BattleStateSet::Install(DL::ScriptedBattleStateSet([](const BaseGameplayModeData&) { return true; }));
}

// The bot: each frame it looks at what the screen shows and taps what a player would.
class ScreenBot {
public:
    ScreenBot(const AutoplayCommand& command, std::function<void(const std::string&)> onScreen)
        : command_(command),
          policy_(MakeRunPolicy(command.runPolicy, command.seed)),
          pick_(command.seed),
          onScreen_(std::move(onScreen)) {
        // The stand-ins a run's day opens are answered by the run's player, the next frame.
        Boot::World::StandInPopup::AnswerWith([this](PopupIndex index,
                                                     std::shared_ptr<GameSystem::IPopupState> state,
                                                     GameSystem::IPopupController&) {
            auto it = policy_.popupAnswerers.find(index);
            if (it == policy_.popupAnswerers.end() || !it->second) return false;
            standIns_.push_back({index, std::move(state), nullptr, nullptr});
            return true;
        });
    }
    ~ScreenBot() { Boot::World::StandInPopup::AnswerWith({}); }
    ScreenBot(const ScreenBot&) = delete;
    ScreenBot& operator=(const ScreenBot&) = delete;

    // Called once a frame in the input-poll phase.
    void Step() {
        auto& loop = platform::FrameLoop::Main();
        AttachRun();
        if (auto failed = AnswerFailure(); !failed.empty()) {
            failure_ = failed;
            return;
        }
        if (auto failed = StartFailure(); !failed.empty()) {
            failure_ = failed;
            return;
        }
        auto* popups = Navigation::Popup::PopupController::Instance();
        if (popups && !popupDriver_) popupDriver_ = std::make_unique<PopupPointerDriver>(*popups, true);
        if (popupDriver_) popupDriver_->Step();
        if (run_) DriveRun(loop);
        PopupIndex top = popups ? popups->GetTopPopup() : PopupIndex::None;
        if (top != PopupIndex::None && !Drawn(*popups, top)) top = PopupIndex::None;
        if (top != PopupIndex::None && StepPopup(*popups, top)) return;
        DriveOverlays();
        if (!run_) StepMenu();
    }

    bool Done() const noexcept { return done_; }
    const std::string& Failure() const noexcept { return failure_; }
    const std::string& Expecting() const noexcept { return expecting_; }
    double StepStart() const noexcept { return stepStart_; }
    // The stage of the last day said, none before the first.
    std::optional<int32_t> LastDay() const noexcept { return lastStage_; }

    void Release() {
        claw_.reset();
        choices_.reset();
        runOverlay_.reset();
        menuOverlay_.reset();
        popupDriver_.reset();
        run_.reset();
    }

private:
    void Screen(const std::string& line, const std::string& next) {
        onScreen_(line);
        expecting_ = next;
        stepStart_ = platform::FrameLoop::Main().Time();
    }

    // The main menu's campaign tab: the first arrival taps BATTLE, the one after a run ends the play.
    void StepMenu() {
        const std::string shown = DescribeBootedScreen();
        if (shown != "MainMenu Campaign") return;
        // Up once its BATTLE button takes a tap (the menu stays under a run, hidden).
        auto* buttons =
            platform::SceneManager::Main().FindFirstObjectOfType<MetaUI::Home::ContainerButtons>(false);
        platform::Vector2 at{};
        if (!buttons || !buttons->btnStart || !ButtonPointerDriver::TappablePoint(*buttons->btnStart, at))
            return;
        if (!menuSeen_) {
            menuSeen_ = true;
            Screen("autoplay: " + shown + " energy " + Energy(), runPlayed_ ? "" : "Combat");
            if (runPlayed_) {
                done_ = true;
                return;
            }
        }
        if (runPlayed_) return;
        if (command_.scriptedBattles) InstallScriptedBattles();
        if (menuTaps_.Tap(buttons->btnStart) && !tapFault_) {
            auto* screen = LoadingScreen();
            tapFault_ = screen ? screen->LastFault() : nullptr;
            if (!tapFault_) tapFault_ = std::make_exception_ptr(0);  // "none yet", told apart from a fault
        }
    }

    static Boot::LoadingViewController* LoadingScreen() {
        return platform::SceneManager::Main().FindFirstObjectOfType<Boot::LoadingViewController>(true);
    }

    // A run's start that failed after the tap: the loading screen goes and the menu stays, so the
    // failure is said at once rather than after the step's time.
    std::string StartFailure() {
        if (!tapFault_ || runPlayed_) return {};
        auto* screen = LoadingScreen();
        const std::exception_ptr fault = screen ? screen->LastFault() : nullptr;
        if (!fault || fault == tapFault_) return {};
        return "the run's start failed: " + platform::DescribeException(fault);
    }

    // The run's world once the entry point has built its mode: the drivers go onto its screens.
    void AttachRun() {
        auto* entry = platform::SceneManager::Main().FindFirstObjectOfType<Boot::GameplayEntryPoint>(false);
        auto* world = entry ? dynamic_cast<Boot::World::RunWorld*>(entry->GameWorld()) : nullptr;
        const bool live = world && world->IsAlive() && entry->CurrentGameplayMode;
        if (!live) {
            if (run_) {
                claw_.reset();
                choices_.reset();
                runOverlay_.reset();
                run_.reset();
            }
            return;
        }
        if (run_ && run_->world == world && run_->keep.lock() == entry->CurrentGameplayMode) return;
        run_ = Run{world, entry->CurrentGameplayMode.get(), entry->CurrentGameplayMode};
        runPlayed_ = true;
        menuSeen_ = false;
        resultSaid_ = false;
        lastStage_.reset();
        lessonPointed_.reset();
        auto& scene = world->Scene();
        choices_ = std::make_unique<ChoicePointerDriver>(world->World().StageEventView());
        // The tutorial's lesson is played on the claw machine even when the battles are
        // scripted: its steps wait for the drag and the grab.
        const bool tutorial = dynamic_cast<Gameplay::Modes::Tutorials::GameplayMode*>(run_->mode) != nullptr;
        if ((!command_.scriptedBattles || tutorial) && scene.Machine()) {
            ClawPolicy policy(command_.clawPolicy, command_.seed);
            // The tutorial's fixed items lie in the pool without being in the battle's hand.
            // Those lying under the last place the lesson pointed at (its shield area) come
            // first, as a player aims where he was shown.
            if (tutorial) {
                ClawMachine* machine = scene.Machine();
                policy.SetPoolTargets([machine, this] {
                    std::vector<platform::Vector2> targets, pointed;
                    const auto* camera = platform::Camera::main();
                    for (const auto& [id, view] : machine->Pool()) {
                        const auto& item = view ? view->ItemEntity() : nullptr;
                        if (item && Gameplay::Operations::ItemOperations::IsUsableItem(item.get())) {
                            const auto at = view->WorldPosition();
                            targets.push_back({at.x, at.y});
                            const float x = camera ? camera->WorldToScreenPoint(at).x : at.x;
                            if (lessonPointed_ && x >= lessonPointed_->x && x <= lessonPointed_->y)
                                pointed.push_back({at.x, at.y});
                        }
                    }
                    return pointed.empty() ? targets : pointed;
                });
            }
            claw_ =
                std::make_unique<ClawPointerDriver>(*scene.Machine(), scene.Controls(), std::move(policy));
        }
        if (auto* overlay = scene.TutorialOverlay())
            runOverlay_ = std::make_unique<OverlayPointerDriver>(*overlay);
    }

    void DriveRun(platform::FrameLoop& loop) {
        auto mode = run_->keep.lock();
        auto data = mode ? mode->GetCurrentData() : nullptr;
        if (!data) return;
        auto day = data->stageEventData ? data->stageEventData->currentStageEventData : nullptr;
        if (day && (!lastStage_ || *lastStage_ != data->stage)) {
            lastStage_ = data->stage;
            Screen("autoplay: Combat day " + std::to_string(data->stage) + " " +
                       platform::EnumName(day->eventEventType),
                   "RunResult");
        }
        // A lesson's swipe hint is followed by the finger on the stick, as the hand shows.
        const float drag = runOverlay_ ? runOverlay_->SwipeDirection() : 0;
        NoteLessonPointer();
        if (claw_) claw_->Update(data->combatData.get(), loop.Time(), drag);
        if (runOverlay_) (void)runOverlay_->Step();
        TapChoice();
    }

    // The screen x-range of the lesson step's click area while one shows: the last is kept.
    void NoteLessonPointer() {
        auto* overlay = run_->world->Scene().TutorialOverlay();
        const platform::Button* click =
            overlay && overlay->IsRunning() ? overlay->settings.btnOnClick : nullptr;
        if (!click || !click->gameObject().activeInHierarchy()) return;
        const platform::RectTransform* rect = platform::AsRect(&click->gameObject());
        const platform::Canvas* root = rect ? platform::RootCanvasOf(rect->gameObject()) : nullptr;
        if (!rect || !root || rect->size().x <= 0) return;
        const auto corners = rect->GetWorldCorners();
        const float left = root->WorldToScreen(corners[0]).x, right = root->WorldToScreen(corners[2]).x;
        lessonPointed_ = platform::Vector2{std::min(left, right), std::max(left, right)};
    }

    // The day's choice by the run policy: the first shown button, or one drawn from the bot's
    // own stream; the greedy policy takes the first too (its popups are its own).
    void TapChoice() {
        auto* view = dynamic_cast<RunUI::StageEventView*>(&run_->world->World().StageEventView());
        auto* choices = view ? view->settings.containerChoice : nullptr;
        auto* row = choices && choices->Interactable() ? choices->CurrentRow() : nullptr;
        if (!row) return;
        std::vector<int32_t> shown;
        for (auto* element : row->settings.elements)
            if (element && element->gameObject().activeInHierarchy()) shown.push_back(element->state().index);
        if (shown.empty()) return;
        // The row by ownership: a row made for a later day may take a freed one's address.
        if (pickedRow_.lock().get() != row || shown != pickedFrom_) {
            pickedRow_ = row->weak_from_this();
            pickedFrom_ = shown;
            picked_ = shown.front();
            if (command_.runPolicy == RunPolicyKind::Random)
                picked_ = shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(pick_)];
        }
        (void)choices_->Tap(picked_);
    }

    // The popup on top: true when the bot dealt with it this frame.
    bool StepPopup(Navigation::Popup::PopupController& popups, PopupIndex top) {
        const auto state = popups.GetTopPopupState();
        const bool fresh = !lastPopupState_.Is(state) || top != lastPopup_;
        lastPopup_ = top;
        lastPopupState_.Set(state);
        if (top == PopupIndex::RunResult) {
            Navigation::Popup::BasePopup* base = nullptr;
            auto* popup =
                popups.TryGetPopup(top, base) ? dynamic_cast<RunUI::RunResultPopup*>(base) : nullptr;
            // Once a run: the level-up and new-feature popups it opens go back to it.
            if (fresh && !resultSaid_) {
                resultSaid_ = true;
                auto result = std::dynamic_pointer_cast<GameSystem::RunResultPopupState>(state);
                Screen("autoplay: RunResult " +
                           (result ? platform::EnumName(result->outcome) : std::string("?")) + " stage " +
                           std::to_string(result ? result->stage : 0),
                       "MainMenu");
            }
            // Back half a second after it has faded in, as a player reads it: the result's own flow
            // opens the level-up over it once its show has ended, and a run left before then
            // takes that announcement down half shown.
            const bool faded =
                popup && (!popup->settings.alphaPopup || popup->settings.alphaPopup->alpha() >= 1);
            if (!faded || fresh) resultFadedAt_ = frameOf();
            if (faded && frameOf() - resultFadedAt_ >= kResultReadFrames)
                (void)popupTaps_.Tap(popup->settings.btnBack);
            return true;
        }
        if (top == PopupIndex::LevelUp || top == PopupIndex::NewFeature) {
            Navigation::Popup::BasePopup* base = nullptr;
            const platform::Button* close = nullptr;
            if (popups.TryGetPopup(top, base)) {
                if (auto* level = dynamic_cast<Frontend::UI::Popup::LevelUpPopup*>(base))
                    close = level->settings.btnClose;
                else if (auto* feature = dynamic_cast<Frontend::UI::Popup::NewFeaturePopup*>(base))
                    close = feature->settings.btnClose;
            }
            if (fresh) onScreen_("autoplay: " + platform::EnumName(top));
            (void)popupTaps_.Tap(close);
            return true;
        }
        if (top == PopupIndex::Common) {
            Navigation::Popup::BasePopup* base = nullptr;
            auto* dialog = popups.TryGetPopup(top, base)
                               ? dynamic_cast<Navigation::Common::CommonPopup*>(base)
                               : nullptr;
            if (!dialog) return true;
            // The accepting button ("Continue" for a stored run), else the close button.
            const auto* accept = dialog->settings.btnAccept;
            const bool accepts = accept && accept->gameObject().activeInHierarchy();
            if (fresh)
                onScreen_("autoplay: Common " + (accepts && accept->Btn() ? std::string("accept") : "close"));
            (void)popupTaps_.Tap(accepts ? accept->Btn() : dialog->settings.btnHide);
            return true;
        }
        AnswerShown(popups, frameOf());
        return false;
    }

    static int64_t frameOf() { return platform::FrameLoop::Main().FrameCount(); }

    // A reward, chooser or stand-in on top: answered by the run's player from the frame after it
    // showed, while it is still on top with the state it showed with; the pointer driver taps.
    void AnswerShown(Navigation::Popup::PopupController& popups, int64_t frame) {
        if (!shown_) {
            if (!standIns_.empty()) {
                shown_ = std::move(standIns_.front());
                standIns_.pop_front();
                shown_->popups = &popupDriver_->Controller();
            } else if (auto next = popupDriver_ ? popupDriver_->TakeShown() : std::nullopt) {
                shown_ = std::move(*next);
            } else {
                return;
            }
            shownFrame_ = frame;
        }
        // As the day loop asks: through the controller it is answered on (a noted chooser's).
        const auto& showing = shown_->shownState ? shown_->shownState : shown_->state;
        GameSystem::IPopupController& asked = shown_->popups ? *shown_->popups : popups;
        if (asked.GetTopPopup() != shown_->index || asked.GetTopPopupState() != showing) {
            shown_.reset();
            return;
        }
        if (frame <= shownFrame_) return;
        auto shown = std::move(*shown_);
        shown_.reset();
        auto it = policy_.popupAnswerers.find(shown.index);
        if (it == policy_.popupAnswerers.end() || !it->second || !shown.popups) return;
        // The answer's waits end with the run's tree, as the day loop's do.
        auto mode = run_ ? run_->keep.lock() : nullptr;
        const auto running = mode ? mode->RunningToken() : platform::CancellationToken{};
        if (auto answer = it->second(shown.state, *shown.popups, running))
            answers_.push_back(std::move(*answer));
    }

    std::string AnswerFailure() {
        for (auto& answer : answers_)
            if (answer.task.IsFaulted()) {
                answer.task.MarkObserved();
                return "an answer failed: " + platform::DescribeException(answer.task.Error());
            }
        std::erase_if(answers_,
                      [](const DL::PopupAnswer& answer) { return answer.task.IsCompletedSuccessfully(); });
        return {};
    }

    // The overlay's steps outside a run (a win's lesson on the menu).
    void DriveOverlays() {
        if (run_) return;
        auto* overlay =
            platform::SceneManager::Main().FindFirstObjectOfType<Tutorial::TutorialsController>(false);
        if (!overlay || !overlay->IsRunning()) return;
        if (menuOverlayFor_.lock().get() != overlay) {
            menuOverlayFor_ = overlay->weak_from_this();
            menuOverlay_ = std::make_unique<OverlayPointerDriver>(*overlay);
        }
        (void)menuOverlay_->Step();
    }

    struct Run {
        Boot::World::RunWorld* world = nullptr;
        BaseGameplayMode* mode = nullptr;
        std::weak_ptr<BaseGameplayMode> keep;
    };

    AutoplayCommand command_;
    DL::DayLoopPolicy policy_;
    std::mt19937 pick_;
    std::function<void(const std::string&)> onScreen_;
    std::optional<Run> run_;
    std::unique_ptr<PopupPointerDriver> popupDriver_;
    std::unique_ptr<ChoicePointerDriver> choices_;
    std::unique_ptr<ClawPointerDriver> claw_;
    std::unique_ptr<OverlayPointerDriver> runOverlay_;
    std::unique_ptr<OverlayPointerDriver> menuOverlay_;
    std::weak_ptr<const platform::Component> menuOverlayFor_;
    ButtonPointerDriver menuTaps_;
    ButtonPointerDriver popupTaps_;
    std::deque<DL::DayLoopOptions::ShownPopup> standIns_;
    std::optional<DL::DayLoopOptions::ShownPopup> shown_;
    int64_t shownFrame_ = 0;
    int64_t resultFadedAt_ = 0;
    std::vector<DL::PopupAnswer> answers_;
    std::weak_ptr<const platform::Component> pickedRow_;
    std::vector<int32_t> pickedFrom_;
    int32_t picked_ = 0;
    PopupIndex lastPopup_ = PopupIndex::None;
    SeenState lastPopupState_;
    std::optional<int32_t> lastStage_;
    // The lesson's last click area across the screen (x from, x to), none before one showed.
    std::optional<platform::Vector2> lessonPointed_;
    // The loading screen's last fault when BATTLE was tapped, for telling a new one apart.
    std::exception_ptr tapFault_;
    bool menuSeen_ = false;
    bool runPlayed_ = false;
    bool resultSaid_ = false;
    bool done_ = false;
    std::string failure_;
    std::string expecting_ = "MainMenu";
    double stepStart_ = 0;
};

// "MerchantStore, Settings" from the stand-in marker lines, each name once, in order; "none".
std::string StandIns(const platform::ConsoleCapture& capture) {
    std::vector<std::string> names;
    for (const auto& entry : capture.Entries()) {
        if (entry.level != platform::ConsoleLevel::Log) continue;
        std::string name;
        for (const char* prefix : {"stand-in popup ", "stand-in view "})
            if (entry.text.starts_with(prefix)) name = entry.text.substr(std::string(prefix).size());
        if (name.empty()) continue;
        name = name.substr(0, name.find(' '));
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

int RunAutoplay(const AutoplayCommand& command) {
    if (!command.saveDir.empty()) ::setenv("CLAWRUN_DATA_HOME", command.saveDir.c_str(), 1);
    // A fixed device clock that moves with the stepped one: the stored dates are the same on
    // every play of a seed.
    std::unique_ptr<Quendar::Core::ManualDeviceClock> deviceClock;
    if (!ReadDeviceTime(command.deviceTime, deviceClock)) return 2;
    if (deviceClock) deviceClock->FollowFrameLoop(true);
    if (!command.screensDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(command.screensDir, error);
        if (error) {
            std::cerr << "clawrun: cannot make " << command.screensDir << ": " << error.message() << "\n";
            return 1;
        }
    }
    auto& loop = platform::FrameLoop::Main();
    std::unique_ptr<platform::Window> win;
    if (command.window) {
        win = OpenGameWindow(kWidth, kHeight);
        if (!win) return 1;
    }
    // Every battle won at once: the scripted battle states in place of the claw machine's.
    std::optional<BattleStateSet> battles;
    if (command.scriptedBattles) battles = BattleStateSet::Installed();
    // The engine's draws (the pool's drops, effects, cosmetic picks) follow the seed too: a clock
    // seed would make two plays of one seed part at the first battle.
    platform::SharedRandom::InitState(command.seed);
    platform::ParticleSystem::SetEngineSeed(command.seed);
    platform::SystemRandom::SeedUnseeded(static_cast<int32_t>(command.seed));
    const uint32_t seed = command.seed;
    Boot::RunStart::onNewRun = [seed](BaseGameplayModeData& run) {
        run.randomState = RandomState::WithSeed(seed);
    };

    platform::ConsoleCapture capture(true);
    int screens = 0;
    std::unique_ptr<platform::Renderer> offscreen;
    // A screen's picture is drawn half a second after it is reached, once its fade-in is done
    // (the bot taps nothing before then on most screens); a screen left sooner is drawn as it goes.
    constexpr int64_t kDrawAfterFrames = 30;
    std::deque<std::pair<int64_t, std::string>> toDraw;
    const auto onScreen = [&](const std::string& line) {
        std::cout << line << std::endl;
        if (command.screensDir.empty()) return;
        char name[16];
        std::snprintf(name, sizeof name, "%02d-", ++screens);
        std::string file = line.substr(line.find(' ') + 1);
        file = file.substr(0, file.find(' '));
        toDraw.emplace_back(loop.FrameCount() + kDrawAfterFrames,
                            (std::filesystem::path(command.screensDir) / (name + file + ".png")).string());
    };
    const auto drawDue = [&](bool all) {
        while (!toDraw.empty() && (all || toDraw.front().first <= loop.FrameCount() || toDraw.size() > 1)) {
            if (!offscreen) offscreen = platform::Renderer::CreateOffscreen(kWidth, kHeight);
            auto& render = platform::RenderSystem::Main();
            render.SetTarget(offscreen.get());
            render.RenderFrame();
            if (!offscreen->SavePng(toDraw.front().second))
                std::cerr << "clawrun: cannot write " << toDraw.front().second << "\n";
            render.SetTarget(win ? &win->renderer() : nullptr);
            toDraw.pop_front();
        }
    };

    BootedGame game;
    if (command.classId) game.seedSave = [id = *command.classId] { SelectClassOnTheSave(id); };
    platform::Task<> run;
    int code = 0;
    std::unique_ptr<ScreenBot> bot;
    platform::Subscription feed;
    platform::Subscription join;
    const auto end = [&](int result) {
        feed = {};
        join = {};
        if (bot) bot->Release();
        bot.reset();
        Boot::RunStart::onNewRun = {};
        if (battles) BattleStateSet::Install(*battles);
        if (game.boot) result = EndBootedGame(game, result);
        platform::SystemRandom::ResetUnseeded();
        return result;
    };
    if (!StartSteppedBoot(game, command.fromMenu, command.window, run)) return end(1);
    if (win) platform::RenderSystem::Main().SetTarget(&win->renderer());
    // After the start-up, which installs the game's own battle states.
    if (battles) InstallScriptedBattles();
    bot = std::make_unique<ScreenBot>(command, onScreen);
    feed = loop.On(platform::FramePhase::InputPoll, [&bot] {
        if (bot) bot->Step();
    });
    // Work handed to the workers (loads, the enemies' intents, saves) is back before the frame's
    // scheduler turn when handed over earlier in the frame, else for the next frame: each result
    // lands in the same frame on any machine, and no game time passes while the workers are busy.
    join = loop.On(platform::FramePhase::Update, [] { platform::WorkerPool::WaitSharedIdle(); });
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!bot->Done()) {
        platform::WorkerPool::WaitSharedIdle();
        loop.Step(kFrame);
        drawDue(false);
        if (win) {
            win->Present();
            auto& input = platform::InputSystem::Main();
            if (!win->PumpEvents(input) || input.GetKey("escape")) {
                std::cout << "autoplay: the window was closed" << std::endl;
                code = 1;
                break;
            }
            const auto spent = Clock::now() - last;
            if (spent < std::chrono::microseconds(16667))
                std::this_thread::sleep_for(std::chrono::microseconds(16667) - spent);
            last = Clock::now();
        }
        if (run.IsCompleted() && game.boot->Failed()) {
            std::cerr << "clawrun: the boot failed: " << BootFailure(game) << "\n";
            code = 1;
            break;
        }
        if (command.killAfterDay >= 0 && bot->LastDay() && *bot->LastDay() >= command.killAfterDay &&
            game.saves && game.saves->Queue().WaitingCount() == 0 &&
            game.saves->Queue().UnwrittenCount() == 0) {
            platform::WorkerPool::WaitSharedIdle();
            std::cout << "autoplay: killed after day " << *bot->LastDay() << std::endl;
            std::raise(SIGKILL);
        }
        if (!bot->Failure().empty()) {
            std::cerr << "autoplay: " << bot->Failure() << "\n";
            code = 1;
            break;
        }
        if (loop.QuitRequested()) {
            std::cerr << "autoplay: the game quit before " << bot->Expecting() << "\n";
            code = 1;
            break;
        }
        if (loop.Time() - bot->StepStart() > kStepSeconds) {
            std::cerr << "autoplay: " << bot->Expecting() << " not reached within " << kStepSeconds
                      << " s of game time; the view " << DescribeBootedScreen() << ", the popups "
                      << PopupStack(Navigation::Popup::PopupController::Instance()) << "\n";
            code = 1;
            break;
        }
    }
    drawDue(true);
    std::cout << "autoplay: stand-ins: " << StandIns(capture) << std::endl;
    code = end(code);
    // Once the quit path has written everything.
    if (const auto hash = SaveHash(); !hash.empty()) std::cout << "autoplay: save " << hash << std::endl;
    return code;
}

}  // namespace

void ReadAutoplayCommand(const CommandLine& line) {
    (void)line.Text("--from");
    (void)line.Whole("--seed", 1);
    (void)line.Has("--scripted-battles");
    (void)line.Text("--policy");
    (void)line.Text("--run-policy");
    (void)line.Has("--window");
    (void)line.Text("--screens");
    (void)line.Text("--save-dir");
    (void)line.Whole("--kill-after-day", -1);
    (void)line.Whole("--class", -1);
    (void)line.Text("--device-time");
}

int RunAutoplayCommand(const CommandLine& line) {
    AutoplayCommand command;
    command.fromMenu = line.Text("--from", "menu") != "new";
    command.seed = static_cast<uint32_t>(line.Whole("--seed", 1));
    command.scriptedBattles = line.Has("--scripted-battles");
    command.clawPolicy = ParsePolicy(line.Text("--policy", "highest")).value_or(PolicyKind::Highest);
    command.runPolicy = ParseRunPolicy(line.Text("--run-policy", "first")).value_or(RunPolicyKind::First);
    command.window = line.Has("--window");
    command.screensDir = line.Text("--screens");
    command.saveDir = line.Text("--save-dir");
    command.killAfterDay = static_cast<int32_t>(line.Whole("--kill-after-day", -1));
    if (line.Has("--class")) command.classId = static_cast<int32_t>(line.Whole("--class", 1));
    command.deviceTime = line.Text("--device-time");
    if (command.window && !HasDisplay()) {
        std::cerr << "clawrun: --window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    return RunAutoplay(command);
}

}  // namespace Game::App
