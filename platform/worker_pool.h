#pragma once
// The pool of worker threads that decodes pictures while the window thread
// draws (one thread per core), the threads that wait on the disk beside them,
// the guarded wait for a worker's result, a queue that keeps a bounded number
// of jobs running ahead of their use, and steps run in a fixed order.
// Workers never touch widgets or the main window: a job takes its inputs by
// value and hands back a finished value, which the window thread picks up.

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <QString>

class QThreadPool;

namespace veluma {

// The pool the program's picture jobs run on: the one Qt cuts its own pixel
// work into, of whose threads the workers take at most their count.
QThreadPool& workerPool();

// How much nicer than the program the worker threads run, so the window
// thread keeps answering while every core decodes.
inline constexpr int kWorkerNice = 5;

// The number of workers: by default one per core. Set to n above 0 for
// exactly n workers, 0 for the default (the benchmark compares the two).
void setWorkerCount(int n);
int workerCount();
// No job waits for a worker and none runs.
bool workersIdle();

// Starts the job on a worker and gives its future result. A job of a higher
// priority starts before the jobs of a lower one that wait for a worker, and
// jobs of one priority start in the order they came.
void startOnPool(std::function<void()> job, int priority = 0);
template <class F> auto runOnWorker(F job) -> std::future<decltype(job())> {
    using T = decltype(job());
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
    std::future<T> result = task->get_future();
    startOnPool([task] { (*task)(); });
    return result;
}

// Starts the job at once on a thread of the program's own priority, apart
// from the workers: for the one picture the user now waits for, which must
// neither wait behind the workers' jobs nor run as slowly as they do on a
// busy machine. Call it from the window thread, whose priority its threads take.
void startUrgent(std::function<void()> job);

// Starts the job on the threads that wait on the disk (syncs of written
// files), which are many and apart from the workers: a wait for the disk
// costs no core, so it never keeps a worker from the next picture.
void startOnDisk(std::function<void()> job);

// Steps that must run one at a time in a fixed order but become ready in any
// order, on any threads: each place in the order is handed its step once,
// and the thread that hands in the step the order waits for runs it and then
// every later one already handed in, so no thread waits for another's turn.
class InOrder {
  public:
    // The next place in the order; every place taken must be handed a step,
    // or the steps after it never run.
    int take();
    void hand(int place, std::function<void()> step);

  private:
    std::mutex mutex_;
    std::map<int, std::function<void()>> handed_;
    int taken_ = 0;
    int next_ = 0;         // the place whose step runs next
    bool running_ = false; // a thread is running steps
};

// Waits on the window thread for a worker's result, handing back to the event
// loop every few milliseconds, so that the window keeps painting and timers
// keep firing while it waits.
void waitHandingBack(const std::function<bool()>& ready);
template <class T> T awaitResult(std::future<T>& result) {
    waitHandingBack([&result] {
        return result.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready;
    });
    return result.get();
}

// Jobs queued in the order their results will be taken, of which at most
// `window` are started ahead of the one taken next (a dropped job still
// running counts among them). A result is taken by its key; a key that was
// never queued, or was dropped, is computed where it is asked for. Results
// passed over (a key taken further on) are dropped.
template <class T> class AheadQueue {
  public:
    // discard receives each result that was started but never taken.
    explicit AheadQueue(int window, std::function<void(T&)> discard = {})
        : window_(std::max(1, window)), discard_(std::move(discard)) {}
    ~AheadQueue() {
        for (Entry& e : started_)
            drop(e);
    }
    AheadQueue(const AheadQueue&) = delete;
    AheadQueue& operator=(const AheadQueue&) = delete;

    void add(const QString& key, std::function<T()> job) {
        waiting_.push_back({key, std::move(job), {}});
        topUp();
    }
    bool queued(const QString& key) const {
        for (const Entry& e : started_)
            if (e.key == key) return true;
        for (const Entry& e : waiting_)
            if (e.key == key) return true;
        return false;
    }

    // The result for the key: the queued job's, waited for, or `here` run now.
    T take(const QString& key, const std::function<T()>& here) {
        for (std::size_t i = 0; i < started_.size(); ++i) {
            if (started_[i].key != key) continue;
            for (std::size_t j = 0; j < i; ++j)
                drop(started_[j]);
            Entry e = std::move(started_[i]);
            started_.erase(started_.begin(), started_.begin() + static_cast<long>(i) + 1);
            topUp();
            return awaitResult(e.result);
        }
        for (std::size_t i = 0; i < waiting_.size(); ++i) {
            if (waiting_[i].key != key) continue;
            // Everything started, and all waiting before it, was passed over.
            for (Entry& s : started_)
                drop(s);
            started_.clear();
            std::function<T()> job = std::move(waiting_[i].job);
            waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<long>(i) + 1);
            topUp();
            return job();
        }
        return here();
    }

  private:
    struct Entry {
        QString key;
        std::function<T()> job;
        std::future<T> result;
    };
    void topUp() {
        // A dropped job still running holds its result until it ends, so it
        // keeps its place in the window till then.
        draining_.erase(std::remove_if(draining_.begin(), draining_.end(),
                                       [](const std::future<T>& f) {
                                           return f.wait_for(std::chrono::seconds(0)) ==
                                                  std::future_status::ready;
                                       }),
                        draining_.end());
        while (static_cast<int>(started_.size() + draining_.size()) < window_ &&
               !waiting_.empty()) {
            Entry e = std::move(waiting_.front());
            waiting_.pop_front();
            e.result = runOnWorker(std::move(e.job));
            started_.push_back(std::move(e));
        }
    }
    // A started job runs to its end either way; its result is waited for only
    // when something of it must be cleared away, so passing over a job or
    // ending a run never waits for a decode nobody will use.
    void drop(Entry& e) {
        if (!e.result.valid()) return;
        if (!discard_) {
            draining_.push_back(std::move(e.result));
            return;
        }
        T value = e.result.get();
        discard_(value);
    }

    int window_;
    std::function<void(T&)> discard_;
    std::deque<Entry> waiting_;
    std::deque<Entry> started_;
    std::deque<std::future<T>> draining_;
};

} // namespace veluma
