// Abstract body: the factory of its cells and domains, the owner of its
// domains, and the entry point of the queries on the whole model.
#ifndef ZYLBody_h
#define ZYLBody_h

#include "ZYLTopology.h"

class ZYLCell;
class ZYLConnectedCellsIterator;
class ZYLDomain;
class ZYLEdge;
class ZYLFace;
class ZYLGeoFactory;
class ZYLKRNJournalList;
class ZYLKRNObject;
class ZYLLoop;
class ZYLMathTransformation;
class ZYLLump;
class ZYLShell;
class ZYLSmartBodyDuplicator;
class ZYLVertex;
class ZYLVertexInFace;
class ZYLVertexInVolume;
class ZYLVolume;
class ZYLWire;

// Whether an operation completes (freezes) the body it builds.
enum ZYLBodyFreezeMode : int { ZYLBodyFreezeOff = 0, ZYLBodyFreezeOn = 1 };

class ZYLBody : public ZYLTopology {
 public:
  // How the edges of a selection are propagated.
  enum ZYLPropagationTypePr3 : int { ZYLEdgePropagManual = 0, ZYLEdgePropagAuto = 1, ZYLEdgePropagUnknown = 666 };

  // --- creation (the new object belongs to the body, linked to nothing)
  virtual ZYLCell* CreateCell(short dimension) = 0;
  virtual ZYLVertex* CreateVertex() = 0;
  virtual ZYLEdge* CreateEdge() = 0;
  virtual ZYLFace* CreateFace() = 0;
  virtual ZYLVolume* CreateVolume() = 0;
  virtual ZYLDomain* CreateDomain(short dimension, short locationDimension, short location) = 0;
  virtual ZYLLoop* CreateLoop(short location) = 0;
  virtual ZYLWire* CreateWire() = 0;
  virtual ZYLShell* CreateShell(short location) = 0;
  virtual ZYLLump* CreateLump() = 0;
  virtual ZYLVertexInFace* CreateVertexInFace() = 0;
  virtual ZYLVertexInVolume* CreateVertexInVolume() = 0;

  // --- domains (1-based)
  virtual void AddDomain(ZYLDomain* domain) = 0;
  virtual void RemoveDomain(ZYLDomain* domain) = 0;
  virtual int GetNbDomains() const = 0;
  virtual ZYLDomain* GetDomain(int index) const = 0;

  // --- queries and services
  virtual ZYLGeoFactory* GetFactory() const = 0;
  // The highest dimension of the domains (-1: none) and whether all have
  // it; cells, when given, is emptied then filled with the body's cells of
  // that dimension, each once.
  virtual void GetCellsHighestDimension(short& dimension, short& homogeneous, ZYLListPtrZYLCell* cells) = 0;
  // The highest dimension of the domains (-1: none) and whether all have
  // it; with manifold given and a homogeneous body, whether no cell of the
  // dimension below bounds more than two cells of the body.
  virtual void GetCellsHighestDimension(long& highest, unsigned char& homogeneous, unsigned char* manifold) = 0;
  // Bodies move through their transformation and clone managers only.
  virtual void ApplyTransformation(const ZYLMathTransformation& transformation) = 0;
  // 1: a body is deeply confused with its image.
  virtual int IsDeepConfused(const ZYLMathTransformation& transformation, const ZYLGeometry* geometry) const = 0;
  // A duplicator of initialBody into this body (the caller deletes it).
  virtual ZYLSmartBodyDuplicator* CreateSmartDuplicator(ZYLBody* initialBody, ZYLKRNJournalList* journal) = 0;
  // Freezes for good every object below that is not frozen or is touched.
  virtual void Freeze() = 0;
  // Every modeler object below the body through the links each lists
  // (domains, cells, their geometry ...), each once, the body itself left
  // out; links is emptied first.
  virtual void GetAllLinks(ZYLListPtr<ZYLKRNObject>& links) = 0;

  // --- propagation and grouping of the body's cells. Lists are 1-based;
  // each answer is a new list. A null list argument raises
  // ZYLTopObjInternalError 0x20008.
  // The edges reached by propagating from each edge (faces and vertices
  // ignored), each once.
  virtual ZYLListPtr<ZYLCell> ZYLEdgePropagate(ZYLListPtr<ZYLEdge>* edges, ZYLPropagationTypePr3 type,
                                               ZYLListPtr<ZYLEdge>* rollingEdges) = 0;
  // The faces reached from the given ones across smooth edges of their
  // shell, the given faces left out.
  virtual ZYLListPtr<ZYLFace> ZYLFacePropagate(ZYLListPtr<ZYLFace>* faces) = 0;
  // The edges shared by a face of each list as connected chains: one
  // orientation (1 or -1) per edge and one size per chain (both emptied
  // first).
  virtual ZYLListPtr<ZYLCell> CommonEdges(ZYLListPtr<ZYLFace>* faces1, ZYLListPtr<ZYLFace>* faces2,
                                          ZYLList<long>& orientations, ZYLList<long>& groupSizes) = 0;
  // The cells reordered by connected group (the first cell's group starts
  // with it), one size per group.
  virtual ZYLListPtr<ZYLCell> GroupCells(ZYLListPtr<ZYLCell>* cells, ZYLList<long>& groupSizes) = 0;
  // One connected-cells iterator per group (emptied first; the caller
  // deletes them).
  virtual void GroupCells(ZYLListPtr<ZYLCell>* cells, ZYLListPtr<ZYLConnectedCellsIterator>& groups) = 0;
  // The neighbours of edges or of faces (one dimension for all: a vertex or
  // a volume first 0x20002, mixed dimensions 0x20010; no cells 0x20008),
  // group by group.
  virtual ZYLListPtr<ZYLCell> CellNeighbours(ZYLListPtr<ZYLCell>* cells, ZYLList<long>* limits,
                                             ZYLList<long>& groupSizes) = 0;
  // The boundary edges of the faces.
  virtual ZYLListPtr<ZYLCell> SelectEdgesFromFaces(ZYLListPtr<ZYLFace>* faces) = 0;

  // The body's check-up: the number of its offences (the repressive
  // errors of a check-up report of the whole body); 0 for a valid body.
  virtual int Check() = 0;
};

#endif
