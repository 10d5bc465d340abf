/*
 * Runs the popup from state to screen and back. InitializeAsync wires the close button and starts
 * the sections, SetupAsync hands each one its part of the state while the popup is transparent and
 * deaf to the pointer, and ShowAsync measures, stacks and reveals them. HideAsync plays the
 * motions out, fades and deactivates the object. Sections are optional throughout, and those in
 * the stack report their room through Height, which has to be settled before the stacking reads
 * it.
 */
#include "run_ui/popups/item_information/item_information_popup.h"

#include <algorithm>
#include <vector>

#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run_ui/popups/item_information/container_button.h"
#include "run_ui/popups/item_information/container_enhancement.h"
#include "run_ui/popups/item_information/container_item.h"
#include "run_ui/popups/item_information/container_item_type.h"
#include "run_ui/popups/item_information/container_keyword.h"
#include "run_ui/popups/item_information/container_transform_linked.h"

namespace Game::RunUI {

namespace {

using GameSystem::InfoTag;

// Started and left running: a cancellation is its normal end, anything else is logged.
void Detach(platform::Task<> task) {
    platform::LogFailures(std::move(task)).Forget();
}
// Turns a section's Result-returning task into the plain Task<> that Detach takes; the Result
// itself is dropped.
template <class Section>
platform::Task<> Initialize(Section* section, platform::CancellationToken token) {
    (void)co_await section->InitializeAsync(token);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ItemInformationPopup::InitializeAsync(
    platform::CancellationToken token) {
    auto& s = settings;
    if (s.btnHide) {
        // Removing this owner's listener first keeps a repeated initialisation from closing twice
        // on one tap.
        s.btnHide->onClick.RemoveListener(this);
        s.btnHide->onClick.AddListener(this, [this] { Close(); });
    }
    if (s.containerEnhancement) Detach(Initialize(s.containerEnhancement, token));
    if (s.containerItemType) Detach(Initialize(s.containerItemType, token));
    if (s.containerItem) Detach(Initialize(s.containerItem, token));
    if (s.containerKeyword) Detach(Initialize(s.containerKeyword, token));
    if (s.containerButton) Detach(Initialize(s.containerButton, token));
    if (s.containerTransformLinked) Detach(Initialize(s.containerTransformLinked, token));
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> ItemInformationPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    auto& s = settings;
    if (s.alphaContent) {
        // A fade still running from an earlier show or hide would go on changing the alpha after
        // it is set to 0, so it is stopped first.
        platform::Tweens::Kill(s.alphaContent);
        s.alphaContent->SetAlpha(0);
        // Stays off until ShowAsync has seen the sections' motions end.
        s.alphaContent->SetInteractable(false);
    }
    gameObject().SetActive(true);
    // The cast gives null both for a null state and for another popup's state; either way a
    // default state replaces the previous item's data.
    if (const auto* given = dynamic_cast<const State*>(state.get()))
        _state = *given;
    else
        _state = State();
    // These tasks are not awaited. The stacking in ShowAsync uses whatever Height a section has
    // set by then, so a Height set after a suspension can come too late.
    if (s.containerEnhancement) Detach(s.containerEnhancement->SetupAsync(_state.EnhancementState, token));
    if (s.containerItemType) Detach(s.containerItemType->SetupAsync(_state.ItemState, token));
    if (s.containerItem) Detach(s.containerItem->SetupAsync(_state.ItemState, token));
    if (s.containerKeyword) Detach(s.containerKeyword->SetupAsync(_state.KeywordState, token));
    if (s.containerButton) Detach(s.containerButton->SetupAsync(_state.ButtonState, token));
    if (s.containerTransformLinked)
        Detach(s.containerTransformLinked->SetupAsync(_state.TransformLinkedState, token));
    co_return;
}

platform::Task<> ItemInformationPopup::ShowAsync(platform::CancellationToken token) {
    // The sections must compute their heights before the next call reads them.
    RefreshContainerSize();
    SetupPositionContainer();
    auto& s = settings;
    // Not awaited, so it runs beside the motions; when those complete at once, the popup takes the
    // pointer while still fading in.
    if (s.alphaContent) platform::Tweens::Fade(s.alphaContent, 1, kFadeDuration);
    std::vector<platform::Task<>> motions;
    // Converting to the interface pointer keeps a null section null, so the check in the loop
    // still holds.
    for (IInfoContainer* section : std::initializer_list<IInfoContainer*>{
             s.containerEnhancement, s.containerItemType, s.containerItem, s.containerKeyword,
             s.containerButton, s.containerTransformLinked})
        if (section) motions.push_back(section->ShowMotion(token));
    co_await platform::WhenAll(std::move(motions));
    if (s.alphaContent) s.alphaContent->SetInteractable(true);
}

platform::Task<> ItemInformationPopup::HideAsync(platform::CancellationToken token) {
    auto& s = settings;
    std::vector<platform::Task<>> motions;
    for (IInfoContainer* section : std::initializer_list<IInfoContainer*>{
             s.containerEnhancement, s.containerItemType, s.containerItem, s.containerKeyword,
             s.containerButton, s.containerTransformLinked})
        if (section) motions.push_back(section->HideMotion(token));
    co_await platform::WhenAll(std::move(motions));
    // The fade starts only after the sections' motions, and is awaited so that the object is not
    // deactivated while still visible.
    if (s.alphaContent)
        co_await platform::Tweens::Fade(s.alphaContent, 0, kFadeDuration)->AwaitCompletion(token);
    gameObject().SetActive(false);
}

void ItemInformationPopup::RefreshContainerSize() {
    auto& s = settings;
    // Only sections of varying height are measured here: the card has a fixed height, and the
    // button and linked icons stand outside the stack.
    if (s.containerEnhancement) s.containerEnhancement->SetupPosition();
    if (s.containerItemType) s.containerItemType->SetupPosition();
    if (s.containerKeyword) s.containerKeyword->SetupPosition();
}

// Stacks downwards from the top, so every y is negative. For a perk without enhancements or chips
// the card lands at -24 and, with 320 for the card, the keywords at -(24 + 320 + 24) = -368.
void ItemInformationPopup::SetupPositionContainer() {
    auto& s = settings;
    auto place = [](platform::Component* section, float y) {
        if (section) platform::AsRect(&section->gameObject())->SetAnchoredPosition({0, y});
    };
    const float enhancement = s.containerEnhancement ? s.containerEnhancement->Height : 0;
    float offset = SPACING_CONTAINER;
    if (enhancement > 0) {
        place(s.containerEnhancement, -SPACING_CONTAINER);
        // Enhancements 632 high take a gap above and below: the next section starts at 632 + 48 =
        // 680.
        offset = enhancement + SPACING_CONTAINER + SPACING_CONTAINER;
    }
    // A section of height 0 must add no gap either, so it is skipped entirely.
    if (s.containerItemType && s.containerItemType->Height > 0) {
        place(s.containerItemType, -offset);
        offset += s.containerItemType->Height + SPACING_CONTAINER;
    }
    place(s.containerItem, -offset);
    const float description = ItemInformation::ContainerItem::kHeight + SPACING_CONTAINER;
    float keyword = 0;
    if (s.containerKeyword) {
        keyword = enhancement > 0 ? ContainerKeyword::BASE_SIZE : std::min(s.containerKeyword->Height, 808.f);
        // Overwrites the measured height with the limited one, so the section has to be measured
        // again before each stacking.
        s.containerKeyword->Height = keyword;
        platform::AsRect(&s.containerKeyword->gameObject())
            ->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, keyword);
        place(s.containerKeyword, -(offset + description));
    }
    if (s.rectContent) {
        s.rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                                 offset + description + keyword + SPACING_CONTAINER);
        const bool roomForButton = GameSystem::HasAnyFlag(
            _state.InfoTag, InfoTag::PurchaseButton | InfoTag::OfferButtonWithDescription |
                                InfoTag::OfferButtonWithoutDescription);
        // Lifts the content by 116 to leave room for a purchase or offer button; other tags, such
        // as that of a locate button, leave it at 0.
        s.rectContent->SetAnchoredPosition({0, roomForButton ? OFFSET_CONTAINER_BUTTON : 0});
    }
}

std::shared_ptr<platform::Component> ItemInformationPopup::Clone() const {
    auto copy = std::make_shared<ItemInformationPopup>();
    // The copied pointers still lead to the original's parts until RemapReferences runs; the state
    // is not copied.
    copy->settings = settings;
    return copy;
}

void ItemInformationPopup::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    // A rect transform is mapped through its game object, which means dereferencing it, hence the
    // null check.
    if (s.rectContent) s.rectContent = platform::AsRect(map.Map(&s.rectContent->gameObject()));
    s.alphaContent = map.MapComponent(s.alphaContent);
    s.containerEnhancement = map.MapComponent(s.containerEnhancement);
    s.containerItemType = map.MapComponent(s.containerItemType);
    s.containerItem = map.MapComponent(s.containerItem);
    s.containerKeyword = map.MapComponent(s.containerKeyword);
    s.containerButton = map.MapComponent(s.containerButton);
    s.containerTransformLinked = map.MapComponent(s.containerTransformLinked);
    s.btnHide = map.MapComponent(s.btnHide);
}

}  // namespace Game::RunUI
