// A folder written as one: what is beside the target after a commit, a refusal, a
// failure half-way and a writer dropped before commit.
#include "filebytes.h"
#include "model/savefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every name in `dir`, hidden ones too, sorted.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

bool endsInHtm(const QString& name)
{
    return name.endsWith(u".htm");
}

} // namespace

class TestSaveFolder : public QObject
{
    Q_OBJECT

private slots:
    void writesANewFolderWithItsParents();
    void replacesAFolderOfItsOwnFiles();
    void refusesAFolderHoldingOtherThings_data();
    void refusesAFolderHoldingOtherThings();
    void aFailureOrADroppedWriterLeavesNothing_data();
    void aFailureOrADroppedWriterLeavesNothing();
};

void TestSaveFolder::writesANewFolderWithItsParents()
{
    QTemporaryDir base;
    const QString target = base.filePath(QStringLiteral("a/b/report"));
    SaveFolder folder(target, endsInHtm);
    QVERIFY(folder.open());
    QVERIFY(folder.add(QStringLiteral("one.htm"), "1"));
    QVERIFY(folder.add(QStringLiteral("two.htm"), "2"));
    QVERIFY(!QFileInfo::exists(target)); // nothing shows before the commit
    QVERIFY(folder.commit());
    QCOMPARE(entries(target), QStringList({QStringLiteral("one.htm"), QStringLiteral("two.htm")}));
    QCOMPARE(readFile(target + QStringLiteral("/two.htm")), QByteArray("2"));
    QCOMPARE(entries(base.filePath(QStringLiteral("a/b"))), QStringList{QStringLiteral("report")});
}

void TestSaveFolder::replacesAFolderOfItsOwnFiles()
{
    QTemporaryDir base;
    const QString target = base.filePath(QStringLiteral("report"));
    QVERIFY(QDir().mkdir(target));
    writeFile(target + QStringLiteral("/old.htm"), "old");
    writeFile(target + QStringLiteral("/same.htm"), "old");
    SaveFolder folder(target, endsInHtm);
    QVERIFY(folder.open());
    QVERIFY(folder.add(QStringLiteral("same.htm"), "new"));
    QVERIFY(folder.commit());
    // Whole: a page the new report no longer has does not linger.
    QCOMPARE(entries(target), QStringList{QStringLiteral("same.htm")});
    QCOMPARE(readFile(target + QStringLiteral("/same.htm")), QByteArray("new"));
    QCOMPARE(entries(base.path()), QStringList{QStringLiteral("report")});
}

void TestSaveFolder::refusesAFolderHoldingOtherThings_data()
{
    QTest::addColumn<QString>("foreign"); // a file, or a folder when it ends in "/"
    QTest::newRow("another file") << QStringLiteral("notes.txt");
    QTest::newRow("a hidden file") << QStringLiteral(".keep");
    QTest::newRow("a subfolder, even with an own name") << QStringLiteral("pages.htm/");
}

void TestSaveFolder::refusesAFolderHoldingOtherThings()
{
    QFETCH(QString, foreign);
    QTemporaryDir base;
    const QString target = base.filePath(QStringLiteral("report"));
    QVERIFY(QDir().mkdir(target));
    writeFile(target + QStringLiteral("/old.htm"), "old");
    if (foreign.endsWith(u'/'))
        QVERIFY(QDir(target).mkdir(foreign.chopped(1)));
    else
        writeFile(target + u'/' + foreign, "mine");
    const QStringList before = entries(target);

    SaveFolder folder(target, endsInHtm);
    const Outcome opened = folder.open();
    QVERIFY(!opened);
    QVERIFY2(opened.message.contains(foreign.endsWith(u'/') ? foreign.chopped(1) : foreign),
             qPrintable(opened.message));
    QCOMPARE(entries(target), before);
    QCOMPARE(entries(base.path()), QStringList{QStringLiteral("report")});
}

void TestSaveFolder::aFailureOrADroppedWriterLeavesNothing_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("badName"); // empty: the writer is dropped without commit
    QTest::newRow("new folder, a name with a slash") << false << QStringLiteral("../x.htm");
    QTest::newRow("own folder, a name with a slash") << true << QStringLiteral("sub/x.htm");
    QTest::newRow("new folder, dropped") << false << QString();
    QTest::newRow("own folder, dropped") << true << QString();
}

void TestSaveFolder::aFailureOrADroppedWriterLeavesNothing()
{
    QFETCH(bool, existing);
    QFETCH(QString, badName);
    QTemporaryDir base;
    const QString target = base.filePath(QStringLiteral("report"));
    if (existing) {
        QVERIFY(QDir().mkdir(target));
        writeFile(target + QStringLiteral("/old.htm"), "old");
    }
    {
        SaveFolder folder(target, endsInHtm);
        QVERIFY(folder.open());
        QVERIFY(folder.add(QStringLiteral("first.htm"), "1"));
        if (!badName.isEmpty()) {
            QVERIFY(!folder.add(badName, "2"));
            QVERIFY(!folder.commit()); // nothing left to commit after a failure
        }
    }
    QCOMPARE(entries(base.path()), existing ? QStringList{QStringLiteral("report")} : QStringList());
    if (existing) {
        QCOMPARE(entries(target), QStringList{QStringLiteral("old.htm")});
        QCOMPARE(readFile(target + QStringLiteral("/old.htm")), QByteArray("old"));
    }
}

QTEST_GUILESS_MAIN(TestSaveFolder)
#include "tst_savefolder.moc"
