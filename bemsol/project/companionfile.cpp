#include "companionfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// The settings by their keys in the file. A new field of the settings needs its key
// here, or it is not kept with the project.
template <typename S>
struct DoubleKey
{
    const char* key;
    double S::*member;
};

template <typename S>
struct IntKey
{
    const char* key;
    int S::*member;
    int min;
    int max;
};

template <typename S>
struct TextKey
{
    const char* key;
    QString S::*member;
};

constexpr DoubleKey<CheckSettings> checkDoubles[] = {
    {"loopLimitNE", &CheckSettings::loopLimitNE},
    {"loopLimitU", &CheckSettings::loopLimitU},
    {"repeatLimitNE", &CheckSettings::repeatLimitNE},
    {"repeatLimitU", &CheckSettings::repeatLimitU},
    {"closureBaseNE", &CheckSettings::closureBaseNE},
    {"closurePerSideNE", &CheckSettings::closurePerSideNE},
    {"closureBaseU", &CheckSettings::closureBaseU},
    {"closurePerSideU", &CheckSettings::closurePerSideU},
    {"longBaseline", &CheckSettings::longBaseline},
    {"staticLongMinutes", &CheckSettings::staticLongMinutes},
    {"staticMinutes", &CheckSettings::staticMinutes},
    {"staticMaxInterval", &CheckSettings::staticMaxInterval},
    {"shortStaticMinutes", &CheckSettings::shortStaticMinutes},
    {"shortStaticMaxInterval", &CheckSettings::shortStaticMaxInterval},
};

constexpr IntKey<CheckSettings> checkInts[] = {
    {"maxLoopSides", &CheckSettings::maxLoopSides, 0, 1000},
    {"staticLongSatellites", &CheckSettings::staticLongSatellites, 0, 1000},
    {"staticSatellites", &CheckSettings::staticSatellites, 0, 1000},
    {"shortStaticSatellites", &CheckSettings::shortStaticSatellites, 0, 1000},
};

constexpr DoubleKey<AdjustmentSettings> adjustmentDoubles[] = {
    {"fixedSigmaN", &AdjustmentSettings::fixedSigmaN},
    {"fixedSigmaE", &AdjustmentSettings::fixedSigmaE},
    {"fixedSigmaU", &AdjustmentSettings::fixedSigmaU},
    {"slopeResidualLimit", &AdjustmentSettings::slopeResidualLimit},
    {"horizontalSigmaLimit", &AdjustmentSettings::horizontalSigmaLimit},
    {"heightSigmaLimit", &AdjustmentSettings::heightSigmaLimit},
};

constexpr IntKey<AdjustmentSettings> adjustmentInts[] = {
    {"zone", &AdjustmentSettings::zone, 0, 19},
};

constexpr TextKey<AdjustmentSettings> adjustmentTexts[] = {
    {"fixedPoint", &AdjustmentSettings::fixedPoint},
};

// The geodesy files' paths are written relative to the project's folder when they lie
// in it or below.
constexpr TextKey<GeodesyFiles> fileKeys[] = {
    {"semiDynamic", &GeodesyFiles::semiDynamicPath},
    {"geoid", &GeodesyFiles::geoidPath},
};

const char* methodKey(ObservationMethod method)
{
    return method == ObservationMethod::ShortStatic ? "short-static" : "static";
}

const char* weightsKey(AdjustmentWeights weights)
{
    return weights == AdjustmentWeights::Fixed ? "fixed" : "covariance";
}

QString storedPath(const QString& path, const QDir& projectDir)
{
    if (path.isEmpty() || QFileInfo(path).isRelative())
        return path;
    const QString relative = projectDir.relativeFilePath(QDir::cleanPath(path));
    if (relative.startsWith(u"../") || relative == u".." || QDir::isAbsolutePath(relative))
        return path;
    return relative;
}

QString resolvedPath(const QString& stored, const QDir& projectDir)
{
    if (stored.isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    return QDir::cleanPath(projectDir.absoluteFilePath(stored));
}

QDir projectDirOf(const QString& projectPath)
{
    return QFileInfo(projectPath).absoluteDir();
}

QJsonValue optionalNumber(const std::optional<double>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject knownPointObject(const KnownPoint& p)
{
    return {{"number", p.number},
            {"name", p.name},
            {"latitude", p.latitude},
            {"longitude", p.longitude},
            {"ellipsoidalHeight", optionalNumber(p.ellipsoidalHeight)},
            {"elevation", optionalNumber(p.elevation)},
            {"geoidHeight", optionalNumber(p.geoidHeight)}};
}

template <typename S, size_t N>
void writeDoubles(QJsonObject& o, const S& s, const DoubleKey<S> (&keys)[N])
{
    for (const auto& k : keys)
        o.insert(QLatin1String(k.key), s.*k.member);
}

template <typename S, size_t N>
void writeInts(QJsonObject& o, const S& s, const IntKey<S> (&keys)[N])
{
    for (const auto& k : keys)
        o.insert(QLatin1String(k.key), s.*k.member);
}

// `keys`: TextKey<S> or the work fields' names.
template <typename S, typename Key, size_t N>
void writeTexts(QJsonObject& o, const S& s, const Key (&keys)[N])
{
    for (const auto& k : keys)
        o.insert(QLatin1String(k.key), s.*k.member);
}

// Reads the members of one section, leaving a member at its default where the file has
// something else than the right kind of value, and saying so.
class SectionReader
{
public:
    SectionReader(const QJsonObject& root, const char* section, QStringList& problems)
        : section_(QLatin1String(section)), problems_(problems)
    {
        const QJsonValue value = root.value(section_);
        if (value.isObject())
            object_ = value.toObject();
        else if (!value.isUndefined())
            problem(QString(), QStringLiteral("項目の組ではありません"));
    }

    template <typename S, size_t N>
    void read(S& s, const DoubleKey<S> (&keys)[N])
    {
        for (const auto& k : keys) {
            const QJsonValue v = object_.value(QLatin1String(k.key));
            if (v.isUndefined())
                continue;
            if (v.isDouble() && std::isfinite(v.toDouble()))
                s.*k.member = v.toDouble();
            else
                problem(k.key, QStringLiteral("数値ではありません"));
        }
    }

    template <typename S, size_t N>
    void read(S& s, const IntKey<S> (&keys)[N])
    {
        for (const auto& k : keys)
            if (const std::optional<int> n = whole(k.key, k.min, k.max))
                s.*k.member = *n;
    }

    std::optional<int> whole(const char* key, int min, int max)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return std::nullopt;
        const std::optional<int> n = wholeNumber(v, min, max);
        if (!n)
            problem(key, QStringLiteral("%1から%2までの整数ではありません").arg(min).arg(max));
        return n;
    }

    template <typename S, typename Key, size_t N>
    void read(S& s, const Key (&keys)[N])
    {
        for (const auto& k : keys)
            if (const std::optional<QString> text = this->text(k.key))
                s.*k.member = *text;
    }

    std::optional<QString> text(const char* key)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return std::nullopt;
        if (v.isString())
            return v.toString();
        problem(key, QStringLiteral("文字列ではありません"));
        return std::nullopt;
    }

    // One of `choices` by its key in the file.
    template <typename E>
    void readChoice(const char* key, E& target, std::initializer_list<std::pair<const char*, E>> choices)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        for (const auto& [name, value] : choices) {
            if (v.isString() && v.toString() == QLatin1String(name)) {
                target = value;
                return;
            }
        }
        problem(key, QStringLiteral("知らない値です"));
    }

    void problem(const char* key, const QString& what) { problem(QLatin1String(key), what); }

    void problem(const QString& key, const QString& what)
    {
        problems_ << (key.isEmpty() ? section_ : section_ + u'.' + key) + QStringLiteral(": ") + what;
    }

    static std::optional<int> wholeNumber(const QJsonValue& v, int min, int max)
    {
        if (!v.isDouble())
            return std::nullopt;
        const double d = v.toDouble();
        if (!(d >= min && d <= max) || d != std::floor(d))
            return std::nullopt;
        return int(d);
    }

private:
    QString section_;
    QJsonObject object_;
    QStringList& problems_;
};

SurveySettings readSettings(const QJsonObject& root, const QDir& projectDir, QStringList& problems)
{
    SurveySettings s;
    SectionReader checks(root, "checks", problems);
    checks.read(s.checks, checkDoubles);
    checks.read(s.checks, checkInts);
    if (const std::optional<int> c = checks.whole("surveyClass", 1, 4))
        s.checks.surveyClass = SurveyClass(*c);
    checks.readChoice("method", s.checks.method,
                      {{methodKey(ObservationMethod::Static), ObservationMethod::Static},
                       {methodKey(ObservationMethod::ShortStatic), ObservationMethod::ShortStatic}});

    SectionReader adjustment(root, "adjustment", problems);
    adjustment.read(s.adjustment, adjustmentDoubles);
    adjustment.read(s.adjustment, adjustmentInts);
    adjustment.read(s.adjustment, adjustmentTexts);
    adjustment.readChoice("weights", s.adjustment.weights,
                          {{weightsKey(AdjustmentWeights::Covariance), AdjustmentWeights::Covariance},
                           {weightsKey(AdjustmentWeights::Fixed), AdjustmentWeights::Fixed}});

    SectionReader files(root, "files", problems);
    files.read(s.files, fileKeys);
    s.files.semiDynamicPath = resolvedPath(s.files.semiDynamicPath, projectDir);
    s.files.geoidPath = resolvedPath(s.files.geoidPath, projectDir);

    SectionReader work(root, "work", problems);
    work.read(s.work, workFieldNames);
    return s;
}

std::optional<double> readHeight(const QJsonObject& o, const char* key, bool* bad)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble() || !std::isfinite(v.toDouble())) {
        *bad = true;
        return std::nullopt;
    }
    return v.toDouble();
}

// The known points whole, or none: a list with a point left out would be a different
// survey.
std::optional<KnownPointList> readKnownPoints(const QJsonValue& value, QString* problem)
{
    if (value.isUndefined())
        return KnownPointList{};
    if (!value.isArray()) {
        *problem = QStringLiteral("点の並びではありません");
        return std::nullopt;
    }
    KnownPointList points;
    QSet<QString> numbers;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString which = QStringLiteral("%1番目の点").arg(i + 1);
        if (!array[i].isObject()) {
            *problem = which + QStringLiteral("が項目の組ではありません");
            return std::nullopt;
        }
        const QJsonObject o = array[i].toObject();
        const QJsonValue number = o.value(QLatin1String("number"));
        const QJsonValue name = o.value(QLatin1String("name"));
        const QJsonValue latitude = o.value(QLatin1String("latitude"));
        const QJsonValue longitude = o.value(QLatin1String("longitude"));
        KnownPoint p;
        bool bad = !number.isString() || !(name.isString() || name.isUndefined()) ||
                   !latitude.isDouble() || !longitude.isDouble();
        p.number = number.toString();
        p.name = name.toString();
        p.latitude = latitude.toDouble();
        p.longitude = longitude.toDouble();
        bad = bad || !(std::fabs(p.latitude) <= 90) || !(std::fabs(p.longitude) <= 180);
        p.ellipsoidalHeight = readHeight(o, "ellipsoidalHeight", &bad);
        p.elevation = readHeight(o, "elevation", &bad);
        p.geoidHeight = readHeight(o, "geoidHeight", &bad);
        if (bad) {
            *problem = which + QStringLiteral("が読めません");
            return std::nullopt;
        }
        if (!p.number.isEmpty() && numbers.contains(p.number)) {
            *problem = QStringLiteral("点番号が重複しています: %1").arg(p.number);
            return std::nullopt;
        }
        numbers.insert(p.number);
        points << p;
    }
    return points;
}

// The switches whole, or all "○": switches meant for another state of the project
// would leave out the wrong baselines.
std::optional<QSet<int>> readSwitches(const QJsonObject& root, int baselineCount, QString* problem)
{
    const QJsonValue count = root.value(QLatin1String("baselineCount"));
    if (!count.isUndefined() && count.toDouble(-1) != baselineCount) {
        *problem = QStringLiteral("プロジェクトの基線の数が付属ファイルを書いた時と違います (%1 → %2)")
                       .arg(count.toVariant().toString())
                       .arg(baselineCount);
        return std::nullopt;
    }
    const QJsonValue value = root.value(QLatin1String("switchedOff"));
    if (value.isUndefined())
        return QSet<int>{};
    if (!value.isArray()) {
        *problem = QStringLiteral("基線番号の並びではありません");
        return std::nullopt;
    }
    QSet<int> off;
    for (const QJsonValue& v : value.toArray()) {
        const std::optional<int> b = SectionReader::wholeNumber(v, 1, baselineCount);
        if (!b) {
            *problem = QStringLiteral("このプロジェクトにない基線です: %1 (1..%2)")
                           .arg(v.toVariant().toString())
                           .arg(baselineCount);
            return std::nullopt;
        }
        off.insert(*b);
    }
    return off;
}

QString warningOf(const QString& projectPath, QStringList problems)
{
    // A message box, not a report: the first few say enough.
    constexpr qsizetype shown = 8;
    const qsizetype more = problems.size() - shown;
    if (more > 0) {
        problems.resize(shown);
        problems << QStringLiteral("ほか %1 件").arg(more);
    }
    return QStringLiteral("付属ファイルに読めないところがありました: %1\n%2\n"
                          "読めなかったものは既定値で開きます。保存すると付属ファイルは書き直されます。")
        .arg(CompanionFilePath(projectPath), problems.join(u'\n'));
}

} // namespace

QString CompanionFilePath(const QString& projectPath)
{
    return projectPath + QStringLiteral(".bemsol");
}

QByteArray EncodeCompanion(const ProjectCompanion& companion, int baselineCount,
                           const QString& projectPath)
{
    const QDir projectDir = projectDirOf(projectPath);
    QList<int> off(companion.switchedOff.begin(), companion.switchedOff.end());
    std::sort(off.begin(), off.end());
    QJsonArray switchedOff;
    for (const int b : off)
        switchedOff.append(b);
    QJsonArray points;
    for (const KnownPoint& p : companion.knownPoints)
        points.append(knownPointObject(p));

    const SurveySettings& s = companion.settings;
    QJsonObject checks;
    checks.insert(QLatin1String("surveyClass"), int(s.checks.surveyClass));
    checks.insert(QLatin1String("method"), QLatin1String(methodKey(s.checks.method)));
    writeDoubles(checks, s.checks, checkDoubles);
    writeInts(checks, s.checks, checkInts);
    QJsonObject adjustment;
    adjustment.insert(QLatin1String("weights"), QLatin1String(weightsKey(s.adjustment.weights)));
    writeDoubles(adjustment, s.adjustment, adjustmentDoubles);
    writeInts(adjustment, s.adjustment, adjustmentInts);
    writeTexts(adjustment, s.adjustment, adjustmentTexts);
    GeodesyFiles stored = s.files;
    stored.semiDynamicPath = storedPath(stored.semiDynamicPath, projectDir);
    stored.geoidPath = storedPath(stored.geoidPath, projectDir);
    QJsonObject files;
    writeTexts(files, stored, fileKeys);
    QJsonObject work;
    writeTexts(work, s.work, workFieldNames);

    const QJsonObject root{{"format", QLatin1String(companionFormatName)},
                           {"version", companionFormatVersion},
                           {"baselineCount", baselineCount},
                           {"switchedOff", switchedOff},
                           {"knownPoints", points},
                           {"checks", checks},
                           {"adjustment", adjustment},
                           {"files", files},
                           {"work", work}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

CompanionRead DecodeCompanion(QByteArrayView bytes, int baselineCount, const QString& projectPath)
{
    CompanionRead read;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (json.isNull() || !json.isObject()) {
        read.warning = warningOf(projectPath, {json.isNull() ? QStringLiteral("JSONとして読めません (%1文字目)")
                                                                    .arg(error.offset + 1)
                                                              : QStringLiteral("JSONの項目の組ではありません")});
        return read;
    }
    const QJsonObject root = json.object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String(companionFormatName)) {
        read.warning = warningOf(projectPath, {QStringLiteral("Bemsolの付属ファイルではありません")});
        return read;
    }
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!SectionReader::wholeNumber(version, 1, companionFormatVersion)) {
        read.warning = warningOf(projectPath, {QStringLiteral("読めない版です: %1 (このBemsolは%2まで)")
                                                   .arg(version.toVariant().toString())
                                                   .arg(companionFormatVersion)});
        return read;
    }

    QStringList problems;
    QString problem;
    if (const auto off = readSwitches(root, baselineCount, &problem))
        read.companion.switchedOff = *off;
    else
        problems << QStringLiteral("switchedOff: ") + problem;
    if (const auto points = readKnownPoints(root.value(QLatin1String("knownPoints")), &problem))
        read.companion.knownPoints = *points;
    else
        problems << QStringLiteral("knownPoints: ") + problem;
    read.companion.settings = readSettings(root, projectDirOf(projectPath), problems);
    if (!problems.isEmpty())
        read.warning = warningOf(projectPath, problems);
    return read;
}

CompanionRead LoadCompanionFile(const QString& projectPath, int baselineCount)
{
    QFile file(CompanionFilePath(projectPath));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        CompanionRead read;
        read.warning = warningOf(projectPath, {file.errorString()});
        return read;
    }
    // Far larger than any survey's: a file this size is something else.
    constexpr qint64 largest = 64 * 1024 * 1024;
    if (file.size() > largest) {
        CompanionRead read;
        read.warning = warningOf(projectPath, {QStringLiteral("大きすぎます")});
        return read;
    }
    return DecodeCompanion(file.readAll(), baselineCount, projectPath);
}

Outcome SaveCompanionFile(const ProjectCompanion& companion, int baselineCount,
                          const QString& projectPath)
{
    const QString path = CompanionFilePath(projectPath);
    const QByteArray bytes = EncodeCompanion(companion, baselineCount, projectPath);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Outcome::failure(QStringLiteral("付属ファイルを保存できません: %1\n%2").arg(path, file.errorString()),
                                {}, Outcome::Severity::Critical);
    return Outcome::success();
}
