// What every topology object tells of itself for the container's checks,
// statistics and debug dumps: the objects it points to with a name and a
// kind (0) for each (GetLinksKRN), its memory size (GetSize) and a readable
// description (Dump). The test-output switch (ZYLKRNDebug::OdtStreamOn)
// leaves out of the dumps what depends on the run (active bodies, boxes,
// bounded cells, loops and wires of the uses).
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLEdgeCurve.h"
#include "ZYLSubdDump.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr char EndOfLine = '\n';
constexpr int BoxPrecision = 15;

// The three lists of a GetLinksKRN answer; each link gets kind 0.
class LinkLists {
 public:
  // kinds and names may be null when the caller wants only the objects. Each append below tests
  // for that.
  LinkLists(ZYLListPtrZYLIKRNObject& links, ZYLRawCollint* kinds, ZYLListValZYLString* names)
      : _links(links), _kinds(kinds), _names(names) {}
  // Callers reuse their lists from one object to the next, as GetAllLinks does with direct, so
  // each answer must start from empty lists.
  void Empty() {
    _links.RemoveAll();
    if (_kinds) _kinds->RemoveAll();
    if (_names) _names->RemoveAll();
  }
  void Link(ZYLKRNObject* object) { _links.Append(object); }
  void Kind() {
    if (_kinds) _kinds->Append(0);
  }
  // A negative number means no suffix. Name("Domain #", 3) appends "Domain #3", and Name("Point")
  // appends "Point".
  void Name(const char* text, int number = -1) {
    if (!_names) return;
    std::string name(text);
    if (number >= 0) name += std::to_string(number);
    _names->Append(ZYLString(name));
  }
  // A link, its kind and its name.
  void Add(ZYLKRNObject* object, const char* text, int number = -1) {
    // Appending all three at once keeps the lists parallel. Code that calls Link and Name alone
    // must add one Kind per link afterwards.
    Link(object);
    Kind();
    Name(text, number);
  }

 private:
  ZYLListPtrZYLIKRNObject& _links;
  ZYLRawCollint* _kinds;
  ZYLListValZYLString* _names;
};

// The modeler object of a topology or geometric object, or of an
// interface held for one.
template <class T>
ZYLKRNObject* KRN(T* object) {
  // The choice is made at compile time: a type that converts to ZYLKRNObject is cast directly, any
  // other is taken as an interface and resolved through FromInterface.
  if constexpr (std::is_convertible_v<T*, ZYLKRNObject*>)
    return static_cast<ZYLKRNObject*>(object);
  else
    return ZYLKRNObject::FromInterface(object);
}

template <class T>
uint32_t TagOf(T* object) {
  // A missing object prints as tag 0, so the dumps can pass null pointers here without testing
  // them first.
  const ZYLKRNObject* modeler = object ? KRN(object) : nullptr;
  return modeler ? modeler->GetPersistentTag() : 0u;
}

// The class name of the object behind a domain's interface.
const char* ClassNameOf(const ZYLCXDomain* domain) { return domain ? domain->IsA() : "NULL"; }

// The located domains that are domains (not cells, not bodies).
template <class F>
void ForEachLocatedDomain(const ZYLCXLocatedDomains* domains, F&& f) {
  if (!domains) return;
  // Only filled slots are numbered, from 1: slots D, null, D give numbers 1 and 2. The number is
  // thus not always the slot's rank.
  int number = 0;
  for (int32_t i = 0; i < domains->Size(); ++i)
    if (ZYLCXDomain* domain = (*domains)[i]) f(domain, ++number);
}

}  // namespace

// --- everything below an object

void ZYLCXTopology::GetAllLinks(ZYLListPtrZYLIKRNObject& links) {
  // Goes through the objects level by level, nearest first, and lists each once. The list is
  // emptied even when the object turns out to be deleted and the error is raised.
  links.RemoveAll();
  if (IsDeleted()) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Topology"), 60);
  // Starting with this object in the set keeps it out of its own answer and ends the walk if links
  // lead back to it.
  std::unordered_set<const ZYLKRNObject*> seen{this};
  std::vector<ZYLKRNObject*> level{this};
  ZYLListPtrZYLIKRNObject direct;
  while (!level.empty()) {
    std::vector<ZYLKRNObject*> next;
    for (ZYLKRNObject* object : level) {
      // Asked with ZYLKRNLinkDown, so loops, shells and vertices in faces leave out their owners
      // and the walk stays below the starting object.
      object->GetLinksKRN(direct, ZYLKRNLinkDown, nullptr, nullptr);
      for (int i = 1; i <= direct.Size(); ++i) {
        ZYLKRNObject* linked = direct[i];
        // An edge shared by two faces is reached twice, but the second insert fails, so it is
        // neither listed nor expanded again.
        if (!linked || !seen.insert(linked).second) continue;
        links.Append(linked);
        next.push_back(linked);
      }
    }
    level = std::move(next);
  }
}

// --- lists of cells

ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLListPtrZYLCell& cells) {
  // Indexed by dimension, so vertices and volumes share the letter V. A face with tag 12 followed
  // by an edge with tag 7 prints as (F12 E7).
  static constexpr const char* Letters[] = {"V", "E", "F", "V"};
  output << "(";
  for (int i = 1; i <= cells.Size(); ++i) {
    if (i > 1) output << " ";
    ZYLCell* cell = cells[i];
    // A null cell gets dimension -1, which prints no letter, and its tag prints as 0.
    const short dimension = cell ? cell->GetDimension() : -1;
    if (dimension >= 0 && dimension <= 3) output << Letters[dimension];
    output << TagOf(cell);
  }
  return output << ")";
}

// --- topology, cell and domain bases

void ZYLCXTopology::Dump(ZYLKRNOutput& output) {
  if (!ZYLKRNDebug::OdtStreamOn()) {
    if (_activeBody)
      output << " Downside : Upward Links computed in context Of Body " << TagOf(_activeBody) << EndOfLine;
    else
      output << "Downside : No Upward Links" << EndOfLine;
  }
  // Only domains have an exclusive owning cell. For cells and bodies the cast gives null and the
  // line is left out.
  if (ZYLCXDomain* domain = CastToDomain())
    if (ZYLCXCell* owner = domain->GetExclusiveOwningCell())
      output << " ExclusiveOwningCell : " << TagOf(owner) << EndOfLine;
}

void ZYLCXCell::Dump(ZYLKRNOutput& output) {
  // This total comes from GetNbDomains, while the lines below number only the filled slots.
  output << "  Number of domains  : " << GetNbDomains() << EndOfLine;
  ForEachLocatedDomain(GetDomains(), [&](ZYLCXDomain* domain, int number) {
    output << "    [" << number << "]  : " << ClassNameOf(domain) << " " << TagOf(domain) << EndOfLine;
  });
  ZYLCXTopology::Dump(output);
}

void ZYLCXDomain::Dump(ZYLKRNOutput& output) { ZYLCXTopology::Dump(output); }

// --- body

void ZYLCXBody::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType, ZYLRawCollint* kinds,
                            ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  // Names follow the slot, not the count of links: slots D, null, D give "Domain #1" and "Domain
  // #3". The domains of faces and volumes are numbered without such gaps.
  for (int32_t i = 0; i < _domains.Size(); ++i)
    if (ZYLCXDomain* domain = _domains[i]) lists.Add(domain, "Domain #", i + 1);
}

long ZYLCXBody::GetSize() const {
  int32_t own = 0, heap = 0;
  _domains.GetAllocatedBytes(own, heap);
  // Only the heap part is added, as sizeof already counts the _domains member itself.
  return static_cast<long>(sizeof(ZYLCXBody)) + heap;
}

void ZYLCXBody::Dump(ZYLKRNOutput& output) {
  output << " " << _domains.Size() << " Domains  : " << EndOfLine;
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    const std::string name = ClassNameOf(_domains[i]);
    // Cuts a leading ZYL from the class name, so ZYLCXLump would print as CXLump. A null domain's
    // "NULL" has no such prefix and prints whole.
    const bool prefixed = name.compare(0, 3, "ZYL") == 0;
    output << "  " << i + 1 << " - " << (prefixed ? name.c_str() + 3 : name.c_str()) << " " << TagOf(_domains[i])
           << EndOfLine;
  }
  if (!ZYLKRNDebug::OdtStreamOn())
    output << (GetActiveBody() ? " Body with active backward links" : " Body not active") << EndOfLine;
}

// --- cells

void ZYLCXVertex::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType, ZYLRawCollint* kinds,
                              ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  // The lists stay parallel: no kind or name without its point.
  if (_point) lists.Add(KRN(_point), "Point");
}

long ZYLCXVertex::GetSize() const { return static_cast<long>(sizeof(ZYLCXVertex)); }

void ZYLCXVertex::Dump(ZYLKRNOutput& output) {
  ZYLCXTopology::Dump(output);
  output << " Point               : ";
  if (_point)
    output << TagOf(_point);
  else
    output << "NULL";
  output << EndOfLine;
  if (!ZYLKRNDebug::OdtStreamOn()) {
    std::vector<ZYLCXEdge*> edges;
    GetBoundedCells(edges);
    int number = 0;
    for (ZYLCXEdge* edge : edges) output << "   Bounded Cell " << ++number << " : " << TagOf(edge) << EndOfLine;
  }
}

void ZYLCXEdge::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType, ZYLRawCollint* kinds,
                            ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  int count = 0;
  // Skips absent objects and counts those linked, so an edge without an end vertex gives no "End"
  // entry rather than a null one.
  const auto add = [&](ZYLKRNObject* object, const char* name) {
    if (!object) return;
    lists.Link(object);
    lists.Name(name);
    ++count;
  };
  add(KRN(_curve), "Support");
  add(_start, "Start");
  add(_end, "End");
  add(KRN(_startPoint), "StartPOEC");
  add(KRN(_endPoint), "EndPOEC");
  // One kind for each link counted above brings the third list to the same length as the other
  // two.
  for (int i = 0; i < count; ++i) lists.Kind();
}

long ZYLCXEdge::GetSize() const { return static_cast<long>(sizeof(ZYLCXEdge)); }

void ZYLCXEdge::Dump(ZYLKRNOutput& output) {
  output << " Vertex    [ " << TagOf(_start) << " , " << TagOf(_end) << " ] " << EndOfLine;
  output << " Poec     [ " << TagOf(_startPoint) << " , " << TagOf(_endPoint) << " ] " << EndOfLine;
  output << " Curve              : " << TagOf(_curve) << EndOfLine;
  output << " Orientation/Curve  : ";
  ZYLDumpOrientation(output, _orientation);
  output << EndOfLine;
  ZYLCXCell::Dump(output);
  if (!ZYLKRNDebug::OdtStreamOn()) {
    // Goes through the uses of this edge. Each prints the loop it belongs to or, failing that, its
    // wire. Uses that are not edge records are passed over.
    for (int32_t i = 0; i < GetNbOccurences(); ++i) {
      auto* subd = dynamic_cast<ZYLSubdEdge*>(GetOccurence(i));
      if (!subd) continue;
      if (ZYLCXEdgeDomain* loop = subd->ReturnLoop())
        output << " Loop : " << TagOf(loop) << EndOfLine;
      else if (ZYLCXEdgeDomain* wire = subd->ReturnWire())
        output << " Wire : " << TagOf(wire) << EndOfLine;
    }
  }
  output << EndOfLine;
}

void ZYLCXFace::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType, ZYLRawCollint* kinds,
                            ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  // The surface is reached through the face's record. Without a record or a surface there is no
  // such link, and the domains come first.
  if (ZYLSurface* surface = _subdFace ? _subdFace->GetSupportSurface() : nullptr) lists.Add(surface, "Surface");
  ForEachLocatedDomain(GetDomains(), [&](ZYLCXDomain* domain, int number) { lists.Add(domain, "Domain #", number); });
}

long ZYLCXFace::GetSize() const { return static_cast<long>(sizeof(ZYLCXFace)); }

void ZYLCXFace::Dump(ZYLKRNOutput& output) {
  output << " Surface     : " << TagOf(_subdFace ? _subdFace->GetSupportSurface() : nullptr) << EndOfLine;
  output << " Orientation : ";
  ZYLDumpOrientation(output, _orientation);
  output << EndOfLine;
  ZYLCXCell::Dump(output);
  if (ZYLKRNDebug::OdtStreamOn()) return;
  output << " Box UV : ";
  if (const ZYLSurLimits* box = Get2DBoundingBox()) {
    // Prints the low corner, then the high one: u from 0 to 2 and v from 1 to 3 give [ 0 , 1 ] [ 2
    // , 3 ].
    double lu = 0, hu = 0, lv = 0, hv = 0;
    box->GetExtremities(lu, hu, lv, hv);
    // The stream belongs to the caller, so its precision is put back once the box is written.
    const int precision = output.GetPrecision();
    output.SetPrecision(BoxPrecision);
    output << "[ " << lu << " , " << lv << " ] [ " << hu << " , " << hv << " ]";
    output.SetPrecision(precision);
  }
  output << EndOfLine;
  const ZYLCXUpwardFace& shells = GetShells();
  for (int32_t i = shells.Size() - 1; i >= 0; --i) {
    short d = 2;
    ZYLCXShell* shell = shells.Access(i, d);
    // Turns the side stored for the shell into a side relative to the surface. For a face of
    // orientation 1, a stored 1 becomes -1 and prints Right. A value left at 2 becomes 2 or -2 and
    // prints as question marks.
    if (_orientation == 1) d = static_cast<short>(-d);
    output << (d == 1 ? " Left  shell " : d == -1 ? " Right shell " : " ????? shell ") << TagOf(shell) << EndOfLine;
  }
}

void ZYLCXVolume::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType, ZYLRawCollint* kinds,
                              ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  // Without its record the volume answers with empty lists.
  if (!_subdVolume) return;
  ForEachLocatedDomain(GetDomains(), [&](ZYLCXDomain* domain, int number) {
    lists.Link(domain);
    lists.Name("Domain #", number);
  });
  // The lists were emptied at the start, so links.Size() is exactly the number of domains just
  // added, and kinds ends up with the same length.
  for (int32_t i = 0; i < links.Size(); ++i) lists.Kind();
}

long ZYLCXVolume::GetSize() const { return static_cast<long>(sizeof(ZYLCXVolume)); }

void ZYLCXVolume::Dump(ZYLKRNOutput& output) {
  ZYLCXCell::Dump(output);
  if (ZYLKRNDebug::OdtStreamOn()) return;
  const ZYLCXUpwardVolume& lumps = GetLumps();
  for (int32_t i = lumps.Size() - 1; i >= 0; --i)
    if (ZYLCXLump* lump = lumps[i])
      output << " Owning : " << ClassNameOf(lump) << " Tag = " << TagOf(lump) << EndOfLine;
}

// --- domains

void ZYLCXEdgeDomain::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType type, ZYLRawCollint* kinds,
                                  ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  // Wires and loops answer differently. A wire lists its cells by rank and stops there, whatever
  // the link type, while a loop walks its ring of uses and can also name its neighbours and its
  // face.
  if (GetType() != ZYLCXLoop::TypeNumber) {
    for (int32_t rank = 1; rank <= GetNbCellUses(); ++rank) {
      lists.Link(GetCell(rank));
      lists.Name("Edge ", rank);
    }
    for (int32_t i = 0; i < links.Size(); ++i) lists.Kind();
    return;
  }
  ZYLSubdBoundingEdge* use = _firstEdge;
  // The walk is bounded by the number of uses, not by a null next pointer. links.Size() + 1
  // numbers only the edges really added, so a use without an edge leaves no gap in the names.
  for (int32_t i = 0, n = GetNbRingUses(); i < n; ++i, use = use->GetNextInEdgeDomain())
    if (ZYLCXCell* edge = use->GetClass()) lists.Add(edge, "Edge ", links.Size() + 1);
  if (type != ZYLKRNLinkWithOwner) return;
  // The domains before and after the loop in its face, then the face; each
  // name and kind comes with its object, so the three lists stay parallel.
  ZYLSubdFace* face = RetrieveFace();
  ZYLCXCell* owner = face ? face->GetClass() : nullptr;
  if (const ZYLCXLocatedDomains* domains = owner ? owner->GetDomains() : nullptr) {
    // Looks up this loop's own index in the face, counted from 0. With three domains and at equal
    // to 1, domains 0 and 2 are linked. The first domain has no previous one, the last no next
    // one.
    const int32_t at = (*domains)[this];
    if (at > 0) lists.Add((*domains)[at - 1], "Previous Domain");
    if (at >= 0 && at + 1 < domains->Size()) lists.Add((*domains)[at + 1], "Next Domain");
  }
  if (owner) lists.Add(owner, "Owning Face");
}

long ZYLCXEdgeDomain::GetSize() const {
  // Loops and wires share this method, so the size is chosen from the type number.
  return static_cast<long>(GetType() == ZYLCXLoop::TypeNumber ? sizeof(ZYLCXLoop) : sizeof(ZYLCXWire));
}

void ZYLCXEdgeDomain::Dump(ZYLKRNOutput& output) {
  if (GetType() != ZYLCXLoop::TypeNumber) {
    output << EndOfLine << " Liste des edges" << EndOfLine << " ---------------" << EndOfLine;
    if (!_firstEdge) {
      output << " No Edges " << EndOfLine;
      return;
    }
    ZYLSubdBoundingEdge* use = _firstEdge;
    for (int32_t i = 0, n = GetNbRingUses(); i < n; ++i, use = use->GetNextInEdgeDomain()) {
      auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
      output << "   Edge          : " << TagOf(edge) << EndOfLine;
      const short a = use->GetOriVsEdgeDomain(), b = use->GetOriVsClass();
      // Combines the edge's geometric orientation with its sense in the wire. Orientation -1 with
      // a = 1 and b = -1 gives f = -1 and value 1, printed as Positive. A missing edge starts from
      // 2, so the value is 2 or -2 and prints a question mark.
      const int f = (a != 2 && b != 2 && a * b == 1) ? 1 : -1;
      const int value = (edge ? edge->GetGeometryOrientation() : 2) * f;
      output << "   Orientation  : " << (value == 1 ? "Positive" : value == -1 ? "Negative" : "?") << EndOfLine;
    }
    // A wire's dump ends here, without the section on active body and owner that closes a loop's
    // dump.
    return;
  }
  ZYLDumpLocation(output, GetLocation());
  output << EndOfLine;
  if (_firstEdge) {
    // Only adds a word in front of the sense printed next, when the loop runs against its face.
    if (_oriVsFace == -1) output << " Inverse";
    output << " Trigonometric Sense" << EndOfLine;
    ZYLSubdBoundingEdge* use = _firstEdge;
    for (int32_t i = 0, n = GetNbRingUses(); i < n; ++i, use = use->GetNextInEdgeDomain()) {
      output << " - Edge : " << TagOf(use->GetClass()) << " , [";
      ZYLDumpSide(output, use->GetSide(nullptr, 0));
      // Each end of the use may lack its vertex record. The tag then prints as 0 and the line
      // keeps its layout.
      output << "]" << "  PCurve : " << TagOf(use->RetrievePCurve()) << "  POEC [ "
             << TagOf(use->GetStartVertex() ? use->GetStartVertex()->ReturnPOEC() : nullptr) << " , "
             << TagOf(use->GetEndVertex() ? use->GetEndVertex()->ReturnPOEC() : nullptr) << " ] " << EndOfLine;
    }
  } else {
    output << " Empty Loop " << EndOfLine;
  }
  ZYLCXDomain::Dump(output);
}

void ZYLCXShell::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType type, ZYLRawCollint* kinds,
                             ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  for (int32_t rank = 1; rank <= GetNbFaces(); ++rank) lists.Add(GetFaceImpl(rank), "Face ", rank);
  // The volume is an upward link, given only on request, so that walks going down don't climb from
  // a shell back to its owner.
  if (type != ZYLKRNLinkWithOwner) return;
  if (ZYLSubdUpperDimContainer* federator = GetFederator())
    if (ZYLCXCell* volume = federator->GetClass()) lists.Add(volume, "Owning Volume");
}

long ZYLCXShell::GetSize() const { return static_cast<long>(sizeof(ZYLCXShell)); }

void ZYLCXShell::Dump(ZYLKRNOutput& output) {
  output << " Domain Location : ";
  ZYLDumpLocation(output, GetLocation());
  output << EndOfLine;
  const int32_t n = GetNbFaces();
  output << " Number of Faces : " << n << EndOfLine;
  const int32_t orientations = _orientations.GetCount();
  // Faces and orientations are separate lists that should have equal length. On a mismatch the
  // dump reports it and goes on, printing a side only for faces whose rank has an orientation.
  if (n != orientations)
    output << " ERROR DETECTED : number of Faces is different of number of Orientations" << EndOfLine;
  for (int32_t i = 1; i <= n; ++i) {
    ZYLCXFace* face = GetFaceImpl(i);
    output << " Face #" << i << " : " << TagOf(face);
    if (i <= orientations) {
      short inShell = 2;
      GetCell(i, &inShell);
      // The side is Left when the face's geometric orientation and its orientation in the shell
      // are both 1 or both not 1. With 1 and -1 it is Right.
      const bool left = (face->GetGeometryOrientation() == 1) == (inShell == 1);
      output << " " << (left ? "Left" : "Right");
    }
    output << EndOfLine;
  }
  ZYLCXDomain::Dump(output);
}

void ZYLCXLump::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType, ZYLRawCollint* kinds,
                            ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  // Empty slots are skipped but keep their rank: a lump whose second slot is null names its third
  // volume "Vol. 3". Dump does list the empty slot, with tag 0.
  for (int32_t i = 0; i < _count; ++i)
    if (_volumes[i]) lists.Add(_volumes[i], "Vol. ", i + 1);
}

long ZYLCXLump::GetSize() const {
  // Adds one pointer per volume to the size of the object itself.
  return static_cast<long>(sizeof(ZYLCXLump) + sizeof(ZYLCXCell*) * static_cast<size_t>(_count));
}

void ZYLCXLump::Dump(ZYLKRNOutput& output) {
  output << "  Number of volumes  : " << _count << EndOfLine;
  for (int32_t i = 0; i < _count; ++i) output << "    Volume #" << i + 1 << " : " << TagOf(_volumes[i]) << EndOfLine;
  ZYLCXDomain::Dump(output);
}

void ZYLCXVertexInFace::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType type, ZYLRawCollint* kinds,
                                    ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  if (_vertex) lists.Add(_vertex, "Vertex");
  if (_point) lists.Add(KRN(_point), "PointOnSurface");
  if (type != ZYLKRNLinkWithOwner) return;
  // The owner is linked only when it is a face, as the link's name says so.
  if (ZYLCXCell* owner = GetExclusiveOwningCell(); owner && owner->GetTypeCode() == ZYLCXFace::TypeCode)
    lists.Add(owner, "Owning Face");
}

long ZYLCXVertexInFace::GetSize() const { return static_cast<long>(sizeof(ZYLCXVertexInFace)); }

void ZYLCXVertexInFace::Dump(ZYLKRNOutput& output) {
  output << " Vertex           : " << TagOf(_vertex) << EndOfLine;
  output << " Point On Surface : " << TagOf(_point) << EndOfLine;
  ZYLCXDomain::Dump(output);
}

// The link type is ignored, so the owning volume is not given even when owners are asked for.
void ZYLCXVertexInVolume::GetLinksKRN(ZYLListPtrZYLIKRNObject& links, ZYLKRNLinkType, ZYLRawCollint* kinds,
                                      ZYLListValZYLString* names) {
  LinkLists lists(links, kinds, names);
  lists.Empty();
  if (_vertex) lists.Add(_vertex, "Vertex");
}

long ZYLCXVertexInVolume::GetSize() const { return static_cast<long>(sizeof(ZYLCXVertexInVolume)); }

void ZYLCXVertexInVolume::Dump(ZYLKRNOutput& output) {
  output << " Vertex         : " << TagOf(_vertex) << EndOfLine;
  ZYLCXDomain::Dump(output);
}
