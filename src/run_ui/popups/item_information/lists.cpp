// The item information popup's list sections: the action button, the enhancements and the
// linked items.
#include <algorithm>
#include <cmath>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/popups/item_information/container_button.h"
#include "run_ui/popups/item_information/container_enhancement.h"
#include "run_ui/popups/item_information/container_transform_linked.h"
#include "run_ui/popups/item_information/enhancement_element.h"
#include "run_ui/popups/item_information/item_transform_element.h"
#include "widgets/currency_element.h"
#include "widgets/item_icon_element.h"

namespace Game::RunUI {

namespace {

using GameSystem::InfoTag;

// Runs under the row's own destroy token, so the work is tied to the row's lifetime and not to the
// setup call that created it. The returned Result is discarded.
template <class Row>
platform::Task<> InitializeListRow(Row* row) {
    (void)co_await row->InitializeAsync(row->GetDestroyCancellationToken());
}

// Acts on the whole game object, not just the component. A null part is ignored, so callers can
// pass optional references unchecked.
void Show(platform::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

// An icon and, when it has an address, its frame; a failed load logs `failure` and keeps the old
// pictures. A frame without an address (a perk below Rare) is skipped without a word.
platform::Task<> LoadPictures(platform::Image* icon, platform::Image* frame, std::string iconAddress,
                              std::string frameAddress, std::string failure) {
    // Both loads finish before either image is touched; otherwise a frame that failed to load
    // would leave the new icon inside the old frame.
    platform::SpritePtr iconSprite;
    platform::SpritePtr frameSprite;
    if (!iconAddress.empty()) iconSprite = co_await Widgets::LoadSpriteByAddress(iconAddress);
    if (!frameAddress.empty()) frameSprite = co_await Widgets::LoadSpriteByAddress(frameAddress);
    // The two addresses are treated differently: an empty icon address leaves iconSprite null and
    // counts as a failure, while an empty frame address is accepted.
    if (!iconSprite || (!frameAddress.empty() && !frameSprite)) {
        platform::Console::Error(failure);
        co_return;
    }
    if (icon) {
        icon->SetSprite(iconSprite);
        // Only the icon takes its sprite's own size; the frame keeps the size it was laid out
        // with.
        icon->SetNativeSize();
    }
    if (frame && frameSprite) frame->SetSprite(frameSprite);
}

// A missing table or an unknown id gives the rarity with value zero instead of an error, so perk
// and curse setup still go on to try the icon.
Rarity PassiveRarity(const std::shared_ptr<const Config::PassiveConfig>& table, int32_t id) {
    const Config::PassiveRecord* record = table ? table->Records().Find(id) : nullptr;
    return record ? record->rarity : static_cast<Rarity>(0);
}

}  // namespace

// --- action button ---

namespace ItemInformation {

platform::Task<Quendar::Core::Result<>> ContainerButton::InitializeAsync(platform::CancellationToken) {
    // The three buttons share one handler, because the state carries a single callback whichever
    // of them is shown.
    for (platform::Button* button : {btnLocateItem, btnOffer, btnPurchase})
        if (button) {
            // Removing first keeps a repeated initialization from stacking a second handler, which
            // would fire the callback twice per click.
            button->onClick.RemoveListener(this);
            button->onClick.AddListener(this, [this] { OnClick(); });
        }
    co_return Quendar::Core::Result<>::Ok();
}

// Returns the section to its closed look and then lets the three button methods switch on what the
// tag asks for. With none of their flags set the section stays inactive. The content is left at
// alpha 0 until ShowMotion raises it, so setup alone does not make the buttons visible.
platform::Task<> ContainerButton::SetupAsync(State state, platform::CancellationToken) {
    gameObject().SetActive(false);
    if (alphaContent) {
        // Running tweens are stopped before their values are reset; one left over from the
        // previous opening would overwrite the reset on its next step.
        platform::Tweens::Kill(alphaContent);
        alphaContent->SetAlpha(0);
    }
    if (rectContent) {
        platform::Tweens::Kill(rectContent);
        rectContent->SetSizeDelta({0, 0});
    }
    if (maskDetail) {
        platform::Tweens::Kill(maskDetail);
        platform::AsRect(&maskDetail->gameObject())->SetAnchoredPosition({0, -14});
    }
    // Stored before the button methods run, since they read from _state and OnClick later takes
    // its callback from there.
    _state = std::move(state);
    SetupButtonLocateItem(_state.InfoTag);
    SetupButtonPurchase(_state.InfoTag, _state.Cost, _state.TitleButton);
    SetupButtonOffer(_state.InfoTag, _state.TitleButton, _state.DescriptionButton);
    co_return;
}

// Switches the section on but never off. The three button methods run one after another, so hiding
// the section for a missing flag here could undo what another one has shown.
void ContainerButton::SetupButtonLocateItem(InfoTag tag) {
    const bool locate = GameSystem::HasAnyFlag(tag, InfoTag::LocateItem);
    if (locate) gameObject().SetActive(true);
    Show(btnLocateItem, locate);
}

void ContainerButton::SetupButtonPurchase(InfoTag tag, const Resource& cost, const std::string& title) {
    if (!GameSystem::HasAnyFlag(tag, InfoTag::PurchaseButton)) {
        Show(btnPurchase, false);
        return;
    }
    gameObject().SetActive(true);
    Show(btnPurchase, true);
    if (purchaseCurrency) {
        // The normal look whatever the cost state: the button stays a button.
        Widgets::CurrencyElement::State currency;
        currency.resource = cost;
        currency.currencyState = GoodsState::CanBuy;
        // The price loads on its own under the currency widget's destroy token; the section does
        // not wait for it, and a failure is only logged.
        platform::LogFailures(
            purchaseCurrency->SetupAsync(currency, purchaseCurrency->GetDestroyCancellationToken()))
            .Forget();
    }
    if (textTitleBtnPurchase) textTitleBtnPurchase->SetText(title);
}

// Two flags share one button. If both are set, the variant with a description wins, since only
// withDescription is checked from here on. The button then sits at y 112 instead of 140 and the
// description label is shown.
void ContainerButton::SetupButtonOffer(InfoTag tag, const std::string& title,
                                       const std::string& description) {
    const bool withDescription = GameSystem::HasAnyFlag(tag, InfoTag::OfferButtonWithDescription);
    const bool withoutDescription = GameSystem::HasAnyFlag(tag, InfoTag::OfferButtonWithoutDescription);
    if (!withDescription && !withoutDescription) {
        Show(btnOffer, false);
        return;
    }
    gameObject().SetActive(true);
    Show(btnOffer, true);
    if (btnOffer)
        platform::AsRect(&btnOffer->gameObject())->SetAnchoredPosition({0, withDescription ? 112.f : 140.f});
    if (textTitleBtnOffer) textTitleBtnOffer->SetText(title);
    if (textDescriptionBtnOffer) {
        // The label is written only when it will be visible; a hidden one keeps its earlier text.
        if (withDescription) textDescriptionBtnOffer->SetText(description);
        Show(textDescriptionBtnOffer, withDescription);
    }
}

// Must follow SetupAsync, which decides whether the section is active. An inactive section, or one
// under an inactive parent, has nothing to animate and returns at once.
platform::Task<> ContainerButton::ShowMotion(platform::CancellationToken) {
    if (!gameObject().activeInHierarchy()) co_return;
    if (alphaContent) {
        alphaContent->SetAlpha(1);
        platform::Tweens::Fade(alphaContent, 1, 0.15f)->SetDelay(0.05f);
    }
    if (auto* mask = maskDetail) {
        platform::Tweens::Kill(mask);
        // Starts with the side insets at 507, the value the tween below opens from, so the mask
        // does not jump when its delay ends.
        mask->SetPadding(507, -30, 507, -100);
        auto* rect = platform::AsRect(&mask->gameObject());
        rect->SetLocalScale({1, -5, 1});
        platform::Tweens::ScaleY(rect, 1, 0.35f);
        // Both side insets move together from 507 to -30. The opening waits 0.325 s and takes 0.2
        // s at constant speed, so it is halfway, at 238.5, after 0.425 s and done after 0.525 s,
        // later than the 0.35 s vertical scaling.
        auto opening = platform::Tweens::Value(507, -30, 0.2f, [mask](float inset) {
            mask->SetLeft(inset);
            mask->SetRight(inset);
        });
        // The value tween only knows a lambda, so the mask is named as its target. Without that,
        // the Kill calls on the mask here and in SetupAsync would not find it, and it would go on
        // writing insets.
        opening->SetEase(platform::Ease::Linear).SetDelay(0.325f).SetTarget(mask);
    }
}

// Part of the section interface but always throws, so a caller that lays out the sections in turn
// has to leave this one out.
void ContainerButton::SetupPosition() {
    platform::Throw(platform::ExceptionKind::NotImplemented, "The button section has no layout of its own.");
}

void ContainerButton::OnClick() {
    if (_state.OnClick) {
        auto click = _state.OnClick;  // the callback may hide the popup and set it up again
        click();
    }
}

// The copied pointers still refer to the original's parts until RemapReferences redirects them.
// _state is not copied, so the clone does nothing on a click until it gets its own SetupAsync.
std::shared_ptr<platform::Component> ContainerButton::Clone() const {
    auto copy = std::make_shared<ContainerButton>();
    CopyContainerTo(*copy);
    copy->btnLocateItem = btnLocateItem;
    copy->btnPurchase = btnPurchase;
    copy->purchaseCurrency = purchaseCurrency;
    copy->textTitleBtnPurchase = textTitleBtnPurchase;
    copy->btnOffer = btnOffer;
    copy->textTitleBtnOffer = textTitleBtnOffer;
    copy->textDescriptionBtnOffer = textDescriptionBtnOffer;
    copy->maskDetail = maskDetail;
    return copy;
}

// Second half of cloning: swaps each copied pointer for the matching part in the cloned hierarchy.
// A new reference field has to be added both here and in Clone, or the copy will drive the
// original's widgets.
void ContainerButton::RemapReferences(const platform::CloneMap& map) {
    RemapContainer(map);
    btnLocateItem = map.MapComponent(btnLocateItem);
    btnPurchase = map.MapComponent(btnPurchase);
    purchaseCurrency = map.MapComponent(purchaseCurrency);
    textTitleBtnPurchase = map.MapComponent(textTitleBtnPurchase);
    btnOffer = map.MapComponent(btnOffer);
    textTitleBtnOffer = map.MapComponent(textTitleBtnOffer);
    textDescriptionBtnOffer = map.MapComponent(textDescriptionBtnOffer);
    maskDetail = map.MapComponent(maskDetail);
}

}  // namespace ItemInformation

// --- enhancements ---

platform::Task<Quendar::Core::Result<>> EnhancementElement::InitializeAsync(platform::CancellationToken) {
    if (btnSubTooltip) {
        // Same remove-then-add order as for the action buttons, so initializing twice still leaves
        // one handler.
        btnSubTooltip->onClick.RemoveListener(this);
        btnSubTooltip->onClick.AddListener(this, [this] { OnClickSubTooltip(); });
    }
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> EnhancementElement::SetupAsync(State state, platform::CancellationToken token) {
    if (textDescription) textDescription->SetMargins(5, 0, 0, 30);
    // The icon loads detached, so the text and the height do not wait for it. The id is read here
    // because state is moved away on the next line.
    platform::LogFailures(LoadIcon(state.EnhancementData.ID, token)).Forget();
    _state = std::move(state);
    // The button is offered only when there is a callback for it to run.
    Show(btnSubTooltip, static_cast<bool>(_state.SubTooltipOnClick));
    if (textDescription) {
        textDescription->SetText(_state.EnhancementData.Description);
        // Measured after the margins and the text are set, since both affect the preferred height.
        // ContainerEnhancement::SetupPosition stacks the rows by this value; without a text label
        // it keeps its previous value.
        Size = textDescription->preferredHeight();
    }
    if (rectContent) rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, Size);
    co_return;
}

void EnhancementElement::OnClickSubTooltip() {
    if (!_state.SubTooltipOnClick) return;
    // This is the row's anchored position, relative to its anchors in the parent and not to the
    // screen; z is filled with 0.
    const platform::Vector2 at = platform::AsRect(&gameObject())->anchoredPosition();
    auto click = _state.SubTooltipOnClick;
    click(_state.EnhancementData, {at.x, at.y, 0});
}

// The id serves only to find the record, whose rarity picks the frame. The icon is the same for
// each enhancement, taken from kIconItemId. An unknown id is logged and leaves both pictures as
// they were.
platform::Task<> EnhancementElement::LoadIcon(int32_t id, platform::CancellationToken) {
    const std::string failure = "Load item Id: " + std::to_string(id) + " failed";
    const auto effects = Config::Loader::Passive::ItemEffectConfig();
    const Config::PassiveRecord* record = effects ? (*effects)[id] : nullptr;
    if (!record) {
        platform::Console::Error(failure);
        co_return;
    }
    co_await LoadPictures(imageIcon, imageBorder, ResourceUtils::GetItemIconAddress(Id(kIconItemId)),
                          ResourceUtils::GetRarityItemIconAddress(record->rarity), failure);
}

std::shared_ptr<platform::Component> EnhancementElement::Clone() const {
    auto copy = std::make_shared<EnhancementElement>();
    copy->rectContent = rectContent;
    copy->textDescription = textDescription;
    copy->btnSubTooltip = btnSubTooltip;
    copy->imageIcon = imageIcon;
    copy->imageBorder = imageBorder;
    return copy;
}

void EnhancementElement::RemapReferences(const platform::CloneMap& map) {
    // The rect is found through its game object: the map gives the cloned object and AsRect takes
    // its transform.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    textDescription = map.MapComponent(textDescription);
    btnSubTooltip = map.MapComponent(btnSubTooltip);
    imageIcon = map.MapComponent(imageIcon);
    imageBorder = map.MapComponent(imageBorder);
}

// Rows are pooled: the list grows to the largest count seen and surplus rows are hidden, not
// destroyed. After three enhancements, a setup with one reuses row 0 and hides rows 1 and 2. An
// empty list hides the whole section and sets Height to 0 so that it takes no space.
platform::Task<> ContainerEnhancement::SetupAsync(State state, platform::CancellationToken token) {
    if (state.EnhancementList.empty()) {
        Height = 0;
        gameObject().SetActive(false);
        co_return;
    }
    Height = kHeight;
    gameObject().SetActive(true);
    _elementIndex = -1;
    // The prefab check also ends the loop: without a prefab no row can be made and the size would
    // never catch up.
    while (_enhancementElements.size() < state.EnhancementList.size() && elementPrefab) {
        platform::GameObject* made = platform::GameObject::Instantiate(
            &elementPrefab->gameObject(),
            rectContainerEnhance ? &rectContainerEnhance->gameObject() : &gameObject());
        auto* row = made->GetComponent<EnhancementElement>();
        platform::LogFailures(InitializeListRow(row)).Forget();
        _enhancementElements.push_back(row);
    }
    for (size_t i = 0; i < _enhancementElements.size(); ++i) {
        EnhancementElement* row = _enhancementElements[i];
        if (i >= state.EnhancementList.size()) {
            row->gameObject().SetActive(false);
            continue;
        }
        row->gameObject().SetActive(true);
        // Despite its name this ends up as the number of rows shown, not the last index: two
        // enhancements leave 2. SetupPosition uses it as its loop limit.
        _elementIndex = static_cast<int32_t>(i) + 1;
        // Each row measures its text during this setup, so SetupPosition must come afterwards or
        // it will stack rows by old sizes.
        platform::LogFailures(row->SetupAsync({state.EnhancementList[i], state.OnClickSubEnhancement}, token))
            .Forget();
    }
}

// Lays the rows out in two columns, even indexes left and odd ones right, each row 10 below the
// one two places before it. With heights 100, 60 and 80, rows 0 and 1 sit at y -15 and row 2 at
// -(15 + 100 + 10) = -125. The lowest edge is 125 + 80 = 205, so the container becomes 220 high.
void ContainerEnhancement::SetupPosition() {
    float bottom = 0;
    // The reset value -1 is raised to 0 before the cast; as a size_t it would turn into a huge
    // count.
    const auto n = static_cast<size_t>(std::max(_elementIndex, 0));
    for (size_t i = 0; i < n && i < _enhancementElements.size(); ++i) {
        auto* rect = platform::AsRect(&_enhancementElements[i]->gameObject());
        const float x = i % 2 == 0 ? -252.f : 252.f;
        float y = -15;
        if (i >= 2) {
            auto* above = _enhancementElements[i - 2];
            // Reads a position set earlier in this same loop, so the rows have to be placed in
            // index order.
            y = -(std::abs(platform::AsRect(&above->gameObject())->anchoredPosition().y) + above->Size + 10);
        }
        rect->SetAnchoredPosition({x, y});
        // The columns can end at different depths, so the deepest edge counts, not that of the
        // last row.
        bottom = std::max(bottom, std::abs(y) + _enhancementElements[i]->Size);
    }
    if (rectContainerEnhance)
        rectContainerEnhance->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, bottom + 15);
}

// The pooled rows are not copied; the clone begins with an empty list and makes its own rows on
// its first setup.
std::shared_ptr<platform::Component> ContainerEnhancement::Clone() const {
    auto copy = std::make_shared<ContainerEnhancement>();
    CopyContainerTo(*copy);
    copy->elementPrefab = elementPrefab;
    copy->rectContainerEnhance = rectContainerEnhance;
    return copy;
}

void ContainerEnhancement::RemapReferences(const platform::CloneMap& map) {
    RemapContainer(map);
    elementPrefab = map.MapComponent(elementPrefab);
    if (rectContainerEnhance)
        rectContainerEnhance = platform::AsRect(map.Map(&rectContainerEnhance->gameObject()));
}

// --- linked items ---

platform::Task<Quendar::Core::Result<>> ItemTransformElement::InitializeAsync(platform::CancellationToken) {
    // The selection picture is hidden by full transparency, while its game object stays active.
    if (imageSelection) imageSelection->SetColor({0, 0, 0, 0});
    if (rectContent) rectContent->SetLocalScale({0.9f, 0.9f, 0.9f});
    if (btnOnClick) {
        btnOnClick->onClick.RemoveListener(this);
        btnOnClick->onClick.AddListener(this, [this] { OnClickItem(); });
    }
    co_return Quendar::Core::Result<>::Ok();
}

// Data is filled before any loading starts, so a click during the load already reports the new
// entry. Items are looked up by their full id, perks and curses by the main id alone.
platform::Task<> ItemTransformElement::SetupAsync(State state, platform::CancellationToken token) {
    Data = std::move(state);
    switch (Data.Type) {
        case SelectionToken::Type::Item:
            co_await SetupItemAsync(Data.Id, token);
            break;
        case SelectionToken::Type::Perk:
            co_await SetupPerkAsync(Data.Id.MainId(), token);
            break;
        case SelectionToken::Type::Curse:
            co_await SetupCurseAsync(Data.Id.MainId(), token);
            break;
        // Any other token type keeps the pictures already there and logs nothing.
        default:
            break;
    }
}

platform::Task<> ItemTransformElement::SetupItemAsync(Id id, platform::CancellationToken) {
    const std::string failure = "Load item icon failed: " + id.ToString();
    const auto items = Config::Loader::ItemConfig();
    const Config::ItemRecord* record = items ? (*items)[id] : nullptr;
    // Unlike a perk or a curse, an item without a record stops here: its frame is not guessed from
    // a fallback rarity, and the old pictures stay.
    if (!record) {
        platform::Console::Error(failure);
        co_return;
    }
    co_await LoadPictures(imageIcon, imageRarity, ResourceUtils::GetItemIconAddress(id),
                          ResourceUtils::GetRarityItemIconAddress(record->rarity), failure);
}

// The lookup only serves the frame. An id missing from the table still loads its icon, with the
// frame chosen for the zero rarity. The false argument asks for the perk border; the curse loader
// passes true.
platform::Task<> ItemTransformElement::SetupPerkAsync(int32_t id, platform::CancellationToken) {
    const Rarity rarity = PassiveRarity(Config::Loader::Passive::PerkConfig(), id);
    co_await LoadPictures(imageIcon, imageRarity, ResourceUtils::GetPerkIconAddress(id),
                          ResourceUtils::GetBorderPerkIconAddress(rarity, false),
                          "Load perk icon failed: " + std::to_string(id));
}

platform::Task<> ItemTransformElement::SetupCurseAsync(int32_t id, platform::CancellationToken) {
    const Rarity rarity = PassiveRarity(Config::Loader::Passive::CurseConfig(), id);
    co_await LoadPictures(imageIcon, imageRarity, ResourceUtils::GetIconCurseAddress(id),
                          ResourceUtils::GetBorderPerkIconAddress(rarity, true),
                          "Load curse icon failed: " + std::to_string(id));
}

void ItemTransformElement::OnClickItem() {
    if (Data.OnClick) Data.OnClick(this);
}

// Data is left out, and with it the callback, which captures the container that set up the
// original icon.
std::shared_ptr<platform::Component> ItemTransformElement::Clone() const {
    auto copy = std::make_shared<ItemTransformElement>();
    copy->rectContent = rectContent;
    copy->imageSelection = imageSelection;
    copy->imageRarity = imageRarity;
    copy->imageIcon = imageIcon;
    copy->btnOnClick = btnOnClick;
    return copy;
}

void ItemTransformElement::RemapReferences(const platform::CloneMap& map) {
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    imageSelection = map.MapComponent(imageSelection);
    imageRarity = map.MapComponent(imageRarity);
    imageIcon = map.MapComponent(imageIcon);
    btnOnClick = map.MapComponent(btnOnClick);
}

// The icons are fixed slots and not pooled rows, so they can be initialized once here; unset slots
// are passed over.
platform::Task<Quendar::Core::Result<>> ContainerTransformLinked::InitializeAsync(
    platform::CancellationToken) {
    for (auto* icon : itemIcon)
        if (icon) platform::LogFailures(InitializeListRow(icon)).Forget();
    co_return Quendar::Core::Result<>::Ok();
}

// Shows as many items as there are slots and ignores the rest. With five slots and three items,
// slots 3 and 4 are switched off; with no items the whole section is.
platform::Task<> ContainerTransformLinked::SetupAsync(State state, platform::CancellationToken token) {
    if (state.Items.empty()) {
        gameObject().SetActive(false);
        co_return;
    }
    gameObject().SetActive(true);
    for (size_t i = 0; i < itemIcon.size(); ++i) {
        ItemTransformElement* icon = itemIcon[i];
        // An unset slot is skipped while the index moves on, so slot i still pairs with item i.
        if (!icon) continue;
        if (i >= state.Items.size()) {
            icon->gameObject().SetActive(false);
            continue;
        }
        icon->gameObject().SetActive(true);
        const auto& token_ = state.Items[i];
        // The callback captures this container, so the container has to outlive the clicks of its
        // icons.
        platform::LogFailures(icon->SetupAsync({static_cast<int32_t>(i), token_.type, token_.configId,
                                                [this](ItemTransformElement* e) { OnClickItem(e); }},
                                               token))
            .Forget();
    }
}

// A click is only logged; the popup does not change.
void ContainerTransformLinked::OnClickItem(ItemTransformElement* element) {
    if (!element) return;
    platform::Console::Log("Index " + std::to_string(element->Data.Index) + " on id " +
                           element->Data.Id.ToString());
}

std::shared_ptr<platform::Component> ContainerTransformLinked::Clone() const {
    auto copy = std::make_shared<ContainerTransformLinked>();
    CopyContainerTo(*copy);
    copy->itemIcon = itemIcon;
    return copy;
}

void ContainerTransformLinked::RemapReferences(const platform::CloneMap& map) {
    RemapContainer(map);
    // Bound by reference to the pointer, so the assignment replaces the stored slot and not a
    // local copy.
    for (auto*& icon : itemIcon) icon = map.MapComponent(icon);
}

}  // namespace Game::RunUI
