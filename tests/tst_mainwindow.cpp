/*
 * Checks frmMain's design-time layout, its resize arithmetic and its menus. Each test builds a
 * fresh window from FakeServices, with the settings file and start folder pointed at a per-test
 * fixture. Positions are read back in twips through w.twips, so the expected figures are written
 * in the form's own units. resizeFigures feeds Form_Resize a width and a height, then compares the
 * folder list, file list, drive list, legend and labels against a data table.
 */
#include "browser/dirlist.h"
#include "browser/drivelist.h"
#include "browser/frmMain.h"
#include "guisupport.h"
#include "platform/ini.h"
#include "startup/formgeometry.h"
#include "startup/globals.h"
#include "testsupport.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QtTest>

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void designLayout();
    void resizeFigures_data();
    void resizeFigures();
    void menus();

private:
    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
};

void tst_MainWindow::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    m_fakes = std::make_unique<guisupport::FakeServices>();
    AppTitle = QStringLiteral("Purgatron");
    SettingsFile = m_fx->path() + QStringLiteral("/PURGATRON.INI");
    StartFolder = m_fx->path();
}

void tst_MainWindow::cleanup() {
    m_fakes.reset();
    m_fx.reset();
}

void tst_MainWindow::designLayout() {
    frmMain w(m_fakes->services());
    QCOMPARE(w.windowTitle(), QStringLiteral("Purgatron"));
    QCOMPARE(w.twips(w.lblSortedBy), QRectF(2880, 120, 5520, 255));
    QCOMPARE(w.twips(w.Dir1).topLeft(), QPointF(120, 840));
    QCOMPARE(w.lblAttrLegend->text(),
             QStringLiteral("H = Hidden  |   R = Readonly   |   S = System"));
    // The legend label is created with its text but starts hidden.
    QVERIFY(!w.lblAttrLegend->isVisible());
    QCOMPARE(w.Label2->text(), QStringLiteral("Drives:"));
    QCOMPARE(w.Label1->text(), QStringLiteral("Folders:"));
    QCOMPARE(w.LstDisplay->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void tst_MainWindow::resizeFigures_data() {
    QTest::addColumn<double>("W");
    QTest::addColumn<double>("H");
    QTest::addColumn<QRectF>("dir1");
    QTest::addColumn<QRectF>("list");
    QTest::addColumn<double>("legendTop");
    // In every row, the list starts 100 twips after Dir1's right edge; at the design size that is
    // 120 + 2870 + 100 = 3090. The list height is H minus 1940, so 6345 - 1940 = 4405. The legend
    // top sits 50 below the list, at 840 + 4405 + 50 = 5295.
    QTest::newRow("design size") << 8610.0 << 6345.0 << QRectF(120, 840, 2870, 4405)
                                 << QRectF(3090, 840, 5320, 4405) << 5295.0;
    // At 9000 wide, Dir1 gets 3000 and the list starts at 120 + 3000 + 100 = 3220. At 7000 high,
    // the height is 7000 - 1940 = 5060.
    QTest::newRow("thirds keep fractions") << 9000.0 << 7000.0 << QRectF(120, 840, 3000, 5060)
                                           << QRectF(3220, 840, 5580, 5060) << 5950.0;
    // Too small: negative sizes are skipped, the other statements still run.
    QTest::newRow("tiny window") << 600.0 << 900.0 << QRectF(120, 840, 200, 5265)
                                 << QRectF(420, 840, 5535, 5265) << 6155.0;
    // Beyond the 16-bit range the size counts as 0 for the rest of the layout.
    QTest::newRow("beyond 32767 twips")
        << 40000.0 << 6345.0 << QRectF(120, 840, 0, 4405) << QRectF(220, 840, 5535, 4405) << 5295.0;
}

void tst_MainWindow::resizeFigures() {
    QFETCH(double, W);
    QFETCH(double, H);
    QFETCH(QRectF, dir1);
    QFETCH(QRectF, list);
    QFETCH(double, legendTop);
    frmMain w(m_fakes->services());
    w.Form_Resize(W, H);
    QCOMPARE(w.twips(w.Dir1), dir1);
    QCOMPARE(w.twips(w.LstDisplay), list);
    // The drive list is kept exactly as wide as the folder list.
    QCOMPARE(w.twips(w.Drv_DriveList).width(), dir1.width());
    QCOMPARE(w.twips(w.lblAttrLegend).top(), legendTop);
    QCOMPARE(w.twips(w.lblAttrLegend).left(), list.left());
    QCOMPARE(w.twips(w.lblSortedBy).left(), list.left());
    QCOMPARE(w.twips(w.lblFiles).left(), list.left());
    // lblSortedBy spans the full width of the file list whenever that width is positive.
    if (list.width() > 0)
        QCOMPARE(w.twips(w.lblSortedBy).width(), list.width());
}

void tst_MainWindow::menus() {
    frmMain w(m_fakes->services());
    // There are exactly two top-level menus, File and Help, in that order.
    const QList<QAction*> top = w.menuBar()->actions();
    QCOMPARE(top.size(), 2);
    QCOMPARE(top[0]->text(), QStringLiteral("&File"));
    QCOMPARE(top[1]->text(), QStringLiteral("&Help"));
    QStringList file;
    // Each action is flattened to "text|shortcut", with "-" standing for a separator, so one
    // comparison checks labels, mnemonics, shortcuts and order. An action without a shortcut ends
    // in a bare "|".
    for (QAction* a : w.MenuFile->actions())
        file << (a->isSeparator() ? QStringLiteral("-")
                                  : a->text() + QLatin1Char('|') + a->shortcut().toString());
    QCOMPARE(file, (QStringList{"&Delete Selected Items|Del", "Delete &All Files Shown|Shift+Del",
                                "-", "&Refresh|F5", "-", "Sort By Date|Ctrl+S", "-", "E&xit|"}));
    QStringList help;
    for (QAction* a : w.MenuHelp->actions())
        help << (a->isSeparator() ? QStringLiteral("-")
                                  : a->text() + QLatin1Char('|') + a->shortcut().toString());
    QCOMPARE(help, (QStringList{"&Contents|F1", "Show &Quick Start Information|", "-",
                                "Check For &Updates|", "&About|"}));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
