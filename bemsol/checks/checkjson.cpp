#include "checkjson.h"

#include "model/jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <optional>

namespace {

// Minutes keep a decimal point even when whole, as a duration reads: 119.0.
QByteArray minutes(const std::optional<double>& value)
{
    QByteArray text = JsonNumber(value);
    if (value && !text.contains('.'))
        text += ".0";
    return text;
}

QByteArray boolean(bool value)
{
    return value ? "true" : "false";
}

QByteArray string(const QString& text)
{
    // QJsonValue's own quoting, so every control character is escaped properly.
    const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray integers(const QList<int>& values)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        out += QByteArray::number(values[i]);
    }
    return out + ']';
}

QByteArray vectorFields(const VectorCheck& v)
{
    return "\"dX\":" + JsonNumber(v.dX) + ",\"dY\":" + JsonNumber(v.dY) + ",\"dZ\":" + JsonNumber(v.dZ) +
           ",\"dN\":" + JsonNumber(v.dN) + ",\"dE\":" + JsonNumber(v.dE) + ",\"dU\":" + JsonNumber(v.dU) +
           ",\"limitNE\":" + JsonNumber(v.limitNE) + ",\"limitU\":" + JsonNumber(v.limitU) +
           ",\"pass\":" + boolean(v.pass);
}

QByteArray loop(const LoopCheck& l)
{
    return "{\"path\":" + integers(l.path()) + ",\"sides\":" + QByteArray::number(l.sideCount()) +
           ',' + vectorFields(l.closure) + '}';
}

QByteArray repeat(const RepeatCheck& r)
{
    return "{\"first\":" + QByteArray::number(r.first) + ",\"other\":" +
           QByteArray::number(r.other) + ",\"reversed\":" + boolean(r.reversed) + ',' +
           vectorFields(r.difference) + '}';
}

QByteArray unusable(const UnusableBaseline& u)
{
    return "{\"baseline\":" + QByteArray::number(u.baseline) + ",\"reason\":" + string(u.reason) +
           '}';
}

QByteArray condition(const ConditionCheck& c)
{
    QByteArray problems = "[";
    const QStringList names = c.problems();
    for (qsizetype i = 0; i < names.size(); ++i)
        problems += (i > 0 ? "," : "") + string(names[i]);
    problems += ']';
    return "{\"baseline\":" + QByteArray::number(c.baseline) + ",\"minutes\":" + minutes(c.minutes) +
           ",\"interval\":" + JsonNumber(c.interval) + ",\"satellites\":" +
           QByteArray::number(c.satellites) + ",\"elevation\":" + JsonNumber(c.elevation) +
           ",\"problems\":" + problems + '}';
}

QByteArray closure(const KnownPointClosure& c)
{
    QByteArray out = "{\"from\":" + string(c.from) + ",\"to\":" + string(c.to);
    if (!c.routed())
        return out + ",\"path\":null,\"sides\":0,\"dN\":null,\"dE\":null,\"dU\":null,"
                     "\"limitNE\":null,\"limitU\":null,\"pass\":null}";
    const VectorCheck& v = c.closure;
    return out + ",\"path\":" + integers(c.path) + ",\"sides\":" + QByteArray::number(c.sideCount()) +
           ",\"dN\":" + JsonNumber(v.dN) + ",\"dE\":" + JsonNumber(v.dE) + ",\"dU\":" + JsonNumber(v.dU) +
           ",\"limitNE\":" + JsonNumber(v.limitNE) + ",\"limitU\":" + JsonNumber(v.limitU) +
           ",\"pass\":" + boolean(v.pass) + '}';
}

template <class T, class F>
QByteArray array(const QList<T>& items, F write)
{
    if (items.isEmpty())
        return "[]";
    QByteArray out = "[\n";
    for (qsizetype i = 0; i < items.size(); ++i) {
        out += write(items[i]);
        out += i + 1 < items.size() ? ",\n" : "\n";
    }
    return out + ']';
}

} // namespace

QByteArray CheckResultToJson(const CheckResult& result)
{
    QByteArray out = "{\"loops\":" + array(result.loops, loop);
    out += ",\n\"repeats\":" + array(result.repeats, repeat);
    out += ",\n\"unchecked\":" + integers(result.unchecked);
    out += ",\n\"unusable\":" + array(result.unusable, unusable);
    out += ",\n\"conditions\":" + array(result.conditions, condition);
    if (result.closuresChecked)
        out += ",\n\"closures\":" + array(result.closures, closure);
    out += ",\n\"pass\":" + boolean(result.pass()) + "}\n";
    return out;
}
