#include "meta_ui/home/settings/supported_languages.h"

namespace Game::MetaUI::Home::HomeSettings {

const LanguageTable& ListSupportedLanguage() {
    // The Russian name starts with a Latin capital P, as the table has always shown it.
    static const LanguageTable table = {
        {"en", "English"},     {"vi-VN", "Tiếng Việt"},
        {"es", "Español"},     {"zh", "简体中文"},
        {"zh-TW", "繁體中文"}, {"ja-JP", "日本語"},
        {"ko", "한국어"},      {"ru", "P\u0443\u0441\u0441\u043a\u0438\u0439"},
        {"th-TH", "ไทย"},      {"pt-PT", "Português"},
        {"de", "Deutsch"},     {"fr", "Français"},
        {"pl", "Polski"},      {"id", "Bahasa Indonesia"},
        {"tr", "Türkçe"}};
    return table;
}

}  // namespace Game::MetaUI::Home::HomeSettings
