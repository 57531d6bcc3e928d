// The shell's check-up: a face list without holes or repeats, every edge
// of its loops used twice with opposite senses (on a closed shell inside
// a volume), its faces connected, then each face's own check-up.
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXShell.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"

namespace {

// The uses of one edge in the shell's loops.
struct EdgeUses {
  ZYLCXCell* edge = nullptr;
  int32_t count = 0;
  // Two uses with opposite senses give 1 - 1 = 0; two with the same sense give 2 or -2.
  int32_t sum = 0;
  ZYLCXEdgeDomain* firstLoop = nullptr;
  ZYLCXCell* firstFace = nullptr;
  // 1 or -1, or 0 when the face's orientation in the shell is unknown.
  int firstOrientation = 0;
  ZYLCXEdgeDomain* latestLoop = nullptr;
  ZYLCXCell* latestFace = nullptr;
  int latestOrientation = 0;
  // The face of the second use, kept when the third arrives; null until then.
  ZYLCXCell* faceBeforeThird = nullptr;
  // Rank from 0 of the first face using the edge; the faces of later uses are joined to it.
  int32_t firstRank = 0;
};

// Faces grouped into connected components (by rank from 0).
class FaceComponents {
 public:
  explicit FaceComponents(int32_t count) : _parent(static_cast<size_t>(count)) {
    std::iota(_parent.begin(), _parent.end(), 0);
  }
  int32_t Find(int32_t face) {
    // Each step also points the entry at its grandparent, which shortens later walks: with the
    // chain 3 -> 2 -> 1 -> 0, Find(3) leaves 3 pointing at 1 and returns 0.
    while (_parent[static_cast<size_t>(face)] != face) {
      int32_t& p = _parent[static_cast<size_t>(face)];
      p = _parent[static_cast<size_t>(p)];
      face = p;
    }
    return face;
  }
  // Roots are linked, not the faces themselves, so whole groups merge; joining a group to itself
  // changes nothing.
  void Join(int32_t a, int32_t b) { _parent[static_cast<size_t>(Find(a))] = Find(b); }
  bool AllInOne() {
    for (size_t i = 1; i < _parent.size(); ++i)
      if (Find(static_cast<int32_t>(i)) != Find(0)) return false;
    return true;
  }

 private:
  std::vector<int32_t> _parent;
};

// 2 marks an unknown orientation, and callers test for it before multiplying signs.
int Known(int orientation) { return orientation == 1 || orientation == -1 ? orientation : 2; }

// The orientation of the face of rank i (from 0) in the shell: 1, -1 or 2.
int FaceOrientation(const ZYLCXShell* shell, int32_t i) {
  return Known(static_cast<int>(shell->GetOriFacesVsShell()[i]));
}

// The face list rules, face by face in rank order; false when the face
// list is unusable.
bool CheckFaceList(ZYLCXShell* shell, ZYLCX_CHECKUP* reporter) {
  const ZYLSubdArrayBoundingFaceP& faces = shell->GetFaces();
  const int32_t n = faces.GetCount();
  const auto classOf = [&faces](int32_t i) -> ZYLCXCell* { return faces[i] ? faces[i]->GetClass() : nullptr; };
  // The ranks (from 0) of the entries of each face, in increasing order:
  // a chain through next from the face's first entry (-1 ends it).
  std::unordered_map<const ZYLCXCell*, int32_t> latest;
  latest.reserve(static_cast<size_t>(n));
  std::vector<int32_t> next(static_cast<size_t>(n), -1);
  for (int32_t i = 0; i < n; ++i)
    if (ZYLCXCell* face = classOf(i)) {
      // When the face is already known, emplace leaves its entry alone and gives the earlier rank,
      // which is linked to i before i becomes the latest. A face at ranks 0, 2 and 5 gives next[0]
      // = 2 and next[2] = 5.
      const auto [at, added] = latest.emplace(face, i);
      if (!added) next[static_cast<size_t>(at->second)] = i, at->second = i;
    }
  bool sound = true;
  for (int32_t i = 0; i < n; ++i) {
    ZYLCXCell* face = classOf(i);
    if (!face) {
      const int32_t rank = i + 1;
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, shell, "Face", "Invalid", 0, nullptr, 1, &rank, 0, nullptr);
      sound = false;
      continue;
    }
    // Pairs each entry with all later ones of the same face: ranks 0, 2 and 5 are reported as (1,
    // 3), (1, 6) and (3, 6), counted from 1.
    for (int32_t j = next[static_cast<size_t>(i)]; j >= 0; j = next[static_cast<size_t>(j)]) {
      const ZYLKRNObject* related[1] = {face};
      const int32_t integers[2] = {i + 1, j + 1};
      const ZYLUnicodeString strings[2] = {ZYLCXCheckUpSide(FaceOrientation(shell, i)),
                                           ZYLCXCheckUpSide(FaceOrientation(shell, j))};
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, shell, "Face", "Twice", 1, related, 2, integers, 2, strings);
      sound = false;
    }
  }
  return sound;
}

// The shell's faces' own check-ups, with the shell as the engine's active
// shell and as the shell under check-up meanwhile.
class ShellFacesScope {
 public:
  // The previous active shell is read in the initializer, before the body replaces it.
  explicit ShellFacesScope(ZYLCXShell* shell) : _saved(GetParameters()->GetActiveShell()) {
    ZYLCXShell::CheckupCurrent = shell;
    GetParameters()->SetActiveShell(shell);
  }
  // Runs also when an exception leaves the scope. The active shell gets its earlier value back,
  // while CheckupCurrent goes to null.
  ~ShellFacesScope() {
    GetParameters()->SetActiveShell(_saved);
    ZYLCXShell::CheckupCurrent = nullptr;
  }
  ShellFacesScope(const ShellFacesScope&) = delete;
  ShellFacesScope& operator=(const ShellFacesScope&) = delete;

 private:
  ZYLCXShell* _saved;
};

}  // namespace

void ZYLCXShell::CheckUp(ZYLCX_CHECKUP* reporter) {
  if (!ZYLCXCheckUpHead(this, reporter)) return;
  const ZYLSubdArrayBoundingFaceP& faces = GetFaces();
  const int32_t nbFaces = faces.GetCount();
  if (nbFaces == 0) {
    reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, this, "Face", "Empty", 0, nullptr, 0, nullptr, 0, nullptr);
    return;
  }
  ZYLCXActiveBodyHead(this, reporter);
  // Past this point every entry has a face class and no face is repeated; the loops below use
  // GetClass() without testing it again.
  if (!CheckFaceList(this, reporter)) return;

  std::vector<EdgeUses> records;
  std::unordered_map<uint32_t, size_t> recordOf;
  FaceComponents components(nbFaces);
  // Kept up to date with every use: edges with an odd count, edges with a nonzero sum, and edges
  // that reached a third use. They let the reporting passes below be skipped when there is nothing
  // to find.
  int32_t odd = 0, nonZero = 0, thrice = 0;
  int sense = 0;
  for (int32_t f = 0; f < nbFaces; ++f) {
    ZYLCXCell* face = faces[f]->GetClass();
    const int of = FaceOrientation(this, f);
    const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
    for (int32_t d = 0; d < domains.Size(); ++d) {
      ZYLCXEdgeDomain* loop = domains[d] ? domains[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      const int ol = Known(loop->GetOriVsFace());
      const int loopSense = (of == 2 || ol == 2) ? 2 : of * ol;
      ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
      for (long k = 0, n = loop->GetNbEdges(); k < n && use; ++k, use = use->GetNextInEdgeDomain()) {
        const int a = use->GetOriVsEdgeDomain(), b = use->GetOriVsClass();
        // The sense of the use in the shell is the product of four signs: with face -1, loop 1, a
        // = 1 and b = -1 it is 1. One unknown factor makes the whole unknown.
        const int useSense = (a == 2 || b == 2 || loopSense == 2) ? 2 : a * b * loopSense;
        // sense outlives the loops, so a use of unknown sense is counted with the last known one,
        // or with 0 if none has been met yet.
        if (useSense == 1 || useSense == -1) sense = useSense;
        ZYLCXCell* edge = use->GetClass();
        if (!edge) continue;
        // Maps the tag to an index rather than a pointer, because records may move its elements as
        // it grows.
        const auto [at, added] = recordOf.emplace(edge->GetPersistentTag(), records.size());
        if (added) {
          EdgeUses record;
          record.edge = edge;
          record.count = 1;
          record.sum = sense;
          record.firstLoop = record.latestLoop = loop;
          record.firstFace = record.latestFace = face;
          record.firstOrientation = record.latestOrientation = of == 2 ? 0 : of;
          record.firstRank = f;
          records.push_back(record);
          ++odd;
          if (sense != 0) ++nonZero;
          continue;
        }
        EdgeUses& record = records[at->second];
        // Must come before latestFace is overwritten, as that still holds the face of the second
        // use.
        if (record.count + 1 == 3) record.faceBeforeThird = record.latestFace;
        record.latestLoop = loop;
        record.latestFace = face;
        record.latestOrientation = of == 2 ? 0 : of;
        ++record.count;
        // Going from one use to two takes the edge off the odd tally; a third use puts it back.
        odd += (record.count % 2) ? 1 : -1;
        if (record.count == 3) ++thrice;
        const bool wasZero = record.sum == 0;
        record.sum += sense;
        if (wasZero && record.sum != 0) ++nonZero;
        if (!wasZero && record.sum == 0) --nonZero;
        components.Join(f, record.firstRank);
      }
    }
  }
  ZYLCXVolume* volume = ZYLCXVolume::CheckupCurrent;
  // Edges without a partner are an offense only while a volume is under check-up; a shell checked
  // alone may be open.
  if (odd > 0 && volume)
    for (const EdgeUses& r : records)
      if (r.count % 2) {
        const ZYLKRNObject* related[4] = {r.edge, r.firstFace, this, r.firstLoop};
        reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, volume, "EulerOnAdjacentLoop", "NoAdjacence", 4, related, 0,
                          nullptr, 0, nullptr);
      }
  if (nonZero > 0)
    for (const EdgeUses& r : records) {
      // Odd counts are left out, since an odd number of 1 and -1 cannot cancel; what remains is
      // paired edges whose senses do not balance.
      if (r.sum == 0 || r.count % 2) continue;
      const ZYLKRNObject* related[5] = {r.edge, r.firstFace, r.latestFace, r.firstLoop, r.latestLoop};
      const ZYLUnicodeString strings[2] = {ZYLCXCheckUpOrientation(r.firstOrientation),
                                           ZYLCXCheckUpOrientation(r.latestOrientation)};
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "EulerOnAdjacentLoop", "Disoriented", 5, related, 0,
                        nullptr, 2, strings);
      // Outside a volume the first such edge is enough; inside one, all of them are reported.
      if (!volume) break;
    }
  if (thrice > 0)
    for (const EdgeUses& r : records)
      if (r.count >= 3) {
        const ZYLKRNObject* related[4] = {r.edge, r.firstFace, r.faceBeforeThird, r.latestFace};
        reporter->Warning(this, "EulerOnAdjacentLoop", "Morethan2edges", 4, related, 0, nullptr, 0, nullptr);
        // One warning per shell, naming the first edge in order of discovery.
        break;
      }
  if (components.AllInOne()) {
    reporter->Respect(this, "IsAConnexDomain", 0, nullptr, 1, &nbFaces, 0, nullptr);
  } else {
    // AllInOne only tells one component from several, so the second number is 2 for any
    // disconnected shell.
    const int32_t integers[2] = {nbFaces, 2};
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "IsAConnexDomain", "denied", 0, nullptr, 2, integers, 0,
                      nullptr);
  }
  const ShellFacesScope scope(this);
  for (int32_t f = 0; f < nbFaces; ++f) {
    ZYLCXCell* face = faces[f]->GetClass();
    // The result is not used, so the loop goes on to the next face whatever it is.
    ZYLCXCheckUpRead([&] { face->CheckUp(reporter); });
  }
}
