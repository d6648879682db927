/*
 * Stands in for one external program, recognised by its file name, and passes every other program
 * on to the real processes. A single run answers its file arguments at once; a kept one takes
 * argument lines through write, gathers files and echo texts until an execute line, and holds the
 * output until read. Both get their content from the same answer function.
 */
#include "tests/support/scripted_tool.h"

#include <QFileInfo>

namespace testing_support {

namespace {

// The kept tool: argument lines up to "-execute<n>" are one command; its
// files are answered in turn, then each "-echo3" text with ${status} as 0,
// then "{ready<n>}". "-stay_open" "False" ends it.
class KeptTool : public veluma::KeptProcess {
  public:
    explicit KeptTool(ScriptedTool& tool) : tool_(tool) {}

    bool running() override { return running_; }

    void write(const QByteArray& bytes) override {
        // Bytes may arrive cut anywhere: "a.jp" waits here until "g\n" completes the line "a.jpg".
        pending_ += bytes;
        qsizetype end;
        // running_ is tested again for each line, so lines after the one that stops the tool are
        // left unhandled.
        while (running_ && (end = pending_.indexOf('\n')) >= 0) {
            line(pending_.left(end));
            pending_.remove(0, end + 1);
        }
    }

    // Output is complete by the time write returns, so there is nothing to wait for; taking it
    // also empties the store.
    QByteArray read(int) override { return std::exchange(output_, QByteArray()); }

    void finish(const QByteArray& last, int) override {
        write(last);
        running_ = false;
    }

  private:
    void line(const QByteArray& text) {
        // The line before decides first, so a value after "-stay_open" or "-echo3" is never taken
        // for a file or an option.
        if (previous_ == "-stay_open") {
            if (text.compare("false", Qt::CaseInsensitive) == 0) running_ = false;
        } else if (previous_ == "-echo3") {
            echoes_ << QByteArray(text).replace("${status}", "0");
        } else if (text.startsWith("-execute")) {
            for (const QString& file : files_)
                output_ += tool_.answer()(file);
            for (const QByteArray& echo : echoes_)
                output_ += echo + '\n';
            // Dropping the eight characters of "-execute" leaves the number: "-execute12" is
            // answered with "{ready12}".
            output_ += "{ready" + text.mid(8) + "}\n";
            files_.clear();
            echoes_.clear();
        } else if (!text.startsWith('-')) {
            files_ << QString::fromLocal8Bit(text);
        }
        previous_ = text;
    }

    // Held by reference, so the ScriptedTool must outlive the kept processes it hands out.
    ScriptedTool& tool_;
    bool running_ = true;
    QByteArray pending_, previous_, output_;
    QStringList files_;
    QList<QByteArray> echoes_;
};

} // namespace

ScriptedTool::ScriptedTool(QString name, Answer answer)
    : name_(std::move(name)), answer_(std::move(answer)) {
    veluma::setProcesses(this);
}

ScriptedTool::~ScriptedTool() {
    if (&veluma::processes() == this) veluma::setProcesses(nullptr);
}

bool ScriptedTool::answers(const QString& program) const {
    return QFileInfo(program).fileName() == name_;
}

veluma::ProcessResult ScriptedTool::run(const QString& program, const QStringList& arguments,
                                        int timeoutMs) {
    if (!answers(program)) return veluma::RealProcesses().run(program, arguments, timeoutMs);
    veluma::ProcessResult result;
    result.started = true;
    result.exitCode = 0;
    for (const QString& a : arguments)
        if (!a.startsWith(QLatin1Char('-'))) result.standardOutput += answer_(a);
    return result;
}

std::unique_ptr<veluma::KeptProcess>
ScriptedTool::keep(const QString& program, const QStringList& arguments, int timeoutMs) {
    if (!answers(program)) return veluma::RealProcesses().keep(program, arguments, timeoutMs);
    return std::make_unique<KeptTool>(*this);
}

} // namespace testing_support
