/*
 * Shows one class's name, level and level bar, and passes presses on its info button to the
 * owner's callback. InitializeAsync binds the button once to OnClickProgression, while SetupAsync
 * may run again for each class shown. The two meet in _state: a press reads the class and callback
 * stored by the latest setup, so the button needs no new binding when the class changes.
 */
#include "meta_ui/home/class_view/container_hero_info.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "config/types/meta_resource_kinds.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Home {

platform::Task<Quendar::Core::Result<>> ContainerHeroInfo::InitializeAsync(platform::CancellationToken) {
    if (platform::IsAlive(btnInfo))
        Quendar::Core::Utils::UIUtils::Inject(*btnInfo, this, [this] { OnClickProgression(); });
    co_return Quendar::Core::Result<>::Ok();
}

// An id from Player to Mage, both included, uses its enum name: "Mage" gives exp_class_mage_name.
// Any other id is written as digits, so -1 would give exp_class_-1_name if it lies outside that
// range.
std::string ContainerHeroInfo::ClassNameKey(int32_t classId) {
    std::string name;
    if (classId >= static_cast<int32_t>(RetentionLayer::ClassExpType::Player) &&
        classId <= static_cast<int32_t>(RetentionLayer::ClassExpType::Mage)) {
        name = platform::EnumName(static_cast<RetentionLayer::ClassExpType>(classId));
        // std::tolower is undefined for negative values other than EOF, hence the unsigned char
        // parameter.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    } else {
        name = std::to_string(classId);
    }
    std::string key = PATTERN;
    // The 3 is the length of "{0}"; PATTERN must keep that placeholder, because find's npos would
    // make replace throw.
    key.replace(key.find("{0}"), 3, name);
    return key;
}

platform::Task<> ContainerHeroInfo::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    const GameSystem::LevelInfo& level = _state.classLevelInfo;
    if (level.isMaxLevel) {
        if (platform::IsAlive(textLv))
            textLv->SetText(::Game::Widgets::UIUtils::FormattedMaxLevel(kMaxLevelTextSize));
        // At the maximum level the bar is simply full and GetExpGap is not consulted.
        if (platform::IsAlive(imageLv)) imageLv->SetFillAmount(1);
    } else {
        if (platform::IsAlive(textLv)) textLv->SetText(std::to_string(level.level));
        if (platform::IsAlive(imageLv)) imageLv->SetFillAmount(level.GetExpGap());
    }
    if (platform::IsAlive(textClassName))
        textClassName->SetText(
            LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, ClassNameKey(_state.classId)));
    co_return;
}

void ContainerHeroInfo::OnClickProgression() {
    // The local copy keeps the callback alive even if it sets this element up again and so
    // replaces _state. An empty callback makes the press do nothing.
    if (auto onClick = _state.onClickHeroProgression) onClick(_state.classId);
}

// _state is not copied, so the copy has no class or callback until its own SetupAsync. Its
// pointers still name the source's parts until RemapReferences.
std::shared_ptr<platform::Component> ContainerHeroInfo::Clone() const {
    auto copy = std::make_shared<ContainerHeroInfo>();
    copy->textLv = textLv;
    copy->textClassName = textClassName;
    copy->imageLv = imageLv;
    copy->btnInfo = btnInfo;
    return copy;
}

void ContainerHeroInfo::RemapReferences(const platform::CloneMap& map) {
    textLv = map.MapComponent(textLv);
    textClassName = map.MapComponent(textClassName);
    imageLv = map.MapComponent(imageLv);
    btnInfo = map.MapComponent(btnInfo);
}

}  // namespace Game::MetaUI::Home
