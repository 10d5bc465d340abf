/*
 * Walks a frame's draw list twice: first to collect the boxes of item icons and bodies, then to
 * test textures by their file and texts by their wording and place. Because the boxes are complete
 * before any text is tested, an id is found whether its item comes earlier or later in the list.
 * The faults gather in a set, so the result is sorted and free of repeats.
 */
#include "platform/render/testing/art_faults.h"

#include <algorithm>

#include "platform/assets/asset_catalogue.h"

namespace platform::testing {

std::vector<std::string> UnreadableArt(const DrawList& frame, const std::set<std::string>& idLabels) {
    std::set<std::string> faults;
    auto& catalogue = AssetCatalogue::Main();
    // Where items are drawn (their icons and bodies), as bounding boxes.
    auto bounds = [](const DrawQuad& q) {
        float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
        // A turned quad gets the upright box that encloses all its corners.
        for (const auto& p : q.corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    };
    std::vector<Rect> items;
    for (const DrawQuad& q : frame.quads)
        if (q.source.kind == QuadSource::Kind::Texture &&
            (q.source.key.starts_with("icon_item_") || q.source.key.starts_with("item_body_")))
            items.push_back(bounds(q));
    auto onAnItem = [&](const DrawQuad& q) {
        const Rect r = bounds(q);
        const Vector2 centre{(r.xMin() + r.xMax()) / 2, (r.yMin() + r.yMax()) / 2};
        return std::any_of(items.begin(), items.end(), [&](const Rect& item) {
            // Only the text's centre has to lie on the item, edges included, so a label that
            // overhangs an icon still counts.
            return centre.x >= item.xMin() && centre.x <= item.xMax() && centre.y >= item.yMin() &&
                   centre.y <= item.yMax();
        });
    };
    for (const DrawQuad& q : frame.quads) {
        if (q.source.kind == QuadSource::Kind::Texture) {
            const auto entry = catalogue.Find(q.source.key);
            // A key the catalogue does not know is tested as if it were the file itself.
            const std::string file = entry ? entry->file : q.source.key;
            if (file.find("_placeholder") != std::string::npos ||
                file.find("sprites/items/") != std::string::npos)
                faults.insert("texture " + q.source.key + " is the placeholder " + file);
        } else if (q.source.kind == QuadSource::Kind::Text && idLabels.count(q.source.text) && onAnItem(q)) {
            faults.insert("text \"" + q.source.text + "\" is an item's id, written on the item");
        }
    }
    return {faults.begin(), faults.end()};
}

}  // namespace platform::testing
