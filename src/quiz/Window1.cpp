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
#include "quiz/NoSoundNotice.h"
#include "quiz/Window1Content.h"
#include "sound/player/NotePlayer.h"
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
    m_noSound = std::make_unique<NoSoundNotice>(*m_services.player, [this] { return testMode(); });
    m_player = m_noSound->player();

    m_ui.setupUi(m_content, this);
    m_ui.Staff[0]->setLastOfRow(true); // no interval in use yet
    connectHandlers();
    runControlOpens();
    setUpAccess();
    setUpMidi();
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
    endMidiPresses();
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
    // Controls below the window's edge (in Test mode "Cheat", "Show Notes",
    // Mouse Tips, the help button and the instrument list) take no focus, so
    // no key reaches them; a taller window gives them their focus back.
    m_focusInView.apply(m_content, QRect(0, 0, ContentWidth, height));
}

int Window1::Highlight() const
{
    return m_ui.ListBox1->highlightedRow();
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
