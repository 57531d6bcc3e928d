// Internal to the toolkit fake: the session every call works on, and the
// helpers the call files share.
#ifndef ZYLProSession_h
#define ZYLProSession_h

#include "ZYLProFixture.h"
#include "ZYLProToolkit.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zylpro {

struct Tessellation {
  std::unique_ptr<double[]> _Points, _Normals, _Fourth;
  std::unique_ptr<int[]> _Triangles;
};

struct Session {
  bool _Connected = false;
  std::string _Cwd;
  ZYLProModelStore _Store;
  ZYLFixtureFaults _Faults;
  std::string _LastError;
  std::unique_ptr<Tessellation> _Tessellation;
  std::unique_ptr<ZYLProLayerItem[]> _LayerItems;
  std::set<std::unique_ptr<ZYLProCsysdata>> _CsysData;
  int _Arrays = 0;

  void ReleaseOwned() {
    _Tessellation.reset();
    _LayerItems.reset();
    _CsysData.clear();
  }
  void Reset() {
    ReleaseOwned();
    _Store.Clear();
    _Faults.Clear();
    _Connected = false;
  }
};

Session& S();
// Gate of every call: 0 to go on, else the status to answer (a fault of
// PRO_TK_COMM_ERROR drops the connection).
int Enter(const char* iCall, bool iHasId = false, int iId = 0);
std::string Narrow(const wchar_t* iWide);
int Widen(const std::string& iText, wchar_t* oWide, int iSize);
// The model a handle names when it belongs to the session, else null.
ZYLProModel* Model(ZYLProMdl iModel);
ZYLProModel* Owner(const ZYLProModelitem* iItem);
int VisitItems(std::vector<ZYLProModelitem> iItems, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter,
               void* iData);
// The vertices (point, normal) and triangles of a surface: its own lists, or
// its grid expanded into the two scratch lists.
struct SurfaceMesh {
  const std::vector<std::array<double, 6>>* _Vertices = nullptr;
  const std::vector<std::array<int, 3>>* _Triangles = nullptr;
  std::vector<std::array<double, 6>> _GridVertices;
  std::vector<std::array<int, 3>> _GridTriangles;
};
void SurfaceData(const ZYLProFixtureSurface& iSurface, SurfaceMesh& oMesh);

}  // namespace zylpro

#endif
