#pragma once
// The "Page Margins" window: four page margins in points on top of the
// printer's non-printable margins, set with sliders and nudge buttons over a
// scaled preview of the paper, its printable area and the area the margins
// leave. It edits its own copy of the margins, taken from the main window
// each time it is shown; OK stores them in the main window, Cancel takes the
// main window's back. One instance, made on first use and kept; both buttons
// hide it.

#include <QDialog>

#include "pagelayout/margins_rules.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QSlider;

namespace veluma {
class BevelButton;
class Canvas;
class Graphics;
class StaticText;
} // namespace veluma

class margins : public QDialog {
    Q_OBJECT
  public:
    static margins& instance();
    static bool exists();
    static void destroyInstance();

    void Show();

    // The margins being edited, inward from the printable area's edges.
    int ttop = 0, bottom = 0, tleft = 0, right = 0;
    // The printer's non-printable margins, from the page setup at activation.
    int min_top = 0, min_bottom = 0, min_left = 0, min_right = 0;
    double scale = 0;

    QGroupBox* Preview = nullptr;
    QFrame* margin_paper = nullptr;
    veluma::Canvas* Canvas1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    veluma::StaticText *StaticText1 = nullptr, *StaticText2 = nullptr, *StaticText3 = nullptr,
                       *StaticText4 = nullptr, *StaticText5 = nullptr, *StaticText6 = nullptr;
    veluma::StaticText *fixed_top = nullptr, *fixed_bottom = nullptr, *fixed_left = nullptr,
                       *fixed_right = nullptr;
    veluma::StaticText *top_text = nullptr, *bottom_text = nullptr, *left_text = nullptr,
                       *right_text = nullptr;
    QSlider *Slider1_top = nullptr, *Slider1_bottom = nullptr, *Slider1_left = nullptr,
            *Slider1_right = nullptr;
    // "+" and "-" of each slider: 8/7 top, 6/5 bottom, 4/3 left, 1/2 right.
    veluma::BevelButton *BevelButton1 = nullptr, *BevelButton2 = nullptr, *BevelButton3 = nullptr,
                        *BevelButton4 = nullptr, *BevelButton5 = nullptr, *BevelButton6 = nullptr,
                        *BevelButton7 = nullptr, *BevelButton8 = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    veluma::StaticText *StaticText16 = nullptr, *StaticText17 = nullptr;
    veluma::StaticText *paper_size = nullptr, *print_size = nullptr;
    QPushButton* PushButton2 = nullptr; // Cancel
    QPushButton* PushButton1 = nullptr; // OK

    void PushButton1_Action(); // OK
    void PushButton2_Action(); // Cancel
    void margin_paper_Open();
    void Canvas1_Paint(veluma::Graphics& g);
    void Slider1_right_ValueChanged();
    void Slider1_left_ValueChanged();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();
    void Slider1_bottom_ValueChanged();
    void BevelButton5_Action();
    void BevelButton6_Action();
    void Slider1_top_ValueChanged();
    void BevelButton7_Action();
    void BevelButton8_Action();
    void Event_Activate();
    void draw_preview();

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override; // Escape and the close box act as Cancel

  private:
    margins();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // The margins in force in the main window become the ones edited, and
    // the sliders stand at them, at each showing.
    void takeStoredMargins();
    void placeSliders();
    // The slider change shared by the four sides.
    void takeSlider(QSlider* slider, int paperSize, int opposite, int& margin, int minimum,
                    veluma::StaticText* readout, bool vertical);
};
