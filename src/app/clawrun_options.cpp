/*
 * Maps a command line to one mode of the program and returns its exit code. Two constant tables
 * drive it: one describes the options with their value kinds, ranges and help, the other ties a
 * mode's name to the functions that run and read it. RunClawrun parses the arguments against the
 * first table, answers help and usage errors itself, and otherwise finds the parsed mode in the
 * second and calls its runner. The tables are linked just by the mode's text, so a mode needs its
 * place in both, under the same build condition.
 */
#include "app/clawrun_options.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "app/audio_check.h"
#include "app/autoplay_cli.h"
#include "app/battle_cli.h"
#include "app/boot_cli.h"
#include "app/claw_grab.h"
#include "app/completion_rewards_cli.h"
#include "app/console_list.h"
#include "app/gacha_cli.h"
#include "app/gallery_cli.h"
#include "app/game_mode.h"
#include "app/health_check_cli.h"
#include "app/loading_cli.h"
#include "app/meta_start.h"
#include "app/offers_cli.h"
#include "app/preview_cli.h"
#include "app/quests_cli.h"
#include "app/run_cli.h"
#include "app/run_save_cli.h"
#include "app/saves_cli.h"
#include "app/simulate_cli.h"
#include "app/snapshot_cli.h"
#include "app/stage_events_cli.h"
#include "app/stat_totals_cli.h"
#include "app/store_cli.h"

namespace Game::App {
namespace {

// The upper bound given to the rows whose value ends up as a 32-bit seed or random state, such as
// --seed, --engine-seed and --state. It is 4294967295, which an int32_t could not hold, hence the
// 64-bit type. A value within the bound survives a cast like the one in ReadClawGrab unchanged;
// 4294967296 would wrap to 0 there and silently play another seed.
constexpr int64_t kSeedMax = std::numeric_limits<uint32_t>::max();
// The mode the game's own options stand under, such as --frames and --store-outcome. The rows and
// the RunGame entry use this one constant, so the comparison in RunClawrun finds them together.
// Options belong to a mode, not to the whole program: --screenshot has a row here and further rows
// under --boot, --popup, --view, --battle and --run, each with its own help, so a change to one of
// them leaves the others as they are.
constexpr std::string_view kGame = "";
// This spelling has two roles. It is a mode with its own rows, and it is also an option of
// --battles, where it picks the battle played every time. A row is therefore identified by its
// name and its mode together; a search by name alone could find the wrong one.
constexpr std::string_view kBattle = "--battle";
// Shares RunBattleCli and ReadBattleCommand with --battle. Both functions are given nothing but
// the parsed line, so a change to either of them has to be checked against both modes.
constexpr std::string_view kBattles = "--battles";
// Goes through the same runner as --read-run-save: each has its own Read function, and the result
// of either is handed to RunRunSaveMode. A change to what that runner takes touches both entries
// of kModes.
constexpr std::string_view kNewRunSave = "--new-run-save";
// Ranges are set per mode too: --frames starts at 1 under this mode but at 0 under --battle.
// Copying a row from one mode to another can therefore change which values are accepted, even
// where the option's name is the same.
constexpr std::string_view kRun = "--run";
// Here --class is described as Text and not as Whole, as it is under --run, because the word all
// is an answer besides a class id. Keep the two rows apart when either changes.
constexpr std::string_view kSimulate = "--simulate";
// The mode's own row takes several words through Texts, and their order carries meaning: the first
// is the folder to write, the ones after it are the report folders to read. Swapping them would
// name a report folder as the output.
constexpr std::string_view kMergeReports = "--merge-reports";
// The accepted words, separated by a vertical bar, for --store-outcome under the game, --buy and
// --watch-ad. One constant serves the three rows, so the modes cannot drift apart in what they
// accept. A word added here is merely let through and shown in the help; the code that reads the
// option has to know it as well.
constexpr std::string_view kStoreOutcomes =
    "complete|cancel|decline|deferred|no-receipt|hang|init-fail|offline";
// Shared by the same three rows as the list above. The default it names is text only, as Choice is
// given nothing but the list of words; whoever changes the default where the option is read has to
// change this sentence too.
constexpr std::string_view kStoreOutcomeHelp = "how the simulated store answers purchases (default complete)";
// The matching list for --ads-outcome, under the same three modes. It is kept apart from the
// store's list because the two differ: offline and init-fail stand in both, but reward, closed,
// no-fill and unavailable belong to adverts alone, while complete and decline, for example, belong
// to purchases alone.
constexpr std::string_view kAdsOutcomes = "reward|closed|no-fill|offline|unavailable|init-fail";
// As with the store's help, the default named here is a description and sets nothing.
constexpr std::string_view kAdsOutcomeHelp = "how the simulated advert service answers (default reward)";

// One row per option and mode; a mode's own row (name == mode) comes first and says what it does.
// A new option is a new row here and a read in its mode's Read function; the table test holds
// the two together.
constexpr Option kOptions[] = {
    {"--help", Flag(), "this help; after a mode's switch, only that mode's options (-h too)", kEveryMode},

    {"", Flag(),
     "the game: with a display, boots in the window to the tutorial run, the first chapter or the main "
     "menu; without one, boots headless and quits a frame after",
     kGame},
    {"--frames", Whole("N", 0), "boot headless for N frames at 60 Hz in all (loading included), then quit",
     kGame},
    {"--screenshot", Text("FILE", "a file name"),
     "draw battle 101, class 1, seed 1 offscreen (540 x 1080) at its first waiting claw into a PNG", kGame},
    {"--window", Flag(), "boot in the window (needs a display); it closes on quit or Escape", kGame},

    {"--boot", Flag(), "boot the game as it starts; with a display and nothing else, in the window",
     "--boot"},
    {"--screenshot", Text("FILE", "a file name"),
     "boot offscreen (540 x 1080, stepped 1/60 s) and draw frame N, or the first frame after the boot, "
     "into a PNG",
     "--boot"},
    {"--frames", Whole("N", 1), "with --screenshot: the frame to draw; else boot headless for N frames",
     "--boot"},
    {"--from", Choice("new|menu"),
     "menu: both first tutorials finished on the save file first, so the boot opens the main menu "
     "(default new: the save file as it is)",
     "--boot"},
    {"--save-dir", Text("DIR", "a folder"), "the player's data from DIR instead of the data home", "--boot"},
    {"--window", Flag(), "boot in the window (needs a display), until it is closed or --frames", "--boot"},

    {"--autoplay", Flag(),
     "boot the game and play it through the real screens by taps only, on the stepped 1/60 s clock: the "
     "menu, "
     "a run, its result, back to the menu; a line per screen (exit 1 naming a screen not reached in 600 s)",
     "--autoplay"},
    {"--from", Choice("new|menu"),
     "menu: both first tutorials finished on the save file first (default); new: the save file as it is",
     "--autoplay"},
    {"--seed", Whole("S", 0, kSeedMax), "the new run's streams and the engine's seed (default 1)",
     "--autoplay"},
    {"--class", Whole("C", 0),
     "the hero's class: selected on the save file first, unlocked when it is locked "
     "(default the stored one); a class the save file does not hold fails the run's start",
     "--autoplay"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock starts at TIME and runs with the stepped clock instead of reading the system clock",
     "--autoplay"},
    {"--scripted-battles", Flag(), "every battle won at once instead of played on the claw machine",
     "--autoplay"},
    {"--policy", Choice("highest|random|none"),
     "how the claw is played (default highest; none leaves it alone: an early loss)", "--autoplay"},
    {"--run-policy", Choice("first|random|greedy"), "how the days' choices are answered (default first)",
     "--autoplay"},
    {"--window", Flag(), "show the play in the window (needs a display)", "--autoplay"},
    {"--screens", Text("DIR", "a folder"), "write a PNG of each screen as it is reached into DIR",
     "--autoplay"},
    {"--save-dir", Text("DIR", "a folder"), "the player's data from DIR instead of the data home",
     "--autoplay"},
    {"--kill-after-day", Whole("N", 0, 1000),
     "end the process at once, without the quit path, once day N is reached and every save is on disk "
     "(a crash or a swiped-away game, for the resume test)",
     "--autoplay"},

    {"--check-content", Flag(), "load every table and list every content fault; exit 1 on any",
     "--check-content"},
    {"--audio-check", Flag(),
     "open the audio device and list every sound piece and its length; exit 1 on a fault", "--audio-check"},
    {"--saves", Flag(), "list the save file's records (read-only); exit 1 when it is damaged", "--saves"},
    {"--meta", Flag(),
     "start the meta game on the player's data, print its records, holdings and counters, and quit (saving; "
     "exit 1 when a save is not written)",
     "--meta"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock stands still at TIME instead of reading the system clock", "--meta"},
    {"--seconds", Whole("N", 0, 86400),
     "let the meta game run N seconds of frames at 60 Hz (its clock ticks once a second) before printing",
     "--meta"},
    {"--console", Text("LINE", "a console line"),
     "run LINE on the development console first (repeatable, in order; exit 2 when none takes it)", "--meta"},
    {"--quests", Flag(),
     "start the meta game on the player's data, print every quest with its counter and text and every class "
     "step with its reward logic, and quit (saving; exit 1 when a save is not written)",
     "--quests"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock stands still at TIME instead of reading the system clock", "--quests"},
#ifndef CLAWRUN_RELEASE
    {"--start-event", Flag(), "first unlock and start the fifteen-day quest event", "--quests"},
    {"--claim-day", Whole("D", 1, 15),
     "claim every claimable quest of event day D (1 for the first) through the popup's services, printing "
     "toasts and grants",
     "--quests"},
    {"--claim-track", Flag(),
     "claim every claimable step of the event's reward track through the popup's services, printing toasts "
     "and grants",
     "--quests"},
#endif
    {"--snapshot", Flag(),
     "start the meta game on the player's data, print the whole-player snapshot on one line with its size "
     "and compressed size, and quit (saving; exit 1 when a save is not written)",
     "--snapshot"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock stands still at TIME instead of reading the system clock", "--snapshot"},
    {"--gacha", Flag(),
     "start the meta game on the player's data, print each chest's pity counters and roll prices and the "
     "limited chest's rotation, and quit (saving; exit 1 when a save is not written)",
     "--gacha"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock stands still at TIME instead of reading the system clock", "--gacha"},
    {"--seconds", Whole("N", 0, 86400),
     "let the meta game run N seconds of frames at 60 Hz (its clock ticks once a second) before printing",
     "--gacha"},
#ifndef CLAWRUN_RELEASE
    {"--roll", Whole("ID", 0),
     "first roll chest record ID on the debug banner (\"gacha.sim\"), printing each result", "--gacha"},
    {"--count", Whole("N", 0, 100000), "with --roll: how many rolls (default 1)", "--gacha"},
    {"--engine-seed", Whole("E", 0, kSeedMax),
     "with --roll: the roller's seed instead of the millisecond tick", "--gacha"},
#endif
    {"--mail", Flag(),
     "start the meta game on the player's data, print each mail (goods, read and claimed flags, time left) "
     "and the red dot, and quit (saving; exit 1 when a save is not written)",
     "--mail"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock stands still at TIME instead of reading the system clock", "--mail"},
    {"--seconds", Whole("N", 0, 86400),
     "let the meta game run N seconds of frames at 60 Hz (its clock ticks once a second) before printing",
     "--mail"},
    {"--offers", Flag(),
     "start the meta game on the player's data, print the shop's advert counters, each chapter pack, each "
     "privilege card and each privilege, and quit (saving; exit 1 when a save is not written)",
     "--offers"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock stands still at TIME instead of reading the system clock", "--offers"},
    {"--seconds", Whole("N", 0, 86400),
     "let the meta game run N seconds of frames at 60 Hz (its clock ticks once a second) before printing",
     "--offers"},
    {"--health-check", Flag(),
     "check the network once, then ping the configured environment's two servers, a line each; exit 1 unless "
     "both answer",
     "--health-check"},
    {"--popup", Text("NAME", "a name"),
     "open popup NAME (a row of data/Navigation/popups.json with a sample) over the player's data: headless, "
     "offscreen or in the window",
     "--popup"},
    {"--window", Flag(), "in the window (needs a display), until it is closed or --frames", "--popup"},
    {"--screenshot", Text("FILE", "a file name"), "draw it offscreen (540 x 1080, stepped 1/60 s) into a PNG",
     "--popup"},
    {"--frames", Whole("N", 0),
     "with --screenshot: the frames drawn after it is shown; with --window: close after N", "--popup"},
    {"--save-dir", Text("DIR", "a folder"), "the player's data from DIR instead of the data home", "--popup"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock stands still at TIME instead of reading the system clock", "--popup"},
    {"--console", Text("LINE", "a console line"),
     "run LINE on the development console first (repeatable, in order)", "--popup"},
    {"--view", Text("NAME", "a name"),
     "open view NAME (a row of data/Navigation/views.json with a sample) over the player's data: headless, "
     "offscreen or in the window",
     "--view"},
    {"--window", Flag(), "in the window (needs a display), until it is closed or --frames", "--view"},
    {"--screenshot", Text("FILE", "a file name"), "draw it offscreen (540 x 1080, stepped 1/60 s) into a PNG",
     "--view"},
    {"--frames", Whole("N", 0),
     "with --screenshot: the frames drawn after it is shown; with --window: close after N", "--view"},
    {"--save-dir", Text("DIR", "a folder"), "the player's data from DIR instead of the data home", "--view"},
    {"--device-time", Text("TIME", "a UTC time like 2025-06-01T10:00:00Z"),
     "the device clock stands still at TIME instead of reading the system clock", "--view"},
    {"--console", Text("LINE", "a console line"),
     "run LINE on the development console first (repeatable, in order)", "--view"},
#ifndef CLAWRUN_RELEASE
    {"--console-list", Flag(), "list the development console's commands with their parameters",
     "--console-list"},
#endif

    {"--stage-events", Flag(),
     "list every stage-event type with its value and what its registered class reports (or no class)",
     "--stage-events"},
    {"--check", Flag(),
     "also name each type without a class and each class that differs from its row; exit 1 on any",
     "--stage-events"},

    {"--completion-rewards", Flag(),
     "print what finishing a campaign run pays before boosts, a line per entry, then the random state left",
     "--completion-rewards"},
    {"--chapter", Whole("C", 0), "the chapter (default 0)", "--completion-rewards"},
    {"--class", Whole("K"), "the hero's class (default 1)", "--completion-rewards"},
    {"--outcome", Choice("Win|Lose|Abandon|Exception"), "how the run ended (default Win)",
     "--completion-rewards"},
    {"--stage", Whole("S", 0), "the stages passed, 0 or more (default 0)", "--completion-rewards"},
    {"--state", Whole("N", 0, kSeedMax),
     "the reward stream's random state (default 1; 0 starts as the idle rewards' stream does)",
     "--completion-rewards"},

    {kNewRunSave, Flag(), "print the record of a new run", kNewRunSave},
    {"--seed", Whole("S", 0, kSeedMax), "the run's seed (default 0)", kNewRunSave},
    {"--class", Whole("C"), "the hero's class (default 1)", kNewRunSave},

    {"--read-run-save", Text("FILE", "a file name"),
     "look a saved run over; exit 1 when it cannot be resumed", "--read-run-save"},

    {kBattle, Whole("B"),
     "play battle B (a row of Configuration/Battle) headless, printing its turns and result", kBattle},
    {"--class", Whole("C"), "the hero's class (default 1)", kBattle},
    {"--seed", Whole("S", 0, kSeedMax), "the run's seed (default 1)", kBattle},
    {"--engine-seed", Whole("E", 0, kSeedMax), "the engine's shared random seed (default 1)", kBattle},
    {"--stage", Whole("N"), "the stage the battle is fought at (default 0)", kBattle},
    {"--chapter", Whole("K"), "the chapter it is fought in (default 0)", kBattle},
    {"--policy", Choice("highest|random|none"), "how the claw is played (default highest)", kBattle},
    {"--trace", Text("FILE", "a file name"), "write the battle's trace to FILE", kBattle},
    {"--window", Flag(),
     "play it in the window with the mouse on the real clock (needs a display); the last frame stays until "
     "closed",
     kBattle},
    {"--screenshot", Text("FILE", "a file name"),
     "draw the presented battle offscreen (540 x 1080, stepped 1/60 s, played by --policy) into a PNG: frame "
     "--frames, else the first in which a claw waits",
     kBattle},
    {"--frames", Whole("N", 0), "with --screenshot: the frame to draw; with --window: close after N frames",
     kBattle},
    {"--quiet", Flag(), "print only the result line", kBattle},

    {kBattles, Whole("N", 1),
     "play N battles on seeds S .. S+N-1; print each result, the win rate and the speed", kBattles},
    {"--battle", Whole("B"), "the battle every time (default: the battle table's rows in turn, 100 left out)",
     kBattles},
    {"--class", Whole("C"), "the hero's class (default 1)", kBattles},
    {"--seed", Whole("S", 0, kSeedMax), "the first seed (default 1)", kBattles},
    {"--engine-seed", Whole("E", 0, kSeedMax), "the engine's shared random seed (default 1)", kBattles},
    {"--stage", Whole("N"), "the stage the battles are fought at (default 0)", kBattles},
    {"--chapter", Whole("K"), "the chapter they are fought in (default 0)", kBattles},
    {"--policy", Choice("highest|random|none"), "how the claw is played (default highest)", kBattles},

    {"--claw-grab", Flag(),
     "drop shipped items into the claw machine and play claws, printing the drop, each grab's phases and "
     "what it collected, the items lost and the items per claw",
     "--claw-grab"},
    {"--items", Whole("N", 0, ClawGrabRun::kMostItems),
     "how many shipped items to drop (default 6, at most 500)", "--claw-grab"},
    {"--claw", Whole("ID"), "which claw (a row of Configuration/Grabber; default 1)", "--claw-grab"},
    {"--seed", Whole("S", 0, kSeedMax), "seeds the shared random source and the drop (default 1)",
     "--claw-grab"},
    {"--grabs", Whole("G", 1), "how many claws to play (default 1)", "--claw-grab"},
    {"--aim", Choice("highest|x"), "aim at the highest item or at --x (default x)", "--claw-grab"},
    {"--x", Decimal("X"), "where the claw goes down (default 0)", "--claw-grab"},

    {"--claw-sweep", Flag(),
     "the claw grab on many seeds for every claw: items lost, spilled (reaching the collector without a "
     "claw) and left in the chute, items per claw and the empty-claw share, a line per claw",
     "--claw-sweep"},
    {"--seeds", Whole("K", 1), "seeds 1 .. K (default 30)", "--claw-sweep"},
    {"--items", Whole("N", 0, ClawGrabRun::kMostItems),
     "how many shipped items to drop (default 23, at most 500)", "--claw-sweep"},
    {"--grabs", Whole("G", 1), "claws per seed (default 10)", "--claw-sweep"},
    {"--aim", Choice("highest|x"), "aim at the highest item or at --x (default highest)", "--claw-sweep"},
    {"--x", Decimal("X"), "where the claw goes down with --aim x (default 0)", "--claw-sweep"},
    {"--lone", Flag(), "instead: each shipped item alone at 29 places, a line per claw and item",
     "--claw-sweep"},
    {"--item", Whole("ID"), "with --lone: only this item", "--claw-sweep"},
    {"--stat-totals", Flag(), "the meta stat totals of one equipment slot holding --skills, a line per stat",
     "--stat-totals"},
    {"--skills", Text("IDS", "skill ids separated by commas"), "the slot's skill ids, like 3054,3007",
     "--stat-totals"},
    {"--store-outcome", Choice(kStoreOutcomes), kStoreOutcomeHelp, kGame},
    {"--ads-outcome", Choice(kAdsOutcomes), kAdsOutcomeHelp, kGame},
    {"--buy", Text("KEY", "a product key"),
     "buy product KEY (a row of Configuration/IAPs/IAPConfig) from the simulated store, which charges "
     "nothing; "
     "print each toast, popup, message, mail, the purchase count and backup",
     "--buy"},
    {"--store-outcome", Choice(kStoreOutcomes), kStoreOutcomeHelp, "--buy"},
    {"--ads-outcome", Choice(kAdsOutcomes), kAdsOutcomeHelp, "--buy"},
    {"--on-purchase", Flag(),
     "hand the purchase to a listener that prints its result (\"purchase: KEY\" or \"purchase failed: "
     "TEXT\") and grants nothing, as the products' owners will take it; without it the goods are mailed",
     "--buy"},
    {"--watch-ad", Text("KEY", "a description key"),
     "watch the simulated rewarded advert of KEY's confirmation (tapping watch); print as --buy and the "
     "reward",
     "--watch-ad"},
    {"--store-outcome", Choice(kStoreOutcomes), kStoreOutcomeHelp, "--watch-ad"},
    {"--ads-outcome", Choice(kAdsOutcomes), kAdsOutcomeHelp, "--watch-ad"},
    {"--gallery", Text("DIR", "a folder"),
     "draw every gallery page offscreen into DIR/<page>.png, printing each page's size and file",
     "--gallery"},
    {"--loading", Text("KEY", "a loading-processor key"),
     "start up, build the persistent root and run the processor of KEY (AuthenticatedProcess, "
     "GoToMainMenuProcess, RestartGame) behind the loading screen on the stepped clock; print how it ended",
     "--loading"},
    {"--window", Flag(), "run it in the window on the real clock (needs a display)", "--loading"},

    {kRun, Flag(),
     "play one whole run headless on the real claw machine, printing a line per day and per battle and its "
     "result",
     kRun},
    {"--seed", Whole("S", 0, kSeedMax), "the run's seed (default 1)", kRun},
    {"--class", Whole("C"), "the hero's class (default 1)", kRun},
    {"--chapter", Whole("K"), "the chapter (default 0)", kRun},
    {"--engine-seed", Whole("E", 0, kSeedMax), "the engine's shared random seed (default 1)", kRun},
    {"--run-policy", Choice("first|random|greedy"), "how the days' choices are answered (default first)",
     kRun},
    {"--policy", Choice("highest|random|none"), "how the claw is played (default highest)", kRun},
    {"--trace", Text("FILE", "a file name"),
     "write the run's trace (steps, answers, save points, battles turn by turn) to FILE", kRun},
    {"--resume-check", Flag(),
     "then resume the run from each of its save points and compare every continuation with it; exit 1 on a "
     "failure",
     kRun},
    {"--scripted-battles", Flag(), "every battle won at once instead of played on the claw machine", kRun},
    {"--tutorial", Flag(),
     "play the tutorial run (chapter 0, its first battle the scripted lesson and defense loop), printing "
     "the lesson's states as they are entered",
     kRun},
    {"--days", Text("T1,T2,...", "stage event types"),
     "play the chapter as these fixed days after the opening (a hero of 300 Coin and an item of each "
     "rarity); an unknown type exits 2",
     kRun},
    {"--window", Flag(),
     "play the run on the battle scene in the window (needs a display), the mouse as touch", kRun},
    {"--screenshot", Text("FILE", "a file name"),
     "draw the run on the battle scene offscreen (540 x 1080, stepped 1/60 s) into a PNG", kRun},
    {"--frames", Whole("N", 1),
     "with --screenshot: the frame to draw (default 240); with --window: close after N", kRun},
    {"--save-dir", Text("DIR", "a folder"),
     "keep the run slot in DIR's save file, each save at once; started again, the stored run plays on", kRun},
    {"--settle", Flag(),
     "play on the player's save (DIR's with --save-dir) and settle the run's end there: rewards, chapter "
     "progress and unlocks, the saved run deleted",
     kRun},

    {kSimulate, Whole("N", 1),
     "play N whole runs on seeds S .. S+N-1 headless, each in memory, and print the balance summary",
     kSimulate},
    {"--seed", Whole("S", 0, kSeedMax), "the first seed (default 1)", kSimulate},
    {"--class", Text("C", "a class id or all"),
     "the hero's class, or all to take the classes in turn (default 1)", kSimulate},
    {"--chapter", Whole("K"), "the chapter (default 0)", kSimulate},
    {"--jobs", Whole("J", 1), "play on J worker processes (default 1; the summary is the same for every J)",
     kSimulate},
    {"--shard", Text("K/M", "a shard like 2/4"),
     "play only the K-th of M equal slices of the seeds (merge the shards' reports with --merge-reports)",
     kSimulate},
    {"--report", Text("DIR", "a folder"),
     "write sweep.txt, runs.csv, items.csv, perks.csv and report.svg into DIR", kSimulate},
    {"--run-policy", Choice("first|random|greedy"), "how the days' choices are answered (default first)",
     kSimulate},
    {"--policy", Choice("highest|random|none"), "how the claw is played (default highest)", kSimulate},
    {"--scripted-battles", Flag(), "every battle won at once instead of played on the claw machine",
     kSimulate},

    {kMergeReports, Texts("OUT DIR...", "the folder to write and the report folders"),
     "merge the --report folders of one sweep's shards into OUT as one unsharded run writes it, and print "
     "its summary",
     kMergeReports},
};

// Each entry holds the mode's name, the function that runs it and the function that only reads its
// options. Reading is separate so that a line can be read without starting anything. The Read
// functions that return a value, such as ReadClawGrab, are wrapped in a lambda that drops it,
// because the entry wants a function returning nothing; modes with no options to read have an
// empty lambda. The lambdas capture nothing, which lets them stand in a constexpr table. An entry
// inside CLAWRUN_RELEASE needs its rows in kOptions under the same condition, as --console-list
// has.
constexpr ModeEntry kModes[] = {
    {kGame, &RunGame, [](const CommandLine& line) { (void)ReadGameCommand(line); }},
    {"--check-content", &RunCheckContent, &ReadCheckContent},
    {"--audio-check", [](const CommandLine&) { return clawrun::RunAudioCheck(); }, [](const CommandLine&) {}},
    {"--saves", [](const CommandLine&) { return clawrun::RunSavesCommand(); }, [](const CommandLine&) {}},
    {"--meta", &RunMetaCommand, &ReadMetaModeCommand},
    {"--quests", &RunQuestsCommand, &ReadQuestsCommand},
    {"--gacha", &RunGachaCommand, &ReadGachaCommand},
    {"--snapshot", &RunSnapshotCommand, &ReadSnapshotCommand},
    {"--mail", &RunMailCommand, &ReadMailCommand},
    {"--offers", &RunOffersCommand, &ReadOffersCommand},
    {"--health-check", [](const CommandLine&) { return RunHealthCheck(); }, [](const CommandLine&) {}},
    {"--boot", &RunBootCommand, &ReadBootCommand},
    {"--autoplay", &RunAutoplayCommand, &ReadAutoplayCommand},
    {"--popup", &RunPreviewCommand, &ReadPreviewCommand},
    {"--view", &RunPreviewCommand, &ReadPreviewCommand},
#ifndef CLAWRUN_RELEASE
    {"--console-list", [](const CommandLine&) { return ::App::PrintConsoleList(); },
     [](const CommandLine&) {}},
#endif
    {"--stage-events", &RunStageEvents, [](const CommandLine& line) { (void)ReadStageEventsCheck(line); }},
    {"--completion-rewards", &RunCompletionRewards, &ReadCompletionRewards},
    {kNewRunSave,
     [](const CommandLine& line) { return clawrun::RunRunSaveMode(clawrun::ReadNewRunSave(line)); },
     [](const CommandLine& line) { (void)clawrun::ReadNewRunSave(line); }},
    {"--read-run-save",
     [](const CommandLine& line) { return clawrun::RunRunSaveMode(clawrun::ReadReadRunSave(line)); },
     [](const CommandLine& line) { (void)clawrun::ReadReadRunSave(line); }},
    {kBattle, &RunBattleCli, [](const CommandLine& line) { (void)ReadBattleCommand(line); }},
    {kBattles, &RunBattleCli, [](const CommandLine& line) { (void)ReadBattleCommand(line); }},
    {"--claw-grab", &RunClawGrab, [](const CommandLine& line) { (void)ReadClawGrab(line); }},
    {"--claw-sweep", &RunClawSweep, [](const CommandLine& line) { (void)ReadClawSweep(line); }},
    {"--stat-totals", &RunStatTotals, [](const CommandLine& line) { (void)ReadStatTotals(line); }},
    {"--buy", &RunBuyCommand, &ReadBuyCommand},
    {"--watch-ad", &RunWatchAdCommand, &ReadWatchAdCommand},
    {"--gallery", &RunGalleryCli, &ReadGalleryCli},
    {"--loading", &RunLoadingCli, &ReadLoadingCli},
    {kRun, &RunRunCli, [](const CommandLine& line) { (void)ReadRunCommand(line); }},
    {kSimulate, &RunSimulateCli, [](const CommandLine& line) { (void)ReadSimulateCommand(line); }},
    {kMergeReports, &RunMergeReportsCli,
     [](const CommandLine& line) {
         // ReadMergeReports takes a second argument, so this entry cannot point straight at it as
         // the --buy entry does with its Read function. The string lives for this one call and is
         // dropped together with the result, since the entry is there for the reading alone.
         std::string usageError;
         (void)ReadMergeReports(line, usageError);
     }},
};

}  // namespace

// Gives code outside the unnamed namespace a view of the option table without copying it. The
// array has static storage and its texts are literals or constants, so the span and the views in
// its rows stay valid for the whole run of the program.
std::span<const Option> ClawrunOptions() {
    // The span takes its length from the array, so rows that are added, or left out under
    // CLAWRUN_RELEASE, need no count kept by hand.
    return kOptions;
}

// The counterpart of ClawrunOptions for the mode table, with the same lifetime. It lets a caller
// go through the modes and call their Read functions on a line of its own, without running them.
// RunClawrun does not need it and loops over kModes directly.
std::span<const ModeEntry> ClawrunModes() {
    return kModes;
}

// Text for the end of the general help; RunClawrun leaves it out when help is asked for a single
// mode. The view points at a literal, so it can be kept. The exit codes it lists are a promise to
// scripts: RunClawrun returns the 0 for help and the 2 for a usage error itself, and passes on
// what a mode returns for the others, so a mode that gives a code a new meaning has to be matched
// here.
std::string_view HelpFooter() {
    // The pieces are joined into one literal, and a line ends only where a newline is written, not
    // where a piece ends. Check the spaces at the joins and the newlines when the wording changes.
    return "Exit codes: 0 done, 1 a failure (set-up, content, a file), 2 a usage error, 3 a battle that got "
           "stuck.\n"
           "The tables are read from $CLAWRUN_DATA_DIR, else from the data folder of the source tree; the "
           "player's data\n"
           "lives in $CLAWRUN_DATA_HOME, else $XDG_DATA_HOME/clawrun (usually ~/.local/share/clawrun).\n";
}

// Parses first and runs second: help and usage errors return before any mode's code is called, so
// a mistyped option loads no tables and touches no save. On success the exit code is whatever the
// mode's runner returns. The arguments are views, so the text behind them has to stay alive until
// this call returns, which for a game in a window can be the whole session.
int RunClawrun(std::span<const std::string_view> args) {
    // One view of the table serves both the parser and the help texts, so what is accepted and
    // what is described come from the same rows.
    const auto table = ClawrunOptions();
    const ParsedCommandLine parsed = ParseCommandLine(table, args);
    // There is no default case. An outcome added to the enum later would pass by the switch and go
    // on to the mode lookup below, so give it a case here.
    switch (parsed.outcome) {
        case ParsedCommandLine::Outcome::Help:
            // The test for an empty list also protects modes[0]. Without a mode on the line the
            // whole table is printed with the footer; for --claw-sweep --help, only the rows of
            // that mode are.
            std::cout << (parsed.modes.empty() ? HelpText(table, HelpFooter())
                                               : ModeHelp(table, parsed.modes[0]));
            // Help that was asked for is a success and goes to stdout, so it can be piped; the
            // help printed after a mistake goes to stderr with exit code 2.
            return 0;
        case ParsedCommandLine::Outcome::UsageError:
            std::cerr << "clawrun: " << parsed.error << "\n";
            // Prints the help of each mode the parser connected with the mistake. The list may be
            // empty, and then just the error and the hint below it appear.
            for (const std::string_view mode : parsed.modes) std::cerr << ModeHelp(table, mode);
            std::cerr << "clawrun --help lists every mode.\n";
            return 2;
        case ParsedCommandLine::Outcome::Run:
            // The one outcome that leaves the switch and reaches the lookup; the two cases above
            // have returned.
            break;
    }
    // Compares the parsed mode with each entry in order and stops at the first match, so a second
    // entry with the same name would never run. For --claw-sweep this calls RunClawSweep with the
    // line, and its 0 or 1 becomes the program's exit code. The entry's Read function is not
    // called here, because a runner reads the line itself, as RunClawSweep does through
    // ReadClawSweep.
    for (const ModeEntry& entry : kModes)
        if (entry.mode == parsed.line.Mode()) return entry.run(parsed.line);
    // Reached when the parser accepted a mode that has no entry in kModes, for instance after a
    // new mode was given its rows in kOptions only, or when the build conditions around the two
    // differ. The message names the mode, which tells which entry to add.
    std::cerr << "clawrun: nothing runs " << parsed.line.Mode() << "\n";
    // Shares its code with usage errors, so a script sees 2 whether the line was refused by the
    // parser or matched no entry.
    return 2;
}

}  // namespace Game::App
