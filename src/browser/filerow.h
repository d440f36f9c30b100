#pragma once

#include <QByteArray>
#include <QListWidgetItem>
#include <QString>

// One line of the file list. It keeps the real name of its file (Qt::UserRole)
// and the few facts its text is made of, and makes the text when asked: a
// list of hundreds of thousands of files then needs a fifth of the memory
// that stored texts and the item's table of roles would take.
class FileRow : public QListWidgetItem {
public:
    static constexpr int kType = QListWidgetItem::UserType + 1;

    struct Facts {
        bool known = false; // false: the file could not be examined
        qint64 size = 0;
        qint64 modifiedSecs = 0;
        int attributes = 0;
        bool byDate = false; // which form of the attribute tag
    };

    FileRow(QByteArray realName, const Facts& facts)
        : QListWidgetItem(nullptr, kType), m_realName(std::move(realName)), m_facts(facts) {}

    // The text as the list shows it; the real name for Qt::UserRole; the
    // readable name as tooltip. A text or name set later through setData()
    // takes their place.
    QVariant data(int role) const override;
    QListWidgetItem* clone() const override { return new FileRow(*this); }

    QString entryText() const;
    const QByteArray& realName() const { return m_realName; }

private:
    QByteArray m_realName;
    Facts m_facts;
};
