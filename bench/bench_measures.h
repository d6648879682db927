#pragma once
// What the benchmarks measure a run by: wall time, CPU time of the process,
// its children and the calling thread, peak memory, the machine's load
// average, the median and range of a round's figures, and outside commands
// run side by side; and the wait for a state of the window the run reaches.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

namespace bench {

inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs the event loop until done() holds or ms pass; true when it held.
inline bool runUntil(const std::function<bool()>& done, int ms) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

// CPU time of the whole process (every thread), in milliseconds.
inline double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// CPU time of the finished child processes, in milliseconds.
inline double childrenCpuMs() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// CPU time of the calling thread, in milliseconds.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The load averages over 1, 5 and 15 minutes, as the kernel gives them.
inline QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The median of the values and their range.
struct Spread {
    double median = 0, least = 0, most = 0;
};
inline Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const size_t k = values.size() / 2;
    const double median = values.size() % 2 ? values[k] : (values[k - 1] + values[k]) / 2;
    return {median, values.front(), values.back()};
}

// A memory line of the process's status ("VmHWM:", "VmRSS:"), in megabytes.
inline double statusMegabytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Peak resident memory of the process so far, in megabytes (VmHWM).
inline double peakMegabytes() {
    return statusMegabytes("VmHWM:");
}

// Resident memory of the process now, in megabytes (VmRSS).
inline double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

// Resets the peak, so that what follows is measured on its own.
inline void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Runs the commands, at most `cores` at once, each child set up by `child`
// before it runs; the time in milliseconds, or -1 when one failed.
inline double runAtOnce(const QString& program, const QList<QStringList>& commands, int cores,
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                        const std::function<void()>& child = {}) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<QProcess>> running;
    int next = 0;
    bool failed = false;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && static_cast<int>(running.size()) < cores) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->setStandardOutputFile(QProcess::nullDevice());
            p->setStandardErrorFile(QProcess::nullDevice());
            if (child) p->setChildProcessModifier(child);
            p->start(program, commands[next++]);
            running.push_back(std::move(p));
        }
        running.front()->waitForFinished(-1);
        for (auto it = running.begin(); it != running.end();) {
            if ((*it)->state() != QProcess::NotRunning) {
                ++it;
                continue;
            }
            failed |= (*it)->exitStatus() != QProcess::NormalExit || (*it)->exitCode() != 0;
            it = running.erase(it);
        }
    }
    return failed ? -1 : msSince(start);
}

} // namespace bench
