#pragma once

#include "controls/PressTracker.h"

#include <QCheckBox>

// A check box whose presses the window takes: a click reports its press and
// release and never toggles the box; only the program ticks it. With the
// focus, Return, Enter or Select press it as a click on its square does.
class PressCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit PressCheckBox(QWidget *parent = nullptr, const QString &text = {});
    // The square the platform draws for the box, in widget coordinates.
    QRect indicatorRect() const;

Q_SIGNALS:
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    PressTracker m_press{this};
};
