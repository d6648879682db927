// The queue that keeps decodes running ahead of their use: how many results it
// keeps alive, and that passing over a job never waits for it; and steps run
// in a fixed order from many threads.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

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
