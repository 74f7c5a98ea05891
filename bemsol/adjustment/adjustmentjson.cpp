#include "adjustmentjson.h"

#include "model/jsontext.h"

#include <optional>

namespace {

// `"key":` after a comma unless it opens its object.
void key(QByteArray& out, const char* name)
{
    if (!out.endsWith('{'))
        out += ',';
    out += '"';
    out += name;
    out += "\":";
}

template <class List, class Write> void array(QByteArray& out, const List& items, Write write)
{
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += ',';
        first = false;
        write(out, item);
    }
    out += ']';
}

void string(QByteArray& out, const QString& text)
{
    AppendJsonString(out, text);
}

// `"key":value`, each value as its type is written.
void field(QByteArray& out, const char* name, int value)
{
    key(out, name);
    out += QByteArray::number(value);
}

void field(QByteArray& out, const char* name, double value)
{
    key(out, name);
    out += JsonNumber(value);
}

void field(QByteArray& out, const char* name, const std::optional<double>& value)
{
    key(out, name);
    out += JsonNumber(value);
}

void field(QByteArray& out, const char* name, bool value)
{
    key(out, name);
    out += value ? "true" : "false";
}

void field(QByteArray& out, const char* name, const std::optional<bool>& value)
{
    key(out, name);
    out += !value ? "null" : *value ? "true" : "false";
}

void field(QByteArray& out, const char* name, const QString& value)
{
    key(out, name);
    string(out, value);
}

void summary(QByteArray& out, const AdjustmentSummary& s)
{
    out += '{';
    field(out, "observations", s.observations);
    field(out, "unknowns", s.unknowns);
    field(out, "dof", s.dof);
    field(out, "sigma0", s.sigma0);
    field(out, "vPv", s.vPv);
    field(out, "chi2Limit", s.chi2Limit);
    field(out, "globalTest", s.globalTest);
    field(out, "pass", s.pass);
    out += '}';
}

void ellipse(QByteArray& out, const std::optional<ErrorEllipse>& e)
{
    if (!e) {
        out += "null";
        return;
    }
    out += '{';
    field(out, "a", e->a);
    field(out, "b", e->b);
    field(out, "azimuth", e->azimuth);
    out += '}';
}

void point(QByteArray& out, const AdjustedPoint& p)
{
    out += '{';
    field(out, "number", p.number);
    field(out, "name", p.name);
    field(out, "known", p.known);
    field(out, "X", p.position.x());
    field(out, "Y", p.position.y());
    field(out, "Z", p.position.z());
    field(out, "latitude", p.reference.latitude);
    field(out, "longitude", p.reference.longitude);
    field(out, "height", p.reference.height);
    field(out, "geoid", p.geoidHeight);
    field(out, "elevation", p.elevation);
    field(out, "x", p.x);
    field(out, "y", p.y);
    field(out, "sN", p.sigmaN);
    field(out, "sE", p.sigmaE);
    field(out, "sU", p.sigmaU);
    field(out, "sH", p.sigmaH);
    key(out, "ellipse");
    ellipse(out, p.ellipse);
    field(out, "pass", p.pass);
    out += '}';
}

void baseline(QByteArray& out, const AdjustedBaseline& b, const AdjustmentResult& r)
{
    out += '{';
    field(out, "baseline", b.baseline);
    field(out, "from", r.points[b.from].number);
    field(out, "to", r.points[b.to].number);
    field(out, "vX", b.residual.x());
    field(out, "vY", b.residual.y());
    field(out, "vZ", b.residual.z());
    field(out, "vN", b.residualNeu.x());
    field(out, "vE", b.residualNeu.y());
    field(out, "vU", b.residualNeu.z());
    field(out, "vSlope", b.slopeResidual);
    field(out, "redundancy", b.redundancy);
    field(out, "w", b.w);
    key(out, "wComponent");
    if (b.w)
        string(out, NeuAxisText(b.wAxis));
    else
        out += "null";
    field(out, "pass", b.pass);
    out += '}';
}

void hypothesis(QByteArray& out, const std::optional<HypothesisNetwork>& h)
{
    if (!h) {
        out += "null";
        return;
    }
    out += '{';
    field(out, "fixed", h->fixed);
    key(out, "differences");
    array(out, h->differences, [](QByteArray& o, const HypothesisDifference& d) {
        o += '{';
        field(o, "number", d.number);
        field(o, "dN", d.dN);
        field(o, "dE", d.dE);
        field(o, "dU", d.dU);
        field(o, "distance", d.distance);
        o += '}';
    });
    out += '}';
}

} // namespace

QByteArray AdjustmentResultToJson(const AdjustmentResult& r)
{
    QByteArray out;
    out.reserve(400 * (r.points.size() + r.baselines.size()) + 1024);
    out += '{';
    field(out, "zone", r.zone);
    key(out, "weights");
    out += r.settings.weights == AdjustmentWeights::Fixed ? "\"fixed\"" : "\"covariance\"";
    key(out, "fixed");
    array(out, r.fixed, string);
    key(out, "summary");
    summary(out, r.summary);
    key(out, "points");
    array(out, r.points, point);
    key(out, "baselines");
    array(out, r.baselines, [&r](QByteArray& o, const AdjustedBaseline& b) { baseline(o, b, r); });
    key(out, "unusable");
    array(out, r.unusable, [](QByteArray& o, const UnusableBaseline& u) {
        o += '{';
        field(o, "baseline", u.baseline);
        field(o, "reason", u.reason);
        o += '}';
    });
    key(out, "undetermined");
    array(out, r.undetermined, string);
    key(out, "knownUnused");
    array(out, r.knownUnused,
          [](QByteArray& o, const UnusedKnownPoint& k) { string(o, k.number); });
    key(out, "suspect");
    out += r.suspect ? QByteArray::number(*r.suspect) : QByteArray("null");
    key(out, "hypothesis");
    hypothesis(out, r.hypothesis);
    field(out, "pass", r.pass());
    out += "}\n";
    return out;
}
