#include "platform/worker_pool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include "platform/event_loop.h"

namespace veluma {

namespace {

int g_requested = 0;

// How much nicer than the program the worker threads run.
constexpr int kWorkerNice = 5;

int defaultCount() {
    return std::max(1, QThread::idealThreadCount());
}

// Threads that wait on the disk: many, as a thread in a sync uses no core,
// and the file system writes out syncs under way together in one go.
constexpr int kDiskThreads = 64;

QThreadPool& diskPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(kDiskThreads);
        p->setExpiryTimeout(30000);
        if (QCoreApplication::instance()) qAddPostRoutine([] { diskPool().waitForDone(); });
        return p;
    }();
    return *pool;
}

} // namespace

QThreadPool& workerPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(g_requested > 0 ? g_requested : defaultCount());
        // Idle workers end after a while, so an idle program holds no threads.
        p->setExpiryTimeout(30000);
        // The workers hand jobs to the disk threads, which are made here, on
        // the thread that starts the workers, before any worker runs; their
        // wait at the end comes after the workers', which run last-added first.
        diskPool();
        // No job may still run while the application is taken down.
        if (QCoreApplication::instance()) qAddPostRoutine([] { workerPool().waitForDone(); });
        return p;
    }();
    return *pool;
}

void setWorkerCount(int n) {
    g_requested = std::max(0, n);
    workerPool().setMaxThreadCount(g_requested > 0 ? g_requested : defaultCount());
}

int workerCount() {
    return workerPool().maxThreadCount();
}

void startOnPool(std::function<void()> job, int priority) {
    workerPool().start(
        [job = std::move(job)] {
            // Workers yield to the window thread, so it keeps answering while
            // every core decodes: each worker thread runs a few steps nicer.
            thread_local const bool lowered = [] {
                const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
                return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), now + kWorkerNice) ==
                       0;
            }();
            (void)lowered;
            job();
        },
        priority);
}

void startOnDisk(std::function<void()> job) {
    diskPool().start(std::move(job));
}

int InOrder::take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return taken_++;
}

void InOrder::hand(int place, std::function<void()> step) {
    std::unique_lock<std::mutex> lock(mutex_);
    handed_.emplace(place, std::move(step));
    // The thread already running steps comes to this one in its turn.
    if (running_) return;
    running_ = true;
    for (auto next = handed_.find(next_); next != handed_.end(); next = handed_.find(next_)) {
        const std::function<void()> now = std::move(next->second);
        handed_.erase(next);
        ++next_;
        lock.unlock();
        now();
        lock.lock();
    }
    running_ = false;
}

void waitHandingBack(const std::function<bool()>& ready) {
    while (!ready())
        handBack();
}

} // namespace veluma
