#pragma once

#include <QWidget>

#include <memory>

class Picture;

// A push button made only of pictures: the normal face, a highlight face under
// the pointer and while pressed, and a washed-out face when it opens disabled.
// Which face object is shown (not what it looks like) tells the button's
// state. It can also work as a toggle.
class AutoButton : public QWidget
{
    Q_OBJECT
public:
    explicit AutoButton(QWidget *parent = nullptr);
    ~AutoButton() override;

    // The face shown now; before opening, the normal face the others are
    // made from.
    Picture *face() const { return m_face; }
    void setFace(Picture *face);
    // The highlight face's picture, handed in at opening; without one the
    // highlight face is a copy of the normal face.
    void setHighlightPicture(Picture *picture) { m_highlight = picture; }

    Picture *enabledFace() const { return m_enabledFace; }
    Picture *pressedFace() const { return m_pressedFace.get(); }
    Picture *disabledFace() const { return m_disabledFace.get(); }

    // A toggle flips on entering and on a press, and stays highlighted while on.
    bool isToggle() const { return m_toggle; }
    void setToggle(bool toggle) { m_toggle = toggle; }
    bool isToggledOn() const { return m_toggledOn; }

    // The opening step: raises opening (the window hands in the highlight
    // picture there), then makes the faces from the normal face and it.
    void runOpen();

Q_SIGNALS:
    void opening();
    void pressed();
    void released();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Return or Enter pushes the focused button as a click does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A transparent copy of source, the size of the button.
    std::unique_ptr<Picture> makePressedIcon(Picture *source) const;
    // The button-sized face drawn at about half strength, white left out.
    // Makes source itself transparent, for every user of that picture.
    std::unique_ptr<Picture> makeDisabledIcon(Picture *source) const;
    Picture *highlightFace();
    void showFace(Picture *face);

    Picture *m_face = nullptr;
    Picture *m_enabledFace = nullptr; // the face the button opened with
    std::unique_ptr<Picture> m_pressedFace;
    std::unique_ptr<Picture> m_disabledFace;
    Picture *m_highlight = nullptr;
    bool m_toggledOn = false;
    bool m_toggle = false;
    bool m_tracking = false; // the current press is followed to its release
};
