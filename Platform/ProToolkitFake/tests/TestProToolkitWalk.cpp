// Walking fixture assemblies through the toolkit fake: features in file order,
// component placements, visits ended by their action.
#include "TestProToolkitSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct WalkEntry {
  int depth;
  int id;
  int type;
  int status;
  std::string name;  // the component's model name, empty for other features
};

// Each level of the walk has its own WalkState, so depth belongs to one assembly, while out points
// to the one vector that every level appends to.
struct WalkState {
  ZYLProMdl model;
  int depth;
  std::vector<WalkEntry>* out;
};

// A name that does not convert comes back as "?", so a comparison fails with a readable value and
// never reads an unset buffer.
std::string Narrow(const wchar_t* iWide) {
  char text[ZYLPRO_PATH_SIZE];
  return ZYLProWideToText(iWide, text, sizeof text) == 0 ? text : "?";
}

// Visits depth first: it appends the feature's entry, then calls itself through ProSolidFeatVisit
// when the component is an assembly. A nonzero status from a getter is returned as it is and ends
// the visit.
int WalkFeature(ZYLProModelitem* iFeature, int, void* iData) {
  auto* state = static_cast<WalkState*>(iData);
  WalkEntry e{state->depth, iFeature->id, 0, -1, ""};
  if (int st = ProFeatureTypeGet(iFeature, &e.type)) return st;
  if (int st = ProFeatureStatusGet(iFeature, &e.status)) return st;
  ZYLProMdl component = nullptr;
  // A component whose model cannot be had is no error here: component stays null, the name stays
  // empty and nothing is descended into.
  if (e.type == ZYLPRO_FEATURE_COMPONENT && ProAsmcompMdlGet(iFeature, &component) == 0) {
    ZYLProMdldata data;
    if (int st = ProMdldataGet(component, &data)) return st;
    e.name = Narrow(data.name);
  }
  // Appended before the descent, so SUB stands ahead of its two bolts in the list.
  state->out->push_back(e);
  int type = 0;
  if (component && ProMdlTypeGet(component, &type) == 0 && type == ZYLPRO_MDL_ASSEMBLY) {
    WalkState inner{component, state->depth + 1, state->out};
    // The inner visit's result is handed up, so a failure deep down ends the outer visits as well.
    // The local inner lives long enough because the nested visit finishes before this return.
    return ProSolidFeatVisit(component, WalkFeature, nullptr, &inner);
  }
  return 0;
}

TEST(ProToolkitWalk, FeaturesInFileOrder) {
  ProSession session;
  ASSERT_EQ(session.Started(), 0);
  ZYLProMdl top = session.Retrieve("top.asm", ZYLPRO_MDL_ASSEMBLY);
  ASSERT_NE(top, nullptr);
  std::vector<WalkEntry> walk;
  WalkState state{top, 0, &walk};
  ASSERT_EQ(ProSolidFeatVisit(top, WalkFeature, nullptr, &state), 0);
  // Columns are depth, feature id, type, status and model name. {1, 20, 1000, 0, "BOLT"} is
  // feature 20 inside SUB, one level below top.
  const std::vector<std::tuple<int, int, int, int, std::string>> expected = {
      {0, 1, 911, 0, ""},     {0, 10, 1000, 0, "SUB"},   {1, 20, 1000, 0, "BOLT"},  {1, 21, 1000, 0, "BOLT"},
      {0, 11, 1000, 0, "PLATE"}, {0, 12, 1000, 1, "WASHER"}, {0, 13, 1000, 0, "WASHER"},
  };
  // Must be fatal, because the loop indexes expected by the positions of walk.
  ASSERT_EQ(walk.size(), expected.size());
  for (size_t i = 0; i < walk.size(); ++i) {
    const auto& [depth, id, type, status, name] = expected[i];
    EXPECT_EQ(walk[i].depth, depth) << i;
    EXPECT_EQ(walk[i].id, id) << i;
    EXPECT_EQ(walk[i].type, type) << i;
    EXPECT_EQ(walk[i].status, status) << i;
    EXPECT_EQ(walk[i].name, name) << i;
  }
  // The bolt used twice is one model; retrieving it again gives the same handle.
  ZYLProMdl bolt = session.Retrieve("bolt.prt", ZYLPRO_MDL_PART);
  ZYLProFeature f20{ZYLPRO_TYPE_FEATURE, 20, nullptr};
  ZYLProMdl sub = nullptr, viaSub = nullptr;
  ZYLProFeature f10{ZYLPRO_TYPE_FEATURE, 10, top};
  ASSERT_EQ(ProAsmcompMdlGet(&f10, &sub), 0);
  // The owner can be filled in only now: feature 20 belongs to SUB, whose handle comes from the
  // call on feature 10.
  f20.owner = sub;
  ASSERT_EQ(ProAsmcompMdlGet(&f20, &viaSub), 0);
  EXPECT_EQ(viaSub, bolt);
  ZYLProMdldata data;
  ASSERT_EQ(ProMdldataGet(bolt, &data), 0);
  EXPECT_EQ(data.version, 3);
  EXPECT_EQ(Narrow(data.path), std::string(ZYL_PRO_FIXTURES) + "/");
}

struct LayerScan {
  std::vector<std::pair<int, std::vector<int>>> blanked;  // layer id, item ids
};

int ScanLayer(ZYLProModelitem* iLayer, int, void* iData) {
  int status = 0;
  if (int st = ProLayerDisplaystatusGet(iLayer, &status)) return st;
  if (status != ZYLPRO_LAYER_BLANKED) return 0;
  ZYLProLayerItem* items = nullptr;
  int count = 0;
  if (int st = ProLayerItemsGet(iLayer, &items, &count)) return st;
  // The ids are copied out, so the scan result does not depend on how long the fake keeps its item
  // array.
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(items[i].id);
  static_cast<LayerScan*>(iData)->blanked.emplace_back(iLayer->id, ids);
  return 0;
}

TEST(ProToolkitWalk, BlankedLayerNamesItsComponent) {
  ProSession session;
  ZYLProMdl top = session.Retrieve("top.asm", ZYLPRO_MDL_ASSEMBLY);
  LayerScan scan;
  ASSERT_EQ(ProMdlLayerVisit(top, ScanLayer, nullptr, &scan), 0);
  ASSERT_EQ(scan.blanked.size(), 1u);
  EXPECT_EQ(scan.blanked[0].first, 1);
  EXPECT_EQ(scan.blanked[0].second, std::vector<int>{13});
  EXPECT_EQ(ZYLProFakeLiveObjects(), 1) << "the item array stays with the fake";
  // Ended by hand so the count can be checked after the end; the destructor of session calls the
  // same function again at scope exit.
  ZYLProSessionEnd();
  EXPECT_EQ(ZYLProFakeLiveObjects(), 0);
}

TEST(ProToolkitWalk, TwoLevelTransformIsTheProduct) {
  ProSession session;
  ZYLProMdl top = session.Retrieve("top.asm", ZYLPRO_MDL_ASSEMBLY);
  // Bolt 20 in SUB (moved to 5 6 7), SUB 10 in TOP (a quarter turn about z,
  // moved to 100 0 0): the bolt's origin lands at 5 (0 1 0) + 6 (-1 0 0) + 7 (0 0 1) + (100 0 0).
  const int ids[] = {10, 20, -1};
  ZYLProAsmcomppath path;
  ASSERT_EQ(ProAsmcomppathInit(top, ids, 2, &path), 0);
  double m[4][4];
  ASSERT_EQ(ProAsmcomppathTrfGet(&path, 1, m), 0);
  // Rows 0 to 2 are the turned axes and row 3 the origin: (0 5 0) + (-6 0 0) + (0 0 7) + (100 0 0)
  // = (94 5 7). The fourth column is not compared.
  const double expected[4][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {94, 5, 7}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(m[i][j], expected[i][j]) << i << "," << j;

  // One level: the component's own matrix.
  ASSERT_EQ(ProAsmcomppathInit(top, ids, 1, &path), 0);
  ASSERT_EQ(ProAsmcomppathTrfGet(&path, 1, m), 0);
  EXPECT_DOUBLE_EQ(m[3][0], 100);
  EXPECT_DOUBLE_EQ(m[0][1], 1);

  // A path through an id that is no component of the model above it.
  const int wrong[] = {10, 11};
  // Id 11 is a component of top but not of SUB. Init still accepts the path; the mismatch shows
  // only when the transform is asked for.
  ASSERT_EQ(ProAsmcomppathInit(top, wrong, 2, &path), 0);
  EXPECT_EQ(ProAsmcomppathTrfGet(&path, 1, m), PRO_TK_GENERAL_ERROR);
  int deep[ZYLPRO_MAX_PATH_DEPTH + 1] = {};
  EXPECT_EQ(ProAsmcomppathInit(top, deep, ZYLPRO_MAX_PATH_DEPTH + 1, &path), PRO_TK_BAD_INPUTS);
}

struct StopAt {
  int stopAfter;
  int answer;
  int calls = 0;
};

int CountAndStop(ZYLProModelitem*, int, void* iData) {
  auto* s = static_cast<StopAt*>(iData);
  // The count goes up before the comparison, so {2, 7} answers 0, then 7, and a stopAfter of 0
  // never matches.
  return ++s->calls == s->stopAfter ? s->answer : 0;
}

int PassOverFirst(ZYLProModelitem* iItem, void*) { return iItem->id == 1 ? 1 : 0; }

TEST(ProToolkitWalk, NonzeroActionEndsTheVisit) {
  ProSession session;
  ZYLProMdl top = session.Retrieve("top.asm", ZYLPRO_MDL_ASSEMBLY);
  StopAt stop{2, 7};
  EXPECT_EQ(ProSolidFeatVisit(top, CountAndStop, nullptr, &stop), 7);
  EXPECT_EQ(stop.calls, 2);
  // A filter answering nonzero passes the item over.
  StopAt all{0, 0};
  EXPECT_EQ(ProSolidFeatVisit(top, CountAndStop, PassOverFirst, &all), 0);
  // Top's own features are 1, 10, 11, 12 and 13. Those inside SUB are not counted, since
  // CountAndStop does not descend.
  EXPECT_EQ(all.calls, 4) << "five features, the first passed over";
}

}  // namespace
