// ZYLPartExportedEdge: a modeler edge as an exchange edge: its 3D curve
// (made from the p-curve of the first face whose loop enumeration meets
// the edge, or shared with an edge of that face given the same p-curve),
// whether that curve runs against the edge (IsParamReversed), its two
// vertices, and its properties (the exported properties table, by rank).
//
// State: the 3D curve, the p-curve, the use orientation of the first face
// that gave a curve (-1 while none has) and the reversal flag are set by
// the first successful PutGeometryAndOrientation and never reset; an edge
// without a curve is new again for the next face. An edge no face
// processed (a wire's) answers GetCurve with a fresh 3D curve of its edge
// curve at each call. Curves belong to the geometric container.
// Errors: a caught ZYLError is recorded ("PbInMethod") and raised again; a
// p-curve that cannot be converted records "Create3DCurve" and answers 0.
#ifndef ZYLPartExportedEdge_h
#define ZYLPartExportedEdge_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLPartExportedProperty.h"
#include "ZYLTypes.h"

#include <unordered_map>

class ZYLCurve;
class ZYLPCurve;
class ZYLPartExportedEdge;

// The exported edges a face processed, by p-curve: the last edge given
// each p-curve (the reuse test's answer).
using ZYLPartExportedEdgeIndex = std::unordered_map<const ZYLPCurve*, ZYLPartExportedEdge*>;

class ZYLPartExportedEdge : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedEdge();
  ~ZYLPartExportedEdge() override;

  ZYLIExchangeCurve_var GetCurve();
  ZYLIExchangeVertex_var GetStartVertex();
  ZYLIExchangeVertex_var GetEndVertex();
  int IsParamReversed() { return _orientationVsCurve; }

  // Gives the edge its 3D curve from iPCurve (or the curve of the face's
  // edge given the same p-curve, iProcessed) and its orientations; 1 when
  // the edge now has a 3D curve.
  int PutGeometryAndOrientation(ZYLPCurve* iPCurve, int iUseOrientation, int iPCurveFlag,
                                const ZYLPartExportedEdgeIndex& iProcessed);
  void ReportFaceProperties(int iRank);
  int GetStoredOrientation() const { return _stored; }
  ZYLCurve* Get3DCurve() const { return _curve; }
  ZYLPCurve* GetPCurve() const { return _pcurve; }

  ZYLPartDeclarePropertyAnswers;

 private:
  ZYLCurve* _curve = nullptr;
  ZYLPCurve* _pcurve = nullptr;
  int32_t _stored = -1;
  int32_t _orientationVsCurve = 0;
  ZYLPartExportedProperty _property;
};

#endif
