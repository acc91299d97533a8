// The segmented multi-button driven through the window system with real
// mouse events: layout, symbols, clicks, enabling and the drawn look.
#define QTEST_QPA_MOUSE_HANDLING
#include "GoldenImage.h"
#include "controls/cSquareMultiButton.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Rgb = std::tuple<int, int, int>;

// Counts the paints a widget receives (what a redraw leads to).
class PaintCounter : public QObject
{
public:
    // The counter installs itself on the widget as an event filter, so it counts only from
    // construction on; tests create it after the first paints of showing have been flushed.
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, the paint included, go on to the widget, so counting
        // never stops the bar from drawing.
        return false;
    }
};

// A window holding one bar at (10, 20), opened with the given captions and
// made the active window.
struct BarWindow {
    QWidget window;
    cSquareMultiButton *bar;

    // The window is 40 pixels wider than the bar, so a bar placed at x 10 fits with a margin on
    // each side. The captions are added from a handler of the bar's opening signal, connected
    // before runOpen is called, so by the time the constructor returns the items exist and have
    // been laid out.
    BarWindow(int width, const QStringList &captions, int designHeight = 20)
    {
        window.resize(width + 40, 60);
        bar = new cSquareMultiButton(&window);
        bar->setGeometry(10, 20, width, designHeight);
        // The handler captures this, so a BarWindow must stay where it was built and is never
        // copied or moved. The captions are captured by value, and using the bar as context ties
        // the connection's life to the bar.
        QObject::connect(bar, &cSquareMultiButton::opening, bar, [this, captions] {
            for (const QString &c : captions)
                bar->Additem(c);
        });
        bar->runOpen();
    }

    // Returns false when the window does not become active within QTest's default timeout; callers
    // wrap it in QVERIFY so the test stops there.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // A point inside item i, in bar coordinates.
    QPoint inside(int i, int y = 10) const
    {
        // The middle column of the item: with lefts 0, 34, 68 and widths of 33, item 1 gives x =
        // 34 + 16 = 50. The default y of 10 lies inside the 21-pixel-high bar.
        return {bar->itemLefts()[i] + bar->itemWidths()[i] / 2, y};
    }
};

// Alpha is dropped, so colours compare as plain triples. The point must lie inside the image.
Rgb rgbAt(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

QImage grabBar(cSquareMultiButton *bar)
{
    // Converting to RGB32 gives opaque pixels in one known format, whatever format the grab comes
    // back in.
    return bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which QTest then runs
// once per row.
class TestMultiButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void captionCentredInSingleItem();
    void symbols_data();
    void symbols();
    void itemWithPictureKeepsIt();
    void itemListsStayParallel();
    void click_data();
    void click();
    void disabledItemTogglesSilently();
    void pressTakenByWindow();
    void moveReportsPointer();
    void redrawRules_data();
    void redrawRules();
    void bevelGradient_data();
    void bevelGradient();
    void washedOut();
    void golden();
};

// Each left is the previous left plus its width plus a one-pixel separator: three items in 100 sit
// at 0, 34, 68 with 33 each. Items never go below 21 wide, so four items in 50 reach past the
// bar's edge, out to 66 + 21.
void TestMultiButton::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("one item fills 109") << 109 << QStringList{QStringLiteral("Notes Only")}
                                        << QList<int>{0} << QList<int>{109};
    QTest::newRow("three items share 100") << 100 << QStringList{"a", "b", "c"}
                                           << QList<int>{0, 34, 68} << QList<int>{33, 33, 33};
    QTest::newRow("exactly 21 each") << 42 << QStringList{"a", "b"} << QList<int>{0, 22}
                                     << QList<int>{21, 21};
    QTest::newRow("too narrow: at least 21, past the edge")
        << 50 << QStringList{"a", "b", "c", "d"} << QList<int>{0, 22, 44, 66}
        << QList<int>{21, 21, 21, 21};
}

void TestMultiButton::layout()
{
    QFETCH(int, width);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, widths);

    BarWindow w(width, captions);
    QCOMPARE(w.bar->height(), 21); // designed 20, always 21 once open
    // Right after opening, the bar is expected to be in its updating state, the same state
    // redrawRules checks after a pause and resume.
    QVERIFY(w.bar->isUpdating());
    QCOMPARE(w.bar->itemLefts(), lefts);
    QCOMPARE(w.bar->itemWidths(), widths);
    // Every new item starts off and enabled, with one entry per caption.
    QCOMPARE(w.bar->values(), QList<bool>(captions.size(), false));
    QCOMPARE(w.bar->enabledItems(), QList<bool>(captions.size(), true));
    // The caption baseline must fall inside the bar's 21 rows.
    QVERIFY(w.bar->captionY() > 0 && w.bar->captionY() <= 21);
}

void TestMultiButton::captionCentredInSingleItem()
{
    BarWindow w(109, {QStringLiteral("Show Last Note")});
    QFont f = w.bar->font();
    f.setPixelSize(11);
    // The text is measured at an 11-pixel size of the bar's own font. Item 0 starts at x 0, so its
    // caption x is the gap on the left, and a tolerance of 3 pixels allows for rounding.
    const int textWidth = QFontMetrics(f).horizontalAdvance(QStringLiteral("Show Last Note"));
    const int leftGap = w.bar->captionXs()[0];
    const int rightGap = 109 - (w.bar->captionXs()[0] + textWidth);
    QVERIFY2(qAbs(leftGap - rightGap) <= 3, qPrintable(QStringLiteral("gaps %1 / %2")
                                                           .arg(leftGap)
                                                           .arg(rightGap)));
}

// A caption of "+" or "-" becomes a 16 by 16 symbol picture in place of text; only the plus has
// the vertical stroke.
void TestMultiButton::symbols_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hasVerticalBar");

    QTest::newRow("plus") << QStringLiteral("+") << true;
    QTest::newRow("minus") << QStringLiteral("-") << false;
}

void TestMultiButton::symbols()
{
    QFETCH(QString, caption);
    QFETCH(bool, hasVerticalBar);

    BarWindow w(100, {QStringLiteral("x"), caption});
    // An ordinary caption such as "x" gets no picture.
    QCOMPARE(w.bar->itemIcon(0), nullptr);
    Picture *symbol = w.bar->itemIcon(1);
    QVERIFY(symbol);
    QCOMPARE(symbol->size(), QSize(16, 16));
    QVERIFY(symbol->hasMask());

    // Only the bars show: black picture, mask black exactly under the bars
    // (a 2 x 2 pen hanging below and right of the line from 4 to 10).
    const QRect horizontal(4, 7, 8, 2);
    // The vertical bar covers x 7 to 8 and y 4 to 11; the horizontal one covers x 4 to 11 and y 7
    // to 8, so both strokes cross at (7..8, 7..8).
    const QRect vertical(7, 4, 2, 8);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool bar = horizontal.contains(x, y) || (hasVerticalBar && vertical.contains(x, y));
            QCOMPARE(qGray(symbol->mask().pixel(x, y)), bar ? 0 : 255);
            // The picture is black everywhere, even outside the bars, since the mask alone decides
            // what shows. Only RGB is compared, because the alpha byte is masked off with
            // 0xFFFFFF.
            QCOMPARE(symbol->image().pixel(x, y) & 0xFFFFFF, 0u);
        }
    }

    // Drawn at (left + 4, 4): the middle of the bar is black, a corner of the
    // symbol shows the item's own colour, and no caption text is drawn.
    QVERIFY(w.showActive());
    const QImage image = grabBar(w.bar);
    const int left = w.bar->itemLefts()[1];
    // The symbol sits at (left + 4, 4), so symbol pixel (8, 7) lies in the horizontal bar. Pixel
    // (7, 5) is in the vertical bar only for the plus; for the minus it must match pixel (1, 5),
    // which lies outside both bars and so shows the background.
    QCOMPARE(rgbAt(image, left + 4 + 8, 4 + 7), Rgb(0, 0, 0));
    QCOMPARE(rgbAt(image, left + 4 + 7, 4 + 5), hasVerticalBar ? Rgb(0, 0, 0) : rgbAt(image, left + 4 + 1, 4 + 5));
    QVERIFY(rgbAt(image, left + 4 + 1, 4 + 1) != Rgb(0, 0, 0));
}

void TestMultiButton::itemWithPictureKeepsIt()
{
    // The picture is declared before the window, so it is destroyed after the bar that points to
    // it.
    Picture own(QImage(16, 16, QImage::Format_ARGB32));
    BarWindow w(100, {});
    // Paused, so the bar is laid out and drawn once, on resume, rather than after each change.
    // Additem("+") would give item 0 a symbol of its own; setItemIcon puts the test's picture
    // there instead, and InsertItem with a picture adds an item whose caption is empty.
    w.bar->PauseUpdates();
    w.bar->Additem(QStringLiteral("+"));
    w.bar->setItemIcon(0, &own);
    w.bar->InsertItem(&own, 1);
    w.bar->ResumeUpdates();
    // The bar hands back the very address it was given, as the pointer comparisons show.
    QCOMPARE(w.bar->itemIcon(0), &own);
    QCOMPARE(w.bar->itemIcon(1), &own);
    QCOMPARE(w.bar->captions(), (QStringList{QStringLiteral("+"), QString()}));
}

void TestMultiButton::itemListsStayParallel()
{
    // Item "c" is turned on first, to show that values move with their items when the list
    // changes.
    BarWindow w(90, {"a", "b", "c"});
    w.bar->setValue(2, true);
    // Inserting at 0 gives new, a, b, c. Index 9 is out of range and ignored. Removing index 2
    // drops "b", leaving new, a, c, so both -1 and 3 are then out of range and ignored.
    w.bar->InsertItem(QStringLiteral("new"), 0);
    w.bar->InsertItem(QStringLiteral("bad"), 9); // out of range: ignored
    w.bar->RemoveItem(2);                        // "b"
    w.bar->RemoveItem(-1);
    w.bar->RemoveItem(3);

    QCOMPARE(w.bar->captions(), (QStringList{"new", "a", "c"}));
    QCOMPARE(w.bar->values(), (QList<bool>{false, false, true}));
    // All per-item lists and the item count must stay the same length after each insert and
    // remove.
    for (const auto size : {w.bar->itemLefts().size(), w.bar->itemWidths().size(),
                            w.bar->captionXs().size(), w.bar->enabledItems().size(),
                            qsizetype(w.bar->itemCount())})
        QCOMPARE(size, 3);
    // The layout for three items in 90 is redone by the insert or remove itself, with no resume
    // needed.
    QCOMPARE(w.bar->itemLefts(), (QList<int>{0, 31, 62})); // laid out again at once
}

// With items at 0, 34, 68, each 33 wide, x 33 is the separator and x 34 the first column of item
// 1; neither counts as a hit. The bar is 21 high, so y 20 is still inside it and y 30 is not. The
// item under the release is the one toggled, not the one pressed.
void TestMultiButton::click_data()
{
    // Points are in bar coordinates; item -1 stands for "between items".
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QList<bool>>("values");
    QTest::addColumn<int>("action"); // -1: none

    QTest::newRow("click on item 1") << QPoint(50, 10) << QPoint(50, 10)
                                     << QList<bool>{false, true, false} << 1;
    QTest::newRow("press on 0, release on 2") << QPoint(15, 10) << QPoint(80, 10)
                                              << QList<bool>{false, false, true} << 2;
    QTest::newRow("release on the separator") << QPoint(15, 10) << QPoint(33, 10)
                                              << QList<bool>{false, false, false} << -1;
    QTest::newRow("release on an item's left border") << QPoint(15, 10) << QPoint(34, 10)
                                                      << QList<bool>{false, false, false} << -1;
    QTest::newRow("release below the bar") << QPoint(15, 10) << QPoint(15, 30)
                                           << QList<bool>{false, false, false} << -1;
    QTest::newRow("release left of the bar") << QPoint(50, 10) << QPoint(-5, 10)
                                             << QList<bool>{false, false, false} << -1;
    QTest::newRow("release on the bottom row") << QPoint(15, 10) << QPoint(15, 20)
                                               << QList<bool>{true, false, false} << 0;
}

void TestMultiButton::click()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QList<bool>, values);
    QFETCH(int, action);

    BarWindow w(100, {"a", "b", "c"}); // items at 0, 34, 68, each 33 wide
    QVERIFY(w.showActive());
    QSignalSpy actions(w.bar, &cSquareMultiButton::itemToggled);

    // The press only starts tracking; no value changes until the button is released.
    QTest::mousePress(w.bar, Qt::LeftButton, {}, press);
    QVERIFY(w.bar->isPressTracked());
    QCOMPARE(w.bar->values(), QList<bool>(3, false)); // nothing flips before the release
    // The pointer passes the midpoint before reaching the release point, so the bar sees it
    // travel.
    QTest::mouseMove(w.bar, (press + release) / 2);
    QTest::mouseMove(w.bar, release);
    QTest::mouseRelease(w.bar, Qt::LeftButton, {}, release);

    QVERIFY(!w.bar->isPressTracked());
    QCOMPARE(w.bar->values(), values);
    // itemToggled is emitted once per toggle, with the item's index as its first argument.
    QCOMPARE(actions.size(), action < 0 ? 0 : 1);
    if (action >= 0)
        QCOMPARE(actions.at(0).at(0).toInt(), action);

    // A second click on the same item turns it back.
    if (action >= 0) {
        // A full click at the same point flips the item back and emits a second signal.
        QTest::mouseClick(w.bar, Qt::LeftButton, {}, release);
        QCOMPARE(w.bar->values(), QList<bool>(3, false));
        QCOMPARE(actions.size(), 2);
    }
}

void TestMultiButton::disabledItemTogglesSilently()
{
    // Disabling item 1 before showing means the first paints already draw it disabled.
    BarWindow w(100, {"a", "b", "c"});
    w.bar->EnableButton(1, false);
    QVERIFY(w.showActive());
    // The short wait and the counter's late start keep the paints of showing out of the count.
    QTest::qWait(20);
    PaintCounter paints(w.bar);
    QSignalSpy actions(w.bar, &cSquareMultiButton::itemToggled);

    QTest::mousePress(w.bar, Qt::LeftButton, {}, w.inside(1));
    QCoreApplication::processEvents();
    // Reset after the press, so that only paints caused by the release are counted.
    paints.count = 0;
    QTest::mouseRelease(w.bar, Qt::LeftButton, {}, w.inside(1));
    QCoreApplication::processEvents();

    // The disabled item still flips its value, but emits no signal and is not repainted.
    QCOMPARE(w.bar->values(), (QList<bool>{false, true, false}));
    QCOMPARE(actions.size(), 0);
    QCOMPARE(paints.count, 0);
}

void TestMultiButton::pressTakenByWindow()
{
    BarWindow w(100, {"a", "b", "c"});
    QVERIFY(w.showActive());
    QList<int> seen;
    // The window takes the press as it begins.
    auto take = QObject::connect(w.bar, &cSquareMultiButton::pressed, w.bar, [&seen, &w](int, int, int item) {
        seen << item;
        w.bar->cancelPress();
    });
    QSignalSpy actions(w.bar, &cSquareMultiButton::itemToggled);

    QTest::mousePress(w.bar, Qt::LeftButton, {}, w.inside(2));
    QVERIFY(!w.bar->isPressTracked());
    QCOMPARE(w.bar->itemUnderPress(), -1);
    QTest::mouseMove(w.bar, w.inside(0));
    QTest::mouseRelease(w.bar, Qt::LeftButton, {}, w.inside(0));

    QCOMPARE(seen, QList<int>{2});
    QCOMPARE(w.bar->values(), QList<bool>(3, false));
    QCOMPARE(actions.size(), 0);

    // A receiver that lets the press go on changes nothing else.
    QObject::disconnect(take);
    QObject::connect(w.bar, &cSquareMultiButton::pressed, w.bar,
                     [&seen](int, int, int item) { seen << item; });
    QTest::mouseClick(w.bar, Qt::LeftButton, {}, w.inside(0));
    QCOMPARE(seen, (QList<int>{2, 0}));
    QCOMPARE(actions.size(), 1);
}

void TestMultiButton::moveReportsPointer()
{
    BarWindow w(100, {"a", "b", "c"});
    QVERIFY(w.showActive());
    // pointerMoved carries x, y and the item under a tracked press, which is -1 when no press is
    // tracked. QTRY waits because move events may arrive later.
    QSignalSpy moves(w.bar, &cSquareMultiButton::pointerMoved);
    QTest::mouseMove(w.bar, QPoint(50, 7));
    QTRY_VERIFY(!moves.isEmpty());
    const QList<QVariant> last = moves.last();
    QCOMPARE(last.at(0).toInt(), 50);
    QCOMPARE(last.at(1).toInt(), 7);
    QCOMPARE(last.at(2).toInt(), -1); // no press is tracked
}

namespace {
// The table stores the Op as an int, since a QTest column needs a type the meta-type system knows.
enum class Op { EnableOne, EnableMany, DisableMany, WriteValue, Resume, PauseThenResume };
}

void TestMultiButton::redrawRules_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("op");
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<bool>("redraws");

    // For EnableOne the args are {index, enable}, with 0 meaning disable. Index lists may hold
    // out-of-range entries (7, -1, 3), which are ignored. A change to the enabled flags repaints
    // unless updates are paused; no change, a value write, or a pause followed by a resume paints
    // nothing, while resuming when already updating does paint.
    const QList<bool> all{true, true, true};
    const auto op = [](Op o) { return static_cast<int>(o); };
    QTest::newRow("disable one item") << false << op(Op::EnableOne) << QList<int>{1, 0}
                                      << QList<bool>{true, false, true} << true;
    QTest::newRow("enable an enabled item") << false << op(Op::EnableOne) << QList<int>{1, 1}
                                            << all << false;
    QTest::newRow("enable one out of range") << false << op(Op::EnableOne) << QList<int>{3, 0}
                                             << all << false;
    QTest::newRow("disable one while paused") << true << op(Op::EnableOne) << QList<int>{0, 0}
                                              << QList<bool>{false, true, true} << false;
    QTest::newRow("disable several") << false << op(Op::DisableMany) << QList<int>{0, 2, 7}
                                     << QList<bool>{false, true, false} << true;
    QTest::newRow("disable only outside 0..last") << false << op(Op::DisableMany)
                                                  << QList<int>{-1, 3} << all << false;
    QTest::newRow("disable several while paused") << true << op(Op::DisableMany) << QList<int>{1}
                                                  << QList<bool>{true, false, true} << false;
    QTest::newRow("enable the enabled") << false << op(Op::EnableMany) << QList<int>{0, 1, 2}
                                        << all << false;
    QTest::newRow("write a value") << false << op(Op::WriteValue) << QList<int>{1} << all << false;
    QTest::newRow("resume while updating") << false << op(Op::Resume) << QList<int>{} << all
                                           << true;
    QTest::newRow("resume after a pause lays out only") << false << op(Op::PauseThenResume)
                                                        << QList<int>{} << all << false;
}

void TestMultiButton::redrawRules()
{
    QFETCH(bool, paused);
    QFETCH(int, op);
    QFETCH(QList<int>, args);
    QFETCH(QList<bool>, enabled);
    QFETCH(bool, redraws);

    BarWindow w(100, {"a", "b", "c"});
    QVERIFY(w.showActive());
    // Waiting and flushing events settles the paints of showing before the counter is installed.
    QTest::qWait(20);
    QCoreApplication::processEvents();
    PaintCounter paints(w.bar);
    // The pause comes before the operation, so any repaint the operation asks for is held back.
    if (paused)
        w.bar->PauseUpdates();

    switch (static_cast<Op>(op)) {
    case Op::EnableOne:
        w.bar->EnableButton(args[0], args[1] != 0);
        break;
    case Op::EnableMany:
        w.bar->EnableButtons(args);
        break;
    case Op::DisableMany:
        w.bar->DisableButtons(args);
        break;
    case Op::WriteValue:
        w.bar->setValue(args[0], true);
        break;
    case Op::Resume:
        w.bar->ResumeUpdates();
        break;
    case Op::PauseThenResume:
        w.bar->PauseUpdates();
        w.bar->ResumeUpdates();
        QVERIFY(w.bar->isUpdating());
        break;
    }
    // Delivers any repaint that was posted, so the count reflects the operation.
    QCoreApplication::processEvents();

    QCOMPARE(w.bar->enabledItems(), enabled);
    // Only whether any paint arrived is checked, not how many.
    QCOMPARE(paints.count > 0, redraws);
}

void TestMultiButton::bevelGradient_data()
{
    QTest::addColumn<QColor>("colour");
    // Each of the first seven rows is the colour minus 2.5 times the row, truncated: 107, 104.5
    // gives 104, 102, 99.5 gives 99, and so on. Row 7 starts 30 below the colour, 107 - 30 = 77,
    // and rises to 148 by row 18.
    QTest::addColumn<QList<Rgb>>("rows");

    // Height 19: seven rows from the colour darkening by 2.5, then twelve rows
    // from 30 below the colour climbing toward its pale tint.
    QTest::newRow("on #6BB0F6") << QColor(0x6B, 0xB0, 0xF6)
                                << QList<Rgb>{{107, 176, 246}, {104, 173, 243}, {102, 171, 241},
                                              {99, 168, 238},  {97, 166, 236},  {94, 163, 233},
                                              {92, 161, 231},  {77, 146, 216},  {83, 150, 219},
                                              {90, 155, 222},  {96, 160, 225},  {103, 165, 228},
                                              {109, 169, 231}, {116, 174, 234}, {122, 179, 237},
                                              {129, 184, 240}, {135, 189, 243}, {142, 193, 246},
                                              {148, 198, 249}};
    QTest::newRow("off #FAFAFA") << QColor(0xFA, 0xFA, 0xFA)
                                 << QList<Rgb>{{250, 250, 250}, {247, 247, 247}, {245, 245, 245},
                                               {242, 242, 242}, {240, 240, 240}, {237, 237, 237},
                                               {235, 235, 235}, {220, 220, 220}, {222, 222, 222},
                                               {225, 225, 225}, {228, 228, 228}, {230, 230, 230},
                                               {233, 233, 233}, {236, 236, 236}, {238, 238, 238},
                                               {241, 241, 241}, {244, 244, 244}, {246, 246, 246},
                                               {249, 249, 249}};
}

void TestMultiButton::bevelGradient()
{
    QFETCH(QColor, colour);
    QFETCH(QList<Rgb>, rows);

    // The canvas is filled red around a bevel at (2, 3), 7 wide and 19 high. The red checks one
    // pixel outside each side show that nothing is drawn past x 2..8 and y 3..21.
    QImage image(12, 23, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QPainter p(&image);
        // Antialiasing is turned on beforehand, so the check after the call shows FillBevelRect
        // puts the painter's hint back as it found it.
        p.setRenderHint(QPainter::Antialiasing, true);
        cSquareMultiButton::FillBevelRect(p, 2, 3, 7, 19, colour);
        QVERIFY(p.testRenderHint(QPainter::Antialiasing)); // restored after
    }
    for (int row = 0; row < 19; ++row) {
        for (int x = 2; x < 9; ++x)
            QCOMPARE(rgbAt(image, x, 3 + row), rows[row]);
    }
    QCOMPARE(rgbAt(image, 1, 10), Rgb(255, 0, 0));
    QCOMPARE(rgbAt(image, 9, 10), Rgb(255, 0, 0));
    QCOMPARE(rgbAt(image, 5, 2), Rgb(255, 0, 0));
    QCOMPARE(rgbAt(image, 5, 22), Rgb(255, 0, 0));
}

void TestMultiButton::washedOut()
{
    // Items a (on), b (off), c (on but disabled).
    BarWindow w(99, {"+", "-", "+"});
    w.bar->setValue(0, true);
    w.bar->setValue(2, true);
    w.bar->EnableButton(2, false);
    QVERIFY(w.showActive());
    const QImage live = grabBar(w.bar);
    // Row 14 of the bevel gives (122, 179, 237) for #6BB0F6 and 238 for #FAFAFA, as in
    // bevelGradient's table. Sampling 2 pixels right of each left keeps clear of the separators.
    const int y = 15; // below the symbols, inside the bevel
    const auto pixelOf = [&](const QImage &image, int item) {
        return rgbAt(image, w.bar->itemLefts()[item] + 2, y);
    };

    // Row 14 of the bevel (y 15): on is blue, off grey; the disabled item is
    // the off colour under the white veil, lighter than off, whatever its value.
    QCOMPARE(pixelOf(live, 0), Rgb(122, 179, 237));
    QCOMPARE(pixelOf(live, 1), Rgb(238, 238, 238));
    const Rgb veiled = pixelOf(live, 2);
    // The veiled pixel is a grey, red equal to blue, that is lighter than the off colour but not
    // white.
    QVERIFY(std::get<0>(veiled) > 238 && std::get<0>(veiled) < 255);
    QCOMPARE(std::get<0>(veiled), std::get<2>(veiled));

    // The frame: a #909090 top line and #A0A0A0 outline and separators.
    QCOMPARE(rgbAt(live, 5, 0), Rgb(0x90, 0x90, 0x90));
    QCOMPARE(rgbAt(live, 0, 10), Rgb(0xA0, 0xA0, 0xA0));
    QCOMPARE(rgbAt(live, 98, 10), Rgb(0xA0, 0xA0, 0xA0));
    QCOMPARE(rgbAt(live, w.bar->itemLefts()[1] - 1, 10), Rgb(0xA0, 0xA0, 0xA0));

    // The whole control disabled (Test mode disables "Show Last Note"): every
    // item looks like the disabled one.
    w.bar->setEnabled(false);
    QCoreApplication::processEvents();
    const QImage disabled = grabBar(w.bar);
    // With the widget disabled, every item matches the veiled pixel taken from the disabled item,
    // whatever its value.
    QCOMPARE(pixelOf(disabled, 0), veiled);
    QCOMPARE(pixelOf(disabled, 1), veiled);
    QCOMPARE(pixelOf(disabled, 2), veiled);
    // Re-enabled before the next check, so only activation differs there.
    w.bar->setEnabled(true);

    // An inactive window washes every item out too.
    QWidget other;
    other.resize(50, 50);
    other.move(300, 300);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!w.window.isActiveWindow());
    const QImage inactive = grabBar(w.bar);
    QCOMPARE(pixelOf(inactive, 0), veiled);
    QCOMPARE(pixelOf(inactive, 1), veiled);
}

void TestMultiButton::golden()
{
    // An on, an off and a disabled item; symbols rather than captions keep
    // the picture free of the system's fonts.
    BarWindow w(99, {"+", "-", "+"});
    w.bar->setValue(0, true);
    w.bar->setValue(2, true);
    w.bar->EnableButton(2, false);
    QVERIFY(w.showActive());
    const QImage image = grabBar(w.bar);
    // The grab is 21 rows high, the height the bar always takes once open.
    QCOMPARE(image.size(), QSize(99, 21));

    // Row 20 lies below the drawn bar and shows whatever is behind it.
    ZARN_COMPARE_GOLDEN(image, QStringLiteral("multibutton_on_off_disabled"),
                        golden::Rule::exactWithin(QRect(0, 0, 99, 20)));
}

// QTEST_MAIN starts an application object that can show widgets, which the real windows and mouse
// events here depend on.
QTEST_MAIN(TestMultiButton)
#include "test_multibutton.moc"
