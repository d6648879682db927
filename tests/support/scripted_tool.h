#pragma once
// Answers the runs of one outside tool from the test, in both ways the
// program runs it: once per file, and kept running, reading its arguments
// from its input as exiftool does with "-stay_open True -@ -". Every other
// program runs for real.

#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/process.h"

namespace testing_support {

class ScriptedTool : public veluma::ProcessSeam {
  public:
    // The output for one file, from any thread.
    using Answer = std::function<QByteArray(const QString& file)>;

    // Answers the tool whose file name is name; installs itself.
    ScriptedTool(QString name, Answer answer);
    ~ScriptedTool() override; // the real programs again

    veluma::ProcessResult run(const QString& program, const QStringList& arguments,
                              int timeoutMs) override;
    std::unique_ptr<veluma::KeptProcess> keep(const QString& program, const QStringList& arguments,
                                              int timeoutMs) override;

    const Answer& answer() const { return answer_; }

  private:
    bool answers(const QString& program) const;
    QString name_;
    Answer answer_;
};

} // namespace testing_support
