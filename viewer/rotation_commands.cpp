/*
 * Turns menu texts and dialog choices into changes of the per-image quarter-turn counts. The loops
 * walk the images from 1, calling take before a change and after once the image is dealt with;
 * either callback may be empty.
 */
#include "viewer/rotation_commands.h"

namespace veluma {

bool isRotationCommand(const QString& text) {
    return text.left(6) == QLatin1String("Rotate") || text == QLatin1String("Batch Rotate...") ||
           text == QLatin1String("Reset All Rotations...");
}

int singleTurnSteps(const QString& text) {
    if (text == QLatin1String("Rotate 180")) return 2;
    if (text == QLatin1String("Rotate 90 CW")) return 1;
    if (text == QLatin1String("Rotate 90 CCW")) return -1;
    // Batch and reset texts give 0, so the caller can add the result for every rotation command.
    return 0;
}

int batchStep(bool cw, bool ccw, bool half) {
    if (cw) return 1;
    if (ccw) return -1;
    if (half) return 2;
    // With no direction set, the batch turns clockwise.
    return 1;
}

bool batchTakes(const BatchChoice& c, int grade) {
    if (c.all) return true;
    switch (grade) {
    case GradeA:
        return c.gradeA;
    case GradeB:
        return c.gradeB;
    case GradeC:
        return c.gradeC;
    case GradeNone:
        return c.noGrade;
    default:
        return false;
    }
}

int batchRotate(ImageSetState& s, const BatchChoice& choice, const TakeImage& take,
                const AfterImage& after) {
    int last = 0;
    for (int i = 1; i <= s.I_count; ++i) {
        if (batchTakes(choice, s.thumb_grade[i])) {
            if (take) take(i);
            s.image_rotation[i] += choice.step;
            last = i;
        }
        // Runs for skipped images too, so a long stretch of them still gives the caller its turn.
        if (after) after();
    }
    return last;
}

void resetRotations(ImageSetState& s, const TakeImage& take, const AfterImage& after) {
    for (int i = 1; i <= s.I_count; ++i) {
        if (take) take(i);
        s.image_rotation[i] = 0;
        if (after) after();
    }
}

} // namespace veluma
