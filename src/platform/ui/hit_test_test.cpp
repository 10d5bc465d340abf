/*
 * Checks which object a screen point hits, and where presses, clicks and drags end up as a result.
 * The cases build small trees with Node, then either ask the raycaster directly through Top or
 * play events on a ScriptedPointer. What a pointer event did is read after a Step, which runs the
 * frame that handles it. The last case uses no pointer: it drives a button and a toggle group by
 * direct calls and compares a log of their events in order.
 */
#include "platform/ui/canvas_group.h"
#include "platform/ui/cutout_mask.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

class HitTest : public testing::UiFixture {
protected:
    // Anchors and pivot are all zero, so `pos` is the corner with the lowest coordinates: {50, 50}
    // with size {100, 100} covers 50 to 150 on both axes. The listener keeps the bare `clicks`
    // pointer, so the counter must outlive any press of the button.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, int* clicks) {
        GameObject* o = Node(name, parent, {0, 0}, {0, 0}, {0, 0}, pos, size);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // RaycastAll lists the front-most hit first; null here means that nothing was hit at all.
    GameObject* Top(Vector2 p) {
        auto hits = UiSystem::Main().RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
    ScriptedPointer pointer;
};

TEST_F(HitTest, LaterSiblingsAreHitFirstAndGroupsCanPassHitsThrough) {
    int backClicks = 0, frontClicks = 0;
    Button* back = MakeButton("Back", nullptr, {0, 0}, {200, 200}, &backClicks);
    Button* front = MakeButton("Front", nullptr, {50, 50}, {100, 100}, &frontClicks);
    EXPECT_EQ(Top({100, 100}), &front->gameObject());
    // The covered button is still in the result, behind the front one.
    EXPECT_EQ(UiSystem::Main().RaycastAll({100, 100}).size(), 2u);
    // Inside Back's 0 to 200 but outside Front's 50 to 150.
    EXPECT_EQ(Top({10, 10}), &back->gameObject());
    EXPECT_EQ(Top({500, 500}), nullptr);

    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    // Front has left the hits, so the same point now finds what lies beneath it.
    EXPECT_EQ(Top({100, 100}), &back->gameObject());

    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);  // disabled, but still blocks
    pointer.Click({100, 100});
    Step();
    EXPECT_EQ(frontClicks, 0);
    // Back stays at zero too: the disabled button absorbs the click rather than letting it fall
    // through.
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(front->IsInteractable());

    group->SetInteractable(true);
    pointer.Click({100, 100});
    Step();
    // One, not two: the click made while the group was disabled is not delivered late.
    EXPECT_EQ(frontClicks, 1);
}

// The hovered objects may go with their scene between two events; the next move forgets them.
TEST_F(HitTest, AMoveAfterTheHoveredObjectsWereFreedLeavesThemAlone) {
    int clicks = 0;
    GameObject* panel = Node("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    MakeButton("Inside", panel, {100, 100}, {100, 100}, &clicks);
    // Leaves the pointer hovering over Inside, which spans 100 to 200, when its panel is
    // destroyed.
    pointer.MoveTo({150, 150});
    Step();
    GameObject::Destroy(panel);
    // These frames pass without a pointer event, so the move below is the first to meet the stale
    // hover state.
    Step(2);
    int otherClicks = 0;
    MakeButton("Other", nullptr, {600, 600}, {100, 100}, &otherClicks);
    pointer.MoveTo({650, 650});
    pointer.Click({650, 650});
    Step();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(HitTest, MasksClipHitsAndNestedMasksIntersect) {
    // Covers 100 to 300 on both axes.
    GameObject* viewport = Node("Viewport", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    viewport->AddComponent<RectMask>();
    GameObject* inner = Node("Inner", viewport, {0, 0}, {0, 0}, {0, 0}, {100, 0}, {300, 300});
    // Inner starts at x = 100 + 100 = 200 and ends at 500. The inset moves the left edge of its
    // mask to 250, so with the viewport's limit of 300 only x from 250 to 300 stays open.
    inner->AddComponent<RectMask>()->SetLeft(50);
    // Starts at x = 200 - 200 = 0 and ends at 600, so the item lies under every x probed below and
    // only the masks decide.
    GameObject* item = Node("Item", inner, {0, 0}, {0, 0}, {0, 0}, {-200, 0}, {600, 600});
    item->AddComponent<Image>();
    EXPECT_EQ(Top({260, 150}), item);
    EXPECT_EQ(Top({240, 150}), nullptr);  // left of the inner mask's inset
    EXPECT_EQ(Top({320, 150}), nullptr);  // outside the outer mask
    viewport->GetComponent<RectMask>()->SetEnabled(false);
    // With the outer mask off, the inner one alone allows x from 250 to 500.
    EXPECT_EQ(Top({320, 150}), item);
}

TEST_F(HitTest, CutoutLetsTapsThroughItsHoleOnly) {
    int clicks = 0;
    Button* target = MakeButton("Target", nullptr, {100, 100}, {100, 100}, &clicks);
    // Stretched anchors with no extra size make it fill the screen. It is created after Target and
    // so lies in front of it.
    GameObject* dim = Node("Dim", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* cut = dim->AddComponent<CutoutMask>();
    cut->SetColor({0, 0, 0, 0.7f});
    // Spans 120 to 180, inside Target's 100 to 200. The point 150 goes through the hole, while 105
    // is over Target but outside the hole and lands on the dim.
    GameObject* hole = Node("Hole", dim, {0, 0}, {0, 0}, {0, 0}, {120, 120}, {60, 60});
    cut->SetHole(&R(hole));
    EXPECT_EQ(Top({150, 150}), &target->gameObject());
    EXPECT_EQ(Top({105, 105}), dim);
    DrawList list;
    UiSystem::Main().BuildDrawList(list);
    EXPECT_EQ(list.quads.size(), 5u);  // the target, and the dim as four quads
}

TEST_F(HitTest, PointerRoutingDownUpClickAndADragTakenByTheParent) {
    // Sits on the list and not on the button, so it counts drags that started on the child and
    // were routed up to its parent.
    struct Dragger : Component, IDragHandler, IBeginDragHandler, IEndDragHandler {
        int begins = 0, drags = 0, ends = 0;
        void OnBeginDrag(PointerEventData&) override { ++begins; }
        void OnDrag(PointerEventData&) override { ++drags; }
        void OnEndDrag(PointerEventData&) override { ++ends; }
    };
    GameObject* list = Node("List", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    list->AddComponent<Image>();
    auto* dragger = list->AddComponent<Dragger>();
    int clicks = 0, downs = 0, ups = 0;
    Button* b = MakeButton("Item", list, {0, 0}, {100, 100}, &clicks);
    b->onPointerDown.AddListener([&](PointerEventData&) { ++downs; });
    b->onPointerUp.AddListener([&](PointerEventData&) { ++ups; });

    pointer.Down({50, 50});
    Step();
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(b->isPointerDown());
    pointer.MoveTo({55, 50});  // below the 10 px threshold
    Step();
    EXPECT_EQ(dragger->begins, 0);
    // The pointer travelled 5 px in all, so the release still counts as a click.
    pointer.Up({55, 50});
    Step();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);

    // Travels 40 px, well past the threshold, yet ends at y = 90, still within the button's 0 to
    // 100. The missing click is therefore due to the drag and not to leaving the button.
    pointer.Drag({50, 50}, {50, 90}, 4);
    Step();
    EXPECT_EQ(dragger->begins, 1);
    EXPECT_GE(dragger->drags, 1);
    EXPECT_EQ(dragger->ends, 1);
    EXPECT_EQ(clicks, 1);  // the drag cancelled the click
    // The pressed button still hears the release, although the list took the drag.
    EXPECT_EQ(ups, 2);

    // Beyond the list's 400 x 400, so there is nothing under the pointer.
    pointer.Click({900, 900});
    Step();
    EXPECT_FALSE(UiSystem::Main().events().IsPointerOverGameObject());
}

TEST_F(HitTest, ButtonListenersRebindIdempotentlyAndToggleGroupsKeepOneOn) {
    GameObject* o = Node("B", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto* b = o->AddComponent<Button>();
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        // The first round removes a listener that was never added, which has to be harmless.
        b->onClick.RemoveListener(this);
        b->onClick.AddListener(this, [&] { ++n; });
    }
    b->Press();
    EXPECT_EQ(n, 1);

    auto* group = o->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        toggles[i] =
            Node("T" + std::to_string(i), o, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1})->AddComponent<Toggle>();
        toggles[i]->SetGroup(group);
        toggles[i]->onValueChanged.AddListener(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "on" : "off")); });
    }
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    // The group switches the old member off before the new one reports, hence "0off" ahead of
    // "1on".
    EXPECT_EQ(log, (std::vector<std::string>{"0on", "0off", "1on"}));
    toggles[1]->SetIsOn(false);  // no switch-off allowed: stays on, and says so
    EXPECT_TRUE(toggles[1]->isOn());
    log.clear();
    // Unlike SetIsOn, a forced set with its second argument true reports even when the value stays
    // the same.
    toggles[1]->ForceSet(true, true);
    EXPECT_EQ(log, (std::vector<std::string>{"1on"}));
    log.clear();
    toggles[1]->ForceSet(true, false);
    EXPECT_TRUE(log.empty());

    // Each value change is followed by the toggle itself; a silent forced set still switches the
    // other members off through their own setter, with their events.
    for (int i = 0; i < 2; ++i)
        toggles[i]->onToggleChanged.AddListener([&log, i, &toggles](Toggle& t) {
            // The event must pass the toggle that changed, not another member of the group.
            EXPECT_EQ(&t, toggles[i]);
            log.push_back(std::to_string(i) + "toggle");
        });
    toggles[0]->ForceSet(true, false);
    // Nothing from toggle 0, whose own set was silent; toggle 1 reports both events, value first.
    EXPECT_EQ(log, (std::vector<std::string>{"1off", "1toggle"}));
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    log.clear();
    toggles[0]->ForceSet(true, true);  // already on: both events, nothing else
    EXPECT_EQ(log, (std::vector<std::string>{"0on", "0toggle"}));
    log.clear();
    toggles[0]->SetIsOnWithoutNotify(false);  // a silent plain set stays silent
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace platform
