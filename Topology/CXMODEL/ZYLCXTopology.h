// ZYLCXTopology: the concrete base of every object of the boundary
// representation (cells, domains, body). It adds to the geometric object
// base the activation state: the active body (the body in which the
// object's upward links are computed), the object's place on that body's
// upward circle (a ring of every object active in the body, the body being
// the sentinel), and a state word:
//   bit 0/1  marks of the downward/upward walk in progress
//   bit 2    body boundary (upward link to the active body itself)
//   bit 3    keep active on last remove-from
//   bit 4    temporary used
//   bits 5-7 kind: 0 cell, 2 domain in a face, 3 domain in a volume or in
//            space, 4 body
//   bits 8-9 dimension
//   bits 10-31 number of upward links in the active body
// Every ring member holds one use of its body. Inconsistent rings, counters
// or active bodies raise InvalidUpwardModelisation (ZYLTopObjInternalError
// 0x20009).
//
// Objects are created through the cell factory of their body (ZYLBody
// interface) and removed through their geometric container. Callers hold
// the interface object (GetInterface); GetImpl on it answers this object.
#ifndef ZYLCXTopology_h
#define ZYLCXTopology_h

#include <cstdint>

#include "ZYLBaseUnknown.h"
#include "ZYLCGAMEM.h"
#include "ZYLCXLinkGeneration.h"
#include "ZYLCXLinkType.h"
#include "ZYLCXScanData.h"
#include "ZYLKRNObject.h"
#include "ZYLLists.h"
#include "ZYLMathBox.h"

class ZYLBody;
class ZYLCXBody;
class ZYLCXCell;
class ZYLCXDomain;
class ZYLCXEdge;
class ZYLCXEdgeDomain;
class ZYLCXFace;
class ZYLCXLocatedDomains;
class ZYLCXLoop;
class ZYLCXLump;
class ZYLCXShell;
class ZYLCXVertex;
class ZYLCXVertexInFace;
class ZYLCXVertexInVolume;
class ZYLCXVolume;
class ZYLCXWire;
class ZYLCXScanner;
class ZYLCX_CHECKUP;
class ZYLCXSmartBodyDuplicator;
class ZYLCell;
class ZYLCellHashTable;
class ZYLGeometry;
class ZYLMathTransformation;
class ZYLTransfoManager;
ZYLDeclareListPtr(ZYLCell);
ZYLDeclareListPtr(ZYLBody);

// Cached bounding-box status.
enum ZYLCXCachedBoundingBox : int { ZYLCXNoCachedBox = 321, ZYLCXCachedBoxReset = 322, ZYLCXCachedBoxComputed = 324 };

class ZYLCXTopology : public ZYLBaseUnknown, public ZYLKRNObject {
  ZYLDeclareClass;

 public:
  enum Kind : short { KindCell = 0, KindFaceDomain = 2, KindVolumeDomain = 3, KindBody = 4 };
  // Requested kind and dimension of a comparison (IsOfDimension) that
  // stand for any kind of the dimension, and for a comparison of levels
  // only (a domain's kind or a cell's dimension against the kind asked).
  static constexpr unsigned short KindAny = 5;
  static constexpr unsigned short DimensionLevel = 5;
  // The state word.
  static constexpr uint32_t StateDownMark = 1u << 0;       // downward scan in progress
  static constexpr uint32_t StateUpMark = 1u << 1;         // upward scan in progress
  static constexpr uint32_t StateBodyBoundary = 1u << 2;   // upward link to the active body
  static constexpr uint32_t StateKeepActive = 1u << 3;     // keep active on last remove-from
  static constexpr uint32_t StateTemporaryUsed = 1u << 4;  // temporary used
  static constexpr int StateKindShift = 5;                 // bits 5-7: kind
  static constexpr uint32_t StateKindMask = 7u;
  static constexpr int StateDimensionShift = 8;            // bits 8-9: dimension
  static constexpr uint32_t StateDimensionMask = 3u;
  static constexpr int StateLinkCountShift = 10;           // bits 10-31: upward links
  static constexpr uint32_t StateFlagsMask = (1u << StateLinkCountShift) - 1u;
  // Answers of IsOfDimension.
  enum ZYLCXDimensionComparison : int { Lower = 71, Same = 72, Higher = 73, DomainCase = 74 };
  // Scan kinds: one level, each object once, every path, each object once
  // but traversed again on re-entry, path search, freeze (down), box reset
  // (up).
  enum ZYLCXScan : int {
    ScanOneLevel = 120,
    ScanAll = 121,
    ScanAllPaths = 122,
    ScanAllAgain = 123,
    ScanPath = 124,
    ScanFreeze = 125,
    ScanResetBox = 126
  };
  // Scan actions.
  enum ZYLCXAction : int {
    ActionResetBox = 221,
    ActionNone = 222,
    ActionTouch = 223,
    ActionMakeUpwardLinks = 224,
    ActionRemoveUpwardLinks = 225,
    ActionPlain = 226,
    ActionVisit = 227,
    ActionPathWithVeto = 228,
    ActionStatistics = 229
  };

  ZYLCXTopology(short dimension, short kind, ZYLCXBody* body = nullptr);
  ~ZYLCXTopology() override;
  ZYLCXTopology(const ZYLCXTopology&) = delete;
  ZYLCXTopology& operator=(const ZYLCXTopology&) = delete;

  // --- classification
  short GetLowDimension() const { return static_cast<short>((_state >> StateDimensionShift) & StateDimensionMask); }
  short GetHighDimension() const { return static_cast<short>((_state >> StateKindShift) & StateKindMask); }
  int IsOfDimension(unsigned short kind, unsigned short dimension) const;
  int IsOfDimension(const ZYLCXTopology& other) const {
    return IsOfDimension(static_cast<unsigned short>(other.GetHighDimension()),
                         static_cast<unsigned short>(other.GetLowDimension()));
  }
  uint32_t GetTypeCode() const override = 0;
  ZYLCXBody* CastToBody();
  ZYLCXCell* CastToCell(short dimension = -1);
  ZYLCXDomain* CastToDomain();
  // The kind casts: this object typed when its (kind, dimension) is the
  // class's, else null; they never raise.
  ZYLCXEdgeDomain* CastToEdgeDomain();  // a loop or a wire
  ZYLCXVertex* CastToVertex();
  ZYLCXEdge* CastToEdge();
  ZYLCXFace* CastToFace();
  ZYLCXVolume* CastToVolume();
  ZYLCXVertexInFace* CastToVertexInFace();
  ZYLCXLoop* CastToLoop();
  ZYLCXVertexInVolume* CastToVertexInVolume();
  ZYLCXWire* CastToWire();
  ZYLCXShell* CastToShell();
  ZYLCXLump* CastToLump();
  ZYLCXTopology* CastToTopology() { return this; }
  ZYLCXTopology* CastToZYLCXTopology() { return this; }

  // --- activation state
  ZYLCXBody* GetActiveBody() const { return _activeBody; }
  // 1 when the object has an active body.
  int IsActive() const { return _activeBody ? 1 : 0; }
  // 1 when the active body is body (both null included).
  int HasUpwardLinksInContextOfBody(const ZYLCXBody* body) const { return _activeBody == body ? 1 : 0; }
  // 1 when this object is active and other has the same active body.
  int HasSameContextOfUpwardLinksWith(const ZYLCXTopology* other) const {
    return other && _activeBody && _activeBody == other->_activeBody ? 1 : 0;
  }
  // Activates this object in other's active body (with checks); nothing
  // when other is null or inactive.
  void PropagateActivateWith(ZYLCXTopology* other);
  void SetTemporaryUsed() { _state |= StateTemporaryUsed; }
  void ResetTemporaryUsed() { _state &= ~StateTemporaryUsed; }
  int IsTemporaryUsed() const { return (_state & StateTemporaryUsed) ? 1 : 0; }
  ZYLCXTopology* GetPreviousInCircle() const { return _previous; }
  ZYLCXTopology* GetNextInCircle() const { return _next; }
  uint32_t GetStateWord() const { return _state; }
  uint32_t GetUpwardLinkCount() const { return _state >> StateLinkCountShift; }
  void SetBodyBoundary() { _state |= StateBodyBoundary; }
  void ResetBodyBoundary() { _state &= ~StateBodyBoundary; }
  int IsBodyBoundary() const { return (_state & StateBodyBoundary) ? 1 : 0; }
  ZYLCXBody* GetBodyBoundary() const { return IsBodyBoundary() ? _activeBody : nullptr; }
  int KeepActiveOnLastRemoveFrom(int flag);
  int IsKeepActiveOnLastRemoveFrom() const { return (_state & StateKeepActive) ? 1 : 0; }

  // The only writer of the active body: leaves the old body's circle and
  // joins the new one's (at its end).
  void SetUpwardLinksComputedForBody(ZYLCXBody* body);
  // Makes body the active body of this object and of everything below it.
  void Activate(ZYLCXBody* body, int check);
  // Makes this object inactive (objects below it keep one link fewer).
  void Inactivate(int check);
  // Inactivates the object when nothing in its active body links to it.
  void NoUpwardLinksDepthInactivate(int check);
  // Its container freeing it while the body it is active in stays (a copy
  // made in place in a kept body and discarded with the rest of a failed
  // copy): first of all, in the first round, it leaves that body with
  // whatever above it is still active, so that no kept object links to it
  // any more. A failure there is dropped (the object goes all the same).
  // The members of a freed body are inactive once the body is released.
  void ReleaseBeforeFree(int round) override;
  // 1 after activating body when needed, when this object is active in it.
  int MakeUpwardLinksUnderBody(ZYLCXBody* body);
  // body when an upward path leads from this object to body (activated
  // first when inactive) in body's context, else null.
  ZYLCXBody* HasUpwardPathToBody(ZYLCXBody* body);
  // The first body of the list (1-based) whose object is this object's
  // active body, else null.
  ZYLBody* HasUpwardLinksInContextOfBodies(const ZYLListPtrZYLBody& bodies) const;
  // Takes this object off its body's circle (the end of the concrete
  // classes' Clear).
  void ClearZYLCXTopology() { SetUpwardLinksComputedForBody(nullptr); }
  // While its container removes it (the start of the concrete classes'
  // Clear): what uses the object in its active body lets go of it, so that
  // no survivor names it. Does nothing otherwise.
  void LeaveUsers();
  // Whether a user may still unlink the object (RemovedFrom): it is not
  // deleted, or its container is removing it.
  int MayBeLetGo() const;

  // --- scans (depth first, from this object). The target form filters on
  // the target's kind and dimension (action 224: the target is the body);
  // the other form on the kind and dimension given. withoutLinkTypes 1
  // hands ZYLCXLinkTypeAccessForbidden instead of the real link types.
  // Answers the path length (path search), the number of distinct objects
  // reached (ScanAll) or the number of visits (others).
  int Down(int scan, int action, ZYLCXScanner* scanner, ZYLCXTopology* target, unsigned char withoutLinkTypes = 0);
  int Down(int scan, int action, ZYLCXScanner* scanner, short kind, short dimension, unsigned char withoutLinkTypes);
  int Up(int scan, int action, ZYLCXScanner* scanner, ZYLCXTopology* target, unsigned char withoutLinkTypes = 0);
  int Up(int scan, int action, ZYLCXScanner* scanner, short kind, short dimension, unsigned char withoutLinkTypes);
  // The marks of a scan in progress (0 downward, 1 upward).
  int IsScanMarked(int up) const { return (_state & (up ? StateUpMark : StateDownMark)) ? 1 : 0; }
  void SetScanMark(int up, int on) {
    const uint32_t bit = up ? StateUpMark : StateDownMark;
    _state = on ? (_state | bit) : (_state & ~bit);
  }

  // --- link bookkeeping (called after a downward link changed); each
  // answers the reference count of the platform base.
  uint32_t AddedInto(ZYLCXTopology* container, const ZYLCXLinkType& linkType);
  uint32_t RemovedFrom(ZYLCXTopology* container, const ZYLCXLinkType& linkType, int removingDependencies);
  // Mode 1 adds a referrer-less reference, 0 removes one (RemoveReference
  // when remove is nonzero, else ReleaseReference); other modes answer
  // 0xFFFFFFFF.
  uint32_t RestrictivedTemporaryLock(int mode, int remove);
  // The object starts / stops using a geometric support (point, curve,
  // surface): the support gains / loses a reference from this object; its
  // use count is answered. A deleted object or a missing or deleted
  // support raises 0x20010; a frozen object refuses before any change.
  uint32_t AttachSupport(ZYLGeometry* geometry);
  uint32_t DetachSupport(ZYLGeometry* geometry);

  // --- queries
  // Every cell of dimension below this object (-1: every dimension), in
  // depth-first order, each once, never this object.
  void GetAllCells(ZYLListPtrZYLCell& cells, short dimension);
  // The same cells in a new table that the caller owns (empty when none).
  ZYLCellHashTable* GetAllCells(short dimension);
  // Every modeler object reachable from this one through the links each
  // object lists below itself (GetLinksKRN), each once, level by level in
  // the order of the lists, this object left out; links is emptied first.
  // An object removed from its container refuses (0x20010), the list left
  // empty.
  void GetAllLinks(ZYLListPtrZYLIKRNObject& links);
  // 1 when this object lies below body.
  unsigned char IsInside(ZYLBody* body);
  virtual int GetCachedBoxStatus() const { return ZYLCXNoCachedBox; }
  virtual void ResetCachedBox() {}
  virtual void ResetBoundingBox() {}
  virtual const ZYLCXLocatedDomains* GetDomains() const { return nullptr; }
  // A topology object is always deeply confused with its image.
  virtual int IsDeepConfused(const ZYLMathTransformation&, const ZYLGeometry*) const { return 1; }
  // Links the located domains into a ring through their next-domain links
  // (once per traversal mark), then the base's preparation.
  void ComputePersistentLinksForStream() override;
  // Status 324: resets the cached box and answers 1; 322: answers 0 (the
  // climb of a box reset stops here); 321: answers 1.
  int NeedToResetCachedBox();
  virtual void GetBoundingBox(ZYLMathBox& box) const { box.SetToEmpty(); }
  // The inventory (ZYLKetchup.h): the object's line at level after prefix,
  // or its picture for a client that builds, then the objects below it
  // (ZYLCXInventory.cpp). Nothing here: the body, the domains and the
  // cells answer.
  virtual void Inventory(int level, const char* prefix);

  // --- links (downward: what bounds or composes the object; upward: what
  // uses it in its active body). stopAtFirst nonzero: the count may stop
  // at 1 as soon as one link is found (loops and wires downward, edges
  // and loops upward).
  virtual int32_t GetNumberOfDownwardLinks(int stopAtFirst = 0) const = 0;
  // The index-th downward link (0-based).
  virtual ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const = 0;
  virtual int32_t GetNumberOfUpwardLinks(int stopAtFirst = 0) const = 0;
  // The index-th upward link (0-based); the base (a body) has none and
  // raises InvalidUpwardModelisation.
  virtual ZYLCXTopology* GetUpwardLink(int32_t index, ZYLCXLinkType& linkType) const;
  // One level of a downward / upward scan from this object: its entry
  // step, each link (downward in index order, upward from the last to the
  // first), its exit step; answers the first nonzero result of a link.
  // Classes add their own steps (freezing geometry, resetting boxes ...).
  virtual int DOWNWARD(ZYLCXDOWN_DATA& scan);
  virtual int UPWARD(ZYLCXUP_DATA& scan);
  // Double the item array of a scan record.
  static void resizeDown(ZYLCXDOWN_DATA& scan) { scan.Grow(); }
  static void resizeUp(ZYLCXUP_DATA& scan) { scan.Grow(); }
  virtual void AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType);
  virtual void RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType);

  void Completed(unsigned char status, const char* name) override;

  // --- geometric-object protocol (ZYLCXClone.cpp, ZYLCXDescription.cpp)
  // Topology objects move in place (their Move3D); a transformed copy is
  // their Clone, marked modified. The dump of the base: the active body
  // (unless the test-output switch is on) and a domain's exclusive owner.
  int IsMovedInPlace() const override { return 1; }
  ZYLKRNObject* CloneAndMove3D(ZYLTransfoManager& manager) override;
  void Dump(ZYLKRNOutput& output) override;
  // Every object below that is not frozen, or is touched, becomes
  // permanently frozen and untouched.
  void FreezeBelow();

  // --- upward-link control (CheckUpTopo/ZYLCXUpwardLinkControl.h): the
  // control of every cell, domain and body of every container, after
  // activations, while ZYLKRNDebug::CheckUpwardLinksIsOn; with no debug
  // implementation installed, the body circles only (ZYLCXBody).
  static void CheckActivation();
  // This object's links and counts; reporter may be null.
  void CheckUpwardLinks(ZYLCX_CHECKUP* reporter);
  // --- errors
  [[noreturn]] static void InvalidUpwardModelisation();
  // ZYLTopObjInternalError 0x20001 "UnavailableMethod" for operation.
  [[noreturn]] void Unavailable(const char* operation) const;

  // Circle upkeep, on a body only.
  void InitializeUpwardCircle();
  void InsertFirstUpwardLink(ZYLCXTopology* object);
  void RemoveLastUpwardLink(ZYLCXTopology* object);
  // The upward-link count of the state word (the scans keep it).
  void SetUpwardLinkCount(uint32_t count) { _state = (_state & StateFlagsMask) | (count << StateLinkCountShift); }

  // --- touched state for a change under way (ZYLCXTouch.cpp)
  // This object and everything above it in body become touched: body
  // (null: ZYLTopObjInternalError 0x20008, before anything) is made the
  // object's active body (else 0x20010), then an upward scan touches.
  void Touch(ZYLBody* body);
  // 1 when the object is touched; a face also when its subdivision face is
  // (it has contents, or a touched loop): the face then becomes touched.
  // Hides the platform's plain flag (ZYLKRNObject::IsTouched) on purpose.
  unsigned char IsTouched();
  using ZYLKRNObject::IsTouched;

  // --- smart duplication (ZYLCXSmartDuplicate.cpp)
  // The object that stands for this one in body: itself, updated in place
  // or not, or its replacement (marked by duplicator when given). Classes
  // whose duplication is not available raise ZYLTopObjInternalError
  // 0x20001.
  virtual ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator);
  // duplicate, then InvalidUpwardModelisation when body was active before
  // and no longer is.
  ZYLCXTopology* SmartDuplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator);

 protected:
  // The object's own redundancy test of the upward-link control, anomalies
  // written to its report; nothing for most kinds.
  virtual void CheckMyRedondancy(ZYLCX_CHECKUP*) {}
  // Forgets the active body without touching it (its body is going away).
  void DropFromDyingBody() {
    ZYLCXLinkGeneration::Raise();
    _activeBody = nullptr;
    _previous = _next = nullptr;
  }
  friend class ZYLCXBody;

 private:
  ZYLCXBody* _activeBody = nullptr;
  ZYLCXTopology* _previous = nullptr;
  ZYLCXTopology* _next = nullptr;
  uint32_t _state = 0;
};

// A concrete class of the model: metaclass, pool, type number and code,
// default constructor and creation function (the new object's interface).
#define ZYLCX_CONCRETE_CLASS(Cls, Base, Type, Code)              \
  class Cls : public Base {                                      \
    ZYLDeclareClass;                                             \
    ZYLCGAMEM_DECLARE_POOL;                                      \
                                                                 \
   public:                                                       \
    Cls();                                                       \
    static constexpr int32_t TypeNumber = Type;                  \
    static constexpr uint32_t TypeCode = Code;                   \
    int32_t GetType() const override { return Type; }            \
    uint32_t GetTypeCode() const override { return Code; }       \
    static ZYLBaseUnknown* CreationKRN() {                       \
      Cls* object = new Cls();                                   \
      return object ? object->GetInterface() : nullptr;          \
    }                                                            \
  };

// The geometric-object protocol that every concrete class answers itself:
// Move3D, GetLinksKRN, GetSize and Dump (ZYLCXClone.cpp and
// ZYLCXDescription.cpp).
#define ZYLCX_GEOMETRIC_PROTOCOL                                                                   \
  void Move3D(ZYLTransfoManager& manager) override;                                               \
  void GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType type, ZYLRawCollint* kinds,     \
                   ZYLListValZYLString* names) override;                                          \
  long GetSize() const override;                                                                   \
  void Dump(ZYLKRNOutput& output) override;

// Source positions of the topology objects' errors.
#define ZYLCX_SOURCE(name) "VorIrezuverovoZivuvar\\CXMODEL.m\\src\\" name

#endif
