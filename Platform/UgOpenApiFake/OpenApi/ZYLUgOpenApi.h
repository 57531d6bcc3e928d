/* In-process fake of the outside modeler's open programming interface: the
 * session, parts and assemblies, reference sets, layers, display colours,
 * coordinate systems, attributes and faceting, served from fixture files
 * (ZYLUgFixture.h).
 *
 * Session. UF_initialize reads the fault and message lines of the script
 * named by ZYLUGFAKE_SCRIPT, if set; UF_terminate forgets every part and frees
 * what the fake still owns. Every call answers 0 on success and otherwise a
 * status that UF_get_fail_message turns into a text (the fixtures' `message`
 * lines, else a generic text). A fault of status ZYLUF_STATUS_COMM drops the
 * session for good: every later call answers it until UF_terminate.
 *
 * Parts. UF_PART_open reads the fixture at the given path with its components'
 * files, depth first (a component cycle is refused); components whose files are
 * missing are listed in the load status. The part opened last and still open
 * is the work part: layers, the work coordinate system and layer cycling
 * refer to it. Tags are the fake's own numbers (0 is no tag); they stay valid
 * until UF_terminate.
 *
 * Assemblies. A part with components has a root occurrence; the children of
 * an occurrence stand for its part's components, in file order, each with the
 * component's instance. Component transforms are 4 x 4 with the rotation in
 * rows/columns 0 to 2 and the translation in column 3, as the fixture writes
 * them.
 *
 * Ownership. Arrays and texts the calls allocate (reference-set members,
 * children, reference sets, attributes, colour names, the load status' lists)
 * belong to the caller: UF_free and UF_free_string_array release them, and
 * UF_terminate releases what is left. A faceted model belongs to the fake: it
 * lives until the next UF_FACET_facet_solid, the close of its part or
 * UF_terminate.
 *
 * Faceting. UF_FACET_cycle_facets starts and ends with -1. The vertex and
 * normal queries take the caller's capacity in vertices in *ioCount and answer
 * ZYLUF_STATUS_BAD_ARGUMENT, writing nothing, when the facet has more.
 */
#ifndef ZYLUgOpenApi_h
#define ZYLUgOpenApi_h

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned int ZYLUfTag;
#define ZYLUF_NULL_TAG ((ZYLUfTag)0)

enum {
  ZYLUF_STATUS_NOT_INITIALIZED = 1,
  ZYLUF_STATUS_BAD_ARGUMENT = 2,
  ZYLUF_STATUS_NOT_FOUND = 3,
  ZYLUF_STATUS_BAD_FIXTURE = 4,
  ZYLUF_STATUS_COMM = -11
};

enum {
  ZYLUF_MESSAGE_SIZE = 133,
  ZYLUF_NAME_SIZE = 31,
  ZYLUF_PATH_SIZE = 256,
  ZYLUF_ATTR_TITLE_SIZE = 51,
  ZYLUF_ATTR_VALUE_SIZE = 133,
  ZYLUF_MAX_LAYER = 256,
  ZYLUF_MAX_FACET_VERTICES = 6
};

/* Types and values the converters test. */
enum {
  ZYLUF_TYPE_REFERENCE_SET = 64,
  ZYLUF_TYPE_SOLID = 70,
  ZYLUF_TYPE_INSTANCE = 63,
  ZYLUF_TYPE_OCCURRENCE = 62,
  ZYLUF_BODY_SOLID = 5601,
  ZYLUF_BODY_SHEET = 5602,
  ZYLUF_LAYER_INACTIVE = 4,
  ZYLUF_UNITS_METRIC = 1,
  ZYLUF_UNITS_ENGLISH = 2
};

/* Assembly load options: member k (from 1) is values[k - 1]. */
typedef struct ZYLUfAssemOptions {
  int values[12];
} ZYLUfAssemOptions;

typedef struct ZYLUfPartLoadStatus {
  int failed;        /* 1 when a component file was not found */
  int n_parts;       /* entries of the two lists */
  char** file_names; /* UF_free_string_array */
  int* statuses;     /* UF_free */
} ZYLUfPartLoadStatus;

/* Faceting parameters, fields in their order. */
typedef struct ZYLUfFacetParams {
  int int_field_1;
  int int_field_2;
  unsigned char specify_surface_tolerance; /* the tolerances-given flag */
  double surface_dist_tolerance;
  double surface_angular_tolerance;
  unsigned char byte_field_6;
  double double_field_7;
  double double_field_8;
  double double_field_9;
  unsigned char byte_field_10;
  unsigned char byte_field_11;
  double double_field_12;
  int int_field_13;
  unsigned char byte_field_14;
  unsigned char byte_field_15;
  double double_field_16;
  double double_field_17;
  double double_field_18;
  double double_field_19;
} ZYLUfFacetParams;

typedef struct ZYLUfDispProps {
  int layer;
  int color;
} ZYLUfDispProps;

typedef struct ZYLUfAttrPartRecord {
  char title[ZYLUF_ATTR_TITLE_SIZE];
  char string_value[ZYLUF_ATTR_VALUE_SIZE];
} ZYLUfAttrPartRecord;

/* Session, messages, memory. */
int UF_initialize(void);
int UF_terminate(void);
int UF_get_fail_message(int iStatus, char oMessage[ZYLUF_MESSAGE_SIZE]);
void UF_free(void* iData);
void UF_free_string_array(int iCount, char** iStrings);
int UF_UNDO_delete_all_marks(void);

/* Parts. */
int UF_PART_open(const char* iPath, ZYLUfTag* oPart, ZYLUfPartLoadStatus* oStatus);
int UF_PART_ask_units(ZYLUfTag iPart, int* oUnits);
int UF_PART_close(ZYLUfTag iPart, int iScope, int iMode);

/* Objects, layers, display. The cycles start from ZYLUF_NULL_TAG and give it
 * back at the end. */
int UF_OBJ_cycle_objs_in_part(ZYLUfTag iPart, int iType, ZYLUfTag* ioObject);
int UF_OBJ_ask_type_and_subtype(ZYLUfTag iObject, int* oType, int* oSubtype);
int UF_OBJ_ask_display_properties(ZYLUfTag iObject, ZYLUfDispProps* oProps);
int UF_LAYER_ask_status(int iLayer, int* oStatus);
int UF_LAYER_cycle_by_layer(int iLayer, ZYLUfTag* ioObject);
/* Colour fractions 0..1 of a colour index; *oName is the caller's (UF_free).
 * An index without a fixture entry is white. */
int UF_DISP_ask_color(int iIndex, int iModel, char** oName, double oRgb[3]);
int UF_MODL_ask_body_type(ZYLUfTag iBody, int* oType);

/* Assemblies. The three tag queries answer ZYLUF_NULL_TAG on failure. */
int UF_ASSEM_ask_assem_options(ZYLUfAssemOptions* oOptions);
int UF_ASSEM_set_assem_options(const ZYLUfAssemOptions* iOptions);
ZYLUfTag UF_ASSEM_ask_root_part_occ(ZYLUfTag iPart);
/* The count of children (their tags in *oChildren, the caller's), -1 on failure. */
int UF_ASSEM_ask_part_occ_children(ZYLUfTag iOccurrence, ZYLUfTag** oChildren);
ZYLUfTag UF_ASSEM_ask_inst_of_part_occ(ZYLUfTag iOccurrence);
ZYLUfTag UF_ASSEM_ask_parent_of_instance(ZYLUfTag iInstance);
int UF_ASSEM_ask_part_name_of_child(ZYLUfTag iInstance, char oPath[ZYLUF_PATH_SIZE]);
int UF_ASSEM_ask_component_data(ZYLUfTag iOccurrence, char oPartName[ZYLUF_PATH_SIZE],
                                char oRefsetName[ZYLUF_NAME_SIZE], char oInstanceName[ZYLUF_NAME_SIZE],
                                double oOrigin[3], double oCsysMatrix[9], double oTransform[4][4]);
int UF_ASSEM_is_occurrence(ZYLUfTag iObject);
int UF_ASSEM_ask_ref_set_data(ZYLUfTag iRefset, char oName[ZYLUF_NAME_SIZE], double oOrigin[3],
                              double oMatrix[9], int* oCount, ZYLUfTag** oMembers);
int UF_ASSEM_ask_ref_sets(ZYLUfTag iInstance, int* oCount, ZYLUfTag** oRefsets);

/* Coordinate systems and attributes of the work part. */
int UF_CSYS_ask_wcs(ZYLUfTag* oCsys);
int UF_CSYS_ask_csys_info(ZYLUfTag iCsys, ZYLUfTag* oMatrix, double oOrigin[3]);
int UF_CSYS_ask_matrix_values(ZYLUfTag iMatrix, double oValues[9]);
int UF_ATTR_ask_part_attrs(ZYLUfTag iPart, int* oCount, ZYLUfAttrPartRecord** oAttributes);

/* Faceting. */
int UF_FACET_ask_default_parameters(ZYLUfFacetParams* oParameters);
int UF_FACET_facet_solid(ZYLUfTag iBody, const ZYLUfFacetParams* iParameters, ZYLUfTag* oModel);
int UF_FACET_ask_n_facets_in_model(ZYLUfTag iModel, int* oCount);
int UF_FACET_cycle_facets(ZYLUfTag iModel, int* ioFacet);
int UF_FACET_ask_num_verts_in_facet(ZYLUfTag iModel, int iFacet, int* oCount);
int UF_FACET_ask_vertices_of_facet(ZYLUfTag iModel, int iFacet, int* ioCount, double oVertices[][3]);
int UF_FACET_ask_normals_of_facet(ZYLUfTag iModel, int iFacet, int* ioCount, double oNormals[][3]);

#ifdef __cplusplus
}
#endif

#endif
