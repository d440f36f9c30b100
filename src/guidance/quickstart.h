#pragma once

#include "platform/services.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The short usage guide shown at start-up (unless switched off) and from the
// Help menu. Each showing is a fresh window; the check box stores whether it
// appears at start-up.
class QuickStart : public QDialog {
    Q_OBJECT
public:
    static constexpr int kActivationWaitMs = 500;
    // The client area: the designed outer size (9270 × 6360) less its border;
    // the window manager adds the title bar above it.
    static constexpr double kClientWidth = 9150;
    static constexpr double kClientHeight = 6240;

    explicit QuickStart(const platform::Services& services, QWidget* parent = nullptr);
    ~QuickStart() override;

    // Loads a fresh window and shows it modally; returns once it has unloaded.
    static void showModal(const platform::Services& services, QWidget* parent);

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void btnCloseWindow_Click();
    void lblCloseProgram_Click();

    // Controls, named and indexed as designed (Label1(1) … Label1(4)).
    std::array<QLabel*, 2> Image2{};
    std::array<QLabel*, 5> Label1{};
    std::array<QLabel*, 4> lblBottomSeparator{};
    QGroupBox* frmWindowsVista = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblCloseProgram = nullptr;
    QPushButton* btnCloseWindow = nullptr;
    QCheckBox* chkDoNotShowAgain = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first activation runs Form_Activate, once per showing.
    void activateOnce();
    void createControls();

    platform::Services m_services;
    bool m_activated = false;
    bool m_unloaded = false;
};
