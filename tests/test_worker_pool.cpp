// The queue that keeps decodes running ahead of their use: how many results it
// keeps alive, and that passing over a job never waits for it.

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <QElapsedTimer>
#include <QStringList>
#include <QThreadPool>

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
    workerPool().waitForDone();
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
