#pragma once

class QAbstractButton;
class QWidget;

// Escape closes an information window, as users expect of a window that
// only shows something. Where the window has a button that closes it, the
// key pushes that button, so the key and the button cannot come to differ;
// otherwise the key closes the window.
void closeOnEscape(QWidget *window, QAbstractButton *closeButton = nullptr);
