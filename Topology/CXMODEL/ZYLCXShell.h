// The shell and the lump: the domains of a volume and of a body.
//
// ZYLCXShell: a connected set of face uses. Each use is the face's own
// subdivision face (ZYLSubdArrayBoundingFaceP) with a stored orientation
// (ZYLSubdArrayBoolean, parallel, 1 or -1). For a face F given with
// orientation g (2 counts as 1) the stored value is F's geometry
// orientation, times -1 when g is -1, times -1 when the shell runs
// against its federator; the reported orientation (GetCellImpl, Owns, the
// border iterator) undoes that and gives g back. Each use is also an
// upward link of F to the shell with the stored orientation
// (ZYLCXLinkTypeOrientationPositive / Negative). The federator is the
// subdivision volume that holds the shell (set by the volume's link, else
// the subdivision volume of the owning volume). The closedness cache is
// -1 (unknown) after every change of the faces; only a shell that may not
// be modified keeps an answer.
//
// In a boolean run the shell also carries its composite shell (not owned
// until Isolate, LightIsolate or Destroy, which delete it, also when its
// teardown fails; a shell freed with one still held cleans it, before any
// face when its container frees everything) and a cached 3D box (the
// domain's cached box). Its
// boolean operations intersect its faces with another shell's or a wire's
// edges, report and hunt missing intersection vertices, disconnect its
// faces along the intersection and hand the composite its questions
// (BOOLEAN/ZYLCXShellBoolean.cpp); the face list, the composite, the 3D
// bars' faces, the box, the journal and the check are in
// BOOLEAN/ZYLCXShellComposite.cpp. The session's active shell and body
// are put back on every exit.
//
// ZYLCXLump: the volumes of one solid piece, in a heap array of exactly
// count entries (reallocated on every addition); each volume has an upward
// link to the lump with no ambiguity.
//
// Failures: ZYLTopObjInternalError with source ...\Shell or ...\Lump
// (0x20002 wrong cell kind, 0x2000b orientation, 0x2000f rank, 0x20008
// missing object) and ZYLSubdInternalError 0x2000d / 0x20006 for
// inconsistent subdivision data; a frozen shell refuses every change
// through ZYLCX_FREEZE::Error before changing anything.
#ifndef ZYLCXShell_h
#define ZYLCXShell_h

#include <vector>

#include "ZYLCXDomain.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoolean.h"

class ZYLCXFace;
class ZYLCXWire;
class ZYLKRNJournalList;
class ZYLShell;
class ZYLCXDomainBrdrIter;
class ZYLSubd3DBar;
class ZYLSubd3DPath;
class ZYLSubdBoundingBox;
class ZYLSubdBoundingFace;
class ZYLSubdCompositeShell;
class ZYLSubdUpperDimContainer;

class ZYLCXShell : public ZYLCXDomain {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXShell();
  ~ZYLCXShell() override;
  // A composite still held goes with the shell; when its container frees
  // every object, it goes first, each face still whole.
  void ReleaseBeforeFree(int round) override;
  static constexpr int32_t TypeNumber = 520;
  static constexpr uint32_t TypeCode = 0x0A300003u;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return TypeCode; }
  static ZYLBaseUnknown* CreationKRN() {
    auto* object = new ZYLCXShell();
    return object ? object->GetInterface() : nullptr;
  }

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
  // --- federator
  void SetFederator(ZYLSubdUpperDimContainer* federator) { _federator = federator; }
  // The stored federator, else the subdivision volume of the owning
  // volume, else null.
  ZYLSubdUpperDimContainer* GetFederator() const;
  void SetOriVsFederator(ZYLSubdBoolean orientation) { _oriVsFederator = orientation; }
  ZYLSubdBoolean GetOriVsFederator() const { return _oriVsFederator; }
  // The orientation against its volume that the shell's faces give
  // (ZYLCXShellOrientation.cpp): a ray cast from a point of a face along
  // its stored side crosses the faces an odd number of times when that
  // side is the enclosed one, the matter's side for the outer shell and
  // the void's for an inner one. Up to three faces are tried and must
  // agree; Unset when they do not, when the shell is not a closed shell
  // of a volume, or when a ray fails.
  ZYLSubdBoolean OrientationFromFaces();
  // A shell whose record held no orientation (the older layout) takes
  // the one its faces give, once the container is read.
  void Loaded() override;
  void Inventory(int level, const char* prefix) override;
  ZYLSubdCompositeShell* GetComposite() const { return _composite; }
  void SetComposite(ZYLSubdCompositeShell* composite) { _composite = composite; }

  // --- face uses (rank from 1)
  int32_t GetNbFaces() const;
  // Room for count face uses, for a caller about to add many.
  void ReserveFaces(int32_t count) {
    _faces.Reserve(count);
    _orientations.Reserve(count);
  }
  int32_t GetNbCellUses() const override { return GetNbFaces(); }
  const ZYLSubdArrayBoundingFaceP& GetFaces() const { return _faces; }
  const ZYLSubdArrayBoolean& GetOriFacesVsShell() const { return _orientations; }
  // The face of the rank-th use; out of 1..count 0x2000f.
  ZYLCXFace* GetFaceImpl(int32_t rank) const;
  // The face and the reported orientation of the rank-th use.
  ZYLCXCell* GetCell(int32_t rank, short* orientation = nullptr) const override;
  // The stored orientation of a face given with orientation (Tools checks:
  // an unknown face orientation 0x2000b "IsOrientationKnown", a product
  // other than +-1 0x2000b "RetrieveSubdFlag").
  ZYLSubdBoolean StoredOrientation(const ZYLCXFace* face, short orientation) const;
  // The orientation reported for a use stored with stored.
  short ReportedOrientation(const ZYLCXFace* face, ZYLSubdBoolean stored) const;
  // A face (dimension 2, else 0x20002) with orientation 1, -1 or 2 (else
  // 0x2000b): AddFace with its stored orientation.
  void AddCellImpl(ZYLCXCell* cell, short orientation = 1) override;
  // Appends the face's subdivision face and stored; the face records the
  // shell with that orientation; the closedness cache is forgotten.
  void AddFace(ZYLCXFace* face, ZYLSubdBoolean stored);
  // The boolean engine's forms: index -1 appends, else 0..count
  // (ZYLSubdInternalError 0x20006); a face without class 0x2000d. The
  // subdivision face's left and right shells follow.
  void LinkFace(ZYLSubdBoundingFace* face, ZYLSubdBoolean stored, int index);
  // Removes the first use of face (0x2000d when absent or classless);
  // detach: its adjacent links go as well. Answers the index it had.
  int UnlinkFace(ZYLSubdBoundingFace* face, ZYLSubdBoolean orientation, int detach);
  // UnlinkFace of each face, in one pass over the lists (the faces that
  // stay keep their order); each face then leaves as UnlinkFace lets it
  // go, in the order given. A classless face, a face given twice or not in
  // the shell raise 0x2000d before any change.
  void UnlinkFaces(const std::vector<ZYLSubdBoundingFace*>& faces, int detach);
  // newFace takes oldFace's place with its orientation; when their faces
  // differ, the new face records the shell and the old one forgets it. A
  // frozen shell refuses; a null or classless face, or an oldFace not in
  // the shell, raise ZYLSubdInternalError 0x2000d before any change.
  void ReplaceFace(ZYLSubdBoundingFace* oldFace, ZYLSubdBoundingFace* newFace);
  // A face only (else the "Wrong cell type" line and no change); a face
  // not in the shell ZYLSubdInternalError 0x2000d. Answers 1.
  int RemoveCellImpl(ZYLCXCell* cell) override;
  // Turns every use round (left and right shells of the faces follow).
  void Invert();
  // 1 when cell lies below the shell; a face's reported orientation when
  // asked (else 2). Null cell 0x20008.
  unsigned char Owns(ZYLCell* cell, short* orientation = nullptr) const override;
  // 1 when every boundary cell of the faces is met at least twice (at
  // least one face).
  unsigned char IsClosed();
  // The stored orientation of the use at index (0-based) becomes stored.
  void SetStoredOrientation(int32_t index, ZYLSubdBoolean stored) { _orientations[index] = stored, _closed = -1; }
  short GetClosedCache() const { return _closed; }
  void SetClosedCache(short closed) { _closed = closed; }
  // Drops every use (the faces lose their links), then the base's clear.
  void Clear() override;
  ZYLCXDomainBrdrIter* CreateBrdrIter() override;
  // --- smart duplication (ZYLCXFaceSmartDuplication.cpp)
  // Activates the shell in activation's body, then answers the interface
  // of the shell's duplicate in body, the subdivision parameters' journal
  // being journal for the call (emptied on every exit). cells takes no
  // part. A null body or activation raises ZYLSubdInternalError 0x2000d.
  ZYLShell* SmartDuplication(ZYLBody* body, ZYLListPtrZYLCell& cells, ZYLKRNJournalList* journal,
                             ZYLBody* activation);
  // Refused: ZYLTopObjInternalError 0x20001.
  ZYLShell* EmptySmartDuplication(ZYLBody* body);
  // (ZYLCXSmartDuplicateDomains.cpp) Every face use's touched state is
  // read first (an answer other than 1 or -1 raises ZYLSubdInternalError
  // 0x20006 before any change). A frozen shell is replaced by a new shell
  // of body with its location and orientation against the federator, the
  // touched faces' duplicates and the others (or what duplicator made of
  // them) with their stored orientations, its adjacent links, closedness
  // cache and touched state; the old one becomes untouched. Another shell
  // swaps in place the faces that changed. The composite shell of a
  // replaced shell is linked to the replacement.
  // With a duplicator, a replaced shell is marked with its replacement.
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

  // The uses as downward links (face, orientation link of the stored
  // value).
  int32_t GetNumberOfDownwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  // The shell leaves cell: a stored federator that is cell's subdivision
  // volume is forgotten (it goes with the volume).
  void LeaveFederator(const ZYLCXTopology* cell);

  // --- faces and composite in a boolean run (BOOLEAN/ZYLCXShellComposite.cpp)
  ZYLCXShell* GetExplicitShell() { return this; }
  // The composite is isolated and deleted; the face uses are removed from
  // the last to the first, each journalled unless its face is still used
  // elsewhere, and a modifiable face no longer used is deleted.
  void Isolate() override;
  // Only the composite shell is isolated, deleted and forgotten.
  void LightIsolate();
  // The composite destroys its contents without simplification and is
  // deleted.
  void Destroy(ZYLSubdArrayOccurenceP* pieces);
  // Does nothing.
  void CloseBoundary() {}
  void Flatten();
  // A new composite, or null when an empty one exists already (a non-empty
  // one raises 0x2000d); the positions are propagated in every case.
  ZYLSubdCompositeShell* CreateComposite();
  ZYLSubdCompositeShell* CreateEmptyComposite();
  void PropagatePositionVs3DDisconnector();
  void Export3DBarFaces(ZYLSubd3DBar* bar);
  void UpdateLinks(int flag);
  // The union of the faces' 3D boxes, computed once and cached.
  ZYLSubdBoundingBox* CalculateBoxOnSupport();
  void ResetBoundingBox() override { ResetCachedBox(); }
  void LogInJournal(ZYLCXBody* body, int itemType, ZYLSubdArrayOccurenceP& occurrences);
  void SubdCheck();
  // Check-up (CheckUpTopo/ZYLCXShellCheckUp.cpp); CheckupCurrent is the
  // shell whose faces are being checked, else null.
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  static ZYLCXShell* CheckupCurrent;

  // --- boolean methods (BOOLEAN/ZYLCXShellBoolean.cpp)
  // results must be empty. With stop, only tells whether the shells meet
  // (1) and leaves nothing.
  void IntersectTopology(ZYLCXShell* other, ZYLSubdArrayOccurenceP* results, int* stop = nullptr);
  // Each face meets the wire's edges (each on its curve of the face's
  // surface for the time of it), then its gaps, when the boxes meet within
  // the resolution; then the wire's redundancies go. An intersection
  // error comes out as ZYLCXShellInterTopoIntError 0x20001, a report one
  // as 0x20002; the session's result and shells are reset on every exit.
  void IntersectTopology(ZYLCXWire* wire, ZYLSubdArrayOccurenceP* results);
  void ReportAndMissing(ZYLSubdArrayOccurenceP* results);
  void Missing(ZYLSubdArrayIntersectionVertexP& vertices);
  void WireReport(ZYLSubdArrayOccurenceP* results);
  void ReportMissings(ZYLSubdArrayIntersectionVertexP& vertices);
  void Compatible(ZYLCXShell* other);
  void DisconnectBoundary(int flag);
  // Each touched face cut by the intersection is replaced by its pieces:
  // the uses that stay keep their order and the pieces follow them, in
  // the order the faces were taken (from the last use to the first).
  void Disconnect(int flag);
  ZYLSubdPosition CalculatePosition(ZYLMathPoint& point, ZYLSubdBoolean orientation);
  ZYLSubdBoolean CalculateOrientation();
  ZYLSubdPosition RetrievePositionVs3DDisconnector();
  void Create3DGraphObjects(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DPath* path);
  int64_t EvaluateComplexity();
  void DumpSubd();
  void Dishermetise();
  void CheckScar();
  void UnlinkUsedFaces(int flag);
  void IdentifyAdjacentFederators(ZYLSubdArrayOccurenceP& plusSide, ZYLSubdArrayOccurenceP& minusSide);
  void CheckResults(ZYLSubdArrayOccurenceP* results);
  int GetCuttingFaces(ZYLSubdArrayOccurenceP* occurrences);
  ZYLSubdBoolean Aside(ZYLSubdBoundingBox* box);
  // Every pair of faces of the shell (the arguments are not read).
  ZYLSubdBoolean CheckSelfIntersection(ZYLListPtrZYLCell* faces, int flag);
  void RetrieveIS(ZYLSubdArrayIntersectionSkinP& skins);

 private:
  class DisconnectOrder;
  void RemoveUseAt(int32_t index, bool detach);
  // UnlinkFace of the use at index, without detaching, in constant time:
  // the last use takes its place.
  void UnlinkUseFilling(int32_t index);
  // What a face removed from the lists with stored still owes: its
  // concrete face forgets the shell; detach: its adjacent links go.
  void LetGo(ZYLSubdBoundingFace* face, ZYLSubdBoolean stored, bool detach);
  // Cleans, deletes and forgets the composite, if any.
  void ReleaseComposite() noexcept;
  ZYLSubdUpperDimContainer* _federator = nullptr;
  ZYLSubdCompositeShell* _composite = nullptr;
  short _closed = -1;
  ZYLSubdBoolean _oriVsFederator = ZYLSubdUnset;
  // Read without orientation: Loaded derives it.
  bool _orientationToDerive = false;
  ZYLSubdArrayBoundingFaceP _faces{25};
  ZYLSubdArrayBoolean _orientations{25};
};

class ZYLCXLump : public ZYLCXDomain {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXLump();
  ~ZYLCXLump() override;
  static constexpr int32_t TypeNumber = 525;
  static constexpr uint32_t TypeCode = 0x0A200003u;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return TypeCode; }
  static ZYLBaseUnknown* CreationKRN() {
    auto* object = new ZYLCXLump();
    return object ? object->GetInterface() : nullptr;
  }

  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  ZYLCX_GEOMETRIC_PROTOCOL
  int32_t GetNbVolumes() const { return _count; }
  // Check-up (CheckUpTopo/ZYLCXLumpCheckUp.cpp).
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  void Inventory(int level, const char* prefix) override;
  int32_t GetNbCellUses() const override { return _count; }
  // A volume (dimension 3, else 0x20002) at the end; the orientation is
  // not used.
  void AddCellImpl(ZYLCXCell* cell, short orientation = 1) override;
  // The first entry of cell goes; another dimension: the "Wrong cell
  // type" line. Answers 1 when removed.
  int RemoveCellImpl(ZYLCXCell* cell) override;
  // The rank-th volume, orientation 1; out of range 0x2000f.
  ZYLCXCell* GetCell(int32_t rank, short* orientation = nullptr) const override;
  void GetBoundingBox(ZYLMathBox& box) const override;
  void Clear() override;
  ZYLCXDomainBrdrIter* CreateBrdrIter() override;
  int32_t GetNumberOfDownwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  // The stream's form: volume appended as read (AddedInto with no
  // ambiguity).
  void AppendVolume(ZYLCXCell* volume);
  // (ZYLCXSmartDuplicateDomains.cpp) A frozen lump is replaced by a new
  // lump of body; a touched volume is renewed through its subdivision
  // volume, an untouched one is kept (or, with a duplicator, what it made
  // of it). A kept lump swaps the volumes that changed. A use that is not
  // a volume raises ZYLSubdInternalError 0x2000d.
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

 private:
  ZYLCXCell** _volumes = nullptr;
  int32_t _count = 0;
};

// The stored orientation of face in shell for a bounding cell added on
// side (Tools): flag times o, o the face's geometry orientation times the
// volume's when given (each 1 or -1, else 0x2000b "IsOrientationKnown"),
// negated when side is -1 and again when the shell runs against its
// federator; flag 2 answers 2. A result other than 1 or -1 raises 0x2000b
// "RetrieveSubdFlag".
ZYLSubdBoolean RetrieveSubdFlag(int mode, short side, ZYLCXShell* shell, ZYLCXFace* face, ZYLCXCell* volume);

#endif
