/*
 * Gives each renderer, copies included, a rising creation number that settles draw ties, and keeps
 * it registered with the world sprites from enable to disable.
 */
#include "platform/scene/sprite_renderer.h"

#include <atomic>

#include "platform/scene/world_sprites.h"

namespace platform {

namespace {
std::atomic<uint64_t> g_created{0};
}

SpriteRenderer::SpriteRenderer() : creation_(g_created++) {}

std::shared_ptr<Component> SpriteRenderer::Clone() const {
    auto c = std::make_shared<SpriteRenderer>();
    c->settings_ = settings_;
    return c;
}

void SpriteRenderer::OnEnable() {
    WorldSprites::Main().Register(this);
}

void SpriteRenderer::OnDisable() {
    WorldSprites::Main().Unregister(this);
}

}  // namespace platform
