#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/types/quest_type.h"

namespace Game::RetentionLayer::QuestSystems {

// One game event offered to the quests.
struct QuestUpdateFilter {
    QuestType questType = QuestType::CompleteCampaignChapter;
    float amount = 0;
    std::vector<int32_t> parameters;

    QuestUpdateFilter() = default;
    QuestUpdateFilter(QuestType type, std::vector<int32_t> params)
        : questType(type), parameters(std::move(params)) {}
    QuestUpdateFilter(QuestType type, float a, std::vector<int32_t> params)
        : questType(type), amount(a), parameters(std::move(params)) {}

    friend bool operator==(const QuestUpdateFilter&, const QuestUpdateFilter&) = default;
    size_t Hash() const noexcept;
    // "questType: ConsumeStamina, amount: 0, parameters: 5" (parameters joined by ";").
    std::string ToString() const;
};

// Where every meta feature reports its quest events: the quest engine (meta/quests) installs its
// dispatch here when it starts, so the features below it never see it. Before that, or after a
// test resets it, an event goes nowhere.
class Links {
public:
    using TriggerFn = std::function<void(const QuestUpdateFilter&)>;

    static void Trigger(const QuestUpdateFilter& filter) {
        if (trigger_) trigger_(filter);
    }
    // An empty function restores the do-nothing trigger.
    static void InstallTrigger(TriggerFn trigger) { trigger_ = std::move(trigger); }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        trigger_ = nullptr;
    }
#endif

private:
    inline static TriggerFn trigger_;
};

}  // namespace Game::RetentionLayer::QuestSystems

template <>
struct std::hash<Game::RetentionLayer::QuestSystems::QuestUpdateFilter> {
    size_t operator()(const Game::RetentionLayer::QuestSystems::QuestUpdateFilter& f) const noexcept {
        return f.Hash();
    }
};
