/*
 * Provides the length dimensions of the shell and the thickness: the parameters to list, a quick
 * dimension for one parameter, the geometries of a whole display and the elements a parameter
 * rests on. The two classes share the helpers and differ mainly by their parameter tables and
 * face-list keys. A dimension starts on a face of the input solid and follows its normal, while
 * the matching result faces come from the build's report, by key for the shell and through the
 * journal for the thickness. Those links therefore need a build to have filled the report.
 */
#include "ZYLPrtShellExtDim.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLSurface.h"
#include "ZYLError.h"
#include "ZYLCXCell.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfProcReport.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtShellExtDim, ZYLBaseUnknown, ZYLDataExtension, "Shell", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtShellExtDim);
ZYLImplementClass(ZYLPrtThickExtDim, ZYLBaseUnknown, ZYLDataExtension, "Thickness", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtThickExtDim);

namespace {

// The quick dimension is asked with this flag; its constraint's type.
constexpr int QuickDimensionFlag = 2;
constexpr int QuickConstraintType = 2;
// The geometry's slots: start, end, middle; the face's two directions.
constexpr int StartSlot = 1;
constexpr int EndSlot = 2;
constexpr int MiddleSlot = 3;

struct ThicknessParm {
  const char* name;
  ZYLPrtKeyOf key;
  double sign;  // the length drawn is the stored value times this
};

ZYLICkeParm_var ParmOf(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  // A null handler stands for a feature without attribute access as well as for a value that is no
  // parameter, so callers test the result before reading a value.
  return access ? ZYLICkeParm_var(access->GetSpecObject(iKey(access.Get())).Get()) : ZYLICkeParm_var();
}

const ZYLMfReportHistory* HistoryOfFeature(ZYLSpecObject* iFeature) {
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature ? iFeature->GetFeatContainer() : nullptr));
  // The history belongs to the part, not to the feature; NameOf gives the name under which a
  // feature's own report is found in it.
  return part ? part->GetBRepContainer() : nullptr;
}

std::string NameOf(ZYLSpecObject* iFeature) {
  return iFeature ? std::string(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature))->GetName().ConvertToChar())
                  : std::string();
}

void RegisterThicknesses(const char* iClass, ZYLSpecObject* iFeature, ZYLPrtKeyOf iFaces,
                         const std::vector<ThicknessParm>& iParms, ZYLIDimProvider* iProvider) {
  ZYLPrtTrace().TraPutLN((std::string(iClass) + "::Register").c_str());
  if (!iProvider || !iFeature) return;
  // Every path after this point reaches Close, which is why the loop skips a parameter with
  // continue and does not return.
  const int handle = iProvider->Open(NameOf(iFeature));
  std::unique_ptr<ZYLPrtFaceFeatures> faces(ZYLPrtFaceElements(iFeature, iFaces));
  for (const ThicknessParm& parm : iParms) {
    ZYLICkeParm_var value = ParmOf(iFeature, parm.key);
    if (!value) {
      ZYLPrtTrace().TraPutLN((std::string(iClass) + " - CreateParameter KO").c_str());
      continue;
    }
    // Without faces the parameter is not shown (nothing is added).
    if (faces->Size() == 0) continue;
    // The value listed is the stored one, without the drawing sign: an inner thickness of 2 is
    // listed as 2 although it is drawn with length -2.
    iProvider->AddDimension(handle, ZYLDimSolution{parm.name, ZYLDimLength, value->Value()});
    ZYLPrtTrace().TraPutLN((std::string(iClass) + " - CreateParameter " + parm.name + "  OK").c_str());
  }
  iProvider->Close(handle);
}

// The dimension of a face: from its inner point P to P + length N, the
// middle, the face's two directions (nothing for a face of no frame).
void FaceDimension(ZYLSpecObject* iFeature, ZYLFace* iFace, ZYLBody* iSolid, double iLength, ZYLDimMath& oGeometry) {
  ZYLMathPoint start;
  ZYLMathVector normal;
  ZYLMathVector u;
  ZYLMathVector v;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature ? iFeature->GetFeatContainer() : nullptr));
  // The geometry is written only when a frame is found, so its slots are filled together or not at
  // all.
  if (!iSolid || !ZYLPrtShellFaceFrame(iFace, iSolid, part ? part->GetGeometricContainer() : nullptr, start, normal, u, v))
    return;
  // A negative length goes against the normal. From start (0,0,10) with normal (0,0,1) and length
  // -2, the end is (0,0,8) and the middle (0,0,9).
  const ZYLMathPoint end = start + normal * iLength;
  oGeometry.SetPoint(StartSlot, start);
  oGeometry.SetPoint(EndSlot, end);
  oGeometry.SetPoint(MiddleSlot, start + (end - start) * 0.5);
  oGeometry.SetDirection(1, u);
  oGeometry.SetDirection(2, v);
}

// The input solid of the feature and the feature it comes from.
ZYLBody* InputOf(ZYLSpecObject* iFeature, ZYLISpecObject_var& oIncoming) {
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLBody* body = nullptr;
  // Without in/out access the body is null and oIncoming stays as the caller passed it, so the
  // body is what tells whether there is an input.
  if (inOut) {
    inOut->GetInputFeature(oIncoming);
    inOut->GetBodyIN(body);
  }
  return body;
}

void QuickDimension(const char* iClass, ZYLSpecObject* iFeature, ZYLPrtKeyOf iFaces,
                    const std::vector<ThicknessParm>& iParms, const ZYLICkeParm_var& iParameter,
                    ZYLDimTempCst& oConstraint, ZYLDimMath& oGeometry, int iFlags) {
  ZYLPrtTrace().TraPutLN((std::string(iClass) + "::GetQuickTempDimension").c_str());
  // Without the flag or the feature both outputs keep their former content.
  if (!(iFlags & QuickDimensionFlag) || !iFeature) return;
  ZYLPrtTrace().TraPutLN("Creation de la cote");
  // The constraint is set before the faces are looked at, so the caller gets it even when the list
  // is empty or its face cannot be found; only the geometry is then left out.
  oConstraint = ZYLDimTempCst(QuickConstraintType, iParameter, 1, 1);
  std::unique_ptr<ZYLPrtFaceFeatures> elements(ZYLPrtFaceElements(iFeature, iFaces));
  if (elements->Size() == 0) return;
  // The length: the parameter asked for, signed as it is drawn.
  double length = 0;
  for (const ThicknessParm& parm : iParms) {
    ZYLICkeParm_var value = ParmOf(iFeature, parm.key);
    // Each ParmOf call makes its own handler, so the underlying parameters are compared. If none
    // matches, the length stays 0 and the dimension's end falls on its start.
    if (value && iParameter && value->GetParm() == iParameter->GetParm()) length = parm.sign * value->Value();
  }
  ZYLListPtrZYLFace faces;
  try {
    // The face is read on the input solid.
    const ZYLMfBuildDecodeScope onInput(HistoryOfFeature(iFeature), NameOf(iFeature));
    faces = ZYLPrtFacesOf((*elements)[1]);
  } catch (ZYLErrorException& e) {
    // The error is only looked at with Peek, so that any other kind is rethrown with its error
    // still in the exception. Take is for the kind absorbed here.
    if (!e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
    e.Take()->Flush();
    ZYLPrtTrace().TraPutLN((std::string(iClass) + "::GetTempDimension - Pas de Face").c_str());
    return;
  }
  ZYLISpecObject_var incoming;
  ZYLBody* solid = InputOf(iFeature, incoming);
  ZYLPrtTrace().TraPutLN(std::string(iClass) == "ZYLPrtThickExtDim" ? "Creation du body OK" : "Creation du body");
  // One dimension is enough for the quick display: the first face of the first listed element
  // carries it.
  if (faces.Size() > 0 && solid) FaceDimension(iFeature, faces[1], solid, length, oGeometry);
}

ZYLIBRepAccess_var AccessOf(ZYLSpecObject* iFeature, ZYLCell* iFace, const ZYLISpecObject_var& iIncoming) {
  // The feature must not be null here, as it is read without a test; callers reach this only with
  // an input body, which needs a feature.
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()));
  ZYLIBRepAccess* access = ZYLBRepDecodeInScope(part ? part->GetGeometricContainer() : nullptr, iFace, iIncoming);
  // The raw access is adopted, so its reference now belongs to the handler; a face that does not
  // decode gives a null handler.
  return access ? ZYLIBRepAccess_var(access, ZYLAdopt) : ZYLIBRepAccess_var();
}

// The faces of the current body the shell made from the face under that
// key (MfKeyOutsideThickness, MfKeyInsideThickness).
std::vector<ZYLCell*> ShellFacesFrom(ZYLSpecObject* iFeature, ZYLCell* iFace, const char* iKey) {
  const ZYLMfReportHistory* history = HistoryOfFeature(iFeature);
  if (!history || !iFace) return {};
  // This is the reading side of ReportWalls: the same feature name, key and input face lead to the
  // wall faces reported there. Callers run it inside Absorbing, since a lost face can raise a
  // connexity error.
  return ZYLBRepDecode(NameOf(iFeature), iKey, iFace, *history);
}

// The faces of the thickness's result that its build made of the cells
// (their images through its report's journal).
std::vector<ZYLCell*> ThickFacesFrom(ZYLSpecObject* iFeature, const ZYLListPtrZYLCell& iCells) {
  std::vector<ZYLCell*> made;
  const ZYLMfReportHistory* history = HistoryOfFeature(iFeature);
  const ZYLMfProcReport* report = history ? history->Find(NameOf(iFeature)) : nullptr;
  ZYLBody* result = report ? report->GetResult() : nullptr;
  // Without a finished result, or without cells to trace, the answer is empty; the journal is not
  // read then.
  if (!result || iCells.Size() == 0) return made;
  ZYLListPtrZYLCell inResult;
  result->GetAllCells(inResult, 2);
  std::vector<ZYLCell*> faces(inResult.begin(), inResult.end());
  // Sorted by address for the membership search below.
  std::sort(faces.begin(), faces.end());
  for (ZYLCell* cell : iCells) {
    ZYLListPtrZYLGeometry lasts;
    // The journal is followed to the last images of the cell, past intermediate ones.
    report->GetJournal()->FindLasts(cell, lasts);
    for (ZYLGeometry* image : lasts) {
      auto* face = dynamic_cast<ZYLCell*>(image);
      // An image counts only if it is a face of the final result, and only once: two cells merged
      // into one face give that face a single time. The order found is kept, so callers can take
      // the front one as the first cell's.
      if (face && std::binary_search(faces.begin(), faces.end(), face) &&
          std::find(made.begin(), made.end(), face) == made.end())
        made.push_back(face);
    }
  }
  return made;
}

// One geometry of the face as the solution's flags ask: the elements (the
// constraint, the face's access, the first face made of it, kept from the
// geometry before when there is none now) and the dimension.
void AddFaceSolution(ZYLSpecObject* iFeature, ZYLCell* iFace, ZYLBody* iSolid, const ZYLIBRepAccess_var& iAccess,
                     const ZYLIDimCst_var& iConstraint, const std::vector<ZYLCell*>& iMade, double iLength,
                     ZYLBaseUnknown_var& ioMade, ZYLDimSolution& ioSolution) {
  ZYLDimMath geometry;
  // Elements only for a face that decodes into an access.
  if (ioSolution.TestFlag(M_ELEMENTS) && iAccess) {
    // If the first face gave A and the second gives nothing, the second geometry names A too. The
    // caller must therefore declare ioMade outside its loop and use one variable per wall.
    if (!iMade.empty()) ioMade = ZYLBaseUnknown_var(iMade.front());
    geometry.SetElements(ZYLBaseUnknown_var(iConstraint.Get()), ZYLBaseUnknown_var(iAccess.Get()), ioMade,
                         ZYLBaseUnknown_var());
  }
  if (ioSolution.TestFlag(M_DIMMATH)) FaceDimension(iFeature, dynamic_cast<ZYLFace*>(iFace), iSolid, iLength, geometry);
  // Added whatever the flags were, so a call that gets here gives exactly one geometry, possibly
  // an empty one.
  ioSolution.Add(geometry);
}

// Runs a step that reads B-rep names, a connexity error (a face no longer
// there) traced and absorbed.
template <class Step>
void Absorbing(const char* iTrace, Step iStep) {
  try {
    // The step is not undone on an error: geometries it added before the failure stay in the
    // solution.
    iStep();
  } catch (ZYLErrorException& e) {
    if (!e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
    e.Take()->Flush();
    ZYLPrtTrace().TraPutLN(iTrace);
  }
}

const std::vector<ThicknessParm>& ShellParms() {
  // The signs put both walls on one outward axis. Stored values 1 for "ExtOffset" and 2 for
  // "IntOffset" are drawn as 1 along the face's normal and 2 against it.
  static const std::vector<ThicknessParm> parms{{"ExtOffset", &ZYLKeySetSolidShaping::GetKeyShellExtOffset, 1.0},
                                                {"IntOffset", &ZYLKeySetSolidShaping::GetKeyShellIntOffset, -1.0}};
  return parms;
}

const std::vector<ThicknessParm>& ThickParms() {
  static const std::vector<ThicknessParm> parms{{"Thickness", &ZYLKeySetSolidShaping::GetKeyThicknessThickness, 1.0}};
  return parms;
}

}  // namespace

bool ZYLPrtShellFaceFrame(ZYLFace* iFace, ZYLMathPoint& oPoint, ZYLMathVector& oNormal, ZYLMathVector& oU,
                          ZYLMathVector& oV) {
  short orientation = 1;
  // GetSurface also fills the orientation, which is used further down to turn the normal. A null
  // face or another surface ends here with false.
  auto* plane = iFace ? dynamic_cast<ZYLPlane*>(iFace->GetSurface(&orientation)) : nullptr;
  if (!plane) return false;
  // A planar face is convex here when its vertices' mean lies inside it;
  // the mean of its vertices stands for its inner point.
  ZYLListPtrZYLCell edges;
  iFace->GetBoundingCells(edges, 1);
  std::vector<ZYLVertex*> vertices;
  for (int i = 1; i <= edges.Size(); ++i) {
    ZYLVertex* ends[2] = {nullptr, nullptr};
    // An edge that fails the cast leaves both ends null, and the loop below passes over them.
    if (auto* edge = dynamic_cast<ZYLEdge*>(edges[i])) edge->GetVertices(&ends[0], &ends[1]);
    // Neighbouring edges share a vertex, which must weigh once in the mean: a square's four edges
    // give eight ends but four vertices.
    for (ZYLVertex* vertex : ends)
      if (vertex && std::find(vertices.begin(), vertices.end(), vertex) == vertices.end()) vertices.push_back(vertex);
  }
  ZYLMathVector sum(0, 0, 0);
  int count = 0;
  for (ZYLVertex* vertex : vertices) {
    const ZYLMathPoint at = vertex->GetPoint()->GetMathPoint();
    // Coordinates are summed as a vector and turned into a point at the end. The corners (0,0,0),
    // (2,0,0), (2,2,0) and (0,2,0) sum to (4,4,0), and a quarter of that is (1,1,0).
    sum = sum + ZYLMathVector(at.GetX(), at.GetY(), at.GetZ());
    ++count;
  }
  // A planar face without vertices, such as one without edges, stops here before the division by
  // the count.
  if (count == 0) return false;
  oPoint = ZYLMathPoint(sum * (1.0 / count));
  oU = plane->GetFirstDirection();
  oV = plane->GetSecondDirection();
  // The cross product of the plane's directions gives its normal, and orientation turns it to the
  // face's: directions X and Y with orientation -1 give -Z.
  ZYLMathVector normal = (oU ^ oV) * double(orientation);
  const double norm = std::sqrt(normal * normal);
  // Parallel or null directions have no normal. The point and directions are already written by
  // now, so the outputs count only when the answer is true.
  if (norm <= 0) return false;
  oNormal = normal * (1.0 / norm);
  return true;
}

bool ZYLPrtShellFaceFrame(ZYLFace* iFace, ZYLBody* iSolid, ZYLGeoFactory* iFactory, ZYLMathPoint& oPoint,
                          ZYLMathVector& oNormal, ZYLMathVector& oU, ZYLMathVector& oV) {
  ZYLSurface* surface = iFace ? iFace->GetSurface(nullptr) : nullptr;
  // The factory is needed for the projection below, so a feature outside a part gets no frame.
  if (!surface || !iFactory) return false;
  ZYLMathPoint point;
  if (dynamic_cast<ZYLPlane*>(surface)) {
    ZYLMathVector normal, u, v;
    // Only the point is kept from the planar frame. Its normal follows the face's orientation
    // alone, whereas the projection below also takes the solid into account.
    if (!ZYLPrtShellFaceFrame(iFace, point, normal, u, v)) return false;
  } else {
    // Another face: the middle of its parameter box.
    auto* cxFace = dynamic_cast<ZYLCXFace*>(iFace->GetImpl());
    if (!cxFace) return false;
    cxFace->EstimateCenter(point);
  }
  ZYLMathVector normal(1, 0, 0), u, v;
  const int side = ZYLMfTopoServices::GetFaceProjection(iFace, point, iSolid, iFactory, normal, u, v);
  ZYLPrtTrace().TraPutLN(("Isens " + std::to_string(side)).c_str());
  // Side 0 means that no side was settled, so there is no direction to draw along. The outputs are
  // written after this test and stay untouched on failure.
  if (side == 0) return false;
  oPoint = point;
  // Side -1 turns the normal round, the same convention as the product with side in the shell's
  // wall report; drawn lengths and reported walls then agree in sign.
  oNormal = side == -1 ? normal * -1.0 : normal;
  oU = u;
  oV = v;
  return true;
}

// Only the bare pointer is passed on; the provider is used during the call and not kept.
void ZYLPrtShellExtDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

void ZYLPrtShellExtDim::Register(ZYLIDimProvider* iProvider) {
  RegisterThicknesses("ZYLPrtShellExtDim", ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellFaceList,
                      ShellParms(), iProvider);
}

void ZYLPrtShellExtDim::GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint,
                                              ZYLDimMath& oGeometry, int iFlags) {
  QuickDimension("ZYLPrtShellExtDim", ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyShellFaceList, ShellParms(),
                 iParameter, oConstraint, oGeometry, iFlags);
}

void ZYLPrtThickExtDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

void ZYLPrtThickExtDim::Register(ZYLIDimProvider* iProvider) {
  RegisterThicknesses("ZYLPrtThickExtDim", ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyThicknessFaceList,
                      ThickParms(), iProvider);
}

void ZYLPrtThickExtDim::GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint,
                                              ZYLDimMath& oGeometry, int iFlags) {
  QuickDimension("ZYLPrtThickExtDim", ZYLPrtFeatureOf(this), &ZYLKeySetSolidShaping::GetKeyThicknessFaceList,
                 ThickParms(), iParameter, oConstraint, oGeometry, iFlags);
}

void ZYLPrtShellExtDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  ZYLPrtTrace().TraPutLN("ZYLPrtShellExtDim::GetDimSolutions");
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLISpecObject_var incoming;
  ZYLBody* input = feature ? InputOf(feature, incoming) : nullptr;
  if (input) {
    const ZYLIDimCst_var outerConstraint =
        ZYLMfDimConstraintOf(feature, ParmOf(feature, &ZYLKeySetSolidShaping::GetKeyShellExtOffset));
    const ZYLIDimCst_var innerConstraint =
        ZYLMfDimConstraintOf(feature, ParmOf(feature, &ZYLKeySetSolidShaping::GetKeyShellIntOffset));
    const double outer = ZYLPrtStoredValue(feature, &ZYLKeySetSolidShaping::GetKeyShellExtOffset);
    // Negated as in ShellParms, because the length goes to the drawing directly and not through
    // the table.
    const double inner = -ZYLPrtStoredValue(feature, &ZYLKeySetSolidShaping::GetKeyShellIntOffset);
    // One variable per wall, kept across the faces, since AddFaceSolution falls back on the value
    // left by an earlier face.
    ZYLBaseUnknown_var outerMade, innerMade;
    ZYLListPtrZYLCell faces;
    input->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      const ZYLIBRepAccess_var access = AccessOf(feature, faces[i], incoming);
      // A face without access gets neither an outer nor an inner geometry.
      if (!access) continue;
      const bool elements = ioSolution.TestFlag(M_ELEMENTS);
      // The walls are run as two steps, so a lost outer face still leaves the inner dimension. The
      // made faces are read before the geometry is added, so a wall whose reading fails adds
      // nothing.
      Absorbing("Outside pas de Face", [&] {
        // The report is searched only when elements are asked for; a display of lengths alone
        // skips that work.
        const std::vector<ZYLCell*> made =
            elements ? ShellFacesFrom(feature, faces[i], MfKeyOutsideThickness) : std::vector<ZYLCell*>();
        AddFaceSolution(feature, faces[i], input, access, outerConstraint, made, outer, outerMade, ioSolution);
      });
      Absorbing("Inside pas de Face", [&] {
        const std::vector<ZYLCell*> made =
            elements ? ShellFacesFrom(feature, faces[i], MfKeyInsideThickness) : std::vector<ZYLCell*>();
        AddFaceSolution(feature, faces[i], input, access, innerConstraint, made, inner, innerMade, ioSolution);
      });
    }
  }
  ZYLPrtTrace().TraPutLN("GetDimSolutions SORTIE SORTIE SORTIE");
}

void ZYLPrtShellExtDim::GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                                 ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                                 ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("Recuperation de la FR d appui su shell");
  // Cleared first, so that every early return answers three nulls. The third is not set later
  // either.
  oFirst = oSecond = oThird = ZYLBaseUnknown_var();
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLISpecObject_var incoming;
  ZYLBody* input = feature ? InputOf(feature, incoming) : nullptr;
  if (!input || !incoming) return;
  const ZYLICkeParm_var inner = ParmOf(feature, &ZYLKeySetSolidShaping::GetKeyShellIntOffset);
  // Only a match with "IntOffset" selects the inner wall; any other parameter, a null one
  // included, is treated as the outer one.
  const bool inside = iParameter && inner && iParameter->GetParm() == inner->GetParm();
  const char* key = inside ? MfKeyInsideThickness : MfKeyOutsideThickness;
  ZYLListPtrZYLCell faces;
  input->GetAllCells(faces, 2);
  // The search ends at the first input face that has a made face, as oFirst is then set.
  for (int i = 1; i <= faces.Size() && !oFirst; ++i) {
    ZYLPrtTrace().TraPutLN("Avant BrepAccess/BrepDecode");
    const ZYLIBRepAccess_var access = AccessOf(feature, faces[i], incoming);
    if (!access) continue;
    ZYLPrtTrace().TraPutLN("BrepAccess/BrepDecode OK ");
    std::vector<ZYLCell*> made;
    // An absorbed error leaves made empty, and the search goes on with the next input face.
    Absorbing(inside ? "Inside pas de Face" : "Outside pas de Face", [&] {
      ZYLPrtTrace().TraPutLN(inside ? "Liste/BrepDecodeInside " : "Liste/BrepDecodeOutside");
      made = ShellFacesFrom(feature, faces[i], key);
      ZYLPrtTrace().TraPutLN("Liste/BrepDecode OK");
    });
    if (made.empty()) continue;
    // The pair is set together: the input face's access, then the wall face made from it.
    oFirst = ZYLBaseUnknown_var(access.Get());
    oSecond = ZYLBaseUnknown_var(made.front());
  }
}

void ZYLPrtShellExtDim::GetElements(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                    ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  // The container is passed along but not read there, so both calls give the same answer.
  GetElementsWithContainer(iParameter, oFirst, oSecond, oThird, feature ? feature->GetFeatContainer() : nullptr);
}

void ZYLPrtThickExtDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickExtDim::GetDimSolutions");
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLISpecObject_var incoming;
  ZYLBody* input = feature ? InputOf(feature, incoming) : nullptr;
  // An empty list stands in for a null feature, so the trace below needs no test; unique_ptr
  // deletes either one.
  std::unique_ptr<ZYLPrtFaceFeatures> elements(
      feature ? ZYLPrtFaceElements(feature, &ZYLKeySetSolidShaping::GetKeyThicknessFaceList) : new ZYLPrtFaceFeatures);
  ZYLPrtTrace().TraPutLN(("NbInits=" + std::to_string(elements->Size())).c_str());
  if (input) {
    const ZYLIDimCst_var constraint =
        ZYLMfDimConstraintOf(feature, ParmOf(feature, &ZYLKeySetSolidShaping::GetKeyThicknessThickness));
    const double length = ZYLPrtStoredValue(feature, &ZYLKeySetSolidShaping::GetKeyThicknessThickness);
    const ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
    ZYLBaseUnknown_var made;
    // The listed faces are read on the input solid.
    const ZYLMfBuildDecodeScope onInput(HistoryOfFeature(feature), NameOf(feature));
    // Each element is its own step, so one whose face is lost does not stop the elements after it.
    for (int e = 1; e <= elements->Size(); ++e)
      Absorbing("pas de trace Brep", [&] {
        const ZYLListPtrZYLFace faces = ZYLPrtFacesOf((*elements)[e]);
        for (int f = 1; f <= faces.Size(); ++f) {
          const ZYLIBRepAccess_var access = AccessOf(feature, faces[f], incoming);
          if (!access) continue;
          ZYLListPtrZYLIBRepAccess selected;
          // The list holds a bare pointer, so the access handler must outlive the propagation
          // call.
          selected.Append(access.Get());
          // The listed face is spread to the faces the propagation reaches from it on the input
          // solid, and each gets its own geometry: one element that spreads to three faces adds
          // three. A null answer adds none.
          std::unique_ptr<ZYLListPtrZYLCell> propagated(
              GetPropagation(part, &selected, ZYLPrtDraftSmooth, ZYLBody_var(input)));
          for (int g = 1; propagated && g <= propagated->Size(); ++g) {
            ZYLCell* face = (*propagated)[g];
            // Without the elements flag there is no access, hence no cells and no made faces, and
            // AddFaceSolution is left with the length to draw.
            const ZYLIBRepAccess_var faceAccess =
                ioSolution.TestFlag(M_ELEMENTS) ? AccessOf(feature, face, incoming) : ZYLIBRepAccess_var();
            ZYLListPtrZYLCell cells;
            if (faceAccess) faceAccess->GetCells(cells);
            const std::vector<ZYLCell*> from = ThickFacesFrom(feature, cells);
            AddFaceSolution(feature, face, input, faceAccess, constraint, from, length, made, ioSolution);
          }
        }
      });
  }
  ZYLPrtTrace().TraPutLN("GetDimSolutions SORTIE SORTIE SORTIE");
}

void ZYLPrtThickExtDim::GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                                 ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                                 ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickExtDim::GetElements");
  oFirst = oSecond = oThird = ZYLBaseUnknown_var();
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  const ZYLICkeParm_var thickness =
      feature ? ParmOf(feature, &ZYLKeySetSolidShaping::GetKeyThicknessThickness) : ZYLICkeParm_var();
  // Only the thickness parameter has elements here; for another parameter, or without a feature,
  // the three outputs stay null.
  if (!iParameter || !thickness || iParameter->GetParm() != thickness->GetParm()) return;
  std::unique_ptr<ZYLPrtFaceFeatures> elements(
      ZYLPrtFaceElements(feature, &ZYLKeySetSolidShaping::GetKeyThicknessFaceList));
  ZYLPrtTrace().TraPutLN(("hOpeningList->GetListSize() " + std::to_string(elements->Size())).c_str());
  if (elements->Size() == 0) return;
  Absorbing("Inside pas de Face", [&] {
    ZYLListPtrZYLCell cells;
    {
      // The inner block ends the scope once the input faces are gathered, before the result is
      // searched for their images.
      const ZYLMfBuildDecodeScope onInput(HistoryOfFeature(feature), NameOf(feature));
      // Only the first listed element is traced, not the whole list.
      for (ZYLFace* face : ZYLPrtFacesOf((*elements)[1])) cells.Append(face);
    }
    const std::vector<ZYLCell*> made = ThickFacesFrom(feature, cells);
    // Unlike the shell's answer, the made face comes first and no input access is given. If no
    // image is found, the output stays null.
    if (!made.empty()) oFirst = ZYLBaseUnknown_var(made.front());
  });
}

void ZYLPrtThickExtDim::GetElements(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                    ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  GetElementsWithContainer(iParameter, oFirst, oSecond, oThird, feature ? feature->GetFeatContainer() : nullptr);
}
