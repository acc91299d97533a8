#pragma once

#include "controls/ContentPanel.h"

class Window1;

// The main window's content area: paints the backdrop and, while "Show
// Notes" is ticked, the white frame around the keyboard. A screen reader
// finds in it only the controls that show (in Test mode the window is cut
// off at the keyboard's top).
class Window1Content : public ContentPanel
{
    Q_OBJECT
public:
    explicit Window1Content(Window1 *window);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Window1 *m_window;
};
