// The workers: how many jobs run at once and in what order, and that their
// pixel work and the window thread's never wait on each other; the queue that
// keeps decodes running ahead of their use: how many results it keeps alive,
// and that passing over a job never waits for it; and steps run in a fixed
// order from many threads.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/worker_pool.h"

using namespace veluma;

namespace {

// A decoded picture stand-in: counts how many exist at once.
std::atomic<int> g_alive{0};
std::atomic<int> g_mostAlive{0};

struct Decoded {
    QString key;
    explicit Decoded(QString k) : key(std::move(k)) {
        const int now = ++g_alive;
        int most = g_mostAlive.load();
        while (now > most && !g_mostAlive.compare_exchange_weak(most, now)) {
        }
    }
    ~Decoded() { --g_alive; }
};
using Result = std::shared_ptr<Decoded>;

// A job whose result exists from its start, as a decode's picture does.
std::function<Result()> decode(const QString& key, int ms) {
    return [key, ms] {
        auto r = std::make_shared<Decoded>(key);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return r;
    };
}

} // namespace

// Qt cuts the scaling of a large picture into stripes for the threads of its
// shared pool, unless it runs on one of them. Jobs run there, no more than
// the worker count at once, so a worker's scaling is done in place and the
// window thread's scaling finds threads free while every worker is busy;
// waiting jobs start highest priority first, in the order they came within
// one priority, and more workers take them at once.
TEST(Workers, RunInPlaceOfQtsStripesAtMostTheirCountAtOnceHighestPriorityFirst) {
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    const auto scaled = [&large] {
        return large.scaled(1500, 1000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };

    setWorkerCount(3);
    std::atomic<int> running{0}, mostRunning{0}, inPlace{0};
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    std::vector<std::future<QSize>> jobs;
    for (int k = 0; k < 12; ++k)
        jobs.push_back(runOnWorker([&, released] {
            const int now = ++running;
            int most = mostRunning.load();
            while (now > most && !mostRunning.compare_exchange_weak(most, now)) {
            }
            if (QThreadPool::globalInstance()->contains(QThread::currentThread())) ++inPlace;
            released.wait_for(std::chrono::seconds(10));
            const QSize size = scaled().size();
            --running;
            return size;
        }));
    QElapsedTimer started;
    started.start();
    while (running.load() < 3 && started.elapsed() < 10000)
        std::this_thread::yield();
    // Every worker waits: the window thread's scaling runs all the same, and
    // while they still wait.
    EXPECT_EQ(scaled().size(), QSize(1500, 1000));
    EXPECT_EQ(running.load(), 3);
    go.set_value();
    for (std::future<QSize>& job : jobs)
        EXPECT_EQ(job.get(), QSize(1500, 1000));
    EXPECT_EQ(mostRunning.load(), 3);
    EXPECT_EQ(inPlace.load(), 12);

    setWorkerCount(1);
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::vector<QString> order; // touched by the one worker only
    std::vector<std::future<void>> done;
    done.push_back(runOnWorker([opened] { opened.wait_for(std::chrono::seconds(10)); }));
    std::vector<std::promise<void>> ran(5);
    const std::pair<const char*, int> waiting[] = {
        {"a", 0}, {"b", 1}, {"c", 0}, {"d", 2}, {"e", 1}};
    for (int k = 0; k < 5; ++k) {
        const QString name = QString::fromLatin1(waiting[k].first);
        done.push_back(ran[k].get_future());
        startOnPool(
            [&order, &ran, name, k] {
                order.push_back(name);
                ran[k].set_value();
            },
            waiting[k].second);
    }
    open.set_value();
    for (std::future<void>& d : done)
        d.get();
    EXPECT_EQ(order, (std::vector<QString>{"d", "b", "e", "a", "c"}));

    // A job waiting behind a busy worker starts as soon as the count goes up.
    std::promise<void> free;
    std::shared_future<void> freed = free.get_future().share();
    std::future<void> busy = runOnWorker([freed] { freed.wait_for(std::chrono::seconds(10)); });
    std::future<int> next = runOnWorker([] { return 7; });
    setWorkerCount(2);
    EXPECT_EQ(next.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    free.set_value();
    busy.get();
    EXPECT_EQ(next.get(), 7);
    setWorkerCount(0);
}

// The threads that take the window thread's stripes run as the window thread
// does. A worker lowers its thread for good, so it keeps it: after the workers
// have run, at more counts than one, and gone quiet, work handed to Qt's pool
// the way Qt hands it the window thread's stripes, as much of it at once as
// the pool has room for beside the workers, runs on threads of the program's
// own priority. Handed back to the pool, a worker's thread would take those
// stripes, and the window thread would wait behind every busy program.
TEST(Workers, KeepTheThreadsTheyLowerSoThePoolsOthersRunAsTheWindowThreadDoes) {
    const auto niceOfThisThread = [] {
        return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    };
    const int program = niceOfThisThread();
    for (const int count : {6, 3}) {
        setWorkerCount(count);
        std::vector<std::future<int>> ran;
        for (int k = 0; k < 4 * count; ++k)
            ran.push_back(runOnWorker([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return niceOfThisThread();
            }));
        // The system holds a thread's nice at 19 at most, as for a suite
        // started nice already.
        for (std::future<int>& r : ran)
            EXPECT_EQ(r.get(), std::min(program + kWorkerNice, 19));
        while (!workersIdle())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    QThreadPool& pool = *QThreadPool::globalInstance();
    const int room = pool.maxThreadCount() - pool.activeThreadCount();
    ASSERT_GE(room, workerCount());
    std::mutex lock;
    std::vector<int> nice;
    std::atomic<int> started{0}, finished{0};
    for (int k = 0; k < room; ++k)
        pool.start([&] {
            {
                const std::lock_guard<std::mutex> held(lock);
                nice.push_back(niceOfThisThread());
            }
            // Each holds its thread until all have one, so none shares one.
            ++started;
            QElapsedTimer t;
            t.start();
            while (started.load() < room && t.elapsed() < 10000)
                std::this_thread::yield();
            ++finished;
        });
    while (finished.load() < room)
        std::this_thread::yield();
    EXPECT_EQ(started.load(), room);
    EXPECT_EQ(nice, std::vector<int>(room, program));
    setWorkerCount(0);
}

TEST(AheadQueue, PassingOverNeitherWaitsNorKeepsMoreThanTheWindowAlive) {
    // More workers than the window, so only the queue itself can hold the bound.
    setWorkerCount(8);
    constexpr int window = 4;
    g_alive = 0;
    g_mostAlive = 0;
    {
        AheadQueue<Result> ahead(window);
        for (int k = 1; k <= 10; ++k) {
            const QString key = QString::number(k);
            ahead.add(key, decode(key, k == 2 || k == 3 ? 1000 : 30));
        }
        const auto take = [&](const QString& key) {
            Result r = ahead.take(key, [] { return Result(); });
            return r ? r->key : QStringLiteral("here");
        };
        EXPECT_EQ(take("1"), "1");
        // 2 and 3 are passed over while they still decode: taking 4 does not wait for them.
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(take("4"), "4");
        EXPECT_LT(t.elapsed(), 500);
        for (int k = 5; k <= 9; ++k)
            EXPECT_EQ(take(QString::number(k)), QString::number(k));
        // A key passed over, or never queued, is computed where it is asked for.
        EXPECT_EQ(take("2"), "here");
        EXPECT_EQ(take("elsewhere"), "here");
        // The queue ends with 10 still queued and a decode perhaps running.
    }
    while (!workersIdle())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The window's results, and the one just taken, at the most.
    EXPECT_LE(g_mostAlive.load(), window + 1);
    EXPECT_EQ(g_alive.load(), 0);

    // Results passed over that need clearing away are handed to the discard.
    QStringList discarded;
    {
        AheadQueue<Result> ahead(window, [&](Result& r) { discarded << r->key; });
        for (int k = 1; k <= 4; ++k)
            ahead.add(QString::number(k), decode(QString::number(k), 20));
        EXPECT_EQ(ahead.take("3", [] { return Result(); })->key, "3");
    }
    EXPECT_EQ(discarded, (QStringList{"1", "2", "4"}));
    setWorkerCount(0);
}

// Steps handed in out of their order, from many threads at once, run once
// each, one at a time and in their order; a thread whose step must wait for
// an earlier one is not held, and the thread that hands in the step the order
// waits for runs it and the later ones already handed in.
TEST(InOrder, StepsRunInTheirOrderWhateverOrderTheyAreHandedIn) {
    InOrder order;
    std::vector<int> ran; // only ever touched by the step running
    std::atomic<int> running{0}, mostRunning{0};
    const auto step = [&](int place) {
        return [&, place] {
            mostRunning = std::max(mostRunning.load(), ++running);
            ran.push_back(place);
            std::this_thread::sleep_for(std::chrono::microseconds(place % 7 * 100));
            --running;
        };
    };
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(order.take(), k);
    order.hand(2, step(2));
    order.hand(1, step(1));
    EXPECT_TRUE(ran.empty()) << "a step ran before its turn";
    order.hand(0, step(0));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));

    // Many more places, handed in shuffled from eight threads.
    constexpr int kPlaces = 400;
    std::vector<int> places;
    for (int k = 0; k < kPlaces; ++k)
        places.push_back(order.take());
    std::shuffle(places.begin(), places.end(), std::mt19937(7));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = t; k < kPlaces; k += 8)
                order.hand(places[k], step(places[k]));
        });
    for (std::thread& t : threads)
        t.join();
    ASSERT_EQ(ran.size(), static_cast<size_t>(kPlaces + 3));
    for (int k = 0; k < kPlaces + 3; ++k)
        ASSERT_EQ(ran[k], k);
    EXPECT_EQ(mostRunning.load(), 1);
}
