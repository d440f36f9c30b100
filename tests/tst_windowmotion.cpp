#include "effects/windowmotion.h"
#include "guisupport.h"
#include "platform/eventpump.h"
#include "platform/screen.h"
#include "startup/formgeometry.h"

#include <QtTest>

// The screen is 1000 × 500 pixels (15000 × 7500 twips), so every step is a whole
// number of pixels: in, 150 twips down/up and 300 sideways; out, twice that.
class tst_WindowMotion : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void slide_data();
    void slide();
    void unknownWord();
    void keptPositionBeyond16Bits();
    void emptyScreenDoesNotHang();
    void windowClosedDuringSlide();

private:
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<platform::FixedScreen> m_screen;
    std::unique_ptr<platform::CountingEventPump> m_events;
    std::unique_ptr<platform::RecordingSleeper> m_sleeper;
    QList<QPointF> m_visited;
};

void tst_WindowMotion::init() {
    m_screen = std::make_unique<platform::FixedScreen>(QSizeF(15000, 7500));
    m_events = std::make_unique<platform::CountingEventPump>();
    m_sleeper = std::make_unique<platform::RecordingSleeper>();
    // Frameless: the offscreen platform shifts framed windows placed at negative
    // positions by their frame width, which would blur the figures.
    m_window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    m_window->resize(300, 200); // 4500 × 3000 twips
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_visited.clear();
    m_events->setOnTurn([this](int) { m_visited.append(FormRect(m_window.get()).topLeft()); });
}

void tst_WindowMotion::cleanup() {
    m_window.reset();
    m_events.reset();
}

void tst_WindowMotion::slide_data() {
    QTest::addColumn<bool>("in");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");

    const QPointF place(1500, 1200);
    QTest::newRow("in DOWN from above the screen")
        << true << "DOWN" << place << 29 << -3000.0 << 1200.0;
    QTest::newRow("in up, from the screen height")
        << true << "up" << place << 43 << 7500.0 << 1200.0;
    QTest::newRow("in Right, from left of the screen")
        << true << "Right" << place << 21 << -4500.0 << 1500.0;
    QTest::newRow("in left, from the screen width")
        << true << "left" << place << 46 << 15000.0 << 1500.0;
    // The last step falls 15 twips short; the window still ends at its place.
    QTest::newRow("in DOWN, last step short")
        << true << "DOWN" << QPointF(1500, 1215) << 29 << -3000.0 << 1200.0;
    // Placed below where the upward entry starts: no step at all.
    QTest::newRow("in UP, place beyond the start")
        << true << "UP" << QPointF(1500, 7650) << 0 << 0.0 << 0.0;

    QTest::newRow("out Up, to above the screen")
        << false << "Up" << place << 15 << 1200.0 << -3000.0;
    QTest::newRow("out down, 300 twips past the bottom")
        << false << "down" << place << 23 << 1200.0 << 7800.0;
    QTest::newRow("out LEFT, past the left edge")
        << false << "LEFT" << place << 11 << 1500.0 << -4500.0;
    QTest::newRow("out RIGHT, up to the screen width")
        << false << "RIGHT" << place << 23 << 1500.0 << 14700.0;
}

void tst_WindowMotion::slide() {
    QFETCH(bool, in);
    QFETCH(QString, word);
    QFETCH(QPointF, place);
    QFETCH(int, steps);
    QFETCH(double, first);
    QFETCH(double, last);

    SetFormLeft(m_window.get(), place.x());
    SetFormTop(m_window.get(), place.y());
    QCOMPARE(FormRect(m_window.get()).topLeft(), place);

    if (in)
        SlideIn(m_window.get(), word, *m_screen, *m_events, *m_sleeper);
    else
        SlideOut(m_window.get(), word, *m_screen, *m_events, *m_sleeper);

    QCOMPARE(m_events->turns(), steps);
    QCOMPARE(m_visited.size(), steps);
    // Every place is shown for a frame.
    QCOMPARE(m_sleeper->calls(), QList<int>(steps, kSlideStepMs));
    const QString upper = word.toUpper();
    const bool vertical = upper == QLatin1String("UP") || upper == QLatin1String("DOWN");
    const auto moving = [vertical](QPointF p) { return vertical ? p.y() : p.x(); };
    const auto resting = [vertical](QPointF p) { return vertical ? p.x() : p.y(); };
    if (steps > 0) {
        QCOMPARE(moving(m_visited.first()), first);
        QCOMPARE(moving(m_visited.last()), last);
    }
    for (int i = 0; i < m_visited.size(); ++i) {
        QCOMPARE(resting(m_visited[i]), resting(place)); // only one coordinate moves
        if (i > 0) {
            const double step = moving(m_visited[i]) - moving(m_visited[i - 1]);
            const double expected = (vertical ? 7500.0 : 15000.0) / (in ? 50 : 25);
            QCOMPARE(std::abs(step), expected);
        }
    }
    // Slid in it stands at its place; slid out it is hidden at its place.
    QCOMPARE(FormRect(m_window.get()).topLeft(), place);
    QCOMPARE(m_window->isVisible(), in);
}

void tst_WindowMotion::unknownWord() {
    SetFormLeft(m_window.get(), 1500);
    SetFormTop(m_window.get(), 1200);
    SlideIn(m_window.get(), QStringLiteral("sideways"), *m_screen, *m_events, *m_sleeper);
    QCOMPARE(m_events->turns(), 0);
    QVERIFY(m_window->isVisible());
    QCOMPARE(FormRect(m_window.get()).topLeft(), QPointF(1500, 1200));

    SlideOut(m_window.get(), QString(), *m_screen, *m_events, *m_sleeper);
    QCOMPARE(m_events->turns(), 0);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(FormRect(m_window.get()).topLeft(), QPointF(1500, 1200));
}

void tst_WindowMotion::keptPositionBeyond16Bits() {
    QCOMPARE(KeptPosition(32767), short(32767));
    QCOMPARE(KeptPosition(32768), short(0));
    QCOMPARE(KeptPosition(-32768), short(-32768));
    QCOMPARE(KeptPosition(-32769), short(0));
    QCOMPARE(KeptPosition(1502.5), short(1502)); // half to even
    QCOMPARE(KeptPosition(1503.5), short(1504));

    // A window far to the right cannot have its left kept: it ends at the left edge.
    m_screen->setSizeTwips(QSizeF(45000, 7500));
    SetFormLeft(m_window.get(), 33000);
    SetFormTop(m_window.get(), 1200);
    SlideIn(m_window.get(), QStringLiteral("RIGHT"), *m_screen, *m_events, *m_sleeper);
    QCOMPARE(FormRect(m_window.get()).topLeft(), QPointF(0, 1200));

    SetFormLeft(m_window.get(), 33000);
    SlideOut(m_window.get(), QStringLiteral("UP"), *m_screen, *m_events, *m_sleeper);
    QCOMPARE(FormRect(m_window.get()).topLeft(), QPointF(0, 1200));
}

void tst_WindowMotion::emptyScreenDoesNotHang() {
    // Without a screen every step is zero: the window would never arrive.
    m_screen->setSizeTwips(QSizeF(0, 0));
    SetFormLeft(m_window.get(), 1500);
    SetFormTop(m_window.get(), 1200);
    SlideIn(m_window.get(), QStringLiteral("DOWN"), *m_screen, *m_events, *m_sleeper);
    SlideIn(m_window.get(), QStringLiteral("LEFT"), *m_screen, *m_events, *m_sleeper);
    SlideOut(m_window.get(), QStringLiteral("RIGHT"), *m_screen, *m_events, *m_sleeper);
    QCOMPARE(m_events->turns(), 0);
    QCOMPARE(FormRect(m_window.get()).topLeft(), QPointF(1500, 1200));
    QVERIFY(!m_window->isVisible());
}

void tst_WindowMotion::windowClosedDuringSlide() {
    // A handler run during a step may destroy the window; the slide stops there.
    auto* window = new QWidget;
    window->resize(300, 200);
    window->show();
    m_events->setOnTurn([window](int turn) {
        if (turn == 3)
            delete window;
    });
    SlideIn(window, QStringLiteral("DOWN"), *m_screen, *m_events, *m_sleeper);
    QCOMPARE(m_events->turns(), 3);
}

QTEST_MAIN(tst_WindowMotion)
#include "tst_windowmotion.moc"
