// The About box, the alert, the licence window and the instructions.
#include "controls/StaticURL.h"
#include "info/AlertWindow.h"
#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "info/License.h"
#include "info/ManualText.h"
#include "sound/player/GeneralMidi.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {
// Delivers the deferred-delete events that are still pending, so a window that was closed with
// delete-on-close is really destroyed before a test asks `existing()`; the second call then
// handles whatever that deletion posted.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Every design coordinate in these tests is measured from the child named "content", not from the
// window's own origin. The callers dereference the result, so each window tested must have such a
// child.
QWidget *content(QWidget *window)
{
    return window->findChild<QWidget *>(QStringLiteral("content"));
}

// The window-height span of line i of a top-aligned plain-text label.
QRect lineRect(const QLabel *label, int i)
{
    const qreal step = ManualText::lineStep(label->font());
    // Mapping both widgets to the window and subtracting gives the label's position in content
    // coordinates, even when the label is nested several levels below the content widget.
    const QPoint origin = label->mapTo(label->window(), QPoint(0, 0)) -
                          content(label->window())->mapTo(label->window(), QPoint(0, 0));
    return QRect(origin.x(), origin.y() + int(i * step), label->width(), int(step));
}

// Gives the widget's rectangle in the same content coordinates as `lineRect`, so the two can be
// tested for intersection.
QRect designRect(const QWidget *w)
{
    const QPoint origin = w->mapTo(w->window(), QPoint(0, 0)) -
                          content(w->window())->mapTo(w->window(), QPoint(0, 0));
    return QRect(origin, w->size());
}
} // namespace

class InfoWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function. Closing whatever is still open and flushing
    // means the next `instance()` builds a fresh window, and `existing()` starts out null.
    void cleanup()
    {
        for (QWidget *w : {static_cast<QWidget *>(AquaAboutBox::existing()),
                           static_cast<QWidget *>(License::existing()),
                           static_cast<QWidget *>(InfoWindow::existing())})
            if (w)
                w->close();
        flushDeletes();
    }

    // ---- About box ----

    void aboutTightensTheSameWayEachTime()
    {
        // Opening twice checks that the layout is rebuilt the same way each time and is not
        // tightened again on top of the last result.
        for (int opening = 0; opening < 2; ++opening) {
            AquaAboutBox *box = AquaAboutBox::instance();
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            // 284 x 332 is the content size after the hidden tool logo's gap has been closed up.
            QCOMPARE(content(box)->size(), QSize(284, 332));
            QVERIFY(box->toolLogo->isHidden());
            QCOMPARE(box->toolLogo->y(), 266);
            QCOMPARE(box->copyright->geometry(), QRect(24, 284, 236, 12));
            QCOMPARE(box->homePage->geometry(), QRect(24, 304, 236, 13));
            QCOMPARE(box->credits->y(), 193); // controls above the logo stay
            QCOMPARE(box->version->text(), QStringLiteral(ZARN_VERSION));
            QCOMPARE(box->homePage->text(), QStringLiteral("Email the author"));
            QVERIFY(box->homePage->URL().startsWith(QLatin1String("mailto:")));
            box->close();
            flushDeletes();
            // Closing the box must delete it, not just hide it.
            QVERIFY(!AquaAboutBox::existing());
        }
    }

    void hideControlIgnoresHiddenAndLastControls()
    {
        AquaAboutBox *box = AquaAboutBox::instance();
        box->hideControl(box->toolLogo); // already hidden: no second gap
        QCOMPARE(content(box)->height(), 332);
        box->hideControl(box->homePage); // last control: nothing to measure from
        QCOMPARE(content(box)->height(), 332);
        QVERIFY(!box->homePage->isHidden());
        box->hideControl(box->version); // 152 - 132 = 20 closes up
        QCOMPARE(content(box)->height(), 312);
        QCOMPARE(box->description->y(), 132);
        QCOMPARE(box->copyright->y(), 264);
    }

    void linkOpensButDoesNotClose()
    {
        QList<QUrl> opened;
        // The opener is replaced so that a click records its URL instead of launching anything.
        StaticURL::opener = [&](const QUrl &url) { opened << url; };
        AquaAboutBox *box = AquaAboutBox::instance();
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QTest::mouseClick(box->homePage, Qt::LeftButton, {}, box->homePage->rect().center());
        // Flushing first means a close that deleted the box would already show as a null
        // `existing()`.
        flushDeletes();
        QVERIFY(AquaAboutBox::existing());
        QCOMPARE(opened, (QList<QUrl>{QUrl(AquaAboutBox::AuthorAddress)}));
    }

    // A click outside the controls closes the box; a click on one of them
    // (the icon, a text, the credits) does not. The click goes through the
    // window, which hands it to whatever lies under the pointer.
    void clickClosesOnlyOutsideTheControls_data()
    {
        // `at` is in content coordinates; `closes` says whether the box should be gone after the
        // click.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("closes");
        QTest::newRow("corner") << QPoint(5, 5) << true;
        QTest::newRow("below the link") << QPoint(140, 325) << true;
        QTest::newRow("beside the icon") << QPoint(60, 40) << true;
        QTest::newRow("left of the description") << QPoint(28, 170) << true;
        QTest::newRow("on the icon") << QPoint(142, 45) << false;
        QTest::newRow("on the name") << QPoint(140, 100) << false;
        QTest::newRow("on the version") << QPoint(140, 137) << false;
        QTest::newRow("on the description") << QPoint(140, 165) << false;
        QTest::newRow("on the credits") << QPoint(140, 230) << false;
        QTest::newRow("on the copyright") << QPoint(140, 289) << false;
        QTest::newRow("on the name, beside its text") << QPoint(30, 120) << false;
    }

    void clickClosesOnlyOutsideTheControls()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, closes);
        StaticURL::opener = [](const QUrl &) {};
        AquaAboutBox *box = AquaAboutBox::instance();
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // The click is sent to the window handle, so the point has to be converted from content
        // coordinates into the window's own.
        const QPoint inWindow = content(box)->mapTo(box, at);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, inWindow);
        flushDeletes();
        // The box counts as closed exactly when `existing()` is null after the flush.
        QCOMPARE(!AquaAboutBox::existing(), closes);
    }

    // ---- Alert ----

    void alertIsModalAndFreshEachTime()
    {
        // A `QPointer` becomes null when its object is deleted, which lets the second round prove
        // that the first alert was destroyed.
        QPointer<AlertWindow> first;
        for (int round = 0; round < 2; ++round) {
            bool checked = false;
            // `showAlert` blocks in its own event loop. A zero-delay timer set beforehand runs
            // inside that loop, while the alert is up, so the captured locals are still alive when
            // it runs.
            QTimer::singleShot(0, this, [&] {
                AlertWindow *alert = AlertWindow::existing();
                QVERIFY(alert);
                QCOMPARE(QApplication::activeModalWidget(), alert);
                QCOMPARE(alert->windowTitle(), QStringLiteral("Alert!"));
                QCOMPARE(content(alert)->size(), QSize(382, 108));
                QVERIFY(alert->PushButton1->isDefault());
                QCOMPARE(alert->StaticText2->text(),
                         QStringLiteral("At least one interval must be selected!"));
                // StaticText1 is the copy of the message that sits underneath it, so the two must
                // carry the same text.
                QCOMPARE(alert->StaticText1->text(), alert->StaticText2->text());
                // The dark text lies above its white copy, one pixel up and left.
                const QObjectList kids = alert->StaticText2->parent()->children();
                // Siblings later in the children list are painted on top, so StaticText2 must come
                // after StaticText1.
                QVERIFY(kids.indexOf(alert->StaticText2) > kids.indexOf(alert->StaticText1));
                QCOMPARE(alert->StaticText1->pos() - alert->StaticText2->pos(), QPoint(1, 1));
                if (round == 0)
                    first = alert;
                else
                    QVERIFY(!first); // the first alert is gone: this one is new
                checked = true;
                // Clicking OK is what ends the modal loop and lets `showAlert` return.
                QTest::mouseClick(alert->PushButton1, Qt::LeftButton);
            });
            AlertWindow::showAlert(); // returns only once OK has closed it
            // `checked` shows that the callback reached its end. A failing `QVERIFY` inside the
            // lambda only returns from the lambda, so this test itself would not fail without this
            // check.
            QVERIFY(checked);
            flushDeletes();
            QVERIFY(!AlertWindow::existing());
        }
    }

    void alertReturnKeyPushesOK()
    {
        QTimer::singleShot(0, this, [] {
            AlertWindow *alert = AlertWindow::existing();
            QVERIFY(alert);
            // Return with no button focused must trigger the default button, OK.
            QTest::keyClick(alert, Qt::Key_Return);
        });
        AlertWindow::showAlert();
        flushDeletes();
        QVERIFY(!AlertWindow::existing());
    }

    // ---- Escape ----

    // Escape closes each information window, also while a text area or a
    // button has the focus; a window with a close button closes through it.
    void escapeCloses_data()
    {
        // `focused` is the object name of the widget to focus; an empty name means the window
        // itself. `throughButton` says whether the window has a PushButton1.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("throughButton");
        QTest::newRow("About") << "About" << "" << false;
        QTest::newRow("About, credits focused") << "About" << "credits" << false;
        QTest::newRow("licence") << "Licence" << "" << true;
        QTest::newRow("licence, text focused") << "Licence" << "EditField1" << true;
        QTest::newRow("instructions") << "Instructions" << "" << true;
        QTest::newRow("instructions, Close focused") << "Instructions" << "PushButton1" << true;
    }

    void escapeCloses()
    {
        QFETCH(QString, window);
        QFETCH(QString, focused);
        QFETCH(bool, throughButton);
        // The instructions window is the default, and the other two names replace it.
        QWidget *w = InfoWindow::instance();
        if (window == QLatin1String("About"))
            w = AquaAboutBox::instance();
        else if (window == QLatin1String("Licence"))
            w = License::instance();
        // Detects that the window was deleted, not merely hidden.
        QPointer<QWidget> alive(w);
        w->show();
        w->activateWindow();
        // Key events are only delivered properly once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *target = w;
        if (!focused.isEmpty()) {
            target = w->findChild<QWidget *>(focused);
            QVERIFY(target);
            target->setFocus();
            QCOMPARE(QApplication::focusWidget(), target);
        }
        auto *button = w->findChild<QPushButton *>(QStringLiteral("PushButton1"));
        // The presence of a close button must match the row, so the spy below reflects the window
        // under test.
        QCOMPARE(button != nullptr, throughButton);
        // The spy is only created when there is a button to watch.
        std::unique_ptr<QSignalSpy> pushed;
        if (button)
            pushed = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
        // The key goes to the focused child, so Escape has to work even when a text area or a
        // button receives it first.
        QTest::keyClick(target, Qt::Key_Escape);
        flushDeletes();
        QVERIFY(!alive);
        if (pushed)
            QCOMPARE(pushed->count(), 1);
    }

    void alertEscapePushesOK()
    {
        std::unique_ptr<QSignalSpy> pushed;
        bool leftOpen = false;
        // The spy is created inside the callback, because the alert only exists while `showAlert`
        // runs.
        QTimer::singleShot(0, this, [&] {
            AlertWindow *alert = AlertWindow::existing();
            QVERIFY(alert);
            // Waiting for activation makes sure the Escape key reaches the alert.
            QVERIFY(QTest::qWaitForWindowActive(alert));
            pushed = std::make_unique<QSignalSpy>(alert->PushButton1, &QPushButton::clicked);
            QTest::keyClick(alert, Qt::Key_Escape);
            // Ends the modal loop without the button if the key did not.
            leftOpen = alert->isVisible();
            if (leftOpen)
                alert->done(0);
        });
        AlertWindow::showAlert(); // returns once the alert has closed
        flushDeletes();
        // `leftOpen` being false means Escape alone closed the alert, without the fallback
        // `done(0)`.
        QVERIFY(!leftOpen);
        QVERIFY(!AlertWindow::existing());
        QVERIFY(pushed);
        // Escape must close the alert by pushing OK exactly once.
        QCOMPARE(pushed->count(), 1);
    }

    // ---- Licence ----

    void licenceShowsTheRepositoryLicence()
    {
        // `QT_TESTCASE_SOURCEDIR` is the tests' source directory, so this reads the LICENSE file
        // one level above it.
        QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../LICENSE"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString expected = QString::fromUtf8(file.readAll());
        // Guards against comparing against the wrong file.
        QVERIFY(expected.contains(QLatin1String("GNU GENERAL PUBLIC LICENSE")));
        License *licence = License::instance();
        // Trimming ignores differences only in leading and trailing whitespace.
        QCOMPARE(licence->EditField1->toPlainText().trimmed(), expected.trimmed());
        QVERIFY(licence->EditField1->isReadOnly());
        QCOMPARE(content(licence)->size(), QSize(743, 640));
        QVERIFY(licence->PushButton1->isDefault());
        // While the licence window exists, `instance()` hands back the same object.
        QCOMPARE(License::instance(), licence);
        licence->show();
        QTest::mouseClick(licence->PushButton1, Qt::LeftButton);
        flushDeletes();
        QVERIFY(!License::existing());
    }

    // ---- Instructions ----

    void instructionsWindow()
    {
        InfoWindow *info = InfoWindow::instance();
        QCOMPARE(InfoWindow::instance(), info);
        QCOMPARE(info->windowTitle(), QStringLiteral("Z.A.R.N. QUIZ Instructions"));
        QCOMPARE(content(info)->size(), QSize(736, 680));
        // The instructions window must not offer a minimize button.
        QVERIFY(!(info->windowFlags() & Qt::WindowMinimizeButtonHint));
        QStringList captions;
        for (int i = 0; i < info->TabPanel1->count(); ++i)
            captions << info->TabPanel1->tabText(i);
        QCOMPARE(captions, (QStringList{"General/Test Mode", "Practice Mode", "Settings", "Sound",
                                        "Test", "Help", "Stats Window"}));
        QVERIFY(info->PushButton1->isDefault());
        info->show();
        QTest::mouseClick(info->PushButton1, Qt::LeftButton);
        flushDeletes();
        QVERIFY(!InfoWindow::existing());
    }

    void soundPageListsTheInstruments()
    {
        InfoWindow *info = InfoWindow::instance();
        // Four columns of 32 names cover all 128 programs. Column c, row i holds program `c * 32 +
        // i + 1`, so column 2, row 5 is program 70.
        const char *columns[] = {"StaticText13", "StaticText14", "StaticText15", "StaticText16"};
        for (int c = 0; c < 4; ++c) {
            auto *label = info->findChild<QLabel *>(QLatin1String(columns[c]));
            QVERIFY(label);
            // Each label holds one instrument name per line.
            const QStringList names = label->text().split(QLatin1Char('\n'));
            QCOMPARE(names.size(), 32);
            for (int i = 0; i < 32; ++i)
                QCOMPARE(names[i], QLatin1String(generalmidi::instrumentName(c * 32 + i + 1)));
        }
    }

    // Every page's text fits its label, and no text line runs under a
    // picture or a rule.
    void pagesFitAndKeepClearOfPictures_data()
    {
        QTest::addColumn<int>("page");
        // Rows "page 1" to "page 7" carry the tab indexes 0 to 6.
        for (int i = 0; i < 7; ++i)
            QTest::addRow("page %d", i + 1) << i;
    }

    void pagesFitAndKeepClearOfPictures()
    {
        QFETCH(int, page);
        InfoWindow *info = InfoWindow::instance();
        info->show();
        // Showing the window and selecting the page lets it be laid out before anything is
        // measured.
        info->TabPanel1->setCurrentIndex(page);
        QVERIFY(QTest::qWaitForWindowExposed(info));
        QWidget *p = info->TabPanel1->widget(page);
        const QList<QLabel *> labels = p->findChildren<QLabel *>();
        QVERIFY(!labels.isEmpty());
        for (const QLabel *label : labels) {
            // A wrapped label is only checked for height, since its line breaks are not in its
            // text.
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(label->objectName()));
                continue;
            }
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            const QFontMetrics metrics(label->font());
            // The +1 allows for rounding between the fractional line step and the label's
            // whole-pixel height.
            QVERIFY2(lines.size() * ManualText::lineStep(label->font()) <= label->height() + 1,
                     qPrintable(label->objectName()));
            for (int i = 0; i < lines.size(); ++i) {
                // No line may be wider than its label.
                QVERIFY2(metrics.horizontalAdvance(lines[i]) <= label->width(),
                         qPrintable(label->objectName() + QLatin1String(": ") + lines[i]));
                // A blank line puts no ink down, so it cannot run under anything.
                if (lines[i].trimmed().isEmpty())
                    continue;
                QRect line = lineRect(label, i);
                // Only the inked part of the line counts (leading blanks too,
                // since they are the way a header is centred).
                line.setWidth(metrics.horizontalAdvance(lines[i]));
                // `findChildren` is recursive, so every non-label widget on the page is checked,
                // including nested ones.
                for (const QWidget *other : p->findChildren<QWidget *>()) {
                    if (qobject_cast<const QLabel *>(other))
                        continue;
                    // Both rectangles are in content coordinates, so they can be compared
                    // directly.
                    const QRect r = designRect(other);
                    if (r.intersects(line))
                        QFAIL(qPrintable(label->objectName() + QLatin1String(" line ") +
                                         QString::number(i) + QLatin1String(" runs under ") +
                                         other->objectName()));
                }
            }
        }
    }

    // On two-column pages each name sits on the first line of its description.
    void namesLineUpWithDescriptions_data()
    {
        // Each row names the label of entry names and the label of descriptions on one page.
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("descriptions");
        QTest::newRow("Settings") << "StaticText6" << "StaticText2";
        QTest::newRow("Test") << "StaticText8" << "StaticText4";
        QTest::newRow("Help") << "StaticText9" << "StaticText5";
        QTest::newRow("Stats Window") << "StaticText10" << "StaticText11";
    }

    void namesLineUpWithDescriptions()
    {
        QFETCH(QString, names);
        QFETCH(QString, descriptions);
        InfoWindow *info = InfoWindow::instance();
        const QStringList left = info->findChild<QLabel *>(names)->text().split(QLatin1Char('\n'));
        const QStringList right =
            info->findChild<QLabel *>(descriptions)->text().split(QLatin1Char('\n'));
        int entries = 0;
        for (int i = 0; i < left.size(); ++i) {
            if (!left[i].endsWith(QLatin1Char('.')))
                continue; // a heading, a blank, or the first part of a long name
            ++entries;
            // Each entry line needs a non-blank description line at the same index.
            QVERIFY2(i < right.size() && !right[i].trimmed().isEmpty(), qPrintable(left[i]));
        }
        // At least four entries must be found, so the check cannot pass with nothing to compare.
        QVERIFY(entries >= 4);
        // The names column may not run longer than the descriptions.
        QVERIFY(left.size() <= right.size());
    }
};

// Creates the application object, runs every private slot as a test, and includes the moc output
// that `Q_OBJECT` in a .cpp file needs.
QTEST_MAIN(InfoWindowsTest)
#include "test_infowindows.moc"
