/*
 * Implements cancellation as one shared state holding a flag and a list of callbacks, both guarded
 * by a mutex. Sources and tokens share ownership of it, while registrations point to it weakly.
 * Callbacks run outside the lock, on the thread that cancels or, for a token already cancelled, on
 * the one that registers.
 */
#include "platform/tasks/cancellation.h"

#include <algorithm>

#include "platform/exception.h"

namespace platform {
namespace detail {

struct CancellationState : std::enable_shared_from_this<CancellationState> {
    std::mutex mutex;
    bool cancelled = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;

    void Cancel() {
        // Taking the list out under the lock lets a callback register, dispose or query the same
        // state without deadlocking on the non-recursive mutex. It also means that a registration
        // disposed from then on finds nothing to erase.
        std::vector<std::pair<uint64_t, std::function<void()>>> run;
        {
            std::lock_guard lock(mutex);
            if (cancelled) return;
            cancelled = true;
            run.swap(callbacks);
        }
        auto keepAlive = shared_from_this();
        for (auto& [id, cb] : run) cb();
    }
};

}  // namespace detail

void CancellationRegistration::Dispose() noexcept {
    // Ids start at 1, so 0 marks a registration that is empty, moved from or already disposed.
    if (id_ == 0) return;
    if (auto s = state_.lock()) {
        std::lock_guard lock(s->mutex);
        auto& cbs = s->callbacks;
        cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [&](auto& p) { return p.first == id_; }), cbs.end());
    }
    id_ = 0;
    state_.reset();
}

bool CancellationToken::IsCancellationRequested() const noexcept {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return {};
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled) {
            uint64_t id = state_->nextId++;
            state_->callbacks.emplace_back(id, std::move(callback));
            return CancellationRegistration(state_, id);
        }
    }
    callback();
    return {};
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}
CancellationTokenSource::~CancellationTokenSource() = default;
CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&&) noexcept = default;

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source.state_;
    for (const auto& t : tokens) {
        // A parent already cancelled runs this at once, so the new source is returned cancelled.
        // The registrations must be stored, since dropping one unregisters the link. The weak
        // pointer keeps a long-lived parent from holding the linked state alive.
        source.links_.push_back(t.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        }));
    }
    return source;
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
    return Token().IsCancellationRequested();
}

void CancellationTokenSource::Cancel() {
    if (state_) state_->Cancel();
}

void CancellationTokenSource::Dispose() noexcept {
    links_.clear();
}

}  // namespace platform
