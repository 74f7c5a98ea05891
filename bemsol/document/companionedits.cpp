// The edits of what the companion file keeps: the output switches, the known points and
// the survey's settings. Each is one command on the undo stack, like the project's texts.

#include "document.h"

#include <QUndoCommand>

#include <algorithm>

// Flips the switches of some baselines; flipping them again undoes it, so one list
// serves both ways.
class SwitchCommand : public QUndoCommand
{
public:
    SwitchCommand(Document& document, const QString& text, QList<int> baselines)
        : QUndoCommand(text), document_(document), baselines_(std::move(baselines))
    {
    }

    void redo() override { document_.flipSwitches(baselines_); }
    void undo() override { document_.flipSwitches(baselines_); }

private:
    Document& document_;
    QList<int> baselines_;
};

class KnownPointsCommand : public QUndoCommand
{
public:
    KnownPointsCommand(Document& document, const QString& text, KnownPointList before,
                       KnownPointList after)
        : QUndoCommand(text), document_(document), before_(std::move(before)), after_(std::move(after))
    {
    }

    void redo() override { document_.applyKnownPoints(after_); }
    void undo() override { document_.applyKnownPoints(before_); }

private:
    Document& document_;
    KnownPointList before_;
    KnownPointList after_;
};

class SettingsCommand : public QUndoCommand
{
public:
    // A change without a setting named merges with nothing.
    SettingsCommand(Document& document, QString setting, SurveySettings before, SurveySettings after,
                    const QString& text = QStringLiteral("設定の変更"))
        : QUndoCommand(text), document_(document), setting_(std::move(setting)),
          before_(std::move(before)), after_(std::move(after))
    {
    }

    void redo() override { document_.applySurveySettings(after_); }
    void undo() override { document_.applySurveySettings(before_); }

    int id() const override { return setting_.isEmpty() ? -1 : 1; }

    // The next change of the same setting joins this one; back where it began, the
    // command goes away, as if the setting had not been touched.
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const SettingsCommand*>(other);
        if (next->setting_ != setting_)
            return false;
        after_ = next->after_;
        setObsolete(after_ == before_);
        return true;
    }

private:
    Document& document_;
    QString setting_;
    SurveySettings before_;
    SurveySettings after_;
};

void Document::toggleSwitches(const QList<int>& baselines, const QString& actionText)
{
    QList<int> flipped;
    QSet<int> seen;
    for (const int b : baselines) {
        if (model_.hasBaseline(b) && !seen.contains(b)) {
            seen.insert(b);
            flipped << b;
        }
    }
    if (flipped.isEmpty())
        return;
    undoStack_.push(new SwitchCommand(*this, actionText.isEmpty() ? QStringLiteral("出力ｽｲｯﾁの切替") : actionText,
                                      std::move(flipped)));
}

void Document::setAllSwitches(bool on)
{
    QList<int> flipped;
    for (int b = 1; b <= model_.baselineCount(); ++b)
        if (switchOn(b) != on)
            flipped << b;
    if (flipped.isEmpty())
        return;
    undoStack_.push(new SwitchCommand(*this, on ? QStringLiteral("全○") : QStringLiteral("全×"),
                                      std::move(flipped)));
}

void Document::setKnownPoints(const KnownPointList& points, const QString& actionText)
{
    if (points == companion_.knownPoints)
        return;
    undoStack_.push(new KnownPointsCommand(*this, actionText, companion_.knownPoints, points));
}

void Document::setSurveySettings(const SurveySettings& settings, const QString& setting)
{
    if (settings == companion_.settings)
        return;
    undoStack_.push(new SettingsCommand(*this, setting, companion_.settings, settings));
}

void Document::setWorkFields(const WorkFields& work)
{
    if (work == companion_.settings.work)
        return;
    SurveySettings s = companion_.settings;
    s.work = work;
    undoStack_.push(new SettingsCommand(*this, {}, companion_.settings, s, QStringLiteral("作業情報の変更")));
}

const GeoidModel* Document::geoidModel(QString* problem) const
{
    return geoid_.get(companion_.settings.files.geoidPath, problem);
}

Outcome Document::chooseGeoidFile(const QString& path)
{
    if (!path.isEmpty())
        if (const Outcome read = geoid_.choose(path); !read)
            return read;
    SurveySettings s = companion_.settings;
    s.files.geoidPath = path;
    setSurveySettings(s, QStringLiteral("geoidPath"));
    return Outcome::success();
}

void Document::flipSwitches(const QList<int>& baselines)
{
    for (const int b : baselines) {
        if (!companion_.switchedOff.remove(b))
            companion_.switchedOff.insert(b);
    }
    ProjectChange change;
    change.baselines = baselines;
    std::sort(change.baselines.begin(), change.baselines.end());
    change.fields = {ProjectField::OutputSwitch};
    emit projectEdited(change);
}

void Document::applyKnownPoints(const KnownPointList& points)
{
    companion_.knownPoints = points;
    emit projectEdited({{}, {ProjectField::KnownPoints}});
}

void Document::applySurveySettings(const SurveySettings& settings)
{
    companion_.settings = settings;
    emit projectEdited({{}, {ProjectField::Settings}});
}
