// ZYLPartExportedFace: a modeler face as an exchange face: its loops with
// their edge uses, its surface's exchange form, and whether it runs
// against that form's parameterisation; with its properties (the exported
// properties table, by rank).
//
// The first loop enumeration walks the boundary once: every edge met for
// the first time (by any face) gets its 3D curve from its p-curve on this
// face, exported on the face's surface and limited to the edge's vertices
// (one copy per p-curve, so that edges given one p-curve share one 3D
// curve), and a use along the face's sense; an edge met again gets the
// opposite use. Later enumerations answer the same loops, adding nothing.
// The edges this face processed are indexed by p-curve (the last edge
// given a p-curve answers the reuse test). The invert flag, set by the
// body or shell that enumerated the face, reverses the uses and their
// order and the parameterisation flag.
// Errors: a caught ZYLError is recorded ("PbInMethod") and raised again.
#ifndef ZYLPartExportedFace_h
#define ZYLPartExportedFace_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLPartExportedEdge.h"
#include "ZYLPartExportedProperty.h"
#include "ZYLTypes.h"

#include <unordered_map>
#include <vector>

class ZYLPCurve;

class ZYLPartExportedFace : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedFace();
  ~ZYLPartExportedFace() override;

  ZYLListValZYLIExchangeLoop_var* EnumLoops();
  ZYLIExchangeSurface_var GetSurface();
  int IsParamReversed();

  void SetInvertOrientation(int iInvert) { _InvertOrientation = iInvert; }
  int GetInvertOrientation() const { return _InvertOrientation; }
  ZYLPartDeclarePropertyAnswers;

 private:
  int32_t _InvertOrientation = 0;
  ZYLPartExportedProperty _property;
  std::vector<ZYLPartExportedEdge*> _exportedEdges;
  ZYLPartExportedEdgeIndex _edgesByPCurve;
  std::unordered_map<const ZYLPCurve*, ZYLPCurve*> _exportedPCurves;
};

#endif
