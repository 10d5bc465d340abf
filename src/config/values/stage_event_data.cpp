/*
 * Converts a stage-event record to and from JSON. Write puts the keys out in a fixed order and
 * leaves out a reward that isn't set. Read insists on an object and sends each member through
 * ReadKey, where an absent key leaves the member as it was, so a record written without a reward
 * reads back without one into a fresh Data.
 */
#include "config/values/stage_event_data.h"

#include <exception>
#include <string_view>

#include "platform/json/writer.h"

namespace platform::json {
namespace {

template <class T>
void ReadKey(const Json::object_t& object, std::string_view key, T& target, ReadContext& ctx) {
    auto it = object.find(std::string(key));
    if (it == object.end()) return;
    if (it->second.is_null() && ctx.settings.ignoreNullOnRead) return;
    const size_t depth = ctx.path.size();
    // The key stays on the path while its value is read, so nested failures know where they are.
    // Cutting back to depth afterwards lets the next key start from the parent's path.
    ctx.path.push_back({key});
    try {
        // Reading into a temporary means a value that fails halfway leaves target untouched.
        T value{};
        ReadValue(it->second, value, ctx);
        target = std::move(value);
    } catch (const std::exception& e) {
        if (!ctx.settings.recoverMemberErrors) throw;
        // A nested read that threw may have left its own entries behind; depth + 1 keeps just this
        // key for the report.
        ctx.path.resize(depth + 1);
        ctx.ReportMemberError("Data", key, e.what());
    }
    ctx.path.resize(depth);
}

}  // namespace

void JsonTraits<Game::Gameplay::StageEvents::Data>::Write(JsonWriter& w,
                                                          const Game::Gameplay::StageEvents::Data& d,
                                                          WriteContext& ctx) {
    w.BeginObject();
    w.Key("eventEventType");
    WriteValue(w, d.eventEventType, ctx);
    w.Key("specialIndices");
    WriteValue(w, d.specialIndices, ctx);
    w.Key("isInserted");
    w.Bool(d.isInserted);
    if (d.reward) {
        w.Key("reward");
        WriteValue(w, *d.reward, ctx);
    }
    w.EndObject();
}

void JsonTraits<Game::Gameplay::StageEvents::Data>::Read(const Json& j, Game::Gameplay::StageEvents::Data& d,
                                                         ReadContext& ctx) {
    if (!j.is_object()) FailRead(ctx, std::string("Cannot read ") + detail::TokenName(j) + " into Data.");
    const auto& object = *j.get_ptr<const Json::object_t*>();
    ReadKey(object, "eventEventType", d.eventEventType, ctx);
    ReadKey(object, "specialIndices", d.specialIndices, ctx);
    ReadKey(object, "isInserted", d.isInserted, ctx);
    ReadKey(object, "reward", d.reward, ctx);
}

}  // namespace platform::json
