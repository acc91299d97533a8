#pragma once

#include <QSlider>

#include <functional>

// A slider that a screen reader reads by what it sets and in its unit
// ("Tempo: 60 beats per minute", "Repeats: none") instead of its raw
// position. Its accessible name follows the value, with a name-change event
// on each change; its accessible value is the number in the setting's own
// unit (beats per minute, not the note clock's setting), which screen readers
// read as they step it.
class SpokenSlider : public QSlider
{
    Q_OBJECT
public:
    explicit SpokenSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // meaning: what the slider sets ("Tempo"); words: a value in words ("60
    // beats per minute"); number: a value in the setting's unit (the raw
    // value when not given).
    void setSpoken(const QString &meaning, std::function<QString(int)> words,
                   std::function<double(int)> number = {});

    QString meaning() const { return m_meaning; }
    // "Tempo: 60 beats per minute" for the current value.
    QString spokenText() const;
    QString valueWords(int value) const;
    double spokenNumber(int value) const;

protected:
    void sliderChange(SliderChange change) override;

private:
    void tellNameChanged();

    QString m_meaning;
    std::function<QString(int)> m_words;
    std::function<double(int)> m_number;
    QString m_lastSpoken;
};
