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

} // namespace

QThreadPool& workerPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(g_requested > 0 ? g_requested : defaultCount());
        // Idle workers end after a while, so an idle program holds no threads.
        p->setExpiryTimeout(30000);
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

void startOnPool(std::function<void()> job) {
    workerPool().start([job = std::move(job)] {
        // Workers yield to the window thread, so it keeps answering while
        // every core decodes: each worker thread runs a few steps nicer.
        thread_local const bool lowered = [] {
            const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
            return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), now + kWorkerNice) == 0;
        }();
        (void)lowered;
        job();
    });
}

void waitHandingBack(const std::function<bool()>& ready) {
    while (!ready())
        handBack();
}

} // namespace veluma
