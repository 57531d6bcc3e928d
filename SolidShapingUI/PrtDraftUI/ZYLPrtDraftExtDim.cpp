/*
 * Computes the temporary angle dimension shown for a draft. Register declares the angle parameter
 * to a dimension provider, and GetQuickTempDimension answers with the constraint, the geometry or
 * both. The geometry starts from Pivot, which finds a point for the drafted face, the face's outer
 * normal there and the face's middle; the arms are then built from the pulling direction and that
 * normal. Curves made in the geometry factory on the way are removed again by two guard objects
 * when Pivot leaves the blocks using them.
 */
#include "ZYLPrtDraftExtDim.h"

#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLCurve.h"
#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIDraft.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReflectCurve.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"
#include "ZYLTopTools.h"

ZYLImplementClass(ZYLPrtDraftExtDim, ZYLBaseUnknown, ZYLDataExtension, "Draft", "SolidShapingUI");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtDraftExtDim);

namespace {

// Distance from the pivot to points 1 and 2; the directions are normalised, so it does not affect
// the angle.
constexpr double kArmLength = 2.0;
constexpr double kReflectOffset = 10.0;
constexpr double kDefaultAngle = 5.0;
constexpr double kDegree = M_PI / 180.0;

template <class T>
T* FirstValue(const ZYLISpecObject_var& iElement, const char* iKind) {
  if (!iElement) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iElement->GetImplementationValue(iKind));
  // Values count from 1, and those of another type are passed over. The list and its handles go at
  // return, so the pointer returned is borrowed and needs the object to be kept alive elsewhere.
  for (int i = 1; values && i <= values->Size(); ++i)
    if (T* value = dynamic_cast<T*>((*values)[i].Get())) return value;
  return nullptr;
}

// The face's outer normal at a point of its surface's parameters.
ZYLMathVector OuterNormal(ZYLBody* iBody, ZYLFace* iFace, const ZYLSurParam& iParam) {
  ZYLSurface* surface = iFace->GetSurface(nullptr);
  ZYLMathVector normal = surface->EvalNormal(iParam);
  short orientation = 1;
  // The call is made for the orientation it writes: -1 would turn (0, 0, 1) into (0, 0, -1), and 0
  // is read as 1. Without a body the surface's own normal is kept.
  if (iBody) ZYLTopTools::GetShell(iBody, iFace, &orientation);
  normal = normal * static_cast<double>(orientation == 0 ? 1 : orientation);
  if (normal.Norm() > 0.0) normal.Normalize();
  return normal;
}

// Removes from the factory, on every exit, the curves a section of two
// surfaces made there: the edge curves first, then the p-curves they merged.
class SectionResults {
 public:
  SectionResults(ZYLGeoFactory* iFactory, ZYLIntersectionSurSur& iSection) : _factory(iFactory), _section(iSection) {}
  SectionResults(const SectionResults&) = delete;
  SectionResults& operator=(const SectionResults&) = delete;
  // After a Run that answered: what it made is then known.
  void Ran() { _ran = true; }
  ~SectionResults() {
    // An exception leaving a destructor during unwinding would end the program, so errors are
    // traced and released here.
    try {
      Remove();
    } catch (ZYLErrorException& e) {
      ZYLPrtUITraceError("ZYLPrtDraftExtDim::SectionResults");
      e.Take()->Release();
    }
  }

 private:
  void Remove() {
    if (!_factory || !_ran) return;
    std::vector<ZYLKRNObject*> edges, pcurves;
    std::unordered_set<ZYLKRNObject*> seen;
    auto keep = [&seen](std::vector<ZYLKRNObject*>& ioList, ZYLKRNObject* iObject) {
      // The set spans both lists and both loops, so an object reported twice is removed once.
      if (iObject && seen.insert(iObject).second) ioList.push_back(iObject);
    };
    for (_section.BeginningCurve(); _section.NextCurve();) {
      keep(edges, AsKRN(_section.GetEdgeCurve()));
      keep(pcurves, AsKRN(_section.GetPCurve(1)));
      keep(pcurves, AsKRN(_section.GetPCurve(2)));
    }
    for (_section.BeginningConfusion(); _section.NextConfusion();) {
      std::vector<ZYLEdgeCurve*> curves;
      std::vector<int> orientations;
      std::vector<ZYLPCurve*> onFirst, onSecond;
      int first = 0, second = 0;
      _section.GetSurfaceBoundaries(curves, orientations, first, second, onFirst, onSecond);
      for (ZYLEdgeCurve* curve : curves) keep(edges, AsKRN(curve));
      for (ZYLPCurve* curve : onFirst) keep(pcurves, AsKRN(curve));
      for (ZYLPCurve* curve : onSecond) keep(pcurves, AsKRN(curve));
    }
    for (ZYLKRNObject* edge : edges) _factory->Remove(edge, ZYLIKRNContainer::ZYLKeepDependancies);
    for (ZYLKRNObject* pcurve : pcurves) _factory->Remove(pcurve, ZYLIKRNContainer::ZYLKeepDependancies);
  }
  template <class T>
  static ZYLKRNObject* AsKRN(T* iObject) {
    return iObject ? static_cast<ZYLKRNObject*>(iObject) : nullptr;
  }

  ZYLGeoFactory* _factory;
  ZYLIntersectionSurSur& _section;
  bool _ran = false;
};

// Removes from the factory, on every exit, the reflect curves made there.
struct CurvesMade {
  explicit CurvesMade(ZYLGeoFactory* iFactory) : factory(iFactory) {}
  CurvesMade(const CurvesMade&) = delete;
  CurvesMade& operator=(const CurvesMade&) = delete;
  ~CurvesMade() {
    try {
      for (ZYLCurve* curve : curves) factory->Remove(static_cast<ZYLKRNObject*>(curve));
    } catch (ZYLErrorException& e) {
      ZYLPrtUITraceError("ZYLPrtDraftExtDim::CurvesMade");
      e.Take()->Release();
    }
  }
  ZYLGeoFactory* factory;
  std::vector<ZYLCurve*> curves;
};

ZYLMathPoint VertexPoint(ZYLVertex* iVertex) {
  ZYLPoint* point = iVertex ? iVertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : ZYLMathPoint();
}

// The point of an edge's curve halfway between its vertices' parameters
// (a closed edge's opposite its seam); the middle of its vertices when the
// edge has no curve.
ZYLMathPoint EdgeMiddle(ZYLEdge* iEdge) {
  if (ZYLEdgeCurve* curve = iEdge->GetCurve(nullptr)) {
    ZYLCrvParam start, end, middle;
    iEdge->GetVerticesParamsOnEdgeCurve(&start, &end);
    middle.SetParam(0.5, start, end);
    return curve->Eval(middle);
  }
  ZYLVertex* start = nullptr;
  ZYLVertex* end = nullptr;
  iEdge->GetVertices(&start, &end);
  const ZYLMathPoint a = VertexPoint(start), b = VertexPoint(end);
  return ZYLMathPoint(0.5 * (a.GetX() + b.GetX()), 0.5 * (a.GetY() + b.GetY()), 0.5 * (a.GetZ() + b.GetZ()));
}

}  // namespace

ZYLPrtDraftExtDim::ZYLPrtDraftExtDim() = default;
ZYLPrtDraftExtDim::~ZYLPrtDraftExtDim() = default;

ZYLSpecObject* ZYLPrtDraftExtDim::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

void ZYLPrtDraftExtDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

void ZYLPrtDraftExtDim::Register(ZYLIDimProvider* iProvider) {
  ZYLPrtUITraceEntry("ZYLPrtDraftExtDim::Register");
  if (ZYLGetEnvValue("DraftDim", nullptr) == 0) return;
  ZYLIDraft_var draft(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!iProvider || !draft) return;
  const std::string name = ZYLPrtFHandler(Feature())->GetName().ConvertToChar();
  const int handle = iProvider->Open(name);
  try {
    ZYLCkeParm* angle = draft->GetAngleParm();
    ZYLISpecObject_var neutral = draft->GetNeutral();
    // Without an angle or a face to draft, the parameter is neither created nor removed. With
    // both, the neutral element decides: present, the dimension is created; absent, an earlier one
    // is taken away.
    const bool faces = angle && draft->GetFacesToDraft().Size() > 0;
    if (faces) {
      if (neutral)
        iProvider->CreateParameter(handle, angle, ZYLDimAngle);
      else
        iProvider->RemoveParameter(name, angle->GetName());
    }
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtDraftExtDim::Register");
    iProvider->Close(handle);
    throw;
  }
  iProvider->Close(handle);
}

void ZYLPrtDraftExtDim::GetElements(const ZYLICkeParm_var&, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                                    ZYLBaseUnknown_var& oThird) {
  ZYLPrtUITraceEntry("ZYLPrtDraftExtDim::GetElements");
  // No elements are offered; the dimension is placed by the points and directions from
  // GetQuickTempDimension.
  oFirst = oSecond = oThird = ZYLBaseUnknown_var();
}

// Finds where the dimension sits. Mode 0 takes the middle of an edge shared with the neutral face,
// or else a point on the section of the two surfaces; modes 1 and 2 take a point on a reflect
// curve, which depends on iAngle in degrees. Returns 0 when a face, surface or point it needs
// cannot be had; outputs may be partly written by then, so they count only on 1.
int ZYLPrtDraftExtDim::Pivot(double iAngle, ZYLMathPoint& oPoint, ZYLMathVector& oNormal, ZYLMathPoint& oMiddle,
                             int& oMode) {
  ZYLIDraft_var draft(static_cast<ZYLBaseUnknown*>(Feature()));
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!draft) return 0;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLBody* body = nullptr;
  if (inOut) inOut->GetBodyIN(body);
  oMode = draft->GetMode();
  const ZYLMathVector pull = draft->GetPullingDirection();
  ZYLFace* face = nullptr;
  ZYLSurParam at;
  if (oMode == 0) {
    ZYLListPtrZYLFace faces = draft->GetFacesToDraft();
    if (faces.Size() == 0) return 0;
    // Lists count from 1, so this is the last face to draft, whereas modes 1 and 2 start from the
    // first support.
    face = faces[faces.Size()];
    ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
    if (!surface) return 0;
    // The neutral face and surface, a later reading replacing an earlier.
    ZYLISpecObject_var neutral = draft->GetNeutral();
    ZYLFace* neutralFace = FirstValue<ZYLFace>(neutral, "ZYLFace");
    ZYLSurface* neutralSurface = neutralFace ? neutralFace->GetSurface(nullptr) : nullptr;
    if (!neutralFace) {
      if (ZYLFace* geometryFace = FirstValue<ZYLFace>(neutral, "ZYLGeometry")) {
        neutralFace = geometryFace;
        neutralSurface = geometryFace->GetSurface(nullptr);
      } else if (ZYLSurface* geometry = FirstValue<ZYLSurface>(neutral, "ZYLGeometry")) {
        neutralSurface = geometry;
      }
    }
    if (neutral && neutral->IsAKindOf("ZYLPlane"))
      if (ZYLPlane* plane = FirstValue<ZYLPlane>(neutral, "ZYLGeometry")) neutralSurface = plane;
    // This replaces only the surface. neutralFace keeps its value, so the search for a shared edge
    // still uses that face.
    if (ZYLBody* neutralBody = FirstValue<ZYLBody>(neutral, "ZYLBody")) {
      ZYLListPtrZYLCell bodyFaces;
      neutralBody->GetAllCells(bodyFaces, 2);
      if (auto* first = bodyFaces.Size() > 0 ? dynamic_cast<ZYLFace*>(bodyFaces[1]) : nullptr)
        neutralSurface = first->GetSurface(nullptr);
    }
    if (!neutralSurface) return 0;
    bool found = false;
    if (neutralFace) {
      ZYLListPtrZYLCell edges, neutralEdges;
      face->GetAllCells(edges, 1);
      neutralFace->GetAllCells(neutralEdges, 1);
      // Neighbouring faces of one body hold the same edge cells, so comparing pointers finds the
      // common ones. The first in the drafted face's order wins.
      std::unordered_set<ZYLCell*> shared;
      for (ZYLCell* edge : neutralEdges) shared.insert(edge);
      for (ZYLCell* cell : edges) {
        auto* edge = dynamic_cast<ZYLEdge*>(cell);
        if (!edge || !shared.count(cell)) continue;
        oPoint = EdgeMiddle(edge);
        found = true;
        break;
      }
    }
    if (!found) {
      // The section of the two surfaces within their limits, on the face.
      const ZYLSurLimits* box = face->Get2DBoundingBox();
      if (!factory || !box) return 0;
      std::unique_ptr<ZYLIntersectionSurSur> section(
          CreateIntersection(factory, surface, *box, neutralSurface, neutralSurface->GetLimits()));
      // Declared after section so that it is destroyed first, while the results it walks still
      // exist.
      SectionResults made(factory, *section);
      section->Run();
      made.Ran();
      section->BeginningCurve();
      if (section->NextCurve())
        if (ZYLPCurve* onFace = section->GetPCurve(surface)) {
          // The middle is taken in parameter: limits 0 and 8 give 4. The result is a point, so it
          // outlasts the curve the guard removes.
          const ZYLCrvLimits limits = onFace->GetLimits();
          oPoint = onFace->Eval(ZYLCrvParam(0.5 * (limits.GetLow() + limits.GetHigh())));
          found = true;
        }
    }
    if (!found) return 0;
  } else if (oMode == 1 || oMode == 2) {
    std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
    if (!supports || supports->Size() == 0) return 0;
    face = FirstValue<ZYLFace>((*supports)[1], "ZYLFace");
    ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
    const ZYLSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
    if (!factory || !surface || !box) return 0;
    CurvesMade made(factory);
    // The reflect angle is the complement of the draft angle: 5 degrees gives 85, passed in
    // radians. The pivot can therefore move as the angle changes.
    CreateReflectCurve(factory, surface, *box, pull, M_PI / 2 - iAngle * kDegree, made.curves);
    if (made.curves.empty()) return 0;
    const ZYLCrvLimits limits = made.curves.back()->GetLimits();
    oPoint = made.curves.back()->Eval(ZYLCrvParam(0.5 * (limits.GetLow() + limits.GetHigh())));
  } else {
    return 0;
  }
  // The face's parameters at P: P projected on the face's surface (the
  // middle's only when the projection cannot be made).
  ZYLMathPoint middle;
  if (!ZYLPrtFaceMiddle(face, at, middle)) return 0;
  ZYLSurface* onSurface = face->GetSurface(nullptr);
  if (auto* plane = dynamic_cast<ZYLPlane*>(onSurface)) {
    at = plane->Project(oPoint);
  } else if (factory && onSurface) {
    try {
      std::unique_ptr<ZYLDistanceMinPtSur> foot(ZYLDynCreateProjection(factory, oPoint, onSurface, 0));
      foot->GetParam(at);
    } catch (ZYLErrorException& e) {
      ZYLPrtUITraceError("ZYLPrtDraftExtDim::Pivot");
      e.Take()->Release();
    }
  }
  oNormal = OuterNormal(body, face, at);
  oMiddle = middle;
  return 1;
}

// The flags choose the parts to answer, and either is left untouched when its flag is absent. The
// geometry is also left as it was when no pivot or no usable plane is found.
void ZYLPrtDraftExtDim::GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                              ZYLDimMath& ioGeometry, int iFlags) {
  ZYLPrtUITraceEntry("ZYLPrtDraftExtDim::GetQuickTempDimension");
  ZYLCkeParm* parm = iParm ? iParm->GetParm() : nullptr;
  const double angle = parm ? parm->GetValueStored() : kDefaultAngle;
  if (iFlags & ZYLPrtDraftDimConstraint) ioConstraint = ZYLDimTempCst(ZYLPrtDraftConstraintKind, iParm, 1, 1);
  if (!(iFlags & ZYLPrtDraftDimGeometry)) return;
  try {
    ZYLIDraft_var draft(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!draft) return;
    ZYLMathPoint p, middle;
    ZYLMathVector n;
    int mode = 0;
    if (!Pivot(angle, p, n, middle, mode)) return;
    const ZYLMathVector pull = draft->GetPullingDirection();
    const ZYLMathVector d(-pull.GetX(), -pull.GetY(), -pull.GetZ());
    // t is the rotation axis, square to the pull and the face normal. It vanishes when the two are
    // parallel, and no geometry is then given.
    ZYLMathVector t = d ^ n;
    if (t.Norm() <= 0.0) return;
    t.Normalize();
    // w lies along the part of the normal square to d, so v points to the outer side of the face.
    // With pull (0, 0, 1) and normal (1, 0, 0), d is (0, 0, -1), t (0, -1, 0) and v (1, 0, 0).
    const ZYLMathVector w = t ^ d;
    if (w.Norm() <= 0.0) return;
    const ZYLMathVector v = w.GetNormalizedVector();
    const ZYLMathVector u = d;
    const double a = angle * kDegree;
    const ZYLMathPoint first = p + kArmLength * u;
    // In that case at 5 degrees, second is p + (0.174, 0, -1.992) and first is p + (0, 0, -2).
    const ZYLMathPoint second = p + kArmLength * (std::cos(a) * u + std::sin(a) * v);
    ioGeometry.SetPoint(1, first);
    ioGeometry.SetPoint(2, second);
    ioGeometry.SetCenter(p);
    ioGeometry.SetDirection(1, (first - p).GetNormalizedVector());
    ioGeometry.SetAxisDirection(t);
    ioGeometry.SetDirection(2, (second - p).GetNormalizedVector());
    ioGeometry.SetDirection(3, t);
    // In mode 0 the offset grows with the distance from the pivot to the face's middle; the
    // reflect modes use a fixed 10.
    ioGeometry.SetDefaultOffset(mode == 0 ? (middle - p).Norm() : kReflectOffset);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtDraftExtDim::GetQuickTempDimension");
    // Peek leaves the error inside the exception, so throw still passes it on; only internal
    // report errors are taken and dropped.
    if (e.Peek() && e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) {
      e.Take()->Release();
      return;
    }
    throw;
  }
}
