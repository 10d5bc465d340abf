/*
 * Checks that property ids are stable and that sprite renderers share a material by pointer while
 * each holds its property block by value.
 */
#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material.h"
#include "platform/scene/sprite_renderer.h"

namespace platform {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    // The scene manager is a service of the main loop, so resetting the loop around each test
    // keeps scene objects from carrying over into the next.
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
};

TEST_F(MaterialTest, PropertyIdsAreOnePerNameAndStable) {
    const int32_t outline = Material::PropertyToId("_OutlineColor");
    EXPECT_EQ(Material::PropertyToId("_OutlineColor"), outline);
    EXPECT_NE(Material::PropertyToId("_OutlineAlpha"), outline);
    // Slot 0 of the name table is a placeholder, which is why real ids start at 1 and id 0 reads
    // back as an empty name.
    EXPECT_GT(outline, 0);
    EXPECT_EQ(Material::PropertyName(outline), "_OutlineColor");
    EXPECT_EQ(Material::PropertyName(0), "");
}

// Two item views share one material; each keeps its own block, set and read back whole, and an
// instantiated copy shares the material but starts without the block.
TEST_F(MaterialTest, RenderersShareTheMaterialAndKeepTheirOwnBlocks) {
    const int32_t color = Material::PropertyToId("_OutlineColor");
    const int32_t alpha = Material::PropertyToId("_OutlineAlpha");
    const int32_t blend = Material::PropertyToId("_GradBlend");
    const int32_t tex = Material::PropertyToId("_MainTex");
    auto material = std::make_shared<Material>("Items/Outline");
    material->SetColor(color, {0, 1, 0, 1});
    material->SetFloat(blend, 0);

    auto* a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(material);
    b->SetSharedMaterial(material);
    EXPECT_EQ(b->sharedMaterial()->GetColor(color), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(a->HasPropertyBlock());

    MaterialPropertyBlock block;
    block.SetTexture(tex, "items/sword");
    block.SetFloat(blend, 0.25f);
    block.SetColor(color, {1, 0, 0, 1});
    block.SetFloat(alpha, 1);
    a->SetPropertyBlock(block);
    block.Clear();  // the renderer holds its own copy
    MaterialPropertyBlock read;
    a->GetPropertyBlock(read);
    // Texture, blend, colour and alpha make four entries, and they outlive the Clear on the block
    // they came from.
    EXPECT_EQ(read.size(), 4u);
    EXPECT_EQ(read.GetTexture(tex), "items/sword");
    EXPECT_FLOAT_EQ(read.GetFloat(blend), 0.25f);
    EXPECT_EQ(read.GetColor(color), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(read.FindColor(alpha));  // a float, not a colour
    b->GetPropertyBlock(read);
    // The target still held the four values read from the first renderer, so an empty result shows
    // that reading a block overwrites the target instead of merging into it.
    EXPECT_TRUE(read.isEmpty());

    // A new block replaces the whole previous one.
    MaterialPropertyBlock hidden;
    hidden.SetFloat(alpha, 0);
    a->SetPropertyBlock(hidden);
    a->GetPropertyBlock(read);
    // Equality compares the whole value maps, so a colour, texture or blend left over from the
    // earlier block would fail here.
    EXPECT_EQ(read, hidden);
    EXPECT_FALSE(read.HasProperty(color));

    GameObject* copy = GameObject::Instantiate(&a->gameObject());
    auto* c = copy->GetComponent<SpriteRenderer>();
    // This compares pointers: the copy must refer to the very same Material, not to one with equal
    // values.
    EXPECT_EQ(c->sharedMaterial(), material);
    EXPECT_FALSE(c->HasPropertyBlock());
}

}  // namespace
}  // namespace platform
