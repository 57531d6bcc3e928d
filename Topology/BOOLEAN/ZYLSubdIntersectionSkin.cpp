// The intersection skins: links, positions against the 3D disconnector,
// federators, checks and dumps. Their part in the 3D graph, the
// composites and the result is in ZYLSubdIntersectionSkinResult.cpp.
#include "ZYLSubdIntersectionSkin.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionSkinSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionSkin";

// The propagation kind's "Incompatible" and "PropagatePositionVsWires".
constexpr uint32_t ZYLSubdIntersectionSkinIncompatible = 0x20006;
constexpr uint32_t ZYLSubdIntersectionSkinVsWires = 0x20008;
// "EmptyIS": a skin without faces where one is needed.
constexpr uint32_t ZYLSubdIntersectionSkinEmptyIS = 0x2000f;

[[noreturn]] void ZYLSubdIntersectionSkinRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionSkinSource, line);
}

// Raises the propagation error class instead of the internal one. The same number means different
// things in the two: 0x20006 is "Incompatible" here and a bad orientation through
// ZYLSubdIntersectionSkinRaise, so the two helpers are not interchangeable.
[[noreturn]] void ZYLSubdIntersectionSkinPropagateRaise(uint32_t id, int line) {
  ZYLTopRaise(new ZYLSubdPropagatePositionIntError(id), ZYLSubdIntersectionSkinSource, line);
}

int32_t ZYLSubdIntersectionSkinIdCounter = 0;

// ZYLSubdPosOnBoundary has no case and yields an empty string, like any other value outside the
// list.
const char* ZYLSubdIntersectionSkinPositionName(ZYLSubdPosition position) {
  switch (position) {
    case ZYLSubdPosIn:
      return "IN";
    case ZYLSubdPosOut:
      return "OUT";
    case ZYLSubdPosUnknown:
      return "UNKNOWN";
    case ZYLSubdPosBoundary:
      return "BOUNDARY";
    case ZYLSubdPosUnset:
      return "UNSET";
    default:
      return "";
  }
}

// The tag of a concrete cell (0 for none).
unsigned long ZYLSubdIntersectionSkinTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0UL; }

// The product of two orientations, 2 absorbing.
ZYLSubdBoolean ZYLSubdIntersectionSkinProduct(int first, int second) {
  // Without this test Unset (2) times -1 would give -2, which is no orientation at all.
  if (first == ZYLSubdUnset || second == ZYLSubdUnset) return ZYLSubdUnset;
  return static_cast<ZYLSubdBoolean>(first * second);
}

// The subdivision edges of a scar edge curve's concrete edge (no class:
// Abort at line).
std::vector<ZYLSubdOccurence*> ZYLSubdIntersectionSkinEdgesOf(ZYLSubdEdgeCurve* curve, int line) {
  // A null curve is treated like a curve without class, so both raise at the caller's line.
  ZYLCXCell* edge = curve ? curve->GetClass() : nullptr;
  if (!edge) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, line);
  std::vector<ZYLSubdOccurence*> edges;
  edge->GetCopySubdEdges(edges);
  return edges;
}

// The cell whose shells tell whether a scar edge meets a volume: an edge
// curve itself (isCurve), an intersection edge's face, another edge's
// container (an edge curve of its dimension); null for no edge or an edge
// without container.
ZYLSubdOccurence* ZYLSubdIntersectionSkinScarCell(ZYLSubdOccurence* occurrence, bool& isCurve) {
  // Set before any return, so the caller can read it even when null comes back.
  isCurve = false;
  auto* edge = dynamic_cast<ZYLSubdEdge*>(occurrence);
  if (!edge) return nullptr;
  // An edge curve stands for itself, so this is settled before a container is asked for.
  if (edge->IsEdgeCurve() == ZYLSubdTrue) {
    isCurve = true;
    return edge;
  }
  if (edge->IsIE() == ZYLSubdTrue) {
    ZYLSubdFace* face = static_cast<ZYLSubdIntersectionEdge*>(edge)->RetrieveContainerFace(nullptr);
    if (!face) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
    return face;
  }
  ZYLSubdOccurence* container = edge->GetContainer();
  if (!container) return nullptr;
  // A container must have the edge's dimension and be an edge curve, and raises otherwise; a
  // missing container just gives null.
  if (container->GetDimension() != edge->GetDimension()) ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (!dynamic_cast<ZYLSubdEdgeCurve*>(container)) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  return container;
}

// Whether one of the two shells of a cell has volume as federator.
bool ZYLSubdIntersectionSkinMeets(ZYLSubdOccurence* cell, ZYLSubdVolume* volume) {
  // One side is enough, and a side without shell counts as not meeting the volume.
  ZYLCXShell* first = nullptr;
  ZYLCXShell* second = nullptr;
  cell->RetrieveShells(first, second);
  return (first && first->GetFederator() == volume) || (second && second->GetFederator() == volume);
}

}  // namespace

// The counter is read before it advances, so the first skin created after ResetIds gets id 0.
ZYLSubdIntersectionSkin::ZYLSubdIntersectionSkin() : _id(ZYLSubdIntersectionSkinIdCounter++) {}

ZYLSubdIntersectionSkin::~ZYLSubdIntersectionSkin() {
  // A skin deleted without isolation (a composite's clean-up drops the
  // skins it leaves without sharing) leaves its container's contents: the
  // volume would read it when it goes.
  if (_container && _container->GetLowerDimContentsCount() > 0) {
    // An exception that leaves a destructor ends the program, so a refusal by the container has to
    // stop here.
    try {
      _container->UnlinkLowerDimContent(this);
    } catch (...) {
      // Never raises: a container that refuses keeps its list.
    }
  }
  // The skin owns its additional edges and deletes them; the container and the bar are merely
  // referenced.
  delete _additionalEdges;
  _additionalEdges = nullptr;
  _container = nullptr;
  _bar = nullptr;
}

// Skins that are still alive keep their ids, so new ones may repeat them in the dumps.
void ZYLSubdIntersectionSkin::ResetIds() { ZYLSubdIntersectionSkinIdCounter = 0; }

// Cuts the links to the container and the faces. The scar must have been emptied before, and each
// listed face must point back to this skin; otherwise it raises with nothing changed. The sharings
// and the bar are not handled here.
void ZYLSubdIntersectionSkin::Isolate() {
  // Every check before anything is released.
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i)
    if (!_sharedFaces[i] || _sharedFaces[i]->GetShared() != this) ZYLSubdIntersectionSkinRaise(ZYLSubdErrLinkBroken, __LINE__);
  if (_scar.GetCount() != 0) ZYLSubdIntersectionSkinRaise(ZYLSubdErrLinkBroken, __LINE__);
  if (_container) _container->UnlinkLowerDimContent(this);
  _container = nullptr;
  // The back links are cleared while the list still gives access to the faces, and the list is
  // emptied last.
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
    _sharedFaces[i]->SetShared(nullptr);
    _sharedFaces[i]->SetOriVsShared(ZYLSubdUnset);
  }
  _sharedFaces.RemoveAllFrom(0);
}

// Just a check: 1 and -1 are accepted, and nothing is stored.
void ZYLSubdIntersectionSkin::SetContainerDimension(int32_t dimension) {
  if (dimension != 1 && dimension != -1) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
}

// Finds the federators on the left and right of the skin. The first shared face speaks for the
// whole skin, so its faces have to agree in their orientation against it. An output that no shell
// leads to is not written, so the caller has to initialise both.
void ZYLSubdIntersectionSkin::RetrieveFederators(ZYLCXBody*, ZYLSubdUpperDimContainer*& left,
                                                 ZYLSubdUpperDimContainer*& right) {
  if (_sharedFaces.GetCount() == 0) ZYLSubdIntersectionSkinRaise(ZYLSubdIntersectionSkinEmptyIS, __LINE__);
  ZYLSubdBoundingFace* face = _sharedFaces[0];
  const ZYLSubdBoolean orientation = face->GetOriVsShared();
  ZYLCXShell* leftShell = face->GetLeftShell();
  ZYLCXShell* rightShell = face->GetRightShell();
  ZYLSubdUpperDimContainer* first = leftShell ? leftShell->GetFederator() : nullptr;
  ZYLSubdUpperDimContainer* second = rightShell ? rightShell->GetFederator() : nullptr;
  // The left shell counts with its orientation against its federator, the right shell with the
  // opposite, both multiplied by the face's orientation against the skin. With both shells and the
  // face at 1, the left shell gives 1 (left) and the right shell -1 (right); with the face at -1
  // the two change places.
  const ZYLSubdBoolean firstSign =
      leftShell ? ZYLSubdIntersectionSkinProduct(leftShell->GetOriVsFederator(), orientation) : ZYLSubdUnset;
  ZYLSubdBoolean secondSign = ZYLSubdUnset;
  if (rightShell) {
    const ZYLSubdBoolean against = rightShell->GetOriVsFederator();
    secondSign = ZYLSubdIntersectionSkinProduct(against == ZYLSubdUnset ? ZYLSubdUnset : -against, orientation);
  }
  // Every check before an output is written.
  if (first && second && (first == second || ZYLSubdIntersectionSkinProduct(firstSign, secondSign) != ZYLSubdFalse))
    ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  // A missing shell enters as true, so the test bears on the shells that exist.
  for (ZYLSubdBoolean sign : {leftShell ? firstSign : ZYLSubdTrue, rightShell ? secondSign : ZYLSubdTrue})
    if (sign != ZYLSubdTrue && sign != ZYLSubdFalse) ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (leftShell) (firstSign == ZYLSubdTrue ? left : right) = first;
  if (rightShell) (secondSign == ZYLSubdTrue ? left : right) = second;
}

// Exchanges true and false; a selection with another value, such as Unset, stays as it is.
void ZYLSubdIntersectionSkin::ToggleSelection() {
  if (_selection == ZYLSubdTrue || _selection == ZYLSubdFalse) _selection = static_cast<ZYLSubdBoolean>(-_selection);
}

// A position already known as In, Boundary or Out is used again without calculation. A fresh one
// is stored for later calls, unless it is Unknown, which raises before the store. In makes the
// skin a content of the volume, and this is done for a reused position too.
ZYLSubdPosition ZYLSubdIntersectionSkin::IsPositionnedByVolume(ZYLSubdOccurence* occurrence) {
  auto* volume = dynamic_cast<ZYLSubdVolume*>(occurrence);
  if (!volume) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdPosition position = _propagatedPosition;
  if (position != ZYLSubdPosIn && position != ZYLSubdPosBoundary && position != ZYLSubdPosOut) {
    position = volume->CalculatePosition(this);
    if (position == ZYLSubdPosUnknown) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
    _propagatedPosition = position;
  }
  if (position == ZYLSubdPosIn) volume->LinkLowerDimContent(this);
  return position;
}

// Looks for the answer in three places, in this order: the positions recorded on the faces, the
// propagated position, and a calculation against the volumes. remembered holds the volume found to
// contain the skin; the link to it is made at the end, once the answer is known to be In.
ZYLSubdPosition ZYLSubdIntersectionSkin::IsPositionnedByMultiVolume(ZYLSubdOccurence* occurrence) {
  auto* multiVolume = dynamic_cast<ZYLSubdMultiVolume*>(occurrence);
  if (!multiVolume) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayOccurenceP& volumes = multiVolume->GetVolumes();
  ZYLSubdParameters* parameters = GetParameters();
  ZYLSubdPosition result = ZYLSubdPosUnset;
  ZYLSubdVolume* remembered = nullptr;
  bool settled = false;

  // The positions recorded on the faces by an earlier operation.
  const int key = parameters->GetAttributeKeyForFaceVsVolPosition();
  // An optimized union on either operand, or a key of 0, skips the recorded positions.
  if (parameters->GetOptimizedUnion(1) != ZYLSubdTrue && parameters->GetOptimizedUnion(2) != ZYLSubdTrue && key) {
    // settled ends the four nested loops together, at the first pair of faces that has an answer.
    for (int32_t f = 0; f < _sharedFaces.GetCount() && !settled; ++f) {
      ZYLCXCell* cell = _sharedFaces[f]->GetClass();
      int size = 0;
      auto* mine = cell ? static_cast<ZYLSubdPosFaceVsVolAtt*>(cell->GetAttribute(key, size)) : nullptr;
      if (!mine) continue;
      for (int32_t v = 0; v < volumes.GetCount() && !settled; ++v) {
        auto* volume = dynamic_cast<ZYLSubdVolume*>(volumes[v]);
        if (!volume) continue;
        const ZYLCXLocatedDomains& domains = volume->GetDomains();
        for (int32_t s = 0; s < domains.Size() && !settled; ++s) {
          auto* shell = domains[s] ? dynamic_cast<ZYLCXShell*>(domains[s]) : nullptr;
          if (!shell) continue;
          const ZYLSubdArrayBoundingFaceP& faces = shell->GetFaces();
          for (int32_t g = 0; g < faces.GetCount() && !settled; ++g) {
            ZYLCXCell* other = faces[g] ? faces[g]->GetClass() : nullptr;
            auto* its = other ? static_cast<ZYLSubdPosFaceVsVolAtt*>(other->GetAttribute(key, size)) : nullptr;
            if (!its) continue;
            const ZYLSubdPosition answer = mine->GetPositionVs(*its);
            // Unknown from one pair is not an answer, so the search goes on with the next face.
            if (answer == ZYLSubdPosUnknown) continue;
            settled = true;
            result = answer;
            // Any other answer settles the skin, but just In names a volume. This path does not
            // write _propagatedPosition.
            if (answer == ZYLSubdPosIn) remembered = volume;
          }
        }
      }
    }
  }

  if (!settled) {
    switch (_propagatedPosition) {
      case ZYLSubdPosIn:
      case ZYLSubdPosBoundary:
      case ZYLSubdPosOnBoundary:
      case ZYLSubdPosOut:
        result = _propagatedPosition;
        if (result == ZYLSubdPosIn) {
          // The propagated position tells that the skin is inside, but not inside which volume.
          // Those met by the scar are tried to find it.
          const std::vector<ZYLSubdOccurence*> met = Retrieve3DDisconnectorVolumes();
          for (int32_t v = 0; v < volumes.GetCount() && !met.empty(); ++v) {
            if (std::find(met.begin(), met.end(), volumes[v]) == met.end()) continue;
            auto* volume = dynamic_cast<ZYLSubdVolume*>(volumes[v]);
            // With 1 the scar as a whole must meet the volume, and not merely one of its edges.
            // Two volumes that both qualify raise; if none does, the answer stays In and no link
            // is made.
            const ZYLSubdBoolean meets = Has3DDisconnector(volume, 1);
            if (meets == ZYLSubdTrue) {
              if (remembered) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
              remembered = volume;
            } else if (meets != ZYLSubdFalse) {
              ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidBoolean, __LINE__);
            }
          }
        }
        break;
      case ZYLSubdPosUnknown:
      case ZYLSubdPosUnset: {
        result = _propagatedPosition;
        // Only the volumes the scar meets are asked; each other one leaves
        // the answer unknown unless a met volume decides it.
        bool met = false;
        // Stays true when a met volume ends the search with In or Boundary, and goes back to false
        // after an Out. For three volumes of which the scar meets two, both answering Out, decided
        // is false and metCount 2 is below 3, so the result is Unknown.
        bool decided = false;
        int32_t metCount = 0;
        const std::vector<ZYLSubdOccurence*> metVolumes = Retrieve3DDisconnectorVolumes();
        for (int32_t v = 0; v < volumes.GetCount() && !metVolumes.empty(); ++v) {
          if (std::find(metVolumes.begin(), metVolumes.end(), volumes[v]) == metVolumes.end()) continue;
          auto* volume = dynamic_cast<ZYLSubdVolume*>(volumes[v]);
          if (!volume) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
          met = true;
          ++metCount;
          decided = true;
          const ZYLSubdPosition position = volume->CalculatePosition(this);
          // A skin found inside is answered IN as well as stored: a volume
          // is only remembered for a skin inside it (checked below).
          if (position == ZYLSubdPosIn) {
            remembered = volume;
            result = _propagatedPosition = ZYLSubdPosIn;
            break;
          }
          // An Out rules out this volume alone: it is stored in _propagatedPosition, and the next
          // met volume is asked.
          if (position == ZYLSubdPosOut) {
            _propagatedPosition = ZYLSubdPosOut;
            decided = false;
            continue;
          }
          // Boundary against one volume is recorded as OnBoundary for the multi-volume, and ends
          // the search.
          if (position == ZYLSubdPosBoundary) {
            result = _propagatedPosition = ZYLSubdPosOnBoundary;
            break;
          }
          ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidPosition, __LINE__);
        }
        if (!decided && metCount < volumes.GetCount()) result = ZYLSubdPosUnknown;
        // When the scar meets none of the volumes, they are asked in turn until one answers In.
        // _propagatedPosition takes the latest answer, while result changes just for In.
        if (!met) {
          for (int32_t v = 0; v < volumes.GetCount(); ++v) {
            auto* volume = dynamic_cast<ZYLSubdVolume*>(volumes[v]);
            const ZYLSubdPosition position = volume->CalculatePosition(this);
            if (position != ZYLSubdPosIn && position != ZYLSubdPosBoundary && position != ZYLSubdPosOut)
              ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidPosition, __LINE__);
            _propagatedPosition = position;
            if (position == ZYLSubdPosIn) {
              remembered = volume;
              result = ZYLSubdPosIn;
              break;
            }
          }
        }
        break;
      }
      default:
        ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidPosition, __LINE__);
    }
  }

  if (remembered) {
    // The skin lies inside that volume: it becomes one of its contents.
    if (result != ZYLSubdPosIn) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
    // A skin already held by that volume is not linked a second time; one held by another
    // container raises.
    if (!_container)
      remembered->LinkLowerDimContent(this);
    else if (_container != remembered)
      ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  }
  return result;
}

// --- links
void ZYLSubdIntersectionSkin::LinkSharedFace(ZYLSubdBoundingFace* face, ZYLSubdBoolean orientation) {
  if (!face) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  // The list and the back link go together: Isolate raises on a listed face that does not point to
  // this skin.
  _sharedFaces.Add(face);
  face->SetShared(this);
  face->SetOriVsShared(orientation);
}

// Sets the link in both directions; UnlinkSharing undoes both.
void ZYLSubdIntersectionSkin::LinkSharing(ZYLSubdComponentShell* component) {
  if (!component) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  _sharings.Add(component);
  component->SetSharedTopology(this);
}

// Takes the component out of the sharings and updates the faces that bound its composite's shell.
// A component that is not in the list raises before a face is touched. heldFaces, when given,
// tells which faces bound the shell and replaces the search through the shell uses of each face.
void ZYLSubdIntersectionSkin::UnlinkSharing(ZYLSubdComponentShell* component, const ZYLAddressSet* heldFaces) {
  if (!component || _sharings.Remove(component) < 0) ZYLSubdIntersectionSkinRaise(ZYLSubdErrLinkBroken, __LINE__);
  ZYLSubdCompositeShell* composite = component->GetComposite();
  // Without a composite, or when it has no shell, there is no side to update on the faces and just
  // the link is cut.
  if (ZYLCXShell* shell = composite ? composite->GetShell() : nullptr) {
    for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
      ZYLSubdBoundingFace* face = _sharedFaces[i];
      bool bounds = false;
      if (heldFaces) {
        bounds = heldFaces->Contains(face);
      } else {
        const ZYLCXUpwardFace& uses = face->GetShellUses();
        short orientation = 0;
        // Stops at the first use that is this shell; the orientation handed back is not read.
        for (int32_t k = 0; k < uses.Size() && !bounds; ++k) bounds = uses.Access(k, orientation) == shell;
      }
      if (bounds) face->UpdateLeftRightShell(shell, 0);
    }
  }
  component->SetSharedTopology(nullptr);
}

// Sets the link in both directions. A bar linked earlier is not told, so it has to be taken off
// with Unlink3DBar first.
void ZYLSubdIntersectionSkin::Link3DBar(ZYLSubd3DBar* bar, ZYLSubdBoolean orientation) {
  if (!bar) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  _bar = bar;
  _oriVsBar = orientation;
  bar->SetIntersectionSkin(this);
}

// Accepts the linked bar or its twin. If the twin is passed, the linked bar loses its pointer to
// the skin first and the twin loses its own below. If no bar is linked, just the argument is
// cleared.
void ZYLSubdIntersectionSkin::Unlink3DBar(ZYLSubd3DBar* bar) {
  if (!bar) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  if (_bar) {
    if (bar != _bar && bar != _bar->GetTwin3DBar()) ZYLSubdIntersectionSkinRaise(ZYLSubdErrLinkBroken, __LINE__);
    _bar->SetIntersectionSkin(nullptr);
    _bar = nullptr;
    _oriVsBar = ZYLSubdUnset;
  }
  bar->SetIntersectionSkin(nullptr);
}

// --- geometry
void ZYLSubdIntersectionSkin::EvaluateGeometricalMiddle(ZYLMathPoint& point) {
  // The point is taken from the first face alone, so a skin without faces has none to give and
  // raises.
  if (_sharedFaces.GetCount() == 0) ZYLSubdIntersectionSkinRaise(ZYLSubdIntersectionSkinEmptyIS, __LINE__);
  _sharedFaces[0]->EvaluateXYZPointOutOfScar(point, ZYLSubdTrue);
}

// Adds up the faces in 64 bits; a skin without faces gives 0.
int64_t ZYLSubdIntersectionSkin::EvaluateComplexity() {
  int64_t complexity = 0;
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) complexity += _sharedFaces[i]->EvaluateComplexity();
  return complexity;
}

// --- positions
void ZYLSubdIntersectionSkin::ExpandByPropagationVs3DDisconnector(ZYLCXShell* shell) {
  if (!shell) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  // The skin spreads from face to face, the count being read again at each step. An incoherence is
  // noted and dealt with after the walk, so the remaining faces are still visited and the scar can
  // be counted as a whole.
  bool incoherent = false;
  // Faces linked during the walk are walked too.
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i)
    if (_sharedFaces[i]->AddAdjacentFacesVs3DDisconnector(this, shell) == ZYLSubdTrue) incoherent = true;
  // A position still Unset after the walk becomes Unknown, while one that was already set is kept.
  if (_propagatedPosition == ZYLSubdPosUnset) _propagatedPosition = ZYLSubdPosUnknown;
  if (!incoherent) return;

  // Which faces to look at: the smaller of the two groups of the scar.
  std::vector<ZYLSubdEdgeCurve*> in;
  std::vector<ZYLSubdEdgeCurve*> out;
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    const ZYLSubdPosition position = _scar[i]->GetPositionVs3DDisconnector();
    if (position == ZYLSubdPosIn) in.push_back(_scar[i]);
    if (position == ZYLSubdPosOut) out.push_back(_scar[i]);
  }
  ZYLKRNOutput& output = ZYLKRNOutput::GetStandardOutput();
  const std::string banner(50, '<');
  output << banner.c_str() << "\n";
  output << "Bad geometric intersection signature.\n";
  output << "The IS scar has " << static_cast<int>(_scar.GetCount()) << " edges, " << static_cast<int>(in.size())
         << " IN and " << static_cast<int>(out.size()) << " OUT.\n";
  std::vector<ZYLSubdEdgeCurve*> listed;
  // Equal groups point to neither, so the whole scar is listed, including edges that are neither
  // IN nor OUT.
  if (in.size() == out.size()) {
    output << "Same number of IN and OUT, can't really help!\n";
    output << "Try the following faces:\n";
    for (int32_t i = 0; i < _scar.GetCount(); ++i) listed.push_back(_scar[i]);
  } else {
    // The minority is taken as the likelier error: with 4 IN edges and 1 OUT edge, just the OUT
    // one is listed.
    listed = in.size() < out.size() ? in : out;
  }
  for (ZYLSubdEdgeCurve* curve : listed) {
    ZYLCXFace* origin = curve->RetrieveOriginatingFace();
    if (!origin) continue;
    output << "\tFace " << ZYLSubdIntersectionSkinTag(origin);
    ZYLCXFace* vs[2] = {nullptr, nullptr};
    // For an edge with an intersection edge, the opposite faces come from the container faces of
    // that edge. Otherwise they come from the right and left neighbours, as far as these belong to
    // a loop.
    if (ZYLSubdIntersectionEdge* inter = curve->GetInter()) {
      ZYLSubdFace* other = nullptr;
      ZYLSubdFace* container = inter->RetrieveContainerFace(&other);
      auto* first = dynamic_cast<ZYLSubdFaceSurface*>(container);
      auto* second = dynamic_cast<ZYLSubdFaceSurface*>(other);
      vs[0] = first ? first->RetrieveOriginatingFace() : nullptr;
      vs[1] = second ? second->RetrieveOriginatingFace() : nullptr;
    } else {
      ZYLSubdEdgeCurve* right = curve->GetRight();
      ZYLSubdEdgeCurve* left = curve->GetLeft();
      vs[0] = right && right->ReturnLoop() ? right->RetrieveOriginatingFace() : nullptr;
      vs[1] = left && left->ReturnLoop() ? left->RetrieveOriginatingFace() : nullptr;
    }
    if (vs[0]) output << " vs face " << ZYLSubdIntersectionSkinTag(vs[0]);
    if (vs[1]) output << (vs[0] ? " or face " : " vs face ") << ZYLSubdIntersectionSkinTag(vs[1]);
    output << "\n";
  }
  output << std::string(50, '>').c_str() << "\n";
  // The report is printed in either case; with the scar debug on, the operation then goes on in
  // spite of the incoherence.
  if (GetSubdDebug()->GetScarPos() != ZYLSubdTrue)
    ZYLSubdIntersectionSkinPropagateRaise(ZYLSubdIntersectionSkinIncompatible, __LINE__);
}

// Combines the positions of the scar edges into one. In or Out replaces Unset and Unknown and is
// not weakened by a later Unknown: Unknown, In, Unknown gives In. An empty scar gives Unset, and a
// Boundary edge raises.
ZYLSubdPosition ZYLSubdIntersectionSkin::RetrieveScarPosition() {
  ZYLSubdPosition result = ZYLSubdPosUnset;
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    const ZYLSubdPosition position = _scar[i]->RetrievePositionVs3DDisconnector();
    switch (position) {
      case ZYLSubdPosIn:
      case ZYLSubdPosOut:
        // In and Out on the same scar contradict each other. Under the scar debug the first one
        // met is kept.
        if ((result == ZYLSubdPosIn || result == ZYLSubdPosOut) && result != position) {
          if (GetSubdDebug()->GetScarPos() != ZYLSubdTrue)
            ZYLSubdIntersectionSkinPropagateRaise(ZYLSubdIntersectionSkinIncompatible, __LINE__);
        } else if (result == ZYLSubdPosUnknown || result == ZYLSubdPosBoundary || result == ZYLSubdPosUnset) {
          result = position;
        }
        break;
      case ZYLSubdPosUnknown:
      case ZYLSubdPosUnset:
        // Unknown replaces Unset, but Unset does not replace Unknown.
        if (result == ZYLSubdPosUnset) result = position;
        break;
      case ZYLSubdPosBoundary:
        ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
      default:
        break;
    }
  }
  return result;
}

// Places the skin against the wires of body. Scar edges without an edge in those wires are passed
// over, and if none has one the answer is Unknown. The body is activated first, since the wires
// are selected by their active body.
ZYLSubdPosition ZYLSubdIntersectionSkin::RetrievePositionVsWire(ZYLCXBody* body) {
  if (!body) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  body->Activate();
  ZYLSubdPosition result = ZYLSubdPosUnknown;
  ZYLCXEdgeDomain* wire = nullptr;
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    ZYLSubdEdgeCurve* curve = _scar[i];
    auto* cell = curve->GetClass() ? curve->GetClass()->CastToEdge() : nullptr;
    if (!cell) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdBoundingEdge* found = nullptr;
    std::vector<ZYLSubdOccurence*> edges;
    cell->GetCopySubdEdges(edges);
    for (ZYLSubdOccurence* occurrence : edges) {
      auto* edge = dynamic_cast<ZYLSubdBoundingEdge*>(occurrence);
      ZYLCXEdgeDomain* itsWire = edge ? edge->ReturnWire() : nullptr;
      if (!itsWire || itsWire->GetActiveBody() != body) continue;
      // A scar edge may have one bounding edge in the body's wires; a second would leave its side
      // open to doubt and raises.
      if (found) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
      found = edge;
    }
    if (!found) continue;
    // Three orientations give the side: left at 1, class at -1 and domain at 1 make -1, hence Out.
    const ZYLSubdBoolean sign = ZYLSubdIntersectionSkinProduct(
        ZYLSubdIntersectionSkinProduct(curve->IsLeft(), found->GetOriVsClass()), found->GetOriVsEdgeDomain());
    ZYLCXEdgeDomain* itsWire = found->ReturnWire();
    if (sign != ZYLSubdTrue && sign != ZYLSubdFalse) ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    const ZYLSubdPosition wanted = sign == ZYLSubdTrue ? ZYLSubdPosIn : ZYLSubdPosOut;
    // The test counts on In and Out being opposite numbers. A contradiction with the previous edge
    // found is an internal error if both lie on the same wire, and a propagation error if they lie
    // on two different ones.
    if (result == -wanted) {
      if (itsWire == wire) ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidPosition, __LINE__);
      ZYLSubdIntersectionSkinPropagateRaise(ZYLSubdIntersectionSkinVsWires, __LINE__);
    }
    result = wanted;
    wire = itsWire;
  }
  return result;
}

// Answers from marks on the faces instead of a calculation, and raises outside an optimized union.
// One shared face that carries the attribute, by itself or through its confused face, puts the
// skin on the boundary; without such a mark it is outside. In is not an answer here.
ZYLSubdPosition ZYLSubdIntersectionSkin::GetPositionInOptimizedUnionCase() {
  ZYLSubdParameters* parameters = GetParameters();
  if (parameters->GetOptimizedUnion(1) != ZYLSubdTrue && parameters->GetOptimizedUnion(2) != ZYLSubdTrue)
    ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  const int key = parameters->GetAttributeKeyForFacesToIntersect();
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _sharedFaces[i];
    for (ZYLSubdFace* candidate : {static_cast<ZYLSubdFace*>(face), face->GetConfusedFace()}) {
      ZYLCXCell* cell = candidate ? candidate->GetClass() : nullptr;
      int size = 0;
      if (cell && cell->GetAttribute(key, size)) return ZYLSubdPosBoundary;
    }
  }
  return ZYLSubdPosOut;
}

// With all at 0, one scar edge that meets the volume is enough. Otherwise each scar edge must meet
// it or be excused, and at least one must really meet it. Two edges that meet it and one wall
// limit give True; wall limits alone give False, and so does an empty scar.
ZYLSubdBoolean ZYLSubdIntersectionSkin::Has3DDisconnector(ZYLSubdVolume* volume, int all) {
  if (!volume) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
  bool someMet = false;
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    ZYLSubdEdgeCurve* curve = _scar[i];
    bool met = false;
    bool wallLimit = false;
    for (ZYLSubdOccurence* occurrence : ZYLSubdIntersectionSkinEdgesOf(curve, __LINE__)) {
      bool isCurve = false;
      ZYLSubdOccurence* cell = ZYLSubdIntersectionSkinScarCell(occurrence, isCurve);
      if (!cell) continue;
      if (ZYLSubdIntersectionSkinMeets(cell, volume))
        met = true;
      else if (isCurve && static_cast<ZYLSubdEdgeCurve*>(cell)->IsWallLimit() == ZYLSubdTrue)
        wallLimit = true;
    }
    if (met && !all) return ZYLSubdTrue;
    someMet = someMet || met;
    // An edge that does not meet the volume is excused as a wall limit, or when its twin belongs
    // to this same skin, so that the skin continues on the other side of the edge.
    if (all && !met && !wallLimit) {
      ZYLSubdEdgeCurve* twin = curve->GetTwinData() ? curve->GetTwin() : nullptr;
      if (!twin || !twin->GetTwinData() || twin->GetShared() != this) return ZYLSubdFalse;
    }
  }
  return all && someMet ? ZYLSubdTrue : ZYLSubdFalse;
}

// Gathers the federators of the shells around the scar, without repeats and in the order the scar
// reaches them. An empty list is what IsPositionnedByMultiVolume takes as no volume met; it
// compares the entries by address.
std::vector<ZYLSubdOccurence*> ZYLSubdIntersectionSkin::Retrieve3DDisconnectorVolumes() {
  std::vector<ZYLSubdOccurence*> volumes;
  for (int32_t i = 0; i < _scar.GetCount(); ++i)
    for (ZYLSubdOccurence* occurrence : ZYLSubdIntersectionSkinEdgesOf(_scar[i], __LINE__)) {
      bool isCurve = false;
      ZYLSubdOccurence* cell = ZYLSubdIntersectionSkinScarCell(occurrence, isCurve);
      if (!cell) continue;
      ZYLCXShell* shells[2] = {nullptr, nullptr};
      cell->RetrieveShells(shells[0], shells[1]);
      for (ZYLCXShell* shell : shells) {
        ZYLSubdOccurence* federator = shell ? shell->GetFederator() : nullptr;
        if (federator && std::find(volumes.begin(), volumes.end(), federator) == volumes.end())
          volumes.push_back(federator);
      }
    }
  return volumes;
}

// --- checks and dumps
void ZYLSubdIntersectionSkin::CheckScar() {
  ZYLKRNOutput& output = ZYLKRNOutput::GetStandardOutput();
  output << "   ZYLSubdIntersectionSkin::CheckScar : ";
  Dump();
  output << " Position = " << static_cast<int>(_propagatedPosition) << "\n";
  output << "         Edges de la cicatrice : " << "\n";
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    // The position is printed before it is tested, so the edge that raises is the last one in the
    // output.
    const ZYLSubdPosition position = _scar[i]->RetrievePositionVs3DDisconnector();
    output << "            E[" << static_cast<int>(i + 1) << "] = " << static_cast<int>(position) << "("
           << ZYLSubdIntersectionSkinTag(_scar[i]->GetClass()) << ")" << "\n";
    if (position != ZYLSubdPosIn && position != ZYLSubdPosOut && position != ZYLSubdPosUnknown)
      ZYLSubdIntersectionSkinRaise(ZYLSubdErrInvalidPosition, __LINE__);
  }
  output << "   Fin CheckScar." << "\n";
  // The check itself is complete here; what follows is display for the scar debug.
  if (GetSubdDebug()->GetScarPos() != ZYLSubdTrue) return;
  for (int32_t i = 0; i < _scar.GetCount(); ++i) _scar[i]->VisuScarEdge(_propagatedPosition);
  const char* suffix = nullptr;
  switch (_propagatedPosition) {
    case ZYLSubdPosIn:
      suffix = " IN";
      break;
    case ZYLSubdPosUnknown:
      suffix = " UNKNOWN";
      break;
    case ZYLSubdPosBoundary:
      suffix = " BOUNDARY";
      break;
    case ZYLSubdPosUnset:
      suffix = " UNSET !!";
      break;
    case ZYLSubdPosOut:
      suffix = " OUT";
      break;
    default:
      break;
  }
  // A position without a case above, such as ZYLSubdPosOnBoundary, prints no label.
  if (suffix) ZYLKRNOutput::GetDebugOutput() << (std::to_string(_id) + suffix).c_str() << "\n";
}

// The position comes out as its number here; DumpPropag prints its name.
void ZYLSubdIntersectionSkin::Dump() {
  ZYLKRNOutput& output = ZYLKRNOutput::GetStandardOutput();
  output << "        ZYLSubdIntersectionSkin : {" << static_cast<int>(_id) << "}" << "\n";
  output << "           NbFaces     = " << static_cast<int>(_sharedFaces.GetCount()) << "\n";
  output << "           NbScarEdges = " << static_cast<int>(_scar.GetCount()) << "\n";
  output << "           NbSharings  = " << static_cast<int>(_sharings.GetCount()) << "\n";
  output << "           Position    = " << static_cast<int>(_propagatedPosition) << "\n";
}

void ZYLSubdIntersectionSkin::DumpScarEdges() {
  ZYLKRNOutput& output = ZYLKRNOutput::GetStandardOutput();
  output << "        ZYLSubdIntersectionSkin : {" << static_cast<int>(_id) << "}" << "\n";
  output << "           NbFaces     = " << static_cast<int>(_sharedFaces.GetCount()) << "\n";
  output << "           NbScarEdges = " << static_cast<int>(_scar.GetCount()) << "\n";
  // The edge dumps need the topological journal. Without one the counts above are still printed,
  // and a message takes the place of the edges.
  if (!GetParameters()->GetJournal()) {
    output << "ZYLSubdIntersectionSkin::DumpScarEdges()  NON EXECUTE CAR PAS DE JOURNAL TOPOLOGIQUE " << "\n";
    return;
  }
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    // Counts from 0, whereas CheckScar numbers the same edges from 1.
    output << "   Edge[" << static_cast<int>(i) << "] : " << "\n";
    _scar[i]->DumpScarEdges();
  }
}

// Gives one line for the skin: id, address in decimal, position name and the tags of its faces. A
// face without class shows as 0. The line is built in full and written at once.
void ZYLSubdIntersectionSkin::DumpPropag() {
  std::string line = "IS [" + std::to_string(_id) + "] (" +
                     std::to_string(reinterpret_cast<uintptr_t>(static_cast<const void*>(this))) + "), Pos = " +
                     ZYLSubdIntersectionSkinPositionName(_propagatedPosition) + " => ";
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i)
    line += std::to_string(ZYLSubdIntersectionSkinTag(_sharedFaces[i]->GetClass())) + " ";
  ZYLKRNOutput::GetStandardOutput() << line.c_str() << "\n";
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdIntersectionSkin, 50)
