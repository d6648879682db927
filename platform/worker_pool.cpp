#include "platform/worker_pool.h"

#include <condition_variable>
#include <cstdlib>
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

// A pool of its own of up to `threads` threads, which end after 30 s idle;
// `waitForIt` is run as the application ends, so no job outlives it.
QThreadPool* ownPool(int threads, void (*waitForIt)()) {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(threads);
    p->setExpiryTimeout(30000);
    if (QCoreApplication::instance()) qAddPostRoutine(waitForIt);
    return p;
}

// Threads that wait on the disk: many, as a thread in a sync uses no core,
// and the file system writes out syncs under way together in one go.
constexpr int kDiskThreads = 64;

QThreadPool& diskPool() {
    static QThreadPool* pool = ownPool(kDiskThreads, [] { diskPool().waitForDone(); });
    return *pool;
}

// Threads for the picture the user waits for: few, since one such picture
// is wanted at a time, and made by the window thread, so at its priority.
constexpr int kUrgentThreads = 2;

QThreadPool& urgentPool() {
    static QThreadPool* pool = ownPool(kUrgentThreads, [] { urgentPool().waitForDone(); });
    return *pool;
}

// The jobs waiting for a worker, highest priority first and in the order they
// came within one priority, and the workers taking them.
struct Jobs {
    std::mutex mutex;
    std::condition_variable wake; // a job waits, the count changed, or the program ends
    std::multimap<int, std::function<void()>, std::greater<>> waiting;
    int workers = 0; // on the pool, as many as the largest count asked for so far
    int idle = 0;    // of them, those waiting
    int busy = 0;    // jobs being run, at most `most`
    int most = 1;    // the worker count
    bool ending = false;
};
Jobs& jobs() {
    static Jobs* j = new Jobs;
    return *j;
}

// The workers run on the pool Qt hands its own pixel work to (scaling, fills
// and conversions of large pictures, cut into stripes). Qt does the pixel work
// of a thread of that pool in place, so a worker's scaling never waits in
// line for other threads; and the pool has as many threads again as run
// jobs at most, so the stripes of the window thread's drawing find them free
// and never wait behind the workers' pictures.
QThreadPool& sharedPool() {
    return *QThreadPool::globalInstance();
}

// Room on the pool for every worker and for the window thread's stripes.
void sizePool(const Jobs& j) {
    sharedPool().setMaxThreadCount(std::max(j.workers, j.most) + j.most);
}

void work();

// Sets the worker count: workers waiting take the jobs already waiting at
// once, more are started if need be, and beyond the count they wait.
void setCount(int n) {
    int more = 0;
    {
        Jobs& j = jobs();
        const std::lock_guard<std::mutex> lock(j.mutex);
        j.most = n;
        more =
            std::clamp(static_cast<int>(j.waiting.size()) - j.idle, 0, std::max(0, n - j.workers));
        j.workers += more;
        sizePool(j);
    }
    jobs().wake.notify_all();
    for (int k = 0; k < more; ++k)
        sharedPool().start(work);
}

// The nice value of the program's main thread, the window thread.
int programNice() {
    static const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    return nice;
}

// One worker: takes the waiting jobs one after another, while fewer than the
// count run, and waits when none can be taken. It runs a few steps nicer
// than the program, so the window thread keeps answering while every core
// decodes. A thread once lowered stays so (no thread may be made less nice
// again), so a worker keeps its thread until the program ends: handed back
// to the pool, the thread would take the stripes of the window thread's
// drawing, which would then wait behind every other program on the machine.
void work() {
    thread_local const bool lowered = [] {
        const auto self = static_cast<id_t>(gettid());
        const int target = programNice() + kWorkerNice;
        return getpriority(PRIO_PROCESS, self) >= target ||
               setpriority(PRIO_PROCESS, self, target) == 0;
    }();
    (void)lowered;
    Jobs& j = jobs();
    std::unique_lock<std::mutex> lock(j.mutex);
    for (;;) {
        while ((j.waiting.empty() || j.busy >= j.most) && !j.ending) {
            ++j.idle;
            j.wake.wait(lock);
            --j.idle;
        }
        // Ending, a worker runs what waits before it leaves.
        if (j.waiting.empty() || j.busy >= j.most) {
            --j.workers;
            return;
        }
        std::function<void()> job = std::move(j.waiting.begin()->second);
        j.waiting.erase(j.waiting.begin());
        ++j.busy;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        --j.busy;
    }
}

// The workers leave once their jobs are run.
void endWorkers() {
    {
        const std::lock_guard<std::mutex> lock(jobs().mutex);
        jobs().ending = true;
    }
    jobs().wake.notify_all();
}

} // namespace

QThreadPool& workerPool() {
    static QThreadPool* pool = [] {
        QThreadPool* p = &sharedPool();
        setCount(g_requested > 0 ? g_requested : defaultCount());
        // Threads the pool made for Qt's stripes end after a while idle.
        p->setExpiryTimeout(30000);
        // The workers hand jobs to the disk threads, which are made here, on
        // the thread that starts the workers, before any worker runs; their
        // wait at the end comes after the workers', which run last-added first.
        diskPool();
        // No job may still run while the application is taken down, and the
        // workers waiting for jobs leave by then, or at the program's exit
        // where there is no application.
        if (QCoreApplication::instance())
            qAddPostRoutine([] {
                endWorkers();
                workerPool().waitForDone();
            });
        std::atexit(endWorkers);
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

bool workersIdle() {
    workerPool();
    const std::lock_guard<std::mutex> lock(jobs().mutex);
    return jobs().waiting.empty() && jobs().busy == 0;
}

void startOnPool(std::function<void()> job, int priority) {
    workerPool();
    Jobs& j = jobs();
    {
        const std::lock_guard<std::mutex> lock(j.mutex);
        j.waiting.emplace(priority, std::move(job));
        if (j.idle > 0) j.wake.notify_one();
        // A worker woken counts as idle until it takes its job: while more
        // jobs wait than that, another worker starts, up to the count, so
        // jobs handed in a burst run side by side.
        if (static_cast<int>(j.waiting.size()) <= j.idle || j.workers >= j.most) return;
        ++j.workers;
        sizePool(j);
    }
    sharedPool().start(work);
}

void startUrgent(std::function<void()> job) {
    urgentPool().start(std::move(job));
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
