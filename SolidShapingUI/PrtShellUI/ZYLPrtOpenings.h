// The face list of a shell (its faces to remove) or of a thickness (its
// faces to thicken) as its modify command keeps it: one highlighted path a
// face, in the order of the feature's list. A pick toggles its face: a
// face of the list is withdrawn, another added as a face reference of the
// feature's input; each change goes to the panel's face list and, while a
// macro is recorded, to the journal. The highlighted set then holds the
// listed faces and the preselected set the boundary of the faces smooth
// propagation reaches from them (their own faces left out).
//
// The feature's operations come as callbacks; the command owns this
// object. Lifetime: the kept paths hold one reference each, released with
// the object or when their face is withdrawn. The object mirrors the
// feature's list from Seed on: the command changes it only through here.
// Failures: errors of the part services pass through, except through
// TogglePicked, which answers them with false.
#ifndef ZYLPrtOpenings_h
#define ZYLPrtOpenings_h

#include <functional>
#include <unordered_map>
#include <vector>

#include "ZYLIShellFeatures.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPathElement.h"

class ZYLMMUIStateCommand;

class ZYLPrtOpenings {
 public:
  struct Feature {
    ZYLISpecObject_var feature;
    std::function<ZYLPrtFaceFeatures*()> faces;
    std::function<void(const ZYLISpecObject_var&)> add;
    std::function<void(const ZYLISpecObject_var&)> withdraw;
    // The panel's face list: one "Face" more or fewer, the dimensions
    // shown again when the argument is true; dimensions shows them.
    std::function<void(bool)> listed;
    std::function<void(bool)> unlisted;
    std::function<void()> dimensions;
    // The journal: scripting interface and the two method names.
    const char* interface;
    const char* addMethod;
    const char* withdrawMethod;
  };
  ZYLPrtOpenings(ZYLMMUIStateCommand& iCommand, Feature iFeature);
  ~ZYLPrtOpenings();
  ZYLPrtOpenings(const ZYLPrtOpenings&) = delete;
  ZYLPrtOpenings& operator=(const ZYLPrtOpenings&) = delete;

  // Toggles the face of the path (nothing without a face); with iRefresh
  // the sets and the dimensions are shown again (Refresh), else a run of
  // toggles ends with Refresh(true), which shows both once.
  void Toggle(ZYLPathElement* iPath, bool iRefresh = true);
  // Toggle for a pick: an error of the part services (a face the part can
  // no longer name, such as one of a body a removal left stale) is dropped
  // and answers false, the list and the feature unchanged; the command
  // then refuses the pick.
  bool TogglePicked(ZYLPathElement* iPath, bool iRefresh = true);
  // The listed faces in the highlighted set, their propagation's boundary
  // in the preselected set (both emptied first); with iDimensions the
  // feature's dimensions shown again.
  void Refresh(bool iDimensions = false);
  // Keeps a path a face of the feature's list (the list read when the
  // command starts): its faces as picked on the feature's input, put into
  // the highlighted set, their propagation outlined.
  void Seed();
  // The boundary of what smooth propagation reaches from the face, the
  // face's own cells left out, into the preselected set.
  void Outline(ZYLIRSur* iFace);
  int GetCount() const { return static_cast<int>(_entries.size()); }
  void Clear();

 private:
  // One listed face: its highlighted path (one reference held), the face
  // reference the feature holds, the cell it designated when listed.
  struct Entry {
    ZYLPathElement* path;
    ZYLISpecObject_var reference;
    ZYLCell* cell;
  };
  // The 1-based position of the listed face the path designates, 0 none.
  int Locate(ZYLPathElement* iPath, ZYLCell* iCell);
  void Reindex();
  ZYLMMUIStateCommand& _command;
  Feature _feature;
  std::vector<Entry> _entries;
  // The listed cells and their positions (0-based), so that a pick is
  // located without decoding every listed reference.
  std::unordered_map<const ZYLCell*, size_t> _positions;
  // Whether the entries mirror the feature's list (else the list is read).
  bool _mirrored = true;
};

#endif
