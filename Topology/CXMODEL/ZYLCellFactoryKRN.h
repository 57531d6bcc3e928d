// ZYLCellFactoryKRN: answers the ZYLBody interface of a concrete body.
// A geometric factory on the body's container (established on the first
// creation) that creates cells and domains of the body from their class
// pools, adds them to the container (explicit when the factory is) and
// tells them their body; and forwards the body operations to the body.
//
// A created object is explicit when the factory is; an implicit one is
// announced by the container's creation notification (0) while the events
// on implicit objects are on (ZYLKRNDebug::EventsOnImplicit).
// CreateCell(d): d in 0..3, else ZYLTopObjInternalError 0x20002 and
// nothing created. CreateDomain(dimension, location dimension, location):
// (0,1) null without error, (0,2) vertex in face, (0,3) vertex in volume,
// (1,2) loop, (1,3) wire (location 3 whatever given), (2,3) shell, (3,3)
// lump, anything else 0x20002.
#ifndef ZYLCellFactoryKRN_h
#define ZYLCellFactoryKRN_h

#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNObject.h"
#include "ZYLMathVector.h"

class ZYLCXBody;
class ZYLCXCell;
class ZYLCXDomain;
class ZYLCXTopology;
class ZYLMathTransformation;
class ZYLSurface;
class ZYLCloneManager;
class ZYLKRNObject;
class ZYLTransfoManager;

class ZYLCellFactoryKRN : public ZYLGeoFactoryKRN {
 public:
  static constexpr int CreationNotification = 0;
  explicit ZYLCellFactoryKRN(ZYLCXBody* body);
  ZYLCXBody* GetBody() const { return _body; }
  uint32_t GetTypeCode() const { return 0x08000002u; }

  ZYLCell* CreateCell(short dimension);
  ZYLVertex* CreateVertex();
  ZYLEdge* CreateEdge();
  ZYLFace* CreateFace();
  ZYLVolume* CreateVolume();
  ZYLDomain* CreateDomain(short dimension, short locationDimension, short location);
  ZYLLoop* CreateLoop(short location);
  ZYLWire* CreateWire();
  ZYLShell* CreateShell(short location);
  ZYLLump* CreateLump();
  ZYLVertexInFace* CreateVertexInFace();
  ZYLVertexInVolume* CreateVertexInVolume();
  // highest and homogeneous as below; cells, when given, is emptied then
  // filled with the body's cells of dimension highest, each once (none for
  // an empty body).
  void GetCellsHighestDimension(short& highest, short& homogeneous, ZYLListPtrZYLCell* cells);
  // highest: the greatest dimension of the domains (-1: none); homogeneous
  // 0 when they differ. With manifold given and a homogeneous body of
  // dimension 1 or more: 0 as soon as a cell of the dimension below bounds
  // more than two cells of the body (reported on the error output with the
  // count), else 1, and the number of open components is reported.
  void GetCellsHighestDimension(long& highest, unsigned char& homogeneous, unsigned char* manifold);
  // The body's refusal (0x20001); nothing without a body.
  void ApplyTransformation(const ZYLMathTransformation& transformation);
  // The body's check of its wires (ZYLCXBody); 0 without a body.
  unsigned char CheckWiresIntersection(ZYLSurface* surface);
  // 1 (0 without a body).
  int IsDeepConfused(const ZYLMathTransformation& transformation, const ZYLGeometry* geometry) const;
  // The body's copy, transformed copy and move (ZYLCXBody); without a
  // body the copies answer null and the move does nothing.
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const;
  ZYLKRNObject* CloneAndMove3D(ZYLTransfoManager& manager);
  void Move3D(ZYLTransfoManager& manager);
  // The body's GetAllLinks (ZYLCXTopology); without a body the list is
  // only emptied.
  void GetAllLinks(ZYLListPtrZYLIKRNObject& links);
  // Refused: 0x20001.
  void FacePropagateReflectLine(int type, const ZYLMathVector& direction, double angle, ZYLListPtrZYLCell& faces);

  // --- propagation and grouping services (ZYLCellFactoryServices.cpp),
  // ZYLBody's contracts, in the context of the factory's body. Errors are
  // ZYLTopObjInternalError (source "BRepAccess"). The edge propagation runs
  // one ZYLPropagationEdge per given edge that lies on a shell.
  ZYLListPtrZYLCell ZYLEdgePropagate(ZYLListPtr<ZYLEdge>* edges, ZYLBody::ZYLPropagationTypePr3 type,
                                     ZYLListPtr<ZYLEdge>* rollingEdges);
  // Depth first from each face (a work list, so any patch size runs on a
  // small stack).
  ZYLListPtr<ZYLFace> ZYLFacePropagate(ZYLListPtr<ZYLFace>* faces);
  ZYLListPtrZYLCell CommonEdges(ZYLListPtr<ZYLFace>* faces1, ZYLListPtr<ZYLFace>* faces2, ZYLList<long>& orientations,
                                ZYLList<long>& groupSizes);
  ZYLListPtrZYLCell GroupCells(ZYLListPtrZYLCell* cells, ZYLList<long>& groupSizes);
  void GroupCells(ZYLListPtrZYLCell* cells, ZYLListPtr<ZYLConnectedCellsIterator>& groups);
  ZYLListPtrZYLCell CellNeighbours(ZYLListPtrZYLCell* cells, ZYLList<long>* limits, ZYLList<long>& groupSizes);
  ZYLListPtrZYLCell SelectEdgesFromFaces(ZYLListPtr<ZYLFace>* faces);

 private:
  ZYLCell* AdoptCell(ZYLCXCell* cell);
  ZYLDomain* AdoptDomain(ZYLCXDomain* domain, short location);
  void Register(ZYLCXTopology* object);

  ZYLCXBody* _body;  // the body the factory extends
};

#endif
