// Fixture parts of the open-interface fake (text layout in ZYLFixtureText.h).
//
// Statements, after the first line "ug-fixture 1":
//   units 1|2          wcs O3 M9          attribute TITLE VALUE
//   layer N STATUS     color INDEX R G B NAME (fractions 0..1)
//   body TAG TYPE SUBTYPE LAYER COLOR [occurrence] [kind K]   then `facet`
//                      lines of vertex-and-normal groups (X Y Z NX NY NZ,
//                      3 to 6 groups), or `grid NU NV` (2 NU NV triangles in
//                      the plane z = 0)
//   refset NAME TAG... (tags of bodies or component instances)
//   component PATH REFSET INSTANCE LAYER M11...M44   (a PATH with a folder is
//                      read beside this file; a bare name is served as written
//                      and never read)
//   message STATUS TEXT        fault CALL STATUS [id N] [at K]
// Data is kept as written. The reader refuses, naming file and line: an
// unknown statement, a missing or extra field, a bad number, facet data
// outside a body, and a component cycle. A component whose file is missing is
// kept unresolved.
#ifndef ZYLUgFixture_h
#define ZYLUgFixture_h

#include "ZYLFixtureText.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct ZYLUgFixtureBody {
  int _Tag = 0;
  int _Type = 70;
  int _Subtype = 0;
  int _Layer = 1;
  int _Color = 0;
  bool _Occurrence = false;
  int _Kind = 5601;
  std::vector<std::vector<std::array<double, 6>>> _Facets;  // vertices: point, normal
  int _GridU = 0, _GridV = 0;
};

struct ZYLUgFixtureRefset {
  std::string _Name;
  std::vector<int> _Members;  // local tags
};

struct ZYLUgPart;

struct ZYLUgFixtureComponent {
  std::string _Path;  // as served: absolute, or the bare name as written
  std::string _Refset;
  int _Instance = 0;  // local tag
  int _Layer = 1;
  double _Transform[4][4] = {};
  ZYLUgPart* _Part = nullptr;  // null when not read
};

struct ZYLUgFixtureColor {
  double _Rgb[3] = {1, 1, 1};
  std::string _Name;
};

struct ZYLUgPart {
  std::string _Path;
  std::string _Folder;
  int _Units = 1;
  double _WcsOrigin[3] = {0, 0, 0};
  double _WcsMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::vector<std::pair<std::string, std::string>> _Attributes;
  std::map<int, int> _Layers;  // layer -> status
  std::vector<ZYLUgFixtureBody> _Bodies;
  std::map<int, ZYLUgFixtureColor> _Colors;
  std::vector<ZYLUgFixtureRefset> _Refsets;
  std::vector<ZYLUgFixtureComponent> _Components;
  std::map<int, std::string> _Messages;
  ZYLFixtureFaults _Faults;
};

// The parts read in one session, by absolute path.
class ZYLUgPartStore {
 public:
  // Reads iPath and, depth first, its components' files (each once). 0 and the
  // part (oNew, if given, receives the parts read by this call), or -1 with
  // "FILE:LINE: reason" in oError (nothing is kept then).
  int Load(const std::string& iPath, ZYLUgPart*& oPart, std::string& oError, std::vector<ZYLUgPart*>* oNew = nullptr);
  void Clear() { _parts.clear(); }

 private:
  int LoadOne(const std::string& iPath, std::vector<std::string>& ioStack,
              std::map<std::string, std::unique_ptr<ZYLUgPart>>& ioNew, ZYLUgPart*& oPart, std::string& oError);
  std::map<std::string, std::unique_ptr<ZYLUgPart>> _parts;
};

// The facets of a body: as listed, or its grid expanded.
std::vector<std::vector<std::array<double, 6>>> ZYLUgBodyFacets(const ZYLUgFixtureBody& iBody);

#endif
