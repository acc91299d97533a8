#pragma once

#include "app/Menu.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The warnings of the program: an alert with a stop icon, its message and
// "OK". Each alert is a fresh window; only Quit works in its menu.
class AlertWindow : public QDialog, public MenuTarget
{
    Q_OBJECT
public:
    // Shows a fresh alert modally with the refusal of New ("At least one
    // interval must be selected!") and returns when it is closed.
    static void showAlert();
    // Shows a fresh alert with `message` (a few plain sentences) and returns
    // at once: nothing the student is doing waits for it. `activate` false
    // leaves the keyboard focus where it is.
    static void showNotice(const QString &message, bool activate);
    static AlertWindow *existing();

    QPushButton *PushButton1 = nullptr;
    QWidget *Canvas3 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;

private:
    explicit AlertWindow(const QString &message);
    void PushButton1_Action();
};
