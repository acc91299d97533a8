// MIDI keyboards in the main window: their keys play the on-screen keyboard
// and write the notes on the staves (the rules are MidiKeyboard's; here they
// meet the window's controls).
#include "quiz/Window1.h"

#include "controls/PictureCanvas.h"
#include "controls/RoundRectControl.h"
#include "midi/MidiInputs.h"
#include "midi/MidiKeyboard.h"
#include "quiz/KeyboardGeometry.h"
#include "sound/player/NotePlayer.h"
#include "staff/StaffClass1.h"

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

namespace {
// A refusal stays readable a while after its key came up: a key is often
// down for a fraction of a second.
constexpr int RefusalLingerMs = 2000;
} // namespace

class Window1Midi final : public QObject, public MidiKeyboardTarget
{
public:
    Window1Midi(Window1 *window, MidiSource *source);

    MidiKeyboard keys{*this};

    bool isTestMode() const override { return w->testMode(); }
    void startNote(int note, int velocity) override
    {
        // A new note answers what an old refusal said.
        if (m_linger.isActive())
            m_refusal->hide();
        m_linger.stop();
        w->NotePlayer1()->playNote(note, velocity);
    }
    void stopNote(int note) override { w->NotePlayer1()->playNote(note, 0); }
    void markKey(int note) override;
    void showMessage(Message message) override;
    int rowStaves() const override { return w->NumInts() + 1; }
    int focusedStaff() const override;
    bool isAnswered(int staff) const override { return w->ui().Staff[staff]->noteColor() == 0; }
    int shownNote(int staff) const override { return w->ui().Staff[staff]->indexi() + intervals::FirstIndexNote; }
    bool isFlatSelected(int staff) const override { return w->ui().Staff[staff]->acci() < 0; }
    void writeNote(int staff, staffgeometry::Notation notation) override
    {
        w->ui().Staff[staff]->enterNote(notation.y, notation.acci);
    }
    void focusStaff(int staff) override;

private:
    bool hasKeyOnPicture(int note) const;

    Window1 *w;
    QLabel *m_refusal;
    QTimer m_linger;
};

Window1Midi::Window1Midi(Window1 *window, MidiSource *source) : QObject(window), w(window)
{
    // Refusals are told where the keyboard's own message appears, in its look.
    m_refusal = new QLabel(w->content());
    m_refusal->setObjectName(QStringLiteral("StaticMidiMessage"));
    m_refusal->setGeometry(w->ui().StaticText43->geometry());
    m_refusal->setFont(w->ui().StaticText43->font());
    m_refusal->setPalette(w->ui().StaticText43->palette());
    m_refusal->setAlignment(w->ui().StaticText43->alignment());
    m_refusal->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_refusal->hide();
    m_linger.setSingleShot(true);
    m_linger.setInterval(RefusalLingerMs);
    connect(&m_linger, &QTimer::timeout, m_refusal, &QWidget::hide);

    connect(source, &MidiSource::noteOn, this,
            [this](int s, int channel, int note, int velocity) { keys.noteOn(s, channel, note, velocity); });
    connect(source, &MidiSource::noteOff, this,
            [this](int s, int channel, int note) { keys.noteOff(s, channel, note); });
    connect(source, &MidiSource::allNotesOff, this,
            [this](int s, int channel) { keys.allNotesOff(s, channel); });
    connect(source, &MidiSource::sourceGone, this, [this](int s) { keys.sourceGone(s); });
    // A key held across a change of mode would sound in Test mode, or stay
    // silent under its marker in Practice mode: the change ends it.
    connect(w->ui().RadioTest, &QRadioButton::toggled, this, [this] { keys.endAll(); });
}

bool Window1Midi::hasKeyOnPicture(int note) const
{
    const int right = w->ui().Canvas2->width() - 1;
    const int highest = std::max(keyboard::keyAt(right, 0), keyboard::keyAt(right, w->ui().Canvas2->height() - 1));
    return note >= keyboard::LowestNote && note - keyboard::LowestNote <= highest;
}

void Window1Midi::markKey(int note)
{
    // Notes beyond the picture's keys sound without a marker.
    if (note < 0 || !hasKeyOnPicture(note))
        w->hidePressedKey();
    else
        w->showPressedKey(note - keyboard::LowestNote);
}

void Window1Midi::showMessage(Message message)
{
    w->ui().StaticText43->setVisible(message == Message::KeyboardOff);
    if (message == Message::TooLow || message == Message::TooHigh) {
        m_linger.stop();
        m_refusal->setText(message == Message::TooLow ? QStringLiteral("Too low for the staff")
                                                      : QStringLiteral("Too high for the staff"));
        m_refusal->setAccessibleName(m_refusal->text());
        m_refusal->show();
        m_refusal->raise();
        QAccessibleEvent alert(m_refusal, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    } else if (message == Message::KeyboardOff) {
        m_linger.stop();
        m_refusal->hide();
    } else if (m_refusal->isVisible() && !m_linger.isActive()) {
        m_linger.start();
    }
}

int Window1Midi::focusedStaff() const
{
    // The window's focus widget, also while another window is active.
    const QWidget *focus = w->focusWidget();
    for (int k = 0; k <= w->NumInts() && k < int(w->ui().Staff.size()); ++k)
        if (focus == w->ui().Staff[k])
            return k;
    return -1;
}

void Window1Midi::focusStaff(int staff)
{
    if (staff >= 0) {
        w->ui().Staff[staff]->setFocus(Qt::OtherFocusReason);
    } else if (QWidget *focus = w->focusWidget(); focus && focusedStaff() >= 0) {
        focus->clearFocus();
    }
}

void Window1::setUpMidi()
{
    if (!m_services.midi)
        m_services.midi = createSystemMidiInputs();
    m_midi = new Window1Midi(this, m_services.midi.get());
}

void Window1::endMidiPresses()
{
    if (m_midi)
        m_midi->keys.endAll();
}
