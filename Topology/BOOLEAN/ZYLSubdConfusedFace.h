// ZYLSubdConfusedFace: the part of an operand's face (its container) that
// lies, within the resolution, on a face of the other operand. Confused
// faces come in pairs linked through the face's confused-face link; each
// is bounded by confused loops whose edges are confusion-limit edges.
//
// Layout: the subdivision face (support surface, located domains holding
// the confused loops, class, orientation against the class, partner) plus
// its container (not owned; checked against its pool when set and when
// asked for, a released one refused), the complete flag (2 at construction, 1 while
// it still covers its whole container, -1 once relimited), the lying-on
// flag (-1, or 1 while it holds its container's class, ZYLSubdSupportHold)
// and an owned copy of the 2D transformation between the two parameter
// spaces when the two surfaces are identical (set once).
//
// Lifetime: created in pairs by the intersection of two faces; relimited
// by the faces of the other operand, positioned, cut and reported on its
// partner; exported as a concrete face of the result body. Pooled. The
// destructor deletes the face's located domains (its confused loops; the
// class-less face holds them by locks, which a loop taken by a cut piece
// gives back), gives back the class held while lying on and frees the 2D
// transformation; Isolate, UnsetCutting and Destroy undo the links first.
// The temporary face of a relimitation and the half-built concrete face
// of an export are given back on every exit.
//
// Failures: ZYLSubdInternalError 0x20001 (copies), 0x20003 (positions that
// cannot be combined), 0x20006 (a complete flag or orientation out of
// range), 0x20007 (a loop location neither external nor internal), 0x2000d
// (broken links, a released container); ZYLTopObjInternalError 0x20008 when the result body
// cannot give the concrete face being exported.
#ifndef ZYLSubdConfusedFace_h
#define ZYLSubdConfusedFace_h

#include <memory>

#include "ZYLCGAMEM.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdSupportHold.h"

class ZYLBody;
class ZYLCXCell;
class ZYLSubdConfusedLoop;
class ZYLSubdFaceSurface;
class ZYLSubdArrayConnectorP;
class ZYLSubdArrayBarP;

class ZYLSubdConfusedFace : public ZYLSubdFace {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdConfusedFace();
  explicit ZYLSubdConfusedFace(ZYLSurface* surface);
  ~ZYLSubdConfusedFace() override;
  ZYLSubdConfusedFace(const ZYLSubdConfusedFace&);
  ZYLSubdConfusedFace& operator=(const ZYLSubdConfusedFace&);

  // --- data (ZYLSubdConfusedFace.cpp)
  ZYLSubdBoolean GetComplete() const { return _complete; }
  void SetComplete(ZYLSubdBoolean complete) { _complete = complete; }
  // Keeps a copy of transformation; a second one raises 0x2000d.
  void SetTransfo2D(const ZYLMathTransformation2D& transformation);
  ZYLMathTransformation2D* RetrieveTransfo2D() override;
  // A new class replaces the old one and owns the face's located domains.
  void SetClass(ZYLCXCell* cell) override;
  void SetContainer(ZYLSubdOccurence* container) override;
  ZYLSubdOccurence* GetContainer() override;
  ZYLSubdBoolean GetIsoDimContainer() override { return ZYLSubdTrue; }
  int32_t GetContainerDimension() override { return 0; }
  // 0 and -1 do nothing; another value raises 0x2000d.
  void SetContainerDimension(int32_t dimension) override;
  ZYLSubdBoolean IsLyingOn() override { return _lyingOn; }
  // 1 takes a reference on the class lain on (RetrieveCXLyingOn: the
  // container's class; none 0x2000d), -1 gives it back; another value
  // 0x2000d; the same value nothing.
  void SetLyingOn(ZYLSubdBoolean value) override;
  ZYLCXTopology* RetrieveCXLyingOn() override;
  ZYLSubdOccurence* RetrieveIntersector() override;
  ZYLSubdBoolean RetrieveOriVsMaterial() override;
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  void SubdDump() override;
  ZYLSubdOccurence* CloneSelf() override;
  ZYLCXLoop* CloneBoundary() override;

  // --- life (ZYLSubdConfusedFace.cpp)
  // Also a face whose loops all went to the pieces it was cut into.
  void Isolate() override;
  void UnsetCutting() override;
  void Destroy(ZYLSubdArrayOccurenceP* results) override;
  void CleanTouched() override;
  void UnlinkFlattened();

  // --- relimitation, positioning and cutting (ZYLSubdConfusedFace.cpp)
  // The relimitation by a face surface of the other operand: a complete
  // face takes by's duplicated loops as its own (1); a relimited one
  // intersects each of them through a temporary face, then is
  // disconnected (the disconnection's status).
  ZYLSubdStatus IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* results) override;
  void RelimitConfusedLoop(ZYLSubdConfusedLoop* loop);
  void SelectConfusedLoop(ZYLSubdConfusedLoop* loop);
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  // The loops' positions combined: the first replaces 4, any replaces 2,
  // two different ones but 2 raise 0x20003; 2 left falls back to by's
  // position of the first loop. In (1): the face lies in by and its
  // loops link their limits to it.
  ZYLSubdPosition IsPositionnedByFaceSurface(ZYLSubdOccurence* by) override;
  void LinkBoundaryContainers(ZYLSubdFaceSurface* surface);
  void HomogenizeCuttings();
  void AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices) override;
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* results) override;
  ZYLSubdStatus RedressGeomVsTopo(ZYLSubdOccurence* first, ZYLSubdOccurence* second) override;
  void ReportConfusedFace(ZYLSubdConfusedFace* face) override;
  void BuildCutEdges(ZYLSubdIntersectionEdge* edge, ZYLSubdBoundingEdge** left, ZYLSubdBoundingEdge** right) override;
  void CloseBoundary() override;
  void VisuFace(const char* name, int colour, int red, int green, int blue) override;

  // --- export (ZYLSubdConfusedFace.cpp): the concrete face of body for
  // this confused face, answered as its face surface.
  ZYLSubdFaceSurface* ExportFaceSurface(ZYLBody* body);

 private:
  ZYLSubdOccurence* _container = nullptr;
  ZYLSubdBoolean _complete = ZYLSubdUnset;
  ZYLSubdBoolean _lyingOn = ZYLSubdFalse;
  std::unique_ptr<ZYLMathTransformation2D> _transfo2D;
  // The class held while lying on it.
  ZYLSubdSupportHold _lyingOnHeld{this};
};

#endif
