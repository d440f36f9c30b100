/*
 * Tests the progress window StatusForm: its designed layout in twips, the ways to press Cancel,
 * how it serves as the ProgressSink that the erase engine writes to, and the timed completion step
 * FinishProgress. FinishProgress pauses through the services' Sleeper and plays a sound through
 * their Sound. FrameSleeper replaces the sleeper and takes a snapshot of the window at each pause,
 * and CountingSound records the playing and how many pauses came before it. FakeServices supplies
 * the message responder, event pump and screen. cleanup checks that no top-level window survives a
 * test.
 */
#include "deletion/deletionrun.h"
#include "deletion/finishprogress.h"
#include "deletion/statusform.h"
#include "deletion/wipefile.h"
#include "guisupport.h"
#include "startup/formgeometry.h"
#include "testsupport.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

// What the window shows at one moment of the completion step.
struct Frame {
    QString percent;
    // Whether TotalComplete is visible.
    bool percentShown = false;
    // Whether Image2, the burning barrel, is visible.
    bool burning = false;
    // Rounded to two decimals in sleepMs, so a value such as 0.97 compares exactly with the
    // expected list.
    double filled = 0;         // filled width / track width
    // The expected list leaves this false, so every captured frame must have both the Cancel
    // button and the path line hidden.
    bool cancelOrPath = false; // Cancel or the file's path still shown
    // The defaulted == compares all five members, including the doubles exactly.
    bool operator==(const Frame&) const = default;
};

// Builds the failure message for finishProgress; cancelOrPath is not printed.
QString describe(const QList<Frame>& frames) {
    QStringList out;
    for (const Frame& f : frames)
        out << QStringLiteral("[%1 %2 %3 %4]")
                   .arg(f.percent, f.percentShown ? "shown" : "hidden",
                        f.burning ? "burning" : "closed", QString::number(f.filled, 'f', 2));
    return out.join(QLatin1Char(' '));
}

// Takes a picture of the progress window at every pause of the completion step.
class FrameSleeper : public platform::Sleeper {
public:
    // Until this is set, pauses are counted but no frames are taken.
    StatusForm* form = nullptr;
    QList<Frame> frames;
    QList<int> sleeps;
    void sleepMs(int ms) override {
        sleeps.append(ms);
        if (!form)
            return;
        // Fractions are measured against the width of the unfilled track.
        const double track = form->twips(form->lblUnfilledStatus).width();
        frames.append({form->TotalComplete->text(), !form->TotalComplete->isHidden(),
                       !form->Image2->isHidden(),
                       std::round(form->twips(form->lblFilledStatus).width() / track * 100) / 100,
                       !form->btnCancel->isHidden() || !form->ErasingData->isHidden()});
    }
};

class CountingSound : public platform::Sound {
public:
    // Setting this to 0 reports no output device.
    int devices = 1;
    QStringList played;
    // Stays -1 if nothing is played.
    int sleepsBeforePlay = -1;
    const FrameSleeper* sleeper = nullptr;
    int outputDeviceCount() override { return devices; }
    void playToEnd(const QString& path) override {
        played.append(path);
        // Relies on sleeper having been set; it records how many pauses happened before the sound.
        sleepsBeforePlay = static_cast<int>(sleeper->sleeps.size());
    }
};

} // namespace

class tst_StatusForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void designedWindow();
    void cancel_data();
    void cancel();
    void sinkShowsOnWindow();
    void engineWritesWindow();
    void finishProgress_data();
    void finishProgress();

private:
    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
};

void tst_StatusForm::initTestCase() {
    // The C locale makes "300,000" use a comma whatever the host locale is.
    QLocale::setDefault(QLocale::c());
}

void tst_StatusForm::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    m_fakes = std::make_unique<guisupport::FakeServices>();
    // The global may still be set by a cancel test that ran before.
    CancelRequested = false;
}

void tst_StatusForm::cleanup() {
    m_fakes.reset();
    m_fx.reset();
    // Both the forms on the stack and the one FinishProgress destroys must be gone by now.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_StatusForm::designedWindow() {
    // The constructor shows the window itself.
    StatusForm f(m_fakes->services());
    // Shown at once, not modal, without a close button.
    QVERIFY(f.isVisible());
    QVERIFY(!f.isModal());
    QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(f.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(f.windowTitle(), QStringLiteral("Erasing Files ..."));
    QCOMPARE(f.palette().color(QPalette::Window), QColor(192, 192, 192));

    // Centred on the screen (placed before the window manager adds its frame).
    const QRectF outer = FormRect(&f);
    const QSizeF screen = m_fakes->screen.sizeTwips();
    QVERIFY(std::abs(outer.center().x() - screen.width() / 2) <= 60);
    QVERIFY(std::abs(outer.center().y() - screen.height() / 2) <= 60);

    QCOMPARE(f.lblTotalBytes->text(), QStringLiteral("Total Bytes to Erase:"));
    QCOMPARE(f.TotalEntries->text(), QStringLiteral("Total Files to Erase:"));
    QCOMPARE(f.ErasingData->text(), QStringLiteral("Erasing Data in:"));
    QCOMPARE(f.lblBytesProcessed->text(),
             QStringLiteral("            ======= ANALYZING FILES TO BE ERASED ======="));
    QCOMPARE(f.lblFilesErased->text(), QStringLiteral("Files Erased: 0"));
    QCOMPARE(f.TotalComplete->text(), QStringLiteral("0% Complete"));
    QCOMPARE(f.btnCancel->text(), QStringLiteral("&Cancel"));
    QVERIFY(!f.btnCancel->font().bold());
    QVERIFY(f.TotalComplete->font().bold());
    QCOMPARE(f.lblTotalBytes->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    // Places in twips; the five lines inside the frame.
    QCOMPARE(f.twips(f.Frame1), QRectF(480, 360, 6615, 2295));
    QCOMPARE(f.lblTotalBytes->parentWidget(), f.Frame1);
    QCOMPARE(f.twips(f.lblFilesErased), QRectF(120, 1680, 5655, 240));
    QCOMPARE(f.twips(f.lblUnfilledStatus), QRectF(1920, 3200, 4215, 375));
    // The filled bar sits inside the track: it starts 30 twips lower and is 30 twips shorter, so
    // both end at 3575, and it begins 135 twips wide.
    QCOMPARE(f.twips(f.lblFilledStatus), QRectF(1920, 3230, 135, 345));
    QCOMPARE(f.twips(f.btnCancel), QRectF(3360, 4320, 1095, 375));
    QCOMPARE(f.twips(f.Image2), f.twips(f.Image3));
    QCOMPARE(f.lblFilledStatus->palette().color(QPalette::Window), QColor(128, 0, 0));
    QCOMPARE(f.lblUnfilledStatus->palette().color(QPalette::Window), QColor(224, 224, 224));
    // Every control fits in the window.
    for (QWidget* w : f.findChildren<QWidget*>())
        QVERIFY2(f.rect().contains(w->mapTo(&f, w->rect().bottomRight())),
                 qPrintable(w->objectName()));
    // Stacking: the burning barrel above the closed one above the robot; the
    // filled bar above its track.
    const QObjectList kids = f.children();
    // Later siblings are drawn above earlier ones, so the order in children() gives the stacking.
    QVERIFY(kids.indexOf(f.Image2) > kids.indexOf(f.Image3));
    QVERIFY(kids.indexOf(f.Image3) > kids.indexOf(f.Image1));
    QVERIFY(kids.indexOf(f.lblFilledStatus) > kids.indexOf(f.lblUnfilledStatus));
    QVERIFY(!f.Image2->pixmap().isNull());
    // Cancel must be able to take focus so that Enter and Space reach it; the labels never take
    // it.
    QCOMPARE(f.btnCancel->focusPolicy() != Qt::NoFocus, true);
    QCOMPARE(f.lblTotalBytes->focusPolicy(), Qt::NoFocus);

    // The run closing the window is no cancel.
    QVERIFY(f.close());
    QVERIFY(!f.isVisible());
    QVERIFY(!CancelRequested);
}

void tst_StatusForm::cancel_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("Enter on the button") << QStringLiteral("enter");
    QTest::newRow("Space on the button") << QStringLiteral("space");
    QTest::newRow("Alt+C") << QStringLiteral("alt-c");
}

void tst_StatusForm::cancel() {
    QFETCH(QString, how);
    StatusForm f(m_fakes->services());
    // The window must be active so that the key presses reach the focused Cancel button.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QVERIFY(f.btnCancel->hasFocus());
    if (how == QLatin1String("click"))
        QTest::mouseClick(f.btnCancel, Qt::LeftButton);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(&f, Qt::Key_Escape);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(f.btnCancel, Qt::Key_Return);
    else if (how == QLatin1String("space"))
        QTest::keyClick(f.btnCancel, Qt::Key_Space);
    else
        QTest::keyClick(&f, Qt::Key_C, Qt::AltModifier);
    // QTRY_VERIFY keeps retrying in case the cancel is handled through queued events.
    QTRY_VERIFY(CancelRequested);
    QVERIFY(f.btnCancel->isHidden());
    // cancelOffered reports false once the button is hidden.
    QVERIFY(!f.cancelOffered());
    // The window stays until the run closes it.
    QVERIFY(f.isVisible());

    // Once hidden, Cancel cannot be pressed again, not even with Esc.
    CancelRequested = false;
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(!CancelRequested);
    QVERIFY(f.isVisible());
}

void tst_StatusForm::sinkShowsOnWindow() {
    StatusForm f(m_fakes->services());
    // Driving the form through its ProgressSink base tests it the way the erase engine sees it.
    ProgressSink& sink = f;
    sink.setCaption(QStringLiteral("Analyzing Data ..."));
    QCOMPARE(f.windowTitle(), QStringLiteral("Analyzing Data ..."));
    sink.setLineText(ProgressLine::TotalEntries, QStringLiteral("Total Files to Erase: 7"));
    QCOMPARE(f.TotalEntries->text(), QStringLiteral("Total Files to Erase: 7"));
    sink.setLineText(ProgressLine::BytesProcessed, QStringLiteral("Bytes Erased: 1"));
    QCOMPARE(f.lblBytesProcessed->text(), QStringLiteral("Bytes Erased: 1"));
    sink.setLineVisible(ProgressLine::FilesErased, false);
    QVERIFY(f.lblFilesErased->isHidden());

    sink.setCompletion(QStringLiteral("50% Complete "), 0.5);
    QCOMPARE(f.TotalComplete->text(), QStringLiteral("50% Complete "));
    // The filled width is the track width times the fraction: 4215 × 0.5 = 2107.5 twips.
    QCOMPARE(f.twips(f.lblFilledStatus).width(), 4215 * 0.5);
    // showPercent forms the same text with its trailing space and sets the bar to 4215 × 0.4 =
    // 1686 twips.
    f.showPercent(40);
    QCOMPARE(f.TotalComplete->text(), QStringLiteral("40% Complete "));
    QCOMPARE(f.twips(f.lblFilledStatus).width(), 4215 * 0.4);

    const bool before = f.Image2->isHidden();
    sink.toggleBlink();
    QCOMPARE(f.Image2->isHidden(), !before);
    sink.toggleBlink();
    QCOMPARE(f.Image2->isHidden(), before);

    // Only one answer is queued. The second askRetry has none, which counts as a dismissed box and
    // must yield Cancel.
    m_fakes->messages.enqueue(platform::MsgAnswer::No);
    QCOMPARE(sink.askRetry(QStringLiteral("text"), QStringLiteral("title")), RetryAnswer::No);
    const platform::MsgRequest& box = m_fakes->messages.shown().constLast();
    QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(box.icon, platform::MsgIcon::None);
    QCOMPARE(box.title, QStringLiteral("title"));
    // A dismissed prompt is the most cautious answer.
    QCOMPARE(sink.askRetry(QStringLiteral("text"), QStringLiteral("title")), RetryAnswer::Cancel);

    const int turns = m_fakes->events.turns();
    // processEvents turns the services' event pump exactly once.
    sink.processEvents();
    QCOMPARE(m_fakes->events.turns(), turns + 1);
    // Withdrawing hides Cancel without requesting a cancel.
    sink.withdrawCancel();
    QVERIFY(f.btnCancel->isHidden());
    QVERIFY(!CancelRequested);
}

void tst_StatusForm::engineWritesWindow() {
    const QByteArray path = m_fx->makeFile("one", QByteArray(300000, 'x'));
    StatusForm f(m_fakes->services());
    platform::PosixFileLayer files;
    ScriptedRandom random;
    DeletionRun run;
    // With the total set to the file's 300,000 bytes, the wipe reaches 100 % of the bytes.
    run.TotalBytes = 300000;
    ProgressMemory memory;
    // Eraser ties together the file layer, the random source, the run totals, the progress memory
    // and the form, which acts as the sink.
    Eraser eraser{files, random, run, memory, f};
    QCOMPARE(WipeFile(eraser, path), WipeResult::Erased);
    QCOMPARE(f.lblBytesProcessed->text(), QStringLiteral("Bytes Erased: 300,000"));
    QCOMPARE(f.lblFilesErased->text(), QStringLiteral("Files Erased: 1"));
    QCOMPARE(f.ErasingData->text(), QStringLiteral("Erasing Data in: ") + QString::fromUtf8(path));
    // 100 % of the bytes shows 97 % until the completion step.
    QCOMPARE(f.TotalComplete->text(), QStringLiteral("97% Complete "));
    // The wipe of this one file turns the event pump twice.
    QCOMPARE(m_fakes->events.turns(), 2);
}

void tst_StatusForm::finishProgress_data() {
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("soundFile"); // "", "message2.wav", or a hidden/system case
    QTest::addColumn<bool>("played");
    QTest::newRow("device and file") << 1 << QStringLiteral("file") << true;
    QTest::newRow("no output device") << 0 << QStringLiteral("file") << false;
    QTest::newRow("no sound file") << 1 << QString() << false;
    QTest::newRow("sound file is a FIFO") << 1 << QStringLiteral("fifo") << false;
}

void tst_StatusForm::finishProgress() {
    QFETCH(int, devices);
    QFETCH(QString, soundFile);
    QFETCH(bool, played);
    // The same path serves every row; the "no sound file" row never creates it.
    const QByteArray soundPath = m_fx->guardedPath("message2.wav");
    if (soundFile == QLatin1String("file"))
        testsupport::writeAll(soundPath, "RIFF");
    else if (soundFile == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(soundPath.constData(), 0644), 0);

    FrameSleeper sleeper;
    CountingSound sound;
    sound.devices = devices;
    sound.sleeper = &sleeper;
    platform::Services services = m_fakes->services();
    services.sleeper = &sleeper;
    services.sound = &sound;

    // form is passed by reference. FinishProgress must reset it before it calls the refresh
    // callback, as the callback checks.
    auto form = std::make_unique<StatusForm>(services);
    // The start at 42 % with the barrel hidden shows that FinishProgress sets its own 97 % rather
    // than counting on from the current value.
    form->showPercent(42);
    form->Image2->hide();
    // Set only after the setup above, so only the pauses of FinishProgress are captured.
    sleeper.form = form.get();
    int refreshed = 0;
    FinishProgress(form, services, m_fx->path() + QLatin1Char('/'), [&] {
        QVERIFY(!form);
        ++refreshed;
    });

    // Eleven pauses: 97, 98 and 99 % with the barrel blinking, then 100 %. After that, four more
    // pairs hide and show the percentage and the burning barrel together.
    const QList<Frame> expected = {
        {"97% Complete ", true, false, 0.97},  {"98% Complete ", true, true, 0.98},
        {"99% Complete ", true, false, 0.99},  {"100% Complete ", true, true, 1.0},
        {"100% Complete ", false, false, 1.0}, {"100% Complete ", true, true, 1.0},
        {"100% Complete ", false, false, 1.0}, {"100% Complete ", true, true, 1.0},
        {"100% Complete ", false, false, 1.0}, {"100% Complete ", true, true, 1.0},
        {"100% Complete ", false, false, 1.0},
    };
    QVERIFY2(sleeper.frames == expected, qPrintable(describe(sleeper.frames)));
    // Each of the eleven pauses lasts 100 ms.
    QCOMPARE(sleeper.sleeps, QList<int>(11, 100));
    QCOMPARE(sound.played.size(), played ? 1 : 0);
    if (played) {
        QCOMPARE(sound.played.first(), QString::fromUtf8(soundPath));
        // Three pauses came first, one each after 97, 98 and 99 %, so the sound plays on reaching
        // 100 %.
        QCOMPARE(sound.sleepsBeforePlay, 3);
    }
    QVERIFY(!form);
    // The refresh callback runs exactly once, after the form is gone.
    QCOMPARE(refreshed, 1);
}

QTEST_MAIN(tst_StatusForm)
#include "tst_statusform.moc"
