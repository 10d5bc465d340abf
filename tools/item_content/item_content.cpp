/*
 * Builds item view templates, placeholder icons and their catalogue lines from the item tables,
 * and splices those lines into an existing catalogue text. Generate walks the physics rows first,
 * writing a view for each name and noting the icon it needs, then adds icons for the remaining
 * items and paints them all. MergeCatalogue takes the resulting entries, and OwnedEntries reads
 * the same kind of entries back from a catalogue; both use one prefix test to tell generated lines
 * from the rest. Everything is returned in memory, and no file is read or written here.
 */
#include "item_content.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/item_physic_config.h"

namespace ItemContent {

namespace {
using nlohmann::ordered_json;

// The float as the table wrote it ("0.8", not 0.800000011920929): its shortest decimal form.
double Num(float value) {
    // The shortest form of a float takes well under 32 characters, so the conversion cannot run
    // out of room and its error code is not looked at.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // to_chars writes no terminating zero, which strtod needs, so the digits go through a string
    // first. A float 0.8 becomes "0.8" and then the double nearest to 0.8, which the JSON writer
    // prints as 0.8 again.
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

ordered_json Vec(float x, float y) {
    return ordered_json::array({Num(x), Num(y)});
}

// Decides which catalogue lines MergeCatalogue drops and which OwnedEntries returns. Body
// addresses are not matched, so their lines survive a merge. A new kind of generated entry needs
// its prefix here, or each merge would add its lines once more.
bool Owned(std::string_view address) {
    return address.starts_with(kViewPrefix) || address.starts_with(kIconPrefix);
}

// 5 x 7 glyphs, a row a string, for the icons' labels; any other character draws as a box.
const std::map<char, std::array<const char*, 7>>& Glyphs() {
    // Built on the first call and shared afterwards. Letters are there in lower case from a to d;
    // the lookup does not fold case, so "A" draws as the box.
    static const std::map<char, std::array<const char*, 7>> glyphs{
        {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
        {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
        {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
        {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
        {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
        {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
        {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
        {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
        {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
        {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
        {'a', {"00000", "00000", "01110", "00001", "01111", "10001", "01111"}},
        {'b', {"10000", "10000", "10110", "11001", "10001", "10001", "11110"}},
        {'c', {"00000", "00000", "01110", "10000", "10000", "10001", "01110"}},
        {'d', {"00001", "00001", "01101", "10011", "10001", "10001", "01111"}},
    };
    return glyphs;
}
constexpr std::array<const char*, 7> kUnknownGlyph{"11111", "10001", "10001", "10001",
                                                   "10001", "10001", "11111"};

// The default grey also serves Rarity::None, which Generate passes for a main id with no item row.
// Each colour is fully opaque, which Canvas::Put depends on to tell the shape from what lies
// outside it.
platform::Color32 RarityColour(Game::Rarity rarity) {
    switch (rarity) {
        case Game::Rarity::Common:
            return {150, 150, 150, 255};
        case Game::Rarity::Uncommon:
            return {76, 160, 80, 255};
        case Game::Rarity::Rare:
            return {60, 107, 172, 255};
        case Game::Rarity::Epic:
            return {148, 100, 192, 255};
        case Game::Rarity::Legendary:
            return {210, 129, 24, 255};
        case Game::Rarity::Mythic:
            return {196, 48, 48, 255};
        default:
            return {90, 90, 90, 255};
    }
}

// Draws on an image it does not own, which must outlive it. The shape has to be painted before any
// text, because Put leaves pixels with zero alpha alone; that keeps a label from spilling past the
// rim of a disc.
struct Canvas {
    platform::PixelImage& image;
    void Put(int x, int y, platform::Color32 c) {
        // Text can run over the image: at scale 1 a label of six glyphs is 35 pixels wide, more
        // than the smallest icon's 32. The overhang is dropped here.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        auto& p =
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
        if (p.a == 0) return;  // outside the shape
        p = c;
    }
    // `text` with its top-left at (x, y), `scale` pixels a glyph dot.
    void Text(const std::string& text, int x, int y, int scale, platform::Color32 c) {
        for (char ch : text) {
            const auto found = Glyphs().find(ch);
            const auto& glyph = found == Glyphs().end() ? kUnknownGlyph : found->second;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (glyph[static_cast<size_t>(row)][col] == '1')
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx)
                                Put(x + col * scale + dx, y + row * scale + dy, c);
            // Five dots of glyph and one of space.
            x += 6 * scale;
        }
    }
};

// A line of `n` glyphs is 6n - 1 dots wide and 7 high.
int TextScale(size_t n, int width, int height) {
    // With no glyphs, 6 * n - 1 would wrap round in size_t, so an empty text gets the smallest
    // scale at once.
    if (n == 0) return 1;
    const int across = static_cast<int>(6 * n - 1);
    // The text may take four fifths of the width and the full height given. Four glyphs are 23
    // dots across, so in 100 by 40 pixels the width allows 400 / 115 = 3 and the height 40 / 7 =
    // 5, and the result is 3. The floor of 1 keeps a label drawn even where it does not fit.
    return std::max(1, std::min(width * 4 / (5 * across), height / 7));
}

// A catalogue value on one line, as the hand-written entries are: { "type": "x", "file": "y" }.
std::string Inline(const CatalogueEntry& e) {
    // Each string goes through a JSON value so that dump() adds the quotes and any escapes.
    const ordered_json type = e.type, file = e.file;
    return "{ \"type\": " + type.dump() + ", \"file\": " + file.dump() + " }";
}

// The address a catalogue line starts with, or nothing.
std::optional<std::string> AddressOfLine(const std::string& line) {
    // Works on the raw line, without parsing JSON. A line starting with "icon_item_7": gives
    // icon_item_7; a brace, a blank line or a string with no colon after it gives nothing, and
    // MergeCatalogue then keeps that line.
    const size_t open = line.find_first_not_of(" \t");
    if (open == std::string::npos || line[open] != '"') return std::nullopt;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return std::nullopt;
    const size_t colon = line.find_first_not_of(" \t", close + 1);
    if (colon == std::string::npos || line[colon] != ':') return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}
}  // namespace

std::string IconAddressOf(int32_t mainId, const std::vector<std::string>& variants) {
    // A variant is a whole name, not a suffix, so the main id is not put in front of it.
    return std::string(kIconPrefix) + (variants.empty() ? std::to_string(mainId) : variants.front());
}

Extent ColliderExtent(const Game::Config::ItemPhysicRecord& row) {
    // The radius is doubled to give the full width. Any collider type other than Circle is
    // measured as a box.
    if (row.colliderType == Game::ColliderType::Circle) return {2 * row.radius, 2 * row.radius};
    return {row.size.x, row.size.y};
}

platform::PixelImage PlaceholderIcon(const std::string& label, Game::Rarity rarity, Extent extent,
                                     bool round) {
    platform::PixelImage image;
    // Each side is clamped by itself: 1 by 0.5 units gives 100 by 50 pixels, a side of 0.2 units
    // is raised to 32, and one of 6 units is cut to 512.
    image.width = std::clamp(static_cast<int>(std::lround(extent.width * 100)), 32, 512);
    image.height = std::clamp(static_cast<int>(std::lround(extent.height * 100)), 32, 512);
    const platform::Color32 fill = RarityColour(rarity);
    // The rim is the fill at three fifths of its brightness: the common grey 150 becomes 90.
    const platform::Color32 edge{static_cast<uint8_t>(fill.r * 3 / 5), static_cast<uint8_t>(fill.g * 3 / 5),
                                 static_cast<uint8_t>(fill.b * 3 / 5), 255};
    constexpr int kEdge = 3;
    image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), {});
    const float cx = image.width / 2.0f, cy = image.height / 2.0f, r = std::min(cx, cy);
    // Distances are taken at pixel centres, hence the 0.5. In a box, columns 0 to 2 measure 0.5 to
    // 2.5 and get the rim colour, and column 3 measures 3.5 and gets the fill.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            float inside;  // distance to the shape's edge, negative outside
            if (round)
                inside = r - std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            else
                inside =
                    static_cast<float>(std::min({x, y, image.width - 1 - x, image.height - 1 - y})) + 0.5f;
            // Happens for discs, whose corners keep the default pixel. A box pixel measures at
            // least 0.5, so the whole box is painted.
            if (inside < 0) continue;
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] =
                inside < kEdge ? edge : fill;
        }
    // The main id above, what follows it (a variant or round) smaller below.
    const size_t digits = std::min(label.find_first_not_of("0123456789"), label.size());
    const std::string main = label.substr(0, digits);
    std::string rest = label.substr(digits);
    if (!rest.empty() && rest.front() == '_') rest.erase(0, 1);
    Canvas canvas{image};
    // A square inside a circle has a side of about 1.4 radii, so that is the width a disc offers.
    // For a box, twice the height is the limit, which keeps the text on a long flat item from
    // being sized by its length alone.
    const int room = round ? static_cast<int>(r * 1.4f) : std::min(image.width, image.height * 2);
    const int mainScale = TextScale(main.size(), std::min(room, image.width), image.height * 2 / 5);
    // Two thirds of the main scale, but not under 2 unless the main line is itself at 1: main
    // scales 1, 3 and 6 give 1, 2 and 4.
    const int restScale = std::max(std::min(2, mainScale), mainScale * 2 / 3);
    const int mainHeight = 7 * mainScale, gap = rest.empty() ? 0 : 2 * mainScale;
    const int total = mainHeight + (rest.empty() ? 0 : gap + 7 * restScale);
    // Centres both lines as one block. For "1018_2" on a 100 by 100 box the scales are 3 and 2,
    // the block is 21 + 6 + 14 = 41 high, and top is 29. The lambda below reads top by reference,
    // so moving it places the second line.
    int top = (image.height - total) / 2;
    const platform::Color32 shadow{30, 30, 30, 255}, white{255, 255, 255, 255};
    auto line = [&](const std::string& text, int scale) {
        const int width = static_cast<int>(6 * text.size() - 1) * scale;
        const int left = (image.width - width) / 2;
        const int drop = std::max(1, scale / 2);
        // The shadow is drawn first, a little down and to the right, so the white text covers it
        // where they overlap.
        canvas.Text(text, left + drop, top + drop, scale, shadow);
        canvas.Text(text, left, top, scale, white);
    };
    line(main, mainScale);
    top += mainHeight + gap;
    if (!rest.empty()) line(rest, restScale);
    return image;
}

ordered_json ItemViewTemplate(const Game::Config::ItemPhysicRecord& row, const std::string& address,
                              const std::string& icon) {
    const Extent extent = ColliderExtent(row);
    ordered_json shape;
    if (row.colliderType == Game::ColliderType::Circle)
        shape = {{"type", "CircleCollider2D"},
                 {"props", {{"radius", Num(row.radius)}, {"density", Num(row.density)}}}};
    else
        shape = {{"type", "BoxCollider2D"},
                 {"props", {{"size", Vec(row.size.x, row.size.y)}, {"density", Num(row.density)}}}};
    // Icons are square: a square item's icon fills its collider's bounds, so a changed picture
    // keeps them; an item of another shape shows its icon square in the middle of a body drawn
    // over the collider (the art map's "item_body_<name>"), under it.
    const bool square = extent.width == extent.height;
    // The icon on a body takes four fifths of the shorter side, rounded to hundredths: bounds of 1
    // by 0.5 give 0.4.
    const float side = square ? extent.width : std::round(std::min(extent.width, extent.height) * 80) / 100;
    ordered_json children = ordered_json::array({{{"name", "Item"},
                                                  {"tag", "Item"},
                                                  {"layer", "Item"},
                                                  {"transform", ordered_json::object()},
                                                  {"components", ordered_json::array({shape})}}});
    // The body's sprite is the view's address with the prefix exchanged: grabbabble_item_7 uses
    // item_body_7. The address must therefore start with kViewPrefix, as those from Generate do.
    // Order -1 puts the body below the icon, which sets no order.
    if (!square)
        children.push_back(
            {{"name", "Body"},
             {"layer", "Item"},
             {"transform", ordered_json::object()},
             {"components", ordered_json::array(
                                {{{"type", "SpriteRenderer"},
                                  {"props",
                                   {{"sprite", std::string(kBodyPrefix) + address.substr(kViewPrefix.size())},
                                    {"size", Vec(extent.width, extent.height)},
                                    {"sortingLayer", std::string(kItemSortingLayer)},
                                    {"sortingOrder", -1}}}}})}});
    return {
        {"name", address},
        {"layer", "Item"},
        {"transform", {{"scale", ordered_json::array({Num(row.scale), Num(row.scale), 1})}}},
        {"components",
         ordered_json::array({
             // The spawner starts the body once the view is placed.
             {{"type", "Rigidbody2D"}, {"props", {{"bodyType", "Dynamic"}, {"simulated", false}}}},
             {{"type", "SpriteRenderer"},
              {"props",
               {{"sprite", icon},
                {"size", Vec(side, side)},
                {"sortingLayer", std::string(kItemSortingLayer)}}}},
             {{"type", "GrabbableItem"}, {"props", {{"material", "item"}}}},
         })},
        {"children", std::move(children)},
    };
}

Content Generate(const Game::Config::TableSet& tables) {
    if (!tables.ItemPhysicConfig || !tables.ItemConfig)
        throw std::runtime_error("the item and item-physics tables are not loaded");
    std::map<int32_t, Game::Rarity> rarities;
    // Records that share a main id overwrite each other here, so the last one read sets the
    // rarity.
    for (const auto& [id, item] : tables.ItemConfig->Records()) rarities[id.MainId()] = item.rarity;
    auto rarityOf = [&](int32_t mainId) {
        const auto found = rarities.find(mainId);
        return found == rarities.end() ? Game::Rarity::None : found->second;
    };
    struct Icon {
        int32_t mainId;
        Extent extent;
        bool round;
    };
    // Icon name (after the prefix) -> what it shows; the physics row's shape when it has one.
    std::map<std::string, Icon> icons;
    Content content;
    for (const auto& [id, row] : tables.ItemPhysicConfig->Records()) {
        std::vector<std::string> names{std::to_string(id.MainId())};
        names.insert(names.end(), row.variants.begin(), row.variants.end());
        // The row's views all point to this one icon, the first variant's when there are variants,
        // although an icon is also generated for each of the other names.
        const std::string icon = IconAddressOf(id.MainId(), row.variants);
        for (const auto& name : names) {
            const std::string address = std::string(kViewPrefix) + name;
            const std::string file = std::string(kViewFolder) + "/" + address + ".json";
            content.files[file] = ItemViewTemplate(row, address, icon).dump(2) + "\n";
            content.entries.push_back({address, "template", file});
            icons[name] = {id.MainId(), ColliderExtent(row), row.colliderType == Game::ColliderType::Circle};
        }
    }
    // emplace leaves existing names alone, so an item with a physics row keeps that row's shape.
    // The others get a 1 by 1 square, which is a 100 by 100 picture. This loop has to stay after
    // the physics rows.
    for (const auto& [id, item] : tables.ItemConfig->Records())
        icons.emplace(std::to_string(id.MainId()), Icon{id.MainId(), {1, 1}, false});
    // The countdown item shows its remaining rounds.
    for (int round = 1; round <= 3; ++round) {
        Icon icon{1018, {1, 1}, false};
        // The round icons copy the shape gathered for 1018 above, and the literal stands in when
        // neither table has that id. The names become 1018_1 to 1018_3, and a physics row that
        // already uses one of them wins.
        if (const auto found = icons.find("1018"); found != icons.end()) icon = found->second;
        icons.emplace("1018_" + std::to_string(round), icon);
    }
    for (const auto& [name, icon] : icons) {
        const std::string address = std::string(kIconPrefix) + name;
        const std::string file = std::string(kIconFolder) + "/" + address + ".png";
        content.images[file] = PlaceholderIcon(name, rarityOf(icon.mainId), icon.extent, icon.round);
        content.entries.push_back({address, "sprite", file});
    }
    // Views and icons were added in separate passes, so they are sorted together here.
    // MergeCatalogue writes them in this order, and OwnedEntries returns the same order.
    std::sort(content.entries.begin(), content.entries.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    return content;
}

std::string MergeCatalogue(std::string_view catalogue, const Content& content) {
    // With exceptions turned off, bad text comes back as a discarded value, so it ends in the same
    // error as a document of the wrong shape. The parsed value is used for this check alone; the
    // merge edits the text, which keeps the other lines' layout and order.
    const auto parsed = nlohmann::json::parse(catalogue, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("addresses"))
        throw std::runtime_error("the catalogue is not a JSON object with \"addresses\"");
    std::istringstream in{std::string(catalogue)};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        const auto address = AddressOfLine(line);
        // Drops whole lines, so a generated entry has to fit on one line, as Inline writes it.
        if (address && Owned(*address)) continue;
        lines.push_back(line);
    }
    const auto opening = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\"addresses\"") != std::string::npos && l.find('{') != std::string::npos;
    });
    // New lines are inserted below the opening line, so an object that also closes on that line
    // leaves no place for them.
    if (opening == lines.end() || opening->find('}') != std::string::npos)
        throw std::runtime_error("the catalogue's \"addresses\" object does not open on a line of its own");
    std::vector<std::string> added;
    for (const auto& e : content.entries)
        added.push_back("    " + ordered_json(e.address).dump() + ": " + Inline(e) + ",");
    // The last line of an object takes no comma.
    const auto after = std::next(opening);
    // Looks at the first line kept after the opening. If it is the closing brace, the new entries
    // are all the object holds and the last one loses its comma; if another entry follows, the
    // comma stays. The npos test must come before the index.
    if (!added.empty() && after != lines.end() && after->find_first_not_of(" \t") != std::string::npos &&
        (*after)[after->find_first_not_of(" \t")] == '}')
        added.back().pop_back();
    lines.insert(after, added.begin(), added.end());
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    // The edit was made on text, so the result is parsed once more, and text that no longer parses
    // throws instead of being returned.
    if (nlohmann::json::parse(out, nullptr, false).is_discarded())
        throw std::runtime_error("the merged catalogue is not valid JSON");
    return out;
}

std::vector<CatalogueEntry> OwnedEntries(std::string_view catalogue) {
    // Unlike MergeCatalogue, this lets the JSON library's own exceptions through, both for text
    // that does not parse and for a missing "addresses".
    const auto doc = nlohmann::json::parse(catalogue);
    std::vector<CatalogueEntry> entries;
    // An entry without a type or file gets an empty string for it and is still listed.
    for (const auto& [address, value] : doc.at("addresses").items())
        if (Owned(address)) entries.push_back({address, value.value("type", ""), value.value("file", "")});
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    return entries;
}

}  // namespace ItemContent
