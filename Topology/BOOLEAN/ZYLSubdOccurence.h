// ZYLSubdOccurence: the base of the subdivision cells. An occurrence stands
// for one concrete cell (its class) inside one boolean operation and may
// contain occurrences of its own dimension (iso-dimension contents, kept
// here), of one dimension less and of two dimensions less (kept by the
// subclasses), and knows its container and the container's dimension
// (0 same, 1 one more, 2 two more, -1 none).
//
// Operations that a kind of occurrence does not provide raise
// ZYLSubdInternalError 0x20002 (VirtualMethodCallIllegal). Copying raises
// 0x20001. The occurrence owns its contents array, not the contents.
//
// Two occurrences that only know each other's base class meet by double
// dispatch: Separate, Position, AskForPosition, Smartify, IntersectGeometry
// and ProjectXYZ are overridden by each concrete kind (the caller) and call
// on the other the receiver named after the caller's kind. The drivers
// (Compatible, SimplifiedCompatible, Subdivide, Select, Relimit,
// IntersectTopology, Report, Disconnect, CalculateManifolds) are built on
// them. Result arrays are appended to and belong to the caller. Only
// Compatible catches errors (the two separation errors); every other error
// propagates.
//
// Layout: the links that only some occurrences take, and only during some
// operations (the contents arrays, an edge's confused partner, an edge
// curve's adjacent links and twin data), lie in a side record
// (ZYLSubdSideLinks) made on the first such link and deleted with the
// occurrence, so that the occurrences a ring of uses walks stay small (see
// the layout note of ZYLSubdEdge.h).
#ifndef ZYLSubdOccurence_h
#define ZYLSubdOccurence_h

#include <cstdint>

#include "ZYLSubdEnums.h"

class ZYLBody;
class ZYLCXBody;
class ZYLCXCell;
class ZYLCXDomain;
class ZYLCXShell;
class ZYLCXSmartBodyDuplicator;
class ZYLCXTopology;
class ZYLDomain;
class ZYLSubdArrayBarP;
class ZYLSubdArrayConnectorP;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdAdjacentLink;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingBox;
class ZYLSubdEdge;
class ZYLSubdFace;
class ZYLSubdFaceSurface;
class ZYLSubdPointSolutionData;
class ZYLSubdTwinEdgeData;
class ZYLSubdUpperDimContainer;
class ZYLSubdVirtualEdge;
class ZYLSurface;

// An occurrence's side record: each kind reads and writes its own fields
// only, the others stay null. It owns the two arrays (not their elements)
// and the twin data; a kind that owns a field releases it itself where it
// did so before, the record's destructor only catches what is left.
struct ZYLSubdSideLinks {
  ZYLSubdSideLinks() = default;
  ~ZYLSubdSideLinks();
  ZYLSubdSideLinks(const ZYLSubdSideLinks&) = delete;
  ZYLSubdSideLinks& operator=(const ZYLSubdSideLinks&) = delete;

  ZYLSubdArrayOccurenceP* isoDimContents = nullptr;    // every occurrence
  ZYLSubdArrayOccurenceP* lowerDimContents = nullptr;  // containers (ZYLSubdUpperDimContainer)
  ZYLSubdEdge* confused = nullptr;                     // edges: the confused partner
  ZYLSubdAdjacentLink* adjacentLinks = nullptr;        // edge curves: the head of their ring
  ZYLSubdTwinEdgeData* twinData = nullptr;             // twin edge curves
};

class ZYLSubdOccurence {
 public:
  ZYLSubdOccurence() = default;
  virtual ~ZYLSubdOccurence();
  ZYLSubdOccurence(const ZYLSubdOccurence&);
  ZYLSubdOccurence& operator=(const ZYLSubdOccurence&);

  virtual ZYLSubdOccurence* CloneSelf();
  // Unlinks the occurrence from its class and from its iso-dimension
  // contents; subclasses unlink their own links first. In a run, a class
  // left without occurrence leaves its container (journalled as dropped,
  // type 26, when the journalling of its dimension is on); outside a run
  // the class only forgets the occurrence.
  virtual void Isolate();
  virtual void Destroy(ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdBoundingBox* GetBox();
  virtual void ResetBoundingBox() {}
  virtual ZYLSubdArrayOccurenceP* GetLowerDimContents() { return nullptr; }
  virtual int32_t GetLowerDimContentsCount() { return 0; }
  virtual ZYLSubdArrayOccurenceP* GetLower2DimContents() { return nullptr; }
  virtual int32_t GetLower2DimContentsCount() { return 0; }
  virtual void LinkLowerDimContent(ZYLSubdOccurence* content);
  virtual void UnlinkLowerDimContent(ZYLSubdOccurence* content);
  virtual void LinkLower2DimContent(ZYLSubdOccurence* content);
  virtual void UnlinkLower2DimContent(ZYLSubdOccurence* content);
  virtual void SetContainer(ZYLSubdOccurence* container);
  virtual ZYLSubdOccurence* GetContainer() { return nullptr; }
  virtual ZYLSubdBoolean GetIsoDimContainer();
  virtual int32_t GetContainerDimension();
  virtual void SetContainerDimension(int32_t dimension);
  virtual int32_t GetDimension();
  virtual ZYLCXCell* GetClass();
  virtual ZYLSubdBoundingBox* CalculateBoxOnSupport();
  virtual ZYLSubdOccurence* RetrieveIntersector();
  virtual ZYLSubdBoolean RetrieveOriVsMaterial();
  virtual ZYLSubdPosition RetrievePositionVs2DDisconnector();
  virtual ZYLSubdPosition RetrievePositionVs3DDisconnector();
  virtual ZYLSubdOccurence* RetrieveConfusedOccurence();
  virtual void RetrieveFederators(ZYLCXBody* body, ZYLSubdUpperDimContainer*& first,
                                  ZYLSubdUpperDimContainer*& second);
  virtual void RetrieveAdjacentTrimmedOccurences(ZYLSubdArrayOccurenceP& occurrences);
  virtual void RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second);
  virtual ZYLCXCell* RetrieveClass();
  virtual void AdaptOriVsClass(ZYLCXCell*) {}
  virtual void SubdDump();
  virtual void Visu(int first, int second, int third);
  // The object's inventory lines (ZYLKetchup.h); nothing for the objects
  // that stand in no topology tree.
  virtual void Inventory(int /*level*/, const char* /*prefix*/) {}
  virtual ZYLSubdBoolean IsPointSolution() { return ZYLSubdFalse; }
  virtual ZYLSubdPointSolutionData* HasPointSolutionData() { return nullptr; }
  virtual void AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                    ZYLSubdArrayIntersectionVertexP* vertices);
  virtual ZYLSubdBoolean IsLyingOn() { return ZYLSubdFalse; }
  virtual void SetLyingOn(ZYLSubdBoolean value);
  // The concrete object the occurrence lies on; the base lies on nothing.
  virtual ZYLCXTopology* RetrieveCXLyingOn() { return nullptr; }
  // The class, when there is one, forgets this occurrence (the
  // occurrence keeps its class).
  virtual void RemoveBackwardLinks();
  virtual void DisconnectBoundary();
  virtual ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* pieces);
  virtual void SubdCheck();
  // The check-up of the occurrence against its class, findings sent to
  // reporter (CheckUpTopo/ZYLSubdFaceCheckUp.cpp, ZYLSubdEdgeCheckUp.cpp);
  // nothing in the base.
  virtual void CheckUp(class ZYLCX_CHECKUP*) {}
  virtual int CheckLocation(ZYLSubdLocationOnSupport) { return 1; }
  virtual void ToggleSelection();
  virtual ZYLSubdBoolean RetrieveSelection();
  virtual void SetSelection(ZYLSubdBoolean selection);
  virtual void BuildTrimmedOccurence(ZYLBody* body, ZYLDomain* domain, ZYLSubdArrayOccurenceP& first,
                                     ZYLSubdArrayOccurenceP& second);
  virtual ZYLSubdOccurence* DuplicateInBody(ZYLCXBody* body);
  virtual void LogInJournal(ZYLCXBody* body, int itemType, ZYLSubdArrayOccurenceP& occurrences);
  virtual ZYLSubdStatus RedressGeomVsTopo(ZYLSubdOccurence* first, ZYLSubdOccurence* second);
  virtual void RemoveAssociatedGeometry();
  virtual void SimplifyConfusion();
  virtual void CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean simplify);
  virtual void CleanBoundaryTwin(ZYLSubdBoolean value);
  virtual void CleanTwin(ZYLSubdBoolean value);
  virtual void DestroyComposites(ZYLSubdBoolean value);
  virtual void PropagateManifolds(ZYLCXDomain* domain, ZYLSubdArrayOccurenceP* list);
  virtual void ComputeIntersectionBody(ZYLCXBody* body);

  // --- separation: the caller A separates B (B's pieces go to pieces)
  virtual void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdStatus IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdStatus IsSeparatedByIntersectionEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdStatus IsSeparatedByConfusionLimitEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdStatus IsSeparatedByVirtualEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdStatus IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdStatus IsSeparatedByVolume(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdStatus IsSeparatedBySkin(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdStatus IsSeparatedByMultiVolume(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces);

  // --- position of the other relative to the caller
  virtual void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position);
  virtual ZYLSubdPosition IsPositionnedByEdgeCurve(ZYLSubdOccurence* by);
  virtual ZYLSubdPosition IsPositionnedByIntersectionEdge(ZYLSubdOccurence* by);
  virtual ZYLSubdPosition IsPositionnedByConfusionLimitEdge(ZYLSubdOccurence* by);
  virtual ZYLSubdPosition IsPositionnedByVirtualEdge(ZYLSubdOccurence* by);
  virtual ZYLSubdPosition IsPositionnedByFaceSurface(ZYLSubdOccurence* by);
  virtual ZYLSubdPosition IsPositionnedByConfusedFace(ZYLSubdOccurence* by);
  virtual ZYLSubdPosition IsPositionnedByVolume(ZYLSubdOccurence* by);
  virtual ZYLSubdPosition IsPositionnedByMultiVolume(ZYLSubdOccurence* by);
  virtual void AskForPosition(ZYLSubdOccurence* other, ZYLSubdPosition& position);
  virtual ZYLSubdPosition IsAskedForPositionByFaceSurface(ZYLSubdFaceSurface* by);

  virtual ZYLSubdBoolean IsTouched();
  virtual ZYLSubdBoolean MustBeLogged();
  virtual ZYLSubdBoolean IsModifiable();
  // The copy of the occurrence in body; refused (0x20002) by the kinds
  // that cannot be duplicated.
  virtual ZYLSubdOccurence* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator);

  // --- smartification: fills the caller's smart form and the other's
  virtual void Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its);
  virtual void IsSmartifiedByVolume(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its);
  virtual void IsSmartifiedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its);
  virtual void IsSmartifiedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its);
  virtual void IsSmartifiedBySkin(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its);
  virtual void IsSmartifiedByMultiVolume(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its);

  // --- intersection objects of the caller and the other lying on the caller
  virtual void IntersectGeometry(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results);
  virtual void IsIntersectedByEdge(ZYLSubdEdge* by, ZYLSubdArrayOccurenceP* results);
  virtual void IsIntersectedByVirtualEdge(ZYLSubdVirtualEdge* by, ZYLSubdArrayOccurenceP* results);
  virtual void IsIntersectedByFace(ZYLSubdFace* by, ZYLSubdArrayOccurenceP* results);

  // --- projections (reports) of the other on the caller
  virtual void ProjectXYZ(ZYLSubdOccurence* other, ZYLSubdBoundingBox* box, ZYLSubdArrayOccurenceP* results);
  virtual void IsProjectedXYZOnParametricEdge(ZYLSubdEdge* on, ZYLSubdArrayOccurenceP* results);
  virtual void IsProjectedXYZOnFace(ZYLSubdFace* on, ZYLSubdBoundingBox* box, ZYLSubdArrayOccurenceP* results);
  virtual ZYLSurface* RetrieveSurface();
  virtual void CleanTouched();
  virtual void RemoveCuttings() {}
  virtual void ActivateCutting(ZYLCXBody*, int) {}
  virtual void DesactivateCutting() {}

  // --- iso-dimension containment
  // Appends content (container: this, container dimension 0).
  void LinkIsoDimContent(ZYLSubdOccurence* content);
  // A clone takes this occurrence's place in it the way the original
  // stands there: lying -1 as an iso-dimension content, 1 lying on it
  // (container dimension 0).
  void PlaceCloneAsContent(ZYLSubdOccurence* clone, ZYLSubdBoolean lying);
  // Removes content (container: none, dimension -1); Abort (0x2000d) when
  // there is no array, or when content is absent and not lying on this.
  void UnlinkIsoDimContent(ZYLSubdOccurence* content);
  ZYLSubdArrayOccurenceP* GetIsoDimContents() const { return _side ? _side->isoDimContents : nullptr; }
  int32_t GetIsoDimContentsCount() const;
  int HasContainer() { return GetContainer() ? 1 : 0; }
  // Destroys and deletes every iso- and lower-dimension content (each must
  // be modifiable, else Abort), leaving both arrays empty.
  void DestroyContents();

  // --- drivers
  // The core of a boolean between two operands: this operand's smart form
  // separates the other's (pieces to otherResults) and is disconnected
  // (pieces to thisResults). A separation error of a face surface by an
  // edge curve or of a volume by a skin makes the separation run the other
  // way. This operand is never deleted: Replaced comes back to the caller.
  ZYLSubdStatus Compatible(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* thisResults,
                           ZYLSubdArrayOccurenceP* otherResults);
  // Compatible, then the pieces sorted into only-this, only-other and
  // common (one per pair of coinciding pieces).
  ZYLSubdStatus SimplifiedCompatible(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* onlyThis,
                                     ZYLSubdArrayOccurenceP* onlyOther, ZYLSubdArrayOccurenceP* common,
                                     ZYLSubdBoolean simplify);
  // Separates other into results and positions each piece (0x20003 for a
  // position not IN, OUT or BOUNDARY).
  void Subdivide(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results);
  // Keeps other IN or on the BOUNDARY; destroys an OUT other into results.
  void Select(ZYLSubdOccurence* other, ZYLSubdStatus& status, ZYLSubdArrayOccurenceP* results);
  // The pieces of other that Select keeps (0x20004 for another status).
  // Other is taken once its separation has run: taken, when given, is set
  // True then (an error raised before leaves other to the caller).
  void Relimit(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean* taken = nullptr);
  // The intersection objects of this and other, relimited by both and
  // redressed. On an error, the confused faces of the intersection that
  // Relimit had not taken and that nothing holds yet (no container, no
  // class) go, with their partner when that is not held either.
  void IntersectTopology(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results);
  // The report of other on this, linked as lower-dimension content; an
  // existing one is answered when asked for.
  ZYLSubdOccurence* Report(ZYLSubdOccurence* other, ZYLSubdBoolean lookForExisting, ZYLSubdBoundingBox* box);
  // Reports the lower-dimension contents of other (order True: in array
  // order, False: reversed, other values: none).
  void ReportContents(ZYLSubdOccurence* other, ZYLSubdBoolean order, ZYLSubdBoolean lookForExisting);
  ZYLSubdStatus Disconnect(ZYLSubdArrayOccurenceP* results);
  void CalculateManifolds(ZYLSubdArrayOccurenceP* onlyThis, ZYLSubdArrayOccurenceP* onlyOther,
                          ZYLSubdArrayOccurenceP* common);
  void CalculateManifoldsRestricted(ZYLSubdArrayOccurenceP* list);
  // The duplicate of this occurrence in body (see duplicate); the body must
  // stay active when it was.
  ZYLSubdOccurence* SmartDuplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator);

 protected:
  // Raises ZYLSubdInternalError id for this class at line.
  [[noreturn]] static void Raise(uint32_t id, int line);
  // Raises 0x20002 for an operation this kind does not provide.
  [[noreturn]] static void NotProvided(int line);
  // Makes cell the class held in field: the old class forgets this
  // occurrence and loses the reference held on it; the new one records
  // the occurrence and gains a reference (it stays alive while held).
  void ChangeClass(ZYLCXCell*& field, ZYLCXCell* cell);
  // For a destructor: leaves the container's iso-dimension (0) or
  // lower-dimension (1) contents, so that it keeps no dangling element.
  void LeaveContainer(ZYLSubdOccurence* container, int32_t dimension);
  // The side record, null until a link is kept there; MakeSide makes it
  // when there is none.
  ZYLSubdSideLinks* Side() const { return _side; }
  ZYLSubdSideLinks& MakeSide();

 private:
  ZYLSubdSideLinks* _side = nullptr;
};

#endif
