// Concrete cells: vertex, edge, face and volume, from one pattern. A cell
// belongs to a body (Set) and answers its interface (ZYLVertex, ZYLEdge,
// ZYLFace, ZYLVolume).
//
// Links: a face holds its loops and vertices in face, a volume its shells,
// with their locations (AddDomainImpl), in the located domains of its
// subdivision face or volume; an edge its start and end vertices
// (ZYLCXEdge). Upward, each cell keeps what uses it in its active body: a
// vertex its edges (side links) and vertex domains (ZYLCXUpwardVertex, in
// the vertex), an edge its loops and wires through its bounding-edge
// occurrences (type-3 links), a face its shells (ZYLCXUpwardFace,
// orientation links) and its left (+1) and right (-1) shell in its
// subdivision face, a volume its lumps (ZYLCXUpwardVolume, in the volume).
// A face without subdivision face has no domains and no shells.
// A link of the wrong kind or type raises InvalidUpwardModelisation
// (0x20009).
// AddBoundingCellImpl links a lower cell through a domain of this cell.
// Geometry answers ZYLTopObjInternalError 0x20001 "UnavailableMethod".
#ifndef ZYLCXCell_h
#define ZYLCXCell_h

#include <cstddef>
#include <memory>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXTopology.h"
#include "ZYLCXUpwardLinks.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEnums.h"

class ZYLBody;
class ZYLFace;
class ZYLKRNJournalList;
class ZYLShell;
class ZYLCell;
class ZYLCXEdge;
class ZYLFace;
class ZYLShell;
class ZYLTopSharpness;
class ZYLCurve;
class ZYLPoint;
class ZYLEdgeCurve;
class ZYLGeometry;
class ZYLPointOnEdgeCurve;
class ZYLDomain;
class ZYLSubdOccurence;
class ZYLSubdBoundingEdge;
class ZYLCXShell;
class ZYLCXEdgeDomain;
class ZYLEdge;
class ZYLVertex;
class ZYLSubdEdge;
class ZYLSubdArrayEdgeP;
class ZYLSubdArrayConfusedEdgeP;
class ZYLSubdFaceSurface;
class ZYLSubdEdgeCurve;
class ZYLPCurve;
class ZYLCXVertexInVolume;
class ZYLSubdIntersectionVertex;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdIntersectionEdge;
class ZYLSubdArrayMemEdgeP;
class ZYLSubdArrayFaceP;
class ZYLSubdArrayBoundingEdgeP;
class ZYLSubdArrayEdgeP;
class ZYLCXBody;

class ZYLBoundaryIterator;
class ZYLBoundedCellsIterator;
class ZYLCXDomCellBrdrIter;
class ZYLSurface;
class ZYLSurParam;
class ZYLSubdVolume;
class ZYLSubdGraphObject;

class ZYLCXCell : public ZYLCXTopology {
  ZYLDeclareClass;

 public:
  explicit ZYLCXCell(short dimension);
  ~ZYLCXCell() override;

  // Tells the cell its body: it becomes active in it.
  void Set(ZYLCXBody* body);
  ZYLCell* GetCellInterface() const { return _interface.get(); }

  // --- subdivision occurrences that stand for the cell (recorded by the
  // occurrences' class links)
  // A face holds one occurrence, its subdivision face (ZYLCXFace). A vertex
  // or an edge records occurrence (a subdivision vertex or edge, else
  // 0x20002; null 0x20008) and becomes its class: the former class no
  // longer holds it.
  virtual void LinkOccurence(ZYLSubdOccurence* occurrence);
  // Forgets occurrence: ZYLSubdStatusReplaced (2) when none is left and the
  // cell is not frozen, else ZYLSubdStatusKept (1). A null occurrence
  // raises 0x20008; one not held while mustBePresent is set
  // ZYLSubdInternalError 0x2000d.
  virtual int RemoveOccurence(ZYLSubdOccurence* occurrence, int mustBePresent);
  // Copies of the vertex's subdivision vertices / the edge's subdivision
  // edges, in order (out emptied first), and their numbers. A confusion
  // limit vertex among the occurrences is no subdivision vertex.
  void GetCopySubdVertices(std::vector<ZYLSubdOccurence*>& out) const;
  int32_t GetSubdVerticesCount() const;
  void GetCopySubdEdges(std::vector<ZYLSubdOccurence*>& out) const;
  int32_t GetSubdEdgesCount() const;
  int32_t GetNbOccurences() const { return _occurences.GetCount(); }
  // Forgets occurrence (a vertex or an edge) without touching its class;
  // another cell keeps nothing.
  void RemoveUpwardLink(ZYLSubdOccurence* occurrence);
  // The occurrences of a vertex or an edge in order, null for a face or a
  // volume; GetSubdVertices answers them for a vertex only, GetSubdEdges
  // for an edge only (one array of occurrences serves both kinds).
  const ZYLSubdArrayMemOccurenceP* GetOccurences() const;
  const ZYLSubdArrayMemOccurenceP* GetSubdVertices() const;
  const ZYLSubdArrayMemOccurenceP* GetSubdEdges() const;
  ZYLSubdOccurence* GetOccurence(int32_t index) const;

  // 0 for a vertex, an edge, or a face without subdivision face.
  int32_t GetNbDomains() const;
  // The located domains whose own location is inner (-1).
  int32_t GetNbInternalDomains() const;
  // The domain at rank (from 1) as its interface: a vertex or an edge
  // raises 0x20002, a rank out of range 0x2000f.
  ZYLDomain* GetDomain(int32_t rank) const;
  // The located domains of a face or a volume, kept by its subdivision
  // face or volume (null for a vertex, an edge, or a face without one).
  const ZYLCXLocatedDomains* GetDomains() const override;
  // The same to read, an empty array where GetDomains is null.
  const ZYLCXLocatedDomains& GetDomainsOrNone() const;
  // A face takes loops and vertices in face, a volume shells (else
  // 0x20002; a vertex or an edge 0x20002 too, a domain in space 0x2000d, a
  // face without subdivision face 0x20001); the domain keeps its location.
  // A domain already held changes nothing. Removing: a vertex or an edge
  // raises 0x20002, a face without subdivision face 0x20001; a domain not
  // held changes nothing.
  void AddDomainImpl(ZYLCXDomain* domain);
  void RemoveDomainImpl(ZYLCXDomain* domain);
  // Makes cell a bounding cell of this one: a vertex of an edge on side 1
  // (start) or -1 (end); an edge of a face, or a face of a volume, through
  // domain (added to this cell first when needed) with side as its
  // orientation. A face or volume without domain: the report line
  // "ZYLCXCell::AddBoundingCell : NULL DOMAIN POINTER : ABORT", no change.
  void AddBoundingCellImpl(ZYLCXCell* cell, short side, ZYLCXDomain* domain);
  // Undoes AddBoundingCellImpl. An edge clears its start vertex (side 1),
  // its end vertex (side -1), or whichever of both is cell (any other
  // side). A vertex refuses (0x20001); so do faces and volumes for now.
  void RemoveBoundingCellImpl(ZYLCXCell* cell, short side);
  // --- border and neighbour queries (sides: 1 / -1 as the link records
  // them, 2 none, several or any)
  // 1 when this cell is cell or lies on its border (side and domain,
  // when asked: the side and the domain between them when one path leads
  // from this cell to cell, else 2 and null). body, when given, is
  // activated and both cells must be active in it. A null cell answers 0;
  // a cell without concrete object raises 0x20008.
  unsigned char IsOnBorder(ZYLCell* cell, short* side = nullptr, ZYLDomain** domain = nullptr, ZYLBody* body = nullptr);
  // The side of this cell in cell (one dimension more, else 0x20002): 2
  // when used several times; a cell not bounded by this one 0x20010.
  short GetMatterSide(ZYLCell* cell);
  // Appends the cells of the next dimension that this cell bounds in body
  // on side (2: any), once per path; a volume bounds nothing. A null body
  // raises 0x20008, a cell not active in it 0x20007 after the ownership
  // diagnosis.
  void SensitiveGetBoundedCellsOnSide(short side, ZYLBody* body, ZYLListPtrZYLCell& cells);
  // The number of distinct cells that this cell bounds in body.
  uint32_t GetNbBoundedCells(ZYLBody* body);
  // The cells of this dimension that share a boundary cell with this one in
  // body, in order of discovery, each once, this cell left out (list
  // emptied first; a vertex has none). A null body raises 0x20008.
  void CellNeighbours(ZYLBody* body, ZYLListPtrZYLCell& cells);
  // The cell of this dimension on the other side of border (one dimension
  // less, else 0x20010) in body; null for a free border or a volume.
  // orientation: 1 when the two cells use border on opposite sides (or
  // this cell on both), -1 on the same side. A border used by none or by
  // three or more cells raises 0x20006.
  ZYLCell* GetNeighborCell(ZYLCell* border, ZYLBody* body, short* orientation = nullptr);
  // The boundary cells shared with cell (same dimension, else 0x20002; null
  // 0x2000a), without duplicates; a and b mean what the concrete cell's
  // GetCommonBorderCellsImpl gives them.
  void GetCommonBorderCells(ZYLCell* cell, short a, ZYLListPtrZYLCell& cells, short b);
  virtual void GetCommonBorderCellsImpl(ZYLCXCell* cell, short a, ZYLListPtrZYLCell& cells, short b);
  // Cells without a geometry orientation refuse (0x20002).
  virtual short GetGeometryOrientation() const;
  virtual void SetGeometryOrientation(short orientation);

  // The number of domains and each domain's class and tag, then the
  // topology base's lines.
  void Dump(ZYLKRNOutput& output) override;
  // Cells are moved through their body only: refused (0x20001).
  void ApplyTransformation(const ZYLMathTransformation& transformation);
  // The link type of domain under this cell for a location.
  const ZYLCXLinkType& GetDomainLink(const ZYLCXDomain* domain, short location) const;

  int32_t GetNumberOfDownwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  int32_t GetNumberOfUpwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetUpwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  void AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) override;
  void RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) override;
  // One level of a scan: a face freezes first its surface (freeze scan),
  // and touches its first loop after a touching climb; a vertex freezes
  // its point (freeze scan) and forgets its cleaned twin (make-upward-links
  // scan); a volume hands its located domains with their real locations
  // even in a scan without link types.
  int DOWNWARD(ZYLCXDOWN_DATA& scan) override;
  int UPWARD(ZYLCXUP_DATA& scan) override;
  // A face: the shell that uses it with orientation +1 (left) and -1
  // (right); the last one added on a side replaces the previous one.
  // They live in the face's subdivision face (null for other cells).
  ZYLCXShell* GetLeftShell() const;
  ZYLCXShell* GetRightShell() const;
  // A vertex: its use by edge on side now stands on the other side (the
  // use must be unique, else an invalid upward modelisation).
  void InvertSide(ZYLCXEdge* edge, short side);

  // --- boundary (ZYLCXIterators.cpp)
  // The cells of the domains whose cells have dimension (-1: all), in
  // domain order, rank 1 to the last (a cell used twice comes twice); an
  // edge its vertices (start, end); a vertex none. list is not emptied.
  virtual void GetBoundingCells(ZYLListPtrZYLCell& list, short dimension) const;
  // New iterators the caller deletes: the boundary (ZYLCXDomCellBrdrIter
  // for a face or a volume, ZYLCXEdgeBrdrIter, ZYLCXVertexBrdrIter) and the
  // cells this one bounds in body.
  virtual ZYLBoundaryIterator* CreateBoundaryIterator();
  virtual ZYLBoundedCellsIterator* CreateBoundedCellsIterator(ZYLBody* body);

  // --- lying on and cutting (ZYLCXCellLyingOn.cpp). A vertex or an edge
  // of one body lies on a cell of another body through its subdivision
  // vertices or edges whose container stands for that cell: it cuts the
  // container (among its contents) or merely lies on it. The vertex and
  // the edge answer; a face or a volume: setting and unsetting do
  // nothing, GetLyingOn adds nothing, GetLyingGeometryOn answers null,
  // IsLyingOn and IsLayingOn answer 0.
  virtual void SetLyingOn(ZYLCell*, ZYLGeometry*) {}
  virtual void UnsetLyingOn(ZYLCell*) {}
  virtual void GetLyingOn(ZYLListPtrZYLCell&, ZYLBody*) {}
  virtual ZYLGeometry* GetLyingGeometryOn(ZYLCell*) { return nullptr; }
  virtual unsigned char IsLyingOn(ZYLCell*) { return 0; }
  virtual unsigned char IsLayingOn(ZYLCXBody*) { return 0; }
  // A face or a volume hands the operation to each cell of its boundary
  // (ActivateCutting with flag 0); the vertex and the edge switch their
  // own records (see there).
  virtual void DesactivateCutting();
  virtual void ActivateCutting(ZYLCXBody* body, int flag);
  virtual void DestroyCutting(ZYLCXBody* body);

 protected:
  void SetCellInterface(std::unique_ptr<ZYLCell> itf);
  // The located domains to change; null where GetDomains is.
  ZYLCXLocatedDomains* MutableDomains() { return const_cast<ZYLCXLocatedDomains*>(GetDomains()); }
  // The occurrences in place, for the hot loops of the upward links (no
  // access check per element).
  ZYLSubdOccurence* const* OccurenceData() const { return _occurences; }
  // Freezes for good the geometric object behind geometry (a point, curve
  // or surface) when it is not yet; null changes nothing.
  static void FreezeSupport(ZYLBaseUnknown* geometry);

 private:
  std::unique_ptr<ZYLCell> _interface;
  ZYLSubdArrayMemOccurenceP _occurences;
};

// The face: a cell of dimension 2 that creates with itself its subdivision
// face (a ZYLSubdFaceSurface whose class is the face) and owns it; the
// loops under the face name it (ZYLCXEdgeDomain::RetrieveFace).
// LinkOccurence puts another face surface in its place and takes it over
// (the former one is deleted): an empty one takes the former one's loops
// and shell uses, the shells then holding it; RemoveOccurence hands it
// back to the caller, classless, with the loops and shell uses.
class ZYLCXFace : public ZYLCXCell {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXFace();
  ~ZYLCXFace() override;
  // Its container freeing it: in the first round, every object still
  // whole, each loop it holds forgets it (the loop's owners and the
  // subdivision face it names), so that a face freed while its loops stay
  // (a discarded result whose face took over an operand's loop) is named
  // by none of them.
  void ReleaseBeforeFree(int round) override;
  static constexpr int32_t TypeNumber = 512;
  static constexpr uint32_t TypeCode = 0x09200003u;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return TypeCode; }
  static ZYLBaseUnknown* CreationKRN() {
    ZYLCXFace* object = new ZYLCXFace();
    return object ? object->GetInterface() : nullptr;
  }

  // Null only after RemoveOccurence.
  ZYLSubdFaceSurface* GetSubdFace() const { return _subdFace.get(); }
  // At level 0 a face with a bounding face is listed through it; the
  // bounding face writes the face's own line (InventoryLine) after its own.
  void Inventory(int level, const char* prefix) override;
  // Check-up (CheckUpTopo/ZYLCXBodyCheckUp.cpp).
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  void InventoryLine(int level, const char* prefix);
  // --- the boolean engine's single-face duplication
  // (ZYLCXFaceSmartDuplication.cpp). Both set the subdivision parameters'
  // active body and journal for the call and leave both empty on every
  // exit. A missing body or shell, or a face without subdivision
  // face, raises ZYLSubdInternalError 0x2000d; a touched answer other than
  // 1 or -1 0x20006; a duplicate without face class 0x2000d.
  // The subdivision face (duplicated when touched) joins target at its end
  // with its orientation in source; answers the face it stands for.
  ZYLFace* SmartDuplication(ZYLBody* body, ZYLShell* source, ZYLShell* target, ZYLKRNJournalList* journal);
  // A touched subdivision face is duplicated in place in shell (same index
  // and orientation); a replaced one loses its adjacent links and is
  // inactivated where nothing holds it. The shell's keep-active bit and the
  // face's temporary lock are back as found on every exit.
  ZYLFace* SmartDuplicationReplace(ZYLBody* body, ZYLShell* shell, ZYLKRNJournalList* journal);
  // Reached for a face whose subdivision face is renewed: the replacement
  // already recorded by duplicator, else a new face of body with the same
  // geometry orientation, marked by duplicator or, without one, reported
  // in the subdivision parameters' journal; this face becomes untouched.
  // Null without body (ZYLCXSmartDuplicate.cpp).
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;
  // 1: the face's normal is its surface's; -1 the opposite.
  short GetGeometryOrientation() const override { return _orientation; }

  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  ZYLCX_GEOMETRIC_PROTOCOL
  // The transformed copy (the surface's or curve's parameter transformation
  // and the manager's orientation change decide the copy's orientation).
  ZYLKRNObject* CloneAndMove3D(ZYLTransfoManager& manager) override;
  static void StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  static void UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  // The conversion of an object read from V2R3: nothing to do.
  static void ConvertToV2R3(ZYLKRNObject&) {}

  // --- face services (ZYLCXFace.cpp)
  // The located domains live in the subdivision face (GetDomains).
  // Loops (outer for location 1, else inner at -1; orientation against the
  // face must be 1 or -1, else 0x20001) and vertices in face (location 2,
  // else 0x2000d). Not face-level 0x20003; location 3 0x2000d.
  void AddDomain(ZYLDomain* domain);
  void RemoveDomain(ZYLDomain* domain);
  // An edge through a loop (the p-curve, when given, checked against the
  // face's surface before the edge is linked: 0x20009) or a vertex
  // through a vertex in face (orientation 0, else 0x2000c).
  void AddBoundingCellImpl(ZYLCXCell* cell, short orientation, ZYLCXDomain* domain, ZYLGeometry* geometry);
  using ZYLCXCell::AddBoundingCellImpl;
  using ZYLCXCell::RemoveBoundingCellImpl;
  // Removes the use of an edge from its loop (a vertex changes nothing).
  void RemoveBoundingCellImpl(ZYLCXCell* cell, short side);
  ZYLGeometry* GetGeometry(short* orientation) const;
  ZYLSurface* GetSurface(short* orientation) const;
  // A surface only (else 0x20010).
  void SetGeometry(ZYLGeometry* geometry, short orientation);
  void SetSurface(ZYLSurface* surface, short orientation);
  // 1 or -1 (else 0x2000b); a change inverts the loops and the shell uses.
  void SetGeometryOrientation(short orientation) override;
  void SetGeometryOrientationFrom(const ZYLCXFace* other);
  // Every shell use of the face turns round (the subdivision face's shared
  // orientation too).
  void InvertShell();
  // The use of this face by shell with orientation turns round.
  void InvertShellUse(ZYLCXShell* shell, short orientation);
  // The shell on side (1 or -1) of the face's normal; else 0x20009.
  ZYLCXShell* GetShell(short side) const;
  // The parameter box (null without surface or loops) and the 3D box
  // (ZYLSubdInternalError 0x2000d when it cannot be made). Asked outside a
  // boolean, the parameter box is not kept on the subdivision face (where
  // the next boolean computes its own): the face holds it, made again at
  // each question, until the next one.
  const ZYLSurLimits* Get2DBoundingBox() const;
  const ZYLMathBox* Get3DBoundingBox() const;
  void GetBoundingBox(ZYLMathBox& box) const override;
  void ResetBoundingBox() override;
  // Sum of the loops' areas.
  double CalcArea() const;
  // The surface normal at param, negated for orientation -1; always 1.
  unsigned char EvalNormal(const ZYLSurParam& param, ZYLMathVector& normal, unsigned char flag) const;
  // The middle of the parameter box and its point.
  void EstimateCenterParam(ZYLSurParam& param) const;
  void EstimateCenter(ZYLMathPoint& center) const;
  void GetCommonBorderCellsImpl(ZYLCXCell* other, short depth, ZYLListPtrZYLCell& list, short mode) override;
  unsigned char IsConnectedTo(ZYLCXFace* other);
  // 1 when the boundary of the face meets itself (its subdivision face's
  // check, 0x2000b without one), else 0; the engine's current factory is
  // the face's body's for the check and the previous one again after.
  unsigned char CheckBoundarySelfIntersection();
  ZYLBoundaryIterator* CreateBoundaryIterator() override;
  ZYLBoundedCellsIterator* CreateBoundedCellsIterator(ZYLBody* body) override;
  // Not available on faces (0x20002).
  void Merge(ZYLCXCell* other);
  void Destroy();
  ZYLCXCell* RetrieveContainer(ZYLCXCell* cell, int* found);
  // Clears the located domains, the surface and the shell uses, then the
  // topology base.
  void Clear() override;
  // The shells that use the face with their orientations, kept by its
  // subdivision face: none without one (GetShells), an invalid upward
  // modelisation (0x20009) for a change (ShellUses).
  const ZYLCXUpwardFace& GetShells() const;
  ZYLCXUpwardFace& ShellUses();
  // A null occurrence raises 0x20008, one that is not a face surface
  // 0x20002, one bound to another face, or one that brings loops or shells
  // while the current one holds some, ZYLSubdInternalError 0x2000d.
  void LinkOccurence(ZYLSubdOccurence* occurrence) override;
  // A null occurrence raises 0x20008, one not modifiable
  // ZYLSubdInternalError 0x2000d, one other than the face's subdivision
  // face 0x20009. 1 when the face is frozen, else 2.
  int RemoveOccurence(ZYLSubdOccurence* occurrence, int mustBePresent) override;

 private:
  // Binds surface as the face's subdivision face; the former one is
  // returned, classless.
  std::unique_ptr<ZYLSubdFaceSurface> Adopt(std::unique_ptr<ZYLSubdFaceSurface> surface);
  // The union of the loops' parameter boxes; false when a loop has no
  // p-curve or none has a box.
  bool LoopsParameterBox(ZYLSurLimits& limits) const;
  // The parameter box kept on the subdivision face (made and kept when
  // missing).
  const ZYLSurLimits* KeptParameterBox() const;
  std::unique_ptr<ZYLSubdFaceSurface> _subdFace;
  // The last parameter box handed out outside a boolean.
  mutable std::unique_ptr<ZYLSurLimits> _looseParameterBox;
  short _orientation = 1;
};

// The volume: a cell of dimension 3 with its subdivision volume, created
// with it and owned; bounded by shells, bounding nothing.
class ZYLCXVolume : public ZYLCXCell {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXVolume();
  ~ZYLCXVolume() override;
  static constexpr int32_t TypeNumber = 513;
  static constexpr uint32_t TypeCode = 0x09400003u;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return TypeCode; }
  static ZYLBaseUnknown* CreationKRN() {
    ZYLCXVolume* object = new ZYLCXVolume();
    return object ? object->GetInterface() : nullptr;
  }
  // Reached for a volume whose subdivision volume is renewed: a new volume
  // of body (null without body); this one becomes untouched
  // (ZYLCXSmartDuplicate.cpp).
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;
  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  ZYLCX_GEOMETRIC_PROTOCOL
  static void StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  static void UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  // The conversion of an object read from V2R3: nothing to do.
  static void ConvertToV2R3(ZYLKRNObject&) {}

  // --- volume services (ZYLCXVolume.cpp)
  ZYLSubdVolume* GetSubdVolume() const { return _subdVolume.get(); }
  // The volume whose subdivision volume is being checked, else null (set
  // by the volume's check-up, read by the shell and edge-domain ones).
  static ZYLCXVolume* CheckupCurrent;
  // Check-up (CheckUpTopo/ZYLSubdFaceCheckUp.cpp).
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  void Inventory(int level, const char* prefix) override;
  // No geometry: null, orientation 1.
  ZYLGeometry* GetGeometry(short* orientation) const;
  short GetGeometryOrientation() const override { return 1; }
  void SetGeometry(ZYLGeometry*, short) {}
  // The union of the shells' faces' boxes (ZYLSubdInternalError 0x2000d
  // without subdivision volume).
  void GetBoundingBox(ZYLMathBox& box) const override;
  void EstimateCenter(ZYLMathPoint& center) const;
  // Shells only (outer for location 1, else inner), a new one linked
  // into the subdivision volume with orientation 1 against it; not
  // volume-level 0x20007, location 3 or 4 0x2000d, a wire or a vertex in
  // volume 0x20001 after its line on the standard output.
  void AddDomain(ZYLDomain* domain);
  void RemoveDomain(ZYLDomain* domain);
  // A face through a shell (stored orientation from side), an edge
  // through a wire; anything else 0x20010.
  void AddBoundingCellImpl(ZYLCXCell* cell, short side, ZYLCXDomain* domain, ZYLGeometry* geometry);
  using ZYLCXCell::AddBoundingCellImpl;
  using ZYLCXCell::RemoveBoundingCellImpl;
  // A face leaves the shell of this volume that holds it (a non-face
  // 0x20001).
  void RemoveBoundingCellImpl(ZYLCXCell* cell, short side);
  void GetCommonBorderCellsImpl(ZYLCXCell* other, short depth, ZYLListPtrZYLCell& list, short mode) override;
  // Not available on volumes (0x20002).
  void Merge(ZYLCXCell* other);
  void Destroy();
  ZYLCXCell* RetrieveContainer(ZYLCXCell* cell, int* found);
  // The subdivision volume's self-intersection check: 1 when two faces of
  // the shells intersect, else 0.
  unsigned char CheckSelfIntersection(ZYLListPtrZYLCell* faces, unsigned char flag);
  ZYLBoundaryIterator* CreateBoundaryIterator() override;
  ZYLBoundedCellsIterator* CreateBoundedCellsIterator(ZYLBody* body) override;
  void Clear() override;
  // The lumps that use the volume.
  const ZYLCXUpwardVolume& GetLumps() const { return _lumps; }
  ZYLCXUpwardVolume& MutableLumps() { return _lumps; }
  // Puts another subdivision volume in place of the volume's own, which is
  // deleted: an empty one takes over the former one's shells (the shells
  // it federated name it then). A null occurrence raises 0x20008, one that
  // is not a subdivision volume 0x20002; one bound to another volume, or
  // one that brings shells while the current one holds some,
  // ZYLSubdInternalError 0x2000d, before any change.
  void LinkOccurence(ZYLSubdOccurence* occurrence) override;
  // Hands the subdivision volume back to the caller, classless, with its
  // shells. A null occurrence raises 0x20008, one not modifiable
  // ZYLSubdInternalError 0x2000d, one other than the volume's own 0x20009.
  // 1 when the volume is frozen, else 2.
  int RemoveOccurence(ZYLSubdOccurence* occurrence, int mustBePresent) override;

 private:
  std::unique_ptr<ZYLSubdVolume> _subdVolume;
  ZYLCXUpwardVolume _lumps;
};

// The vertex: its point (held as a support; a macro point gathers the
// points on edge curves and the subdivision points at the vertex) and the
// edges it bounds.
class ZYLCXVertex : public ZYLCXCell {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXVertex();
  ~ZYLCXVertex() override;
  static constexpr int32_t TypeNumber = 510;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return 0x09300003u; }
  static ZYLBaseUnknown* CreationKRN() {
    ZYLCXVertex* object = new ZYLCXVertex();
    return object ? object->GetInterface() : nullptr;
  }

  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  ZYLCX_GEOMETRIC_PROTOCOL

  // --- geometry (orientation always 1)
  // The vertex's point. While a run of the engine may write a frozen
  // vertex (subdivision session on, an active body), its point is answered
  // as the run's writable macro point gathering it (ZYLSubdParameters::
  // RetrieveRunPoint; a copy of a macro point's members, a macro point
  // holding a plain one, as a converter's vertices hold): what the run
  // appends goes there, the frozen one keeps its points. GetOwnPoint is
  // the point the vertex holds.
  ZYLPoint* GetPoint() const;
  ZYLPoint* GetOwnPoint() const { return _point; }
  void Inventory(int level, const char* prefix) override;
  // Check-up (CheckUpTopo/ZYLCXVertexCheckUp.cpp).
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  // A frozen vertex refuses; the same point changes nothing.
  void SetPoint(ZYLPoint* point, int = 1);
  // A vertex holds no domain: both refused (0x20001), as ApplyTransformation.
  void AddDomain(ZYLDomain*) { Unavailable("AddDomain"); }
  void RemoveDomain(ZYLDomain*) { Unavailable("RemoveDomain"); }
  ZYLGeometry* GetGeometry(short* orientation) const;
  // Null or a point, else 0x20010.
  void SetGeometry(ZYLGeometry* geometry, short orientation);
  short GetGeometryOrientation() const override { return 1; }
  // The point's box; without point the platform's null report, then an
  // empty box.
  void GetBoundingBox(ZYLMathBox& box) const override;
  // The point's coordinates, else the first subdivision point; unchanged
  // without any.
  void EstimateCenter(ZYLMathPoint& center) const;
  // A touched frozen vertex is replaced in body by a new vertex on the same
  // point that takes the modifiable subdivision vertices; otherwise the
  // vertex stands for itself (ZYLCXSmartDuplicate.cpp).
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;
  // The point on edge's curve at this vertex (side 1 start, -1 end, 2
  // whichever end this vertex is): not an end of edge 0x20009; both ends
  // with side 2 0x20006.
  ZYLPointOnEdgeCurve* GetGeometryOnEdge(ZYLCXEdge* edge, short side) const;
  void SetGeometryOnEdge(ZYLCXEdge* edge, short side, ZYLPointOnEdgeCurve* point);
  // The same through any cell, which must be an edge (else 0x20002; null:
  // the platform's null report); the orientation is not written. The
  // geometry set must be a point on an edge curve (else 0x20009; null: the
  // null report).
  ZYLGeometry* GetGeometryOnCell(ZYLCXCell* cell, short side, short* orientation) const;
  void SetGeometryOnCell(ZYLCXCell* cell, short side, ZYLGeometry* geometry);
  // The edge curve of edge and the parameter on it of the point at this
  // vertex (GetGeometryOnEdge with side); curve null first. A null edge is
  // the platform's null report; no point 0x20009.
  void GetParamOnEdgeCurve(ZYLCXEdge* edge, ZYLEdgeCurve*& curve, ZYLCrvParam& param, short side) const;
  // The p-curve of edge's only use in face (a use on both sides raises
  // 0x20009) and the parameter on it of the use's point at this vertex;
  // pcurve stays null when there is no use, no end of it at this vertex,
  // no point or no p-curve. A null edge or face is the platform's null
  // report.
  void GetGeometryOnEdgeAndFace(ZYLCXEdge* edge, ZYLCXCell* face, ZYLPCurve*& pcurve, ZYLCrvParam& param) const;
  // The side of this vertex on an edge, 0 for another cell.
  short GetSide(ZYLCXCell* cell) const;
  // The edges this vertex bounds, each once, last link first; then the
  // edges of its subdivision vertices' edge curves active in its body and
  // not met yet. With the environment variable ThrowIfActivateError set,
  // such an edge, or one not active in the vertex's body, is reported on
  // the error output and raises 0x20001 instead.
  void GetBoundedCells(std::vector<ZYLCXEdge*>& edges) const;
  // The vertex in volume that holds this vertex, once it is active in
  // body (a null body raises 0x20008); null when none.
  ZYLCXVertexInVolume* GetVertexInVolume(ZYLCXBody* body);
  // Each edge this vertex bounds is duplicated when frozen and changed
  // (ZYLCXEdge::DuplicateIfNecessary).
  void DuplicateIncidentEdgesIfNecessary();
  // The vertex is touched when one of its subdivision vertices on an edge
  // is (1), else not (-1, its touched flag cleared); a subdivision vertex
  // answering neither raises ZYLSubdInternalError 0x20006.
  ZYLSubdBoolean CalculateTouched();
  // Appends the containers of the subdivision vertices that cut them or
  // lie on a support still there, each once (the int is not used).
  void RetrieveContainers(ZYLSubdArrayOccurenceP& out, int = 0) const;
  // Appends the subdivision vertices that end edge curves of loops of face.
  using ZYLCXCell::GetSubdVertices;
  void GetSubdVertices(ZYLCXCell* face, ZYLSubdArrayOccurenceP& out) const;
  // Whether the wires through this vertex are cut right at it, counting
  // the wires of its subdivision vertices' edges: 1 for none or one; for
  // two, 1 only when both are the same closed wire; for more, 0 as soon as
  // one wire comes more than twice, or twice without being closed.
  unsigned char CheckWireDecomposition() const;

  // The cleaned-twin mark (a ZYLSubdBoolean): -1 (not cleaned) at
  // construction and after each scan that makes upward links.
  ZYLSubdBoolean GetCleanedTwin() const { return static_cast<ZYLSubdBoolean>(_cleanedTwin); }
  void SetCleanedTwin(ZYLSubdBoolean mark) { _cleanedTwin = static_cast<short>(mark); }
  // While the mark is -1 (not cleaned): the mark becomes 1 and each
  // subdivision vertex of this vertex cleans its twin link (CleanTwin with
  // -1); otherwise nothing (ZYLSubdEdgeReports.cpp).
  void CleanTwin();
  // Each subdivision vertex of this vertex whose edge lies in wire, or,
  // for an edge in no wire, whose edge's class is edge, cleans its twin
  // link; the mark is not read nor changed.
  void CleanTwinInWireContext(ZYLCXEdgeDomain* wire, ZYLCXEdge* edge);

  // --- merging
  // This vertex takes other's place: every check first (other a vertex,
  // 0x20009; this vertex frozen 0x20009; other this one, or edges or
  // subdivision vertices that cannot move, ZYLSubdInternalError 0x2000d;
  // both with points and this one's not a macro point 0x20009), then the
  // subdivision vertices, the edge ends and their points move here and
  // other leaves its container. Other's graph object stands here when this
  // vertex has none (both with different ones: 0x2000d, checked first);
  // other forgets it.
  void Merge(ZYLCXCell* other);
  // The checks of Merge alone: raises as Merge would refuse, changes
  // nothing.
  void CheckMerge(ZYLCXCell* other) const;
  // 1 when point, used neither by a subdivision vertex nor by an edge end
  // here, was removed from this vertex's macro point; else -1.
  int RemovePointIfUnused(ZYLPoint* point);
  // A point shared with other users is replaced by a macro point of its
  // own with the same members.
  void DuplicateMacroPointIfShared();
  // Occurrences (ZYLCXSubdCleaning.cpp): see there.
  void ClearSubd();
  void ZYLSubdBooleanCleaner();
  // Its container freeing it: the subdivision vertices it alone holds go
  // (ClearSubd) in the last round, after the edges' subdivision edges.
  void ReleaseBeforeFree(int round) override;
  // Back to an empty vertex: its subdivision vertices cleaned, what uses it
  // forgotten, its point detached; it leaves its body's circle.
  void Clear() override;
  // What uses the vertex: edges by side links, vertices in face and in
  // volume with no ambiguity.
  const ZYLCXUpwardVertex& GetVertexUsers() const { return _users; }
  ZYLCXUpwardVertex& MutableVertexUsers() { return _users; }

  // --- lying on and cutting (ZYLCXVertexLyingOn.cpp)
  // The intersection vertices of this vertex: its subdivision vertices
  // that lie (lying-on 1, not cutting), in the order of its occurrences.
  // GetIVNumber: the rank of iv among them from 0, -1 when it is not one.
  // GetIV: the n-th from 0, null when there are fewer (or n < 0).
  // GetIVs: appends to out those lying in a container whose support is
  // still there; the others (no container, support removed) are isolated
  // and deleted after the walk.
  int GetIVNumber(const ZYLSubdIntersectionVertex* iv) const;
  ZYLSubdIntersectionVertex* GetIV(int n) const;
  void GetIVs(ZYLSubdArrayIntersectionVertexP& out);
  // A new intersection vertex on point with the four signs and the
  // multi-confusion mark, linked to this vertex; with a container, it lies
  // in it (container dimension: the container's dimension) without
  // cutting it (lying-on 1).
  ZYLSubdIntersectionVertex* CreateIntersectionVertex(ZYLSubdOccurence* container, ZYLPoint* point,
                                                      ZYLSubdBoolean multiConfused, ZYLSubdSign beforeBefore,
                                                      ZYLSubdSign beforeAfter, ZYLSubdSign afterBefore,
                                                      ZYLSubdSign afterAfter);
  // The container the vertex lies in (restricted to those standing for
  // cell, or in a face of cell, when cell is given): of several, the one
  // imposed on the others (HigherCutting). count, when given, receives the
  // number of distinct candidates and the answer is null above 1. Two
  // containers that are faces, a container in no edge or an edge in no
  // face raise ZYLSubdInternalError 0x2000d.
  ZYLSubdOccurence* RetrieveContainer(ZYLCXCell* cell, int* count);
  // A vertex is made to lie on a cell only by the boolean engine: null cell
  // or a volume 0x20010, no point 0x20005, else 0x20001. Unset: 0x20001.
  void SetLyingOn(ZYLCell* cell, ZYLGeometry* geometry) override;
  void UnsetLyingOn(ZYLCell* cell) override;
  // Appends, each once, the cells the vertex lies on (active in body when
  // given; body is activated first); the list is not emptied.
  void GetLyingOn(ZYLListPtrZYLCell& cells, ZYLBody* body) override;
  // The point on the edge curve of cell (an edge, else 0x20010) where the
  // vertex cuts it: none 0x20008, several different ZYLSubdInternalError
  // 0x2000d.
  ZYLGeometry* GetLyingGeometryOn(ZYLCell* cell) override;
  // 1 when a subdivision vertex of this vertex cuts or lies in a container
  // standing for cell.
  unsigned char IsLyingOn(ZYLCell* cell) override;
  // 1 when the vertex lies on a cell active in body (activated first); a
  // cell that keeps no occurrences and is not a face raises 0x20010.
  unsigned char IsLayingOn(ZYLCXBody* body) override;
  // Cutting: every record whose support was removed goes (isolated and
  // deleted, on every exit, in the order put aside). Desactivate: the
  // cutting records become lying (lying-on 1, out of the contents).
  // Activate: the lying records whose container's cell is active in body
  // cut it (lying-on -1) and that cell is touched for body; with flag set,
  // the records of other bodies go. A null body with flag 0 is refused
  // first (0x20008), as is a null body with a record to link. Destroy: the
  // records of body go (all with a class when body is null).
  void DesactivateCutting() override;
  void ActivateCutting(ZYLCXBody* body, int flag) override;
  void DestroyCutting(ZYLCXBody* body) override;

  // --- the object of a face cut's planar graph standing at the vertex
  // (ZYLCXGraphObjectLinks.cpp); not owned, null when none.
  ZYLSubdGraphObject* GetGraphObject() const { return _graphObject; }
  // The orientation code against it (2 when none).
  ZYLSubdBoolean GetOriVsGraphObject() const { return static_cast<ZYLSubdBoolean>(_oriVsGraphObject); }
  // Stores object and orientation; object takes the vertex as its cell.
  void LinkGraphObject(ZYLSubdGraphObject* object, ZYLSubdBoolean orientation);
  // object must be the vertex's graph object or its twin bar (else
  // ZYLSubdInternalError 0x2000c); the graph object loses its cell, the
  // vertex forgets it and the orientation code becomes 2. object always
  // loses its cell. The destructor unlinks the graph object left.
  void UnlinkGraphObject(ZYLSubdGraphObject* object);
  // 1 when one of the subdivision vertices has an intersection edge, or an
  // edge curve with twin data whose concrete edge has no graph object;
  // otherwise -1.
  ZYLSubdBoolean IsConnectedToScar();

 private:
  ZYLCXUpwardVertex _users;
  ZYLPoint* _point = nullptr;
  short _cleanedTwin = ZYLSubdFalse;
  ZYLSubdGraphObject* _graphObject = nullptr;
  int16_t _oriVsGraphObject = ZYLSubdUnset;
};

// The index of an edge's faces in its active body: the paths from the edge
// up to the cells of dimension 2 it bounds, in the order of the upward
// scan, each with its use, the interface of the use's loop or wire, the
// face and the face's interface, as the border and neighbour queries read
// them (ZYLCXCellBorder.cpp). A query reads them again when the link
// generation has moved since (ZYLCXLinkGeneration), so that every edit of
// the links is seen. A use's side is computed from the use the first time
// a query asks for it and kept beside it (0 until then): every orientation
// it is computed from (the use's flags, its loop's orientation against its
// face, the concrete edge's and face's geometry orientations) moves the
// generation too, so a kept side is current while the paths are. direct
// is false when the queries must read the links by other means (a path
// that climbs further, more paths than Capacity, a face active in another
// body than the edge).
// Layout: what a query reads once the paths are current (the generation,
// the count, the sides, the faces' interfaces and the domains) comes first,
// in 48 bytes, which the edge keeps in the cache line of its count of
// occurrences; the concrete faces and the uses, read when the paths are
// read or a side is first asked for, follow.
struct ZYLCXEdgeFacePaths {
  static constexpr int Capacity = 2;
  uint64_t generation = 0;  // 0: not read
  bool direct = false;
  uint8_t count = 0;
  short sides[Capacity] = {};  // 0: not computed yet
  ZYLCell* faceInterfaces[Capacity] = {};
  ZYLDomain* domains[Capacity] = {};
  ZYLCXCell* faces[Capacity] = {};
  ZYLSubdBoundingEdge* uses[Capacity] = {};
};
static_assert(offsetof(ZYLCXEdgeFacePaths, faces) == 48, "the part a query reads fills 48 bytes");

// The edge: bounded by its start vertex (side left) and end vertex (side
// right); counts its uses in loops and wires (12 bits, modulo 4096).
class ZYLCXEdge : public ZYLCXCell {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXEdge();
  ~ZYLCXEdge() override;
  static constexpr int32_t TypeNumber = 511;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return 0x09100003u; }
  static ZYLBaseUnknown* CreationKRN() {
    ZYLCXEdge* object = new ZYLCXEdge();
    return object ? object->GetInterface() : nullptr;
  }

  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  ZYLCX_GEOMETRIC_PROTOCOL
  // The transformed copy (the surface's or curve's parameter transformation
  // and the manager's orientation change decide the copy's orientation).
  ZYLKRNObject* CloneAndMove3D(ZYLTransfoManager& manager) override;
  static void StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  static void UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  // The conversion of an object read from V2R3: nothing to do.
  static void ConvertToV2R3(ZYLKRNObject&) {}

  ZYLCXVertex* GetStartVertex() const { return _start; }
  ZYLCXVertex* GetEndVertex() const { return _end; }
  void Inventory(int level, const char* prefix) override;
  // Check-up (CheckUpTopo/ZYLCXEdgeCheckUp.cpp).
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  // Raises ZYLTopObjInternalError when the edge is left in a temporary
  // state of the subdivision (ZYLCXEdgeTemporaryState.cpp).
  void CheckTemporaryState();
  // The two vertices to the outputs given (null for a missing one), as
  // themselves or as their interfaces.
  void GetVerticesImpl(ZYLCXVertex** start, ZYLCXVertex** end) const;
  void GetVertices(ZYLVertex** start, ZYLVertex** end) const;
  // Replaces the vertex (null detaches it); the same vertex changes
  // nothing. A frozen edge refuses, so does a usage mismatch or a vertex
  // that refuses the link, before any change. The subdivision vertices of
  // the edge curves at that end follow. With the point-on-edge-curve switch
  // on (ZYLCX_POEC) and mode not 0, the edge's point at that end moves from
  // the old vertex's macro point to the new one's (mode 2: is added only).
  void SetStartVertex(ZYLCXVertex* vertex, int mode = 1);
  void SetEndVertex(ZYLCXVertex* vertex, int mode = 1);
  // An edge holds no domain: both refused (0x20001), as ApplyTransformation.
  void AddDomain(ZYLDomain*) { Unavailable("AddDomain"); }
  void RemoveDomain(ZYLDomain*) { Unavailable("RemoveDomain"); }

  uint32_t GetTopologyUsage() const { return (_flags >> UsageShift) & UsageMask; }
  void AddTopologyUsage() { SetTopologyUsage(GetTopologyUsage() + 1); }
  void RemoveTopologyUsage() { SetTopologyUsage(GetTopologyUsage() + UsageMask); }
  // Three ZYLSubdBoolean codes of the flag word (0, 1 and -1 kept, any other
  // value kept as 2): the orientation against the graph object (2 at
  // construction), whether the report was done and whether the edge is a
  // scar (-1 at construction).
  ZYLSubdBoolean GetOriVsGraphObject() const { return GetCode(OriVsGraphObjectShift); }
  void SetOriVsGraphObject(ZYLSubdBoolean value) { SetCode(OriVsGraphObjectShift, value); }
  // The bar of a face cut's planar graph that stands for the edge (not
  // owned; null when none): plain access, and the linking with its
  // orientation (the bar points back to the edge) and unlinking
  // (ZYLCXGraphObjectLinks.cpp): the object given must be the edge's graph
  // object or its twin bar (else ZYLSubdInternalError 0x2000c); it always
  // loses its cell, and the edge's orientation code becomes 2.
  ZYLSubdGraphObject* GetGraphObject() const { return _graphObject; }
  void SetGraphObject(ZYLSubdGraphObject* object) { _graphObject = object; }
  void LinkGraphObject(ZYLSubdGraphObject* object, ZYLSubdBoolean orientation);
  void UnlinkGraphObject(ZYLSubdGraphObject* object);
  ZYLSubdBoolean GetReportDone() const { return GetCode(ReportDoneShift); }
  void SetReportDone(ZYLSubdBoolean value) { SetCode(ReportDoneShift, value); }
  ZYLSubdBoolean GetIsScar() const { return GetCode(IsScarShift); }
  // The index of the faces the edge bounds, for the border queries (read
  // and stamped by them).
  ZYLCXEdgeFacePaths& GetFacePaths() { return _facePaths; }
  void SetIsScar(ZYLSubdBoolean value) { SetCode(IsScarShift, value); }
  // The edge curves gathered for the edge (null until the first is); the
  // edge owns the list.
  ZYLSubdArrayMemZYLEdgeCurveP* GetEdgeCurveList() const { return _edgeCurves.get(); }
  void SetEdgeCurveList(ZYLSubdArrayMemZYLEdgeCurveP* list) { _edgeCurves.reset(list); }
  // Hands the list over to the caller; the edge keeps none.
  ZYLSubdArrayMemZYLEdgeCurveP* ReleaseEdgeCurveList() { return _edgeCurves.release(); }
  // A touched frozen edge is replaced in body by a new edge on the same
  // curve with the duplicates of its vertices, its points on the curve, its
  // modifiable subdivision edges and its edge-curve list; a touched edge
  // that is not frozen takes its vertices' duplicates; otherwise the edge
  // stands for itself (ZYLCXSmartDuplicate.cpp).
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;
  // Compares n uses in edge domains (-1: the edge counts its upward links)
  // with the usage counter. A mismatch, when the edge's container checks,
  // is reported on the error output and raises ZYLTopObjInternalError
  // 0x20010.
  void CheckTopologyUsage(int32_t n);

  int32_t GetNumberOfDownwardLinks(int = 0) const override { return (_start ? 1 : 0) + (_end ? 1 : 0); }
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  // The upward links: the occurrences, last first, that are bounding
  // edges of an edge domain (bounding flag, edge curve, edge domain set),
  // each as a type-3 link to its loop or wire.
  int32_t GetNumberOfUpwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetUpwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  // A loop or a wire by a bounding-edge link. Adding a bounding edge (which must carry the bounding
  // flag) links it and its own bounding vertices to the edge and its
  // vertices as occurrences; removing drops those backward links (the
  // bounding edge stays in its domain).
  void AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) override;
  void RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) override;
  using ZYLCXCell::RemoveUpwardLink;
  // A freeze scan freezes the points on the curve and the curve first;
  // the vertices are handed with their real side links in every scan.
  int DOWNWARD(ZYLCXDOWN_DATA& scan) override;
  // 1 for the start vertex (tested first), -1 for the end vertex, else 2.
  short GetVertexSide(const ZYLCXVertex* vertex) const;

  int UPWARD(ZYLCXUP_DATA& scan) override;

  // The edge's use in face (a bounding edge in a loop of face), each use's
  // side computed when asked: side 1 or -1 the use on that side, 2 the
  // only use (several raise 0x20009). While the edge's links are those of
  // the face's body its own edge curves in loops of face are looked at,
  // the last one answering when none is on side 1 or -1; otherwise, or
  // when none lies in face, the face's loops are walked, where only a use
  // on the side asked answers. Null when none; a null face 0x20010.
  ZYLSubdBoundingEdge* GetSubdEdge(ZYLCXCell* face, short side) const;
  // The side of the only use in face; none 0x20010.
  short GetSideOnFace(ZYLCXCell* face) const;
  // The first use of the edge in wire (null for a null wire or none); the
  // first use in a loop or a wire; the first edge curve in no edge domain.
  ZYLSubdBoundingEdge* GetEdgeInWire(ZYLCXEdgeDomain* wire) const;
  ZYLSubdEdge* RetrieveLeaderEdge() const;
  ZYLSubdEdgeCurve* RetrieveNotFederatedEdge() const;
  // The edge after (before) the use in face on side along its loop, read
  // in the loop's sense against the face, with its side. A closed loop
  // gives the neighbour; an open one gives no edge and, at its end, side
  // 2. No use: nothing written. A loop of unknown sense
  // ZYLSubdInternalError 0x2000d.
  void GetNextInLoop(short side, ZYLCXCell* face, ZYLEdge** edge, short* sideOut) const;
  void GetPreviousInLoop(short side, ZYLCXCell* face, ZYLEdge** edge, short* sideOut) const;
  // The use on side (GetSubdEdge) turns its orientation against its loop
  // so that its side is side (1 or -1, else 0x20006); none 0x20010.
  void SetSideOnFace(ZYLCXCell* face, short side);

  // --- geometry: the edge curve, the edge's orientation on it (1 along,
  // -1 against, 2 unknown) and the points on it at the two vertices. The
  // edge holds a reference on each (AttachSupport).
  ZYLGeometry* GetGeometry(short* orientation) const;
  ZYLEdgeCurve* GetCurve(short* orientation) const;
  // Only an edge curve (or null) is taken: a p-curve is reported on the
  // error output and refused like any other geometry (0x20010). A frozen
  // edge refuses.
  void SetGeometry(ZYLGeometry* geometry, short orientation);
  void SetCurve(ZYLEdgeCurve* curve, short orientation);
  short GetGeometryOrientation() const override { return _orientation; }
  // 1, -1 or 2 (else 0x2000b); a change between 1 and -1 turns the
  // subdivision edges' orientation against the edge.
  void SetGeometryOrientation(short orientation) override;
  // Reverses the edge: orientation, vertices (their sides) and points.
  // An unknown orientation raises ZYLSubdInternalError 0x2000d.
  void Invert();
  ZYLPointOnEdgeCurve* GetStartPointOnEdgeCurve() const { return _startPoint; }
  ZYLPointOnEdgeCurve* GetEndPointOnEdgeCurve() const { return _endPoint; }
  void GetVerticesPointsOnEdgeCurve(ZYLPointOnEdgeCurve** start, ZYLPointOnEdgeCurve** end) const;
  void SetVerticesPointsOnEdgeCurve(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end);
  // needVertex: the vertex at that end must exist (0x20008). The point
  // must lie on the edge's curve, or on a curve that curve holds (the
  // curves a merged curve merged), when it has one (0x20009). Every
  // subdivision edge of the edge takes it at that end. With macro set and
  // the point-on-edge-curve switch on, the vertex's macro point drops the
  // old point and takes the new one.
  void SetStartPointOnEdgeCurve(ZYLPointOnEdgeCurve* point, int needVertex, int macro);
  void SetEndPointOnEdgeCurve(ZYLPointOnEdgeCurve* point, int needVertex, int macro);
  // The points' parameters on the edge's curve (a point on a curve it
  // holds is carried back to it). Without curve 0x20013; an asked end
  // without point 0x20008.
  void GetVerticesParamsOnEdgeCurve(ZYLCrvParam* start, ZYLCrvParam* end) const;
  // The edge curve's derivative at param in the edge's direction; 0 when
  // it vanishes (left unnormalised). Without curve 0x2000a.
  unsigned char EvalTangent(const ZYLCrvParam& param, ZYLMathVector& tangent, unsigned char normalize) const;
  // The length from start to end point (positive both ways; orientation
  // 2 the signed measure). No curve, parameters against the orientation
  // 0x20013; a missing vertex or point 0x20008.
  double CalcLength() const;
  void EstimateCenter(ZYLMathPoint& center) const;
  // The box of the curve between the two points (the curve's limits are
  // never touched); no curve or point: ZYLSubdInternalError 0x2000d.
  void GetBoundingBox(ZYLMathBox& box) const override;
  void ClearSubd();  // ZYLCXSubdCleaning.cpp
  // Its container freeing it: the subdivision edges it alone holds go
  // (ClearSubd) in the first round.
  void ReleaseBeforeFree(int round) override;

  // --- life cycle with the subdivision (ZYLCXEdgeLife.cpp)
  // The container of the subdivision edges that lie in a subdivision face
  // of face (null: any face). count (when given) starts at 0 and counts
  // each container found after the first; without count a second one
  // raises ZYLSubdInternalError 0x2000d, as does a container in no face.
  // Null when count exceeds 1.
  ZYLSubdOccurence* RetrieveContainer(ZYLCXCell* face, int* count);
  // Appends, each once, the containers of the subdivision edges that cut
  // them or lie on a support still there, each after its subdivision face
  // unless faceless is set.
  void RetrieveContainers(ZYLSubdArrayOccurenceP& out, int faceless) const;
  // The vertices and points of the edge become those of the ends of
  // subdivision edge (crosswise when it runs against the edge); a null
  // edge raises 0x20008, an orientation against the edge other than +-1
  // ZYLSubdInternalError 0x20009, a frozen edge that would change is
  // refused. Ends without vertex or point leave the edge's own.
  void UpdateRefToVertices(ZYLSubdEdge* subdEdge);
  // The edge is touched when one of its edge curves is (1), else not (-1,
  // its touched flag cleared); an edge curve answering neither raises
  // ZYLSubdInternalError 0x20006.
  ZYLSubdBoolean CalculateTouched();
  // Frozen for good; its edge curves in no loop or wire first become
  // unmodifiable.
  void PermanentFrozen() override;
  // Back to an empty edge: its subdivision edges cleaned, its start and
  // then end vertex unbound, its points and curve detached; it leaves its
  // body's circle.
  void Clear() override;
  // This edge takes other's place: every check first (other an edge,
  // 0x20009; this edge frozen; other this one, or subdivision edges of an
  // unfrozen other that cannot move, ZYLSubdInternalError 0x2000d), then
  // the modifiable subdivision edges move here (uses in loops and wires
  // with their links), other's graph object stands here when this edge has
  // none (different ones: 0x2000d, checked first), the merge is journalled
  // (type 23) and an unfrozen other leaves its container.
  void Merge(ZYLCXCell* other);
  // The checks of Merge alone: raises as Merge would refuse, changes
  // nothing.
  void CheckMerge(ZYLCXCell* other) const;
  // A frozen edge that is touched, or whose edge curves are all cut only
  // into pieces of itself, gets a modifiable copy in the subdivision's
  // active body (none: 0x20008) that takes over its subdivision edges,
  // vertices and points.
  void DuplicateIfNecessary();

  // --- curves on faces and on the support
  // Swaps the use's ends and turns its orientations (against the edge and
  // its domain; 2 stays 2). Null does nothing.
  static void InvertSubdEdge(ZYLSubdBoundingEdge* use);
  // The p-curve of the use in face on side (GetSubdEdge), with the edge's
  // orientation on it and the parameters of the use's ends when asked;
  // null (orientation 2) when the edge has no use there or the use no
  // p-curve. A null face raises 0x20010; a use that is not single on side
  // 2 raises 0x20009.
  ZYLPCurve* GetGeometryOnFace(ZYLCXCell* face, short side, short* orientation, ZYLCrvParam* start,
                               ZYLCrvParam* end);
  // The use in face on side takes pcurve (a component of the edge curve)
  // as its support, turned to run as the p-curve within it, and the points
  // given at its ends (they become the edge's). No use 0x20010; no edge
  // curve yet 0x20005 (with a message on the error output); a p-curve not
  // in the edge curve 0x20009.
  void SetGeometryOnFace(ZYLCXCell* face, short side, ZYLPCurve* pcurve, ZYLPointOnEdgeCurve* start,
                         ZYLPointOnEdgeCurve* end);
  // The same for a cell that must be a face (null 0x20008, else 0x20002),
  // with a geometry that must be a p-curve (0x20002).
  ZYLGeometry* GetGeometryOnCell(ZYLCXCell* cell, short side, short* orientation);
  void SetGeometryOnCell(ZYLCXCell* cell, short side, ZYLGeometry* geometry);
  // Gives an edge of a wire, or of no loop, its p-curve (a component of
  // its edge curve, else ZYLSubdInternalError 0x2000d) with orientation and
  // end points (on the edge curve, else 0x20010; null 0x20010; no edge
  // curve 0x20005): the use of a wire or of no loop takes it (two such
  // uses 0x2000d), else the edge makes a free use of its own on it, which
  // it keeps until it goes or makes another.
  void SetGeometryOnSupport(ZYLPCurve* pcurve, short orientation, ZYLPointOnEdgeCurve* start,
                            ZYLPointOnEdgeCurve* end);
  // The parameter rectangle of the only use in face on its p-curve (owned
  // by the use's box); null without use, p-curve or points.
  const ZYLSurLimits* Get2DBoundingBox(ZYLCXCell* face);
  // The free use the edge made for its p-curve (SetGeometryOnSupport), null
  // when none; ReleaseFreeUse hands it to the caller (an edge domain that
  // takes it into its ring).
  ZYLSubdEdgeCurve* GetFreeUse() const { return _supportUse.get(); }
  ZYLSubdEdgeCurve* ReleaseFreeUse() { return _supportUse.release(); }
  // Makes the edge the class of subdEdge (LinkOccurence of an occurrence
  // of another class); a use of a loop or a wire must be modifiable (else
  // 0x20009) and moves its link to the domain with it.
  void TakeOccurence(ZYLSubdEdge* subdEdge);

  // --- sharpness (ZYLCXEdgeSharpness.cpp): how two faces meet along the
  // edge, from their normals along it (ZYLEdge's contracts). Errors:
  // ZYLTopObjInternalError 0x20008 (a null face in EvalSharpness, a missing
  // p-curve), 0x2000a (no edge curve, surface, geometry or points), 0x20010
  // (a face not in the shell), 0x20007 (no side, no normal, no valid
  // sample, a record that does not read back). An error inside one sample
  // of the global evaluation only invalidates that sample.
  double EvalSharpness(const ZYLCrvParam& param, ZYLFace* face1, ZYLFace* face2, ZYLTopSharpness& result,
                       short* orientation, ZYLShell* shell);
  void EvalGlobalSharpness(ZYLFace* face1, ZYLFace* face2, ZYLTopSharpness& result, short* orientation,
                           ZYLShell* shell);
  void SetSharpness(ZYLFace* face1, ZYLFace* face2, short continuity, short convexity, ZYLShell* shell);

  // --- lying on and cutting (ZYLCXEdgeLyingOn.cpp)
  // The orientation (1 or -1) of curve, a component of the edge curve,
  // against it: not a component (checked with the subdivision check
  // switch on) ZYLSubdInternalError 0x2000d; no orientation 0x20006.
  void CalculateOriVsClass(ZYLCurve* curve, ZYLSubdBoolean& orientation);
  // The ends of a subdivision edge along curve with orientation (1 or -1)
  // against it: (start point, end point, start vertex, end vertex) when it
  // runs with the edge, crosswise against it; an unknown sense 0x2000d.
  void GetOrientedPoecsAndVertices(ZYLCurve* curve, ZYLSubdBoolean orientation, ZYLPointOnEdgeCurve*& first,
                                   ZYLPointOnEdgeCurve*& last, ZYLCXCell*& firstVertex, ZYLCXCell*& lastVertex);
  // A new intersection edge of this edge on curve (orientation 0: computed)
  // with the four signs, its ends linked to the edge's vertices; in
  // container (lying on it, lying-on 1) when given; order 5 means none.
  ZYLSubdIntersectionEdge* CreateIntersectionEdge(ZYLSubdFace* container, ZYLCurve* curve,
                                                  ZYLSubdBoolean orientation, ZYLSubdOrder order,
                                                  ZYLSubdSign beforeBefore, ZYLSubdSign beforeAfter,
                                                  ZYLSubdSign afterBefore, ZYLSubdSign afterAfter);
  // A new confused edge of this edge on curve (orientation 0: computed),
  // its ends confusion-limit vertices on the edge's points and vertices;
  // lying on container's edge domain when given. A null curve raises
  // ZYLSubdInternalError 0x2000d.
  ZYLSubdEdge* CreateConfusedEdge(ZYLSubdEdge* container, ZYLCurve* curve, ZYLSubdBoolean orientation);
  // Each of the two becomes the other's confused edge, or intersection
  // edge.
  static void LinkConfusedEdge(ZYLSubdEdge* first, ZYLSubdEdge* second);
  static void LinkInterEdge(ZYLSubdIntersectionEdge* first, ZYLSubdIntersectionEdge* second);
  // Lying on a face: geometry must be a p-curve (else 0x20005); an edge
  // without curve 0x20005; a null cell or a volume 0x20010; an edge
  // 0x20001. Unset: always 0x20001.
  void SetLyingOn(ZYLCell* cell, ZYLGeometry* geometry) override;
  void UnsetLyingOn(ZYLCell* cell) override;
  // Appends, each once, the cells the edge lies on (active in body when
  // given; body activated first); the list is not emptied.
  void GetLyingOn(ZYLListPtrZYLCell& cells, ZYLBody* body) override;
  // The p-curve of the intersection edge cutting face cell (null when
  // none): null cell 0x20008, not a face 0x20010.
  ZYLGeometry* GetLyingGeometryOn(ZYLCell* cell) override;
  // Whether an intersection edge of this edge cuts the face, or lies on
  // the edge, cell: null 0x20008, another cell 0x20010.
  unsigned char IsLyingOn(ZYLCell* cell) override;
  // 1 when the edge lies on a cell active in body (activated first); a
  // cell without occurrences that is not a face raises 0x20010.
  unsigned char IsLayingOn(ZYLCXBody* body) override;
  // The first intersection edge of the edge whose containing face has
  // shell on one side, to ie: 1 (it must lie on its container, else
  // ZYLSubdInternalError 0x2000d); -1 when none (ie untouched).
  ZYLSubdBoolean IsLyingOn(ZYLCXShell* shell, ZYLSubdIntersectionEdge** ie);
  // Appends the subdivision edges that lie without cutting (those whose
  // support is gone are deleted).
  void GetLyingIEandCE(ZYLSubdArrayMemEdgeP& out);
  // As for the vertex (ZYLCXVertex), on the subdivision edges, then on
  // the start and the end vertex.
  void DesactivateCutting() override;
  void ActivateCutting(ZYLCXBody* body, int flag) override;
  void DestroyCutting(ZYLCXBody* body) override;
  // The edge curves gathered for a simplification: the first adds the
  // list (room for 4); a curve already there changes nothing; each holds
  // one reference. Clear releases them and deletes the list.
  void AddInEcList(ZYLEdgeCurve* curve);
  void ClearEcList();
  // Installs the simplified curve: every check first (no curve, the same
  // curve, a frozen edge, no leader subdivision edge, an edge-curve list
  // left: ZYLSubdInternalError 0x2000d), then the curve, its points and
  // the leader's macro points; the old curve leaves the factory.
  void UpdateSimplifiedCurve(ZYLEdgeCurve* curve, short orientation, ZYLPointOnEdgeCurve* start,
                             ZYLPointOnEdgeCurve* end);
  // The intersection edges' limited confused faces whose container stands
  // for a cell active in body are added to out, each once: 1 when one
  // was added. A confused face without container, or with its support
  // gone, raises ZYLSubdInternalError 0x2000d.
  int RetrieveConfusedFaces(ZYLCXBody* body, ZYLSubdArrayFaceP& out);
  // Sorts the subdivision edges by shell: a use with an adjacent use in its
  // shell (the given one when it has two, which must be one of them, else
  // 0x2000d) goes to pairs with that adjacent use, one without to singles;
  // an edge in no shell to singles when it is an edge curve, else to
  // others. 1 when a use in a shell has a confused edge, else -1. With
  // check 1 the numbers of cut vertices must all be the first one's
  // (ZYLSubdDisconnectIntError 0x20004).
  ZYLSubdBoolean RetrieveBinomialAndMonomialEdges(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayEdgeP* singles,
                                                  ZYLSubdArrayEdgeP* others, ZYLCXShell* shell,
                                                  ZYLSubdBoolean check);
  // The curve that replaces the merged edge curves gathered in the list,
  // when the edge is one pair of uses with two p-curves (the platform's
  // simplifier): curve null when nothing is to change. The list always
  // ends deleted; the curves of the list other than the edge's own and
  // the result leave the factory. No curve, no points for the simplifier,
  // no result or a new result that is the edge's own curve raise
  // ZYLSubdInternalError 0x2000d.
  void CalculateSimplifiedCurve(ZYLCXShell* shell, ZYLEdgeCurve*& curve, short& orientation,
                                ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end);

  // --- coincident occurrences (ZYLCXEdgeSubd.cpp). The occurrences of
  // other kinds (edge curves) are passed over.
  // Appends the occurrences that lead edge's split: each intersection edge
  // that IsLeaderEdge(edge, leaders) accepts, with its own intersection edge
  // when that one accepts it too; then each confused edge without partner
  // that is not edge and not multi-confused without report.
  void RetrieveLeaderEdges(ZYLSubdEdge* edge, ZYLSubdArrayEdgeP* leaders);
  // Appends the multi-confused confused edges without confused edge nor
  // report; no multi-confused occurrence at all raises 0x2000d.
  void RetrieveMultiConfusedEdge(ZYLSubdArrayConfusedEdgeP* edges);

  // --- report ring of the coincident occurrences (ZYLCXEdgeReportCycle.cpp)
  // The confused edges whose container's concrete edge has its report done
  // join one ring, the first met at its head; a confused edge without
  // container or whose container has no concrete edge raises
  // ZYLSubdInternalError 0x2000d before any change.
  void UpdateReportCycle();
  // Debug: every ring of the confused edges is checked once
  // (ZYLSubdConfusedEdge::CheckReportCycle); more than one ring prints a
  // warning and raises 0x2000d.
  void CheckReportCycle();

 private:
  void SetPointOnEdgeCurve(ZYLPointOnEdgeCurve*& field, ZYLPointOnEdgeCurve* point, int start, int needVertex,
                           int macro);
  void SetVertex(ZYLCXVertex*& field, ZYLCXVertex* vertex, const ZYLCXLinkType& side, const char* operation,
                 bool start, int mode);
  void NeighbourInLoop(short side, ZYLCXCell* face, ZYLEdge** edge, short* sideOut, bool next) const;

  // First, beside the count of occurrences at the end of the cell, which
  // the border and neighbour queries read with it.
  ZYLCXEdgeFacePaths _facePaths;
  ZYLCXVertex* _start = nullptr;
  ZYLCXVertex* _end = nullptr;
  ZYLGeometry* _curve = nullptr;
  ZYLPointOnEdgeCurve* _startPoint = nullptr;
  ZYLPointOnEdgeCurve* _endPoint = nullptr;
  // The flag word: bits 0-3, 4-7 and 8-11 the three codes, 12-23 the
  // usage counter (modulo 4096), the rest 0.
  static constexpr int OriVsGraphObjectShift = 0;
  static constexpr int ReportDoneShift = 4;
  static constexpr int IsScarShift = 8;
  static constexpr int UsageShift = 12;
  static constexpr uint32_t UsageMask = 0xFFFu;
  ZYLSubdBoolean GetCode(int shift) const {
    const uint32_t code = (_flags >> shift) & 0xFu;
    return code == 0 ? ZYLSubdUndetermined : code == 1 ? ZYLSubdTrue : code == 0xFu ? ZYLSubdFalse : ZYLSubdUnset;
  }
  void SetCode(int shift, ZYLSubdBoolean value) {
    const uint32_t code = value == 0 ? 0u : value == 1 ? 1u : value == -1 ? 0xFu : 2u;
    _flags = (_flags & ~(0xFu << shift)) | (code << shift);
  }
  void SetTopologyUsage(uint32_t usage) {
    _flags = (_flags & ~(UsageMask << UsageShift)) | ((usage & UsageMask) << UsageShift);
  }
  short _orientation = 1;
  uint32_t _flags = 0xFF2u;
  std::unique_ptr<ZYLSubdArrayMemZYLEdgeCurveP> _edgeCurves;
  std::unique_ptr<ZYLSubdEdgeCurve> _supportUse;
  ZYLSubdGraphObject* _graphObject = nullptr;

 public:
  // --- cutting homogenization of the class (ZYLCXGaps.cpp) ---
  // Each subdivision occurrence of the edge that is touched homogenizes
  // its cuttings (an edge curve of a wire only; others through the
  // bounding edge's homogenization).
  void ClassHomogenizeCuttings();

  // --- split of a cut piece carried to its coincident pieces
  // (ZYLCXEdgeDisconnect.cpp) ---
  // edge, an occurrence of this edge, is cut at its vertices (its pieces
  // appended); each leader (RetrieveLeaderEdges; the twin of an
  // intersection edge goes with it) takes edge's vertices, is cut alike
  // and deleted, its pieces' concrete edges merged into those of the
  // matching pieces of edge (in order or reversed by their relative
  // orientation) and swapped for them in the session's intersection
  // results. edge stays the caller's. Answers edge's status, which must be
  // 2; a leader cut otherwise, a piece without concrete edge or an edge of
  // another concrete edge raises ZYLSubdInternalError 0x2000d.
  ZYLSubdStatus DisconnectInterior(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* pieces);
};

// Whether a lying occurrence has lost what it lies on: 0 when it cuts
// (lying-on state -1); else 1 when the concrete object it lies on
// (RetrieveCXLyingOn) is missing or deleted, 0 when that object is there.
// A null occurrence counts as having lost it.
int ZYLCXSupportRemoved(ZYLSubdOccurence* occurrence);
// Whether occurrence still stands in its container: the opposite.
int ZYLCXKeepsSupport(ZYLSubdOccurence* occurrence);

// Writes "(", then for each cell of the list a letter ("V" for a vertex
// and for a volume, "E" an edge, "F" a face, none for anything else) and
// its persistent tag, separated by " ", then ")".
class ZYLKRNOutput;
ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLListPtrZYLCell& cells);

#endif
