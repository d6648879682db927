/*
 * Runs outside programs through QProcess, either to their end with the output collected or kept
 * alive for requests and answers. Callers get the seam from an atomic pointer, which starts at the
 * one real object here. A kept program is started first, then written to and read, and ended by
 * finish or by its destructor.
 */
#include "platform/process.h"

#include <atomic>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QProcess>

namespace veluma {

namespace {

RealProcesses g_real;
std::atomic<ProcessSeam*> g_seam{&g_real};

class RealKeptProcess : public KeptProcess {
  public:
    bool start(const QString& program, const QStringList& arguments, int timeoutMs) {
        proc_.setProgram(program);
        proc_.setArguments(arguments);
        // A kept program may wait for more requests even after its input has
        // closed, so it must not outlive the program that keeps it: the kernel
        // kills it when the thread that starts it ends. A program that ended
        // before the call is gone already, and the child does not start at all.
        const pid_t parent = ::getpid();
        proc_.setChildProcessModifier([parent] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Checked after the prctl, as a parent that ended before it sends no signal; by then
            // the child has another parent and exits.
            if (::getppid() != parent) ::_exit(127);
        });
        proc_.start();
        return proc_.waitForStarted(timeoutMs);
    }

    ~RealKeptProcess() override {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished(1000);
        }
    }

    bool running() override { return proc_.state() == QProcess::Running; }

    void write(const QByteArray& bytes) override { proc_.write(bytes); }

    QByteArray read(int waitMs) override {
        QByteArray out = proc_.readAllStandardOutput();
        // Error output is read only to drop it, or QProcess would hold it in memory while the
        // program runs.
        proc_.readAllStandardError();
        if (out.isEmpty() && proc_.state() == QProcess::Running) {
            proc_.waitForReadyRead(waitMs);
            out = proc_.readAllStandardOutput();
            proc_.readAllStandardError();
        }
        return out;
    }

    void finish(const QByteArray& last, int waitMs) override {
        if (proc_.state() != QProcess::Running) return;
        proc_.write(last);
        proc_.closeWriteChannel();
        if (!proc_.waitForFinished(waitMs)) {
            proc_.kill();
            proc_.waitForFinished(1000);
        }
    }

  private:
    QProcess proc_;
};

} // namespace

ProcessSeam& processes() {
    return *g_seam.load();
}

void setProcesses(ProcessSeam* seam) {
    g_seam = seam ? seam : &g_real;
}

ProcessResult RealProcesses::run(const QString& program, const QStringList& arguments,
                                 int timeoutMs) {
    ProcessResult result;
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(arguments);
    // A program that reads its input meets the end at once instead of waiting until the time-out.
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.start(QIODevice::ReadOnly);
    if (!proc.waitForStarted(timeoutMs)) return result;
    result.started = true;
    // The time-out counts afresh here: a run given 5000 ms may take about 10 s, plus up to 1 s
    // after the kill.
    if (!proc.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        proc.kill();
        proc.waitForFinished(1000);
    }
    result.standardOutput = proc.readAllStandardOutput();
    result.standardError = proc.readAllStandardError();
    // After a time-out or a crash exitCode stays -1, so ok() is false.
    if (!result.timedOut && proc.exitStatus() == QProcess::NormalExit)
        result.exitCode = proc.exitCode();
    return result;
}

std::unique_ptr<KeptProcess> RealProcesses::keep(const QString& program,
                                                 const QStringList& arguments, int timeoutMs) {
    auto kept = std::make_unique<RealKeptProcess>();
    // Returning here destroys kept, whose destructor kills a program still starting when the time
    // is up.
    if (!kept->start(program, arguments, timeoutMs)) return nullptr;
    return kept;
}

} // namespace veluma
