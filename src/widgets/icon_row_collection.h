/*
 * Fills one recycled row with icons from a slice of the grid's list and animates them in.
 * SetupAsync picks the static or the dynamic path; both switch off the slots past the end of the
 * list and gather a SetupElementAsync task for each of the others, which puts the icon in its
 * transparent start pose, sets it up and has ShowElement reveal it. isShowing_ is shared with
 * RefreshCellView: a set-up clears it, and while it is clear a refresh ends the entrance at once.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/result.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/task.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"

namespace Game::Widgets {

// One row of a scrolling icon grid: the grid's whole list, where this row starts, and how the
// row lays its icons out. Static rows use icons placed beforehand; dynamic rows make their icons
// and centre them.
template <class TElementState>
struct IconRowState : IUICollectionState<TElementState> {
    // Must not be null, as operator== and both set-up paths dereference it; Make turns a null list
    // into an empty one.
    std::shared_ptr<const std::vector<TElementState>> items = std::make_shared<std::vector<TElementState>>();
    // Feeds the entrance delay only; the icons are found through startIndex, so slot i shows
    // items[startIndex + i].
    int32_t cellIndex = 0;
    int32_t startIndex = 0;
    int32_t cellPerRow = 4;
    float elementScale = 1;
    float elementSpacing = 24;
    bool isShowMotion = false;
    bool isSetupDynamicElement = false;

    const std::vector<TElementState>* Items() const override { return items.get(); }

    static IconRowState Static(std::shared_ptr<const std::vector<TElementState>> items, int32_t cellIndex,
                               int32_t startIndex, bool isShowMotion) {
        // The 4, 1 and 24 repeat the field defaults. The static path does not read them, and fixed
        // values keep them from making two static states unequal.
        return Make(std::move(items), cellIndex, startIndex, 4, 1, 24, isShowMotion, false);
    }
    static IconRowState Dynamic(std::shared_ptr<const std::vector<TElementState>> items, int32_t cellIndex,
                                int32_t startIndex, int32_t cellPerRow, float cellScale, float elementSpacing,
                                bool isShowMotion) {
        return Make(std::move(items), cellIndex, startIndex, cellPerRow, cellScale, elementSpacing,
                    isShowMotion, true);
    }
    static IconRowState Make(std::shared_ptr<const std::vector<TElementState>> items, int32_t cellIndex,
                             int32_t startIndex, int32_t cellPerRow, float elementScale, float elementSpacing,
                             bool isShowMotion, bool isSetupDynamicElement) {
        IconRowState s;
        s.items = items ? std::move(items) : std::make_shared<std::vector<TElementState>>();
        s.cellIndex = cellIndex;
        s.startIndex = startIndex;
        s.cellPerRow = cellPerRow;
        s.elementScale = elementScale;
        s.elementSpacing = elementSpacing;
        s.isShowMotion = isShowMotion;
        s.isSetupDynamicElement = isSetupDynamicElement;
        return s;
    }
    friend bool operator==(const IconRowState& a, const IconRowState& b) {
        return *a.items == *b.items && a.isSetupDynamicElement == b.isSetupDynamicElement &&
               a.cellIndex == b.cellIndex && a.startIndex == b.startIndex && a.cellPerRow == b.cellPerRow &&
               a.isShowMotion == b.isShowMotion && a.elementScale == b.elementScale &&
               a.elementSpacing == b.elementSpacing;
    }
};

// Where the entrance starts relative to the icon's own set-up, and whether the row centres its
// icons' anchors when it starts: the item and curse rows show an icon once it is set up, the
// perk row starts the motion first.
struct IconRowTraits {
    // When true, the entrance runs while the icon is still being set up; otherwise its delay
    // begins after the set-up.
    bool motionBeforeSetup = false;
    bool centreElementAnchors = false;
};

// The row cell of an icon grid (items, perks, curses): sets its icons up from the grid's list
// and plays their staggered entrance, which the grid cuts short when the player scrolls.
template <class TElementState, class TElement>
class IconRowCollection : public UICollection<TElementState, TElement, IconRowState<TElementState>> {
    using Base = UICollection<TElementState, TElement, IconRowState<TElementState>>;

public:
    using State = IconRowState<TElementState>;
    // Icons start 185 units below their place and rise while fading in. Both tweens share one
    // delay, so the fade ends 0.1 s before the rise.
    static constexpr float kEntranceY = -185;
    static constexpr float kStagger = 0.05f;
    static constexpr float kFadeDuration = 0.4f;
    static constexpr float kRiseDuration = 0.5f;

    virtual IconRowTraits Traits() const { return {}; }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken cancellationToken) {
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {cancellationToken, this->GetDestroyCancellationToken()});
        const bool centre = Traits().centreElementAnchors;
        for (TElement* element : this->elements) {
            if (!platform::IsAlive(element)) continue;
            if (centre) CentreAnchors(*element);
            // Not awaited: the method can return Ok while elements are still initializing, and a
            // failure goes to the log, not to the caller.
            platform::LogFailures(IgnoreResult(element->InitializeAsync(linked.Token()))).Forget();
        }
        co_return Quendar::Core::Result<>::Ok();
    }

    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override {
        state_ = state;
        // A recycled row may still be marked as showing from its last use; without the reset
        // RefreshCellView would skip the new entrance.
        isShowing_ = false;
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {cancellationToken, this->GetDestroyCancellationToken()});
        if (state.isSetupDynamicElement)
            co_await SetupDynamic(std::move(state), linked.Token());
        else
            co_await SetupStatic(std::move(state), linked.Token());
    }

    // The scrolling list refreshes an active row: one still entering jumps to its end pose.
    void RefreshCellView() override {
        if (isShowing_) return;
        isShowing_ = true;
        for (TElement* element : this->elements) {
            if (!platform::IsAlive(element)) continue;
            if (auto* content = element->RectContent()) {
                // The tween has to go first, or its next update would overwrite the end pose.
                platform::Tweens::Kill(content);
                content->SetAnchoredPosition({0, 0});
            }
            if (auto* group = element->AlphaContent()) {
                platform::Tweens::Kill(group);
                group->SetAlpha(1);
            }
        }
    }

    const State& CurrentState() const noexcept { return state_; }
    bool IsShowing() const noexcept { return isShowing_; }

protected:
    platform::Task<> SetupStatic(State state, platform::CancellationToken token) {
        std::vector<platform::Task<>> tasks;
        const auto& items = *state.items;
        for (size_t i = 0; i < this->elements.size(); ++i) {
            // With 10 items, a row starting at 8 and 4 placed icons, slots 0 and 1 show items 8
            // and 9. Slots 2 and 3 are switched off, which also hides what an earlier use of the
            // row left in them.
            const size_t index = static_cast<size_t>(state.startIndex) + i;
            if (index < items.size())
                tasks.push_back(SetupElementAsync(state, i, index, token));
            else if (platform::IsAlive(this->elements[i]))
                this->elements[i]->gameObject().SetActive(false);
        }
        co_await platform::WhenAll(std::move(tasks));
    }

    platform::Task<> SetupDynamic(State state, platform::CancellationToken token) {
        const size_t n = state.cellPerRow > 0 ? static_cast<size_t>(state.cellPerRow) : 0;
        // Icons are made once and reused by later set-ups of the row. The loop relies on
        // GetElementAtIndex growing elements when asked for the index just past the end. Each new
        // icon is initialized before the row is laid out.
        while (this->elements.size() < n) {
            TElement* made = this->GetElementAtIndex(static_cast<int32_t>(this->elements.size()));
            CentreAnchors(*made);
            (void)co_await made->InitializeAsync(token);
        }
        const float w =
            this->elementPrefab ? platform::AsRect(&this->elementPrefab->gameObject())->rect().width : 0;
        const float s = state.elementSpacing;
        // Centres n icons on x = 0. With n = 4, w = 176 and s = 24, x0 is 12 + 88 - 400 = -300,
        // and a step of 200 gives -300, -100, 100 and 300. n counts a full row, so a shorter last
        // row stays lined up with the rows above. w is the prefab's unscaled width: elementScale
        // changes the icon but not the step.
        const float x0 = s / 2 + w / 2 - static_cast<float>(n) * (w + s) / 2;
        std::vector<platform::Task<>> tasks;
        const auto& items = *state.items;
        for (size_t i = 0; i < this->elements.size(); ++i) {
            TElement* element = this->elements[i];
            const size_t index = static_cast<size_t>(state.startIndex) + i;
            // A row set up earlier with a larger cellPerRow can hold more than n icons; the
            // surplus is switched off.
            if (index < items.size() && i < n) {
                auto* rect = platform::AsRect(&element->gameObject());
                rect->SetAnchoredPosition({x0 + static_cast<float>(i) * (w + s), 0});
                rect->SetLocalScale({state.elementScale, state.elementScale, state.elementScale});
                tasks.push_back(SetupElementAsync(state, i, index, token));
            } else if (platform::IsAlive(element)) {
                element->gameObject().SetActive(false);
            }
        }
        co_await platform::WhenAll(std::move(tasks));
    }

    // The callers have checked that index is inside the list. The state is taken by value, so the
    // list stays alive while the element's set-up is awaited.
    platform::Task<> SetupElementAsync(State state, size_t i, size_t index,
                                       platform::CancellationToken token) {
        TElement* element = this->elements[i];
        element->gameObject().SetActive(true);
        platform::CanvasGroup* group = element->AlphaContent();
        platform::RectTransform* content = element->RectContent();
        if (group) {
            // A recycled icon can still carry tweens from its previous entrance, which would move
            // it out of the start pose.
            platform::Tweens::Kill(group);
            group->SetAlpha(0);
        }
        if (content) {
            platform::Tweens::Kill(content);
            content->SetAnchoredPosition({0, kEntranceY});
        }
        const bool motionFirst = Traits().motionBeforeSetup;
        if (motionFirst)
            ShowElement(state.cellIndex, static_cast<int32_t>(i), state.isShowMotion, content, group);
        co_await element->SetupAsync((*state.items)[index], token);
        if (!motionFirst)
            ShowElement(state.cellIndex, static_cast<int32_t>(i), state.isShowMotion, content, group);
    }

    void ShowElement(int32_t cellIdx, int32_t elementIndex, bool isMotion, platform::RectTransform* content,
                     platform::CanvasGroup* group) {
        // Both values have to be set here, because SetupElementAsync has already made the icon
        // transparent and moved it down.
        if (!isMotion) {
            if (content) content->SetAnchoredPosition({0, 0});
            if (group) group->SetAlpha(1);
            isShowing_ = true;
            return;
        }
        // Icon 3 of row 2, both counted from 0, waits 0.1 + 0.15 = 0.25 s, so the entrance sweeps
        // along each row and from one row to the next.
        const float delay =
            kStagger * static_cast<float>(cellIdx) + kStagger * static_cast<float>(elementIndex);
        if (group) platform::Tweens::Fade(group, 1, kFadeDuration)->SetDelay(delay);
        if (content) {
            std::weak_ptr<platform::Component> alive = this->weak_from_this();
            auto rise = platform::Tweens::AnchorPosY(content, 0, kRiseDuration);
            // OutBack overshoots the target before it settles. The callback may run after the row
            // is gone, hence the weak check before isShowing_ is written.
            rise->SetDelay(delay).SetEase(platform::Ease::OutBack).OnComplete([this, alive] {
                if (auto self = alive.lock(); self && self->IsAlive()) isShowing_ = true;
            });
        }
    }

private:
    // With the anchors and the pivot in the middle, an anchored x of 0 is the parent's centre,
    // which the positions computed in SetupDynamic rely on.
    static void CentreAnchors(TElement& element) {
        auto* rect = platform::AsRect(&element.gameObject());
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
    }
    // Turns the typed task into the plain one handed to LogFailures; the Result itself is dropped.
    static platform::Task<> IgnoreResult(platform::Task<Quendar::Core::Result<>> task) {
        (void)co_await std::move(task);
    }

    State state_;
    bool isShowing_ = false;
};

}  // namespace Game::Widgets
