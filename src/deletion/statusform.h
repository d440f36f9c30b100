#pragma once

#include "deletion/designedlayout.h"
#include "deletion/progresssink.h"
#include "platform/services.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The progress window of a deletion run: totals, the file being erased, bytes
// and files erased, a percentage with a bar, a burning barrel and Cancel. A run
// creates a fresh window (centred and shown at once, not modal), writes to it
// as a ProgressSink, and destroys it at the end.
class StatusForm : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    static constexpr double kDesignWidth = 7740;
    static constexpr double kDesignHeight = 5085;

    explicit StatusForm(const platform::Services& services, QWidget* parent = nullptr);
    ~StatusForm() override;

    // A control's designed place, or its place as last changed, in twips.
    QRectF twips(const QWidget* control) const { return m_layout.twips(control); }

    // The percentage text and the filled part of the bar (percent of the track's
    // current width); repainted at once.
    void showPercent(int percent);

    // ProgressSink
    void setCaption(const QString& caption) override;
    void setLineText(ProgressLine line, const QString& text) override;
    void setLineVisible(ProgressLine line, bool visible) override;
    void setCompletion(const QString& text, double fraction) override;
    void toggleBlink() override;
    bool cancelOffered() const override;
    void withdrawCancel() override;
    RetryAnswer askRetry(const QString& text, const QString& title) override;
    void processEvents() override;

    // Controls, named as designed.
    QFrame* Frame1 = nullptr;
    QLabel* lblTotalBytes = nullptr;
    QLabel* TotalEntries = nullptr;
    QLabel* ErasingData = nullptr;
    QLabel* lblBytesProcessed = nullptr;
    QLabel* lblFilesErased = nullptr;
    QLabel* lblUnfilledStatus = nullptr;
    QLabel* lblFilledStatus = nullptr;
    QLabel* TotalComplete = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* Image1 = nullptr; // the robot
    QLabel* Image2 = nullptr; // the burning barrel, above Image3
    QLabel* Image3 = nullptr; // the closed barrel

public slots:
    // Cancel (also Esc, and Enter or Space on the button): asks the run to stop.
    void btnCancel_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void Form_Load();
    QLabel* lineLabel(ProgressLine line) const;
    void setFilledWidth(double twipsWidth);

    platform::Services m_services;
    DesignedLayout m_layout;
};
