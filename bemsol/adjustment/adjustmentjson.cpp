#include "adjustmentjson.h"

#include "model/jsontext.h"

#include <optional>

namespace {

void number(QByteArray& out, double value)
{
    out += JsonNumber(value);
}

void number(QByteArray& out, const std::optional<double>& value)
{
    out += value ? JsonNumber(*value) : QByteArray("null");
}

void boolean(QByteArray& out, bool value)
{
    out += value ? "true" : "false";
}

void boolean(QByteArray& out, const std::optional<bool>& value)
{
    out += !value ? "null" : *value ? "true" : "false";
}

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

void summary(QByteArray& out, const AdjustmentSummary& s)
{
    out += '{';
    key(out, "observations");
    out += QByteArray::number(s.observations);
    key(out, "unknowns");
    out += QByteArray::number(s.unknowns);
    key(out, "dof");
    out += QByteArray::number(s.dof);
    key(out, "sigma0");
    number(out, s.sigma0);
    key(out, "vPv");
    number(out, s.vPv);
    key(out, "chi2Limit");
    number(out, s.chi2Limit);
    key(out, "globalTest");
    boolean(out, s.globalTest);
    key(out, "pass");
    boolean(out, s.pass);
    out += '}';
}

void ellipse(QByteArray& out, const std::optional<ErrorEllipse>& e)
{
    if (!e) {
        out += "null";
        return;
    }
    out += '{';
    key(out, "a");
    number(out, e->a);
    key(out, "b");
    number(out, e->b);
    key(out, "azimuth");
    number(out, e->azimuth);
    out += '}';
}

void point(QByteArray& out, const AdjustedPoint& p)
{
    out += '{';
    key(out, "number");
    string(out, p.number);
    key(out, "name");
    string(out, p.name);
    key(out, "known");
    boolean(out, p.known);
    key(out, "X");
    number(out, p.position.x());
    key(out, "Y");
    number(out, p.position.y());
    key(out, "Z");
    number(out, p.position.z());
    key(out, "latitude");
    number(out, p.reference.latitude);
    key(out, "longitude");
    number(out, p.reference.longitude);
    key(out, "height");
    number(out, p.reference.height);
    key(out, "geoid");
    number(out, p.geoidHeight);
    key(out, "elevation");
    number(out, p.elevation);
    key(out, "x");
    number(out, p.x);
    key(out, "y");
    number(out, p.y);
    key(out, "sN");
    number(out, p.sigmaN);
    key(out, "sE");
    number(out, p.sigmaE);
    key(out, "sU");
    number(out, p.sigmaU);
    key(out, "sH");
    number(out, p.sigmaH);
    key(out, "ellipse");
    ellipse(out, p.ellipse);
    key(out, "pass");
    boolean(out, p.pass);
    out += '}';
}

void baseline(QByteArray& out, const AdjustedBaseline& b, const AdjustmentResult& r)
{
    out += '{';
    key(out, "baseline");
    out += QByteArray::number(b.baseline);
    key(out, "from");
    string(out, r.points[b.from].number);
    key(out, "to");
    string(out, r.points[b.to].number);
    key(out, "vX");
    number(out, b.residual.x());
    key(out, "vY");
    number(out, b.residual.y());
    key(out, "vZ");
    number(out, b.residual.z());
    key(out, "vN");
    number(out, b.residualNeu.x());
    key(out, "vE");
    number(out, b.residualNeu.y());
    key(out, "vU");
    number(out, b.residualNeu.z());
    key(out, "vSlope");
    number(out, b.slopeResidual);
    key(out, "redundancy");
    number(out, b.redundancy);
    key(out, "w");
    number(out, b.w);
    key(out, "wComponent");
    if (b.w)
        string(out, NeuAxisText(b.wAxis));
    else
        out += "null";
    key(out, "pass");
    boolean(out, b.pass);
    out += '}';
}

void hypothesis(QByteArray& out, const std::optional<HypothesisNetwork>& h)
{
    if (!h) {
        out += "null";
        return;
    }
    out += '{';
    key(out, "fixed");
    string(out, h->fixed);
    key(out, "differences");
    array(out, h->differences, [](QByteArray& o, const HypothesisDifference& d) {
        o += '{';
        key(o, "number");
        string(o, d.number);
        key(o, "dN");
        number(o, d.dN);
        key(o, "dE");
        number(o, d.dE);
        key(o, "dU");
        number(o, d.dU);
        key(o, "distance");
        number(o, d.distance);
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
    key(out, "zone");
    out += QByteArray::number(r.zone);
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
        key(o, "baseline");
        o += QByteArray::number(u.baseline);
        key(o, "reason");
        string(o, u.reason);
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
    key(out, "pass");
    boolean(out, r.pass());
    out += "}\n";
    return out;
}
