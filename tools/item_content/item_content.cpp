#include "item_content.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/item_physic_config.h"

namespace ItemContent {

namespace {
using nlohmann::ordered_json;

// The float as the table wrote it ("0.8", not 0.800000011920929): its shortest decimal form.
double Num(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

ordered_json Vec(float x, float y) {
    return ordered_json::array({Num(x), Num(y)});
}

bool Owned(std::string_view address) {
    return address.starts_with(kViewPrefix) || address.starts_with(kIconPrefix);
}

// A catalogue value on one line, as the hand-written entries are: { "type": "x", "file": "y" }.
std::string Inline(const CatalogueEntry& e) {
    const ordered_json type = e.type, file = e.file;
    return "{ \"type\": " + type.dump() + ", \"file\": " + file.dump() + " }";
}

// The address a catalogue line starts with, or nothing.
std::optional<std::string> AddressOfLine(const std::string& line) {
    const size_t open = line.find_first_not_of(" \t");
    if (open == std::string::npos || line[open] != '"') return std::nullopt;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return std::nullopt;
    const size_t colon = line.find_first_not_of(" \t", close + 1);
    if (colon == std::string::npos || line[colon] != ':') return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}
}  // namespace

ordered_json ItemViewTemplate(const Game::Config::ItemPhysicRecord& row, const std::string& address) {
    ordered_json shape;
    if (row.colliderType == Game::ColliderType::Circle)
        shape = {{"type", "CircleCollider2D"},
                 {"props", {{"radius", Num(row.radius)}, {"density", Num(row.density)}}}};
    else
        shape = {{"type", "BoxCollider2D"},
                 {"props", {{"size", Vec(row.size.x, row.size.y)}, {"density", Num(row.density)}}}};
    return {
        {"name", address},
        {"layer", "Item"},
        {"transform", {{"scale", ordered_json::array({Num(row.scale), Num(row.scale), 1})}}},
        {"components",
         ordered_json::array({
             // The spawner starts the body once the view is placed.
             {{"type", "Rigidbody2D"}, {"props", {{"bodyType", "Dynamic"}, {"simulated", false}}}},
             {{"type", "SpriteRenderer"}, {"props", ordered_json::object()}},
             {{"type", "GrabbableItem"}, {"props", {{"material", "item"}}}},
         })},
        {"children", ordered_json::array({{{"name", "Item"},
                                           {"tag", "Item"},
                                           {"layer", "Item"},
                                           {"transform", ordered_json::object()},
                                           {"components", ordered_json::array({shape})}}})},
    };
}

Content Generate(const Game::Config::TableSet& tables) {
    if (!tables.ItemPhysicConfig || !tables.ItemConfig)
        throw std::runtime_error("the item and item-physics tables are not loaded");
    Content content;
    std::set<std::string> icons;
    for (const auto& [id, row] : tables.ItemPhysicConfig->Records()) {
        std::vector<std::string> names{std::to_string(id.MainId())};
        names.insert(names.end(), row.variants.begin(), row.variants.end());
        for (const auto& name : names) {
            const std::string address = std::string(kViewPrefix) + name;
            const std::string file = std::string(kViewFolder) + "/" + address + ".json";
            content.files[file] = ItemViewTemplate(row, address).dump(2) + "\n";
            content.entries.push_back({address, "template", file});
            icons.insert(std::string(kIconPrefix) + name);
        }
    }
    for (const auto& [id, item] : tables.ItemConfig->Records())
        icons.insert(std::string(kIconPrefix) + std::to_string(id.MainId()));
    // The countdown item shows its remaining rounds.
    for (int round = 1; round <= 3; ++round)
        icons.insert(std::string(kIconPrefix) + "1018_" + std::to_string(round));
    for (const auto& icon : icons) content.entries.push_back({icon, "sprite", std::string(kIconFile)});
    std::sort(content.entries.begin(), content.entries.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    return content;
}

std::string MergeCatalogue(std::string_view catalogue, const Content& content) {
    const auto parsed = nlohmann::json::parse(catalogue, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("addresses"))
        throw std::runtime_error("the catalogue is not a JSON object with \"addresses\"");
    std::istringstream in{std::string(catalogue)};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        const auto address = AddressOfLine(line);
        if (address && Owned(*address)) continue;
        lines.push_back(line);
    }
    const auto opening = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\"addresses\"") != std::string::npos && l.find('{') != std::string::npos;
    });
    if (opening == lines.end() || opening->find('}') != std::string::npos)
        throw std::runtime_error("the catalogue's \"addresses\" object does not open on a line of its own");
    std::vector<std::string> added;
    for (const auto& e : content.entries)
        added.push_back("    " + ordered_json(e.address).dump() + ": " + Inline(e) + ",");
    // The last line of an object takes no comma.
    const auto after = std::next(opening);
    if (!added.empty() && after != lines.end() && after->find_first_not_of(" \t") != std::string::npos &&
        (*after)[after->find_first_not_of(" \t")] == '}')
        added.back().pop_back();
    lines.insert(after, added.begin(), added.end());
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    if (nlohmann::json::parse(out, nullptr, false).is_discarded())
        throw std::runtime_error("the merged catalogue is not valid JSON");
    return out;
}

std::vector<CatalogueEntry> OwnedEntries(std::string_view catalogue) {
    const auto doc = nlohmann::json::parse(catalogue);
    std::vector<CatalogueEntry> entries;
    for (const auto& [address, value] : doc.at("addresses").items())
        if (Owned(address)) entries.push_back({address, value.value("type", ""), value.value("file", "")});
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    return entries;
}

}  // namespace ItemContent
