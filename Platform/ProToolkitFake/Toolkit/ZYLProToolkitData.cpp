// The toolkit fake's arrays, parameters, coordinate systems and older
// database calls.
#include "ZYLProSession.h"
#include "ZYLProToolkit.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

using namespace zylpro;

namespace {

// An array is one block: this header, then the elements.
struct alignas(std::max_align_t) ArrayHeader {
  // Elements in use, the number ZYLProArraySizeGet answers; like _Capacity it counts elements, not
  // bytes.
  int _Count;
  int _ElementSize;
  int _Capacity;
  // The fewest elements a reallocation adds, so that a run of single appends does not move the
  // block each time.
  int _Growth;
};

// Steps back from the element pointer the caller holds to the header in front of it. The struct's
// alignment makes its size a multiple of the strictest standard alignment, so the elements behind
// it are aligned as well. Nothing in a block marks it as one of these arrays, so only pointers
// from ZYLProArrayAlloc or ZYLProArrayObjectAdd may come here.
ArrayHeader* HeaderOf(const void* iArray) {
  return iArray ? reinterpret_cast<ArrayHeader*>(const_cast<char*>(static_cast<const char*>(iArray)) -
                                                 sizeof(ArrayHeader))
                : nullptr;
}

// Limit on the element bytes of one array. An element has at least one byte, so the limit also
// keeps element counts within int.
constexpr int ZYLProArrayMaxBytes = 1 << 30;

// A parameter handle carries only its owner and a name, so the parameter is searched for again on
// each call and the first of equal names answers. A null result comes with a nonzero oStatus.
const ZYLProFixtureParameter* ParameterOf(const ZYLProParameter* iParameter, int& oStatus) {
  oStatus = Enter("ProParameterValueGet");
  if (oStatus) return nullptr;
  ZYLProModel* m = iParameter ? Owner(&iParameter->owner) : nullptr;
  if (!m) {
    oStatus = PRO_TK_BAD_INPUTS;
    return nullptr;
  }
  const std::string name = Narrow(iParameter->name);
  for (const auto& p : m->_Parameters)
    if (p._Name == name) return &p;
  oStatus = PRO_TK_E_NOT_FOUND;
  return nullptr;
}

// Checks in a fixed order: the gate, then owner and type, then the id. A scripted fault therefore
// wins over a bad handle. iCall is the name the faults see, so each caller passes its own.
const ZYLProFixtureCsys* CsysOf(const char* iCall, const ZYLProModelitem* iCsys, int& oStatus) {
  oStatus = Enter(iCall, iCsys != nullptr, iCsys ? iCsys->id : 0);
  if (oStatus) return nullptr;
  ZYLProModel* m = Owner(iCsys);
  if (!m || iCsys->type != ZYLPRO_TYPE_CSYS) {
    oStatus = PRO_TK_BAD_INPUTS;
    return nullptr;
  }
  for (const auto& c : m->_Csys)
    if (c._Id == iCsys->id) return &c;
  oStatus = PRO_TK_E_NOT_FOUND;
  return nullptr;
}

}  // namespace

extern "C" {

int ZYLProArrayAlloc(int iCount, int iElementSize, int iGrowth, void** oArray) {
  if (int st = Enter("ZYLProArrayAlloc")) return st;
  if (!oArray || iCount < 0 || iElementSize <= 0 || iGrowth <= 0) return PRO_TK_BAD_INPUTS;
  const int capacity = iCount > iGrowth ? iCount : iGrowth;
  // The product is formed in 64 bits: 100000 elements of 100000 bytes are 10^10 bytes, which int
  // cannot hold.
  if (static_cast<long long>(capacity) * iElementSize > ZYLProArrayMaxBytes) return PRO_TK_BAD_INPUTS;
  // calloc zeroes the block, so the iCount elements that count as present from the start read as
  // zero bytes.
  auto* header = static_cast<ArrayHeader*>(std::calloc(1, sizeof(ArrayHeader) + size_t(capacity) * iElementSize));
  if (!header) return PRO_TK_GENERAL_ERROR;
  *header = ArrayHeader{iCount, iElementSize, capacity, iGrowth};
  *oArray = header + 1;
  ++S()._Arrays;
  return PRO_TK_NO_ERROR;
}

// Inserts before iPosition, which may equal the count to append. There is no gate, so it works
// without a connection. Growing can move the block: *ioArray is updated, but other copies of the
// old pointer are dead, and iObjects must not point into the array itself.
int ZYLProArrayObjectAdd(void** ioArray, int iPosition, int iCount, const void* iObjects) {
  ArrayHeader* header = ioArray ? HeaderOf(*ioArray) : nullptr;
  if (!header || iCount < 0 || (iCount > 0 && !iObjects)) return PRO_TK_BAD_INPUTS;
  const int at = iPosition == -1 ? header->_Count : iPosition;
  if (at < 0 || at > header->_Count) return PRO_TK_BAD_INPUTS;
  const long long needed = static_cast<long long>(header->_Count) + iCount;
  if (needed * header->_ElementSize > ZYLProArrayMaxBytes) return PRO_TK_BAD_INPUTS;
  if (needed > header->_Capacity) {
    // Grows by one step, or straight to the need when that is larger. With capacity 10 and growth
    // 10, a need of 12 gives 20 and a need of 24 gives 24.
    long long capacity = header->_Capacity + header->_Growth;
    if (capacity < needed) capacity = needed;
    auto* grown = static_cast<ArrayHeader*>(
        std::realloc(header, sizeof(ArrayHeader) + size_t(capacity) * header->_ElementSize));
    // A failed realloc leaves the old block alone and *ioArray still names it, so the caller keeps
    // a valid array.
    if (!grown) return PRO_TK_GENERAL_ERROR;
    header = grown;
    header->_Capacity = static_cast<int>(capacity);
  }
  char* data = reinterpret_cast<char*>(header + 1);
  const size_t size = size_t(header->_ElementSize);
  // Opens the gap with memmove because the ranges can overlap. With 5 elements, inserting 3 at
  // position 2 moves elements 2 to 4 to places 5 to 7; an append moves nothing.
  std::memmove(data + (size_t(at) + iCount) * size, data + size_t(at) * size, size_t(header->_Count - at) * size);
  std::memcpy(data + size_t(at) * size, iObjects, size_t(iCount) * size);
  header->_Count += iCount;
  *ioArray = data;
  return PRO_TK_NO_ERROR;
}

int ZYLProArraySizeGet(const void* iArray, int* oSize) {
  if (!iArray || !oSize) return PRO_TK_BAD_INPUTS;
  if (int st = Enter("ZYLProArraySizeGet")) return st;
  *oSize = HeaderOf(iArray)->_Count;
  return PRO_TK_NO_ERROR;
}

// Has no gate, so the caller can free its arrays after the connection has gone. The pointer is
// nulled, and a second call through it answers PRO_TK_BAD_INPUTS.
int ZYLProArrayFree(void** ioArray) {
  if (!ioArray || !*ioArray) return PRO_TK_BAD_INPUTS;
  std::free(HeaderOf(*ioArray));
  *ioArray = nullptr;
  --S()._Arrays;
  return PRO_TK_NO_ERROR;
}

int ProParameterVisit(const ZYLProModelitem* iOwner, ZYLProParameterAction iAction, ZYLProParameterFilter iFilter,
                      void* iData) {
  if (int st = Enter("ProParameterVisit")) return st;
  ZYLProModel* m = Owner(iOwner);
  if (!m || !iAction) return PRO_TK_BAD_INPUTS;
  // All handles are built before the first callback, so the caller's code never runs while the
  // model's list is being walked. Each handle copies iOwner, of which only the owning model is
  // checked, not type or id.
  std::vector<ZYLProParameter> parameters;
  for (const auto& p : m->_Parameters) {
    ZYLProParameter parameter{*iOwner, {}};
    Widen(p._Name, parameter.name, ZYLPRO_NAME_SIZE);
    parameters.push_back(parameter);
  }
  for (ZYLProParameter& p : parameters) {
    int filter = iFilter ? iFilter(&p, iData) : 0;
    if (filter != 0) continue;
    if (int status = iAction(&p, filter, iData)) return status;
  }
  return PRO_TK_NO_ERROR;
}

int ProParameterValueGet(const ZYLProParameter* iParameter, ZYLProParamvalue* oValue) {
  int st;
  const ZYLProFixtureParameter* p = ParameterOf(iParameter, st);
  if (!p) return st;
  if (!oValue) return PRO_TK_BAD_INPUTS;
  *oValue = ZYLProParamvalue{};
  oValue->type = p->_Kind;
  oValue->d_val = p->_Double;
  oValue->i_val = p->_Int;
  // Longer texts are cut to 79 characters, which leaves room for the 0 and keeps Widen from
  // refusing them.
  std::string text = p->_Text.substr(0, ZYLPRO_LINE_SIZE - 1);
  Widen(text, oValue->s_val, ZYLPRO_LINE_SIZE);
  return PRO_TK_NO_ERROR;
}

int ProSolidCsysVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData) {
  if (int st = Enter("ProSolidCsysVisit")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m) return PRO_TK_BAD_INPUTS;
  std::vector<ZYLProModelitem> items;
  for (const auto& c : m->_Csys) items.push_back({ZYLPRO_TYPE_CSYS, c._Id, iModel});
  return VisitItems(std::move(items), iAction, iFilter, iData);
}

int ProCsysdataGet(const ZYLProCsys* iCsys, ZYLProCsysdata** oData) {
  int st;
  const ZYLProFixtureCsys* c = CsysOf("ProCsysdataGet", iCsys, st);
  if (!c) return st;
  if (!oData) return PRO_TK_BAD_INPUTS;
  auto data = std::make_unique<ZYLProCsysdata>();
  std::memcpy(data->x_vector, c->_Axes[0], sizeof data->x_vector);
  std::memcpy(data->y_vector, c->_Axes[1], sizeof data->y_vector);
  std::memcpy(data->z_vector, c->_Axes[2], sizeof data->z_vector);
  std::memcpy(data->origin, c->_Axes[3], sizeof data->origin);
  *oData = data.get();
  // The set takes over the copy until ZYLProCsysdataFree or ReleaseOwned. Moving the owner does
  // not move the data, so the pointer already handed out stays good.
  S()._CsysData.insert(std::move(data));
  return PRO_TK_NO_ERROR;
}

int ZYLProCsysdataFree(ZYLProCsysdata* iData) {
  auto& all = S()._CsysData;
  // Searched by address, since the set's keys are owners and not plain pointers. A pointer it does
  // not hold is refused without being read.
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it->get() == iData) {
      all.erase(it);
      return PRO_TK_NO_ERROR;
    }
  return PRO_TK_BAD_INPUTS;
}

int ProMatrixInit(const double iX[3], const double iY[3], const double iZ[3], const double iOrigin[3],
                  double oMatrix[4][4]) {
  if (!iX || !iY || !iZ || !iOrigin || !oMatrix) return PRO_TK_BAD_INPUTS;
  const double* rows[4] = {iX, iY, iZ, iOrigin};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) oMatrix[i][j] = rows[i][j];
    // The last column is 0, 0, 0, 1, which makes the rows an affine transform for row vectors: the
    // origin row is added to points.
    oMatrix[i][3] = i == 3 ? 1 : 0;
  }
  return PRO_TK_NO_ERROR;
}

int ProCsysToGeomitem(ZYLProMdl iModel, const ZYLProCsys* iCsys, ZYLProGeomitem* oItem) {
  int st;
  const ZYLProFixtureCsys* c = CsysOf("ProCsysToGeomitem", iCsys, st);
  if (!c) return st;
  // CsysOf has only shown that the handle's own model holds the item; that model must also be the
  // one named here.
  if (!oItem || iCsys->owner != iModel) return PRO_TK_BAD_INPUTS;
  *oItem = *iCsys;
  return PRO_TK_NO_ERROR;
}

int ProModelitemNameGet(const ZYLProModelitem* iItem, wchar_t* oName) {
  int st;
  // The lookup accepts coordinate systems only, so an item of another type answers
  // PRO_TK_BAD_INPUTS.
  const ZYLProFixtureCsys* c = CsysOf("ProModelitemNameGet", iItem, st);
  if (!c) return st;
  if (!oName) return PRO_TK_BAD_INPUTS;
  return Widen(c->_Name.substr(0, ZYLPRO_NAME_SIZE - 1), oName, ZYLPRO_NAME_SIZE);
}

int prodb_get_model_units(ZYLProMdl iModel, int, int* oUnitCode, void*) {
  if (int st = Enter("prodb_get_model_units")) return st;
  ZYLProModel* m = Model(iModel);
  if (!m || !oUnitCode) return PRO_TK_BAD_INPUTS;
  *oUnitCode = m->_Units;
  return PRO_TK_NO_ERROR;
}

int prodb_get_surface_props(ZYLProMdl iModel, int iItemType, int iItemId, int, ZYLProSurfaceProps* oProps) {
  if (int st = Enter("prodb_get_surface_props", true, iItemId)) return st;
  ZYLProModel* m = Model(iModel);
  if (!m || !oProps) return PRO_TK_BAD_INPUTS;
  const double* color = nullptr;
  if (iItemType == ZYLPRO_TYPE_MODEL && m->_HasColor) color = m->_Color;
  if (iItemType == ZYLPRODB_ITEM_SURFACE)
    if (const ZYLProFixtureSurface* s = m->Surface(iItemId); s && s->_HasColor) color = s->_Color;
  // An unknown surface id ends here too, and a surface without a colour does not fall back to the
  // model's.
  if (!color) return ZYLPRO_NO_PROPERTIES;
  std::memcpy(oProps->color_rgb, color, sizeof oProps->color_rgb);
  return PRO_TK_NO_ERROR;
}

int prodb_surface_tessellation(ZYLProMdl iModel, int iSurfaceId, double, double, int, int* oVertexCount,
                               double** oPoints, double** oNormals, double** oFourth, int* oTriangleCount,
                               int** oTriangles) {
  if (int st = Enter("prodb_surface_tessellation", true, iSurfaceId)) return st;
  ZYLProModel* m = Model(iModel);
  if (!m || !oVertexCount || !oPoints || !oNormals || !oFourth || !oTriangleCount || !oTriangles)
    return PRO_TK_BAD_INPUTS;
  const ZYLProFixtureSurface* surface = m->Surface(iSurfaceId);
  if (!surface) return PRO_TK_E_NOT_FOUND;
  SurfaceMesh mesh;
  SurfaceData(*surface, mesh);
  const auto& vertices = *mesh._Vertices;
  const auto& triangles = *mesh._Triangles;
  Session& s = S();
  // Released only after the checks have passed, so a refused call leaves the arrays of the
  // previous one valid.
  s._Tessellation.reset();
  auto t = std::make_unique<Tessellation>();
  const size_t v = vertices.size(), n = triangles.size();
  // One spare element keeps each array non-empty for an empty mesh. A 2 x 1 grid has 6 vertices
  // and 4 triangles: 19 doubles here, 13 in _Fourth and 13 ints in _Triangles. make_unique zeroes
  // them, and _Fourth is left that way.
  t->_Points = std::make_unique<double[]>(3 * v + 1);
  t->_Normals = std::make_unique<double[]>(3 * v + 1);
  t->_Fourth = std::make_unique<double[]>(2 * v + 1);
  t->_Triangles = std::make_unique<int[]>(3 * n + 1);
  for (size_t i = 0; i < v; ++i)
    for (int k = 0; k < 3; ++k) {
      t->_Points[3 * i + k] = vertices[i][k];
      t->_Normals[3 * i + k] = vertices[i][3 + k];
    }
  for (size_t i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) t->_Triangles[3 * i + k] = triangles[i][k];
  *oVertexCount = static_cast<int>(v);
  *oTriangleCount = static_cast<int>(n);
  *oPoints = t->_Points.get();
  *oNormals = t->_Normals.get();
  *oFourth = t->_Fourth.get();
  *oTriangles = t->_Triangles.get();
  s._Tessellation = std::move(t);
  return PRO_TK_NO_ERROR;
}

}  // extern "C"
