/*
 * Declares which members of the control widgets a layout can fill and registers these widgets with
 * the layout loader. Each widget needs two entries: a member list in the macros and its type in
 * RegisterControlLayoutReaders. VersionText also has a hook that writes its text late, because its
 * label is bound only after it wakes.
 */
#include "widgets/control_layout_readers.h"

#include <string>
#include <vector>

#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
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

// The lists use the widgets' own member names, so a renamed or removed member has to be changed
// here too. A dotted name such as style.fillDuration reaches into a nested struct. For
// ContainerGameCurrency the listed names are its three public members, while its pool of elements
// stays out because it is built at run time.
LAYOUT_SETTINGS(CurrencyElement, rectContent, btnOnclick, textValue, imageIcon)
LAYOUT_SETTINGS(ButtonGeneral, btn, textTitle, btnImage, outlineActive, outlineInactive)
LAYOUT_SETTINGS(NumberSelectionControl, btnDecrease, btnDecreaseMax, btnIncrease, btnIncreaseMax, textNumber)
LAYOUT_SETTINGS(Switch, rectIcon, rectMove, imageOns, textOn, toggle)
LAYOUT_SETTINGS(BaseLockElement, toneEffect, grayScale, colorIntensity, lockObjects, unlockObjects)
LAYOUT_SETTINGS(ProgressBar, fillContainer, fill, isHasValueText, valueTxt, style.fillDuration)
LAYOUT_SETTINGS(EffectElement, image, canvasGroup, stackText, cooldownText)
LAYOUT_FIELDS(EffectCollection, container, elementPrefab, scrollRect)
LAYOUT_SETTINGS(StatContainer, alphaContainer, shieldBorderObject, shieldIconObject, textValueShield,
                healthBar, isHasMana, manaBar, effectCollection)
LAYOUT_SETTINGS(StatElement, rectContent, alphaContent, title)
LAYOUT_FIELDS(StatCollection, container, elementPrefab, elementWidth, elementHeight, spacing)
LAYOUT_FIELDS(ContainerGameCurrency, rectContentPrefab, elementPrefab, showCurrencyTypes)
LAYOUT_FIELDS(ObservableEconomy, currencyElement)
LAYOUT_FIELDS(RarityToggle, toggle)
LAYOUT_FIELDS(RarityToggleControl, icon, toggleFilters)
LAYOUT_FIELDS(VersionText, textVersion)

// The label is known only once the tree is built, after the component woke: write it then (after
// the label's own binding, which was queued first).
void WriteVersionOnceBound(const platform::ComponentEntry& e, VersionText& v) {
    // Queued instead of called, since the label pointer may still be null at this point and Write
    // would then do nothing. The lambda keeps only the component's address, so the component has
    // to live until the resolvers have run.
    e.ctx.resolvers.push_back([text = &v] { text->Write(); });
}
// Adds the hook to VersionText on top of its member list above, which is still what supplies the
// label.
LAYOUT_MORE(VersionText, WriteVersionOnceBound)

void RegisterControlLayoutReaders() {
    // The sixteen types are those with a list above; a new widget has to be added in both places.
    // The call must come before a layout that uses these widgets is loaded.
    platform::RegisterLayoutReaders<CurrencyElement, ButtonGeneral, NumberSelectionControl, Switch,
                                    BaseLockElement, ProgressBar, EffectElement, EffectCollection,
                                    StatContainer, StatElement, StatCollection, ContainerGameCurrency,
                                    ObservableEconomy, VersionText, RarityToggle, RarityToggleControl>();
}

}  // namespace Game::Widgets
