// The keyboard: its two markers and notes played by clicking its keys.
#include "quiz/Window1.h"

#include "controls/OvalControl.h"
#include "controls/RoundRectControl.h"
#include "quiz/KeyboardGeometry.h"
#include "sound/player/NotePlayer.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

int Window1::DrawDot(int a)
{
    m_dotOffset = m_quiz.dotOffset(m_ui.RadioStartOnC->isChecked());
    a += m_dotOffset;
    m_ui.Oval1->move(m_ui.Oval1->x(), keyboard::noteMarkerTop(a));
    return keyboard::noteMarkerLeft(a);
}

void Window1::placeNoteMarker(int note)
{
    // DrawDot sets the marker's Top first; only then is its Top read.
    const int left = DrawDot(note);
    m_ui.Oval1->move(left, m_ui.Oval1->y());
}

int Window1::DrawGDot(int n)
{
    const keyboard::MarkerBox box = keyboard::pressedKeyMarker(n);
    m_ui.RoundRectangle2->setGeometry(m_ui.RoundRectangle2->x(), box.top, box.width, box.height);
    return box.left;
}

void Window1::showPressedKey(int key)
{
    m_playingnote = key;
    m_ui.RoundRectangle2->show();
    // DrawGDot sets the marker's Top and size first; only then is its Top read.
    const int left = DrawGDot(m_playingnote);
    m_ui.RoundRectangle2->move(left, m_ui.RoundRectangle2->y());
}

void Window1::hidePressedKey()
{
    m_ui.RoundRectangle2->hide();
}

void Window1::Canvas2_MouseDown(int x, int y)
{
    if (!m_quiz.keyboardPlays()) {
        m_ui.StaticText43->show(); // "The Keyboard is OFF while Testing"
        return;
    }
    const int key = keyboard::keyAt(x, y);
    if (key < 0)
        return; // the strip left of the first key plays nothing
    showPressedKey(key);
    m_keyboardNote = m_playingnote + keyboard::LowestNote;
    startNote(m_keyboardNote);
}

void Window1::Canvas2_MouseUp(int, int)
{
    m_ui.StaticText43->hide();
    hidePressedKey();
    // Only the note this press started is stopped: a silent press (Test
    // mode, left strip) must not cut a note of the playing row.
    if (m_keyboardNote >= 0)
        stopNote(m_keyboardNote);
    m_keyboardNote = -1;
}

void Window1::BoxShow_Action()
{
    const bool on = m_ui.BoxShow->isChecked();
    m_ui.Oval1->resize(on ? 8 : 0, on ? 8 : 0);
    m_ui.RadioActualPitch->setEnabled(on);
    m_ui.RadioStartOnC->setEnabled(on);
    // The frame around the keyboard appears or goes.
    content()->update(QRect(34, 418, 695, 104));
}
