#include "document/document.h"
#include "modelbuilder.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Three baselines, each end with its own occupation (1-2, 3-4, 5), all of the same
// equipment, except that the end of baseline 3 is unmatched (occupation 0); occupation
// 6 belongs to no baseline.
ProjectModel threeBaselines()
{
    const BaselineRecord fields{.session = "1", .minSVs = "4", .frequency = "L1", .ppMode = "Static"};
    const OccupationRecord setup{.receiverName = "R", .receiverSN = "RS", .antennaName = "A",
                                 .antennaSN = "AS"};
    ModelBuilder b;
    b.baseline("P1", "P2", fields, setup).baseline("P3", "P4", fields, setup).baseline("P5", "", fields, setup);
    OccupationRecord unused = setup;
    unused.pointName = "P6";
    b.occupation(unused);
    return b.build();
}

// Every text a grid column 9..21 shows, for one baseline, and the antenna heights the
// record prints.
QStringList shownFields(const ProjectModel& m, int b)
{
    const BaselineRecord& r = m.baselines[b];
    const OccupationRecord& s = m.startOccupationOf(r);
    const OccupationRecord& e = m.endOccupationOf(r);
    return {s.receiverName, s.receiverSN, s.antennaName, s.antennaSN,
            e.receiverName, e.receiverSN, e.antennaName, e.antennaSN,
            r.minSVs, r.frequency, r.ppMode, s.antennaHeight + u'|' + r.startPoint.antHeight,
            e.antennaHeight + u'|' + r.endPoint.antHeight};
}

} // namespace

class TestCellEdit : public QObject
{
    Q_OBJECT

private slots:
    void changesItsField_data();
    void changesItsField();
    void otherFieldsChangeNothing_data();
    void otherFieldsChangeNothing();
    void unmatchedEndKeepsElementZeroEmpty();
    void antennaHeightReachesEveryEndOfItsSetUp();
};

// The fields the cell editor changes, in the order shownFields lists them.
constexpr ProjectField cellFields[] = {
    ProjectField::StartReceiverName, ProjectField::StartReceiverSN, ProjectField::StartAntennaName,
    ProjectField::StartAntennaSN,    ProjectField::EndReceiverName, ProjectField::EndReceiverSN,
    ProjectField::EndAntennaName,    ProjectField::EndAntennaSN,    ProjectField::MinSVs,
    ProjectField::Frequency,         ProjectField::PpMode,          ProjectField::StartAntennaHeight,
    ProjectField::EndAntennaHeight,
};

void TestCellEdit::changesItsField_data()
{
    QTest::addColumn<ProjectField>("field");
    QTest::addColumn<int>("position");
    for (int i = 0; i < int(std::size(cellFields)); ++i)
        QTest::addRow("field %d", i) << cellFields[i] << i;
}

void TestCellEdit::changesItsField()
{
    QFETCH(ProjectField, field);
    QFETCH(int, position);
    Document doc;
    doc.adoptImported(threeBaselines(), "/x/survey.xml");
    const ProjectModel before = doc.model();
    QSignalSpy edited(&doc, &Document::projectEdited);

    QVERIFY(doc.UpdateCellData(field, {2, 1}, QStringLiteral("新")));

    // Baselines 1 and 2 show the new text in that column and nowhere else (an antenna
    // height in the set-up and the baseline end alike); baseline 3 and the records no
    // baseline end refers to are untouched.
    const bool height = field == ProjectField::StartAntennaHeight || field == ProjectField::EndAntennaHeight;
    for (int b = 1; b <= 3; ++b) {
        QStringList expected = shownFields(before, b);
        if (b != 3)
            expected[position] = height ? QStringLiteral("新|新") : QStringLiteral("新");
        QCOMPARE(shownFields(doc.model(), b), expected);
    }
    QCOMPARE(doc.model().occupations[0], OccupationRecord{});
    // The edit must not be lost without the save question.
    QVERIFY(doc.modified());
    QCOMPARE(edited.count(), 1);
    const auto change = edited.first().first().value<ProjectChange>();
    QCOMPARE(change.baselines, (QList<int>{1, 2}));
    QCOMPARE(change.fields, QSet<ProjectField>{field});
}

void TestCellEdit::otherFieldsChangeNothing_data()
{
    QTest::addColumn<ProjectField>("field");
    QTest::newRow("session") << ProjectField::Session;
    QTest::newRow("start time") << ProjectField::StartTime;
    QTest::newRow("point number") << ProjectField::StartPointName;
    QTest::newRow("point name") << ProjectField::EndPtCode;
    QTest::newRow("elevation mask") << ProjectField::MinElevation;
    QTest::newRow("common data") << ProjectField::CommonData;
}

void TestCellEdit::otherFieldsChangeNothing()
{
    QFETCH(ProjectField, field);
    Document doc;
    doc.adoptImported(threeBaselines(), "/x/survey.xml");
    const ProjectModel before = doc.model();
    QSignalSpy edited(&doc, &Document::projectEdited);

    QVERIFY(!doc.UpdateCellData(field, {1, 2, 3}, QStringLiteral("X")));
    QVERIFY(doc.model() == before);
    QVERIFY(!doc.modified());
    QCOMPARE(edited.count(), 0);
}

void TestCellEdit::unmatchedEndKeepsElementZeroEmpty()
{
    Document doc;
    doc.adoptImported(threeBaselines(), "/x/survey.xml");
    const ProjectModel before = doc.model();

    // Baseline 3 has no end occupation, and 0 and 4 are no baselines: nothing to write.
    QVERIFY(!doc.UpdateCellData(ProjectField::EndReceiverName, {3, 0, 4}, QStringLiteral("X")));
    QVERIFY(doc.model() == before);
    QVERIFY(!doc.modified());

    // Its start end has an occupation of its own.
    QVERIFY(doc.UpdateCellData(ProjectField::StartReceiverName, {3}, QStringLiteral("X")));
    QCOMPARE(doc.model().occupations[5].receiverName, QStringLiteral("X"));
    QCOMPARE(doc.model().occupations[0], OccupationRecord{});
}

void TestCellEdit::antennaHeightReachesEveryEndOfItsSetUp()
{
    // Baseline 3 runs from baseline 1's start set-up to baseline 2's end set-up, shared
    // as older project files keep them. Every height differs from every other.
    ModelBuilder b;
    b.baseline("P1", "P2").baseline("P3", "P4").baselineBetween(1, 4);
    ProjectModel m = b.build();
    for (int i = 1; i <= 4; ++i)
        m.occupations[i].antennaHeight = QStringLiteral("%1.000").arg(i);
    for (int i = 1; i <= 3; ++i) {
        m.baselines[i].startPoint.antHeight = QStringLiteral("%1.100").arg(i);
        m.baselines[i].endPoint.antHeight = QStringLiteral("%1.200").arg(i);
    }
    Document doc;
    doc.adoptImported(m, "/x/survey.xml");
    QSignalSpy edited(&doc, &Document::projectEdited);

    QVERIFY(doc.UpdateCellData(ProjectField::StartAntennaHeight, {1}, QStringLiteral("1.555")));
    ProjectModel expected = m;
    expected.occupations[1].antennaHeight = QStringLiteral("1.555");
    expected.baselines[1].startPoint.antHeight = QStringLiteral("1.555");
    expected.baselines[3].startPoint.antHeight = QStringLiteral("1.555");
    QVERIFY(doc.model() == expected);
    const auto change = edited.last().first().value<ProjectChange>();
    QCOMPARE(change.baselines, (QList<int>{1, 3}));
    QCOMPARE(change.fields, QSet<ProjectField>{ProjectField::StartAntennaHeight});

    // The end of baseline 2 is the end of baseline 3 too.
    QVERIFY(doc.UpdateCellData(ProjectField::EndAntennaHeight, {2}, QStringLiteral("2.5")));
    expected.occupations[4].antennaHeight = QStringLiteral("2.5");
    expected.baselines[2].endPoint.antHeight = QStringLiteral("2.5");
    expected.baselines[3].endPoint.antHeight = QStringLiteral("2.5");
    QVERIFY(doc.model() == expected);

    // Each change is one command: one undo takes the whole of it back.
    QCOMPARE(doc.undoStack().count(), 2);
    doc.undoStack().undo();
    expected.occupations[4].antennaHeight = QStringLiteral("4.000");
    expected.baselines[2].endPoint.antHeight = QStringLiteral("2.200");
    expected.baselines[3].endPoint.antHeight = QStringLiteral("3.200");
    QVERIFY(doc.model() == expected);
    doc.undoStack().undo();
    QVERIFY(doc.model() == m);
    QVERIFY(!doc.modified());
}

QTEST_GUILESS_MAIN(TestCellEdit)
#include "tst_celledit.moc"
