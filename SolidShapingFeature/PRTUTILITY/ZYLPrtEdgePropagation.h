// The edge propagations of the solid features, the implementations of the
// propagation features "EdgeMinimalPropagation" and
// "EdgeTangencyPropagation" (ZYLIMfPropagation):
//   minimal: from edges, the body's edge propagation of type manual (0);
//     from faces, the sharp edges (GetSharpness 1) of those faces and of
//     the faces joined to them by smooth edges, each once;
//   tangency: Resolve answers the initial cells; ResolveSecours propagates
//     like the minimal one, edges with type auto (1).
// Both: a scope without body answers the initial cells; no initial cell
// leaves the output untouched; always solvable; the journaling name is the
// type name. Errors of the topology library pass through.
#ifndef ZYLPrtEdgePropagation_h
#define ZYLPrtEdgePropagation_h

#include "ZYLMfPropagation.h"

class ZYLPrtEdgeMinimalPropagation : public ZYLMfPropagationFeature {
  ZYLDeclareClass;

 public:
  int IsSolvable(ZYLBody* iScope, int iMode) override;
  void Resolve(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) override;
  ZYLUnicodeString GetJournalingName() override;
};

class ZYLPrtEdgeTangencyPropagation : public ZYLMfPropagationFeature {
  ZYLDeclareClass;

 public:
  int IsSolvable(ZYLBody* iScope, int iMode) override;
  void Resolve(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) override;
  ZYLUnicodeString GetJournalingName() override;
  void ResolveSecours(ZYLBody* iScope, const std::vector<ZYLCell*>& iInitial, std::vector<ZYLCell*>& oCells,
                      int iMode) override;
};

#endif
