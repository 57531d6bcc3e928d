/*
 * Publishes the two offset lengths of a thick surface as editable dimensions and tells the viewer
 * what they measure. Register hands the parameters to a provider, while the other entry points
 * supply the measured elements and the placement of the drawn dimension. They all work from a
 * fresh OffsetView, so nothing is remembered between calls, and they stop early when the feature
 * gives no offset interface. Faces of the result are found again by decoding the feature's report,
 * not by holding on to cells.
 */
#include "ZYLPrtOffsetDim.h"

#include <memory>
#include <string>
#include <vector>

#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtOffset.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopExtrudeNumbers.h"

ZYLImplementClass(ZYLPrtOffsetDim, ZYLBaseUnknown, ZYLDataExtension, "ThickSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtOffsetDim);

namespace {

constexpr int QuickDimensionFlag = 2;
constexpr int QuickConstraintType = 2;

void Trace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

struct OffsetView {
  ZYLSpecObject* feature = nullptr;
  ZYLIOffset_var offset;
  explicit OffsetView(const ZYLBaseUnknown* iExtension) : feature(ZYLPrtFeatureOf(iExtension)) {
    offset = ZYLIOffset_var(static_cast<ZYLBaseUnknown*>(feature));
  }
  std::string Name() const {
    return feature ? std::string(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(feature))->GetName().ConvertToChar())
                   : std::string();
  }
  // Compares the underlying parameters rather than the handles, so a second handle on the same
  // parameter still matches. An unset parameter gives false, which the callers treat as the top
  // dimension.
  bool IsBottom(const ZYLICkeParm_var& iParameter) const {
    ZYLICkeParm_var bottom = offset ? offset->GetBotOffsetParm() : ZYLICkeParm_var();
    return iParameter && bottom && iParameter->GetParm() == bottom->GetParm();
  }
  // The faces of the feature's result its report keeps under the key.
  std::vector<ZYLCell*> Side(const char* iKey) const {
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
    ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
    if (!history) return {};
    try {
      return ZYLBRepDecode(Name(), iKey, nullptr, *history);
    } catch (ZYLErrorException& e) {
      // Bare throw passes any other error on unchanged; the connexity error falls through to the
      // empty list below.
      if (!e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
      e.Take()->Flush();
    }
    return {};
  }
  // The surface, or the first cell of a B-rep surface.
  ZYLBaseUnknown_var SurfaceElement() const {
    ZYLISpecObject_var surface = offset ? offset->GetSurfaceOffset() : ZYLISpecObject_var();
    if (!surface) return ZYLBaseUnknown_var();
    if (ZYLIMfBRep_var(surface.Get())) {
      // The list is owned here and freed on return, so the element is copied into a handle first.
      // These lists count from 1, hence the size test before reading entry 1.
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> cells(surface->GetImplementationValue("ZYLCell"));
      return cells && cells->Size() > 0 ? (*cells)[1] : ZYLBaseUnknown_var();
    }
    return ZYLBaseUnknown_var(surface.Get());
  }
};

ZYLBaseUnknown_var First(const std::vector<ZYLCell*>& iCells) {
  return iCells.empty() ? ZYLBaseUnknown_var() : ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(iCells.front()));
}

}  // namespace

void ZYLPrtOffsetDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

void ZYLPrtOffsetDim::Register(ZYLIDimProvider* iProvider) {
  Trace("ZYLPrtOffsetDim::Register");
  OffsetView view(this);
  if (!iProvider || !view.offset) return;
  // Open and Close frame the whole loop. The two continue statements skip one parameter but still
  // reach Close, so keep early returns out of the loop.
  const int handle = iProvider->Open(view.Name());
  const bool surface = static_cast<bool>(view.offset->GetSurfaceOffset());
  const struct {
    ZYLICkeParm_var parm;
    const char* name;
  } parms[] = {{view.offset->GetTopOffsetParm(), "hTopOffset"}, {view.offset->GetBotOffsetParm(), "hBotOffset"}};
  for (const auto& parm : parms) {
    if (!parm.parm) {
      Trace((std::string("ZYLPrtOffsetDim::CreateParameter ") + parm.name + " KO").c_str());
      continue;
    }
    const ZYLDimSolution dimension{parm.parm->GetName(), ZYLDimLength, parm.parm->Value()};
    // Without surface the parameter is not shown: what showed it goes.
    if (!surface) {
      Trace((std::string("ZYLPrtOffsetDim::RemoveParameter ") + parm.name).c_str());
      // Removal addresses the dimension by feature and parameter name, whereas adding goes through
      // the open handle.
      iProvider->RemoveParameter(view.Name(), dimension.parameter);
      continue;
    }
    Trace((std::string("ZYLPrtOffsetDim::CreateParameter ") + parm.name).c_str());
    iProvider->AddDimension(handle, dimension);
  }
  iProvider->Close(handle);
}

void ZYLPrtOffsetDim::GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint,
                                            ZYLDimMath& oMath, int iFlags) {
  Trace("ZYLPrtOffsetDim::GetQuickTempDimension");
  // A bit test, not an equality: flags 6 (binary 110) pass, flags 5 (binary 101) leave both
  // outputs untouched.
  if (!(iFlags & QuickDimensionFlag)) return;
  OffsetView view(this);
  if (!view.offset) return;
  Trace("Creation de la cote");
  oConstraint = ZYLDimTempCst(QuickConstraintType, iParameter, 1, 1);
  // Both offsets are measured along the same normal, so the bottom one is negated: top 5 and
  // bottom 2 give lengths 5 and -2.
  const double length = view.IsBottom(iParameter) ? -view.offset->GetBotOffset() : view.offset->GetTopOffset();
  ZYLPrtOffsetBlocNormal(view.offset, length, oMath);
}

void ZYLPrtOffsetDim::GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                               ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  Trace("ZYLPrtOffsetDim::GetElementsWithContainer");
  // Cleared before the early return, so a caller never sees elements from a former call. The third
  // stays unset throughout.
  oFirst = oSecond = oThird = ZYLBaseUnknown_var();
  OffsetView view(this);
  if (!view.offset) return;
  ZYLISpecObject_var surface = view.offset->GetSurfaceOffset();
  // A surface that is not a B-rep leaves the first element unset here, while GetDimSolutions falls
  // back to the surface itself through SurfaceElement.
  if (surface && ZYLIMfBRep_var(surface.Get())) {
    Trace("C est du BRep");
    oFirst = view.SurfaceElement();
  }
  const bool bottom = view.IsBottom(iParameter);
  Trace(bottom ? "Dans Bottom" : "Dans Top");
  oSecond = First(view.Side(bottom ? MfKeyBottom : MfKeyTop));
}

void ZYLPrtOffsetDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  Trace("ZYLPrtOffsetDim::GetDimSolutions");
  OffsetView view(this);
  if (!view.offset) return;
  const ZYLBaseUnknown_var surface = view.SurfaceElement();
  const ZYLIDimCst_var top = ZYLMfDimConstraintOf(view.feature, view.offset->GetTopOffsetParm());
  const ZYLIDimCst_var bottom = ZYLMfDimConstraintOf(view.feature, view.offset->GetBotOffsetParm());
  // Top: from the surface (from the bottom side when the bottom offset is
  // 0) to the top side.
  {
    ZYLDimMath math;
    // The two flags are independent. With neither set, an empty geometry is still added, which
    // keeps the top at the first place and the bottom at the second.
    if (ioSolution.TestFlag(M_ELEMENTS)) {
      ZYLBaseUnknown_var first = surface;
      // With top 3 and bottom 0 the start moves from the surface to the bottom face, but when no
      // bottom face is decoded the surface remains the start.
      if (view.offset->GetBotOffset() == 0.0)
        if (ZYLBaseUnknown_var side = First(view.Side(MfKeyBottom))) first = side;
      math.SetElements(ZYLBaseUnknown_var(top.Get()), first, First(view.Side(MfKeyTop)), ZYLBaseUnknown_var());
    }
    if (ioSolution.TestFlag(M_DIMMATH)) ZYLPrtOffsetBlocNormal(view.offset, view.offset->GetTopOffset(), math);
    ioSolution.Add(math);
  }
  // Bottom: from the surface to the bottom side; no bottom face, no second
  // element.
  {
    ZYLDimMath math;
    if (ioSolution.TestFlag(M_ELEMENTS))
      math.SetElements(ZYLBaseUnknown_var(bottom.Get()), surface, First(view.Side(MfKeyBottom)),
                       ZYLBaseUnknown_var());
    if (ioSolution.TestFlag(M_DIMMATH)) ZYLPrtOffsetBlocNormal(view.offset, -view.offset->GetBotOffset(), math);
    ioSolution.Add(math);
  }
  Trace("ZYLPrtOffsetDim::GetDimSolutions OK");
}
