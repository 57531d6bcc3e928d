// ZYLEdgeCheckAttribute: a measuring attribute put on an edge, which the
// edge's check-up consults. It holds two limits (the gap between the two
// curves the edge curve merges, the angle between the edge's two faces),
// each with a flag telling it is set, the last maximum gap and angle it
// computed, and the edge and its two faces.
//
// Layout: flags, limits (absolute values), last results, then the edge and
// the two faces. Lifetime: owned by the edge it is put on (the edge's
// modeler object deletes it); it names the edge without holding it, and
// keeps the two faces (ZYLKRNKeeper): a face removed meanwhile reads as
// missing, a face freed is forgotten. It streams and unstreams nothing: it
// does not survive a save. Failures: none of its own; Check counts limits
// exceeded and never produces an error list (null).
#ifndef ZYLEdgeCheckAttribute_h
#define ZYLEdgeCheckAttribute_h

#include "ZYLKRNObject.h"
#include "ZYLKRNStreamAttribute.h"

class ZYLBody;
class ZYLCXEdge;
class ZYLCXFace;
class ZYLEdgeCurve;
class ZYLError;
class ZYLKRNContainer;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
struct ZYLTopToolsAttrIdentifier;

class ZYLEdgeCheckAttribute : public ZYLKRNStreamAttribute, public ZYLKRNKeeper {
 public:
  // Kinds of SetMax.
  static constexpr short KindGap = 1;
  static constexpr short KindAngle = 3;

  ZYLEdgeCheckAttribute();
  ZYLEdgeCheckAttribute(ZYLCXEdge* edge, ZYLBody* body);
  ZYLEdgeCheckAttribute(ZYLCXEdge* edge, ZYLCXFace* const faces[2]);
  ZYLEdgeCheckAttribute(const ZYLEdgeCheckAttribute& other);
  ZYLEdgeCheckAttribute& operator=(const ZYLEdgeCheckAttribute& other);
  ~ZYLEdgeCheckAttribute() override;

  // Kind 1 sets the gap limit to |value|, kind 3 the angle limit
  // (radians); other kinds change nothing.
  void SetMax(short kind, double value);
  // 1 when the edge or a face is missing; else the edge's container,
  // curve, points at its ends and its p-curve on each face, and 0.
  int GetObjects(ZYLKRNContainer*& container, ZYLEdgeCurve*& curve, ZYLPointOnEdgeCurve*& start,
                 ZYLPointOnEdgeCurve*& end, ZYLPCurve*& first, ZYLPCurve*& second) const;
  // count: the number of set limits the edge exceeds now (the gap and the
  // angle measured are kept; an edge without curve, points or p-curves
  // counts nothing). Answers no error list (null). The measure's own
  // errors (ZYLGeoOpInError) pass through.
  ZYLError** Check(int& count);
  double GetLastGap() const { return _lastGap; }
  double GetLastAngle() const { return _lastAngle; }

  void Stream(ZYLKRNStream&) const override {}
  void UnStream(ZYLKRNStream&) override {}
  void KeptObjectFreed(ZYLKRNObject* object) override;

  static const ZYLTopToolsAttrIdentifier* GetKRNAttrId();
  static int GetAttributeDef();

 private:
  void KeepFaces();
  void DropFaces();

  unsigned char _gapSet = 0;
  unsigned char _angleSet = 0;
  double _gapLimit = 0;
  double _angleLimit = 0;
  double _lastGap = 0;
  double _lastAngle = 0;
  ZYLCXEdge* _edge = nullptr;
  ZYLCXFace* _faces[2] = {nullptr, nullptr};
};

// A new check attribute on edge (put on it, owned by it) for its first two
// faces in body, or for the two faces given.
ZYLEdgeCheckAttribute* ZYLCreateCheckAttribute(ZYLCXEdge* edge, ZYLBody* body);
ZYLEdgeCheckAttribute* ZYLCreateCheckAttribute(ZYLCXEdge* edge, ZYLCXFace* const faces[2]);

#endif
