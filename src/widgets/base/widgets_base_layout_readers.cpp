#include "widgets/base/widgets_base_layout_readers.h"

#include "kit/particles/attachment_particle.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "widgets/base/base_trail_element.h"

namespace Game::Widgets {
namespace {

template <class T>
void ReadTrail(const platform::ComponentEntry& e) {
    auto* trail = e.node.AddComponent<T>();
    trail->settings.BaseParticleSystem = e.node.GetComponent<platform::ParticleSystem>();
    trail->settings.canvasParticle = e.node.GetComponent<platform::UIParticle>();
    e.Reference("BaseParticleSystem", [trail, e](platform::GameObject* n) {
        trail->settings.BaseParticleSystem = n->GetComponent<platform::ParticleSystem>();
        if (!trail->settings.BaseParticleSystem) e.Fail("no ParticleSystem at BaseParticleSystem");
    });
    e.Reference("canvasParticle", [trail, e](platform::GameObject* n) {
        trail->settings.canvasParticle = n->GetComponent<platform::UIParticle>();
        if (!trail->settings.canvasParticle) e.Fail("no UIParticle at canvasParticle");
    });
}

}  // namespace

void RegisterWidgetsBaseLayoutReaders() {
    RegisterParticleLayoutReaders();
    platform::LayoutLoader::RegisterReader("BaseTrailElement", ReadTrail<BaseTrailElement>);
    platform::LayoutLoader::RegisterReader("GoodsTrailElement", ReadTrail<GoodsTrailElement>);
}

}  // namespace Game::Widgets
