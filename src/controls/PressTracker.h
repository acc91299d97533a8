#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Takes the mouse presses of one control and reports each press and its
// release with the pointer position; the control's own reaction to them
// (ticking a box, selecting a radio button) does not happen. A control hidden
// or disabled under the held button never sees that release (it goes to
// whatever lies below), so the tracker lets go of the press itself then:
// whatever the press started, a sounding note above all, ends.
// A control holds its tracker as a member, so that the tracker is gone
// before the control's own destruction hides it.
class PressTracker : public QObject
{
    Q_OBJECT
public:
    explicit PressTracker(QWidget *control);

    bool isHeld() const { return m_held; }

Q_SIGNALS:
    void pressed(int x, int y);
    void released(int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_control;
    bool m_held = false;
    QPoint m_at;
};
