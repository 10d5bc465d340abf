/*
 * Fills one reward card in the background. SetupAsync records the token, raises the set-up counter
 * and starts three independent parts: the texts, the keyword icons and the icon with its
 * background. Each part carries the counter value it was started with and asks IsCurrent after a
 * load, so a slow result of an earlier set-up is dropped rather than written over a newer one.
 * Keyword images come from a pool shared by all set-ups, which SetupAsync hides and rewinds before
 * the keyword part claims from it. A click on the icon comes back through OnClickItemIcon, which
 * opens the information for the stored token.
 */
#include "widgets/item_description_element.h"
#include "widgets/base/ui_operations.h"

#include <utility>

#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "run/entities/item_entity.h"
#include "widgets/color_utils.h"

namespace Game::Widgets {

namespace {

// Logged separately by the text part, the icon part and the click handler, so one set-up with an
// unknown type writes it twice.
constexpr const char* kTypeNotSupported = "Type not supported";

// Gives null both when the perk table is not loaded and when the id has no row; the callers then
// fall back to Rarity::None.
const Config::PassiveRecord* PerkRecord(const Id& id) {
    auto table = Config::Loader::Passive::PerkConfig();
    if (!table) return nullptr;
    auto row = table->Get(id.MainId());
    return row.IsErr() ? nullptr : row.Unwrap();
}

// A rect is looked up through its game object and turned back into a rect on the copy; null stays
// null, so optional settings survive cloning.
platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect) {
    return rect ? platform::AsRect(map.Map(&rect->gameObject())) : nullptr;
}

}  // namespace

// Life is tested first, then the number: with setups_ at 5, a part started as set-up 4 gets false
// and must leave the widgets alone.
bool ItemDescriptionElement::IsCurrent(uint64_t setup) const {
    return IsAlive() && setup == setups_;
}

// Starts the three icons without waiting for them and returns Ok whatever becomes of them; their
// failures go to the log. The linked token stops an icon's work when either the caller cancels or
// the card is destroyed.
platform::Task<Quendar::Core::Result<>> ItemDescriptionElement::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    if (platform::IsAlive(settings.itemIconElement))
        platform::LogFailures(::Game::Widgets::UIOperations::DropResult(
                                  settings.itemIconElement->InitializeAsync(linked.Token())))
            .Forget();
    if (platform::IsAlive(settings.perkIconElement))
        platform::LogFailures(::Game::Widgets::UIOperations::DropResult(
                                  settings.perkIconElement->InitializeAsync(linked.Token())))
            .Forget();
    if (platform::IsAlive(settings.curseIconElement))
        platform::LogFailures(::Game::Widgets::UIOperations::DropResult(
                                  settings.curseIconElement->InitializeAsync(linked.Token())))
            .Forget();
    co_return Quendar::Core::Result<>::Ok();
}

// The token and the new counter value are stored before any part starts, because the parts compare
// against the counter and clicks read the token. The parts are not awaited, so a failure in one of
// them is logged and does not reach the caller.
platform::Task<> ItemDescriptionElement::SetupAsync(int32_t index, SelectionToken token,
                                                    platform::CancellationToken cancellationToken) {
    selectionToken_ = token;
    const uint64_t setup = ++setups_;
    const platform::CancellationToken lifetime = GetDestroyCancellationToken();
    (void)cancellationToken;  // the parts run on after the call; the card's lifetime bounds them

    platform::LogFailures(SetupTextAsync(token.type, token.configId, token.rank, setup, lifetime)).Forget();

    // The single material is wrapped in a list that therefore has one entry even for None; absent
    // tags become an empty list.
    std::vector<ItemEntityMaterial> materials{token.material};
    std::vector<std::string> tags = token.tags.value_or(std::vector<std::string>{});
    // One image per tag plus one for the material: three tags give a pool of at least 4. This also
    // hides the images of the previous set-up, so it has to run before the new keywords are
    // placed, and the index restarts at 0 to hand the same images out again.
    ResizeKeywordsElements(tags.size() + 1);
    currentKeyword_ = 0;
    if (settings.uiStyle == UIStyle::Horizontal)
        platform::LogFailures(SetupKeywordHorizontalStyle(std::move(materials), std::move(tags), setup))
            .Forget();
    else
        platform::LogFailures(SetupKeywordVerticalStyle(std::move(materials), std::move(tags), setup))
            .Forget();

    // Runs last because it moves the token away; the steps above still read its fields.
    platform::LogFailures(SetupIcon(index, std::move(token), setup, lifetime)).Forget();
    co_return;
}

// Chooses the text table, key prefix, rarity and outline by type, then loads name, description and
// outline one after another. Each is written as soon as it arrives, and each write checks again
// that this set-up is still the latest.
platform::Task<> ItemDescriptionElement::SetupTextAsync(SelectionToken::Type type, Id configId, int32_t rank,
                                                        uint64_t setup,
                                                        platform::CancellationToken cancellationToken) {
    const char* table = nullptr;
    const char* word = nullptr;
    Rarity rarity = Rarity::None;
    std::string material;
    switch (type) {
        case SelectionToken::Type::Item: {
            table = LocalizeUtility::ITEM_REWARD;
            word = "Item";
            // An item without a row keeps Rarity::None, which then decides both the outline and
            // the name's colour.
            auto record = FindItemRecord(configId);
            if (record) rarity = record->rarity;
            material = ResourceUtils::GetMaterialOutlineByRarityAddress(rarity);
            break;
        }
        case SelectionToken::Type::Perk: {
            table = LocalizeUtility::PERK_REWARD;
            word = "Perk";
            if (const auto* record = PerkRecord(configId)) rarity = record->rarity;
            material = ResourceUtils::GetMaterialOutlineByRarityAddress(rarity);
            break;
        }
        // Curses share the perks' text table and are told apart by the key prefix. Their rarity
        // stays None and their outline is fixed.
        case SelectionToken::Type::Curse:
            table = LocalizeUtility::PERK_REWARD;
            word = "Curse";
            material = CURSE_NAME_MATERIAL;
            break;
        // Leaves before any widget is touched, so the card keeps its earlier texts and layout.
        default:
            platform::Console::Log(kTypeNotSupported);
            co_return;
    }
    const bool isItem = type == SelectionToken::Type::Item;
    // The column starts 320 from the left for every type, but ends 80 from the right for an item
    // and 20 for a perk or curse. Stretched over a parent 900 wide, it is 500 wide for an item and
    // 560 otherwise.
    if (auto* scroll = settings.scrollRectDescription; platform::IsAlive(scroll)) {
        scroll->SetVerticalNormalizedPosition(0);
        auto* rect = platform::AsRect(&scroll->gameObject());
        rect->SetOffsetMin({320, 10});
        rect->SetOffsetMax(isItem ? platform::Vector2{-80, -80} : platform::Vector2{-20, -80});
    }
    if (settings.rectDivide) settings.rectDivide->gameObject().SetActive(isItem);

    // Item 1001 at rank 3 gives "Item1001_name" and "Item1001-3_des"; at rank 0 or below the
    // suffix is dropped and the key is "Item1001_des". The name has no variant per rank.
    const std::string id = configId.ToString();
    const std::string nameKey = std::string(word) + id + "_name";
    const std::string desKey = std::string(word) + id + (rank < 1 ? "" : "-" + std::to_string(rank)) + "_des";
    const auto& colours = ColorUtils::HexColorTextByRarity();
    const auto colour = colours.find(rarity);
    // The colour tag stays open: the whole name is drawn in it.
    const std::string open = "<" + (colour != colours.end() ? colour->second : std::string("#FFFFFF")) + ">";

    const std::string name =
        co_await LocalizeUtility::GetLocalizeStringAsync(table, nameKey, cancellationToken);
    // Another set-up may have begun during the wait, and the text widget can be gone while the
    // card lives, so both are checked.
    if (IsCurrent(setup) && platform::IsAlive(settings.nameText)) settings.nameText->SetText(open + name);
    const std::string description =
        co_await LocalizeUtility::GetLocalizeStringAsync(table, desKey, cancellationToken);
    if (IsCurrent(setup) && platform::IsAlive(settings.descriptionText))
        settings.descriptionText->SetText(description);

    // Loaded last so that a slow outline does not hold the texts back. When nothing is loaded, the
    // name keeps the material it had.
    auto loaded = co_await ResourceUtils::GetMaterialAsync(material, cancellationToken);
    if (loaded && IsCurrent(setup) && platform::IsAlive(settings.nameText))
        settings.nameText->SetFontSharedMaterial(std::move(loaded));
}

// Without a living template the pool stays shorter than asked, and PlaceKeyword skips the keywords
// that find no image.
void ItemDescriptionElement::ResizeKeywordsElements(size_t count) {
    // The pool only grows: images are reused by every later set-up.
    while (keywordsElements_.size() < count && platform::IsAlive(settings.keywordIconTemplate)) {
        platform::GameObject* parent = settings.rectTag ? &settings.rectTag->gameObject() : &gameObject();
        platform::GameObject* copy =
            platform::GameObject::Instantiate(&settings.keywordIconTemplate->gameObject(), parent);
        // The pool holds plain pointers to images that live in the scene, which is why each use
        // tests IsAlive first.
        keywordsElements_.push_back(copy->GetComponent<platform::Image>());
    }
    for (auto* image : keywordsElements_)
        if (platform::IsAlive(image)) image->gameObject().SetActive(false);
}

// Everything up to the sprite load runs within the call, so images are claimed in the order of the
// calls and the whole strip is laid out before any sprite arrives.
platform::Task<> ItemDescriptionElement::PlaceKeyword(platform::RectTransform* parent,
                                                      platform::Vector2 anchor, platform::Vector2 position,
                                                      std::string address, uint64_t setup) {
    if (currentKeyword_ >= keywordsElements_.size()) co_return;
    // The index moves on before the first wait; otherwise two keywords of one set-up could take
    // the same image.
    platform::Image* image = keywordsElements_[currentKeyword_++];
    if (!platform::IsAlive(image)) co_return;
    auto* rect = &image->rectTransform();
    // A pooled image may have served the other strip or the other place before, so its parent,
    // scale, anchors and position are all set anew.
    if (parent) image->gameObject().SetParent(&parent->gameObject(), false);
    rect->SetLocalScale({1, 1, 1});
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    image->gameObject().SetActive(true);
    auto sprite = co_await LoadSpriteByAddress(std::move(address));
    if (sprite && IsCurrent(setup) && platform::IsAlive(image)) image->SetSprite(std::move(sprite));
}

// Lays materials out rightwards from the left edge of their strip and tags leftwards from the
// right edge of theirs. Icon n, counted from 0, sits at 85 + 52n or -85 - 52n, and a strip with n
// icons is 57 + 52n + 10 wide: 119 for one, 171 for two.
platform::Task<> ItemDescriptionElement::SetupKeywordVerticalStyle(std::vector<ItemEntityMaterial> materials,
                                                                   std::vector<std::string> tags,
                                                                   uint64_t setup) {
    std::vector<platform::Task<>> loads;
    if (auto* strip = settings.rectMaterial) {
        // The list from SetupAsync has one entry even for None, so the strip then stays on, 67
        // wide and without icons.
        strip->gameObject().SetActive(!materials.empty());
        int shown = 0;
        for (ItemEntityMaterial m : materials) {
            // A skipped entry takes neither a place nor a pool image, so no gap is left between
            // icons.
            if (m == ItemEntityMaterial::None) continue;
            loads.push_back(PlaceKeyword(strip, {0, 0.5f},
                                         {85 + ELEMENT_KEYWORD_WIDTH * static_cast<float>(shown), 0},
                                         ResourceUtils::GetIconMaterialAddress(m), setup));
            ++shown;
        }
        strip->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal,
                                         57 + ELEMENT_KEYWORD_WIDTH * static_cast<float>(shown) + 10);
    }
    if (auto* strip = settings.rectTag) {
        // Unlike the material list, the tag list can be empty, and then its strip is hidden.
        strip->gameObject().SetActive(!tags.empty());
        int shown = 0;
        for (const std::string& tag : tags) {
            if (tag.empty()) continue;
            loads.push_back(PlaceKeyword(strip, {1, 0.5f},
                                         {-85 - ELEMENT_KEYWORD_WIDTH * static_cast<float>(shown), 0},
                                         ResourceUtils::GetIconKeywordAddress(tag), setup));
            ++shown;
        }
        strip->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal,
                                         57 + ELEMENT_KEYWORD_WIDTH * static_cast<float>(shown) + 10);
    }
    co_await platform::WhenAll(std::move(loads));
}

// Stacks the material and then the tags in one column going down from the top, 52 apart. Three
// keywords sit at y -40, -92 and -144 and give a height of 40 + 3 x 52 = 196; none gives 40.
platform::Task<> ItemDescriptionElement::SetupKeywordHorizontalStyle(
    std::vector<ItemEntityMaterial> materials, std::vector<std::string> tags, uint64_t setup) {
    std::vector<platform::Task<>> loads;
    float y = -40, height = 40;
    // Position and height advance together after each icon, so skipped entries must not reach this
    // helper.
    auto place = [&](std::string address) {
        loads.push_back(PlaceKeyword(settings.rectTag, {0.5f, 1}, {0, y}, std::move(address), setup));
        y -= ELEMENT_KEYWORD_WIDTH;
        height += ELEMENT_KEYWORD_WIDTH;
    };
    for (ItemEntityMaterial m : materials)
        if (m != ItemEntityMaterial::None) place(ResourceUtils::GetIconMaterialAddress(m));
    for (const std::string& tag : tags)
        if (!tag.empty()) place(ResourceUtils::GetIconKeywordAddress(tag));
    // The icons hang under rectTag, while the height goes to rectMaterial.
    if (settings.rectMaterial)
        settings.rectMaterial->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
    co_await platform::WhenAll(std::move(loads));
}

// Shows the icon that fits the type, hands it its state and loads the matching background. The
// icon's own set-up is not awaited, so the background does not wait for it.
platform::Task<> ItemDescriptionElement::SetupIcon(int32_t index, SelectionToken token, uint64_t setup,
                                                   platform::CancellationToken cancellationToken) {
    // Turns on the one icon passed in and turns the other two off, which matters when a card
    // changes from one type to another.
    auto show = [&](platform::Component* shown) {
        for (platform::Component* icon : {static_cast<platform::Component*>(settings.itemIconElement),
                                          static_cast<platform::Component*>(settings.perkIconElement),
                                          static_cast<platform::Component*>(settings.curseIconElement)})
            if (platform::IsAlive(icon)) icon->gameObject().SetActive(icon == shown);
    };
    // OnClickItemIcon has two overloads; the cast picks the one with three arguments.
    const auto click = IBaseIcon::ClickCallback::Bind(
        this, static_cast<void (ItemDescriptionElement::*)(int32_t, Id, int32_t)>(
                  &ItemDescriptionElement::OnClickItemIcon));
    std::string background;
    switch (token.type) {
        case SelectionToken::Type::Item: {
            auto record = FindItemRecord(token.configId);
            show(settings.itemIconElement);
            if (platform::IsAlive(settings.itemIconElement))
                platform::LogFailures(
                    settings.itemIconElement->SetupAsync(
                        ItemIconElementState(index, token.configId, token.rank, token.stack, true, click),
                        cancellationToken))
                    .Forget();
            // An item without a row hides the mark. The perk and curse branches do not touch it,
            // so it keeps the look the last item gave it.
            if (platform::IsAlive(settings.consumableIcon))
                settings.consumableIcon->gameObject().SetActive(record && record->consumeType !=
                                                                              ItemEntityConsumeType::None);
            background = ResourceUtils::GetRarityItemDescriptionAddress(
                settings.uiStyle, record ? record->rarity : Rarity::None, false);
            break;
        }
        // The tile gets -1 as its amount; the token's stack goes to the item icon alone.
        case SelectionToken::Type::Perk: {
            show(settings.perkIconElement);
            if (platform::IsAlive(settings.perkIconElement))
                platform::LogFailures(
                    settings.perkIconElement->SetupAsync(
                        PerkIconElementState(index, token.configId.MainId(), -1, click), cancellationToken))
                    .Forget();
            const auto* record = PerkRecord(token.configId);
            background = ResourceUtils::GetRarityItemDescriptionAddress(
                settings.uiStyle, record ? record->rarity : Rarity::None, false);
            break;
        }
        case SelectionToken::Type::Curse:
            show(settings.curseIconElement);
            if (platform::IsAlive(settings.curseIconElement))
                platform::LogFailures(
                    settings.curseIconElement->SetupAsync(
                        CurseIconElementState(index, token.configId.MainId(), -1, click), cancellationToken))
                    .Forget();
            background = ResourceUtils::GetRarityItemDescriptionAddress(settings.uiStyle, Rarity::None, true);
            break;
        // Returns before show is called, so the icons and the background stay as they were.
        default:
            platform::Console::Log(kTypeNotSupported);
            co_return;
    }
    auto sprite = co_await LoadSpriteByAddress(background);
    // A card destroyed during the load ends here, before its settings are read.
    cancellationToken.ThrowIfCancellationRequested();
    if (sprite && IsCurrent(setup) && platform::IsAlive(settings.rarityBackground))
        settings.rarityBackground->SetSprite(std::move(sprite));
}

// The token changes at the start of a set-up, so a call made right after SetupAsync already asks
// the icon of the new type, whose sprite may still be loading.
platform::SpritePtr ItemDescriptionElement::CurrentIcon() const {
    if (selectionToken_ == SelectionToken::Empty) return nullptr;
    switch (selectionToken_.type) {
        case SelectionToken::Type::Item:
            return platform::IsAlive(settings.itemIconElement) ? settings.itemIconElement->SpriteIcon()
                                                               : nullptr;
        case SelectionToken::Type::Perk:
            return platform::IsAlive(settings.perkIconElement) ? settings.perkIconElement->SpriteIcon()
                                                               : nullptr;
        case SelectionToken::Type::Curse:
            return platform::IsAlive(settings.curseIconElement) ? settings.curseIconElement->SpriteIcon()
                                                                : nullptr;
        default:
            return nullptr;
    }
}

// The id comes from the stored token, not from the click. The clicked rank is passed on for items;
// perks and curses are opened by their main id alone.
void ItemDescriptionElement::OnClickItemIcon(int32_t itemIndex, Id itemId, int32_t rank) {
    (void)itemIndex;
    (void)itemId;
    switch (selectionToken_.type) {
        case SelectionToken::Type::Item:
            ItemInformationUtils::ShowItem(selectionToken_.configId, rank);
            break;
        case SelectionToken::Type::Perk:
            ItemInformationUtils::ShowPerk(selectionToken_.configId.MainId());
            break;
        case SelectionToken::Type::Curse:
            ItemInformationUtils::ShowCurse(selectionToken_.configId.MainId());
            break;
        default:
            platform::Console::Log(kTypeNotSupported);
    }
}

// Copies the settings and nothing else: the copy starts with the empty token, no pooled images and
// its own counter. Its pointers still lead to the original's widgets until RemapReferences has
// run.
std::shared_ptr<platform::Component> ItemDescriptionElement::Clone() const {
    auto copy = std::make_shared<ItemDescriptionElement>();
    copy->settings = settings;
    return copy;
}

// Points each widget setting at its counterpart in the copy. A widget pointer added to Settings
// needs a line here too, or the copy would write to the original's widget. The keyword pool needs
// none, as a clone starts without images.
void ItemDescriptionElement::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    s.rectContent = MapRect(map, s.rectContent);
    s.alphaContent = map.MapComponent(s.alphaContent);
    s.rarityBackground = map.MapComponent(s.rarityBackground);
    s.nameText = map.MapComponent(s.nameText);
    s.descriptionText = map.MapComponent(s.descriptionText);
    s.scrollRectDescription = map.MapComponent(s.scrollRectDescription);
    s.rectDivide = MapRect(map, s.rectDivide);
    s.rectIcon = MapRect(map, s.rectIcon);
    s.itemIconElement = map.MapComponent(s.itemIconElement);
    s.perkIconElement = map.MapComponent(s.perkIconElement);
    s.curseIconElement = map.MapComponent(s.curseIconElement);
    s.consumableIcon = map.MapComponent(s.consumableIcon);
    s.rectMaterial = MapRect(map, s.rectMaterial);
    s.rectTag = MapRect(map, s.rectTag);
    s.keywordIconTemplate = map.MapComponent(s.keywordIconTemplate);
}

}  // namespace Game::Widgets
