/*
 * Keeps a planar sketch's points, curves, outside references and constraints, and turns them into
 * a body of wires and lone vertices. Geometry enters through the factory that GetFactory returns,
 * or through LoadRecord, which replays saved points and curves through the same creation checks.
 * Update replaces the old body and notes on each point and curve its cell, if it has one;
 * AdoptBody finds those cells again in an existing body. GetNamingReport and GetEdgeOf read these
 * cells. MovePoint, RemoveCurve and MoveToAxisData do not rebuild the body, which waits for the
 * next Update.
 */
#include "ZYLSketch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCell.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* Name = "ZYLSketch";
constexpr double AxisTolerance = 1e-9;

struct Point2D : ZYLI2DPoint {
  const void* owner;
  double h, v;
  int construction = 0;
  int symbol = 0;
  ZYLCell* vertex = nullptr;  // its vertex in the last body (null when none)
  Point2D(const void* o, double ih, double iv) : owner(o), h(ih), v(iv) {}
  void SetConstruction(int on) override { construction = on ? 1 : 0; }
  int IsConstruction() const override { return construction; }
  void GetCoordinates(double& oH, double& oV) const override { oH = h, oV = v; }
  void SetSymbol(int iSymbol) override { symbol = iSymbol; }
  int GetSymbol() const override { return symbol; }
};

// An outside element: never geometry of the sketch.
struct Reference2D : ZYLI2DReference {
  ZYLBaseUnknown_var element;
  explicit Reference2D(const ZYLBaseUnknown_var& iElement) : element(iElement) {}
  // An outside element always counts as construction, so a request to change that is ignored.
  void SetConstruction(int) override {}
  int IsConstruction() const override { return 1; }
  const ZYLBaseUnknown_var& GetElement() const override { return element; }
};

enum class Kind { Line, Arc, Circle, Axis };

struct Curve2D : ZYLI2DCurve {
  const void* owner;
  Kind kind;
  Point2D* a = nullptr;  // line: start; arc: the point at angle a0
  Point2D* b = nullptr;  // line: end; arc: the point at angle a1
  Point2D* centre = nullptr;
  Point2D* through = nullptr;  // the middle point of an arc through three
  // Centre, radius and angles of an arc or circle, the angles in radians from the H axis; a line
  // or axis leaves them at zero. An arc keeps a0 < a1 <= a0 + 2 pi, so its middle angle (a0 + a1)
  // / 2 lies on the arc, which AdoptBody relies on.
  double ch = 0, cv = 0, r = 0, a0 = 0, a1 = 0;
  int construction = 0;
  ZYLCell* edge = nullptr;  // its edge in the last body (null when none)
  Curve2D(const void* o, Kind k) : owner(o), kind(k) {}
  void SetConstruction(int on) override { construction = on ? 1 : 0; }
  int IsConstruction() const override { return construction; }
  void GetEndPoints(ZYLI2DPoint*& oStart, ZYLI2DPoint*& oEnd) const override { oStart = a, oEnd = b; }
};

}  // namespace

struct ZYLSketch::Data : ZYLI2DWFFactory {
  double resolution;
  std::vector<std::unique_ptr<Point2D>> points;
  std::vector<std::unique_ptr<Curve2D>> curves;
  std::vector<std::unique_ptr<Reference2D>> references;
  std::unordered_map<const ZYLBaseUnknown*, Reference2D*> referenceOf;
  std::vector<ZYLSketchConstraint> constraints;
  Curve2D* axis = nullptr;
  std::vector<ZYLSketchConnection> connections;
  // A pointer, not a copy, because CloseEdition changes the value after this object is made and
  // Connect must see the change.
  const int* edition;  // the sketch's edition state

  Data(double iResolution, const int* iEdition) : resolution(iResolution), edition(iEdition) {}
  // The cast refuses null and foreign implementations, the owner test a point of another sketch.
  // Each creation that takes points passes them through here before it stores one.
  Point2D* Mine(ZYLI2DPoint* p) const {
    auto* point = dynamic_cast<Point2D*>(p);
    if (!point || point->owner != this) ZYLTopOpBadInput(Name, "a point of another sketch");
    return point;
  }
  ZYLI2DPoint* CreatePoint(double iH, double iV) override {
    if (!std::isfinite(iH) || !std::isfinite(iV)) ZYLTopOpBadInput(Name, "a point not finite");
    points.push_back(std::make_unique<Point2D>(this, iH, iV));
    return points.back().get();
  }
  Curve2D* Line(ZYLI2DPoint* iStart, ZYLI2DPoint* iEnd, Kind iKind) {
    Point2D* a = Mine(iStart);
    Point2D* b = Mine(iEnd);
    // VertexTable merges ends within the resolution, so a shorter line would become an edge from a
    // vertex to itself.
    if (std::hypot(b->h - a->h, b->v - a->v) <= resolution) ZYLTopOpBadInput(Name, "a line of coincident points");
    auto curve = std::make_unique<Curve2D>(this, iKind);
    curve->a = a, curve->b = b;
    curves.push_back(std::move(curve));
    return curves.back().get();
  }
  ZYLI2DElement* CreateLine(ZYLI2DPoint* iStart, ZYLI2DPoint* iEnd) override { return Line(iStart, iEnd, Kind::Line); }
  ZYLI2DCurve* CreateAxis(ZYLI2DPoint* iStart, ZYLI2DPoint* iEnd) override {
    if (axis) ZYLTopOpBadInput(Name, "a second axis");
    axis = Line(iStart, iEnd, Kind::Axis);
    axis->construction = 1;
    return axis;
  }
  void Connect(ZYLBaseUnknown_var& oFeature, const ZYLBaseUnknown_var&, int iFilter, int iFlag) override {
    if (!*edition) ZYLTopOpBadInput(Name, "a connection outside edition");
    oFeature = NULL_var;
    connections.push_back({iFilter, iFlag});
  }
  // An arc about (ch, cv) from the point s anticlockwise to the point e.
  ZYLI2DElement* Arc(double ch, double cv, Point2D* s, Point2D* e, Point2D* centre) {
    const double r = std::hypot(s->h - ch, s->v - cv);
    if (!(r > resolution)) ZYLTopOpBadInput(Name, "an arc radius not above the resolution");
    auto curve = std::make_unique<Curve2D>(this, Kind::Arc);
    curve->a = s, curve->b = e, curve->centre = centre;
    curve->ch = ch, curve->cv = cv, curve->r = r;
    curve->a0 = std::atan2(s->v - cv, s->h - ch);
    // atan2 gives angles in [-pi, pi], so the end may come out below the start: from pi/2 to 0 the
    // end is raised to 2 pi and the arc sweeps 3 pi/2. Equal angles give a full turn, not an empty
    // arc.
    curve->a1 = std::atan2(e->v - cv, e->h - ch);
    while (curve->a1 <= curve->a0) curve->a1 += ZYL2PI;
    curves.push_back(std::move(curve));
    return curves.back().get();
  }
  ZYLI2DElement* CreateArc(ZYLI2DPoint* iStart, ZYLI2DPoint* iThrough, ZYLI2DPoint* iEnd) override {
    Point2D* s = Mine(iStart);
    Point2D* m = Mine(iThrough);
    Point2D* e = Mine(iEnd);
    const double bx = m->h - s->h, by = m->v - s->v, cx = e->h - s->h, cy = e->v - s->v;
    // d is twice the cross product of the chords from the start to the other two points. Divided
    // by the longer chord it is twice the distance of the remaining point from that chord's line,
    // so points within half the resolution of one line are refused, as are coincident ones.
    const double d = 2 * (bx * cy - by * cx);
    if (std::fabs(d) <= resolution * std::max(std::hypot(bx, by), std::hypot(cx, cy)))
      ZYLTopOpBadInput(Name, "an arc through aligned points");
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    // The centre of the circle through the three points, worked out relative to the start. For (1,
    // 0), (0, 1), (-1, 0): b = (-1, 1), c = (-2, 0), d = 4, b2 = 2 and c2 = 4, so the centre is (1
    // - 4/4, 0 + (-4 + 4)/4) = (0, 0).
    const double ch = s->h + (cy * b2 - by * c2) / d, cv = s->v + (bx * c2 - cx * b2) / d;
    // Anticlockwise when the three points turn left; else the same arc read
    // from its end.
    auto* arc = static_cast<Curve2D*>(d > 0 ? Arc(ch, cv, s, e, nullptr) : Arc(ch, cv, e, s, nullptr));
    // When the points turn right the arc was made from end to start, so a and b are swapped
    // against the caller's arguments. The order a, through, b then turns left, and a saved arc
    // replays with the same ends.
    arc->through = m;
    return arc;
  }
  ZYLI2DElement* CreateArcAbout(ZYLI2DPoint* iCentre, ZYLI2DPoint* iStart, ZYLI2DPoint* iEnd) override {
    Point2D* c = Mine(iCentre);
    Point2D* s = Mine(iStart);
    Point2D* e = Mine(iEnd);
    // The radius is taken from the start alone, so the end must lie on the same circle within the
    // resolution; of the end, only its direction from the centre enters the arc's numbers.
    if (std::fabs(std::hypot(e->h - c->h, e->v - c->v) - std::hypot(s->h - c->h, s->v - c->v)) > resolution)
      ZYLTopOpBadInput(Name, "arc ends at different distances from the centre");
    return Arc(c->h, c->v, s, e, c);
  }
  ZYLI2DElement* CreateCircle(ZYLI2DPoint* iCentre, double iRadius) override {
    Point2D* c = Mine(iCentre);
    if (!(iRadius > resolution) || !std::isfinite(iRadius)) ZYLTopOpBadInput(Name, "a circle radius");
    auto curve = std::make_unique<Curve2D>(this, Kind::Circle);
    curve->centre = c, curve->ch = c->h, curve->cv = c->v, curve->r = iRadius, curve->a0 = 0, curve->a1 = ZYL2PI;
    curves.push_back(std::move(curve));
    return curves.back().get();
  }
  void CreateConstraint(int iKind, const std::vector<ZYLI2DElement*>& iElements,
                        const std::vector<int>& iValues) override {
    // All elements are checked before the constraint is stored, so a refused call leaves nothing
    // behind and SaveRecord finds a number for each element.
    for (ZYLI2DElement* element : iElements) Check(element);
    constraints.push_back({iKind, iElements, iValues});
  }
  ZYLI2DReference* CreateReference(const ZYLBaseUnknown_var& iElement) override {
    if (!iElement) ZYLTopOpBadInput(Name, "no outside element");
    Reference2D*& known = referenceOf[iElement.Get()];
    if (!known) known = NewReference(iElement);
    return known;
  }
  Reference2D* NewReference(const ZYLBaseUnknown_var& iElement) {
    references.push_back(std::make_unique<Reference2D>(iElement));
    return references.back().get();
  }
  // An element of this sketch (a point, a curve or an outside reference).
  void Check(const ZYLI2DElement* iElement) const {
    if (const auto* point = dynamic_cast<const Point2D*>(iElement); point && point->owner == this) return;
    if (const auto* curve = dynamic_cast<const Curve2D*>(iElement); curve && curve->owner == this) return;
    // A reference has no owner field, so it belongs to this sketch only when the map gives back
    // this very object for its element. One reloaded without its element is not in the map and
    // fails here.
    if (const auto* reference = dynamic_cast<const Reference2D*>(iElement))
      if (const auto it = referenceOf.find(reference->element.Get()); it != referenceOf.end() && it->second == reference)
        return;
    ZYLTopOpBadInput(Name, "an element of another sketch");
  }
};

ZYLSketch::ZYLSketch(ZYLGeoFactory* iFactory, const ZYLMathPoint& iOrigin, const ZYLMathVector& iH,
                     const ZYLMathVector& iV, ZYLPlane* iSupport)
    : _factory(iFactory), _origin(iOrigin), _h(iH), _v(iV) {
  if (!iFactory) ZYLTopOpBadInput(Name, "no geometric factory");
  if (std::fabs(iH.Norm() - 1) > AxisTolerance || std::fabs(iV.Norm() - 1) > AxisTolerance ||
      std::fabs(iH * iV) > AxisTolerance)
    ZYLTopOpBadInput(Name, "axis directions not unit and orthogonal");
  _data = std::make_unique<Data>(iFactory->GetResolution(), &_edition);
  _plane = iSupport ? iSupport : iFactory->CreatePlane(iOrigin, iH, iV);
  // A plane given as support is not the sketch's to remove; MoveToAxisData removes only one made
  // by the sketch.
  _ownPlane = !iSupport;
}

namespace {

// The bodies the living sketches own: a body is one sketch's only (a copy
// of a sketch feature reads its original's saved body tag, and must not
// take that body, which its original removes).
std::unordered_set<const ZYLBody*>& OwnedBodies() {
  static std::unordered_set<const ZYLBody*> owned;
  return owned;
}

}  // namespace

ZYLSketch::~ZYLSketch() {
  if (!_body) return;
  // The entry goes together with the body: a stale address left in the set could make AdoptBody
  // refuse a later body placed at the same address.
  OwnedBodies().erase(_body);
  _factory->Remove(static_cast<ZYLBaseUnknown*>(_body));
}

void ZYLSketch::GetAbsoluteAxisData(ZYLMathPoint& oOrigin, ZYLMathVector& oH, ZYLMathVector& oV) const {
  oOrigin = _origin, oH = _h, oV = _v;
}

void ZYLSketch::CloseEdition() {
  // The state is closed before the body is built, so Connect already refuses if Update stops with
  // an error.
  _edition = 0;
  Update();
}

// The factory is the sketch's own Data and stays owned by it. LoadRecord replaces that object, so
// a pointer taken before that call must not be used after it.
ZYLI2DWFFactory* ZYLSketch::GetFactory() { return _data.get(); }

namespace {

constexpr double ZYLSketchRecordVersion = 2;
constexpr double ZYLSketchRecordFirstVersion = 1;
enum ZYLSketchRecordKind { ZYLSketchRecordLine = 1, ZYLSketchRecordArc3 = 2, ZYLSketchRecordArcAbout = 3,
                           ZYLSketchRecordCircle = 4, ZYLSketchRecordAxis = 5 };

// Reads a record front to back; every fault raises "InvalidInput".
class ZYLSketchRecordReader {
 public:
  explicit ZYLSketchRecordReader(const std::vector<double>& iRecord) : _record(iRecord) {}
  double Real() {
    if (_at >= _record.size() || !std::isfinite(_record[_at])) Damaged();
    return _record[_at++];
  }
  // An integer in [iLow, iHigh].
  long long Integer(long long iLow, long long iHigh) {
    const double value = Real();
    // The range is tested on the double, because converting one outside the range of long long is
    // undefined; 2.5 fails the floor test.
    if (value != std::floor(value) || value < static_cast<double>(iLow) || value > static_cast<double>(iHigh))
      Damaged();
    return static_cast<long long>(value);
  }
  // A count of items of at least iItemSize reals each that the rest holds.
  size_t Count(size_t iItemSize) {
    // Bounds a damaged count by what the record can hold before a loop starts: with 9 reals left,
    // this count among them, and items of 4 reals, 2 is the largest accepted.
    return static_cast<size_t>(Integer(0, static_cast<long long>((_record.size() - _at) / iItemSize)));
  }
  bool AtEnd() const { return _at == _record.size(); }
  [[noreturn]] static void Damaged() { ZYLTopOpBadInput(Name, "a damaged sketch record"); }

 private:
  const std::vector<double>& _record;
  size_t _at = 0;
};

}  // namespace

// Layout: version, points (h, v, construction, symbol), curves, number of references, constraints,
// each group led by its count. One line from (0, 0) to (1, 0) gives 2, 2, 0, 0, 0, 0, 1, 0, 0, 0,
// 1, 1, 0, 1, 2, 0, 0. LoadRecord reads in exactly this order, so a change here needs a new
// version there.
std::vector<double> ZYLSketch::SaveRecord() const {
  std::vector<double> record{ZYLSketchRecordVersion, static_cast<double>(_data->points.size())};
  std::unordered_map<const ZYLI2DElement*, double> numbers;
  for (const auto& point : _data->points) {
    // Points are numbered from 1: the right side is evaluated before operator[] adds the entry, as
    // C++17 orders an assignment. References go on after the points and curves count down from -1,
    // which leaves 0 to mean a damaged number.
    numbers[point.get()] = static_cast<double>(numbers.size() + 1);
    record.insert(record.end(),
                  {point->h, point->v, static_cast<double>(point->construction), static_cast<double>(point->symbol)});
  }
  const double pointCount = static_cast<double>(_data->points.size());
  for (size_t r = 0; r < _data->references.size(); ++r)
    numbers[_data->references[r].get()] = pointCount + static_cast<double>(r + 1);
  record.push_back(static_cast<double>(_data->curves.size()));
  double curveNumber = 0;
  for (const auto& curve : _data->curves) {
    numbers[curve.get()] = -(++curveNumber);
    const double construction = curve->construction;
    if (curve->kind == Kind::Line || curve->kind == Kind::Axis)
      record.insert(record.end(), {curve->kind == Kind::Line ? double{ZYLSketchRecordLine} : double{ZYLSketchRecordAxis},
                                   construction, numbers[curve->a], numbers[curve->b]});
    else if (curve->kind == Kind::Circle)
      record.insert(record.end(), {ZYLSketchRecordCircle, construction, numbers[curve->centre], curve->r});
    else if (curve->centre)
      record.insert(record.end(),
                    {ZYLSketchRecordArcAbout, construction, numbers[curve->centre], numbers[curve->a], numbers[curve->b]});
    else
      record.insert(record.end(),
                    {ZYLSketchRecordArc3, construction, numbers[curve->a], numbers[curve->through], numbers[curve->b]});
  }
  // Only the number of references is written. The elements themselves go through GetReferences, in
  // the same order, and LoadRecord takes them as its second argument.
  record.push_back(static_cast<double>(_data->references.size()));
  record.push_back(static_cast<double>(_data->constraints.size()));
  for (const ZYLSketchConstraint& constraint : _data->constraints) {
    record.push_back(constraint.kind);
    record.push_back(static_cast<double>(constraint.elements.size()));
    for (const ZYLI2DElement* element : constraint.elements) record.push_back(numbers.at(element));
    record.push_back(static_cast<double>(constraint.values.size()));
    for (int value : constraint.values) record.push_back(value);
  }
  return record;
}

std::vector<ZYLBaseUnknown_var> ZYLSketch::GetReferences() const {
  std::vector<ZYLBaseUnknown_var> references;
  for (const auto& reference : _data->references) references.push_back(reference->element);
  return references;
}

void ZYLSketch::LoadRecord(const std::vector<double>& iRecord, const std::vector<ZYLBaseUnknown_var>& iReferences) {
  if (!_data->points.empty() || !_data->curves.empty() || !_data->constraints.empty() || !_data->references.empty())
    ZYLTopOpBadInput(Name, "a record replayed into a sketch that has geometry");
  constexpr size_t curveSize = 4, constraintSize = 3;
  constexpr long long intLimit = std::numeric_limits<int>::max();
  // The record is replayed into a new Data that replaces the old one only at the end, so a damaged
  // record leaves the sketch as it was. Going through the Create methods repeats their checks and
  // gives each point and curve the new Data as owner.
  auto data = std::make_unique<Data>(_data->resolution, &_edition);
  ZYLSketchRecordReader reader(iRecord);
  const double version = reader.Real();
  if (version != ZYLSketchRecordVersion && version != ZYLSketchRecordFirstVersion) reader.Damaged();
  const bool first = version == ZYLSketchRecordFirstVersion;
  for (size_t n = reader.Count(first ? 3 : 4); n > 0; --n) {
    const double h = reader.Real(), v = reader.Real();
    ZYLI2DPoint* point = data->CreatePoint(h, v);
    point->SetConstruction(static_cast<int>(reader.Integer(0, 1)));
    if (!first) point->SetSymbol(static_cast<int>(reader.Integer(-intLimit, intLimit)));
  }
  const auto point = [&] {
    return data->points[static_cast<size_t>(reader.Integer(1, static_cast<long long>(data->points.size()))) - 1].get();
  };
  for (size_t n = reader.Count(curveSize); n > 0; --n) {
    const long long kind = reader.Integer(ZYLSketchRecordLine, ZYLSketchRecordAxis);
    const int construction = static_cast<int>(reader.Integer(0, 1));
    ZYLI2DElement* made = nullptr;
    if (kind == ZYLSketchRecordLine || kind == ZYLSketchRecordAxis) {
      // Read in a statement of its own, since C++ does not fix the order in which arguments are
      // evaluated and two point() calls in one argument list could swap the ends.
      Point2D* a = point();
      made = kind == ZYLSketchRecordLine ? data->CreateLine(a, point()) : data->CreateAxis(a, point());
    } else if (kind == ZYLSketchRecordCircle) {
      Point2D* centre = point();
      made = data->CreateCircle(centre, reader.Real());
    } else {
      Point2D* first = point();
      Point2D* second = point();
      Point2D* third = point();
      made = kind == ZYLSketchRecordArc3 ? data->CreateArc(first, second, third)
                                         : data->CreateArcAbout(first, second, third);
    }
    made->SetConstruction(construction);
  }
  // The outside elements (one not saved is read back empty).
  for (size_t n = first ? 0 : reader.Count(1), r = 0; r < n; ++r) {
    Reference2D* reference = data->NewReference(r < iReferences.size() ? iReferences[r] : ZYLBaseUnknown_var());
    if (reference->element) data->referenceOf[reference->element.Get()] = reference;
  }
  const long long points = static_cast<long long>(data->points.size());
  for (size_t n = reader.Count(constraintSize); n > 0; --n) {
    ZYLSketchConstraint constraint;
    constraint.kind = static_cast<int>(reader.Integer(-intLimit, intLimit));
    for (size_t e = reader.Count(1); e > 0; --e) {
      // Signed numbers as SaveRecord gave them: with 3 points, 2 references and 2 curves, 5 is
      // references[1], 3 is points[2] and -2 is curves[1].
      const long long reference = reader.Integer(-static_cast<long long>(data->curves.size()),
                                                 points + static_cast<long long>(data->references.size()));
      if (reference == 0) reader.Damaged();
      constraint.elements.push_back(
          reference > points ? static_cast<ZYLI2DElement*>(data->references[reference - points - 1].get())
          : reference > 0    ? static_cast<ZYLI2DElement*>(data->points[reference - 1].get())
                             : data->curves[-reference - 1].get());
    }
    for (size_t v = reader.Count(1); v > 0; --v) constraint.values.push_back(static_cast<int>(reader.Integer(-intLimit, intLimit)));
    // Stored without Check, so a constraint on a reference whose element came back empty survives
    // the replay.
    data->constraints.push_back(std::move(constraint));
  }
  if (!reader.AtEnd()) reader.Damaged();
  _data = std::move(data);
}

void ZYLSketch::AdoptBody(ZYLBody* iBody) {
  // The insert comes last, so the first two refusals leave the set alone; for a body that a living
  // sketch owns it fails, and the body stays with that sketch. Points and curves must be loaded
  // before this call, or there is nothing to match the cells with.
  if (_body || !iBody || !OwnedBodies().insert(iBody).second) return;
  _body = iBody;
  // Its cells are found again from the geometry: a point's vertex lies at
  // the point, an element's edge passes through the element's middle.
  ZYLListPtrZYLCell vertices, edges;
  iBody->GetAllCells(vertices, 0);
  iBody->GetAllCells(edges, 1);
  const double tolerance = 10 * _factory->GetResolution();
  const auto at = [&](double h, double v) { return _plane->EvalPoint(ZYLSurParam(h, v)); };
  for (const auto& point : _data->points) {
    const ZYLMathPoint place = at(point->h, point->v);
    for (ZYLCell* cell : vertices)
      if (auto* vertex = dynamic_cast<ZYLVertex*>(cell);
          vertex && vertex->GetPoint() && vertex->GetPoint()->GetMathPoint().DistanceTo(place) <= tolerance) {
        point->vertex = cell;
        break;
      }
  }
  std::unordered_set<const ZYLCell*> taken;
  for (const auto& curve : _data->curves) {
    if (curve->construction || curve->kind == Kind::Axis) continue;
    // For an arc from 0 to pi the middle is at pi/2, the point (ch, cv + r). The middle is
    // compared, not the ends, because two arcs between the same ends, an upper and a lower half,
    // share both vertices.
    const double m = (curve->a0 + curve->a1) / 2;
    const ZYLMathPoint middle = curve->kind == Kind::Line
                                    ? at((curve->a->h + curve->b->h) / 2, (curve->a->v + curve->b->v) / 2)
                                    : at(curve->ch + curve->r * std::cos(m), curve->cv + curve->r * std::sin(m));
    for (ZYLCell* cell : edges) {
      auto* edge = dynamic_cast<ZYLEdge*>(cell);
      short orientation = 1;
      ZYLEdgeCurve* geometry = edge ? edge->GetCurve(&orientation) : nullptr;
      if (!geometry || taken.count(cell)) continue;
      ZYLCrvParam start, end;
      edge->GetVerticesParamsOnEdgeCurve(&start, &end);
      if (geometry->Eval(ZYLCrvParam((start.GetParam() + end.GetParam()) / 2)).DistanceTo(middle) > tolerance)
        continue;
      curve->edge = cell;
      // An edge goes to one curve at most, so two coincident curves cannot both claim it.
      taken.insert(cell);
      break;
    }
  }
}

std::vector<std::pair<std::string, ZYLCell*>> ZYLSketch::GetNamingReport() const {
  std::vector<std::pair<std::string, ZYLCell*>> report;
  if (!_body) return report;
  // Numbers are positions in the curve list, and construction curves use one up: a construction
  // line followed by a line gives Edge.2 alone. Removing a curve therefore shifts the names of
  // those after it.
  for (size_t c = 0; c < _data->curves.size(); ++c)
    if (ZYLCell* edge = _data->curves[c]->edge) report.emplace_back("Edge." + std::to_string(c + 1), edge);
  // A vertex by the first point at it, else by the element it ends.
  std::unordered_set<const ZYLCell*> named;
  for (size_t p = 0; p < _data->points.size(); ++p)
    if (ZYLCell* vertex = _data->points[p]->vertex; vertex && named.insert(vertex).second)
      report.emplace_back("Vertex." + std::to_string(p + 1), vertex);
  for (size_t c = 0; c < _data->curves.size(); ++c) {
    auto* edge = dynamic_cast<ZYLEdge*>(_data->curves[c]->edge);
    if (!edge) continue;
    // Vertices without a point, such as the start of a circle, take their name from an edge. A
    // circle built by Update has one vertex for both ends, so the set lets only .Start through.
    ZYLVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (int e = 0; e < 2; ++e)
      if (ends[e] && named.insert(ends[e]).second)
        report.emplace_back("Edge." + std::to_string(c + 1) + (e == 0 ? ".Start" : ".End"), ends[e]);
  }
  return report;
}

const std::vector<ZYLSketchConstraint>& ZYLSketch::GetConstraints() const { return _data->constraints; }

std::vector<ZYLI2DPoint*> ZYLSketch::GetPoints() const {
  std::vector<ZYLI2DPoint*> points;
  for (const auto& point : _data->points) points.push_back(point.get());
  return points;
}

std::vector<ZYLI2DCurve*> ZYLSketch::GetCurves() const {
  std::vector<ZYLI2DCurve*> curves;
  for (const auto& curve : _data->curves) curves.push_back(curve.get());
  return curves;
}

void ZYLSketch::MovePoint(ZYLI2DPoint* iPoint, double iH, double iV) {
  Point2D* point = _data->Mine(iPoint);
  if (!std::isfinite(iH) || !std::isfinite(iV)) ZYLTopOpBadInput(Name, "a point not finite");
  point->h = iH, point->v = iV;
}

void ZYLSketch::RemoveCurve(ZYLI2DCurve* iCurve) {
  auto& curves = _data->curves;
  const auto found = std::find_if(curves.begin(), curves.end(), [&](const auto& c) { return c.get() == iCurve; });
  if (found == curves.end()) ZYLTopOpBadInput(Name, "a curve of another sketch");
  // The axis pointer and the constraints are cleared while the curve still exists, because they
  // hold raw pointers that erase would leave dangling. The curve's own points are copied out
  // before the erase for the same reason.
  if (_data->axis == found->get()) _data->axis = nullptr;
  auto& constraints = _data->constraints;
  constraints.erase(std::remove_if(constraints.begin(), constraints.end(),
                                   [&](const ZYLSketchConstraint& c) {
                                     return std::find(c.elements.begin(), c.elements.end(),
                                                      static_cast<ZYLI2DElement*>(iCurve)) != c.elements.end();
                                   }),
                    constraints.end());
  // Its points go with it when no other curve uses them.
  Curve2D* curve = found->get();
  std::vector<const Point2D*> own{curve->a, curve->b, curve->centre, curve->through};
  curves.erase(found);
  auto& points = _data->points;
  for (const Point2D* point : own) {
    if (!point) continue;
    // With two lines sharing a corner, removing one takes away its free end and keeps the corner.
    // A constraint does not keep a point: those that name it are removed first, then the point.
    bool used = false;
    for (const auto& other : curves)
      for (const Point2D* p : {other->a, other->b, other->centre, other->through}) used = used || p == point;
    if (used) continue;
    const ZYLI2DElement* element = point;
    constraints.erase(std::remove_if(constraints.begin(), constraints.end(),
                                     [&](const ZYLSketchConstraint& c) {
                                       return std::find(c.elements.begin(), c.elements.end(), element) !=
                                              c.elements.end();
                                     }),
                      constraints.end());
    points.erase(std::remove_if(points.begin(), points.end(), [&](const auto& p) { return p.get() == point; }),
                 points.end());
  }
}

int ZYLSketch::MoveToAxisData(const ZYLMathPoint& iOrigin, const ZYLMathVector& iH, const ZYLMathVector& iV) {
  if (std::fabs(iH.Norm() - 1) > AxisTolerance || std::fabs(iV.Norm() - 1) > AxisTolerance ||
      std::fabs(iH * iV) > AxisTolerance)
    ZYLTopOpBadInput(Name, "axis directions not unit and orthogonal");
  const double resolution = _factory->GetResolution();
  // All three differences must be within the resolution to count as no move: with 0.001, an origin
  // shift of 0.0005 alone answers 0 and a shift of 0.002 answers 1.
  if ((iOrigin - _origin).Norm() <= resolution && (iH - _h).Norm() <= resolution && (iV - _v).Norm() <= resolution)
    return 0;
  ZYLPlane* plane = _factory->CreatePlane(iOrigin, iH, iV);
  // A support plane given to the constructor is left alone; after the first move the sketch has a
  // plane of its own.
  if (_ownPlane) _factory->Remove(static_cast<ZYLBaseUnknown*>(_plane));
  _plane = plane, _ownPlane = true;
  _origin = iOrigin, _h = iH, _v = iV;
  return 1;
}

int ZYLSketch::GetPointCount() const { return static_cast<int>(_data->points.size()); }

ZYLI2DCurve* ZYLSketch::GetAxis() const { return _data->axis; }

const std::vector<ZYLSketchConnection>& ZYLSketch::GetConnections() const { return _data->connections; }

namespace {

// Vertices of the body by point, ends closer than the resolution being one.
class VertexTable {
 public:
  VertexTable(ZYLGeoFactory* factory, ZYLCXBody* body, ZYLPlane* plane)
      : _factory(factory), _body(body), _plane(plane), _cell(factory->GetResolution()) {}
  // The vertex made at that point (null when none).
  ZYLCXVertex* Find(double h, double v) const {
    // The plane is cut into squares as wide as the resolution, and the neighbours are searched
    // too: with 0.001, h = 0.0014 falls in square 1 and 0.0016 in square 2, yet they are 0.0002
    // apart and must share a vertex.
    const long long ih = std::llround(h / _cell), iv = std::llround(v / _cell);
    for (long long dh = -1; dh <= 1; ++dh)
      for (long long dv = -1; dv <= 1; ++dv) {
        const auto it = _cells.find({ih + dh, iv + dv});
        if (it != _cells.end())
          for (const auto& [ph, pv, vertex] : it->second)
            if (std::hypot(ph - h, pv - v) <= _cell) return vertex;
      }
    return nullptr;
  }
  ZYLCXVertex* At(double h, double v) {
    if (ZYLCXVertex* found = Find(h, v)) return found;
    const long long ih = std::llround(h / _cell), iv = std::llround(v / _cell);
    ZYLCXVertex* vertex = _body->CreateVertexInContainer();
    vertex->SetPoint(_factory->CreateCartesianPoint(_plane->EvalPoint(ZYLSurParam(h, v))), 1);
    // The first place asked for stays the vertex's place; later ends within the resolution get the
    // vertex without moving it.
    _cells[{ih, iv}].push_back({h, v, vertex});
    return vertex;
  }

 private:
  struct Entry {
    double h, v;
    ZYLCXVertex* vertex;
  };
  ZYLGeoFactory* _factory;
  ZYLCXBody* _body;
  ZYLPlane* _plane;
  double _cell;
  std::map<std::pair<long long, long long>, std::vector<Entry>> _cells;
};

struct BuiltEdge {
  ZYLCXEdge* edge;
  ZYLCXVertex* start;
  ZYLCXVertex* end;
};

}  // namespace

ZYLBody* ZYLSketch::Update() {
  if (_body) {
    OwnedBodies().erase(_body);
    _factory->Remove(static_cast<ZYLBaseUnknown*>(_body));
    _body = nullptr;
  }
  // These pointers led into the removed body; a curve that gets no edge below must answer null,
  // not an old cell.
  for (const auto& curve : _data->curves) curve->edge = nullptr;
  for (const auto& point : _data->points) point->vertex = nullptr;
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(_factory);
    ZYLBody* bodyItf = _factory->CreateBody();
    auto* body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
    VertexTable vertices(_factory, body, _plane);
    std::vector<BuiltEdge> edges;
    std::unordered_set<const Point2D*> used;
    const auto at = [&](double h, double v) { return _plane->EvalPoint(ZYLSurParam(h, v)); };
    for (const auto& curve : _data->curves) {
      // Noted before construction curves are skipped, so an end or centre of a construction curve
      // does not become a lone vertex below.
      for (const Point2D* p : {curve->a, curve->b, curve->centre, curve->through})
        if (p) used.insert(p);
      // The axis is tested by kind as well, because SetConstruction(0) can clear its flag.
      if (curve->construction || curve->kind == Kind::Axis) continue;
      ZYLCurve* geometry = nullptr;
      double low = 0, high = 0;
      ZYLCXVertex* start = nullptr;
      ZYLCXVertex* end = nullptr;
      if (curve->kind == Kind::Line) {
        const ZYLMathPoint pa = at(curve->a->h, curve->a->v), pb = at(curve->b->h, curve->b->v);
        geometry = _factory->CreateLine(pa, pb);
        // The line's parameter is the length from its start: from (0, 0) to (3, 4) the edge covers
        // 0 to 5.
        high = (pb - pa).Norm();
        start = vertices.At(curve->a->h, curve->a->v);
        end = vertices.At(curve->b->h, curve->b->v);
      } else {
        // The circle's axes are the sketch's H and V, so the angles that Arc measured with atan2
        // serve directly as curve parameters.
        geometry = _factory->CreateCircle(at(curve->ch, curve->cv), _h, _v, curve->r,
                                          ZYLCrvLimits(curve->a0, curve->a1));
        low = curve->a0, high = curve->a1;
        start = vertices.At(curve->ch + curve->r * std::cos(low), curve->cv + curve->r * std::sin(low));
        end = curve->kind == Kind::Circle
                  ? start
                  : vertices.At(curve->ch + curve->r * std::cos(high), curve->cv + curve->r * std::sin(high));
      }
      ZYLSimCurve* edgeCurve = _factory->CreateSimCurve(geometry);
      ZYLCXEdge* edge = body->CreateEdgeInContainer();
      edge->SetStartVertex(start);
      edge->SetEndVertex(end);
      edge->SetCurve(edgeCurve, 1);
      edge->SetVerticesPointsOnEdgeCurve(_factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(low)),
                                         _factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(high)));
      edges.push_back({edge, start, end});
      curve->edge = edge->GetCellInterface();
    }
    // Chains: from the ends and junctions first, then the closed rings.
    std::unordered_map<ZYLCXVertex*, std::vector<size_t>> incident;
    // A vertex with two entries lies inside a chain or ring. A circle enters its single vertex
    // twice, so alone it counts as a closed ring.
    for (size_t i = 0; i < edges.size(); ++i) {
      incident[edges[i].start].push_back(i);
      incident[edges[i].end].push_back(i);
    }
    std::vector<char> done(edges.size(), 0);
    // Makes one wire from the edge first, leaving the vertex from, and goes on while exactly two
    // edge ends meet. It stops at a free end, at a junction or on an edge already used, which
    // closes a ring. An edge run from its end to its start goes in with side -1.
    const auto walk = [&](ZYLCXVertex* from, size_t first) {
      ZYLCXWire* wire = body->CreateWireInContainer();
      ZYLCXVertex* at = from;
      size_t current = first;
      for (;;) {
        done[current] = 1;
        const BuiltEdge& e = edges[current];
        const short side = e.start == at ? 1 : -1;
        wire->InsertEdgeImpl(e.edge, 0, side, 1);
        at = side == 1 ? e.end : e.start;
        const std::vector<size_t>& next = incident[at];
        if (next.size() != 2) break;
        // For a circle alone both entries are the same index, so other is current, already done,
        // and the wire keeps its one edge.
        const size_t other = next[0] == current ? next[1] : next[0];
        if (done[other]) break;
        current = other;
      }
      body->AddDomainImpl(wire);
    };
    // Open chains must start at an end or junction: starting in the middle would split one chain
    // into two wires. Three lines meeting at a point give three wires. After this loop only closed
    // rings are left, such as a square, whose vertices all have two edges.
    for (size_t i = 0; i < edges.size(); ++i)
      for (ZYLCXVertex* end : {edges[i].start, edges[i].end})
        if (!done[i] && incident[end].size() != 2) walk(end, i);
    for (size_t i = 0; i < edges.size(); ++i)
      if (!done[i]) walk(edges[i].start, i);
    // Points alone.
    for (const auto& point : _data->points) {
      if (point->construction || used.count(point.get())) continue;
      ZYLCXVertexInVolume* holder = body->CreateVertexInVolumeInContainer();
      holder->AddCellImpl(vertices.At(point->h, point->v), 1);
      body->AddDomainImpl(holder);
    }
    // Find, not At, so a centre lying off the geometry gets null instead of a new vertex, while a
    // centre that falls on an edge's end shares that vertex.
    for (const auto& point : _data->points)
      if (ZYLCXVertex* vertex = vertices.Find(point->h, point->v)) point->vertex = vertex->GetCellInterface();
    scope.Keep(bodyItf);
    _body = bodyItf;
    OwnedBodies().insert(_body);
  });
  // _body is set only at the end of the build. When it is still null, the cells noted on the way
  // belong to a body that was not kept.
  if (!_body) {
    for (const auto& curve : _data->curves) curve->edge = nullptr;
    for (const auto& point : _data->points) point->vertex = nullptr;
  }
  return _body;
}

ZYLCell* ZYLSketch::GetEdgeOf(const ZYLI2DCurve* iCurve) const {
  if (!_body) return nullptr;
  // Compared by address only, so a curve of another sketch answers null, as do the axis and a
  // curve that was construction at the last Update.
  for (const auto& curve : _data->curves)
    if (curve.get() == iCurve) return curve->edge;
  return nullptr;
}
