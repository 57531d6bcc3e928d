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
// ZYLTrimSelection.h, ZYLTrimmedBodies.h, ZYLSplitBySkin.h).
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

 protected:
  ZYLCXBody* GetCreationBodyOfLastCentury(const char* caller);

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
};

#endif
