/*
 * Holds the generic part of the boolean subdivision: the links between an occurrence, its class,
 * its container and its contents, and the drivers that cut two occurrences against one another.
 * The drivers contain little geometry; they chain operations such as Separate, Position and
 * IntersectGeometry, whose bodies here just raise, so a kind of occurrence must bring its own
 * version of those it goes through. Pieces travel in arrays of pointers that do not own them, and
 * a status tells whether an occurrence was kept or replaced. Because errors leave as exceptions,
 * small guard objects delete or clean half-made pieces, and they must be told when ownership
 * passes on.
 */
#include "ZYLSubdOccurence.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLPoint.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLCXShell.h"
#include "ZYLSubdVolume.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopology.h"
#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kSubdOccurenceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOccurence";

// The projections one report makes, owned until the report keeps its one:
// on any other exit each is deleted, the one already linked into the
// receiver leaving it first.
class ZYLSubdOccurenceReportMade {
 public:
  explicit ZYLSubdOccurenceReportMade(ZYLSubdOccurence* receiver) : projections(4), _receiver(receiver) {}
  ZYLSubdOccurenceReportMade(const ZYLSubdOccurenceReportMade&) = delete;
  ZYLSubdOccurenceReportMade& operator=(const ZYLSubdOccurenceReportMade&) = delete;
  // Runs on success and on error alike; after Keep it does nothing. An error from the unlinking is
  // taken and flushed here, because an exception leaving a destructor during unwinding would end
  // the program.
  ~ZYLSubdOccurenceReportMade() {
    if (_kept) return;
    if (_linked) {
      try {
        _receiver->UnlinkLowerDimContent(_linked);
      } catch (ZYLErrorException& e) {
        // The error on its way out is the caller's; this one goes.
        if (ZYLError* error = e.Take()) error->Flush();
      }
    }
    // The linked projection is still in this array too, so it is deleted here with the others and
    // must not be deleted next to the unlinking above.
    const auto& made = static_cast<const ZYLSubdArrayOccurenceP&>(projections);
    for (int32_t i = 0; i < made.GetCount(); ++i) delete made[i];
  }
  // The projection now in the receiver's lower-dimension contents.
  void Linked(ZYLSubdOccurence* projection) { _linked = projection; }
  // The report succeeded: the projection is the receiver's.
  void Keep() { _kept = true; }

  // Filled directly by ProjectXYZ in Report. The array does not delete its elements, hence the
  // loop in the destructor.
  ZYLSubdArrayOccurenceP projections;

 private:
  ZYLSubdOccurence* _receiver;
  ZYLSubdOccurence* _linked = nullptr;
  bool _kept = false;
};

// A confused face that nothing holds: no container, no class (a pair made
// by the face intersection, or a piece of its cut, not placed yet).
bool ZYLSubdOccurenceUnheld(ZYLSubdFace* face) { return face && !face->GetContainer() && !face->GetClass(); }

// Isolates and deletes face; the first error goes on, a second one while
// freeing is not let out.
void ZYLSubdOccurenceFreeProtected(ZYLSubdFace* face) {
  try {
    face->Isolate();
    delete face;
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
  }
}

// The intersection objects of IntersectTopology while they are relimited.
// Relimit takes each in turn; on an error, the confused faces it had not
// taken yet (the one under relimitation when its separation did not run,
// and those after it) and that nothing holds (no container, no class: a
// pair made by the face intersection and not placed) are isolated and
// deleted, with such a partner. Whatever Relimit took is left alone: it
// may be gone, or held where the cleaners reach it.
class ZYLSubdOccurenceIntersections {
 public:
  ZYLSubdOccurenceIntersections() = default;
  ~ZYLSubdOccurenceIntersections() {
    if (_done) return;
    // With the error raised while element 2 is relimited, the walk starts at 2 if its separation
    // had not ended, and at 3 if Relimit had already set the flag.
    const int32_t first = _taken == ZYLSubdTrue ? _current + 1 : _current;
    for (int32_t i = first; i < held.GetCount(); ++i) {
      // An element that is not a confused face gives null here, which ZYLSubdOccurenceUnheld
      // refuses, so it is left alone.
      auto* face = dynamic_cast<ZYLSubdConfusedFace*>(static_cast<const ZYLSubdArrayOccurenceP&>(held)[i]);
      if (!ZYLSubdOccurenceUnheld(face)) continue;
      // The partner must be read before the face is freed, since the face cannot be asked
      // afterwards. It is tested on its own account: a partner that has a container or a class
      // stays.
      ZYLSubdFace* partner = face->GetConfusedFace();
      ZYLSubdOccurenceFreeProtected(face);
      if (ZYLSubdOccurenceUnheld(partner)) ZYLSubdOccurenceFreeProtected(partner);
    }
  }
  ZYLSubdOccurenceIntersections(const ZYLSubdOccurenceIntersections&) = delete;
  ZYLSubdOccurenceIntersections& operator=(const ZYLSubdOccurenceIntersections&) = delete;

  // The element at index goes to Relimit, which sets the flag answered
  // once it has it.
  ZYLSubdBoolean* Relimiting(int32_t index) {
    // The flag goes back to false for each element. Without that, the answer given for the
    // previous element would make the destructor skip the current one.
    _current = index;
    _taken = ZYLSubdFalse;
    return &_taken;
  }
  void Done() { _done = true; }

  ZYLSubdArrayOccurenceP held{4};

 private:
  // Zero with the flag false covers an error raised before the first Relimiting call, for example
  // in IntersectGeometry: the walk then starts from the first element.
  int32_t _current = 0;
  ZYLSubdBoolean _taken = ZYLSubdFalse;
  bool _done = false;
};

// The pieces a separation hands to Relimit while it runs. When the
// separation stops (a confused face cut into pieces that it had not
// reported yet), the pieces it made that nothing holds are isolated and
// deleted; the occurrence under separation is not one of them (the
// intersection objects of IntersectTopology answer for it).
class ZYLSubdOccurenceSeparated {
 public:
  explicit ZYLSubdOccurenceSeparated(ZYLSubdOccurence* separated) : pieces(4), _separated(separated) {}
  ~ZYLSubdOccurenceSeparated() {
    if (_done) return;
    const auto& made = static_cast<const ZYLSubdArrayOccurenceP&>(pieces);
    for (int32_t i = 0; i < made.GetCount(); ++i) {
      auto* face = dynamic_cast<ZYLSubdConfusedFace*>(made[i]);
      // The occurrence under separation may itself appear among the pieces. Skipping it here keeps
      // it from being freed twice, once by this guard and once by ZYLSubdOccurenceIntersections.
      if (face && face != _separated && ZYLSubdOccurenceUnheld(face)) ZYLSubdOccurenceFreeProtected(face);
    }
  }
  ZYLSubdOccurenceSeparated(const ZYLSubdOccurenceSeparated&) = delete;
  ZYLSubdOccurenceSeparated& operator=(const ZYLSubdOccurenceSeparated&) = delete;
  // The separation ended: the pieces are Relimit's to place.
  void Done() { _done = true; }

  ZYLSubdArrayOccurenceP pieces;

 private:
  // Compared by address and not used otherwise, so it may point to an occurrence that the
  // separation has already deleted.
  ZYLSubdOccurence* _separated;
  bool _done = false;
};

}  // namespace

// The number given as line is a fixed mark for the place that raises, not a position in the
// source. Callers count on this not returning: the stubs below that have a result type contain no
// return statement.
void ZYLSubdOccurence::Raise(uint32_t id, int line) { ZYLSubdInternalRaise(id, kSubdOccurenceSource, line); }
void ZYLSubdOccurence::NotProvided(int line) { Raise(ZYLSubdErrVirtualMethodCallIllegal, line); }

// Contents whose container is by now another occurrence are left as they are; the others go back
// to the state of having no container, a null pointer with dimension -1. The side links go last
// because the contents array walked here belongs to them.
ZYLSubdOccurence::~ZYLSubdOccurence() {
  ZYLSubdForgetIsolated(this);
  // The contents are not owned: they forget this container.
  if (ZYLSubdArrayOccurenceP* const contents = GetIsoDimContents())
    for (int32_t i = 0; i < contents->GetCount(); ++i) {
      ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i];
      if (content && content->GetContainer() == this) {
        content->SetContainer(nullptr);
        content->SetContainerDimension(-1);
      }
    }
  delete _side;
}

// Deletes the arrays but not the occurrences they list, which are owned elsewhere. The destructor
// of ZYLSubdOccurence therefore has to clear the back pointers before it deletes the side.
ZYLSubdSideLinks::~ZYLSubdSideLinks() {
  delete isoDimContents;
  delete lowerDimContents;
  delete twinData;
}

// The side is allocated at the first link, so an occurrence without links carries just a null
// pointer. Code that only reads must cope with there being no side or no array instead of calling
// this.
ZYLSubdSideLinks& ZYLSubdOccurence::MakeSide() {
  if (!_side) _side = new ZYLSubdSideLinks;
  return *_side;
}

// Copying is refused at run time: both the copy constructor and the assignment raise. Copies are
// made through CloneSelf, duplicate or SmartDuplicate.
ZYLSubdOccurence::ZYLSubdOccurence(const ZYLSubdOccurence&) { Raise(ZYLSubdErrCopyOrEqualOpIllegal, 30); }
ZYLSubdOccurence& ZYLSubdOccurence::operator=(const ZYLSubdOccurence&) {
  Raise(ZYLSubdErrCopyOrEqualOpIllegal, 31);
}

// From here to CleanTouched, each body is the answer of a kind of occurrence that does not support
// the operation: it raises ZYLSubdErrVirtualMethodCallIllegal. The number differs from one
// operation to the next, 40 for CloneSelf and 41 for Destroy, so the error tells which one was
// called; a new stub needs a number of its own.
ZYLSubdOccurence* ZYLSubdOccurence::CloneSelf() { NotProvided(40); }
void ZYLSubdOccurence::Destroy(ZYLSubdArrayOccurenceP*) { NotProvided(41); }
ZYLSubdBoundingBox* ZYLSubdOccurence::GetBox() { NotProvided(42); }
void ZYLSubdOccurence::LinkLowerDimContent(ZYLSubdOccurence*) { NotProvided(43); }
void ZYLSubdOccurence::UnlinkLowerDimContent(ZYLSubdOccurence*) { NotProvided(44); }
void ZYLSubdOccurence::LinkLower2DimContent(ZYLSubdOccurence*) { NotProvided(45); }
void ZYLSubdOccurence::UnlinkLower2DimContent(ZYLSubdOccurence*) { NotProvided(46); }
void ZYLSubdOccurence::SetContainer(ZYLSubdOccurence*) { NotProvided(47); }
ZYLSubdBoolean ZYLSubdOccurence::GetIsoDimContainer() { NotProvided(48); }
int32_t ZYLSubdOccurence::GetContainerDimension() { NotProvided(49); }
void ZYLSubdOccurence::SetContainerDimension(int32_t) { NotProvided(50); }
int32_t ZYLSubdOccurence::GetDimension() { NotProvided(51); }
ZYLCXCell* ZYLSubdOccurence::GetClass() { NotProvided(52); }
ZYLSubdOccurence* ZYLSubdOccurence::RetrieveConfusedOccurence() { NotProvided(53); }
ZYLCXCell* ZYLSubdOccurence::RetrieveClass() { NotProvided(54); }
void ZYLSubdOccurence::SetLyingOn(ZYLSubdBoolean) { NotProvided(55); }
ZYLSubdBoolean ZYLSubdOccurence::IsTouched() { NotProvided(56); }
ZYLSubdBoolean ZYLSubdOccurence::MustBeLogged() { NotProvided(57); }
ZYLSubdBoolean ZYLSubdOccurence::IsModifiable() { NotProvided(58); }
ZYLSubdBoundingBox* ZYLSubdOccurence::CalculateBoxOnSupport() { NotProvided(59); }
ZYLSubdOccurence* ZYLSubdOccurence::RetrieveIntersector() { NotProvided(60); }
ZYLSubdBoolean ZYLSubdOccurence::RetrieveOriVsMaterial() { NotProvided(61); }
ZYLSubdPosition ZYLSubdOccurence::RetrievePositionVs2DDisconnector() { NotProvided(62); }
ZYLSubdPosition ZYLSubdOccurence::RetrievePositionVs3DDisconnector() { NotProvided(63); }
void ZYLSubdOccurence::RetrieveFederators(ZYLCXBody*, ZYLSubdUpperDimContainer*&, ZYLSubdUpperDimContainer*&) {
  NotProvided(64);
}
void ZYLSubdOccurence::RetrieveAdjacentTrimmedOccurences(ZYLSubdArrayOccurenceP&) { NotProvided(65); }
void ZYLSubdOccurence::RetrieveShells(ZYLCXShell*&, ZYLCXShell*&) { NotProvided(66); }
void ZYLSubdOccurence::SubdDump() { NotProvided(67); }
void ZYLSubdOccurence::Visu(int, int, int) { NotProvided(68); }
void ZYLSubdOccurence::AddConnectorsAndBars(ZYLSubdArrayConnectorP*, ZYLSubdArrayBarP*,
                                            ZYLSubdArrayIntersectionVertexP*) {
  NotProvided(69);
}
void ZYLSubdOccurence::DisconnectBoundary() { NotProvided(71); }
ZYLSubdStatus ZYLSubdOccurence::DisconnectInterior(ZYLSubdArrayOccurenceP*) { NotProvided(72); }
void ZYLSubdOccurence::SubdCheck() { NotProvided(73); }
void ZYLSubdOccurence::ToggleSelection() { NotProvided(74); }
ZYLSubdBoolean ZYLSubdOccurence::RetrieveSelection() { NotProvided(75); }
void ZYLSubdOccurence::SetSelection(ZYLSubdBoolean) { NotProvided(76); }
void ZYLSubdOccurence::BuildTrimmedOccurence(ZYLBody*, ZYLDomain*, ZYLSubdArrayOccurenceP&, ZYLSubdArrayOccurenceP&) {
  NotProvided(77);
}
ZYLSubdOccurence* ZYLSubdOccurence::DuplicateInBody(ZYLCXBody*) { NotProvided(78); }
void ZYLSubdOccurence::LogInJournal(ZYLCXBody*, int, ZYLSubdArrayOccurenceP&) { NotProvided(79); }
ZYLSubdStatus ZYLSubdOccurence::RedressGeomVsTopo(ZYLSubdOccurence*, ZYLSubdOccurence*) { NotProvided(80); }
void ZYLSubdOccurence::RemoveAssociatedGeometry() { NotProvided(81); }
void ZYLSubdOccurence::SimplifyConfusion() { NotProvided(82); }
void ZYLSubdOccurence::CleanCompatibleResults(ZYLSubdArrayOccurenceP*, ZYLSubdBoolean) { NotProvided(83); }
void ZYLSubdOccurence::CleanBoundaryTwin(ZYLSubdBoolean) { NotProvided(84); }
void ZYLSubdOccurence::CleanTwin(ZYLSubdBoolean) { NotProvided(85); }
void ZYLSubdOccurence::DestroyComposites(ZYLSubdBoolean) { NotProvided(86); }
void ZYLSubdOccurence::PropagateManifolds(ZYLCXDomain*, ZYLSubdArrayOccurenceP*) { NotProvided(87); }
void ZYLSubdOccurence::ComputeIntersectionBody(ZYLCXBody*) { NotProvided(88); }
void ZYLSubdOccurence::Separate(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) { NotProvided(89); }
ZYLSubdStatus ZYLSubdOccurence::IsSeparatedByEdgeCurve(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) { NotProvided(90); }
ZYLSubdStatus ZYLSubdOccurence::IsSeparatedByIntersectionEdge(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  NotProvided(91);
}
ZYLSubdStatus ZYLSubdOccurence::IsSeparatedByConfusionLimitEdge(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  NotProvided(92);
}
ZYLSubdStatus ZYLSubdOccurence::IsSeparatedByVirtualEdge(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  NotProvided(93);
}
ZYLSubdStatus ZYLSubdOccurence::IsSeparatedByFaceSurface(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  NotProvided(94);
}
ZYLSubdStatus ZYLSubdOccurence::IsSeparatedByVolume(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) { NotProvided(95); }
ZYLSubdStatus ZYLSubdOccurence::IsSeparatedBySkin(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) { NotProvided(96); }
ZYLSubdStatus ZYLSubdOccurence::IsSeparatedByMultiVolume(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  NotProvided(97);
}
void ZYLSubdOccurence::Position(ZYLSubdOccurence*, ZYLSubdPosition&) { NotProvided(98); }
ZYLSubdPosition ZYLSubdOccurence::IsPositionnedByEdgeCurve(ZYLSubdOccurence*) { NotProvided(99); }
ZYLSubdPosition ZYLSubdOccurence::IsPositionnedByIntersectionEdge(ZYLSubdOccurence*) { NotProvided(100); }
ZYLSubdPosition ZYLSubdOccurence::IsPositionnedByConfusionLimitEdge(ZYLSubdOccurence*) { NotProvided(101); }
ZYLSubdPosition ZYLSubdOccurence::IsPositionnedByVirtualEdge(ZYLSubdOccurence*) { NotProvided(102); }
ZYLSubdPosition ZYLSubdOccurence::IsPositionnedByFaceSurface(ZYLSubdOccurence*) { NotProvided(103); }
ZYLSubdPosition ZYLSubdOccurence::IsPositionnedByConfusedFace(ZYLSubdOccurence*) { NotProvided(104); }
ZYLSubdPosition ZYLSubdOccurence::IsPositionnedByVolume(ZYLSubdOccurence*) { NotProvided(105); }
ZYLSubdPosition ZYLSubdOccurence::IsPositionnedByMultiVolume(ZYLSubdOccurence*) { NotProvided(106); }
void ZYLSubdOccurence::AskForPosition(ZYLSubdOccurence*, ZYLSubdPosition&) { NotProvided(107); }
ZYLSubdPosition ZYLSubdOccurence::IsAskedForPositionByFaceSurface(ZYLSubdFaceSurface*) { NotProvided(108); }
ZYLSubdOccurence* ZYLSubdOccurence::duplicate(ZYLCXBody*, ZYLCXSmartBodyDuplicator*) { NotProvided(109); }
void ZYLSubdOccurence::Smartify(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) { NotProvided(110); }
void ZYLSubdOccurence::IsSmartifiedByVolume(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  NotProvided(111);
}
void ZYLSubdOccurence::IsSmartifiedByEdgeCurve(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  NotProvided(112);
}
void ZYLSubdOccurence::IsSmartifiedByFaceSurface(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  NotProvided(113);
}
void ZYLSubdOccurence::IsSmartifiedBySkin(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  NotProvided(114);
}
void ZYLSubdOccurence::IsSmartifiedByMultiVolume(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  NotProvided(115);
}
void ZYLSubdOccurence::IntersectGeometry(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) { NotProvided(116); }
void ZYLSubdOccurence::IsIntersectedByEdge(ZYLSubdEdge*, ZYLSubdArrayOccurenceP*) { NotProvided(117); }
void ZYLSubdOccurence::IsIntersectedByVirtualEdge(ZYLSubdVirtualEdge*, ZYLSubdArrayOccurenceP*) { NotProvided(118); }
void ZYLSubdOccurence::IsIntersectedByFace(ZYLSubdFace*, ZYLSubdArrayOccurenceP*) { NotProvided(119); }
void ZYLSubdOccurence::ProjectXYZ(ZYLSubdOccurence*, ZYLSubdBoundingBox*, ZYLSubdArrayOccurenceP*) { NotProvided(120); }
void ZYLSubdOccurence::IsProjectedXYZOnParametricEdge(ZYLSubdEdge*, ZYLSubdArrayOccurenceP*) { NotProvided(121); }
void ZYLSubdOccurence::IsProjectedXYZOnFace(ZYLSubdFace*, ZYLSubdBoundingBox*, ZYLSubdArrayOccurenceP*) {
  NotProvided(122);
}
ZYLSurface* ZYLSubdOccurence::RetrieveSurface() { NotProvided(123); }
void ZYLSubdOccurence::CleanTouched() { NotProvided(124); }

// Takes this occurrence out of the upward links of its class. Without a class, or with a class
// that has no interface, there is nothing to do.
void ZYLSubdOccurence::RemoveBackwardLinks() {
  if (ZYLCXCell* cell = GetClass(); cell && cell->GetInterface()) cell->RemoveUpwardLink(this);
}

// Moves this occurrence from the class in field to cell, where field is the caller's own member,
// passed by reference so that it can be put back. The same class is a no-op, and a null cell just
// leaves the old class. A hold is taken on the new class with (1, 0) and given back on the old one
// with (0, 0), so the two calls must stay paired on each path.
void ZYLSubdOccurence::ChangeClass(ZYLCXCell*& field, ZYLCXCell* cell) {
  if (field == cell) return;
  ZYLCXCell* old = field;
  field = cell;
  if (cell) {
    // The new class already names itself when it takes the occurrence; a
    // refusal gives the old class back and the hold taken on the new one.
    cell->RestrictivedTemporaryLock(1, 0);
    try {
      cell->LinkOccurence(this);
    } catch (...) {
      field = old;
      cell->RestrictivedTemporaryLock(0, 0);
      throw;
    }
  }
  // The old class is left last, once the new one has accepted the occurrence. Were it left first,
  // a refusal by the new class would put back a field naming a class that no longer lists this
  // occurrence. The removal also comes before the hold on the old class is given back.
  if (old) {
    old->RemoveOccurence(this, 0);
    old->RestrictivedTemporaryLock(0, 0);
  }
}

// The dimension is the one recorded when the content was linked: 0 for a content of the same
// dimension, 1 for one a dimension lower. Other values, such as the -1 of an occurrence without
// container, unlink nothing.
void ZYLSubdOccurence::LeaveContainer(ZYLSubdOccurence* container, int32_t dimension) {
  if (!container) return;
  if (dimension == 0)
    container->UnlinkIsoDimContent(this);
  else if (dimension == 1)
    container->UnlinkLowerDimContent(this);
}

// An occurrence to which nothing was linked has no array yet, and that counts as zero.
int32_t ZYLSubdOccurence::GetIsoDimContentsCount() const {
  const ZYLSubdArrayOccurenceP* const contents = GetIsoDimContents();
  return contents ? contents->GetCount() : 0;
}

namespace {

const char* const kLinkHeader = " **************** LinkIsoDimContent ****************";

void PrintPoints(ZYLKRNOutput& out, const ZYLMathPoint& mine, const ZYLMathPoint& its) {
  out << kLinkHeader << "\n" << " This " << mine << " avec NewContent " << its << "\n";
}

// The geometric checks of a content linked to a vertex (check switch on).
void CheckVertexContent(ZYLSubdOccurence* self, ZYLSubdOccurence* content, int line) {
  ZYLCXCell* mine = self->GetClass();
  ZYLCXCell* its = content->GetClass();
  if (!mine || !its || !mine->CastToCell(0)) return;
  auto* myVertex = dynamic_cast<ZYLCXVertex*>(mine);
  auto* itsVertex = dynamic_cast<ZYLCXVertex*>(its);
  if (!myVertex) return;
  if (!itsVertex) ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOccurence", line);
  auto* mySub = dynamic_cast<ZYLSubdVertex*>(self);
  auto* itsSub = dynamic_cast<ZYLSubdVertex*>(content);
  if (!mySub || !itsSub || !mySub->GetSupportPoint() || !itsSub->GetSupportPoint()) return;
  const ZYLMathPoint p = mySub->GetSupportPoint()->GetMathPoint();
  const ZYLMathPoint q = itsSub->GetSupportPoint()->GetMathPoint();
  const double r = GetFactory()->GetResolution();
  const double d = p.DistanceTo(q);
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  // With a resolution of 0.001, points 0.0015 apart are printed and the check goes on, while
  // points 0.003 apart are printed and raise.
  if (d > r && d < 2 * r) {
    PrintPoints(out, p, q);
    out << " Distance = " << d << " comprise entre la Resolution et 2*Resolution !" << "\n" << "\n";
  } else if (d > 2 * r) {
    PrintPoints(out, p, q);
    out << " Distance = " << d << " superieure a 2*Resolution !" << "\n" << "\n";
    ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOccurence", line + 1);
  }
  ZYLMathPoint c1, c2;
  myVertex->EstimateCenter(c1);
  itsVertex->EstimateCenter(c2);
  const double d2 = c1.DistanceTo(c2);
  // Centres further apart than the resolution are reported, but they raise only beyond the merge
  // tolerance of the debug settings, which is a separate limit.
  if (d2 > r) {
    PrintPoints(out, p, q);
    out << " Distance aux centres = " << d2 << " superieure a la Resolution !" << "\n" << "\n";
    if (d2 > GetSubdDebug()->GetMaxMergeTol())
      ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOccurence", line + 2);
  }
}

}  // namespace

// A lying clone gets this occurrence as container, with dimension 0, but is not added to the
// contents array. The loops over that array therefore do not meet it, and UnlinkIsoDimContent must
// accept a lying content that it cannot find there.
void ZYLSubdOccurence::PlaceCloneAsContent(ZYLSubdOccurence* clone, ZYLSubdBoolean lying) {
  if (lying == ZYLSubdFalse) {
    LinkIsoDimContent(clone);
    return;
  }
  clone->SetContainer(this);
  clone->SetContainerDimension(0);
  clone->SetLyingOn(ZYLSubdTrue);
}

// Links both ways: the array lists the content, and the content records its container with
// dimension 0. Null and the occurrence itself are refused before the array is created. The checks
// below run only with the debug check on, after the link is made.
void ZYLSubdOccurence::LinkIsoDimContent(ZYLSubdOccurence* content) {
  if (!content || content == this) Raise(ZYLSubdErrAbort, 200);
  ZYLSubdArrayOccurenceP*& contents = MakeSide().isoDimContents;
  if (!contents) contents = new ZYLSubdArrayOccurenceP(5);
  contents->Add(content);
  content->SetContainer(this);
  content->SetContainerDimension(0);
  if (!GetSubdDebug()->GetCheck()) return;
  // The content has to answer to at least one of three locations: start, end, or no geometry. One
  // that answers to none of them raises.
  if (!content->CheckLocation(ZYLSubdLocationStart) && !content->CheckLocation(ZYLSubdLocationEnd) &&
      !content->CheckLocation(ZYLSubdLocationNoGeometry))
    Raise(ZYLSubdErrAbort, 210);
  CheckVertexContent(this, content, 220);
}

void ZYLSubdOccurence::UnlinkIsoDimContent(ZYLSubdOccurence* content) {
  ZYLSubdArrayOccurenceP* const contents = GetIsoDimContents();
  if (!contents || !content) Raise(ZYLSubdErrAbort, 80);
  // Remove gives a negative answer when the content is not in the array. That is accepted for a
  // lying content, which PlaceCloneAsContent does not list; for others it means that the two ends
  // of the link disagree.
  if (contents->Remove(content) < 0 && content->IsLyingOn() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 81);
  content->SetContainer(nullptr);
  content->SetContainerDimension(-1);
}

namespace {
// How many contents ahead Isolate asks for a content's memory.
constexpr int32_t kIsolateLookAhead = 8;
}  // namespace

// Cuts this occurrence from its class and frees its contents from it, without deleting it or them;
// callers such as Disconnect delete it next. During a subdivision session the occurrence is
// removed from the class, which may make the class itself go; outside one, only the upward link is
// removed. The occurrence's own container is not touched here.
void ZYLSubdOccurence::Isolate() {
  ZYLCXCell* cell = GetClass();
  if (cell && ZYLKRN_WeakAddRef_To_ModelReference(cell)) {
    ZYLSubdParameters* parameters = GetParameters();
    const ZYLSubdBoolean session = parameters->GetSubdSession();
    if (session == ZYLSubdTrue) {
      const int status = cell->RemoveOccurence(this, 0);
      if (status == ZYLSubdStatusReplaced && !cell->IsDeleted()) {
        // The class is left without occurrence: it is dropped, and
        // journalled so when its dimension is journalled.
        ZYLKRNJournalList* journal = parameters->GetJournal();
        const bool isEdge = cell->CastToCell(1) != nullptr;
        const bool isVertex = cell->CastToCell(0) != nullptr;
        if (journal && ((isEdge && parameters->GetEdgeJournalling() == ZYLSubdTrue) ||
                        (isVertex && parameters->GetVertexJournalling() == ZYLSubdTrue)))
          if (auto* geometry = dynamic_cast<ZYLGeometry*>(cell->GetInterface())) {
            // The list of new geometries stays empty, as nothing takes the place of the dropped
            // class. The report is made before the container removes the cell, while its geometry
            // can still be named.
            ZYLListPtrZYLGeometry olds, news;
            olds.Append(geometry);
            journal->Report(26, olds, news);
          }
        if (ZYLKRNContainer* container = cell->GetContainer()) container->Remove(cell);
      }
    } else if (session == ZYLSubdFalse) {
      RemoveBackwardLinks();
    } else {
      Raise(ZYLSubdErrAbort, 240);
    }
  }
  // The contents leave in order, as by unlinking the first one again and
  // again, in one pass.
  // The contents lie anywhere in memory: each is asked for a few steps
  // before it is reached, so that their loads overlap.
  if (ZYLSubdArrayOccurenceP* const iso = GetIsoDimContents()) {
    const auto& contents = *static_cast<const ZYLSubdArrayOccurenceP*>(iso);
    ZYLSubdOccurence* const* const ahead = contents;  // unchecked: only prefetched
    const int32_t count = iso->GetCount();
    for (int32_t i = 0; i < count; ++i) {
      // The test keeps the index inside the array, since this access is unchecked. With 10
      // contents, steps 0 and 1 ask for elements 8 and 9, and the later steps ask for nothing. The
      // last argument, 1, announces a write, because the container fields are about to change.
      if (i + kIsolateLookAhead < count) __builtin_prefetch(ahead[i + kIsolateLookAhead], 1);
      ZYLSubdOccurence* content = contents[i];
      content->SetContainer(nullptr);
      content->SetContainerDimension(-1);
    }
    // The array is emptied after the walk and not during it, so the indices and the count read
    // beforehand stay right.
    iso->RemoveAllFrom(0);
  }
}

// Unlike Isolate, this deletes the contents, those of the same dimension first and then those one
// dimension lower. Pointers to them held elsewhere are dead afterwards.
void ZYLSubdOccurence::DestroyContents() {
  ZYLSubdArrayOccurenceP* arrays[2] = {GetIsoDimContents(), GetLowerDimContents()};
  for (ZYLSubdArrayOccurenceP* contents : arrays) {
    if (!contents) continue;
    // Every content must be modifiable before any is destroyed: nothing is
    // lost when one is not.
    for (int32_t i = 0; i < contents->GetCount(); ++i)
      if ((*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i]->IsModifiable() != ZYLSubdTrue)
        Raise(ZYLSubdErrAbort, 100);
    // Works from the end, so cutting the array at its last index drops exactly one element. The
    // content leaves the array and loses its container before Destroy and delete run, so this
    // occurrence does not list a content that is being torn down. The count is read again at each
    // turn.
    while (contents->GetCount() > 0) {
      ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[contents->GetCount() - 1];
      contents->RemoveAllFrom(contents->GetCount() - 1);
      content->SetContainer(nullptr);
      content->Destroy(nullptr);
      delete content;
    }
    contents->Reset(5);
  }
}

// --- drivers

namespace {

// Reads through the const operator, as the casts to const elsewhere do. Replacing an element needs
// the array itself, as with mine[i] in SimplifiedCompatible.
ZYLSubdOccurence* At(const ZYLSubdArrayOccurenceP& array, int32_t i) { return array[i]; }

// Recognises the two errors after which Compatible may try the separation the other way round.
// Peek leaves the error inside the exception, so when the answer is false it can be thrown on
// intact.
bool IsSeparationError(const ZYLErrorException& e) {
  const ZYLError* error = e.Peek();
  return error && (error->IsAKindOf("ZYLSubdFSSeparatedByECIntError") ||
                   error->IsAKindOf("ZYLSubdVolumeSeparatedBySkinIntError"));
}

}  // namespace

// Untouched, the occurrence is its own result. Touched, it is cut in place if it is modifiable;
// otherwise a duplicate in the active body is cut instead. ZYLSubdStatusReplaced means that this
// occurrence was replaced by its pieces and that the caller must isolate and delete it, as
// Compatible does.
ZYLSubdStatus ZYLSubdOccurence::Disconnect(ZYLSubdArrayOccurenceP* results) {
  const ZYLSubdBoolean touched = IsTouched();
  const ZYLSubdBoolean modifiable = IsModifiable();
  if (touched == ZYLSubdFalse) {
    if (results) results->Add(this);
    return ZYLSubdStatusKept;
  }
  // ZYLSubdBoolean has more values than true and false, ZYLSubdUndetermined among them, so both
  // are tested by name and the rest is refused.
  if (touched != ZYLSubdTrue) Raise(ZYLSubdErrInvalidBoolean, 300);
  ZYLSubdOccurence* working = this;
  if (modifiable == ZYLSubdFalse)
    working = SmartDuplicate(GetParameters()->GetActiveBody(), nullptr);
  else if (modifiable != ZYLSubdTrue)
    Raise(ZYLSubdErrInvalidBoolean, 306);
  if (!working) Raise(ZYLSubdErrAbort, 308);
  working->DisconnectBoundary();
  const ZYLSubdStatus status = working->DisconnectInterior(results);
  // The status of a duplicate is not the caller's business. If the duplicate was replaced by its
  // pieces it is deleted here, and the answer is Kept, because this occurrence itself did not
  // change; answering Replaced would make the caller delete it.
  if (working == this) return status;
  if (status == ZYLSubdStatusReplaced) {
    working->Isolate();
    delete working;
  }
  return ZYLSubdStatusKept;
}

namespace {

// The smart forms a compatible test works on. Their duplication hands the
// cuttings the operands' occurrences hold to the duplicated cells, which no
// body that the clean-up of a failed run walks holds yet: when an error
// leaves the test, the cuttings of the forms still held (confused faces
// with their loops and limit edges) are freed here. A form is let go once
// it may be gone (a separation deletes the form it replaces); a test that
// ends keeps them.
class ZYLSubdOccurenceSmartForms {
 public:
  ZYLSubdOccurenceSmartForms() = default;
  ~ZYLSubdOccurenceSmartForms() {
    if (_ended) return;
    for (ZYLSubdOccurence* form : _forms)
      if (form) ZYLSubdQuietly([form] { form->RemoveCuttings(); });
  }
  ZYLSubdOccurenceSmartForms(const ZYLSubdOccurenceSmartForms&) = delete;
  ZYLSubdOccurenceSmartForms& operator=(const ZYLSubdOccurenceSmartForms&) = delete;

  // Sets both slots at once, so a null lets go of the form in that place. It must be called as
  // soon as a form may have been deleted, or the destructor would call RemoveCuttings on a dead
  // one.
  void Hold(ZYLSubdOccurence* mine, ZYLSubdOccurence* its) { _forms[0] = mine, _forms[1] = its; }
  void End() { _ended = true; }

 private:
  ZYLSubdOccurence* _forms[2] = {nullptr, nullptr};
  bool _ended = false;
};

}  // namespace

// Cuts the two operands against each other: pieces of this one go to thisResults, those of other
// to otherResults. Smartify gives the forms to work on, and mine may be this occurrence or a copy.
// A Replaced answer concerns this occurrence itself, already isolated, which the caller has to
// delete; a replaced copy is deleted here and Kept is returned.
ZYLSubdStatus ZYLSubdOccurence::Compatible(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* thisResults,
                                           ZYLSubdArrayOccurenceP* otherResults) {
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  // Declared ahead of the try, so it is still alive in the handler: an error raised by the second
  // attempt also has the cuttings of the held forms removed.
  ZYLSubdOccurenceSmartForms forms;
  ZYLSubdOccurence* mine = nullptr;
  ZYLSubdOccurence* its = nullptr;
  try {
    Smartify(other, mine, its);
    if (!mine || !its) Raise(ZYLSubdErrAbort, 330);
    forms.Hold(mine, its);
    mine->Separate(its, otherResults);
    // The separation may have deleted its, so that form is let go before Disconnect can raise.
    // After Disconnect the same holds for mine.
    forms.Hold(mine, nullptr);
    status = mine->Disconnect(thisResults);
    forms.Hold(nullptr, nullptr);
    if (status == ZYLSubdStatusReplaced) {
      mine->Isolate();
      if (mine != this) {
        delete mine;
        status = ZYLSubdStatusKept;
      }
    }
  } catch (ZYLErrorException& e) {
    // Other errors go on to the caller, and so does a separation error that came before Smartify
    // had given both forms, since there would be nothing to swap.
    if (!IsSeparationError(e) || !mine || !its) throw;
    // The separation fails this way round: the other's smart form
    // separates this one's instead.
    ZYLError* caught = e.Take();
    // The roles are exchanged but the lists are not: mine is now the one separated and its is
    // disconnected, while pieces of mine still go to thisResults and those of its to otherResults.
    status = mine->IsSeparatedByFaceSurface(its, thisResults);
    const ZYLSubdStatus itsStatus = its->Disconnect(otherResults);
    forms.Hold(nullptr, nullptr);
    if (status == ZYLSubdStatusReplaced) {
      mine->Isolate();
      if (mine != this) {
        delete mine;
        status = ZYLSubdStatusKept;
      }
    }
    if (itsStatus == ZYLSubdStatusReplaced) {
      its->Isolate();
      delete its;
    }
    if (caught) caught->Flush();
  }
  forms.End();
  return status;
}

namespace {

// The composite shells of the shells of each volume of volumes, under
// title (a shell without composite raises 0x2000d).
void ZYLSubdOccurenceDumpComposites(ZYLKRNOutput& out, const char* title, ZYLSubdArrayOccurenceP& volumes) {
  out << title << "\n";
  for (int32_t i = 0; i < volumes.GetCount(); ++i) {
    auto* volume = dynamic_cast<ZYLSubdVolume*>(volumes[i]);
    if (!volume) continue;
    out << "   Volume : " << static_cast<const void*>(volume) << "\n";
    const ZYLCXLocatedDomains& domains = volume->GetDomains();
    for (int32_t d = 0; d < domains.Size(); ++d) {
      ZYLCXShell* shell = domains[d] ? domains[d]->CastToShell() : nullptr;
      if (!shell) continue;
      ZYLSubdCompositeShell* composite = shell->GetComposite();
      if (!composite) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdOccurenceSource, 384);
      composite->Dump();
    }
  }
}

}  // namespace

// Runs Compatible, then sorts the pieces into those of this operand, those of the other and those
// common to both. If this operand gives a and b, the other gives c and d, and b is confused with
// c, the result is a in onlyThis, d in onlyOther and one of b and c in common. The three arrays
// are required, and the status is the one Compatible gave.
ZYLSubdStatus ZYLSubdOccurence::SimplifiedCompatible(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* onlyThis,
                                                     ZYLSubdArrayOccurenceP* onlyOther,
                                                     ZYLSubdArrayOccurenceP* common, ZYLSubdBoolean simplify) {
  if (!onlyThis || !onlyOther || !common) Raise(ZYLSubdErrAbort, 370);
  const ZYLSubdCheckValidityFunction check = GetParameters()->GetCheckValidity();
  ZYLSubdDebug* debug = GetSubdDebug();
  ZYLSubdPerfoCumulMeasureStart(1);
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  const bool checking = debug->GetCheck() != 0;
  if (checking) {
    SubdCheck();
    other->SubdCheck();
    out << "SUBD CHECK IN" << "\n";
  }
  ZYLSubdArrayOccurenceP mine(4);
  const ZYLSubdStatus status = Compatible(other, &mine, onlyOther);
  if (debug->GetDumpCmp() && simplify != ZYLSubdUndetermined) {
    out << "Compatible : Dump des composites avant SimplifyConfusion." << "\n";
    ZYLSubdOccurenceDumpComposites(out, " 1 : ", *onlyOther);
    ZYLSubdOccurenceDumpComposites(out, " 2 : ", mine);
  }
  for (int32_t i = 0; i < mine.GetCount(); ++i) {
    ZYLSubdOccurence* element = At(mine, i);
    ZYLSubdOccurence* confused = element->RetrieveConfusedOccurence();
    if (!confused) {
      onlyThis->Add(element);
      continue;
    }
    // The partner has to be among the other operand's pieces, and it leaves that list because a
    // common piece is reported once. Not finding it means that the two sides disagree, and raises.
    if (onlyOther->Remove(confused) < 0) Raise(ZYLSubdErrAbort, 390);
    ZYLSubdOccurence* kept = element;
    // Of the two confused pieces, this operand's is kept unless the other's cannot be modified, in
    // which case the other's is. The entry in mine is overwritten as well, so the cleaning and the
    // checks below walk the kept piece.
    if (confused->IsModifiable() == ZYLSubdFalse) {
      mine[i] = confused;
      kept = confused;
    }
    kept->SimplifyConfusion();
    common->Add(kept);
  }
  CleanCompatibleResults(&mine, simplify);
  // The call needs an occurrence to be made on, and the first piece of the list serves. An empty
  // list has none, hence the count test.
  if (onlyOther->GetCount() > 0) At(*onlyOther, 0)->CleanCompatibleResults(onlyOther, simplify);
  if (simplify == ZYLSubdFalse && checking) {
    for (int32_t i = 0; i < mine.GetCount(); ++i) At(mine, i)->SubdCheck();
    for (int32_t i = 0; i < onlyOther->GetCount(); ++i) At(*onlyOther, i)->SubdCheck();
  }
  // The validity function is optional. It runs after the sorting and the cleaning, so it is given
  // the lists the caller will get.
  if (check) check(this, other, onlyThis, onlyOther, common);
  if (simplify == ZYLSubdFalse && checking) out << "SUBD CHECK OUT" << "\n";
  ZYLSubdPerfoCumulMeasureStop(1);
  return status;
}

// Separates other by this occurrence, then asks for the position of each piece in results just to
// verify that it is settled; the positions are not kept. The walk starts at 0, so pieces already
// in the array are checked as well.
void ZYLSubdOccurence::Subdivide(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) {
  if (!results) Raise(ZYLSubdErrAbort, 420);
  Separate(other, results);
  for (int32_t i = 0; i < results->GetCount(); ++i) {
    // Reset for each piece, so that a Position that sets nothing is refused instead of passing
    // with the answer of the piece before.
    ZYLSubdPosition position = ZYLSubdPosUnset;
    Position(At(*results, i), position);
    if (position != ZYLSubdPosOut && position != ZYLSubdPosIn && position != ZYLSubdPosBoundary)
      Raise(ZYLSubdErrInvalidPosition, 426);
  }
}

// Keeps other if it lies in this occurrence or on its boundary, and destroys it if it lies
// outside. After ZYLSubdStatusReplaced, other is deleted and must not be used again; results then
// holds what Destroy put there. An outside occurrence must be modifiable, which is checked before
// it is touched.
void ZYLSubdOccurence::Select(ZYLSubdOccurence* other, ZYLSubdStatus& status, ZYLSubdArrayOccurenceP* results) {
  status = ZYLSubdStatusUnset;
  ZYLSubdPosition position = ZYLSubdPosUnset;
  Position(other, position);
  if (position == ZYLSubdPosOut) {
    if (other->IsModifiable() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 440);
    other->Destroy(results);
    delete other;
    status = ZYLSubdStatusReplaced;
  } else if (position == ZYLSubdPosIn || position == ZYLSubdPosBoundary) {
    status = ZYLSubdStatusKept;
  } else {
    // Set before raising because status is the caller's variable: a caller that catches the error
    // still finds a defined value in it.
    status = ZYLSubdStatusFailed;
    Raise(ZYLSubdErrInvalidPosition, 448);
  }
}

// Separates other by this occurrence and adds to results the pieces that are not outside. With p1
// inside, p2 outside and p3 on the boundary, results gains p1, then whatever the destruction of p2
// left, then p3.
void ZYLSubdOccurence::Relimit(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean* taken) {
  if (!results) Raise(ZYLSubdErrAbort, 460);
  ZYLSubdOccurenceSeparated separated(other);
  Separate(other, &separated.pieces);
  // The guard must stand down before the selection starts. Select deletes the pieces that lie
  // outside but leaves them in the array, and the guard would visit them if a later piece raised.
  separated.Done();
  ZYLSubdArrayOccurenceP& pieces = separated.pieces;
  // Set once the separation has ended and before the selection, so IntersectTopology stops
  // answering for other at the moment its pieces begin to be placed or deleted.
  if (taken) *taken = ZYLSubdTrue;
  ZYLSubdArrayOccurenceP scratch(4);
  for (int32_t i = 0; i < pieces.GetCount(); ++i) {
    ZYLSubdOccurence* piece = At(pieces, i);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    Select(piece, status, &scratch);
    if (status == ZYLSubdStatusKept)
      results->Add(piece);
    else if (status == ZYLSubdStatusReplaced)
      results->Concat(scratch);
    else
      Raise(ZYLSubdErrInvalidStatus, 472);
    // Emptied for each piece; otherwise the leftovers of one destroyed piece would be added again
    // with the next one.
    scratch.RemoveAllFrom(0);
  }
}

// Intersects the geometry of the two occurrences, then trims each intersection object twice, first
// by other and then by this one, so that what remains belongs to both. Each survivor is finally
// put through RedressGeomVsTopo before it enters results. The guard answers for the objects that
// have not reached Relimit yet.
void ZYLSubdOccurence::IntersectTopology(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) {
  if (!results) Raise(ZYLSubdErrAbort, 480);
  ZYLSubdOccurenceIntersections intersections;
  other->IntersectGeometry(this, &intersections.held);
  ZYLSubdArrayOccurenceP relimited(4);
  ZYLSubdArrayOccurenceP selected(4);
  for (int32_t i = 0; i < intersections.held.GetCount(); ++i) {
    other->Relimit(At(intersections.held, i), &relimited, intersections.Relimiting(i));
    for (int32_t j = 0; j < relimited.GetCount(); ++j) {
      // The second trimming works on the intersector of the piece and not on the piece itself. It
      // passes no flag, because the guard has already given up the object the piece comes from.
      Relimit(At(relimited, j)->RetrieveIntersector(), &selected);
      int32_t k = 0;
      // The index moves on only after a kept element. When one is replaced, its removal brings the
      // next one to the same index: with a and b selected and a replaced, b comes to index 0 and k
      // stays 0.
      while (k < selected.GetCount()) {
        ZYLSubdOccurence* element = At(selected, k);
        const ZYLSubdStatus status = element->RedressGeomVsTopo(this, other);
        if (status == ZYLSubdStatusKept) {
          results->Add(element);
          ++k;
        } else if (status == ZYLSubdStatusReplaced) {
          // The element is broken up and what Destroy hands over takes its place. Those pieces
          // must be accepted at once, since they are not broken up a second time.
          ZYLSubdArrayOccurenceP pieces(4);
          element->Destroy(&pieces);
          delete element;
          selected.RemoveByIndex(k);
          for (int32_t p = 0; p < pieces.GetCount(); ++p) {
            ZYLSubdOccurence* piece = At(pieces, p);
            if (piece->RedressGeomVsTopo(this, other) != ZYLSubdStatusKept) Raise(ZYLSubdErrAbort, 500);
            results->Add(piece);
          }
        } else {
          // Any other answer would make the walk spin on this element.
          Raise(ZYLSubdErrInvalidStatus, 505);
        }
      }
      selected.RemoveAllFrom(0);
    }
    relimited.RemoveAllFrom(0);
  }
  intersections.Done();
}

// Gives the lower-dimension content of this occurrence that stands for other, by projecting other
// onto it. With lookForExisting true, a content of the same class is returned instead of making a
// second one. A new projection is linked into this occurrence, so the caller must not delete it.
ZYLSubdOccurence* ZYLSubdOccurence::Report(ZYLSubdOccurence* other, ZYLSubdBoolean lookForExisting,
                                           ZYLSubdBoundingBox* box) {
  ZYLCXCell* cell = other->GetClass();
  if (lookForExisting == ZYLSubdTrue) {
    if (ZYLSubdArrayOccurenceP* lower = GetLowerDimContents())
      for (int32_t i = 0; i < lower->GetCount(); ++i)
        if (ZYLSubdOccurence* content = At(*lower, i); content && content->RetrieveClass() == cell) return content;
  } else if (lookForExisting != ZYLSubdFalse) {
    Raise(ZYLSubdErrInvalidBoolean, 530);
  }
  // This occurrence's ProjectXYZ projects other onto it (other answers
  // through the receiver named after this occurrence's kind).
  // Whatever was made is deleted when the report fails; the missing class
  // is refused before the projection is linked.
  ZYLSubdOccurenceReportMade made(this);
  ProjectXYZ(other, box, &made.projections);
  // Exactly one projection is expected. With none or several the report fails, and the guard
  // deletes those that were made.
  if (made.projections.GetCount() != 1)
    ZYLTopRaise(new ZYLSubdReportIntError(ZYLSubdErrCopyOrEqualOpIllegal), kSubdOccurenceSource, 536);
  if (!cell) Raise(ZYLSubdErrAbort, 540);
  ZYLSubdOccurence* projection = At(made.projections, 0);
  LinkLowerDimContent(projection);
  // The guard is told right after the link and before the class is set: if LinkOccurence raises,
  // the projection is first unlinked from this occurrence and then deleted.
  made.Linked(projection);
  // ProjectXYZ may already have given the projection a class. If not, it joins the class of other,
  // which is what the search at the top compares when the same occurrence is reported again.
  if (!projection->GetClass()) cell->LinkOccurence(projection);
  made.Keep();
  return projection;
}

// Reports the lower-dimension contents of other onto this occurrence, in list order when order is
// true and reversed when it is false: a, b, c is then reported as c, b, a. Another value of order
// reports nothing and does not raise.
void ZYLSubdOccurence::ReportContents(ZYLSubdOccurence* other, ZYLSubdBoolean order, ZYLSubdBoolean lookForExisting) {
  ZYLSubdArrayOccurenceP* lower = other->GetLowerDimContents();
  if (!lower) return;
  const int32_t count = lower->GetCount();
  if (order == ZYLSubdTrue)
    for (int32_t i = 0; i < count; ++i) Report(At(*lower, i), lookForExisting, nullptr);
  else if (order == ZYLSubdFalse)
    for (int32_t i = count - 1; i >= 0; --i) Report(At(*lower, i), lookForExisting, nullptr);
}

// The common pieces go first, before those of one operand only. A null list is skipped, so a
// caller may leave one out.
void ZYLSubdOccurence::CalculateManifolds(ZYLSubdArrayOccurenceP* onlyThis, ZYLSubdArrayOccurenceP* onlyOther,
                                          ZYLSubdArrayOccurenceP* common) {
  for (ZYLSubdArrayOccurenceP* list : {common, onlyThis, onlyOther})
    if (list)
      for (int32_t i = 0; i < list->GetCount(); ++i) At(*list, i)->PropagateManifolds(nullptr, nullptr);
}

// Differs from CalculateManifolds in handing the list itself to PropagateManifolds, where that one
// passes null.
void ZYLSubdOccurence::CalculateManifoldsRestricted(ZYLSubdArrayOccurenceP* list) {
  if (!list) return;
  for (int32_t i = 0; i < list->GetCount(); ++i) At(*list, i)->PropagateManifolds(nullptr, list);
}

// Duplicates through duplicate, which may give back this occurrence itself or nothing. When a
// distinct copy of dimension 1 has the same class, this occurrence gives up its upward link there.
ZYLSubdOccurence* ZYLSubdOccurence::SmartDuplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  const bool wasActive = body && body->GetActiveBody();
  ZYLSubdOccurence* copy = duplicate(body, duplicator);
  if (copy && copy != this && copy->GetClass() == GetClass() && GetDimension() == 1) RemoveBackwardLinks();
  // The body had an active body before the duplication and has none after it, so the upward
  // modelisation is declared invalid. That is why the state is read before duplicate runs. A null
  // body skips both tests.
  if (wasActive && !body->GetActiveBody()) ZYLCXTopology::InvalidUpwardModelisation();
  return copy;
}
