// The open-interface fake over fixture parts: assembly structure, statuses
// scripted by fault lines, faceting, and what the fake still owns.
#include "ZYLTestScratch.h"
#include "ZYLUgFixture.h"
#include "ZYLUgOpenApi.h"
#include "ZYLUgOpenApiTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Fixtures = ZYL_UG_FIXTURES;

// A session with an optional script, ended at scope exit.
class UgSession {
 public:
  // The script path is in the environment only while UF_initialize runs, so a later session
  // without a script does not pick up this one. The constructor cannot use ASSERT, so the status
  // is kept for the test to check through Status().
  explicit UgSession(const std::string& iScript = "") {
    if (!iScript.empty()) setenv("ZYLUGFAKE_SCRIPT", _scratch.Write("script", iScript).c_str(), 1);
    _status = UF_initialize();
    unsetenv("ZYLUGFAKE_SCRIPT");
  }
  ~UgSession() { UF_terminate(); }
  int Status() const { return _status; }
  // Frees the load status lists straight away, so that tests counting live objects after an Open
  // see only what they allocated themselves. A failed open is reported by EXPECT and does not stop
  // the test.
  ZYLUfTag Open(const std::string& iName) {
    ZYLUfTag part = 0;
    ZYLUfPartLoadStatus load;
    EXPECT_EQ(UF_PART_open((Fixtures + "/" + iName).c_str(), &part, &load), 0) << iName << ": " << ZYLUgFakeLastError();
    UF_free_string_array(load.n_parts, load.file_names);
    UF_free(load.statuses);
    return part;
  }

 private:
  ScratchFolder _scratch;
  int _status = -1;
};

// Collects tags from an interface cycle call. The callback gets the previous tag in the variable
// it must overwrite with the next one, starting from the null tag. A nonzero status ends the list
// just as the null tag does, so callers check the size or contents. The limit of 100 keeps a cycle
// that never ends from hanging the test.
std::vector<ZYLUfTag> Cycle(const std::function<int(ZYLUfTag*)>& iNext) {
  std::vector<ZYLUfTag> tags;
  ZYLUfTag t = ZYLUF_NULL_TAG;
  while (iNext(&t) == 0 && t != ZYLUF_NULL_TAG && tags.size() < 100) tags.push_back(t);
  return tags;
}

// Keeps one entry per tag in the same order, so comparing with an expected vector also checks the
// order of the cycle.
std::vector<int> LocalTypes(const std::vector<ZYLUfTag>& iTags) {
  std::vector<int> types;
  for (ZYLUfTag t : iTags) {
    int type = 0, subtype = 0;
    UF_OBJ_ask_type_and_subtype(t, &type, &subtype);
    types.push_back(type);
  }
  return types;
}

TEST(UgOpenApi, AssemblyStructure) {
  UgSession session;
  ASSERT_EQ(session.Status(), 0);
  ZYLUfTag assembly = session.Open("asm.prt");
  ZYLUfTag root = UF_ASSEM_ask_root_part_occ(assembly);
  ASSERT_NE(root, ZYLUF_NULL_TAG);
  ZYLUfTag* children = nullptr;
  // The call returns the number of children as its result. It has to be asserted, because the next
  // line copies exactly two tags from the array.
  ASSERT_EQ(UF_ASSEM_ask_part_occ_children(root, &children), 2);
  // The tags are copied out so the array can be freed at once; the tags themselves stay usable.
  std::vector<ZYLUfTag> kids(children, children + 2);
  UF_free(children);

  ZYLUfTag instance = UF_ASSEM_ask_inst_of_part_occ(kids[0]);
  // The parent of an instance is the part that holds it, here the assembly tag itself and not its
  // root occurrence.
  EXPECT_EQ(UF_ASSEM_ask_parent_of_instance(instance), assembly);
  char path[ZYLUF_PATH_SIZE];
  ASSERT_EQ(UF_ASSEM_ask_part_name_of_child(instance, path), 0);
  EXPECT_EQ(std::string(path), Fixtures + "/bolt.prt");
  char part[ZYLUF_PATH_SIZE], refset[ZYLUF_NAME_SIZE], name[ZYLUF_NAME_SIZE];
  double origin[3], csys[9], transform[4][4];
  ASSERT_EQ(UF_ASSEM_ask_component_data(kids[0], part, refset, name, origin, csys, transform), 0);
  EXPECT_STREQ(refset, "None");
  EXPECT_EQ(origin[2], 30.0) << "the translation is column 3";
  // The matrix is indexed row first: row 1, column 3 is the Y translation, as origin[2] is the Z
  // translation.
  EXPECT_EQ(transform[1][3], 20.0);
  ASSERT_EQ(UF_ASSEM_ask_component_data(kids[1], part, refset, name, origin, csys, transform), 0);
  // The second component is rotated; an unrotated one would have 0 here.
  EXPECT_EQ(csys[1], -1.0);
  EXPECT_STREQ(refset, "MODEL");

  // The first instance is in the assembly's reference set MODEL, the second not.
  int count = 0;
  ZYLUfTag* sets = nullptr;
  ASSERT_EQ(UF_ASSEM_ask_ref_sets(instance, &count, &sets), 0);
  ASSERT_EQ(count, 1);
  char setName[ZYLUF_NAME_SIZE];
  double setOrigin[3], setMatrix[9];
  int members = 0;
  ZYLUfTag* memberTags = nullptr;
  ASSERT_EQ(UF_ASSEM_ask_ref_set_data(sets[0], setName, setOrigin, setMatrix, &members, &memberTags), 0);
  EXPECT_STREQ(setName, "MODEL");
  ASSERT_EQ(members, 2);
  // The set has two members and the instance is the second, so the order of the member array
  // matters here.
  EXPECT_EQ(memberTags[1], instance);
  UF_free(sets);
  UF_free(memberTags);
  // Reuses count and sets, so the first array had to be freed before this call overwrites the
  // pointer.
  ASSERT_EQ(UF_ASSEM_ask_ref_sets(UF_ASSEM_ask_inst_of_part_occ(kids[1]), &count, &sets), 0);
  EXPECT_EQ(count, 0);
  UF_free(sets);

  // The second component lies on the assembly's inactive layer 5.
  ZYLUfDispProps props;
  ASSERT_EQ(UF_OBJ_ask_display_properties(kids[1], &props), 0);
  int status = 0;
  // The layer call takes no part, so it answers for the work part. These checks must therefore run
  // before bolt.prt is opened further down.
  ASSERT_EQ(UF_LAYER_ask_status(props.layer, &status), 0);
  EXPECT_EQ(status, ZYLUF_LAYER_INACTIVE);
  ASSERT_EQ(UF_LAYER_ask_status(1, &status), 0);
  EXPECT_NE(status, ZYLUF_LAYER_INACTIVE);

  // Work coordinate system and attributes of the work part.
  ZYLUfTag wcs = 0, matrix = 0;
  double values[9];
  // Three calls in a chain: the coordinate system tag gives the matrix tag and origin, and the
  // matrix tag gives the nine values.
  ASSERT_EQ(UF_CSYS_ask_wcs(&wcs), 0);
  ASSERT_EQ(UF_CSYS_ask_csys_info(wcs, &matrix, origin), 0);
  ASSERT_EQ(UF_CSYS_ask_matrix_values(matrix, values), 0);
  EXPECT_EQ(origin[1], 2.0);
  EXPECT_EQ(values[3], -1.0);
  ZYLUfAttrPartRecord* attributes = nullptr;
  ASSERT_EQ(UF_ATTR_ask_part_attrs(assembly, &count, &attributes), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(attributes[0].title, "DB_PART_NAME");
  EXPECT_STREQ(attributes[0].string_value, "assembly one");
  UF_free(attributes);
  // Every array above has been freed by now, so a count above zero means that a call allocated
  // something the test did not release.
  EXPECT_EQ(ZYLUgFakeLiveObjects(), 0);

  // Opening a component part makes it the work part: its own layers count.
  ZYLUfTag bolt = session.Open("bolt.prt");
  EXPECT_EQ(UF_ASSEM_ask_root_part_occ(bolt), ZYLUF_NULL_TAG) << "a part without components";
  // The same call reported the second component's layer as inactive while asm.prt was the work
  // part.
  ASSERT_EQ(UF_LAYER_ask_status(5, &status), 0);
  EXPECT_NE(status, ZYLUF_LAYER_INACTIVE);
  int units = 0;
  ASSERT_EQ(UF_PART_ask_units(bolt, &units), 0);
  EXPECT_EQ(units, ZYLUF_UNITS_ENGLISH);
}

TEST(UgOpenApi, ObjectsByPartAndLayer) {
  UgSession session;
  ZYLUfTag bolt = session.Open("bolt.prt");
  std::vector<ZYLUfTag> solids = Cycle([&](ZYLUfTag* t) { return UF_OBJ_cycle_objs_in_part(bolt, ZYLUF_TYPE_SOLID, t); });
  ASSERT_EQ(solids.size(), 3u) << "bodies 11, 12, 13; 14 is of another type";
  // The part cycle returns bodies of the part and occurrences alike: the first tag is no
  // occurrence, the second is one.
  EXPECT_EQ(UF_ASSEM_is_occurrence(solids[0]), 0);
  EXPECT_EQ(UF_ASSEM_is_occurrence(solids[1]), 1);
  int kind = 0;
  ASSERT_EQ(UF_MODL_ask_body_type(solids[2], &kind), 0);
  EXPECT_EQ(kind, ZYLUF_BODY_SHEET);
  std::vector<ZYLUfTag> layer1 = Cycle([](ZYLUfTag* t) { return UF_LAYER_cycle_by_layer(1, t); });
  // Cycling by layer does not filter by type, so type 71 turns up beside two objects of type 70.
  // The part cycle above takes the type as an argument.
  EXPECT_EQ(LocalTypes(layer1), (std::vector<int>{70, 70, 71}));
  EXPECT_EQ(layer1[0], solids[0]);
  EXPECT_TRUE(Cycle([](ZYLUfTag* t) { return UF_LAYER_cycle_by_layer(3, t); }).empty());
  std::vector<ZYLUfTag> sets =
      Cycle([&](ZYLUfTag* t) { return UF_OBJ_cycle_objs_in_part(bolt, ZYLUF_TYPE_REFERENCE_SET, t); });
  EXPECT_EQ(LocalTypes(sets), std::vector<int>{ZYLUF_TYPE_REFERENCE_SET});

  ZYLUfDispProps props;
  ASSERT_EQ(UF_OBJ_ask_display_properties(solids[0], &props), 0);
  char* colorName = nullptr;
  double rgb[3];
  // The colour name is allocated for the caller, which is why the live count below is 1 until
  // UF_free and 0 after it.
  ASSERT_EQ(UF_DISP_ask_color(props.color, 0, &colorName, rgb), 0);
  EXPECT_STREQ(colorName, "RED");
  EXPECT_EQ(rgb[0], 1.0);
  EXPECT_EQ(rgb[1], 0.0);
  EXPECT_EQ(ZYLUgFakeLiveObjects(), 1);
  UF_free(colorName);
  EXPECT_EQ(ZYLUgFakeLiveObjects(), 0);
}

TEST(UgOpenApi, FacetsCycledFromMinusOneToMinusOne) {
  UgSession session;
  ZYLUfTag bolt = session.Open("bolt.prt");
  std::vector<ZYLUfTag> solids = Cycle([&](ZYLUfTag* t) { return UF_OBJ_cycle_objs_in_part(bolt, ZYLUF_TYPE_SOLID, t); });
  // One body, by its index in solids, and the number of facets its model must have.
  struct Row {
    size_t body;
    int facets;
  };
  // The last row covers a model without facets: faceting still succeeds, and the first cycle call
  // must leave the facet at -1.
  for (const Row& r : {Row{0, 2}, Row{2, 8}, Row{1, 0}}) {
    ZYLUfTag model = 0;
    ASSERT_EQ(UF_FACET_facet_solid(solids[r.body], nullptr, &model), 0);
    // The test frees no model between rows, so the count would climb to 2 and 3 if the fake kept
    // the old ones.
    EXPECT_EQ(ZYLUgFakeLiveObjects(), 1) << "the previous faceted model is freed";
    int n = -1;
    ASSERT_EQ(UF_FACET_ask_n_facets_in_model(model, &n), 0);
    EXPECT_EQ(n, r.facets);
    std::vector<int> ids;
    // Minus one means both "start" and "finished", so the end test has to come after the call.
    // With two facets the loop makes three calls: two give ids, the third gives -1 again.
    int facet = -1;
    do {
      ASSERT_EQ(UF_FACET_cycle_facets(model, &facet), 0);
      if (facet != -1) ids.push_back(facet);
    } while (facet != -1 && ids.size() < 100);
    EXPECT_EQ(static_cast<int>(ids.size()), r.facets);
    for (int id : ids) {
      int verts = 0;
      ASSERT_EQ(UF_FACET_ask_num_verts_in_facet(model, id, &verts), 0);
      EXPECT_EQ(verts, 3);
    }
  }
  ZYLUfTag model = 0;
  // Facets the first body again, because its earlier model was replaced when the later rows ran.
  ASSERT_EQ(UF_FACET_facet_solid(solids[0], nullptr, &model), 0);
  double v[3][3], nrm[3][3];
  // On entry count is the room in the array, on return the number of vertices. It comes back as 3,
  // which makes it right for the normals call as well.
  int count = 3;
  ASSERT_EQ(UF_FACET_ask_vertices_of_facet(model, 1, &count, v), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(v[1][1], 1.0);
  ASSERT_EQ(UF_FACET_ask_normals_of_facet(model, 1, &count, nrm), 0);
  EXPECT_EQ(nrm[2][0], 0.6);
  // Room for two vertices is too little for a triangle. The array is filled with 7 so that even a
  // partial write would show.
  int small = 2;
  double two[2][3] = {{7, 7, 7}, {7, 7, 7}};
  EXPECT_EQ(UF_FACET_ask_vertices_of_facet(model, 1, &small, two), ZYLUF_STATUS_BAD_ARGUMENT);
  EXPECT_EQ(two[0][0], 7.0) << "nothing written past a too small array";
  // Facet 1 exists in this model of two facets, but 2 is not one of its ids.
  EXPECT_EQ(UF_FACET_ask_num_verts_in_facet(model, 2, &count), ZYLUF_STATUS_NOT_FOUND);
  ASSERT_EQ(UF_PART_close(bolt, 1, 1), 0);
  EXPECT_EQ(ZYLUgFakeLiveObjects(), 0) << "closing the part frees its faceted model";
  // The tag of a model freed with its part is refused as a bad argument.
  EXPECT_EQ(UF_FACET_ask_n_facets_in_model(model, &count), ZYLUF_STATUS_BAD_ARGUMENT);
}

// Each row runs in a session of its own, so a scripted fault or a dropped connection cannot reach
// the next row. The call is stored as a function because it may run only once that session has
// started.
TEST(UgOpenApi, StatusTable) {
  struct Case {
    const char* label;
    const char* script;
    std::function<int()> call;
    int expected;
    const char* message;  // of the expected status, when checked
  };
  const std::vector<Case> cases = {
      {"open fails with the fixture's message", "fault UF_PART_open 7\nmessage 7 \"Part file is locked\"\n",
       [] {
         ZYLUfTag part;
         ZYLUfPartLoadStatus load;
         return UF_PART_open((Fixtures + "/bolt.prt").c_str(), &part, &load);
       },
       7, "Part file is locked"},
      {"missing part file", "",
       [] {
         // No fault is scripted here: the status comes from the file not being there.
         ZYLUfTag part;
         ZYLUfPartLoadStatus load;
         return UF_PART_open((Fixtures + "/none.prt").c_str(), &part, &load);
       },
       ZYLUF_STATUS_NOT_FOUND, nullptr},
      {"faceting fails on one body only", "fault UF_FACET_facet_solid 9 id 11\n",
       [] {
         ZYLUfTag part, model;
         ZYLUfPartLoadStatus load;
         UF_PART_open((Fixtures + "/bolt.prt").c_str(), &part, &load);
         std::vector<ZYLUfTag> solids =
             Cycle([&](ZYLUfTag* t) { return UF_OBJ_cycle_objs_in_part(part, ZYLUF_TYPE_SOLID, t); });
         // Body 13 facets normally under the same script, which shows that "id 11" limits the
         // fault to the one body faceted next.
         EXPECT_EQ(UF_FACET_facet_solid(solids[2], nullptr, &model), 0);
         return UF_FACET_facet_solid(solids[0], nullptr, &model);
       },
       9, nullptr},
      {"a fault from the part's own fixture", "",
       [] {
         ScratchFolder dir;
         // With "at 2" the first call of UF_PART_ask_units succeeds and the second returns 5. The
         // fault stands in the part file, so it takes effect once the part is opened.
         std::string path = dir.Write("p.prt", "ug-fixture 1\nunits 2\nfault UF_PART_ask_units 5 at 2\n");
         ZYLUfTag part;
         ZYLUfPartLoadStatus load;
         UF_PART_open(path.c_str(), &part, &load);
         int units = 0;
         EXPECT_EQ(UF_PART_ask_units(part, &units), 0);
         return UF_PART_ask_units(part, &units);
       },
       5, nullptr},
      {"connection dropped for good", "fault UF_LAYER_ask_status -11 at 2\n",
       [] {
         ZYLUfTag part;
         ZYLUfPartLoadStatus load;
         UF_PART_open((Fixtures + "/bolt.prt").c_str(), &part, &load);
         int status;
         EXPECT_EQ(UF_LAYER_ask_status(1, &status), 0);
         EXPECT_EQ(UF_LAYER_ask_status(1, &status), ZYLUF_STATUS_COMM);
         // The fault names only UF_LAYER_ask_status, yet after it has struck another function
         // fails with the same status.
         return UF_PART_ask_units(part, &status);
       },
       ZYLUF_STATUS_COMM, nullptr},
  };
  for (const Case& c : cases) {
    UgSession session(c.script);
    ASSERT_EQ(session.Status(), 0) << c.label << ": " << ZYLUgFakeLastError();
    const int status = c.call();
    EXPECT_EQ(status, c.expected) << c.label;
    if (c.message) {
      char message[ZYLUF_MESSAGE_SIZE];
      ASSERT_EQ(UF_get_fail_message(status, message), 0);
      EXPECT_STREQ(message, c.message) << c.label;
    }
  }
  int units = 0;
  // The last session ended with the loop, so the call is refused whatever the tag.
  EXPECT_EQ(UF_PART_ask_units(1, &units), ZYLUF_STATUS_NOT_INITIALIZED);
}

TEST(UgOpenApi, NothingLiveAfterTerminate) {
  {
    // The inner block ends the session before the final count is taken.
    UgSession session;
    ZYLUfTag part = 0;
    ZYLUfPartLoadStatus load;
    // Opened directly and not through session.Open, which would free the load status lists that
    // must still be held here.
    ASSERT_EQ(UF_PART_open((Fixtures + "/lonely.prt").c_str(), &part, &load), 0);
    // The open returns 0 although the load status reports a failure and lists two part files.
    EXPECT_EQ(load.failed, 1);
    ASSERT_EQ(load.n_parts, 2);
    EXPECT_EQ(std::string(load.file_names[0]), Fixtures + "/gone.prt");
    EXPECT_EQ(std::string(load.file_names[1]), "bare.prt") << "a bare name is served as written";
    ZYLUfTag* children = nullptr;
    ASSERT_EQ(UF_ASSEM_ask_part_occ_children(UF_ASSEM_ask_root_part_occ(part), &children), 2);
    ZYLUfTag bolt = session.Open("bolt.prt");
    ZYLUfTag body = 0, model = 0;
    ASSERT_EQ(UF_OBJ_cycle_objs_in_part(bolt, ZYLUF_TYPE_SOLID, &body), 0);
    ASSERT_EQ(UF_FACET_facet_solid(body, nullptr, &model), 0);
    // Load status lists (3 blocks), children, faceted model: all still held.
    EXPECT_EQ(ZYLUgFakeLiveObjects(), 6);
  }
  // Terminating releases even what the caller never freed.
  EXPECT_EQ(ZYLUgFakeLiveObjects(), 0);
}

TEST(UgFixtureReader, ErrorsNameFileAndLine) {
  ScratchFolder dir;
  struct Case {
    const char* label;
    std::string text;
    // The path is left out because the scratch folder supplies it at run time.
    std::string error;  // after "FILE:"
  };
  const std::vector<Case> cases = {
      {"header", "proe-fixture 1\n", "1: expected \"ug-fixture 1\""},
      {"unknown statement", "ug-fixture 1\n# c\nbodies 1\n", "3: unknown statement bodies"},
      {"missing field", "ug-fixture 1\nbody 1 70 0 1\n", "2: missing field after 1"},
      {"bad number", "ug-fixture 1\nlayer one 4\n", "2: bad number one"},
      {"facet outside a body", "ug-fixture 1\nfacet 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1\n", "2: facet outside a body"},
      {"facet of two vertices", "ug-fixture 1\nbody 1 70 0 1 1\nfacet 0 0 0 0 0 1 1 0 0 0 0 1\n",
       "3: a facet has 3 to 6 groups X Y Z NX NY NZ"},
      {"layer out of range", "ug-fixture 1\nlayer 257 1\n", "2: layer must lie in 1..256"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Write("case.prt", c.text);
    // Every case rewrites the same path, so a new store makes sure nothing loaded earlier can
    // answer for it.
    ZYLUgPartStore store;
    ZYLUgPart* part = nullptr;
    std::string error;
    EXPECT_EQ(store.Load(path, part, error), -1) << c.label;
    EXPECT_EQ(error, path + ":" + c.error) << c.label;
  }
  // An identity matrix, with the spaces before it and the newline after it that complete a
  // component statement.
  const char* m = "  1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1\n";
  dir.Write("a.prt", std::string("ug-fixture 1\ncomponent ./b.prt None 1 1") + m);
  dir.Write("b.prt", std::string("ug-fixture 1\n\ncomponent ./a.prt None 2 1") + m);
  ZYLUgPartStore store;
  ZYLUgPart* part = nullptr;
  std::string error;
  EXPECT_EQ(store.Load(dir / "a.prt", part, error), -1);
  EXPECT_EQ(error, dir / "b.prt:3: component cycle through ./a.prt");

  // Through the interface: the open is refused and the error kept.
  setenv("ZYLUGFAKE_SCRIPT", dir.Write("script", "fault UF_PART_open\n").c_str(), 1);
  // The fault line has no status, so initialisation itself fails, and its error can still be read
  // afterwards.
  EXPECT_EQ(UF_initialize(), ZYLUF_STATUS_BAD_FIXTURE);
  unsetenv("ZYLUGFAKE_SCRIPT");
  EXPECT_EQ(ZYLUgFakeLastError(), dir / "script:1: missing field after UF_PART_open");
  // A failed initialisation does not block a second attempt without the script.
  ASSERT_EQ(UF_initialize(), 0);
  ZYLUfTag tag = 0;
  ZYLUfPartLoadStatus load;
  EXPECT_EQ(UF_PART_open((dir / "a.prt").c_str(), &tag, &load), ZYLUF_STATUS_BAD_FIXTURE);
  EXPECT_EQ(ZYLUgFakeLastError(), dir / "b.prt:3: component cycle through ./a.prt");
  UF_terminate();
}

TEST(UgOpenApi, TerminationsAreCounted) {
  // The counter covers the whole process, including sessions of other tests, so only the
  // difference is checked.
  const int before = ZYLUgFakeTerminations();
  { UgSession session; }
  // Counts although no session is open: one for the session's destructor, one for this call.
  UF_terminate();
  EXPECT_EQ(ZYLUgFakeTerminations(), before + 2);
}

}  // namespace
