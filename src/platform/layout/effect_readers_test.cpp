/*
 * Feeds small JSON layouts to LayoutLoader::Build and checks the components that come out. One
 * test reads authored props of several component types, one takes particle settings from the
 * catalogue, and one goes through bad entries and looks at the error text. The fixture points the
 * catalogue at the project's asset folder, so the hero skeleton is loaded from there, while the
 * particle assets are registered inside the tests. No frame is run: what is checked has to be in
 * place when Build returns.
 */
#include "platform/layout/effect_readers.h"

#include <string>

#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/particle_attractor.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

// The base SetUp runs first, so the asset root set afterwards is the one in force during the
// tests.
class EffectReadersTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    }
};

// A single layout holds all the components, so it also shows that references between nodes resolve
// within one Build. Expected values are the authored ones, or the defaults where a prop is left
// out.
TEST_F(EffectReadersTest, LayoutsAuthorEffectsSkeletonsSlidersAndLists) {
    GameObject* root = LayoutLoader::Build(R"({"name": "Screen", "rect": {"size": [1000, 1000]}, "children": [
        {"name": "Smoke", "components": [
            {"type": "ParticleSystem", "props": {"looping": false, "duration": 2, "rate": 5, "seed": 9}},
            {"type": "UIParticle", "props": {"color": "#FFFFFF80"}}]},
        {"name": "Goal", "components": [{"type": "ParticleAttractor", "props": {"strength": 12}}]},
        {"name": "Hero", "components": [{"type": "SkeletonGraphic", "props": {
            "skeleton": "hero_mage_SkeletonData", "skin": "default", "animation": "Attack", "loop": false}}]},
        {"name": "Volume", "rect": {"size": [400, 40]}, "components": [
            {"type": "Image"},
            {"type": "Slider", "props": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4.4,
                                         "fill": "Volume/Fill", "handle": "Volume/Handle"}}],
         "children": [{"name": "Fill"}, {"name": "Handle"}]},
        {"name": "List", "rect": {"size": [300, 300]}, "components": [
            {"type": "ScrollRect", "props": {"horizontal": false, "content": "List/Content"}},
            {"type": "VirtualList", "props": {"scrollRect": "List", "spacing": 6, "paddingTop": 3}}],
         "children": [{"name": "Content"}]}]})",
                                           canvasObject, "effects.json");
    auto* smoke = FindByPath(root, "Smoke")->GetComponent<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smoke->settings().looping);
    // The layout names differ from the fields: "rate" fills rateOverTime, and "seed" fills
    // randomSeed.
    EXPECT_FLOAT_EQ(smoke->settings().rateOverTime, 5);
    EXPECT_EQ(smoke->settings().randomSeed, 9u);
    EXPECT_FLOAT_EQ(smoke->settings().startLifetime, 5);  // the C++ default
    // The last two digits of #FFFFFF80 are the alpha: 0x80 is 128, so 128/255 or about 0.5.
    EXPECT_FLOAT_EQ(FindByPath(root, "Smoke")->GetComponent<UIParticle>()->color().a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(FindByPath(root, "Goal")->GetComponent<ParticleAttractor>()->strength(), 12);

    auto* hero = FindByPath(root, "Hero")->GetComponent<SkeletonGraphic>();
    // The state must exist before GetCurrent is called on it, hence ASSERT and not EXPECT.
    ASSERT_NE(hero->animationState(), nullptr);
    // Track 0 is the one ApplySkeleton starts the authored animation on.
    EXPECT_EQ(hero->animationState()->GetCurrent(0)->name(), "Attack");
    EXPECT_TRUE(hero->FindBone("INTENT_POSITION").has_value());

    auto* slider = FindByPath(root, "Volume")->GetComponent<Slider>();
    // wholeNumbers rounds the authored 4.4 to 4.
    EXPECT_FLOAT_EQ(slider->value(), 4);
    EXPECT_EQ(slider->fillRect(), AsRect(FindByPath(root, "Volume/Fill")));
    // 4 in the range 0 to 10 is 0.4 of the way, and the fill ends at that share of its parent's
    // width.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.4f);

    auto* list = FindByPath(root, "List")->GetComponent<VirtualList>();
    // "List" is the path of the node that carries both components, so the list is tied to the
    // ScrollRect beside it.
    EXPECT_EQ(list->settings().scrollRect, FindByPath(root, "List")->GetComponent<ScrollRect>());
    EXPECT_FLOAT_EQ(list->settings().spacing, 6);
    EXPECT_FLOAT_EQ(list->settings().paddingTop, 3);
}

// The layout gives nothing but the address, so the burst and the sprite can come only from the
// registered data.
TEST_F(EffectReadersTest, ACataloguedParticleSystemLoadsByAddress) {
    AssetCatalogue::Main().Register({"fx_sparks", "particle", "",
                                     nlohmann::json::parse(R"({"rate": 0, "bursts": [{"time": 0, "count": 7}],
                                                              "sprites": ["skeleton_placeholder"]})")});
    GameObject* root = LayoutLoader::Build(
        R"({"name": "Fx", "components": [{"type": "ParticleSystem", "props": {"data": "fx_sparks"}}]})",
        canvasObject, "fx.json");
    auto* p = root->GetComponent<ParticleSystem>();
    ASSERT_EQ(p->settings().bursts.size(), 1u);
    EXPECT_EQ(p->settings().bursts[0].count, 7);
    // The sprite name in the settings has been resolved to a loaded sprite too, not just stored as
    // text.
    ASSERT_EQ(p->spriteCount(), 1u);
    EXPECT_EQ(p->GetSprite(0)->texture, "skeleton_placeholder");
}

// Each row pairs a component with a piece of text its error must contain: the field, the address
// or the animation name.
TEST_F(EffectReadersTest, BadEffectDataFailsTheLoadNamingTheLayoutAndTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "ParticleSystem", "props": {"rate": -2}})", "\"rate\""},
        {R"({"type": "ParticleSystem", "props": {"startLifetime": 0}})", "\"startLifetime\""},
        {R"({"type": "ParticleSystem", "props": {"data": "fx_bad_rate"}})", "fx_bad_rate: field \"rate\""},
        {R"({"type": "ParticleSystem", "props": {"sprites": ["no_such_sprite"]}})", "no_such_sprite"},
        {R"({"type": "SkeletonGraphic", "props": {"skeleton": "nobody_SkeletonData"}})",
         "nobody_SkeletonData"},
        {R"({"type": "SkeletonGraphic", "props": {"skeleton": "hero_mage_SkeletonData", "animation": "Fly"}})",
         "Fly"},
    };
    // Registered before the loop because the third row loads it. The call stands outside the try,
    // so the bad rate has to be refused when the layout asks for the asset, not here.
    AssetCatalogue::Main().Register(
        {"fx_bad_rate", "particle", "", nlohmann::json::parse(R"({"rate": -1})")});
    for (auto [component, needle] : cases) {
        const std::string layout =
            std::string(R"({"name": "Root", "children": [{"name": "Fx", "components": [)") + component +
            "]}]}";
        try {
            LayoutLoader::Build(layout, canvasObject, "fx.json");
            // Reached only when Build accepts the bad component, and the message then shows which
            // one.
            ADD_FAILURE() << component;
        } catch (const Exception& e) {
            // Both parts are needed to find the mistake: for the rate of -2 the text must hold
            // fx.json and "rate" in its quotes.
            const std::string what = e.what();
            EXPECT_NE(what.find("fx.json"), std::string::npos) << what;
            EXPECT_NE(what.find(needle), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace platform
