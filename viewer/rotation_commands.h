#pragma once
// The View page's rotation commands as rules over the image set: which texts
// turn the shown image and by how much, which images a batch takes, and the
// batch and reset loops. The loops report each image they take through a
// callback, so the window can show it and hand the event loop a turn.

#include <functional>

#include <QString>

#include "images/image_set_state.h"

namespace veluma {

// The texts that rotate: the single turns, "Batch Rotate..." and "Reset All Rotations...".
bool isRotationCommand(const QString& text);

// The quarter turns a single-turn text adds to the shown image: 2, 1, -1, or 0.
int singleTurnSteps(const QString& text);

// The choices of the batch rotate dialog.
struct BatchChoice {
    int step = 1;    // +1 90 CW, -1 90 CCW, +2 180
    bool all = true; // every loaded image
    bool gradeA = false, gradeB = false, gradeC = false, noGrade = false;
};

// The step of the direction radios: +1, -1 or +2.
int batchStep(bool cw, bool ccw, bool half);

// True when the batch takes an image of this grade.
bool batchTakes(const BatchChoice& choice, int grade);

// Called for each image a loop takes, before its count changes.
using TakeImage = std::function<void(int image)>;
// Called after every image number, taken or not.
using AfterImage = std::function<void()>;

// Adds the step to every taken image, 1..I_count ascending; returns the last
// image taken, 0 for none.
int batchRotate(ImageSetState& s, const BatchChoice& choice, const TakeImage& take,
                const AfterImage& after);

// Every image's count back to 0, 1..I_count ascending.
void resetRotations(ImageSetState& s, const TakeImage& take, const AfterImage& after);

} // namespace veluma
