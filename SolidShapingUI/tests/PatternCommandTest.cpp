// Rectangular patterns made as a user does: the pad preselected, the
// creation journal, a plane for both directions, counts typed in the
// panel, the site states of a long grid, site clicks and their journal,
// the preview, the defaults stored on OK, refused items.
#include <algorithm>
#include <set>
#include <tuple>

#include "DraftCommandFixture.h"
#include "TestPeerBodies.h"
#include "ZYLPrtFStartUp.h"
#include "ZYL3DWFFactory.h"
#include "ZYLGeoFactory.h"
#include "ZYLIShape.h"
#include "ZYLLine.h"
#include "ZYLPrtCreatePatternCommand.h"
#include "ZYLPrtModifyRectangularPatternCommand.h"
#include "ZYLPrtPatternPreview.h"
#include "ZYLPrtSelector.h"
#include "ZYLReps.h"
#include "ZYLSpecLiteral.h"

namespace {

// Drives the rectangular pattern command as a user would and reads back the feature it edits.
// StartOnBox preselects the pad and starts the command, RectModify finds the modify command among
// the running states, and Rect wraps the feature that command is editing. PickPlane then gives
// both directions and Spin types values. The helpers hold no state of their own but ask the frame
// driver on each call, so Rect, Threes and SiteAt work only while the modify command is active.
// The tests therefore assert RectModify before using them.
class PatternCommandTest : public DraftCommandTest {
 protected:
  // The user spins a panel's editor (named as its parameter's editor).
  static int Spin(const char* iEditor, double iValue) {
    // The driver finds the widget, not the parameter's editor: "FirstNumber" is looked up as
    // "FirstNumberSpinner". Tests take a non-zero return as accepted, and a refused value, as on a
    // computed editor, as zero.
    return ZYLFrameDriver::Spin((std::string(iEditor) + "Spinner").c_str(), iValue);
  }
  // The user selects the line of a selection field.
  static void SelectIn(const char* iField) {
    auto* field = dynamic_cast<ZYLPrtSelector*>(ZYLFrameDriver::Find(iField));
    // An ASSERT leaves only this helper, not the test that called it. A missing field is reported
    // here under its name and the test then goes on.
    ASSERT_NE(field, nullptr) << iField;
    field->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
  }
  void SetUp() override {
    DraftCommandTest::SetUp();
    // Registers the header under the name that StartCommand is given later, so this has to come
    // before a test starts the command.
    ZYLMake<ZYLCommandHeader>("RectPattern", "SolidFeaturesUI", "ZYLPrtCreateRectangularPatternCommand");
  }
  // Null in two cases: no command is running, or the active leaf is another state, such as the
  // selection of the item. RefusedItemsLeaveTheCommandInSelection relies on the second case to
  // show that no pattern was started.
  ZYLPrtModifyRectangularPatternCommand* RectModify() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyRectangularPatternCommand*>(running ? running->GetActiveLeaf() : nullptr);
  }
  // Asks the running command again on each call. Once the command has ended the handler is null,
  // so a test that needs the feature after OK keeps GiveMyFeature's result beforehand.
  ZYLIRectPatt_var Rect() {
    ZYLPrtModifyRectangularPatternCommand* modify = RectModify();
    return modify ? ZYLIRectPatt_var(modify->GiveMyFeature().Get()) : ZYLIRectPatt_var();
  }
  void StartOnBox() {
    // The selection is filled before the command starts, so that the pad counts as preselected and
    // the command goes straight on to the modify state.
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({BodyPathTo(box.Get()).Get()});
    ZYLFrameDriver::StartCommand("RectPattern");
  }
  // Makes a new plane feature at each call. A test that wants one plane for two directions has to
  // keep the result, as the previews built without a command do.
  ZYLISpecObject_var PlaneXY() {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                               ZYLUnicodeString(""));
  }
  // Both directions on the plane, through the plane pick.
  void PickPlane() {
    // The field is selected before the path is picked, so that the pick goes to the first
    // direction's reference. One plane then fills both directions, which the journal shows as
    // SetFirstDirection followed by SetSecondDirection.
    SelectIn("FraRefDir1");
    ZYLFrameDriver::Pump();
    ZYLISpecObject_var plane = PlaneXY();
    // The list is returned as a raw pointer, and the unique_ptr takes it over and deletes it.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> geometry(plane->GetImplementationValue("ZYLGeometry"));
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(plane.Get());
    // These lists count from 1, so [1] is the first geometry. If the plane has none, the path
    // simply ends at the plane feature.
    if (geometry && geometry->Size() > 0) path->AddChildElement((*geometry)[1].Get());
    ZYLFrameDriver::Pick(path.Get());
  }
  // Collects the grid places whose stored state is 3, as zero-based pairs. The item's own place is
  // left out: the rows Nu and Nv count from 1, so the item sits at (Nu - 1, Nv - 1), for example
  // (5, 0) for Nu = 6 and Nv = 1.
  std::set<std::pair<int, int>> Threes() {
    std::set<std::pair<int, int>> found;
    ZYLISpecObject_var siteFeature = ZYLIPrtPattern_var(Rect().Get())->GetSite();
    ZYLIPrtSite_var site(siteFeature.Get());
    for (int j = 0; j < Rect()->GetNb2(); ++j)
      for (int i = 0; i < Rect()->GetNb1(); ++i)
        if (site->GetState(i, j) == 3 && (i != Rect()->GetNu() - 1 || j != Rect()->GetNv() - 1)) found.insert({i, j});
    return found;
  }
  // Finds a site by its zero-based indices, and gives null when none matches. The tests call it
  // again for each click instead of keeping a pointer across a Pump.
  ZYLPrtSingleSite* SiteAt(int iI, int iJ) {
    for (ZYLPrtSingleSite* site : RectModify()->GetSites())
      if (site->GetI() == iI && site->GetJ() == iJ) return site;
    return nullptr;
  }
};

TEST_F(PatternCommandTest, APreselectedPadMakesTheDefaultPatternAndJournalsThirteenPlaces) {
  ZYLExecLogJournal::StartRecording();
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  ASSERT_TRUE(Rect());
  // The defaults are one direction of two instances: 2 by 1, both spacings 20, with no reference
  // chosen yet.
  EXPECT_EQ(Rect()->GetNb1(), 2);
  EXPECT_EQ(Rect()->GetNb2(), 1);
  EXPECT_DOUBLE_EQ(Rect()->GetStep1(), 20.0);
  EXPECT_DOUBLE_EQ(Rect()->GetStep2(), 20.0);
  EXPECT_FALSE(Rect()->GetDir1());
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewRectPattern"});
  // The assertion on Methods just before proves that there is exactly one record, so index 0 can
  // be read.
  const ZYLICallTrac2_var& creation = ZYLExecLogJournal::GetRecords()[0];
  EXPECT_EQ(creation->GetCount(), 13);
  EXPECT_EQ(creation->GetArgumentCount(), 12);
  ASSERT_TRUE(creation->HasResult());
  // The result takes the place after the arguments: 12 arguments and then position 13, which
  // accounts for the count of 13.
  EXPECT_EQ(creation->GetResult()._position, 13);
  // No direction yet: OK is insensitive, no site.
  EXPECT_EQ(RectModify()->GetPanel()->GetOKSensitivity(), 16);
  EXPECT_TRUE(RectModify()->GetSites().empty());
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(PatternCommandTest, ALongGridKeepsItsInteriorAsStateThreeAndSitesSwitchOffAndOn) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  // Recording starts after the pattern exists, so its creation is not in the list and only the two
  // direction calls are expected.
  ZYLExecLogJournal::StartRecording();
  PickPlane();
  ASSERT_TRUE(Rect()->GetDir1());
  ASSERT_TRUE(Rect()->GetDir2());
  EXPECT_EQ(Methods(), (std::vector<std::string>{"SetFirstDirection", "SetSecondDirection"}));
  ZYLPrtCreateRectangularPatternPanel* panel = RectModify()->GetPanel();
  ASSERT_TRUE(Spin("FirstNumber", 12));
  ASSERT_TRUE(Spin("SecondNumber", 3));
  // Row 6 puts the item in column 5 of the zero-based sites, away from the grid's edge, so that
  // the set of state 3 has to leave a gap around it.
  ASSERT_TRUE(Spin("RowInFirstDirection", 6));
  ZYLFrameDriver::Pump();
  ASSERT_EQ(Rect()->GetNb1(), 12);
  ASSERT_EQ(Rect()->GetNu(), 6);
  // The 12 columns leave columns 4 to 7 as the middle, 4 x 3 = 12 places. Taking away the item at
  // (5, 0) and its direct neighbours (4, 0), (6, 0) and (5, 1) leaves the 8 listed here.
  EXPECT_EQ(Threes(), (std::set<std::pair<int, int>>{{7, 0}, {4, 1}, {6, 1}, {7, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}));
  // 12 x 3 = 36 places less the item's own. Places of state 3 are included, so a long grid can
  // still be clicked in its middle.
  ASSERT_EQ(RectModify()->GetSites().size(), 35u);
  // The site object has a state of its own, apart from the one stored in the pattern's site
  // feature: it is 2 here even where the feature holds 3.
  for (ZYLPrtSingleSite* site : RectModify()->GetSites()) EXPECT_EQ(site->GetState(), 2);
  // With the directions given, the OK value goes from the 16 seen before a direction was picked to
  // 8.
  EXPECT_EQ(panel->GetOKSensitivity(), 8);
  // A click switches (7, 2) off, a second one on again.
  ZYLExecLogJournal::Reset();
  // The Reset before this drops the two direction records, so that Methods lists the clicks alone.
  ZYLExecLogJournal::StartRecording();
  ZYLIPrtSite_var site(ZYLIPrtPattern_var(Rect().Get())->GetSite().Get());
  ASSERT_NE(SiteAt(7, 2), nullptr);
  SiteAt(7, 2)->Click();
  ZYLFrameDriver::Pump();
  // The place held 3 before the click, as the set above shows. It goes from 3 to 0 when switched
  // off.
  EXPECT_EQ(site->GetState(7, 2), 0);
  SiteAt(7, 2)->Click();
  ZYLFrameDriver::Pump();
  // Switched on again, the place holds -1 and not the 3 it started from, so a user's click
  // replaces the automatic state for good.
  EXPECT_EQ(site->GetState(7, 2), -1);
  ASSERT_EQ(Methods(), (std::vector<std::string>{"DesactivatePosition", "ActivatePosition"}));
  for (const ZYLICallTrac2_var& record : ZYLExecLogJournal::GetRecords()) {
    // The journal carries the zero-based indices as the site feature uses them, first direction in
    // argument 1 and second in argument 2.
    EXPECT_EQ(record->GetArgument(1)->_integer, 7);
    EXPECT_EQ(record->GetArgument(2)->_integer, 2);
  }
  // A grid under ten drops the old entries of state 3.
  ASSERT_TRUE(Spin("FirstNumber", 8));
  ZYLFrameDriver::Pump();
  // Threes walks the grid as it now is, 8 by 3. The old entries were all in columns 4 to 7, so
  // each of their places is still looked at here.
  EXPECT_TRUE(Threes().empty());
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

TEST_F(PatternCommandTest, ThePreviewDrawsEveryInstanceButTheItemAndThoseSwitchedOff) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  PickPlane();
  Spin("FirstNumber", 3);
  Spin("SecondNumber", 2);
  ZYLFrameDriver::Pump();
  ASSERT_NE(SiteAt(2, 1), nullptr);
  // With 3 by 2 instances the zero-based indices end at (2, 1), so this switches off the corner
  // opposite the item.
  SiteAt(2, 1)->Click();
  ZYLFrameDriver::Pump();
  ZYLPrtPatternPreview* preview = RectModify()->GetPreview();
  ZYLHandler<ZYL3DRep> rep(preview->BuildSpec3DRep(), ZYLAdopt);
  auto* bag = dynamic_cast<ZYL3DBagRep*>(rep.Get());
  ASSERT_NE(bag, nullptr);
  // 3 x 2 = 6 places, less the item and the one switched off, leaves 4. The bag's children and the
  // preview's own counter have to agree, and the counter is read after the representation is
  // built.
  EXPECT_EQ(bag->GetChildCount(), 4);
  EXPECT_EQ(preview->GetDrawnCount(), 4);
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

// The preview as the commands show it (mode 0): the root highlights and
// passes its modes down, every instance bag inherits with mode 80.
TEST_F(PatternCommandTest, ThePreviewBagsCarryTheirHighlightAndInheritanceModes) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  PickPlane();
  Spin("FirstNumber", 2);
  Spin("SecondNumber", 2);
  ZYLFrameDriver::Pump();
  ZYLHandler<ZYL3DRep> rep(RectModify()->GetPreview()->BuildSpec3DRep(), ZYLAdopt);
  auto* root = dynamic_cast<ZYL3DBagRep*>(rep.Get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetHighlightMode(), std::make_pair(1, 0));
  EXPECT_EQ(root->GetInheritanceMode(), 16);
  // A 2 by 2 grid without the item: one bag for each remaining instance.
  ASSERT_EQ(root->GetChildCount(), 3);
  for (int k = 0; k < root->GetChildCount(); ++k) {
    // Names the child's index in a failure message, since the checks are the same for each pass.
    SCOPED_TRACE(k);
    auto* child = dynamic_cast<ZYL3DBagRep*>(root->GetChild(k));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetInheritanceMode(), 80);
    EXPECT_EQ(child->GetColorIndex(), 247);
  }
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

// The preview's shape: every edge of an item of up to 20 edges, only the
// sharp ones above. The items are prisms with smooth edges (between
// coplanar faces): a pentagonal prism whose sides are split into two
// triangles each (20 edges, 5 smooth: all drawn), and a prism over a
// polygon of 7 corners one of which sits in the middle of a side (21
// edges, 1 smooth: 20 drawn).
TEST_F(PatternCommandTest, ThePreviewDrawsEveryEdgeUpToTwentyAndOnlyTheSharpOnesAbove) {
  // The edge counts come from the construction. Five corners with split sides give 5 bottom, 5
  // top, 5 upright and 5 diagonal edges, 20 in all. Seven corners with whole sides give 7 + 7 + 7
  // = 21. The two rows thus stand on either side of the limit.
  const struct {
    int corners;
    bool splitSides;
    int edges, drawn;
  } rows[] = {{5, true, 20, 20}, {7, false, 21, 20}};
  for (const auto& row : rows) {
    const int corners = row.corners;
    PeerPolyhedron prism;
    std::vector<std::pair<double, double>> polygon;
    // Without split sides one corner is added in the middle of a side, so the regular polygon has
    // one side fewer than there are corners: 7 corners come from a hexagon.
    const int sides = row.splitSides ? corners : corners - 1;
    for (int k = 0; k < sides; ++k) {
      const double angle = 2 * ZYLPI * k / sides;
      polygon.emplace_back(10 * std::cos(angle), 10 * std::sin(angle));
      if (k == 0 && !row.splitSides) {
        const double next = 2 * ZYLPI / sides;
        // The extra corner is the midpoint of corners 0 and 1. For the hexagon these are (10, 0)
        // and (5, 8.66), giving (7.5, 4.33). It is added right after corner 0 so that the list
        // still runs round the polygon in order. The two side faces meeting there are coplanar,
        // which makes their common upright edge smooth.
        polygon.emplace_back(5 * (1 + std::cos(next)), 5 * std::sin(next));
      }
    }
    // The bottom ring is stored first and the top ring after it, so the point above corner k has
    // index corners + k. The faces below depend on this order.
    for (double z : {0.0, 4.0})
      for (const auto& [x, y] : polygon) prism.points.emplace_back(x, y, z);
    std::vector<int> bottom, top;
    for (int k = 0; k < corners; ++k) {
      const int next = (k + 1) % corners;
      // Inserting at the front reverses the bottom ring, for example {4, 3, 2, 1, 0}, while the
      // top keeps its order. With the sides wound as below, each face runs counterclockwise seen
      // from outside, so that shared edges are used in opposite senses.
      bottom.insert(bottom.begin(), k);
      top.push_back(corners + k);
      if (row.splitSides) {
        // Both triangles lie in the plane of the side and share the diagonal from k to corners +
        // next. That diagonal is the smooth edge which the first row still expects to be drawn.
        prism.faces.push_back({k, next, corners + next});
        prism.faces.push_back({k, corners + next, corners + k});
      } else {
        prism.faces.push_back({k, next, corners + next, corners + k});
      }
    }
    prism.faces.push_back(bottom);
    prism.faces.push_back(top);
    // Both passes work in the same part, so the names differ: Prism5 and Prism7. The report
    // created below gets the same name as the feature, which ties the stored body to it.
    const std::string name = "Prism" + std::to_string(corners);
    ZYLSpecObject* form =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(name.c_str()));
    part->GetPrtPart()->GetMainTool()->AppendFeature(form);
    ZYLBody* body = BuildPeerPolyhedronBody(*part->GetGeometricContainer(), prism);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport(name.c_str(), {}, {MfKeyNone});
    // Edges are the cells of dimension 1 and faces those of dimension 2. Both are reported as
    // created before the body is stored in the report.
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    ZYLListPtrZYLCell edges;
    body->GetAllCells(edges, 1);
    // Checks the test's own solid first. If the builder merged the coplanar faces, the smooth
    // edges would be gone and the drawn count would prove nothing.
    ASSERT_EQ(edges.Size(), row.edges);

    ZYLISpecObject_var xy = PlaneXY();
    // A pattern of two instances in one direction, made by the factory with the same plane for
    // both directions. No command runs, so the preview is tested on its own.
    ZYLISpecObject_var pattern =
        Factory()->CreateRectPatt(ZYLPrtFHandler(form), xy, xy, 1, 1, 2, 1, 30.0, 30.0, 1, 1, 0.0);
    ASSERT_TRUE(pattern);
    // The new preview is adopted by the handler, so the test does not release it itself.
    ZYLHandler<ZYLPrtPatternPreview> preview(new ZYLPrtPatternPreview, ZYLAdopt);
    preview->SetPattern(ZYLIPrtPattern_var(pattern.Get()));
    ZYLHandler<ZYL3DRep> rep(preview->BuildSpec3DRep(), ZYLAdopt);
    // This counts the edges of the shape that is repeated, not the sum over the instances. The
    // prism of 21 edges loses its one smooth edge and gives 20.
    EXPECT_EQ(preview->GetShapeEdgeCount(), row.drawn) << corners;
    EXPECT_EQ(preview->GetDrawnCount(), 1);
  }
}

TEST_F(PatternCommandTest, OKStoresTheCountsAndSpacingsAsDefaults) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  PickPlane();
  Spin("FirstNumber", 3);
  Spin("FirstSpacing", 30);
  ZYLFrameDriver::Pump();
  // The feature is taken before OK because the modify command, through which Rect and RectModify
  // reach it, is gone afterwards.
  ZYLISpecObject_var pattern = RectModify()->GiveMyFeature();
  ZYLFrameDriver::PressOK(" Rectangular Pattern");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ZYLIShape_var shape(pattern.Get());
  ASSERT_TRUE(shape);
  // Zero is neither expected value, so a default that was not stored cannot pass by chance.
  int nb1 = 0;
  double step1 = 0;
  shape->GetDefaultValue(ZYLUnicodeString("RectPattern_Nb1"), nb1);
  shape->GetDefaultValue(ZYLUnicodeString("RectPattern_Step1"), step1);
  EXPECT_EQ(nb1, 3);
  EXPECT_DOUBLE_EQ(step1, 30.0);
}

TEST_F(PatternCommandTest, AParallelSecondDirectionIsRefusedEitherSense) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  ZYLLine* along = part->GetGeometricContainer()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  // Runs from x = 5 down to x = -5, against the first line, and 5 away from it in y. The refusal
  // therefore has to come from the direction alone, not from the sense or from a shared position.
  ZYLLine* against = part->GetGeometricContainer()->CreateLine(ZYLMathPoint(5, 5, 0), ZYLMathPoint(-5, 5, 0));
  // Wraps the line in a form feature, so that the path is part, feature, geometry. The field of
  // the wanted direction is selected first, since the same kind of pick serves both.
  auto pick = [&](ZYLLine* iLine, const char* iName, int iDirection) {
    ZYLSpecObject* feature = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    SelectIn(iDirection == 1 ? "FraRefDir1" : "FraRefDir2");
    ZYLFrameDriver::Pump();
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(feature));
    path->AddChildElement(iLine);
    ZYLFrameDriver::Pick(path.Get());
  };
  pick(along, "Line.1", 1);
  ASSERT_TRUE(Rect()->GetDir1());
  pick(against, "Line.2", 2);
  EXPECT_TRUE(Rect()->GetDir1());
  // The refused pick leaves the second direction empty and does not disturb the first.
  EXPECT_FALSE(Rect()->GetDir2());
  EXPECT_NE(std::find(Messages().begin(), Messages().end(), "PrtInp1"), Messages().end());
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

}  // namespace

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Trsf.hxx>
#include <unistd.h>

#include <filesystem>


namespace {

// Overlapping copies of the box, 3 x 2 spaced 15, one switched off: the
// pattern's solid against Open CASCADE's copies fused.
TEST_F(PatternCommandTest, OKBuildsTheSolidOfTheInstancesLeftOn) {
  // The box is 20 wide and the spacing 15, so neighbouring instances overlap by 5. The build has
  // to unite them rather than set them side by side.
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  PickPlane();
  for (const auto& [which, value] : {std::pair{"FirstNumber", 3.0}, std::pair{"SecondNumber", 2.0},
                                     std::pair{"FirstSpacing", 15.0}, std::pair{"SecondSpacing", 15.0}})
    ASSERT_TRUE(Spin(which, value)) << which;
  ZYLFrameDriver::Pump();
  // Site (2, 1) is the instance moved by (30, 15), the one place of the 3 by 2 grid that is
  // missing from the translations fused below.
  ASSERT_NE(SiteAt(2, 1), nullptr);
  SiteAt(2, 1)->Click();
  ZYLFrameDriver::Pump();
  ZYLISpecObject_var pattern = RectModify()->GiveMyFeature();
  ASSERT_EQ(ZYLFrameDriver::PressOK(" Rectangular Pattern"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ZYLBody* result = Result(pattern.Get());
  ASSERT_NE(result, nullptr);
  const PeerConversion ours = PeerShapeOfBody(result);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  TopoDS_Shape peer = BRepPrimAPI_MakeBox(20, 20, 20).Shape();
  const TopoDS_Shape cube = peer;
  // The item itself is the starting cube, so four translations make the five instances left on.
  for (const auto& [x, y] : {std::pair{15.0, 0.0}, std::pair{30.0, 0.0}, std::pair{0.0, 15.0}, std::pair{15.0, 15.0}}) {
    gp_Trsf move;
    move.SetTranslation(gp_Vec(x, y, 0));
    // The original cube is transformed each time, not the growing union, so each translation is
    // measured from the item. The last argument asks for a copy of the geometry.
    peer = BRepAlgoAPI_Fuse(peer, BRepBuilderAPI_Transform(cube, move, true).Shape()).Shape();
  }
  const double expected = PeerVolume(peer);
  // The tolerance is relative to the volume, since the two solids come from different modellers.
  EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * expected);
  // The lower row covers 50 x 20 and the upper one 35 x 20, with 35 x 5 in common: 1525 in area,
  // or 30500 over the height of 20. Five separate cubes would give 40000, so this makes sure that
  // the case really has overlaps.
  EXPECT_LT(expected, 5 * 8000.0);  // the overlaps counted once

  // Saved and read back into a second document: the counts, the site off
  // and, built again, the same solid.
  const std::string saved =
      (std::filesystem::temp_directory_path() / ("pattern_" + std::to_string(::getpid()) + ".ZYLPart")).string();
  // Kept as a string because the reopened document has feature objects of its own. There the
  // pattern is found by its name.
  const std::string name = pattern->GetName().ConvertToChar();
  document->storageName(saved.c_str());
  ZYLIPersistent_var(document)->SaveAs(saved.c_str(), 0);
  ZYLDocument* copy = ZYLDocument::Create("ZYLPart", "");
  // The copy is given the storage name of the saved file before it is loaded, as the original was
  // before it was saved.
  copy->storageName(saved.c_str());
  ZYLIPersistent_var(copy)->Load(saved.c_str(), 0);
  ZYLPrtCont* reopened = ZYLPartDocGetPart(copy);
  ASSERT_NE(reopened, nullptr);
  ZYLISpecObject_var back;
  for (ZYLSpecObject* feature : reopened->GetPrtPart()->GetMainTool()->GetFeatures())
    if (ZYLISpecObject_var(feature)->GetName().ConvertToChar() == name) back = ZYLISpecObject_var(feature);
  ASSERT_TRUE(back);
  ZYLIRectPatt_var rect(back.Get());
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->GetNb1(), 3);
  EXPECT_EQ(rect->GetNb2(), 2);
  EXPECT_DOUBLE_EQ(rect->GetStep1(), 15.0);
  ZYLIPrtSite_var site(ZYLIPrtPattern_var(back.Get())->GetSite().Get());
  ASSERT_TRUE(site);
  // A site that is off is stored as 0 and one that is on as -1, and both have to survive the file.
  EXPECT_EQ(site->GetState(2, 1), 0);
  EXPECT_EQ(site->GetState(1, 1), -1);
  // Builds the pattern again from the data read, so that the volume checked below is that of a new
  // build in the second document.
  back->Update();
  ZYLMfProcReport* report = reopened->GetBRepContainer()->Find(name.c_str());
  ASSERT_NE(report, nullptr);
  const PeerConversion again = PeerShapeOfBody(report->GetResult());
  ASSERT_TRUE(again.failure.empty()) << again.failure;
  EXPECT_NEAR(PeerVolume(again.shape), expected, 1e-6 * expected);
  std::filesystem::remove(saved);
}

}  // namespace

#include "ZYLIMechanicalProperties.h"

namespace {

// Items refused by the creation: the message shown (none for a silent
// refusal), no pattern made, nothing journaled, back in selection.
TEST_F(PatternCommandTest, RefusedItemsLeaveTheCommandInSelection) {
  // A 10 by 10 square starting at x = 40, clear of the box, which ends at 20.
  const Corners far{{40, 0}, {50, 0}, {50, 10}, {40, 10}};
  ZYLISpecObject_var later = Factory()->CreatePad(Sketch(far, true, 0));
  ASSERT_TRUE(later);
  ZYLIPrism_var(later.Get())->ModifyEndOffset(10);
  later->Update();
  ZYLISpecObject_var inactive = Factory()->CreatePad(Sketch(far, true, 0));
  ASSERT_TRUE(inactive);
  // This pad is also made after the box, yet its row expects PrtPattInp5 and not PrtInp4. Being
  // inactive is thus reported ahead of lying after the in-work object.
  ZYLIMechanicalProperties_var(inactive.Get())->SetInactive(1);
  ZYLIMechanicalTool_var body = part->GetPrtPart()->GetMainTool();
  // A body with nothing in it, and a feature of another body.
  ZYLSpecObject* empty = ZYLMfCreateTool(part, ZYLUnicodeString("Empty"));
  ZYLSpecObject* other = ZYLMfCreateTool(part, ZYLUnicodeString("Other"));
  ASSERT_TRUE(empty && other);
  ZYLSpecObject* foreign =
      part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Foreign"));
  ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(other))->AppendFeature(foreign);
  // With a null element the path ends at the body itself, which is how the empty body is picked.
  auto inBody = [&](ZYLSpecObject* iBody, ZYLSpecObject* iElement) {
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(iBody));
    if (iElement) path->AddChildElement(static_cast<ZYLBaseUnknown*>(iElement));
    return path;
  };
  const struct {
    const char* name;
    // Functions rather than ready paths, so that each path is made when its row runs, after the
    // in-work object has been set back to the box.
    std::function<ZYLHandler<ZYLPathElement>()> path;
    // Null stands for a silent refusal. The loop then requires that there is no message at all.
    const char* message;
  } rows[] = {
      {"after the in-work object", [&] { return BodyPathTo(later.Get()); }, "PrtInp4"},
      {"inactive", [&] { return BodyPathTo(inactive.Get()); }, "PrtPattInp5"},
      {"a body without shape", [&] { return inBody(empty, nullptr); }, "PrtInp2"},
      {"a feature of another body", [&] { return inBody(other, foreign); }, "PrtInp3"},
      {"the current body", [&] {
         auto path = ZYLMake<ZYLPathElement>(PartFeature());
         path->AddChildElement(static_cast<ZYLBaseUnknown*>(body->GetFeature()));
         return path;
       }, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Makes the box the in-work object again for each row. This is what puts the pad called later
    // after it, and it keeps one row from affecting the next.
    part->GetPrtPart()->SetCurrentFeature(dynamic_cast<ZYLSpecObject*>(box.Get()->GetImpl(0)));
    ZYLDlgNotify::Reset();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand("RectPattern");
    // Nothing is preselected by this test, so the command has to wait for its item. The same state
    // after the pick shows that the item was refused and another can be chosen.
    ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "SelSupportState");
    ZYLFrameDriver::Pick(row.path().Get());
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelSupportState");
    EXPECT_EQ(RectModify(), nullptr);
    EXPECT_TRUE(Methods().empty());
    if (row.message)
      EXPECT_EQ(Messages(), std::vector<std::string>{row.message});
    else
      EXPECT_TRUE(Messages().empty());
    ZYLExecLogJournal::StopRecording();
  }
}

}  // namespace

namespace {

// Counts the features of the part's main body that answer to the rectangular pattern interface.
// For other features the handler built from them is null and they are passed over.
int PatternCount(ZYLPrtCont* iPart) {
  int count = 0;
  for (ZYLSpecObject* feature : iPart->GetPrtPart()->GetMainTool()->GetFeatures())
    if (ZYLIRectPatt_var(static_cast<ZYLBaseUnknown*>(feature))) ++count;
  return count;
}

// Another exclusive command interrupts the creation: the pattern is undone.
TEST_F(PatternCommandTest, AnInterruptedCreationLeavesNoPattern) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  // The pattern is already a feature of the part while its panel is open, so leaving the command
  // has to remove it again.
  EXPECT_EQ(PatternCount(part), 1);
  ZYLFrameDriver::StartCommand("DraftStandard");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(PatternCount(part), 0);
  // Ends the command that did the interrupting, so that the test leaves none running.
  ZYLFrameDriver::PressCancel("DraftPanel");
}

}  // namespace

#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLPrtPatternEdit.h"
#include "ZYLPrtRectangularPatternDim.h"

namespace {

// Lists the parameters of the dimensions which the provider holds for the feature, by their last
// name: a path such as Part\Pattern\Step1 becomes Step1. A provider of another type gives an empty
// list. Callers put the names in a set, so order and repeats do not matter.
std::vector<std::string> Dimensions(const std::shared_ptr<ZYLIDimProvider>& iProvider, const ZYLISpecObject_var& iFeature) {
  std::vector<std::string> names;
  auto* lite = dynamic_cast<ZYLDimLiteProvider*>(iProvider.get());
  if (!lite) return names;
  for (const ZYLDimSolution& d : lite->GetDimensions(iFeature->GetName().ConvertToChar())) {
    const std::string& name = d.parameter;
    names.push_back(name.substr(name.rfind('\\') == std::string::npos ? 0 : name.rfind('\\') + 1));
  }
  return names;
}

// The step dimensions: registered per direction of more than one instance,
// measured from the first instance, the row and column attributes kept.
TEST_F(PatternCommandTest, StepDimensionsFollowTheCountsAndMeasureFromTheFirstInstance) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  PickPlane();
  Spin("FirstNumber", 3);
  Spin("FirstSpacing", 10);
  ZYLFrameDriver::Pump();
  ZYLISpecObject_var pattern = RectModify()->GiveMyFeature();
  const std::vector<std::string> registered = Dimensions(RectModify()->GetDimensionProvider(), pattern);
  // Dimensions is also empty for a provider of the wrong type, so this is checked before the names
  // are compared.
  ASSERT_FALSE(registered.empty());
  // The second count is still 1, which leaves no step to measure in that direction, so Step2 must
  // be absent.
  EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), std::set<std::string>{"Step1"});
  // Nu = 2: the first instance one step before the anchor, the second on it.
  Spin("RowInFirstDirection", 2);
  ZYLFrameDriver::Pump();
  ZYLIDimVisualization_var dimensions(pattern.Get());
  ASSERT_TRUE(dimensions);
  ZYLISpecAttrAccess_var access(pattern.Get());
  ZYLISpecObject_var rowHeld = access->GetSpecObject(ZYLKeySetSolidShaping::GetKeyRectPatternj(access.Get()));
  ZYLICkeParm_var row(rowHeld.Get());
  ASSERT_TRUE(row);
  // 7 is a marker: nothing else in the test gives the row this value. The last check on it shows
  // that asking for the dimension did not write to the row.
  row->Valuate(7);
  ZYLDimTempCst constraint;
  ZYLDimMath geometry;
  // Both flags are passed because the test reads both outputs: the kind from the constraint and
  // the two end points from the geometry.
  dimensions->GetQuickTempDimension(Rect()->GetParmStep1(), constraint, geometry,
                                    ZYLPrtPatternDimGeometry | ZYLPrtPatternDimConstraint);
  EXPECT_EQ(constraint.GetType(), ZYLPrtPatternStepConstraintKind);
  ZYLMathPoint first, second;
  ASSERT_EQ(geometry.GetPoint(1, first), 1);
  ASSERT_EQ(geometry.GetPoint(2, second), 1);
  const ZYLMathPoint anchor = ZYLIPrtPattern_var(pattern.Get())->GetAnchorPoint();
  // With the item in row 2, its anchor is the second instance. The first one lies one spacing of
  // 10 before it.
  EXPECT_NEAR(second.DistanceTo(anchor), 0.0, 1e-9);
  EXPECT_NEAR(first.DistanceTo(second), 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(row->Value(), 7.0);
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

// A double-click edits the pattern with its own values; the edit component
// names its item.
TEST_F(PatternCommandTest, ADoubleClickEditsThePatternWithItsValues) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  PickPlane();
  Spin("FirstNumber", 3);
  ZYLFrameDriver::Pump();
  ZYLISpecObject_var pattern = RectModify()->GiveMyFeature();
  ASSERT_EQ(ZYLFrameDriver::PressOK(" Rectangular Pattern"), 1);
  ZYLIEditComponent_var component(pattern.Get());
  ASSERT_TRUE(component);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> items(component->GetComponent());
  ASSERT_EQ(items->Size(), 1);
  // The two sides are handlers on different interfaces, so the implementations behind them are
  // compared.
  EXPECT_EQ((*items)[1].Get()->GetImpl(0), box.Get()->GetImpl(0));
  ZYLCommand* edit = ZYLFrameDriver::DoubleClick(BodyPathTo(pattern.Get()).Get());
  ASSERT_NE(dynamic_cast<ZYLPrtEditRectPatternCommand*>(edit), nullptr);
  ASSERT_NE(RectModify(), nullptr);
  // 3 is the value of this pattern and not the default of 2, so the panel must have been filled
  // from the feature.
  EXPECT_EQ(RectModify()->GetPanel()->GetNumber1Value(), 3);
  EXPECT_TRUE(RectModify()->GetPanel()->GetDirection1Shown());
  Spin("FirstNumber", 4);
  ZYLFrameDriver::Pump();
  ASSERT_EQ(ZYLFrameDriver::PressOK(" Rectangular Pattern"), 1);
  // The edit wrote to the feature kept from before the double-click, so no second pattern took its
  // place.
  EXPECT_EQ(ZYLIRectPatt_var(pattern.Get())->GetNb1(), 4);
}

}  // namespace

namespace {

TEST(PatternDriveTest, TheThirdValueFollowsTheModeAndIsLeftWhenItCannotBeComputed) {
  // The columns are the call's input, the value it reports as driven, and all three values
  // afterwards. Mode 0 computes the spacing as length / (count - 1), 180 / 4 = 45. Mode 1 computes
  // the length as (count - 1) x spacing, 2 x 10 = 20. Mode 2 computes the count as the whole
  // spacings in the length plus one, 100 / 30 giving 3 + 1 = 4.
  const struct {
    const char* name;
    int mode;
    // Which value the user typed: N the count, S the spacing, L the length.
    char changed;
    int n;
    double s, l;
    // The value computed by the call, in the same letters, or 0 for none. It is 0 when the typed
    // value is itself the computed one, when one instance or a zero spacing would mean dividing by
    // zero, and for an unknown mode. The numbers then stay as they were.
    char driven;
    int n2;
    double s2, l2;
  } rows[] = {
      {"count and length, count 4 -> 5", 0, 'N', 5, 60, 180, 'S', 5, 45, 180},
      {"count and length, length", 0, 'L', 3, 10, 50, 'S', 3, 25, 50},
      {"count and length, one instance", 0, 'N', 1, 60, 180, 0, 1, 60, 180},
      {"count and length, spacing typed", 0, 'S', 3, 7, 50, 0, 3, 7, 50},
      {"count and spacing", 1, 'S', 3, 10, 0, 'L', 3, 10, 20},
      {"count and spacing, count", 1, 'N', 5, 10, 0, 'L', 5, 10, 40},
      {"spacing and length 100 / 30", 2, 'L', 1, 30, 100, 'N', 4, 30, 100},
      {"spacing and length, length 35", 2, 'L', 3, 10, 35, 'N', 4, 10, 35},
      {"spacing and length, spacing 0", 2, 'S', 3, 0, 100, 0, 3, 0, 100},
      {"spacing and length, count typed", 2, 'N', 3, 10, 35, 0, 3, 10, 35},
      {"unknown mode", 5, 'N', 3, 10, 35, 0, 3, 10, 35},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The function changes its three values in place, so it works on copies and the table keeps
    // the input.
    int n = row.n;
    double s = row.s, l = row.l;
    EXPECT_EQ(ZYLPrtPatternDrive(row.mode, row.changed, n, s, l), row.driven);
    EXPECT_EQ(n, row.n2);
    EXPECT_DOUBLE_EQ(s, row.s2);
    EXPECT_DOUBLE_EQ(l, row.l2);
  }
}

// The panel: unset modes open as count and spacing, access states follow
// the mode, the rows stay within the counts, the first row leaves the
// second alone.
TEST_F(PatternCommandTest, ThePanelKeepsTheThirdValueAndTheRowsConsistent) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  ZYLPrtCreateRectangularPatternPanel* panel = RectModify()->GetPanel();
  EXPECT_EQ(panel->GetMode(1), 1);
  EXPECT_EQ(panel->GetMode(2), 1);
  EXPECT_EQ(Rect()->GetCombo1(), 1);
  PickPlane();
  Spin("FirstNumber", 3);
  Spin("FirstSpacing", 10);
  // Count and spacing drive the length here: (3 - 1) x 10 = 20.
  EXPECT_DOUBLE_EQ(panel->GetLength1Value(), 20.0);
  ASSERT_TRUE(ZYLFrameDriver::SelectLine("FirstDrivingBy", 2));
  EXPECT_EQ(Rect()->GetCombo1(), 2);
  // The first number is the direction and the second the value: 0 for the count, 2 for the length.
  // In this mode the count is computed and has access 1, while the length is typed and has 3.
  EXPECT_EQ(panel->GetAccess(1, 0), 1);
  EXPECT_EQ(panel->GetAccess(1, 2), 3);
  Spin("FirstLength", 35);
  // 35 holds three whole spacings of 10, so there are 4 instances and the remainder is dropped.
  EXPECT_EQ(Rect()->GetNb1(), 4);
  EXPECT_FALSE(ZYLFrameDriver::SelectLine("FirstDrivingBy", 3));
  // Rows: the first row clamped to a lower count, the second untouched.
  ZYLFrameDriver::SelectLine("FirstDrivingBy", 1);
  Spin("SecondNumber", 3);
  Spin("RowInSecondDirection", 2);
  Spin("RowInFirstDirection", 4);
  Spin("FirstNumber", 2);
  // Row 4 was valid for 4 instances. With the count down to 2 it is pulled back to 2, while the
  // second row keeps its own 2.
  EXPECT_EQ(Rect()->GetNu(), 2);
  EXPECT_EQ(Rect()->GetNv(), 2);
  Spin("RowInFirstDirection", 0);
  // A first row of 0 leaves the second one alone. The circular panel behaves differently: there a
  // radial row of 0 takes the angular one along.
  EXPECT_EQ(Rect()->GetNv(), 2);
  // The first "reverse" button turns the first orientation and its arrow.
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  // The orientation and the arrow are read before the button is pushed, since the test checks a
  // change and not a fixed value.
  const int sense = Rect()->GetSens1();
  const double x = RectModify()->GetAxis(1)->GetDirection().GetX();
  ASSERT_TRUE(ZYLFrameDriver::Push("FirstReverse"));
  EXPECT_EQ(Methods(), std::vector<std::string>{"put_FirstOrientation"});
  EXPECT_NE(Rect()->GetSens1(), sense);
  EXPECT_NEAR(RectModify()->GetAxis(1)->GetDirection().GetX(), -x, 1e-12);
  ZYLExecLogJournal::StopRecording();
  // A direction's reference request shows that direction's page.
  SelectIn("FraRefDir2");
  // Pages count from 0, so the second direction is page 1.
  EXPECT_EQ(panel->GetSelectedPage(), 1);
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

// A pattern of a pattern previews, in each instance, the union down its
// chain of items: the inner pattern's two boxes, not the block padded
// before it that the inner pattern's result also holds.
TEST_F(PatternCommandTest, APatternOfAPatternPreviewsTheUnionOfItsChain) {
  const Corners far{{100, 0}, {110, 0}, {110, 10}, {100, 10}};
  ZYLISpecObject_var block = Factory()->CreatePad(Sketch(far, true, 0));
  ASSERT_TRUE(block);
  ZYLIPrism_var(block.Get())->ModifyEndOffset(10);
  block->Update();
  ZYLISpecObject_var xy = PlaneXY();
  ZYLISpecObject_var inner = Factory()->CreateRectPatt(box, xy, xy, 1, 1, 2, 1, 30.0, 30.0, 1, 1, 0.0);
  ASSERT_TRUE(inner);
  inner->Update();
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({BodyPathTo(inner.Get()).Get()});
  ZYLFrameDriver::StartCommand("RectPattern");
  ASSERT_NE(RectModify(), nullptr);
  // The item must be the inner pattern that was preselected, not the box which that pattern
  // repeats.
  ASSERT_EQ(ZYLISpecObject_var(Rect()->GetItem().Get())->GetName(), inner->GetName());
  PickPlane();
  ASSERT_TRUE(Spin("FirstNumber", 2));
  ZYLFrameDriver::Pump();
  ZYLPrtPatternPreview* preview = RectModify()->GetPreview();
  ZYLHandler<ZYL3DRep> rep(preview->BuildSpec3DRep(), ZYLAdopt);
  // Two separate boxes of 12 edges each. Had the block been taken in with them, there would be 36.
  EXPECT_EQ(preview->GetShapeEdgeCount(), 24);
  EXPECT_EQ(preview->GetDrawnCount(), 1);
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

// A pad added after two blocks previews, in each instance, its own shape
// (the block it pads, 12 edges), not its result with the blocks before it
// (36 edges), before any build of the pattern has made that shape.
TEST_F(PatternCommandTest, APadAfterTwoBlocksPreviewsItsOwnShape) {
  // These squares lie at x = 100 and x = 200, clear of the box and of each other, so no edges
  // merge and each block adds exactly 12.
  const Corners second{{100, 0}, {110, 0}, {110, 10}, {100, 10}};
  const Corners third{{200, 0}, {210, 0}, {210, 10}, {200, 10}};
  ZYLISpecObject_var block = Factory()->CreatePad(Sketch(second, true, 0));
  ASSERT_TRUE(block);
  ZYLIPrism_var(block.Get())->ModifyEndOffset(10);
  block->Update();
  ZYLISpecObject_var pad = Factory()->CreatePad(Sketch(third, true, 0));
  ASSERT_TRUE(pad);
  ZYLIPrism_var(pad.Get())->ModifyEndOffset(10);
  pad->Update();
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({BodyPathTo(pad.Get()).Get()});
  ZYLFrameDriver::StartCommand("RectPattern");
  ASSERT_NE(RectModify(), nullptr);
  ASSERT_EQ(ZYLISpecObject_var(Rect()->GetItem().Get())->GetName(), pad->GetName());
  // The same preview object is used before and after the plane is picked, so the later counts show
  // that it follows the pattern.
  ZYLPrtPatternPreview* preview = RectModify()->GetPreview();
  // The representation is built only for its effect on the count and is dropped again at the end
  // of the lambda.
  const auto edges = [&] {
    ZYLHandler<ZYL3DRep> rep(preview->BuildSpec3DRep(), ZYLAdopt);
    return preview->GetShapeEdgeCount();
  };
  // Read twice while nothing changes: the same shape, nothing built anew.
  EXPECT_EQ(edges(), 12);
  EXPECT_EQ(edges(), 12);
  // The pad's build state is left as it was: no shape kept, its report
  // wanted.
  ZYLIPrtManageFeatBuild_var state(pad.Get());
  ASSERT_TRUE(state);
  EXPECT_FALSE(state->GetBody());
  // Working out the preview's shape must not pass for a build of the pad. A kept body or a cleared
  // need for a report would change what the pattern's own build does later.
  EXPECT_NE(state->ReportNecessity(), 0);
  PickPlane();
  ASSERT_TRUE(Spin("FirstNumber", 3));
  ZYLFrameDriver::Pump();
  EXPECT_EQ(edges(), 12);
  // Three instances in one direction, less the item.
  EXPECT_EQ(preview->GetDrawnCount(), 2);
  // The pad's own result is still the whole solid.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(pad->GetImplementationValue("ZYLBody"));
  ASSERT_TRUE(bodies && bodies->Size() > 0);
  ZYLListPtrZYLCell all;
  dynamic_cast<ZYLBody*>((*bodies)[1].Get())->GetAllCells(all, 1);
  // Three blocks of 12 edges: the pad's result still holds everything before it, unlike the shape
  // used for the preview.
  EXPECT_EQ(all.Size(), 36);
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

// A change in either direction keeps both rows of the item inside the grid
// and ends both rows' spinner ranges at the counts.
TEST_F(PatternCommandTest, AChangeInOneDirectionBoundsTheRowsOfBoth) {
  StartOnBox();
  ASSERT_NE(RectModify(), nullptr);
  PickPlane();
  ASSERT_TRUE(Spin("FirstNumber", 2));
  ASSERT_TRUE(Spin("RowInFirstDirection", 4));
  // Row 4 of a first direction with 2 instances is taken as typed. The change in the second
  // direction below is what brings it back to 2.
  ASSERT_EQ(Rect()->GetNu(), 4);
  ASSERT_TRUE(Spin("SecondNumber", 3));
  EXPECT_EQ(Rect()->GetNu(), 2);
  const struct {
    const char* name;
    ZYLICkeParm_var row;
    int count;
  } rows[] = {{"first", Rect()->GetParmNu(), Rect()->GetNb1()}, {"second", Rect()->GetParmNv(), Rect()->GetNb2()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLIParmManipulator* range = row.row->GetManipulator();
    ASSERT_NE(range, nullptr);
    double low = 0, high = 0;
    bool hasLow = false, hasHigh = false;
    range->Range(low, hasLow, high, hasHigh);
    EXPECT_TRUE(hasHigh);
    // Rows count from 1, so the last valid row equals the count.
    EXPECT_EQ(high, double(row.count));
  }
  ZYLFrameDriver::PressCancel(" Rectangular Pattern");
}

}  // namespace

#include "ZYLPrtModifyCircularPatternCommand.h"

namespace {

// Adds the circular command to the rectangular fixture. CircModify and Circ follow the same rule
// as RectModify and Rect: they ask the running command on each call and give null once it is no
// longer modifying. PickAxis takes the place of PickPlane and has to come before values that need
// an axis.
class CircularPatternTest : public PatternCommandTest {
 protected:
  void SetUp() override {
    PatternCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("CircPattern", "SolidFeaturesUI", "ZYLPrtCreateCircularPatternCommand");
  }
  ZYLPrtModifyCircularPatternCommand* CircModify() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyCircularPatternCommand*>(running ? running->GetActiveLeaf() : nullptr);
  }
  ZYLICircPatt_var Circ() {
    ZYLPrtModifyCircularPatternCommand* modify = CircModify();
    return modify ? ZYLICircPatt_var(modify->GiveMyFeature().Get()) : ZYLICircPatt_var();
  }
  void StartCircularOnBox() {
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({BodyPathTo(box.Get()).Get()});
    ZYLFrameDriver::StartCommand("CircPattern");
  }
  // A vertical axis at (50, 10), picked after the reference event.
  void PickAxis(const char* iName = "Axis.1") {
    ZYLLine* line = part->GetGeometricContainer()->CreateLine(ZYLMathPoint(50, 10, 0), ZYLMathPoint(50, 10, 1));
    ZYLSpecObject* feature = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    SelectIn("FraRefDir");
    ZYLFrameDriver::Pump();
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(feature));
    path->AddChildElement(line);
    ZYLFrameDriver::Pick(path.Get());
  }
};

TEST_F(CircularPatternTest, TheCreationJournalsThirteenPlacesAndANewAxisDropsTheCentre) {
  ZYLExecLogJournal::StartRecording();
  StartCircularOnBox();
  ASSERT_NE(CircModify(), nullptr);
  ASSERT_TRUE(Circ());
  // The defaults are one circle of two instances 45 degrees apart.
  EXPECT_EQ(Circ()->GetNbr(), 1);
  EXPECT_EQ(Circ()->GetNba(), 2);
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 45.0);
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewCircPattern"});
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[0]->GetCount(), 13);
  EXPECT_EQ(CircModify()->GetPanel()->GetOKSensitivity(), 16);
  PickAxis();
  ASSERT_TRUE(Circ()->GetDir1());
  // Recording has run since before the start, so the creation is still the first entry and the
  // centre's record has index 2.
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddNewCircPattern", "SetRotationAxis", "SetRotationCenter"}));
  const ZYLICallTrac2_var& centre = ZYLExecLogJournal::GetRecords()[2];
  auto* reference = dynamic_cast<ZYLMOReference*>(centre->GetArgument(1)->_object.Get());
  ASSERT_NE(reference, nullptr);
  // The new axis is journalled together with a centre whose reference names no element, which is
  // how the dropped centre appears in the journal.
  EXPECT_FALSE(reference->GetElement());
  EXPECT_EQ(CircModify()->GetPanel()->GetOKSensitivity(), 8);
  // A pick that gives no axis keeps it.
  ZYLISpecObject_var axis = Circ()->GetDir1();
  SelectIn("FraRefDir");
  ZYLFrameDriver::Pump();
  auto nothing = ZYLMake<ZYLPathElement>(PartFeature());
  // The path stops at a plane feature, with no line in it, so it offers nothing to turn about.
  nothing->AddChildElement(PlaneXY().Get());
  ZYLFrameDriver::Pick(nothing.Get());
  ZYLFrameDriver::Pump();
  EXPECT_TRUE(Circ()->GetDir1());
  ZYLFrameDriver::PressCancel("Crown Pattern");
}

TEST_F(CircularPatternTest, TheArrowsFollowTheStepAndOnlyTheSecondReverses) {
  StartCircularOnBox();
  ASSERT_NE(CircModify(), nullptr);
  PickAxis();
  ASSERT_TRUE(Spin("AngularSpacing", 60));
  ZYLFrameDriver::Pump();
  const ZYLMathDirection a = CircModify()->GetAxis(1)->GetDirection();
  const ZYLMathDirection b = CircModify()->GetAxis(2)->GetDirection();
  const double cosine = a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ();
  // The first arrow shows the direction at the item and the second is turned from it by the
  // angular step, so their dot product is cos 60 = 0.5.
  EXPECT_NEAR(cosine, 0.5, 1e-9);
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  const int sense = Circ()->GetSens1();
  CircModify()->GetAxis(1)->Click();
  ZYLFrameDriver::Pump();
  // The click on the first arrow writes nothing: the journal is empty and the sense is unchanged.
  EXPECT_TRUE(Methods().empty());
  EXPECT_EQ(Circ()->GetSens1(), sense);
  CircModify()->GetAxis(2)->Click();
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Methods(), std::vector<std::string>{"put_RotationOrientation"});
  EXPECT_NE(Circ()->GetSens1(), sense);
  // Each arrow's representation: one numbered fixed arrow along its
  // direction (the second's turned by its click), bounded at its origin.
  for (int number : {1, 2}) {
    ZYLPrtPatternAxis* axis = CircModify()->GetAxis(number);
    ZYLHandler<ZYL3DRep> rep(axis->BuildSpec3DRep(), ZYLAdopt);
    auto* custom = dynamic_cast<ZYL3DCustomRep*>(rep.Get());
    ASSERT_NE(custom, nullptr);
    ASSERT_EQ(custom->GetGPs().size(), 1u);
    const ZYL3DCustomRep::Entry& entry = custom->GetGPs()[0];
    EXPECT_EQ(entry._attribute1, 0xfb014300u);
    EXPECT_EQ(entry._attribute2, 0xffu);
    auto* arrow = dynamic_cast<ZYL3DFixedArrowGP*>(entry._gp.Get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetAssociatedText(), number == 1 ? "1" : "2");
    EXPECT_EQ(arrow->GetLength(), 15);
    EXPECT_EQ(arrow->GetHeadSize(), 3);
    // The expected direction is read from the axis after the click, so for the second arrow this
    // compares against the reversed one.
    EXPECT_NEAR(arrow->GetDirection().GetX(), axis->GetDirection().GetX(), 1e-6);
    EXPECT_NEAR(arrow->GetDirection().GetY(), axis->GetDirection().GetY(), 1e-6);
    EXPECT_NEAR(arrow->GetDirection().GetZ(), axis->GetDirection().GetZ(), 1e-6);
    const ZYL3DBoundingSphere sphere = custom->GetBoundingElement();
    EXPECT_EQ(sphere._radius, 0.0f);
    EXPECT_EQ(sphere._flag, 15);
    EXPECT_NEAR(sphere._center.GetX(), axis->GetOrigin().GetX(), 1e-5);
  }
  ZYLFrameDriver::PressCancel("Crown Pattern");
}

TEST_F(CircularPatternTest, ThePanelDrivesTheThirdValueAndTheCompleteCrown) {
  StartCircularOnBox();
  ASSERT_NE(CircModify(), nullptr);
  PickAxis();
  ZYLPrtCreateCircularPatternPanel* panel = CircModify()->GetPanel();
  EXPECT_EQ(panel->GetMode(1), 1);
  EXPECT_EQ(panel->GetMode(2), 1);
  // Count and total angle: 4 instances over 180, then 5.
  ASSERT_TRUE(ZYLFrameDriver::SelectLine("FirstDrivingby", 0));
  Spin("Instance", 4);
  Spin("TotalAngle", 180);
  // Without the crown the angle runs from the first instance to the last, so it is divided by the
  // count less one: 180 / 3 = 60, and for 5 instances 180 / 4 = 45.
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 60.0);
  Spin("Instance", 5);
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 45.0);
  // Spacing and total angle: 100 / 30 gives 4.
  ZYLFrameDriver::SelectLine("FirstDrivingby", 2);
  Spin("AngularSpacing", 30);
  Spin("TotalAngle", 100);
  // Three whole steps of 30 fit into 100, and the first instance makes 4.
  EXPECT_EQ(Circ()->GetNba(), 4);
  // Complete crown: the whole turn, the spacing from the count.
  ZYLFrameDriver::SelectLine("FirstDrivingby", 3);
  EXPECT_DOUBLE_EQ(panel->GetLengthaValue(), 360.0);
  Spin("Instance", 8);
  // A whole turn is divided by the count itself, 360 / 8 = 45. With 7 steps the last instance
  // would fall on the first.
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 45.0);
  // The angular direction has number 2 here, although its list is called FirstDrivingby. Value 1
  // is the spacing, which the crown computes, and so the Spin that follows is refused.
  EXPECT_EQ(panel->GetAccess(2, 1), 1);
  EXPECT_FALSE(Spin("AngularSpacing", 10));
  // Leaving the crown with one instance drives nothing.
  Spin("Instance", 1);
  ZYLFrameDriver::SelectLine("FirstDrivingby", 0);
  // In mode 0 a single instance would mean dividing by a count less one of zero. The spacing must
  // be left as it was instead of becoming infinite.
  EXPECT_TRUE(std::isfinite(Circ()->GetStepa()));
  // The radial row at 0 takes the angular one to 0, back to 1 after.
  Spin("Instance", 6);
  Spin("RowinRadialDirection", 0);
  EXPECT_EQ(Circ()->GetNa(), 0);
  Spin("RowinRadialDirection", 1);
  EXPECT_EQ(Circ()->GetNa(), 1);
  ZYLFrameDriver::PressCancel("Crown Pattern");
}

TEST_F(CircularPatternTest, OKStoresTheRadialAndAngularNumbers) {
  StartCircularOnBox();
  ASSERT_NE(CircModify(), nullptr);
  PickAxis();
  Spin("Instance", 6);
  Spin("AngularSpacing", 60);
  ZYLFrameDriver::Pump();
  ZYLISpecObject_var pattern = CircModify()->GiveMyFeature();
  ASSERT_EQ(ZYLFrameDriver::PressOK("Crown Pattern"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ZYLIShape_var shape(pattern.Get());
  int radial = 0, angular = 0;
  shape->GetDefaultValue(ZYLUnicodeString("CircPattern_RadialNumber"), radial);
  shape->GetDefaultValue(ZYLUnicodeString("CircPattern_AngularNumber"), angular);
  EXPECT_EQ(radial, 1);
  EXPECT_EQ(angular, 6);
  // A double-click opens the circular command on it.
  ZYLCommand* edit = ZYLFrameDriver::DoubleClick(BodyPathTo(pattern.Get()).Get());
  ASSERT_NE(dynamic_cast<ZYLPrtEditCircPatternCommand*>(edit), nullptr);
  ASSERT_NE(CircModify(), nullptr);
  // The edit opens with this pattern's 6 instances rather than the default 2.
  EXPECT_EQ(CircModify()->GetPanel()->GetAngularNumberValue(), 6);
  ZYLFrameDriver::PressCancel("Crown Pattern");
}

}  // namespace

namespace {

TEST_F(CircularPatternTest, SpacingDimensionsFollowTheCountsAndTheRadialOneSpansTheStep) {
  StartCircularOnBox();
  ASSERT_NE(CircModify(), nullptr);
  PickAxis();
  ZYLISpecObject_var pattern = CircModify()->GiveMyFeature();
  // Asks the provider anew at each call, so the second comparison sees the dimensions registered
  // after the circle count changed.
  auto names = [&] {
    const std::vector<std::string> all = Dimensions(CircModify()->GetDimensionProvider(), pattern);
    return std::set<std::string>(all.begin(), all.end());
  };
  // One circle: the angular spacing only.
  EXPECT_EQ(names(), std::set<std::string>{"AngularStep"});
  Spin("Circle", 2);
  Spin("CircleSpacing", 10);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(names(), (std::set<std::string>{"AngularStep", "RadialStep"}));
  ZYLIDimVisualization_var dimensions(pattern.Get());
  ASSERT_TRUE(dimensions);
  ZYLDimTempCst constraint;
  ZYLDimMath geometry;
  dimensions->GetQuickTempDimension(Circ()->GetParmStepr(), constraint, geometry,
                                    ZYLPrtPatternDimGeometry | ZYLPrtPatternDimConstraint);
  EXPECT_EQ(constraint.GetType(), ZYLPrtPatternStepConstraintKind);
  ZYLMathPoint first, second;
  ASSERT_EQ(geometry.GetPoint(1, first), 1);
  ASSERT_EQ(geometry.GetPoint(2, second), 1);
  // The two ends lie one CircleSpacing apart, the 10 typed above.
  EXPECT_NEAR(first.DistanceTo(second), 10.0, 1e-9);
  ZYLFrameDriver::PressCancel("Crown Pattern");
}

// The panel's widgets: texts from the resources or their defaults, editors
// whose sensitivity follows the mode, the complete crown's formula kept in
// the pattern's "link" (driving the spacing whoever changes the count,
// inactive once left, taken up again on return), the rows' range, and a
// part parameter of the panel's lengths' name left alone.
TEST_F(CircularPatternTest, ThePanelsEditorsFollowTheModesAndTheCrownFormulaDrivesTheSpacing) {
  // Registered before the command starts, so that the texts are there when the panel is built. One
  // label and one list line are given texts, and the others show the defaults.
  ZYLDlgResources::Register("ZYLPrtCreateCircularPatternPanel", "Instance", "Count :");
  ZYLDlgResources::Register("ZYLPrtCreateCircularPatternPanel", "CompleteCrown", "Whole Turn");
  ZYLCkeParmFactory* factory =
      ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))->GetFactory();
  // This parameter belongs to the user. It has to keep its value while the panel is open and still
  // exist after the panel has gone.
  ZYLCkeParm* user = factory->CreateLength("Lengthr", 7.0);
  StartCircularOnBox();
  ASSERT_NE(CircModify(), nullptr);
  PickAxis();
  auto title = [](const char* iName) { return std::string(ZYLFrameDriver::Find(iName)->GetTitle().CastToCharPtr()); };
  auto sensitive = [](const char* iEditor) {
    return ZYLFrameDriver::Find((std::string(iEditor) + "Spinner").c_str())->GetSensitivity() == ZYLDlgSensitive;
  };
  auto spinner = [](const char* iEditor) {
    return dynamic_cast<ZYLDlgSpinner*>(ZYLFrameDriver::Find((std::string(iEditor) + "Spinner").c_str()))
        ->GetCurrentValue();
  };
  EXPECT_EQ(title("CkeLabel1n"), "Count :");
  EXPECT_EQ(title("CkeLabel2s"), "Circle  Spacing      :");
  auto* angular = dynamic_cast<ZYLDlgCombo*>(ZYLFrameDriver::Find("FirstDrivingby"));
  auto* radial = dynamic_cast<ZYLDlgCombo*>(ZYLFrameDriver::Find("SecondDrivingBy"));
  ASSERT_TRUE(angular && radial);
  // The angular list has one line more than the radial one: the complete crown, at index 3.
  ASSERT_EQ(angular->GetLineCount(), 4);
  EXPECT_EQ(radial->GetLineCount(), 3);
  ZYLString line;
  angular->GetLine(line, 3);
  EXPECT_STREQ(line.CastToCharPtr(), "Whole Turn");
  EXPECT_EQ(angular->GetSelect(), 1);
  EXPECT_EQ(radial->GetSelect(), 1);
  // Count and spacing: the total angle computed.
  EXPECT_TRUE(sensitive("Instance"));
  EXPECT_TRUE(sensitive("AngularSpacing"));
  EXPECT_FALSE(sensitive("TotalAngle"));
  ASSERT_TRUE(Spin("Instance", 4));
  // 4 instances span 3 steps, so the total angle shown is three times the spacing.
  EXPECT_DOUBLE_EQ(spinner("TotalAngle"), 3 * Circ()->GetStepa());

  ASSERT_TRUE(ZYLFrameDriver::SelectLine("FirstDrivingby", 3));
  EXPECT_DOUBLE_EQ(spinner("TotalAngle"), 360.0);
  EXPECT_FALSE(sensitive("AngularSpacing"));
  EXPECT_FALSE(sensitive("TotalAngle"));
  ZYLSpecObject* pattern = ZYLISpecObject_var(Circ().Get())->GetSpecObject();
  ZYLSpecAttribute* link = pattern->GetAttrKeyPtr(ZYLUnicodeString("link"));
  ASSERT_NE(link, nullptr);
  ZYLSpecObject* formulaFeature = pattern->GetSpecObject(link);
  ZYLCkeRelation* formula = ZYLCkeRelation::FromFeature(formulaFeature);
  ASSERT_NE(formula, nullptr);
  EXPECT_EQ(formula->IsActive(), 1);
  // The formula writes straight into the pattern's angular spacing parameter, which is why it
  // works without the panel.
  EXPECT_EQ(formula->GetOutput(), Circ()->GetParmStepa()->GetParm());
  // The whole turn over the 4 instances set above: 360 / 4 = 90.
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 90.0);
  // The formula drives the spacing even when the count changes elsewhere.
  Circ()->GetParmNba()->Valuate(8);
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 45.0);
  EXPECT_FALSE(Spin("AngularSpacing", 10));

  // Leaving the crown for count and total angle: the formula off, the
  // instances over the whole turn.
  ASSERT_TRUE(ZYLFrameDriver::SelectLine("FirstDrivingby", 0));
  EXPECT_EQ(formula->IsActive(), 0);
  // The total angle stays 360 but now runs from the first to the last of 8 instances, so it is
  // divided by 7, about 51.43. A formula still active would hold the spacing at 45.
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 360.0 / 7);
  ASSERT_TRUE(ZYLFrameDriver::SelectLine("FirstDrivingby", 1));
  ASSERT_TRUE(Spin("AngularSpacing", 30));
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 30.0);
  // 8 instances span 7 steps of 30.
  EXPECT_DOUBLE_EQ(spinner("TotalAngle"), 210.0);
  // Back to the crown: the same formula again.
  ASSERT_TRUE(ZYLFrameDriver::SelectLine("FirstDrivingby", 3));
  // The formula feature kept from the first time is used again, so going in and out of the crown
  // does not pile up relations in the pattern.
  EXPECT_EQ(pattern->GetSpecObject(link), formulaFeature);
  EXPECT_EQ(formula->IsActive(), 1);
  EXPECT_DOUBLE_EQ(Circ()->GetStepa(), 45.0);

  // The angular row follows a lower count, its range ends at the count.
  ASSERT_TRUE(Spin("RowinAngularDirection", 6));
  ASSERT_TRUE(Spin("Instance", 5));
  // Row 6 no longer exists with 5 instances and is pulled back to the last one.
  EXPECT_EQ(Circ()->GetNa(), 5);
  if (ZYLIParmManipulator* range = Circ()->GetParmNa()->GetManipulator()) {
    double low = 0, high = 0;
    bool hasLow = false, hasHigh = false;
    range->Range(low, hasLow, high, hasHigh);
    EXPECT_TRUE(hasHigh);
    EXPECT_EQ(high, 5.0);
  }
  // The buttons: "Reverse" turns the axial orientation, "RotationStatus"
  // the instance rotation, each journalled once.
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  const int sense = Circ()->GetSens1(), rotation = Circ()->GetInstRot();
  const int checked = CircModify()->GetPanel()->GetRotationChecked();
  ASSERT_TRUE(ZYLFrameDriver::Push("Reverse"));
  ASSERT_TRUE(ZYLFrameDriver::Click("RotationStatus"));
  // The list is in the order of the two actions. Each writes one record, and the panel's own
  // refresh adds none.
  EXPECT_EQ(Methods(), (std::vector<std::string>{"put_RotationOrientation", "put_RadialAlignment"}));
  EXPECT_NE(Circ()->GetSens1(), sense);
  EXPECT_NE(Circ()->GetInstRot(), rotation);
  EXPECT_NE(CircModify()->GetPanel()->GetRotationChecked(), checked);
  ZYLExecLogJournal::StopRecording();
  ZYLFrameDriver::PressCancel("Crown Pattern");
  ZYLFrameDriver::Pump();
  // Checked after the cancel and a Pump, when the panel and its own parameters have been dealt
  // with.
  EXPECT_FALSE(user->GetLiteral()->IsNull());
  EXPECT_EQ(user->Value(), 7.0);
}

}  // namespace

#include "ZYLPrtModifyUserPatternCommand.h"
#include "ZYLSketch.h"

namespace {

// Adds the user pattern command, whose instances come from the points of a sketch. PointSketch
// makes such a sketch and PickSketch picks it as a whole. As in the other fixtures, UserModify and
// User are null once the modify command is no longer active.
class UserPatternTest : public PatternCommandTest {
 protected:
  void SetUp() override {
    PatternCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("UserPattern", "SolidFeaturesUI", "ZYLPrtCreateUserPatternCommand");
  }
  ZYLPrtModifyUserPatternCommand* UserModify() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyUserPatternCommand*>(running ? running->GetActiveLeaf() : nullptr);
  }
  ZYLIUserPatt_var User() {
    ZYLPrtModifyUserPatternCommand* modify = UserModify();
    return modify ? ZYLIUserPatt_var(modify->GiveMyFeature().Get()) : ZYLIUserPatt_var();
  }
  // A sketch of points in the plane of the anchor; construction points flagged.
  ZYLISpecObject_var PointSketch(const ZYLMathPoint& iAnchor, const std::vector<std::pair<double, double>>& iPoints,
                                 const std::vector<std::pair<double, double>>& iConstruction) {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    // The sketch lies at the anchor's height with its axes along x and y, so sketch coordinates
    // equal part coordinates and a point can be put right under the item.
    ZYLISpecObject_var sketch = factory->CreateSketch(ZYLMathPoint(0, 0, iAnchor.GetZ()), ZYLMathVector(1, 0, 0),
                                                      ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    for (const auto& [h, v] : iPoints) f.CreatePoint(h, v);
    for (const auto& [h, v] : iConstruction) f.CreatePoint(h, v)->SetConstruction(1);
    // Updated after the last point is made, so the command picks a finished sketch.
    sketch->Update();
    return sketch;
  }
  void PickSketch(const ZYLISpecObject_var& iSketch) {
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(iSketch.Get());
    ZYLFrameDriver::Pick(path.Get());
  }
};

TEST_F(UserPatternTest, ASketchGivesItsPointsButTheConstructionOnesAndTheOneUnderTheItem) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({BodyPathTo(box.Get()).Get()});
  ZYLFrameDriver::StartCommand("UserPattern");
  ASSERT_NE(UserModify(), nullptr);
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewUserPattern"});
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[0]->GetCount(), 3);
  EXPECT_EQ(UserModify()->GetPanel()->GetOKSensitivity(), 16);
  // Read before the sketch is made, since its first point is placed relative to the anchor. The
  // offset of 1e-10 means that the match has to allow a tolerance and cannot rest on equal
  // coordinates.
  const ZYLMathPoint anchor = ZYLIPrtPattern_var(User().Get())->GetAnchorPoint();
  ZYLISpecObject_var sketch = PointSketch(
      anchor, {{anchor.GetX() + 1e-10, anchor.GetY()}, {60, 0}, {60, 60}, {0, 60}}, {{90, 0}, {90, 90}});
  PickSketch(sketch);
  ZYLFrameDriver::Pump();
  // Four of the six points count: the two construction points are ignored, while the one under the
  // item is included.
  EXPECT_EQ(User()->GetNbCopy(), 4);
  // The list shows the picked sketch as one entry, not its points one by one.
  ASSERT_EQ(UserModify()->GetPanel()->GetPositionList()->GetFeatureCount(), 1);
  EXPECT_EQ(UserModify()->GetPanel()->GetOKSensitivity(), 8);
  // The point under the item gets no site of its own, so there is one site fewer than the count of
  // 4.
  EXPECT_EQ(UserModify()->GetSites().size(), 3u);
  // Construction points only: refused, the list and the count kept.
  ZYLDlgNotify::Reset();
  PickSketch(PointSketch(anchor, {}, {{10, 10}, {20, 20}}));
  ZYLFrameDriver::Pump();
  // Messages was reset just before, so this is the refusal's only message.
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtInp1"});
  EXPECT_EQ(User()->GetListSpec().size(), 1u);
  EXPECT_EQ(UserModify()->GetPanel()->GetPositionList()->GetFeatureCount(), 1);
  EXPECT_EQ(User()->GetNbCopy(), 4);
  // The count's editor follows the pattern; the design-intent box writes
  // the pattern's flag.
  auto* count = dynamic_cast<ZYLDlgSpinner*>(ZYLFrameDriver::Find("NumberSpinner"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetCurrentValue(), 4.0);
  // Computed while the command runs: not typed.
  EXPECT_EQ(UserModify()->GetPanel()->GetCountAccess(), 1);
  // The count follows from the sketch, so its spinner refuses a typed value and the pattern keeps
  // 4.
  EXPECT_FALSE(ZYLFrameDriver::Spin("NumberSpinner", 9));
  EXPECT_EQ(User()->GetNbCopy(), 4);
  const int intent = ZYLIPrtPattern_var(User().Get())->GetDesignIntent();
  ASSERT_TRUE(ZYLFrameDriver::Click("CheckDesignIntent"));
  EXPECT_NE(ZYLIPrtPattern_var(User().Get())->GetDesignIntent(), intent);
  ZYLFrameDriver::PressCancel(" User Pattern");
}

}  // namespace
