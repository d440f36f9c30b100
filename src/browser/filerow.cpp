/*
 * Makes a file-list row's texts on demand: display, edit and user roles come from a value set
 * through setData() when there is one, else from entryText() or the real name, and the tooltip is
 * the readable name.
 */
#include "browser/filerow.h"

#include "browser/listentry.h"
#include "platform/filesystem.h"
#include "platform/localtime.h"

QVariant FileRow::data(int role) const {
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::UserRole) {
        const QVariant set = QListWidgetItem::data(role);
        if (set.isValid())
            return set;
        if (role == Qt::UserRole)
            return m_realName;
        return entryText();
    }
    if (role == Qt::ToolTipRole)
        return platform::displayName(m_realName);
    return QListWidgetItem::data(role);
}

QString FileRow::entryText() const {
    const Facts& f = m_facts;
    // A file that could not be examined gets no time and no size, so its date part is all blanks
    // and its size part empty.
    const auto time = f.known ? platform::localTime(f.modifiedSecs) : std::nullopt;
    const QString size = f.known ? listentry::sizeText(f.size) : QString();
    const QString tag =
        f.byDate ? listentry::dateOrderTag(f.attributes) : listentry::nameOrderTag(f.attributes);
    return listentry::entry(listentry::dateText(time), size, platform::displayName(m_realName),
                            tag);
}
