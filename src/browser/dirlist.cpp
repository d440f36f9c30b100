/*
 * Shows a folder list in two parts: the chain of folders from the volume's root down to the open
 * folder, then the open folder's subfolders sorted by displayed name. setPath rebuilds the chain
 * and calls Refresh, which reads the subfolders and rebuilds the rows. An index maps to a row by
 * adding the chain's length, so chain entries have negative indexes. Enter and typed characters
 * are reported as KeyPress codes, and mouse releases as MouseUp.
 */
#include "browser/dirlist.h"

#include "platform/filesystem.h"
#include "platform/volumes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

DirList::DirList(platform::Volumes& volumes, QWidget* parent)
    : QListWidget(parent), m_volumes(volumes) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

bool DirList::setPath(const QByteArray& path) {
    if (path.isEmpty())
        return false;
    const QByteArray folder = platform::absolutePath(path);
    if (!platform::isDirectory(folder))
        return false;
    // The open folder returns true without re-reading it or emitting Change.
    if (folder == Path())
        return true;

    // For example, root /media/x and folder /media/x/a/b give rest "/a/b" and a chain of /media/x,
    // /media/x/a and /media/x/a/b. Empty parts from the leading or doubled slashes are skipped.
    const QByteArray root = m_volumes.volumeOf(folder);
    m_chain.clear();
    m_chain.append(root);
    QByteArray walk = root;
    const QByteArray rest = folder.mid(root.size());
    for (const QByteArray& part : rest.split('/')) {
        if (part.isEmpty())
            continue;
        walk = platform::joinPath(walk, part);
        m_chain.append(walk);
    }
    Refresh();
    emit Change();
    return true;
}

void DirList::Refresh() {
    m_subfolders.clear();
    QList<platform::DirEntry> entries;
    platform::listDirectory(Path(), platform::ListMode::Ordinary, entries);
    for (const platform::DirEntry& e : std::as_const(entries)) {
        if (e.kind == platform::EntryKind::Directory)
            m_subfolders.append(platform::joinPath(Path(), e.name));
    }
    // Names equal apart from case fall back to byte order, so the order of the list is always
    // fixed.
    std::sort(m_subfolders.begin(), m_subfolders.end(),
              [](const QByteArray& a, const QByteArray& b) {
                  const int c = QString::compare(platform::displayPath(a), platform::displayPath(b),
                                                 Qt::CaseInsensitive);
                  return c != 0 ? c < 0 : a < b;
              });
    rebuild(-1);
}

// Chain rows are indented two spaces per level; subfolders sit one level below the open folder. A
// highlight of -1 selects the open folder's row.
void DirList::rebuild(int highlight) {
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    clear();
    int depth = 0;
    for (const QByteArray& folder : std::as_const(m_chain)) {
        const QString name = depth == 0 ? platform::displayName(folder)
                                        : platform::displayName(platform::baseName(folder));
        addItem(new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name));
        ++depth;
    }
    for (const QByteArray& folder : std::as_const(m_subfolders)) {
        addItem(new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) +
                                                platform::displayName(platform::baseName(folder))));
    }
    setListIndex(highlight);
}

// For a chain of 3, index -1 maps to row 2, -3 to row 0 and 0 to row 3.
int DirList::rowOf(int index) const {
    return index + static_cast<int>(m_chain.size());
}

int DirList::ListIndex() const {
    const int row = currentRow();
    return row < 0 ? -1 : row - static_cast<int>(m_chain.size());
}

void DirList::setListIndex(int index) {
    const int row = rowOf(index);
    // An index outside the rows leaves the current row as it was.
    if (row >= 0 && row < count())
        setCurrentRow(row);
}

QByteArray DirList::List(int index) const {
    // An index beyond the root, such as -4 with a chain of 3, gives row -1 and an empty path.
    if (index < 0) {
        const int row = rowOf(index);
        return row >= 0 ? m_chain.at(row) : QByteArray();
    }
    return index < m_subfolders.size() ? m_subfolders.at(index) : QByteArray();
}

void DirList::keyPressEvent(QKeyEvent* event) {
    // Enter is reported as 13 and is not passed to the base class. Other keys first move the
    // highlight, then their first character is emitted.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit KeyPress(13);
        return;
    }
    QListWidget::keyPressEvent(event);
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}

void DirList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // MouseUp is emitted after the base class has handled the release, so the current row is
    // already updated.
    emit MouseUp(event->button());
}
