#include "run/stage_event_data.h"

#include <exception>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/enums/enum.h"
#include "platform/json/writer.h"
#include "run/entities/entity_json.h"

namespace Game::Gameplay::StageEvents {

std::string Data::ToString() const {
    return fmt::format("EventType: {}, SpecialIndices: [{}], IsInserted: {}",
                       platform::EnumName(eventEventType), fmt::join(specialIndices, ", "),
                       isInserted ? "True" : "False");
}

}  // namespace Game::Gameplay::StageEvents

namespace platform::json {
namespace {

template <class T>
void ReadKey(const Json::object_t& object, std::string_view key, T& target, ReadContext& ctx) {
    auto it = object.find(std::string(key));
    if (it == object.end()) return;
    if (it->second.is_null() && ctx.settings.ignoreNullOnRead) return;
    const size_t depth = ctx.path.size();
    ctx.path.push_back({key});
    try {
        T value{};
        ReadValue(it->second, value, ctx);
        target = std::move(value);
    } catch (const std::exception& e) {
        if (!ctx.settings.recoverMemberErrors) throw;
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
    // A type this build does not know (a newer save, a damaged one) reads as None, whose day ends
    // at once, rather than as a number no event answers to.
    if (!platform::EnumIsDefined(d.eventEventType)) {
        ctx.ReportMemberError("Data", "eventEventType",
                              "Unknown event type " + std::to_string(static_cast<int32_t>(d.eventEventType)));
        d.eventEventType = Game::StageEventType::None;
    }
    ReadKey(object, "specialIndices", d.specialIndices, ctx);
    ReadKey(object, "isInserted", d.isInserted, ctx);
    // In place: the reward's items are filled in once the whole run is read, into the list where
    // they were read.
    Game::EntityRecords::ReadMember(j, "reward", "Data", ctx, [&](const Json& v) {
        d.reward.emplace();
        ReadValue(v, *d.reward, ctx);
    });
}

}  // namespace platform::json
