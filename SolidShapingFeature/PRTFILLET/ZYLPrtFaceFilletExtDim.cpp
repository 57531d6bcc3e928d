#include "ZYLPrtFaceFilletExtDim.h"

#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletExtDim.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtFaceFilletExtDim, ZYLBaseUnknown, ZYLDataExtension, "FaceFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtFaceFilletExtDim);

namespace {

template <class Operation>
auto DimTraced(const char* iName, Operation iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtFaceFilletExtDim::") + iName).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ZYLPrtFaceFilletExtDim::") + iName).c_str(), iOperation);
}

// The faces a support stands for; none when it is unset or lost.
std::vector<ZYLCell*> FacesOf(const ZYLISpecObject_var& iSupport) {
  std::vector<ZYLCell*> faces;
  try {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iSupport ? iSupport->GetImplementationValue("ZYLFace")
                                                                   : nullptr);
    for (int i = 1; values && i <= values->Size(); ++i)
      if (auto* face = dynamic_cast<ZYLCell*>((*values)[i].Get())) faces.push_back(face);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    faces.clear();
  }
  return faces;
}

// The first edge a face of the first support shares with a face of the second.
ZYLEdge* CommonEdge(const std::vector<ZYLCell*>& iFirst, const std::vector<ZYLCell*>& iSecond) {
  for (ZYLCell* first : iFirst) {
    ZYLListPtrZYLCell edges;
    first->GetBoundingCells(edges, 1);
    for (ZYLCell* second : iSecond) {
      ZYLListPtrZYLCell others;
      second->GetBoundingCells(others, 1);
      for (int i = 1; i <= edges.Size(); ++i)
        for (int j = 1; j <= others.Size(); ++j)
          if (edges[i] == others[j])
            if (auto* edge = dynamic_cast<ZYLEdge*>(edges[i])) return edge;
    }
  }
  return nullptr;
}

ZYLMathVector Unit(const ZYLMathVector& iVector) {
  return iVector.Norm() > 0 ? iVector / iVector.Norm() : ZYLMathVector(1, 0, 0);
}

}  // namespace

ZYLSpecObject* ZYLPrtFaceFilletExtDim::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

void ZYLPrtFaceFilletExtDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) {
  Register(iProvider.get());
}

void ZYLPrtFaceFilletExtDim::Register(ZYLIDimProvider* iProvider) {
  DimTraced("Register", [&] {
    ZYLIFaceFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!iProvider || !fillet) return;
    const int handle = iProvider->Open(ZYLPrtFHandler(Feature())->GetName().ConvertToChar());
    ZYLCkeParm* radius = fillet->GetRadiusParm();
    // Both faces unset: the radius is not offered.
    if (radius && (fillet->GetFace1() || fillet->GetFace2()))
      iProvider->AddDimension(handle, ZYLDimSolution{radius->GetName(), ZYLDimRadius, radius->GetValueStored()});
    iProvider->Close(handle);
  });
}

void ZYLPrtFaceFilletExtDim::GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst,
                                         ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFaceFilletExtDim::GetElements");
  GetElementsWithContainer(iParm, oFirst, oSecond, oThird, Feature() ? Feature()->GetFeatContainer() : nullptr);
}

void ZYLPrtFaceFilletExtDim::GetElementsWithContainer(const ZYLICkeParm_var&, ZYLBaseUnknown_var& oFirst,
                                                      ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                                      ZYLFeatContainer*) {
  DimTraced("GetElementsWithContainer", [&] { oFirst = oSecond = oThird = ZYLBaseUnknown_var(); });
}

void ZYLPrtFaceFilletExtDim::GetTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                              ZYLDimMath& ioGeometry) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFaceFilletExtDim::GetTempDimension");
  GetQuickTempDimension(iParm, ioConstraint, ioGeometry, 0);
}

void ZYLPrtFaceFilletExtDim::GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                                   ZYLDimMath& ioGeometry, int iFlags) {
  DimTraced("GetQuickTempDimension", [&] {
    ZYLSpecObject* feature = Feature();
    ZYLIFaceFillet_var fillet(static_cast<ZYLBaseUnknown*>(feature));
    if (!fillet) return;
    if (iFlags & ZYLPrtFilletDimConstraint) {
      ioConstraint = ZYLDimTempCst(ZYLPrtFilletConstraintKind, iParm, 1, 1);
      ioConstraint.quick = 1;
      ioConstraint.SetPreview(1);
    }
    if (!(iFlags & ZYLPrtFilletDimGeometry)) return;
    const ZYLISpecObject_var face1 = fillet->GetFace1(), face2 = fillet->GetFace2();
    ZYLCkeParm* radius = fillet->GetRadiusParm();
    // Nothing to draw without a face or a radius: the geometry is left as it was.
    if ((!face1 && !face2) || !radius) return;
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    if (!factory) return;
    ZYLBody* body = nullptr;
    try {
      body = GetBodyforContextualFeature(ZYLPrtFHandler(feature));
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
    if (!body && part->GetBRepContainer()) body = part->GetBRepContainer()->GetCurrentBody();
    ZYLEdge* edge = CommonEdge(FacesOf(face1), FacesOf(face2));
    const ZYLMathVector fallbackNormal(1, 0, 0);
    ZYLPrtFilletArc arc;
    if (!ZYLPrtFilletSectionArc(factory, body, edge, -1.0, edge ? 1 : 0, ZYLMathPoint(0, 0, 0), fallbackNormal,
                                radius->GetValueStored(), arc))
      return;  // a negative radius draws nothing
    const ZYLMathVector normal = edge ? Unit(arc.tangent) : fallbackNormal;
    ioGeometry.SetPoint(1, arc.first);
    ioGeometry.SetPoint(2, arc.second);
    ioGeometry.SetPoint(3, arc.centre);
    ioGeometry.SetCenter(arc.centre);
    ioGeometry.SetDirection(1, Unit(arc.first - arc.centre));
    ioGeometry.SetDirection(2, normal);
    ioGeometry.SetDirection(3, Unit(arc.second - arc.centre));
  });
}

void ZYLPrtFaceFilletExtDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  DimTraced("GetDimSolutions", [&] {
    if (ioSolution.constraint) {
      ZYLPrtTrace().TraPutLN("une seule contrainte non autorisee");
      return;
    }
    ZYLIFaceFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!fillet) return;
    ZYLCkeParm* radius = fillet->GetRadiusParm();
    const ZYLICkeParm_var parm = radius ? ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(radius->GetLiteral()))
                                        : ZYLICkeParm_var();
    ZYLDimMath geometry;
    ZYLDimTempCst constraint;
    GetQuickTempDimension(parm, constraint, geometry, ZYLPrtFilletDimGeometry);
    if (ioSolution.TestFlag(M_ELEMENTS)) {
      ZYLBaseUnknown_var e1, e2, e3;
      GetElements(parm, e1, e2, e3);
      if (e1) geometry.SetElements(ZYLBaseUnknown_var(ZYLMfDimConstraintOf(Feature(), parm).Get()), e1, e2, e3);
    }
    ioSolution.Add(geometry);
  });
}
