/*
 * Runs the single Stats window. instance builds and opens it once, and later calls only switch the
 * history it draws. Checkboxes, grid radios, window activation and the history model all lead to
 * redrawGraphs, which hands the current options to the four canvases. A pointer moving over a
 * canvas is turned, through graphmodel::readoutAt, into positions for five read-out widgets that
 * are shown or hidden together. Help tags follow the MouseTips switch, and the menu commands bring
 * up the shared information windows.
 */
#include "stats/GraphWindow.h"

#include "app/MouseTips.h"
#include "app/Theme.h"
#include "controls/OvalControl.h"
#include "controls/PictureCanvas.h"
#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "info/License.h"
#include "quiz/ScoreHistoryModel.h"
#include "stats/GraphCanvasMember.h"
#include "stats/GraphModel.h"
#include "stats/GraphWindowContent.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Cleared in closeEvent, and by QPointer once the window is deleted, so instance then builds a new
// window.
QPointer<GraphWindow> s_instance;

constexpr int ContentWidth = 690;
constexpr int ContentHeight = 620;

void showWindow(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

GraphWindow *GraphWindow::instance(const ScoreHistoryModel &history)
{
    if (!s_instance) {
        s_instance = new GraphWindow;
        // The history is set before Open, so the canvases already have data when the window opens.
        s_instance->setHistory(history);
        s_instance->Open();
    } else {
        s_instance->setHistory(history);
    }
    return s_instance.data();
}

GraphWindow *GraphWindow::existing()
{
    return s_instance.data();
}

GraphWindow::GraphWindow()
{
    setObjectName(QStringLiteral("GraphWindow"));
    // Closing deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Stats"));
    keepLightColours(this);
    m_content = new GraphWindowContent(this);
    m_content->setMinimumSize(681, 240);
    m_content->setMaximumSize(32000, 32000);
    setCentralWidget(m_content);
    setMenuBar(Menu::instance().createMenuBar(this, this));
    // The Mouse Tips item reads what this window last set whenever its menu
    // opens.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToShow, this, [this] { EnableMenuItems(); });

    // The UI must exist before connectHandlers and redrawGraphs, which use its widgets.
    m_ui.setupUi(m_content, this);
    connectHandlers();
    redrawGraphs();
    // Adds the menu bar's height so the content area itself is 690 x 620.
    resize(ContentWidth, ContentHeight + menuBar()->sizeHint().height());
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::setHistory(const ScoreHistoryModel &history)
{
    // Connecting the same model again would make each change redraw twice.
    if (m_history == &history)
        return;
    // Drops every connection from the old model to this window, including its destroyed handler.
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = &history;
    connect(m_history, &ScoreHistoryModel::historyChanged, this, &GraphWindow::redrawGraphs);
    // A history that goes first (its owner closing) leaves empty graphs.
    connect(m_history, &QObject::destroyed, this, [this] {
        for (GraphCanvasMember *canvas : m_ui.GraphCanvas)
            canvas->setHistory(nullptr);
    });
    // The canvases keep a pointer into the model's data; the destroyed handler above resets it
    // when the model is deleted.
    for (GraphCanvasMember *canvas : m_ui.GraphCanvas)
        canvas->setHistory(&history.history());
}

const ScoreHistory &GraphWindow::history() const
{
    // The history's owner may go first (the program ending): nothing to draw.
    static const ScoreHistory none;
    // The QPointer turns null once the model is deleted.
    return m_history ? m_history->history() : none;
}

void GraphWindow::connectHandlers()
{
    // This button closes the window.
    connect(m_ui.ResetButton, &QPushButton::clicked, this, &QWidget::close);
    for (QCheckBox *box : {m_ui.CheckTicks, m_ui.CheckColor, m_ui.CheckShadow, m_ui.CheckStraight})
        connect(box, &QCheckBox::toggled, this, &GraphWindow::redrawGraphs);
    // idToggled fires for both the radio turned off and the one turned on; reacting only to the
    // one turned on gives one redraw per change.
    connect(m_ui.RadioGridGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            redrawGraphs();
    });
    for (GraphCanvasMember *canvas : m_ui.GraphCanvas) {
        // Each canvas's handlers get its own index, so they know which graph the pointer is over.
        const int index = canvas->index();
        connect(canvas, &GraphCanvasMember::pointerMoved, this,
                [this, index](int x, int y) { GraphCanvas_MouseMove(index, x, y); });
        connect(canvas, &GraphCanvasMember::pointerLeft, this,
                [this, index] { GraphCanvas_MouseExit(index); });
    }
    connect(&MouseTips::instance(), &MouseTips::switched, this, &GraphWindow::setHelpTags);
}

void GraphWindow::Open()
{
    // The open handler gives every tag but the picture's.
    if (MouseTips::instance().isOn())
        applyHelpTags(true, false);
    // CustomizeWindowHint limits the frame to the hints listed: title, system menu, maximize and
    // close.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

void GraphWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The next use makes a fresh window, even before this one is deleted.
    if (s_instance == this)
        s_instance = nullptr;
}

bool GraphWindow::event(QEvent *event)
{
    // Each activation redraws all four graphs before the event is handled as usual.
    if (event->type() == QEvent::WindowActivate)
        redrawGraphs();
    return QMainWindow::event(event);
}

void GraphWindow::keyPressEvent(QKeyEvent *event)
{
    // "Close" is the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The click emits clicked, which closes the window.
        m_ui.ResetButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

std::string GraphWindow::FormatSec(int seconds)
{
    // The global qualifier calls the free function, not this static member.
    return ::FormatSec(seconds);
}

void GraphWindow::redrawGraphs()
{
    // Options are read once and shared by all four canvases.
    const GraphOptions now = options();
    for (GraphCanvasMember *canvas : m_ui.GraphCanvas) {
        canvas->setOptions(now);
        canvas->update();
    }
}

GraphOptions GraphWindow::options() const
{
    GraphOptions o;
    o.gridChoice = 1;
    // The last checked radio wins; with none checked the choice stays 1.
    for (int i = 0; i < 5; ++i)
        if (m_ui.RadioGridSize[i]->isChecked())
            o.gridChoice = i;
    o.ticks = m_ui.CheckTicks->isChecked();
    o.color = m_ui.CheckColor->isChecked();
    o.shadow = m_ui.CheckShadow->isChecked();
    o.straight = m_ui.CheckStraight->isChecked();
    return o;
}

void GraphWindow::GraphCanvas_MouseMove(int index, int x, int)
{
    // With CheckMouse off, any shown read-out is left as it is.
    if (!m_ui.CheckMouse->isChecked())
        return;
    const std::optional<int> position = graphmodel::pointerPosition(x);
    // Left of x = 20 nothing changes.
    if (!position)
        return;
    const int k = *position;
    // m_lastY holds the graph index; the same position on the same graph needs no update.
    if (k == m_lastX && index == m_lastY)
        return;
    m_lastX = k;
    m_lastY = index;

    const graphmodel::Readout r = graphmodel::readoutAt(history(), index, k);
    // Hide hides the read-out; Keep leaves the earlier one in place, though the position is
    // already recorded.
    if (r.action == graphmodel::Readout::Hide) {
        hideReadout();
        return;
    }
    if (r.action == graphmodel::Readout::Keep)
        return;
    m_ui.StaticText1->setText(QString::fromStdString(r.value));
    m_ui.StaticText1->move(r.textLeft, r.textTop);
    // The box keeps its height; only its width follows the text.
    m_ui.Canvas1->setGeometry(r.boxLeft, r.boxTop, r.boxWidth, m_ui.Canvas1->height());
    // The height counts both ends, from lineTop to lineBottom.
    m_ui.Line5->setGeometry(r.lineX, r.lineTop, 1, r.lineBottom - r.lineTop + 1);
    m_ui.Oval1->move(r.ovalLeft, r.ovalTop);
    m_ui.Staticnumber->setText(QString::fromStdString(r.number));
    // Entry numbers of three digits need a little more than the design's 17.
    m_ui.Staticnumber->resize(std::max(17, m_ui.Staticnumber->sizeHint().width()), m_ui.Staticnumber->height());
    m_ui.Staticnumber->move(r.numberLeft, r.numberTop);
    // Shown only after every widget has been positioned.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui.Line5, m_ui.Canvas1, m_ui.StaticText1, m_ui.Staticnumber,
                                                       m_ui.Oval1})
        w->show();
}

void GraphWindow::GraphCanvas_MouseExit(int)
{
    hideReadout();
    // Only the position is reset, so the next move over any graph updates the read-out, even at
    // the same position.
    m_lastX = -1;
}

void GraphWindow::hideReadout()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_ui.StaticText1, m_ui.Canvas1, m_ui.Oval1, m_ui.Line5, m_ui.Staticnumber})
        w->hide();
}

void GraphWindow::setHelpTags(bool on)
{
    // Switching tips from the menu also tags AutoButton1, which Open leaves out.
    applyHelpTags(on, true);
}

void GraphWindow::applyHelpTags(bool on, bool withAutoButton)
{
    auto tag = [on](QWidget *w, const char *text) {
        // Off clears the tag with an empty tooltip.
        w->setToolTip(on ? QString::fromUtf8(text) : QString());
    };
    tag(m_ui.GroupBox5, "Sets the spacing (units) of grid lines. ");
    if (withAutoButton)
        tag(m_ui.AutoButton1, "Displays Z.A.R.N. instructions.");
    // Each checkbox and its StaticGridSize label get the same tag.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui.CheckTicks, m_ui.StaticGridSize[5]})
        tag(w, "Draws dots at the intersection of each entry.");
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui.CheckColor, m_ui.StaticGridSize[6]})
        tag(w, "Use black or colors (green/excellent, red/poor).");
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui.CheckShadow, m_ui.StaticGridSize[8]})
        tag(w, "Draws a \"drop shadow\" behind the graph line.");
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui.CheckStraight, m_ui.StaticGridSize[7]})
        tag(w, "Draws straight or curved lines.");
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui.CheckMouse, m_ui.StaticGridSize[9]})
        tag(w, "When selected, moving the mouse over a graph entry will display its exact value");
    tag(m_ui.ResetButton, "Closes this Stats Window");
}

bool GraphWindow::aboutZARN_Action()
{
    showWindow(AquaAboutBox::instance());
    return false;
}

bool GraphWindow::ZARNLic_Action()
{
    showWindow(License::instance());
    return false;
}

bool GraphWindow::instructionsmenu_Action()
{
    showWindow(InfoWindow::instance());
    return false;
}

bool GraphWindow::MouseTipsMenu_Action()
{
    MouseTips::instance().toggle();
    return false;
}

void GraphWindow::EnableMenuItems()
{
    // The item's text follows the tips' state at the moment a menu opens.
    const bool on = MouseTips::instance().isOn();
    Menu::instance().setMouseTipsText(on ? QStringLiteral("Turn Mouse Tips OFF")
                                         : QStringLiteral("Turn Mouse Tips ON"));
}
