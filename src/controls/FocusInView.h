#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

// Keeps the keyboard away from the controls of an area that lie outside what
// the window shows of it. A window cut shorter than its design (the main
// window in Test mode) leaves controls below its edge that Tab would still
// reach: the focus would vanish from view and Return or the arrow keys would
// work a control the student cannot see. Controls wholly inside the shown
// area keep their focus policy; the others take no focus until the area grows
// again, when each gets back the policy it had.
class FocusInView
{
public:
    // Applies the rule to every control under area for the shown rectangle
    // (area coordinates). Call again whenever that rectangle changes. If the
    // focus was on a control now out of view it moves on along the Tab chain
    // to the next control in view.
    void apply(QWidget *area, const QRect &shown);

    // A control under the area lies wholly inside the shown rectangle.
    static bool inView(const QWidget *area, const QWidget *control, const QRect &shown);

private:
    // Each control out of view, with its own policy.
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> m_taken;
};
