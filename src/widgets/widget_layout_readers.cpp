#include "widgets/widget_layout_readers.h"

#include <string>
#include <type_traits>

#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_parts.h"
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

using platform::BindPart;

void ReadActorDialogue(const ComponentEntry& e) {
    auto* d = e.node.AddComponent<ActorDialogue>();
    auto& s = d->settings;
    s.avatarStyle = e.Enum("avatarStyle", ActorState::Style::InSide,
                           {{"InSide", ActorState::Style::InSide}, {"OutSide", ActorState::Style::OutSide}});
    BindPart(e, "rectContent", s.rectContent);
    BindPart(e, "rectDialog", s.rectDialog);
    BindPart(e, "rectActor", s.rectActor);
    BindPart(e, "rectNameHolder", s.rectNameHolder);
    BindPart(e, "rectArrow", s.rectArrow);
    BindPart(e, "alphaDialog", s.alphaDialog);
    BindPart(e, "alphaActor", s.alphaActor);
    BindPart(e, "actorIcon", s.actorIcon);
    BindPart(e, "nameHolderImage", s.nameHolderImage);
    BindPart(e, "actorName", s.actorName);
    BindPart(e, "dialogueText", s.dialogueText);
}

void ReadCanvasSafeArea(const ComponentEntry& e) {
    auto* area = e.node.AddComponent<CanvasSafeArea>();
    BindPart(e, "canvasScaler", area->settings.canvasScaler);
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
