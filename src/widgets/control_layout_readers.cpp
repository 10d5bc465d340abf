#include "widgets/control_layout_readers.h"

#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_parts.h"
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

using platform::BindPart;
using platform::BindParts;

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
    BindPart(e, "rectContent", s.rectContent);
    BindPart(e, "btnOnclick", s.btnOnclick);
    BindPart(e, "textValue", s.textValue);
    BindPart(e, "imageIcon", s.imageIcon);
}

void ReadButtonGeneral(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<ButtonGeneral>()->settings;
    BindPart(e, "btn", s.btn);
    BindPart(e, "textTitle", s.textTitle);
    BindPart(e, "btnImage", s.btnImage);
    s.outlineActive = Material(e, "outlineActive");
    s.outlineInactive = Material(e, "outlineInactive");
}

void ReadNumberSelectionControl(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<NumberSelectionControl>()->settings;
    BindPart(e, "btnDecrease", s.btnDecrease);
    BindPart(e, "btnDecreaseMax", s.btnDecreaseMax);
    BindPart(e, "btnIncrease", s.btnIncrease);
    BindPart(e, "btnIncreaseMax", s.btnIncreaseMax);
    BindPart(e, "textNumber", s.textNumber);
}

void ReadSwitch(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<Switch>()->settings;
    BindPart(e, "rectIcon", s.rectIcon);
    BindPart(e, "rectMove", s.rectMove);
    BindParts(e, "imageOns", s.imageOns);
    BindPart(e, "textOn", s.textOn);
    BindPart(e, "toggle", s.toggle);
}

void ReadBaseLockElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<BaseLockElement>()->settings;
    BindPart(e, "toneEffect", s.toneEffect);
    s.grayScale = e.Float("grayScale", s.grayScale);
    s.colorIntensity = e.Float("colorIntensity", s.colorIntensity);
    BindParts(e, "lockObjects", s.lockObjects);
    BindParts(e, "unlockObjects", s.unlockObjects);
}

void ReadProgressBar(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<ProgressBar>()->settings;
    BindPart(e, "fillContainer", s.fillContainer);
    BindPart(e, "fill", s.fill);
    s.isHasValueText = e.props.value("isHasValueText", s.isHasValueText);
    BindPart(e, "valueTxt", s.valueTxt);
    s.style.fillDuration = e.Float("fillDuration", s.style.fillDuration);
}

void ReadEffectElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<EffectElement>()->settings;
    BindPart(e, "image", s.image);
    BindPart(e, "canvasGroup", s.canvasGroup);
    BindPart(e, "stackText", s.stackText);
    BindPart(e, "cooldownText", s.cooldownText);
}

void ReadEffectCollection(const ComponentEntry& e) {
    auto* c = e.node.AddComponent<EffectCollection>();
    BindPart(e, "container", c->container);
    BindPart(e, "elementPrefab", c->elementPrefab);
    BindPart(e, "scrollRect", c->scrollRect);
}

void ReadStatContainer(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<StatContainer>()->settings;
    BindPart(e, "alphaContainer", s.alphaContainer);
    BindPart(e, "shieldBorderObject", s.shieldBorderObject);
    BindPart(e, "shieldIconObject", s.shieldIconObject);
    BindPart(e, "textValueShield", s.textValueShield);
    BindPart(e, "healthBar", s.healthBar);
    s.isHasMana = e.props.value("isHasMana", s.isHasMana);
    BindPart(e, "manaBar", s.manaBar);
    BindPart(e, "effectCollection", s.effectCollection);
}

void ReadStatElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<StatElement>()->settings;
    BindPart(e, "rectContent", s.rectContent);
    BindPart(e, "alphaContent", s.alphaContent);
    BindPart(e, "title", s.title);
}

void ReadStatCollection(const ComponentEntry& e) {
    auto* c = e.node.AddComponent<StatCollection>();
    BindPart(e, "container", c->container);
    BindPart(e, "elementPrefab", c->elementPrefab);
    c->elementWidth = e.Float("elementWidth", c->elementWidth);
    c->elementHeight = e.Float("elementHeight", c->elementHeight);
    c->spacing = e.Float("spacing", c->spacing);
}

void ReadContainerGameCurrency(const ComponentEntry& e) {
    auto* bar = e.node.AddComponent<ContainerGameCurrency>();
    BindPart(e, "rectContentPrefab", bar->rectContentPrefab);
    BindPart(e, "elementPrefab", bar->elementPrefab);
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
    BindPart(e, "currencyElement", e.node.AddComponent<ObservableEconomy>()->currencyElement);
}

void ReadRarityToggle(const ComponentEntry& e) {
    BindPart(e, "toggle", e.node.AddComponent<RarityToggle>()->toggle);
}

void ReadRarityToggleControl(const ComponentEntry& e) {
    auto* control = e.node.AddComponent<RarityToggleControl>();
    BindPart(e, "icon", control->icon);
    BindParts(e, "toggleFilters", control->toggleFilters);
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
