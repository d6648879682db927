#include "platform/decode_budget.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <QCoreApplication>
#include <QThread>

namespace veluma {

namespace {

struct Budget {
    std::mutex mutex;
    std::condition_variable changed;
    qint64 limit = kDecodeBudgetBytes;
    qint64 running = 0; // bytes of the decodes under way
    qint64 kept = 0;    // bytes of decoded pictures kept ahead of their use
    // Waits are served in the order they were asked: a large decode is not
    // passed over for ever by smaller ones arriving after it.
    quint64 nextTicket = 0;
    quint64 serving = 0;
};

Budget& budget() {
    static Budget b;
    return b;
}

thread_local AheadDecode* t_scope = nullptr;
// Holds of this thread that give their bytes back themselves, under way.
thread_local int t_holding = 0;

bool onWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// A decode larger than the whole budget counts as the whole budget, so it
// runs once nothing else does.
qint64 counted(qint64 bytes) {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    return std::clamp<qint64>(bytes, 0, b.limit);
}

void waitFor(qint64 bytes) {
    Budget& b = budget();
    std::unique_lock<std::mutex> lock(b.mutex);
    const quint64 ticket = b.nextTicket++;
    b.changed.wait(lock, [&] { return ticket == b.serving && b.running + bytes <= b.limit; });
    ++b.serving;
    b.running += bytes;
    b.changed.notify_all();
}

bool roomNow(qint64 bytes) {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    if (b.nextTicket != b.serving || b.running + b.kept + bytes > b.limit) return false;
    b.running += bytes;
    return true;
}

void addNow(qint64 bytes) {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    b.running += bytes;
}

void giveBack(qint64 running, qint64 kept) {
    Budget& b = budget();
    {
        const std::lock_guard<std::mutex> lock(b.mutex);
        b.running -= running;
        b.kept -= kept;
    }
    b.changed.notify_all();
}

} // namespace

void setDecodeBudget(qint64 bytes) {
    Budget& b = budget();
    {
        const std::lock_guard<std::mutex> lock(b.mutex);
        b.limit = bytes > 0 ? bytes : kDecodeBudgetBytes;
    }
    b.changed.notify_all();
}

qint64 decodeBudget() {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    return b.limit;
}

DecodeHold::DecodeHold(qint64 bytes) : bytes_(counted(bytes)) {
    AheadDecode* scope = t_scope;
    if (!scope) {
        if (t_holding > 0)
            addNow(bytes_);
        else
            waitFor(bytes_);
        ++t_holding;
        owned_ = true;
        return;
    }
    // A picture kept ahead: refused once, it is not decoded at all.
    if (scope->refused_) {
        granted_ = false;
        bytes_ = 0;
        return;
    }
    if (scope->admitted_ || t_holding > 0) {
        addNow(bytes_);
    } else if (!onWindowThread()) {
        if (!roomNow(bytes_)) {
            scope->refused_ = true;
            granted_ = false;
            bytes_ = 0;
            return;
        }
    } else {
        waitFor(bytes_);
    }
    scope->admitted_ = true;
    scope->held_ += bytes_;
}

DecodeHold::~DecodeHold() {
    if (!owned_) return;
    --t_holding;
    giveBack(bytes_, 0);
}

KeptDecode::KeptDecode(qint64 bytes) : bytes_(std::max<qint64>(0, bytes)) {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    b.kept += bytes_;
}

KeptDecode::~KeptDecode() {
    if (bytes_ > 0) giveBack(0, bytes_);
}

KeptDecode::KeptDecode(KeptDecode&& other) noexcept : bytes_(other.bytes_) {
    other.bytes_ = 0;
}

KeptDecode& KeptDecode::operator=(KeptDecode&& other) noexcept {
    if (this != &other) {
        if (bytes_ > 0) giveBack(0, bytes_);
        bytes_ = other.bytes_;
        other.bytes_ = 0;
    }
    return *this;
}

AheadDecode::AheadDecode() {
    if (t_scope) {
        outer_ = t_scope;
        return;
    }
    t_scope = this;
}

AheadDecode::~AheadDecode() {
    if (outer_) return;
    t_scope = nullptr;
    if (held_ > 0) giveBack(held_, 0);
}

bool AheadDecode::refused() const {
    return outer_ ? outer_->refused() : refused_;
}

KeptDecode AheadDecode::keep(qint64 bytes) {
    if (outer_ || refused_ || !admitted_) return {};
    KeptDecode kept(bytes);
    giveBack(held_, 0);
    held_ = 0;
    admitted_ = false;
    return kept;
}

} // namespace veluma
