#include "quiz/Window1.h"

#include "app/App.h"
#include "app/Menu.h"
#include "app/MouseTips.h"
#include "app/Pictures.h"
#include "app/Theme.h"
#include "controls/AutoButton.h"
#include "controls/cSquareMultiButton.h"
#include "controls/OvalControl.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "quiz/InstrumentList.h"
#include "quiz/Window1Content.h"
#include "sound/NotePlayer.h"
#include "staff/StaffClass1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTimer>

namespace {
QPointer<Window1> s_window;
std::function<Window1::Services()> s_servicesFactory;
constexpr int ContentWidth = 753;
constexpr int DesignHeight = 724;

// The program's own controls that press themselves on Return.
bool pressesOnReturn(QWidget *focus)
{
    return qobject_cast<PressCheckBox *>(focus) || qobject_cast<cSquareMultiButton *>(focus) ||
           qobject_cast<AutoButton *>(focus);
}
} // namespace

Window1 *Window1::instance()
{
    if (!s_window)
        create(s_servicesFactory ? s_servicesFactory() : Services{});
    return s_window.data();
}

void Window1::setServicesFactory(std::function<Services()> factory)
{
    s_servicesFactory = std::move(factory);
}

Window1 *Window1::existing()
{
    return s_window.data();
}

Window1 *Window1::create(Services services)
{
    if (!services.player)
        services.player = createSystemNotePlayer();
    if (!services.random)
        services.random = [] { return QRandomGenerator::global()->generateDouble(); };
    if (!services.clockSeconds)
        services.clockSeconds = [] { return QDateTime::currentMSecsSinceEpoch() / 1000.0; };
    auto *window = new Window1(std::move(services));
    s_window = window;
    window->Open();
    return window;
}

Window1::Window1(Services services)
    : m_services(std::move(services)), m_quiz(m_services.random, m_services.clockSeconds)
{
    // Layout step: backdrop, menu bar, then the window settings.
    setObjectName(QStringLiteral("Window1"));
    setAttribute(Qt::WA_DeleteOnClose);
    keepLightColours(this); // before the controls copy their palettes
    m_content = new Window1Content(this);
    setCentralWidget(m_content);
    m_backdrop = Pics::NewBackground13();
    setMenuBar(Menu::instance().createMenuBar(this, this));
    setWindowTitle(QStringLiteral("ZARN"));
    App::useProgramIcon();
    setMinimumSize(64, 64);
    m_player = m_services.player.get();

    m_ui.setupUi(m_content, this);
    m_ui.Staff[0]->setLastOfRow(true); // no interval in use yet
    connectHandlers();
    runControlOpens();
    setUpAccess();
    setContentHeight(DesignHeight);
    qApp->installEventFilter(this);
    m_ui.TimerMinutes->start();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Window1::silence);
}

Window1::~Window1()
{
    qApp->removeEventFilter(this);
    silence();
    // Hidden while its parts still exist: the press controls let go of a held
    // press as they are hidden, which the base class would do after them.
    hide();
}

void Window1::silence()
{
    // Quitting while a row plays or a note is held: nothing goes on sounding.
    if (m_ui.ButtonStop && m_ui.ButtonStop->isEnabled())
        ButtonStop_Action();
    if (m_ui.TRowTimer)
        m_ui.TRowTimer->stop();
    if (m_ui.TRowEndTimer)
        m_ui.TRowEndTimer->stop();
    endPresses();
}

void Window1::endPresses()
{
    if (m_keyboardNote >= 0)
        Canvas2_MouseUp(0, 0);
    if (m_pressNote >= 0) {
        stopNote(m_pressNote);
        m_pressNote = -1;
        m_ui.Oval1->hide();
    }
}

QWidget *Window1::content() const
{
    return m_content;
}

void Window1::setBackdrop(Picture *picture)
{
    m_backdrop = picture;
    m_content->update();
}

void Window1::setContentHeight(int height)
{
    m_content->setFixedSize(ContentWidth, height);
    const int menuHeight = menuBar() ? menuBar()->sizeHint().height() : 0;
    setFixedSize(ContentWidth, height + menuHeight);
}

int Window1::Highlight() const
{
    return m_ui.ListBox1->highlightedRow();
}

void Window1::connectHandlers()
{
    const Window1Ui &u = m_ui;
    for (int k = 0; k <= 10; ++k) {
        connect(u.Staff[k], &StaffClass1::noteChanged, this, [this](int member) { Staff_Change(member); });
    }
    connect(u.ButtonNew, &QPushButton::clicked, this, &Window1::ButtonNew_Action);
    connect(u.ButtonPlay, &QPushButton::clicked, this, &Window1::ButtonPlay_Action);
    connect(u.ButtonStop, &QPushButton::clicked, this, &Window1::ButtonStop_Action);
    connect(u.SliderInt, &QSlider::valueChanged, this, &Window1::SliderInt_ValueChanged);
    connect(u.SliderTempo, &QSlider::valueChanged, this, &Window1::SliderTempo_ValueChanged);
    connect(u.SliderRepeat, &QSlider::valueChanged, this, &Window1::SliderRepeat_ValueChanged);
    connect(u.TRowTimer, &QTimer::timeout, this, &Window1::TRowTimer_Action);
    connect(u.TRowEndTimer, &QTimer::timeout, this, &Window1::TRowEndTimer_Action);
    connect(u.TimerMinutes, &QTimer::timeout, this, &Window1::TimerMinutes_Action);
    for (int k = 0; k <= 11; ++k) {
        connect(u.NoteLight[k], &PressRadioButton::mouseDown, this,
                [this, k](int, int) { NoteLight_MouseDown(k); });
        connect(u.NoteLight[k], &PressRadioButton::mouseUp, this,
                [this, k](int, int) { NoteLight_MouseUp(k); });
    }
    for (int i = 0; i <= 9; ++i) {
        connect(u.IntBox[i], &PressCheckBox::mouseDown, this, [this, i](int, int) { IntBox_MouseDown(i); });
        connect(u.IntBox[i], &PressCheckBox::mouseUp, this, [this, i](int, int) { IntBox_MouseUp(i); });
        connect(u.IntMenu[i], &QComboBox::currentIndexChanged, this, [this, i] { IntMenu_Change(i); });
    }
    for (int k = 0; k <= 10; ++k)
        connect(u.NoteBox[k], &PressCheckBox::mouseDown, this, [this, k](int, int) { NoteBox_MouseDown(k); });
    connect(u.RadioTest, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioTest_Action();
    });
    connect(u.RadioPractice, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioPractice_Action();
    });
    connect(u.ButtonCheck, &QPushButton::clicked, this, &Window1::ButtonCheck_Action);
    connect(u.PushStats, &QPushButton::clicked, this,
            [this] { PushStats_Action(QApplication::queryKeyboardModifiers()); });
    connect(u.PushButton1, &QPushButton::clicked, this, &Window1::PushButton1_Action);
    connect(u.Canvas2, &PictureCanvas::mouseDown, this, &Window1::Canvas2_MouseDown);
    connect(u.Canvas2, &PictureCanvas::mouseUp, this, &Window1::Canvas2_MouseUp);
    connect(u.BoxShow, &QCheckBox::toggled, this, &Window1::BoxShow_Action);
    connect(u.BoxCheat, &QCheckBox::toggled, this, &Window1::BoxCheat_Action);
    connect(u.ButtonAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ButtonAll_Action();
    });
    connect(u.ButtonNone, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ButtonNone_Action();
    });
    for (int i = 0; i <= 11; ++i) {
        connect(u.IntSelBox[i], &PressCheckBox::mouseDown, this,
                [this, i](int x, int y) { IntSelBox_MouseDown(i, x, y); });
        connect(u.IntSelBox[i], &PressCheckBox::mouseUp, this,
                [this, i](int x, int y) { IntSelBox_MouseUp(i, x, y); });
        connect(u.IntSelBox[i], &QCheckBox::toggled, this, [this, i] { IntSelBox_Action(i); });
    }
    connect(u.checkbox2, &cSquareMultiButton::opening, this, &Window1::checkbox2_Open);
    connect(u.BoxIntStartC, &cSquareMultiButton::opening, this, &Window1::BoxIntStartC_Open);
    connect(u.CheckBox1, &cSquareMultiButton::opening, this, &Window1::CheckBox1_Open);
    connect(u.checkbox2, &cSquareMultiButton::itemToggled, this, &Window1::checkbox2_Action);
    connect(u.BoxIntStartC, &cSquareMultiButton::itemToggled, this, &Window1::BoxIntStartC_Action);
    connect(u.CheckBox1, &cSquareMultiButton::itemToggled, this, &Window1::CheckBox1_Action);
    connect(u.AutoButton1, &AutoButton::pressed, this, &Window1::AutoButton1_MouseDown);
    connect(u.AutoButton1, &AutoButton::opening, this, &Window1::AutoButton1_open);
    // The box shows the one Mouse Tips switch, which the Stats window and
    // the menus follow too.
    connect(u.BoxMouse, &QCheckBox::toggled, &MouseTips::instance(), &MouseTips::setOn);
    connect(&MouseTips::instance(), &MouseTips::switched, this, [this](bool on) {
        m_ui.BoxMouse->setChecked(on);
        BoxMouse_Action();
    });
    connect(u.ListBox1, &InstrumentList::InstrumentChanged, this, &Window1::ListBox1_InstrumentChanged);
}

void Window1::runControlOpens()
{
    for (StaffClass1 *staff : m_ui.Staff)
        staff->runOpen();
    m_ui.ListBox1->runOpen();
    for (int i = 0; i <= 9; ++i)
        UPARROW_Open(i);
    m_ui.AutoButton1->runOpen();
    m_ui.checkbox2->runOpen();
    m_ui.BoxIntStartC->runOpen();
    m_ui.CheckBox1->runOpen();
}

void Window1::Open()
{
    m_ui.Oval1->resize(0, 0);
    m_lastNumInts = 1;
    // "All" is already selected in the design; its action runs all the same,
    // so that every interval box is ticked before the first row is made.
    ButtonAll_Action();
    m_ui.SliderInt->setValue(4);
    m_ui.SliderTempo->setValue(2100);
    m_ui.SliderRepeat->setValue(5);
    m_ui.SliderRepeat->setValue(0);
    m_ui.RadioPractice->setChecked(true);
    m_ui.ListBox1->setCurrentRow(0);
    m_ui.RadioActualPitch->setChecked(true);
    // Mouse tips start off; the off step runs once here so that the switch
    // explains itself from the start.
    MouseTips::instance().setOn(false);
    m_ui.BoxMouse->setChecked(false);
    BoxMouse_Action();
    ButtonNew_Action();
    // Keyboard users start on the highlighted button: Return or space plays.
    m_ui.ButtonPlay->setFocus();
}

bool Window1::KeyDown(const QString &key)
{
    if (key == QLatin1String(" ")) {
        if (m_ui.ButtonStop->isEnabled())
            push(m_ui.ButtonStop);
        else
            push(m_ui.ButtonPlay);
    }
    if (key.compare(QLatin1String("n"), Qt::CaseInsensitive) == 0)
        push(m_ui.ButtonNew);
    return false;
}

bool Window1::eventFilter(QObject *watched, QEvent *event)
{
    // A modal window that comes up while a key, a note light or an interval
    // box is held down (Return or "n" with no interval selected) takes the
    // mouse: the release never reaches the control, so the note ends now.
    if (event->type() == QEvent::WindowBlocked && watched == this)
        endPresses();
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The space bar and "n" belong to the window whatever control has the
    // focus (a focused push button would otherwise take the space bar).
    if (key->key() == Qt::Key_Space || key->key() == Qt::Key_N) {
        KeyDown(key->text().isEmpty() ? (key->key() == Qt::Key_Space ? QStringLiteral(" ")
                                                                       : QStringLiteral("n"))
                                      : key->text());
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // A focused button, box or switch is pressed; elsewhere Return
        // pushes the default button.
        if (pressesOnReturn(QApplication::focusWidget()))
            return false; // the control's own key handling presses it
        if (!pressFocusedControl() && m_default)
            push(m_default);
        return true;
    }
    return false;
}

void Window1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program.
    event->accept();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void Window1::TimerMinutes_Action()
{
    m_ui.StaticMinutes->setText(QString::fromStdString(m_quiz.minutePassed()));
}

QString Window1::FormatSec(int seconds)
{
    return QString::fromStdString(::FormatSec(seconds));
}

void Window1::push(QPushButton *button)
{
    // A disabled button does nothing when pushed (a cleared row is never played).
    if (button && button->isEnabled())
        button->click();
}

void Window1::setDefaultButton(QPushButton *button)
{
    if (m_default && m_default != button)
        m_default->setDefault(false);
    m_default = button;
    if (button)
        button->setDefault(true);
}

QPushButton *Window1::defaultButton() const
{
    return m_default;
}
