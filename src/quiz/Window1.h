#pragma once

#include "app/Menu.h"
#include "controls/FocusInView.h"
#include "midi/MidiSource.h"
#include "quiz/Intervals.h"
#include "quiz/Quiz.h"
#include "quiz/SpokenText.h"
#include "quiz/Window1Ui.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class Announcer;
class NoSoundNotice;
class NotePlayer;
class Picture;
class QPushButton;
class Window1Content;
class Window1Midi;

// The main quiz window. It shows the state of its quiz in its controls and
// forwards what the student does to it: handlers read the controls, ask the
// quiz, and write the controls. The handlers keep the design's names.
class Window1 : public QMainWindow, public MenuTarget
{
    Q_OBJECT
public:
    // Everything the window needs from outside, replaceable in tests.
    struct Services
    {
        std::unique_ptr<NotePlayer> player;     // default: the system's synthesizer
        intervals::RandomSource random;         // default: uniform [0, 1)
        std::function<double()> clockSeconds;   // default: wall clock, in seconds
        std::unique_ptr<MidiSource> midi;       // default: every MIDI input of the desktop
    };

    // The one live main window, created (layout, controls, open handler) on
    // first use.
    static Window1 *instance();
    static Window1 *existing();
    // Creates the window with the given services (tests); the open handler runs.
    static Window1 *create(Services services);
    // What instance() creates the window with (tests replace the synthesizer).
    static void setServicesFactory(std::function<Services()> factory);
    // Work the window's creation would otherwise wait for (fonts, pictures
    // rendered at the given pixel ratio), in short steps that can run before
    // it, in any order and any number of them.
    static QList<std::function<void()>> preparationSteps(qreal devicePixelRatio);
    ~Window1() override;

    // ---- The controls and the quiz they show ----
    const Window1Ui &ui() const { return m_ui; }
    const Quiz &quiz() const { return m_quiz; }
    const ScoreHistoryModel &historyModel() const { return m_quiz.history(); }
    const ScoreHistory &history() const { return m_quiz.history().history(); }

    // ---- Properties, as the design names them ----
    int position() const { return m_quiz.clock().position(); }
    int repeats() const { return m_quiz.clock().repeats(); }
    int NumInts() const { return m_quiz.NumInts(); }
    int NOffset(int k) const { return m_quiz.row().NOffset(k); }
    int LastNumInts() const { return m_lastNumInts; }
    int ActualNote(int k) const { return m_quiz.row().ActualNote(k); }
    const std::array<int, 13> &ActualNotes() const { return m_quiz.row().notes(); }
    const std::array<int, 13> &NOffsets() const { return m_quiz.row().offsets(); }
    int RepeatCount() const { return m_quiz.clock().RepeatCount(); }
    int RepeatToggle() const { return m_quiz.clock().RepeatToggle(); }
    int LastNote() const { return m_quiz.clock().LastNote(); }
    int StartOnC() const { return m_quiz.row().StartOnC(); }
    int Highlight() const;
    int ScoreTally() const { return m_quiz.ScoreTally(); }
    int DotOffset() const { return m_dotOffset; }
    int IntSelTally() const { return m_quiz.IntSelTally(); }
    int MinutesRun() const { return m_quiz.MinutesRun(); }
    double TestStart() const { return m_quiz.TestStart(); }
    bool Dirty() const { return m_quiz.answers().Dirty(); }
    bool NumIntsDirty() const { return m_quiz.NumIntsDirty(); }
    // The Stats window is open exactly while it exists.
    bool StatsOpen() const;
    int playingnote() const { return m_playingnote; }
    // The note player every note of the window goes to.
    NotePlayer *NotePlayer1() const { return m_player; }

    // The content area under the menu bar (backdrop, controls).
    QWidget *content() const;
    Picture *backdrop() const { return m_backdrop; }
    void setBackdrop(Picture *picture);
    // Content height: 680 in Practice mode, 538 in Test mode (724 designed).
    void setContentHeight(int height);

    // ---- Row model (interval vocabulary and row making) ----
    std::string ConvertInterval(int code) const { return intervals::ConvertInterval(code); }
    int ConvertBackInterval(const QString &text) const;
    int DisplayInterval(int k) const { return m_quiz.row().DisplayInterval(k); }
    int removeflat(int i) const { return intervals::removeflat(i); }
    void NewRow();
    // The interval sizes ticked for new rows.
    std::array<bool, 12> selectedSizes() const;

    // ---- Window events ----
    void Open();
    bool KeyDown(const QString &key);
    static QString FormatSec(int seconds);
    void TimerMinutes_Action();

    // ---- Playback ----
    void ButtonNew_Action();
    void ButtonPlay_Action();
    void ButtonStop_Action();
    void SliderInt_ValueChanged();
    void SliderTempo_ValueChanged();
    void SliderRepeat_ValueChanged();
    void TRowTimer_Action();
    void TRowEndTimer_Action();
    void TimerWork();
    // Period of both playback timers, in milliseconds.
    int notePeriod() const { return m_quiz.clock().period(); }
    // Pushes a button as a click does (runs its action when enabled).
    void push(QPushButton *button);
    void setDefaultButton(QPushButton *button);
    QPushButton *defaultButton() const;

    // ---- Answer entry ----
    void EnableGuesses();
    void IntMenu_Change(int i);
    void Staff_Change(int k);
    void NoteLight_MouseDown(int k);
    void NoteLight_MouseUp(int k);
    void IntBox_MouseDown(int i);
    void IntBox_MouseUp(int i);
    void NoteBox_MouseDown(int k);
    void UPARROW_Open(int i);
    void ClearBoxes();
    void ResetButtons();

    // ---- Checking and scoring ----
    bool testMode() const;
    bool notesOnly() const;
    void CheckNotes();
    void CheckPractice();
    void ButtonCheck_Action();
    void GetScore();
    void RadioTest_Action();
    void RadioPractice_Action();
    void PushButton1_Action();
    void PushStats_Action(Qt::KeyboardModifiers modifiers);

    // ---- Keyboard ----
    int DrawDot(int a);
    int DrawGDot(int n);
    // Moves the sounding-note marker (Oval1) onto the key of a note number.
    void placeNoteMarker(int note);
    // The pressed-key marker (RoundRectangle2) on a key index of the
    // keyboard picture, as a press shows it; and taken away.
    void showPressedKey(int key);
    void hidePressedKey();
    void Canvas2_MouseDown(int x, int y);
    void Canvas2_MouseUp(int x, int y);
    void BoxShow_Action();

    // ---- Row options ----
    bool IntSelBox_MouseDown(int i, int x, int y);
    void IntSelBox_MouseUp(int i, int x, int y);
    void IntSelBox_Action(int i);
    void ButtonAll_Action();
    void ButtonNone_Action();
    void checkbox2_Open();
    void BoxIntStartC_Open();
    void CheckBox1_Open();
    void checkbox2_Action(int item);
    void BoxIntStartC_Action(int item);
    void CheckBox1_Action(int item);
    void BoxCheat_Action();
    void AutoButton1_MouseDown();
    void AutoButton1_open();

    // ---- Mouse tips ----
    void BoxMouse_Action();
    bool MouseTipsMenu_Action() override;

    // ---- Instrument chooser ----
    void ListBox1_InstrumentChanged(int program);

    // ---- Keyboard and screen-reader access ----
    // The controls Tab visits, in order (hidden ones are skipped by Tab).
    QList<QWidget *> tabChain() const;
    // Return on a focused button, box or switch presses it; false when the
    // focused control has no press of its own.
    bool pressFocusedControl();
    // What the window says to a screen reader away from the focus (marks,
    // scores, playback).
    Announcer *announcer() const { return m_announcer; }

    // ---- Menu commands ----
    bool AboutZARN_Action();
    bool ZARNLic_Action() override;
    bool Instructionsmenu_Action();
    bool aboutZARN_Action() override { return AboutZARN_Action(); }
    bool instructionsmenu_Action() override { return Instructionsmenu_Action(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Window1(Services services);
    void connectHandlers();
    void runControlOpens();
    // Tab chain, focus policies, accessible names and descriptions.
    void setUpAccess();
    // Names that follow the row and the answers (ticks, scores, read-outs).
    void refreshAccessibleTexts();
    void announce(const std::string &text);
    // In Practice mode, the marks after the student changed one answer.
    AnswerSheet::Marks currentMarks() const;
    void announceMarks(spoken::Answer changed, const AnswerSheet::Marks &before);
    // While the program itself fills or clears the answers, their marks are
    // not announced one by one.
    struct QuietMarks
    {
        explicit QuietMarks(Window1 *w) : window(w) { ++window->m_quietMarks; }
        ~QuietMarks() { --window->m_quietMarks; }
        QuietMarks(const QuietMarks &) = delete;
        QuietMarks &operator=(const QuietMarks &) = delete;
        Window1 *window;
    };
    // The help tags of this window's controls, on or off.
    void applyTips(bool on);

    void stopNote(int note);
    void startNote(int note);
    // Sounds, lights and times what a step of the note clock asks for.
    void applyClockStep(const NoteClock::Step &step);
    // Play, Stop and the timers as the note clock's state has them.
    void showClockState();
    // Hands the note player what the next tick (or the row's end) will play.
    void handNextTickToPlayer();
    // Stops the row and every note the window started (quitting, closing).
    void silence();
    // Ends the notes sounded by a held press, as its release would.
    void endPresses();
    void setIntMenuItem(int i, int item);
    void putIntMenuItem(int i, int item);
    bool showLastNote() const;
    bool startOnC() const;
    // MIDI keyboards play the keyboard and write on the staves (Window1Midi.cpp).
    void setUpMidi();
    void endMidiPresses();

    Services m_services;
    // Between the window and m_services.player: says when nothing can be heard.
    std::unique_ptr<NoSoundNotice> m_noSound;
    Quiz m_quiz;
    Window1Ui m_ui;
    NotePlayer *m_player = nullptr;
    Window1Content *m_content = nullptr;
    FocusInView m_focusInView;
    Window1Midi *m_midi = nullptr;
    Announcer *m_announcer = nullptr;
    int m_quietMarks = 0;
    Picture *m_backdrop = nullptr;
    QPushButton *m_default = nullptr;
    int m_lastNumInts = 0;   // the number of intervals whose answer controls show
    int m_dotOffset = 0;     // the transposition of the sounding-note marker
    int m_playingnote = 0;   // key index of the latest press on the keyboard
    int m_pressNote = -1;    // note sounded by a held note light or interval box
    int m_keyboardNote = -1; // note sounded by a held key of the keyboard
    std::int64_t m_ticks = 0; // the ticks of the row playing, for the player's look-ahead
};
