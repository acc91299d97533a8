/*
 * Holds non-owning pointers to every control of the quiz's main window, plus its button groups and
 * timers; each starts null or, in the arrays, all-null, until setupUi fills it. The arrays keep
 * same-kind controls indexed by member number, and the window's wiring loops over each array with
 * bounds that match these sizes. setupUi must run before anything dereferences a member, because
 * connecting the handlers and running the controls' opening steps use every pointer without a null
 * check.
 */
#pragma once

// The popups and sliders are used as the Qt controls they extend.
#include "controls/SpokenPopup.h"
#include "controls/SpokenSlider.h"

#include <QtGlobal>

#include <array>

// Only pointers to these types are held, so declarations are enough here.
class AutoButton;
class cSquareMultiButton;
class ImageWell;
class InstrumentList;
class LineControl;
class OvalControl;
class PictureCanvas;
class PressCheckBox;
class PressRadioButton;
class RoundRectControl;
class StaffClass1;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QObject;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

// The main window's controls, named as in the design, made in the design's
// order by setupUi (places, captions, fonts, colours and start states). The
// window shows its quiz's state in them and listens to them; tests reach
// them through Window1::ui() to drive and read them as a user would.
class Window1Ui
{
public:
    // Makes every control on content; the button groups and timers belong
    // to owner.
    void setupUi(QWidget *content, QObject *owner);

    // Eleven staves, indices 0 to 10; each slot is dereferenced when handlers are connected and
    // when opening steps run, so none may stay null.
    std::array<StaffClass1 *, 11> Staff{};
    RoundRectControl *RoundRectangle1 = nullptr;
    InstrumentList *ListBox1 = nullptr;
    QPushButton *ButtonNew = nullptr;
    SpokenSlider *SliderRepeat = nullptr;
    SpokenSlider *SliderInt = nullptr;
    QPushButton *ButtonPlay = nullptr;
    SpokenSlider *SliderTempo = nullptr;
    QLabel *StaticText1 = nullptr;
    // Twelve lights, indices 0 to 11; presses and releases on each are reported by index.
    std::array<PressRadioButton *, 12> NoteLight{};
    // IntBox[i] and IntMenu[i] are wired in one loop over 0 to 9, so a shared index ties a box to
    // its menu.
    std::array<PressCheckBox *, 10> IntBox{};
    std::array<SpokenPopup *, 10> IntMenu{};
    // The other slots stay null from the empty initializer, so code that walks this array has to
    // skip them.
    std::array<QLabel *, 30> StaticTextnums{}; // members 0..19, 22, 23, 24, 26, 27, 29
    QPushButton *ButtonStop = nullptr;
    std::array<PressCheckBox *, 11> NoteBox{};
    QLabel *StaticText3 = nullptr;
    QGroupBox *GroupCheat = nullptr;
    QCheckBox *BoxCheat = nullptr;
    QGroupBox *GroupShowNotes = nullptr;
    QGroupBox *GroupPracticeTest = nullptr;
    QRadioButton *RadioTest = nullptr;
    QPushButton *ButtonCheck = nullptr;
    QPushButton *PushStats = nullptr;
    QRadioButton *RadioPractice = nullptr;
    PictureCanvas *Canvas2 = nullptr;
    QCheckBox *BoxShow = nullptr;
    QRadioButton *RadioActualPitch = nullptr;
    PictureCanvas *Canvas1 = nullptr;
    QRadioButton *RadioStartOnC = nullptr;
    QGroupBox *GroupBPM = nullptr;
    ImageWell *ImageWell1 = nullptr;
    QLabel *StaticScore = nullptr;
    QLabel *StaticText13 = nullptr;
    LineControl *Line5 = nullptr;
    LineControl *Line6 = nullptr;
    QGroupBox *GroupInst = nullptr;
    OvalControl *Oval1 = nullptr;
    RoundRectControl *RoundRectangle2 = nullptr;
    // TRowTimer and TRowEndTimer are separate timers whose timeouts run separate window handlers.
    QTimer *TRowTimer = nullptr;
    QTimer *TRowEndTimer = nullptr;
    QFrame *Separator12 = nullptr;
    QRadioButton *ButtonAll = nullptr;
    QRadioButton *ButtonNone = nullptr;
    QGroupBox *GroupIntSel = nullptr;
    // Twelve boxes, indices 0 to 11; unlike the other press boxes, their handlers also receive the
    // press coordinates.
    std::array<PressCheckBox *, 12> IntSelBox{};
    QCheckBox *BoxMouse = nullptr;
    QFrame *Separator14 = nullptr;
    QTimer *TimerMinutes = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *GroupAvScore = nullptr;
    QLabel *StaticText14 = nullptr;
    QGroupBox *GroupAvTime = nullptr;
    QLabel *StaticText15 = nullptr;
    LineControl *Line1 = nullptr;
    QLabel *StaticTest = nullptr;
    QLabel *StaticPractice = nullptr;
    LineControl *Line2 = nullptr;
    QLabel *StaticMouseTips = nullptr;
    QLabel *StaticAvScore = nullptr;
    QLabel *StaticAvTime = nullptr;
    QLabel *StaticText43 = nullptr;
    QLabel *StaticMinutes = nullptr;
    QFrame *Separator2 = nullptr;
    AutoButton *AutoButton1 = nullptr;
    QLabel *StaticText8 = nullptr;
    // Ten arrows whose opening step is done by the window per index rather than by the canvas
    // itself.
    std::array<PictureCanvas *, 10> UPARROW{};
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    ImageWell *ImageWell2 = nullptr;
    QLabel *StaticText41 = nullptr;
    QLabel *StaticTestTime = nullptr;
    QGroupBox *GroupBox9 = nullptr;
    // The three multi-buttons each report opening and item toggles to their own handlers.
    cSquareMultiButton *checkbox2 = nullptr;
    cSquareMultiButton *BoxIntStartC = nullptr;
    cSquareMultiButton *CheckBox1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    PictureCanvas *Canvas4 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;

    // Each radio group is its own exclusive group.
    QButtonGroup *noteLightGroup = nullptr;
    QButtonGroup *allNoneGroup = nullptr;
    QButtonGroup *displayGroup = nullptr;
    QButtonGroup *modeGroup = nullptr;

private:
    void createRowControls(QWidget *content, QObject *owner);
    void createLowerControls(QWidget *content, QObject *owner);
    void createSettingsControls(QWidget *content, QObject *owner);
    void createResultControls(QWidget *content);
};
