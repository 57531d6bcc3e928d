// The two offset dimensions of a thick surface while it is edited
// (ZYLIDimVisualization on "ThickSurface"): Register adds "TopOffset" and
// "BotOffset" to the provider under the feature (both left out while the
// surface is unset); a dimension measures from the surface (its first cell
// for a B-rep surface) to the top or bottom side of the feature's result
// (the faces its report keeps under MfKeyTop, MfKeyBottom), drawn from the
// surface's first face's centre along its oriented normal by the top
// offset, or by minus the bottom offset. With a bottom offset of 0 the top
// dimension starts on the bottom side. A side with no face decoded gives no
// second element. Quick dimensions only with the flag of value 2.
// Failures: the naming's connexity error of a decode is swallowed (fewer
// elements); other errors pass. Lifetime: a data extension without data.
#ifndef ZYLPrtOffsetDim_h
#define ZYLPrtOffsetDim_h

#include <memory>

#include "ZYLISpecObject.h"
#include "ZYLMfDimensions.h"

class ZYLPrtOffsetDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetDimSolutions(ZYLDimSolution& ioSolution) override;
  void GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird);
  void GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint, ZYLDimMath& oMath,
                             int iFlags);
};

#endif
