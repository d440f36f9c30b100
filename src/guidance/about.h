#pragma once

#include "platform/services.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QLabel;
class QPushButton;

// The About window: the product name and the running version over a blue
// gradient, a blinking picture, and the way to the update check. It has no
// title bar; OK or Escape slides it away.
class about : public QDialog {
    Q_OBJECT
public:
    static constexpr int kActivationWaitMs = 500;
    // The client area: the designed outer size (6930 × 5295) less its border.
    static constexpr double kClientWidth = 6870;
    static constexpr double kClientHeight = 5235;
    static constexpr int kBlinkCycles = 999;

    // The main window is shown again when the About window goes.
    explicit about(const platform::Services& services, QWidget* mainWindow = nullptr);
    ~about() override;

    // Loads a fresh window and shows it modally; returns once it has unloaded.
    static void showModal(const platform::Services& services, QWidget* mainWindow);

    void Form_Load();
    void Form_Activate();
    void BtnOK_Click();
    void btnVisitOfficialWebSite_Click();

    QLabel* Image1 = nullptr;
    std::array<QLabel*, 2> Image2{};
    QLabel* lblTitleFront = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* btnVisitOfficialWebSite = nullptr;

    // Blink cycles begun since the window was shown.
    int blinkCycle() const { return m_blinkCycle; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The first activation runs Form_Activate, once per showing.
    void activateOnce();
    void createControls();

    platform::Services m_services;
    QPointer<QWidget> m_mainWindow;
    bool m_activated = false;
    int m_blinkCycle = 0;
};
