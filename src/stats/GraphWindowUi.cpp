// The Stats window's controls: places, texts and start states, created in the
// design's order (a later control lies above an earlier one where they
// overlap).
#include "stats/GraphWindowUi.h"

#include "app/Pictures.h"
#include "controls/LineControl.h"
#include "controls/MouseTransparent.h"
#include "controls/OvalControl.h"
#include "controls/PictureCanvas.h"
#include "controls/Placement.h"
#include "controls/RoundRectControl.h"
#include "stats/GraphCanvasMember.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The fill of the option bar behind the bottom controls, shared by RoundRectangle1 and the
// read-out box Canvas1.
const QColor OptionBar(0x58, 0x58, 0x58);

// A default-family font sized in pixels rather than points, so the text keeps the design's pixel
// measures whatever the screen's resolution.
QFont systemFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The background is set, and auto-fill switched on, only for a valid colour; the default invalid
// QColor leaves the widget's background untouched.
void setColours(QWidget *w, QColor text, QColor background = {})
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

// A white, top-left-aligned 12-pixel caption, made mouse-transparent so it does not take clicks
// meant for the controls around it.
QLabel *whiteLabel(QWidget *parent, const QString &name, const QString &text, int l, int t, int w,
                   int h)
{
    auto *label = place(new QLabel(text, parent), name, l, t, w, h);
    label->setFont(systemFont(12));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColours(label, Qt::white);
    makeMouseTransparent(label);
    // The default font runs wider than the design's; a clipped caption
    // ("33.3", "Mouse #s") would read wrong, so the label grows to the right.
    if (label->sizeHint().width() > w)
        label->resize(label->sizeHint().width(), h);
    return label;
}

// A bare 20 by 20 box with no text of its own; its caption is a separate gridLabel placed below
// it.
QCheckBox *checkBox(QWidget *parent, const QString &name, int l, int t, bool on)
{
    auto *box = place(new QCheckBox(parent), name, l, t, 20, 20);
    box->setChecked(on);
    return box;
}

// A frame made mouse-transparent, since the frames are made late and lie above the controls they
// enclose.
QGroupBox *groupBox(QWidget *parent, const QString &name, const QRect &r)
{
    auto *box = place(new QGroupBox(parent), name, r.x(), r.y(), r.width(), r.height());
    makeMouseTransparent(box);
    return box;
}

// A vertical white line from y 568 to 598 at x; the four lines at 112, 144, 176 and 208 fall in
// the gaps between the 20-pixel-wide grid-size radios.
LineControl *whiteLine(QWidget *parent, const QString &name, int x)
{
    auto *line = new LineControl(parent, QPoint(x, 568), QPoint(x, 598), Qt::white);
    line->setObjectName(name);
    return line;
}

} // namespace

// Creation order is stacking order: the option bar comes first, canvas 0 before the Close button,
// and the group frames near the end, so reordering calls changes which control covers which.
void GraphWindowUi::setupUi(QWidget *c, QObject *owner)
{
    // Canvas tops are 136 pixels apart: each canvas is 120 tall, leaving a 16-pixel gap; canvas 1,
    // for example, spans y 150 to 270.
    static constexpr int CanvasTop[4] = {14, 150, 286, 422};
    // Stores the label in StaticGridSize[i] and names it through member, so the index, not the
    // order of calls, decides its slot.
    auto gridLabel = [&](int i, const char *text, int l, int t, int w, int h) {
        StaticGridSize[i] =
            whiteLabel(c, member("StaticGridSize", i), QString::fromUtf8(text), l, t, w, h);
    };
    auto makeCanvas = [&](int i) {
        GraphCanvas[i] = place(new GraphCanvasMember(i, c), member("GraphCanvas", i), 43,
                               CanvasTop[i], 630, 120);
    };

    RoundRectangle1 = place(new RoundRectControl(c), QStringLiteral("RoundRectangle1"), 42, 557,
                            634, 52);
    RoundRectangle1->setFill(OptionBar);
    makeCanvas(0);
    ResetButton = place(new QPushButton(QStringLiteral("Close"), c), QStringLiteral("ResetButton"),
                        589, 573, 76, 20);
    ResetButton->setFont(systemFont(12));
    ResetButton->setAutoDefault(false);
    // Being the default button, it is pressed by Enter; auto-default is off so that focus alone
    // does not change which button is the default.
    ResetButton->setDefault(true);
    makeCanvas(1);
    makeCanvas(2);
    makeCanvas(3);

    CheckTicks = checkBox(c, QStringLiteral("CheckTicks"), 269, 566, false);
    gridLabel(0, "10", 88, 584, 17, 20);
    gridLabel(1, "20", 120, 584, 17, 20);
    gridLabel(2, "33.3", 148, 584, 25, 20);
    // This two-line caption spans both rows of the bar (top 555, height 47), so it is centred
    // vertically instead of top-aligned.
    gridLabel(3, "Grid\nSize:", 58, 555, 35, 47);
    StaticGridSize[3]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The group is a QObject, not a widget, so its parent is owner rather than c.
    RadioGridGroup = new QButtonGroup(owner);
    RadioGridGroup->setObjectName(QStringLiteral("RadioGridGroup"));
    // Radios sit 32 pixels apart, and button ids 0 to 4 follow this order, so a checked id indexes
    // RadioGridSize; the captions 10, 20, 33.3, 50 and Off sit under positions 0 to 4.
    static constexpr int RadioLeft[5] = {88, 120, 152, 184, 216};
    for (int i = 0; i < 5; ++i) {
        RadioGridSize[i] = place(new QRadioButton(c), member("RadioGridSize", i), RadioLeft[i], 566,
                                 20, 20);
        RadioGridGroup->addButton(RadioGridSize[i], i);
    }
    // Id 1, the grid size captioned 20, is the starting choice.
    RadioGridSize[1]->setChecked(true);
    gridLabel(4, "50", 184, 584, 17, 20);
    Line1 = whiteLine(c, QStringLiteral("Line1"), 112);
    Line2 = whiteLine(c, QStringLiteral("Line2"), 144);
    Line3 = whiteLine(c, QStringLiteral("Line3"), 176);
    gridLabel(5, "Ticks", 262, 584, 35, 20);
    CheckColor = checkBox(c, QStringLiteral("CheckColor"), 325, 566, true);
    gridLabel(6, "Color", 318, 584, 35, 20);
    CheckStraight = checkBox(c, QStringLiteral("CheckStraight"), 437, 566, false);
    gridLabel(7, "Straight", 424, 584, 49, 20);
    CheckShadow = checkBox(c, QStringLiteral("CheckShadow"), 381, 566, true);
    gridLabel(8, "Shadow", 368, 584, 49, 20);

    // The read-out box and its text.
    Canvas1 = place(new QWidget(c), QStringLiteral("Canvas1"), 6, 542, 100, 17);
    // White text on the option-bar grey, with auto-fill giving the box a background of its own; it
    // starts hidden along with the rest of the read-out.
    setColours(Canvas1, Qt::white, OptionBar);
    makeMouseTransparent(Canvas1);
    Canvas1->hide();
    StaticText1 =
        whiteLabel(c, QStringLiteral("StaticText1"), QStringLiteral("temp"), 6, 559, 100, 20);
    StaticText1->setFont(systemFont(12, true));
    StaticText1->hide();

    CheckMouse = checkBox(c, QStringLiteral("CheckMouse"), 493, 566, true);
    gridLabel(9, "Mouse #s", 480, 584, 49, 20);
    // GroupBox7 has exactly RoundRectangle1's rectangle and frames the whole bar; GroupBox5 frames
    // the Grid Size caption and the radios.
    GroupBox5 = groupBox(c, QStringLiteral("GroupBox5"), QRect(49, 563, 194, 41));
    GroupBox7 = groupBox(c, QStringLiteral("GroupBox7"), QRect(42, 557, 634, 52));
    gridLabel(10, "Off", 216, 584, 17, 20);
    Line4 = whiteLine(c, QStringLiteral("Line4"), 208);

    // The rest of the read-out: entry number, drop line, marker.
    Staticnumber = place(new QLabel(QStringLiteral("34"), c), QStringLiteral("Staticnumber"), 10,
                         577, 17, 10);
    // Times New Roman comes first, with the default family as a fallback where it is missing.
    QFont times;
    times.setFamilies({QStringLiteral("Times new roman"), times.family()});
    times.setPixelSize(9);
    Staticnumber->setFont(times);
    Staticnumber->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColours(Staticnumber, Qt::black);
    makeMouseTransparent(Staticnumber);
    Staticnumber->hide();
    // A plain 1 by 101 widget filled black serves as the drop line.
    Line5 = place(new QWidget(c), QStringLiteral("Line5"), 254, 20, 1, 101);
    setColours(Line5, Qt::black, Qt::black);
    makeMouseTransparent(Line5);
    Line5->hide();
    // A 7-pixel white dot with a black 1-pixel border.
    Oval1 = place(new OvalControl(c), QStringLiteral("Oval1"), 24, 579, 7, 7);
    Oval1->setFill(Qt::white);
    Oval1->setBorder(Qt::black, 1);
    Oval1->hide();

    AutoButton1 = place(new PictureCanvas(c, Pics::QuestGrey()), QStringLiteral("AutoButton1"),
                        543, 567, 32, 32);
    // Each frame copies its canvas's geometry, so it must come after the canvases are placed; made
    // last, the frames lie above them.
    for (int i = 0; i < 4; ++i)
        GroupBox[i] =
            groupBox(c, QStringLiteral("GroupBox%1").arg(i + 1), GraphCanvas[i]->geometry());
}
