// What the companion file keeps, as the Document edits it: the output switches, the
// known points and the settings, each edit one command with its notice; and all of it
// saved beside the project and found again when the project is opened.
#include "document/document.h"
#include "filebytes.h"
#include "modelbuilder.h"
#include "project/companionfile.h"
#include "project/projectfile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(ProjectChange)

namespace {

class FakeView : public DocumentView
{
public:
    QStringList fileNames;
    QList<Outcome> shown;

    SaveAnswer askSaveChanges() override { return SaveAnswer::Cancel; }
    QString askSaveFileName() override { return fileNames.isEmpty() ? QString() : fileNames.takeFirst(); }
    void showOutcome(const Outcome& outcome) override { shown << outcome; }
};

ProjectModel fourBaselines()
{
    ModelBuilder b;
    b.baseline("K01", "N01").baseline("N01", "N02").baseline("N02", "K02").baseline("K02", "K01");
    b.model().swProgram = QStringLiteral("Trimble Total Control 2.71");
    return b.build();
}

KnownPointList twoPoints()
{
    return {{"K01", "一の沢", 35.5, 139.5, 45.123, {}, {}}, {"K02", "二の沢", 35.51, 139.51, {}, 5.611, 39.512}};
}

ProjectChange lastChange(const QSignalSpy& spy)
{
    return spy.last().first().value<ProjectChange>();
}

} // namespace

class TestCompanionEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<ProjectChange>(); }
    void switchesAreEdits();
    void knownPointsAreOneEdit();
    void settingsOfOneBoxMerge();
    void savedAndOpenedAgain();
    void damagedCompanionStillOpens();
    void refusedSaveLeavesTheCompanion();
    void freshImportStartsOver();
    void geoidModelReadOnce();
    void semiDynamicParametersReadOnce();
};

void TestCompanionEdits::switchesAreEdits()
{
    Document doc;
    doc.adoptImported(fourBaselines(), "/x/survey.xml");
    QSignalSpy edited(&doc, &Document::projectEdited);

    doc.toggleSwitches({3, 1, 3, 99}); // a repeat counts once, a number outside not at all
    QCOMPARE(doc.switchedOffBaselines(), (QSet<int>{1, 3}));
    QVERIFY(!doc.switchOn(1) && doc.switchOn(2));
    QVERIFY(doc.modified());
    QCOMPARE(doc.undoStack().count(), 1);
    QCOMPARE(lastChange(edited), (ProjectChange{{1, 3}, {ProjectField::OutputSwitch}}));

    doc.setAllSwitches(false);
    QCOMPARE(doc.switchedOffBaselines(), (QSet<int>{1, 2, 3, 4}));
    QCOMPARE(lastChange(edited), (ProjectChange{{2, 4}, {ProjectField::OutputSwitch}}));
    QCOMPARE(doc.undoStack().undoText(), QStringLiteral("全×"));
    const int notices = int(edited.size());
    doc.setAllSwitches(false); // nothing to switch: no command, no notice
    QCOMPARE(doc.undoStack().count(), 2);
    QCOMPARE(edited.size(), notices);
    doc.toggleSwitches({0, 5});
    QCOMPARE(doc.undoStack().count(), 2);

    doc.undoStack().undo();
    QCOMPARE(doc.switchedOffBaselines(), (QSet<int>{1, 3}));
    QCOMPARE(lastChange(edited), (ProjectChange{{2, 4}, {ProjectField::OutputSwitch}}));
    doc.undoStack().undo();
    QVERIFY(doc.switchedOffBaselines().isEmpty());
    QVERIFY(!doc.modified());
    doc.undoStack().redo();
    QCOMPARE(doc.switchedOffBaselines(), (QSet<int>{1, 3}));
}

void TestCompanionEdits::knownPointsAreOneEdit()
{
    Document doc;
    doc.adoptImported(fourBaselines(), "/x/survey.xml");
    QSignalSpy edited(&doc, &Document::projectEdited);

    doc.setKnownPoints(twoPoints(), QStringLiteral("既知点の読込"));
    QCOMPARE(doc.knownPoints(), twoPoints());
    QCOMPARE(doc.undoStack().undoText(), QStringLiteral("既知点の読込"));
    QCOMPARE(lastChange(edited), (ProjectChange{{}, {ProjectField::KnownPoints}}));
    QVERIFY(doc.modified());

    doc.setKnownPoints(twoPoints(), QStringLiteral("既知点の編集")); // the same: nothing
    QCOMPARE(doc.undoStack().count(), 1);

    KnownPointList edited2 = twoPoints();
    edited2[1].geoidHeight = 39.6;
    doc.setKnownPoints(edited2, QStringLiteral("既知点の編集"));
    doc.undoStack().undo();
    QCOMPARE(doc.knownPoints(), twoPoints());
    doc.undoStack().undo();
    QVERIFY(doc.knownPoints().isEmpty());
    QVERIFY(!doc.modified());
}

void TestCompanionEdits::settingsOfOneBoxMerge()
{
    QTemporaryDir dir;
    FakeView view;
    Document doc;
    doc.setView(&view);
    doc.adoptImported(fourBaselines(), "/x/survey.xml");
    QSignalSpy edited(&doc, &Document::projectEdited);
    const SurveySettings original = doc.surveySettings();

    // A spin box stepped three times is one command.
    SurveySettings s = original;
    for (const double limit : {0.021, 0.022, 0.023}) {
        s.checks.loopLimitNE = limit;
        doc.setSurveySettings(s, QStringLiteral("loopLimitNE"));
    }
    QCOMPARE(doc.undoStack().count(), 1);
    QCOMPARE(doc.surveySettings().checks.loopLimitNE, 0.023);
    QCOMPARE(lastChange(edited), (ProjectChange{{}, {ProjectField::Settings}}));

    // Another setting is another command.
    s.checks.surveyClass = SurveyClass::Second;
    doc.setSurveySettings(s, QStringLiteral("surveyClass"));
    QCOMPARE(doc.undoStack().count(), 2);
    doc.undoStack().undo();
    QCOMPARE(doc.surveySettings().checks.surveyClass, SurveyClass::First);
    QCOMPARE(doc.surveySettings().checks.loopLimitNE, 0.023);
    doc.undoStack().undo();
    QCOMPARE(doc.surveySettings(), original);
    QVERIFY(!doc.modified());

    // Stepped away and back again: as if untouched.
    doc.undoStack().redo();
    s = doc.surveySettings();
    s.checks.loopLimitNE = original.checks.loopLimitNE;
    doc.setSurveySettings(s, QStringLiteral("loopLimitNE"));
    QCOMPARE(doc.surveySettings(), original);
    QCOMPARE(doc.undoStack().count(), 0);
    QVERIFY(!doc.modified());

    // A save puts a mark between two changes of one box: the saved state stays one
    // undo away.
    s.checks.loopLimitNE = 0.025;
    doc.setSurveySettings(s, QStringLiteral("loopLimitNE"));
    view.fileNames = {dir.filePath("survey.dat")};
    doc.saveAsCommand();
    QVERIFY(!doc.modified());
    s.checks.loopLimitNE = 0.026;
    doc.setSurveySettings(s, QStringLiteral("loopLimitNE"));
    QVERIFY(doc.modified());
    doc.undoStack().undo();
    QVERIFY(!doc.modified());
    QCOMPARE(doc.surveySettings().checks.loopLimitNE, 0.025);
}

void TestCompanionEdits::savedAndOpenedAgain()
{
    QTemporaryDir dir;
    FakeView view;
    Document doc;
    doc.setView(&view);
    const ProjectModel model = fourBaselines();
    doc.adoptImported(model, dir.filePath("survey.xml"));
    doc.toggleSwitches({3});
    doc.setKnownPoints(twoPoints(), QStringLiteral("既知点の読込"));
    SurveySettings s = doc.surveySettings();
    s.checks.surveyClass = SurveyClass::Second;
    s.files.geoidPath = dir.filePath("geoid/gsigeo2011.asc");
    doc.setSurveySettings(s, QStringLiteral("surveyClass"));

    const QString project = dir.filePath("survey.dat");
    view.fileNames = {project};
    doc.saveAsCommand();
    QVERIFY(view.shown.isEmpty());
    // The project file is the version-105 file it always was; the rest lies beside it.
    QByteArray expected;
    QVERIFY(EncodeProjectFile(model, expected));
    QCOMPARE(readFile(project), expected);
    QVERIFY(readFile(project + ".bemsol").contains("\"geoid\": \"geoid/gsigeo2011.asc\""));

    Document reopened;
    const Outcome opened = reopened.openProjectFile(project);
    QVERIFY(opened && !opened.hasWarning());
    QCOMPARE(reopened.switchedOffBaselines(), QSet<int>{3});
    QCOMPARE(reopened.knownPoints(), twoPoints());
    QCOMPARE(reopened.surveySettings(), s);
    QVERIFY(!reopened.modified());
    QCOMPARE(reopened.undoStack().count(), 0);

    // 上書き保存 writes the companion again with the project.
    reopened.setView(&view);
    reopened.toggleSwitches({3, 4});
    reopened.saveCommand();
    Document third;
    QVERIFY(third.openProjectFile(project));
    QCOMPARE(third.switchedOffBaselines(), QSet<int>{4});

    // The command line's writing carries the companion to another name.
    const QString copy = dir.filePath("copy/survey-2.dat");
    QVERIFY(QDir().mkpath(dir.filePath("copy")));
    QVERIFY(third.writeProjectFiles(copy));
    Document fourth;
    QVERIFY(fourth.openProjectFile(copy));
    QCOMPARE(fourth.companion(), third.companion());
}

void TestCompanionEdits::damagedCompanionStillOpens()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("survey.dat");
    QVERIFY(SaveProjectFile(fourBaselines(), project));
    QFile companion(project + ".bemsol");
    QVERIFY(companion.open(QIODevice::WriteOnly));
    companion.write(R"({"format":"bemsol-project-companion","version":1,"switchedOff":[2,9],)"
                    R"("knownPoints":[{"number":"K01","latitude":35,"longitude":139,"ellipsoidalHeight":1}]})");
    companion.close();

    Document doc;
    QSignalSpy reset(&doc, &Document::modelReset);
    const Outcome opened = doc.openProjectFile(project);
    QVERIFY(opened);
    QVERIFY2(opened.hasWarning() && opened.warning().contains(QStringLiteral("このプロジェクトにない基線です: 9")),
             qPrintable(opened.message));
    QCOMPARE(reset.size(), 1);
    QCOMPARE(doc.model().baselineCount(), 4);
    QVERIFY(doc.switchedOffBaselines().isEmpty());
    QCOMPARE(doc.knownPoints().size(), 1);
}

void TestCompanionEdits::refusedSaveLeavesTheCompanion()
{
    // A text the project file cannot hold refuses the save; the companion on disk stays
    // the one that belongs to the project file on disk.
    QTemporaryDir dir;
    FakeView view;
    Document doc;
    doc.setView(&view);
    doc.adoptImported(fourBaselines(), dir.filePath("survey.xml"));
    const QString project = dir.filePath("survey.dat");
    view.fileNames = {project};
    doc.saveAsCommand();
    const QByteArray before = readFile(project + ".bemsol");
    QVERIFY(!before.isEmpty());

    doc.toggleSwitches({1});
    doc.ChangeSessionData({2}, QStringLiteral("😀"));
    doc.saveCommand();
    QCOMPARE(view.shown.size(), 1);
    QVERIFY(doc.modified());
    QCOMPARE(readFile(project + ".bemsol"), before);
}

void TestCompanionEdits::freshImportStartsOver()
{
    Document doc;
    doc.adoptImported(fourBaselines(), "/x/survey.xml");
    doc.toggleSwitches({1});
    doc.setKnownPoints(twoPoints(), QStringLiteral("既知点の読込"));
    doc.adoptImported(fourBaselines(), "/x/survey.xml");
    QCOMPARE(doc.companion(), ProjectCompanion{});
}

void TestCompanionEdits::geoidModelReadOnce()
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // 2 by 2 nodes, 1′ by 1.5′ apart: 10, 20 along the south row, 30, 40 along the north.
    write("a.asc", " 35.00000 139.00000  0.016667  0.025000  2  2  1  ver2.2\n 10 20\n 30 40\n");
    write("bad.asc", "not a grid\n");
    Document doc;
    doc.adoptImported(fourBaselines(), "/x/survey.xml");
    QCOMPARE(doc.geoidModel(), nullptr);

    const Outcome refused = doc.chooseGeoidFile(dir.filePath("bad.asc"));
    QVERIFY(!refused);
    QVERIFY2(refused.message.contains(QStringLiteral("bad.asc")), qPrintable(refused.message));
    QCOMPARE(doc.undoStack().count(), 0);

    QVERIFY(doc.chooseGeoidFile(dir.filePath("a.asc")));
    QCOMPARE(doc.undoStack().count(), 1);
    const GeoidModel* model = doc.geoidModel();
    QVERIFY(model);
    // The cell's middle is the mean of its corners.
    const std::optional<double> middle = model->heightAt(35 + 0.5 / 60, 139 + 0.75 / 60);
    QVERIFY(middle && std::abs(*middle - 25.0) < 1e-9);
    QCOMPARE(doc.geoidModel(), model); // kept, not read again

    // A file that went bad since is read again and named.
    QTest::qWait(20); // a modification time of its own
    write("a.asc", "not a grid any more\n");
    QString problem;
    QCOMPARE(doc.geoidModel(&problem), nullptr);
    QVERIFY2(problem.contains(QStringLiteral("a.asc")), qPrintable(problem));

    doc.undoStack().undo();
    QVERIFY(doc.surveySettings().files.geoidPath.isEmpty());
    QCOMPARE(doc.geoidModel(), nullptr);
}

// The .par file as the geoid model: read when chosen, kept while the file stays, read
// again once it changed, and its problem the geodesy's.
void TestCompanionEdits::semiDynamicParametersReadOnce()
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The same shift at the four corners of the cell around 35°41′15″ 139°46′52.5″.
    write("a.par", "2024 parameters\nMeshCode dB dL dH\n53394600 0.002 -0.003 0.02\n"
                   "53394605 0.002 -0.003 0.02\n53394650 0.002 -0.003 0.02\n53394655 0.002 -0.003 0.02\n");
    write("bad.par", "MeshCode dB dL dH\n5339460 0.002\n");
    Document doc;
    doc.adoptImported(fourBaselines(), "/x/survey.xml");
    QCOMPARE(doc.semiDynamicParameters(), nullptr);

    const Outcome refused = doc.chooseSemiDynamicFile(dir.filePath("bad.par"));
    QVERIFY(!refused);
    QVERIFY2(refused.message.contains(QStringLiteral("bad.par")), qPrintable(refused.message));
    QCOMPARE(doc.undoStack().count(), 0);

    QVERIFY(doc.chooseSemiDynamicFile(dir.filePath("a.par")));
    QCOMPARE(doc.undoStack().count(), 1);
    const SemiDynamicParameters* parameters = doc.semiDynamicParameters();
    QVERIFY(parameters);
    QCOMPARE(parameters->nodeCount(), 4);
    const std::optional<SemiDynamicShift> shift = parameters->shiftAt(35.6875, 139.78125);
    QVERIFY(shift && std::abs(shift->dB - 0.002) < 1e-12 && std::abs(shift->dH - 0.02) < 1e-12);
    QCOMPARE(doc.semiDynamicParameters(), parameters); // kept, not read again
    QVERIFY(doc.geodesyModels());

    QTest::qWait(20); // a modification time of its own
    write("a.par", "not parameters any more\n");
    QString problem;
    QCOMPARE(doc.semiDynamicParameters(&problem), nullptr);
    QVERIFY2(problem.contains(QStringLiteral("a.par")), qPrintable(problem));
    const Result<GeodesyModels> models = doc.geodesyModels();
    QVERIFY(!models);
    QCOMPARE(models.message(), problem);

    doc.undoStack().undo();
    QVERIFY(doc.surveySettings().files.semiDynamicPath.isEmpty());
    QCOMPARE(doc.semiDynamicParameters(), nullptr);
    QVERIFY(doc.geodesyModels());
}

QTEST_GUILESS_MAIN(TestCompanionEdits)
#include "tst_companionedits.moc"
