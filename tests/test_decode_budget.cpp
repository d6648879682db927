// The one budget for the pictures decoded at once: how much runs together,
// that a decode under way never waits for more, and how pictures kept ahead
// of their use share what the decodes leave.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/decode_budget.h"

using namespace veluma;
using namespace std::chrono_literals;

namespace {

// Sets the budget for one test and the default back after it.
struct Budget {
    explicit Budget(qint64 bytes) { setDecodeBudget(bytes); }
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

TEST(DecodeBudget, PicturesKeptAheadTakeOnlyTheRoomLeftAndHoldUpNoDecode) {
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
    // A decode that waits counts only the decodes under way, never a picture
    // kept for the window thread, which that thread may be waiting on it for.
    EXPECT_TRUE(endsWithin(5s, [] { const DecodeHold decode(60); }));
    // The window thread never puts a decode off.
    {
        AheadDecode onWindowThread;
        const DecodeHold decode(60);
        EXPECT_TRUE(decode.granted());
        EXPECT_FALSE(onWindowThread.refused());
    }
    // Once the kept picture is taken, its room is free again.
    kept = KeptDecode();
    bool refusedAfter = true;
    std::thread([&] {
        AheadDecode scope;
        const DecodeHold decode(60);
        refusedAfter = scope.refused();
    }).join();
    EXPECT_FALSE(refusedAfter);
}

} // namespace
