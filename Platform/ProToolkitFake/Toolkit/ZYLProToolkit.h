/* In-process fake of the outside modeler's toolkit (asynchronous mode): the
 * session, models, geometry, layers, assemblies, parameters and the older
 * database calls that the converters use, served from fixture files.
 *
 * Session. ZYLProSessionStart runs the command line (split at blanks and tabs,
 * no shell, no PATH search, at most ZYLPRO_COMMAND_MAX characters) and waits
 * for it: exit status 0 connects, anything else answers -1. The current
 * directory starts as the process's. ZYLProSessionEnd forgets every model and
 * frees what the fake owns. A fault of status PRO_TK_COMM_ERROR drops the
 * connection for good: every later call answers it and the session reads as
 * not connected.
 *
 * Models. ProMdlRetrieve reads the named file (a bare name, no folder) of the
 * current directory as a fixture (ZYLProFixture.h) together with its
 * components; a model is read once per session and keeps its handle until the
 * session ends. Data is served as written. A file that is there but is no
 * fixture that reads answers PRO_TK_INVALID_FILE; when it is the file of a
 * component that does not read, PRO_TK_GENERAL_ERROR.
 *
 * Handles. Every item (surface, quilt, feature, layer, coordinate system,
 * geometry item) is a ZYLProModelitem value: item type, id and owning model.
 * Calls check the owner and the id and answer PRO_TK_BAD_INPUTS for a null or
 * unknown handle, PRO_TK_E_NOT_FOUND for an id the model does not hold.
 *
 * Visits call the filter (when given; an answer other than 0 passes the item
 * over) then the action with each item in file order; an action that answers
 * other than 0 ends the visit with that answer. ProSolidSurfaceVisit answers
 * PRO_TK_E_NOT_FOUND when the part has no solid surface (surfaces named by a
 * quilt or by a feature's items are not solid surfaces); other visits answer
 * 0 when there is nothing to visit.
 *
 * Ownership. Arrays handed out by ProLayerItemsGet, ProCsysdataGet and
 * prodb_surface_tessellation belong to the fake: each stays valid until the
 * next call of the same function, the next ProMdlRetrieve or the session's
 * end (ZYLProCsysdataFree releases coordinate-system data at once).
 * ZYLProArray arrays belong to the caller (ZYLProArrayFree).
 *
 * Wide texts are wchar_t strings; paths hold ZYLPRO_PATH_SIZE characters,
 * names ZYLPRO_NAME_SIZE, both with the terminating 0.
 */
#ifndef ZYLProToolkit_h
#define ZYLProToolkit_h

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  PRO_TK_NO_ERROR = 0,
  PRO_TK_GENERAL_ERROR = -1,
  PRO_TK_BAD_INPUTS = -2,
  PRO_TK_E_NOT_FOUND = -4,
  PRO_TK_COMM_ERROR = -11,
  PRO_TK_INVALID_PTR = -19,
  PRO_TK_INVALID_FILE = -25
};

enum {
  ZYLPRO_COMMAND_MAX = 1023,
  ZYLPRO_PATH_SIZE = 260,
  ZYLPRO_NAME_SIZE = 32,
  ZYLPRO_LINE_SIZE = 80,
  ZYLPRO_MAX_PATH_DEPTH = 25
};

/* Model types, item types and values the converters test. */
enum {
  ZYLPRO_MDL_ASSEMBLY = 1,
  ZYLPRO_MDL_PART = 2,
  ZYLPRO_TYPE_FEATURE = 3,
  ZYLPRO_TYPE_SURFACE = 5,
  ZYLPRO_TYPE_CSYS = 7,
  ZYLPRO_TYPE_LAYER = 40,
  ZYLPRO_TYPE_QUILT = 57,
  ZYLPRO_TYPE_MODEL = 69,
  ZYLPRO_SURFACE_PLANE = 34,
  ZYLPRO_FEATURE_IMPORTED = 932,
  ZYLPRO_FEATURE_COMPONENT = 1000,
  ZYLPRO_LAYER_BLANKED = 3,
  ZYLPRO_OUTPUT_FACETS = 10,
  ZYLPRO_PARAM_DOUBLE = 50,
  ZYLPRO_PARAM_STRING = 51,
  ZYLPRO_PARAM_INTEGER = 52,
  ZYLPRO_PARAM_BOOLEAN = 53,
  ZYLPRO_NO_PROPERTIES = 2,
  /* The older database calls number a surface item 2 (not 5). */
  ZYLPRODB_ITEM_SURFACE = 2
};

typedef struct ZYLProModel* ZYLProMdl;

typedef struct ZYLProModelitem {
  int type;
  int id;
  ZYLProMdl owner;
} ZYLProModelitem;
typedef ZYLProModelitem ZYLProSurface;
typedef ZYLProModelitem ZYLProQuilt;
typedef ZYLProModelitem ZYLProFeature;
typedef ZYLProModelitem ZYLProGeomitem;
typedef ZYLProModelitem ZYLProLayer;
typedef ZYLProModelitem ZYLProCsys;
typedef ZYLProModelitem ZYLProLayerItem;

typedef int (*ZYLProVisitAction)(ZYLProModelitem* iItem, int iFilterStatus, void* iData);
typedef int (*ZYLProVisitFilter)(ZYLProModelitem* iItem, void* iData);

typedef struct ZYLProMdldata {
  wchar_t name[ZYLPRO_LINE_SIZE]; /* as the fixture's model statement gives it */
  wchar_t device[ZYLPRO_NAME_SIZE]; /* empty */
  wchar_t path[ZYLPRO_PATH_SIZE];   /* the model file's folder, ending in '/' */
  int version;
} ZYLProMdldata;

typedef struct ZYLProAsmcomppath {
  ZYLProMdl top;
  int ids[ZYLPRO_MAX_PATH_DEPTH];
  int depth;
} ZYLProAsmcomppath;

typedef struct ZYLProParameter {
  ZYLProModelitem owner;
  wchar_t name[ZYLPRO_NAME_SIZE];
} ZYLProParameter;

typedef struct ZYLProParamvalue {
  int type; /* ZYLPRO_PARAM_..., or another code of the fixture */
  double d_val;
  int i_val; /* integer, or 1/0 for a boolean */
  wchar_t s_val[ZYLPRO_LINE_SIZE];
} ZYLProParamvalue;

typedef int (*ZYLProParameterAction)(ZYLProParameter* iParameter, int iFilterStatus, void* iData);
typedef int (*ZYLProParameterFilter)(ZYLProParameter* iParameter, void* iData);

typedef struct ZYLProCsysdata {
  double x_vector[3];
  double y_vector[3];
  double z_vector[3];
  double origin[3];
} ZYLProCsysdata;

typedef struct ZYLProSurfaceProps {
  double color_rgb[3]; /* fractions 0..1 */
} ZYLProSurfaceProps;

/* Session (1 connected, 0 not). */
int ZYLProSessionIsConnected(void);
int ZYLProSessionStart(const char* iCommandLine, const char* iReserved);
int ZYLProSessionEnd(void);

/* Texts: 8-bit to wide and back (byte per character); PRO_TK_BAD_INPUTS when
 * the text does not fit in iSize characters with its 0. */
int ZYLProTextToWide(const char* iText, wchar_t* oWide, int iSize);
int ZYLProWideToText(const wchar_t* iWide, char* oText, int iSize);

/* Directories (wide paths; '\' is read as '/'). */
int ProDirectoryCurrentGet(wchar_t* oPath);
int ProDirectoryChange(const wchar_t* iPath);

/* Models. */
int ProMdlRetrieve(const wchar_t* iFileName, int iType, ZYLProMdl* oModel);
int ProMdldataGet(ZYLProMdl iModel, ZYLProMdldata* oData);
int ProMdlTypeGet(ZYLProMdl iModel, int* oType);
int ProMdlToModelitem(ZYLProMdl iModel, ZYLProModelitem* oItem);

/* Geometry. */
int ProSolidSurfaceVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData);
int ProSurfaceIdGet(const ZYLProSurface* iSurface, int* oId);
int ProSurfaceTypeGet(const ZYLProSurface* iSurface, int* oType);
int ProSolidFeatVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData);
int ProFeatureTypeGet(const ZYLProFeature* iFeature, int* oType);
int ProFeatureVisibilityGet(const ZYLProFeature* iFeature, int* oVisible);
int ProFeatureStatusGet(const ZYLProFeature* iFeature, int* oStatus);
int ProFeatureGeomitemVisit(const ZYLProFeature* iFeature, int iItemType, ZYLProVisitAction iAction,
                            ZYLProVisitFilter iFilter, void* iData);
int ProGeomitemToSurface(const ZYLProGeomitem* iItem, ZYLProSurface* oSurface);
int ProSolidQuiltVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData);
int ProQuiltToGeomitem(ZYLProMdl iModel, const ZYLProQuilt* iQuilt, ZYLProGeomitem* oItem);
int ProGeomitemIsInactive(const ZYLProGeomitem* iItem, int* oInactive);
int ProQuiltIdGet(const ZYLProQuilt* iQuilt, int* oId);
int ProQuiltSurfaceVisit(const ZYLProQuilt* iQuilt, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData);
/* Writes the faceted file (type ZYLPRO_OUTPUT_FACETS, layout in ZYLSlpReader.h
 * of ViewerExport) under the bare name iFileName in the current directory;
 * iParameters: chord height and angle control. Nothing is written on failure. */
int ProOutputFileWrite(ZYLProMdl iModel, const wchar_t* iFileName, int iType, void* iReserved1, void* iReserved2,
                       const double* iParameters, void* iReserved3);

/* Layers. */
int ProMdlLayerVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData);
int ProLayerDisplaystatusGet(const ZYLProLayer* iLayer, int* oStatus);
int ProLayerItemsGet(const ZYLProLayer* iLayer, ZYLProLayerItem** oItems, int* oCount);

/* Assemblies. The transform carries the path's last component into the top
 * model: rows 0 to 2 the axes, row 3 the origin, points as row vectors, so a
 * path (a, b) gives B x A. iBottomUp must be 1. A path naming an id that is
 * not a component of the model above it answers PRO_TK_GENERAL_ERROR. */
int ProAsmcompMdlGet(const ZYLProFeature* iFeature, ZYLProMdl* oModel);
int ProAsmcomppathInit(ZYLProMdl iTop, const int* iIds, int iCount, ZYLProAsmcomppath* oPath);
int ProAsmcomppathTrfGet(const ZYLProAsmcomppath* iPath, int iBottomUp, double oMatrix[4][4]);
int ProAssemblyIsExploded(ZYLProMdl iModel, int* oExploded);
int ProAssemblyUnexplode(ZYLProMdl iModel);

/* Arrays of fixed-size elements (caller-owned). */
int ZYLProArrayAlloc(int iCount, int iElementSize, int iGrowth, void** oArray);
int ZYLProArrayObjectAdd(void** ioArray, int iPosition, int iCount, const void* iObjects); /* -1 appends */
int ZYLProArraySizeGet(const void* iArray, int* oSize);
int ZYLProArrayFree(void** ioArray);

/* Parameters and coordinate systems. */
int ProParameterVisit(const ZYLProModelitem* iOwner, ZYLProParameterAction iAction, ZYLProParameterFilter iFilter,
                      void* iData);
int ProParameterValueGet(const ZYLProParameter* iParameter, ZYLProParamvalue* oValue);
int ProSolidCsysVisit(ZYLProMdl iModel, ZYLProVisitAction iAction, ZYLProVisitFilter iFilter, void* iData);
int ProCsysdataGet(const ZYLProCsys* iCsys, ZYLProCsysdata** oData);
int ZYLProCsysdataFree(ZYLProCsysdata* iData);
int ProMatrixInit(const double iX[3], const double iY[3], const double iZ[3], const double iOrigin[3],
                  double oMatrix[4][4]);
int ProCsysToGeomitem(ZYLProMdl iModel, const ZYLProCsys* iCsys, ZYLProGeomitem* oItem);
int ProModelitemNameGet(const ZYLProModelitem* iItem, wchar_t* oName);

/* Older database calls. */
int prodb_get_model_units(ZYLProMdl iModel, int iReserved, int* oUnitCode, void* iReserved2);
/* ZYLPRO_NO_PROPERTIES when the item (ZYLPRODB_ITEM_SURFACE and an id, or
 * ZYLPRO_TYPE_MODEL and -1) has no colour; any other item type has none. */
int prodb_get_surface_props(ZYLProMdl iModel, int iItemType, int iItemId, int iReserved, ZYLProSurfaceProps* oProps);
/* Points and normals: 3 doubles a vertex; the fourth array: 2 doubles a
 * vertex; triangles: 3 vertex numbers (from 0) each. */
int prodb_surface_tessellation(ZYLProMdl iModel, int iSurfaceId, double iChordHeight, double iAngleControl,
                               int iReserved, int* oVertexCount, double** oPoints, double** oNormals,
                               double** oFourth, int* oTriangleCount, int** oTriangles);

#ifdef __cplusplus
}
#endif

#endif
