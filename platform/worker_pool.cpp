#include "platform/worker_pool.h"

#include <functional>
#include <map>
#include <mutex>

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include "platform/event_loop.h"

namespace veluma {

namespace {

int g_requested = 0;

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

// The jobs waiting for a worker, highest priority first and in the order they
// came within one priority, and the workers taking them.
struct Jobs {
    std::mutex mutex;
    std::multimap<int, std::function<void()>, std::greater<>> waiting;
    int running = 0; // workers on the pool, each taking jobs until none waits
    int most = 1;    // the worker count
};
Jobs& jobs() {
    static Jobs* j = new Jobs;
    return *j;
}

// The workers run on the pool Qt hands its own pixel work to (scaling, fills
// and conversions of large pictures, cut into stripes). Qt does the pixel work
// of a thread of that pool in place, so a worker's scaling never waits in
// line for other threads; and the workers never take more than their count of
// its threads, so the stripes of the window thread's drawing find the rest
// free and never wait behind the workers' pictures.
QThreadPool& sharedPool() {
    return *QThreadPool::globalInstance();
}

void work();

// Sets the worker count; more workers take the jobs already waiting at once.
void setCount(int n) {
    sharedPool().setMaxThreadCount(2 * n);
    int more = 0;
    {
        Jobs& j = jobs();
        const std::lock_guard<std::mutex> lock(j.mutex);
        j.most = n;
        more = std::clamp(static_cast<int>(j.waiting.size()), 0, std::max(0, n - j.running));
        j.running += more;
    }
    for (int k = 0; k < more; ++k)
        sharedPool().start(work);
}

// The nice value of the program's main thread, the window thread.
int programNice() {
    static const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    return nice;
}

// One worker: takes the waiting jobs one after another and ends when none
// waits, or when the worker count went down. It runs a few steps nicer than
// the program, so the window thread keeps answering while every core decodes.
// A thread made by a worker starts as nice as the worker already, and a
// thread once lowered stays so (no thread may be made less nice again).
void work() {
    thread_local const bool lowered = [] {
        const auto self = static_cast<id_t>(gettid());
        const int target = programNice() + kWorkerNice;
        return getpriority(PRIO_PROCESS, self) >= target ||
               setpriority(PRIO_PROCESS, self, target) == 0;
    }();
    (void)lowered;
    Jobs& j = jobs();
    for (;;) {
        std::function<void()> job;
        {
            const std::lock_guard<std::mutex> lock(j.mutex);
            if (j.waiting.empty() || j.running > j.most) {
                --j.running;
                return;
            }
            job = std::move(j.waiting.begin()->second);
            j.waiting.erase(j.waiting.begin());
        }
        job();
    }
}

} // namespace

QThreadPool& workerPool() {
    static QThreadPool* pool = [] {
        QThreadPool* p = &sharedPool();
        setCount(g_requested > 0 ? g_requested : defaultCount());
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
    workerPool();
    setCount(g_requested > 0 ? g_requested : defaultCount());
}

int workerCount() {
    workerPool();
    const std::lock_guard<std::mutex> lock(jobs().mutex);
    return jobs().most;
}

void startOnPool(std::function<void()> job, int priority) {
    QThreadPool& pool = workerPool();
    Jobs& j = jobs();
    {
        const std::lock_guard<std::mutex> lock(j.mutex);
        j.waiting.emplace(priority, std::move(job));
        if (j.running >= j.most) return;
        ++j.running;
    }
    pool.start(work);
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
