#include "platform/decode_budget.h"

#include <algorithm>
#include <chrono>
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
    qint64 kept = 0;    // bytes of decoded pictures kept for later
    qint64 most = 0;    // the most of running + kept since the last reset
    // Waits are served in the order they were asked: a large decode is not
    // passed over for ever by smaller ones arriving after it.
    quint64 nextTicket = 0;
    quint64 serving = 0;
    std::function<bool()> release; // drops a picture kept for the window thread

    // Called with the mutex held after running or kept grew.
    void noteMost() { most = std::max(most, running + kept); }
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

// Waits for its turn and room for the bytes, then adds them to the decodes
// under way (or, with keep, to the pictures kept). The window thread, when
// only pictures kept for it stand in the way, lets them go one by one, the
// one needed last first; anything else in the way ends by itself.
void waitFor(qint64 bytes, bool keep = false) {
    Budget& b = budget();
    const bool window = onWindowThread();
    std::unique_lock<std::mutex> lock(b.mutex);
    const quint64 ticket = b.nextTicket++;
    while (!(ticket == b.serving && b.running + b.kept + bytes <= b.limit)) {
        // Whoever is served first, the window thread's wait ends only once
        // what is kept for it makes room.
        if (window && b.kept > 0 && b.release) {
            const std::function<bool()> release = b.release;
            lock.unlock();
            const bool dropped = release();
            lock.lock();
            // A picture kept a moment ago may not be in its place yet.
            if (!dropped) b.changed.wait_for(lock, std::chrono::milliseconds(2));
            continue;
        }
        b.changed.wait(lock);
    }
    ++b.serving;
    (keep ? b.kept : b.running) += bytes;
    b.noteMost();
    b.changed.notify_all();
}

bool roomNow(qint64 bytes) {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    if (b.nextTicket != b.serving || b.running + b.kept + bytes > b.limit) return false;
    b.running += bytes;
    b.noteMost();
    return true;
}

void addNow(qint64 bytes) {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    b.running += bytes;
    b.noteMost();
}

// Moves bytes between the decodes under way and the pictures kept: what a
// decode held goes back as its picture is kept, in one step, so nothing
// else takes the room between.
void change(qint64 running, qint64 kept) {
    Budget& b = budget();
    {
        const std::lock_guard<std::mutex> lock(b.mutex);
        b.running += running;
        b.kept += kept;
        b.noteMost();
    }
    b.changed.notify_all();
}

void giveBack(qint64 running, qint64 kept) {
    change(-running, -kept);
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

qint64 decodeBudgetMost() {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    return b.most;
}

void resetDecodeBudgetMost() {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    b.most = b.running + b.kept;
}

std::function<bool()> setKeptPictureRelease(std::function<bool()> release) {
    Budget& b = budget();
    const std::lock_guard<std::mutex> lock(b.mutex);
    std::swap(b.release, release);
    return release;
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

KeptDecode waitToKeep(qint64 bytes) {
    KeptDecode kept;
    kept.bytes_ = counted(bytes);
    if (t_holding > 0)
        change(0, kept.bytes_);
    else
        waitFor(kept.bytes_, true);
    return kept;
}

HeldPicture::HeldPicture(KeptDecode kept) : bytes_(kept.bytes_) {
    kept.bytes_ = 0;
    if (bytes_ == 0) return;
    change(bytes_, -bytes_);
    ++t_holding;
}

HeldPicture::~HeldPicture() {
    release();
}

HeldPicture::HeldPicture(HeldPicture&& other) noexcept : bytes_(other.bytes_) {
    other.bytes_ = 0;
}

HeldPicture& HeldPicture::operator=(HeldPicture&& other) noexcept {
    if (this != &other) {
        release();
        bytes_ = other.bytes_;
        other.bytes_ = 0;
    }
    return *this;
}

void HeldPicture::release() {
    if (bytes_ == 0) return;
    --t_holding;
    giveBack(bytes_, 0);
    bytes_ = 0;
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
    KeptDecode kept;
    kept.bytes_ = counted(bytes);
    change(-held_, kept.bytes_);
    held_ = 0;
    admitted_ = false;
    return kept;
}

} // namespace veluma
