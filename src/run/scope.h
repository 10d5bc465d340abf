#pragma once

#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/logging/log_manager.h"
#include "run/combat_model/animation_clip.h"
#include "run/entities/base_gameplay_mode_data.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"
#include "run/event_queue.h"

namespace Game {

// The data every scope carries, told when its scope opens and when it is dropped.
class IScope {
public:
    virtual ~IScope() = default;
    virtual void DropCurrentScope() = 0;
    virtual void OnCreate() = 0;
};

template <class T>
class ScopeData;

// The process-wide free list of scope records of one data type; main thread only.
template <class T>
class ScopePool {
public:
    ScopeData<T>* Take() {
        if (free_.empty()) return new ScopeData<T>();
        ScopeData<T>* record = free_.back().release();
        free_.pop_back();
        return record;
    }
    void Return(ScopeData<T>* record) {
        if (record->TryReset())
            free_.emplace_back(record);
        else
            delete record;
    }
    size_t FreeCount() const noexcept { return free_.size(); }
#ifndef CLAWRUN_RELEASE
    // Forgets the kept records; records in use stay with their stacks.
    void ResetForTesting() {
        free_.clear();
    }
#endif

private:
    std::vector<std::unique_ptr<ScopeData<T>>> free_;
};

// One open scope: what its rules recorded while it was current.
template <class T>
class ScopeData {
public:
    std::string name;
    int32_t level = 0;
    ScopeData* parent = nullptr;
    T data;
    std::vector<std::shared_ptr<Entity>> deadEntitiesInScope;
    std::vector<AnimationClipPtr> animationClips;
    int32_t ID = 0;

    // Never destroyed: a run held by a process-wide owner can outlive every function-local static,
    // and its stack still hands its records back on the way out.
    static ScopePool<T>& Pool() {
        static ScopePool<T>* pool = new ScopePool<T>();
        return *pool;
    }

    // A record without parent (the root).
    static ScopeData* NewScope(int32_t id, std::string_view name, int32_t level) {
        ScopeData* record = Take(id, name);
        record->level = level;
        record->data.OnCreate();
        return record;
    }
    static ScopeData* NewScope(int32_t id, std::string_view name, ScopeData* parent) {
        ScopeData* record = Take(id, name);
        record->parent = parent;
        record->level = parent->level + 1;
        record->data.OnCreate();
        return record;
    }

    // Hands the clips to the parent and returns the record to the pool: `this` is gone after.
    void Drop() {
        if (!animationClips.empty() && parent) parent->AddAnimationClip(std::move(animationClips));
        data.DropCurrentScope();
        animationClips.clear();
        Pool().Return(this);
    }

    bool TryReset() {
        parent = nullptr;
        deadEntitiesInScope.clear();
        animationClips.clear();
        return true;
    }

    void AppendAnimationClip(AnimationClipPtr clip) {
        clip->queueMode = AnimationClip::QueueMode::Append;
        animationClips.push_back(std::move(clip));
    }
    void JoinAnimationClip(AnimationClipPtr clip) {
        clip->queueMode = AnimationClip::QueueMode::Join;
        animationClips.push_back(std::move(clip));
    }
    // A run of clips starts a new group and keeps its inner grouping. The clips are moved out of
    // `clips`, which is left empty.
    void AddAnimationClip(std::vector<AnimationClipPtr>&& clips) {
        if (clips.empty()) return;
        clips.front()->queueMode = AnimationClip::QueueMode::Append;
        animationClips.insert(animationClips.end(), std::make_move_iterator(clips.begin()),
                              std::make_move_iterator(clips.end()));
        clips.clear();
    }

    // Records a death once per scope and queues its events (defined with dispatch).
    bool TryAddDeadEntity(BaseGameplayModeData& data, const EventContext& eventContext);

private:
    static ScopeData* Take(int32_t id, std::string_view name) {
        ScopeData* record = Pool().Take();
        record->name.assign(name);
        record->ID = id;
        record->animationClips.clear();
        return record;
    }
};

// The stack of scopes of one run; memory only, never saved.
template <class T>
class Scope {
public:
    Scope() : current_(ScopeData<T>::NewScope(0, "root", 0)) {}
    ~Scope() {
        while (current_) {
            ScopeData<T>* parent = current_->parent;
            current_->animationClips.clear();
            ScopeData<T>::Pool().Return(current_);
            current_ = parent;
        }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Opens a child of the current scope; an event other than None is queued first.
    void New(std::string_view name, const EventContext& eventContext) {
        if (eventContext.EventType != EventType::None) scopeContexts.Enqueue(eventContext);
        ++counter_;
        current_ = ScopeData<T>::NewScope(counter_, name, current_);
    }

    void DropCurrentScope() {
        using Quendar::Core::LogLevel;
        using Quendar::Core::LogManager;
        try {
            if (current_->ID == 0) {
                LogManager::Logger().Log(LogLevel::Error, "Cannot drop root scope");
                return;
            }
            ScopeData<T>* parent = current_->parent;
            current_->Drop();
            current_ = parent;
        } catch (...) {
            LogManager::Logger().Log(LogLevel::Error, "Dropping a scope failed", std::current_exception());
            throw;
        }
    }

    // Back to the root with an empty queue: the innermost scope's clips are discarded, those
    // of the scopes between it and the root move to the root.
    void Reset() {
        counter_ = 0;
        current_->animationClips.clear();
        selectIndices.clear();
        scopeContexts.Clear();
        while (current_->parent) DropCurrentScope();
    }

    void RegisteringSelectIndex(int32_t selectedIndex) { selectIndices.push_back(selectedIndex); }

    ScopeData<T>& current() const noexcept { return *current_; }
    int32_t CurrentScopeID() const noexcept { return current_->ID; }
    T& CurrentData() const noexcept { return current_->data; }

    std::vector<int32_t> selectIndices;
    EventQueue scopeContexts;

private:
    ScopeData<T>* current_;
    int32_t counter_ = 0;
};

}  // namespace Game
