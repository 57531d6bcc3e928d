// One contour of a profile (one wire of its geometry), made by code for a
// caller that holds it as ZYLIPrtContour (answered by ZYLPrtContourExt):
// its edges and curves with their orientations, closedness, box, centre,
// end points and, for an open contour, the side of a body it lies on.
// The closing direction: the side found along a line through a point of
// the contour in the plane's normal to it (a line meeting the body ahead
// only: +1, behind only: -1). The first form tests once, from the middle
// of the middle edge along the sum of the end normals (or the reversed end
// tangent when they cancel); the second walks the edges' ends until a side
// is found. ZYLPrtContourExt runs the second only when the first found none
// on a given body.
// Lifetime: holds a reference on its profile and on its wire; its line and
// intersection operators live for one test (removed on every exit).
// The side answered is told against the left-hand normal at the middle
// edge, whatever line found it, so the direction answered points to the
// body.
// Failures: only what the geometry operators raise; a null normal at the
// middle edge gives a null direction and side 0.
#ifndef ZYLPrtContour_h
#define ZYLPrtContour_h

#include "ZYLDomain.h"
#include "ZYLIPrtProfile.h"

class ZYLGeoFactory;

class ZYLPrtContour : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtContour();
  ZYLPrtContour(const ZYLIPrtProfile_var& iProfile, ZYLWire* iWire);
  ~ZYLPrtContour() override;
  ZYLPrtContour(const ZYLPrtContour&) = delete;
  ZYLPrtContour& operator=(const ZYLPrtContour&) = delete;

  virtual void GetListCurve(ZYLListPtrZYLCurve& oCurves, ZYLList<int>& oSenses);
  virtual void GetListEdge(ZYLListPtrZYLEdge& oEdges, ZYLList<int>& oOrientations);
  virtual int IsClosed();
  virtual void GetBoundingBox(ZYLMathBox& oBox);
  virtual void GetCenter(ZYLMathPoint& oCenter);
  virtual void GetExtremities(ZYLMathPoint& oStart, ZYLMathPoint& oEnd);
  // First form: end tangents; second form: walk along the edges.
  virtual int GetClosingDirection(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                                  int& oSide);
  virtual int GetClosingDirectionWalking(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                                         int& oSide);

 private:
  struct Sample;
  struct Frame;
  // Edges, normal and factory shared by both forms; false with no edge.
  bool MakeFrame(Frame& oFrame);
  // The side of the body along the line through iPoint along iDirection.
  int SideAlong(Frame& iFrame, ZYLBody* iBody, const ZYLMathPoint& iPoint, const ZYLMathVector& iDirection);
  // The outputs at the middle edge for the side found along iAlong (0:
  // none), told against the middle edge's normal.
  int Conclude(Frame& iFrame, int iSide, const ZYLMathVector& iAlong, ZYLMathPoint& oPoint,
               ZYLMathDirection& oDirection, int& oSide);

  ZYLIPrtProfile_var _profile;
  ZYLWire* _wire = nullptr;
};

class ZYLPrtContourExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void GetListCurve(ZYLListPtrZYLCurve& oCurves, ZYLList<int>& oSenses);
  void GetListEdge(ZYLListPtrZYLEdge& oEdges, ZYLList<int>& oOrientations);
  int IsClosed();
  void GetBoundingBox(ZYLMathBox& oBox);
  void GetCenter(ZYLMathPoint& oCenter);
  void GetExtremities(ZYLMathPoint& oStart, ZYLMathPoint& oEnd);
  int GetClosingDirection(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection, int& oSide);

 private:
  ZYLPrtContour* Contour() const;
};

#endif
