/*
 * Builds one PlayerData in memory, turns it into JSON text once, and runs four benchmarks on that
 * data: nlohmann's parse and dump, and the record layer's read and write. The RECORD_FIELDS lists
 * tell the layer which members of each struct take part. The text and the layer benchmarks use the
 * same Persisted settings, so the raw and layer figures can be compared. Text, settings and source
 * objects are prepared outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/json/flag_converter.h"
#include "platform/json/json.h"

// A save-sized record: a hundred top-level members and nested lists of records, a few thousand
// values in all; read and written through the record layer, against nlohmann's own parse and dump
// of the same text.
namespace bench {

// Each value is a single bit, so slots can be combined: Hand and Feet together are 12.
enum class Slot : int32_t { None = 0, Head = 1, Body = 2, Hand = 4, Feet = 8 };
ENUM_FLAGS(Slot, None, Head, Body, Hand, Feet)

struct Stat {
    int32_t Type = 0;
    float Value = 0;
    bool Percent = false;
};
// The list stands beside the struct and repeats its members by name, so a member added to the
// struct has to be added here as well to be part of the JSON.
RECORD_FIELDS(Stat, FIELD(Type), FIELD(Value), FIELD(Percent))

struct Equipment {
    int32_t Id = 0;
    std::string Key;
    int32_t Level = 1;
    int32_t Rarity = 0;
    Slot Slots = Slot::None;
    int64_t AcquiredAt = 0;
    std::vector<Stat> Stats;
    std::vector<int32_t> Runes;
};
// Slots is the one field that goes through a converter, because it can hold several flags at once
// rather than one named value.
RECORD_FIELDS(Equipment, FIELD(Id), FIELD(Key), FIELD(Level), FIELD(Rarity),
              FIELD_WITH(Slots, Quendar::Core::FlagConverter), FIELD(AcquiredAt), FIELD(Stats), FIELD(Runes))

struct Quest {
    std::string Id;
    int32_t Progress = 0;
    int32_t Goal = 0;
    bool Claimed = false;
    // Has a value only for odd quests in MakePlayer, so both the empty and the filled case are
    // exercised.
    std::optional<int64_t> ExpiresAt;
};
RECORD_FIELDS(Quest, FIELD(Id), FIELD(Progress), FIELD(Goal), FIELD(Claimed), FIELD(ExpiresAt))

struct PlayerData {
    // The types repeat in sixes: int32, float, string, bool, int64, double. Sixteen rounds make 96
    // members, and M096 to M099 begin a seventeenth. Only M000 to M005 are given values in
    // MakePlayer; the rest keep their defaults.
    int32_t M000{0};
    float M001{0};
    std::string M002;
    bool M003{false};
    int64_t M004{0};
    double M005{0};
    int32_t M006{0};
    float M007{0};
    std::string M008;
    bool M009{false};
    int64_t M010{0};
    double M011{0};
    int32_t M012{0};
    float M013{0};
    std::string M014;
    bool M015{false};
    int64_t M016{0};
    double M017{0};
    int32_t M018{0};
    float M019{0};
    std::string M020;
    bool M021{false};
    int64_t M022{0};
    double M023{0};
    int32_t M024{0};
    float M025{0};
    std::string M026;
    bool M027{false};
    int64_t M028{0};
    double M029{0};
    int32_t M030{0};
    float M031{0};
    std::string M032;
    bool M033{false};
    int64_t M034{0};
    double M035{0};
    int32_t M036{0};
    float M037{0};
    std::string M038;
    bool M039{false};
    int64_t M040{0};
    double M041{0};
    int32_t M042{0};
    float M043{0};
    std::string M044;
    bool M045{false};
    int64_t M046{0};
    double M047{0};
    int32_t M048{0};
    float M049{0};
    std::string M050;
    bool M051{false};
    int64_t M052{0};
    double M053{0};
    int32_t M054{0};
    float M055{0};
    std::string M056;
    bool M057{false};
    int64_t M058{0};
    double M059{0};
    int32_t M060{0};
    float M061{0};
    std::string M062;
    bool M063{false};
    int64_t M064{0};
    double M065{0};
    int32_t M066{0};
    float M067{0};
    std::string M068;
    bool M069{false};
    int64_t M070{0};
    double M071{0};
    int32_t M072{0};
    float M073{0};
    std::string M074;
    bool M075{false};
    int64_t M076{0};
    double M077{0};
    int32_t M078{0};
    float M079{0};
    std::string M080;
    bool M081{false};
    int64_t M082{0};
    double M083{0};
    int32_t M084{0};
    float M085{0};
    std::string M086;
    bool M087{false};
    int64_t M088{0};
    double M089{0};
    int32_t M090{0};
    float M091{0};
    std::string M092;
    bool M093{false};
    int64_t M094{0};
    double M095{0};
    int32_t M096{0};
    float M097{0};
    std::string M098;
    bool M099{false};
    std::vector<Equipment> Equipments;
    std::vector<Quest> Quests;
    std::map<std::string, int32_t> Counters;
};
// Names 103 fields: the hundred plain members and the three containers.
RECORD_FIELDS(PlayerData, FIELD(M000), FIELD(M001), FIELD(M002), FIELD(M003), FIELD(M004), FIELD(M005),
              FIELD(M006), FIELD(M007), FIELD(M008), FIELD(M009), FIELD(M010), FIELD(M011), FIELD(M012),
              FIELD(M013), FIELD(M014), FIELD(M015), FIELD(M016), FIELD(M017), FIELD(M018), FIELD(M019),
              FIELD(M020), FIELD(M021), FIELD(M022), FIELD(M023), FIELD(M024), FIELD(M025), FIELD(M026),
              FIELD(M027), FIELD(M028), FIELD(M029), FIELD(M030), FIELD(M031), FIELD(M032), FIELD(M033),
              FIELD(M034), FIELD(M035), FIELD(M036), FIELD(M037), FIELD(M038), FIELD(M039), FIELD(M040),
              FIELD(M041), FIELD(M042), FIELD(M043), FIELD(M044), FIELD(M045), FIELD(M046), FIELD(M047),
              FIELD(M048), FIELD(M049), FIELD(M050), FIELD(M051), FIELD(M052), FIELD(M053), FIELD(M054),
              FIELD(M055), FIELD(M056), FIELD(M057), FIELD(M058), FIELD(M059), FIELD(M060), FIELD(M061),
              FIELD(M062), FIELD(M063), FIELD(M064), FIELD(M065), FIELD(M066), FIELD(M067), FIELD(M068),
              FIELD(M069), FIELD(M070), FIELD(M071), FIELD(M072), FIELD(M073), FIELD(M074), FIELD(M075),
              FIELD(M076), FIELD(M077), FIELD(M078), FIELD(M079), FIELD(M080), FIELD(M081), FIELD(M082),
              FIELD(M083), FIELD(M084), FIELD(M085), FIELD(M086), FIELD(M087), FIELD(M088), FIELD(M089),
              FIELD(M090), FIELD(M091), FIELD(M092), FIELD(M093), FIELD(M094), FIELD(M095), FIELD(M096),
              FIELD(M097), FIELD(M098), FIELD(M099), FIELD(Equipments), FIELD(Quests), FIELD(Counters))

PlayerData MakePlayer() {
    // The content depends on nothing but the loop counters, so each call returns an equal record.
    // Text and LayerWrite rely on this, as each makes its own.
    PlayerData p;
    p.M000 = 12345;
    p.M001 = 2.5f;
    p.M002 = "a player name";
    p.M003 = true;
    p.M004 = 1700000000000;
    p.M005 = 0.125;
    // One equipment holds six plain values, four stats of three values and three runes, 21 in all,
    // so the sixty together hold 1,260.
    for (int i = 0; i < 60; ++i) {
        Equipment e;
        e.Id = 1000 + i;
        e.Key = "equipment_" + std::to_string(i);
        e.Level = i % 30;
        e.Rarity = i % 5;
        // Hand is set on each item, together with a second bit that changes: i = 0 gives 5, i = 1
        // gives 6, i = 3 gives 12, while i = 2 gives Hand alone, since both bits are the same.
        e.Slots = static_cast<Slot>(1 << (i % 4)) | Slot::Hand;
        e.AcquiredAt = 1700000000000 + i;
        for (int s = 0; s < 4; ++s) e.Stats.push_back({s, 1.5f * static_cast<float>(s + i), s % 2 == 0});
        e.Runes = {i, i + 1, i + 2};
        p.Equipments.push_back(std::move(e));
    }
    for (int i = 0; i < 40; ++i) {
        // Every third quest is claimed and every odd one expires, so quest 3 has both and quest 2
        // neither.
        Quest q{"quest_" + std::to_string(i), i, 100, i % 3 == 0, std::nullopt};
        if (i % 2) q.ExpiresAt = 1700000000000 + i;
        p.Quests.push_back(std::move(q));
    }
    // A std::map keeps its keys in string order, so "counter_10" comes before "counter_2".
    for (int i = 0; i < 30; ++i) p.Counters["counter_" + std::to_string(i)] = i * 7;
    return p;
}

// The text is made on the first call and kept for the rest of the process. The benchmarks that
// time their work on it call this before their loop, so making it isn't measured.
const std::string& Text() {
    static const std::string text =
        platform::json::ToJson(MakePlayer(), platform::json::JsonSettings::Persisted());
    return text;
}

// Measures building the generic JSON tree alone, with no record filled from it. The tree is
// destroyed inside the loop, so freeing it counts too.
void RawParse(benchmark::State& state) {
    const auto& text = Text();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    // The total over all iterations, from which the library derives bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(RawParse);

void LayerRead(benchmark::State& state) {
    const auto& text = Text();
    const auto settings = platform::json::JsonSettings::Persisted();
    for (auto _ : state) {
        // A new record each time, so no iteration profits from strings or vectors that an earlier
        // one has already grown. Its construction and destruction are part of the measured time.
        PlayerData p;
        platform::json::FromJson(text, p, settings);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LayerRead);

void RawDump(benchmark::State& state) {
    // Parsed once ahead of the loop, so only the dump is timed. Called without arguments, dump
    // writes compact text without indentation.
    auto j = nlohmann::json::parse(Text());
    for (auto _ : state) {
        auto s = j.dump();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(RawDump);

void LayerWrite(benchmark::State& state) {
    const auto player = MakePlayer();
    const auto settings = platform::json::JsonSettings::Persisted();
    for (auto _ : state) {
        auto s = platform::json::ToJson(player, settings);
        benchmark::DoNotOptimize(s);
    }
    // A plain size, not a rate. It matches what one iteration writes, because Text comes from an
    // equal record and the same settings.
    state.counters["bytes"] = static_cast<double>(Text().size());
}
BENCHMARK(LayerWrite);

}  // namespace bench
