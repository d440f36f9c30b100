#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Helpers shared by the tests. Everything a test erases lives in a folder the
// test made itself; guardedPath() refuses any path outside it.
namespace testsupport {

// A temporary folder that a test builds its files in.
class Fixture {
public:
    Fixture();
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QByteArray nativePath() const;
    // A path inside the fixture; aborts the test program for an empty relative
    // path or one that climbs out of the fixture.
    QByteArray guardedPath(const QByteArray& relative) const;

    QByteArray makeFolder(const QByteArray& relative) const;
    QByteArray makeFile(const QByteArray& relative,
                        const QByteArray& contents = QByteArray()) const;

private:
    QTemporaryDir m_dir;
};

QByteArray readAll(const QByteArray& path);
void writeAll(const QByteArray& path, const QByteArray& contents);

// The marker repeated to fill size bytes: a pattern no file system writes by
// itself, to look for on the raw device later.
QByteArray filledWith(const QByteArray& marker, qint64 size);
// Sets or clears the immutable flag of a file (links are not followed).
bool setImmutable(const QByteArray& path, bool on);

} // namespace testsupport
