// The run's item widgets drawn from the shipped tables and placeholder art: icons in their
// frames, description cards, and the combat item queue with its outlines.
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "kit/ui/interaction_layout_readers.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "widgets/container_item.h"
#include "widgets/container_perk.h"
#include "widgets/item_description_element.h"
#include "widgets/item_queue_collection.h"
#include "widgets/item_widget_layout_readers.h"

namespace Game::App::Gallery {
namespace {

using platform::GameObject;
using platform::Vector2;

// The shipped tables, loaded once when no one has loaded them.
void EnsureTables() {
    // A loaded item table stands for the whole set being installed. The first page to build pays
    // for the load, and later pages, or a program that installed its own set earlier, keep the one
    // already there.
    if (Config::Loader::ItemConfig()) return;
    Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
}

// `size` is a delta against the span of the anchors. With `aMin` equal to `aMax` it is the plain
// width and height; with anchors spread over the parent it is added to the parent's size, so {}
// fills the parent exactly.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                 Vector2 pos, Vector2 size) {
    GameObject* o = platform::CreateUiObject(name, parent);
    auto* rt = platform::AsRect(o);
    rt->SetAnchors(aMin, aMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return o;
}

// `inset` is the total taken off each axis, not a margin for each side, because it goes negated
// into the size delta around a centred pivot. An inset of {28, 28} in a 100 by 100 parent leaves
// 72 by 72, with 14 free on each side.
GameObject* Stretch(const std::string& name, GameObject* parent, Vector2 inset = {}) {
    return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-inset.x, -inset.y});
}

// Hands back the text component rather than its object, so the result can go straight into a
// widget's field. No string is written here; only the font size is set.
platform::Text* Label(GameObject* parent, const std::string& name, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                      Vector2 pos, Vector2 size, float fontSize) {
    auto* text = Node(name, parent, aMin, aMax, pivot, pos, size)->AddComponent<platform::Text>();
    text->SetFontSize(fontSize);
    return text;
}

// The reference resolution is the page's own size and match 0 scales by width alone, so one layout
// unit is one pixel when the page is drawn at the width given here. The background is made first
// so that the widgets added later are drawn over it.
GameObject* Page(int width, int height) {
    GameObject* root = platform::CreateUiObject("ItemWidgetsPage");
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
    scaler->SetMatchWidthOrHeight(0);
    Stretch("Background", root)->AddComponent<platform::Image>()->SetColor({0.157f, 0.188f, 0.251f, 1});
    return root;
}

// Wires the widget by hand where a shipped layout would fill its fields. The fields have to be set
// before SetupAsync, which is left to the caller. The frame is created before the icon and the
// icon before the stars and amount, which gives the drawing order from back to front.
Widgets::ItemIconElement* ItemIcon(GameObject* parent, Vector2 pos) {
    auto* root = Node("ItemIcon", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {100, 100});
    auto* content = Stretch("Content", root);
    auto* icon = root->AddComponent<Widgets::ItemIconElement>();
    icon->settings._content = platform::AsRect(content);
    icon->settings._canvasGroup = root->AddComponent<platform::CanvasGroup>();
    icon->settings._imageRarity = Stretch("Frame", content)->AddComponent<platform::Image>();
    icon->settings._imageIcon =
        Node("Icon", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {64, 64})
            ->AddComponent<platform::Image>();
    // The slot is 192 wide but scaled to 0.45 across, so it covers 86.4 units and, starting 4 from
    // the left, ends at 90.4 inside the 100 wide icon. The fill takes 48 of the 192, a quarter of
    // the slot, and follows its height through the stretched vertical anchors.
    auto* stars = Node("Stars", content, {0, 0}, {0, 0}, {0, 0}, {4, 4}, {192, 12});
    icon->itemSettings.starSlot = stars;
    auto* fill = Node("Fill", stars, {0, 0}, {0, 1}, {0, 0.5f}, {}, {48, 0});
    fill->AddComponent<platform::Image>()->SetColor({1, 0.85f, 0.2f, 1});
    platform::AsRect(stars)->SetLocalScale({0.45f, 1, 1});
    icon->itemSettings.starFill = platform::AsRect(fill);
    icon->itemSettings.textAmount = Label(content, "Amount", {1, 1}, {1, 1}, {1, 1}, {-6, -4}, {60, 26}, 20);
    return icon;
}

// T needs a `settings` with the same four content, group and image fields as the item icon, and a
// `textAmount` directly on the widget. The perk and curse icons both fit; the item icon has its
// own builder because its amount sits in `itemSettings` beside the star parts.
template <class T>
T* Tile(GameObject* parent, Vector2 pos) {
    auto* root = Node("Tile", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {100, 100});
    auto* content = Stretch("Content", root);
    auto* tile = root->AddComponent<T>();
    tile->settings._content = platform::AsRect(content);
    tile->settings._canvasGroup = root->AddComponent<platform::CanvasGroup>();
    tile->settings._imageRarity = Stretch("Frame", content)->AddComponent<platform::Image>();
    tile->settings._imageIcon = Stretch("Icon", content, {28, 28})->AddComponent<platform::Image>();
    tile->textAmount = Label(content, "Amount", {1, 1}, {1, 1}, {1, 1}, {-6, -4}, {60, 26}, 20);
    return tile;
}

// Items of four rarities (ranks 0-3, one with an amount, one without stars), perks of three
// rarities with amounts, and two curses.
GameObject* BuildItemIcons() {
    EnsureTables();
    GameObject* root = Page(540, 420);
    const struct {
        int32_t id, rank, amount;
        bool stars;
    } items[] = {{1003, 0, 0, true}, {1001, 1, 3, true}, {1005, 2, 0, true}, {1038, 3, 12, false}};
    // Four columns 124 apart, at -186, -62, 62 and 186, are centred on the page: 100 wide tiles
    // with gaps of 24, reaching from -236 to 236 within the page's 270 on either side. The perks
    // restart at the same x, and the two curses take the middle columns.
    float x = -186;
    for (const auto& i : items) {
        auto* icon = ItemIcon(root, {x, 130});
        // The task is let go, not awaited, and this builder runs no frames, so work a setup leaves
        // pending is still pending when the root is returned.
        icon->SetupAsync(Widgets::ItemIconElementState(0, Id(i.id), i.rank, i.amount, i.stars), {}).Forget();
        x += 124;
    }
    x = -186;
    for (const auto& [id, amount] :
         std::vector<std::pair<int32_t, int32_t>>{{1000, 1}, {1009, 0}, {1002, 2}, {1027, 0}}) {
        Tile<Widgets::PerkIconElement>(root, {x, 0})
            ->SetupAsync(Widgets::PerkIconElementState(0, id, amount), {})
            .Forget();
        x += 124;
    }
    Tile<Widgets::CurseIconElement>(root, {-62, -130})
        ->SetupAsync(Widgets::CurseIconElementState(0, 2000, 1), {})
        .Forget();
    Tile<Widgets::CurseIconElement>(root, {62, -130})
        ->SetupAsync(Widgets::CurseIconElementState(0, 2002, 3), {})
        .Forget();
    return root;
}

// A shipped card, read from its layout as the game makes it, at a size of the page's.
Widgets::ItemDescriptionElement* Card(GameObject* parent, const char* address, Vector2 pos, Vector2 size) {
    // The layout's top object must carry the ItemDescriptionElement, since the pointer is used
    // unchecked. Initialisation is started here so that it comes before the SetupAsync the caller
    // chains on the result.
    GameObject* node = platform::LayoutLoader::Instantiate(address, parent);
    auto* rect = platform::AsRect(node);
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    auto* card = node->GetComponent<Widgets::ItemDescriptionElement>();
    card->InitializeAsync({}).Forget();
    return card;
}

// A vertical item card with material and tags, a horizontal perk card and a curse card.
GameObject* BuildDescriptionCards() {
    EnsureTables();
    // Both registrations have to come before the first Card call, which instantiates layouts
    // holding the components these readers build. The other two pages here make their objects in
    // code and need no readers.
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterItemWidgetLayoutReaders();
    GameObject* root = Page(540, 900);
    constexpr const char* kVertical = "layouts/item_description_vertical";
    Card(root, kVertical, {0, 250}, {500, 340})
        ->SetupAsync(0,
                     SelectionToken(SelectionToken::Type::Item, Id(1023), 1, 2, ItemEntityMaterial::Iron,
                                    std::vector<std::string>{"Support", "Attack"}, true),
                     {})
        .Forget();
    Card(root, "layouts/item_description_horizontal", {0, -50}, {500, 200})
        ->SetupAsync(1,
                     SelectionToken(SelectionToken::Type::Perk, Id(1003), 0, 1, ItemEntityMaterial::None,
                                    std::nullopt, true),
                     {})
        .Forget();
    // The curse shares the item's vertical layout at a lower height, 240 against 340, so a change
    // to that layout shows in both cards.
    Card(root, kVertical, {0, -300}, {500, 240})
        ->SetupAsync(2,
                     SelectionToken(SelectionToken::Type::Curse, Id(2001), 0, 1, ItemEntityMaterial::None,
                                    std::nullopt, true),
                     {})
        .Forget();
    return root;
}

// Three grabbed items settled in the queue: a plain one, an enemy's (red outline) and one with an
// item effect (the authored outline, gold), the last two at rank 1 with the rank gradient.
GameObject* BuildItemQueue() {
    EnsureTables();
    GameObject* root = Page(540, 240);
    auto* track = Node("Track", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {540, 240});
    // Items travel right to left: the start lies at x 200 and the end at -170, with the drop point
    // 80 above the start. These are bare marker objects with no image, so only their rects matter.
    auto* drop = Node("Drop", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {10, 10});
    auto* start = Node("Start", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {10, 10});
    auto* end = Node("End", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-170, 0}, {10, 10});
    auto* queue = track->AddComponent<Widgets::ItemQueueCollection>();
    queue->container = platform::AsRect(track);
    queue->settings.dropRect = platform::AsRect(drop);
    queue->settings.startRect = platform::AsRect(start);
    queue->settings.endRect = platform::AsRect(end);
    queue->settings.config = {150, 4000, 4000, 0};

    auto* icon = Node("QueueIcon", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    auto* image = Node("Image", icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    auto* element = icon->AddComponent<Widgets::ItemQueueElement>();
    element->settings.image = image->AddComponent<platform::Image>();
    // This gold is the outline colour the template carries. The enemy's red is not set anywhere in
    // this function; it has to come from the queue's handling of the item's tag.
    auto material = std::make_shared<platform::Material>();
    material->SetColor("_OutlineColor", {1, 0.8f, 0.2f, 1});
    element->settings.image->SetMaterial(material);
    element->settings.canvasGroup = icon->AddComponent<platform::CanvasGroup>();
    element->settings.triggerTimesText = Label(icon, "Times", {1, 0}, {1, 0}, {1, 0}, {}, {70, 30}, 22);
    // The template is a child of the track, so left active it would show as a fourth icon at the
    // centre.
    icon->SetActive(false);
    queue->elementPrefab = element;

    // The reset belongs here, ahead of the lines below that write tags and trigger times through
    // `temporaryData`; run after them, it could undo what they set.
    auto item = [](int64_t guid, int32_t id, int32_t rank) {
        auto entity = std::make_shared<ItemEntity>(EntityId(guid), Id(id), EntityId::Empty, rank);
        entity->ResetTemporaryData();
        return entity;
    };
    auto plain = item(1, 1003, 0);
    auto enemy = item(2, 1001, 1);
    enemy->temporaryData->tags = ItemEntityTag::Enemy;
    auto effect = item(3, 1005, 1);
    effect->temporaryData->triggerTimes->SetValue(3);
    {
        // Only its id matters here: the logic's missing binder (none are registered for the
        // gallery) need not be reported.
        platform::ConsoleCapture quiet(false);
        // The capture has to be alive while the passive is constructed. It ends with this block,
        // so console output from the pushes below is not held back.
        auto passive = std::make_shared<Passive>(PassiveType::ItemEffect, 506, "item_effect_506");
        // Written straight into the manager's table under the name the passive was built with. It
        // must be in place before the push, so that the queue finds the effect when it takes the
        // item.
        effect->PassiveManager().passiveByTypes[PassiveType::ItemEffect][0].insert_or_assign(
            "item_effect_506", passive);
    }
    auto& loop = platform::FrameLoop::Main();
    // Each push gets up to 60 frames, one second, to finish before the next begins, which keeps
    // the items in order. The cap stops a push that never completes from hanging the gallery; the
    // loop then simply moves on.
    for (const auto& entity : {plain, enemy, effect}) {
        auto push = queue->PushAsync(entity, {});
        for (int i = 0; i < 60 && !push.IsCompleted(); ++i) loop.RunFrames(1, 1.0 / 60.0);
    }
    // Half a second more lets motion that outlasts the last push come to rest before the page is
    // drawn.
    loop.RunFrames(30, 1.0 / 60.0);
    return root;
}

}  // namespace

// The builder is handed over uncalled, so listing the page loads no tables. The size repeats the
// one the builder gives to Page, and the two must change together.
GalleryPage ItemIconsPage() {
    return {"item_icons", 540, 420, BuildItemIcons};
}

GalleryPage DescriptionCardsPage() {
    return {"description_cards", 540, 900, BuildDescriptionCards};
}

GalleryPage ItemQueuePage() {
    return {"item_queue", 540, 240, BuildItemQueue};
}

}  // namespace Game::App::Gallery
