#pragma once

#include "controls/PressTracker.h"

#include <QRadioButton>

// A radio button whose presses the window takes (the note lights): a click
// reports its press and release and never selects it; only the program does.
class PressRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit PressRadioButton(QWidget *parent = nullptr, const QString &text = {});

Q_SIGNALS:
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);

protected:
    // Keys pass to the window: they neither select it nor move the selection.
    void keyPressEvent(QKeyEvent *e) override;

private:
    PressTracker m_press{this};
};
