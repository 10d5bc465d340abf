/*
 * Turns played clips and grabs into lines of text, kept in the order of the calls and joined on
 * request. A clip line starts with fixed fields and goes on with whatever its payload holds, so
 * its length varies by clip. The order of appending is the format: moving a step changes each
 * trace compared as text.
 */
#include "app/headless/battle_trace.h"

#include <cstdio>

#include "platform/enums/enum.h"
#include "run/entities/entity.h"

namespace Game::App::Headless {
namespace {

// Puts the separating space in front, so values chain without a trailing blank: 0.5 adds " 0.5"
// and 5 adds " 5". Nine significant digits are enough to tell any two different floats apart.
void AppendNumber(std::string& out, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %.9g", value);
    out += buffer;
}

// A missing entity becomes 0, which keeps the fields after it in place.
int64_t IdOf(const std::shared_ptr<Entity>& entity) {
    return entity ? entity->guid.value : 0;
}

}  // namespace

void BattleTrace::AddClip(int32_t group, const AnimationClip& clip) {
    std::string line = "clip " + std::to_string(static_cast<int32_t>(clip.type()));
    line += " group " + std::to_string(group);
    line += " event ";
    line += platform::EnumName(clip.eventContext.EventType);
    line += " source " + std::to_string(IdOf(clip.eventContext.Source));
    line += " target " + std::to_string(IdOf(clip.eventContext.Target));
    line += " from " + std::to_string(clip.sourceGuid.value);
    AppendNumber(line, clip.delay);
    // Without a payload the line ends at the delay, with no length after it.
    if (clip.data) {
        const auto& d = *clip.data;
        AppendNumber(line, d.length);
        if (d.integers)
            for (int32_t v : *d.integers) AppendNumber(line, v);
        if (d.floats)
            for (float v : *d.floats) AppendNumber(line, v);
        if (d.guids)
            for (const EntityId& v : *d.guids) line += " " + std::to_string(v.value);
        if (d.positions)
            for (const auto& p : *d.positions) {
                AppendNumber(line, p.x);
                AppendNumber(line, p.y);
            }
        if (d.ids)
            for (const Id& v : *d.ids) line += " " + v.ToString();
        if (d.itemEntities)
            for (const auto& item : *d.itemEntities)
                line += " " + std::to_string(item ? item->guid.value : 0);
        // The intents an enemy shows are named by id.
        if (d.strings)
            for (const std::string& v : *d.strings) line += " " + v;
        if (clip.type() == AnimationClip::Type::ChangeStat) {
            line += " stat ";
            line += platform::EnumName(d.statType);
        }
    }
    lines_.push_back(std::move(line));
}

// Claw 2 with items 7 and 9 gives "grab 2 items 7 9"; an empty grab still leaves "grab 2 items".
void BattleTrace::AddGrab(int32_t claw, const std::vector<int64_t>& itemIds) {
    std::string line = "grab " + std::to_string(claw) + " items";
    for (int64_t id : itemIds) line += " " + std::to_string(id);
    lines_.push_back(std::move(line));
}

std::string BattleTrace::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace Game::App::Headless
