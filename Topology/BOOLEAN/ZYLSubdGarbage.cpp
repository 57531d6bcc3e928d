/*
 * Keeps the subdivision engine's shared lists of things to dispose of later, merges pairs of
 * cells, and writes a debug copy of two face lists. Each collector sits in a static pointer, made
 * by its getter and dropped by its reset. Callers Add to a collector and later Flush it; dropping
 * the colour collector also flushes it, while dropping another just forgets its contents.
 * SaveSkinSkin fills two temporary bodies, copies them into a new container and saves that under
 * the name from saveBOOLEAN, while SkinSaveScope undoes the temporary work.
 */
#include "ZYLSubdGarbage.h"

#include <cstring>
#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCloneManager.h"
#include "ZYLDomain.h"
#include "ZYLEnv.h"
#include "ZYLFileServices.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeometry.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kSubdGarbageSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdGarbage";
constexpr const char* kAnnotationSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdAnnotationGarbage";
constexpr short kVisuGarbages = 10;

// Being noreturn, it lets the copy assignments below end without a return statement. The line
// argument is a fixed number given by each caller, not the position in the source.
[[noreturn]] void Refuse(const char* source, int line) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, source, line);
}

std::unique_ptr<ZYLSubdIsolateGarbage> theIsolateGarbage;
std::unique_ptr<ZYLSubdColorGarbage> theColorGarbage;
std::unique_ptr<ZYLSubdVisuGarbage> theVisuGarbages[kVisuGarbages];
std::unique_ptr<ZYLSubdAnnotationGarbage> theAnnotationGarbage;

// The palette of the visual reports: index, red, green, blue.
constexpr int kPalette[16][4] = {{0, 15, 15, 15}, {1, 0, 0, 15},  {2, 0, 15, 0},   {3, 15, 0, 0},
                                 {4, 15, 15, 0},  {5, 15, 0, 15}, {6, 0, 15, 15},  {7, 0, 0, 7},
                                 {8, 0, 7, 0},    {9, 7, 0, 0},   {10, 7, 7, 0},   {11, 7, 0, 7},
                                 {12, 0, 7, 7},   {13, 15, 15, 7}, {14, 15, 7, 15}, {15, 7, 15, 15}};
}  // namespace

// --- isolate garbage

ZYLSubdIsolateGarbage::ZYLSubdIsolateGarbage(const ZYLSubdIsolateGarbage&) { Refuse(kSubdGarbageSource, 40); }
ZYLSubdIsolateGarbage& ZYLSubdIsolateGarbage::operator=(const ZYLSubdIsolateGarbage&) { Refuse(kSubdGarbageSource, 41); }

void ZYLSubdIsolateGarbage::Add(ZYLSubdOccurence* occurrence) {
  // The same occurrence may be added twice and then has two places but one entry in _held. A null
  // gets a place and no entry, and Flush counts it as a failure.
  _occurrences.push_back(occurrence);
  if (occurrence) _held.Insert(occurrence);
}

void ZYLSubdIsolateGarbage::Forget(ZYLSubdOccurence* occurrence) {
  // Runs at each occurrence deletion, so one that is not held costs a set look-up and no scan of
  // the list.
  if (!_held.Erase(occurrence)) return;
  // Places are emptied, not erased, so the index of a Flush in progress stays right. The scan goes
  // to the end because an occurrence can have several places.
  for (ZYLSubdOccurence*& held : _occurrences)
    if (held == occurrence) held = nullptr;
}

void ZYLSubdIsolateGarbage::Flush() {
  bool failed = false;
  // The loop uses an index and reads the size again on each turn: if Isolate or a destructor adds
  // an occurrence, the vector may reallocate, and the newcomer is still handled in this pass.
  for (size_t i = 0; i < _occurrences.size(); ++i) {
    ZYLSubdOccurence* occurrence = _occurrences[i];
    // An empty place: the occurrence was deleted while held.
    if (!occurrence) {
      failed = true;
      continue;
    }
    // A place left non-empty always names a held occurrence but for a
    // second place of one already deleted here: held twice, deleted once.
    if (!_held.Contains(occurrence)) continue;
    // An occurrence that may not change stays alive and is merely dropped from the list at the
    // end. The error waits in the flag so that the places after it are still handled.
    if (occurrence->IsModifiable() != ZYLSubdTrue) {
      failed = true;
      continue;
    }
    // It leaves the list before its deletion, which would empty its places.
    _held.Erase(occurrence);
    // With _held already cleared of it, the Forget made by its destructor returns at once and
    // leaves its places filled. For the list A, B, A, the third place still has A's address after
    // the first deletion; the Contains test above skips it without reading the freed object.
    occurrence->Isolate();
    delete occurrence;
  }
  _occurrences.clear();
  _held.Clear();
  if (failed) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdGarbageSource, 70);
}

void ZYLSubdForgetIsolated(ZYLSubdOccurence* occurrence) {
  // Tests the pointer instead of calling GetIsolateGarbage, so deleting an occurrence never
  // creates a collector.
  if (theIsolateGarbage) theIsolateGarbage->Forget(occurrence);
}

// --- colours

ZYLSubdColor::ZYLSubdColor(const ZYLSubdColor&) { Refuse(kSubdGarbageSource, 90); }
ZYLSubdColor& ZYLSubdColor::operator=(const ZYLSubdColor&) { Refuse(kSubdGarbageSource, 91); }

ZYLSubdColorGarbage::~ZYLSubdColorGarbage() { Flush(); }
ZYLSubdColorGarbage::ZYLSubdColorGarbage(const ZYLSubdColorGarbage&) { Refuse(kSubdGarbageSource, 95); }
ZYLSubdColorGarbage& ZYLSubdColorGarbage::operator=(const ZYLSubdColorGarbage&) { Refuse(kSubdGarbageSource, 96); }

void ZYLSubdColorGarbage::Fill() {
  // Appends without emptying first: a second Fill gives 32 colours.
  for (const auto& c : kPalette) Add(new ZYLSubdColor(c[0], c[1], c[2], c[3]));
}

void ZYLSubdColorGarbage::Add(ZYLSubdColor* colour) {
  // Flush deletes each entry, so a colour must be allocated with new and added only once.
  if (colour) _colors.Add(colour);
}

ZYLSubdColor* ZYLSubdColorGarbage::ReturnNewColor() {
  const int32_t count = _colors.GetCount();
  if (count == 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdGarbageSource, 110);
  ZYLSubdColor* colour = _colors[_next < count ? _next : count - 1];
  // The index stops at the last colour. With the 16 of the palette, calls 1 to 15 answer places 0
  // to 14, and call 16 and later ones answer place 15.
  if (_next < count - 1) ++_next;
  return colour;
}

void ZYLSubdColorGarbage::Flush() {
  for (int32_t i = 0; i < _colors.GetCount(); ++i) delete _colors[i];
  _colors.RemoveAllFrom(0);
  // A list filled again is handed out from its first colour.
  _next = 0;
}

// --- debug geometry

ZYLSubdVisuGarbage::ZYLSubdVisuGarbage(const ZYLSubdVisuGarbage&) { Refuse(kSubdGarbageSource, 130); }
ZYLSubdVisuGarbage& ZYLSubdVisuGarbage::operator=(const ZYLSubdVisuGarbage&) { Refuse(kSubdGarbageSource, 131); }

void ZYLSubdVisuGarbage::Add(ZYLGeometry* geometry) {
  if (geometry) _geometries.Add(geometry);
}

void ZYLSubdVisuGarbage::Flush() {
  // The factory is asked for only when there is something to remove.
  if (_geometries.GetCount() > 0) {
    ZYLGeoFactory* factory = GetFactory();
    ZYLKRNDebug::ActivateImplicitEvents();
    try {
      for (int32_t i = 0; i < _geometries.GetCount(); ++i) factory->Remove(static_cast<ZYLBaseUnknown*>(_geometries[i]), 0);
    } catch (...) {
      ZYLKRNDebug::DesactivateImplicitEvents();
      // The list is emptied on failure too, so a later Flush does not remove again what has
      // already left the factory. Geometries not reached stay in the factory and are no longer
      // tracked here.
      _geometries.RemoveAllFrom(0);
      throw;
    }
    ZYLKRNDebug::DesactivateImplicitEvents();
  }
  _geometries.RemoveAllFrom(0);
}

// --- annotations

ZYLSubdAnnotationGarbage::ZYLSubdAnnotationGarbage(const ZYLSubdAnnotationGarbage&) { Refuse(kAnnotationSource, 20); }
ZYLSubdAnnotationGarbage& ZYLSubdAnnotationGarbage::operator=(const ZYLSubdAnnotationGarbage&) {
  Refuse(kAnnotationSource, 21);
}

void ZYLSubdAnnotationGarbage::Add(ZYLKRNAnnotation* annotation) { _annotations.Add(annotation); }

void ZYLSubdAnnotationGarbage::Flush() {
  ZYLKRNDebug::ActivateImplicitEvents();
  // Without a display nothing is removed, yet the list is still emptied below.
  for (int32_t i = 0; i < _annotations.GetCount(); ++i)
    if (ZYLKRNDebugUI* display = ZYLKRNDebugUI::GetKRNImplement()) display->RemoveAnnotation(_annotations[i]);
  ZYLKRNDebug::DesactivateImplicitEvents();
  _annotations.RemoveAllFrom(0);
}

// --- access

ZYLSubdIsolateGarbage* GetIsolateGarbage() {
  if (!theIsolateGarbage) theIsolateGarbage = std::make_unique<ZYLSubdIsolateGarbage>();
  return theIsolateGarbage.get();
}
// Deletes no occurrence: those still held are forgotten, so Flush has to come first if they are to
// go.
void ResetIsolateGarbage() { theIsolateGarbage.reset(); }

ZYLSubdColorGarbage* GetColorGarbage() {
  // A new collector is empty; ReturnNewColor raises until Fill or Add has been called.
  if (!theColorGarbage) theColorGarbage = std::make_unique<ZYLSubdColorGarbage>();
  return theColorGarbage.get();
}
// The destructor flushes, so pointers obtained from ReturnNewColor are dangling after this.
void ResetColorGarbage() { theColorGarbage.reset(); }

ZYLSubdVisuGarbage* GetVisuGarbage(short index) {
  if (index < 0 || index >= kVisuGarbages) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdGarbageSource, 200);
  if (!theVisuGarbages[index]) theVisuGarbages[index] = std::make_unique<ZYLSubdVisuGarbage>();
  return theVisuGarbages[index].get();
}
void ResetVisuGarbage(short index) {
  if (index < 0 || index >= kVisuGarbages) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdGarbageSource, 206);
  // Drops only the list; the geometries stay in the factory unless Flush ran before.
  theVisuGarbages[index].reset();
}

ZYLSubdAnnotationGarbage* GetAnnotationGarbage() {
  if (!theAnnotationGarbage) theAnnotationGarbage = std::make_unique<ZYLSubdAnnotationGarbage>();
  return theAnnotationGarbage.get();
}
void ResetAnnotationGarbage() { theAnnotationGarbage.reset(); }

// --- cells

void ZYLSubdAbsorbIntoModifiable(ZYLCXCell* a, ZYLCXCell* b) {
  if (!a || !b) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdGarbageSource, 230);
  // From here a is the cell that receives the merge, and its type picks the branch. When both are
  // modifiable the first argument survives.
  if (!a->IsModifiable()) std::swap(a, b);
  if (auto* vertex = dynamic_cast<ZYLCXVertex*>(a))
    vertex->Merge(b);
  else if (auto* edge = dynamic_cast<ZYLCXEdge*>(a))
    edge->Merge(b);
  else if (auto* face = dynamic_cast<ZYLCXFace*>(a))
    face->Merge(b);
  else if (auto* volume = dynamic_cast<ZYLCXVolume*>(a))
    volume->Merge(b);
  else
    ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdGarbageSource, 240);
}

// --- debug save

const char* saveBOOLEAN() {
  static std::string name;
  const char* value = ZYLGetEnv("SaveBoolean");
  // Null is answered only if no earlier call built a name; otherwise the last name built is given
  // again.
  if (!value) return name.empty() ? nullptr : name.c_str();
  // Only the bare name is taken: the file goes to the temporary folder,
  // whatever folder the variable names.
  std::string bare = value;
  // Both separators count, whichever comes last: "/data/out\part1" leaves "part1", which gives
  // "/tmp/part1.NKRN" when the temporary folder is "/tmp".
  const size_t slash = bare.find_last_of("/\\");
  if (slash != std::string::npos) bare.erase(0, slash + 1);
  // A value ending in a separator leaves nothing, and the two dot names denote folders, so none of
  // them can name a file.
  if (bare.empty() || bare == "." || bare == "..") return name.empty() ? nullptr : name.c_str();
  char folder[ZYLMaxPath] = {};
  if (ZYLGetTempDirectory(folder, ZYLMaxPath) != 0 || !folder[0]) std::strcpy(folder, "/tmp");
  name = std::string(folder);
  // The fallback above ensures the folder is not empty, which back() requires.
  if (name.back() != '/') name += '/';
  name += bare + ".NKRN";
  return name.c_str();
}

namespace {
constexpr double kSkinSaveResolution = 0.001;
constexpr short kSkinDomainDimension = 2;
constexpr short kSkinDomainLocationDimension = 3;
constexpr short kSkinDomainLocation = 3;
// Every face of both lists is added with this same orientation.
constexpr short kSkinFaceOrientation = 1;
constexpr int kSkinBodies = 2;

// The temporary bodies of a skin save and the container they are copied
// into: whatever way the save ends, the bodies leave the factory and the
// container is closed.
class SkinSaveScope {
 public:
  explicit SkinSaveScope(ZYLGeoFactory* factory) : _factory(factory) {}
  SkinSaveScope(const SkinSaveScope&) = delete;
  SkinSaveScope& operator=(const SkinSaveScope&) = delete;
  ~SkinSaveScope() {
    // The try is inside the loop, so trouble with one body does not keep the other from being
    // removed. Within one turn, an error on the domain skips the removal of its body.
    for (int b = 0; b < kSkinBodies; ++b) {
      // The domain leaves its body first: removing a body keeps its domains.
      try {
        if (_domains[b]) {
          if (_bodies[b]) _bodies[b]->RemoveDomain(_domains[b]);
          _factory->Remove(static_cast<ZYLBaseUnknown*>(_domains[b]), ZYLIKRNContainer::ZYLRemoveDependancies);
        }
        if (_bodies[b])
          _factory->Remove(static_cast<ZYLBaseUnknown*>(_bodies[b]), ZYLIKRNContainer::ZYLRemoveDependancies);
      } catch (...) {
        // What cannot leave stays in the factory; nothing may escape a
        // destructor.
      }
    }
  }
  ZYLBody* MakeBody(int index) { return _bodies[index] = _factory->CreateBody(); }
  // The body's domain of faces, added to it.
  ZYLDomain* MakeDomain(int index) {
    // Stored before AddDomain, so the destructor still finds the domain if adding it raises.
    // MakeBody must have run for the same index.
    _domains[index] =
        _bodies[index]->CreateDomain(kSkinDomainDimension, kSkinDomainLocationDimension, kSkinDomainLocation);
    _bodies[index]->AddDomain(_domains[index]);
    return _domains[index];
  }
  ZYLGeoFactoryKRN* MakeTarget() {
    _target.reset(ZYLCreateKRNContainer(kSkinSaveResolution));
    return _target.get();
  }

 private:
  struct CloseTarget {
    // The container is closed, not deleted. As a member it goes after the destructor's body, hence
    // after the temporary bodies; unique_ptr does not call this for a null pointer.
    void operator()(ZYLGeoFactoryKRN* factory) const { KRNCloseRootContainer(factory); }
  };
  ZYLGeoFactory* _factory;
  ZYLBody* _bodies[kSkinBodies] = {};
  ZYLDomain* _domains[kSkinBodies] = {};
  std::unique_ptr<ZYLGeoFactoryKRN, CloseTarget> _target;
};
}  // namespace

void SaveSkinSkin(const ZYLListPtrZYLFace& facesA, const ZYLListPtrZYLFace& facesB) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "SaveSkinSkin : SAUVEGARDE du couple de skin en erreur a l'intersection" << '\n';
  ZYLListPtrZYLFace lists[kSkinBodies] = {facesA, facesB};
  // Works on local lists since the parameters are const; a face listed twice would otherwise be
  // added twice to its domain.
  for (ZYLListPtrZYLFace& list : lists) list.RemoveDuplicates();
  // The list counts from 1. Checked before anything is created; the second list may be empty, and
  // its body then gets a domain without faces.
  if (lists[0].Size() < 1 || !lists[0][1]) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdGarbageSource, 1202);
  // The engine's factory is the one of the faces it cuts.
  SkinSaveScope scope(GetFactory());
  // Declared after scope, so it is destroyed first, while its target container is still open.
  ZYLTransfoManager manager(scope.MakeTarget(), ZYLMathTransformation());
  for (int b = 0; b < kSkinBodies; ++b) {
    ZYLBody* body = scope.MakeBody(b);
    ZYLDomain* domain = scope.MakeDomain(b);
    for (ZYLFace* face : lists[b]) {
      out << "SaveSkinSkin : Face :" << static_cast<const void*>(face) << '\n';
      domain->AddCell(face, kSkinFaceOrientation);
    }
    // Comes after the last AddCell and before the body is given to the manager.
    body->Completed(0, "SaveSkinSkin()");
    manager.Add(ZYLKRNObject::FromInterface(body));
  }
  // One run for both bodies, so the pair ends up in the same container.
  manager.Run();
  const char* name = saveBOOLEAN();
  // A failed write is reported and not raised. With no name the copy has been made all the same
  // and is discarded with the scope.
  if (name && ZYLSaveKRNContainer(manager.GetTargetFactory(), name) != S_OK)
    ZYLKRNOutput::GetErrorOutput() << "SaveSkinSkin : " << name << " not written" << '\n';
  out << "fin du SaveSkinSkin " << '\n';
}
