#pragma once

#include <QByteArray>
#include <QComboBox>

namespace platform {
class Volumes;
}

// The drive list: one entry per mounted volume, its text beginning with the
// volume's mount path.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    DriveList(platform::Volumes& volumes, QWidget* parent = nullptr);

    QString Drive() const { return currentText(); }
    QByteArray mountPath() const;
    // Chooses the volume with this mount path; a change runs Change. An unknown
    // volume is refused and the list keeps its drive.
    bool setDrive(const QByteArray& mountPath);
    void reloadVolumes();

signals:
    void Change();

private:
    platform::Volumes& m_volumes;
    bool m_filling = false;
};
