// The contact sheet's image commands: the two context menus of the sheet,
// their dispatcher (also the Image menu's on the Contact Sheet page) and the
// Image Rotation choice that turns every image at once.

#include <QScrollBar>

#include "images/exif_mod.h"
#include "mainwindow/window1.h"
#include "platform/event_loop.h"
#include "text/caption_warning.h"

using namespace veluma;

namespace {

// The rows of a context menu: the pair that fits the cell comes first.
void fillContactMenu(ContextualMenu* m, bool forSuppressed) {
    const QStringList suppress = {QStringLiteral("Suppress Image"),
                                  QStringLiteral("Suppress All Images")};
    const QStringList enable = {QStringLiteral("Enable Image"),
                                QStringLiteral("Enable All Images")};
    const QStringList rest = {QStringLiteral("-"),
                              QStringLiteral("Edit Image Caption"),
                              QStringLiteral("Clear Image Captions"),
                              QStringLiteral("EXIF Data In Image Captions"),
                              QStringLiteral("-"),
                              QStringLiteral("Move Forward"),
                              QStringLiteral("Move To Front"),
                              QStringLiteral("Move Backward"),
                              QStringLiteral("Move To Back"),
                              QStringLiteral("-"),
                              QStringLiteral("Rotate 180"),
                              QStringLiteral("Rotate 90 CW"),
                              QStringLiteral("Rotate 90 CCW")};
    // The Open handlers fill the same menu object again, so without this the rows would pile up.
    m->DeleteAllRows();
    // Both pairs are added whichever menu is filled; forSuppressed only swaps their order. The row
    // texts are also the commands: menu_handle_contact compares them literally, so a changed text
    // must change there too.
    for (const QString& r : forSuppressed ? enable : suppress)
        m->AddRow(r);
    m->AddRow(QStringLiteral("-"));
    for (const QString& r : forSuppressed ? suppress : enable)
        m->AddRow(r);
    for (const QString& r : rest)
        m->AddRow(r);
}

} // namespace

void Window1::contact_cm1_Open() {
    fillContactMenu(contact_cm1, false);
}
void Window1::contact_cm2_Open() {
    fillContactMenu(contact_cm2, true);
}
void Window1::contact_cm1_Action(const QString& item) {
    menu_handle_contact(item);
}
void Window1::contact_cm2_Action(const QString& item) {
    menu_handle_contact(item);
}

// Runs one command by its text, then sorts, redraws the sheet and the thumbnail strip, and updates
// the menus. That tail also runs for an unknown text or a command whose condition failed, and it
// drops the selection unless keep was set.
void Window1::menu_handle_contact(const QString& item) {
    // A command on the selected image needs a selection inside the set.
    const bool selected = selected_thumb >= 1 && selected_thumb <= I_count;
    // selected_thumb is a position on the sheet, while rotation, suppression, caption and file are
    // stored by image number; thumb_order leads from one to the other. With thumb_order[3] = 7, a
    // selection of 3 acts on image 7. Zero stands for no selection.
    const int image = selected ? thumb_order[selected_thumb] : 0;
    // Moving and suppressing need an image that is not suppressed yet; rotating and caption
    // editing need only a selection.
    const bool shown = selected && !suppress_thumb[image];
    bool keep = false;

    auto rotateSelected = [&](int turns) {
        if (!selected) return;
        // The count of quarter turns is left unreduced and may go negative or past 3; the drawing
        // code passes it through clockwiseTurns before use.
        image_rotation[image] += turns;
        // Custom is the one rotation choice whose action does nothing, so the images' own turns
        // are not overwritten by rotate_contact_thumbs.
        cs_rotation_custom->setValue(true);
        keep = true;
    };

    if (item == QLatin1String("Suppress Image")) {
        if (shown) {
            // The move comes first and changes which image each position holds, so the flag goes
            // to the image found at the last position afterwards.
            move_to_back(selected_thumb);
            suppress_thumb[thumb_order[I_count]] = true;
        }
    } else if (item == QLatin1String("Suppress All Images")) {
        for (int i = 1; i <= I_count; ++i) {
            // Here i is an image number, not a position. The order of the sheet does not matter
            // because the whole set is flagged.
            suppress_thumb[i] = true;
            handBack();
        }
    } else if (item == QLatin1String("Enable Image")) {
        if (selected && suppress_thumb[image]) suppress_thumb[image] = false;
    } else if (item == QLatin1String("Enable All Images")) {
        for (int i = 1; i <= I_count; ++i) {
            suppress_thumb[i] = false;
            handBack();
        }
    } else if (item == QLatin1String("Edit Image Caption")) {
        if (selected) {
            setup_canvas_caption();
            keep = true;
        }
    } else if (item == QLatin1String("Clear Image Captions")) {
        // Shown without waiting: its "Continue" empties the captions later.
        caption_warning::instance();
    } else if (item == QLatin1String("EXIF Data In Image Captions")) {
        for (int p = 1; p <= I_count; ++p) {
            const int n = thumb_order[p];
            // read_exif leaves its results in static members that the next call reuses, so the
            // caption is built from them before handBack gives other code a turn. The image's
            // earlier caption is replaced.
            EXIF_Mod::read_exif(g_file[n]);
            thumb_caption[n] = QStringLiteral("Exp=") + EXIF_Mod::exposure_time +
                               QStringLiteral("   fstop=") + EXIF_Mod::aperture +
                               QStringLiteral("   FL=") + EXIF_Mod::focal_length;
            handBack();
        }
    } else if (item == QLatin1String("Move Forward")) {
        // Forward means toward position 1, so the offset is -1 and the first image stays put; Move
        // Backward mirrors this at I_count.
        if (shown && selected_thumb > 1) move_thumb_order(selected_thumb, -1);
    } else if (item == QLatin1String("Move To Front")) {
        if (shown) move_to_front(selected_thumb);
    } else if (item == QLatin1String("Move Backward")) {
        if (shown && selected_thumb < I_count) move_thumb_order(selected_thumb, 1);
    } else if (item == QLatin1String("Move To Back")) {
        if (shown) move_to_back(selected_thumb);
    } else if (item == QLatin1String("Rotate 180")) {
        rotateSelected(2);
    } else if (item == QLatin1String("Rotate 90 CW")) {
        rotateSelected(1);
    } else if (item == QLatin1String("Rotate 90 CCW")) {
        rotateSelected(-1);
    } else if (item == QLatin1String("Hi Res Preview")) {
        // With this flag set, compute_contact_image opens the image file for the screen as well,
        // instead of using the picture in Thumb_buff.
        hi_res_preview = true;
        window_refresh = true;
    }

    // After a move the old position may hold another image, so the selection is cleared. Rotating
    // and caption editing leave the order alone and keep it, which lets a rotation be repeated on
    // the same image.
    if (!keep) selected_thumb = 0;
    thumb_sort();
    panel_contact_sheet(veluma::kScreen);
    if (thumb_select_cv && thumb_select_sb)
        super_thumb_scroll(thumb_select_cv, thumb_select_sb->value());
    Event_EnableMenuItems();
}

// --- Image Rotation ------------------------------------------------------------------

void Window1::cs_rotation_tall_Open() {}
void Window1::cs_rotation_wide_Open() {}
void Window1::cs_rotation_default_Open() {}
void Window1::cs_rotation_custom_Open() {}
void Window1::cs_rotation_tall_Action() {
    rotate_contact_thumbs();
}
void Window1::cs_rotation_wide_Action() {
    rotate_contact_thumbs();
}
void Window1::cs_rotation_default_Action() {
    rotate_contact_thumbs();
}
void Window1::cs_rotation_custom_Action() {}

// Sets each image's rotation afresh from the chosen button, discarding turns made one by one. With
// neither wide nor tall chosen the images stay at 0.
void Window1::rotate_contact_thumbs() {
    for (int i = 1; i <= I_count; ++i) {
        image_rotation[i] = 0;
        const auto& preview = Thumb_buff[i];
        // An image without a preview measures 0 by 0 and so counts as wide: the tall choice turns
        // it, the wide choice does not.
        const int w = preview ? preview->Width() : 0;
        const int h = preview ? preview->Height() : 0;
        // Always a quarter turn counter-clockwise; a square image counts as wide.
        if (cs_rotation_wide->Value() && w < h) image_rotation[i] -= 1;
        // With tall chosen, a 300 by 200 preview gets -1 and a 200 by 300 one stays at 0.
        if (cs_rotation_tall->Value() && w >= h) image_rotation[i] -= 1;
        handBack();
    }
    panel_contact_sheet(veluma::kScreen);
}
