#include "widgets/widget_layout_readers.h"

#include <string>
#include <type_traits>

#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/actor_dialogue.h"
#include "widgets/view_utilities.h"

namespace Game::Widgets {

namespace {

using platform::ComponentEntry;
using platform::GameObject;

// A part on the node a field names; a node without that part fails the load naming the field.
template <class T>
void Part(const ComponentEntry& e, const char* field, T*& slot) {
    T** at = &slot;
    const std::string what =
        e.type + " on " + e.node.name() + ": " + field + " names a node without the part it needs";
    e.Reference(field, [at, what](GameObject* o) {
        T* part = nullptr;
        if constexpr (std::is_same_v<T, platform::RectTransform>)
            part = platform::AsRect(o);
        else
            part = o->GetComponent<T>();
        if (!part) platform::Throw(platform::ExceptionKind::InvalidOperation, what);
        *at = part;
    });
}

void ReadActorDialogue(const ComponentEntry& e) {
    auto* d = e.node.AddComponent<ActorDialogue>();
    auto& s = d->settings;
    s.avatarStyle = e.Enum("avatarStyle", ActorState::Style::InSide,
                           {{"InSide", ActorState::Style::InSide}, {"OutSide", ActorState::Style::OutSide}});
    Part(e, "rectContent", s.rectContent);
    Part(e, "rectDialog", s.rectDialog);
    Part(e, "rectActor", s.rectActor);
    Part(e, "rectNameHolder", s.rectNameHolder);
    Part(e, "rectArrow", s.rectArrow);
    Part(e, "alphaDialog", s.alphaDialog);
    Part(e, "alphaActor", s.alphaActor);
    Part(e, "actorIcon", s.actorIcon);
    Part(e, "nameHolderImage", s.nameHolderImage);
    Part(e, "actorName", s.actorName);
    Part(e, "dialogueText", s.dialogueText);
}

void ReadCanvasSafeArea(const ComponentEntry& e) {
    auto* area = e.node.AddComponent<CanvasSafeArea>();
    Part(e, "canvasScaler", area->settings.canvasScaler);
}

}  // namespace

void RegisterWidgetLayoutReaders() {
    static const bool registered = [] {
        platform::LayoutLoader::RegisterReader("ActorDialogue", ReadActorDialogue);
        platform::LayoutLoader::RegisterReader("CanvasSafeArea", ReadCanvasSafeArea);
        return true;
    }();
    (void)registered;
}

}  // namespace Game::Widgets
