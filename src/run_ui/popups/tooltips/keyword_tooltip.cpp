/*
 * Shows a keyword with its linked keywords as a stack of layers over one shared pool of rows.
 * SetupAsync opens the bottom layer and OnClickSubKeyword a further one; both insert a mask, grow
 * the pool, push a LayerState, then fill the base row and the linked rows. Each LayerState owns a
 * consecutive range of _keywordElements, the base row first, and an inactive row counts as free.
 * PopLayer undoes one layer and hides the tooltip when none is left. The order matters: pool size,
 * filtering and row choice all depend on which layer is on top at that moment.
 */
#include "run_ui/popups/tooltips/keyword_tooltip.h"

#include <algorithm>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/battle/link_keyword_config.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "run/entities/passive.h"
#include "run_ui/popups/rows/status_keyword_element.h"

namespace Game::RunUI {

namespace {

using GameSystem::KeywordData;

// The general table's linked keys of an id; none without a record.
std::vector<int32_t> GeneralLinks(const Id& id) {
    const auto table = Config::Loader::GeneralLinkKeywordConfig();
    if (!table) return {};
    const auto* record = table->Records().Find(id);
    // Returned by value, so callers hold the keys independently of the table.
    return record ? record->linkedKeys : std::vector<int32_t>{};
}

bool Contains(const std::vector<int32_t>& keys, int32_t key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The object must have a rect transform, since the pointer is dereferenced without a check.
platform::RectTransform& RectOf(platform::Component& part) {
    return *platform::AsRect(&part.gameObject());
}

}  // namespace

// Caches the canvas rect whose width GetSubKeywordPosition needs to tell whether a column fits.
// Without one the width counts as 0 there.
void KeywordTooltip::Initialize() {
    if (settings.rectKeyword)
        if (auto* canvas = platform::CanvasOf(settings.rectKeyword->gameObject()))
            _rectCanvasParent = platform::AsRect(&canvas->gameObject());
    BaseTooltipPopup::Initialize();
}

platform::Task<> KeywordTooltip::SetupAsync(
    std::shared_ptr<const Quendar::Core::Utils::ITooltipPopupState> state, platform::CancellationToken) {
    _state = std::dynamic_pointer_cast<const State>(state);
    if (!_state) co_return;
    const auto table = Config::Loader::GeneralLinkKeywordConfig();
    const auto* record = table ? table->Records().Find(_state->KeywordData.Id) : nullptr;
    // Stops before anything is activated, masked or pushed, so an unknown keyword leaves the layer
    // stack as it was.
    if (!record) {
        platform::Console::Error("Config: " + _state->KeywordData.Id.ToString() + " not found");
        co_return;
    }
    gameObject().SetActive(true);
    if (rectContainer) rectContainer->SetActive(true);
    // Inserted before the rows are filled, since filling moves each row to the end of the sibling
    // order, past the mask.
    InsertMask(settings.rectKeyword ? &settings.rectKeyword->gameObject() : &gameObject(),
               [this] { PopLayer(); });
    const std::vector<int32_t> links = record->linkedKeys;
    const auto n = static_cast<int32_t>(links.size());
    // One row for the keyword itself plus one per link. This must come before PushLayer: it adds
    // the count to the current top layer's lastIndex, and after the push the new layer would be
    // counted twice.
    ResizeElements(n + 1);
    PushLayer(_state->KeywordData.Id.MainId(), n + 1);
    const auto [position, size] = LoadBaseKeyword(_state->KeywordData, _state->WorldPositionSelectionKeyword,
                                                  _state->SizeDeltaSelectionKeyword, _state->Passive);
    (void)size;
    // Needs the pushed layer and the base row already placed, as it reads both.
    LoadSubKeyword(links, position);
}

// Opens a layer on top of the current one. A click on the keyword that is already the top layer's
// key is logged and ignored; keys of lower layers are not compared.
void KeywordTooltip::OnClickSubKeyword(const KeywordData& data, platform::Vector3 worldPosition,
                                       platform::Vector2 sizeDelta) {
    if (!_layerStates.empty() && _layerStates.back().key == data.Id.MainId()) {
        platform::Console::Log("This keyword has been shown");
        return;
    }
    InsertMask(settings.rectKeyword ? &settings.rectKeyword->gameObject() : &gameObject(),
               [this] { PopLayer(); });
    // Filtered before PushLayer, while the top layer is still the one the click came from.
    // Afterwards the keyword would be filtered against its own links and lose them all.
    const std::vector<int32_t> links = FilterCurrentLinkKeys(GeneralLinks(data.Id));
    const auto n = static_cast<int32_t>(links.size());
    ResizeElements(n + 1);
    PushLayer(data.Id.MainId(), n + 1);
    const auto [position, size] =
        LoadBaseKeyword(data, {worldPosition.x, worldPosition.y}, sizeDelta, nullptr);
    (void)size;
    LoadSubKeyword(links, position);
}

// Ranges follow one another without gaps: after {10, 0, 3}, pushing key 12 with 2 rows gives {12,
// 3, 5}.
void KeywordTooltip::PushLayer(int32_t key, int32_t count) {
    const int32_t start = _layerStates.empty() ? 0 : _layerStates.back().lastIndex;
    _layerStates.push_back({key, start, start + count});
}

// Makes the pool long enough for the open layers plus count more rows. With the top layer ending
// at 3 and a count of 2 it needs 5 rows. Without a prefab the pool stays short, which the row
// lookups below allow for.
void KeywordTooltip::ResizeElements(int32_t count) {
    const int32_t needed = count + (_layerStates.empty() ? 0 : _layerStates.back().lastIndex);
    while (static_cast<int32_t>(_keywordElements.size()) < needed && settings.keywordPrefab) {
        platform::GameObject* made = platform::GameObject::Instantiate(
            &settings.keywordPrefab->gameObject(),
            settings.rectKeyword ? &settings.rectKeyword->gameObject() : &gameObject());
        // Inactive marks the row as free for GetKeywordElement.
        made->SetActive(false);
        auto* row = made->GetComponent<StatusKeywordElement>();
        // Passed as a parameter so that the coroutine holds the pointer itself; a capture would be
        // gone with the temporary lambda after the first suspension.
        platform::LogFailures([](StatusKeywordElement* r) -> platform::Task<> {
            (void)co_await r->InitializeAsync(r->GetDestroyCancellationToken());
        }(row))
            .Forget();
        _keywordElements.push_back(row);
    }
}

// Takes the first inactive row. Open layers keep their rows active from index 0 upwards, so this
// is the row at the new layer's startIndex, where LoadSubKeyword looks for the base. Null when no
// row is free.
StatusKeywordElement* KeywordTooltip::GetKeywordElement() {
    for (auto* row : _keywordElements)
        if (!row->gameObject().activeSelf()) {
            row->gameObject().SetActive(true);
            return row;
        }
    return nullptr;
}

// Reuses the first hidden frame and instantiates one when all are in use; null if that is needed
// and there is no prefab.
platform::GameObject* KeywordTooltip::GetHighlightElement() {
    platform::GameObject* frame = nullptr;
    for (auto* f : _highlightElements)
        if (!f->activeSelf()) {
            frame = f;
            break;
        }
    if (!frame && settings.highlightPrefab) {
        frame = platform::GameObject::Instantiate(
            settings.highlightPrefab,
            settings.rectHighlight ? &settings.rectHighlight->gameObject() : &gameObject());
        _highlightElements.push_back(frame);
    }
    if (frame) frame->SetActive(true);
    return frame;
}

// Frames are handed out from the front, so the last active one belongs to the top layer. It is
// moved back out of the row it framed, because that row returns to the pool.
void KeywordTooltip::RemoveHighlightElement() {
    for (auto it = _highlightElements.rbegin(); it != _highlightElements.rend(); ++it)
        if ((*it)->activeSelf()) {
            (*it)->SetActive(false);
            if (settings.rectHighlight) (*it)->SetParent(&settings.rectHighlight->gameObject(), false);
            return;
        }
}

// Fills the layer's first row as a copy of the tapped one and returns its anchored position and
// size, or zeros when no row is free. Stack numbers are 0 without a passive.
std::pair<platform::Vector2, platform::Vector2> KeywordTooltip::LoadBaseKeyword(
    const KeywordData& data, platform::Vector2 worldPos, platform::Vector2 sizeDelta,
    const std::shared_ptr<Game::Passive>& passive) {
    StatusKeywordElement* row = GetKeywordElement();
    if (!row) return {};
    const int32_t currentStack = passive ? passive->stackManager.CurrentStack : 0;
    const int32_t maxStack = passive ? passive->MaxStack() : 0;
    auto& rect = RectOf(*row);
    // Set in world space, then read back below as an anchored position, which the linked rows are
    // laid out from.
    rect.SetPosition({worldPos.x, worldPos.y, 0});
    row->gameObject().SetAsLastSibling();
    row->gameObject().SetName("Keyword: " + data.Id.ToString() + "_Base");
    row->gameObject().SetActive(true);
    rect.SetSizeDelta(sizeDelta);
    platform::LogFailures(row->SetupAsync(std::make_shared<const StatusKeywordElement::State>(
                                              data, currentStack, maxStack, GameSystem::SubKeywordClick()),
                                          row->GetDestroyCancellationToken()))
        .Forget();
    // The frame becomes a child of the row, stretched to its full area by the 0 to 1 anchors and
    // zero offsets, and first in order so the row's other children come after it.
    if (platform::GameObject* frame = GetHighlightElement()) {
        frame->SetParent(&row->gameObject(), false);
        frame->SetAsFirstSibling();
        auto* frameRect = platform::AsRect(frame);
        frameRect->SetAnchors({0, 0}, {1, 1});
        frameRect->SetOffsetMin({0, 0});
        frameRect->SetOffsetMax({0, 0});
    }
    return {rect.anchoredPosition(), rect.sizeDelta()};
}

// Picks the column for linked rows: left of rect if it fits, else right, else overflow. With a
// canvas 1080 wide and a rect 420 wide at x 200, the left edge would be 200 - 210 - 444 = -454,
// inside -540, so x is -244. The comparison with half the width takes x as measured from the
// canvas centre.
std::pair<platform::Vector2, bool> KeywordTooltip::GetSubKeywordPosition(const platform::RectTransform& rect,
                                                                         int32_t count) const {
    const float W = _rectCanvasParent ? _rectCanvasParent->rect().width : 0;
    const float w = rect.rect().width;
    const float h = rect.rect().height;
    const platform::Vector2 a = rect.anchoredPosition();
    float x = 0;
    bool overflow = false;
    if (a.x - w / 2 - ELEMENT_WIDTH - SPACING_ELEMENT >= -W / 2)
        x = a.x - (ELEMENT_WIDTH + SPACING_ELEMENT);
    else if (a.x + w / 2 + ELEMENT_WIDTH + SPACING_ELEMENT <= W / 2)
        x = a.x + (ELEMENT_WIDTH + SPACING_ELEMENT);
    else {
        overflow = true;
        // One link keeps the rect's own x; more start half a step to the left, leaving room for a
        // second column one full step to the right.
        x = count < 2 ? a.x : a.x - (ELEMENT_WIDTH + SPACING_ELEMENT) / 2;
    }
    return {{x, a.y - (h - SPACING_ELEMENT)}, overflow};
}

// Fills the rows after the top layer's base with linkKeys and stacks them upwards. The bottom
// layer stays in the base's column; deeper layers use the column from GetSubKeywordPosition, split
// in two on overflow.
void KeywordTooltip::LoadSubKeyword(const std::vector<int32_t>& linkKeys, platform::Vector2 basePos) {
    if (_layerStates.empty()) return;
    const LayerState top = _layerStates.back();
    const auto n = static_cast<int32_t>(linkKeys.size());
    const std::vector<int32_t> baseLinks = GeneralLinks(Id(top.key));
    // The pool can be shorter than the layer's range when there is no prefab.
    if (top.startIndex >= static_cast<int32_t>(_keywordElements.size())) return;
    StatusKeywordElement* base = _keywordElements[static_cast<size_t>(top.startIndex)];
    const auto [p, overflow] = GetSubKeywordPosition(RectOf(*base), n);
    const bool deeper = _layerStates.size() >= 2;
    float x = basePos.x;
    float y = basePos.y;
    // Lowers the start for a side column. With base and row Size 100, the first row ends at y -
    // 124 + 124, level with the base.
    if (!overflow && deeper) y -= base->Size + SPACING_ELEMENT;
    int32_t k = 1;
    // The left column takes the smaller half: five links put two left and three right.
    const int32_t half = n / 2;
    bool switched = false;
    for (auto j = static_cast<size_t>(top.startIndex + 1); j < _keywordElements.size(); ++j) {
        StatusKeywordElement* row = _keywordElements[j];
        // No open layer owns rows past the top layer's range, so they can be switched off.
        if (static_cast<int32_t>(j) >= top.startIndex + 1 + n) {
            row->gameObject().SetActive(false);
            continue;
        }
        const int32_t key = linkKeys[static_cast<size_t>(k - 1)];
        auto& rect = RectOf(*row);
        rect.SetSizeDelta({ELEMENT_WIDTH, row->Size});
        const KeywordData data = KeywordData::ToData(key);
        row->gameObject().SetAsLastSibling();
        row->gameObject().SetName("Keyword: " + data.Id.ToString() + "_Sub");
        row->gameObject().SetActive(true);
        // A button only where the keyword leads somewhere this layer does not show yet.
        GameSystem::SubKeywordClick callback;
        // One link that is neither the layer's key nor among its direct links is enough for a
        // button.
        if (KeywordData::IsHasSubKeyword(key)) {
            for (int32_t own : GeneralLinks(Id(key)))
                if (own != top.key && !Contains(baseLinks, own)) {
                    callback = GameSystem::SubKeywordClick::Bind(this, &KeywordTooltip::OnClickSubKeyword);
                    break;
                }
        }
        platform::LogFailures(row->SetupAsync(std::make_shared<const StatusKeywordElement::State>(
                                                  data, 0, 0, std::move(callback)),
                                              row->GetDestroyCancellationToken()))
            .Forget();
        const float s = row->Size;
        x = deeper ? p.x : basePos.x;
        y += s + SPACING_ELEMENT;
        if (deeper && n >= 2 && overflow && k > half) {
            x = p.x + ELEMENT_WIDTH + SPACING_ELEMENT;
            if (!switched) {
                // Restarts the height once for the right column. With base y 0, height and Size
                // 100 and s 80, p.y is -76 and this gives 104, the same as the first left row's 80
                // + 24.
                y = p.y + base->Size + s;
                switched = true;
            }
        }
        rect.SetAnchoredPosition({x, y});
        ++k;
    }
}

// Drops the top layer's key and whatever it links to, keeping order and duplicates. If the top is
// 5 with links 6 and 7, the keys 5, 7, 8 leave 8. Lower layers are not consulted.
std::vector<int32_t> KeywordTooltip::FilterCurrentLinkKeys(const std::vector<int32_t>& keys) const {
    if (_layerStates.empty()) return keys;
    const int32_t t = _layerStates.back().key;
    if (!KeywordData::IsHasSubKeyword(t)) return keys;
    const std::vector<int32_t> linked = GeneralLinks(Id(t));
    std::vector<int32_t> out;
    for (int32_t key : keys)
        if (key != t && !Contains(linked, key)) out.push_back(key);
    return out;
}

void KeywordTooltip::PopLayer() {
    RemoveMask();
    RemoveHighlightElement();
    if (!_layerStates.empty()) {
        const LayerState top = _layerStates.back();
        // Bounded by the pool as well, since lastIndex counts planned rows, not the ones made.
        for (int32_t i = top.startIndex;
             i < top.lastIndex && i < static_cast<int32_t>(_keywordElements.size()); ++i) {
            auto* row = _keywordElements[static_cast<size_t>(i)];
            row->gameObject().SetActive(false);
            row->gameObject().SetAsFirstSibling();
        }
        _layerStates.pop_back();
    }
    if (_layerStates.empty()) Hide();
}

// Rows and frames stay in their pools for the next opening.
void KeywordTooltip::Hide() {
    if (rectContainer) rectContainer->SetActive(false);
    gameObject().SetActive(false);
}

// Layers, pools, state and the canvas rect are not copied; the clone gets its canvas rect from its
// own Initialize.
std::shared_ptr<platform::Component> KeywordTooltip::Clone() const {
    auto copy = std::make_shared<KeywordTooltip>();
    CopyPopupTo(*copy);
    copy->settings = settings;
    return copy;
}

void KeywordTooltip::RemapReferences(const platform::CloneMap& map) {
    BaseTooltipPopup::RemapReferences(map);
    settings.keywordPrefab = map.MapComponent(settings.keywordPrefab);
    // Rects are mapped through their game objects, so a null one has to be skipped before it is
    // dereferenced.
    if (settings.rectKeyword)
        settings.rectKeyword = platform::AsRect(map.Map(&settings.rectKeyword->gameObject()));
    settings.highlightPrefab = map.Map(settings.highlightPrefab);
    if (settings.rectHighlight)
        settings.rectHighlight = platform::AsRect(map.Map(&settings.rectHighlight->gameObject()));
}

}  // namespace Game::RunUI
