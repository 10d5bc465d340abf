#include <benchmark/benchmark.h>

#include <string>

#include "platform/json/document_order.h"

// The order-keeping parse against the plain one, on the record text of json_bench.cpp; the
// order-keeping read of run records must stay within 1.2x of RawParse.
namespace bench {

const std::string& Text();

namespace {

void OrderKeepingParse(benchmark::State& state) {
    const auto& text = Text();
    for (auto _ : state) {
        platform::json::DocumentOrder order;
        auto j = platform::json::ParseKeepingOrder(text, false, order);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(OrderKeepingParse);

}  // namespace
}  // namespace bench
