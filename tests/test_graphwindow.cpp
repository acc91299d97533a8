// The Stats window: its controls, opening and closing, help tags, menu, the
// options redrawing the graphs, and the pointer read-out driven by real
// pointer moves.

#include "controls/OvalControl.h"
#include "app/Menu.h"
#include "controls/PictureCanvas.h"
#include "quiz/ScoreHistoryModel.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "stats/GraphCanvasMember.h"
#include "stats/GraphModel.h"
#include "stats/GraphPainter.h"
#include "stats/GraphWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <functional>

namespace {

Window1 *mainWindow()
{
    return Window1::existing();
}

// The history the Stats window draws in these tests, which write it freely.
ScoreHistoryModel &shown()
{
    // One model serves every test; init empties its history before each test, so a test sees only
    // the entries it writes itself.
    static auto *history = new ScoreHistoryModel; // outlives every window
    return *history;
}

const ScoreHistory &hist()
{
    return shown().history();
}

// The history is edited on a copy and written back whole with setHistory, because hist() hands out
// only a const reference.
void editHistory(const std::function<void(ScoreHistory &)> &edit)
{
    ScoreHistory h = hist();
    edit(h);
    shown().setHistory(h);
}

// GraphWindow::instance builds the window on the shared model, or returns the one that already
// exists; openingTwiceGivesOneWindow checks that a second request yields the same window.
GraphWindow *stats()
{
    return GraphWindow::instance(shown());
}

// A window that is not exposed only logs a warning here; the pointer tests then fail on their own
// checks, since real moves need an exposed native window.
GraphWindow *openShown()
{
    GraphWindow *g = stats();
    g->show();
    if (!QTest::qWaitForWindowExposed(g))
        qWarning("Stats window not exposed");
    return g;
}

// Closing the window is followed by deferred deletion; running those events here destroys it, so
// the next stats() call builds a new window with design defaults.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A real pointer move, delivered through the window system to whatever
// widget lies under the point.
void pointAt(GraphWindow *g, int canvas, int x, int y = 60)
{
    // QTest::mouseMove on a QWindow takes window coordinates, so the canvas point is mapped up to
    // the Stats window first. The default y of 60 is mid-height of the 120-pixel canvas, and
    // processing events lets the move reach the widget under it.
    const QPoint p = g->ui().GraphCanvas[canvas]->mapTo(g, QPoint(x, y));
    QTest::mouseMove(g->windowHandle(), p);
    QCoreApplication::processEvents();
}

void pointOutside(GraphWindow *g)
{
    // Point (3, 3) of the content lies left of every canvas, which all start at x 43, so this move
    // leaves the graphs.
    QTest::mouseMove(g->windowHandle(), g->centralWidget()->mapTo(g, QPoint(3, 3)));
    QCoreApplication::processEvents();
}

// The read-out is these five widgets. readoutShown and readoutHidden each demand that all five
// agree, so a half-shown read-out fails both checks.
QList<QWidget *> readoutControls(GraphWindow *g)
{
    return {g->ui().StaticText1, g->ui().Canvas1, g->ui().Oval1, g->ui().Line5, g->ui().Staticnumber};
}

bool readoutShown(GraphWindow *g)
{
    for (QWidget *w : readoutControls(g))
        if (!w->isVisible())
            return false;
    return true;
}

bool readoutHidden(GraphWindow *g)
{
    for (QWidget *w : readoutControls(g))
        if (w->isVisible())
            return false;
    return true;
}

// The window's controls in creation order.
QStringList designOrder()
{
    // The names must match objectName exactly, indices in brackets included, since creationOrder
    // compares them one by one.
    return QStringLiteral(
               "RoundRectangle1 GraphCanvas[0] ResetButton GraphCanvas[1] GraphCanvas[2] "
               "GraphCanvas[3] CheckTicks StaticGridSize[0] StaticGridSize[1] StaticGridSize[2] "
               "StaticGridSize[3] RadioGridSize[0] RadioGridSize[1] RadioGridSize[2] "
               "RadioGridSize[3] RadioGridSize[4] StaticGridSize[4] Line1 Line2 Line3 "
               "StaticGridSize[5] CheckColor StaticGridSize[6] CheckStraight StaticGridSize[7] "
               "CheckShadow StaticGridSize[8] Canvas1 StaticText1 CheckMouse StaticGridSize[9] "
               "GroupBox5 GroupBox7 StaticGridSize[10] Line4 Staticnumber Line5 Oval1 AutoButton1 "
               "GroupBox1 GroupBox2 GroupBox3 GroupBox4")
        .split(QLatin1Char(' '));
}

// The expected picture: the painter run on the model's current history, on a white image the
// canvas's size, with no window involved.
QImage painted(const GraphOptions &options, int index)
{
    QImage image(630, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    GraphCanvas_Paint(p, hist(), options, index);
    return image;
}

// The canvas as the window shows it, compared inside its rounded border.
bool canvasShows(GraphWindow *g, int index, const QImage &expected)
{
    // grab() renders the widget as it appears on screen. Converting to RGB32 makes its pixels
    // comparable with painted(). Only the area inside a 4-pixel border is compared, where the
    // canvas's rounded border lies over the painting.
    const QImage shown =
        g->ui().GraphCanvas[index]->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 4; y < 116; ++y)
        for (int x = 4; x < 626; ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return false;
    return true;
}

// The twelve controls that carry help tags as soon as a window opens with Mouse Tips on; the
// picture button is not among them.
const QStringList StatsTipped{
    QStringLiteral("GroupBox5"),         QStringLiteral("CheckTicks"),
    QStringLiteral("StaticGridSize[5]"), QStringLiteral("CheckColor"),
    QStringLiteral("StaticGridSize[6]"), QStringLiteral("CheckShadow"),
    QStringLiteral("StaticGridSize[8]"), QStringLiteral("CheckStraight"),
    QStringLiteral("StaticGridSize[7]"), QStringLiteral("CheckMouse"),
    QStringLiteral("StaticGridSize[9]"), QStringLiteral("ResetButton")};

// Every descendant widget with a non-empty tooltip counts, so a tag on any control, listed or not,
// changes the total.
int tagged(GraphWindow *g)
{
    int n = 0;
    for (QWidget *w : g->findChildren<QWidget *>())
        n += w->toolTip().isEmpty() ? 0 : 1;
    return n;
}

} // namespace

class TestGraphWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void controlsInDesignPlaces_data();
    void controlsInDesignPlaces();
    void creationOrder();
    void designDefaults();
    void openingTwiceGivesOneWindow();
    void closing_data();
    void closing();
    void helpTagsAtOpen_data();
    void helpTagsAtOpen();
    void mouseTipsSwitchWhileOpen();
    void menuText_data();
    void menuText();
    void menuTextStaysWhenTheMainWindowSwitches_data();
    void menuTextStaysWhenTheMainWindowSwitches();
    void optionsRedrawTheGraphs_data();
    void optionsRedrawTheGraphs();
    void readoutPercentAtFirstPosition();
    void readoutBeyondTenMinutesPulledIn();
    void readoutFirstMoveOnGraphZero();
    void readoutLeavingHides();
    void readoutCheckMouseOffFreezes();
    void readoutNoTimeKeeps();
    void readoutPastLastEntryHides();
};

// The main window is created once for the whole run; every test reaches it through
// Window1::existing(). If creation fails, no test runs.
void TestGraphWindow::initTestCase()
{
    Window1::Services services;
    services.player = std::make_unique<RecordingNotePlayer>();
    QVERIFY(Window1::create(std::move(services)));
}

void TestGraphWindow::init()
{
    // Each test starts with Mouse Tips off, so windows open untagged, and with an empty history.
    mainWindow()->ui().BoxMouse->setChecked(false);
    shown().setHistory(ScoreHistory{});
}

void TestGraphWindow::cleanup()
{
    // Any window still open is closed, and its deletion flushed, so no Stats window carries
    // options or read-out state into the next test.
    if (GraphWindow *g = GraphWindow::existing())
        g->close();
    flushDeletes();
    QVERIFY(!GraphWindow::existing());
}

void TestGraphWindow::controlsInDesignPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Canvases are 120 pixels tall and start 136 pixels apart, leaving a 16-pixel gap. GroupBox N
    // frames exactly the rectangle of canvas N - 1.
    const int canvasTop[4] = {14, 150, 286, 422};
    for (int i = 0; i < 4; ++i) {
        QTest::addRow("GraphCanvas[%d]", i) << QStringLiteral("GraphCanvas[%1]").arg(i)
                                           << QRect(43, canvasTop[i], 630, 120);
        QTest::addRow("GroupBox%d", i + 1) << QStringLiteral("GroupBox%1").arg(i + 1)
                                          << QRect(43, canvasTop[i], 630, 120);
    }
    // The five grid radio buttons sit 32 pixels apart on one row at y 566.
    const int radioLeft[5] = {88, 120, 152, 184, 216};
    for (int i = 0; i < 5; ++i)
        QTest::addRow("RadioGridSize[%d]", i) << QStringLiteral("RadioGridSize[%1]").arg(i)
                                             << QRect(radioLeft[i], 566, 20, 20);
    QTest::newRow("RoundRectangle1") << "RoundRectangle1" << QRect(42, 557, 634, 52);
    QTest::newRow("ResetButton") << "ResetButton" << QRect(589, 573, 76, 20);
    QTest::newRow("CheckTicks") << "CheckTicks" << QRect(269, 566, 20, 20);
    QTest::newRow("CheckColor") << "CheckColor" << QRect(325, 566, 20, 20);
    QTest::newRow("CheckStraight") << "CheckStraight" << QRect(437, 566, 20, 20);
    QTest::newRow("CheckShadow") << "CheckShadow" << QRect(381, 566, 20, 20);
    QTest::newRow("CheckMouse") << "CheckMouse" << QRect(493, 566, 20, 20);
    QTest::newRow("Canvas1") << "Canvas1" << QRect(6, 542, 100, 17);
    QTest::newRow("StaticText1") << "StaticText1" << QRect(6, 559, 100, 20);
    QTest::newRow("Staticnumber") << "Staticnumber" << QRect(10, 577, 17, 10);
    QTest::newRow("Line5") << "Line5" << QRect(254, 20, 1, 101);
    QTest::newRow("Oval1") << "Oval1" << QRect(24, 579, 7, 7);
    QTest::newRow("AutoButton1") << "AutoButton1" << QRect(543, 567, 32, 32);
    QTest::newRow("GroupBox5") << "GroupBox5" << QRect(49, 563, 194, 41);
    QTest::newRow("GroupBox7") << "GroupBox7" << QRect(42, 557, 634, 52);
    QTest::newRow("Line1") << "Line1" << QRect(112, 568, 1, 31);
    QTest::newRow("Line4") << "Line4" << QRect(208, 568, 1, 31);
    // Labels keep their place; a caption the default font makes wider than
    // the design's box widens it to the right.
    QTest::newRow("StaticGridSize[0]") << "StaticGridSize[0]" << QRect(88, 584, 17, 20);
    QTest::newRow("StaticGridSize[3]") << "StaticGridSize[3]" << QRect(58, 555, 35, 47);
    QTest::newRow("StaticGridSize[9]") << "StaticGridSize[9]" << QRect(480, 584, 49, 20);
    QTest::newRow("StaticGridSize[10]") << "StaticGridSize[10]" << QRect(216, 584, 17, 20);
}

void TestGraphWindow::controlsInDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    GraphWindow *g = stats();
    auto *w = g->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->parentWidget(), g->centralWidget());
    // Labels are checked by position and height only, because their width depends on the font (see
    // the note above the label rows).
    if (name.startsWith(QLatin1String("StaticGridSize"))) {
        QCOMPARE(w->pos(), rect.topLeft());
        QCOMPARE(w->height(), rect.height());
        QVERIFY(w->width() >= rect.width());
    } else {
        QCOMPARE(w->geometry(), rect);
    }
}

void TestGraphWindow::creationOrder()
{
    GraphWindow *g = stats();
    // Children stack in creation order: a later one lies above.
    QStringList order;
    // children() lists the content's children in creation order. Filtering to the design names
    // ignores any other children, such as those Qt adds itself.
    for (QObject *o : g->centralWidget()->children())
        if (qobject_cast<QWidget *>(o) && designOrder().contains(o->objectName()))
            order << o->objectName();
    QCOMPARE(order, designOrder());
}

void TestGraphWindow::designDefaults()
{
    GraphWindow *g = openShown();
    QCOMPARE(g->windowTitle(), QStringLiteral("Stats"));
    QVERIFY(!g->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(g->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(g->centralWidget()->size(), QSize(690, 620));
    QCOMPARE(g->centralWidget()->minimumSize(), QSize(681, 240));
    QVERIFY(mainWindow()->StatsOpen());
    // Before any pointer move, both remembered positions are -1.
    QCOMPARE(g->LastX(), -1);
    QCOMPARE(g->LastY(), -1);

    QVERIFY(g->ui().RadioGridSize[1]->isChecked());
    QVERIFY(!g->ui().CheckTicks->isChecked());
    QVERIFY(g->ui().CheckColor->isChecked());
    QVERIFY(g->ui().CheckShadow->isChecked());
    QVERIFY(!g->ui().CheckStraight->isChecked());
    QVERIFY(g->ui().CheckMouse->isChecked());
    QVERIFY(readoutHidden(g));
    QVERIFY(g->ui().ResetButton->isDefault());
    QCOMPARE(g->ui().ResetButton->text(), QStringLiteral("Close"));

    // The five grid choices form one group of their own.
    QButtonGroup *group = g->ui().RadioGridSize[0]->group();
    QVERIFY(group);
    QVERIFY(group->exclusive());
    QCOMPARE(group->buttons().size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(group->id(g->ui().RadioGridSize[i]), i);

    // Labels, lines, frames and the read-out let the pointer through.
    for (QWidget *w : g->centralWidget()->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Passive widgets are recognised by type (labels, group boxes) or by name. Each must be
        // transparent to the mouse, so the canvases and buttons beneath receive the pointer.
        const bool passive = qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w) ||
                             name.startsWith(QLatin1String("Line")) || name == "Canvas1" ||
                             name == "Oval1" || name == "RoundRectangle1";
        if (passive)
            QVERIFY2(w->testAttribute(Qt::WA_TransparentForMouseEvents), qPrintable(name));
    }
    // Tracking delivers moves with no button held; the read-out depends on them.
    for (int i = 0; i < 4; ++i)
        QVERIFY(g->ui().GraphCanvas[i]->hasMouseTracking());
}

void TestGraphWindow::openingTwiceGivesOneWindow()
{
    // With no modifier the action opens the Stats window; calling it again leaves the same single
    // window.
    mainWindow()->PushStats_Action(Qt::NoModifier);
    GraphWindow *first = GraphWindow::existing();
    QVERIFY(first);
    mainWindow()->PushStats_Action(Qt::NoModifier);
    QCOMPARE(GraphWindow::existing(), first);
    QCOMPARE(GraphWindow::instance(mainWindow()->historyModel()), first);
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += qobject_cast<GraphWindow *>(w) ? 1 : 0;
    QCOMPARE(windows, 1);
    // The first key combination loads the demonstration history.
    mainWindow()->PushStats_Action(Qt::ControlModifier | Qt::ShiftModifier);
    // Control+Shift loads 130 entries, and Control+Alt then clears the history to none.
    QCOMPARE(mainWindow()->history().Counter1, 130);
    mainWindow()->PushStats_Action(Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(mainWindow()->history().Counter1, 0);
}

void TestGraphWindow::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close button") << "button";
    QTest::newRow("Return key") << "return";
    QTest::newRow("close control") << "window";
    QTest::newRow("Practice mode") << "practice";
}

void TestGraphWindow::closing()
{
    QFETCH(QString, how);
    // Test mode is set first, so that checking Practice later is a real change, and that change is
    // expected to close the window.
    if (how == QLatin1String("practice"))
        mainWindow()->ui().RadioTest->setChecked(true);
    GraphWindow *g = openShown();
    QVERIFY(mainWindow()->StatsOpen());
    // Options changed now are forgotten by the next window.
    g->ui().CheckTicks->setChecked(true);
    g->ui().CheckColor->setChecked(false);
    g->ui().CheckMouse->setChecked(false);
    g->ui().RadioGridSize[4]->setChecked(true);

    if (how == QLatin1String("button"))
        QTest::mouseClick(g->ui().ResetButton, Qt::LeftButton);
    else if (how == QLatin1String("return"))
        QTest::keyClick(g, Qt::Key_Return);
    else if (how == QLatin1String("window"))
        g->close();
    else
        mainWindow()->ui().RadioPractice->setChecked(true);
    // Whichever of the four ways is used, the window counts as closed at once, before deferred
    // deletion runs.
    QVERIFY(!mainWindow()->StatsOpen());
    QVERIFY(!GraphWindow::existing());
    flushDeletes();

    // The reopened window shows design defaults, not the options set above, so options do not
    // outlive a window.
    GraphWindow *again = openShown();
    QVERIFY(mainWindow()->StatsOpen());
    QVERIFY(again->ui().RadioGridSize[1]->isChecked());
    QVERIFY(!again->ui().CheckTicks->isChecked());
    QVERIFY(again->ui().CheckColor->isChecked());
    QVERIFY(again->ui().CheckMouse->isChecked());
    QVERIFY(readoutHidden(again));
}

void TestGraphWindow::helpTagsAtOpen_data()
{
    QTest::addColumn<bool>("tips");
    QTest::newRow("Mouse Tips on") << true;
    QTest::newRow("Mouse Tips off") << false;
}

void TestGraphWindow::helpTagsAtOpen()
{
    QFETCH(bool, tips);
    mainWindow()->ui().BoxMouse->setChecked(tips);
    // Tags are set while the window is built, from the main window's Mouse Tips box, so no show()
    // is needed before counting.
    GraphWindow *g = stats();
    // Opening sets twelve tags, all but the picture's.
    QCOMPARE(tagged(g), tips ? 12 : 0);
    if (tips) {
        for (const QString &name : StatsTipped)
            QVERIFY2(!g->findChild<QWidget *>(name)->toolTip().isEmpty(), qPrintable(name));
        QCOMPARE(g->ui().GroupBox5->toolTip(),
                 QStringLiteral("Sets the spacing (units) of grid lines. "));
        QCOMPARE(g->ui().CheckShadow->toolTip(),
                 QStringLiteral("Draws a \"drop shadow\" behind the graph line."));
        QCOMPARE(g->ui().StaticGridSize[9]->toolTip(),
                 QStringLiteral("When selected, moving the mouse over a graph entry will display "
                                "its exact value"));
        QCOMPARE(g->ui().ResetButton->toolTip(), QStringLiteral("Closes this Stats Window"));
        QVERIFY(g->ui().AutoButton1->toolTip().isEmpty());

        // The pointer passes through labels; their tags still show.
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g));
        QWidget *content = g->centralWidget();
        // This point lies on the label under CheckTicks. childAt returns null because the label
        // lets the pointer through, yet a tooltip event sent to the content still shows
        // CheckTicks' tag.
        const QPoint onLabel(265, 598);
        QCOMPARE(content->childAt(onLabel), nullptr);
        QHelpEvent help(QEvent::ToolTip, onLabel, content->mapToGlobal(onLabel));
        QApplication::sendEvent(content, &help);
        QCOMPARE(QToolTip::text(), g->ui().CheckTicks->toolTip());
        QToolTip::hideText();
    }
}

void TestGraphWindow::mouseTipsSwitchWhileOpen()
{
    GraphWindow *g = openShown();
    QCOMPARE(tagged(g), 0);
    // The main window's switch gives all thirteen, the picture's too ...
    mainWindow()->ui().BoxMouse->setChecked(true);
    // Thirteen is the twelve opening tags plus the picture button's tag.
    QCOMPARE(tagged(g), 13);
    QCOMPARE(g->ui().AutoButton1->toolTip(), QStringLiteral("Displays Z.A.R.N. instructions."));
    // ... and this window's menu command flips the same switch.
    g->MouseTipsMenu_Action();
    QVERIFY(!mainWindow()->ui().BoxMouse->isChecked());
    QCOMPARE(tagged(g), 0);
    g->MouseTipsMenu_Action();
    QVERIFY(mainWindow()->ui().BoxMouse->isChecked());
    QCOMPARE(tagged(g), 13);
}

void TestGraphWindow::menuText_data()
{
    QTest::addColumn<bool>("tips");
    QTest::addColumn<QString>("text");
    QTest::newRow("tips on") << true << "Turn Mouse Tips OFF";
    QTest::newRow("tips off") << false << "Turn Mouse Tips ON";
}

void TestGraphWindow::menuText()
{
    QFETCH(bool, tips);
    QFETCH(QString, text);
    GraphWindow *g = openShown();
    mainWindow()->ui().BoxMouse->setChecked(tips);
    // The window's menu updates the item as it opens.
    auto *menu = g->menuBar()->findChild<QMenu *>();
    QVERIFY(menu);
    // Emitting aboutToShow directly runs the window's update of the shared menu item, without
    // popping up the menu.
    Q_EMIT menu->aboutToShow();
    QCOMPARE(Menu::instance().mouseTipsText(), text);
}

void TestGraphWindow::menuTextStaysWhenTheMainWindowSwitches_data()
{
    QTest::addColumn<bool>("tips");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    for (const char *how : {"box", "main menu"}) {
        QTest::addRow("tips off, switched on by the main window's %s", how)
            << false << QString::fromLatin1(how) << "Turn Mouse Tips ON";
        QTest::addRow("tips on, switched off by the main window's %s", how)
            << true << QString::fromLatin1(how) << "Turn Mouse Tips OFF";
    }
}

void TestGraphWindow::menuTextStaysWhenTheMainWindowSwitches()
{
    // Only the Stats window writes the item's text; switching the tips
    // elsewhere, and opening the main window's menu, leave it as it was.
    QFETCH(bool, tips);
    QFETCH(QString, how);
    QFETCH(QString, text);
    GraphWindow *g = openShown();
    mainWindow()->ui().BoxMouse->setChecked(tips);
    // The text is first set from the Stats window's menu. Switching through the box or the main
    // menu, and then opening the main menu, must leave it unchanged.
    Q_EMIT g->menuBar()->findChild<QMenu *>()->aboutToShow();
    QCOMPARE(Menu::instance().mouseTipsText(), text);
    if (how == u"box")
        mainWindow()->ui().BoxMouse->click();
    else
        Menu::item(mainWindow(), "MouseTipsMenu")->trigger();
    // Both ways of switching really do toggle the box; only the item's text is expected to stay as
    // it was.
    QCOMPARE(mainWindow()->ui().BoxMouse->isChecked(), !tips);
    Q_EMIT mainWindow()->menuBar()->findChild<QMenu *>()->aboutToShow();
    QCOMPARE(Menu::instance().mouseTipsText(), text);
    QCOMPARE(Menu::item(mainWindow(), "MouseTipsMenu")->text(), text);
    QCOMPARE(Menu::item(g, "MouseTipsMenu")->text(), text);
}

void TestGraphWindow::optionsRedrawTheGraphs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("checked");
    QTest::newRow("grid 10") << "RadioGridSize[0]" << true;
    QTest::newRow("grid 33.3") << "RadioGridSize[2]" << true;
    QTest::newRow("grid 50") << "RadioGridSize[3]" << true;
    QTest::newRow("grid off") << "RadioGridSize[4]" << true;
    QTest::newRow("ticks") << "CheckTicks" << true;
    QTest::newRow("colour off") << "CheckColor" << false;
    QTest::newRow("shadow off") << "CheckShadow" << false;
    QTest::newRow("straight") << "CheckStraight" << true;
}

void TestGraphWindow::optionsRedrawTheGraphs()
{
    QFETCH(QString, control);
    QFETCH(bool, checked);
    GraphWindow *g = openShown();
    // The history is filled after the window is open. The canvases must still match paintings of
    // the new history, so the window redraws when the model changes.
    shown().FillGraph();
    const GraphOptions design;
    for (int i = 0; i < 4; ++i)
        QVERIFY(canvasShows(g, i, painted(design, i)));

    auto *button = g->findChild<QAbstractButton *>(control);
    QVERIFY(button);
    button->setChecked(checked);
    // The options are read back from the window after the control changes, and every canvas must
    // match a painting made with them.
    const GraphOptions now = g->options();
    for (int i = 0; i < 4; ++i) {
        const QImage expected = painted(now, i);
        QVERIFY2(canvasShows(g, i, expected), qPrintable(QStringLiteral("graph %1").arg(i)));
        // Every option changes what at least one graph shows.
        if (i == 0)
            QVERIFY(expected != painted(design, 0) || expected != painted(design, 1));
    }
}

void TestGraphWindow::readoutPercentAtFirstPosition()
{
    // One entry with an average of 50. Graph 2 reads AverageScores, which is why the read-out
    // below shows "50%".
    editHistory([](ScoreHistory &h) {
        h.AverageScores[0] = 50;
        h.Counter1 = 1;
    });
    GraphWindow *g = openShown();
    pointAt(g, 2, 25);
    QVERIFY(readoutShown(g));
    // Canvas 2 starts at (43, 286). Position 0's bar is at canvas x 29 and 30, and a score of 50
    // puts its top at row 109 - 50 = 59. So the dot centres on window point (73, 345), and its
    // 7-by-7 oval starts at (70, 342). The line runs down to row 396, the canvas baseline at 286 +
    // 110.
    QCOMPARE(g->ui().Oval1->pos(), QPoint(70, 342));
    QCOMPARE(g->ui().Line5->geometry(), QRect(73, 342, 1, 55)); // rows 342 to 396
    QCOMPARE(g->ui().Canvas1->geometry(), QRect(73, 322, 33, 17));
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("50%"));
    QCOMPARE(g->ui().StaticText1->pos(), QPoint(76, 321));
    QCOMPARE(g->ui().Staticnumber->text(), QStringLiteral("1"));
    QCOMPARE(g->ui().Staticnumber->pos(), QPoint(68, 397));
    QCOMPARE(g->LastX(), 0);
    QCOMPARE(g->LastY(), 2);
    // Anywhere in the 20-pixel column and at any height: the same entry.
    pointAt(g, 2, 39, 5);
    QCOMPARE(g->ui().Canvas1->geometry(), QRect(73, 322, 33, 17));
}

void TestGraphWindow::readoutBeyondTenMinutesPulledIn()
{
    GraphWindow *g = openShown();
    shown().FillGraph();
    // The demonstration history with its count cut to 127: pointing at x 615 of graph 1 picks
    // position 29, whose value lies below the graph's range.
    editHistory([](ScoreHistory &h) { h.Counter1 = 127; }); // position 29 of graph 1 is entry 126: -240
    pointAt(g, 1, 615);
    QVERIFY(readoutShown(g));
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("(14 min.)"));
    // The wider box for "(14 min.)" starts at 618, left of the line at x 653 (43 + 609 + 1), since
    // 653 + 69 would pass the 690-pixel content width.
    QCOMPARE(g->ui().Canvas1->geometry(), QRect(618, 228, 69, 17));
    QCOMPARE(g->ui().StaticText1->pos(), QPoint(621, 227));
    QCOMPARE(g->ui().Oval1->pos(), QPoint(650, 256));
    // The dot is pulled in just above graph 1's baseline at 150 + 110 = 260, so the line is only 5
    // rows tall.
    QCOMPARE(g->ui().Line5->geometry(), QRect(653, 256, 1, 5));
    QCOMPARE(g->ui().Staticnumber->text(), QStringLiteral("127"));
    QCOMPARE(g->ui().Staticnumber->pos(), QPoint(648, 261));
}

void TestGraphWindow::readoutFirstMoveOnGraphZero()
{
    editHistory([](ScoreHistory &h) {
        h.Scores[0] = 75;
        h.Counter1 = 1;
    });
    GraphWindow *g = openShown();
    // Position 0 of graph 0 shows at the very first move.
    pointAt(g, 0, 21);
    QVERIFY(readoutShown(g));
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("75%"));
    // Canvas 0 starts at y 14, and a score of 75 puts the dot's centre at 14 + 109 - 75 = 48. The
    // oval's top is then 45, and the text box sits 20 rows above it, at 25.
    QCOMPARE(g->ui().Canvas1->pos(), QPoint(73, 25));
}

void TestGraphWindow::readoutLeavingHides()
{
    GraphWindow *g = openShown();
    shown().FillGraph();
    pointAt(g, 0, 25);
    QVERIFY(readoutShown(g));
    pointOutside(g);
    QVERIFY(readoutHidden(g));
    // Leaving resets only LastX; LastY keeps the graph last pointed at.
    QCOMPARE(g->LastX(), -1);
    QCOMPARE(g->LastY(), 0);
    // Back on the same position of the same graph: shown again.
    pointAt(g, 0, 25);
    QVERIFY(readoutShown(g));
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("100%"));
    // Straight onto another graph: that graph's entry.
    pointAt(g, 3, 25);
    QVERIFY(readoutShown(g));
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("(14 min.)"));
    QCOMPARE(g->LastY(), 3);
}

void TestGraphWindow::readoutCheckMouseOffFreezes()
{
    GraphWindow *g = openShown();
    shown().FillGraph();
    pointAt(g, 2, 25);
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("100%"));
    const QRect box = g->ui().Canvas1->geometry();
    // With CheckMouse off, the read-out keeps the value and box it had; moving to position 2
    // changes neither, and LastX stays 0.
    QTest::mouseClick(g->ui().CheckMouse, Qt::LeftButton);
    QVERIFY(!g->ui().CheckMouse->isChecked());
    pointAt(g, 2, 65); // position 2: 66.67 %
    QVERIFY(readoutShown(g));
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("100%"));
    QCOMPARE(g->ui().Canvas1->geometry(), box);
    QCOMPARE(g->LastX(), 0);
    // Leaving still hides it.
    pointOutside(g);
    QVERIFY(readoutHidden(g));
    // After leaving with CheckMouse off, coming back does not show the read-out again.
    pointAt(g, 2, 65);
    QVERIFY(readoutHidden(g));
    // Switched on again, the next move shows the entry under the pointer.
    g->ui().CheckMouse->setChecked(true);
    pointAt(g, 2, 66);
    QVERIFY(readoutShown(g));
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("67%"));
}

void TestGraphWindow::readoutNoTimeKeeps()
{
    GraphWindow *g = openShown();
    shown().FillGraph();
    pointAt(g, 1, 45); // entry 101: 300 -> 5 min.
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("5 min."));
    const QRect box = g->ui().Canvas1->geometry();
    // An entry without a time keeps the previous text and box, while the entry number and LastX
    // move on to the new position.
    pointAt(g, 1, 65); // entry 102: no time
    QVERIFY(readoutShown(g));
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("5 min."));
    QCOMPARE(g->ui().Canvas1->geometry(), box);
    QCOMPARE(g->ui().Staticnumber->text(), QStringLiteral("102"));
    QCOMPARE(g->LastX(), 2);
    pointAt(g, 1, 85); // entry 103: 360 -> 4 min.
    QCOMPARE(g->ui().StaticText1->text(), QStringLiteral("4 min."));
    QCOMPARE(g->ui().Staticnumber->text(), QStringLiteral("104"));
}

void TestGraphWindow::readoutPastLastEntryHides()
{
    // Three entries fill positions 0 to 2; any column from position 3 on has no entry.
    editHistory([](ScoreHistory &h) {
        for (int i = 0; i < 3; ++i)
            h.Scores[i] = 40;
        h.Counter1 = 3;
    });
    GraphWindow *g = openShown();
    pointAt(g, 0, 65);
    QVERIFY(readoutShown(g));
    pointAt(g, 0, 75); // position 2 still
    QVERIFY(readoutShown(g));
    pointAt(g, 0, 85); // position 3: nothing there
    QVERIFY(readoutHidden(g));
    pointAt(g, 0, 90);
    QVERIFY(readoutHidden(g));
    // LastX records position 3 even though nothing is shown there.
    QCOMPARE(g->LastX(), 3);
}

// QTEST_MAIN builds the application object the windows need. The included moc file is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGraphWindow)
#include "test_graphwindow.moc"
