// The toolkit fake's session and calls. Each call passes through Enter, which
// answers PRO_TK_COMM_ERROR without a connection and applies the faults of
// the script and of the models read.
#include "ZYLProSession.h"
#include "ZYLProToolkit.h"
#include "ZYLProToolkitTesting.h"

#include "ZYLEnv.h"
#include "ZYLProcess.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace zylpro {

// Built on first use, so there is no order of static construction to respect. The one object is
// shared by all calls without a lock.
Session& S() {
  static Session session;
  return session;
}

// Gate of every call: 0 to go on, else the status to answer.
int Enter(const char* iCall, bool iHasId, int iId) {
  Session& s = S();
  if (!s._Connected) return PRO_TK_COMM_ERROR;
  // Faults are looked up only while connected and before a call checks its own arguments.
  int status = s._Faults.Check(iCall, iHasId, iId);
  // Only the flag falls. Models and handed-out arrays stay in memory until ZYLProSessionEnd or the
  // next successful pass through Reset in ZYLProSessionStart.
  if (status == PRO_TK_COMM_ERROR) s._Connected = false;
  return status;
}

// Keeps the low byte of each character, which undoes Widen exactly; characters above 255 do not
// survive. The text must not be null and must end in 0.
std::string Narrow(const wchar_t* iWide) {
  std::string out;
  for (const wchar_t* p = iWide; *p; ++p) out += static_cast<char>(*p);
  return out;
}

int Widen(const std::string& iText, wchar_t* oWide, int iSize) {
  // The terminating 0 counts: "abc" needs iSize 4. Nothing is written when the text does not fit.
  if (!oWide || iText.size() + 1 > static_cast<size_t>(iSize)) return PRO_TK_BAD_INPUTS;
  // Going through unsigned char keeps bytes above 127 positive: byte 0xE9 becomes 233, where a
  // signed char would be widened to -23.
  for (size_t i = 0; i < iText.size(); ++i) oWide[i] = static_cast<unsigned char>(iText[i]);
  oWide[iText.size()] = 0;
  return PRO_TK_NO_ERROR;
}

bool IsFolder(const std::string& iPath) {
  struct stat st;
  return stat(iPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Asks the store whether it holds the pointer before anyone reads through it, so a handle from an
// ended session is refused unless the store holds a model at that address again.
ZYLProModel* Model(ZYLProMdl iModel) { return S()._Store.Holds(iModel) ? iModel : nullptr; }

ZYLProModel* Owner(const ZYLProModelitem* iItem) { return iItem ? Model(iItem->owner) : nullptr; }

// Calls the filter and the action for each item; the first nonzero action
// answer ends the visit.
int VisitItems(std::vector<ZYLProModelitem> iItems, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter,
               void* iData) {
  // Tested before the loop, so a missing action is an error even when there is nothing to visit.
  if (!iAction) return PRO_TK_BAD_INPUTS;
  // The list is the visit's own copy. The callbacks may write to an item without touching the
  // model, but the pointer they get is dead once the visit returns, so they must copy what they
  // keep.
  for (ZYLProModelitem& item : iItems) {
    int filter = iFilter ? iFilter(&item, iData) : 0;
    if (filter != 0) continue;
    int status = iAction(&item, filter, iData);
    if (status != 0) return status;
  }
  return PRO_TK_NO_ERROR;
}

// A grid NU x NV lies in the plane z = 0, cells of unit size.
void SurfaceData(const ZYLProFixtureSurface& iSurface, SurfaceMesh& oMesh) {
  const int nu = iSurface._GridU, nv = iSurface._GridV;
  // Without a grid the result points at the surface's own lists, so the surface must outlive the
  // use of oMesh.
  if (nu < 1) {
    oMesh._Vertices = &iSurface._Vertices;
    oMesh._Triangles = &iSurface._Triangles;
    return;
  }
  auto& vertices = oMesh._GridVertices;
  auto& triangles = oMesh._GridTriangles;
  // A caller may pass the same mesh for one surface after another; clearing drops the previous
  // grid and keeps its memory.
  vertices.clear();
  triangles.clear();
  vertices.reserve(size_t(nu + 1) * size_t(nv + 1));
  // Row by row, so vertex (i, j) has the number j * (nu + 1) + i. The last three values are the
  // normal, (0, 0, 1) at every vertex.
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) vertices.push_back({double(i), double(j), 0, 0, 0, 1});
  triangles.reserve(size_t(2) * nu * nv);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      // The corners of the cell: a and b on the lower row, c and d above them. In a 2 x 1 grid,
      // cell i = 1, j = 0 gives a = 1, b = 2, c = 4, d = 5 and the triangles (1, 2, 5) and (1, 5,
      // 4). Both run counter-clockwise seen from +z, which agrees with the vertex normals.
      int a = j * (nu + 1) + i, b = a + 1, c = a + nu + 1, d = c + 1;
      triangles.push_back({a, b, d});
      triangles.push_back({a, d, c});
    }
  // These pointers lead into oMesh itself, so a copy of the mesh would still point at the lists of
  // the first one.
  oMesh._Vertices = &vertices;
  oMesh._Triangles = &triangles;
}

}  // namespace zylpro

using namespace zylpro;

// Counts what has been handed out and not yet released: at most one tessellation and one layer
// list, each coordinate-system copy and each ZYLProArray. One tessellation, two copies and three
// arrays give 6. Ending the session does not lower the array part, as those belong to the caller.
int ZYLProFakeLiveObjects() {
  Session& s = S();
  return (s._Tessellation ? 1 : 0) + (s._LayerItems ? 1 : 0) + static_cast<int>(s._CsysData.size()) + s._Arrays;
}

const std::string& ZYLProFakeLastError() { return S()._LastError; }

extern "C" {

int ZYLProSessionIsConnected(void) { return S()._Connected ? 1 : 0; }

int ZYLProSessionStart(const char* iCommandLine, const char*) {
  Session& s = S();
  // A second start on a live session succeeds at once, without running the command line or
  // rereading the script.
  if (s._Connected) return PRO_TK_NO_ERROR;
  // Clears what a dropped connection left behind, so handles from before it are no longer held by
  // the store.
  s.Reset();
  s._LastError.clear();
  if (!iCommandLine || std::strlen(iCommandLine) > ZYLPRO_COMMAND_MAX) return PRO_TK_GENERAL_ERROR;
  std::vector<std::string> words;
  // Runs of blanks and tabs separate words and there is no quoting, so an argument cannot contain
  // a blank. The test p > start drops the empty word that trailing blanks would give.
  for (const char* p = iCommandLine; *p;) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    while (*p && *p != ' ' && *p != '\t') ++p;
    if (p > start) words.emplace_back(start, p);
  }
  if (words.empty()) return PRO_TK_GENERAL_ERROR;
  std::vector<const char*> argv;
  // The pointers lead into the strings of words, so that list must be complete by now and stay
  // unchanged until the process has run.
  for (const auto& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  // result starts as a failure, so only an exit status of 0 that is really reported lets the start
  // go on.
  int pid = 0, result = -1;
  if (ZYLStartProcess(argv[0], argv.data(), 1, &pid, &result) != 0 || result != 0) return PRO_TK_GENERAL_ERROR;
  if (const char* script = ZYLGetEnv("ZYLPROTKFAKE_SCRIPT")) {
    std::vector<ZYLFixtureLine> lines;
    if (ZYLReadFixtureLines(script, lines, s._LastError) != 0) return PRO_TK_GENERAL_ERROR;
    for (const ZYLFixtureLine& line : lines) {
      ZYLFixtureFields f(script, line);
      if (line._Fields[0] != "fault") f.Fail("unknown statement " + line._Fields[0]);
      else s._Faults.Add(f);
      // One bad statement rejects the whole script: the faults added so far are dropped, the
      // message is kept for ZYLProFakeLastError and the session stays unconnected.
      if (!f.Ok()) {
        s._LastError = f.Error();
        s._Faults.Clear();
        return PRO_TK_GENERAL_ERROR;
      }
    }
  }
  char cwd[4096];
  // The session keeps its own current directory from here on. ProDirectoryChange alters only this
  // text, never the directory of the process.
  s._Cwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
  s._Connected = true;
  return PRO_TK_NO_ERROR;
}

// Needs no connection and can be repeated. _LastError is left as it is, so the message can still
// be read afterwards.
int ZYLProSessionEnd(void) {
  S().Reset();
  return PRO_TK_NO_ERROR;
}

int ZYLProTextToWide(const char* iText, wchar_t* oWide, int iSize) {
  if (!iText) return PRO_TK_BAD_INPUTS;
  return Widen(iText, oWide, iSize);
}

int ZYLProWideToText(const wchar_t* iWide, char* oText, int iSize) {
  if (!iWide || !oText) return PRO_TK_BAD_INPUTS;
  std::string text = Narrow(iWide);
  // The same size rule as in Widen, so a text that fits one way in iSize characters also fits the
  // other way.
  if (text.size() + 1 > static_cast<size_t>(iSize)) return PRO_TK_BAD_INPUTS;
  std::memcpy(oText, text.c_str(), text.size() + 1);
  return PRO_TK_NO_ERROR;
}

int ProDirectoryCurrentGet(wchar_t* oPath) {
  if (int st = Enter("ProDirectoryCurrentGet")) return st;
  return Widen(S()._Cwd, oPath, ZYLPRO_PATH_SIZE);
}

int ProDirectoryChange(const wchar_t* iPath) {
  if (int st = Enter("ProDirectoryChange")) return st;
  if (!iPath || !*iPath) return PRO_TK_BAD_INPUTS;
  // A relative path is resolved against the session's directory, not the process's. The loop below
  // takes off trailing slashes but leaves the root "/" whole.
  std::string path = ZYLProAbsolutePath(Narrow(iPath), S()._Cwd);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Checked before the assignment, so a failed change keeps the old directory.
  if (!IsFolder(path)) return PRO_TK_E_NOT_FOUND;
  S()._Cwd = path;
  return PRO_TK_NO_ERROR;
}

int ProMdlRetrieve(const wchar_t* iFileName, int iType, ZYLProMdl* oModel) {
  if (int st = Enter("ProMdlRetrieve")) return st;
  if (!iFileName || !*iFileName || !oModel || (iType != ZYLPRO_MDL_ASSEMBLY && iType != ZYLPRO_MDL_PART))
    return PRO_TK_BAD_INPUTS;
  Session& s = S();
  std::string name = Narrow(iFileName);
  if (name.find_first_of("/\\") != std::string::npos) return PRO_TK_BAD_INPUTS;
  // From here on the earlier tessellation, layer items and coordinate-system data are gone, even
  // if the retrieval then fails. Calls refused above leave them alone.
  s.ReleaseOwned();
  const std::string path = ZYLProAbsolutePath(name, s._Cwd);
  struct stat st;
  // A folder or other special file of that name counts as not found.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return PRO_TK_E_NOT_FOUND;
  ZYLProModel* model = nullptr;
  std::vector<ZYLProModel*> fresh;
  // -1 stands for the named file itself not reading as a fixture; other nonzero answers, such as a
  // component that does not read, become the general error.
  if (int rc = s._Store.Load(path, model, s._LastError, &fresh); rc != 0)
    return rc == -1 ? PRO_TK_INVALID_FILE : PRO_TK_GENERAL_ERROR;
  // Only models read by this call bring their faults along. Appending those of a model already in
  // the store would enter them a second time.
  for (ZYLProModel* m : fresh) s._Faults.Append(m->_Faults);
  // Tested after loading, so a model of the other type stays in the store and a later call with
  // the right type can get it. *oModel is not written.
  if (model->_Type != iType) return PRO_TK_E_NOT_FOUND;
  *oModel = model;
  return PRO_TK_NO_ERROR;
}

int ProMdldataGet(ZYLProMdl iModel, ZYLProMdldata* oData) {
  if (int st = Enter("ProMdldataGet")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m || !oData) return PRO_TK_BAD_INPUTS;
  *oData = ZYLProMdldata{};
  oData->version = m->_Version;
  // The root already ends in a slash; adding another would give "//".
  std::string folder = m->_Folder == "/" ? "/" : m->_Folder + "/";
  if (Widen(m->_Name, oData->name, ZYLPRO_LINE_SIZE) != 0 || Widen(folder, oData->path, ZYLPRO_PATH_SIZE) != 0)
    return PRO_TK_GENERAL_ERROR;
  return PRO_TK_NO_ERROR;
}

int ProMdlTypeGet(ZYLProMdl iModel, int* oType) {
  if (int st = Enter("ProMdlTypeGet")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m || !oType) return PRO_TK_BAD_INPUTS;
  *oType = m->_Type;
  return PRO_TK_NO_ERROR;
}

int ProMdlToModelitem(ZYLProMdl iModel, ZYLProModelitem* oItem) {
  if (int st = Enter("ProMdlToModelitem")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m || !oItem) return PRO_TK_BAD_INPUTS;
  *oItem = ZYLProModelitem{m->_Type, -1, iModel};
  return PRO_TK_NO_ERROR;
}

int ProSolidSurfaceVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData) {
  if (int st = Enter("ProSolidSurfaceVisit")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m) return PRO_TK_BAD_INPUTS;
  std::vector<ZYLProModelitem> items;
  for (const auto& surface : m->_Surfaces)
    if (m->IsSolidSurface(surface._Id)) items.push_back({ZYLPRO_TYPE_SURFACE, surface._Id, iModel});
  // Comes before VisitItems, so a model without solid surfaces gives this answer even when the
  // action is null.
  if (items.empty()) return PRO_TK_E_NOT_FOUND;
  return VisitItems(std::move(items), iAction, iFilter, iData);
}

int ProSurfaceIdGet(const ZYLProSurface* iSurface, int* oId) {
  if (int st = Enter("ProSurfaceIdGet", iSurface != nullptr, iSurface ? iSurface->id : 0)) return st;
  ZYLProModel* m = Owner(iSurface);
  if (!m || !oId || iSurface->type != ZYLPRO_TYPE_SURFACE) return PRO_TK_BAD_INPUTS;
  if (!m->Surface(iSurface->id)) return PRO_TK_E_NOT_FOUND;
  *oId = iSurface->id;
  return PRO_TK_NO_ERROR;
}

int ProSurfaceTypeGet(const ZYLProSurface* iSurface, int* oType) {
  if (int st = Enter("ProSurfaceTypeGet", iSurface != nullptr, iSurface ? iSurface->id : 0)) return st;
  ZYLProModel* m = Owner(iSurface);
  if (!m || !oType || iSurface->type != ZYLPRO_TYPE_SURFACE) return PRO_TK_BAD_INPUTS;
  const ZYLProFixtureSurface* s = m->Surface(iSurface->id);
  if (!s) return PRO_TK_E_NOT_FOUND;
  *oType = s->_Type;
  return PRO_TK_NO_ERROR;
}

int ProSolidFeatVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData) {
  if (int st = Enter("ProSolidFeatVisit")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m) return PRO_TK_BAD_INPUTS;
  std::vector<ZYLProModelitem> items;
  for (const auto& f : m->_Features) items.push_back({ZYLPRO_TYPE_FEATURE, f._Id, iModel});
  return VisitItems(std::move(items), iAction, iFilter, iData);
}

namespace {

// The feature a handle names, with the gate applied; null and the status.
const ZYLProFixtureFeature* FeatureOf(const char* iCall, const ZYLProFeature* iFeature, int& oStatus) {
  // The id goes to the gate so that a fault can be tied to one item; a null handle passes no id
  // and is refused further down.
  oStatus = Enter(iCall, iFeature != nullptr, iFeature ? iFeature->id : 0);
  if (oStatus) return nullptr;
  ZYLProModel* m = Owner(iFeature);
  if (!m || iFeature->type != ZYLPRO_TYPE_FEATURE) {
    oStatus = PRO_TK_BAD_INPUTS;
    return nullptr;
  }
  const ZYLProFixtureFeature* f = m->Feature(iFeature->id);
  // oStatus is still 0 when the feature is found, so callers need to test only the pointer and
  // return the status when it is null.
  if (!f) oStatus = PRO_TK_E_NOT_FOUND;
  return f;
}

}  // namespace

int ProFeatureTypeGet(const ZYLProFeature* iFeature, int* oType) {
  int st;
  const ZYLProFixtureFeature* f = FeatureOf("ProFeatureTypeGet", iFeature, st);
  if (!f) return st;
  if (!oType) return PRO_TK_BAD_INPUTS;
  *oType = f->_Type;
  return PRO_TK_NO_ERROR;
}

int ProFeatureVisibilityGet(const ZYLProFeature* iFeature, int* oVisible) {
  int st;
  const ZYLProFixtureFeature* f = FeatureOf("ProFeatureVisibilityGet", iFeature, st);
  if (!f) return st;
  if (!oVisible) return PRO_TK_BAD_INPUTS;
  *oVisible = f->_Visible;
  return PRO_TK_NO_ERROR;
}

int ProFeatureStatusGet(const ZYLProFeature* iFeature, int* oStatus) {
  int st;
  const ZYLProFixtureFeature* f = FeatureOf("ProFeatureStatusGet", iFeature, st);
  if (!f) return st;
  if (!oStatus) return PRO_TK_BAD_INPUTS;
  *oStatus = f->_Status;
  return PRO_TK_NO_ERROR;
}

int ProFeatureGeomitemVisit(const ZYLProFeature* iFeature, int iItemType, ZYLProVisitAction iAction,
                            ZYLProVisitFilter iFilter, void* iData) {
  int st;
  const ZYLProFixtureFeature* f = FeatureOf("ProFeatureGeomitemVisit", iFeature, st);
  if (!f) return st;
  std::vector<ZYLProModelitem> items;
  // The ids are passed on as the feature lists them, without a check that the model holds such an
  // item; ProGeomitemToSurface makes that check for surfaces.
  for (const auto& [type, id] : f->_Items)
    if (type == iItemType) items.push_back({type, id, iFeature->owner});
  return VisitItems(std::move(items), iAction, iFilter, iData);
}

int ProGeomitemToSurface(const ZYLProGeomitem* iItem, ZYLProSurface* oSurface) {
  if (int st = Enter("ProGeomitemToSurface", iItem != nullptr, iItem ? iItem->id : 0)) return st;
  ZYLProModel* m = Owner(iItem);
  if (!m || !oSurface || iItem->type != ZYLPRO_TYPE_SURFACE) return PRO_TK_BAD_INPUTS;
  if (!m->Surface(iItem->id)) return PRO_TK_E_NOT_FOUND;
  *oSurface = *iItem;
  return PRO_TK_NO_ERROR;
}

int ProSolidQuiltVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData) {
  if (int st = Enter("ProSolidQuiltVisit")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m) return PRO_TK_BAD_INPUTS;
  std::vector<ZYLProModelitem> items;
  for (const auto& q : m->_Quilts) items.push_back({ZYLPRO_TYPE_QUILT, q._Id, iModel});
  return VisitItems(std::move(items), iAction, iFilter, iData);
}

int ProQuiltToGeomitem(ZYLProMdl iModel, const ZYLProQuilt* iQuilt, ZYLProGeomitem* oItem) {
  if (int st = Enter("ProQuiltToGeomitem", iQuilt != nullptr, iQuilt ? iQuilt->id : 0)) return st;
  ZYLProModel* m = Model(iModel);
  // The quilt must belong to the model passed in, not merely to some model of the session.
  if (!m || !iQuilt || iQuilt->owner != iModel || iQuilt->type != ZYLPRO_TYPE_QUILT || !oItem)
    return PRO_TK_BAD_INPUTS;
  if (!m->Quilt(iQuilt->id)) return PRO_TK_E_NOT_FOUND;
  *oItem = *iQuilt;
  return PRO_TK_NO_ERROR;
}

int ProGeomitemIsInactive(const ZYLProGeomitem* iItem, int* oInactive) {
  if (int st = Enter("ProGeomitemIsInactive", iItem != nullptr, iItem ? iItem->id : 0)) return st;
  ZYLProModel* m = Owner(iItem);
  if (!m || !oInactive) return PRO_TK_BAD_INPUTS;
  *oInactive = 0;
  // Only quilts can be inactive. Items of other types answer 0, and their ids are not looked up.
  if (iItem->type == ZYLPRO_TYPE_QUILT) {
    const ZYLProFixtureQuilt* q = m->Quilt(iItem->id);
    if (!q) return PRO_TK_E_NOT_FOUND;
    *oInactive = q->_Inactive ? 1 : 0;
  }
  return PRO_TK_NO_ERROR;
}

int ProQuiltIdGet(const ZYLProQuilt* iQuilt, int* oId) {
  if (int st = Enter("ProQuiltIdGet", iQuilt != nullptr, iQuilt ? iQuilt->id : 0)) return st;
  ZYLProModel* m = Owner(iQuilt);
  if (!m || !oId || iQuilt->type != ZYLPRO_TYPE_QUILT) return PRO_TK_BAD_INPUTS;
  if (!m->Quilt(iQuilt->id)) return PRO_TK_E_NOT_FOUND;
  *oId = iQuilt->id;
  return PRO_TK_NO_ERROR;
}

int ProQuiltSurfaceVisit(const ZYLProQuilt* iQuilt, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter,
                         void* iData) {
  if (int st = Enter("ProQuiltSurfaceVisit", iQuilt != nullptr, iQuilt ? iQuilt->id : 0)) return st;
  ZYLProModel* m = Owner(iQuilt);
  if (!m || iQuilt->type != ZYLPRO_TYPE_QUILT) return PRO_TK_BAD_INPUTS;
  const ZYLProFixtureQuilt* q = m->Quilt(iQuilt->id);
  if (!q) return PRO_TK_E_NOT_FOUND;
  std::vector<ZYLProModelitem> items;
  for (int id : q->_Surfaces) items.push_back({ZYLPRO_TYPE_SURFACE, id, iQuilt->owner});
  return VisitItems(std::move(items), iAction, iFilter, iData);
}

int ProOutputFileWrite(ZYLProMdl iModel, const wchar_t* iFileName, int iType, void*, void*, const double* iParameters,
                       void*) {
  if (int st = Enter("ProOutputFileWrite")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m || !iFileName || !*iFileName || iType != ZYLPRO_OUTPUT_FACETS || !iParameters) return PRO_TK_BAD_INPUTS;
  const std::string name = Narrow(iFileName);
  if (name.find_first_of("/\\") != std::string::npos) return PRO_TK_BAD_INPUTS;
  // The whole text is built in memory before a file is opened, so a bad triangle index further
  // down leaves nothing on disk.
  std::string text = "slp 1\n";
  char line[256];
  if (m->_HasColor) {
    // Fractions become 0 to 255 by cutting off, not rounding: 0.5 gives 127.
    std::snprintf(line, sizeof line, "color %d %d %d\n", int(m->_Color[0] * 255), int(m->_Color[1] * 255),
                  int(m->_Color[2] * 255));
    text += line;
  }
  SurfaceMesh mesh;
  for (const auto& surface : m->_Surfaces) {
    if (!m->IsSolidSurface(surface._Id)) continue;
    SurfaceData(surface, mesh);
    const auto* vertices = mesh._Vertices;
    const auto* triangles = mesh._Triangles;
    for (const auto& t : *triangles) {
      for (int k = 0; k < 3; ++k)
        if (t[k] < 0 || size_t(t[k]) >= vertices->size()) return PRO_TK_GENERAL_ERROR;
      const auto &a = (*vertices)[size_t(t[0])], &b = (*vertices)[size_t(t[1])], &c = (*vertices)[size_t(t[2])];
      double u[3], v[3], n[3];
      for (int k = 0; k < 3; ++k) {
        u[k] = b[k] - a[k];
        v[k] = c[k] - a[k];
      }
      // The normal is the cross product (b - a) x (c - a), so it follows the vertex order and
      // ignores the normals stored with the vertices. For the grid triangle (0,0), (1,0), (1,1) it
      // is (0, 0, 1).
      n[0] = u[1] * v[2] - u[2] * v[1];
      n[1] = u[2] * v[0] - u[0] * v[2];
      n[2] = u[0] * v[1] - u[1] * v[0];
      double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      // A triangle without area gets the normal 0 0 0 instead of a division by zero, and is still
      // written.
      for (double& x : n) x = len > 0 ? x / len : 0;
      // 17 significant digits let a reader recover exactly the same double.
      std::snprintf(line, sizeof line, "facet %.17g %.17g %.17g\n", n[0], n[1], n[2]);
      text += line;
      for (const auto* p : {&a, &b, &c}) {
        std::snprintf(line, sizeof line, "vertex %.17g %.17g %.17g\n", (*p)[0], (*p)[1], (*p)[2]);
        text += line;
      }
    }
  }
  const std::string path = S()._Cwd + "/" + name;
  // Written beside the target and renamed at the end, so the final name never shows a half-written
  // file and an older one is replaced in a single step.
  const std::string temp = path + ".partial";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return PRO_TK_GENERAL_ERROR;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first so that the file is closed even after a short write; it can also report
  // errors of data that was still buffered.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return PRO_TK_GENERAL_ERROR;
  }
  return PRO_TK_NO_ERROR;
}

int ProMdlLayerVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData) {
  if (int st = Enter("ProMdlLayerVisit")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m) return PRO_TK_BAD_INPUTS;
  std::vector<ZYLProModelitem> items;
  for (const auto& l : m->_Layers) items.push_back({ZYLPRO_TYPE_LAYER, l._Id, iModel});
  return VisitItems(std::move(items), iAction, iFilter, iData);
}

namespace {

// Same order of checks and same contract as FeatureOf: null goes with a nonzero status.
const ZYLProFixtureLayer* LayerOf(const char* iCall, const ZYLProLayer* iLayer, int& oStatus) {
  oStatus = Enter(iCall, iLayer != nullptr, iLayer ? iLayer->id : 0);
  if (oStatus) return nullptr;
  ZYLProModel* m = Owner(iLayer);
  if (!m || iLayer->type != ZYLPRO_TYPE_LAYER) {
    oStatus = PRO_TK_BAD_INPUTS;
    return nullptr;
  }
  for (const auto& l : m->_Layers)
    if (l._Id == iLayer->id) return &l;
  oStatus = PRO_TK_E_NOT_FOUND;
  return nullptr;
}

}  // namespace

int ProLayerDisplaystatusGet(const ZYLProLayer* iLayer, int* oStatus) {
  int st;
  const ZYLProFixtureLayer* l = LayerOf("ProLayerDisplaystatusGet", iLayer, st);
  if (!l) return st;
  if (!oStatus) return PRO_TK_BAD_INPUTS;
  *oStatus = l->_Status;
  return PRO_TK_NO_ERROR;
}

int ProLayerItemsGet(const ZYLProLayer* iLayer, ZYLProLayerItem** oItems, int* oCount) {
  int st;
  const ZYLProFixtureLayer* l = LayerOf("ProLayerItemsGet", iLayer, st);
  if (!l) return st;
  if (!oItems || !oCount) return PRO_TK_BAD_INPUTS;
  Session& s = S();
  // Assigning releases the previous call's list, whichever layer it came from. The extra element
  // means an empty layer still gets an array, with a count of 0.
  s._LayerItems = std::make_unique<ZYLProLayerItem[]>(l->_Items.size() + 1);
  for (size_t i = 0; i < l->_Items.size(); ++i)
    s._LayerItems[i] = ZYLProLayerItem{l->_Items[i].first, l->_Items[i].second, iLayer->owner};
  *oItems = s._LayerItems.get();
  *oCount = static_cast<int>(l->_Items.size());
  return PRO_TK_NO_ERROR;
}

int ProAsmcompMdlGet(const ZYLProFeature* iFeature, ZYLProMdl* oModel) {
  int st;
  const ZYLProFixtureFeature* f = FeatureOf("ProAsmcompMdlGet", iFeature, st);
  if (!f) return st;
  if (!oModel || f->_Type != ZYLPRO_FEATURE_COMPONENT) return PRO_TK_BAD_INPUTS;
  // A component feature can be without a model; that is told apart from a feature that is no
  // component.
  if (!f->_Model) return PRO_TK_E_NOT_FOUND;
  *oModel = f->_Model;
  return PRO_TK_NO_ERROR;
}

int ProAsmcomppathInit(ZYLProMdl iTop, const int* iIds, int iCount, ZYLProAsmcomppath* oPath) {
  if (int st = Enter("ProAsmcomppathInit")) return st;
  // Only the length is checked here. Ids that name no component are found later, in
  // ProAsmcomppathTrfGet. A count of 0 is allowed and stands for the top model itself.
  if (!Model(iTop) || !iIds || !oPath || iCount < 0 || iCount > ZYLPRO_MAX_PATH_DEPTH) return PRO_TK_BAD_INPUTS;
  *oPath = ZYLProAsmcomppath{};
  oPath->top = iTop;
  oPath->depth = iCount;
  for (int i = 0; i < iCount; ++i) oPath->ids[i] = iIds[i];
  return PRO_TK_NO_ERROR;
}

int ProAsmcomppathTrfGet(const ZYLProAsmcomppath* iPath, int iBottomUp, double oMatrix[4][4]) {
  if (int st = Enter("ProAsmcomppathTrfGet")) return st;
  if (!iPath || !Model(iPath->top) || !oMatrix || iBottomUp != 1 || iPath->depth < 0 ||
      iPath->depth > ZYLPRO_MAX_PATH_DEPTH)
    return PRO_TK_BAD_INPUTS;
  // Starts as the identity, which is the answer for an empty path.
  double result[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const ZYLProModel* model = iPath->top;
  // result = M(last) x ... x M(first): a point of the last component, as a
  // row vector, is carried up one level at a time.
  for (int level = 0; level < iPath->depth; ++level) {
    // model is null when the component above has none. That fails only if the path goes deeper;
    // the last component needs no model of its own.
    const ZYLProFixtureFeature* c = model ? model->Feature(iPath->ids[level]) : nullptr;
    if (!c || c->_Type != ZYLPRO_FEATURE_COMPONENT) return PRO_TK_GENERAL_ERROR;
    double product[4][4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        product[i][j] = 0;
        // The new matrix multiplies from the left. For the path (a, b) the first round gives A and
        // the second B x A, so a point p goes through p x B x A. product is separate because
        // result is still being read.
        for (int k = 0; k < 4; ++k) product[i][j] += c->_Matrix[i][k] * result[k][j];
      }
    std::memcpy(result, product, sizeof result);
    model = c->_Model;
  }
  std::memcpy(oMatrix, result, sizeof result);
  return PRO_TK_NO_ERROR;
}

int ProAssemblyIsExploded(ZYLProMdl iModel, int* oExploded) {
  if (int st = Enter("ProAssemblyIsExploded")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m || !oExploded) return PRO_TK_BAD_INPUTS;
  *oExploded = m->_Exploded ? 1 : 0;
  return PRO_TK_NO_ERROR;
}

int ProAssemblyUnexplode(ZYLProMdl iModel) {
  if (int st = Enter("ProAssemblyUnexplode")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m) return PRO_TK_BAD_INPUTS;
  // Changes the model held in the session, so ProAssemblyIsExploded answers 0 for it from now on.
  // The fixture file is not touched.
  m->_Exploded = false;
  return PRO_TK_NO_ERROR;
}

}  // extern "C"
