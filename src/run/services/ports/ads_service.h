#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::GameSystem {

// The advert service (Ads.Service): shows an advert for the described offer and calls onSuccess
// once it was watched to the end.
class IAdsService {
public:
    static constexpr std::string_view kPortName = "Ads.Service";
    virtual ~IAdsService() = default;
    virtual void Show(const std::string& descriptionKey, std::function<void()> onSuccess) = 0;
};

// The stand-in for tests: it keeps each key and grants at once, unless a test sets `refuse`. The
// meta start-up puts the game's watch-advert confirmation in its place.
class RecordingAdsService final : public IAdsService {
public:
    std::vector<std::string> shown;
    bool refuse = false;
    void Show(const std::string& descriptionKey, std::function<void()> onSuccess) override {
        shown.push_back(descriptionKey);
        if (!refuse && onSuccess) onSuccess();
    }
};

}  // namespace Game::GameSystem
