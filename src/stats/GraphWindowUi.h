#pragma once

#include <array>

class GraphCanvasMember;
class LineControl;
class OvalControl;
class PictureCanvas;
class RoundRectControl;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

// The Stats window's controls, named as in the design, made in the design's
// order by setupUi (a later control lies above an earlier one where they
// overlap). Tests reach them through GraphWindow::ui().
class GraphWindowUi
{
public:
    // Makes every control on content; the button group belongs to owner.
    void setupUi(QWidget *content, QObject *owner);

    RoundRectControl *RoundRectangle1 = nullptr;
    std::array<GraphCanvasMember *, 4> GraphCanvas{};
    QPushButton *ResetButton = nullptr;
    QCheckBox *CheckTicks = nullptr;
    std::array<QLabel *, 11> StaticGridSize{};
    std::array<QRadioButton *, 5> RadioGridSize{};
    QButtonGroup *RadioGridGroup = nullptr;
    LineControl *Line1 = nullptr;
    LineControl *Line2 = nullptr;
    LineControl *Line3 = nullptr;
    QCheckBox *CheckColor = nullptr;
    QCheckBox *CheckStraight = nullptr;
    QCheckBox *CheckShadow = nullptr;
    QWidget *Canvas1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QCheckBox *CheckMouse = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    QGroupBox *GroupBox7 = nullptr;
    LineControl *Line4 = nullptr;
    QLabel *Staticnumber = nullptr;
    QWidget *Line5 = nullptr;
    OvalControl *Oval1 = nullptr;
    PictureCanvas *AutoButton1 = nullptr;
    std::array<QGroupBox *, 4> GroupBox{}; // GroupBox1 .. GroupBox4
};
