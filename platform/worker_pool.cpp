#include "platform/worker_pool.h"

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
    workerPool().start(std::move(job));
}

void waitHandingBack(const std::function<bool()>& ready) {
    while (!ready())
        handBack();
}

} // namespace veluma
