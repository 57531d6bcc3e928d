// Fixture models of the toolkit fake (text layout in ZYLFixtureText.h).
//
// Statements, after the first line "proe-fixture 1":
//   model part|asm NAME     version N     units CODE     color R G B (0..1)
//   surface ID TYPE [color R G B]   then `vertex X Y Z NX NY NZ` and
//                           `triangle A B C` lines, or `grid NU NV`
//                           (a plane grid of NU x NV cells, 2 NU NV triangles)
//   feature ID TYPE [visible V] [status S]   then `item TYPE ID` lines
//   quilt ID [inactive] SURFACE...
//   component ID FILE [status S] M11 ... M44   (a feature of type 1000; the
//                           file is read beside this one; rows as in the
//                           toolkit: axes, then the origin)
//   layer ID STATUS TYPE:ID...
//   parameter NAME KIND VALUE   (KIND double|string|integer|boolean or a code)
//   csys NAME X3 Y3 Z3 O3   exploded 0|1   fault CALL STATUS [id N] [at K]
// Data is kept as written (a triangle may name a missing vertex). The reader
// refuses, naming file and line: an unknown statement, a missing or extra
// field, a bad number, a line that needs a surface or feature before it, and
// a component cycle. A component whose file is missing is kept unresolved.
#ifndef ZYLProFixture_h
#define ZYLProFixture_h

#include "ZYLFixtureText.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct ZYLProFixtureSurface {
  int _Id = 0;
  int _Type = 0;
  bool _HasColor = false;
  double _Color[3] = {0, 0, 0};
  std::vector<std::array<double, 6>> _Vertices;  // point, normal
  std::vector<std::array<int, 3>> _Triangles;
  int _GridU = 0, _GridV = 0;  // a grid replaces the listed data
};

struct ZYLProModel;

struct ZYLProFixtureFeature {
  int _Id = 0;
  int _Type = 0;
  int _Visible = 1;
  int _Status = 0;
  std::vector<std::pair<int, int>> _Items;  // (type, id)
  // Components only.
  std::string _File;
  double _Matrix[4][4] = {};
  ZYLProModel* _Model = nullptr;  // null when the file is missing
};

struct ZYLProFixtureQuilt {
  int _Id = 0;
  bool _Inactive = false;
  std::vector<int> _Surfaces;
};

struct ZYLProFixtureLayer {
  int _Id = 0;
  int _Status = 0;
  std::vector<std::pair<int, int>> _Items;
};

struct ZYLProFixtureParameter {
  std::string _Name;
  int _Kind = 0;
  double _Double = 0;
  int _Int = 0;
  std::string _Text;
};

struct ZYLProFixtureCsys {
  int _Id = 0;
  std::string _Name;
  double _Axes[4][3] = {};  // x, y, z, origin
};

// One model file. Components point at models of the same ZYLProModelStore.
struct ZYLProModel {
  std::string _Path;    // absolute
  std::string _Folder;  // absolute, without the trailing '/'
  std::string _Name;
  int _Type = 2;  // 1 assembly, 2 part
  int _Version = 0;
  int _Units = 11;
  bool _HasColor = false;
  double _Color[3] = {0, 0, 0};
  bool _Exploded = false;
  std::vector<ZYLProFixtureSurface> _Surfaces;
  std::vector<ZYLProFixtureFeature> _Features;  // file order, components included
  std::vector<ZYLProFixtureQuilt> _Quilts;
  std::vector<ZYLProFixtureLayer> _Layers;
  std::vector<ZYLProFixtureParameter> _Parameters;
  std::vector<ZYLProFixtureCsys> _Csys;
  ZYLFixtureFaults _Faults;

  const ZYLProFixtureSurface* Surface(int iId) const;
  const ZYLProFixtureFeature* Feature(int iId) const;
  const ZYLProFixtureQuilt* Quilt(int iId) const;
  // Solid surfaces: those no quilt and no feature item names.
  bool IsSolidSurface(int iId) const;
};

// The models read in one session, by absolute path.
class ZYLProModelStore {
 public:
  // Reads iPath and, depth first, its components' files (each once). 0 and the
  // model (oNew, if given, receives the models read by this call), or, with
  // "FILE:LINE: reason" in oError (nothing is kept then), -1 when iPath
  // itself is no model that reads, -2 when the file of a component is not.
  int Load(const std::string& iPath, ZYLProModel*& oModel, std::string& oError,
           std::vector<ZYLProModel*>* oNew = nullptr);
  bool Holds(const ZYLProModel* iModel) const;
  void Clear() {
    _models.clear();
    _handles.clear();
  }

 private:
  int LoadOne(const std::string& iPath, std::vector<std::string>& ioStack,
              std::map<std::string, std::unique_ptr<ZYLProModel>>& ioNew, ZYLProModel*& oModel, std::string& oError);
  std::map<std::string, std::unique_ptr<ZYLProModel>> _models;
  std::set<const ZYLProModel*> _handles;  // checked without reading through them
};

// Absolute form of a path ('\' read as '/'), relative ones against iBase.
std::string ZYLProAbsolutePath(const std::string& iPath, const std::string& iBase);

#endif
