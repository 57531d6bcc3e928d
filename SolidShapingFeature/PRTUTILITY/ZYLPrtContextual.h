// The functions that open and close the build of a contextual feature (a
// feature that modifies the body it is applied to: fillets, chamfer, draft,
// shell, thickness, scaling, split, sewing) around its operator:
//   CleanContextualFeature: the body the feature works on (its input
//     feature's result), after dropping the previous result's scope and
//     opening the feature's procedural report on those operands and keys.
//   GetBodyforContextualFeature: the same body, touching nothing.
//   UpdateContextualFeature: stores the body as the result of the
//     feature's report (the list form with the operands and keys, made
//     anew when the feature has no report), then refreshes the feature's
//     dimensions.
//   ZYLPrtRefreshDimensions: hands a feature answering
//     ZYLIDimVisualization a new light dimension provider (what every
//     build does last).
//   UpdateLightContextualFeature: a failed build's clean-up: the previous
//     result's scope and the feature's report are dropped.
//   MakeDelegation: makes the feature produce its geometric implementation
//     values; answers 1.
//   BuildPathElement: fills a selection path with the shape feature's
//     mechanical fathers, the outermost first and the feature last
//     (nothing for a null path).
//   ZYLPrtInputDecodeScope: while it lives, the names of the feature's
//     part decode on the body the feature works on, so that a feature
//     rebuilt under later features reads its inputs on its input, not on
//     a later result (ZYLPrtDressUpOnInput opens one).
// The report is the feature's in its part's B-rep history (by name).
// Failures: no input body raises ZYLReportConnexityError 0x20002 (before
// anything changes); a feature outside a part has no report (nothing
// stored); the path's errors pass through (traced). No state; user-interface thread.
#ifndef ZYLPrtContextual_h
#define ZYLPrtContextual_h

#include <string>
#include <functional>
#include <vector>

#include "ZYLIShape.h"
#include "ZYLISpecObject.h"
#include "ZYLMfBRep.h"

class ZYLBody;
class ZYLPathElement;
class ZYLSpecObject;

// How a report is stored (the platform's store types; 0 the plain store).
using ZYLMfStoreProcReportType = int;
constexpr ZYLMfStoreProcReportType ZYLMfStoreProcReport = 0;

using ZYLPrtOperandList = std::vector<std::string>;

ZYLBody* CleanContextualFeature(ZYLISpecObject_var iFeature, const ZYLPrtOperandList& iOperands,
                                const ZYLPrtOperandList& iKeys);
ZYLBody* GetBodyforContextualFeature(ZYLISpecObject_var iFeature);
void UpdateContextualFeature(ZYLISpecObject_var iFeature, ZYLBody* iResult, ZYLMfStoreProcReportType iStoreType);
void UpdateContextualFeature(ZYLISpecObject_var iFeature, ZYLBody* iResult, ZYLPrtOperandList& ioOperands,
                             ZYLPrtOperandList& ioKeys);
void UpdateLightContextualFeature(ZYLISpecObject_var iFeature);
// The build-decode scope of the feature's report in its part's history
// (nothing outside a part); opened by the feature's build.
class ZYLPrtInputDecodeScope {
 public:
  explicit ZYLPrtInputDecodeScope(ZYLSpecObject* iFeature);
  ZYLPrtInputDecodeScope(const ZYLPrtInputDecodeScope&) = delete;
  ZYLPrtInputDecodeScope& operator=(const ZYLPrtInputDecodeScope&) = delete;

 private:
  ZYLMfBuildDecodeScope _scope;
};
// A dress-up's result on its input. In a normal build the feature's update
// error is unset and the input is the feature's cleaned input, its first
// object (named iFirst) the operand; in a preview the input is the
// contextual body, handed to the feature's build state with the result.
// iCreate makes the result from the input, the names decoding on it; no
// input, no result (null).
ZYLBody* ZYLPrtDressUpOnInput(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iHandler, bool iNormal,
                              const std::string& iFirst, const std::function<ZYLBody*(ZYLBody*)>& iCreate);
void ZYLPrtRefreshDimensions(const ZYLISpecObject_var& iFeature);
int MakeDelegation(ZYLISpecObject_var iFeature);
void BuildPathElement(ZYLIShape_var iShape, ZYLPathElement* ioPath);

#endif
