#include "widgets/base/widgets_base_layout_readers.h"

#include "kit/particles/attachment_particle.h"
#include "platform/layout/layout_fields.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "widgets/base/base_trail_element.h"

namespace Game::Widgets {

// A trail's particles default to the ones on its own node; a path given replaces them once the
// tree is built.
template <class TTrail>
void ReadOwnParticles(const platform::ComponentEntry& e, TTrail& trail) {
    trail.settings.BaseParticleSystem = e.node.GetComponent<platform::ParticleSystem>();
    trail.settings.canvasParticle = e.node.GetComponent<platform::UIParticle>();
}
LAYOUT_SETTINGS(BaseTrailElement, BaseParticleSystem, canvasParticle)
LAYOUT_MORE(BaseTrailElement, ReadOwnParticles<BaseTrailElement>)
LAYOUT_SETTINGS(GoodsTrailElement, BaseParticleSystem, canvasParticle)
LAYOUT_MORE(GoodsTrailElement, ReadOwnParticles<GoodsTrailElement>)

void RegisterWidgetsBaseLayoutReaders() {
    RegisterParticleLayoutReaders();
    platform::RegisterLayoutReaders<BaseTrailElement, GoodsTrailElement>();
}

}  // namespace Game::Widgets
