// The startup factory of the drafts (ZYLPrtFDraft).
//
// Types, made together when "Draft" is missing (attributes input):
//   "PullDir" under MfInternalFeature (without it: no supertype): "XVector",
//     "YVector", "ZVector" (reals, default 0 0 1), "PullDirSpec" (feature).
//   "Draft" under MfContextualFeature (asked of the container's mechanical
//     startups factory when missing; without it no type is made):
//     "SupportToDraft" (list of MfBrep), "Propagation" (integer, 0),
//     "Neutral" (feature), "NeutralPropagation" (integer, 0), "Parting"
//     (feature), "PullDir" (feature of type "PullDir"), "Mode" (integer, 0),
//     "Angle" (feature), "MultiselMode" (integer, 0).
//
// A new draft goes into the part's procedural view (at the end) and
// aggregates its "PullDir" sub-feature (named "PullDir", in no view) and an
// angle parameter "Angle" holding the angle given (stored unit: degrees;
// range -90 to 90). The faces are listed in "SupportToDraft" in order; a
// face, neutral or parting element that is a B-rep feature without
// mechanical father is aggregated too.
//   First form: the faces are required (null counts as none); the pulling
//     direction's coordinates go to "PullDir"; the origin is not kept.
//   Second form: faces, neutral and parting element only when given; with
//     a direction, its coordinates and the pulling-direction element
//     ("PullDirSpec", aggregated when a B-rep feature) go to "PullDir";
//     without one "PullDir" keeps 0 0 1 and no element. The angle proposes
//     5, 7, 10 and 15 (steps 0.5, 1, 2) and excludes -90 and 90;
//     "MultiselMode" is set when the type has it.
// Made on the stack for one call; no state. Failures: an empty handler when
// the type cannot be had; errors pass on, written first on the trace
// channel ("ERROR ..."). A creation that raises leaves nothing of what it
// made: the draft is taken out of the procedural view and removed with its
// "PullDir" and its parameter.
#ifndef ZYLPrtFDraft_h
#define ZYLPrtFDraft_h

#include "ZYLIPrtFactory.h"
#include "ZYLMathVector.h"

class ZYLFeatContainer;

class ZYLPrtFDraft {
 public:
  ZYLISpecObject_var CreateDraftStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateDraft(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iFaces, int iPropagation,
                                 const ZYLISpecObject_var& iNeutral, int iNeutralPropagation,
                                 const ZYLISpecObject_var& iParting, ZYLMathDirection iPulling, ZYLMathPoint iOrigin,
                                 int iMode, double iAngle);
  ZYLISpecObject_var CreateDraft(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iFaces, int iPropagation,
                                 const ZYLISpecObject_var& iNeutral, int iNeutralPropagation,
                                 const ZYLISpecObject_var& iParting, const ZYLMathDirection* iPulling,
                                 const ZYLISpecObject_var& iPullingElement, int iMode, double iAngle,
                                 int iMultiSelection);
};

#endif
