#pragma once
// The shared progress window of the long output runs: a tag line naming the
// run, a status line naming the current step and a progress bar. One instance,
// created from the form on first use and on the screen at once; closing it
// destroys it (the next use starts from the form), hiding it keeps its texts.

#include <QDialog>

#include "platform/canvas.h"
#include "platform/controls.h"

#include <QProgressBar>

// A progress bar that keeps the value it is given, also above its maximum
// (the runs read it back and count on), and shows it within its range.
class RunProgressBar : public QProgressBar {
    Q_OBJECT
  public:
    using QProgressBar::QProgressBar;
    int value() const { return value_; }
    void setValue(int v);
    void setMaximum(int m);

  private:
    int value_ = 0;
};

class rotate : public QDialog {
    Q_OBJECT
  public:
    // The single instance, created (and shown) on first use.
    static rotate& instance();
    static bool exists();
    // Closes and destroys the instance, when there is one.
    static void closeInstance();

    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* rotate_tag_line = nullptr;
    veluma::StaticText* status = nullptr;
    RunProgressBar* ProgressBar1 = nullptr;

    // Shows the window in front of the main window; the run goes on meanwhile.
    void showWithin(QWidget* mainWindow);
    // Shows a step's text in the status line of a run that is not drawn for the
    // "SCREEN" (which shows no progress window), repainting the status line, or
    // the whole window, at once so the text is there before the step's work.
    enum class Repaint { StatusLine, Window };
    static void showStep(const QString& mode, const QString& text,
                         Repaint repaint = Repaint::StatusLine);

    // Paints the whole window, the status line or the bar at once, inside the run.
    void repaintNow();
    void repaintStatus();
    void repaintBar();

    void Canvas1_Paint(veluma::Graphics& g);

  private:
    rotate();
};
