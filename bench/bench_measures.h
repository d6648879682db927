#pragma once
// What the benchmarks measure a run by: wall time, CPU time of the process,
// its children and the calling thread, the machine's load average, and the
// median and range of a round's figures.

#include <algorithm>
#include <chrono>
#include <vector>

#include <QFile>
#include <QString>

#include <sys/resource.h>
#include <time.h>

namespace bench {

inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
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

} // namespace bench
