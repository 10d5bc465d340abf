/*
 * Draws one queued item as an icon. SetupAsync stores the state, gives the icon its own material,
 * follows the item's trigger count, paints the outline and shading through Refresh, and then waits
 * for the sprite and fits it to size. Outline and shading are written to material_, so
 * EnsureMaterial has to come before Refresh. The count subscription lasts until the next set-up, a
 * disable or the destruction, whichever comes first.
 */
#include "widgets/item_queue_element.h"

#include <string>
#include <utility>

#include "core/utilities/big_number_visualizer.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/enums/enum.h"
#include "platform/localization/composite_format.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "widgets/ui_utils.h"

namespace Game::Widgets {

int32_t ItemQueueElement::OutlineColor() {
    // Looked up on the first call and kept for the life of the program, as are the two ids below.
    static const int32_t id = platform::MaterialProperties::PropertyToId("_OutlineColor");
    return id;
}
int32_t ItemQueueElement::OutlineAlpha() {
    static const int32_t id = platform::MaterialProperties::PropertyToId("_OutlineAlpha");
    return id;
}
int32_t ItemQueueElement::GradBlend() {
    static const int32_t id = platform::MaterialProperties::PropertyToId("_GradBlend");
    return id;
}

void ItemQueueElement::Awake() {
    EnsureMaterial();
}

// May run repeatedly, from Awake and from each set-up with an item. It does nothing while the
// image still carries material_, and copies afresh if the image has since been given another
// material.
void ItemQueueElement::EnsureMaterial() {
    auto* image = settings.image;
    // An icon that woke before its image was bound (a layout binds its parts once the whole tree
    // is built) copies the image's material when it is first set up.
    if (material_ && (!platform::IsAlive(image) || image->material() == material_)) return;
    // Each icon shades its own copy, so one icon's outline never shows on another.
    material_ = platform::IsAlive(image) && image->material() ? image->material()->Copy()
                                                              : std::make_shared<platform::Material>();
    // Has to be read before Refresh can paint the outline red, since this is the colour Refresh
    // goes back to.
    originalOutlineColor_ = material_->GetColor(OutlineColor());
    if (platform::IsAlive(image)) image->SetMaterial(material_);
}

// Nothing subscribes again on enable, so the count moves on only after another SetupAsync.
void ItemQueueElement::OnDisable() {
    triggerTimesSubscription_.Dispose();
}

void ItemQueueElement::OnDestroy() {
    triggerTimesSubscription_.Dispose();
    // The image is cleared only while it still shows this icon's copy; a material put there by
    // other code stays.
    if (settings.image && settings.image->material() == material_) settings.image->SetMaterial(nullptr);
    material_.reset();
}

platform::RectTransform* ItemQueueElement::RectTransform() const {
    return platform::AsRect(&gameObject());
}

platform::Task<> ItemQueueElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    state_ = std::move(state);
    // The local pointer keeps the entity alive across the await below, even if another set-up
    // replaces state_ meanwhile.
    const std::shared_ptr<ItemEntity> item = state_.itemEntity;
    if (!item) co_return;
    EnsureMaterial();  // an icon set up before it was first active
    // The sprite load stops when the caller cancels or when this component is destroyed.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});

    // Dropped before the new item is looked at, so a reused icon no longer hears the former item's
    // counter.
    triggerTimesSubscription_.Dispose();
    if (item->temporaryData && item->temporaryData->triggerTimes) {
        // The subscription reports the current count at once, then every change.
        std::weak_ptr<platform::Component> alive = weak_from_this();
        triggerTimesSubscription_ =
            item->temporaryData->triggerTimes->Subscribe([this, alive](const int32_t& times) {
                if (auto self = alive.lock(); self && self->IsAlive()) SetTriggerTimesText(times);
            });
    } else {
        SetTriggerTimesText(0);
    }
    Refresh();

    transform().SetLocalScale({1, 1, 1});
    auto* image = settings.image;
    if (!platform::IsAlive(image)) co_return;
    platform::AsRect(&image->gameObject())->SetAnchoredPosition({0, 0});
    // Remembered to tell after the await whether a new sprite really arrived.
    const platform::SpritePtr before = image->sprite();
    std::weak_ptr<platform::Component> alive = weak_from_this();
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
        image, ResourceUtils::GetItemIconAddress(item->configId), linked.Token());
    // The icon or its image may have been destroyed during the load, so both are tested before
    // they are used again.
    auto self = alive.lock();
    if (!self || !self->IsAlive() || !platform::IsAlive(image)) co_return;
    // A missing sprite was logged by the setter and the image kept its look.
    if (!image->sprite() || image->sprite() == before) co_return;
    // Goes first, so that the fit to imageMaxSize starts from the new sprite's own size and not
    // from the previous fit.
    image->SetNativeSize();
    UIUtils::Resize(*image, {settings.imageMaxSize, settings.imageMaxSize});
}

void ItemQueueElement::SetTriggerTimesText(int32_t times) {
    auto* label = settings.triggerTimesText;
    if (!platform::IsAlive(label)) return;
    if (times < 2) {
        label->gameObject().SetActive(false);
        return;
    }
    // An earlier count below 2 may have hidden the label.
    label->gameObject().SetActive(true);
    const platform::FormatArgument argument(
        Quendar::Core::BigNumberVisualizer::Convert(static_cast<float>(times), 1));
    label->SetText(platform::CompositeFormat(settings.triggerTimesFormat, std::span(&argument, 1)));
}

void ItemQueueElement::Refresh() {
    if (!material_ || !state_.itemEntity) return;
    const ItemEntity& item = *state_.itemEntity;
    // Rank 0 gets no blend; rank 1 and each rank above it get the same 0.25.
    material_->SetFloat(GradBlend(), item.rank >= 1 ? 0.25f : 0.0f);
    int32_t effects = 0;
    // Passives are grouped by type, then priority, then logic. An item holding effect 507 and one
    // other effect counts 1; with 507 alone it counts 0.
    const auto& byType = item.PassiveManager().passiveByTypes;
    if (auto it = byType.find(PassiveType::ItemEffect); it != byType.end())
        for (const auto& [priority, group] : it->second)
            for (const auto& [logic, passive] : group)
                if (passive && passive->configId != kShrinkEffect && passive->configId != kEnlargeEffect)
                    ++effects;
    const bool enemy =
        item.temporaryData && platform::EnumHasFlag(item.temporaryData->tags, ItemEntityTag::Enemy);
    // Effects win over the enemy tag: an enemy item with a counted effect keeps the authored
    // colour, not red.
    if (effects >= 1) {
        material_->SetColor(OutlineColor(), originalOutlineColor_);
        material_->SetFloat(OutlineAlpha(), 1);
    } else if (enemy) {
        material_->SetColor(OutlineColor(), platform::Color::red());
        material_->SetFloat(OutlineAlpha(), 1);
    } else {
        // Alpha alone hides the outline; the colour left behind is set again before the outline
        // next shows.
        material_->SetFloat(OutlineAlpha(), 0);
    }
}

// State, subscription and material are left out, so the copy makes its own material and shows an
// item only after its own SetupAsync. Its part pointers still name the source's parts until
// RemapReferences runs.
std::shared_ptr<platform::Component> ItemQueueElement::Clone() const {
    auto copy = std::make_shared<ItemQueueElement>();
    copy->settings = settings;
    return copy;
}

void ItemQueueElement::RemapReferences(const platform::CloneMap& map) {
    settings.image = map.MapComponent(settings.image);
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    settings.triggerTimesText = map.MapComponent(settings.triggerTimesText);
}

}  // namespace Game::Widgets
