// The one budget for the pictures decoded at once: how much runs together,
// that a decode under way never waits for more, and how pictures kept ahead
// of their use share what the decodes leave.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/decode_budget.h"

using namespace veluma;
using namespace std::chrono_literals;

namespace {

// Sets the budget for one test, and the most it held back to nothing, and the
// default back after it.
struct Budget {
    explicit Budget(qint64 bytes) {
        setDecodeBudget(bytes);
        resetDecodeBudgetMost();
    }
    ~Budget() { setDecodeBudget(0); }
};

// Runs the work on a thread of its own; false when it has not ended within
// the time, as a decode that waits for ever would not.
bool endsWithin(std::chrono::milliseconds limit, std::function<void()> work) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    return ended.wait_for(limit) == std::future_status::ready;
}

TEST(DecodeBudget, DecodesAtOnceStayWithinItAndOneLargerThanAllRunsAlone) {
    const Budget budget(100);
    // The bytes the decodes in their holds say they take, the most of them at
    // once, and what ran beside the decode larger than the whole budget.
    std::atomic<qint64> inUse{0}, most{0};
    std::atomic<bool> besideTheLarge{false};
    const qint64 sizes[] = {30, 30, 60, 250, 10, 45, 30, 100, 5, 70, 40, 30, 0, 90};
    std::vector<std::thread> decodes;
    for (const qint64 bytes : sizes)
        decodes.emplace_back([&, bytes] {
            const DecodeHold hold(bytes);
            const qint64 counted = std::min<qint64>(bytes, 100);
            const qint64 now = inUse += counted;
            qint64 seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            if (bytes > 100 && now != counted) besideTheLarge = true;
            std::this_thread::sleep_for(40ms);
            if (bytes > 100 && inUse.load() != counted) besideTheLarge = true;
            inUse -= counted;
        });
    for (std::thread& t : decodes)
        t.join();
    EXPECT_LE(most.load(), 100);
    EXPECT_GE(most.load(), 60) << "the decodes should run side by side where they fit";
    EXPECT_FALSE(besideTheLarge.load());
}

TEST(DecodeBudget, ADecodeThatHoldsBudgetNeverWaitsForMore) {
    const Budget budget(100);
    // A decode within a decode, the budget full.
    EXPECT_TRUE(endsWithin(5s, [] {
        const DecodeHold outer(100);
        const DecodeHold inner(100);
    }));
    // The work on a picture kept ahead, after its decode: its later holds are
    // added at once, and it keeps what it took until it ends.
    std::atomic<bool> scopeEnded{false}, otherRanBeforeTheEnd{false};
    std::thread other;
    EXPECT_TRUE(endsWithin(5s, [&] {
        AheadDecode scope;
        { const DecodeHold decode(80); }
        other = std::thread([&] {
            const DecodeHold hold(80);
            if (!scopeEnded) otherRanBeforeTheEnd = true;
        });
        std::this_thread::sleep_for(30ms);
        { const DecodeHold turning(80); }
        scopeEnded = true;
    }));
    other.join();
    EXPECT_FALSE(otherRanBeforeTheEnd.load());
}

TEST(DecodeBudget, WaitsAreServedInTheOrderTheyAsked) {
    const Budget budget(100);
    // Half the budget held, then a request for the whole budget, then one for
    // a quarter, which would fit beside the half but comes after the whole.
    std::mutex mutex;
    std::vector<int> granted;
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::atomic<bool> halfHeld{false};
    std::thread half([&] {
        const DecodeHold hold(50);
        halfHeld = true;
        released.wait();
    });
    while (!halfHeld)
        std::this_thread::sleep_for(1ms);
    const auto request = [&](qint64 bytes, int who) {
        return std::thread([&, bytes, who] {
            const DecodeHold hold(bytes);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                granted.push_back(who);
            }
            std::this_thread::sleep_for(20ms);
        });
    };
    std::thread whole = request(100, 1);
    // A picture decoded ahead on a worker finds no room while a decode waits
    // in line, room or not: so the whole budget's request is seen waiting.
    const auto aWaitInLine = [] {
        bool refused = false;
        std::thread([&] {
            AheadDecode probe;
            const DecodeHold hold(1);
            refused = probe.refused();
        }).join();
        return refused;
    };
    bool inLine = false;
    for (const auto since = std::chrono::steady_clock::now();
         !(inLine = aWaitInLine()) && std::chrono::steady_clock::now() - since < 20s;)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(inLine) << "the whole budget's request never waited";
    std::thread quarter = request(25, 2);
    std::this_thread::sleep_for(50ms);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(granted.empty()) << "the quarter went past the whole budget's request";
    }
    letGo.set_value();
    half.join();
    whole.join();
    quarter.join();
    EXPECT_EQ(granted, (std::vector<int>{1, 2}));
    EXPECT_LE(decodeBudgetMost(), 100);
}

TEST(DecodeBudget, PicturesKeptHoldTheirRoomUntilTheyGo) {
    const Budget budget(100);
    // On a worker: a picture kept ahead, then one more that finds no room.
    KeptDecode kept;
    bool firstRefused = true, secondRefused = false, secondGranted = true;
    std::thread([&] {
        {
            AheadDecode first;
            { const DecodeHold decode(60); }
            firstRefused = first.refused();
            kept = first.keep(60);
        }
        AheadDecode second;
        const DecodeHold decode(60);
        secondRefused = second.refused();
        secondGranted = decode.granted();
    }).join();
    EXPECT_FALSE(firstRefused);
    EXPECT_TRUE(secondRefused);
    EXPECT_FALSE(secondGranted);
    // A decode elsewhere waits while the kept picture fills the room, and runs
    // once it goes.
    std::atomic<bool> ran{false};
    std::thread later([&] {
        const DecodeHold decode(60);
        ran = true;
    });
    std::this_thread::sleep_for(60ms);
    EXPECT_FALSE(ran.load());
    kept = KeptDecode();
    later.join();
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(decodeBudgetMost(), 60);

    // The window thread, which the kept pictures wait for, lets them go, the
    // one needed last first, until its own decode has room.
    KeptDecode soon, last;
    std::thread([&] {
        for (KeptDecode* k : {&soon, &last}) {
            AheadDecode scope;
            { const DecodeHold decode(40); }
            *k = scope.keep(40);
        }
    }).join();
    std::vector<const char*> letGo;
    const std::function<bool()> before = setKeptPictureRelease([&] {
        KeptDecode& k = last.bytes() > 0 ? last : soon;
        if (k.bytes() == 0) return false;
        letGo.push_back(&k == &last ? "last" : "soon");
        k = KeptDecode();
        return true;
    });
    resetDecodeBudgetMost();
    {
        AheadDecode onWindowThread;
        const DecodeHold decode(60);
        EXPECT_TRUE(decode.granted());
        EXPECT_FALSE(onWindowThread.refused());
    }
    setKeptPictureRelease(before);
    EXPECT_EQ(letGo, (std::vector<const char*>{"last"}));
    EXPECT_LE(decodeBudgetMost(), 100);
    EXPECT_GT(soon.bytes(), 0);

    // A worker's decode that asked first waits behind the kept pictures too;
    // the window thread, behind it in line, still lets them go, so both run.
    // (A watchdog lets them go after a while, so a wait that never ends shows
    // as a failure rather than a hang.)
    std::mutex keptMutex;
    soon = KeptDecode();
    std::thread([&] {
        AheadDecode scope;
        { const DecodeHold decode(80); }
        soon = scope.keep(80);
    }).join();
    std::atomic<bool> workerRan{false}, watchdogFreed{false}, done{false};
    std::thread worker([&] {
        const DecodeHold decode(60);
        workerRan = true;
    });
    ASSERT_EQ(soon.bytes(), 80);
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(workerRan.load());
    const auto dropSoon = [&] {
        const std::lock_guard<std::mutex> lock(keptMutex);
        if (soon.bytes() == 0) return false;
        soon = KeptDecode();
        return true;
    };
    std::thread watchdog([&] {
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(10ms);
        if (!done && dropSoon()) watchdogFreed = true;
    });
    const std::function<bool()> saved = setKeptPictureRelease(dropSoon);
    { const DecodeHold mine(60); }
    done = true;
    setKeptPictureRelease(saved);
    worker.join();
    watchdog.join();
    EXPECT_TRUE(workerRan.load());
    EXPECT_FALSE(watchdogFreed.load());

    // A finished page kept on its way to its file waits for room as a decode
    // does, and holds it while it is kept.
    soon = KeptDecode();
    KeptDecode page = waitToKeep(70);
    bool refusedBesideThePage = false;
    std::thread([&] {
        AheadDecode scope;
        const DecodeHold decode(40);
        refusedBesideThePage = scope.refused();
    }).join();
    EXPECT_TRUE(refusedBesideThePage);
}

} // namespace
