// ZYLTopologicalOperator: the object through which callers run an operation
// on bodies of one geometric factory. It carries the operation's settings
// (journal, creation body, reporting switches, attribute keys, optimisation,
// freezing and simplification switches) and a few operations of its own:
// the fallback creation body, cloning and removal of bodies and cells with
// journalling, forced activation, box reset, full duplication of a cell,
// mutual split of two faces, memory counts, dumps, point positions and the
// simplification of a body. The booleans, the cut of two bodies and the
// trim of its result, the trim by picked faces and the split by a skin are
// members too (their free helpers: ZYLBooleanOperations.h, ZYLCutBodies.h,
// ZYLTrimSelection.h, ZYLTrimmedBodies.h, ZYLSplitBySkin.h). So are the
// intersections of shells and wires, the relimitation of bodies and skins,
// the sewing of a skin, the imposed cuttings and their disconnection, the
// merges, destructions and splits of edges, vertices and wires (their
// free helpers: ZYLBuildWires.h, ZYLSewSkin.h, ZYLImposedCuttings.h,
// ZYLCreateEdges.h, ZYLMergeCells.h, ZYLSplitEdges.h).
//
// ZYLTopBooleanOperator adds no data: the multi-thread mode of the boolean
// (a process-wide setting of the subdivision parameters) and the journal
// rewrite after a sewing; the joint activation of two bodies, the faces
// cut out of a skin by wires lying on it, and the compatible cut.
//
// Lifetime: an operator lives for one caller's operation or a short series
// of them; the factory, journals and creation body are not owned, but for
// the intermediate journal that a trim into a result and an intermediate
// body duplicates from the journal (deleted by the next such trim or with
// the operator). The fallback creation body is made on demand, holds one
// reference of the operator and is removed from its factory by the
// destructor. The constructor makes a given factory the engine's current
// one; the destructor puts back the one it replaced when the engine still
// holds the operator's (operators nest like scopes), so that the engine
// never keeps a factory that went with its operator.
//
// Failures: the fallback creation body without creation body nor factory
// raises ZYLSubdInternalError 0x2000d; removal, reset and duplication do
// nothing for null arguments or removed objects; clones answer null. A
// mutual split of a face with itself raises 0x2000d; the two faces of a
// mutual split are held frozen while they are cut, so that the pieces are
// cut from copies in the active body and the faces stay whole in their
// shells (the engine's errors pass through; the caller's clean-up of the
// session releases what a split leaves).
#ifndef ZYLTopologicalOperator_h
#define ZYLTopologicalOperator_h

#include <cstdint>
#include <memory>

#include "ZYLLists.h"
#include "ZYLMathVector.h"

class ZYLBody;
class ZYLCXBody;
class ZYLCXDomain;
class ZYLCXCell;
class ZYLCell;
class ZYLCrvParam;
class ZYLDomain;
class ZYLEdge;
class ZYLFace;
class ZYLGeoFactory;
class ZYLKRNJournalList;
class ZYLSubdOccurence;
class ZYLSurParam;
class ZYLVolume;
class ZYLCXEdge;
class ZYLCXShell;
class ZYLCXVertex;
class ZYLCXWire;
class ZYLCurve;
class ZYLEdgeCurve;
class ZYLLoop;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLPointOnSurface;
class ZYLShell;
class ZYLSurface;
class ZYLVertex;
class ZYLWire;
enum ZYLTopLyingOnDiagnostic : int;
ZYLDeclareListPtr(ZYLEdge);
ZYLDeclareListPtr(ZYLFace);
ZYLDeclareListPtr(ZYLBody);
ZYLDeclareListPtr(ZYLCell);
ZYLDeclareListPtr(ZYLDomain);

// The operation code of the second selection of a trim into a result and
// an intermediate body (ZYLTrimmedBodies.h).
enum ZYLBooleanOperation : int32_t;

class ZYLTopologicalOperator {
 public:
  ZYLTopologicalOperator(ZYLGeoFactory* factory, ZYLKRNJournalList* journal, ZYLBody* creationBody);
  ~ZYLTopologicalOperator();
  ZYLTopologicalOperator(const ZYLTopologicalOperator&) = delete;
  ZYLTopologicalOperator& operator=(const ZYLTopologicalOperator&) = delete;

  // --- state
  void SetTraceMode(int mode);
  short GetTraceMode() const { return _TraceMode; }
  void SetFactory(ZYLGeoFactory* factory) { _Factory = factory; }
  ZYLGeoFactory* GetFactory() const { return _Factory; }
  void SetJournal(ZYLKRNJournalList* journal) { _Journal = journal; }
  ZYLKRNJournalList* GetJournal() const { return _Journal; }
  ZYLKRNJournalList* GetIntermediateJournal() const { return _IntermediateJournal.get(); }
  void SetCreationBody(ZYLBody* body) { _CreationBody = body; }
  ZYLBody* GetCreationBody() const { return _CreationBody; }
  void SetVertexReporting(unsigned char value) { _VertexReporting = value; }
  void SetEdgeReporting(unsigned char value) { _EdgeReporting = value; }
  void SetFaceReporting(unsigned char value) { _FaceReporting = value; }
  unsigned char GetVertexReporting() const { return _VertexReporting; }
  unsigned char GetEdgeReporting() const { return _EdgeReporting; }
  unsigned char GetFaceReporting() const { return _FaceReporting; }
  void SetFreezeResultBody(short value) { _FreezeResultBody = value; }
  short GetFreezeResultBody() const { return _FreezeResultBody; }
  void SetNoSimplif(unsigned char value) { _NoSimplif = value; }
  unsigned char GetNoSimplif() const { return _NoSimplif; }
  void SetAttributeKeyForFacesToIntersect(int key) { _AttributeKeyForFacesToIntersect = key; }
  void SetAttributeKeyForFaceVsVolPosition(int key) { _AttributeKeyForFaceVsVolPosition = key; }
  int32_t GetAttributeKeyForFacesToIntersect() const { return _AttributeKeyForFacesToIntersect; }
  int32_t GetAttributeKeyForFaceVsVolPosition() const { return _AttributeKeyForFaceVsVolPosition; }
  void OptimizeOnBody(short kind);
  int32_t GetOptimizeOnFirstBody() const { return _OptimizeOnFirstBody; }
  int32_t GetOptimizeOnSecondBody() const { return _OptimizeOnSecondBody; }

  // --- bodies and cells
  ZYLBody* CloneBody(ZYLBody* body);
  ZYLBody* CloneBodies(ZYLBody** bodies, int count);
  ZYLDomain* CloneDomain(ZYLBody* target, ZYLDomain* source);
  void RemoveBody(ZYLBody* body);
  // Removes body with what lies below it that nothing else uses: each
  // domain, cell and geometric object below it, explicit or not, that is
  // removable and left unused once the body is gone (no live referrer, no
  // hold but its own subdivision objects') goes, from the top down. What
  // another live body or object, a caller's hold or a lock still uses
  // stays. Nothing for a null or removed body.
  static void RemoveBodyWithItsOwnTopology(ZYLBody* body);
  void RemoveCell(ZYLCell* cell);
  void RemoveCellFromBody(ZYLCell* cell, ZYLBody* body);
  static void CleanNewerUnused(ZYLBody* body);
  void FullDuplicateCell(ZYLCell* cell, ZYLBody* body, ZYLCell*& result);
  void ResetBoxes(ZYLBody* body);
  void ForceActivate(ZYLBody* body);
  void MutuallySplitFaces(ZYLFace* first, ZYLFace* second, ZYLListPtrZYLFace& firstOnly,
                          ZYLListPtrZYLFace& secondOnly, ZYLListPtrZYLFace& common);
  void GetSizes(ZYLBody* body, int& domains, int& domainsMemory, int& volumes, int& volumesMemory, int& faces,
                int& facesMemory, int& edges, int& edgesMemory, int& vertices, int& verticesMemory, int& subdEdges,
                int& subdEdgesMemory, int& subdVertices, int& subdVerticesMemory);
  static void dump(ZYLBody* body);
  static void dump(ZYLCell* cell);
  void Dump(ZYLBody* body) { dump(body); }
  void Dump(ZYLCell* cell) { dump(cell); }

  // --- positions of a point (-1 inner, 0 on the boundary, 1 outer, 2 on a
  // loop, 10 unknown)
  short CalculatePosition(ZYLVolume* volume, const ZYLMathPoint& point);
  short CalculatePosition(ZYLFace* face, const ZYLSurParam& point, double* tolerance);
  short CalculatePosition(ZYLFace* face, const ZYLSurParam& point, ZYLEdge** edge, ZYLCrvParam& parameter,
                          double* unused);
  short CalculatePosition(ZYLFace** faces, short* orientations, long count, const ZYLMathPoint& point);

  // --- simplification
  void Simplify(ZYLBody* body);
  static int WithSupportSimplification();

  // --- booleans: a new body, or null when the result is empty; bodies
  // without volumes take the compatible road (a new body, or an operand
  // itself when the other is empty)
  ZYLBody* Union(ZYLBody* first, ZYLBody* second);
  ZYLBody* Inter(ZYLBody* first, ZYLBody* second);
  ZYLBody* Diff(ZYLBody* first, ZYLBody* second);
  ZYLBody* Delta(ZYLBody* first, ZYLBody* second);
  // The composites and subdivision contents a boolean left on the body.
  static void CleanTemporaryBoolean(ZYLBody* body);

  // --- the cut of two lists of bodies into one new body, its volumes
  // sorted into A (first outside second), B (second outside first) and C
  // (common), every one selected; and the trim that keeps the selected
  // volumes
  ZYLBody* CutBodies(ZYLListPtrZYLBody& firstBodies, ZYLListPtrZYLBody& secondBodies, ZYLListPtrZYLCell& onlyFirst,
                     ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common);
  // With one null body: the other body itself and empty lists.
  ZYLBody* CutBodies(ZYLBody* first, ZYLBody* second, ZYLListPtrZYLCell& onlyFirst, ZYLListPtrZYLCell& onlySecond,
                     ZYLListPtrZYLCell& common);
  void ToggleSelection(ZYLCell* cell);
  void GetAdjacentTrimmedCells(ZYLCell* cell, ZYLListPtrZYLCell& adjacent);
  void BuildTrimmedBody(ZYLBody* body);
  // The trim into a result body and an intermediate body holding a copy of
  // every volume selected on entry; the second selection by operation.
  void BuildTrimmedAndIntermediateBodies(ZYLBody* body, ZYLListPtrZYLBody& firstBodies,
                                         ZYLListPtrZYLBody& secondBodies, ZYLListPtrZYLCell& onlyFirst,
                                         ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common,
                                         ZYLBooleanOperation operation, ZYLBody*& intermediate);

  // --- trim by picked faces: a new body, or null when nothing is kept
  ZYLBody* Trim(ZYLBody* first, ZYLBody* second, ZYLCell** toRemove, int removeCount, ZYLCell** toKeep,
                int keepCount, ZYLCell** toRemoveByAdjacency, ZYLCell** adjacentForRemove, int removeByAdjacencyCount,
                ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep, int keepByAdjacencyCount);
  ZYLBody* Trim(ZYLListPtrZYLBody& firstBodies, ZYLListPtrZYLBody& secondBodies, ZYLCell** toRemove, int removeCount,
                ZYLCell** toKeep, int keepCount, ZYLCell** toRemoveByAdjacency, ZYLCell** adjacentForRemove,
                int removeByAdjacencyCount, ZYLCell** toKeepByAdjacency, ZYLCell** adjacentForKeep,
                int keepByAdjacencyCount);

  // --- split of a body's volumes by a skin body: side 1 or -1 keeps one
  // side; side 2 with a second body sorts the two sides into two bodies
  ZYLBody* SplitBySkin(ZYLBody* volumes, ZYLBody* skin, int side, ZYLBody** second = nullptr,
                       unsigned char* changed = nullptr, ZYLListPtrZYLCell* unclassified = nullptr);

  // --- intersection of shells and wires (ZYLIntersectShells.cpp). The
  // operands are not changed; the result is a new body of the factory.
  // Mode non-zero builds wires in the result; mode 0 builds none and hands
  // out the edge lists: their count, all edges list after list, the edge
  // count and the connection number of each list (new arrays, the
  // caller's). The result body may hold no domain.
  ZYLBody* IntersectShells(ZYLShell* first, ZYLShell* second, ZYLBody* firstBody, ZYLBody* secondBody, int mode,
                           int& listCount, ZYLEdge**& edges, int*& edgeCounts, int*& connections);
  // The wires of the intersection of two shells, or null when none.
  ZYLBody* IntersectShells(ZYLShell* first, ZYLShell* second, ZYLBody* firstBody, ZYLBody* secondBody);
  // The intersection of a wire with a shell, or null when empty.
  ZYLBody* IntersectWireShell(ZYLWire* wire, ZYLShell* shell, ZYLBody* wireBody, ZYLBody* shellBody);
  // The intersection of two wires, or null when empty.
  ZYLBody* IntersectWires(ZYLWire* first, ZYLWire* second, ZYLBody* firstBody, ZYLBody* secondBody);
  // Non-zero when the two bodies meet.
  int IsIntersecting(ZYLBody* first, ZYLBody* second);
  // Always null: the face/face intersection is not offered here.
  ZYLBody* IntersectFaces(ZYLFace* first, ZYLFace* second);
  // The wire's edges lying on the shell duplicated into the creation body:
  // edges not lying, lying edges, their duplicates, the faces carrying the
  // duplicates and one parameter 0.0 per lying edge are appended.
  ZYLTopLyingOnDiagnostic DuplicateLyingEdges(ZYLWire* wire, ZYLShell* shell, ZYLListPtrZYLEdge* edges,
                                              ZYLListPtrZYLCell* lying, ZYLListPtrZYLCell* duplicates,
                                              ZYLListPtrZYLCell* faces, ZYLRawColldouble* parameters);

  // --- relimitation, lump removal, sewing (ZYLRelimitBodies.cpp,
  // ZYLSewSkin.cpp)
  // The shells of skin kept on side (1 inside, -1 outside) of the volumes
  // of volumes: a new body, or null when none is kept.
  ZYLBody* RelimitSkin(ZYLBody* volumes, ZYLBody* skin, int side);
  // body trimmed by an empty body: the cells to remove and to keep.
  ZYLBody* RemoveLump(ZYLBody* body, ZYLCell** toRemove, int removeCount, ZYLCell** toKeep, int keepCount);
  // volumes sewn with skin: the volumes cut along the skin, those on side
  // of each piece of it toggled; a new body, or null when empty.
  ZYLBody* SewSkin(ZYLBody* volumes, ZYLBody* skin, int side);
  // Simplifies wire in place on surface (null: the wire's support); keep
  // closure with flag 1; changed is set to 1 when the wire changed, else 0.
  void Simplify(ZYLBody* body, ZYLWire* wire, ZYLSurface* surface, unsigned char flag, unsigned char& changed);

  // --- imposed cuttings (ZYLImposedCuttings.cpp)
  // vertex imposed at point of edge (of face's boundary, side); the last
  // edge is not read.
  void SetCutting(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex, ZYLPointOnEdgeCurve* point,
                  ZYLEdge* unused);
  void UnsetCutting(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex);
  // second imposed at the boundary vertex first of face; edge not read.
  void SetCutting(ZYLFace* face, ZYLVertex* first, ZYLVertex* second, ZYLEdge* unused);
  void UnsetCutting(ZYLFace* face, ZYLVertex* first, ZYLVertex* second);
  // lying imposed on support (an edge of face, or of shell when face is
  // null); its start at firstCell/firstPoint, its end at secondCell/
  // secondPoint.
  void SetCutting(ZYLShell* shell, ZYLFace* face, ZYLEdge* support, short side, ZYLEdge* lying, ZYLCell* firstCell,
                  ZYLCell* secondCell, ZYLPointOnEdgeCurve* firstPoint, ZYLPointOnEdgeCurve* secondPoint);
  // edge imposed inside face along pcurve.
  void SetCutting(ZYLFace* face, ZYLEdge* edge, ZYLPCurve* pcurve);
  void UnsetCutting(ZYLFace* face, ZYLEdge* edge);
  void UnsetCutting(ZYLEdge* support, ZYLEdge* lying);
  void UnsetCutting(ZYLShell* shell, ZYLFace* face);
  void UnsetCutting(ZYLShell* shell, ZYLWire* wire);
  void UnsetCutting(ZYLShell* shell, ZYLEdge* edge);
  void UnsetCutting(ZYLShell* shell, ZYLVertex* vertex);
  // 0 for an imposed cutting vertex (status -1), 1 for one made by a touch
  // (status 1); none, or another status, raises 0x2000d.
  int RetrieveCuttingStatus(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex);
  int RetrieveCuttingStatus(ZYLFace* face, ZYLVertex* first, ZYLVertex* second);
  int RetrieveCuttingStatus(ZYLFace* face, ZYLVertex* vertex);
  // Intersects two edges imposed in face: the vertices (and, when asked,
  // the edges) made, as new arrays the caller owns; with neither array
  // asked no count is written. The creation body is the session's active
  // body meanwhile; the session, the active body, confusion management and
  // conditional intersection are given back as found on every exit.
  void IntersectCuttingEdges(ZYLFace* face, ZYLEdge* first, ZYLEdge* second, int& vertexCount, ZYLVertex*** vertices,
                             int confusion, int conditional, int* edgeCount = nullptr, ZYLEdge*** edges = nullptr);
  // The touched state of the cuttings recomputed.
  void RecalculateTouched(ZYLFace* face);
  void RecalculateTouched(ZYLShell* shell);
  void RecalculateTouched(ZYLWire* wire);
  void EliminateCuttingRedondancies(ZYLVertex* vertex);
  void EliminateCuttingRedondancies(ZYLEdge* edge, ZYLShell* shell);
  // Dumps the cuttings of vertex; the others append the cells cutting
  // inside face, in edge of face, or vertex once per use on its boundary.
  void DumpCutting(ZYLVertex* vertex);
  void DumpCutting(ZYLFace* face, ZYLListPtrZYLCell& cells);
  void DumpCutting(ZYLFace* face, ZYLEdge* edge, ZYLListPtrZYLCell& cells);
  void DumpCutting(ZYLFace* face, ZYLVertex* vertex, ZYLListPtrZYLCell& cells);
  // 1 when the wire (all its edges with all, else one) or the edge cuts
  // the shell, else 0.
  int IsCutting(ZYLBody* body, ZYLShell* shell, ZYLWire* wire, int all);
  int IsCutting(ZYLBody* body, ZYLShell* shell, ZYLEdge* edge);

  // --- disconnection along the imposed cuttings (ZYLDisconnect.cpp); the
  // pieces are made in the creation body
  void DisconnectShell(ZYLShell* shell, int mode, ZYLBody* body, ZYLBody* second);
  void DisconnectShellEdges(ZYLShell* shell, int mode);
  // The pieces of face (new array, the caller's; null when none).
  ZYLFace** DisconnectFace(ZYLFace* face, int& count, ZYLBody* body, ZYLShell* shell, int keepTwins);
  // The faces of the piece's side (new array, the caller's); position 1
  // outside the disconnector, -1 inside, 0 on it, 10 unknown.
  ZYLFace** PropagatePositionVsDisconnector(ZYLFace* face, int& count, ZYLShell* shell, short* position,
                                            ZYLBody* body, long* orientation);
  // The edges of wire on edge's side appended, the position set.
  void PropagatePositionVsDisconnector(ZYLWire* wire, ZYLEdge* edge, ZYLListPtrZYLEdge& edges, short& position);
  void CleanDisconnectInfo(ZYLEdge* edge, int withVertices, int withLoops);
  void CleanDisconnectInfo(ZYLVertex* vertex);
  void CleanDisconnectInfo(ZYLShell* shell);
  void CleanDisconnectInfo(ZYLWire* wire);
  void CleanScar(ZYLEdge* edge);
  void DisconnectWire(ZYLWire* wire);
  void DisconnectEdge(ZYLEdge* edge);
  // 1 when wire can disconnect shell; its end supports handed out.
  int ShellDisconnectable(ZYLShell* shell, ZYLWire* wire, ZYLCell** startSupport, ZYLCell** endSupport);

  // --- wires from cuttings (ZYLCreateEdges.cpp): the cuttings of a shell
  // or a wire of body made wires of result
  void CreateWiresFromCuttings(ZYLBody* body, ZYLDomain* domain, ZYLBody* result);

  // --- merges and destruction of edges and vertices (ZYLMergeCells.cpp)
  // second merged into first; with points non-zero their points too.
  void MergeVertices(ZYLVertex* first, ZYLVertex* second, int points);
  // second merged into first end to end, or reversed (start to end).
  void MergeEdges(ZYLEdge* first, ZYLEdge* second, int reversed);
  // The face is not read.
  void DestroyEdge(ZYLEdge* edge, int force, ZYLFace* face);
  void DestroyVertex(ZYLVertex* vertex);

  // --- splits of edges and wires (ZYLSplitEdges.cpp): the result edges
  // in order along the edge (new array, the caller's), count set
  ZYLEdge** SplitEdge(ZYLEdge* edge, ZYLFace* face, int& count, short** locations, int confusion, int conditional,
                      int keepVertices, ZYLLoop* noIntersect);
  ZYLEdge** SplitEdge(ZYLEdge* edge, ZYLPointOnEdgeCurve* point, int& count);
  ZYLEdge** SplitEdge(ZYLEdge* edge, const ZYLCrvParam& parameter, int& count);
  ZYLEdge** SplitCuttingEdge(ZYLFace* face, ZYLEdge* edge, int& count, short** locations, int keepVertices);
  // The wire's edges split in place by face; all locations one after the
  // other.
  void SplitWire(ZYLWire* wire, ZYLFace* face, int& count, short** locations, int confusion);

  // --- cell supports, destruction, vertex splits (ZYLCellSupports.cpp)
  ZYLCell* GetCellSupport(ZYLCell* cell, ZYLCell* restricting, int& info);
  void GetAllCellSupports(ZYLCell* cell, ZYLListPtrZYLCell& supports, int faceless);
  // Isolates the cell's subdivision occurrence.
  void DestroyCell(ZYLCell* cell);
  // The contents of the edge's subdivision edges reported on each other.
  void ReportContents(ZYLEdge* edge);
  // vertex placed on face at point; its location handed out.
  void SplitVertex(ZYLBody* body, ZYLFace* face, ZYLVertex* vertex, ZYLPointOnSurface* point, short& location);
  void SplitVertex(ZYLBody* body, ZYLEdge* edge, ZYLVertex* vertex, ZYLPointOnEdgeCurve* point, short& location);

 protected:
  ZYLCXBody* GetCreationBodyOfLastCentury(const char* caller);
  void CreateWiresFromCuttings(ZYLBody* body, ZYLCXShell* shell, ZYLBody* result);
  void CreateWiresFromCuttings(ZYLBody* body, ZYLCXWire* wire, ZYLBody* result);

 private:
  ZYLVolume* CloneVolume(ZYLBody* target, ZYLVolume* source);

  // --- the compatible road of bodies without volumes
  ZYLBody* CompatibleUnion(ZYLBody* first, ZYLBody* second);
  ZYLBody* CompatibleInter(ZYLBody* first, ZYLBody* second);
  ZYLBody* CompatibleDiff(ZYLBody* first, ZYLBody* second);
  ZYLBody* CompatibleDelta(ZYLBody* first, ZYLBody* second);
  void CompatibleDomainDomain(ZYLDomain* domain, ZYLListPtrZYLDomain& others, ZYLListPtrZYLDomain& newDomains,
                              ZYLListPtrZYLCell& onlyFirst, ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common,
                              int manifold);
  void CompatibleCellDomain(ZYLListPtrZYLCell& cells, ZYLDomain* domain, ZYLListPtrZYLCell& cellsOutside,
                            ZYLListPtrZYLCell& domainOutside, ZYLListPtrZYLCell& common, int manifold);
  // One lump of the cut body: selected volumes copied into the
  // intermediate body, the others logged as removed.
  void BuildTrimmedAndIntermediateBodies(ZYLBody* body, ZYLDomain* domain, ZYLListPtrZYLCell& onlyFirst,
                                         ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common,
                                         ZYLBooleanOperation operation, ZYLBody* intermediate);

  ZYLGeoFactory* _Factory = nullptr;
  ZYLBody* _CreationBody = nullptr;
  ZYLKRNJournalList* _Journal = nullptr;
  int16_t _TraceMode = 0;
  uint8_t _VertexReporting = 0;
  uint8_t _EdgeReporting = 0;
  uint8_t _FaceReporting = 1;
  // The duplicate of the journal that the last trim into a result and an
  // intermediate body made (owned), or null.
  std::unique_ptr<ZYLKRNJournalList> _IntermediateJournal;
  int32_t _AttributeKeyForFacesToIntersect = 0;
  int32_t _OptimizeOnFirstBody = 0;
  int32_t _OptimizeOnSecondBody = 0;
  int32_t _AttributeKeyForFaceVsVolPosition = 0;
  int16_t _FreezeResultBody = 1;
  uint8_t _NoSimplif = 0;
  ZYLCXBody* _CreationBodyOfLastCentury = nullptr;
  // The engine's current factory that the constructor installed, and the
  // one (or none) it replaced.
  ZYLGeoFactory* _EngineFactory = nullptr;
  ZYLGeoFactory* _ReplacedEngineFactory = nullptr;
};

// The subdivision object of a cell: the first subdivision vertex or edge,
// the bounding face, the subdivision volume; null for a null cell.
ZYLSubdOccurence* GetOccurence(ZYLCXCell* cell);

class ZYLTopBooleanOperator : public ZYLTopologicalOperator {
 public:
  ZYLTopBooleanOperator(ZYLGeoFactory* factory, ZYLKRNJournalList* journal, ZYLBody* creationBody);
  ~ZYLTopBooleanOperator();

  // -1: one worker per processor; below -1: 0; above the processor count:
  // that count. Stored in the subdivision parameters.
  static void SetMultiThreadMode(int mode);
  static int GetMultiThreadMode();
  // The mode given as a text (KRNMULTITHREAD, read when the library is
  // loaded): a whole integer, in decimal with an optional leading minus, as
  // SetMultiThreadMode takes it; any other text (empty, blanks, a plus
  // sign, trailing characters) gives 0.
  static void SetMultiThreadModeFromText(const char* text);

  // Rewrites the journal of a sewing for the faces of the sewn skin.
  static void RattrapJournal(ZYLKRNJournalList* journal, ZYLBody* body);

  // Activates two bodies together; 1 when the first body (and its domain)
  // were replaced by copies, else 0.
  int ActivateBodies(ZYLBody*& first, ZYLBody* second, ZYLDomain*& firstDomain, ZYLDomain* secondDomain);
  // The faces that the wires of a wire body lying on a skin cut out of it:
  // a new body, or the wire body itself when none is cut out.
  ZYLBody* BuildFaceConfusion(ZYLBody* wires, ZYLBody* skin);
  // Both bodies made compatible: a new body holding every piece of both,
  // null when empty; with one null body the other body itself.
  ZYLBody* Compatible(ZYLBody* first, ZYLBody* second);
  // body relimited by tool (ZYLRelimitBodies.cpp): side 1 keeps what lies
  // inside the tool, -1 what lies outside; a new body, or null when
  // nothing is kept. Wires and isolated vertices never reach the result.
  ZYLBody* RelimitBody(ZYLBody* tool, ZYLBody* body, int side);

 private:
  // The volume, skin and wire parts of body: the body itself when it has
  // one kind of domain, else new bodies sharing its domains; parts that
  // are empty leave their out-pointers as they were.
  void GetRegularBodies(ZYLBody* body, ZYLBody** volumes, ZYLBody** skins, ZYLBody** wires);
  // The domains of second moved to first (second removed when flag is
  // non-zero); either alone when the other is null.
  ZYLBody* UniteBodies(ZYLBody* first, ZYLBody* second, int flag);
  // The intersections of every shell of tool with every shell of skin,
  // accumulated as cuttings; null when none.
  ZYLBody* SkinsRelimitSkins(ZYLBody* tool, ZYLBody* skin);
  void SkinRelimitSkin(ZYLBody*& result, ZYLBody* firstBody, ZYLDomain* firstShell, ZYLBody* secondBody,
                       ZYLDomain* secondShell);
};

#endif
