#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/random/shared_random.h"

namespace platform::testing {

// A shared random source that hands out scripted values and counts the draws.
// Float draws return the next scripted float (clamped into the range it was asked for);
// integer draws return the next scripted integer. An exhausted script returns min.
class ScriptedRandomSource final : public ISharedRandomSource {
public:
    struct Counters {
        int floatDraws = 0;
        int intDraws = 0;
        float lastFloatMin = 0, lastFloatMax = 0;
        int32_t lastIntMin = 0, lastIntMax = 0;
    };

    std::deque<float> floats;
    std::deque<int32_t> ints;
    std::shared_ptr<Counters> counters = std::make_shared<Counters>();

    float Range(float min, float max) override {
        ++counters->floatDraws;
        counters->lastFloatMin = min;
        counters->lastFloatMax = max;
        if (floats.empty()) return min;
        const float v = floats.front();
        floats.pop_front();
        return v;
    }

    int32_t Range(int32_t min, int32_t max) override {
        ++counters->intDraws;
        counters->lastIntMin = min;
        counters->lastIntMax = max;
        if (ints.empty()) return min;
        const int32_t v = ints.front();
        ints.pop_front();
        return v;
    }
};

// Injects a scripted source for the length of a test and puts the default back afterwards.
class ScopedScriptedRandom {
public:
    ScopedScriptedRandom(std::deque<float> floats = {}, std::deque<int32_t> ints = {}) {
        auto source = std::make_unique<ScriptedRandomSource>();
        source->floats = std::move(floats);
        source->ints = std::move(ints);
        source_ = source.get();
        SharedRandom::Inject(std::move(source));
    }
    ~ScopedScriptedRandom() { SharedRandom::ResetForTesting(); }
    ScopedScriptedRandom(const ScopedScriptedRandom&) = delete;
    ScopedScriptedRandom& operator=(const ScopedScriptedRandom&) = delete;

    ScriptedRandomSource& operator*() { return *source_; }
    ScriptedRandomSource* operator->() { return source_; }

private:
    ScriptedRandomSource* source_;
};

}  // namespace platform::testing
