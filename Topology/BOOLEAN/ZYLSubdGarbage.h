// Process-wide collectors of the subdivision engine, each made on first
// use by its getter and deleted by its reset:
//   ZYLSubdIsolateGarbage     occurrences whose deletion waits for the end
//                             of a cutting step (Flush deletes them); an
//                             occurrence deleted elsewhere leaves it, so it
//                             never holds a freed object
//   ZYLSubdColorGarbage       the colours of the visual reports; it owns
//                             every colour, handed out or not
//   ZYLSubdVisuGarbage (0-9)  debug geometry, removed from the engine's
//                             factory by Flush
//   ZYLSubdAnnotationGarbage  debug annotations (not owned), handed to the
//                             debug display by Flush
// A failed Flush and a visual-debug index outside 0..9 raise
// ZYLSubdInternalError 0x2000d; copying a collector raises 0x20001.
//
// ZYLSubdAbsorbIntoModifiable merges two concrete cells into the modifiable
// one. saveBOOLEAN names the debug save file; SaveSkinSkin saves a failing
// pair of skins there: two temporary bodies of the engine's factory hold
// the faces, are copied into a new container written to that file (no file
// while the name is unset), and are removed from the factory on every exit,
// a raised error included. SaveSkinSkin raises ZYLSubdInternalError 0x2000d
// for an empty first list.
#ifndef ZYLSubdGarbage_h
#define ZYLSubdGarbage_h

#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLLists.h"
#include "ZYLSubdArray.h"

class ZYLCXCell;
class ZYLFace;
ZYLDeclareListPtr(ZYLFace);
class ZYLGeometry;
class ZYLKRNAnnotation;
class ZYLSubdOccurence;

class ZYLSubdIsolateGarbage {
 public:
  ZYLSubdIsolateGarbage() = default;
  virtual ~ZYLSubdIsolateGarbage() = default;
  ZYLSubdIsolateGarbage(const ZYLSubdIsolateGarbage&);
  ZYLSubdIsolateGarbage& operator=(const ZYLSubdIsolateGarbage&);

  void Add(ZYLSubdOccurence* occurrence);
  int32_t GetCount() const { return static_cast<int32_t>(_occurrences.size()); }
  // Isolates and deletes every held occurrence that is modifiable, in
  // order, then empties the list; raises 0x2000d afterwards when one was
  // not modifiable or had been deleted meanwhile.
  void Flush();
  // An occurrence being deleted leaves the list (its place stays, empty).
  void Forget(ZYLSubdOccurence* occurrence);

 private:
  // A plain list: the checking arrays read their elements' pool marks,
  // which a freed occurrence no longer has.
  std::vector<ZYLSubdOccurence*> _occurrences;
  // The occurrences with a place, asked at every occurrence deletion.
  ZYLAddressSet _held;
};

class ZYLSubdColor {
 public:
  ZYLSubdColor() = default;
  ZYLSubdColor(int index, int red, int green, int blue) : _index(index), _red(red), _green(green), _blue(blue) {}
  virtual ~ZYLSubdColor() = default;
  ZYLSubdColor(const ZYLSubdColor&);
  ZYLSubdColor& operator=(const ZYLSubdColor&);
  int GetIndex() const { return _index; }
  int GetRed() const { return _red; }
  int GetGreen() const { return _green; }
  int GetBlue() const { return _blue; }

 private:
  int _index = 0;
  int _red = 0;
  int _green = 0;
  int _blue = 0;
};

class ZYLSubdColorGarbage {
 public:
  ZYLSubdColorGarbage() : _colors(4) {}
  virtual ~ZYLSubdColorGarbage();
  ZYLSubdColorGarbage(const ZYLSubdColorGarbage&);
  ZYLSubdColorGarbage& operator=(const ZYLSubdColorGarbage&);

  // Appends the 16 colours of the palette.
  void Fill();
  // The next colour not handed out yet; once only the last one is left it
  // is answered again and again. The garbage keeps owning it. 0x2000d when
  // there is no colour.
  ZYLSubdColor* ReturnNewColor();
  // Takes colour over.
  void Add(ZYLSubdColor* colour);
  int32_t GetCount() const { return _colors.GetCount(); }
  // Deletes every colour (handed out or not) and empties the list.
  void Flush();

 private:
  ZYLSubdArrayColorP _colors;
  int32_t _next = 0;
};

class ZYLSubdVisuGarbage {
 public:
  ZYLSubdVisuGarbage() : _geometries(4) {}
  virtual ~ZYLSubdVisuGarbage() = default;
  ZYLSubdVisuGarbage(const ZYLSubdVisuGarbage&);
  ZYLSubdVisuGarbage& operator=(const ZYLSubdVisuGarbage&);

  void Add(ZYLGeometry* geometry);
  int32_t GetCount() const { return _geometries.GetCount(); }
  // The geometry at 0-based index (the array's error out of range).
  ZYLGeometry* GetGeometry(int32_t index) const { return _geometries[index]; }
  // Removes every geometry from the engine's factory (implicit events on
  // meanwhile) and empties the list.
  void Flush();

 private:
  ZYLSubdArrayGeometryP _geometries;
};

class ZYLSubdAnnotationGarbage {
 public:
  ZYLSubdAnnotationGarbage() : _annotations(4) {}
  virtual ~ZYLSubdAnnotationGarbage() = default;
  ZYLSubdAnnotationGarbage(const ZYLSubdAnnotationGarbage&);
  ZYLSubdAnnotationGarbage& operator=(const ZYLSubdAnnotationGarbage&);

  void Add(ZYLKRNAnnotation* annotation);
  int32_t GetCount() const { return _annotations.GetCount(); }
  // Hands every annotation to the debug display, when there is one, to be
  // discarded, and empties the list.
  void Flush();

 private:
  ZYLSubdArrayAnnotationP _annotations;
};

ZYLSubdIsolateGarbage* GetIsolateGarbage();
void ResetIsolateGarbage();
ZYLSubdColorGarbage* GetColorGarbage();
void ResetColorGarbage();
ZYLSubdVisuGarbage* GetVisuGarbage(short index);
void ResetVisuGarbage(short index);
ZYLSubdAnnotationGarbage* GetAnnotationGarbage();
void ResetAnnotationGarbage();

// Called by the occurrence's destructor: a deleted occurrence leaves the
// isolate garbage.
void ZYLSubdForgetIsolated(ZYLSubdOccurence* occurrence);

// Merges b into a, or a into b when a is not modifiable.
void ZYLSubdAbsorbIntoModifiable(ZYLCXCell* a, ZYLCXCell* b);

// The debug save file: the bare name of the environment variable
// "SaveBoolean" followed by ".NKRN", in the temporary folder; null while
// the variable is not defined. The text lives until the next call.
const char* saveBOOLEAN();

// Saves the faces of a failed skin/skin intersection (see above).
void SaveSkinSkin(const ZYLListPtrZYLFace& facesA, const ZYLListPtrZYLFace& facesB);

#endif
