/*
 * Builds the red confirmation dialog from rectangles given in twips, places it at the main
 * window's top right, paints its gradient and panels once into an image, and turns clicks and the
 * Y, N and Esc keys into ConfirmResult. ConfirmQuestion creates the dialog on first use, writes
 * its two labels and runs it modally. It destroys the dialog once Esc or a close has unloaded it,
 * so the next question builds and places it afresh. ConfirmResult is cleared each time the dialog
 * is shown, so only a Yes during that showing gives true.
 */
#include "deletion/confirmdelete.h"

#include "deletion/deletionrun.h"
#include "platform/designfont.h"
#include "startup/formgeometry.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using platform::designFont;

namespace {

// The window's fill and the palette colour behind everything the gradient does not cover.
const QColor kRed(192, 0, 0);
const QColor kPanel(128, 0, 0);

QPainterPath roundedRect(const QRectF& r) {
    QPainterPath path;
    // A corner as round as the classic rounded-rectangle shape draws it.
    const double radius = std::min(r.width(), r.height()) / 6.0;
    path.addRoundedRect(r, radius, radius);
    return path;
}

} // namespace

frmConfirmDelete::frmConfirmDelete(const platform::Services& services,
                                   const QRectF& mainWindowTwips, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_services(services) {
    setObjectName(QStringLiteral("frmConfirmDelete"));
    setWindowTitle(QStringLiteral("Delete?"));
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kRed);
    setPalette(pal);
    // Controls come first: they fix the dialog's size, and Form_Load paints the background at that
    // size.
    createControls();
    Form_Load(mainWindowTwips);
}

frmConfirmDelete::~frmConfirmDelete() = default;

void frmConfirmDelete::createControls() {
    // A translucent background lets the painted gradient and panel show through the label.
    const auto white = [](QLabel* label) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(pal);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setWordWrap(true);
    };
    Label1 = new QLabel(QStringLiteral("Delete all selected files now?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    white(Label1);
    // Each rectangle is left, top, width and height in twips.
    m_layout.place(Label1, QRectF(1080, 480, 3975, 1335));

    Image1[0] = new QLabel(this);
    Image1[0]->setObjectName(QStringLiteral("Image1"));
    Image1[0]->setPixmap(QIcon(QStringLiteral(":/pictures/warning.svg")).pixmap(QSize(32, 32)));
    Image1[0]->setAttribute(Qt::WA_TranslucentBackground);
    m_layout.place(Image1[0], QRectF(480, 2280, 480, 480));

    Label2 = new QLabel(QStringLiteral("Label2"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(designFont(QStringLiteral("Arial"), 9, true));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    white(Label2);
    m_layout.place(Label2, QRectF(1440, 2400, 3615, 1575));

    const QStringList captions = {QStringLiteral("&Yes"), QStringLiteral("&No")};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // An autoDefault button becomes the default while it has the focus, so Enter presses
        // whichever of Yes or No is focused.
        Command1[i]->setAutoDefault(true);
        m_layout.place(Command1[i], QRectF(i == 0 ? 1920 : 3360, 4200, 1215, 375));
        // The index passed on is 0 for Yes and 1 for No.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        // The dialog sees every key before its buttons do.
        Command1[i]->installEventFilter(this);
    }
    setTabOrder(Command1[0], Command1[1]);
    for (QLabel* label : {Label1, Label2, Image1[0]})
        label->setFocusPolicy(Qt::NoFocus);

    setFixedSize(DesignedLayout::clientSize(kDesignWidth, kDesignHeight,
                                            Command1[0]->geometry().bottom() + 1));
    // Yes starts with the focus, so Enter pressed at once answers Yes.
    Command1[0]->setFocus();
}

void frmConfirmDelete::Form_Load(const QRectF& main) {
    // At the main window's top right, 100 twips inside it.
    const double top = main.top() + 100;
    // For example, a main window at left 1000 and 12000 wide puts the dialog at 1000 + 12000 −
    // 5910 − 100 = 6990 twips.
    const double left = main.left() + main.width() - kDesignWidth - 100;
    move(platform::twipsToPixels(left), platform::twipsToPixels(top));
    paintBackground();
}

void frmConfirmDelete::paintBackground() {
    // Bands of red from 255 down, three units apart on a scale of 512 units
    // from top to bottom; the bands below the window are not seen.
    m_background = QImage(size(), QImage::Format_RGB32);
    m_background.fill(kRed);
    QPainter p(&m_background);
    // A band is three units of height/512. With a height of 320 pixels, a unit is 0.625, the first
    // band covers row 0 and the second covers rows 1 to 2.
    const double unit = height() / 512.0;
    const int outerWidth = width();
    int y = 0;
    for (int red = 255; red >= 0; --red) {
        const int top = static_cast<int>(std::floor(y * unit));
        const int bottom = static_cast<int>(std::floor((y + 3) * unit));
        // Bands stop once y reaches 513 units. Only the reds from 255 down to 85 fall inside the
        // window.
        if (top >= height())
            break;
        // At least one row per band, for windows short enough that a band rounds to no height.
        p.fillRect(QRect(0, top, outerWidth, std::max(1, bottom - top)), QColor(red, 0, 0));
        y += 3;
    }
    // The panel behind the question and its shadow.
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow is drawn first; the panel goes over it 30 twips up and to the left, so the shadow
    // shows along its right and lower edges.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawPath(roundedRect(platform::twipsToPixels(shape1Twips())));
    p.setBrush(kPanel);
    p.drawPath(roundedRect(platform::twipsToPixels(shape2Twips())));
}

void frmConfirmDelete::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_background);
}

void frmConfirmDelete::showEvent(QShowEvent* event) {
    // A hidden dialog is shown again for the next question, so the previous answer must not carry
    // over.
    ConfirmResult = false;
    QDialog::showEvent(event);
}

void frmConfirmDelete::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The beep sounds every time the dialog becomes the active window, not only when it first
    // appears.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmConfirmDelete::Form_Activate() {
    m_services.messages->beep();
}

void frmConfirmDelete::Command1_Click(int index) {
    ConfirmResult = index == 0;
    // Hiding ends the modal exec; the dialog is not unloaded, so it stays for the next question.
    hide();
}

void frmConfirmDelete::unload() {
    ConfirmResult = false;
    // Marks the dialog for ConfirmQuestion::ask to destroy once exec has returned.
    m_unloaded = true;
    hide();
}

void frmConfirmDelete::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        unload();
}

void frmConfirmDelete::Form_KeyPress(QChar character) {
    if (character == QLatin1Char('y') || character == QLatin1Char('Y'))
        Command1_Click(0);
    else if (character == QLatin1Char('n') || character == QLatin1Char('N'))
        Command1_Click(1);
}

bool frmConfirmDelete::handleKey(QKeyEvent* event) {
    // Esc is handled whatever modifiers are held.
    if (event->key() == Qt::Key_Escape) {
        Form_KeyDown(event->key());
        return true;
    }
    // Alt+Y and Alt+N are the buttons' access keys; Ctrl combinations are no answers.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    // Shift+Y gives the text "Y" with only Shift held, so it still answers Yes.
    if (text.size() == 1 && QStringLiteral("yYnN").contains(text.at(0))) {
        Form_KeyPress(text.at(0));
        return true;
    }
    return false;
}

bool frmConfirmDelete::eventFilter(QObject* watched, QEvent* event) {
    // A key the dialog does not handle goes on to the button, so Space still presses the focused
    // button.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmConfirmDelete::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event))
        return;
    QDialog::keyPressEvent(event);
}

void frmConfirmDelete::reject() {
    // Goes through unload instead of QDialog::reject, so the dialog counts as unloaded.
    unload();
}

void frmConfirmDelete::closeEvent(QCloseEvent* event) {
    ConfirmResult = false;
    m_unloaded = true;
    QDialog::closeEvent(event);
}

ConfirmQuestion::ConfirmQuestion(const platform::Services& services, QWidget* mainWindow)
    : m_services(services), m_mainWindow(mainWindow) {}

ConfirmQuestion::~ConfirmQuestion() {
    // The QPointer is null if the dialog has already been destroyed, for example along with its
    // parent window, so nothing is deleted twice.
    delete m_form.data();
}

frmConfirmDelete& ConfirmQuestion::form() {
    if (!m_form) {
        // The placement is read only here; later moves of the main window do not move a dialog
        // that already exists.
        const QRectF placement = m_mainWindow ? FormRect(m_mainWindow) : QRectF();
        m_form = new frmConfirmDelete(m_services, placement, m_mainWindow);
    }
    return *m_form;
}

bool ConfirmQuestion::ask(const QString& question, const QString& warning) {
    frmConfirmDelete& dialog = form();
    // The labels break lines at "\n", so each "\r" in the question becomes a line break: a leading
    // "\r" gives a blank first line.
    dialog.Label1->setText(QString(question).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    dialog.Label2->setText(QString(warning).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    dialog.exec();
    // The QPointer is checked again because the dialog may have been destroyed while exec ran.
    if (m_form && m_form->isUnloaded())
        delete m_form.data();
    if (m_mainWindow)
        m_mainWindow->repaint();
    // ConfirmResult outlives the dialog, so it can still be read after the dialog was deleted
    // above.
    return ConfirmResult;
}
