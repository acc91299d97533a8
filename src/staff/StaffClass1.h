#pragma once

#include <QString>
#include <QWidget>

class Picture;

// A few lines of treble staff showing one note, which the student sets with
// the mouse: pressing or dragging on the staff moves the note a staff degree
// at a time, the two selectors on the right switch a sharp or a flat. The
// note is reported as a note index (note number - 56, 0..29) once the button
// is released, with noteChanged().
class StaffClass1 : public QWidget
{
    Q_OBJECT
public:
    // memberIndex: the control's index in its window's array (-1 outside one),
    // reported with every change.
    explicit StaffClass1(QWidget *parent = nullptr, int memberIndex = -1);

    int memberIndex() const { return m_memberIndex; }

    // The note reported to the window, as a note index.
    int indexi() const { return m_indexi; }
    // -1 flat, 0 none, 1 sharp.
    int acci() const { return m_acci; }
    // 0 black (the student's note), 1 grey (a guide).
    int noteColor() const { return m_noteColor; }
    // The note's staff position (a multiple of 4) and where it was last
    // placed; the note is drawn from the placement.
    int LastY() const { return m_lastY; }
    int LastDrawX() const { return m_lastDrawX; }
    int LastDrawY() const { return m_lastDrawY; }
    // The staff picture shown, which tells which selector is on.
    Picture *background() const { return m_background; }

    // Sets the note from the program; a negative index asks for a grey note.
    // Like the student's release, it always reports the change, also when the
    // note was already there: the window re-marks the row on every report.
    void setlistindex(int n);
    // The same, keeping the note's colour.
    void SetListIndexGrex(int n);
    // The note index of the position and accidental shown.
    int mapnote() const;

    // The staff of the row's last note has rounded corners.
    void setLastOfRow(bool last);
    bool isLastOfRow() const { return m_lastOfRow; }
    // Writes a note as the student does with the mouse: the sign switched as
    // its selector would, the note put in black on its position, and the
    // release's commit with its change notification.
    void enterNote(int staffY, int sign);

    // The opening step: background, height, start values, shared masks.
    void runOpen();

    // The note as written, in words: "G4 sharp", "B3 flat", "C5".
    QString writtenNote() const;
    // What a screen reader calls the staff: "Note 3: G4 sharp", or "Note 3:
    // not written yet (guide C5)" for a grey note (numbered from 1). It
    // follows every change of the note, with a name-change event, unless the
    // program has given the staff a name of its own.
    QString spokenName() const;

Q_SIGNALS:
    void noteChanged(int memberIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Up and Down move the note a staff degree; "+" or "#", "-" or "b", "="
    // or "0" set a sharp, a flat or no sign. Each key commits the note as a
    // release does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows note index n: sets the accidental and the background, returns the
    // position.
    int NotetoMap(int n);
    // Records a placement of the note at (x, y) and asks for a repaint.
    void drawnote(int x, int y);
    // Reports the note (noteChanged).
    void commit();
    void commitFromKeyboard();
    void setAccidental(int sign);
    void recordPlacement(int x, int y);
    void paintNote(QPainter &painter, int x, int y);
    void paintRoundedCorners(QPainter &painter);
    void toggleSelector(Picture *on, int onAcci);
    void tellNameChanged();

    int m_memberIndex;
    int m_acci = 0;
    int m_lastDrawX = 25;
    int m_lastDrawY = 38; // 12..76
    int m_lastY = 0;
    Picture *m_background = nullptr;
    int m_indexi = 0;
    int m_noteColor = 0;
    bool m_lastOfRow = false;
    bool m_pressed = false;
    QString m_lastSpoken;
};
