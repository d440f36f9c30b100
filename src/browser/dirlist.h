#pragma once

#include <QByteArray>
#include <QList>
#include <QListWidget>

namespace platform {
class Volumes;
}

// The folder tree: the chain of folders from the volume's root down to the open
// folder (indexes -n .. -1, the open folder is -1) followed by the open folder's
// subfolders (0, 1, ...). The highlighted entry moves with clicks and arrow keys;
// what opens it is up to the window (a click or Enter).
class DirList : public QListWidget {
    Q_OBJECT
public:
    DirList(platform::Volumes& volumes, QWidget* parent = nullptr);

    QByteArray Path() const { return m_chain.isEmpty() ? QByteArray() : m_chain.last(); }
    // Opens a folder. Setting the folder already open does nothing; a path that is
    // not a folder is refused and the tree keeps its folder.
    bool setPath(const QByteArray& path);

    int ListIndex() const;
    void setListIndex(int index);
    QByteArray List(int index) const;
    int ListCount() const { return static_cast<int>(m_subfolders.size()); }
    int chainLength() const { return static_cast<int>(m_chain.size()); }

    // Re-reads the open folder's subfolders.
    void Refresh();

signals:
    void Change();
    void KeyPress(int characterCode);
    void MouseUp(Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild(int highlight);
    int rowOf(int index) const;

    platform::Volumes& m_volumes;
    QList<QByteArray> m_chain;      // root .. open folder
    QList<QByteArray> m_subfolders; // full paths
};
