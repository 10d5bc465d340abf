/*
 * Drives the item queue through simulated frames of 0.01 s and checks positions, list contents and
 * icon looks at chosen moments. The fixture builds a small scene with drop, start and end points
 * and an inactive icon template. Tests push items, run the clock for part of a phase and look at
 * the state in between, so their times depend on the 0.1 s drop, the 0.2 s carry and the roll
 * speeds set there. Further tests cover the label, the outline, sprite sizes and a missing
 * template.
 */
#include "widgets/item_queue_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"

namespace Game::Widgets {
namespace {

using platform::Vector2;

// The track runs from an entry at x 600 to its head at x 0, slots 100 apart; icons drop in at
// (600, 300). Rolls at 1000 units/s, roll-forwards at 500.
class ItemQueueTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& catalogue = platform::AssetCatalogue::Main();
        // Two sizes for the size test: 80 x 60 fits the 100 x 100 image of the template, 200 x 50
        // is too wide for it.
        catalogue.Register(
            {"icon_item_1001", "sprite", "sprites/icon_item_placeholder.png", {{"region", {0, 0, 80, 60}}}});
        catalogue.Register(
            {"icon_item_1002", "sprite", "sprites/icon_item_placeholder.png", {{"region", {0, 0, 200, 50}}}});

        // Anchors and pivots are all centred, so the positions given here can be read as local
        // positions inside the root.
        auto* root = Node("Queue", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 800});
        auto* drop = Node("Drop", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 300}, {10, 10});
        auto* start = Node("Start", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 0}, {10, 10});
        auto* end = Node("End", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        queue = root->AddComponent<ItemQueueCollection>();
        queue->container = &R(root);
        queue->settings.dropRect = &R(drop);
        queue->settings.startRect = &R(start);
        queue->settings.endRect = &R(end);
        queue->settings.config = {100, 1000, 500, 90};

        auto* icon = Node("Icon", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
        auto* image = Node("Image", icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
        auto* label = Node("Times", icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 40});
        auto* element = icon->AddComponent<ItemQueueElement>();
        element->settings.image = image->AddComponent<platform::Image>();
        auto material = std::make_shared<platform::Material>();
        // Green, so an outline left at its authored colour can be told from the red of an enemy
        // item.
        material->SetColor("_OutlineColor", kAuthored);
        element->settings.image->SetMaterial(material);
        element->settings.canvasGroup = icon->AddComponent<platform::CanvasGroup>();
        element->settings.triggerTimesText = label->AddComponent<platform::Text>();
        // The template stays hidden; only the icons made from it by a push are shown.
        icon->SetActive(false);
        queue->elementPrefab = element;
        Step();
    }

    // Pushes the tests leave running end here, so no drop or roll outlives the frame loop.
    void TearDown() override {
        // A lone push needs about 0.9 s to settle: 0.3 s for drop and carry, then 600 units at
        // 1000 per second.
        Run(3.0f);
        UiFixture::TearDown();
    }

    // The added half rounds to the nearest frame count. Without it a product just under 35 would
    // be cut to 34 frames.
    void Run(float seconds) {
        platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 100 + 0.5f), 0.01);
    }

    // Each test gives its items different guids, because the queue looks entries up by them. The
    // temporary data is reset here since tests go on to set its trigger count and tags.
    static std::shared_ptr<ItemEntity> Item(int64_t guid, int32_t configId = 1001, int32_t rank = 0) {
        auto item = std::make_shared<ItemEntity>(EntityId(guid), Id(configId), EntityId::Empty, rank);
        item->ResetTemporaryData();
        return item;
    }
    // Writes straight into the passive table. The key contains the config id, so different effects
    // sit side by side and a repeated one replaces itself.
    static void AddEffect(ItemEntity& item, int32_t configId) {
        auto passive =
            std::make_shared<Passive>(PassiveType::ItemEffect, configId, "e" + std::to_string(configId));
        item.PassiveManager().passiveByTypes[PassiveType::ItemEffect][0].insert_or_assign(
            "e" + std::to_string(configId), passive);
    }
    float X(size_t i) const { return queue->elements[i]->RectTransform()->localPosition().x; }
    static float Blend(const ItemQueueElement* e) {
        return e->material()->GetFloat(ItemQueueElement::GradBlend());
    }
    static float OutlineAlpha(const ItemQueueElement* e) {
        return e->material()->GetFloat(ItemQueueElement::OutlineAlpha());
    }
    static platform::Color Outline(const ItemQueueElement* e) {
        return e->material()->GetColor(ItemQueueElement::OutlineColor());
    }
    // The size check comes first because the loop indexes both lists. A failed ASSERT leaves only
    // this helper, not the calling test.
    void ExpectMatched() const {
        ASSERT_EQ(queue->elements.size(), queue->elementQueueDatas().size());
        for (size_t i = 0; i < queue->elements.size(); ++i)
            EXPECT_EQ(queue->elementQueueDatas()[i]->element, queue->elements[i]);
    }

    static constexpr platform::Color kAuthored{0, 1, 0, 1};
    ItemQueueCollection* queue = nullptr;
};

TEST_F(ItemQueueTest, APushDropsCarriesAndRollsEachIconToTheNextSlot) {
    // The push runs up to its first wait inside this call, which is why the icon and its entry can
    // be checked before any frame has passed.
    auto first = queue->PushAsync(Item(1), {});
    ASSERT_EQ(queue->elements.size(), 1u);
    ExpectMatched();
    EXPECT_EQ(queue->elementQueueDatas()[0]->entityId, EntityId(1));
    EXPECT_TRUE(queue->elementQueue()->queue.empty());  // on the track only after its carry
    // Half of the 0.1 s drop time, so the icon still stands at the drop point.
    Run(0.05f);
    EXPECT_FLOAT_EQ(X(0), 600);
    EXPECT_FLOAT_EQ(queue->elements[0]->RectTransform()->localPosition().y, 300);  // still dropping
    EXPECT_TRUE(queue->elements[0]->gameObject().activeSelf());
    Run(0.35f);  // the 0.1 s drop and the 0.2 s carry are over
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    // Now 0.4 s in, about 0.1 s after the carry ended, so the icon is on the track and rolling.
    EXPECT_EQ(queue->elementQueue()->queue.size(), 1u);

    // The second push, 0.4 s after the first began: its carry waits its own 0.1 s.
    auto second = queue->PushAsync(Item(2), {});
    ASSERT_EQ(queue->elements.size(), 2u);
    // A new push makes a new icon and does not take over the first.
    EXPECT_NE(queue->elements[0], queue->elements[1]);
    // Just short of the 0.1 s minimum, so the carry has not begun.
    Run(0.09f);
    EXPECT_FLOAT_EQ(queue->elements[1]->RectTransform()->localPosition().y, 300);
    // 0.14 s after the second push, some 0.04 s into its carry, so y has begun to fall from 300
    // towards 0.
    Run(0.05f);
    EXPECT_LT(queue->elements[1]->RectTransform()->localPosition().y, 300);  // the carry started
    // Ample for the longest roll: 600 units to slot 0 take 0.6 s, and 500 units to slot 1 take 0.5
    // s.
    Run(2);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FLOAT_EQ(X(1), 100);
    EXPECT_TRUE(queue->elementQueueDatas()[0]->AtFirstPosition());
    EXPECT_FALSE(queue->elementQueueDatas()[1]->AtFirstPosition());
    ExpectMatched();
}

TEST_F(ItemQueueTest, APopWaitsForTheHeadToSettleThenSlidesItOut) {
    // On an empty queue it completes at once.
    auto empty = queue->PopAsync({});
    // No frame has run, so the pop must have finished inside the call itself.
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_TRUE(queue->elements.empty());

    // Used while its icon still drops: the pop ends only when it reaches slot 0.
    auto push = queue->PushAsync(Item(1), {});
    auto pop = queue->PopAsync({});
    ItemQueueElement* element = queue->elements[0];
    // Weak, so the test can later see the icon released without keeping it alive itself.
    const std::weak_ptr<platform::GameObject> icon = element->gameObject().weak_from_this();
    Run(0.6f);  // 0.3 s in, then 600 units at 1000/s: not there yet
    // About 0.3 s of rolling covers some 300 of the 600 units, so the head is still on its way and
    // must not be removed.
    EXPECT_FALSE(pop.IsCompleted());
    EXPECT_EQ(queue->elements.size(), 1u);
    // 1.0 s in total, past the 0.9 s the head needs to reach slot 0.
    Run(0.4f);
    EXPECT_TRUE(push.IsCompleted());
    EXPECT_TRUE(pop.IsCompletedSuccessfully());
    // Both lists lost the head at once; the icon slides left and fades over 0.5 s, then goes.
    EXPECT_TRUE(queue->elements.empty());
    EXPECT_TRUE(queue->elementQueueDatas().empty());
    EXPECT_TRUE(queue->elementQueue()->queue.empty());
    Run(0.2f);
    // Mid-way: out-quad moves ahead of the in-sine fade.
    const float slid = platform::AsRect(&element->settings.image->gameObject())->anchoredPosition().x / -65;
    // Roughly 0.3 s into the 0.5 s slide-out, at 60 percent: out-quad gives 1 - 0.4² = 0.84, while
    // in-sine gives about 0.41.
    const float faded = 1 - element->settings.canvasGroup->alpha();
    EXPECT_GT(slid, 0);
    EXPECT_LT(slid, 1);
    EXPECT_GT(faded, 0);
    EXPECT_GT(slid, faded);
    // Taken while the icon still exists, as the element cannot be asked for its material once it
    // has gone.
    std::weak_ptr<platform::Material> material = element->material();
    // Brings the slide-out to about 0.6 s, past its 0.5 s length.
    Run(0.4f);
    EXPECT_TRUE(icon.expired());      // destroyed and released
    EXPECT_TRUE(material.expired());  // the icon's own material went with it
}

TEST_F(ItemQueueTest, DisposingTheCombatEmptiesEverythingAndEndsAWaitingPop) {
    auto a = queue->PushAsync(Item(1), {});
    // Drop and carry take 0.3 s, so the first icon is on the track and has just begun to roll.
    Run(0.35f);
    auto b = queue->PushAsync(Item(2), {});
    auto c = queue->PushAsync(Item(3), {});  // pushes overlap here only to fill the queue
    Run(0.3f);                               // a rolls, b is carried, c drops
    auto pop = queue->PopAsync({});
    Run(0.01f);
    // The first icon has rolled for about 0.36 s of the 0.6 s it needs. The test means nothing
    // unless the pop is still waiting here.
    ASSERT_FALSE(pop.IsCompleted());
    auto dropping = queue->PushAsync(Item(9, 1002), {});  // its sprite still loading
    // Collected before the disposal, which empties `elements`.
    std::vector<platform::GameObject*> icons;
    for (auto* e : queue->elements) icons.push_back(&e->gameObject());

    queue->DisposeCombat();
    EXPECT_TRUE(queue->elements.empty());
    EXPECT_TRUE(queue->elementQueueDatas().empty());
    EXPECT_TRUE(queue->elementQueue()->queue.empty());
    for (auto* icon : icons) EXPECT_FALSE(platform::IsAlive(icon));
    Step();  // the waiting pop ends with nothing left to remove, on the next frame
    EXPECT_TRUE(pop.IsCompletedSuccessfully());

    // Lets the interrupted push resume, find its icon gone and finish.
    Run(1);
    EXPECT_TRUE(dropping.IsCompletedSuccessfully());  // a push whose icon went ends quietly
    // The queue can be used again after a disposal: with nothing ahead of it, the new icon goes
    // all the way to slot 0.
    auto next = queue->PushAsync(Item(4), {});
    Run(1.5f);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    ASSERT_EQ(queue->elements.size(), 1u);
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_TRUE(queue->elementQueueDatas()[0]->AtFirstPosition());
}

TEST_F(ItemQueueTest, TheLabelShowsTheLiveTriggerCountFromTwo) {
    auto item = Item(1);
    (void)queue->PushAsync(item, {});
    // Enough frames for the set-up to finish, so the label is already following the item's count.
    Run(0.05f);
    auto* label = queue->elements[0]->settings.triggerTimesText;
    struct Case {
        int32_t count;
        const char* text;  // null: hidden
    };
    // 1 and 2 lie on either side of the threshold, and 9999 and 12345 on either side of the short
    // form. The final 1 checks that a label already shown is hidden again.
    for (const Case& c : {Case{0, nullptr}, Case{1, nullptr}, Case{2, "x2"}, Case{9999, "x9999"},
                          Case{12345, "x12.3K"}, Case{1, nullptr}}) {
        SCOPED_TRACE(c.count);
        // No frame runs before the checks, so the label has to change within this call.
        item->temporaryData->triggerTimes->SetValue(c.count);
        EXPECT_EQ(label->gameObject().activeSelf(), c.text != nullptr);
        // A hidden label may hold any text, so only a shown one is compared.
        if (c.text) {
            EXPECT_EQ(label->text(), c.text);
        }
    }
}

TEST_F(ItemQueueTest, TheOutlineAndShadingFollowEffectsTagsAndRank) {
    struct Case {
        const char* name;
        std::vector<int32_t> effects;
        bool enemy;
        int32_t rank;
        float alpha;
        platform::Color color;
        float blend;
    };
    const platform::Color red{1, 0, 0, 1};
    // Effects 507 and 508 alone give no outline. With the enemy tag it is red, and any other
    // effect, here 12, keeps the authored green even on an enemy item. Blend depends on rank: 0
    // for rank 0, and 0.25 for ranks 1 and 2.
    const Case cases[] = {
        {"plain", {}, false, 0, 0, kAuthored, 0},
        {"only size effects", {507, 508}, false, 1, 0, kAuthored, 0.25f},
        {"size effects on an enemy item", {507, 508}, true, 0, 1, red, 0},
        {"another effect wins over the enemy tag", {507, 12}, true, 2, 1, kAuthored, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier icons stay queued through the loop, so the list size plus one gives a fresh
        // guid: 1, 2, 3, 4.
        auto item = Item(static_cast<int64_t>(queue->elements.size() + 1), 1001, c.rank);
        for (int32_t e : c.effects) AddEffect(*item, e);
        // Set before the push, because the outline is decided during set-up.
        if (c.enemy) item->temporaryData->tags = ItemEntityTag::Enemy;
        (void)queue->PushAsync(item, {});
        Run(0.05f);
        const ItemQueueElement* e = queue->elements.back();
        EXPECT_EQ(OutlineAlpha(e), c.alpha);
        // The colour matters only when the outline is visible.
        if (c.alpha > 0) {
            EXPECT_EQ(Outline(e), c.color);
        }
        EXPECT_EQ(Blend(e), c.blend);
        // Set at set-up only: a later tag leaves the outline alone.
        item->temporaryData->tags = ItemEntityTag::Enemy;
        EXPECT_EQ(OutlineAlpha(e), c.alpha);
    }
    // Every icon shades its own copy, and the draw list carries the looks to the renderer.
    EXPECT_NE(queue->elements[0]->material(), queue->elements[2]->material());
    // The template's own material must stay untouched, or later icons would start with the looks
    // of an earlier one.
    EXPECT_EQ(queue->elementPrefab->settings.image->material()->GetFloat(ItemQueueElement::OutlineAlpha()),
              0);
    Run(0.1f);
    platform::DrawList list;
    platform::UiSystem::Main().BuildDrawList(list);
    int outlined = 0;
    for (const auto& q : list.quads)
        if (q.material && q.material->outlineAlpha == 1) ++outlined;
    // Of the four cases, the two with alpha 1 must reach the draw list, one quad each.
    EXPECT_EQ(outlined, 2);
}

TEST_F(ItemQueueTest, TheSpriteTakesItsNativeSizeWithinTheLimitOnEachAxis) {
    (void)queue->PushAsync(Item(1, 1001), {});
    (void)queue->PushAsync(Item(2, 1002), {});  // 200 x 50: narrowed, its height kept
    // Covers loading and set-up, after which the image size is final.
    Run(0.1f);
    const Vector2 small = queue->elements[0]->settings.image->rectTransform().sizeDelta();
    const Vector2 wide = queue->elements[1]->settings.image->rectTransform().sizeDelta();
    EXPECT_EQ(small, (Vector2{80, 60}));
    // Each axis is capped on its own: 200 becomes 100 and 50 stays. Scaling in proportion would
    // have given 100 x 25.
    EXPECT_EQ(wide, (Vector2{100, 50}));
}

TEST_F(ItemQueueTest, WithoutATemplateAPushFailsBeforeEitherListChanges) {
    queue->elementPrefab = nullptr;
    auto push = queue->PushAsync(Item(1), {});
    // The failure happens before the first wait, so the task is faulted without a frame having
    // run. The exception is held in the task and not thrown by the call.
    ASSERT_TRUE(push.IsFaulted());
    try {
        // Rethrown only to read the message.
        std::rethrow_exception(push.Error());
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "elementPrefab is null.");
    }
    // The icon is requested before the entry is created and added, so a failure there leaves
    // neither list with a stray item.
    EXPECT_TRUE(queue->elements.empty());
    EXPECT_TRUE(queue->elementQueueDatas().empty());
}

}  // namespace
}  // namespace Game::Widgets
