// Statuses the converters rely on, each scripted by one fault line or shown
// by a fixture; tessellations and faceted files served from fixtures.
#include "TestProToolkitSupport.h"
#include "ZYLProFixture.h"
#include "ZYLSlpReader.h"
#include "ZYLViewerExport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Returns the status of the id query as the action's own result, so a fault scripted on
// ProSurfaceIdGet travels out through the surface visit to the caller.
int SurfaceIdAction(ZYLProModelitem* iSurface, int, void*) {
  int id = 0;
  return ProSurfaceIdGet(iSurface, &id);
}

TEST(ProToolkitStatus, FaultTable) {
  struct Case {
    const char* label;
    const char* script;
    std::function<int(ProSession&)> call;
    int expected;
    bool connectedAfter;
  };
  const std::vector<Case> cases = {
      {"comm error at the third surface action", "fault ProSurfaceIdGet -11 at 3",
       [](ProSession& s) {
         ZYLProMdl plate = s.Retrieve("plate.prt", ZYLPRO_MDL_PART);
         // The first two id queries succeed and the third returns -11, which ends the visit with
         // that status.
         int st = ProSolidSurfaceVisit(plate, SurfaceIdAction, nullptr, nullptr);
         int type = 0;
         // No fault is scripted for this call. It fails because the communication error has
         // already ended the connection, so handles from that session can no longer be used.
         EXPECT_EQ(ProMdlTypeGet(plate, &type), PRO_TK_COMM_ERROR) << "dropped for good";
         return st;
       },
       PRO_TK_COMM_ERROR, false},
      {"bad inputs from the surface visit", "fault ProSolidSurfaceVisit -2",
       [](ProSession& s) {
         return ProSolidSurfaceVisit(s.Retrieve("plate.prt", ZYLPRO_MDL_PART), SurfaceIdAction, nullptr, nullptr);
       },
       PRO_TK_BAD_INPUTS, true},
      {"no surfaces", "",
       [](ProSession& s) {
         // A part without surfaces answers "not found" rather than 0, so a caller has to take that
         // status as an empty result and not as a failure.
         return ProSolidSurfaceVisit(s.Retrieve("washer.prt", ZYLPRO_MDL_PART), SurfaceIdAction, nullptr, nullptr);
       },
       PRO_TK_E_NOT_FOUND, true},
      {"invalid pointer from the model item", "fault ProMdlToModelitem -19",
       [](ProSession& s) {
         ZYLProModelitem item;
         return ProMdlToModelitem(s.Retrieve("bolt.prt", ZYLPRO_MDL_PART), &item);
       },
       PRO_TK_INVALID_PTR, true},
      {"path transform fails", "fault ProAsmcomppathTrfGet -1",
       [](ProSession& s) {
         const int ids[] = {11};
         ZYLProAsmcomppath path;
         // The path has to be built successfully first, so that the -1 can only come from the
         // transform query.
         EXPECT_EQ(ProAsmcomppathInit(s.Retrieve("top.asm", ZYLPRO_MDL_ASSEMBLY), ids, 1, &path), 0);
         double m[4][4];
         return ProAsmcomppathTrfGet(&path, 1, m);
       },
       PRO_TK_GENERAL_ERROR, true},
      {"missing model", "",
       [](ProSession&) {
         ZYLProMdl m = nullptr;
         return ProMdlRetrieve(L"nothere.prt", ZYLPRO_MDL_PART, &m);
       },
       PRO_TK_E_NOT_FOUND, true},
      {"model of the other type", "",
       [](ProSession&) {
         ZYLProMdl m = nullptr;
         // The bolt exists, but as a part. Asking for it as an assembly gives the same status as a
         // file that does not exist.
         return ProMdlRetrieve(L"bolt.prt", ZYLPRO_MDL_ASSEMBLY, &m);
       },
       PRO_TK_E_NOT_FOUND, true},
      {"a file that is no model", "",
       [](ProSession& s) {
         s.Scratch().Write("notes.prt", "these are notes\n");
         // Models are looked up by bare name in the current directory, so the scratch folder must
         // be made current before the retrieval.
         EXPECT_EQ(ProDirectoryChange(Wide(s.Scratch().Path()).c_str()), 0);
         ZYLProMdl m = nullptr;
         return ProMdlRetrieve(L"notes.prt", ZYLPRO_MDL_PART, &m);
       },
       PRO_TK_INVALID_FILE, true},
      {"a model whose component's file is no model", "",
       [](ProSession& s) {
         // The component has a valid header but an unknown statement, while the assembly file
         // itself is well formed. That difference turns the invalid-file status of the previous
         // case into a general error.
         s.Scratch().Write("notes.prt", "proe-fixture 1\nsurfaces 1\n");
         s.Scratch().Write("top.asm", "proe-fixture 1\nmodel asm T\ncomponent 1 notes.prt"
                                      "  1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1\n");
         EXPECT_EQ(ProDirectoryChange(Wide(s.Scratch().Path()).c_str()), 0);
         ZYLProMdl m = nullptr;
         return ProMdlRetrieve(L"top.asm", ZYLPRO_MDL_ASSEMBLY, &m);
       },
       PRO_TK_GENERAL_ERROR, true},
      {"a surface's colour under the database's surface item type only", "",
       [](ProSession& s) {
         ZYLProMdl bolt = s.Retrieve("bolt.prt", ZYLPRO_MDL_PART);
         ZYLProSurfaceProps props{};
         // The same surface id is asked for under two type constants. The first finds no
         // properties, so a caller that passes the visit's surface type would miss the colour.
         EXPECT_EQ(prodb_get_surface_props(bolt, ZYLPRO_TYPE_SURFACE, 1, 0, &props), ZYLPRO_NO_PROPERTIES);
         int st = prodb_get_surface_props(bolt, ZYLPRODB_ITEM_SURFACE, 1, 0, &props);
         EXPECT_EQ(props.color_rgb[0], 1.0);
         EXPECT_EQ(props.color_rgb[1], 0.0) << "the surface's own red";
         return st;
       },
       PRO_TK_NO_ERROR, true},
      {"no colour on surface nor model", "",
       [](ProSession& s) {
         ZYLProMdl plate = s.Retrieve("plate.prt", ZYLPRO_MDL_PART);
         ZYLProSurfaceProps props;
         EXPECT_EQ(prodb_get_surface_props(plate, ZYLPRODB_ITEM_SURFACE, 1, 0, &props), ZYLPRO_NO_PROPERTIES);
         // The model itself is asked for with its own type and id -1. The surface query does not
         // fall back to the model, so a caller has to make both queries.
         return prodb_get_surface_props(plate, ZYLPRO_TYPE_MODEL, -1, 0, &props);
       },
       ZYLPRO_NO_PROPERTIES, true},
      {"a fault from the model's own fixture", "",
       [](ProSession& s) {
         // The fault line sits in the model file rather than in the session script. With "at 2"
         // the first units query still delivers 12 and the second one returns -2.
         s.Scratch().Write("faulty.prt", "proe-fixture 1\nmodel part F\nunits 12\nfault prodb_get_model_units -2 at 2\n");
         EXPECT_EQ(ProDirectoryChange(Wide(s.Scratch().Path()).c_str()), 0);
         ZYLProMdl model = s.Retrieve("faulty.prt", ZYLPRO_MDL_PART);
         int units = 0;
         EXPECT_EQ(prodb_get_model_units(model, 0, &units, nullptr), 0);
         EXPECT_EQ(units, 12);
         return prodb_get_model_units(model, 0, &units, nullptr);
       },
       PRO_TK_BAD_INPUTS, true},
      {"fault on one surface only", "fault prodb_surface_tessellation -2 id 2",
       [](ProSession& s) {
         ZYLProMdl plate = s.Retrieve("plate.prt", ZYLPRO_MDL_PART);
         int nv, nt;
         double *p, *n, *f;
         int* t;
         // The fault is bound to id 2, so surface 1 must still be tessellated. This shows that the
         // filter goes by surface and not by call count.
         EXPECT_EQ(prodb_surface_tessellation(plate, 1, 0.1, 0.5, 0, &nv, &p, &n, &f, &nt, &t), 0);
         return prodb_surface_tessellation(plate, 2, 0.1, 0.5, 0, &nv, &p, &n, &f, &nt, &t);
       },
       PRO_TK_BAD_INPUTS, true},
  };
  for (const Case& c : cases) {
    // A fresh session for each case keeps call counts, faults and a dropped connection from
    // reaching the next one.
    ProSession session(c.script);
    ASSERT_EQ(session.Started(), 0) << c.label << ": " << ZYLProFakeLastError();
    EXPECT_EQ(c.call(session), c.expected) << c.label;
    // Must follow the call, which may have dropped the connection, and is read while the session
    // object still exists.
    EXPECT_EQ(ZYLProSessionIsConnected(), c.connectedAfter ? 1 : 0) << c.label;
  }
}

TEST(ProToolkitStatus, NoSessionNoService) {
  // Ends a session that an earlier test in the same process may have left, which would otherwise
  // answer the calls below.
  ZYLProSessionEnd();
  wchar_t path[ZYLPRO_PATH_SIZE];
  ZYLProMdl m = nullptr;
  EXPECT_EQ(ProDirectoryCurrentGet(path), PRO_TK_COMM_ERROR);
  EXPECT_EQ(ProMdlRetrieve(L"bolt.prt", ZYLPRO_MDL_PART, &m), PRO_TK_COMM_ERROR);
  EXPECT_EQ(ZYLProSessionIsConnected(), 0);
}

TEST(ProToolkitStatus, StaleAndForeignHandlesRefused) {
  ProSession session;
  ZYLProMdl bolt = session.Retrieve("bolt.prt", ZYLPRO_MDL_PART);
  int type = 0;
  int notAModel = 0;
  // The address of a local int stands for a handle that no retrieval returned. It is refused as
  // bad input, not reported as "not found".
  EXPECT_EQ(ProMdlTypeGet(reinterpret_cast<ZYLProMdl>(&notAModel), &type), PRO_TK_BAD_INPUTS);
  // Right type and owner but an id the bolt lacks gives "not found". The item below has an
  // existing id but the wrong type, which counts as bad input.
  ZYLProSurface missing{ZYLPRO_TYPE_SURFACE, 99, bolt};
  int id = 0;
  EXPECT_EQ(ProSurfaceIdGet(&missing, &id), PRO_TK_E_NOT_FOUND);
  ZYLProSurface wrongType{ZYLPRO_TYPE_QUILT, 1, bolt};
  EXPECT_EQ(ProSurfaceIdGet(&wrongType, &id), PRO_TK_BAD_INPUTS);
  // The bolt handle serves as the output argument here, so it should not be relied on after this
  // call.
  EXPECT_EQ(ProMdlRetrieve(L"../fixtures/bolt.prt", ZYLPRO_MDL_PART, &bolt), PRO_TK_BAD_INPUTS)
      << "a bare name, no folder";
  wchar_t current[ZYLPRO_PATH_SIZE];
  EXPECT_EQ(ProDirectoryChange(L"no-such-folder"), PRO_TK_E_NOT_FOUND);
  ASSERT_EQ(ProDirectoryCurrentGet(current), 0);
  EXPECT_EQ(std::wstring(current), Wide(ZYL_PRO_FIXTURES)) << "a failed change keeps the directory";
  // The parent is stored as a resolved path, not as the old path with ".." appended, so the result
  // can be compared as text.
  ASSERT_EQ(ProDirectoryChange(L".."), 0);
  ASSERT_EQ(ProDirectoryCurrentGet(current), 0);
  EXPECT_EQ(std::wstring(current), Wide(std::filesystem::path(ZYL_PRO_FIXTURES).parent_path().string()));
}

TEST(ProToolkitStatus, TessellationServedAsWritten) {
  ProSession session;
  ZYLProMdl bolt = session.Retrieve("bolt.prt", ZYLPRO_MDL_PART);
  struct Row {
    int surface;
    int vertices;
    int triangles;
    std::vector<int> firstTriangle;
  };
  // A grid of 2 x 1 cells has 3 x 2 = 6 vertices and 2 triangles per cell, so 4. Vertices are
  // numbered along rows of three, which makes vertex 4 the one above vertex 1 and gives the first
  // triangle 0, 1, 4.
  const std::vector<Row> rows = {
      {1, 3, 1, {0, 1, 2}},
      {2, 6, 4, {0, 1, 4}},  // grid 2 x 1
      {3, 1, 1, {0, 0, 5}},  // a triangle naming a missing vertex, served as written
  };
  for (const Row& r : rows) {
    int nv = 0, nt = 0;
    double *points, *normals, *fourth;
    int* triangles;
    ASSERT_EQ(prodb_surface_tessellation(bolt, r.surface, 0.1, 0.5, 0, &nv, &points, &normals, &fourth, &nt,
                                         &triangles),
              0);
    EXPECT_EQ(nv, r.vertices) << r.surface;
    EXPECT_EQ(nt, r.triangles) << r.surface;
    // Indices come in threes per triangle. Surface 3 delivers index 5 with only one vertex
    // present, so code using these arrays has to check indices against the vertex count.
    EXPECT_EQ(std::vector<int>(triangles, triangles + 3), r.firstTriangle) << r.surface;
    // Element 2 is the z component of the first vertex's normal.
    EXPECT_EQ(normals[2], r.surface == 3 ? 0.0 : 1.0) << r.surface;
    // The arrays of one tessellation count as a single object, and the count stays at 1 in each
    // round. Pointers from one call are therefore invalid after the next, and data needed longer
    // must be copied.
    EXPECT_EQ(ZYLProFakeLiveObjects(), 1) << "the previous arrays are freed at the next call";
  }
  // Ending the session releases the last tessellation too, so its pointers must not be read after
  // this.
  ZYLProSessionEnd();
  EXPECT_EQ(ZYLProFakeLiveObjects(), 0);
}

TEST(ProToolkitStatus, SolidSurfacesLeaveQuiltsAndImportsOut) {
  ProSession session;
  ZYLProMdl bolt = session.Retrieve("bolt.prt", ZYLPRO_MDL_PART);
  std::vector<int> ids;
  // Without captures the lambda converts to the plain function pointer the visits take, and the
  // list travels through the void pointer. Returning 0 lets the visit go on.
  auto collect = [](ZYLProModelitem* s, int, void* d) {
    static_cast<std::vector<int>*>(d)->push_back(s->id);
    return 0;
  };
  ASSERT_EQ(ProSolidSurfaceVisit(bolt, collect, nullptr, &ids), 0);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  ids.clear();
  ASSERT_EQ(ProSolidQuiltVisit(bolt, collect, nullptr, &ids), 0);
  EXPECT_EQ(ids, (std::vector<int>{7, 8}));
  // An item handle is just type, id and owning model, so it can be built by hand. Quilt 8 is
  // listed by the visit above although it is inactive, so activity has to be asked for separately.
  ZYLProQuilt q8{ZYLPRO_TYPE_QUILT, 8, bolt};
  ZYLProGeomitem item;
  int inactive = 0;
  ASSERT_EQ(ProQuiltToGeomitem(bolt, &q8, &item), 0);
  ASSERT_EQ(ProGeomitemIsInactive(&item, &inactive), 0);
  EXPECT_EQ(inactive, 1);
  // Surface 4 belongs to feature 101 and is missing from the solid visit's 1, 2, 3. It is reached
  // only by visiting the feature's own geometry.
  ZYLProFeature imported{ZYLPRO_TYPE_FEATURE, 101, bolt};
  ids.clear();
  ASSERT_EQ(ProFeatureGeomitemVisit(&imported, ZYLPRO_TYPE_SURFACE, collect, nullptr, &ids), 0);
  EXPECT_EQ(ids, std::vector<int>{4});
}

TEST(ProToolkitStatus, ParametersAndCoordinateSystems) {
  ProSession session;
  ZYLProMdl bolt = session.Retrieve("bolt.prt", ZYLPRO_MDL_PART);
  ZYLProModelitem owner;
  ASSERT_EQ(ProMdlToModelitem(bolt, &owner), 0);
  std::vector<ZYLProParamvalue> values;
  auto collect = [](ZYLProParameter* p, int, void* d) {
    ZYLProParamvalue v;
    // A failed value query is handed back as the action's status, so it shows in the visit's
    // result instead of leaving a gap in the list.
    if (int st = ProParameterValueGet(p, &v)) return st;
    static_cast<std::vector<ZYLProParamvalue>*>(d)->push_back(v);
    return 0;
  };
  ASSERT_EQ(ProParameterVisit(&owner, collect, nullptr, &values), 0);
  // Fatal on a mismatch, since the lines below index four entries.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].type, ZYLPRO_PARAM_STRING);
  EXPECT_EQ(std::wstring(values[0].s_val), L"steel 1.4301");
  EXPECT_EQ(values[1].type, ZYLPRO_PARAM_DOUBLE);
  EXPECT_EQ(values[1].d_val, 2.5);
  EXPECT_EQ(values[2].i_val, 4);
  EXPECT_EQ(values[3].type, ZYLPRO_PARAM_BOOLEAN);
  // A boolean is delivered in the integer member, with 1 for true.
  EXPECT_EQ(values[3].i_val, 1);

  std::vector<ZYLProModelitem> csys;
  auto keep = [](ZYLProModelitem* c, int, void* d) {
    // The item is copied by value so that it can be used after the visit has returned.
    static_cast<std::vector<ZYLProModelitem>*>(d)->push_back(*c);
    return 0;
  };
  ASSERT_EQ(ProSolidCsysVisit(bolt, keep, nullptr, &csys), 0);
  ASSERT_EQ(csys.size(), 1u);
  ZYLProCsysdata* data = nullptr;
  ASSERT_EQ(ProCsysdataGet(&csys[0], &data), 0);
  double m[4][4];
  // The three axes fill rows 0 to 2 and the origin fills row 3, so m[3][2] is the origin's z, 30.
  // The x axis keeps its length of 2, so a caller needing a pure rotation must normalise it.
  ASSERT_EQ(ProMatrixInit(data->x_vector, data->y_vector, data->z_vector, data->origin, m), 0);
  EXPECT_EQ(m[0][0], 2.0) << "axes served as written, not normalised";
  EXPECT_EQ(m[3][2], 30.0);
  EXPECT_EQ(ZYLProFakeLiveObjects(), 1);
  // Coordinate-system data belongs to the caller and stays counted as live until this call, unlike
  // tessellation arrays, which the next call releases.
  EXPECT_EQ(ZYLProCsysdataFree(data), 0);
  EXPECT_EQ(ZYLProFakeLiveObjects(), 0);
  ZYLProGeomitem item;
  wchar_t name[ZYLPRO_NAME_SIZE];
  ASSERT_EQ(ProCsysToGeomitem(bolt, &csys[0], &item), 0);
  ASSERT_EQ(ProModelitemNameGet(&item, name), 0);
  EXPECT_EQ(std::wstring(name), L"CS0");
}

TEST(ProToolkitStatus, FeatureArrayGrowsAndFrees) {
  ProSession session;
  void* array = nullptr;
  // Starts empty with a growth step of 2, so five additions force the array to grow more than
  // once.
  ASSERT_EQ(ZYLProArrayAlloc(0, sizeof(ZYLProFeature), 2, &array), 0);
  for (int i = 0; i < 5; ++i) {
    ZYLProFeature f{ZYLPRO_TYPE_FEATURE, i, nullptr};
    // Index -1 appends. The array's address is passed, not its value, because growing may move the
    // block; a copy of the old pointer must not be kept across additions.
    ASSERT_EQ(ZYLProArrayObjectAdd(&array, -1, 1, &f), 0);
  }
  int size = 0;
  ASSERT_EQ(ZYLProArraySizeGet(array, &size), 0);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(static_cast<ZYLProFeature*>(array)[4].id, 4);
  // With five elements, index 6 would leave a hole after the end, so it is refused and the array
  // stays as it was.
  EXPECT_EQ(ZYLProArrayObjectAdd(&array, 6, 1, static_cast<ZYLProFeature*>(array)), PRO_TK_BAD_INPUTS);
  EXPECT_EQ(ZYLProFakeLiveObjects(), 1);
  // Takes the address so that the caller's pointer is cleared along with the memory.
  EXPECT_EQ(ZYLProArrayFree(&array), 0);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(ZYLProFakeLiveObjects(), 0);
}

TEST(ProToolkitStatus, FacetedFileReadBackScaled) {
  ProSession session;
  ZYLProMdl bolt = session.Retrieve("bolt.prt", ZYLPRO_MDL_PART);
  // The model is retrieved first, while the fixture folder is current. Output files are then
  // written by bare name into the scratch folder.
  ASSERT_EQ(ProDirectoryChange(Wide(session.Scratch().Path()).c_str()), 0);
  const double parameters[2] = {0.1, 0.5};
  // The bolt's third surface names a missing vertex: no file can be written.
  EXPECT_EQ(ProOutputFileWrite(bolt, L"bolt.slp", ZYLPRO_OUTPUT_FACETS, nullptr, nullptr, parameters, nullptr),
            PRO_TK_GENERAL_ERROR);
  // The failed export must not leave a partial file behind that a reader could take for a whole
  // one.
  EXPECT_FALSE(std::filesystem::exists(session.Scratch() / "bolt.slp"));

  // The plate is looked up in the current directory, so the fixture folder has to be restored
  // before the retrieval and left again before the export.
  ASSERT_EQ(ProDirectoryChange(Wide(ZYL_PRO_FIXTURES).c_str()), 0);
  ZYLProMdl plate = session.Retrieve("plate.prt", ZYLPRO_MDL_PART);
  ASSERT_EQ(ProDirectoryChange(Wide(session.Scratch().Path()).c_str()), 0);
  ASSERT_EQ(ProOutputFileWrite(plate, L"plate.slp", ZYLPRO_OUTPUT_FACETS, nullptr, nullptr, parameters, nullptr), 0);
  EXPECT_EQ(ProOutputFileWrite(plate, L"plate.slp", 3, nullptr, nullptr, parameters, nullptr), PRO_TK_BAD_INPUTS);

  ZYLSlpModel slp;
  std::string error;
  ASSERT_EQ(ZYLSlpReader::Read((session.Scratch() / "plate.slp").c_str(), slp, &error), 0) << error;
  // 2 listed triangles, two 1 x 1 grids (2 each) and a 3 x 3 grid (18).
  ASSERT_EQ(slp._Facets.size(), 24u);
  EXPECT_FALSE(slp._HasColor);
  EXPECT_EQ(slp._Facets[1]._Vertices[1][0], 1.0);
  EXPECT_EQ(slp._Facets[1]._Vertices[1][1], 1.0);
  EXPECT_EQ(slp._Facets[0]._Normal[2], 1.0);

  // Clears what earlier exports collected, so that surface 0 and face 0 below come from this file.
  ZYLViewerExportReset();
  ASSERT_EQ(SLPToBagRep((session.Scratch() / "plate.slp").c_str(), 25.4, nullptr), 0);
  const ZYLVRPFace& face = ZYLViewerExportCurrent()->_Surfaces[0]._Faces[0];
  // Each facet stores its three corners separately, with nothing shared: 24 facets of 3 vertices
  // with 3 coordinates make 216 numbers.
  ASSERT_EQ(face._Coordinates.size(), 24u * 9);
  // Facet i starts at 9 * i. The y of facet 1's second vertex is at 9 + 3 + 1 = 13 and, being 1.0
  // in the file, must come out as 25.4. The product is narrowed to float before the comparison, as
  // the face stores it.
  for (size_t i = 0; i < slp._Facets.size(); ++i)
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(face._Coordinates[9 * i + 3 * v + k], float(slp._Facets[i]._Vertices[v][k] * 25.4));
  ZYLViewerExportReset();
}

TEST(ProFixtureReader, ErrorsNameFileAndLine) {
  ScratchFolder dir;
  struct Case {
    const char* label;
    std::string text;
    std::string error;  // after "FILE:"
  };
  const std::vector<Case> cases = {
      {"header", "model part X\n", "1: expected \"proe-fixture 1\""},
      {"unknown statement", "proe-fixture 1\n\n# note\nsurfaces 1 34\n", "4: unknown statement surfaces"},
      {"missing field", "proe-fixture 1\nsurface 1\n", "2: missing field after 1"},
      {"bad number", "proe-fixture 1\nsurface 1 34\nvertex 0 0 x 0 0 1\n", "3: bad number x"},
      {"extra field", "proe-fixture 1\nunits 11 12\n", "2: unexpected field 12"},
      {"vertex outside a surface", "proe-fixture 1\nvertex 0 0 0 0 0 1\n", "2: vertex outside a surface"},
      {"unterminated string", "proe-fixture 1\nparameter A string \"x\n", "2: unterminated string"},
      {"bad layer item", "proe-fixture 1\nlayer 1 3 2-13\n", "2: expected TYPE:ID, got 2-13"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Write("case.prt", c.text);
    // The cases share one file name, so a new store for each keeps an earlier load of that path
    // out of the result.
    ZYLProModelStore store;
    ZYLProModel* model = nullptr;
    std::string error;
    EXPECT_EQ(store.Load(path, model, error), -1) << c.label;
    EXPECT_EQ(error, path + ":" + c.error) << c.label;
  }
  // a.asm -> b.asm -> a.asm: refused at the line closing the cycle.
  const char* m = "  1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1\n";
  dir.Write("a.asm", std::string("proe-fixture 1\nmodel asm A\ncomponent 1 b.asm") + m);
  dir.Write("b.asm", std::string("proe-fixture 1\nmodel asm B\n\ncomponent 2 c.prt") + m + "component 3 a.asm" + m);
  dir.Write("c.prt", "proe-fixture 1\n");
  ZYLProModelStore store;
  ZYLProModel* model = nullptr;
  std::string error;
  EXPECT_EQ(store.Load(dir / "a.asm", model, error), -2) << "a.asm reads, its component does not";
  // The error names the file with the offending line, b.asm, and not a.asm, where the load began.
  EXPECT_EQ(error, dir / "b.asm:5: component cycle through a.asm");
  // After a failed load the store does not own what the output pointer refers to, so the pointer
  // must not be followed.
  EXPECT_FALSE(store.Holds(model));
  // A missing component file is kept unresolved, not refused.
  dir.Write("d.asm", std::string("proe-fixture 1\nmodel asm D\ncomponent 1 gone.prt") + m);
  ASSERT_EQ(store.Load(dir / "d.asm", model, error), 0) << error;
  // The load succeeds with a null component model, so code walking an assembly must test this
  // pointer before using it.
  EXPECT_EQ(model->_Features[0]._Model, nullptr);
}

}  // namespace
