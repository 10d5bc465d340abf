#pragma once

namespace Game::Widgets {

// The layout readers of the base kit's pooled trails: "BaseTrailElement" and "GoodsTrailElement",
// with "BaseParticleSystem" and "canvasParticle" (node paths; absent: the trail's own node's).
// The one-shot effects' readers are the kit's (RegisterParticleLayoutReaders). Repeatable.
void RegisterWidgetsBaseLayoutReaders();

// The particle pool's keys of the base kit's effects, each a built-in template in Resources.
inline constexpr const char* kPoolKeys[] = {"World_SmokeStealItemElement", "UI_HitUseItemElement",
                                            "UI_SmokeStealItemElement", "UI_TrailUseItemElement",
                                            "UI_GoodsTrailElement"};

}  // namespace Game::Widgets
