// Windows on screens smaller than their design: the factor each is drawn at,
// where it goes, and a window drawn smaller through its host working as the
// window itself does (pointer, keys, pictures, closing, modality, resizing).
// The screens are the offscreen platform's: a 1920x1080 primary screen, and
// to its right a 1280x720 one, a 360x240 one and a 388x430 one.
#include "app/Menu.h"
#include "app/Picture.h"
#include "app/Pictures.h"
#include "app/ScaledWindowHost.h"
#include "app/ScreenFit.h"
#include "app/ScreenFitter.h"
#include "app/StartupScreen.h"
#include "controls/PictureCanvas.h"
#include "info/AlertWindow.h"
#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"
#include "stats/GraphWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// Puts a window that is not yet shown onto the named screen, near its
// top-left corner, as a window the program placed there.
void placeOn(QWidget *window, const QString &screen)
{
    window->move(screenNamed(screen)->geometry().topLeft() + QPoint(10, 10));
}

// Whether the window, its frame included, lies inside the named screen's
// available area.
bool wholeOn(const QString &screen, const QWidget *window)
{
    return screenNamed(screen)->availableGeometry().contains(window->frameGeometry());
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Counts the WindowBlocked events a widget receives.
class BlockedCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::WindowBlocked;
        return false;
    }
};

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

    Window1 *w = nullptr;
    RecordingNotePlayer *player = nullptr;

    // The main window, shown on the named screen (the primary one if none).
    void openMain(const QString &screen = {})
    {
        Window1::Services services;
        auto recorder = std::make_unique<RecordingNotePlayer>();
        player = recorder.get();
        services.player = std::move(recorder);
        services.random = [] { return 0.37; };
        services.clockSeconds = [] { return 1000.0; };
        w = Window1::create(std::move(services));
        if (!screen.isEmpty())
            placeOn(w, screen);
        w->show();
    }

    // The main window on the 1280x720 screen, through its host.
    ScaledWindowHost *openMainSmaller()
    {
        openMain(QStringLiteral("Small"));
        ScaledWindowHost *host = ScaledWindowHost::of(w);
        if (host && !QTest::qWaitForWindowExposed(host))
            qWarning("host not exposed");
        return host;
    }

    // The instructions, placed on the 1280x720 screen, through their host.
    ScaledWindowHost *openInstructionsSmaller()
    {
        InfoWindow *info = InfoWindow::instance();
        placeOn(info, QStringLiteral("Small"));
        info->show();
        ScaledWindowHost *host = ScaledWindowHost::of(info);
        if (host && !QTest::qWaitForWindowExposed(host))
            qWarning("host not exposed");
        return host;
    }

    void click(ScaledWindowHost *host, QWidget *control, QPoint at)
    {
        QTest::mouseClick(host->viewport(), Qt::LeftButton, {},
                          host->fromHosted(control->mapTo(host->hosted(), at)));
    }

private Q_SLOTS:
    void initTestCase() { ScreenFitter::install(); }

    void cleanup()
    {
        delete w;
        w = nullptr;
        player = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && !qobject_cast<ScaledWindowHost *>(top))
                top->close();
        flushDeletes();
    }

    void factor_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("expected");
        const QSize main(753, 699); // the main window and its menu bar
        QTest::newRow("full HD with a panel") << main << true << QRect(0, 0, 1920, 1080)
                                              << QRect(0, 27, 1920, 1053) << 1.0;
        QTest::newRow("1366x768, its panel reported")
            << main << true << QRect(0, 0, 1366, 768) << QRect(0, 32, 1366, 736) << 0.99;
        QTest::newRow("1366x768, no panel reported")
            << main << true << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 768) << 0.99;
        QTest::newRow("1280x720") << main << true << QRect(0, 0, 1280, 720)
                                  << QRect(0, 0, 1280, 720) << 0.92;
        QTest::newRow("1280x720 beside the primary screen")
            << main << true << QRect(1920, 0, 1280, 720) << QRect(1920, 0, 1280, 720) << 0.92;
        QTest::newRow("frameless splash on 1280x720")
            << QSize(736, 534) << false << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720)
            << 1.0;
        QTest::newRow("narrow and tall screen")
            << main << true << QRect(0, 0, 640, 1024) << QRect(0, 24, 640, 1000) << 0.83;
        QTest::newRow("exactly fits") << QSize(753, 648) << true << QRect(0, 0, 1280, 720)
                                      << QRect(0, 0, 1280, 720) << 1.0;
        QTest::newRow("one pixel too high") << QSize(753, 649) << true << QRect(0, 0, 1280, 720)
                                            << QRect(0, 0, 1280, 720) << 0.99;
        QTest::newRow("tiny screen stops at half")
            << main << true << QRect(0, 0, 320, 240) << QRect(0, 0, 320, 240) << 0.5;
    }

    void factor()
    {
        QFETCH(QSize, window);
        QFETCH(bool, framed);
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(double, expected);
        const double f = screenfit::factor(window, framed, screen, available);
        QCOMPARE(f, expected);
        if (f > screenfit::MinimumFactor) {
            // Drawn at the factor, the window and its frame fit what is left.
            const QSize shown = screenfit::scaled(window, f);
            const int panel = available == screen ? screenfit::UnreportedPanelHeight : 0;
            const QSize frame = framed ? QSize(screenfit::FrameWidth, screenfit::FrameHeight)
                                       : QSize();
            QVERIFY(shown.width() + frame.width() <= available.width());
            QVERIFY(shown.height() + frame.height() + panel <= available.height());
        }
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        const QRect hd(0, 0, 1920, 1080);
        QTest::newRow("keeps its centre") << QRect(600, 200, 700, 600) << QSize(350, 300) << true
                                          << hd << QPoint(775, 350);
        QTest::newRow("centred on a small screen, frame kept on it")
            << QRect(272, 10, 736, 701) << QSize(678, 645) << true << QRect(0, 0, 1280, 720)
            << QPoint(301, 35);
        QTest::newRow("frameless needs no room for a frame")
            << QRect(272, 10, 736, 701) << QSize(678, 645) << false << QRect(0, 0, 1280, 720)
            << QPoint(301, 38);
        QTest::newRow("below the panel") << QRect(100, -200, 700, 600) << QSize(350, 300) << true
                                         << QRect(0, 32, 1280, 688) << QPoint(275, 32);
        QTest::newRow("larger than the area keeps its corner on it")
            << QRect(1920, 0, 3000, 3000) << QSize(1500, 1500) << true
            << QRect(1920, 0, 1280, 720) << QPoint(1920, 0);
        QTest::newRow("on the second screen") << QRect(2200, 100, 753, 699) << QSize(693, 644)
                                              << true << QRect(1920, 0, 1280, 720)
                                              << QPoint(2230, 36);
    }

    void placement()
    {
        QFETCH(QRect, designed);
        QFETCH(QSize, shown);
        QFETCH(bool, framed);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(screenfit::centredPlacement(designed, shown, framed, available), expected);
    }

    void splashOnANarrowScreenIsWholeAndHandsOver()
    {
        // The splash (736 x 534, frameless) on the 388x430 screen: drawn
        // smaller, painted at once, and a click on it hands over as ever.
        Window1::setServicesFactory([] {
            Window1::Services services;
            services.player = std::make_unique<RecordingNotePlayer>();
            return services;
        });
        QPointer<StartupScreen> splash = StartupScreen::instance();
        placeOn(splash, QStringLiteral("Narrow"));
        splash->show();
        QPointer<ScaledWindowHost> host = ScaledWindowHost::of(splash);
        QVERIFY(host);
        QVERIFY(host->windowFlags() & Qt::FramelessWindowHint);
        ScaledWindowHost::repaintNow(splash);
        QVERIFY(QTest::qWaitForWindowExposed(host));
        QVERIFY(wholeOn(QStringLiteral("Narrow"), host));
        QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, host->fromHosted(QPoint(368, 267)));
        w = Window1::existing();
        QVERIFY(w && w->isVisible());
        flushDeletes();
        QVERIFY(!splash);
        QVERIFY(!host);
        Window1::setServicesFactory({});
    }

    void windowThatFitsIsLeftAsDesigned()
    {
        openMain(); // the 1920x1080 screen
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!ScaledWindowHost::of(w));
        QCOMPARE(w->content()->size(), QSize(753, 680));
    }

    void windowOnASmallerScreenIsShownWhole()
    {
        // The main window opens on the 1280x720 screen, beside a larger
        // primary one: it is drawn smaller there, whole, on that screen.
        ScaledWindowHost *host = openMainSmaller();
        QVERIFY(host);
        QCOMPARE(host->hosted(), w);
        QCOMPARE(host->factor(), 0.92);
        QVERIFY(w->isVisible());
        QCOMPARE(w->content()->size(), QSize(753, 680)); // its own pixels unchanged
        QCOMPARE(host->size(), screenfit::scaled(w->size(), 0.92));
        QCOMPARE(host->screen(), screenNamed(QStringLiteral("Small")));
        QVERIFY(wholeOn(QStringLiteral("Small"), host));
        QCOMPARE(host->windowTitle(), QStringLiteral("ZARN"));
    }

    void hostFollowsTheWindow()
    {
        ScaledWindowHost *host = openMainSmaller();
        QVERIFY(host);
        // Test mode cuts the window to 538 high: the host follows, its
        // top-left corner staying where it was.
        const QPoint corner = host->pos();
        QTest::mouseClick(w->ui().RadioTest, Qt::LeftButton, {}, QPoint(5, 8));
        QVERIFY(w->ui().RadioTest->isChecked());
        QCOMPARE(w->content()->height(), 538);
        QCOMPARE(host->size(), screenfit::scaled(w->size(), 0.92));
        QCOMPARE(host->pos(), corner);
        w->setWindowTitle(QStringLiteral("renamed"));
        QCOMPARE(host->windowTitle(), QStringLiteral("renamed"));
        w->hide();
        QVERIFY(!host->isVisible());
        w->show();
        QVERIFY(host->isVisible());
        QCOMPARE(ScaledWindowHost::of(w), host); // decided once, kept
    }

    void clickAtScaledPointHitsItsControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("G4 line of a staff") << QStringLiteral("staff") << QPoint(20, 52);
        QTest::newRow("sharp selector") << QStringLiteral("sharp") << QPoint(40, 30);
        QTest::newRow("middle C on the keyboard") << QStringLiteral("keyboard")
                                                  << QPoint(4 + 4 * 109 + 7, 70);
        QTest::newRow("Show Notes box") << QStringLiteral("box") << QPoint(8, 10);
    }

    void clickAtScaledPointHitsItsControl()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, at);
        ScaledWindowHost *host = openMainSmaller();
        QVERIFY(host);
        player->clear();
        if (control == QLatin1String("staff")) {
            click(host, w->ui().Staff[1], at);
            QCOMPARE(w->ui().Staff[1]->writtenNote(), QStringLiteral("G4"));
        } else if (control == QLatin1String("sharp")) {
            click(host, w->ui().Staff[1], QPoint(20, 52));
            click(host, w->ui().Staff[1], at);
            QCOMPARE(w->ui().Staff[1]->indexi(), 68 - 56);
        } else if (control == QLatin1String("keyboard")) {
            const QPoint p = host->fromHosted(w->ui().Canvas2->mapTo(w, at));
            QTest::mousePress(host->viewport(), Qt::LeftButton, {}, p);
            QCOMPARE(player->notesStarted(), std::vector<int>{72});
            QTest::mouseRelease(host->viewport(), Qt::LeftButton, {}, p);
        } else {
            QVERIFY(!w->ui().BoxShow->isChecked());
            click(host, w->ui().BoxShow, at);
            QVERIFY(w->ui().BoxShow->isChecked());
        }
    }

    void keysReachTheWindowThroughItsHost()
    {
        ScaledWindowHost *host = openMainSmaller();
        QVERIFY(host);
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host));
        QVERIFY(!w->ui().ButtonStop->isEnabled());
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Space);
        QVERIFY(w->ui().ButtonStop->isEnabled()); // the row plays
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Space);
        QVERIFY(!w->ui().ButtonStop->isEnabled());
    }

    void menuKeyWorksThroughItsHost()
    {
        // Quit's key equivalent reaches the window drawn smaller.
        ScaledWindowHost *host = openMainSmaller();
        QVERIFY(host);
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host));
        const auto quit = Menu::quitHandler;
        bool quitting = false;
        Menu::quitHandler = [&] { quitting = true; };
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::processEvents();
        Menu::quitHandler = quit;
        QVERIFY(quitting);
    }

    void picturesAreDrawnForTheDevicePixels()
    {
        // The keyboard on screen is its rendering at 0.92 copied one to one
        // onto whole pixels: sharp, not the design's pixels shrunk.
        ScaledWindowHost *host = openMainSmaller();
        QVERIFY(host);
        const QImage shown =
            host->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPointF corner = QPointF(w->ui().Canvas2->mapTo(w, QPoint(0, 0))) * host->factor();
        const QPoint at(qRound(corner.x()), qRound(corner.y()));
        Picture *keys = Pics::Keyboard15();
        const QImage sharp = keys->composed(host->factor()).convertToFormat(QImage::Format_RGB32);
        const QImage shrunk = keys->composed()
                                  .scaled(sharp.size(), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        int differing = 0, differingShrunk = 0;
        for (int y = 0; y < sharp.height(); ++y)
            for (int x = 0; x < sharp.width(); ++x) {
                const int shownGray = qGray(shown.pixel(at.x() + x, at.y() + y));
                differing += std::abs(shownGray - qGray(sharp.pixel(x, y))) > 8;
                differingShrunk += std::abs(shownGray - qGray(shrunk.pixel(x, y))) > 8;
            }
        QVERIFY2(differing < sharp.width() * sharp.height() / 200,
                 qPrintable(QString::number(differing)));
        QVERIFY2(differingShrunk > 10 * differing + 100,
                 qPrintable(QString::number(differingShrunk)));
    }

    void closingTheHostClosesTheWindow()
    {
        QPointer<ScaledWindowHost> host = openInstructionsSmaller();
        QVERIFY(host);
        QPointer<QWidget> info = host->hosted();
        QVERIFY(wholeOn(QStringLiteral("Small"), host));
        // The frame's close button: the window closes (and, as designed, is
        // destroyed), and its host goes with it.
        QVERIFY(host->close());
        flushDeletes();
        QVERIFY(!info);
        QVERIFY(!host);
    }

    void windowClosingItselfTakesItsHost()
    {
        QPointer<ScaledWindowHost> host = openInstructionsSmaller();
        QVERIFY(host);
        QPointer<InfoWindow> info = InfoWindow::existing();
        // A click on a tab and on "Close", each at its place in the smaller window.
        QTabWidget *tabs = info->TabPanel1;
        const QRect soundTab = tabs->tabBar()->tabRect(3);
        QTest::mouseClick(host->viewport(), Qt::LeftButton, {},
                          host->fromHosted(tabs->tabBar()->mapTo(info, soundTab.center())));
        QCOMPARE(tabs->currentIndex(), 3);
        QTest::mouseClick(host->viewport(), Qt::LeftButton, {},
                          host->fromHosted(info->PushButton1->mapTo(info, QPoint(35, 10))));
        flushDeletes();
        QVERIFY(!info);
        QVERIFY(!host);
    }

    void modalWindowsHostBlocksTheOthers()
    {
        ScaledWindowHost *mainHost = openMainSmaller();
        QVERIFY(mainHost);
        BlockedCounter blocked;
        w->installEventFilter(&blocked);
        QPointer<AquaAboutBox> box = AquaAboutBox::instance();
        placeOn(box, QStringLiteral("Tiny"));
        box->show();
        QPointer<ScaledWindowHost> boxHost = ScaledWindowHost::of(box);
        QVERIFY(boxHost);
        QVERIFY(QTest::qWaitForWindowExposed(boxHost));
        QCOMPARE(boxHost->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), boxHost.data());
        QVERIFY(blocked.count >= 1); // the main window was told, and ends held notes
        // A click on the main window does nothing while the box is up.
        const auto row = w->ActualNotes();
        QTest::mouseClick(mainHost->viewport(), Qt::LeftButton, {},
                          mainHost->fromHosted(w->ui().ButtonNew->mapTo(w, QPoint(30, 10))));
        QCOMPARE(w->ActualNotes(), row);
        // A click on the box's background closes it, through its host.
        QTest::mouseClick(boxHost->viewport(), Qt::LeftButton, {},
                          boxHost->fromHosted(QPoint(10, 300)));
        flushDeletes();
        QVERIFY(!box);
        QVERIFY(!boxHost);
        QVERIFY(!QApplication::activeModalWidget());
        w->removeEventFilter(&blocked);
    }

    void alertOverASmallWindowIsModalAndAnswersReturn()
    {
        // The alert opens over the main window on the 388x430 screen (the
        // main window at half size), where it too is drawn smaller: modal,
        // and its default button pushed by Return as ever.
        openMain(QStringLiteral("Narrow"));
        ScaledWindowHost *mainHost = ScaledWindowHost::of(w);
        QVERIFY(mainHost);
        mainHost->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainHost));
        w->ui().ButtonNone->click(); // no interval: "New" refuses with the alert
        const auto row = w->ActualNotes();
        // The pointer is where the user pushes "New".
        QCursor::setPos(mainHost->geometry().center());
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            AlertWindow *alert = AlertWindow::existing();
            ScaledWindowHost *host = ScaledWindowHost::of(alert);
            if (!host) alert->close();
            QVERIFY(host);
            QVERIFY(host->isModal());
            QVERIFY(QTest::qWaitForWindowActive(host));
            QCOMPARE(QGuiApplication::screenAt(host->geometry().center()),
                     screenNamed(QStringLiteral("Narrow")));
            seen = true;
            QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
        });
        w->ui().ButtonNew->click(); // returns when the alert has closed
        QVERIFY(seen);
        QCOMPARE(w->ActualNotes(), row);
        flushDeletes();
        QVERIFY(!AlertWindow::existing());
    }

    void resizableWindowResizesWithItsHost()
    {
        openMain();
        QPointer<GraphWindow> stats = GraphWindow::instance(w->historyModel());
        placeOn(stats, QStringLiteral("Tiny"));
        stats->show();
        QPointer<ScaledWindowHost> host = ScaledWindowHost::of(stats);
        QVERIFY(host);
        QCOMPARE(host->factor(), screenfit::MinimumFactor);
        // The user makes the host larger: the window grows in its own pixels.
        host->resize(host->width() + 50, host->height() + 20);
        QCOMPARE(stats->size(), QSize(qRound(host->width() / 0.5), qRound(host->height() / 0.5)));
        // Made as small as it goes, the window keeps its least size (graphs
        // 681 wide and 240 high).
        host->resize(1, 1);
        const QSize graphs = stats->centralWidget()->size();
        QVERIFY2(graphs.width() >= 681 && graphs.height() >= 240,
                 qPrintable(QStringLiteral("%1x%2").arg(graphs.width()).arg(graphs.height())));
        QCOMPARE(host->size(), screenfit::scaled(stats->size(), 0.5));
        stats->close();
        flushDeletes();
        QVERIFY(!host);
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [
        {"name": "Large", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "Small", "x": 1920, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "Tiny", "x": 3200, "y": 0, "width": 360, "height": 240, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "Narrow", "x": 3560, "y": 0, "width": 388, "height": 430, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    QApplication app(argc, argv);
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_screenfit.moc"
