#include "widgets/control_layout_readers.h"

#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/container_game_currency.h"
#include "widgets/currency_element.h"
#include "widgets/effect_collection.h"
#include "widgets/effect_element.h"
#include "widgets/number_selection_control.h"
#include "widgets/observable_economy.h"
#include "widgets/progress_bar.h"
#include "widgets/rarity_toggle_control.h"
#include "widgets/stat_collection.h"
#include "widgets/stat_container.h"
#include "widgets/switch_control.h"

namespace Game::Widgets {

namespace {

using platform::ComponentEntry;
using platform::GameObject;

template <class T>
T* PartOn(GameObject* o) {
    if constexpr (std::is_same_v<T, platform::RectTransform>)
        return platform::AsRect(o);
    else if constexpr (std::is_same_v<T, GameObject>)
        return o;
    else
        return o->GetComponent<T>();
}

// A part on the node a field names; a node without that part fails the load naming the field.
template <class T>
void Part(const ComponentEntry& e, const char* field, T*& slot) {
    T** at = &slot;
    const std::string what =
        e.type + " on " + e.node.name() + ": " + field + " names a node without the part it needs";
    e.Reference(field, [at, what](GameObject* o) {
        T* part = PartOn<T>(o);
        if (!part) platform::Throw(platform::ExceptionKind::InvalidOperation, what);
        *at = part;
    });
}

// The same for a list of node paths, in order.
template <class T>
void Parts(const ComponentEntry& e, const char* field, std::vector<T*>& slots) {
    if (!e.props.contains(field)) return;
    if (!e.props[field].is_array()) e.Fail(std::string(field) + " is not a list of node paths");
    std::vector<std::string> paths;
    for (const auto& p : e.props[field]) {
        if (!p.is_string()) e.Fail(std::string(field) + " holds something other than a node path");
        paths.push_back(p.get<std::string>());
    }
    std::vector<T*>* at = &slots;
    platform::LayoutContext* ctx = &e.ctx;
    const std::string what =
        e.type + " on " + e.node.name() + ": " + field + " names a node without the part it needs";
    ctx->resolvers.push_back([at, paths, ctx, what] {
        at->clear();
        for (const std::string& path : paths) {
            T* part = PartOn<T>(ctx->Resolve(path));
            if (!part) platform::Throw(platform::ExceptionKind::InvalidOperation, what);
            at->push_back(part);
        }
    });
}

std::shared_ptr<const platform::FontMaterial> Material(const ComponentEntry& e, const char* field) {
    if (!e.props.contains(field)) return nullptr;
    if (!e.props[field].is_string()) e.Fail(std::string(field) + " is not an address");
    const std::string address = e.props[field].get<std::string>();
    try {
        return platform::Assets::LoadAsync<platform::FontMaterial>(address).WaitForCompletion();
    } catch (const platform::Exception& error) {
        e.Fail(std::string(field) + " \"" + address + "\" does not load (" + error.what() + ")");
    }
}

void ReadCurrencyElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<CurrencyElement>()->settings;
    Part(e, "rectContent", s.rectContent);
    Part(e, "btnOnclick", s.btnOnclick);
    Part(e, "textValue", s.textValue);
    Part(e, "imageIcon", s.imageIcon);
}

void ReadButtonGeneral(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<ButtonGeneral>()->settings;
    Part(e, "btn", s.btn);
    Part(e, "textTitle", s.textTitle);
    Part(e, "btnImage", s.btnImage);
    s.outlineActive = Material(e, "outlineActive");
    s.outlineInactive = Material(e, "outlineInactive");
}

void ReadNumberSelectionControl(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<NumberSelectionControl>()->settings;
    Part(e, "btnDecrease", s.btnDecrease);
    Part(e, "btnDecreaseMax", s.btnDecreaseMax);
    Part(e, "btnIncrease", s.btnIncrease);
    Part(e, "btnIncreaseMax", s.btnIncreaseMax);
    Part(e, "textNumber", s.textNumber);
}

void ReadSwitch(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<Switch>()->settings;
    Part(e, "rectIcon", s.rectIcon);
    Part(e, "rectMove", s.rectMove);
    Parts(e, "imageOns", s.imageOns);
    Part(e, "textOn", s.textOn);
    Part(e, "toggle", s.toggle);
}

void ReadBaseLockElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<BaseLockElement>()->settings;
    Part(e, "toneEffect", s.toneEffect);
    s.grayScale = e.Float("grayScale", s.grayScale);
    s.colorIntensity = e.Float("colorIntensity", s.colorIntensity);
    Parts(e, "lockObjects", s.lockObjects);
    Parts(e, "unlockObjects", s.unlockObjects);
}

void ReadProgressBar(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<ProgressBar>()->settings;
    Part(e, "fillContainer", s.fillContainer);
    Part(e, "fill", s.fill);
    s.isHasValueText = e.props.value("isHasValueText", s.isHasValueText);
    Part(e, "valueTxt", s.valueTxt);
    s.style.fillDuration = e.Float("fillDuration", s.style.fillDuration);
}

void ReadEffectElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<EffectElement>()->settings;
    Part(e, "image", s.image);
    Part(e, "canvasGroup", s.canvasGroup);
    Part(e, "stackText", s.stackText);
    Part(e, "cooldownText", s.cooldownText);
}

void ReadEffectCollection(const ComponentEntry& e) {
    auto* c = e.node.AddComponent<EffectCollection>();
    Part(e, "container", c->container);
    Part(e, "elementPrefab", c->elementPrefab);
    Part(e, "scrollRect", c->scrollRect);
}

void ReadStatContainer(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<StatContainer>()->settings;
    Part(e, "alphaContainer", s.alphaContainer);
    Part(e, "shieldBorderObject", s.shieldBorderObject);
    Part(e, "shieldIconObject", s.shieldIconObject);
    Part(e, "textValueShield", s.textValueShield);
    Part(e, "healthBar", s.healthBar);
    s.isHasMana = e.props.value("isHasMana", s.isHasMana);
    Part(e, "manaBar", s.manaBar);
    Part(e, "effectCollection", s.effectCollection);
}

void ReadStatElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<StatElement>()->settings;
    Part(e, "rectContent", s.rectContent);
    Part(e, "alphaContent", s.alphaContent);
    Part(e, "title", s.title);
}

void ReadStatCollection(const ComponentEntry& e) {
    auto* c = e.node.AddComponent<StatCollection>();
    Part(e, "container", c->container);
    Part(e, "elementPrefab", c->elementPrefab);
    c->elementWidth = e.Float("elementWidth", c->elementWidth);
    c->elementHeight = e.Float("elementHeight", c->elementHeight);
    c->spacing = e.Float("spacing", c->spacing);
}

void ReadContainerGameCurrency(const ComponentEntry& e) {
    auto* bar = e.node.AddComponent<ContainerGameCurrency>();
    Part(e, "rectContentPrefab", bar->rectContentPrefab);
    Part(e, "elementPrefab", bar->elementPrefab);
    if (e.props.contains("showCurrencyTypes")) {
        if (!e.props["showCurrencyTypes"].is_array()) e.Fail("showCurrencyTypes is not a list");
        bar->showCurrencyTypes.clear();
        for (const auto& name : e.props["showCurrencyTypes"]) {
            if (name == "Coin")
                bar->showCurrencyTypes.push_back(CurrencyType::Coin);
            else if (name == "CraftGem")
                bar->showCurrencyTypes.push_back(CurrencyType::CraftGem);
            else if (name == "PerkGem")
                bar->showCurrencyTypes.push_back(CurrencyType::PerkGem);
            else
                e.Fail("unknown showCurrencyTypes entry " + name.dump());
        }
    }
}

void ReadObservableEconomy(const ComponentEntry& e) {
    Part(e, "currencyElement", e.node.AddComponent<ObservableEconomy>()->currencyElement);
}

void ReadRarityToggle(const ComponentEntry& e) {
    Part(e, "toggle", e.node.AddComponent<RarityToggle>()->toggle);
}

void ReadRarityToggleControl(const ComponentEntry& e) {
    auto* control = e.node.AddComponent<RarityToggleControl>();
    Part(e, "icon", control->icon);
    Parts(e, "toggleFilters", control->toggleFilters);
}

void ReadVersionText(const ComponentEntry& e) {
    auto* v = e.node.AddComponent<VersionText>();
    // The label is known only once the tree is built, after the component woke.
    e.Reference("textVersion", [v, e](GameObject* o) {
        v->textVersion = o->GetComponent<platform::Text>();
        if (!v->textVersion) e.Fail("no Text at textVersion");
        v->Write();
    });
}

}  // namespace

void RegisterControlLayoutReaders() {
    platform::LayoutLoader::RegisterReader("CurrencyElement", ReadCurrencyElement);
    platform::LayoutLoader::RegisterReader("ButtonGeneral", ReadButtonGeneral);
    platform::LayoutLoader::RegisterReader("NumberSelectionControl", ReadNumberSelectionControl);
    platform::LayoutLoader::RegisterReader("Switch", ReadSwitch);
    platform::LayoutLoader::RegisterReader("BaseLockElement", ReadBaseLockElement);
    platform::LayoutLoader::RegisterReader("ProgressBar", ReadProgressBar);
    platform::LayoutLoader::RegisterReader("EffectElement", ReadEffectElement);
    platform::LayoutLoader::RegisterReader("EffectCollection", ReadEffectCollection);
    platform::LayoutLoader::RegisterReader("StatContainer", ReadStatContainer);
    platform::LayoutLoader::RegisterReader("StatElement", ReadStatElement);
    platform::LayoutLoader::RegisterReader("StatCollection", ReadStatCollection);
    platform::LayoutLoader::RegisterReader("ContainerGameCurrency", ReadContainerGameCurrency);
    platform::LayoutLoader::RegisterReader("ObservableEconomy", ReadObservableEconomy);
    platform::LayoutLoader::RegisterReader("VersionText", ReadVersionText);
    platform::LayoutLoader::RegisterReader("RarityToggle", ReadRarityToggle);
    platform::LayoutLoader::RegisterReader("RarityToggleControl", ReadRarityToggleControl);
}

}  // namespace Game::Widgets
