/*
 * A combo box of volumes whose entries carry their mount path as item data, so the choice is read
 * and set by that path. Change is emitted only for index changes made outside reloadVolumes, which
 * raises m_filling around its refill.
 */
#include "browser/drivelist.h"

#include "platform/volumes.h"

#include <QStyle>

DriveList::DriveList(platform::Volumes& volumes, QWidget* parent)
    : QComboBox(parent), m_volumes(volumes) {
    reloadVolumes();
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            emit Change();
    });
}

void DriveList::reloadVolumes() {
    m_filling = true;
    const QByteArray current = mountPath();
    clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const platform::Volume& v : m_volumes.list())
        addItem(icon, v.displayText, v.mountPath);
    const int at = findData(current);
    // Keeps the former volume when it is still listed, else takes the first entry, or none (-1)
    // when no volume is listed.
    setCurrentIndex(at >= 0 ? at : (count() > 0 ? 0 : -1));
    m_filling = false;
}

QByteArray DriveList::mountPath() const {
    return currentData().toByteArray();
}

bool DriveList::setDrive(const QByteArray& mountPath) {
    const int at = findData(mountPath);
    if (at < 0)
        return false;
    setCurrentIndex(at);
    return true;
}
