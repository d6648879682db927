#pragma once
// The program's own pictures: button artwork, masks, icons, the logo and two
// sample photographs, compiled into the program. Each accessor loads its picture
// once and returns the same shared picture on every later call.

#include <QStringList>

#include "platform/picture.h"

namespace pictures {

// The picture of that name, or nullptr when it cannot be loaded (tried again next call).
veluma::Picture* byName(const QString& name);
// The 44 names, in table order.
const QStringList& names();
// For a display of more than one pixel a point, the twin of one of these
// pictures drawn at twice its pixels, where there is one (the tool buttons'
// faces and masks); else the picture itself.
veluma::Picture* forRatio(veluma::Picture* picture, qreal ratio);
// Drops every loaded picture and reads them from folder instead of the compiled-in
// resources (an empty folder restores the resources). For tests.
void setSourceFolderForTesting(const QString& folder);

veluma::Picture* P_remove_L();
veluma::Picture* P_remove();
veluma::Picture* P_remove_D();
veluma::Picture* M_remove();
veluma::Picture* P_image();
veluma::Picture* P_image_D();
veluma::Picture* M_image();
veluma::Picture* P_text();
veluma::Picture* P_text_D();
veluma::Picture* M_text();
veluma::Picture* P_RCCW();
veluma::Picture* P_RCCW_D();
veluma::Picture* P_RCW();
veluma::Picture* P_RCW_D();
veluma::Picture* M_Rotate();
veluma::Picture* GradeBar();
veluma::Picture* MainBar();
veluma::Picture* Apply();
veluma::Picture* rot_buttons();
veluma::Picture* Skip();
veluma::Picture* Skip_Yellow();
veluma::Picture* ileft();
veluma::Picture* ileftb();
veluma::Picture* icenter();
veluma::Picture* icenterb();
veluma::Picture* iright();
veluma::Picture* irightb();
veluma::Picture* a0();
veluma::Picture* a0b();
veluma::Picture* a90();
veluma::Picture* a90b();
veluma::Picture* a180();
veluma::Picture* a180b();
veluma::Picture* a270();
veluma::Picture* a270b();
veluma::Picture* ar();
veluma::Picture* arb();
veluma::Picture* caution();
veluma::Picture* icon();
veluma::Picture* bwlg();
veluma::Picture* P_icon();
veluma::Picture* M_icon();
veluma::Picture* shadow();
veluma::Picture* vandry();

} // namespace pictures
