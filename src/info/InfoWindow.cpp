/*
 * Builds the single instructions window: a white content panel holding a Close button and a
 * seven-page tab panel whose pages are filled with ManualPages text, pictures and rules. Each
 * TabPage keeps the rectangle each control was designed at, relative to the content panel, and
 * re-places its controls whenever the page is shown, moved or resized. instance() creates the
 * window on first use, the window deletes itself when closed, and the guarded pointer then lets
 * the next call build it afresh. The window's menu can also open the About box and the licence
 * window.
 */
#include "info/InfoWindow.h"

#include "app/Theme.h"

#include "app/Picture.h"
#include "app/Pictures.h"
#include "controls/LineControl.h"
#include "controls/MouseTransparent.h"
#include "controls/PictureCanvas.h"
#include "info/AquaAboutBox.h"
#include "info/BackdropPanel.h"
#include "info/EscapeKey.h"
#include "info/License.h"
#include "info/ManualPages.h"
#include "info/ManualText.h"
#include "sound/player/GeneralMidi.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace {
// A QPointer becomes null when the window is deleted on close, so instance() never hands out a
// dead window.
QPointer<InfoWindow> s_instance;

QFont systemFont(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

// A serif face for the page text, falling back through the listed families to the application's
// own family; 13 pixels unless a size is given.
QFont pageFont(int pixels = 13)
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif"), QApplication::font().family()});
    font.setPixelSize(pixels);
    return font;
}

// A page of the tab panel. Its controls are designed in window coordinates;
// the page moves them to its own coordinates whenever it is laid out, since
// where the toolkit puts the page inside the panel depends on the style.
class TabPage : public QWidget
{
public:
    using QWidget::QWidget;

    // Adopts w, names it and records windowRect as its design rectangle; the geometry set here
    // holds only until the first relayout translates it into page coordinates.
    template <class W>
    W *add(W *w, const char *name, QRect windowRect)
    {
        w->setParent(this);
        w->setObjectName(QLatin1String(name));
        m_design.push_back({w, windowRect});
        w->setGeometry(windowRect);
        return w;
    }

    QLabel *text(const char *name, QRect windowRect, const QString &content,
                 const QFont &font = pageFont())
    {
        auto *label = add(new QLabel(content), name, windowRect);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Word wrap stays off, so a label's lines break only at the newlines in its content; plain
        // text keeps any markup-like characters from being interpreted.
        label->setWordWrap(false);
        label->setTextFormat(Qt::PlainText);
        makeMouseTransparent(label);
        return label;
    }

    void rule(const char *name, int left, int right, int y)
    {
        // The rectangle that LineControl derives from its two end points becomes the line's design
        // rectangle, so rules are translated like every other control.
        auto *line = new LineControl(this, {left, y}, {right, y}, QColor(0x9A, 0x9A, 0x9A));
        add(line, name, line->geometry());
        makeMouseTransparent(line);
    }

    PictureCanvas *picture(const char *name, QRect windowRect, Picture *picture)
    {
        auto *canvas = add(new PictureCanvas(nullptr, picture), name, windowRect);
        makeMouseTransparent(canvas);
        return canvas;
    }

protected:
    void showEvent(QShowEvent *) override { relayout(); }
    void moveEvent(QMoveEvent *) override { relayout(); }
    void resizeEvent(QResizeEvent *) override { relayout(); }

private:
    void relayout()
    {
        // Example: with the page at (21, 50) in the window and the content panel at (0, 22), every
        // control moves by (-21, -28), so a design rectangle at x 28, y 47 lands at page position
        // (7, 19).
        const QPoint origin = mapTo(window(), QPoint(0, 0));
        // The window's content lies below its menu bar.
        const QWidget *content = window()->findChild<QWidget *>(QStringLiteral("content"));
        const QPoint contentOrigin = content ? content->mapTo(window(), QPoint(0, 0)) : QPoint();
        for (const auto &[widget, rect] : m_design)
            widget->setGeometry(rect.translated(contentOrigin - origin));
    }

    std::vector<std::pair<QWidget *, QRect>> m_design;
};

// Joins the 32 General MIDI instrument names of one column, one per line: column 0 gives programs
// 1 to 32, column 3 programs 97 to 128.
QString instrumentColumn(int column)
{
    QStringList names;
    for (int program = column * 32 + 1; program <= column * 32 + 32; ++program)
        names << QLatin1String(generalmidi::instrumentName(program));
    return names.join(QLatin1Char('\n'));
}
} // namespace

const QStringList InfoWindow::PageCaptions = {
    QStringLiteral("General/Test Mode"), QStringLiteral("Practice Mode"),
    QStringLiteral("Settings"),          QStringLiteral("Sound"),
    QStringLiteral("Test"),              QStringLiteral("Help"),
    QStringLiteral("Stats Window")};

InfoWindow::InfoWindow()
{
    setObjectName(QStringLiteral("InfoWindow"));
    keepLightColours(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Z.A.R.N. QUIZ Instructions"));
    // No minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setMenuBar(Menu::instance().createMenuBar(this, this));
    auto *c = new BackdropPanel(this, Qt::white);
    c->setObjectName(QStringLiteral("content"));
    // The panel's fixed size decides the window's size; the Close button and tab panel are placed
    // inside it in panel coordinates.
    c->setFixedSize(736, 680);
    setCentralWidget(c);

    PushButton1 = new QPushButton(QStringLiteral("Close"), c);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(333, 651, 70, 20);
    PushButton1->setFont(systemFont(12));
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &InfoWindow::PushButton1_Action);
    // Escape pushes the Close button, so the key and the button both end in PushButton1_Action.
    closeOnEscape(this, PushButton1);

    TabPanel1 = new QTabWidget(c);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(20, 14, 696, 629);
    TabPanel1->setFont(systemFont(12));
    TabPanel1->setFocusPolicy(Qt::NoFocus);
    createPages();
    // The manual opens at its beginning.
    TabPanel1->setCurrentIndex(0);

    // adjustSize fits the window to its menu bar plus the fixed panel, and the size is then frozen
    // so the window cannot be resized.
    adjustSize();
    setFixedSize(size());
    // Centres the window on the primary screen's available area; with no screen it stays where the
    // toolkit puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void InfoWindow::createPages()
{
    const QFont font = pageFont();
    // The pages are created without a parent; addTab reparents each into the tab panel, in the
    // order of PageCaptions.
    std::array<TabPage *, 7> pages{};
    for (int i = 0; i < 7; ++i) {
        pages[i] = new TabPage;
        pages[i]->setFont(font);
        TabPanel1->addTab(pages[i], PageCaptions[i]);
    }

    // The arrows point at the mode switch in the pictures; white must not
    // cover the picture next to them.
    Pics::arrow()->setTransparent(true);

    TabPage *p = pages[0];
    // Each page's text label covers the page, and its skipTo heights in ManualPages leave gaps for
    // the pictures and rules placed here: on this page the rules at y 84 and 256 and the picture
    // from y 129 to 189.
    p->text("StaticText1", {28, 47, 684, 590}, ManualPages::general(font));
    p->picture("Canvas2", {275, 129, 168, 60}, Pics::testPractice());
    p->picture("Canvas5", {246, 163, 25, 15}, Pics::arrow());
    p->rule("Line8", 40, 704, 84);
    p->rule("Line9", 40, 704, 256);

    p = pages[1];
    p->text("StaticText3", {28, 47, 684, 578}, ManualPages::practice(font));
    p->picture("Canvas3", {277, 98, 168, 61}, Pics::PracticeTest());
    p->picture("Canvas6", {246, 111, 25, 15}, Pics::arrow());
    p->rule("Line5", 40, 704, 85);
    p->rule("Line11", 40, 704, 288);

    p = pages[2];
    ManualPages::Columns columns = ManualPages::settings(font);
    p->text("StaticText6", {28, 72, 149, 558}, columns.names);
    p->text("StaticText2", {164, 72, 548, 558}, columns.descriptions);
    p->rule("Line10", 36, 700, 101);

    p = pages[3];
    // The intro is one unbroken string, so this label alone wraps, within its 679 by 40 box.
    QLabel *intro = p->text("StaticText12", {29, 72, 679, 40}, ManualPages::soundIntro());
    intro->setWordWrap(true);
    // Thirty-two names must fit the 490 pixels of a column, and each name
    // its column's width (the last column is the narrowest); a system whose
    // serif font runs large gets a smaller size rather than cut names.
    const std::array<int, 4> columnWidth{160, 160, 160, 110};
    // A font fits when 32 line steps fit into 490 pixels and each of the 128 names fits its
    // column's width: programs 1 to 96 in 160 pixels, 97 to 128 in 110.
    auto fits = [&](const QFont &f) {
        if (ManualText::lineStep(f) * 32 > 490)
            return false;
        const QFontMetrics metrics(f);
        for (int program = 1; program <= 128; ++program)
            if (metrics.horizontalAdvance(QLatin1String(generalmidi::instrumentName(program))) >
                columnWidth[(program - 1) / 32])
                return false;
        return true;
    };
    QFont listFont = font;
    // Shrinks one pixel at a time and stops at 9 pixels even if names still do not fit; e.g. a
    // 13-pixel font with a 16-pixel line step needs 512 pixels, so it shrinks until the step is at
    // most 15 (480 pixels).
    while (listFont.pixelSize() > 9 && !fits(listFont))
        listFont.setPixelSize(listFont.pixelSize() - 1);
    // Each column's box has the width that fits checked against, so names that passed are not cut.
    p->text("StaticText13", {38, 135, 160, 490}, instrumentColumn(0), listFont);
    p->text("StaticText14", {222, 135, 160, 490}, instrumentColumn(1), listFont);
    p->text("StaticText15", {414, 135, 160, 490}, instrumentColumn(2), listFont);
    p->text("StaticText16", {598, 135, 110, 490}, instrumentColumn(3), listFont);
    p->rule("Line2", 36, 700, 119);

    p = pages[4];
    columns = ManualPages::test(font);
    p->text("StaticText8", {28, 72, 149, 508}, columns.names);
    p->text("StaticText4", {165, 72, 548, 558}, columns.descriptions);
    p->picture("Canvas1", {40, 396, 113, 150}, Pics::StatWins());
    p->rule("Line7", 36, 700, 103);
    p->rule("Line6", 36, 700, 335);

    p = pages[5];
    columns = ManualPages::help(font);
    p->text("StaticText9", {28, 72, 149, 558}, columns.names);
    p->text("StaticText5", {163, 72, 548, 558}, columns.descriptions);
    p->picture("Canvas4", {163, 143, 431, 39}, Pics::cheat());
    p->picture("Canvas7", {221, 427, 264, 68}, Pics::MouseNum());
    p->rule("Line4", 36, 700, 102);

    p = pages[6];
    columns = ManualPages::stats(font);
    p->text("StaticText10", {28, 72, 149, 558}, columns.names);
    p->text("StaticText11", {163, 72, 548, 558}, columns.descriptions);
    p->rule("Line1", 36, 700, 117);
    p->rule("Line3", 36, 700, 277);
}

void InfoWindow::PushButton1_Action()
{
    close();
}

bool InfoWindow::aboutZARN_Action()
{
    // Creates the About box on first use, then shows it and brings it to the front.
    AquaAboutBox *box = AquaAboutBox::instance();
    box->show();
    box->raise();
    box->activateWindow();
    return false;
}

bool InfoWindow::ZARNLic_Action()
{
    // Creates the licence window on first use, then shows it and brings it to the front.
    License *licence = License::instance();
    licence->show();
    licence->raise();
    licence->activateWindow();
    return false;
}

InfoWindow *InfoWindow::instance()
{
    // A new window is returned without being shown; the caller shows it.
    if (!s_instance)
        s_instance = new InfoWindow;
    return s_instance.data();
}

InfoWindow *InfoWindow::existing()
{
    return s_instance.data();
}
