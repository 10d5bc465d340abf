/*
 * Checks that instantiating a GameObject carries an Image's or a Text's configuration over to the
 * new component. Each test configures a source node, instantiates it below canvasObject and reads
 * the copy back through its getters. The image test then tries CopyTypeFrom, which works between
 * two existing images and leaves the sprite alone.
 */
#include "platform/ui/image.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

class ComponentCopyTest : public testing::UiFixture {};

// Every setting moved off its default, so a copy that drops one shows it.
TEST_F(ComponentCopyTest, InstantiatedImageKeepsEverySetting) {
    GameObject* source = Node("Icon", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "icon";
    auto* image = source->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    image->SetRaycastTarget(false);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillAmount(0.3f);
    image->SetFillFromEnd(true);
    image->SetRadialOrigin(RadialOrigin::Left);
    image->SetFillClockwise(false);
    image->SetPixelsPerUnitMultiplier(2.5f);
    image->SetPreserveAspect(true);
    image->SetEnabled(false);

    auto* copy = GameObject::Instantiate(source, canvasObject)->GetComponent<Image>();
    // An ASSERT rather than an EXPECT, because the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    // Were the lookup to return the source itself, the checks below would compare it with itself
    // and pass whatever cloning did.
    ASSERT_NE(copy, image);
    // Shared pointers compare by address, so the copy must refer to the same Sprite; an equal
    // duplicate fails.
    EXPECT_EQ(copy->sprite(), sprite);
    EXPECT_EQ(copy->color(), image->color());
    EXPECT_FALSE(copy->raycastTarget());
    EXPECT_EQ(copy->type(), ImageType::Filled);
    EXPECT_EQ(copy->fillMethod(), FillMethod::Radial360);
    EXPECT_FLOAT_EQ(copy->fillAmount(), 0.3f);
    // What SetFillFromEnd(true) stored reads back through fillOrigin().
    EXPECT_TRUE(copy->fillOrigin());
    EXPECT_EQ(copy->radialOrigin(), RadialOrigin::Left);
    EXPECT_FALSE(copy->fillClockwise());
    EXPECT_FLOAT_EQ(copy->pixelsPerUnitMultiplier(), 2.5f);
    EXPECT_TRUE(copy->preserveAspect());
    EXPECT_FALSE(copy->enabled());

    // Copying the type from another image takes every setting but the sprite.
    auto* other =
        Node("Other", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>();
    // The target starts with no sprite, so the null check after this call shows that the source's
    // sprite stayed behind.
    other->CopyTypeFrom(*image);
    EXPECT_EQ(other->sprite(), nullptr);
    EXPECT_EQ(other->fillMethod(), FillMethod::Radial360);
    EXPECT_TRUE(other->preserveAspect());
}

TEST_F(ComponentCopyTest, InstantiatedTextKeepsEverySetting) {
    GameObject* source = Node("Label", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto* text = source->AddComponent<Text>();
    // The copy's getter is expected to give the tags back as written, not a stripped string.
    text->SetText("Claw <b>run</b>");
    text->SetFont("DejaVuSans-Bold");
    text->SetFontSize(64);
    text->SetColor({1, 0, 0, 0.5f});
    text->SetAlignment(TextAnchor::LowerRight);
    text->SetWordWrap(false);
    text->SetOverflow(TextOverflow::Truncate);
    text->SetRichText(false);
    text->SetLineSpacing(1.5f);
    text->SetParseEscapes(true);
    // Four different values, in the order left, top, right, bottom, so two margins swapped in the
    // copy would fail.
    text->SetMargins(1, 2, 3, 4);
    text->SetMaxVisibleCharacters(5);

    auto* copy = GameObject::Instantiate(source, canvasObject)->GetComponent<Text>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Claw <b>run</b>");
    EXPECT_EQ(copy->font(), "DejaVuSans-Bold");
    EXPECT_FLOAT_EQ(copy->fontSize(), 64);
    EXPECT_EQ(copy->color(), text->color());
    EXPECT_EQ(copy->alignment(), TextAnchor::LowerRight);
    EXPECT_FALSE(copy->wordWrap());
    EXPECT_EQ(copy->overflow(), TextOverflow::Truncate);
    EXPECT_FALSE(copy->richText());
    EXPECT_FLOAT_EQ(copy->lineSpacing(), 1.5f);
    EXPECT_TRUE(copy->parseEscapes());
    EXPECT_FLOAT_EQ(copy->marginLeft(), 1);
    EXPECT_FLOAT_EQ(copy->marginTop(), 2);
    EXPECT_FLOAT_EQ(copy->marginRight(), 3);
    EXPECT_FLOAT_EQ(copy->marginBottom(), 4);
    EXPECT_EQ(copy->maxVisibleCharacters(), 5);
    // The copy lays out on its own, from the same settings.
    EXPECT_EQ(copy->Runs().size(), text->Runs().size());
}

}  // namespace
}  // namespace platform
