#include "platform/render/testing/art_faults.h"

#include "platform/assets/asset_catalogue.h"

namespace platform::testing {

std::vector<std::string> UnreadableArt(const DrawList& frame, const std::set<std::string>& idLabels) {
    std::set<std::string> faults;
    auto& catalogue = AssetCatalogue::Main();
    for (const DrawQuad& q : frame.quads) {
        if (q.source.kind == QuadSource::Kind::Texture) {
            const auto entry = catalogue.Find(q.source.key);
            const std::string file = entry ? entry->file : q.source.key;
            if (file.find("_placeholder") != std::string::npos ||
                file.find("sprites/items/") != std::string::npos)
                faults.insert("texture " + q.source.key + " is the placeholder " + file);
        } else if (q.source.kind == QuadSource::Kind::Text && idLabels.count(q.source.text)) {
            faults.insert("text \"" + q.source.text + "\" is an item's id");
        }
    }
    return {faults.begin(), faults.end()};
}

}  // namespace platform::testing
