// The previous-generation model kit: its fixture through a file round trip
// and a loop-back run, the records of a run, and the refusal of damaged or
// hostile files.
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLExchangeRun.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLLegacyModelFile.h"
#include "ZYLLegacyModelInterface.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMORecords.h"
#include "ZYLMORoutines.h"
#include "ZYLTestScratch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>

namespace {
using K = ZYLLegacyKind;

// Gives each test a freshly written fixture.model in its scratch folder. The store's models are
// shared by the whole process, so TearDown deletes them and no test starts with those of the one
// before.
class LegacyModelKit : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLLegacyBuildFixture(_builder);
    ASSERT_EQ(_builder.Write(Base("fixture") + ".model"), S_OK);
  }
  void TearDown() override { ZYLMOModel::DeleteAll(); }
  std::string Base(const std::string& iName) const { return _folder / iName; }

  // The elements an input interface lists for a file.
  std::vector<ZYLLegacyElement_var> Listed(const std::string& iBase, HRESULT iExpected = S_OK) {
    // The list is fetched whatever status came back, so a caller that expects E_FAIL can also
    // check that nothing is listed.
    ZYLIExchangeInterface_var input = ZYLExchangeRun::CreateInterface(ZYLLegacyModelType);
    EXPECT_TRUE(input);
    if (!input) return {};
    EXPECT_EQ(input->InitializeAsInput(ZYLUnicodeString(iBase.c_str())), iExpected);
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(input->GetListOfElements());
    std::vector<ZYLLegacyElement_var> out;
    // The store's lists count from 1, unlike the vector filled here.
    for (int i = 1; list && i <= list->Size(); ++i)
      out.emplace_back(dynamic_cast<ZYLLegacyElement*>((*list)[i]->GetImpl(0)));
    // Clean empties the interface, but the handlers in the returned vector keep the elements
    // usable for the caller.
    input->Clean();
    return out;
  }

  ScratchFolder _folder;
  ZYLLegacyModelBuilder _builder;
};

// What the fixture lists, read back through the exchange interfaces only.
void ExpectFixture(const std::vector<ZYLLegacyElement_var>& iListed) {
  // Must stop the function on a mismatch: the loop below indexes expected, which has six entries,
  // by the position in iListed.
  ASSERT_EQ(iListed.size(), 6u);
  const struct {
    K kind;
    const char* name;
    const IID* itf;
  } expected[] = {{K::Point, "P1", &IID_ZYLIExchangePoint},       {K::Line, "L1", &IID_ZYLIExchangeLine},
                  {K::Circle, "C1", &IID_ZYLIExchangeCircle},     {K::BSplineCurve, "B1", &IID_ZYLIExchangeBSplineCurve},
                  {K::Face, "F1", &IID_ZYLIExchangeFace},         {K::Shell, "S1", &IID_ZYLIExchangeShell}};
  for (size_t i = 0; i < iListed.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    ASSERT_TRUE(iListed[i]);
    EXPECT_EQ(iListed[i]->Kind(), expected[i].kind);
    ZYLIExchangeProperty_var properties(iListed[i].Get());
    ASSERT_TRUE(properties);
    std::unique_ptr<char[]> label(properties->GetLabel());
    ASSERT_TRUE(label);
    EXPECT_STREQ(label.get(), expected[i].name);
    void* out = nullptr;
    ASSERT_EQ(iListed[i]->QueryInterface(*expected[i].itf, &out), S_OK);
    // A successful QueryInterface hands over a reference, which has to be given back here.
    static_cast<ZYLBaseUnknown*>(out)->Release();
  }
  double p[3];
  ASSERT_EQ(ZYLIExchangePoint_var(iListed[0].Get())->GetPointData(p), S_OK);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[2], 3);
  double a[3], b[3], r = 0, t0 = 0, t1 = 0;
  ZYLIExchangeCurve_var line(iListed[1].Get());
  ASSERT_EQ(line->GetEndPoints(a, b), S_OK);
  EXPECT_EQ(b[0], 10);
  ASSERT_EQ(ZYLIExchangeCircle_var(iListed[2].Get())->GetCircleData(a, b, r), S_OK);
  EXPECT_EQ(r, 2.5);
  EXPECT_EQ(a[2], 5);
  ASSERT_EQ(ZYLIExchangeCurve_var(iListed[2].Get())->GetParamExtents(t0, t1), S_OK);
  // C1 is a full circle, so its parameter range ends at one whole turn.
  EXPECT_DOUBLE_EQ(t1, 2 * M_PI);
  int degree = 0, poles = 0, knots = 0;
  // The flags start at 1 so that the 0 expected for rational can only come from the call.
  short rational = 1, closed = 1, periodic = 1, planar = 1;
  ZYLIExchangeBSplineCurve_var spline(iListed[3].Get());
  ASSERT_EQ(spline->GetBSplineInfo(degree, poles, knots, rational, closed, periodic, planar, a), S_OK);
  EXPECT_EQ(degree, 3);
  EXPECT_EQ(poles, 5);
  // Knots are counted with their repeats: 5 poles + degree 3 + 1 = 9.
  EXPECT_EQ(knots, 9);
  EXPECT_EQ(rational, 0);
  std::vector<double> polesData(15), knotsData(9), weights(5);
  // The first three arguments are the room announced for poles, knots and weights; room for 4
  // poles is one short of the 5 that the curve has.
  EXPECT_EQ(spline->GetBSplineData(4, 9, 5, polesData.data(), knotsData.data(), weights.data()), E_INVALIDARG)
      << "arrays announced too small are refused";
  ASSERT_EQ(spline->GetBSplineData(5, 9, 5, polesData.data(), knotsData.data(), weights.data()), S_OK);
  // Poles are packed three doubles each, so index 12 = 4 * 3 is the x of the fifth and last pole.
  EXPECT_EQ(polesData[12], 6);
  EXPECT_EQ(knotsData[4], 0.5);
  // The face: its plane and one outer loop of four uses on four edges.
  ZYLIExchangeFace_var face(iListed[4].Get());
  ZYLIExchangePlane_var plane(face->GetSurface().Get());
  ASSERT_TRUE(plane);
  std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops(face->EnumLoops());
  ASSERT_EQ(loops->Size(), 1);
  short outer = 0;
  EXPECT_EQ((*loops)[1]->IsOuterLoop(outer), S_OK);
  EXPECT_EQ(outer, 1);
  std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var> uses((*loops)[1]->EnumEdgeUses());
  ASSERT_EQ(uses->Size(), 4);
  // The second use is looked at because its edge tells the order and direction of the loop: it
  // starts at x = 4 and ends at y = 4, the second side of a square of side 4.
  ZYLIExchangeEdge_var edge = (*uses)[2]->GetEdge();
  ASSERT_TRUE(edge);
  ASSERT_EQ(edge->GetStartVertex()->GetPoint(a), S_OK);
  ASSERT_EQ(edge->GetEndVertex()->GetPoint(b), S_OK);
  EXPECT_EQ(a[0], 4);
  EXPECT_EQ(b[1], 4);
  std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces(ZYLIExchangeShell_var(iListed[5].Get())->EnumFaces());
  ASSERT_EQ(faces->Size(), 1);
}

TEST_F(LegacyModelKit, FixtureListedInOrderAfterAFileRoundTrip) {
  ExpectFixture(Listed(Base("fixture")));
}

// Kit to kit: every listed element is copied through the exchange
// interfaces, recorded with status 1 and the copy's tag, and the output file
// lists the same elements.
TEST_F(LegacyModelKit, LoopBackRunCopiesEveryElement) {
  ZYLExchangeRun run(ZYLLegacyModelType, ZYLLegacyModelType);
  ASSERT_EQ(run.Run(ZYLUnicodeString(Base("fixture").c_str()), ZYLUnicodeString(), ZYLUnicodeString(Base("copy").c_str())),
            S_OK);
  EXPECT_EQ(run.GetElementCount(), 6);
  EXPECT_EQ(run.GetErrorCount(), 0);
  EXPECT_TRUE(run.GetMessages().GetMessages().empty());
  const auto& results = StaticMapping().GetResults();
  // Six results for six listed elements: the loops, edges and faces reached through them are
  // copied without a result of their own.
  ASSERT_EQ(results.size(), 6u);
  for (const auto& r : results) {
    EXPECT_EQ(r._status, 1);
    EXPECT_EQ(static_cast<int>(r._objectTag), r._elementTag) << "the copy keeps the element's tag";
    EXPECT_EQ(StaticMapping().GetSpecialStatus(r._element), 1);
  }
  ExpectFixture(Listed(Base("copy")));
}

// The records a run's importers make through the framework, read back.
TEST_F(LegacyModelKit, MessagesAndReportsKeepTheElements) {
  // The circle C1 is the third element listed and the face F1 the fifth, which is what the indices
  // 2 and 4 below stand for.
  const std::vector<ZYLLegacyElement_var> listed = Listed(Base("fixture"));
  ASSERT_EQ(listed.size(), 6u);
  ZYLExchangeErr messages;
  {
    // Makes messages the current holder until the end of this block; the check after the block
    // relies on the scope object being destroyed there.
    ZYLExchangeErrScope current(messages);
    ASSERT_EQ(GetExchangeErr(), &messages);
    GetExchangeErr()->PutMsgPars(ZYLUnicodeString("GetBSplineInfo"), ZYLUnicodeString("ZYLPartExportedCurve"),
                                 "ZYLExportFromSolidShaping", "ZYLPartExpElement.Msg.PbInMethod");
    GetExchangeErr()->PutMsgPard(ZYLIExchangeProperty_var(listed[2].Get()), "ZYLImportIntoSolidShaping",
                                 "ZYLPartImportedCircle.Error");
  }
  EXPECT_EQ(GetExchangeErr(), nullptr);
  ASSERT_EQ(messages.GetMessages().size(), 2u);
  const ZYLExchangeMessage& pars = messages.GetMessages()[0];
  EXPECT_EQ(pars._catalog, "ZYLExportFromSolidShaping");
  EXPECT_EQ(pars._key, "ZYLPartExpElement.Msg.PbInMethod");
  // The two leading texts become the message's parameters, in the order given, while catalog and
  // key are kept apart from them.
  EXPECT_EQ(pars._parameters, (std::vector<std::string>{"GetBSplineInfo", "ZYLPartExportedCurve"}));
  EXPECT_EQ(messages.GetMessages()[1]._elementLabel, "C1");
  // This form takes an element in place of texts; label and tag are read from the element's own
  // properties.
  EXPECT_EQ(messages.GetMessages()[1]._elementTag, listed[2]->Tag());

  // The report is one object for the whole process, so it is emptied before the entries are
  // counted and again at the end, leaving nothing for later tests.
  StaticReport()->Clear();
  StaticReport()->PutReport(ZYLIExchangeProperty_var(listed[4].Get()), 3, 1);
  StaticReport()->PutReport(ZYLUnicodeString("summary"), 1, 6);
  ASSERT_EQ(StaticReport()->GetEntries().size(), 2u);
  EXPECT_EQ(StaticReport()->GetEntries()[0]._text, "F1");
  EXPECT_EQ(StaticReport()->GetEntries()[0]._elementTag, listed[4]->Tag());
  EXPECT_EQ(StaticReport()->GetEntries()[0]._status, 3);
  // For both forms the last two arguments are status and count: the summary was put with status 1
  // and count 6.
  EXPECT_EQ(StaticReport()->GetEntries()[1]._count, 6);
  StaticReport()->Clear();
}

// A model read back from a file, changed through the store and written
// again, for the hostile cases the kit's writer never makes.
void Rewrite(const std::string& iFrom, const std::string& iTo, const std::function<void(ZYLMOEntity*)>& iChange) {
  // Loads iFrom, recovers its entities, lets iChange alter them in memory and writes the result to
  // iTo. A failed assertion in here leaves this function only, not the test that called it.
  int c = 0, r = 0, i = 0, li = 0, ld = 0, error = 0;
  ZYLMOModel* model = nullptr;
  ASSERT_EQ(ReadModelDocument(iFrom.c_str(), c, r, i, model, li, ld, error), 0);
  model->MakeCurrent();
  // The header fields have to be put right before Recovery, which works from the model just read.
  if (i == 1) model->SwapHeaderFields();
  ASSERT_EQ(model->Recovery(error, iFrom.c_str(), 1), 0);
  // The change has to fall between Recovery, after which the root container's members can be
  // walked, and MemoryBoundaryRuns, which collects the index and data that are written.
  iChange(model->GetRootContainer());
  int idx[3], dat[3];
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  ZYLMODataRuns data;
  ASSERT_EQ(model->MemoryBoundaryRuns(idx, dat, ges, index, data), 0);
  ASSERT_EQ(WriteModelDocument(model, iTo.c_str(), 60, 2, 2, idx[0] - 1, dat[0] - 1, ges, index, data, error, 2), 0);
  gimdel(model, error);
}
// The member of the root container of that kind (the first one).
ZYLMOEntity* FirstOfKind(ZYLMOEntity* iRoot, K iKind) {
  // A member's secondary type is its kind. The walk starts from nullptr and stops at a null member
  // or a nonzero end. The result is null when the kind is absent; cases that use it directly
  // depend on the fixture holding that kind.
  int end = 0;
  for (ZYLMOEntity* m = iRoot->NextMember(nullptr, ZYLMOWalkLive, end); m && !end;
       m = iRoot->NextMember(m, ZYLMOWalkLive, end))
    if (m->GetSecondaryType() == static_cast<int>(iKind)) return m;
  return nullptr;
}
// iWord counts from 0 over the whole block, common words included. In the integer block words 0
// and 1 are tag and show, so word 3 is the kind's second integer. The words belong to the entity
// itself, so the new value is in the model that Rewrite writes.
void SetWord(ZYLMOEntity* iRoot, K iKind, int iBlock, int iWord, ZYLMOWord iValue) {
  ZYLMOEntity* e = FirstOfKind(iRoot, iKind);
  ASSERT_NE(e, nullptr);
  int count = 0;
  ZYLMOWord* words = e->DataAccess(iBlock, count);
  ASSERT_LT(iWord, count);
  words[iWord] = iValue;
}

// A hostile file: E_FAIL, one message, nothing listed, and a run on it ends
// without an output file.
void ExpectRefused(const std::string& iBase, const std::string& iOutput) {
  // The run shows the refusal as its user meets it. The output name may be shared by many calls,
  // since no refused run creates the file; a test that had already written iOutput would fail the
  // last check.
  ZYLExchangeRun run(ZYLLegacyModelType, ZYLLegacyModelType);
  EXPECT_EQ(run.Run(ZYLUnicodeString(iBase.c_str()), ZYLUnicodeString(), ZYLUnicodeString(iOutput.c_str())), E_FAIL);
  ASSERT_EQ(run.GetMessages().GetMessages().size(), 1u);
  EXPECT_EQ(run.GetMessages().GetMessages()[0]._key, ZYLLegacyModelBadFile);
  EXPECT_EQ(run.GetElementCount(), 0);
  EXPECT_TRUE(StaticMapping().GetResults().empty());
  EXPECT_FALSE(std::filesystem::exists(iOutput + ".model"));
}

TEST_F(LegacyModelKit, TruncatedFilesAreRefusedWhole) {
  std::ifstream in(Base("fixture") + ".model", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the loop against passing with hardly any cut: 1001 bytes already give 21 of them, from
  // 0 to 960.
  ASSERT_GT(bytes.size(), 1000u);
  // Every 48 bytes cuts each record at its start, inside and at its end.
  constexpr size_t kStep = 48;
  // The first cut leaves an empty file, and cut stays below the full size, so each file tried
  // lacks at least its last byte.
  for (size_t cut = 0; cut < bytes.size(); cut += kStep) {
    SCOPED_TRACE(cut);
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the reader opens it.
    std::ofstream(Base("cut") + ".model", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(cut));
    ExpectRefused(Base("cut"), Base("out"));
    // The same file goes once more through a bare input interface, outside a run.
    EXPECT_TRUE(Listed(Base("cut"), E_FAIL).empty());
  }
}

TEST_F(LegacyModelKit, HostileContentIsRefusedWhole) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each case starts from the valid fixture and breaks one rule. Values are stored as raw 64-bit
  // words: all bits set reads as -1, and 1 << 40 does not fit the 32-bit range. In the doubles,
  // words 0 to 2 are the colour, so word 4 is the point's y. A circle's radius follows three
  // triples, at 3 + 9 = 12, and a zero word there is the double 0.0.
  const struct {
    const char* label;
    std::function<void(ZYLMOEntity*)> change;
  } cases[] = {
      {"reference past the model", [](ZYLMOEntity* r) { SetWord(r, K::Edge, ZYLLegacyBlockRefs, 0, 100000); }},
      {"reference to a later element",
       [](ZYLMOEntity* r) { SetWord(r, K::EdgeUse, ZYLLegacyBlockRefs, 0, FirstOfKind(r, K::Shell)->GetJele()); }},
      {"reference of the wrong kind",
       [](ZYLMOEntity* r) { SetWord(r, K::Loop, ZYLLegacyBlockRefs, 0, FirstOfKind(r, K::Point)->GetJele()); }},
      {"count beyond the data", [](ZYLMOEntity* r) { SetWord(r, K::BSplineCurve, ZYLLegacyBlockInts, 3, 50); }},
      {"negative count", [](ZYLMOEntity* r) { SetWord(r, K::BSplineCurve, ZYLLegacyBlockInts, 3, ~ZYLMOWord{0}); }},
      {"integer out of range",
       [](ZYLMOEntity* r) { SetWord(r, K::BSplineCurve, ZYLLegacyBlockInts, 3, ZYLMOWord{1} << 40); }},
      {"NaN", [nan](ZYLMOEntity* r) { SetWord(r, K::Point, ZYLLegacyBlockValues, 4, std::bit_cast<ZYLMOWord>(nan)); }},
      {"zero radius", [](ZYLMOEntity* r) { SetWord(r, K::Circle, ZYLLegacyBlockValues, 12, 0); }},
      {"references chained too deep",
       [](ZYLMOEntity* r) {
         // Builds a chain of groups on top of the point, each referring to the record made just
         // before it. References therefore point backwards and to existing elements, and depth is
         // what remains to refuse.
         int error = 0;
         int previous = FirstOfKind(r, K::Point)->GetJele();
         // The inclusive bound adds one group more than ZYLLegacyMaxDepth; a limit of 2 would give
         // three groups above the point.
         for (int i = 0; i <= ZYLLegacyMaxDepth; ++i) {
           ZYLMOEntity* group = r->IsOfModel()->AddEntity(r, ZYLLegacyEntityType, static_cast<int>(K::Group),
                                                         ZYLMOElementTypeName, ZYLMOElementTypeName, error);
           // The smallest valid blocks for a group: tag and show, then a black colour, with no
           // integers or doubles of its own.
           const ZYLMOWord ints[2] = {1, 1}, values[3] = {0, 0, 0};
           const ZYLMOWord refs[1] = {static_cast<ZYLMOWord>(previous)};
           group->DataDefine(ZYLLegacyBlockInts, 2, ints, error, 0);
           group->DataDefine(ZYLLegacyBlockValues, 3, values, error, 0);
           group->DataDefine(ZYLLegacyBlockRefs, 1, refs, error, 0);
           previous = group->GetJele();
         }
       }},
      {"unknown kind",
       [](ZYLMOEntity* r) {
         // The primary type stays ZYLLegacyEntityType, so the member passes for an element and its
         // kind, 99, has to be refused.
         int error = 0;
         r->IsOfModel()->AddEntity(r, ZYLLegacyEntityType, 99, ZYLMOElementTypeName, ZYLMOElementTypeName, error);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // hostile.model is overwritten for each case, always from the untouched fixture, so changes do
    // not add up.
    Rewrite(Base("fixture") + ".model", Base("hostile") + ".model", c.change);
    ExpectRefused(Base("hostile"), Base("out"));
    EXPECT_TRUE(Listed(Base("hostile"), E_FAIL).empty());
  }
  // The untouched model rewritten the same way is read.
  Rewrite(Base("fixture") + ".model", Base("same") + ".model", [](ZYLMOEntity*) {});
  // Shows that the refusals above come from the changes and not from the rewriting itself.
  ExpectFixture(Listed(Base("same")));
}

// One element of every kind the kit holds (the fixture's face, shell and
// B-spline curve among them), copied kind to kind through the exchange
// interfaces by a loop-back run and read back from the output file: every
// element comes back with its kind, tag, name, integers, doubles and the
// tags of what it refers to. The body is handed on as its parts.
TEST_F(LegacyModelKit, EveryKindSurvivesALoopBackRun) {
  // A builder of its own, so the fixture's elements are not mixed in and the comparison at the end
  // covers exactly what is added here.
  ZYLLegacyModelBuilder b;
  auto point = b.Point({1, 2, 3});
  auto line = b.Line({0, 0, 0}, {2, 0, 0});
  auto other = b.Line({0, 1, 0}, {2, 1, 1}, "other line");
  auto circle = b.Circle({0, 0, 1}, {0, 0, 1}, {1, 0, 0}, 2, 0, 3);
  // Thirteen doubles: centre, normal and x direction of three each, then the radii 3 and 1 and the
  // parameter range 0 to 2.
  auto ellipse = b.Add(K::Ellipse, "ellipse", {}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 3, 1, 0, 2});
  auto parabola = b.Add(K::Parabola, "parabola", {}, {0, 0, 0, 0, 0, 1, 1, 0, 0, -1, 1, 0, 1, 1, 0, -1, 1});
  b.Add(K::Hyperbola, "hyperbola", {},
        {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, -1, 0, 2, 1, 0, 2, -1, 0, -1, 1});
  // Degree 2 with 3 poles needs 3 + 2 + 1 = 6 knots; the middle weight of 0.5 makes the curve
  // truly rational, so lost weights would show.
  b.BSplineCurve(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, 0.5, 1});
  // The integer 3 announces the points and has to match the nine doubles.
  b.Add(K::PolyLine, "polyline", {3}, {0, 0, 0, 1, 0, 0, 1, 1, 0});
  auto composite = b.Add(K::CompositeCurve, "wire", {}, {}, {line, circle});
  b.Add(K::OffsetCurve, "offset curve", {}, {1.5, 0, 0, 1, 0, 2}, {line});
  auto plane = b.Plane({0, 0, 2}, {0, 0, 1}, {0, 1, 0}, -1, 1, -2, 2);
  b.Add(K::Cylinder, "cylinder", {}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 0, 6, 0, 5});
  b.Add(K::Cone, "cone", {}, {0, 0, 0, 0, 0, 1, 0, 1, 0, 2, 0.3, 0, 6, 0, 5});
  b.Add(K::Sphere, "sphere", {}, {1, 1, 1, 0, 1, 0, 1, 0, 0, 3, 0, 6, -1.5, 1.5});
  b.Add(K::Torus, "torus", {}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 5, 1, 0, 6, 0, 6});
  // Degree 1 and 2 poles each way: four poles give 12 doubles, the knots 4 + 4, the weights 4,
  // which makes the 24 listed. The weights differ, so dropped weights would show.
  b.Add(K::BSplineSurface, "patch", {1, 1, 2, 2, 1},
        {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 2, 2, 1});
  b.Add(K::SurfaceOfRevolution, "revolution", {}, {0, 0, 1, 0, 0, 0, 0, 6}, {other});
  b.Add(K::TabulatedCylinder, "tabulated", {}, {0, 0, 1, 0, 5}, {circle});
  b.Add(K::RuledSurface, "ruled", {}, {}, {line, other});
  b.Add(K::OffsetSurface, "offset surface", {}, {2}, {plane});
  auto face = b.SquareFace(0, 4, "F");
  auto shell = b.Shell({face});
  auto volume = b.Add(K::Volume, "volume", {}, {}, {shell});
  auto freeShell = b.Shell({b.SquareFace(5, 1, "G")}, "free shell");
  // Takes parts of three kinds. In the copy they have to arrive without the body that held them.
  auto body = b.Add(K::Body, "body", {}, {}, {volume, freeShell, composite});
  b.Add(K::Group, "group", {}, {}, {point, ellipse});
  // The first nine doubles are not symmetric, so swapping rows and columns on the way would be
  // noticed.
  b.Add(K::Ditto, "ditto", {}, {0, -1, 0, 1, 0, 0, 0, 0, 1, 10, 0, 0, 1}, {parabola});
  // Adding 0u makes the tag unsigned, so both sides of the comparison have the same signedness.
  ASSERT_EQ(b.Elements().size(), b.Elements().back()->Tag() + 0u) << "every element was built";
  ASSERT_EQ(b.Write(Base("kinds") + ".model"), S_OK);

  ZYLExchangeRun run(ZYLLegacyModelType, ZYLLegacyModelType);
  ASSERT_EQ(run.Run(ZYLUnicodeString(Base("kinds").c_str()), ZYLUnicodeString("model"),
                    ZYLUnicodeString(Base("kinds copy").c_str())),
            S_OK);
  EXPECT_EQ(run.GetErrorCount(), 0);
  std::vector<ZYLLegacyElement_var> copied;
  std::string reason;
  // Reads the file directly instead of through Listed, which would leave out each element that
  // another one refers to.
  ASSERT_EQ(ZYLLegacyReadModel(Base("kinds copy") + ".model", copied, reason), S_OK) << reason;
  std::map<int, ZYLLegacyElement*> byTag;
  // Copies need not come in the builder's order, so they are matched by tag. The map holds plain
  // pointers, which stay valid as long as copied does.
  for (const auto& e : copied) byTag[e->Tag()] = e.Get();
  std::set<K> kinds;
  for (const auto& source : b.Elements()) {
    SCOPED_TRACE(source->Name());
    if (source == body) {
      EXPECT_EQ(byTag.count(source->Tag()), 0u) << "a body is handed on as its parts";
      continue;
    }
    ASSERT_EQ(byTag.count(source->Tag()), 1u);
    const ZYLLegacyElement* copy = byTag[source->Tag()];
    kinds.insert(copy->Kind());
    EXPECT_EQ(copy->Kind(), source->Kind());
    EXPECT_EQ(copy->Name(), source->Name());
    EXPECT_EQ(copy->Ints(), source->Ints());
    // Sizes are asserted before the loops, which index both sides together.
    ASSERT_EQ(copy->Values().size(), source->Values().size());
    for (size_t i = 0; i < copy->Values().size(); ++i)
      EXPECT_NEAR(copy->Values()[i], source->Values()[i], 1e-12) << "value " << i;
    ASSERT_EQ(copy->Refs().size(), source->Refs().size());
    // Source and copy are different objects, so references are compared by tag, position by
    // position.
    for (size_t i = 0; i < copy->Refs().size(); ++i) EXPECT_EQ(copy->Refs()[i]->Tag(), source->Refs()[i]->Tag());
  }
  // A set, because kinds such as Line and Face occur more than once. A kind added to the kit makes
  // this fail until an element of it is built above.
  EXPECT_EQ(kinds.size(), static_cast<size_t>(ZYLLegacyKindCount - 1)) << "every kind but the body";
}

// The builder refuses an element whose layout does not hold.
TEST_F(LegacyModelKit, BuilderRefusesBadLayouts) {
  ZYLLegacyModelBuilder builder;
  // The x direction (0, 0, 2) is parallel to the normal (0, 0, 1), so the two span no plane for
  // the circle.
  EXPECT_FALSE(builder.Circle({0, 0, 0}, {0, 0, 1}, {0, 0, 2}, 1, 0, 1)) << "x direction along the normal";
  // Degree 3 needs at least 4 poles and there are 2; the 4 knots also fall short of 2 + 3 + 1 = 6.
  EXPECT_FALSE(builder.BSplineCurve(3, {{0, 0, 0}, {1, 0, 0}}, {0, 0, 1, 1}, {1, 1})) << "too few poles";
  EXPECT_FALSE(builder.Add(K::Loop, "loop", {1}, {}, {})) << "a loop without uses";
  // A refused element must leave no trace in the list, or a later Write would store it.
  EXPECT_TRUE(builder.Elements().empty());
}
}  // namespace
