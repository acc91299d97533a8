// The instrument list driven through the window system with real mouse
// events: presses, drags past either end, the scroll bar, the release that
// sets the instrument, and the painted rows.
#define QTEST_QPA_MOUSE_HANDLING
#include "app/Pictures.h"
#include "quiz/InstrumentList.h"
#include "sound/player/GeneralMidi.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// A window with the list where the main window has it relative to room
// around it: 170 x 106 at (40, 60).
struct ListWindow {
    // The host window has room around the list, so a drag can leave the list on every side.
    QWidget window;
    // Owned by `window` through its parent, so it is deleted together with the window.
    InstrumentList *list;
    ListWindow()
    {
        window.resize(260, 240);
        list = new InstrumentList(&window);
        list->setGeometry(40, 60, 170, 106);
        // With no repeat interval, each drag event in `dragPastTheEnds` scrolls once;
        // `heldDragKeepsScrolling` sets 10 ms to test repeats.
        list->setDragRepeatInterval(0);
        list->runOpen();
        // Row 0 is the baseline selection that the tests check stays untouched.
        list->setCurrentRow(0);
    }

    bool showActive()
    {
        // Mouse events go through the window system, so the window has to be shown and active
        // first.
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Rows start 2 pixels down and are 13 tall, so row k's middle is `8 + 13k`; row 3 is at y 47.
    QScrollBar *bar() const { return list->verticalScrollBar(); }

    // y in the list of the middle of the k-th visible row (0-based).
    static int visibleRow(int k) { return 2 + 13 * k + 6; }
};

// An x inside the row text, well left of the scroll bar at 154 to 169.
constexpr int RowX = 60;

} // namespace

class TestInstrumentList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_data();
    void rows();
    void geometry();
    void click_data();
    void click();
    void dragWithin();
    void dragPastTheEnds_data();
    void dragPastTheEnds();
    void dragBesideTheListDoesNothing();
    void scrollBarClick();
    void programSelection();
    void heldDragKeepsScrolling();
    void painting();
};

void TestInstrumentList::rows_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << 1 << "Acoustic Grand Piano";
    QTest::newRow("fourth") << 4 << "Honkytonk Piano";
    QTest::newRow("timpani") << 48 << "Timpani";
    QTest::newRow("ensemble") << 49 << "Acoustic String Ens.";
    QTest::newRow("ampersand") << 88 << "Bass & Lead";
    QTest::newRow("timpani again") << 117 << "Timpani";
    QTest::newRow("last") << 128 << "Gunshot";
}

void TestInstrumentList::rows()
{
    QFETCH(int, program);
    QFETCH(QString, name);

    ListWindow w;
    QCOMPARE(w.list->count(), 128);
    QCOMPARE(QLatin1String(generalmidi::instrumentName(program)), name);
    // Row `program - 1` shows the name with two leading spaces.
    QCOMPARE(w.list->item(program - 1)->text(), QStringLiteral("  ") + name);
}

void TestInstrumentList::geometry()
{
    ListWindow w;
    QVERIFY(w.showActive());
    // Eight whole rows of 13 pixels from y 2, and a 16-pixel scroll bar on
    // the right; the last scroll position shows rows 120..127.
    QCOMPARE(w.list->visualItemRect(w.list->item(0)).height(), 13);
    QCOMPARE(w.list->viewport()->geometry().top(), 2);
    QCOMPARE(w.list->viewport()->height(), 8 * 13);
    QCOMPARE(w.bar()->width(), 16);
    // The bar's last column maps to list x 169, the list's rightmost pixel.
    QCOMPARE(w.bar()->mapTo(w.list, QPoint(15, 0)).x(), 169);
    // 128 rows minus 8 visible gives a top-row range of 0 to 120.
    QCOMPARE(w.bar()->maximum(), 120);
    w.bar()->setValue(17);
    // At scroll 17, visible row 3 is row 20.
    QCOMPARE(w.list->indexAt(QPoint(5, 13 * 3 + 6)).row(), 20); // scroll position = top row
}

void TestInstrumentList::click_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("highlight");

    // `highlight` is the scroll position plus the visible row index.
    QTest::newRow("fourth visible row") << 0 << ListWindow::visibleRow(3) << 3;
    QTest::newRow("fourth visible row, scrolled") << 10 << ListWindow::visibleRow(3) << 13;
    QTest::newRow("first row") << 0 << ListWindow::visibleRow(0) << 0;
    QTest::newRow("last whole row") << 0 << ListWindow::visibleRow(7) << 7;
    // y 15 is the first pixel of visible row 1.
    QTest::newRow("row border") << 0 << 2 + 13 << 1;
    // y 105 is the last pixel of visible row 7 (93 to 105); at scroll 120 that is row 127.
    QTest::newRow("bottom pixel at the end") << 120 << 105 << 127;
}

void TestInstrumentList::click()
{
    QFETCH(int, scroll);
    QFETCH(int, y);
    QFETCH(int, highlight);

    ListWindow w;
    QVERIFY(w.showActive());
    w.bar()->setValue(scroll);
    QSignalSpy changes(w.list, &InstrumentList::InstrumentChanged);

    QTest::mousePress(w.list, Qt::LeftButton, {}, QPoint(RowX, y));
    QCOMPARE(w.list->highlightedRow(), highlight);
    QCOMPARE(changes.size(), 0); // the instrument changes only at the release
    QTest::mouseRelease(w.list, Qt::LeftButton, {}, QPoint(RowX, y));

    QCOMPARE(changes.size(), 1);
    // The signal carries the 1-based program number, i.e. the row plus one.
    QCOMPARE(changes.at(0).at(0).toInt(), highlight + 1);
    QCOMPARE(w.list->currentRow(), 0); // the list's own selection is untouched
    // A click must not scroll the list.
    QCOMPARE(w.bar()->value(), scroll);
}

void TestInstrumentList::dragWithin()
{
    ListWindow w;
    QVERIFY(w.showActive());
    QSignalSpy changes(w.list, &InstrumentList::InstrumentChanged);

    QTest::mousePress(w.list, Qt::LeftButton, {}, QPoint(RowX, ListWindow::visibleRow(1)));
    QTest::mouseMove(w.list, QPoint(RowX, ListWindow::visibleRow(5)));
    QCOMPARE(w.list->highlightedRow(), 5);
    // The highlight follows the pointer's row, whatever its x.
    QTest::mouseMove(w.list, QPoint(RowX + 20, ListWindow::visibleRow(2)));
    QCOMPARE(w.list->highlightedRow(), 2);
    QCOMPARE(changes.size(), 0);
    QTest::mouseRelease(w.list, Qt::LeftButton, {}, QPoint(RowX + 20, ListWindow::visibleRow(2)));
    QCOMPARE(changes.size(), 1);
    // Released on row 2, which is program 3.
    QCOMPARE(changes.at(0).at(0).toInt(), 3);
}

void TestInstrumentList::dragPastTheEnds_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("y"); // where the drag events happen, in list coordinates
    QTest::addColumn<int>("drags");
    QTest::addColumn<int>("scrollAfter");
    QTest::addColumn<int>("highlight");

    // Scroll 10 with three moves above gives scroll 7, and the top visible row, 7, is highlighted.
    // Below, three moves from 0 give scroll 3 and the bottom visible row, 3 + 7 = 10. Scrolling
    // clamps at 0 and 120. At y 0 and y 106 nothing scrolls, and the pressed row, 11, stays
    // highlighted.
    QTest::newRow("above: one row per drag") << 10 << -6 << 3 << 7 << 7;
    QTest::newRow("above: stops at the top") << 2 << -6 << 5 << 0 << 0;
    QTest::newRow("below: one row per drag") << 0 << 115 << 3 << 3 << 10;
    QTest::newRow("below: stays on the last row") << 118 << 115 << 5 << 120 << 127;
    QTest::newRow("y exactly 0: nothing") << 10 << 0 << 3 << 10 << 11;
    QTest::newRow("y exactly the height: nothing") << 10 << 106 << 3 << 10 << 11;
}

void TestInstrumentList::dragPastTheEnds()
{
    QFETCH(int, scroll);
    QFETCH(int, y);
    QFETCH(int, drags);
    QFETCH(int, scrollAfter);
    QFETCH(int, highlight);

    ListWindow w;
    QVERIFY(w.showActive());
    w.bar()->setValue(scroll);
    QSignalSpy changes(w.list, &InstrumentList::InstrumentChanged);

    QTest::mousePress(w.list, Qt::LeftButton, {}, QPoint(RowX, ListWindow::visibleRow(1)));
    // The press on visible row 1 highlights `scroll + 1`.
    QCOMPARE(w.list->highlightedRow(), scroll + 1);
    QPoint at;
    for (int i = 0; i < drags; ++i) {
        // Shifting x by i makes each move a new position.
        at = QPoint(RowX + i, y);
        QTest::mouseMove(w.list, at);
    }
    QCOMPARE(w.bar()->value(), scrollAfter);
    QCOMPARE(w.list->highlightedRow(), highlight);
    QCOMPARE(changes.size(), 0);

    QTest::mouseRelease(w.list, Qt::LeftButton, {}, at);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), highlight + 1);
}

void TestInstrumentList::dragBesideTheListDoesNothing()
{
    ListWindow w;
    QVERIFY(w.showActive());
    w.bar()->setValue(10);
    QTest::mousePress(w.list, Qt::LeftButton, {}, QPoint(RowX, ListWindow::visibleRow(2)));
    // These points lie left of, right of, or diagonally beyond the list. None of them scrolls, so
    // pressed row 12 (scroll 10 plus visible row 2) stays highlighted.
    for (const QPoint p : {QPoint(-5, -10), QPoint(0, 130), QPoint(170, -10), QPoint(190, 50)})
        QTest::mouseMove(w.list, p);
    QCOMPARE(w.bar()->value(), 10);
    QCOMPARE(w.list->highlightedRow(), 12);
    QTest::mouseRelease(w.list, Qt::LeftButton, {}, QPoint(190, 50));
}

void TestInstrumentList::scrollBarClick()
{
    ListWindow w;
    QVERIFY(w.showActive());
    w.list->setHighlightedRow(2);
    QSignalSpy changes(w.list, &InstrumentList::InstrumentChanged);

    // x 162 falls in the scroll bar's 154 to 169 column.
    QTest::mouseClick(w.list, Qt::LeftButton, {}, QPoint(170 - 8, 80)); // trough below the handle
    QVERIFY(w.bar()->value() > 0);
    // A scroll-bar click changes neither the highlight, the signal count nor the selection.
    QCOMPARE(w.list->highlightedRow(), 2);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(w.list->currentRow(), 0);
}

void TestInstrumentList::programSelection()
{
    ListWindow w;
    QSignalSpy changes(w.list, &InstrumentList::InstrumentChanged);
    // Setting the selection from code emits the signal with row + 1, even before the window is
    // shown.
    w.list->setCurrentRow(40);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 41);
    QCOMPARE(w.list->highlightedRow(), 0); // the highlight is not the selection
}

void TestInstrumentList::heldDragKeepsScrolling()
{
    // Holding the pointer below the list goes on scrolling, one row per
    // repeated drag step, and stops with the release.
    ListWindow w;
    w.list->setDragRepeatInterval(10);
    QVERIFY(w.showActive());
    QTest::mousePress(w.list, Qt::LeftButton, {}, QPoint(RowX, ListWindow::visibleRow(0)));
    QTest::mouseMove(w.list, QPoint(RowX, 120));
    // Polls until the repeated steps have scrolled at least four rows.
    QTRY_VERIFY(w.bar()->value() >= 4);
    // The highlight sits on the bottom visible row, `scroll + 7`.
    QCOMPARE(w.list->highlightedRow(), w.bar()->value() + 7);
    QTest::mouseRelease(w.list, Qt::LeftButton, {}, QPoint(RowX, 120));
    const int stopped = w.bar()->value();
    // 60 ms is six repeat intervals, long enough to see that scrolling has stopped.
    QTest::qWait(60);
    QCOMPARE(w.bar()->value(), stopped);
}

void TestInstrumentList::painting()
{
    ListWindow w;
    QVERIFY(w.showActive());
    w.list->setHighlightedRow(3);
    w.list->setCurrentRow(5); // selected, but the selection never shows
    w.list->viewport()->update();
    QCoreApplication::processEvents();
    const QImage image = w.list->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRgb cell = qRgb(0xBC, 0xC8, 0xF6);
    const auto rowPixel = [&](int row, int x) {
        // `visibleRow(row) - 5` is the row's second pixel line. The mask drops alpha, and the OR
        // restores full alpha so the value compares with `qRgb`.
        return image.pixel(x, ListWindow::visibleRow(row) - 5) & 0xFFFFFF;
    };
    // Right of the text, inside the 154-pixel cell: the plain row colour.
    QCOMPARE(rowPixel(0, 150) | 0xFF000000, cell);
    QCOMPARE(rowPixel(5, 150) | 0xFF000000, cell);
    QCOMPARE(rowPixel(7, 150) | 0xFF000000, cell);

    // The highlighted row shows the highlight picture scaled over the cell:
    // its rows, top to bottom, whatever the selection colour.
    const QImage picture = Pics::Highlightpic()->composed();
    QCOMPARE(picture.height(), 13);
    for (int dy = 0; dy < 13; ++dy) {
        // Visible row 3 covers y 41 to 53 of the grabbed image.
        const int y = 2 + 13 * 3 + dy;
        QCOMPARE(image.pixel(150, y) & 0xFFFFFF, picture.pixel(100, dy) & 0xFFFFFF);
    }
    // The highlighted row must differ from the plain cell colour.
    QVERIFY(rowPixel(3, 150) != (cell & 0xFFFFFF));

    // Black text on every row.
    for (int row : {0, 3, 5}) {
        bool black = false;
        // Looks in the text area of the row's 13 pixel lines for a dark pixel of gray level below
        // 60.
        for (int x = 1; x < 100 && !black; ++x)
            for (int y = 2 + 13 * row; y < 2 + 13 * row + 13 && !black; ++y)
                black = qGray(image.pixel(x, y)) < 60;
        QVERIFY2(black, qPrintable(QStringLiteral("row %1").arg(row)));
    }
}

// Runs the test slots in order under a generated `main`.
QTEST_MAIN(TestInstrumentList)
#include "test_instrumentlist.moc"
