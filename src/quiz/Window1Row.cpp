// Making a new tone row and pushing it into the answer controls.
#include "quiz/Window1.h"

#include "controls/cSquareMultiButton.h"
#include "controls/PressCheckBox.h"
#include "staff/StaffClass1.h"

#include <QComboBox>
#include <QLabel>

int Window1::ConvertBackInterval(const QString &text) const
{
    return intervals::ConvertBackInterval(text.toStdString());
}

std::array<bool, 12> Window1::selectedSizes() const
{
    std::array<bool, 12> allowed{};
    for (int i = 0; i < 12; ++i)
        allowed[i] = m_ui.IntSelBox[i]->isChecked();
    return allowed;
}

void Window1::setIntMenuItem(int i, int item)
{
    // Setting the popup runs its change reaction, as the student's choice does.
    m_ui.IntMenu[i]->setCurrentIndex(item);
}

void Window1::putIntMenuItem(int i, int item)
{
    // Solve and Notes Only name every position, and the reaction of each
    // (in Test mode it hides that position's boxes) must run for every one,
    // also for a popup that already shows the item, where the combo box
    // itself reports no change.
    if (m_ui.IntMenu[i]->currentIndex() == item)
        IntMenu_Change(i);
    else
        setIntMenuItem(i, item);
}

void Window1::NewRow()
{
    stopNote(LastNote());
    m_quiz.makeRow(selectedSizes(), startOnC());
    const ToneRow &row = m_quiz.row();
    m_ui.StaticText3->setText(QString::fromStdString(row.cheatText(NumInts())));

    // The answer controls start empty: the first note is given, every other
    // staff shows the grey guide.
    m_ui.IntBox[0]->setChecked(false);
    setIntMenuItem(0, intervals::NoAnswerItem);
    m_ui.NoteBox[10]->setChecked(false);
    m_ui.Staff[0]->setlistindex(row.noteIndex(0));
    m_ui.Staff[10]->setlistindex(row.guideIndex());
    for (int k = 1; k <= 9; ++k) {
        m_ui.IntBox[k]->setChecked(false);
        setIntMenuItem(k, intervals::NoAnswerItem);
        m_ui.NoteBox[k]->setChecked(false);
        m_ui.Staff[k]->setlistindex(row.guideIndex());
    }
    m_ui.StaticScore->setText(QStringLiteral("---%"));
    m_ui.StaticTestTime->setText(QString());

    if (showLastNote())
        m_ui.Staff[NumInts()]->setlistindex(row.noteIndex(NumInts()));
}
