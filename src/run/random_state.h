#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/utilities/wrapper.h"
#include "platform/collections/ordered_map.h"
#include "platform/json/codec.h"
#include "platform/random/random_stream.h"
#include "random/run_streams.h"

namespace Game {

using Quendar::RandomGenerators::RandomType;

// The run's random streams, each boxed so that every holder (a deck, a clip) draws from the
// same state, and the weight lists kept for the length of the run.
struct RandomState {
    using Stream = Quendar::Core::Wrapper<platform::RandomStream>;
    // Milliseconds since the process started; the seed is drawn below it.
    using Clock = std::function<int32_t()>;

    uint32_t seed = 0;
    std::map<RandomType, std::shared_ptr<Stream>> randoms;
    platform::OrderedMap<std::string, std::vector<float>> weights;

    RandomState() = default;
    RandomState(uint32_t seed_, std::map<RandomType, std::shared_ptr<Stream>> randoms_,
                platform::OrderedMap<std::string, std::vector<float>> weights_)
        : seed(seed_), randoms(std::move(randoms_)), weights(std::move(weights_)) {}

    // A new run: a seed from the shared random source below the clock, its derived streams and
    // the starting weight lists.
    static RandomState New();
    // What New gives when the shared random source draws `seed`.
    static RandomState WithSeed(uint32_t seed);
    // The fourteen streams of `seed`, in type order.
    static std::map<RandomType, std::shared_ptr<Stream>> StreamsOf(uint32_t seed);

    // The stream of a type (created at state 0 when a record lacked it).
    Stream& Get(RandomType type);

#ifndef CLAWRUN_RELEASE
    static void SetClockForTesting(Clock clock);
#endif
    static int32_t MillisecondsSinceStart();
};

}  // namespace Game

namespace platform::json {

// {"seed", "randoms": the fourteen states in type order, "weights"}. A "randoms" that is not
// fourteen unsigned 32-bit numbers is a member error, and the streams are derived from the seed.
template <>
struct JsonTraits<Game::RandomState> {
    static void Write(JsonWriter& w, const Game::RandomState& r, WriteContext& ctx);
    static void Read(const Json& j, Game::RandomState& r, ReadContext& ctx);
};

}  // namespace platform::json
