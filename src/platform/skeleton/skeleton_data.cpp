/*
 * Turns a skeleton asset's JSON into a SkeletonData and answers lookups on it. LoadAssetOf takes
 * the JSON from the entry's metadata or its file, may replace the frames, and passes it to Read,
 * which checks and copies it section by section and throws at the first bad field. Skins and
 * animations are read before frames because frames are checked against both. The lookups scan in
 * order and return pointers into the data's own vectors, which hold while the data lives
 * unchanged.
 */
#include "platform/skeleton/skeleton_data.h"

#include <algorithm>

#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/ui/sprite_loader.h"

namespace platform {

namespace {

[[noreturn]] void BadSkeletonField(std::string_view address, const std::string& field,
                                   const std::string& why) {
    Throw(ExceptionKind::Format, "Skeleton " + std::string(address) + ": field \"" + field + "\" " + why);
}

// Accepts one address or an array of them and gives a list either way. A sprite the loader returns
// as null is left out, so the strip may be shorter than the array, or empty; a value that is not a
// string throws.
std::vector<SpritePtr> Sprites(const nlohmann::json& v, std::string_view address, const std::string& field) {
    std::vector<SpritePtr> out;
    auto one = [&](const nlohmann::json& s) {
        if (!s.is_string()) BadSkeletonField(address, field, "holds a sprite that is not an address");
        if (auto sprite = LoadSprite(s.get<std::string>())) out.push_back(std::move(sprite));
    };
    if (v.is_array())
        for (const auto& s : v) one(s);
    else
        one(v);
    return out;
}

}  // namespace

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
    // Read does not refuse repeated names; the first of them is the one found.
    for (const auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

const SkeletonBoneData* SkeletonData::FindBone(std::string_view bone) const {
    for (const auto& b : bones)
        if (b.name == bone) return &b;
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
    return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

// An exact match wins wherever it stands in the list, so the skin-wide entry is just remembered
// until the scan ends. An exact entry whose sprites are empty is still returned and does not fall
// back. An empty animation name matches the skin-wide entry directly, which is how CurrentSprite
// asks when nothing plays.
const SkeletonFrames* SkeletonData::FramesOf(std::string_view skin, std::string_view animation) const {
    const SkeletonFrames* fallback = nullptr;
    for (const auto& f : frames) {
        if (f.skin != skin) continue;
        if (f.animation == animation) return &f;
        if (f.animation.empty()) fallback = &f;
    }
    return fallback;
}

std::shared_ptr<SkeletonData> SkeletonData::Read(const nlohmann::json& d, std::string_view address) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::string(address);
    if (!d.is_object()) BadSkeletonField(address, "(root)", "is not an object");
    // Each key is tested with contains before it is read, because operator[] on a const JSON
    // object requires the key to exist. The list may not be empty, as SkeletonInstance takes the
    // first skin as its default.
    if (!d.contains("skins") || !d["skins"].is_array() || d["skins"].empty())
        BadSkeletonField(address, "skins", "must list at least one skin");
    for (const auto& s : d["skins"]) {
        if (!s.is_string()) BadSkeletonField(address, "skins", "holds a skin that is not a name");
        data->skins.push_back(s.get<std::string>());
    }
    if (!d.contains("animations") || !d["animations"].is_array() || d["animations"].empty())
        BadSkeletonField(address, "animations", "must list at least one animation");
    for (const auto& a : d["animations"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
            BadSkeletonField(address, "animations", "holds an animation without a name");
        SkeletonAnimationData anim;
        anim.name = a["name"].get<std::string>();
        const std::string field = "animations." + anim.name;
        // A duration of 0 is allowed; code that divides by the duration has to test for it.
        if (!a.contains("duration") || !a["duration"].is_number() || a["duration"].get<float>() < 0)
            BadSkeletonField(address, field + ".duration", "must be a number of 0 or more");
        anim.duration = a["duration"].get<float>();
        if (a.contains("events")) {
            for (const auto& e : a["events"]) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                    !e["time"].is_number())
                    BadSkeletonField(address, field + ".events", "holds an event without a name and a time");
                SkeletonEventData ev{e["name"].get<std::string>(), e["time"].get<float>()};
                // Both ends are allowed: in an animation of 2 seconds an event may lie at 0 or at
                // 2, but not at 2.1.
                if (ev.time < 0 || ev.time > anim.duration)
                    BadSkeletonField(address, field + ".events." + ev.name, "lies outside its animation");
                anim.events.push_back(std::move(ev));
            }
            // AnimationState fires events in list order, so they must be sorted by time; the
            // stable sort keeps events at the same time in the order the asset gives them.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        }
        data->animations.push_back(std::move(anim));
    }
    if (d.contains("bones")) {
        if (!d["bones"].is_object()) BadSkeletonField(address, "bones", "is not a map of names to [x, y]");
        for (const auto& [name, v] : d["bones"].items()) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                BadSkeletonField(address, "bones." + name, "is not [x, y]");
            data->bones.push_back({name, {v[0].get<float>(), v[1].get<float>()}});
        }
    }
    if (d.contains("bounds")) {
        const auto& b = d["bounds"];
        if (!b.is_array() || b.size() != 4 || !b[0].is_number() || !b[1].is_number() || !b[2].is_number() ||
            !b[3].is_number())
            BadSkeletonField(address, "bounds", "is not [x, y, width, height]");
        data->bounds = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        // MatchRectToBounds divides by the width and height, so neither may be 0.
        if (data->bounds.width <= 0 || data->bounds.height <= 0)
            BadSkeletonField(address, "bounds", "has no area");
    }
    // "frames": {"<skin>": "sprite" | ["strip", ...] | {"<animation>": "sprite" | [...]}}
    if (d.contains("frames")) {
        if (!d["frames"].is_object()) BadSkeletonField(address, "frames", "is not a map of skins");
        for (const auto& [skin, v] : d["frames"].items()) {
            // A misspelt skin fails here; otherwise its frames would be stored and never found.
            if (!data->HasSkin(skin)) BadSkeletonField(address, "frames." + skin, "names no skin");
            if (v.is_object()) {
                for (const auto& [anim, s] : v.items()) {
                    if (!data->FindAnimation(anim))
                        BadSkeletonField(address, "frames." + skin + "." + anim, "names no animation");
                    data->frames.push_back({skin, anim, Sprites(s, address, "frames." + skin + "." + anim)});
                }
            } else {
                // The empty animation name marks frames for the whole skin, which FramesOf uses as
                // its fallback.
                data->frames.push_back({skin, "", Sprites(v, address, "frames." + skin)});
            }
        }
    }
    return data;
}

std::shared_ptr<const SkeletonData> LoadAssetOf(std::type_identity<SkeletonData>, const AssetEntry& entry) {
    if (entry.type != "skeleton")
        Throw(ExceptionKind::InvalidCast,
              "The asset at address " + entry.address + " is a " + entry.type + ", not a skeleton.");
    // An entry without a file carries the skeleton in its metadata. For a file, the last argument
    // turns off the parser's exceptions, so bad text comes back as a discarded value and can be
    // reported below with the address.
    nlohmann::json data = entry.file.empty()
                              ? entry.metadata
                              : nlohmann::json::parse(AssetCatalogue::Main().ReadText(entry), nullptr, false);
    if (data.is_discarded())
        Throw(ExceptionKind::Format, "Skeleton " + entry.address + ": the file is not JSON");
    // Characters share one rig; the entry's "figure" names the picture its skins show.
    if (!entry.file.empty() && entry.metadata.contains("figure") && entry.metadata["figure"].is_string() &&
        data.is_object()) {
        nlohmann::json frames = nlohmann::json::object();
        if (data.contains("skins") && data["skins"].is_array())
            for (const auto& skin : data["skins"])
                if (skin.is_string()) frames[skin.get<std::string>()] = entry.metadata["figure"];
        // Replaces any frames the shared file has itself.
        data["frames"] = std::move(frames);
    }
    return SkeletonData::Read(data, entry.address);
}

}  // namespace platform
