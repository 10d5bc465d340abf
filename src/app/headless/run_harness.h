#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/headless/claw_policy.h"
#include "config/types/stage_event_type.h"
#include "run/entities/entity_id.h"
#include "run/mode/ports/exchanger.h"
#include "stage_events/answerers/merchant_answerer.h"
#include "stage_events/headless/day_loop_harness.h"

namespace Game::Boot::World {
class IPresentedScene;
}

namespace Game::App::Headless {

using Boot::World::IPresentedScene;

// How the headless player answers the days' choices and popups.
enum class RunPolicyKind : uint8_t { First, Random, Greedy };

// "first", "random" or "greedy"; nothing for any other text.
std::optional<RunPolicyKind> ParseRunPolicy(std::string_view text);
const char* RunPolicyName(RunPolicyKind kind);

// How often the hero used each of its items in the run's battles: in how many turns, by the item.
class ItemUses {
public:
    // Called every frame: counts the items the current turn used that it had not counted yet.
    void Watch(const BaseGameplayModeData& run);
    int32_t Of(EntityId item) const;

private:
    std::unordered_map<EntityId, int32_t> uses_;
    std::unordered_set<EntityId> countedThisTurn_;
    const void* battle_ = nullptr;
    int32_t turn_ = 0;
};

// The day-loop policy of a kind. "first" takes the first button and the first reward and lets the
// trading days' answerers act; "random" draws every button and reward option from its own stream,
// seeded from `seed` (never one of the run's); "greedy" heals when low, takes the rarest reward,
// buys the rarest items (then perks) the money allows and upgrades the item `uses` counts most
// (the rarest among equals; without uses, the rarest).
Gameplay::StageEvents::Headless::DayLoopPolicy MakeRunPolicy(RunPolicyKind kind, uint32_t seed,
                                                             std::shared_ptr<const ItemUses> uses = {});

// The greedy policy's two store picks. The upgrade: the offer the hero can pay whose item `uses`
// counts most, the rarest among equals, the first among those; -1 when none can be paid.
int32_t MostUsedUpgrade(const IUpgradeItemController& store, const ItemUses* uses);
// The merchant: the item offers the coins pay for, the rarest first (each while it fits what is
// left, within the store's count of exchanges), then the perk offers the gems pay for, in order.
StageEvents::Answerers::MerchantPurchases WhatTheMoneyAllows(
    const StageEvents::IMerchantStorePopupController& store);

// What the hero holds as a battle begins, in full: "hero 200/250, gold 90, items 2, perks 1; items
// [1001 rank 0, 1204 rank 1]; perks [3007]" (items and perks sorted by their text).
std::string BattleStartText(const BaseGameplayModeData& run);

// How a run's dialogue choices are answered: sent to the step's selector, or tapped on the
// screen's buttons by a `ChoicePointerDriver` (on a presented scene only).
// `Person` leaves them to whoever taps the screen (the window): the run is then never stuck.
enum class RunChoiceInput : uint8_t { Selector, Pointer, Person };

// One whole run to play.
struct RunOptions {
    int32_t classId = 1;
    uint32_t seed = 1;        // the run's streams
    uint32_t engineSeed = 1;  // the engine's shared random and cosmetic picks
    int32_t chapter = 0;
    RunPolicyKind runPolicy = RunPolicyKind::First;
    PolicyKind clawPolicy = PolicyKind::Highest;
    // The tutorial run: chapter 0 from the tutorial's record, in the tutorial run mode (its first
    // battle the scripted lesson while BattleMechanics is unfinished). Needs the claw machine.
    bool tutorial = false;
    // The day loop's scripted battles (every battle won) instead of the claw machine.
    bool scriptedBattles = false;
    // A saved run's text to play on instead of starting a new run.
    std::optional<std::string> resumeFrom;
    // Runs on the record before the run starts (new or resumed).
    std::function<void(BaseGameplayModeData&)> beforeRun;
    // Each trace line as it happens: the save points (written through at once), the battles.
    std::function<void(const std::string&)> onTraceLine;
    // Each save of the run slot as it is made.
    std::function<void(const Gameplay::StageEvents::Headless::RunSnapshot&)> onSave;
    bool echoConsole = false;
    // The scene the run plays on (the app's battle scene with the real stage-event screen, every
    // step shown there); none plays on the recording views of the headless scene.
    std::function<std::unique_ptr<IPresentedScene>()> scene;
    RunChoiceInput choiceInput = RunChoiceInput::Selector;
    // The screen a presented scene lays out for.
    float screenWidth = 1080, screenHeight = 2160;
    // After every frame with its number: false ends the run there (result Stopped).
    std::function<bool(int64_t frame)> afterFrame;
    // After a won or lost run the frames go on while this answers true (afterFrame still asked).
    std::function<bool()> holdAtEnd;
    // Changes the policy of `runPolicy` before the run (a test's own store plans).
    std::function<void(Gameplay::StageEvents::Headless::DayLoopPolicy&)> adjustPolicy;
};

// A run's start that makes `chapter` a chapter of the fixed `days` after the run's opening (the
// current tables with that chapter replaced, its goal their count) and gives a new run's hero 300
// Coin and the first item of each rarity from Common to Legendary.
std::function<void(BaseGameplayModeData&)> FixedDaysBeforeRun(int32_t chapter,
                                                              std::vector<StageEventType> days);

// What a whole run left: the day loop's report, a line per day and per battle, and its totals.
struct RunReport {
    Gameplay::StageEvents::Headless::DayLoopReport loop;
    RunOptions options;
    // "day 7 Merchant: answers [0] claims [MerchantStore:bought 1020]; hero 180/230, gold 40, items
    // 12, perks 3"
    std::vector<std::string> dayLines;
    // "battle on day 5 NormalBattle: Win after 6 claws, 42.3 s of game time"
    std::vector<std::string> battleLines;
    // What the hero held as each battle on the claw machine began, with its day (BattleStartText).
    std::vector<std::pair<int32_t, std::string>> battleStarts;
    // A tutorial run's lesson states as they were entered: "lesson PrepareTutorial".
    std::vector<std::string> lessonLines;
    // The day and battle lines in the order they happened (the lesson lines of a battle before
    // its battle line).
    std::vector<std::string> lines;
    int32_t battles = 0;
    int32_t days = 0;       // days played
    int32_t lastStage = 0;  // the stage the run ended at
    std::string lastEvent;  // the event of the last day ("BossBattle")
    float health = 0;
    float maxHealth = 0;
    int32_t gold = 0;
    int32_t items = 0;
    int32_t perks = 0;
    // Config ids of the items and perks the hero held at the end.
    std::vector<std::string> itemIds;
    std::vector<std::string> perkIds;

    // "Win in chapter 1 after 61 days, 24 battles, 5,412 s of game time in 4.9 s (1,104x real
    // time), hash 0x..." or the loss with its day and cause.
    std::string ResultLine() const;
    // The trace: every line, the save points among them, then the result.
    std::string TraceText() const;
};

// Plays whole runs headless in the game's run mode: D2's day-loop harness with the real battle
// states and the combat scene with the real claw machine and its controls (as the battle harness
// builds them), the claw played by a `ClawPolicy` fed every frame, the run's opening overlay on a
// recording tutorials controller. Registrations happen once per process (Prepare).
class RunHarness {
public:
    // Registers every binding once (through `registerAll`, the app's RegisterAllBindings; a later
    // call may pass none), makes the shared opening under a fixed seed, loads the tables; empty on
    // success, else the loader's line.
    static std::string Prepare(const std::function<void()>& registerAll = {});
    // Empty when every id the options name has a row, else "no row 9 in Configuration/Meta/Class".
    static std::string CheckOptions(const RunOptions& options);

    static RunReport Play(const RunOptions& options);
};

}  // namespace Game::App::Headless
