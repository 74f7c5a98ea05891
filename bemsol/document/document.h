#pragma once

#include "commondataedit.h"
#include "documentview.h"
#include "filemodelcache.h"
#include "geodesy/geodesymodels.h"
#include "geodesy/geoidmodel.h"
#include "geodesy/knownpointposition.h"
#include "geodesy/semidynamic.h"
#include "project/companionfile.h"
#include "project/nametable.h"
#include "model/outcome.h"
#include "model/progress.h"
#include "model/projectfield.h"
#include "model/projectmodel.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <optional>

struct TextEdit;

// All project state of the running program: the model, the flags of the main window,
// the name conversion table and the undo stack, with the operations the windows call.
// The windows only show what it holds and pass on what the user chose.
//
// Every edit is one command on the undo stack; the project counts as modified while the
// stack is away from the state last saved, opened or imported.
class Document : public QObject
{
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    const ProjectModel& model() const { return model_; }

    // What the companion file keeps beside the project file: the output switches, the
    // known points and the survey's settings. A fresh import starts with the defaults.
    const ProjectCompanion& companion() const { return companion_; }
    const KnownPointList& knownPoints() const { return companion_.knownPoints; }
    const SurveySettings& surveySettings() const { return companion_.settings; }
    // A baseline's output switch: "○" (true) unless switched off.
    bool switchOn(int baseline) const { return !companion_.switchedOff.contains(baseline); }
    // The baselines switched to "×": what the outputs, the checks and the diagram leave out.
    const QSet<int>& switchedOffBaselines() const { return companion_.switchedOff; }

    bool modified() const { return !undoStack_.isClean(); }
    bool notYetSaved() const { return notYetSaved_; }
    const QString& projectFileName() const { return projectFileName_; }
    // Path shown in the caption: the imported exchange file or the open project file.
    const QString& shownPath() const { return shownPath_; }
    QString caption() const;

    const NameTable& nameTable() const { return nameTable_; }
    void setNameTable(NameTable table) { nameTable_ = std::move(table); }

    // Imports an exchange file, applies the name table and makes it the open project.
    // A refused file, or an import cancelled through `progress`, leaves everything as it
    // was.
    Outcome importExchangeFile(const QString& path, const ProgressCallback& progress = {});

    // Makes `model` the open project as if it had just been imported from `path`
    // (used where the model was built elsewhere, e.g. by tests and tools).
    void adoptImported(ProjectModel model, const QString& path);

    // The window that answers the save question and the save dialog; may be null (then
    // nothing is asked and nothing is saved). The Document does not own it.
    void setView(DocumentView* view) { view_ = view; }

    // Opens `path` as the open command does: an exchange file (".xml") is imported, a
    // project file (".dat") loaded. The extensions are compared as written, so
    // SURVEY.XML is neither kind and is refused with a message. `progress` follows the
    // reading of an exchange file.
    Outcome open(const QString& path, const ProgressCallback& progress = {});
    static bool isOpenable(const QString& path);

    // Opens a project file (".dat") as the open project, with its companion file. A
    // refused file ("読込できません") changes nothing: model, file name, flags and caption
    // stay as they were. A companion that cannot be read wholly leaves what it could not
    // give at the defaults, and the success carries a warning that says what.
    Outcome openProjectFile(const QString& path);

    // True when the caller may go on and replace or drop the project: nothing changed,
    // the user answered No, or answered Yes and the project was written. Yes without a
    // written file (dialog cancelled, save failed) is false, so nothing is lost.
    bool querySaveChanges();

    // 上書き保存: to the open project file, or asking a name when there is none yet.
    void saveCommand();
    // 名前を付けて保存: asks a name and saves there.
    void saveAsCommand();
    // Writes the project file and its companion to `path`, changing no flag: the save
    // commands' writing, and the command line's.
    Outcome writeProjectFiles(const QString& path) const;

    // 元に戻す / やり直し of the edits below.
    QUndoStack& undoStack() { return undoStack_; }

    // The cell editor's change: `text` into `field` for each of `baselines`. The fields
    // are the receiver, antenna and antenna height of either end (the end's set-up is
    // written; a height also to every baseline end of that set-up, which the record
    // prints) and minSVs, frequency and ppMode of the baseline. Any other field, or no
    // baseline that has the field, changes nothing and returns false.
    bool UpdateCellData(ProjectField field, const QList<int>& baselines, const QString& text);

    // The point and equipment editors: the new value replaces the old one in every
    // set-up that holds it, whichever baselines use them (element 0, "no set-up", is
    // never written). Comparisons are exact and case-sensitive. Each marks the project
    // modified, even when nothing held the old value, and returns how many set-ups
    // changed.
    int UpdatePointName(const QString& oldNumber, const QString& newNumber);
    // The name (ptCode) of every set-up numbered `number`.
    int UpdatePtCode(const QString& number, const QString& newName);
    // The point editor's change: a new number, a new name or both for the point chosen
    // by its number as it was before the change.
    int UpdatePoint(const QString& number, const std::optional<QString>& newNumber,
                    const std::optional<QString>& newName);
    int UpdateReceiverName(const QString& oldValue, const QString& newValue);
    int UpdateReceiverSN(const QString& oldValue, const QString& newValue);
    int UpdateAntennaType(const QString& oldValue, const QString& newValue);
    int UpdateAntennaSN(const QString& oldValue, const QString& newValue);

    // Whether a set-up of the project already holds `value` as its point number,
    // receiver serial or antenna serial: changing another number to it would make two
    // points, or two instruments, one. An empty value names nothing and is never in use.
    bool isPointNumberInUse(const QString& number) const;
    bool isReceiverSNInUse(const QString& serial) const;
    bool isAntennaSNInUse(const QString& serial) const;

    // A change the user confirmed in an editor with nothing chosen: it matches nothing
    // and changes no text, yet counts as an edit, so the save question follows it.
    void confirmUnmatchedChange(const QString& actionText);

    // The session editor's change: `session` as the session name of each of
    // `baselines` (indices outside the project are skipped). Marks the project modified
    // and returns how many baselines changed.
    int ChangeSessionData(const QList<int>& baselines, const QString& session);

    // The common-data editor's change, stored as typed: interval, ephemeris and
    // ellipsoid of the project, and the elevation mask of every baseline. An interval or
    // mask the checks could not read (CheckCommonData) is refused and nothing changes.
    Outcome UpdateCommonData(const CommonDataEdit& edit);

    // The output switches (companionedits.cpp). Each call is one command; a call that
    // changes no switch pushes none.
    // Switches each of `baselines` the other way: a click on the SW cell, Space on the
    // selected rows. Numbers outside the project are passed over. `actionText` names the
    // command for 元に戻す; empty: "出力ｽｲｯﾁの切替".
    void toggleSwitches(const QList<int>& baselines, const QString& actionText = {});
    // 全○ (true) and 全×.
    void setAllSwitches(bool on);

    // Replaces the known points: an edit in the 既知点 window, an imported file. Equal
    // lists push nothing.
    void setKnownPoints(const KnownPointList& points, const QString& actionText);

    // The geoid model of the settings' geoid file, read when first asked and kept while
    // the file stays the same. Null when none is chosen, or when it cannot be read (then
    // `problem`, when given, says why).
    const GeoidModel* geoidModel(QString* problem = nullptr) const;
    // Chooses the geoid model file: it is read first, and becomes the project's only
    // when it can be, as one change of the settings. An empty path chooses none.
    Outcome chooseGeoidFile(const QString& path);

    // The semi-dynamic correction parameters of the settings' .par file, read when first
    // asked and kept while the file stays the same, like the geoid model
    // (knownpointgeodesy.cpp).
    const SemiDynamicParameters* semiDynamicParameters(QString* problem = nullptr) const;
    // Chooses the .par file: read first, and the project's only when it can be, as one
    // change of the settings. An empty path chooses none.
    Outcome chooseSemiDynamicFile(const QString& path);

    // The geodesy models of the project's chosen files (the semi-dynamic parameters and
    // the geoid model), or why a chosen file cannot be read (knownpointgeodesy.cpp).
    Result<GeodesyModels> geodesyModels() const;
    // The known points as the closures and the adjustment hold them, with those models;
    // fails as geodesyModels does, or naming a point the parameters do not cover.
    Result<KnownPointPositions> knownPointPositions() const;

    // A change of the survey's settings, named by `setting` (the key of the one value
    // changed, e.g. "loopLimitNE"). Changes of the same setting one after the other are
    // one command, so a spin box stepped ten times is undone at once; settings equal to
    // the present ones push nothing.
    void setSurveySettings(const SurveySettings& settings, const QString& setting);
    // The work's header fields (作業情報) as one command of their own, never merged with
    // another: each confirmed edit is undone by itself. Equal fields push nothing.
    void setWorkFields(const WorkFields& work);

signals:
    // Another project was opened or imported: everything shown is stale.
    void modelReset();
    // The flags or the caption changed.
    void stateChanged();
    // The open project changed in place (an edit, its undo or redo): texts of the
    // baselines named, or what the companion keeps (ProjectField::OutputSwitch of the
    // baselines named, ProjectField::KnownPoints, ProjectField::Settings).
    void projectEdited(const ProjectChange& change);

private:
    friend class ProjectEditCommand;
    friend class SwitchCommand;
    friend class KnownPointsCommand;
    friend class SettingsCommand;

    // Pushes one undoable edit; the texts change at once.
    void pushEdit(const QString& actionText, QList<TextEdit> edits);
    // Writes the edits' texts (their old ones when undoing) and tells the views.
    void applyEdits(const QList<TextEdit>& edits, bool undoing);
    // A fresh project: nothing to undo, nothing modified.
    void resetHistory();
    // The companion's edits, applied and announced (companionedits.cpp).
    void flipSwitches(const QList<int>& baselines);
    void applyKnownPoints(const KnownPointList& points);
    void applySurveySettings(const SurveySettings& settings);

    // Both return whether a file was written.
    bool saveToProjectFile();
    bool saveUnderChosenName();
    bool isOccupationValueInUse(QString OccupationRecord::*field, const QString& value) const;
    int replaceOccupationValue(const QString& actionText, QString OccupationRecord::*compared,
                               QString OccupationRecord::*written, const QString& oldValue,
                               const QString& newValue);

    ProjectModel model_;
    ProjectCompanion companion_;
    mutable FileModelCache<GeoidModel> geoid_;
    mutable FileModelCache<SemiDynamicParameters> semiDynamic_;
    NameTable nameTable_;
    DocumentView* view_ = nullptr;
    QUndoStack undoStack_;
    bool notYetSaved_ = false;
    QString projectFileName_;
    QString shownPath_;
};

