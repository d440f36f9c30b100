#include "guidance/about.h"

#include "effects/windowmotion.h"
#include "guidance/designlook.h"
#include "guidance/updatecheck.h"
#include "startup/formgeometry.h"
#include "startup/globals.h"
#include "startup/sharedroutines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <qdrawutil.h>

using guidance::designFont;
using guidance::placeTwips;
using guidance::setColours;

namespace {

QLabel* picture(QWidget* parent, const char* name, const QString& resource, double left,
                double top) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    placeTwips(label, left, top, 480, 480);
    label->setPixmap(QIcon(resource).pixmap(label->size()));
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

about::about(const platform::Services& services, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint), m_services(services),
      m_mainWindow(mainWindow) {
    setWindowTitle(QString()); // no caption
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 0, 128)); // covered by the gradient
    setPalette(pal);
    setFixedSize(platform::twipsToPixels(kClientWidth), platform::twipsToPixels(kClientHeight));
    createControls();
    Form_Load();
}

about::~about() = default;

void about::createControls() {
    Image1 = picture(this, "Image1", QStringLiteral(":/pictures/guide-product.svg"), 600, 240);
    Image2[0] = picture(this, "Image2_0", QStringLiteral(":/pictures/about-sheet.svg"), 360, 480);
    Image2[1] = picture(this, "Image2_1", QStringLiteral(":/pictures/about-flame.svg"), 360, 480);

    const QColor yellow(255, 255, 0);
    lblTitleFront = new QLabel(QStringLiteral("Purgatron"), this);
    lblTitleFront->setObjectName(QStringLiteral("lblTitleFront"));
    lblTitleFront->setFont(designFont(QStringLiteral("Arial"), 24, true));
    lblTitleFront->setAlignment(Qt::AlignCenter);
    setColours(lblTitleFront, yellow, QColor());
    placeTwips(lblTitleFront, 1800, 240, 3255, 495);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    setColours(lblVersion, yellow, QColor());
    placeTwips(lblVersion, 2160, 840, 1815, 255);

    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setFont(designFont(QStringLiteral("MS Serif"), 9.75, true));
    BtnOk->setAutoDefault(false);
    placeTwips(BtnOk, 2880, 3840, 1095, 495);
    connect(BtnOk, &QPushButton::clicked, this, &about::BtnOK_Click);

    btnVisitOfficialWebSite =
        new QPushButton(QStringLiteral("Check for &Updates Online ..."), this);
    btnVisitOfficialWebSite->setObjectName(QStringLiteral("btnVisitOfficialWebSite"));
    btnVisitOfficialWebSite->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    btnVisitOfficialWebSite->setAutoDefault(false);
    placeTwips(btnVisitOfficialWebSite, 1200, 4680, 4455, 375);
    connect(btnVisitOfficialWebSite, &QPushButton::clicked, this,
            &about::btnVisitOfficialWebSite_Click);
}

void about::showModal(const platform::Services& services, QWidget* mainWindow) {
    about window(services, mainWindow);
    window.exec();
}

void about::Form_Load() {
    SetFormLeft(this, 200);
    SetFormTop(this, 200);
    // The gradient is the window's background: paintEvent draws it under the
    // controls whenever the window is painted.
}

void about::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // 256 bands over a height of 512 units, from pure blue at the top to black.
    const double unit = height() / 512.0;
    for (int k = 0; k < 256; ++k) {
        const double top = 2 * k * unit;
        painter.fillRect(QRectF(0, top, width(), 2 * unit + 0.5), QColor(0, 0, 255 - k));
    }
    // The two rules, 3 pixels wide, in the default line colour.
    painter.setPen(QPen(Qt::black, 3));
    for (const double y : {2160.0, 2640.0})
        painter.drawLine(QPointF(platform::twipsToPixels(360), platform::twipsToPixels(y)),
                         QPointF(platform::twipsToPixels(6600), platform::twipsToPixels(y)));
    // Without a title bar the window manager draws no frame either: the raised
    // dialog border is drawn here.
    qDrawWinPanel(&painter, rect(), QPalette(QColor(192, 192, 192)), false);
}

void about::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Where the window system does not make the window active, it still gets
    // its activation step a moment after it appears.
    QTimer::singleShot(kActivationWaitMs, this, &about::activateOnce);
}

void about::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Activated, the window is on the screen with its frame, so the slide can
    // compute its places.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(this, &about::activateOnce, Qt::QueuedConnection);
}

void about::activateOnce() {
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
}

void about::Form_Activate() {
    lblVersion->setText(QStringLiteral("Version ") + AppVersion);
    SlideIn(this, QStringLiteral("RIGHT"), *m_services.screen, *m_services.events,
            *m_services.sleeper);

    // The OK button, Escape and the update button are handled inside the event
    // passes below and may close (or even destroy) this window. Nothing of the
    // window is touched after a pass or pause unless it is still open; the
    // services are held locally for the same reason.
    QPointer<about> self(this);
    platform::EventPump& events = *m_services.events;
    platform::Sleeper& sleeper = *m_services.sleeper;
    const auto open = [&self] { return self && self->isVisible(); };
    const auto passes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            events.processEvents();
            if (!open())
                return false;
        }
        return true;
    };
    if (!open())
        return;
    BtnOk->repaint();

    for (int i = 1; i <= kBlinkCycles; ++i) {
        m_blinkCycle = i;
        if (!passes(4))
            return;
        Image2[1]->setHidden(!Image2[1]->isHidden());
        if (!passes(4))
            return;
        Pause(events, sleeper, i % 3 == 0 ? 0.1f : 0.25f);
        if (!open())
            return;
        if (i % 5 == 0) {
            Pause(events, sleeper, 0.25f);
            if (!open())
                return;
        }
        if (!passes(4))
            return;
    }
}

void about::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        BtnOK_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void about::BtnOK_Click() {
    if (m_mainWindow) {
        m_mainWindow->show();
        m_mainWindow->raise();
    }
    QPointer<about> self(this);
    SlideOut(this, QStringLiteral("UP"), *m_services.screen, *m_services.events,
             *m_services.sleeper);
    if (self)
        accept();
}

void about::btnVisitOfficialWebSite_Click() {
    CheckForUpdates(m_services);
}
