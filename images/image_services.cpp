// Folder selection and loading of image files into the image set.

#include <QFileInfo>

#include "app/file_types.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/files.h"

using namespace veluma;

namespace {
bool isImageFile(const QString& path) {
    if (FileTypes::isImageTypeName(FileTypeRegistry::typeOf(path))) return true;
    static const QStringList known = {"jpg", "jpeg", "jpe", "jfif", "png", "tif", "tiff",
                                      "psd", "jp2", "dng", "cr2", "crw", "nef", "orf",
                                      "raf", "dcr", "mrw", "srf", "arw", "pef", "rw2"};
    return known.contains(QFileInfo(path).suffix().toLower());
}
} // namespace

void Window1::SelectImageFolder() {
    folder_window* w = folder_window::instance();
    w->show();
    w->raise();
}

void Window1::hideFolderWindow() {
    if (folder_window::exists()) folder_window::instance()->hide();
}

void Window1::Load_folder(const QString& item) {
    if (item.isEmpty() || !QFileInfo::exists(item)) return;
    QStringList files;
    if (QFileInfo(item).isDir()) {
        for (const QString& child : sortedChildren(item))
            if (QFileInfo(child).isFile() && isImageFile(child)) files << child;
    } else if (isImageFile(item)) {
        files << item;
    }
    for (const QString& f : files) {
        if (loaded_files.size() >= 2048) {
            MsgBox(QStringLiteral("You have reached The Maximum of 2048 Images."), this);
            break;
        }
        loaded_files << f;
    }
    image_ready = !loaded_files.isEmpty();
    memo(QStringLiteral("Loaded ") + QString::number(loaded_files.size()) + QStringLiteral(" images"));
}
