#include "ZYLTopExtrude.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_set>
#include <utility>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLTopProfile.h"
#include "ZYLPositionPtFaceOperator.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopOpErrors.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLTopRayCrossing.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopologicalOperator.h"

namespace {

enum ExtrudeBooleanType : int { ExtrudeUnion = 1, ExtrudeIntersection = 2, ExtrudeRemoval = 3 };
enum ExtrudeLimitCode : int { AsDrawn = 0, UpToPlane = 1, UpToNext = 2, UpToLast = 3, ThroughFirst = 4 };

// The faces of the cell's domains, depth first, each once (seen holds
// those already listed).
void CollectFaces(ZYLCXDomain* domain, std::vector<ZYLCXFace*>& faces, std::unordered_set<ZYLCXFace*>& seen) {
  for (int32_t k = 1; k <= domain->GetNbCellUses(); ++k) {
    ZYLCXCell* cell = domain->GetCell(k);
    if (auto* face = dynamic_cast<ZYLCXFace*>(cell)) {
      if (seen.insert(face).second) faces.push_back(face);
      continue;
    }
    if (!cell) continue;
    const ZYLCXLocatedDomains& inner = cell->GetDomainsOrNone();
    for (int32_t d = 0; d < inner.Size(); ++d) CollectFaces(inner[d], faces, seen);
  }
}

// The faces of the body's domains, depth first, each once.
std::vector<ZYLCXFace*> BodyFaces(ZYLCXBody* body) {
  std::vector<ZYLCXFace*> faces;
  std::unordered_set<ZYLCXFace*> seen;
  for (int32_t i = 1; i <= body->GetNbDomains(); ++i) CollectFaces(body->GetDomainImpl(i), faces, seen);
  return faces;
}

// Whether the ray from a point along a direction, up to reach, can meet
// the box grown by tol on every side (the slabs' test).
bool RayMeetsBox(const ZYLMathPoint& from, const ZYLMathVector& along, double reach, const ZYLMathBox& box,
                 double tol) {
  if (box.IsEmpty()) return false;
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  const double start[3] = {from.GetX(), from.GetY(), from.GetZ()};
  const double step[3] = {along.GetX(), along.GetY(), along.GetZ()};
  const double lows[3] = {low.GetX() - tol, low.GetY() - tol, low.GetZ() - tol};
  const double highs[3] = {high.GetX() + tol, high.GetY() + tol, high.GetZ() + tol};
  double enter = 0, leave = reach;
  for (int i = 0; i < 3; ++i) {
    if (step[i] == 0) {
      if (start[i] < lows[i] || start[i] > highs[i]) return false;
      continue;
    }
    double t0 = (lows[i] - start[i]) / step[i], t1 = (highs[i] - start[i]) / step[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// How far a ray from a point reaches to leave the box (and a margin).
double Reach(const ZYLMathPoint& from, const ZYLMathBox& box) {
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  double reach = 0;
  for (int i = 0; i < 8; ++i)
    reach = std::max(reach, (ZYLMathPoint(i & 1 ? high.GetX() : low.GetX(), i & 2 ? high.GetY() : low.GetY(),
                                          i & 4 ? high.GetZ() : low.GetZ()) - from).Norm());
  return reach * 2 + 1;
}

// Whether the parameters lie inside the face or on its boundary.
bool IsOnFace(ZYLGeoFactory* factory, ZYLCXFace* face, ZYLSurParam uv) {
  std::unique_ptr<ZYLPositionPtFaceOperator> position(
      ZYLCreatePositionPtFaceOperator(factory, uv, dynamic_cast<ZYLFace*>(face->GetCellInterface())));
  position->Run();
  const short where = position->GetOneResult();
  return where == ZYLTopPositionInside || where == ZYLTopPositionOnBoundary;
}

}  // namespace

ZYLTopExtrude::ZYLTopExtrude(ZYLGeoFactory* iFactory, ZYLBody* iProfile, ZYLKRNJournalList* iJournal, const char* iName)
    : ZYLTopOperator(iFactory, iJournal), _name(iName), _profile(iProfile) {
  if (!iFactory) ZYLTopOpBadInput(iName, "no factory");
  if (!iProfile) ZYLTopOpBadInput(iName, "no profile body");
}

ZYLTopExtrude::~ZYLTopExtrude() = default;

void ZYLTopExtrude::SetOldShapeRequested(int iFlag) {
  Record("SetOldShapeRequested");
  _oldShape = iFlag;
}

void ZYLTopExtrude::SetLimitingBody(ZYLBody* iBody) {
  Record("SetLimitingBody");
  _limitingBody = iBody;
}

void ZYLTopExtrude::SetWireProfile() {
  Record("SetWireProfile");
  _wireProfile = 1;
}

void ZYLTopExtrude::SetMatterSide(int iSide) {
  Record("SetMatterSide");
  _matterSide = iSide;
}

void ZYLTopExtrude::SetBothMode(int iMode) {
  Record("SetBothMode");
  _bothMode = iMode;
}

void ZYLTopExtrude::SetBooleanType(int iType) {
  Record("SetBooleanType");
  if (iType < ExtrudeUnion || iType > ExtrudeRemoval) ZYLTopOpBadInput(_name, "a boolean type other than 1, 2, 3");
  _booleanType = iType;
}

void ZYLTopExtrude::StoreLimit(int iIndex, const Limit& iLimit) {
  Record("SetLimit");
  if (iIndex != 0 && iIndex != 1) ZYLTopOpBadInput(_name, "a limit index other than 0, 1");
  if (iLimit.code < AsDrawn || iLimit.code > ThroughFirst) ZYLTopOpBadInput(_name, "a limit code outside 0 to 4");
  _limits[iIndex] = iLimit;
  _limits[iIndex].set = true;
}

ZYLKRNJournalList* ZYLTopExtrude::GetBooleanJournal() { return _booleanJournal.release(); }

double ZYLTopExtrude::LimitDistance(const Limit& iLimit, const ZYLMathPoint& iFrom, const ZYLMathVector& iAlong,
                                    double iDrawn, ZYLSurface** oMet) const {
  const double resolution = GetFactory()->GetResolution();
  if (oMet) *oMet = nullptr;
  if (iLimit.code == AsDrawn) return iDrawn;
  // The ray's length across a unit offset of a surface whose normal is
  // that (1 / |cos|; 1 for a normal along nothing).
  const auto across = [&](const ZYLMathVector& iNormal) {
    const double cosine = iAlong * iNormal;
    return std::fabs(cosine) < resolution * iNormal.Norm() ? 1.0 : iNormal.Norm() / std::fabs(cosine);
  };
  if (iLimit.code == UpToPlane) {
    ZYLGeometry* geometry = iLimit.geometry;
    if (!geometry && iLimit.cells.Size() > 0) geometry = iLimit.cells[1];
    ZYLSurface* surface = dynamic_cast<ZYLSurface*>(geometry);
    if (auto* cell = dynamic_cast<ZYLCell*>(geometry))
      if (auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl())) surface = face->GetSurface(nullptr);
    auto* plane = dynamic_cast<ZYLPlane*>(surface);
    if (!surface) ZYLTopOpBadInput(_name, "an up-to limit without surface");
    if (oMet) *oMet = surface;
    if (!plane) {
      // Another surface, extended: the first place beyond the profile
      // where the ray crosses it, moved by the offset along its normal.
      ZYLMathBox box;
      surface->GetBoxOnLimits(surface->GetLimits(), box);
      const std::vector<double> crossings = ZYLTopRayCrossings(GetFactory(), surface, iFrom, iAlong, Reach(iFrom, box));
      const auto beyond = std::find_if(crossings.begin(), crossings.end(), [&](double t) { return t > resolution; });
      if (beyond == crossings.end()) ZYLTopOpBadInput(_name, "a limiting surface the extrusion does not meet");
      if (iLimit.offset == 0) return *beyond;
      std::unique_ptr<ZYLDistanceMinPtSur> nearest(new ZYLDistanceMinPtSur(GetFactory(), iFrom + iAlong * *beyond, surface));
      ZYLSurParam uv;
      nearest->GetParam(uv);
      ZYLMathVector du, dv;
      surface->EvalFirstDeriv(uv, du, dv);
      return *beyond + iLimit.offset * across(du ^ dv);
    }
    const ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    const double cosine = iAlong * normal;
    if (std::fabs(cosine) < resolution * normal.Norm()) ZYLTopOpBadInput(_name, "a limiting plane along the extrusion");
    // The offset moves the plane along its normal, beyond it in the
    // extrusion's sense: along the ray, offset / |cos|.
    return ((plane->EvalPointAt(0, 0) - iFrom) * normal) / cosine + iLimit.offset * across(normal);
  }
  // The faces of the limiting body the ray from the profile meets beyond it.
  ZYLBody* limiting = iLimit.body ? iLimit.body : _limitingBody;
  auto* body = limiting ? dynamic_cast<ZYLCXBody*>(limiting->GetImpl()) : nullptr;
  if (!body) ZYLTopOpBadInput(_name, "an up-to limit without limiting body");
  const std::vector<ZYLCXFace*> faces = BodyFaces(body);
  // Each distance along the ray with the ray's length across its face's
  // unit offset.
  struct Hit {
    double first, second;  // the distance, the ray's length across a unit offset
    ZYLSurface* surface;
  };
  std::vector<Hit> hits;
  const double reach = Reach(iFrom, ZYLTopProfile::EdgeBox(limiting));
  for (ZYLCXFace* face : faces) {
    // A face whose box the ray misses is not met: only the faces near the
    // ray are searched (a body of many faces asks each for its box only).
    ZYLMathBox faceBox;
    face->GetBoundingBox(faceBox);
    if (!RayMeetsBox(iFrom, iAlong, reach, faceBox, resolution)) continue;
    ZYLSurface* surface = face->GetSurface(nullptr);
    auto* plane = dynamic_cast<ZYLPlane*>(surface);
    if (!plane) {
      // A curved face: where the ray crosses its surface inside the face.
      for (double t : ZYLTopRayCrossings(GetFactory(), surface, iFrom, iAlong, reach)) {
        if (t <= resolution) continue;
        std::unique_ptr<ZYLDistanceMinPtSur> nearest(new ZYLDistanceMinPtSur(GetFactory(), iFrom + iAlong * t, surface));
        ZYLSurParam uv;
        nearest->GetParam(uv);
        // A crossing of the surface's extension beyond the face's limits
        // comes back to their edge: it is no crossing of the face.
        if ((surface->EvalPoint(uv) - (iFrom + iAlong * t)).Norm() > resolution) continue;
        if (!IsOnFace(GetFactory(), face, uv)) continue;
        ZYLMathVector du, dv;
        surface->EvalFirstDeriv(uv, du, dv);
        hits.push_back({t, across(du ^ dv), surface});
      }
      continue;
    }
    const ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    const double cosine = iAlong * normal;
    if (std::fabs(cosine) < resolution * normal.Norm()) continue;
    const double t = ((plane->EvalPointAt(0, 0) - iFrom) * normal) / cosine;
    if (t <= resolution) continue;
    if (IsOnFace(GetFactory(), face, plane->Project(iFrom + iAlong * t))) hits.push_back({t, across(normal), plane});
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.first < b.first; });
  // Faces met at one place (a shared edge) count once.
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [&](const auto& a, const auto& b) { return b.first - a.first <= resolution; }),
             hits.end());
  const bool inside = hits.size() % 2 == 1;
  const Hit* met = nullptr;
  if (iLimit.code == UpToNext && !hits.empty()) met = &hits.front();
  if (iLimit.code == UpToLast && !hits.empty()) met = &hits.back();
  if (iLimit.code == ThroughFirst) {
    const size_t exit = inside ? 0 : 1;
    if (hits.size() > exit) met = &hits[exit];
  }
  if (!met) {
    if (_booleanType == ExtrudeRemoval) return iDrawn;
    ZYLTopOpBadInput(_name, "an up-to limit meeting no face of the limiting body");
  }
  // The offset moves the face met along its normal, beyond it.
  if (oMet) *oMet = met->surface;
  return met->first + iLimit.offset * met->second;
}

void ZYLTopExtrude::GetExtentAlongAxis(double& oMin, double& oMax) const {
  oMin = oMax = 0;
  auto* body = GetResult() ? dynamic_cast<ZYLCXBody*>(GetResult()->GetImpl()) : nullptr;
  if (!body) ZYLTopOpRaiseIn(ZYLTopOpInError::NotRun, _name, "", __FILE__, __LINE__);
  const std::vector<ZYLCXFace*> faces = BodyFaces(body);
  ZYLMathVector axis = AxisDirection();
  axis = axis / axis.Norm();
  const ZYLMathPoint origin = AxisOrigin();
  bool first = true;
  for (ZYLCXFace* face : faces) {
    const ZYLCXLocatedDomains& loops = face->GetDomainsOrNone();
    for (int32_t d = 0; d < loops.Size(); ++d)
      for (int32_t k = 1; k <= loops[d]->GetNbCellUses(); ++k) {
        auto* edge = dynamic_cast<ZYLCXEdge*>(loops[d]->GetCell(k));
        if (!edge) continue;
        for (ZYLCXVertex* vertex : {edge->GetStartVertex(), edge->GetEndVertex()}) {
          ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr;
          if (!point) continue;
          const double at = (point->GetMathPoint() - origin) * axis;
          oMin = first ? at : std::min(oMin, at);
          oMax = first ? at : std::max(oMax, at);
          first = false;
        }
      }
  }
}

int ZYLTopExtrude::Run() {
  SetResult(nullptr);
  _booleanResult = nullptr;
  _booleanJournal.reset();
  _besideWire.clear();
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLKRNJournalList report;
    ZYLBody* tool = nullptr;
    {
      ZYLTopResultScope scope(factory);
      ZYLTopBrepBuilder builder(factory);
      _made.clear();
      Describe(builder);
      tool = builder.Build();
      ReportCells(builder, &report);
      tool = Bound(tool, report);
      scope.Keep(tool);
    }
    // An open wire's tool added to the body: its pieces outside the body
    // that do not touch the wire go, from the combination and the tool.
    if (_limitingBody && _bothMode) {
      try {
        // An open wire's tool added to the body: its pieces outside the
        // body that do not touch the wire are not added.
        if (CombineOwn(tool)) {
        } else if (_booleanType == ExtrudeUnion && !_besideWire.empty()) {
          CombineBesideWire(tool);
        } else {
          Combine(tool);
        }
      } catch (...) {
        factory->Remove(dynamic_cast<ZYLKRNObject*>(tool->GetImpl()));
        throw;
      }
    }
    // Added outside both mode, an open wire's tool is its pieces beside
    // the wire and inside the body, as both mode would add them; the
    // journal follows the tool's cells into them.
    if (_limitingBody && !_bothMode && _booleanType == ExtrudeUnion && !_besideWire.empty()) {
      ZYLBody* whole = tool;
      try {
        ZYLKRNJournalList cut;
        tool = CutBesideWire(whole, true, &cut);
        cut.Duplicate(&report);
      } catch (...) {
        factory->Remove(dynamic_cast<ZYLKRNObject*>(whole->GetImpl()));
        throw;
      }
      factory->Remove(dynamic_cast<ZYLKRNObject*>(whole->GetImpl()));
    }
    if (ZYLKRNJournalList* journal = GetJournal()) report.Duplicate(journal);
    SetResult(tool);
  });
  return 0;
}

void ZYLTopExtrude::ReportCells(const ZYLTopBrepBuilder& iBuilder, ZYLKRNJournalList* iJournal) const {
  for (const Origin& made : _made) {
    ZYLListPtrZYLGeometry from;
    if (made.from) from.Append(made.from);
    ZYLCell* cell = made.kind == Made::Face   ? iBuilder.GetFace(made.index)
                    : made.kind == Made::Edge ? iBuilder.GetEdge(made.index)
                                              : iBuilder.GetVertex(made.index);
    iJournal->ReportCreation(from, cell, made.number ? new ZYLKRNJournalInfo(made.number) : nullptr);
  }
}

void ZYLTopExtrude::SetCombination(ZYLBody* iResult, std::unique_ptr<ZYLKRNJournalList> iJournal) {
  _booleanResult = iResult;
  _booleanJournal = std::move(iJournal);
}

void ZYLTopExtrude::Carry(ZYLKRNJournalList& ioReport, const ZYLKRNJournalList& iStep, ZYLBody* iNew,
                          const ZYLListPtrZYLGeometry& iFrom, int iNumber) {
  std::set<ZYLGeometry*> cells, reached;
  for (int dimension = 0; dimension <= 2; ++dimension) {
    ZYLListPtrZYLCell list;
    iNew->GetAllCells(list, dimension);
    for (int i = 1; i <= list.Size(); ++i) cells.insert(list[i]);
  }
  ZYLKRNJournalList carried;
  for (int e = 0; e < ioReport.GetNumberOfEntries(); ++e) {
    ZYLKRNJournalItem* item = ioReport.GetEntry(e)->CastToReportItem();
    if (!item || item->GetType() != ZYLKRNJournalItem::Creation || item->GetNewObjects().Size() != 1) continue;
    ZYLListPtrZYLGeometry lasts;
    iStep.FindLasts(item->GetNewObjects()[1], lasts);
    for (int i = 1; i <= lasts.Size(); ++i) {
      if (!cells.count(lasts[i])) continue;
      carried.ReportCreation(item->GetOldObjects(), lasts[i], item->GetInfo() ? item->GetInfo()->Duplicate() : nullptr);
      reached.insert(lasts[i]);
    }
  }
  for (int dimension = 2; dimension >= 0; --dimension) {
    ZYLListPtrZYLCell list;
    iNew->GetAllCells(list, dimension);
    for (int i = 1; i <= list.Size(); ++i)
      if (reached.insert(list[i]).second) {
        if (dimension == 2)
          carried.ReportCreation(iFrom, list[i], iNumber ? new ZYLKRNJournalInfo(iNumber) : nullptr);
        else
          carried.ReportCreation({}, list[i]);
      }
  }
  ioReport.ClearFrom(ioReport.Next());
  carried.Duplicate(&ioReport);
}

void ZYLTopExtrude::Combine(ZYLBody* iTool) {
  ZYLGeoFactory* factory = GetFactory();
  auto journal = std::make_unique<ZYLKRNJournalList>();
  ZYLTopResultScope scope(factory);
  ZYLBody* result = nullptr;
  {
    ZYLTopologicalOperator op(factory, journal.get(), nullptr);
    switch (_booleanType) {
      case ExtrudeUnion:
        result = op.Union(_limitingBody, iTool);
        break;
      case ExtrudeIntersection:
        result = op.Inter(_limitingBody, iTool);
        break;
      default:
        result = op.Diff(_limitingBody, iTool);
        break;
    }
  }
  if (!result) ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, _name, "the combination with the body gave nothing",
                                __FILE__, __LINE__);
  scope.Keep(result);
  _booleanResult = result;
  _booleanJournal = std::move(journal);
}

ZYLBody* ZYLTopExtrude::CutBesideWire(ZYLBody* iTool, bool iToolOnly, ZYLKRNJournalList* iJournal) {
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopResultScope scope(factory);
  ZYLBody* result = nullptr;
  {
    // The booleans' own settings: volumes only, edges along one line merged.
    const ZYLSubdOnly3DScope only3D;
    const ZYLSimplifyCurvesScope curves;
    ZYLTopologicalOperator op(factory, iJournal, nullptr);
    ZYLListPtrZYLCell onlyBody, onlyTool, common;
    result = op.CutBodies(_limitingBody, iTool, onlyBody, onlyTool, common);
    if (!result)
      ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, _name, "the combination with the body gave nothing", __FILE__,
                       __LINE__);
    // Every volume is selected: the union, less the tool's pieces outside
    // the body that hold no point beside the wire (and, for the tool
    // alone, less the body's own pieces).
    for (int i = 1; i <= onlyTool.Size(); ++i) {
      auto* volume = dynamic_cast<ZYLVolume*>(onlyTool[i]);
      const bool touches = volume && std::any_of(_besideWire.begin(), _besideWire.end(), [&](ZYLMathPoint point) {
                             return op.CalculatePosition(volume, point) == -1;
                           });
      if (!touches) op.ToggleSelection(onlyTool[i]);
    }
    if (iToolOnly)
      for (int i = 1; i <= onlyBody.Size(); ++i) op.ToggleSelection(onlyBody[i]);
    // The trim also clears what the cut left on the operands.
    op.BuildTrimmedBody(result);
  }
  if (result->GetNbDomains() == 0)
    ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, _name, "the combination with the body gave nothing", __FILE__,
                     __LINE__);
  // The pieces left aside leave the factory.
  scope.DropUnreached(result);
  scope.Keep(result);
  return result;
}

void ZYLTopExtrude::CombineBesideWire(ZYLBody* iTool) {
  auto journal = std::make_unique<ZYLKRNJournalList>();
  _booleanResult = CutBesideWire(iTool, false, journal.get());
  _booleanJournal = std::move(journal);
}
