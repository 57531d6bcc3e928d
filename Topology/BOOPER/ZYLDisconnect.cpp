// The disconnection of a shell, a face, a wire or an edge along the
// imposed cuttings it carries, the side of the disconnector a face piece
// or a run of wire edges lies on, and the removal of what a disconnection
// leaves on the cells (twins, scars, composite shells).
//
// Every operation but ShellDisconnectable runs one subdivision session in
// the operator's creation body and ends it with the cleaner, also on the
// error path, where the caught error's message and history are printed and
// the error goes on.
#include <memory>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXKeepActiveScope.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCutting.h"
#include "ZYLImposedCuttings.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// Maps public shells, faces, wires and edges to their concrete objects, sets the engine's shared
// parameters, lets the engine cut, and puts the pieces in the place of what was cut. When the
// engine answers that an object was replaced, the code here isolates and deletes the old one; a
// face's pieces are also linked into its shell first. The PropagatePositionVsDisconnector methods
// read which side a piece lies on, and the CleanDisconnectInfo methods and CleanScar remove twin
// and composite data. Arguments come in as public objects, and a failed cast to the concrete class
// gives null, which is mostly raised as ZYLSubdErrAbort.
const char* const DisconnectSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSubdDisconnect";

// The initial capacity of the piece arrays.
constexpr int32_t DisconnectPieceSlots = 4;
// The location codes handed to the caller.
constexpr short DisconnectOutside = 1;
constexpr short DisconnectInside = -1;
// Zero is a real answer here, so a caller cannot test the position as true or false.
constexpr short DisconnectOnDisconnector = 0;
// Lies apart from the three codes -1, 0 and 1, so an undecided position cannot be taken for a
// side.
constexpr short DisconnectUnknown = 10;

[[noreturn]] void DisconnectRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, DisconnectSource, line); }

// Hands the object back, so a check can wrap the expression that finds it. The line is a parameter
// because __LINE__ written here would name this helper for every failure.
template <typename T>
T* DisconnectRequire(T* object, int line) {
  if (!object) DisconnectRaise(ZYLSubdErrAbort, line);
  return object;
}

// Null stands for a null shell, a shell without a concrete domain, and a domain that is no shell.
// The caller decides what that means: DisconnectShell returns quietly, while
// PropagatePositionVsDisconnector raises.
ZYLCXShell* DisconnectShellOf(ZYLShell* shell) {
  auto* impl = shell ? dynamic_cast<ZYLCXDomain*>(shell->GetImpl()) : nullptr;
  return impl ? impl->CastToShell() : nullptr;
}

// An edge domain is taken only when IsWire answers exactly 1; any other edge domain gives null, as
// a null wire does.
ZYLCXEdgeDomain* DisconnectWireOf(ZYLWire* wire) {
  auto* impl = wire ? dynamic_cast<ZYLCXEdgeDomain*>(wire->GetImpl()) : nullptr;
  return impl && impl->IsWire() == 1 ? impl : nullptr;
}

ZYLCXBody* DisconnectBodyOf(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

// The session every disconnection of a shell or a face runs in.
void DisconnectSetUp(ZYLCXBody* body, ZYLCXShell* shell, const ZYLTopologicalOperator& op) {
  ZYLSubdParameters* parameters = GetParameters();
  parameters->SetActiveBody(body);
  // A null shell is a valid value: DisconnectShell passes it on purpose, while
  // DisconnectShellEdges names its own shell.
  parameters->SetActiveShell(shell);
  parameters->SetSubdSession(ZYLSubdTrue);
  parameters->SetJournal(op.GetJournal());
  parameters->SetDisconnectOnlyModelisableOccs(ZYLSubdFalse);
  parameters->SetReportOnAdjacent(ZYLSubdTrue);
  // Each switch is moved one way only: edge journalling is turned on when asked for, face
  // journalling is turned off when not wanted. In the other cases the parameter keeps the value it
  // already had.
  if (op.GetEdgeReporting()) parameters->SetEdgeJournalling(ZYLSubdTrue);
  if (!op.GetFaceReporting()) parameters->SetFaceJournalling(ZYLSubdFalse);
}

// The cleaner of a failed disconnection, then its report.
void DisconnectFailed(const ZYLErrorException& caught, ZYLCXBody* first = nullptr) {
  // The caller rethrows after this. Only the face version of PropagatePositionVsDisconnector
  // passes a body; the others leave it null.
  ZYLSubdQuietly([first] { ZYLSubdBooleanCleaner(first, nullptr, 1); });
  ZYLBooleanPrintError(caught);
}

// The public face of a piece's class; a piece without one raises 0x2000d.
ZYLFace* DisconnectPublicFace(ZYLSubdOccurence* piece, int line) {
  auto* face = piece ? dynamic_cast<ZYLCXFace*>(piece->GetClass()) : nullptr;
  auto* itf = face ? dynamic_cast<ZYLFace*>(face->GetCellInterface()) : nullptr;
  if (!itf) DisconnectRaise(ZYLSubdErrAbort, line);
  return itf;
}

// The location code of an engine position against a disconnector.
short DisconnectLocationOf(ZYLSubdPosition position, bool unsetIsUnknown, int line) {
  // Out gives 1, In gives -1, Boundary gives 0 and Unknown gives 10. Unset gives 10 when
  // unsetIsUnknown is true, and otherwise leaves the switch and raises like any unlisted value.
  switch (position) {
    case ZYLSubdPosOut:
      return DisconnectOutside;
    case ZYLSubdPosIn:
      return DisconnectInside;
    case ZYLSubdPosBoundary:
      return DisconnectOnDisconnector;
    case ZYLSubdPosUnknown:
      return DisconnectUnknown;
    case ZYLSubdPosUnset:
      if (unsetIsUnknown) return DisconnectUnknown;
      break;
    default:
      break;
  }
  DisconnectRaise(ZYLSubdErrAbort, line);
}

// The stored orientation of face's use in shell; a face the shell does not
// use raises 0x2000d.
ZYLSubdBoolean DisconnectOriInShell(ZYLCXShell* shell, ZYLSubdBoundingFace* face, int line) {
  // The shell keeps its faces and their orientations in two arrays with the same order, so the
  // index found in the first reads the second. It must be asked while the face is still linked.
  const int32_t index = shell->GetFaces().Find(face);
  if (index < 0) DisconnectRaise(ZYLSubdErrAbort, line);
  return shell->GetOriFacesVsShell()[index];
}

// The skin of one face when its shell has no composite shell: a composite
// on the shell, one component in it and a skin sharing that component,
// holding the face and grown over the shell. Everything goes on every
// exit: the shared faces first forget the skin.
class DisconnectTemporarySkin {
 public:
  DisconnectTemporarySkin() = default;
  // Covers an exit that skipped the explicit Release; after one, this does nothing because the
  // composite is already gone.
  ~DisconnectTemporarySkin() { Release(); }
  DisconnectTemporarySkin(const DisconnectTemporarySkin&) = delete;
  DisconnectTemporarySkin& operator=(const DisconnectTemporarySkin&) = delete;

  // Each object goes into its member as soon as it is made, so when a later step raises, for
  // example because the shell does not use the face, Release can undo the links made so far. The
  // skin returned stays owned by this object and dies with Release.
  ZYLSubdIntersectionSkin* Build(ZYLCXShell* shell, ZYLSubdBoundingFace* face) {
    _shell = shell;
    _composite = std::make_unique<ZYLSubdCompositeShell>();
    _composite->LinkShell(shell);
    _component = std::make_unique<ZYLSubdComponentShell>();
    _skin = std::make_unique<ZYLSubdIntersectionSkin>();
    _skin->LinkSharing(_component.get());
    _composite->LinkComponent(_component.get(), ZYLSubdTrue);
    _skin->LinkSharedFace(face, DisconnectOriInShell(shell, face, __LINE__));
    _skin->SetIsManifold(ZYLSubdFalse);
    _skin->ExpandByPropagationVs3DDisconnector(shell);
    return _skin.get();
  }
  // The shared faces forget the skin.
  void ForgetFaces() {
    // Build may have raised before the skin was made.
    if (!_skin) return;
    ZYLSubdArrayBoundingFaceP& faces = _skin->GetSharedFaces();
    for (int32_t i = 0; i < faces.GetCount(); ++i) {
      // The faces outlive the skin, so both the pointer and the orientation that goes with it are
      // reset; otherwise a face would point at a deleted skin.
      faces[i]->SetShared(nullptr);
      faces[i]->SetOriVsShared(ZYLSubdUnset);
    }
  }
  void Release() {
    // The composite is the first object made and the last one dropped, so its absence means there
    // is nothing to undo. This makes a second call harmless.
    if (!_composite) return;
    // Must come before the skin's array is flushed below: the loop finds the faces through that
    // array and would reset none of them once it is empty.
    ForgetFaces();
    if (_component) {
      // Links are undone while both ends still exist; only then are the component, the skin and
      // the composite deleted.
      ZYLSubdQuietly([this] { _composite->UnlinkComponent(_component.get()); });
      if (_skin) ZYLSubdQuietly([this] { _skin->UnlinkSharing(_component.get()); });
    }
    _component.reset();
    if (_skin) _skin->GetSharedFaces().Flush();
    _skin.reset();
    if (_shell) ZYLSubdQuietly([this] { _composite->UnlinkShell(_shell); });
    _composite.reset();
  }

 private:
  ZYLCXShell* _shell = nullptr;
  std::unique_ptr<ZYLSubdCompositeShell> _composite;
  std::unique_ptr<ZYLSubdComponentShell> _component;
  std::unique_ptr<ZYLSubdIntersectionSkin> _skin;
};

// The support of one end of a wire imposed on a shell: the one cell its
// cutting vertices in the shell lie in, when the vertex meets more than one
// cutting edge there or the cell lies on the shell's boundary.
ZYLCell* DisconnectEndSupport(ZYLShell* shell, ZYLCXShell* cxShell, ZYLCXVertex* end) {
  auto* vertex = dynamic_cast<ZYLVertex*>(end->GetCellInterface());
  if (!vertex) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayOccurenceP found(DisconnectPieceSlots);
  RetrieveCuttingIVsInShell(shell, vertex, found);
  ZYLCell* cell = nullptr;
  // Several cutting vertices may be found as long as they share one cell. Two in the same face
  // give that face; one in a face and one in an edge raise.
  for (int32_t i = 0; i < found.GetCount(); ++i) {
    ZYLSubdOccurence* container = DisconnectRequire(found[i]->GetContainer(), __LINE__);
    ZYLCXCell* cls = DisconnectRequire(container->GetClass(), __LINE__);
    ZYLCell* itf = DisconnectRequire(cls->GetCellInterface(), __LINE__);
    if (cell && cell != itf) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    cell = itf;
  }
  if (!cell) return nullptr;
  // A cell inside the shell where only one cutting edge meets the vertex is no support: a wire
  // that simply stops in the middle of a face gives null. With two cutting edges there, or with
  // the cell on the boundary, the cell is returned.
  if (NbCuttingEdgesBoundedByVertex(end, cxShell) > 1 || IsCellOnShellBoundary(cell, shell)) return cell;
  return nullptr;
}

}  // namespace

void ZYLTopologicalOperator::DisconnectShell(ZYLShell* shell, int mode, ZYLBody* body, ZYLBody* secondBody) {
  ZYLCXShell* cxShell = DisconnectShellOf(shell);
  // A null shell, or one that is no concrete shell, ends the call without an error and before any
  // change.
  if (!cxShell) return;
  try {
    ZYLCXBody* creation = GetCreationBodyOfLastCentury("DisconnectShell");
    // Every check on the arguments comes before any change.
    if (body && DisconnectBodyOf(body) != creation) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXBody* second = secondBody ? DisconnectRequire(DisconnectBodyOf(secondBody), __LINE__) : nullptr;
    if (cxShell->IsFrozen()) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    creation->Activate();
    cxShell->Activate(creation, 1);
    if (second) {
      second->Activate();
      // Activating the second body must not have taken the shell away from the creation body,
      // since the cut runs there.
      if (cxShell->GetActiveBody() != creation) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    }
    DisconnectSetUp(creation, nullptr, *this);
    // The touched mark is held only for the cut. The catch block clears it too, so a failed cut
    // does not leave the shell marked.
    cxShell->SetTouched(1);
    cxShell->Disconnect(mode);
    cxShell->SetTouched(0);
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
  } catch (ZYLErrorException& e) {
    cxShell->SetTouched(0);
    DisconnectFailed(e);
    throw;
  }
}

void ZYLTopologicalOperator::DisconnectShellEdges(ZYLShell* shell, int mode) {
  ZYLCXShell* cxShell = DisconnectShellOf(shell);
  if (!cxShell) return;
  try {
    ZYLCXBody* creation = GetCreationBodyOfLastCentury("DisconnectShellEdges");
    // Unlike DisconnectShell, this also refuses a shell that already carries a composite shell.
    // CleanDisconnectInfo on the shell removes one.
    if (cxShell->IsFrozen() || cxShell->GetComposite()) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    creation->Activate();
    cxShell->Activate(creation, 1);
    DisconnectSetUp(creation, cxShell, *this);
    cxShell->SetTouched(1);
    cxShell->DisconnectBoundary(mode);
    cxShell->SetTouched(0);
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
  } catch (ZYLErrorException& e) {
    cxShell->SetTouched(0);
    DisconnectFailed(e);
    throw;
  }
}

// Returns an array made with new[] that the caller must free with delete[], and count tells its
// size. A face left whole gives null and a count of 0. With a shell, the neighbours' boundary is
// handled first and only the interior of the face is cut; without one, the whole face is
// disconnected.
ZYLFace** ZYLTopologicalOperator::DisconnectFace(ZYLFace* face, int& count, ZYLBody* body, ZYLShell* shell,
                                                 int keepTwins) {
  count = 0;
  try {
    // The arguments are checked before the face is cut.
    if (keepTwins != 0 && keepTwins != 1) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    auto* cxFace = face ? dynamic_cast<ZYLCXFace*>(face->GetImpl()) : nullptr;
    if (!cxFace) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    // A body given here takes the place of the operator's creation body; one without a concrete
    // body raises.
    ZYLCXBody* creation = body ? DisconnectBodyOf(body) : GetCreationBodyOfLastCentury("DisconnectFace");
    if (!creation) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXShell* active = nullptr;
    if (shell) active = DisconnectRequire(DisconnectShellOf(shell), __LINE__);
    // A face cut without shell is replaced by its pieces in the body: one
    // that a shell of another body holds would be left there deleted.
    if (!shell && !cxFace->IsFrozen()) {
      ZYLCXShell* left = nullptr;
      ZYLCXShell* right = nullptr;
      if (ZYLSubdFaceSurface* current = cxFace->GetSubdFace()) current->RetrieveShells(left, right);
      for (ZYLCXShell* holder : {left, right})
        if (holder && holder->GetActiveBody() && holder->GetActiveBody() != creation)
          DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    }
    cxFace->Activate(creation, 1);
    ZYLSubdFaceSurface* subd = DisconnectRequire(cxFace->GetSubdFace(), __LINE__);
    if (!shell) {
      // A frozen face is still cut, but no shell is looked up for it: active stays null, so no
      // shell links are changed below.
      if (cxFace->IsFrozen()) {
        ZYLKRNOutput::GetStandardOutput() << "ATTENTION : DisconnectFace sur face non modifiable." << "\n";
      } else {
        ZYLCXShell* left = nullptr;
        ZYLCXShell* right = nullptr;
        subd->RetrieveShells(left, right);
        // The pieces are linked into one shell only. A face lying between two shells leaves that
        // choice open, so the caller has to name the shell.
        if (left && right) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
        active = left ? left : right;
      }
    }
    if (active) active->Activate(creation, 1);
    DisconnectSetUp(creation, active, *this);
    ZYLSubdArrayOccurenceP pieces(DisconnectPieceSlots);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    if (shell) {
      subd->AdjacentDisconnectBoundary();
      status = subd->DisconnectInterior(&pieces);
    } else {
      status = subd->Disconnect(&pieces);
    }
    if (status == ZYLSubdStatusReplaced) {
      if (active) {
        ZYLCXShell* explicitShell = DisconnectRequire(active->GetExplicitShell(), __LINE__);
        // Read before the face is unlinked, because the lookup raises once the shell no longer
        // uses the face. Every piece then takes over this same orientation.
        const ZYLSubdBoolean orientation = DisconnectOriInShell(explicitShell, subd, __LINE__);
        // The shell stays active when the face was its last one.
        {
          ZYLCXKeepActiveScope keep(explicitShell);
          explicitShell->UnlinkFace(subd, orientation, 1);
        }
        for (int32_t i = 0; i < pieces.GetCount(); ++i) {
          auto* piece = DisconnectRequire(dynamic_cast<ZYLSubdBoundingFace*>(pieces[i]), __LINE__);
          explicitShell->LinkFace(piece, orientation, -1);
        }
      }
      // Only a modifiable face may be isolated and deleted. The isolation comes first, and subd
      // must not be used after this block.
      if (subd->IsModifiable() != ZYLSubdTrue) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
      subd->Isolate();
      delete subd;
    } else if (status == ZYLSubdStatusKept) {
      subd->Untouch();
      subd->CleanBoundaryOfBoundaryTwin();
      // A face left whole is no piece.
      pieces.Flush();
    } else {
      DisconnectRaise(ZYLSubdErrInvalidStatus, __LINE__);
    }
    // Owns the array until the return, so a piece without a public face raises without leaking it.
    std::unique_ptr<ZYLFace*[]> faces;
    if (pieces.GetCount() > 0) {
      faces = std::make_unique<ZYLFace*[]>(static_cast<size_t>(pieces.GetCount()));
      for (int32_t i = 0; i < pieces.GetCount(); ++i) {
        // With keepTwins at 1 the pieces keep their boundary twins, for a caller that still needs
        // them after the cut.
        if (keepTwins == 0) pieces[i]->CleanBoundaryTwin(ZYLSubdFalse);
        faces[static_cast<size_t>(i)] = DisconnectPublicFace(pieces[i], __LINE__);
      }
    }
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    count = pieces.GetCount();
    return faces.release();
  } catch (ZYLErrorException& e) {
    count = 0;
    DisconnectFailed(e);
    throw;
  }
}

// Returns the public faces of the skin that holds the face, in an array the caller frees with
// delete[]. Position and orientation may be null when not wanted; orientation stays 1 unless the
// skin lies on the disconnector.
ZYLFace** ZYLTopologicalOperator::PropagatePositionVsDisconnector(ZYLFace* face, int& count, ZYLShell* shell,
                                                                  short* position, ZYLBody* body, long* orientation) {
  if (orientation) *orientation = 1;
  count = 0;
  // Declared outside the try with the temporary skin, so that the catch block can reach both. It
  // stays null when the failure comes before the creation body is found.
  ZYLCXBody* creation = nullptr;
  DisconnectTemporarySkin temporary;
  try {
    auto* cxFace = face ? dynamic_cast<ZYLCXFace*>(face->GetImpl()) : nullptr;
    ZYLSubdFaceSurface* subd = cxFace ? cxFace->GetSubdFace() : nullptr;
    if (!subd) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    creation = GetCreationBodyOfLastCentury("PropagatePositionVsDisconnector");
    ZYLCXShell* cxShell = DisconnectRequire(DisconnectShellOf(shell), __LINE__);
    ZYLCXShell* explicitShell = DisconnectRequire(cxShell->GetExplicitShell(), __LINE__);
    ZYLCXBody* wireBody = body ? DisconnectRequire(DisconnectBodyOf(body), __LINE__) : nullptr;
    // The pieces' edges are read in the shell: it is activated in the
    // creation body first, as the disconnections do.
    explicitShell->Activate(creation, 1);
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetActiveBody(creation);
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetActiveShell(explicitShell);
    // A shell with a composite already has its skins, and the face must know its own. Without a
    // composite, a skin is built for this call only.
    ZYLSubdIntersectionSkin* skin =
        explicitShell->GetComposite() ? subd->GetShared() : temporary.Build(explicitShell, subd);
    if (!skin) DisconnectRaise(ZYLSubdErrLinkBroken, __LINE__);
    ZYLSubdArrayBoundingFaceP& shared = skin->GetSharedFaces();
    if (shared.GetCount() < 1) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    // The count and the public faces are copied out now, because Release empties the shared array
    // of a temporary skin before the result is returned.
    const int32_t n = shared.GetCount();
    auto faces = std::make_unique<ZYLFace*[]>(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) faces[static_cast<size_t>(i)] = DisconnectPublicFace(shared[i], __LINE__);
    ZYLSubdBoundingFace* first = shared[0];
    // The positions are read on the skin before its faces leave it.
    if (position) {
      if (wireBody) {
        // Against a wire body only a clear side is accepted, so the position becomes 1 or -1 and
        // any other answer raises.
        const ZYLSubdPosition p = skin->RetrievePositionVsWire(wireBody);
        if (p != ZYLSubdPosIn && p != ZYLSubdPosOut) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
        *position = DisconnectLocationOf(p, false, __LINE__);
      } else {
        ZYLSubdPosition p = skin->RetrievePositionVs3DDisconnector();
        // When the disconnector gives no answer, the position read from the scars is used in its
        // place. If that is unknown too, the caller gets 10.
        if (p == ZYLSubdPosUnknown) p = skin->RetrieveScarPosition();
        if (p != ZYLSubdPosIn && p != ZYLSubdPosOut && p != ZYLSubdPosUnknown && p != ZYLSubdPosUnset &&
            p != ZYLSubdPosBoundary)
          DisconnectRaise(ZYLSubdErrAbort, __LINE__);
        *position = DisconnectLocationOf(p, true, __LINE__);
        if (p == ZYLSubdPosBoundary) {
          ZYLSubdFace* confused = first->GetConfusedFace();
          if (confused) {
            ZYLSubdOccurence* holder = confused->GetContainer();
            ZYLSubdOccurence* y = holder;
            // A confused face inside a container is judged by the container's shells. One without
            // a container stands for itself, which is accepted only for a skin of a single face.
            if (!holder) {
              if (n != 1) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
              y = confused;
            }
            if (orientation) {
              const ZYLSubdBoolean r = first->RetrieveConfusionRelativeOri();
              const ZYLSubdBoolean t = DisconnectOriInShell(explicitShell, first, __LINE__);
              ZYLCXShell* one = nullptr;
              ZYLCXShell* two = nullptr;
              // Exactly one of the two sides must hold a shell. The side that does gives w its
              // sign; with both or neither there is no direction to report.
              y->RetrieveShells(one, two);
              ZYLSubdBoolean w = ZYLSubdUnset;
              if (one && !two)
                w = ZYLSubdTrue;
              else if (two && !one)
                w = ZYLSubdFalse;
              else
                DisconnectRaise(ZYLSubdErrAbort, __LINE__);
              // The three signs multiply: w = 1, t = -1 and r = 1 give -1, so two reversals cancel
              // out. An unset factor is passed on as unset instead of being multiplied, and the
              // test below lets only 1 and -1 through.
              const long o = (r == ZYLSubdUnset || t == ZYLSubdUnset || w == ZYLSubdUnset)
                                 ? static_cast<long>(ZYLSubdUnset)
                                 : static_cast<long>(w) * t * r;
              if (o != 1 && o != -1) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
              *orientation = o;
            }
            if (!holder) {
              // The link is held from both faces, so both ends are cleared together. This happens
              // even when the caller did not ask for an orientation.
              first->SetConfusedFace(nullptr);
              confused->SetConfusedFace(nullptr);
            }
          } else if (orientation) {
            // On the disconnector, a requested orientation needs a confused face to be measured
            // against.
            DisconnectRaise(ZYLSubdErrAbort, __LINE__);
          }
        }
      }
    }
    // The temporary skin must go before the cleaner runs; the catch block keeps the same order.
    temporary.Release();
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    count = n;
    return faces.release();
  } catch (ZYLErrorException& e) {
    count = 0;
    temporary.Release();
    DisconnectFailed(e, creation);
    throw;
  }
}

void ZYLTopologicalOperator::PropagatePositionVsDisconnector(ZYLWire* wire, ZYLEdge* edge, ZYLListPtrZYLEdge& edges,
                                                             short& position) {
  try {
    ZYLCXEdgeDomain* cxWire = DisconnectRequire(DisconnectWireOf(wire), __LINE__);
    auto* cxEdge = edge ? dynamic_cast<ZYLCXEdge*>(edge->GetImpl()) : nullptr;
    if (!cxEdge) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdBoundingEdge* use = DisconnectRequire(cxEdge->GetEdgeInWire(cxWire), __LINE__);
    ZYLSubdArrayEdgeP run(DisconnectPieceSlots);
    // Starts as unset so that a run the engine gave no position to is noticed below.
    ZYLSubdPosition p = ZYLSubdPosUnset;
    cxWire->PropagatePositionVsDisconnector(use, run, p);
    // Every public edge is found before the list grows.
    std::vector<ZYLEdge*> found;
    for (int32_t i = 0; i < run.GetCount(); ++i) {
      ZYLCXCell* cls = run[i] ? run[i]->GetClass() : nullptr;
      auto* itf = cls ? dynamic_cast<ZYLEdge*>(cls->GetCellInterface()) : nullptr;
      if (!itf) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
      found.push_back(itf);
    }
    if (p == ZYLSubdPosUnset) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    // Converted before the list is touched, because this can still raise. On failure, both edges
    // and position are as the caller left them; on success, the run is appended after what the
    // list already held.
    const short location = DisconnectLocationOf(p, false, __LINE__);
    for (ZYLEdge* e : found) edges.Append(e);
    position = location;
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

void ZYLTopologicalOperator::CleanDisconnectInfo(ZYLEdge* edge, int withVertices, int withLoops) {
  try {
    auto* cxEdge = edge ? dynamic_cast<ZYLCXEdge*>(edge->GetImpl()) : nullptr;
    if (!cxEdge) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    for (int32_t i = 0; i < cxEdge->GetNbOccurences(); ++i) {
      auto* subd = dynamic_cast<ZYLSubdEdge*>(cxEdge->GetOccurence(i));
      // Only occurrences that are edge curves are cleaned; the others are passed over.
      if (!subd || subd->IsEdgeCurve() != ZYLSubdTrue) continue;
      // With withLoops set, an edge use in a loop has the twins of the whole loop cleaned. A use
      // without a loop falls back to its own twin and its boundary twins.
      ZYLCXEdgeDomain* loop = withLoops ? subd->ReturnLoop() : nullptr;
      if (loop) {
        loop->CleanTwin(ZYLSubdFalse);
      } else {
        subd->CleanTwin(ZYLSubdFalse);
        subd->CleanBoundaryTwin(ZYLSubdFalse);
      }
    }
    if (withVertices) {
      ZYLVertex* start = nullptr;
      ZYLVertex* end = nullptr;
      cxEdge->GetVertices(&start, &end);
      // The vertex version raises on null, so an edge lacking one of its two vertices fails here,
      // after its own twins are cleaned.
      CleanDisconnectInfo(start);
      CleanDisconnectInfo(end);
    }
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

void ZYLTopologicalOperator::CleanDisconnectInfo(ZYLVertex* vertex) {
  try {
    auto* cxVertex = vertex ? dynamic_cast<ZYLCXVertex*>(vertex->GetImpl()) : nullptr;
    if (!cxVertex) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    for (int32_t i = 0; i < cxVertex->GetNbOccurences(); ++i)
      if (ZYLSubdOccurence* subd = cxVertex->GetOccurence(i)) subd->CleanTwin(ZYLSubdFalse);
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

void ZYLTopologicalOperator::CleanDisconnectInfo(ZYLShell* shell) {
  try {
    ZYLCXShell* cxShell = DisconnectRequire(DisconnectShellOf(shell), __LINE__);
    ZYLCXBody* creation = GetCreationBodyOfLastCentury("CleanDisconnectInfo/Shell");
    cxShell->Activate(creation, 1);
    GetParameters()->SetActiveBody(creation);
    if (ZYLSubdCompositeShell* composite = cxShell->GetComposite()) {
      composite->Destroy(ZYLSubdFalse);
      // Destroy may or may not have cleared the shell's pointer. It is cleared here only if it
      // still names this composite, so the shell does not point at the object deleted next.
      if (cxShell->GetComposite() == composite) cxShell->SetComposite(nullptr);
      delete composite;
    }
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
  } catch (ZYLErrorException& e) {
    DisconnectFailed(e);
    throw;
  }
}

void ZYLTopologicalOperator::CleanDisconnectInfo(ZYLWire* wire) {
  try {
    ZYLCXEdgeDomain* cxWire = DisconnectRequire(DisconnectWireOf(wire), __LINE__);
    // A wire whose done state is not 1 is refused before anything on it is cleaned.
    if (cxWire->GetDone() != 1) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    cxWire->CleanDisconnectInfo();
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

void ZYLTopologicalOperator::CleanScar(ZYLEdge* edge) {
  try {
    auto* cxEdge = edge ? dynamic_cast<ZYLCXEdge*>(edge->GetImpl()) : nullptr;
    if (!cxEdge) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    for (int32_t i = 0; i < cxEdge->GetNbOccurences(); ++i) {
      auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(cxEdge->GetOccurence(i));
      ZYLSubdTwinEdgeData* twin = curve ? curve->GetTwinData() : nullptr;
      if (!twin) continue;
      // An occurrence without twin data was skipped above, but twin data without its shared object
      // is broken structure and raises.
      DisconnectRequire(twin->GetShared(), __LINE__)->CleanScarTwin();
    }
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

// Cuts in three walks along the wire: first every edge class is homogenized, then the vertices of
// each use are sorted and its ends cut, and last each use is split. The walks stay apart so that
// every use is prepared before the first one is replaced.
void ZYLTopologicalOperator::DisconnectWire(ZYLWire* wire) {
  ZYLCXEdgeDomain* cxWire = DisconnectWireOf(wire);
  try {
    if (!cxWire) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXBody* creation = GetCreationBodyOfLastCentury("DisconnectWire");
    if (cxWire->IsFrozen()) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    if (!cxWire->GetFirstEdge()) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetActiveBody(creation);
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetJournal(GetJournal());
    // The wire sets its own parameters rather than calling DisconnectSetUp: here vertex
    // journalling counts, and no shell is made active.
    if (GetVertexReporting()) parameters->SetVertexJournalling(ZYLSubdTrue);
    if (GetEdgeReporting()) parameters->SetEdgeJournalling(ZYLSubdTrue);
    
    cxWire->SetTouched(1);
    cxWire->Done();
    ZYLSubdBoundingEdge* first = cxWire->GetFirstEdge();
    // The classes report their contents and homogenize their cuttings.
    ZYLSubdBoundingEdge* use = first;
    while (use) {
      ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
      ZYLCXCell* cls = DisconnectRequire(use->RetrieveClass(), __LINE__);
      auto* cxEdge = DisconnectRequire(dynamic_cast<ZYLCXEdge*>(cls), __LINE__);
      auto* itf = DisconnectRequire(dynamic_cast<ZYLEdge*>(cxEdge->GetCellInterface()), __LINE__);
      ReportContents(itf);
      cxEdge->ClassHomogenizeCuttings();
      // One test ends all kinds of wire: null at the end of an open one, the first use again on a
      // closed one, and the use itself when it is the only one. For a ring a, b, c the walk stops
      // at c, whose next is a.
      if (!next || next == first || next == use) break;
      use = next;
    }
    // The cutting vertices of each use are ordered, its ends cut.
    use = first;
    while (use) {
      ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
      use->SortVerticesContents();
      use->CutBoundary();
      if (!next || next == first || next == use) break;
      use = next;
    }
    // Each use is cut at its cutting vertices.
    use = cxWire->GetFirstEdge();
    while (use) {
      ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
      // Next and alone are read before the cut, because the use may be deleted below and can then
      // no longer be asked.
      const bool alone = next == use;
      ZYLSubdArrayOccurenceP pieces(DisconnectPieceSlots);
      if (use->DisconnectClass(ZYLSubdFalse, &pieces) == ZYLSubdStatusReplaced) {
        use->Isolate();
        delete use;
      }
      pieces.Flush();
      // The head is read again on every pass: the first use may have been replaced by its pieces,
      // so the pointer kept from the earlier walks could name a deleted use and the end of a
      // closed wire would be missed.
      ZYLSubdBoundingEdge* head = cxWire->GetFirstEdge();
      if (alone || !next || next == head) break;
      use = next;
    }
    if (GetSubdDebug()->GetCheck()) {
      parameters->SetTemporarySubdRemaining(1);
      cxWire->SubdCheck();
      parameters->SetTemporarySubdRemaining(0);
    }
    // Positions are computed once every use is cut, so they apply to the pieces and not to the
    // uses they replaced.
    cxWire->ComputePositions();
    cxWire->SetTouched(0);
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
  } catch (ZYLErrorException& e) {
    if (cxWire) cxWire->SetTouched(0);
    DisconnectFailed(e);
    throw;
  }
}

void ZYLTopologicalOperator::DisconnectEdge(ZYLEdge* edge) {
  try {
    auto* cxEdge = edge ? dynamic_cast<ZYLCXEdge*>(edge->GetImpl()) : nullptr;
    if (!cxEdge) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdOccurence* subd = DisconnectRequire(GetOccurence(cxEdge), __LINE__);
    ZYLCXBody* creation = GetCreationBodyOfLastCentury("DisconnectEdge");
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetActiveBody(creation);
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetReportOnAdjacent(ZYLSubdTrue);
    ZYLSubdArrayOccurenceP pieces(DisconnectPieceSlots);
    // The pieces are not handed to the caller. Only a replaced occurrence is deleted; with any
    // other status the edge keeps the one it had.
    if (subd->Disconnect(&pieces) == ZYLSubdStatusReplaced) {
      subd->Isolate();
      delete subd;
    }
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
  } catch (ZYLErrorException& e) {
    DisconnectFailed(e);
    throw;
  }
}

// Answers 1 when the wire can split the shell: it is closed, or both its ends have a support. It
// opens no session and changes no parameters, and its errors are raised without being printed
// here.
int ZYLTopologicalOperator::ShellDisconnectable(ZYLShell* shell, ZYLWire* wire, ZYLCell** startSupport,
                                                ZYLCell** endSupport) {
  ZYLCXShell* cxShell = DisconnectShellOf(shell);
  ZYLCXEdgeDomain* cxWire = DisconnectWireOf(wire);
  if (!cxShell || !cxWire) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
  if (startSupport) *startSupport = nullptr;
  if (endSupport) *endSupport = nullptr;
  ZYLCXVertex* start = cxWire->GetRingStartVertex(nullptr);
  ZYLCXVertex* end = cxWire->GetRingEndVertex(nullptr);
  // A closed wire needs no support at its ends, so both outputs stay null although the answer is
  // 1. Two null vertices also count as equal here; the next check catches a single null.
  if (start == end) return 1;
  if (!start || !end) DisconnectRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCell* first = DisconnectEndSupport(shell, cxShell, start);
  ZYLCell* second = DisconnectEndSupport(shell, cxShell, end);
  if (startSupport) *startSupport = first;
  if (endSupport) *endSupport = second;
  // Both ends must be held. A wire that starts on the shell's boundary and stops inside a face
  // answers 0, yet startSupport is filled, so the caller can see which end is loose.
  return first && second ? 1 : 0;
}
