// The program's identity on the desktop: the name it gives the desktop, the
// desktop entry and the AppStream data are one id, the entry names the
// window class the program's windows carry, and the window icon is
// transparent around its tile.
#include "app/App.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QXmlStreamReader>

namespace {
const QString AppId = QStringLiteral(ZARN_APP_ID);

QString packagingFile(const QString &name)
{
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../packaging/") + name;
}

// The keys of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QFile file(path);
    QMap<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// The text of each element of the AppStream data, by the element's name and
// its type attribute where it has one ("launchable desktop-id").
QMultiMap<QString, QString> metainfo(const QString &path)
{
    QFile file(path);
    QMultiMap<QString, QString> elements;
    if (!file.open(QIODevice::ReadOnly))
        return elements;
    QXmlStreamReader xml(&file);
    QStringList open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            QString name = xml.name().toString();
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            open << (type.isEmpty() ? name : name + QLatin1Char(' ') + type);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace() && !open.isEmpty())
                elements.insert(open.last(), xml.text().toString().trimmed());
            break;
        default:
            break;
        }
    }
    return xml.hasError() ? QMultiMap<QString, QString>() : elements;
}
} // namespace

class TestDesktopIdentity : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programGivesTheDesktopItsId()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), AppId);
        QVERIFY(QFile::exists(packagingFile(AppId + QLatin1String(".desktop"))));
        QVERIFY(QFile::exists(packagingFile(AppId + QLatin1String(".metainfo.xml"))));
    }

    void desktopEntryPointsAtTheProgram_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("Exec") << "Exec"
                              << "zarn";
        QTest::newRow("Icon") << "Icon" << AppId;
        // The class of the program's X windows is the application name:
        // docks that match windows by class group them with the launcher.
        QTest::newRow("StartupWMClass") << "StartupWMClass" << QCoreApplication::applicationName();
        QTest::newRow("Type") << "Type"
                              << "Application";
        QTest::newRow("Terminal") << "Terminal"
                                  << "false";
    }
    void desktopEntryPointsAtTheProgram()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const auto entry = desktopEntry(packagingFile(AppId + QLatin1String(".desktop")));
        QVERIFY(!entry.isEmpty());
        QCOMPARE(entry.value(key), value);
    }

    void appStreamDataNamesTheSameEntry_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("value");
        QTest::newRow("id") << "id" << AppId;
        QTest::newRow("launchable") << "launchable desktop-id" << AppId + QLatin1String(".desktop");
        QTest::newRow("binary") << "binary"
                                << "zarn";
    }
    void appStreamDataNamesTheSameEntry()
    {
        QFETCH(QString, element);
        QFETCH(QString, value);
        const auto data = metainfo(packagingFile(AppId + QLatin1String(".metainfo.xml")));
        QVERIFY(!data.isEmpty());
        QCOMPARE(data.values(element), QStringList{value});
    }

    // No white square on a dark panel: clear around the rounded tile, the
    // tile itself opaque, at every size the windows carry.
    void windowIconIsTransparentAroundItsTile_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 24, 32, 48, 64})
            QTest::addRow("%d", side) << side;
    }
    void windowIconIsTransparentAroundItsTile()
    {
        QFETCH(int, side);
        const QIcon icon = App::programIcon();
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
        const QImage image =
            icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(side, side));
        const int last = side - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(side / 8, side / 2)), 255); // the tile's left part
    }
};

// The application object is the program's own, as the desktop sees it.
int main(int argc, char *argv[])
{
    App app(argc, argv);
    TestDesktopIdentity test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktopidentity.moc"
