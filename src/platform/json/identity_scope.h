#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/json/context.h"

// Shared objects written once per root. While one root is written, an object met again is
// written as {"$ref": id}; while one root is read, each object read defines its id and each
// {"$ref": id} is filled in after the whole root is read, only from objects of that root.
namespace platform::json {

inline constexpr const char* kRefKey = "$ref";

template <class Base>
class WriteIdentities {
public:
    // True when `object` was written before in this root; otherwise remembers it.
    bool SeenBefore(const Base* object) { return !seen_.insert(object).second; }

    static WriteIdentities* Current() { return current_; }

    class Scope {
    public:
        Scope() : previous_(current_) { current_ = &table_; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        WriteIdentities table_;
        WriteIdentities* previous_;
    };

private:
    std::unordered_set<const Base*> seen_;
    inline static thread_local WriteIdentities* current_ = nullptr;
};

template <class Base>
class ReadIdentities {
public:
    // Receives the object (or null) and answers why it cannot take it, or an empty text.
    using Fill = std::function<std::string(const std::shared_ptr<Base>&)>;

    struct Mark {
        size_t defined, referred, after;
    };

    // The first definition of an id wins; a later object with the same id is not referable.
    void Define(int64_t id, std::shared_ptr<Base> object) { defined_.emplace_back(id, std::move(object)); }
    // The object already defined under `id` in this root, or null.
    std::shared_ptr<Base> Find(int64_t id) const {
        for (const auto& [defined, object] : defined_)
            if (defined == id) return object;
        return nullptr;
    }
    // `fill` receives the object of `id`, or null (after a member error) when the root has none;
    // a reason it gives back is a member error at `path`.
    void Refer(int64_t id, std::string path, Fill fill) {
        referred_.push_back({id, std::move(path), std::move(fill)});
    }
    // An object dropped after a member error: references to it are dropped without a further error.
    void Dropped(int64_t id) { dropped_.push_back(id); }

    // Work that needs the references in place (counts, masks); phase 0 runs before phase 1.
    void AfterResolve(int phase, std::function<void()> step) { after_.push_back({phase, std::move(step)}); }

    // Everything registered since `mark` belongs to a value that failed to read: forget it.
    Mark Save() const { return {defined_.size(), referred_.size(), after_.size()}; }
    void Rollback(const Mark& m) {
        defined_.resize(m.defined);
        referred_.resize(m.referred);
        after_.resize(m.after);
    }

    // Fills every reference, reporting each unknown one as a member error, then runs the
    // after-steps by phase.
    void Resolve(ReadContext& ctx) {
        std::unordered_map<int64_t, std::shared_ptr<Base>> byId;
        for (auto& [id, object] : defined_) byId.emplace(id, object);
        for (auto& r : referred_) {
            auto it = byId.find(r.id);
            if (it == byId.end()) {
                if (std::find(dropped_.begin(), dropped_.end(), r.id) == dropped_.end())
                    ctx.ReportMemberError("$ref", r.path,
                                          "Reference " + std::to_string(r.id) + " was not found.");
                r.fill(nullptr);
            } else if (std::string why = r.fill(it->second); !why.empty()) {
                ctx.ReportMemberError("Entity", r.path, why);
            }
        }
        for (int phase = 0; phase < 2; ++phase)
            for (auto& a : after_)
                if (a.phase == phase) a.step();
        defined_.clear();
        referred_.clear();
        after_.clear();
        dropped_.clear();
    }

    static ReadIdentities* Current() { return current_; }

    class Scope {
    public:
        Scope() : previous_(current_) { current_ = &table_; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ReadIdentities& Table() { return table_; }

    private:
        ReadIdentities table_;
        ReadIdentities* previous_;
    };

private:
    struct Reference {
        int64_t id;
        std::string path;
        Fill fill;
    };
    struct After {
        int phase;
        std::function<void()> step;
    };
    std::vector<std::pair<int64_t, std::shared_ptr<Base>>> defined_;
    std::vector<Reference> referred_;
    std::vector<After> after_;
    std::vector<int64_t> dropped_;
    inline static thread_local ReadIdentities* current_ = nullptr;
};

}  // namespace platform::json
