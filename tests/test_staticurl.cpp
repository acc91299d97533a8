// The link label: its colours follow the pointer, and only a release inside
// its borders hands the address to the desktop.
#include "controls/StaticURL.h"

#include <QEnterEvent>
#include <QtTest>

class StaticURLTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // This runs before each test. The opener is replaced with a recorder, so opened addresses are
    // collected instead of reaching the desktop. The fresh 236 x 13 label gets runOpen before
    // show.
    void init()
    {
        m_opened.clear();
        StaticURL::opener = [this](const QUrl &url) { m_opened << url; };
        m_label = std::make_unique<StaticURL>();
        m_label->setText(QStringLiteral("Email the author"));
        m_label->setURL(QStringLiteral("mailto:someone@example.invalid"));
        m_label->resize(236, 13);
        m_label->runOpen();
        m_label->show();
    }

    void openSetsTheLinkLookBeforeRaisingOpen()
    {
        StaticURL label;
        QColor seen;
        bool underlined = false;
        // The connection is made before runOpen, so the colour and underline seen during opening
        // are already the rest look.
        connect(&label, &StaticURL::opening, this, [&] {
            seen = label.textColour();
            underlined = label.font().underline();
        });
        label.runOpen();
        QCOMPARE(seen, StaticURL::RestColour);
        QVERIFY(underlined);
    }

    void coloursFollowThePointer()
    {
        // The colour moves from rest to hover on enter, back to rest on leave, and to the pressed
        // colour on a press.
        QCOMPARE(m_label->textColour(), QColor(0x00, 0x00, 0xFF));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(m_label.get(), &enter);
        QCOMPARE(m_label->textColour(), QColor(0xFF, 0x00, 0xFF));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_label.get(), &leave);
        QCOMPARE(m_label->textColour(), QColor(0x00, 0x00, 0xFF));
        QTest::mousePress(m_label.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_label->textColour(), QColor(0xFF, 0x00, 0x00));
        QVERIFY(m_opened.isEmpty()); // a press alone opens nothing
    }

    void release_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("opens");
        // On the 236 x 13 label, a release opens only for x from 1 to 235 and y from 1 to 12.
        // Column 0 and row 0 count as borders, and x 236 and y 13 lie outside.
        QTest::newRow("inside") << QPoint(10, 6) << true;
        QTest::newRow("last inner pixel") << QPoint(235, 12) << true;
        QTest::newRow("just inside both") << QPoint(1, 1) << true;
        QTest::newRow("left border") << QPoint(0, 6) << false;
        QTest::newRow("top border") << QPoint(10, 0) << false;
        QTest::newRow("right edge") << QPoint(236, 6) << false;
        QTest::newRow("bottom edge") << QPoint(10, 13) << false;
        QTest::newRow("far outside") << QPoint(400, 50) << false;
        QTest::newRow("left of it") << QPoint(-5, 6) << false;
    }

    void release()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, opens);
        // Each row presses inside and releases at "at". The colour returns to rest whether or not
        // the address opens.
        QTest::mousePress(m_label.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(m_label.get(), Qt::LeftButton, {}, at);
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(m_opened.first(), QUrl(QStringLiteral("mailto:someone@example.invalid")));
        QCOMPARE(m_label->textColour(), StaticURL::RestColour);
    }

    void emptyAddressOpensTheCaption()
    {
        // With an empty address, the caption text itself is opened.
        m_label->setURL(QString());
        m_label->setText(QStringLiteral("https://example.invalid/zarn"));
        QTest::mouseClick(m_label.get(), Qt::LeftButton, {}, QPoint(10, 6));
        QCOMPARE(m_opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/zarn"))}));
    }

private:
    std::unique_ptr<StaticURL> m_label;
    QList<QUrl> m_opened;
};

QTEST_MAIN(StaticURLTest)
#include "test_staticurl.moc"
