/*
 * A single staff widget that shows one note with an optional sharp or flat, and lets the user set
 * it with the mouse or keyboard. The program places a note through setlistindex; a negative index
 * shows it grey as a guide not yet written. User input goes through recordPlacement, which turns a
 * pixel position into a staff position (m_lastY). On release or key press, mapnote turns the staff
 * position and m_acci into an index, and commit() announces the change. An accessible interface
 * presents the staff as a spin box whose name and value come from spokenName and writtenNote.
 */
#include "staff/StaffClass1.h"

#include "controls/AccessibleFactory.h"

#include "app/Pictures.h"
#include "staff/StaffGeometry.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace geo = staffgeometry;

namespace {

// The rounded corners are cut from the window's normal backdrop at the spot
// under the control (41 and 77 are the design's width and height less 10),
// also while the window shows its Test-mode backdrop.
constexpr int CornerSize = 10;
constexpr int CornerSourceX = 41;
constexpr int CornerSourceBottomY = 77;

// Every staff gives the shared pictures their masks; once is enough.
void maskOnce(Picture *picture, Picture *shape)
{
    // A picture that already has a mask keeps it, so repeated calls from each staff's runOpen cost
    // nothing.
    if (!picture->hasMask())
        picture->setMask(*shape);
}

// To a screen reader the staff is a spin box: Up and Down step its note, and
// its name says the note ("Note 3: G4 sharp"). (Screen readers speak only the
// number of a focused slider when it changes, and the staff has none.)
class StaffAccessible : public QAccessibleWidget
{
public:
    explicit StaffAccessible(StaffClass1 *staff) : QAccessibleWidget(staff, QAccessible::SpinBox) {}

    QString text(QAccessible::Text t) const override
    {
        // Name falls back to the spoken text only when no accessible name was set explicitly;
        // Value gives the written note alone.
        auto *staff = static_cast<StaffClass1 *>(widget());
        if (t == QAccessible::Name && staff->accessibleName().isEmpty())
            return staff->spokenName();
        if (t == QAccessible::Value)
            return staff->writtenNote();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

StaffClass1::StaffClass1(QWidget *parent, int memberIndex)
    : QWidget(parent), m_memberIndex(memberIndex)
{
    installAccessibleInterface<StaffClass1, StaffAccessible>();
    setFocusPolicy(Qt::StrongFocus);
}

// The sign picks the colour: -5 places index 5 in grey (m_noteColor 1), and spokenName then
// reports it as not written yet.
void StaffClass1::setlistindex(int n)
{
    m_noteColor = n < 0 ? 1 : 0;
    SetListIndexGrex(n < 0 ? -n : n);
}

void StaffClass1::SetListIndexGrex(int n)
{
    // NotetoMap also sets m_acci and the background, so the index carries its accidental onto the
    // screen.
    m_lastDrawX = geo::ProgramDrawX;
    m_lastDrawY = m_lastY = NotetoMap(n);
    m_indexi = n;
    update();
    commit();
}

int StaffClass1::NotetoMap(int n)
{
    const geo::Notation notation = geo::notationOf(n);
    m_acci = notation.acci;
    m_background = m_acci > 0 ? Pics::SharpStaff2() : m_acci < 0 ? Pics::FlatStaff2() : Pics::NoSharpFlatStaff2();
    return notation.y;
}

// The inverse of NotetoMap, read from the staff position and accidental currently shown.
int StaffClass1::mapnote() const
{
    return geo::indexOf(m_lastY, m_acci);
}

void StaffClass1::recordPlacement(int x, int y)
{
    m_lastDrawX = x;
    // The drawing y goes through limitDrawY, while the staff position comes from the unclamped y.
    m_lastDrawY = geo::limitDrawY(y);
    m_lastY = geo::staffPosition(y);
}

void StaffClass1::drawnote(int x, int y)
{
    recordPlacement(x, y);
    update();
}

void StaffClass1::enterNote(int staffY, int sign)
{
    // Enters the note as if typed, which also clears any grey guide colour.
    setAccidental(sign);
    recordPlacement(geo::ProgramDrawX, staffY);
    commitFromKeyboard();
}

// Resets the staff to a plain note with no accidental, with its height fitted to the background
// picture. It neither changes m_indexi nor commits.
void StaffClass1::runOpen()
{
    m_background = Pics::NoSharpFlatStaff2();
    resize(width(), m_background->height());
    m_lastDrawX = geo::ProgramDrawX;
    m_lastDrawY = 38;
    m_acci = 0;

    maskOnce(Pics::NoteUpPic(), Pics::NoteUpPic());
    maskOnce(Pics::NoteDownPic(), Pics::NoteDownPic());
    maskOnce(Pics::NoteupPicgrey(), Pics::NoteUpPicBlueMask3());
    maskOnce(Pics::NoteupPicblue3(), Pics::NoteUpPicBlueMask3());
    maskOnce(Pics::NotedownPicgrey2(), Pics::NoteDownPicBlueMask());
    maskOnce(Pics::NotedownPicblue2(), Pics::NoteDownPicBlueMask());
    maskOnce(Pics::cornerbottom7(), Pics::cornerbottommask4());
    maskOnce(Pics::cornerwhite6(), Pics::cornertopmask5());
    maskOnce(Pics::treb7(), Pics::treb6mask());
    update();
}

void StaffClass1::commit()
{
    // Screen readers hear the new name before the signal reaches other code.
    tellNameChanged();
    Q_EMIT noteChanged(m_memberIndex);
}

void StaffClass1::tellNameChanged()
{
    const QString spoken = spokenName();
    // The event goes out only when the spoken text changes, and only when no explicit accessible
    // name hides it.
    if (spoken == m_lastSpoken)
        return;
    m_lastSpoken = spoken;
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void StaffClass1::setLastOfRow(bool last)
{
    if (last == m_lastOfRow)
        return;
    m_lastOfRow = last;
    update();
}

void StaffClass1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_background)
        m_background = Pics::NoSharpFlatStaff2();
    m_background->draw(painter, 0, 0);
    // Drawing the note records its placement again, which puts m_lastY on the
    // position shown even before the program first sets the note.
    recordPlacement(m_lastDrawX, m_lastDrawY);
    paintNote(painter, m_lastDrawX, m_lastDrawY);
    // The focus frame is drawn last, so it lies over the note and corners.
    if (m_lastOfRow)
        paintRoundedCorners(painter);
    if (hasFocus()) {
        // The focused staff is framed in the highlight colour, inside the
        // rounded corners of the last staff.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
    }
}

void StaffClass1::paintNote(QPainter &painter, int, int y)
{
    const int yc = geo::limitDrawY(y);
    const int ys = geo::staffPosition(y);
    // Each ledger line is a 1-pixel black row from LedgerLeft to LedgerRight inclusive, hence the
    // +1.
    for (int line : geo::ledgerLines(yc, ys))
        painter.fillRect(QRect(geo::LedgerLeft, line - 1, geo::LedgerRight - geo::LedgerLeft + 1, 1),
                         Qt::black);

    const geo::NoteGlyph glyph = geo::noteGlyph(yc, ys);
    Picture *note = glyph.upper ? (m_noteColor == 1 ? Pics::NoteupPicgrey() : Pics::NoteUpPic())
                                : (m_noteColor == 1 ? Pics::NotedownPicgrey2() : Pics::NoteDownPic());
    note->draw(painter, glyph.topLeft.x(), glyph.topLeft.y());

    if (m_acci != 0) {
        const QPoint at = geo::accidentalAt(m_acci, ys);
        (m_acci < 0 ? Pics::Flatpic() : Pics::SharpPic())->draw(painter, at.x(), at.y());
    }
}

// Each corner is clipped to its target rectangle, and the backdrop is drawn so that the source
// point lands on the target's top-left. For a 51×87 staff at (100, 200), both shifts come to
// (-100, -200), which draws the backdrop where it lies in the window. The corner pictures then
// cover the result.
void StaffClass1::paintRoundedCorners(QPainter &painter)
{
    const QPoint windowPos = pos();
    const QRect top(width() - CornerSize, 0, CornerSize, CornerSize);
    const QRect bottom(width() - CornerSize, height() - CornerSize, CornerSize, CornerSize);
    const QPoint topSource = windowPos + QPoint(CornerSourceX, 0);
    const QPoint bottomSource = windowPos + QPoint(CornerSourceX, CornerSourceBottomY);

    Picture *backdrop = Pics::NewBackground13();
    for (const auto &[target, source] : {std::pair{top, topSource}, std::pair{bottom, bottomSource}}) {
        painter.save();
        painter.setClipRect(target);
        const QPoint shift = target.topLeft() - source;
        backdrop->draw(painter, shift.x(), shift.y());
        painter.restore();
    }
    Pics::cornerwhite6()->draw(painter, top.x(), top.y());
    Pics::cornerbottom7()->draw(painter, bottom.x(), bottom.y());
}

void StaffClass1::toggleSelector(Picture *on, int onAcci)
{
    // Pressing the selector that is already showing turns the accidental off. The pictures are
    // compared by pointer.
    if (m_background == on) {
        m_acci = 0;
        m_background = Pics::NoSharpFlatStaff2();
    } else {
        m_acci = onAcci;
        m_background = on;
    }
}

void StaffClass1::mousePressEvent(QMouseEvent *event)
{
    // The press is always taken, so that drag and release follow.
    event->accept();
    // m_pressed ignores a second press while the first is still held.
    if (event->button() != Qt::LeftButton || m_pressed)
        return;
    m_pressed = true;
    const QPoint at = event->position().toPoint();
    switch (geo::zoneAt(at.x(), at.y())) {
    case geo::Zone::SharpSelector:
        toggleSelector(Pics::SharpStaff2(), 1);
        m_noteColor = 0;
        update();
        break;
    case geo::Zone::FlatSelector:
        toggleSelector(Pics::FlatStaff2(), -1);
        m_noteColor = 0;
        update();
        break;
    case geo::Zone::Staff:
        m_noteColor = 0;
        // The colour clears on any press on the staff, but only presses between PressTop and
        // PressBottom move the note.
        if (at.y() >= geo::PressTop && at.y() <= geo::PressBottom)
            drawnote(at.x(), at.y());
        break;
    }
}

void StaffClass1::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed)
        return;
    const QPoint at = event->position().toPoint();
    // Moves right of the staff zone, or moves that stay within the same staff position, change
    // nothing.
    if (at.x() > geo::StaffZoneRight || geo::staffPosition(at.y()) == m_lastY)
        return;
    // The note stops at C6 above and at the lowest row the picture leaves
    // below (drawn as A3).
    const int y = std::max(std::min(at.y(), height() - 8), geo::TopY);
    drawnote(at.x(), y);
    m_lastY = geo::staffPosition(y);
}

void StaffClass1::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release commits only after a left press that began on this staff.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_indexi = mapnote();
    commit();
}

void StaffClass1::setAccidental(int sign)
{
    m_acci = sign;
    m_background = sign > 0 ? Pics::SharpStaff2() : sign < 0 ? Pics::FlatStaff2() : Pics::NoSharpFlatStaff2();
}

void StaffClass1::commitFromKeyboard()
{
    m_noteColor = 0;
    update();
    // The index is derived from what is now on screen, so the keyboard and mouse paths both end in
    // the same commit.
    m_indexi = mapnote();
    commit();
}

void StaffClass1::keyPressEvent(QKeyEvent *event)
{
    // Keys with modifiers go to the base class, so shortcuts keep working.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // One staff degree is four pixels; the note stops at C6 and A3.
        const int step = event->key() == Qt::Key_Up ? -4 : 4;
        // For example, stepping up from BottomY gives BottomY - 4; the clamp stops at TopY and
        // BottomY.
        const int y = std::clamp(geo::staffPosition(m_lastY) + step, geo::TopY, geo::BottomY);
        recordPlacement(m_lastDrawX, y);
    } else if (text == QLatin1String("+") || text == QLatin1String("#")) {
        setAccidental(1);
    } else if (text == QLatin1String("-") || text == QLatin1String("b")) {
        setAccidental(-1);
    } else if (text == QLatin1String("=") || text == QLatin1String("0")) {
        setAccidental(0);
    } else {
        // Other keys, Tab among them, go to the base class and commit nothing.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    commitFromKeyboard();
}

QString StaffClass1::writtenNote() const
{
    // Steps up from A3 at the bottom position.
    const int step = (geo::BottomY - geo::staffPosition(m_lastY)) / 4;
    // For example, step 0 gives A3, step 2 gives C4, because (2 + 5) / 7 is 1, and step 1 gives
    // B3: the octave number changes at C.
    const QChar letter = QLatin1String("ABCDEFG")[step % 7];
    const int octave = 3 + (step + 5) / 7;
    QString name = QStringLiteral("%1%2").arg(letter).arg(octave);
    if (m_acci > 0)
        name += QStringLiteral(" sharp");
    else if (m_acci < 0)
        name += QStringLiteral(" flat");
    return name;
}

QString StaffClass1::spokenName() const
{
    // memberIndex 2 gives "Note 3: G4 sharp". A negative memberIndex gives plain "Note".
    const QString place = m_memberIndex >= 0 ? QStringLiteral("Note %1").arg(m_memberIndex + 1) : QStringLiteral("Note");
    if (m_noteColor == 1)
        return QStringLiteral("%1: not written yet (guide %2)").arg(place, writtenNote());
    return QStringLiteral("%1: %2").arg(place, writtenNote());
}
