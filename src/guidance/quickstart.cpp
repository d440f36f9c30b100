/*
 * Builds the fixed twip layout of the Quick Start dialog: four instruction paragraphs, grey bars,
 * an advice frame shown only for one version name, a Close button and a checkbox tied to the Quick
 * Start setting. Form_Load places the window and sets the checkbox before it is shown. The first
 * activation, or a timer if none comes, slides it in from above. Every close through done runs
 * Form_Unload once, which writes the choice back, while the close-program label ends the process
 * without that step.
 */
#include "guidance/quickstart.h"

#include "effects/windowmotion.h"
#include "guidance/designlook.h"
#include "guidance/windowsversion.h"
#include "platform/ini.h"
#include "platform/versioninfo.h"
#include "startup/formgeometry.h"
#include "startup/globals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

using guidance::designFont;
using guidance::placeTwips;
using guidance::setColours;

namespace {

const QString kParagraph2 = QStringLiteral(
    "Choose the file(s) or the entire folder you want to delete, then select \"Delete Selected "
    "Items\" from the &File pull-down menu (or press the \"Delete\" key on your keyboard).  "
    "Purgatron will kick into action and securely delete the file(s) you have selected.");
const QString kParagraph3 = QStringLiteral(
    "Delete just one file, or mark and delete multiple files using standard windows "
    "conventions.  Pressing Shift and clicking the mouse or pressing Shift and one of the arrow "
    "keys extends the selection from the previously selected item to the current item. Pressing "
    "Ctrl and clicking the mouse selects or deselects individual items in the list.");
const QString kParagraph4 =
    QStringLiteral("To quickly delete only one file, just double click on the file name.");
const QString kParagraph1 = QStringLiteral(
    "If you would like to, you can point to a specific folder when Purgatron first starts: just "
    "include that folder as part of the command line with the parameter \"folder=\".  (for "
    "example, \"purgatron.exe folder=c:\\secret data\").");
const QString kAdministratorAdvice = QStringLiteral(
    "This program should be run in administrator mode to work properly.  To easily set it to do "
    "so each time it is run: 1) RIGHT click on its shortcut and then select \"Properties\",  2) "
    "Select the \"Advanced\" button, and 3) check the \"Run as administrator\" checkbox.");
const QString kCloseProgram =
    QStringLiteral("If you have not done so yet, click here to close the program and perform the "
                   "above strategy  now.");

const QString kSection = QStringLiteral("General");
const QString kKey = QStringLiteral("Show Quick Start Information");

// A word-wrapped label that keeps its width and grows to the height of its text.
void fitHeight(QLabel* label) {
    // heightForWidth gives a useful height only for a word-wrapped label, so this is called after
    // setWordWrap(true); the designed height given to placeTwips holds only until this call.
    label->resize(label->width(), label->heightForWidth(label->width()));
}

} // namespace

QuickStart::QuickStart(const platform::Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_services(services) {
    setWindowTitle(QStringLiteral("Quick Start"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/guide-product.svg")));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    setColours(this, Qt::black, Qt::white);
    setFixedSize(platform::twipsToPixels(kClientWidth), platform::twipsToPixels(kClientHeight));
    createControls();
    Form_Load();
}

QuickStart::~QuickStart() = default;

void QuickStart::createControls() {
    Image2[1] = new QLabel(this);
    Image2[1]->setObjectName(QStringLiteral("Image2_1"));
    placeTwips(Image2[1], 120, 120, 480, 480);
    Image2[1]->setPixmap(
        QIcon(QStringLiteral(":/pictures/guide-product.svg")).pixmap(Image2[1]->size()));

    const QFont paragraphFont = designFont(QStringLiteral("Arial"), 9);
    // Each paragraph is placed in its designed box and then refitted in height; the index is also
    // its slot in Label1, and slot 0 is not filled here.
    const auto paragraph = [&](int index, const QString& text, double left, double top,
                               double width, double height) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(index));
        label->setFont(paragraphFont);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        setColours(label, Qt::black, QColor());
        placeTwips(label, left, top, width, height);
        fitHeight(label);
        Label1[static_cast<size_t>(index)] = label;
    };
    paragraph(2, kParagraph2, 960, 480, 7215, 675);
    paragraph(3, kParagraph3, 960, 1320, 7215, 900);
    paragraph(4, kParagraph4, 960, 2400, 7095, 225);
    paragraph(1, kParagraph1, 960, 2760, 6780, 675);

    // The grey bars lie where the frame goes; the frame covers them when shown.
    const double barTops[] = {0, 4680, 4440, 4200};
    // i is unsigned, so the loop ends once --i reaches 0 and fails i >= 1; barTops[0] is never
    // read. Bars 3, 2 and 1 land at 4200, 4440 and 4680 twips.
    for (size_t i = 3; i >= 1; --i) {
        auto* bar = new QLabel(this);
        bar->setObjectName(QStringLiteral("lblBottomSeparator_%1").arg(i));
        setColours(bar, Qt::black, QColor(192, 192, 192));
        placeTwips(bar, 720, barTops[i], 7815, 30);
        lblBottomSeparator[i] = bar;
    }

    // Created after the bars, the frame is stacked above them among its siblings, which is what
    // lets it cover them.
    frmWindowsVista = new QGroupBox(QStringLiteral("  Windows Vista Detected   "), this);
    frmWindowsVista->setObjectName(QStringLiteral("frmWindowsVista"));
    frmWindowsVista->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
    setColours(frmWindowsVista, QColor(192, 0, 0), Qt::white);
    placeTwips(frmWindowsVista, 600, 3840, 8175, 1455);
    frmWindowsVista->hide();

    Label3 = new QLabel(kAdministratorAdvice, frmWindowsVista);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);
    setColours(Label3, QColor(255, 0, 0), Qt::white);
    placeTwips(Label3, 360, 360, 7335, 735);

    lblCloseProgram = new QLabel(kCloseProgram, frmWindowsVista);
    lblCloseProgram->setObjectName(QStringLiteral("lblCloseProgram"));
    lblCloseProgram->setFont(designFont(QStringLiteral("Arial"), 9, false, true));
    lblCloseProgram->setTextFormat(Qt::PlainText);
    lblCloseProgram->setWordWrap(true);
    lblCloseProgram->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColours(lblCloseProgram, QColor(0, 0, 255), QColor());
    placeTwips(lblCloseProgram, 120, 1080, 7965, 225);
    fitHeight(lblCloseProgram);
    // A QLabel has no click signal; this filter turns a left-button release over the label into
    // lblCloseProgram_Click.
    lblCloseProgram->installEventFilter(this);

    btnCloseWindow = new QPushButton(QStringLiteral("&Close"), this);
    btnCloseWindow->setObjectName(QStringLiteral("btnCloseWindow"));
    btnCloseWindow->setAutoDefault(false);
    placeTwips(btnCloseWindow, 720, 5760, 1215, 375);
    connect(btnCloseWindow, &QPushButton::clicked, this, &QuickStart::btnCloseWindow_Click);

    chkDoNotShowAgain = new QCheckBox(
        QStringLiteral("Do not &show this \"Quick Start\" information automatically at startup.."),
        this);
    // "&File" in the first paragraph shows as an access key, as every "&" in a
    // caption does; it leads to the Close button.
    Label1[2]->setBuddy(btnCloseWindow);

    chkDoNotShowAgain->setObjectName(QStringLiteral("chkDoNotShowAgain"));
    setColours(chkDoNotShowAgain, Qt::black, Qt::white);
    placeTwips(chkDoNotShowAgain, 2280, 5760, 5295, 375);
}

// The dialog lives on the stack and exec blocks until done, so each call builds a fresh window
// whose m_activated and m_unloaded start false.
void QuickStart::showModal(const platform::Services& services, QWidget* parent) {
    QuickStart window(services, parent);
    window.exec();
}

void QuickStart::Form_Load() {
    // This is where the slide ends: SlideIn reads the window's top before moving it and returns
    // there, and SlideOut puts the window back here after hiding it.
    SetFormLeft(this, 100);
    SetFormTop(this, 100);

    platform::OsVersionInfo info;
    platform::GetVersionExA(info); // a failed call leaves the record empty
    // Only an exact match of the returned name shows the advice frame; any other name keeps it
    // hidden.
    frmWindowsVista->setVisible(GetWindowsVersionName(info) == QLatin1String("Windows Vista"));

    // Otherwise the checkbox stays unchecked, so closing without touching it writes the setting
    // back unchanged.
    if (!ShowQuickStart)
        chkDoNotShowAgain->setChecked(true);
}

// The timer has this dialog as its context, so it never fires after the dialog is gone; if
// activation has already run, activateOnce returns at once.
void QuickStart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Where the window system does not make the window active, it still gets
    // its activation step a moment after it appears.
    QTimer::singleShot(kActivationWaitMs, this, &QuickStart::activateOnce);
}

// Queued, so the slide and its event passes start after this activation event has been handled,
// not inside it.
void QuickStart::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Activated, the window is on the screen with its frame, so the slide can
    // compute its places.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(this, &QuickStart::activateOnce, Qt::QueuedConnection);
}

// The queued activation and the timer both arrive here; the flag lets only the first slide the
// window in, and later activations do nothing.
void QuickStart::activateOnce() {
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
}

void QuickStart::Form_Activate() {
    // The window's top starts at minus its own height and moves down by a fiftieth of the screen
    // height: a 9000-twip screen gives 180-twip steps, so a 7000-twip window kept at 100 takes 40
    // steps of one frame each.
    SlideIn(this, QStringLiteral("DOWN"), *m_services.screen, *m_services.events,
            *m_services.sleeper);
}

void QuickStart::btnCloseWindow_Click() {
    // SlideOut runs events between its steps and one of them may destroy this dialog; the guarded
    // pointer keeps done off a deleted object.
    QPointer<QuickStart> self(this);
    SlideOut(this, QStringLiteral("LEFT"), *m_services.screen, *m_services.events,
             *m_services.sleeper);
    if (self)
        done(QDialog::Accepted);
}

void QuickStart::lblCloseProgram_Click() {
    // The user is to restart the program as advised: nothing is saved.
    m_services.process->endNow(0);
}

// Every close through done, including the close request that QDialog turns into reject, saves the
// checkbox first; the flag stops a second done from writing again.
void QuickStart::done(int result) {
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void QuickStart::Form_Unload() {
    // The global changes at once, so the rest of this run follows the new choice even when the
    // file write fails.
    const bool doNotShow = chkDoNotShowAgain->isChecked();
    ShowQuickStart = !doNotShow;
    // A settings file that cannot be written stays as it was.
    platform::ini::write(SettingsFile, kSection, kKey,
                         doNotShow ? QStringLiteral("NO") : QStringLiteral("YES"));
}

void QuickStart::keyPressEvent(QKeyEvent* event) {
    // No button is the cancel button: Escape leaves the window open.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event skips QDialog's handler, which would otherwise reject and close the
        // dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool QuickStart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblCloseProgram && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The click counts only if the release is still over the label, so pressing and dragging
        // off before letting go does nothing, as with a button.
        if (mouse->button() == Qt::LeftButton &&
            lblCloseProgram->rect().contains(mouse->position().toPoint())) {
            lblCloseProgram_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
