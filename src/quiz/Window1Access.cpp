// Keyboard and screen-reader access to the main window: the Tab chain, which
// controls take the focus, and what a screen reader is told about each
// control (its name, its description, the note or the mark it shows).
#include "quiz/Window1.h"

#include "app/Theme.h"
#include "controls/Announcer.h"
#include "controls/AutoButton.h"
#include "controls/cSquareMultiButton.h"
#include "controls/ImageWell.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "info/AlertAccessible.h"
#include "quiz/InstrumentList.h"
#include "quiz/SpokenText.h"
#include "staff/StaffClass1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

void setName(QWidget *w, const QString &name)
{
    // Setting a name tells a screen reader it changed: only real changes.
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
}

QString words(const std::string &text)
{
    return QString::fromStdString(text);
}

// The program's own controls, as a screen reader sees them: a segmented
// button's single item is a check box, the picture button is a button.
class OwnControlAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (auto *bar = qobject_cast<cSquareMultiButton *>(widget())) {
            s.checkable = true;
            s.checked = bar->value(0);
        }
        return s;
    }
};

QAccessibleInterface *ownControlFactory(const QString &className, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    if (className == QLatin1String("cSquareMultiButton"))
        return new OwnControlAccessible(w, QAccessible::CheckBox);
    if (className == QLatin1String("AutoButton"))
        return new OwnControlAccessible(w, QAccessible::Button);
    return nullptr;
}

} // namespace

QList<QWidget *> Window1::tabChain() const
{
    QList<QWidget *> chain;
    // The settings, top to bottom and left to right.
    for (PressCheckBox *box : m_ui.IntSelBox)
        chain << box;
    chain << m_ui.ButtonAll << m_ui.ButtonNone << m_ui.checkbox2 << m_ui.BoxIntStartC << m_ui.CheckBox1 << m_ui.ButtonNew
          << m_ui.SliderInt << m_ui.PushButton1 << m_ui.ButtonPlay << m_ui.SliderTempo << m_ui.ButtonStop << m_ui.SliderRepeat;
    // The answers in row order: the given note, then each interval and the
    // note it leads to.
    chain << m_ui.Staff[0];
    for (int i = 0; i <= 9; ++i)
        chain << m_ui.IntMenu[i] << m_ui.Staff[i + 1];
    // The results, then the controls below the keyboard.
    chain << m_ui.RadioPractice << m_ui.RadioTest << m_ui.PushStats << m_ui.ButtonCheck;
    chain << m_ui.BoxCheat << m_ui.BoxShow << m_ui.RadioActualPitch << m_ui.RadioStartOnC << m_ui.BoxMouse << m_ui.AutoButton1
          << m_ui.ListBox1;
    return chain;
}

void Window1::setUpAccess()
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ownControlFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    m_announcer = new Announcer(content());
    installAlertAccessible();

    // The note lights and the tick boxes only sound notes (a mouse aid) and
    // the keyboard picture only plays notes: they stay out of the Tab chain.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui.checkbox2, m_ui.BoxIntStartC, m_ui.CheckBox1,
                                                        m_ui.AutoButton1})
        w->setFocusPolicy(Qt::StrongFocus);
    for (QPushButton *button : content()->findChildren<QPushButton *>())
        button->setStyle(focusRingStyle());
    const QList<QWidget *> chain = tabChain();
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    for (int i = 0; i <= 9; ++i) {
        // The popup's list is a window of its own: it keeps the popup's colours.
        m_ui.IntMenu[i]->view()->window()->setAttribute(Qt::WA_WindowPropagation);
        for (int item = 0; item < m_ui.IntMenu[i]->count(); ++item)
            m_ui.IntMenu[i]->setItemData(
                item, words(spoken::interval(ConvertBackInterval(m_ui.IntMenu[i]->itemText(item)))),
                Qt::AccessibleTextRole);
    }

    // Names where the control shows no caption or a terse one.
    for (int i = 0; i < 12; ++i)
        m_ui.IntSelBox[i]->setAccessibleName(QStringLiteral("Use %1").arg(words(spoken::intervalSize(i + 1))));
    m_ui.ButtonAll->setAccessibleName(QStringLiteral("All intervals"));
    m_ui.ButtonNone->setAccessibleName(QStringLiteral("No intervals"));
    // The sliders say what they set, in its unit.
    m_ui.SliderInt->setSpoken(QStringLiteral("Number of intervals"),
                              [](int v) { return words(spoken::intervalCount(v)); });
    m_ui.SliderTempo->setSpoken(
        QStringLiteral("Tempo"), [](int v) { return words(spoken::tempo(NoteClock::beatsPerMinuteAt(v))); },
        [](int v) { return double(NoteClock::beatsPerMinuteAt(v)); });
    m_ui.SliderRepeat->setSpoken(QStringLiteral("Repeats"), [](int v) { return words(spoken::repeats(v)); });
    m_ui.RadioPractice->setAccessibleName(QStringLiteral("Practice mode"));
    m_ui.RadioTest->setAccessibleName(QStringLiteral("Test mode"));
    m_ui.BoxMouse->setAccessibleName(QStringLiteral("Mouse Tips"));
    m_ui.AutoButton1->setAccessibleName(QStringLiteral("Instructions"));
    m_ui.ListBox1->setAccessibleName(QStringLiteral("Instrument"));
    m_ui.Canvas2->setAccessibleName(QStringLiteral("Keyboard"));
    for (cSquareMultiButton *bar : {m_ui.checkbox2, m_ui.BoxIntStartC, m_ui.CheckBox1})
        bar->setAccessibleName(bar->captions().value(0));
    for (int i = 0; i <= 9; ++i)
        m_ui.IntMenu[i]->setAccessibleName(QStringLiteral("Interval %1").arg(i + 1));
    for (int k = 0; k <= 10; ++k)
        m_ui.NoteLight[k]->setAccessibleName(QStringLiteral("Play note %1").arg(k + 1));

    // The help tags are the descriptions, whether Mouse Tips is on or off:
    // the tips step sets them, and they are read back from there.
    applyTips(true);
    const auto describe = [](QWidget *w, const QString &text) {
        if (!text.isEmpty())
            w->setAccessibleDescription(text);
    };
    for (QWidget *w : content()->findChildren<QWidget *>())
        describe(w, w->toolTip());
    describe(m_ui.NoteLight[10], m_ui.NoteLight[9]->toolTip());
    describe(m_ui.Staff[10], m_ui.Staff[9]->toolTip());
    describe(m_ui.NoteBox[10], m_ui.NoteBox[9]->toolTip());
    describe(m_ui.StaticScore, m_ui.ImageWell1->toolTip());
    describe(m_ui.StaticTestTime, m_ui.ImageWell2->toolTip());
    describe(m_ui.StaticAvScore, m_ui.GroupAvScore->toolTip());
    describe(m_ui.StaticAvTime, m_ui.GroupAvTime->toolTip());
    describe(m_ui.StaticText1, m_ui.GroupBPM->toolTip());
    describe(m_ui.ListBox1, m_ui.GroupInst->toolTip());
    for (PressCheckBox *box : m_ui.IntSelBox)
        describe(box, m_ui.GroupIntSel->toolTip());
    describe(m_ui.ButtonAll, QStringLiteral("Selects every interval for new rows."));
    describe(m_ui.ButtonNone, QStringLiteral("Clears the choice of intervals."));
    applyTips(false);

    // What the answer controls show follows every change; the score is
    // announced when Check has scored the answers.
    for (PressCheckBox *box : m_ui.IntBox)
        connect(box, &QCheckBox::toggled, this, [this] { refreshAccessibleTexts(); });
    for (PressCheckBox *box : m_ui.NoteBox)
        connect(box, &QCheckBox::toggled, this, [this] { refreshAccessibleTexts(); });
    for (QPushButton *button : {m_ui.ButtonNew, m_ui.PushButton1})
        connect(button, &QPushButton::clicked, this, [this] { refreshAccessibleTexts(); });
    for (QRadioButton *radio : {m_ui.RadioPractice, m_ui.RadioTest})
        connect(radio, &QRadioButton::toggled, this, [this] { refreshAccessibleTexts(); });
    connect(m_ui.SliderTempo, &QSlider::valueChanged, this, [this] { refreshAccessibleTexts(); });
    connect(m_ui.ButtonCheck, &QPushButton::clicked, this, [this] {
        refreshAccessibleTexts();
        // Where the platform has alerts (Linux has none: the announcer
        // says the result there).
        QAccessibleEvent alert(m_ui.StaticScore, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    });
    connect(m_ui.BoxCheat, &QCheckBox::toggled, this, [this] { refreshAccessibleTexts(); });
    refreshAccessibleTexts();
}

void Window1::announce(const std::string &text)
{
    if (m_announcer)
        m_announcer->announce(QString::fromStdString(text));
}

void Window1::announceMarks(spoken::Answer changed, const AnswerSheet::Marks &before)
{
    // Test mode keeps the marks hidden until Check; the program's own
    // changes (a new row, Solve, clearing) are announced as a whole.
    if (testMode() || m_quietMarks > 0)
        return;
    announce(spoken::markChange(changed, before, m_quiz.answers().marks(m_quiz.row(), NumInts())));
}

AnswerSheet::Marks Window1::currentMarks() const
{
    return m_quiz.answers().marks(m_quiz.row(), NumInts());
}

void Window1::refreshAccessibleTexts()
{
    for (int k = 0; k <= 10; ++k) {
        setName(m_ui.NoteBox[k], QStringLiteral("Note %1 %2")
                                .arg(k + 1)
                                .arg(m_ui.NoteBox[k]->isChecked() ? QStringLiteral("correct")
                                                             : QStringLiteral("not correct")));
    }
    for (int i = 0; i <= 9; ++i)
        setName(m_ui.IntBox[i], QStringLiteral("Interval %1 %2")
                               .arg(i + 1)
                               .arg(m_ui.IntBox[i]->isChecked() ? QStringLiteral("correct")
                                                           : QStringLiteral("not correct")));
    const auto valueOrNone = [](const QLabel *label) {
        const QString text = label->text().trimmed();
        return text.isEmpty() || text == QLatin1String("---%") ? QStringLiteral("none") : text;
    };
    setName(m_ui.StaticScore, QStringLiteral("Score: %1").arg(valueOrNone(m_ui.StaticScore)));
    setName(m_ui.StaticTestTime, QStringLiteral("Time to 100%: %1").arg(valueOrNone(m_ui.StaticTestTime)));
    setName(m_ui.StaticAvScore, QStringLiteral("Average score: %1").arg(valueOrNone(m_ui.StaticAvScore)));
    setName(m_ui.StaticAvTime, QStringLiteral("Average time to 100%: %1").arg(valueOrNone(m_ui.StaticAvTime)));
    setName(m_ui.StaticText1, QStringLiteral("Tempo: %1")
                                  .arg(words(spoken::tempo(m_ui.StaticText1->text().toLong()))));
    setName(m_ui.StaticText3, QStringLiteral("Intervals played: %1")
                                  .arg(words(spoken::cheat(m_ui.StaticText3->text().toStdString()))));
}

bool Window1::pressFocusedControl()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this || !focus->isEnabled())
        return false;
    if (auto *button = qobject_cast<QPushButton *>(focus)) {
        push(button);
        return true;
    }
    if (auto *box = qobject_cast<QAbstractButton *>(focus)) {
        box->click();
        return true;
    }
    return false;
}
