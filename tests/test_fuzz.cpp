// Random user actions against the real windows, with the quiz's invariants
// checked after every one. A failure prints the seed and the shortest list of
// actions it can be reduced to.
//
// ZARN_FUZZ_ACTIONS=n   number of actions per run (default 50000 per seed)
// ZARN_FUZZ_SEED=s      the seed of the fresh run (default: from the clock)
// ZARN_FUZZ_SOAK=1      one long run that also checks the resident memory
// ZARN_FUZZ_TRACE=1     print every action as it is done
#include "app/App.h"
#include "controls/AutoButton.h"
#include "controls/cSquareMultiButton.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "info/AlertWindow.h"
#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "info/License.h"
#include "quiz/InstrumentList.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"
#include "stats/GraphWindow.h"

#include "FuzzSeeds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <map>
#include <random>
#include <unistd.h>

namespace {

// A key may close its window (a dialog's Return or Escape, Space on its
// button) and take the native window with it. Qt Test sends a modifier's
// press and release as events of their own, all to the window it was given,
// so a release after the window went away reached freed memory; here each
// event goes only to a window that still exists.
void keyClickSafely(QWidget *window, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    // The QPointer becomes null when the native window is destroyed, so each send below first
    // checks that the window still exists.
    QPointer<QWindow> handle = window->windowHandle();
    // keyToAscii gives the character of a printable key and 0 otherwise, which leaves the event's
    // text empty.
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    auto send = [&](bool press, int code, Qt::KeyboardModifiers state, const QString &chars) {
        if (handle)
            QTest::simulateEvent(handle.data(), press, code, state, chars, false);
    };
    // Modifiers are pressed in this order and released in the reverse order.
    static constexpr std::pair<Qt::KeyboardModifier, Qt::Key> modifierKeys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift},
        {Qt::ControlModifier, Qt::Key_Control},
        {Qt::AltModifier, Qt::Key_Alt},
        {Qt::MetaModifier, Qt::Key_Meta}};
    // held gathers the modifiers already down, so each event carries the state a real keyboard
    // would report: for Ctrl+Shift, Shift is pressed with no modifiers, Control with Shift, and
    // the key with both.
    Qt::KeyboardModifiers held;
    for (const auto &[modifier, modifierKey] : modifierKeys)
        if (mods & modifier) {
            send(true, modifierKey, held, {});
            held |= modifier;
        }
    send(true, key, held, text);
    send(false, key, held, text);
    // On release the event still carries the modifier being released, which is removed from held
    // only after it is sent.
    for (auto it = std::rbegin(modifierKeys); it != std::rend(modifierKeys); ++it)
        if (mods & it->first) {
            send(false, it->second, held, {});
            held &= ~it->first;
        }
}

// The windows an action can be aimed at; Popup stands for whatever popup is active.
enum class Win { Main, Stats, Info, About, Licence, Alert, Popup };

QString winName(Win w)
{
    switch (w) {
    case Win::Main: return QStringLiteral("main window");
    case Win::Stats: return QStringLiteral("Stats");
    case Win::Info: return QStringLiteral("instructions");
    case Win::About: return QStringLiteral("About");
    case Win::Licence: return QStringLiteral("licence");
    case Win::Alert: return QStringLiteral("alert");
    case Win::Popup: return QStringLiteral("popup menu");
    }
    return {};
}

QWidget *windowOf(Win w)
{
    // Only a window that is visible and has a native handle is returned, so callers may send
    // events to its windowHandle without further checks.
    QWidget *widget = nullptr;
    switch (w) {
    case Win::Main: widget = Window1::existing(); break;
    case Win::Stats: widget = GraphWindow::existing(); break;
    case Win::Info: widget = InfoWindow::existing(); break;
    case Win::About: widget = AquaAboutBox::existing(); break;
    case Win::Licence: widget = License::existing(); break;
    case Win::Alert: widget = AlertWindow::existing(); break;
    case Win::Popup: widget = QApplication::activePopupWidget(); break;
    }
    return widget && widget->isVisible() && widget->windowHandle() ? widget : nullptr;
}

// Quitting is tested on its own: the fuzzer never chooses it.
bool isQuit(QAction *item)
{
    // Besides the role and the text, a Ctrl+Q shortcut also marks an item as Quit.
    return item->menuRole() == QAction::QuitRole || item->text().remove(QLatin1Char('&')) == QLatin1String("Quit") ||
           (!item->shortcut().isEmpty() && item->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// One user action as planned, with its points in the coordinates of the window named by win; the
// actions are kept so a run can be replayed and reduced.
struct Act
{
    enum Kind {
        Click,       // press and release at points[0]
        Drag,        // press at points[0], moves, release at the last point
        Press,       // press at points[0] and hold
        Move,        // move the held button to points[0]
        Release,     // release the held button at points[0]
        Key,         // a key with modifiers
        MenuCommand, // item `item` of the window's menu bar
        CloseWindow, // the window's close box
        Tick,        // the note clock fires (when running)
        EndRow,      // the end-of-row timer fires (when armed)
        Minute,      // the minutes timer fires
        LongWait,    // time passes until playback ends by itself
        CloseModal,  // close the alert: 0 close box, 1 Return, 2 Escape, 3 its default button
        Settle,      // back to the main window alone (before a memory reading)
    };
    Kind kind = Click;
    Win win = Win::Main;
    QList<QPoint> points; // window coordinates
    int key = 0;
    int modifiers = 0;
    int item = 0;
    QString note; // what lay under the pointer, for the report
    // What the user does if the modal alert comes up during this action.
    std::vector<Act> modal;

    QString describe() const
    {
        // The names are indexed by kind, so their order must follow the enum: Settle, the last
        // kind, is index 13.
        static const char *names[] = {"click",  "drag",   "press",  "move",      "release",
                                      "key",    "menu",   "close",  "note tick", "row end",
                                      "minute", "wait",   "close alert", "settle"};
        QString s = QString::fromLatin1(names[kind]) + QLatin1Char(' ');
        // Only the kinds up to CloseWindow, and CloseModal, are aimed at a window and name it.
        if (kind <= CloseWindow || kind == CloseModal)
            s += winName(win);
        for (const QPoint &p : points)
            s += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
        if (kind == Key)
            s += QStringLiteral(" %1").arg(QKeySequence(key | modifiers).toString());
        if (kind == MenuCommand || kind == CloseModal)
            s += QStringLiteral(" #%1").arg(item);
        if (!note.isEmpty())
            s += QStringLiteral(" [%1]").arg(note);
        // The nested plan for the alert is printed on lines of its own under the action.
        for (const Act &m : modal)
            s += QStringLiteral("\n      then, with the alert up: ") + m.describe();
        return s;
    }
};

struct Failure
{
    // An index of -1 means no failure, which the bool conversion reports as false.
    int index = -1;
    QString message;
    explicit operator bool() const { return index >= 0; }
};

long residentBytes()
{
    // The second field of statm is the resident size in pages, multiplied here by the page size; a
    // file that cannot be read gives 0.
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes the heap has handed out and not yet taken back: apart from the
// resident size, this tells growth of the program's data from a heap that
// only holds on to freed memory.
double heapInUseMB()
{
    // glibc's counters: uordblks is the arena memory in use and hblkhd the memory in separately
    // mapped blocks.
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1048576.0;
}

// Objects reachable from the application and its windows: a count that
// climbs in a long run points at objects made and never deleted.
int liveObjects()
{
    // Each top-level widget counts itself and all its descendants; the application's own children
    // are added on top.
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += 1 + int(w->findChildren<QObject *>().size());
    n += int(qApp->findChildren<QObject *>().size());
    return n;
}

// Holds back the quiz's own timers so that time passes only when the fuzzer
// says so: the runs are then the same on a fast and on a slow machine.
class TimerGate : public QObject
{
public:
    // Set only by fireTimer, around the one timer event it delivers.
    bool open = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // While closed, timer events of the three quiz timers of the current main window are
        // swallowed by returning true; every other timer event passes.
        if (event->type() != QEvent::Timer || open)
            return false;
        Window1 *w = Window1::existing();
        return w && (watched == w->ui().TRowTimer || watched == w->ui().TRowEndTimer || watched == w->ui().TimerMinutes);
    }
};

class Driver
{
public:
    // The seed drives the action choices and, through reset, the program's own random numbers, so
    // a seed alone repeats a run.
    explicit Driver(std::uint64_t seed) : m_rng(seed), m_seed(seed)
    {
        qApp->installEventFilter(&m_gate);
        m_watcher.setInterval(0);
        // An interval of 0 fires whenever an event loop runs, the alert's own loop included, which
        // is how handleModal gets control while the alert is up.
        QObject::connect(&m_watcher, &QTimer::timeout, [this] { handleModal(); });
    }
    ~Driver()
    {
        teardown();
        qApp->removeEventFilter(&m_gate);
    }

    // Set from ZARN_FUZZ_TRACE once, when the driver is made.
    bool trace = qEnvironmentVariableIsSet("ZARN_FUZZ_TRACE");
    // How often each state was seen after an action: a fuzzer that stops
    // reaching a state tests nothing there.
    std::map<QString, int> seen;
    RecordingNotePlayer *player = nullptr;
    std::vector<Act> actions;

    void teardown()
    {
        // Settling first releases any held button and closes the other windows before the main
        // window is deleted.
        settle();
        delete Window1::existing();
        flushDeletes();
        player = nullptr;
    }

    // Back to the main window alone, as after a session: the other windows
    // closed, no button held. Memory is compared in this state.
    void settle()
    {
        // A held button is released before windows close, so no press is left without its release.
        if (m_held)
            releaseHeld();
        // Every visible top-level window other than the main window is closed, the popups and the
        // alert included.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != Window1::existing())
                w->close();
        flushDeletes();
        QCoreApplication::processEvents();
    }

    void reset(std::uint64_t programSeed)
    {
        // Each reset starts from no window: a window from the previous run would change what the
        // new one sees.
        teardown();
        Window1::Services services;
        auto recorder = std::make_unique<RecordingNotePlayer>();
        player = recorder.get();
        services.player = std::move(recorder);
        // The generator is held by a shared pointer so every copy of the lambda draws from one
        // sequence; the same seed then gives the same rows.
        auto rng = std::make_shared<std::mt19937_64>(programSeed);
        services.random = [rng] { return std::uniform_real_distribution<double>(0.0, 1.0)(*rng); };
        // The program reads the driver's clock, which only perform and fireTimer advance, so times
        // are the same on any machine.
        services.clockSeconds = [this] { return m_clock; };
        Window1 *w = Window1::create(std::move(services));
        w->show();
        QCoreApplication::processEvents();
        m_held = false;
        // Until a row change is seen, every interval size counts as selected for checkRow.
        m_rowSizes.fill(true);
        m_rowNotes = w->ActualNotes();
    }

    // After this many actions the run settles once, for the early memory reading.
    static constexpr int SettleAt = 10000;
    // The log of actions is cut back whenever it grows past this size.
    static constexpr std::size_t KeptActions = 4000;

    Failure runRandom(int count, const std::function<void(int)> &progress = {})
    {
        // The program is seeded with the run's own seed, which replay uses again.
        reset(m_seed);
        actions.clear();
        actions.reserve(KeptActions + 2);
        for (int i = 0; i < count; ++i) {
            actions.push_back(generate());
            if (trace)
                std::printf("%d: %s\n", i, qPrintable(actions.back().describe()));
            if (Failure f = step(actions.back(), i)) {
                // The failure's index points into the kept log, not at i, since the oldest actions
                // may have been dropped.
                f.index = int(actions.size()) - 1;
                return f;
            }
            // After the 10000th action a Settle is logged and stepped, so the progress callback
            // that follows reads memory with the main window alone; being in the log, replay
            // repeats it.
            if (i + 1 == SettleAt) {
                Act settleAct;
                settleAct.kind = Act::Settle;
                actions.push_back(settleAct);
                if (Failure f = step(actions.back(), i)) {
                    f.index = int(actions.size()) - 1;
                    return f;
                }
            }
            // The progress callback gets the count of actions done every 1000 actions.
            if (progress && (i + 1) % 1000 == 0)
                progress(i + 1);
            // Long runs keep only the recent actions (a failure is reduced
            // from those), in a log of fixed capacity: the memory measured is
            // then the program's, not the log's growing with the run.
            if (actions.size() > KeptActions)
                actions.erase(actions.begin(), actions.begin() + KeptActions / 2);
        }
        return {};
    }

    Failure replay(const std::vector<Act> &acts)
    {
        // Replay always starts from a fresh window with the run's seed, so the indices of its
        // failures refer to acts.
        reset(m_seed);
        for (int i = 0; i < int(acts.size()); ++i)
            if (Failure f = step(acts[i], i))
                return f;
        return {};
    }

    // Delta debugging: first the shortest failing tail, then chunks dropped
    // while the rest still fails, within the time budget.
    std::vector<Act> reduce(std::vector<Act> acts, double budgetSeconds)
    {
        // Replays candidates until the budget runs out and returns the shortest list found so far
        // that still failed.
        QElapsedTimer clock;
        clock.start();
        auto fails = [&](const std::vector<Act> &candidate) { return bool(replay(candidate)); };
        // Tails of 1, 2, 4, 8 … actions are tried; for 100 actions the last tried is 64, and if
        // none fails the list stays whole for the second stage.
        for (std::size_t len = 1; len < acts.size(); len *= 2) {
            std::vector<Act> tail(acts.end() - len, acts.end());
            if (fails(tail)) {
                acts = tail;
                break;
            }
            if (clock.elapsed() > budgetSeconds * 1000)
                return acts;
        }
        // The second stage removes one chunk of actions at a time, splitting the list into more
        // parts when no chunk can go.
        std::size_t parts = 2;
        while (acts.size() >= 2 && clock.elapsed() < budgetSeconds * 1000) {
            // Ceiling division: 10 actions in 3 parts make chunks of 4, giving chunks [0,4), [4,8)
            // and [8,10).
            const std::size_t chunk = (acts.size() + parts - 1) / parts;
            bool reduced = false;
            for (std::size_t start = 0; start < acts.size(); start += chunk) {
                std::vector<Act> rest(acts.begin(), acts.begin() + start);
                // std::min keeps the end of the last, shorter chunk inside the list.
                rest.insert(rest.end(), acts.begin() + std::min(acts.size(), start + chunk), acts.end());
                if (fails(rest)) {
                    acts = rest;
                    // After a removal the split grows coarser by one part, never below 2.
                    parts = std::max<std::size_t>(parts - 1, 2);
                    reduced = true;
                    break;
                }
            }
            if (!reduced) {
                // Once the parts are single actions and none of them can go, no further reduction
                // is possible.
                if (parts >= acts.size())
                    break;
                parts = std::min(parts * 2, acts.size());
            }
        }
        return acts;
    }

    // The invariants; empty when they hold.
    QString check(bool modalUp = false)
    {
        // Returns the first broken invariant as a message, or an empty string when all hold.
        Window1 *w = Window1::existing();
        if (!w)
            return QStringLiteral("the main window is gone");
        // The program's tally of selected interval sizes must equal the number of size boxes
        // ticked.
        int ticked = 0;
        for (auto *box : w->ui().IntSelBox)
            ticked += box->isChecked() ? 1 : 0;
        if (w->IntSelTally() != ticked)
            return QStringLiteral("IntSelTally %1 but %2 boxes ticked").arg(w->IntSelTally()).arg(ticked);
        // Exactly one of Practice and Test is on.
        if (w->ui().RadioPractice->isChecked() == w->ui().RadioTest->isChecked())
            return QStringLiteral("Practice and Test both %1").arg(w->ui().RadioTest->isChecked() ? "on" : "off");

        // A message starting "no state" means the timers, buttons and default button match none of
        // the four playback states.
        const QString state = playbackState(w);
        if (state.startsWith(QLatin1String("no state")))
            return state;

        if (QString row = checkRow(w); !row.isEmpty())
            return row;
        if (QString marks = checkMarks(w); !marks.isEmpty())
            return marks;

        if (w->history().Counter1 < 0 || w->history().Counter1 > 990)
            return QStringLiteral("Counter1 %1").arg(w->history().Counter1);

        // Inside the alert's loop the deferred deletes are not flushed and the count of windows is
        // skipped.
        if (!modalUp) {
            flushDeletes();
            const QWidgetList all = QApplication::allWidgets();
            // The null sample only names the type: count gives the number of widgets that are that
            // window class or derive from it.
            auto count = [&](auto *sample) {
                using T = std::remove_pointer_t<decltype(sample)>;
                return std::count_if(all.begin(), all.end(), [](QWidget *x) { return qobject_cast<T *>(x) != nullptr; });
            };
            if (count((Window1 *)nullptr) > 1 || count((GraphWindow *)nullptr) > 1 ||
                count((InfoWindow *)nullptr) > 1 || count((AquaAboutBox *)nullptr) > 1 ||
                count((License *)nullptr) > 1 || count((AlertWindow *)nullptr) > 1)
                return QStringLiteral("two windows of one kind");
        }
        GraphWindow *stats = GraphWindow::existing();
        // The window's own flag for the statistics must agree with whether that window is visible.
        if (w->StatsOpen() != (stats && stats->isVisible()))
            return QStringLiteral("StatsOpen %1 but the Stats window %2")
                .arg(w->StatsOpen())
                .arg(stats ? "exists" : "does not exist");

        // No hung note: once nothing is held, only the note of a playing row
        // may sound.
        if (!m_held) {
            // Once nothing is held, a note may sound only while a row plays or ends, and only if
            // it is the row's last note played.
            const bool rowSounds = state == QLatin1String("Playing") || state == QLatin1String("Ending");
            for (int note : player->sounding)
                if (!rowSounds || note != w->LastNote())
                    return QStringLiteral("note %1 still sounding (%2)").arg(note).arg(state);
        }
        return {};
    }

private:
    // Every random choice of the driver comes from this one generator.
    std::mt19937_64 m_rng;
    std::uint64_t m_seed;
    // Advanced 0.25 s per action and by each timer's interval when it fires.
    double m_clock = 1.0e9;
    bool m_held = false;
    Win m_heldWin = Win::Main;
    QPoint m_heldAt;
    TimerGate m_gate;
    QTimer m_watcher;
    // Points at the current action's alert plan only while step runs the action.
    const std::vector<Act> *m_plan = nullptr;
    bool m_inModal = false;
    QString m_modalFailure;
    // The row last seen, compared after each action to notice a new row.
    std::array<int, 13> m_rowNotes{};
    // Flags indexed by interval size minus one: which sizes were selected when the current row was
    // made.
    std::array<bool, 12> m_rowSizes{};

    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Values from 0 to n - 1, each bound included.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }

    static QString playbackState(Window1 *w)
    {
        // The states are read from the two row timers, the enabled state of Play and Stop, and the
        // window's default button.
        const bool rowT = w->ui().TRowTimer->isActive(), endT = w->ui().TRowEndTimer->isActive();
        const bool play = w->ui().ButtonPlay->isEnabled(), stop = w->ui().ButtonStop->isEnabled();
        QPushButton *def = w->defaultButton();
        // Each of these six buttons must show itself as default exactly when it is the window's
        // default button.
        for (QPushButton *b : {w->ui().ButtonNew, w->ui().ButtonPlay, w->ui().ButtonStop, w->ui().ButtonCheck, w->ui().PushButton1, w->ui().PushStats})
            if (b->isDefault() != (b == def))
                return QStringLiteral("no state: %1 shows default %2").arg(b->objectName()).arg(b->isDefault());
        // The four states; Playing needs a repeating note clock and Ending a single-shot end
        // timer.
        if (!rowT && !endT && !play && !stop && def == w->ui().ButtonNew)
            return QStringLiteral("Awaiting New");
        if (!rowT && !endT && play && !stop && def == w->ui().ButtonPlay)
            return QStringLiteral("Idle");
        if (rowT && !endT && !play && stop && def == w->ui().ButtonStop && !w->ui().TRowTimer->isSingleShot())
            return QStringLiteral("Playing");
        if (!rowT && endT && !play && stop && def == w->ui().ButtonStop && w->ui().TRowEndTimer->isSingleShot())
            return QStringLiteral("Ending");
        return QStringLiteral("no state: note clock %1, end timer %2, Play %3, Stop %4, default %5")
            .arg(rowT)
            .arg(endT)
            .arg(play)
            .arg(stop)
            .arg(def ? def->objectName() : QStringLiteral("none"));
    }

    static bool isCleared(Window1 *w)
    {
        // Rows with every offset 13 and every note 72 are treated as no row and skip the row
        // checks.
        for (int k = 1; k <= 10; ++k)
            if (w->NOffset(k) != 13)
                return false;
        for (int k = 1; k <= 11; ++k)
            if (w->ActualNote(k) != 72)
                return false;
        return true;
    }

    QString checkRow(Window1 *w)
    {
        if (isCleared(w))
            return {};
        // Each note lies from 56 to 85.
        for (int k = 1; k <= 11; ++k)
            if (w->ActualNote(k) < 56 || w->ActualNote(k) > 85)
                return QStringLiteral("ActualNote(%1) = %2").arg(k).arg(w->ActualNote(k));
        for (int k = 1; k <= 10; ++k) {
            const int d = w->NOffset(k);
            // An offset is a nonzero size of at most 12 in either direction.
            if (d == 0 || d < -12 || d > 12)
                return QStringLiteral("NOffset(%1) = %2").arg(k).arg(d);
            // Offset -7 looks up m_rowSizes[6], the flag of size 7.
            if (!m_rowSizes[std::abs(d) - 1])
                return QStringLiteral("NOffset(%1) = %2, a size not selected when the row was made").arg(k).arg(d);
            // Each note follows the one before by its offset: from 72, an offset of +4 requires
            // 76.
            if (w->ActualNote(k + 1) != w->ActualNote(k) + d)
                return QStringLiteral("ActualNote(%1) = %2 does not follow NOffset(%3) = %4")
                    .arg(k + 1)
                    .arg(w->ActualNote(k + 1))
                    .arg(k)
                    .arg(d);
        }
        // "Start on C" rewrites the first offset without moving the notes.
        const int first = w->NOffset(0);
        // The first offset is accepted as the first note's distance from 72, as 0, or as the
        // StartOnC value.
        if (first != w->ActualNote(1) - 72 && first != 0 && first != w->StartOnC())
            return QStringLiteral("NOffset(0) = %1 with first note %2").arg(first).arg(w->ActualNote(1));
        return {};
    }

    static QString checkMarks(Window1 *w)
    {
        // The number of intervals lies from 1 to 10 and equals the intervals slider.
        const int n = w->NumInts();
        if (n < 1 || n > 10 || n != w->ui().SliderInt->value())
            return QStringLiteral("NumInts %1, slider %2").arg(n).arg(w->ui().SliderInt->value());
        // Converts the interval shown in menu i back into its offset code.
        auto code = [w](int i) { return w->ConvertBackInterval(w->ui().IntMenu[i]->currentText()); };
        for (int i = 0; i < n; ++i)
            if (w->ui().IntBox[i]->isChecked() != (code(i) == w->NOffset(i + 1)))
                return QStringLiteral("IntBox(%1) %2 for \"%3\" against %4")
                    .arg(i)
                    .arg(w->ui().IntBox[i]->isChecked())
                    .arg(w->ui().IntMenu[i]->currentText())
                    .arg(w->NOffset(i + 1));
        for (int k = 1; k <= n; ++k) {
            // A note's tick is on when the distance written between staff k - 1 and staff k equals
            // the chosen code: indices 16 and 20 with code 4 make it right.
            const bool right = code(k - 1) == w->ui().Staff[k]->indexi() - w->ui().Staff[k - 1]->indexi();
            if (w->ui().NoteBox[k]->isChecked() != right)
                return QStringLiteral("NoteBox(%1) %2 for notes %3, %4 and \"%5\"")
                    .arg(k)
                    .arg(w->ui().NoteBox[k]->isChecked())
                    .arg(w->ui().Staff[k - 1]->indexi())
                    .arg(w->ui().Staff[k]->indexi())
                    .arg(w->ui().IntMenu[k - 1]->currentText());
        }
        // What shows: the controls of the intervals in use, their ticks in
        // Practice mode.
        const bool practice = w->ui().RadioPractice->isChecked();
        const bool notesOnly = w->notesOnly();
        // The first note has no tick box and never shows one.
        if (!w->ui().NoteBox[0]->isHidden())
            return QStringLiteral("NoteBox(0) shown");
        // All ten interval places are checked, those beyond the number in use included.
        for (int i = 0; i <= 9; ++i) {
            const bool inUse = i < n;
            if (w->ui().IntMenu[i]->isHidden() != (!inUse || notesOnly))
                return QStringLiteral("IntMenu(%1) hidden %2 with %3 intervals").arg(i).arg(w->ui().IntMenu[i]->isHidden()).arg(n);
            if (w->ui().Staff[i + 1]->isHidden() == inUse)
                return QStringLiteral("Staff(%1) hidden %2 with %3 intervals").arg(i + 1).arg(w->ui().Staff[i + 1]->isHidden()).arg(n);
            if (!inUse && (!w->ui().IntBox[i]->isHidden() || !w->ui().NoteBox[i + 1]->isHidden()))
                return QStringLiteral("a tick box of unused interval %1 shown").arg(i);
            if (practice && inUse && w->ui().IntBox[i]->isHidden() != notesOnly)
                return QStringLiteral("IntBox(%1) hidden %2 in Practice mode").arg(i).arg(w->ui().IntBox[i]->isHidden());
            if (practice && inUse && w->ui().NoteBox[i + 1]->isHidden())
                return QStringLiteral("NoteBox(%1) hidden in Practice mode").arg(i + 1);
        }
        return {};
    }

    QList<Win> inputWindows() const
    {
        // An open popup takes all input, so it is the only target.
        if (windowOf(Win::Popup))
            return {Win::Popup};
        // A modal window alone takes input while it is up.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            for (Win w : {Win::Alert, Win::About, Win::Licence, Win::Info, Win::Stats, Win::Main})
                if (windowOf(w) == modal)
                    return {w};
        }
        // Otherwise each open non-modal window may receive the action.
        QList<Win> open;
        for (Win w : {Win::Main, Win::Stats, Win::Info, Win::About, Win::Licence})
            if (windowOf(w))
                open.append(w);
        return open;
    }

    // A point of the window: mostly on one of its controls, sometimes
    // anywhere (the background).
    QPoint randomPoint(QWidget *window, QString *note, QWidget *preferred = nullptr)
    {
        // With no preferred control, 80% of points fall on a random child control and the rest
        // anywhere in the window; the point is mapped to the window and clamped inside it.
        QWidget *target = preferred;
        if (!target && chance(0.8)) {
            QList<QWidget *> candidates;
            for (QWidget *c : window->findChildren<QWidget *>())
                if (c->isVisibleTo(window) && !c->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                    c->width() > 0 && c->height() > 0 && c->window() == window)
                    candidates.append(c);
            if (!candidates.isEmpty())
                target = candidates[pick(int(candidates.size()))];
        }
        if (!target)
            target = window;
        QPoint p(pick(std::max(1, target->width())), pick(std::max(1, target->height())));
        p = target->mapTo(window, p);
        p.setX(std::clamp(p.x(), 0, window->width() - 1));
        p.setY(std::clamp(p.y(), 0, window->height() - 1));
        // The note records what really lies under the point, which may be a control on top of the
        // chosen one.
        QWidget *under = window->childAt(p);
        *note = under ? (under->objectName().isEmpty() ? QString::fromLatin1(under->metaObject()->className())
                                                       : under->objectName())
                      : QStringLiteral("background");
        return p;
    }

    // The controls that matter most, so that short runs reach every state.
    QWidget *importantControl(Window1 *w)
    {
        // Controls likely to change the quiz's state, picked more often so that short runs reach
        // every state.
        QList<QWidget *> list{w->ui().ButtonNew, w->ui().ButtonPlay, w->ui().ButtonStop, w->ui().RadioTest, w->ui().RadioPractice,
                              w->ui().ButtonCheck, w->ui().PushButton1, w->ui().PushStats, w->ui().ButtonAll, w->ui().ButtonNone,
                              w->ui().SliderInt, w->ui().SliderTempo, w->ui().SliderRepeat, w->ui().BoxShow, w->ui().BoxCheat,
                              w->ui().BoxMouse, w->ui().Canvas2, w->ui().ListBox1, w->ui().AutoButton1,
                              w->ui().checkbox2, w->ui().BoxIntStartC, w->ui().CheckBox1};
        for (int i = 0; i < w->NumInts(); ++i) {
            list << w->ui().IntMenu[i] << w->ui().IntBox[i] << w->ui().NoteLight[i] << w->ui().Staff[i + 1];
        }
        // Adds the last note light and one of the 12 interval size boxes.
        list << w->ui().NoteLight[w->NumInts()] << w->ui().IntSelBox[pick(12)];
        QWidget *c = list[pick(int(list.size()))];
        // A hidden choice gives null, and the caller falls back to a random point.
        return c->isVisibleTo(w) ? c : nullptr;
    }

    Act keyAction(Win win)
    {
        static const int keys[] = {Qt::Key_Space, Qt::Key_N,      Qt::Key_Return, Qt::Key_Enter,
                                   Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_Up,     Qt::Key_Down,
                                   Qt::Key_Left,  Qt::Key_Right,  Qt::Key_PageUp, Qt::Key_Home,
                                   Qt::Key_End,   Qt::Key_A,      Qt::Key_P,      Qt::Key_1,
                                   Qt::Key_Backspace, Qt::Key_Q};
        Act a;
        a.kind = Act::Key;
        a.win = win;
        a.key = keys[pick(int(std::size(keys)))];
        const int m = pick(10);
        // One key in ten carries Shift, one in ten Control, the rest none.
        a.modifiers = m == 0 ? int(Qt::ShiftModifier) : m == 1 ? int(Qt::ControlModifier) : 0;
        // Ctrl+Q becomes plain Q, so no key action quits.
        if (a.key == Qt::Key_Q && a.modifiers == int(Qt::ControlModifier))
            a.modifiers = 0; // quitting is tested on its own
        return a;
    }

    std::vector<Act> modalPlan()
    {
        std::vector<Act> plan;
        // Up to two clicks or keys on the alert, then one way of closing it.
        const int extra = pick(3);
        for (int i = 0; i < extra; ++i) {
            Act a;
            if (chance(0.5)) {
                a.kind = Act::Click;
                a.win = Win::Alert;
                a.points = {QPoint(pick(382), pick(140))};
            } else {
                a = keyAction(Win::Alert);
            }
            plan.push_back(a);
        }
        Act close;
        close.kind = Act::CloseModal;
        close.win = Win::Alert;
        // The close way: 0 its close box, 1 Return, 2 Escape, 3 its default button.
        close.item = pick(4);
        plan.push_back(close);
        return plan;
    }

    Act generate()
    {
        Act a;
        const QList<Win> open = inputWindows();
        // While a button is held, 3 draws in 10 move it, 2 fire a timer, 1 presses a key and 4
        // release it; a move with its window gone becomes a release.
        if (m_held) {
            // A button is held: move, wait or release.
            const int r = pick(10);
            a.win = m_heldWin;
            QWidget *win = windowOf(m_heldWin);
            if (r < 3 && win) {
                a.kind = Act::Move;
                a.points = {randomPoint(win, &a.note)};
            } else if (r < 5) {
                a.kind = pick(2) ? Act::Tick : Act::EndRow;
            } else if (r == 5) {
                a = keyAction(open.isEmpty() ? Win::Main : open[pick(int(open.size()))]);
            } else {
                a.kind = Act::Release;
                a.points = {win ? randomPoint(win, &a.note) : m_heldAt};
            }
            // Every action carries an alert plan, used only if the alert comes up during it.
            a.modal = modalPlan();
            return a;
        }
        // A playing row is mostly left to play on, so that rows also end.
        if (Window1 *w = Window1::existing(); w && w->ui().ButtonStop->isEnabled() && chance(0.3)) {
            a.kind = w->ui().TRowEndTimer->isActive() ? Act::EndRow : Act::Tick;
            a.modal = modalPlan();
            return a;
        }
        // Out of 100: clicks below 40, drags to 50, hovers to 53, presses to 58, keys to 70, menu
        // commands to 76, closes to 79, note ticks to 92, row ends to 96, long waits to 98,
        // minutes above; a choice its window cannot take falls to a later range.
        const int r = pick(100);
        const Win win = open.isEmpty() ? Win::Main : open[pick(int(open.size()))];
        QWidget *window = windowOf(win);
        a.win = win;
        // The active popup is a QMenu when a menu is open.
        if (auto *menu = qobject_cast<QMenu *>(window)) {
            // An open menu: choose one of its commands or leave it; Quit is
            // tested on its own.
            QList<QAction *> commands;
            for (QAction *item : menu->actions())
                if (!item->isSeparator() && !isQuit(item))
                    commands.append(item);
            // 3 times in 10, or when there is nothing to choose, the menu is left with Escape.
            if (commands.isEmpty() || chance(0.3)) {
                a.kind = Act::Key;
                a.key = Qt::Key_Escape;
            } else {
                QAction *item = commands[pick(int(commands.size()))];
                a.kind = Act::Click;
                a.points = {menu->actionGeometry(item).center()};
                a.note = item->text();
            }
            a.modal = modalPlan();
            return a;
        }
        if (r < 40 && window) {
            a.kind = Act::Click;
            QWidget *pref = win == Win::Main && chance(0.5) ? importantControl(Window1::existing()) : nullptr;
            a.points = {randomPoint(window, &a.note, pref)};
            // 3 clicks in 100 carry two modifiers at once.
            if (chance(0.03))
                a.modifiers = int(chance(0.5) ? Qt::ControlModifier | Qt::ShiftModifier
                                              : Qt::ControlModifier | Qt::AltModifier);
        } else if (r < 50 && window) {
            a.kind = Act::Drag;
            QWidget *pref = win == Win::Main && chance(0.5) ? importantControl(Window1::existing()) : nullptr;
            a.points = {randomPoint(window, &a.note, pref)};
            QString ignored;
            // One to four moves; 7 in 10 stay within 30 pixels of the press, the others go
            // anywhere in the window.
            const int moves = 1 + pick(4);
            for (int i = 0; i < moves; ++i)
                a.points.append(chance(0.7) ? a.points[0] + QPoint(pick(61) - 30, pick(61) - 30)
                                            : randomPoint(window, &ignored));
            for (QPoint &p : a.points) {
                p.setX(std::clamp(p.x(), 0, window->width() - 1));
                p.setY(std::clamp(p.y(), 0, window->height() - 1));
            }
        } else if (r < 53 && window) {
            a.kind = Act::Move; // hovering, as over the graphs' read-out
            a.points = {randomPoint(window, &a.note)};
        } else if (r < 58 && window && win != Win::Popup) {
            a.kind = Act::Press;
            QWidget *pref = win == Win::Main && chance(0.6) ? importantControl(Window1::existing()) : nullptr;
            a.points = {randomPoint(window, &a.note, pref)};
        } else if (r < 70) {
            a = keyAction(win);
        } else if (r < 76 && window && win != Win::Popup) {
            a.kind = Act::MenuCommand;
            // An index into the window's menu commands, taken modulo their count when performed.
            a.item = pick(4); // About, Licence, Instructions, Mouse Tips
        } else if (r < 79 && window && win != Win::Main && win != Win::Popup) {
            a.kind = Act::CloseWindow;
        } else if (r < 92) {
            a.kind = Act::Tick;
        } else if (r < 96) {
            a.kind = Act::EndRow;
        } else if (r < 98) {
            a.kind = Act::LongWait;
        } else {
            a.kind = Act::Minute;
        }
        a.modal = modalPlan();
        return a;
    }

    void fireTimer(QTimer *timer)
    {
        // A stopped timer is never fired, so a tick planned while a row played does nothing once
        // it has ended.
        if (!timer->isActive())
            return;
        // The clock advances by the interval first, so the program sees the time the timer would
        // have taken.
        m_clock += timer->interval() / 1000.0;
        m_gate.open = true;
        // The timer event is delivered directly with the timer's own id while the gate lets it
        // through.
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
        m_gate.open = false;
    }

    void releaseHeld()
    {
        // The release goes to the window where the press was, or to the main window when that one
        // has closed.
        QWidget *win = windowOf(m_heldWin);
        if (!win)
            win = Window1::existing();
        if (win)
            QTest::mouseRelease(win->windowHandle(), Qt::LeftButton, {}, m_heldAt);
        m_held = false;
    }

    void perform(const Act &a)
    {
        // Each action takes a quarter second of the driver's clock.
        m_clock += 0.25;
        QWidget *window = windowOf(a.win);
        const auto mods = Qt::KeyboardModifiers(a.modifiers);
        // Points planned before the window existed stay inside it.
        const QList<QPoint> points = [&] {
            QList<QPoint> inside = a.points;
            if (window)
                for (QPoint &p : inside)
                    p = QPoint(std::clamp(p.x(), 0, window->width() - 1), std::clamp(p.y(), 0, window->height() - 1));
            return inside;
        }();
        switch (a.kind) {
        case Act::Click:
            if (window)
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, mods, points[0]);
            break;
        case Act::Drag:
            if (!window)
                break;
            // The window is looked up again after each event, since the press or a move may close
            // it.
            QTest::mousePress(window->windowHandle(), Qt::LeftButton, mods, points[0]);
            for (int i = 1; i < points.size(); ++i) {
                // The press may have closed the window (a popup, the alert).
                window = windowOf(a.win);
                if (!window)
                    break;
                QTest::mouseMove(window->windowHandle(), points[i]);
            }
            // With its window gone the release goes to the main window, so the button is not left
            // down.
            window = windowOf(a.win);
            if (!window)
                window = Window1::existing();
            QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, mods, points.last());
            break;
        case Act::Press:
            if (window) {
                QTest::mousePress(window->windowHandle(), Qt::LeftButton, mods, points[0]);
                m_held = true;
                m_heldWin = a.win;
                m_heldAt = points[0];
            }
            break;
        case Act::Move:
            if (window)
                QTest::mouseMove(window->windowHandle(), points[0]);
            break;
        case Act::Release:
            // A release with nothing held does nothing.
            if (m_held) {
                m_heldAt = points[0];
                releaseHeld();
            }
            break;
        case Act::Key:
            if (window)
                keyClickSafely(window, Qt::Key(a.key), mods);
            break;
        case Act::MenuCommand:
            if (window) {
                QList<QAction *> commands;
                if (QMenuBar *bar = window->findChild<QMenuBar *>())
                    for (QAction *top : bar->actions())
                        if (top->menu())
                            for (QAction *item : top->menu()->actions())
                                if (!item->isSeparator() && !isQuit(item))
                                    commands.append(item);
                // For example item 3 with two commands triggers the second.
                if (!commands.isEmpty())
                    commands[a.item % commands.size()]->trigger();
            }
            break;
        case Act::CloseWindow:
            if (window && a.win != Win::Main)
                window->close();
            break;
        case Act::Tick:
            if (Window1 *w = Window1::existing())
                fireTimer(w->ui().TRowTimer);
            break;
        case Act::EndRow:
            if (Window1 *w = Window1::existing())
                fireTimer(w->ui().TRowEndTimer);
            break;
        case Act::Minute:
            if (Window1 *w = Window1::existing())
                fireTimer(w->ui().TimerMinutes);
            break;
        case Act::LongWait:
            // Fires whichever row timer is active, at most 300 times, until the row has ended.
            for (int i = 0; i < 300; ++i) {
                Window1 *w = Window1::existing();
                if (!w || (!w->ui().TRowTimer->isActive() && !w->ui().TRowEndTimer->isActive()))
                    break;
                fireTimer(w->ui().TRowTimer->isActive() ? w->ui().TRowTimer : w->ui().TRowEndTimer);
            }
            break;
        case Act::Settle:
            settle();
            break;
        case Act::CloseModal:
            if (window) {
                // The way of closing, as chosen in modalPlan.
                switch (a.item) {
                case 0: window->close(); break;
                case 1: keyClickSafely(window, Qt::Key_Return); break;
                case 2: keyClickSafely(window, Qt::Key_Escape); break;
                default:
                    // Clicks the centre of the first visible default button; with none, nothing
                    // happens.
                    for (QPushButton *b : window->findChildren<QPushButton *>())
                        if (b->isDefault() && b->isVisible()) {
                            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                                              b->mapTo(window, b->rect().center()));
                            break;
                        }
                }
            }
            break;
        }
    }

    // Runs inside the alert's own event loop: checks, follows the plan, and
    // makes sure the alert goes.
    void handleModal()
    {
        // Runs from the watcher while an event loop spins during an action; does nothing without a
        // visible alert or a plan.
        QWidget *alert = windowOf(Win::Alert);
        // m_inModal stops a second run while this one's actions spin the loop again.
        if (!alert || m_inModal || !m_plan)
            return;
        m_inModal = true;
        m_watcher.stop();
        ++seen[QStringLiteral("alert")];
        // Only the first failure seen with the alert up is kept.
        if (m_modalFailure.isEmpty()) {
            const QString broken = check(true);
            if (!broken.isEmpty())
                m_modalFailure = QStringLiteral("with the alert up: ") + broken;
        }
        for (const Act &a : *m_plan) {
            if (!windowOf(Win::Alert))
                break;
            perform(a);
        }
        // The alert is closed if its plan left it up, so the action's own call can return.
        if (QWidget *still = windowOf(Win::Alert))
            still->close();
        m_inModal = false;
    }

    // The plan and the watcher are set before the action, so an alert it opens is handled inside
    // the alert's loop; an alert still up after the action is a failure.
    Failure step(const Act &a, int index)
    {
        m_plan = &a.modal;
        m_modalFailure.clear();
        m_watcher.start();
        perform(a);
        m_watcher.stop();
        m_plan = nullptr;
        QCoreApplication::processEvents();
        if (QWidget *alert = windowOf(Win::Alert))
            return {index, QStringLiteral("the alert is still up after the action: %1").arg(alert->isVisible())};
        // The row change is taken in first, so a new row is checked against the sizes it was made
        // with.
        noteRowChange();
        // A failure seen with the alert up takes the place of the check after the action.
        QString broken = m_modalFailure.isEmpty() ? check() : m_modalFailure;
        if (broken.isEmpty())
            countStates();
        player->events.clear(); // keeps the recorder's memory flat in long runs
        if (!broken.isEmpty())
            return {index, broken};
        return {};
    }

    void countStates()
    {
        // Counts the states reached after an action that kept every invariant.
        Window1 *w = Window1::existing();
        ++seen[playbackState(w)];
        if (w->ui().RadioTest->isChecked())
            ++seen[QStringLiteral("Test mode")];
        if (w->history().Counter1 > 0)
            ++seen[QStringLiteral("scored")];
        if (w->IntSelTally() == 0)
            ++seen[QStringLiteral("no interval")];
        if (w->notesOnly())
            ++seen[QStringLiteral("Notes Only")];
        if (m_held)
            ++seen[QStringLiteral("held")];
        for (Win win : {Win::Stats, Win::Info, Win::About, Win::Licence, Win::Popup})
            if (windowOf(win))
                ++seen[winName(win)];
    }

    // A new row is judged against the interval choice it was made with.
    void noteRowChange()
    {
        // The sizes are taken only when the notes changed to a row that is not cleared; a cleared
        // row keeps the sizes of the one before.
        Window1 *w = Window1::existing();
        if (!w || w->ActualNotes() == m_rowNotes)
            return;
        m_rowNotes = w->ActualNotes();
        if (!isCleared(w))
            m_rowSizes = w->selectedSizes();
    }
};

} // namespace

// Two replayed cases and two long runs, one from a fixed seed and one from a fresh seed.
class TestFuzz : public QObject
{
    Q_OBJECT

    static inline QtMessageHandler s_previousHandler = nullptr;

    // Runs, and on a failure reports the seed and the reduced action list.
    void fuzz(std::uint64_t seed, int count)
    {
        // The seed is printed first, so a crashed run can still be repeated.
        std::printf("fuzz: seed %llu, %d actions\n", static_cast<unsigned long long>(seed), count);
        std::fflush(stdout);
        Driver driver(seed);
        QElapsedTimer clock;
        clock.start();
        long rssEarly = 0;
        const bool soak = qEnvironmentVariableIsSet("ZARN_FUZZ_SOAK");
        // The progress callback reads memory and prints the counts while the run goes on.
        const Failure failure = driver.runRandom(count, [&](int done) {
            // The early and the final resident size are taken alike, with
            // the main window alone (the run settles there); in between the
            // other windows come and go.
            if (done == Driver::SettleAt)
                rssEarly = residentBytes();
            // A line every 10000 actions, or every 50000 in a soak run.
            if (done % 50000 == 0 || (!soak && done % 10000 == 0)) {
                std::printf("fuzz: %d actions, %.0f s, RSS %.1f MB, heap in use %.1f MB, %d objects\n", done,
                            clock.elapsed() / 1000.0, residentBytes() / 1048576.0, heapInUseMB(),
                            liveObjects());
                std::fflush(stdout);
            }
        });
        if (failure) {
            // The kept log up to and including the failing action.
            std::vector<Act> done(driver.actions.begin(), driver.actions.begin() + failure.index + 1);
            std::printf("fuzz: FAILED after action %d (of the kept log) of seed %llu: %s\n", failure.index,
                        static_cast<unsigned long long>(seed), qPrintable(failure.message));
            std::printf("fuzz: last action: %s\n", qPrintable(done.back().describe()));
            std::fflush(stdout);
            // Reduction may take up to 120 s; the reduced list is replayed once more to report
            // whether it still fails.
            const std::vector<Act> reduced = driver.reduce(done, 120.0);
            const Failure again = driver.replay(reduced);
            std::printf("fuzz: reduced to %zu actions (%s):\n", reduced.size(),
                        again ? qPrintable(again.message) : "no longer fails");
            for (std::size_t i = 0; i < reduced.size(); ++i)
                std::printf("  %zu. %s\n", i + 1, qPrintable(reduced[i].describe()));
            std::fflush(stdout);
            QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(failure.message)));
        }
        // The final memory reading is taken settled, like the early one.
        driver.settle();
        const long rssEnd = residentBytes();
        QString states;
        for (const auto &[name, n] : driver.seen)
            states += QStringLiteral("%1 %2, ").arg(name).arg(n);
        std::printf("fuzz: states seen after an action: %s\n", qPrintable(states));
        // Only runs of at least 20000 actions must have reached each listed state.
        if (count >= 20000)
            for (const char *name : {"Awaiting New", "Idle", "Playing", "Ending", "Test mode", "scored", "alert",
                                     "Stats", "instructions", "About", "licence", "popup menu", "held"})
                QVERIFY2(driver.seen[QString::fromLatin1(name)] > 0, name);
        std::printf("fuzz: %d actions in %.0f s; RSS after 10000 actions %.2f MB, at the end %.2f MB\n",
                    count, clock.elapsed() / 1000.0, rssEarly / 1048576.0, rssEnd / 1048576.0);
        // In a soak run the resident size may grow by at most 2 MB between the reading after 10000
        // actions and the end.
        if (soak && rssEarly > 0)
            QVERIFY2(rssEnd - rssEarly <= 2 * 1024 * 1024,
                     qPrintable(QStringLiteral("resident memory grew by %1 kB").arg((rssEnd - rssEarly) / 1024)));
    }

public Q_SLOTS:
    // Links the fuzzer follows open nothing on this machine.
    void openUrl(const QUrl &) {}

private Q_SLOTS:
    void initTestCase()
    {
        App::applyLook();
        // Links opened during the run go to the empty openUrl slot.
        for (const char *scheme : {"mailto", "http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
        // The headless platform says so at every raise and popup.
        s_previousHandler = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                // Messages with this start are dropped; every other one goes to the previous
                // handler.
                if (!message.startsWith(QLatin1String("This plugin does not support")))
                    s_previousHandler(type, context, message);
            });
    }
    void cleanupTestCase()
    {
        for (const char *scheme : {"mailto", "http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Found by the fuzzer: a key of the keyboard held down while Return
    // brings up the alert (no interval selected) went on sounding, because
    // the release after the alert reached another control.
    void heldKeyEndsWhenTheAlertComesUp()
    {
        // A driver whose reset builds the window with a recording player and the driver's clock.
        Driver driver(1);
        driver.reset(1);
        Window1 *w = Window1::existing();
        QWindow *window = w->windowHandle();
        auto centre = [w](QWidget *c) { return c->mapTo(w, c->rect().center()); };
        // None clears every interval size, so the tally is 0 and New brings up the alert.
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(w->ui().ButtonNone));
        QCOMPARE(w->IntSelTally(), 0);
        // The press holds a note on the keyboard, one note sounding.
        QTest::mousePress(window, Qt::LeftButton, {}, centre(w->ui().Canvas2));
        QCOMPARE(driver.player->sounding.size(), std::size_t(1));
        bool alertShown = false;
        // Runs inside the alert's loop, closes it, so keyClick can return.
        QTimer::singleShot(0, w, [&] {
            if (QWidget *alert = AlertWindow::existing()) {
                alertShown = true;
                alert->close();
            }
        });
        // Return pushes the default button ("New") from a control that does
        // not take Return itself.
        w->ui().SliderTempo->setFocus();
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(alertShown);
        // The release reaches a control other than the one pressed, after the alert has come and
        // gone.
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre(w->ui().AutoButton1));
        QVERIFY2(driver.player->sounding.empty(),
                 qPrintable(QStringLiteral("note %1 still sounds").arg(*driver.player->sounding.begin())));
        // The driver's invariants also hold afterwards.
        QVERIFY(driver.check().isEmpty());
    }
    // Found by the fuzzer (seed 1797015728121823637, reduced to these four
    // actions): a note light held while the keyboard takes the number of
    // intervals down to one hides that light under the button; the release
    // then reaches another control, and the note went on sounding.
    void heldLightEndsWhenTheLightIsHidden()
    {
        // Builds an action of one kind, with a single point for every kind but Key.
        auto act = [](Act::Kind kind, QPoint at = {}) {
            Act a;
            a.kind = kind;
            if (kind != Act::Key)
                a.points = {at};
            return a;
        };
        Act home = act(Act::Key);
        home.key = Qt::Key_Home;
        home.modifiers = int(Qt::ControlModifier);
        const std::vector<Act> acts = {act(Act::Click, {367, 142}),   // the intervals slider
                                       act(Act::Press, {198, 324}),   // note light 2, held
                                       home,                          // the slider to one interval
                                       act(Act::Release, {271, 54})}; // over a size box
        // The driver's seed sets the program's random numbers in replay, so the same row comes
        // back.
        Driver driver(1797015728121823637ULL);
        const Failure failure = driver.replay(acts);
        QVERIFY2(!failure, qPrintable(failure.message));
        // The light pressed is hidden by the end, as the test name says.
        QVERIFY(!Window1::existing()->ui().NoteLight[2]->isVisible());
    }
    void fixedSeed() { fuzz(20261211, actionCount(50000)); }
    void freshSeed() { fuzz(pickFreshSeed(), actionCount(50000)); }
};

QTEST_MAIN(TestFuzz)
#include "test_fuzz.moc"
