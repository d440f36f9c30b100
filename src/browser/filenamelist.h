#pragma once

#include <QByteArray>
#include <QList>

// The hidden file-name list: the real names of every file of one folder (hidden
// and system files included, folders not), in ascending name order.
class FileNameList {
public:
    QByteArray Path() const { return m_path; }
    // Points the list at a folder and reads its names. A folder other than the
    // one listed before that cannot be listed has no names.
    void setPath(const QByteArray& folder);
    // Re-reads the names. When the folder cannot be listed the names stay.
    void Refresh();
    int ListCount() const { return static_cast<int>(m_names.size()); }
    QByteArray List(int index) const { return m_names.value(index); }
    const QList<QByteArray>& names() const { return m_names; }

private:
    QByteArray m_path;
    QList<QByteArray> m_names;
};
