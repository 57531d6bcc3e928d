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
  return access ? ZYLICkeParm_var(access->GetSpecObject(iKey(access.Get())).Get()) : ZYLICkeParm_var();
}

std::string NameOf(ZYLSpecObject* iFeature) {
  return iFeature ? std::string(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature))->GetName().ConvertToChar())
                  : std::string();
}

void RegisterThicknesses(const char* iClass, ZYLSpecObject* iFeature, ZYLPrtKeyOf iFaces,
                         const std::vector<ThicknessParm>& iParms, ZYLIDimProvider* iProvider) {
  ZYLPrtTrace().TraPutLN((std::string(iClass) + "::Register").c_str());
  if (!iProvider || !iFeature) return;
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
    iProvider->AddDimension(handle, ZYLDimSolution{parm.name, ZYLDimLength, value->Value()});
    ZYLPrtTrace().TraPutLN((std::string(iClass) + " - CreateParameter " + parm.name + "  OK").c_str());
  }
  iProvider->Close(handle);
}

// The dimension of a face: from its inner point P to P + length N, the
// middle, the face's two directions (nothing for a face of no frame).
void FaceDimension(ZYLFace* iFace, double iLength, ZYLDimMath& oGeometry) {
  ZYLMathPoint start;
  ZYLMathVector normal;
  ZYLMathVector u;
  ZYLMathVector v;
  if (!ZYLPrtShellFaceFrame(iFace, start, normal, u, v)) return;
  const ZYLMathPoint end = start + normal * iLength;
  oGeometry.SetPoint(StartSlot, start);
  oGeometry.SetPoint(EndSlot, end);
  oGeometry.SetPoint(MiddleSlot, start + (end - start) * 0.5);
  oGeometry.SetDirection(1, u);
  oGeometry.SetDirection(2, v);
}

void QuickDimension(const char* iClass, ZYLSpecObject* iFeature, ZYLPrtKeyOf iFaces,
                    const std::vector<ThicknessParm>& iParms, const ZYLICkeParm_var& iParameter,
                    ZYLDimTempCst& oConstraint, ZYLDimMath& oGeometry, int iFlags) {
  ZYLPrtTrace().TraPutLN((std::string(iClass) + "::GetQuickTempDimension").c_str());
  if (!(iFlags & QuickDimensionFlag) || !iFeature) return;
  ZYLPrtTrace().TraPutLN("Creation de la cote");
  oConstraint = ZYLDimTempCst(QuickConstraintType, iParameter, 1, 1);
  std::unique_ptr<ZYLPrtFaceFeatures> elements(ZYLPrtFaceElements(iFeature, iFaces));
  if (elements->Size() == 0) return;
  // The length: the parameter asked for, signed as it is drawn.
  double length = 0;
  for (const ThicknessParm& parm : iParms) {
    ZYLICkeParm_var value = ParmOf(iFeature, parm.key);
    if (value && iParameter && value->GetParm() == iParameter->GetParm()) length = parm.sign * value->Value();
  }
  ZYLListPtrZYLFace faces;
  try {
    faces = ZYLPrtFacesOf((*elements)[1]);
  } catch (ZYLErrorException& e) {
    if (!e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
    e.Take()->Flush();
    ZYLPrtTrace().TraPutLN((std::string(iClass) + "::GetTempDimension - Pas de Face").c_str());
    return;
  }
  if (faces.Size() > 0) FaceDimension(faces[1], length, oGeometry);
}

// The input solid of the feature and the feature it comes from.
ZYLBody* InputOf(ZYLSpecObject* iFeature, ZYLISpecObject_var& oIncoming) {
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLBody* body = nullptr;
  if (inOut) {
    inOut->GetInputFeature(oIncoming);
    inOut->GetBodyIN(body);
  }
  return body;
}

ZYLIBRepAccess_var AccessOf(ZYLSpecObject* iFeature, ZYLCell* iFace, const ZYLISpecObject_var& iIncoming) {
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()));
  ZYLIBRepAccess* access = ZYLBRepDecodeInScope(part ? part->GetGeometricContainer() : nullptr, iFace, iIncoming);
  return access ? ZYLIBRepAccess_var(access, ZYLAdopt) : ZYLIBRepAccess_var();
}

// One geometry of the face as the solution's flags ask.
void AddFaceSolution(ZYLCell* iFace, const ZYLIBRepAccess_var& iAccess, double iLength, ZYLDimSolution& ioSolution) {
  ZYLDimMath geometry;
  if (ioSolution.TestFlag(M_ELEMENTS))
    geometry.SetElements(ZYLBaseUnknown_var(), ZYLBaseUnknown_var(iAccess.Get()), ZYLBaseUnknown_var(),
                         ZYLBaseUnknown_var());
  if (ioSolution.TestFlag(M_DIMMATH)) FaceDimension(dynamic_cast<ZYLFace*>(iFace), iLength, geometry);
  ioSolution.Add(geometry);
}

const std::vector<ThicknessParm>& ShellParms() {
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
  auto* plane = iFace ? dynamic_cast<ZYLPlane*>(iFace->GetSurface(&orientation)) : nullptr;
  if (!plane) return false;
  // A planar face is convex here when its vertices' mean lies inside it;
  // the mean of its vertices stands for its inner point.
  ZYLListPtrZYLCell edges;
  iFace->GetBoundingCells(edges, 1);
  std::vector<ZYLVertex*> vertices;
  for (int i = 1; i <= edges.Size(); ++i) {
    ZYLVertex* ends[2] = {nullptr, nullptr};
    if (auto* edge = dynamic_cast<ZYLEdge*>(edges[i])) edge->GetVertices(&ends[0], &ends[1]);
    for (ZYLVertex* vertex : ends)
      if (vertex && std::find(vertices.begin(), vertices.end(), vertex) == vertices.end()) vertices.push_back(vertex);
  }
  ZYLMathVector sum(0, 0, 0);
  int count = 0;
  for (ZYLVertex* vertex : vertices) {
    const ZYLMathPoint at = vertex->GetPoint()->GetMathPoint();
    sum = sum + ZYLMathVector(at.GetX(), at.GetY(), at.GetZ());
    ++count;
  }
  if (count == 0) return false;
  oPoint = ZYLMathPoint(sum * (1.0 / count));
  oU = plane->GetFirstDirection();
  oV = plane->GetSecondDirection();
  ZYLMathVector normal = (oU ^ oV) * double(orientation);
  const double norm = std::sqrt(normal * normal);
  if (norm <= 0) return false;
  oNormal = normal * (1.0 / norm);
  return true;
}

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
    const double outer = ZYLPrtStoredValue(feature, &ZYLKeySetSolidShaping::GetKeyShellExtOffset);
    const double inner = -ZYLPrtStoredValue(feature, &ZYLKeySetSolidShaping::GetKeyShellIntOffset);
    ZYLListPtrZYLCell faces;
    input->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      const ZYLIBRepAccess_var access = AccessOf(feature, faces[i], incoming);
      if (!access) continue;
      AddFaceSolution(faces[i], access, outer, ioSolution);
      AddFaceSolution(faces[i], access, inner, ioSolution);
    }
  }
  ZYLPrtTrace().TraPutLN("GetDimSolutions SORTIE SORTIE SORTIE");
}

