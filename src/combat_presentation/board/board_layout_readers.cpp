#include "combat_presentation/board/board_layout_readers.h"

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "combat_presentation/board/board.h"
#include "combat_presentation/board/enemy.h"
#include "combat_presentation/board/intent_queue.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_parts.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/control_layout_readers.h"
#include "widgets/stat_container.h"

namespace Game::Board {

namespace {

using platform::ComponentEntry;
using platform::GameObject;

using platform::BindPart;
using platform::PartOf;

// A list of node paths, each resolved like one field, into `slots` (at most `capacity`).
template <class T>
void PartsInto(const ComponentEntry& e, const char* field, T** slots, size_t capacity) {
    const nlohmann::json& list = e.props[field];
    if (!list.is_array() || list.size() > capacity)
        e.Fail(std::string(field) + " is not a list of at most " + std::to_string(capacity) + " node paths");
    platform::LayoutContext* ctx = &e.ctx;
    const std::string what =
        e.type + " on " + e.node.name() + ": " + field + " names a node without the part it needs";
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) e.Fail(std::string(field) + " is not a list of node paths");
        std::string path = list[i];
        T** at = slots + i;
        ctx->resolvers.push_back([at, path, ctx, what] {
            T* part = PartOf<T>(ctx->Resolve(path));
            if (!part) platform::Throw(platform::ExceptionKind::InvalidOperation, what);
            *at = part;
        });
    }
}

template <class T>
void Parts(const ComponentEntry& e, const char* field, std::vector<T*>& slots) {
    if (!e.props.contains(field)) return;
    if (e.props[field].is_array()) slots.assign(e.props[field].size(), nullptr);
    PartsInto(e, field, slots.data(), slots.size());
}

template <class T, size_t N>
void Parts(const ComponentEntry& e, const char* field, std::array<T*, N>& slots) {
    if (e.props.contains(field)) PartsInto(e, field, slots.data(), N);
}

void ReadBoard(const ComponentEntry& e) {
    auto* b = e.node.AddComponent<Board>();
    auto& s = b->settings;
    BindPart(e, "backgroundCanvas", s.backgroundCanvas);
    BindPart(e, "canvasScaler", s.canvasScaler);
    BindPart(e, "imageBackGround", s.imageBackGround);
    Parts(e, "positions", s.positions);
    Parts(e, "middlePositions", s.middlePositions);
}

void ReadEnemyLayoutSetting(const ComponentEntry& e) {
    auto* l = e.node.AddComponent<EnemyLayoutSetting>();
    auto& s = l->settings;
    BindPart(e, "canvas", s.canvas);
    BindPart(e, "rectIconShield", s.rectIconShield);
    BindPart(e, "textHealth", s.textHealth);
    BindPart(e, "scrollRectEffect", s.scrollRectEffect);
    BindPart(e, "rectContentEffect", s.rectContentEffect);
    BindPart(e, "layoutGroupIconEffect", s.layoutGroupIconEffect);
}

void ReadEnemy(const ComponentEntry& e) {
    auto* v = e.node.AddComponent<Enemy>();
    auto& s = v->settings;
    BindPart(e, "layoutSetting", s.layoutSetting);
    BindPart(e, "rectCharacter", s.rectCharacter);
    BindPart(e, "alphaCharacter", s.alphaCharacter);
    BindPart(e, "characterRenderer", s.characterRenderer);
    BindPart(e, "characterSkeletonView", s.characterSkeletonView);
    BindPart(e, "statContainer", s.statContainer);
    BindPart(e, "intentQueue", s.intentQueue);
    Parts(e, "btnIntent", s.btnIntent);
    BindPart(e, "btnEffect", s.btnEffect);
    BindPart(e, "canvas", s.canvas);
    BindPart(e, "tauntUI", s.tauntUI);
}

void ReadIntentQueue(const ComponentEntry& e) {
    auto* q = e.node.AddComponent<IntentQueue>();
    BindPart(e, "alphaQueue", q->settings.alphaQueue);
    BindPart(e, "scrollRect", q->settings.scrollRect);
    BindPart(e, "container", q->container);
    BindPart(e, "elementPrefab", q->elementPrefab);
    Parts(e, "elements", q->elements);
}

void ReadIntentQueueElement(const ComponentEntry& e) {
    auto* el = e.node.AddComponent<IntentQueueElement>();
    BindPart(e, "icon", el->settings.icon);
    BindPart(e, "alphaGroup", el->settings.alphaGroup);
}

}  // namespace

void RegisterBoardLayoutReaders() {
    static const bool registered = [] {
        // The views' stat container and its parts.
        Widgets::RegisterControlLayoutReaders();
        platform::LayoutLoader::RegisterReader("Board", ReadBoard);
        platform::LayoutLoader::RegisterReader("Enemy", ReadEnemy);
        platform::LayoutLoader::RegisterReader("EnemyLayoutSetting", ReadEnemyLayoutSetting);
        platform::LayoutLoader::RegisterReader("IntentQueue", ReadIntentQueue);
        platform::LayoutLoader::RegisterReader("IntentQueueElement", ReadIntentQueueElement);
        return true;
    }();
    (void)registered;
}

}  // namespace Game::Board
