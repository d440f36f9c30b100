#pragma once

#include "deletion/designedlayout.h"
#include "platform/services.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <array>

class QLabel;
class QPushButton;

// The confirmation dialog: a question and a warning on a red gradient, Yes and
// No. The answer goes to ConfirmResult, which is true only after Yes; every
// other way out (No, Esc, closing) leaves it false. Yes and No hide the dialog
// (it keeps its place for the next question); Esc and closing unload it.
class frmConfirmDelete : public QDialog {
    Q_OBJECT
public:
    static constexpr double kDesignWidth = 5910;
    static constexpr double kDesignHeight = 4800;

    // mainWindowTwips: the main window's outer placement, which the dialog's
    // place is worked out from when it is created.
    frmConfirmDelete(const platform::Services& services, const QRectF& mainWindowTwips,
                     QWidget* parent = nullptr);
    ~frmConfirmDelete() override;

    QRectF twips(const QWidget* control) const { return m_layout.twips(control); }
    // The background painted when the dialog was created.
    const QImage& background() const { return m_background; }
    // Esc or a close unloaded the dialog: its owner destroys it.
    bool isUnloaded() const { return m_unloaded; }

    // Controls, named as designed. Shape1 (the shadow) and Shape2 (the panel) are
    // drawn on the background.
    std::array<QPushButton*, 2> Command1{}; // 0: Yes, 1: No
    QLabel* Label1 = nullptr;               // the question
    QLabel* Label2 = nullptr;               // the warning
    std::array<QLabel*, 1> Image1{};        // the warning sign
    static QRectF shape1Twips() { return {480, 360, 5055, 1695}; }
    static QRectF shape2Twips() { return {450, 330, 5055, 1695}; }

public slots:
    void Command1_Click(int index);

protected:
    void Form_Activate();
    void Form_KeyDown(int key);
    void Form_KeyPress(QChar character);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void createControls();
    void Form_Load(const QRectF& mainWindowTwips);
    void paintBackground();
    bool handleKey(QKeyEvent* event);
    void unload();

    platform::Services m_services;
    DesignedLayout m_layout;
    QImage m_background;
    bool m_unloaded = false;
};

// The main window's reference to its confirmation dialog: the dialog is created
// on first use, placed against the main window as it is then, and destroyed
// again after Esc, so that the next question builds it afresh.
class ConfirmQuestion {
public:
    ConfirmQuestion(const platform::Services& services, QWidget* mainWindow);
    ~ConfirmQuestion();
    ConfirmQuestion(const ConfirmQuestion&) = delete;
    ConfirmQuestion& operator=(const ConfirmQuestion&) = delete;

    // The dialog, created if it is not loaded.
    frmConfirmDelete& form();
    bool isLoaded() const { return !m_form.isNull(); }

    // Writes the question and the warning, shows the dialog modally, repaints
    // the main window once it is gone and returns ConfirmResult.
    bool ask(const QString& question, const QString& warning);

private:
    platform::Services m_services;
    QPointer<QWidget> m_mainWindow;
    QPointer<frmConfirmDelete> m_form;
};
