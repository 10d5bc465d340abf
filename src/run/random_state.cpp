/*
 * Makes, hands out and saves the random streams of a run. New draws a seed bounded by the process
 * clock and passes it to WithSeed, which derives one stream per random type and sets the starting
 * weight lists. In a save each stream is only its state number, its place in the array giving its
 * type. Reading prefers those saved states and falls back to deriving the streams from the seed,
 * so the seed must be read before them.
 */
#include "run/random_state.h"

#include <chrono>
#include <utility>

#include "platform/random/shared_random.h"
#include "run/entities/entity_json.h"

namespace Game {
namespace {

// Taken while the program's statics are set up; a steady clock is used because it never runs
// backwards when the system time is changed.
const auto kProcessStart = std::chrono::steady_clock::now();

RandomState::Clock& ClockSlot() {
    // A function's static is built on first use, so the slot is ready whichever caller comes
    // first.
    static RandomState::Clock clock;
    return clock;
}

}  // namespace

int32_t RandomState::MillisecondsSinceStart() {
    // An empty clock counts as none, so setting an empty one brings the real time back.
    if (ClockSlot()) return ClockSlot()();
    const auto elapsed = std::chrono::steady_clock::now() - kProcessStart;
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

#ifndef CLAWRUN_RELEASE
void RandomState::SetClockForTesting(Clock clock) {
    ClockSlot() = std::move(clock);
}
#endif

std::map<RandomType, std::shared_ptr<RandomState::Stream>> RandomState::StreamsOf(uint32_t seed) {
    std::map<RandomType, std::shared_ptr<Stream>> streams;
    const auto derived = Quendar::RandomGenerators::DeriveRunStreams(seed);
    for (int32_t i = 0; i < Quendar::RandomGenerators::kRandomTypeCount; ++i)
        streams.emplace(static_cast<RandomType>(i),
                        std::make_shared<Stream>(derived[static_cast<size_t>(i)]));
    return streams;
}

RandomState RandomState::New() {
    return WithSeed(static_cast<uint32_t>(platform::SharedRandom::Range(0, MillisecondsSinceStart())));
}

RandomState RandomState::WithSeed(uint32_t seed) {
    platform::OrderedMap<std::string, std::vector<float>> weights;
    weights["PerkRarity"] = {1.0f};
    weights["PerkKey"] = {};
    weights["CurseKey"] = {};
    weights["ItemRarity"] = {};
    weights["ItemId"] = {};
    return RandomState(seed, StreamsOf(seed), std::move(weights));
}

RandomState::Stream& RandomState::Get(RandomType type) {
    // Indexing adds a null entry for a missing type, so one check covers both a missing stream and
    // a null one.
    auto& slot = randoms[type];
    if (!slot) slot = std::make_shared<Stream>(platform::RandomStream(0));
    return *slot;
}

}  // namespace Game

namespace platform::json {

using namespace Game::EntityRecords;

void JsonTraits<Game::RandomState>::Write(JsonWriter& w, const Game::RandomState& r, WriteContext& ctx) {
    w.BeginObject();
    w.Key("seed");
    w.UInt(r.seed);
    w.Key("randoms");
    w.BeginArray();
    // A null stream is written as 0 to keep its place; leaving it out would shift every later
    // state to the wrong type.
    for (const auto& [type, stream] : r.randoms) w.UInt(stream ? stream->value.state : 0);
    w.EndArray();
    w.Key("weights");
    WriteValue(w, r.weights, ctx);
    w.EndObject();
}

void JsonTraits<Game::RandomState>::Read(const Json& j, Game::RandomState& r, ReadContext& ctx) {
    constexpr std::string_view type = "RandomState";
    ExpectObject(j, type, ctx);
    CheckMembers(j, type, {"seed", "randoms", "weights"}, ctx);
    ReadPlain(j, "seed", type, ctx, r.seed);
    // Stays false when the saved list is refused, which leads to the derivation from the seed
    // further down.
    bool streamsRead = false;
    ReadMember(j, "randoms", type, ctx, [&](const Json& v) {
        constexpr size_t count = Quendar::RandomGenerators::kRandomTypeCount;
        // A run that had no streams writes none; it reads back as such (and cannot be resumed).
        if (v.is_array() && v.empty()) {
            r.randoms.clear();
            streamsRead = true;
            return;
        }
        if (!v.is_array() || v.size() != count)
            FailRead(ctx, "The random streams must be an array of 14 unsigned 32-bit numbers.");
        // Filled aside and moved in at the end, so a bad number at index 9 does not leave nine new
        // streams in the record.
        std::map<Game::RandomType, std::shared_ptr<Game::RandomState::Stream>> streams;
        for (size_t i = 0; i < count; ++i) {
            const Json& n = v[i];
            // The sign is tested before the unsigned conversion, which would turn -1 into a huge
            // number. 4294967295 is accepted and 4294967296 is refused.
            if (!n.is_number_integer() ||
                (n.is_number_integer() && !n.is_number_unsigned() && n.get<int64_t>() < 0) ||
                n.get<uint64_t>() > 0xFFFFFFFFull)
                FailRead(ctx, "The random streams must be an array of 14 unsigned 32-bit numbers.");
            streams.emplace(static_cast<Game::RandomType>(i), std::make_shared<Game::RandomState::Stream>(
                                                                  platform::RandomStream(n.get<uint32_t>())));
        }
        r.randoms = std::move(streams);
        streamsRead = true;
    });
    // Streams that cannot be read start again from the seed rather than from nothing; with no
    // seed either there is nothing to start from (every stream would be the same), and the run
    // cannot be resumed.
    if (!j.contains("randoms")) {
        // The path is extended by hand so that the error is reported at the missing member, and
        // restored right after.
        ctx.path.push_back({"randoms"});
        ctx.ReportMemberError(
            type, "randoms",
            j.contains("seed")
                ? "The random streams are missing; they start again from seed " + std::to_string(r.seed) + "."
                : std::string("The random streams and their seed are missing."));
        ctx.path.pop_back();
        if (!j.contains("seed")) {
            r.randoms.clear();
            // Marks the empty set as final; otherwise the next step would derive streams from a
            // seed that was not in the record.
            streamsRead = true;
        }
    }
    if (!streamsRead) r.randoms = Game::RandomState::StreamsOf(r.seed);
    ReadPlain(j, "weights", type, ctx, r.weights);
}

}  // namespace platform::json
