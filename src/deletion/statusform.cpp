/*
 * Builds the progress window of a deletion run and carries out the ProgressSink calls on it. The
 * constructor creates every control at its designed place in twips through DesignedLayout, fixes
 * the window's size, then centres and shows it. The run then writes texts, the bar and the barrel
 * through the sink methods, each repainting at once. While Cancel is shown, pressing it, pressing
 * Esc or asking from outside to close the window sets CancelRequested and hides Cancel, which the
 * run reads back through cancelOffered.
 */
#include "deletion/statusform.h"

#include "deletion/deletionrun.h"
#include "platform/designfont.h"
#include "startup/windowposition.h"

#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

using platform::designFont;

namespace {

const QColor kGrey(192, 192, 192);
const QColor kTrack(224, 224, 224);
const QColor kFilled(128, 0, 0);
const QColor kLineText(0, 0, 128);

// Shown in the bytes line until the run's first update overwrites it.
const QString kAnalysing =
    QStringLiteral("            ======= ANALYZING FILES TO BE ERASED =======");

void setColours(QWidget* w, const QColor& text, const QColor& background) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Window, background);
    w->setPalette(pal);
}

// Renders an SVG from the pictures resource at 32 by 32 pixels; at 96 dots per inch the 480-twip
// labels that hold these pictures are also 32 pixels.
QPixmap picture(const char* name) {
    return QIcon(QStringLiteral(":/pictures/") + QLatin1String(name) + QStringLiteral(".svg"))
        .pixmap(QSize(32, 32));
}

} // namespace

StatusForm::StatusForm(const platform::Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_services(services) {
    setObjectName(QStringLiteral("StatusForm"));
    setWindowTitle(QStringLiteral("Erasing Files ..."));
    // A modeless dialog's show() returns at once, so the run keeps control and drives the window
    // from its own loop.
    setModal(false);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    setColours(this, Qt::black, kGrey);
    setAutoFillBackground(true);
    createControls();
    Form_Load();
}

StatusForm::~StatusForm() = default;

void StatusForm::createControls() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setColours(Frame1, Qt::black, kGrey);
    Frame1->setAutoFillBackground(true);
    m_layout.place(Frame1, QRectF(480, 360, 6615, 2295));

    const QFont lineFont = designFont(QStringLiteral("Arial"), 9.75, false);
    const auto line = [&](const char* name, const QString& text, const QRectF& rect) {
        auto* label = new QLabel(text, Frame1);
        label->setObjectName(QLatin1String(name));
        label->setFont(lineFont);
        setColours(label, kLineText, kGrey);
        label->setAttribute(Qt::WA_TranslucentBackground);
        m_layout.place(label, rect);
        return label;
    };
    lblTotalBytes =
        line("lblTotalBytes", QStringLiteral("Total Bytes to Erase:"), QRectF(150, 240, 5650, 240));
    TotalEntries =
        line("TotalEntries", QStringLiteral("Total Files to Erase:"), QRectF(150, 480, 5655, 240));
    ErasingData =
        line("ErasingData", QStringLiteral("Erasing Data in:"), QRectF(150, 1080, 5655, 240));
    lblBytesProcessed = line("lblBytesProcessed", kAnalysing, QRectF(150, 1320, 5715, 240));
    lblFilesErased =
        line("lblFilesErased", QStringLiteral("Files Erased: 0"), QRectF(120, 1680, 5655, 240));
    // Only the bytes line is sized to its text, here and at every change in setLineText, so its
    // width follows the text rather than the designed 5715 twips.
    lblBytesProcessed->adjustSize();

    // The pictures: the robot lowest, then the closed barrel, then the burning one.
    const auto image = [&](const char* name, const char* file, const QRectF& rect) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setPixmap(picture(file));
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        m_layout.place(label, rect);
        return label;
    };
    Image1 = image("Image1", "robot", QRectF(720, 3600, 480, 480));
    Image3 = image("Image3", "barrel-closed", QRectF(480, 3840, 480, 480));
    // Image2 is created after Image3 at the same place, so it stacks above it; hiding Image2
    // reveals the closed barrel beneath, which is how toggleBlink animates.
    Image2 = image("Image2", "barrel-burning", QRectF(480, 3840, 480, 480));

    const auto bar = [&](const char* name, const QColor& colour, const QRectF& rect) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        setColours(label, Qt::black, colour);
        label->setAutoFillBackground(true);
        m_layout.place(label, rect);
        return label;
    };
    lblUnfilledStatus = bar("lblUnfilledStatus", kTrack, QRectF(1920, 3200, 4215, 375));
    // The filled bar starts 30 twips lower than the track and is 30 twips shorter, so both share
    // the same bottom edge; setFilledWidth later changes only its width, starting from the
    // designed 135.
    lblFilledStatus = bar("lblFilledStatus", kFilled, QRectF(1920, 3230, 135, 345));

    TotalComplete = new QLabel(QStringLiteral("0% Complete"), this);
    TotalComplete->setObjectName(QStringLiteral("TotalComplete"));
    TotalComplete->setFont(designFont(QStringLiteral("Arial"), 9.75, true));
    TotalComplete->setAlignment(Qt::AlignCenter);
    setColours(TotalComplete, Qt::black, kGrey);
    m_layout.place(TotalComplete, QRectF(3360, 3720, 1245, 240));
    TotalComplete->adjustSize();

    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    btnCancel->setAutoDefault(true);
    btnCancel->setDefault(true);
    m_layout.place(btnCancel, QRectF(3360, 4320, 1095, 375));
    connect(btnCancel, &QPushButton::clicked, this, &StatusForm::btnCancel_Click);

    // Only Cancel takes the focus.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != btnCancel)
            w->setFocusPolicy(Qt::NoFocus);

    // The client height is the design height less the frame, but never less than 8 pixels below
    // Cancel's bottom; geometry().bottom() is the last pixel row, hence the +1.
    setFixedSize(DesignedLayout::clientSize(kDesignWidth, kDesignHeight,
                                            btnCancel->geometry().bottom() + 1));
}

void StatusForm::Form_Load() {
    // Runs after createControls, so the window already has its fixed size when it is centred.
    CenterForm(this, *m_services.screen);
    show();
    btnCancel->setFocus();
    repaint();
}

QLabel* StatusForm::lineLabel(ProgressLine line) const {
    switch (line) {
    case ProgressLine::TotalBytes:
        return lblTotalBytes;
    case ProgressLine::TotalEntries:
        return TotalEntries;
    case ProgressLine::ErasingData:
        return ErasingData;
    case ProgressLine::BytesProcessed:
        return lblBytesProcessed;
    case ProgressLine::FilesErased:
        return lblFilesErased;
    }
    return nullptr;
}

void StatusForm::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void StatusForm::setLineText(ProgressLine line, const QString& text) {
    QLabel* label = lineLabel(line);
    label->setText(text);
    if (label == lblBytesProcessed)
        label->adjustSize();
    // The run keeps the event loop busy: show the change now, not when idle.
    label->repaint();
}

void StatusForm::setLineVisible(ProgressLine line, bool visible) {
    lineLabel(line)->setVisible(visible);
}

void StatusForm::setFilledWidth(double twipsWidth) {
    // Keeps the designed left, top and height and changes only the width in twips, so the bar
    // grows from the track's left edge.
    QRectF r = m_layout.twips(lblFilledStatus);
    r.setWidth(twipsWidth);
    m_layout.place(lblFilledStatus, r);
    lblFilledStatus->repaint();
}

void StatusForm::setCompletion(const QString& text, double fraction) {
    // The fill is the track's width times the fraction: at 0.42 of the 4215-twip track it is
    // 1770.3 twips.
    setFilledWidth(m_layout.twips(lblUnfilledStatus).width() * fraction);
    TotalComplete->setText(text);
    TotalComplete->adjustSize();
    TotalComplete->repaint();
}

void StatusForm::showPercent(int percent) {
    setCompletion(QString::number(percent) + QStringLiteral("% Complete "), percent / 100.0);
}

void StatusForm::toggleBlink() {
    // Only the burning barrel flips; Image3 is repainted too because it shows through where Image2
    // was.
    Image2->setVisible(Image2->isHidden());
    Image2->repaint();
    Image3->repaint();
}

bool StatusForm::cancelOffered() const {
    // Cancel hidden by the button, by Esc, by a close request, by withdrawCancel or by
    // FinishProgress all read as not offered.
    return !btnCancel->isHidden();
}

void StatusForm::withdrawCancel() {
    btnCancel->hide();
}

// Any answer other than Yes or No falls to the default branch and counts as Cancel.
RetryAnswer StatusForm::askRetry(const QString& text, const QString& title) {
    switch (m_services.messages->show(
        {text, platform::MsgButtons::YesNoCancel, platform::MsgIcon::None, title})) {
    case platform::MsgAnswer::Yes:
        return RetryAnswer::Yes;
    case platform::MsgAnswer::No:
        return RetryAnswer::No;
    default:
        return RetryAnswer::Cancel;
    }
}

void StatusForm::processEvents() {
    m_services.events->processEvents();
}

void StatusForm::btnCancel_Click() {
    CancelRequested = true;
    btnCancel->hide();
}

// QDialog's own reject would hide the window; this one never does, and it does nothing once Cancel
// is gone.
void StatusForm::reject() {
    // Esc presses Cancel while it is offered; the window itself stays until
    // the run closes it.
    if (!btnCancel->isHidden())
        btnCancel->click();
}

void StatusForm::closeEvent(QCloseEvent* event) {
    // The run writes to this window until it ends and closes it. A request from
    // outside to close it (the window manager, Alt+F4) asks the run to stop.
    if (event->spontaneous()) {
        // Ignoring the event keeps the window open; the run destroys it itself when it ends.
        event->ignore();
        reject();
        return;
    }
    // The run closing its window is no cancel.
    event->accept();
}
