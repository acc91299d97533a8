// The shared Help menu: one definition on every window, each window answering
// its own set of commands, Quit everywhere.
#include "app/Menu.h"
#include "info/AlertWindow.h"
#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "info/License.h"
#include "quiz/Window1.h"
#include "stats/GraphWindow.h"
#include "support/RecordingNotePlayer.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Counts calls to the quit handler installed in initTestCase, so Quit can be tested without ending
// the process; init resets it before every test.
int s_quits = 0;

// Runs deferred deletions now, then other pending events, so windows closed in init are dealt with
// before the next test opens them again.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A window that only records which of its menu hooks ran.
class RecordingWindow : public QWidget, public MenuTarget
{
public:
    // The window is both the menu bar's widget and its target, so menu hooks are called on this
    // object.
    RecordingWindow() { Menu::instance().createMenuBar(this, this); }
    // Each call only counts, so a test can tell how often the menu asked for an update.
    void EnableMenuItems() override { ++enableCalls; }
    int enableCalls = 0;
};
} // namespace

// All tests share one main window made in initTestCase; each test opens the other windows it needs
// through open and compares a State taken before and after a command.
class MenuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Quit only counts, instead of ending the test process.
        Menu::quitHandler = [] { ++s_quits; };
        Window1::Services services;
        services.player = std::make_unique<RecordingNotePlayer>();
        // A fixed linear congruential generator: seed*1103515245+12345 modulo 2^32, its top 24
        // bits divided by 2^24, giving a value in [0, 1). From seed 7 the first value is
        // 13397077/16777216, about 0.80, the same in every run.
        services.random = [seed = 7u]() mutable {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) / double(1u << 24);
        };
        // The clock always reads 1000 seconds.
        services.clockSeconds = [] { return 1000.0; };
        m_main = Window1::create(std::move(services));
        m_main->show();
    }

    // Closes whichever of the four secondary windows exist, so every test starts from the main
    // window alone with no quits counted.
    void init()
    {
        for (QWidget *w : {static_cast<QWidget *>(AquaAboutBox::existing()),
                           static_cast<QWidget *>(License::existing()),
                           static_cast<QWidget *>(InfoWindow::existing()),
                           static_cast<QWidget *>(GraphWindow::existing())})
            if (w)
                w->close();
        // Pending deletions from those closes run before the test begins.
        flushDeletes();
        s_quits = 0;
    }

    // The four windows whose Help menu is checked here; GraphWindow appears only in the command
    // table.
    void itemsOnEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *w : {"Window1", "InfoWindow", "License", "AquaAboutBox"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }

    void itemsOnEveryWindow()
    {
        QFETCH(QString, window);
        QWidget *w = open(window);
        // The bar and the Help menu are found by object name; the menu's object name is FileMenu
        // though its title is Help.
        auto *bar = w->findChild<QMenuBar *>(QStringLiteral("Menu"));
        QVERIFY(bar);
        auto *help = bar->findChild<QMenu *>(QStringLiteral("FileMenu"));
        QVERIFY(help);
        QCOMPARE(help->title(), QStringLiteral("&Help"));
        QStringList names, texts;
        for (QAction *a : help->actions()) {
            names << a->objectName();
            texts << a->text();
            QVERIFY(a->isEnabled());
            QVERIFY(!a->isCheckable());
        }
        // Five items in this order on every window; the tips text comes from the shared Menu, so
        // it matches whatever was last set.
        QCOMPARE(names, (QStringList{"aboutZARN", "ZARNLic", "instructionsmenu", "MouseTipsMenu",
                                     "FileQuit"}));
        QCOMPARE(texts, (QStringList{"About ZARN Dozi", "License Agreement ", "Instructions",
                                     Menu::instance().mouseTipsText(), "Quit"}));
        // Quit also answers Ctrl+Q.
        QVERIFY(Menu::item(w, "FileQuit")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    }

    // Each window answers exactly its own commands; Quit works everywhere.
    void commandTable_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("effect");
        const QStringList commands{"aboutZARN", "ZARNLic", "instructionsmenu", "MouseTipsMenu",
                                   "FileQuit"};
        // One list per window, in the order of commands; none means nothing opens, tips stay as
        // they were and no quit is counted.
        const QMap<QString, QStringList> effects{
            {"Window1", {"about", "licence", "instructions", "tips", "quit"}},
            {"InfoWindow", {"about", "licence", "none", "none", "quit"}},
            {"License", {"about", "none", "none", "none", "quit"}},
            {"AquaAboutBox", {"none", "none", "none", "none", "quit"}},
            {"GraphWindow", {"about", "licence", "instructions", "tips", "quit"}},
        };
        // 5 windows times 5 commands make 25 rows, each named by window and command.
        for (auto it = effects.begin(); it != effects.end(); ++it)
            for (int i = 0; i < commands.size(); ++i)
                QTest::addRow("%s %s", qPrintable(it.key()), qPrintable(commands[i]))
                    << it.key() << commands[i] << it.value()[i];
    }

    void commandTable()
    {
        QFETCH(QString, window);
        QFETCH(QString, command);
        QFETCH(QString, effect);
        QWidget *w = open(window);
        // Every window's state is taken before the trigger so checkEffect can tell what the
        // command changed.
        const State before = state();
        QAction *item = Menu::item(w, command);
        QVERIFY(item);
        item->trigger();
        // Lets anything the command queued run before the after state is read.
        QCoreApplication::processEvents();
        const State after = state();
        checkEffect(window, effect, before, after);
    }

    // The alert is modal: its menu is driven while it is up.
    void alertAnswersOnlyQuit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("quits");
        // While the alert is up only Quit has an effect; the other four commands do nothing there.
        QTest::newRow("about") << "aboutZARN" << 0;
        QTest::newRow("licence") << "ZARNLic" << 0;
        QTest::newRow("instructions") << "instructionsmenu" << 0;
        QTest::newRow("tips") << "MouseTipsMenu" << 0;
        QTest::newRow("quit") << "FileQuit" << 1;
    }

    void alertAnswersOnlyQuit()
    {
        QFETCH(QString, command);
        QFETCH(int, quits);
        const State before = state();
        bool found = false;
        // The zero timer runs once the alert's event loop is running: it drives the alert's own
        // menu, then clicks PushButton1 to close it so showAlert can return.
        QTimer::singleShot(0, this, [&] {
            AlertWindow *alert = AlertWindow::existing();
            found = alert && Menu::item(alert, command);
            if (found)
                Menu::item(alert, command)->trigger();
            QCoreApplication::processEvents();
            if (alert)
                alert->PushButton1->click();
        });
        AlertWindow::showAlert();
        // found is set only by the timer, so this checks that events ran while the alert was up.
        QVERIFY(found);
        QCoreApplication::processEvents();
        const State after = state();
        QCOMPARE(s_quits, quits);
        // None of the alert's commands leaves a window open, and the tips setting is untouched.
        QVERIFY(!after.about && !after.licence && !after.instructions);
        QCOMPARE(after.tips, before.tips);
    }

    // The same four windows as itemsOnEveryWindow.
    void quitKeyEverywhere_data() { itemsOnEveryWindow_data(); }

    void quitKeyEverywhere()
    {
        QFETCH(QString, window);
        QWidget *w = open(window);
        w->activateWindow();
        // The key goes to the active window, so the test waits until it is active before pressing
        // Ctrl+Q.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // A single press counts one quit.
        QCOMPARE(s_quits, 1);
    }

    // F1 is the Instructions command's key: in each window it does what
    // the command does there, also while the menu is closed.
    void helpKeyIsTheInstructionsCommand_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("opensInstructions");
        // Only the main window opens the instructions; the others answer F1 as their Instructions
        // item does, with no effect.
        QTest::newRow("Window1") << "Window1" << true;
        QTest::newRow("InfoWindow") << "InfoWindow" << false;
        QTest::newRow("License") << "License" << false;
        QTest::newRow("AquaAboutBox") << "AquaAboutBox" << false;
    }

    void helpKeyIsTheInstructionsCommand()
    {
        QFETCH(QString, window);
        QFETCH(bool, opensInstructions);
        QWidget *w = open(window);
        // F1 is the item's own shortcut, not a separate key handler.
        QCOMPARE(Menu::item(w, "instructionsmenu")->shortcut(), QKeySequence(Qt::Key_F1));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const State before = state();
        QTest::keyClick(w, Qt::Key_F1);
        QCoreApplication::processEvents();
        const State after = state();
        checkEffect(window, opensInstructions ? "instructions" : "none", before, after);
        // Beyond checkEffect, the instructions window must exist and be visible.
        if (opensInstructions)
            QVERIFY(InfoWindow::existing() && InfoWindow::existing()->isVisible());
    }

    // The item toggles the main window's BoxMouse checkbox, so two triggers return it to where it
    // was.
    void mouseTipsTwiceRestores()
    {
        const bool was = m_main->ui().BoxMouse->isChecked();
        Menu::item(m_main, "MouseTipsMenu")->trigger();
        QCOMPARE(m_main->ui().BoxMouse->isChecked(), !was);
        Menu::item(m_main, "MouseTipsMenu")->trigger();
        QCOMPARE(m_main->ui().BoxMouse->isChecked(), was);
    }

    // A text set through the one definition shows in every window's menu,
    // also in windows opened later.
    void textChangeShowsEverywhere()
    {
        // The original text is kept and restored at the end so later tests see it again.
        const QString original = Menu::instance().mouseTipsText();
        // InfoWindow is made before the change and the licence window after it, so both an
        // existing window and a later one are checked.
        InfoWindow *info = InfoWindow::instance();
        Menu::instance().setMouseTipsText(QStringLiteral("Turn Mouse Tips OFF"));
        QCOMPARE(Menu::item(m_main, "MouseTipsMenu")->text(), QStringLiteral("Turn Mouse Tips OFF"));
        QCOMPARE(Menu::item(info, "MouseTipsMenu")->text(), QStringLiteral("Turn Mouse Tips OFF"));
        License *licence = License::instance();
        QCOMPARE(Menu::item(licence, "MouseTipsMenu")->text(),
                 QStringLiteral("Turn Mouse Tips OFF"));
        // Restoring through the same definition also reaches the licence window.
        Menu::instance().setMouseTipsText(original);
        QCOMPARE(Menu::item(licence, "MouseTipsMenu")->text(), original);
    }

    // The window whose menu is about to show may update the texts first.
    void enableMenuItemsBeforeShowing()
    {
        // A window that only counts EnableMenuItems calls.
        RecordingWindow w;
        w.show();
        auto *help = w.findChild<QMenu *>(QStringLiteral("FileMenu"));
        QVERIFY(help);
        // Showing the Help menu calls the target's EnableMenuItems exactly once before it appears.
        help->popup(QPoint(0, 0));
        QCOMPARE(w.enableCalls, 1);
        help->hide();
        // Each window has its own menu: showing this one leaves the main window's menu hidden.
        QCOMPARE(m_main->findChild<QMenu *>(QStringLiteral("FileMenu"))->isVisible(), false);
    }

private:
    // Whether the about, licence and instructions windows are visible, whether mouse tips are on,
    // and how many quits were counted.
    struct State
    {
        bool about, licence, instructions, tips;
        int quits;
    };

    State state() const
    {
        // A window that was never made counts as not shown.
        auto shown = [](QWidget *w) { return w && w->isVisible(); };
        return {shown(AquaAboutBox::existing()), shown(License::existing()),
                shown(InfoWindow::existing()), m_main->ui().BoxMouse->isChecked(), s_quits};
    }

    // Any name not listed opens the main window; the window is shown and raised so its shortcuts
    // and menu can reach it.
    QWidget *open(const QString &name)
    {
        QWidget *w = m_main;
        if (name == QLatin1String("InfoWindow"))
            w = InfoWindow::instance();
        else if (name == QLatin1String("License"))
            w = License::instance();
        else if (name == QLatin1String("AquaAboutBox"))
            w = AquaAboutBox::instance();
        else if (name == QLatin1String("GraphWindow"))
            w = GraphWindow::instance(m_main->historyModel());
        w->show();
        w->raise();
        return w;
    }

    // For each of the three secondary windows, the window that sent the command keeps the
    // visibility it had; any other one must be shown if the effect names it, and a window already
    // shown stays shown. Example: from InfoWindow, licence requires License visible while
    // InfoWindow stays as before.
    static void checkEffect(const QString &window, const QString &effect, const State &before,
                            const State &after)
    {
        // The window the command came from stays as it was.
        auto expect = [&](const char *what, bool had, bool has) {
            // Window1 and GraphWindow never match, so from them every named window must open.
            const bool own = window == QLatin1String(what);
            const bool wanted = effect == QLatin1String(
                                             !strcmp(what, "AquaAboutBox") ? "about"
                                             : !strcmp(what, "License")    ? "licence"
                                                                           : "instructions");
            QCOMPARE(has, own ? had : (wanted || had));
        };
        expect("AquaAboutBox", before.about, after.about);
        expect("License", before.licence, after.licence);
        expect("InfoWindow", before.instructions, after.instructions);
        // Tips flip only for the tips effect.
        QCOMPARE(after.tips, effect == QLatin1String("tips") ? !before.tips : before.tips);
        // Quit adds exactly one to the count, and every other effect adds none.
        QCOMPARE(after.quits, before.quits + (effect == QLatin1String("quit") ? 1 : 0));
    }

    // The shared main window; state reads its BoxMouse checkbox for tips.
    Window1 *m_main = nullptr;
};

QTEST_MAIN(MenuTest)
#include "test_menu.moc"
