/*
 * Gives the slider an accessible interface that also answers the value interface: name and value
 * text come from spokenText and valueWords, and the numeric current, minimum and maximum come from
 * spokenNumber. setSpoken installs the meaning, the words and the unit conversion. Value or range
 * changes then raise a name-change event, but only when the spoken text really differs.
 */
#include "controls/SpokenSlider.h"

#include "controls/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <cmath>

namespace {

class SpokenSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SpokenSliderAccessible(SpokenSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    SpokenSlider *slider() const { return static_cast<SpokenSlider *>(widget()); }

    // Without this cast a screen reader would find no value interface on the object.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // A name the program set wins, as for any widget.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return slider()->spokenText();
        if (t == QAccessible::Value)
            return slider()->valueWords(slider()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->spokenNumber(slider()->value()); }
    QVariant maximumValue() const override
    {
        // Both ends are compared because spokenNumber may fall as the position rises, so the
        // larger number need not sit at maximum().
        return std::max(slider()->spokenNumber(slider()->minimum()), slider()->spokenNumber(slider()->maximum()));
    }
    QVariant minimumValue() const override
    {
        return std::min(slider()->spokenNumber(slider()->minimum()), slider()->spokenNumber(slider()->maximum()));
    }
    QVariant minimumStepSize() const override { return 0; }
    void setCurrentValue(const QVariant &value) override
    {
        // The position whose number comes nearest (the unit need not follow
        // the position evenly).
        const double wanted = value.toDouble();
        // Ties keep the lower position, since only a strictly nearer number replaces best; e.g.
        // numbers 60, 70, 80 and wanted 65 pick the position of 60.
        int best = slider()->minimum();
        for (int v = slider()->minimum(); v <= slider()->maximum(); ++v)
            if (std::abs(slider()->spokenNumber(v) - wanted) < std::abs(slider()->spokenNumber(best) - wanted))
                best = v;
        slider()->setValue(best);
    }
};

} // namespace

SpokenSlider::SpokenSlider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent)
{
    installAccessibleInterface<SpokenSlider, SpokenSliderAccessible>();
}

void SpokenSlider::setSpoken(const QString &meaning, std::function<QString(int)> words,
                             std::function<double(int)> number)
{
    m_meaning = meaning;
    m_words = std::move(words);
    m_number = std::move(number);
    // Announces at once, so a new meaning or new words are heard even with no change of value.
    tellNameChanged();
}

QString SpokenSlider::valueWords(int value) const
{
    // Without words the raw position is spoken, e.g. 60 gives "60".
    return m_words ? m_words(value) : QString::number(value);
}

double SpokenSlider::spokenNumber(int value) const
{
    return m_number ? m_number(value) : value;
}

QString SpokenSlider::spokenText() const
{
    const QString words = valueWords(value());
    // With no meaning the words stand alone; e.g. "Tempo" and "60 beats per minute" give "Tempo:
    // 60 beats per minute".
    return m_meaning.isEmpty() ? words : m_meaning + QStringLiteral(": ") + words;
}

void SpokenSlider::sliderChange(SliderChange change)
{
    // The base class runs first so that value() already holds the new value when spokenText reads
    // it.
    QSlider::sliderChange(change);
    if (change == SliderValueChange || change == SliderRangeChange)
        tellNameChanged();
}

void SpokenSlider::tellNameChanged()
{
    const QString spoken = spokenText();
    // m_lastSpoken holds the last announced text, so repeated calls with the same text raise
    // nothing.
    if (spoken == m_lastSpoken)
        return;
    m_lastSpoken = spoken;
    // When the program has set a fixed name, the name does not follow the value, so no event is
    // sent.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
