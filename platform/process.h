#pragma once
// Runs outside programs with an argument list (never through a shell) and a
// time-out: once per use, or kept running to answer one request after
// another. Every run goes through one seam, the real programs unless a test
// installed an answerer of its own.

#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veluma {

struct ProcessResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    bool ok() const { return started && !timedOut && exitCode == 0; }
};

// A program kept running that reads requests on its input and writes its
// answers on its output. Dropping it kills the program if it still runs.
class KeptProcess {
  public:
    virtual ~KeptProcess() = default;
    virtual bool running() = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // What the program wrote on its output since the last call, waiting up to
    // waitMs when nothing has come yet; what it writes on its error output is
    // dropped.
    virtual QByteArray read(int waitMs) = 0;
    // Writes last, closes the program's input and gives it waitMs to end
    // before it is killed.
    virtual void finish(const QByteArray& last, int waitMs) = 0;
};

class ProcessSeam {
  public:
    virtual ~ProcessSeam() = default;
    virtual ProcessResult run(const QString& program, const QStringList& arguments,
                              int timeoutMs) = 0;
    // Starts program to keep it running; nothing when it does not start
    // within timeoutMs. The program does not outlive the thread that starts
    // it: the kernel kills it when that thread ends, however the program ends.
    virtual std::unique_ptr<KeptProcess> keep(const QString& program, const QStringList& arguments,
                                              int timeoutMs) = 0;
};

// The seam in force, from any thread; the real programs unless a test installed another.
ProcessSeam& processes();
// Installs seam (not owned), or the real programs again with nullptr.
void setProcesses(ProcessSeam* seam);

// The real programs.
class RealProcesses : public ProcessSeam {
  public:
    ProcessResult run(const QString& program, const QStringList& arguments, int timeoutMs) override;
    std::unique_ptr<KeptProcess> keep(const QString& program, const QStringList& arguments,
                                      int timeoutMs) override;
};

inline ProcessResult runProcess(const QString& program, const QStringList& arguments,
                                int timeoutMs) {
    return processes().run(program, arguments, timeoutMs);
}

inline std::unique_ptr<KeptProcess> keepProcess(const QString& program,
                                                const QStringList& arguments, int timeoutMs) {
    return processes().keep(program, arguments, timeoutMs);
}

} // namespace veluma
