// A part's sketch as the section of each kind of sketch-based feature: the
// validity tests per kind (the sketch's, the sketch used as profile, the
// profile feature's), the body of a sketch used as profile and of a
// profile feature holding it, its connection and its display while a
// profile uses it.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "SketchFixture.h"
#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLExtIModelEvents.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLPrtErrors.h"
#include "ZYLTopOpErrors.h"

namespace {

// The kinds a section is tested for, in the table's column order.
enum SectionKind {
  // The values index the error columns of the validity table, so a kind added here needs a column
  // at the same place in every row. The order also carries the split made by the test loop: what
  // comes before PrismProfileFirst is asked of the sketch, the rest of the profile feature.
  // KindCount stays last, since it sizes the arrays and ends the loop.
  Generic, PrismFirst, PrismLater, RevolFirst, RevolLater, Stiffener, SweepFirst, CenterCurve,
  PrismProfileFirst, RevolProfileFirst, StiffenerProfile, SweepProfileFirst, KindCount
};

// The sketch's own test of a kind, and the same through the sketch used as
// the kind's profile (which must agree).
int SketchTest(const ZYLISpecObject_var& iSketch, SectionKind iKind, int& oError) {
  ZYLBaseUnknown* s = iSketch.Get();
  // Both start at -1, which the validity table expects nowhere, so an answer left unwritten shows
  // up as a failure instead of passing for "valid".
  int error = -1;
  int valid = -1;
  switch (iKind) {
    case Generic:
      valid = ZYLIPrtProfile_var(s)->TestValidity(0, error);
      EXPECT_EQ(ZYLIPrtSketch_var(s)->TestValidity(0, oError), valid);
      break;
    case PrismFirst:
    case PrismLater:
      // The first argument is 1 for the first feature and 0 for a later one. One case serves both
      // kinds, and the expected errors differ: an open section gives 0x20002 as PrismFirst and 0
      // as PrismLater.
      valid = ZYLIPrtPrismProfile_var(s)->TestValidity(iKind == PrismFirst, error);
      EXPECT_EQ(ZYLIPrtPrismSketch_var(s)->TestValidity(iKind == PrismFirst, oError), valid);
      break;
    case RevolFirst:
    case RevolLater:
      valid = ZYLIPrtRevolProfile_var(s)->TestValidity(iKind == RevolFirst, error);
      EXPECT_EQ(ZYLIPrtRevolSketch_var(s)->TestValidity(iKind == RevolFirst, oError), valid);
      break;
    case Stiffener:
      valid = ZYLIPrtStiffenerProfile_var(s)->TestValidity(0, error);
      EXPECT_EQ(ZYLIPrtStiffenerSketch_var(s)->TestValidity(0, oError), valid);
      break;
    case SweepFirst:
      valid = ZYLIPrtSweepProfile_var(s)->TestValidity(1, error);
      EXPECT_EQ(ZYLIPrtSweepSketch_var(s)->TestValidity(1, oError), valid);
      break;
    case CenterCurve:
      // The centre curve is asked through one interface, so there is no second answer to compare.
      // It returns here because the local error is still -1 and would fail the comparison below.
      return ZYLIPrtCenterCurve_var(s)->TestValidity(0, oError);
    default:
      ADD_FAILURE() << "not a sketch kind";
  }
  // The cases compared the two validity results; this compares the two error codes, the local one
  // from the profile interface and oError from the sketch interface.
  EXPECT_EQ(error, oError) << "the sketch used as profile answers otherwise";
  return valid;
}

// Asks the same profile interfaces as SketchTest, but on the profile feature that holds the
// sketch. The default branch takes the sweep, so the caller must pass kinds from PrismProfileFirst
// up; a sketch kind would be answered as a sweep without any failure being reported.
int ProfileFeatureTest(const ZYLISpecObject_var& iProfile, SectionKind iKind, int& oError) {
  ZYLBaseUnknown* p = iProfile.Get();
  switch (iKind) {
    case PrismProfileFirst:
      return ZYLIPrtPrismProfile_var(p)->TestValidity(1, oError);
    case RevolProfileFirst:
      return ZYLIPrtRevolProfile_var(p)->TestValidity(1, oError);
    case StiffenerProfile:
      return ZYLIPrtStiffenerProfile_var(p)->TestValidity(0, oError);
    default:
      return ZYLIPrtSweepProfile_var(p)->TestValidity(1, oError);
  }
}

// Three corners and no closing line: two lines that share the corner (10, 0), with free ends at
// (0, 0) and (10, 10).
void OpenL(ZYLI2DWFFactory& f, double) { SketchPolygon(f, {{0, 0}, {10, 0}, {10, 10}}, false); }

// A U from near the h axis up and back to it; iOff: how far its first end
// lies from the axis drawn along h.
void UOnAxis(ZYLI2DWFFactory& f, double iOff) {
  // The second end is at (10, 0), exactly on the axis, so iOff alone decides whether the section
  // ends on it. The axis runs from h = -5 to h = 20 and so passes beyond both ends of the U.
  SketchPolygon(f, {{0, iOff}, {0, 10}, {10, 10}, {10, 0}}, false);
  f.CreateAxis(f.CreatePoint(-5, 0), f.CreatePoint(20, 0));
}

class SketchSectionTest : public SketchPartTest {
 protected:
  ZYLISpecObject_var ProfileOf(const ZYLISpecObject_var& iSketch) {
    // The startup is made at the first call and found again at the later ones, so each call adds
    // one more profile feature of the same type. ProfileList is a list attribute, which is what
    // AddElement fills below.
    ZYLSpecObject* startup = StartUp("Profile", {{"ProfileList", tk_specobject}}, true);
    ZYLISpecObject_var profile(startup->Instanciate());
    ZYLIPrtProfile_var(profile.Get())->AddElement(iSketch);
    return profile;
  }
};

TEST_F(SketchSectionTest, ValidityOfEachKind) {
  constexpr int ok = 0;
  const struct {
    const char* name;
    SketchDrawing draw;
    // Indexed by SectionKind: errors[3] is RevolFirst, 0x20002 for the row "one open". A row with
    // too few values would be filled up with 0, which reads as "valid".
    std::array<int, KindCount> errors;  // 0: valid
  } rows[] = {
      {"one open", OpenL,
       {ok, 0x20002, ok, 0x20002, 0x20002, ok, 0x20002, ok, 0x20002, ok, ok, 0x20002}},
      {"two closed",
       [](ZYLI2DWFFactory& f, double r) {
         // Two closed outlines apart from each other suit the generic and prism kinds. The sweep
         // answers depend on who is asked: 0x20007 from the sketch, 0x20001 from the profile
         // feature.
         SketchSquare(f, r);
         SketchPolygon(f, {{20, 0}, {30, 0}, {30, 10}});
       },
       {ok, ok, ok, 0x20007, 0x20007, 0x20004, 0x20007, 0x20007, ok, 0x20007, 0x20004, 0x20001}},
      {"open and closed",
       [](ZYLI2DWFFactory& f, double r) {
         // The square of the row above with a separate line in place of the triangle. The mix of
         // open and closed is now refused for the prisms too, with 0x20004.
         SketchSquare(f, r);
         f.CreateLine(f.CreatePoint(20, 0), f.CreatePoint(30, 0));
       },
       {0x20001, 0x20004, 0x20004, 0x20007, 0x20007, 0x20004, 0x20007, 0x20007, 0x20004, 0x20007, 0x20004,
        0x20001}},
      {"isolated point",
       [](ZYLI2DWFFactory& f, double r) {
         // No line uses this point. It alone makes every kind answer 0x20006, although the square
         // beside it is valid as a prism section.
         SketchSquare(f, r);
         f.CreatePoint(20, 20);
       },
       {0x20006, 0x20006, 0x20006, 0x20006, 0x20006, 0x20006, 0x20006, 0x20006, 0x20006, 0x20006, 0x20006,
        0x20006}},
      {"closed, no axis", SketchSquare, {ok, ok, ok, 0x20002, 0x20002, 0x20003, ok, ok, ok, ok, 0x20003, ok}},
      {"closed with axis",
       [](ZYLI2DWFFactory& f, double r) {
         // The axis lies 5 below the square and does not touch it. Against the row without an
         // axis, just the two revolution columns of the sketch change, from 0x20002 to valid.
         SketchSquare(f, r);
         f.CreateAxis(f.CreatePoint(0, -5), f.CreatePoint(10, -5));
       },
       {ok, ok, ok, ok, ok, 0x20003, ok, ok, ok, ok, 0x20003, ok}},
      {"open, ends on the axis within the resolution", [](ZYLI2DWFFactory& f, double r) { UOnAxis(f, 0.5 * r); },
       {ok, 0x20002, ok, ok, ok, ok, 0x20002, ok, 0x20002, ok, ok, 0x20002}},
      // A later feature closes an open shaft section against the solid; a
      // profile feature without a revolution above it has no axis.
      {"open, an end off the axis", [](ZYLI2DWFFactory& f, double r) { UOnAxis(f, 2.0 * r); },
       {ok, 0x20002, ok, 0x20003, ok, ok, 0x20002, ok, 0x20002, ok, ok, 0x20002}},
      {"two separate wires",
       [](ZYLI2DWFFactory& f, double) {
         // Two parallel lines, 5 apart, with no point in common. The codes are those of the row
         // "open and closed", so what is refused is the second wire and not the shape of either
         // one.
         f.CreateLine(f.CreatePoint(0, 0), f.CreatePoint(10, 0));
         f.CreateLine(f.CreatePoint(0, 5), f.CreatePoint(10, 5));
       },
       {0x20001, 0x20004, 0x20004, 0x20007, 0x20007, 0x20004, 0x20007, 0x20007, 0x20004, 0x20007, 0x20004,
        0x20001}},
  };
  for (const auto& row : rows) {
    ZYLISpecObject_var sketch = Sketch(row.draw);
    // One sketch and one profile serve all the kinds of a row, so the twelve answers are about the
    // same geometry.
    ZYLISpecObject_var profile = ProfileOf(sketch);
    for (int k = 0; k < KindCount; ++k) {
      const auto kind = static_cast<SectionKind>(k);
      int error = -1;
      // The sketch kinds go through SketchTest, which asks twice and compares; the others ask the
      // profile feature. For "one open", k = 1 is PrismFirst on the sketch and k = 8 is
      // PrismProfileFirst on the profile, both expecting 0x20002.
      const int valid = kind < PrismProfileFirst ? SketchTest(sketch, kind, error)
                                                 : ProfileFeatureTest(profile, kind, error);
      EXPECT_EQ(error, row.errors[k]) << row.name << ", kind " << k;
      EXPECT_EQ(valid, row.errors[k] == ok ? 1 : 0) << row.name << ", kind " << k;
    }
  }
}

TEST_F(SketchSectionTest, BodyOfASketchUsedAsProfile) {
  const SketchDrawing crossing = [](ZYLI2DWFFactory& f, double) {
    // Joined in this order, the line from (0, 0) to (10, 10) and the one from (10, 0) to (0, 10)
    // cross at (5, 5). The outline is closed, but it bounds no simple face.
    SketchPolygon(f, {{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  };
  const SketchDrawing twoClosed = [](ZYLI2DWFFactory& f, double r) {
    SketchSquare(f, r);
    SketchPolygon(f, {{20, 0}, {30, 0}, {30, 10}});
  };
  // Wire means the sketch's own body is handed back, Face a different body that has cells of
  // dimension 2, and Refused an exception with the output left empty.
  enum BodyAnswer { Wire, Face, Refused };
  const struct {
    const char* name;
    SketchDrawing draw;
    // Bit 1 changes nothing in any row: flags 2 and 3 answer as 0 and 1 do. Two closed outlines
    // give a face even without bit 0, and an open one stays a wire even with it.
    std::array<BodyAnswer, 4> byFlags;  // flags 0 to 3
  } rows[] = {
      {"open", OpenL, {Wire, Wire, Wire, Wire}},
      // Bit 0 asks for the face, as for a profile feature.
      {"closed", SketchSquare, {Wire, Face, Wire, Face}},
      {"two closed", twoClosed, {Face, Face, Face, Face}},
      {"self-crossing", crossing, {Wire, Refused, Wire, Refused}},
  };
  // The sketch used as profile and a profile feature holding the sketch
  // answer alike.
  for (const bool throughProfile : {false, true})
    for (const auto& row : rows)
      for (int flags = 0; flags < 4; ++flags) {
        // A new sketch for each round, so that neither a body nor a profile made in an earlier
        // round can influence this one.
        ZYLISpecObject_var sketch = Sketch(row.draw);
        ZYLISpecObject_var asked = throughProfile ? ProfileOf(sketch) : sketch;
        ZYLBody* wires = ZYLISketch_var(sketch)->GetBody();  // once in the profile's list
        // Counted after the sketch, the profile and the wire body exist, so that a difference
        // after a refusal can come from the GetBody call below and not from the preparation.
        const size_t before = Objects();
        ZYLBody_var body;
        uint32_t error = 0;
        try {
          ZYLIPrtProfile_var(asked.Get())->GetBody(flags, body);
        } catch (ZYLErrorException& e) {
          EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLPrtSketchInputError::ClassName())) << row.name;
          // Kept for the checks after the handler. It stays 0 when nothing is thrown, which is
          // what the accepted rows expect.
          error = e.Peek()->GetId();
        }
        const std::string what = std::string(throughProfile ? "profile feature, " : "sketch, ") + row.name +
                                 ", flags " + std::to_string(flags);
        if (row.byFlags[flags] == Refused) {
          EXPECT_EQ(error, 0x20001u) << what;
          EXPECT_FALSE(body) << what;            // the output untouched
          EXPECT_EQ(Objects(), before) << what;  // nothing left of the failed face
          continue;
        }
        EXPECT_EQ(error, 0u) << what;
        ASSERT_TRUE(body) << what;
        // Compares identity, not shape: without a face the caller must receive the very body the
        // sketch holds, and with a face another one.
        EXPECT_EQ(body.Get() == wires, row.byFlags[flags] == Wire) << what;
        ZYLListPtrZYLCell faces;
        // Cells of dimension 2 are the faces. This completes the identity check, since a mere copy
        // of the wires would also be another body.
        body->GetAllCells(faces, 2);
        EXPECT_EQ(faces.Size() > 0, row.byFlags[flags] == Face) << what;
      }
}

}  // namespace

// A sketch whose sketcher fails to connect it (its extension is bound by
// the dictionary, so it lives outside the unnamed namespace).
class FailingConnection : public ZYLI2DWFFactory {
 public:
  // The drawing methods return null or do nothing, because the test draws nothing with this
  // factory. Connect is the one method it is here for.
  ZYLI2DPoint* CreatePoint(double, double) override { return nullptr; }
  ZYLI2DElement* CreateLine(ZYLI2DPoint*, ZYLI2DPoint*) override { return nullptr; }
  ZYLI2DElement* CreateArc(ZYLI2DPoint*, ZYLI2DPoint*, ZYLI2DPoint*) override { return nullptr; }
  ZYLI2DElement* CreateArcAbout(ZYLI2DPoint*, ZYLI2DPoint*, ZYLI2DPoint*) override { return nullptr; }
  ZYLI2DElement* CreateCircle(ZYLI2DPoint*, double) override { return nullptr; }
  void CreateConstraint(int, const std::vector<ZYLI2DElement*>&, const std::vector<int>&) override {}
  ZYLI2DCurve* CreateAxis(ZYLI2DPoint*, ZYLI2DPoint*) override { return nullptr; }
  void Connect(ZYLBaseUnknown_var&, const ZYLBaseUnknown_var&, int, int) override {
    // Read before the error is raised, as this is the moment when the caller should have the
    // journal suspended. The test looks at the value afterwards.
    journalDepth = ZYLExecLogJournal::GetForbiddenDepth();
    ZYLTopOpBadInput("FailingConnection", "cannot connect");
  }
  // Stays at -1 if Connect is not reached, so the test's comparison with 1 also proves that the
  // call arrived here.
  int journalDepth = -1;
};

class FailingSketchExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPlane* GetSupport() { return nullptr; }
  ZYLPlane* GetPlane() { return nullptr; }
  void GetAbsoluteAxisData(ZYLMathPoint&, ZYLMathVector&, ZYLMathVector&) {}
  // A flag and not a count, so one CloseEdition ends the edition however often it was opened. The
  // test reads it after the failed connection.
  void OpenEdition() { edition = 1; }
  void CloseEdition() { edition = 0; }
  int IsInEdition() { return edition; }
  // The factory is a member of the extension: it lives as long as the extension does, and the
  // caller must not delete it.
  ZYLI2DWFFactory* GetFactory() { return &factory; }
  const std::vector<ZYLSketchConstraint>& GetConstraints() { return constraints; }
  ZYLI2DCurve* GetAxis() { return nullptr; }
  const std::vector<ZYLSketchConnection>& GetConnections() { return connections; }
  ZYLBody* Update() { return nullptr; }
  ZYLBody* GetBody() { return nullptr; }

  int edition = 0;
  FailingConnection factory;
  std::vector<ZYLSketchConstraint> constraints;
  std::vector<ZYLSketchConnection> connections;
};

// Passes the calls of ZYLISketch on to the extension, which does not itself derive from that
// interface. A method added to the interface needs its line here as well as in the extension.
template <class T>
class TIEZYLISketch : public ZYLTie<ZYLISketch, T> {
 public:
  using ZYLTie<ZYLISketch, T>::ZYLTie;
  ZYLPlane* GetSupport() override { return this->Target()->GetSupport(); }
  ZYLPlane* GetPlane() override { return this->Target()->GetPlane(); }
  void GetAbsoluteAxisData(ZYLMathPoint& o, ZYLMathVector& h, ZYLMathVector& v) override {
    this->Target()->GetAbsoluteAxisData(o, h, v);
  }
  void OpenEdition() override { this->Target()->OpenEdition(); }
  void CloseEdition() override { this->Target()->CloseEdition(); }
  int IsInEdition() override { return this->Target()->IsInEdition(); }
  ZYLI2DWFFactory* GetFactory() override { return this->Target()->GetFactory(); }
  const std::vector<ZYLSketchConstraint>& GetConstraints() override { return this->Target()->GetConstraints(); }
  // Answered here, since the extension has no such method to pass the call to.
  int GetPointCount() override { return 0; }
  ZYLI2DCurve* GetAxis() override { return this->Target()->GetAxis(); }
  const std::vector<ZYLSketchConnection>& GetConnections() override { return this->Target()->GetConnections(); }
  ZYLBody* Update() override { return this->Target()->Update(); }
  ZYLBody* GetBody() override { return this->Target()->GetBody(); }
};

// "FailingSketch" is also the type name the connection test gives to its startup; the two must
// stay the same for its instances to get this extension.
ZYLImplementClass(FailingSketchExt, ZYLBaseUnknown, ZYLDataExtension, "FailingSketch", "SolidFeaturesTests");
ZYLBindInterface(ZYLISketch, FailingSketchExt);

// A shaft standing for the revolution features: its axis along x through
// (0, 0, 5), its tolerance set by the test.
class SectionTestShaftExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetAxis(ZYLMathLine& oAxis) {
    // This is the h axis of the fixture's sketches, whose origin is (0, 0, 5) and whose H runs
    // along x. An end drawn at v = iOff is therefore iOff away from it.
    oAxis = ZYLMathLine(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0));
    return S_OK;
  }
  ZYLBody* UpdateShape() { return nullptr; }
  void UpdateDim() {}
  int IsFirstInTool() { return 1; }
  double GetModelResolution() { return tolerance; }
  // The revolution's inputs, unused here.
  void ModifyEndAngle(double) {}
  void ModifyStartAngle(double) {}
  ZYLISpecObject_var GetSketch() { return ZYLISpecObject_var(); }
  ZYLISpecObject_var GetProfile() { return ZYLISpecObject_var(); }
  ZYLICkeParm_var GetEndAngleParm() { return ZYLICkeParm_var(); }
  ZYLICkeParm_var GetStartAngleParm() { return ZYLICkeParm_var(); }
  double GetEndAngle() { return 0.0; }
  double GetStartAngle() { return 0.0; }
  void TestInputValidity() {}
  // Static because the test does not construct the extension itself and can thus set the value
  // before any shaft exists. It is shared by all instances and keeps its value from one test to
  // the next.
  static double tolerance;
};
double SectionTestShaftExt::tolerance = 0.0;
ZYLImplementClass(SectionTestShaftExt, ZYLBaseUnknown, ZYLDataExtension, "SectionTestShaft", "SolidFeaturesTests");
ZYLBindInterface(ZYLIPrtRevol, SectionTestShaftExt);
ZYLBindInterface(ZYLIRevol, SectionTestShaftExt);

namespace {

// Under a revolution, the ends of an open section must lie on its axis.
TEST_F(SketchSectionTest, RevolutionProfileAgainstItsFathersAxis) {
  // The offsets of the rows are multiples of this value: 0.5 times it counts as on the axis, 2
  // times it as off.
  SectionTestShaftExt::tolerance = Resolution();
  ZYLSpecObject* shaftType = StartUp("SectionTestShaft", {{"Profile", tk_component}});
  const struct {
    const char* name;
    SketchDrawing draw;
    int first, error;
  } rows[] = {
      {"ends on the axis", [](ZYLI2DWFFactory& f, double r) { UOnAxis(f, 0.5 * r); }, 1, 0},
      {"an end off the axis", [](ZYLI2DWFFactory& f, double r) { UOnAxis(f, 2.0 * r); }, 1, 0x20003},
      {"an end off the axis, later feature", [](ZYLI2DWFFactory& f, double r) { UOnAxis(f, 2.0 * r); }, 0, 0},
      {"closed, off the axis", SketchSquare, 1, 0},
  };
  for (const auto& row : rows) {
    ZYLSpecObject* shaft = shaftType->Instanciate();
    ZYLISpecObject_var profile = ProfileOf(Sketch(row.draw));
    // Filling the attribute makes the shaft the father of the profile, and through it the profile
    // finds an axis to be tested against. In ValidityOfEachKind the same section, 2 resolutions
    // off but without a father, is valid as RevolProfileFirst; here it answers 0x20003.
    shaft->SetSpecObject(shaft->GetAttrKeyPtr(ZYLUnicodeString("Profile")), profile->GetSpecObject());
    ASSERT_EQ(profile->GetSpecObject()->GetFatherObject(), shaft) << row.name;
    int error = -1;
    EXPECT_EQ(ZYLIPrtRevolProfile_var(profile.Get())->TestValidity(row.first, error), row.error ? 0 : 1) << row.name;
    EXPECT_EQ(error, row.error) << row.name;
  }
}

TEST_F(SketchSectionTest, ConnectingInEditionWithTheJournalSuspended) {
  // The journal is reached through static calls and outlives a test, so it is put in a known state
  // before its depth is compared with 0.
  ZYLExecLogJournal::Reset();
  ZYLISpecObject_var sketch = Sketch(SketchSquare);
  ZYLIPrtSketch_var(sketch.Get())->Connect();
  const std::vector<ZYLSketchConnection>& connections = ZYLISketch_var(sketch)->GetConnections();
  // An assertion, not an expectation, because the next lines read element 0.
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].filter, 255);
  EXPECT_EQ(connections[0].flag, 1);
  EXPECT_EQ(ZYLISketch_var(sketch)->IsInEdition(), 0);
  EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), 0);

  // A failing connection closes the edition and resumes the journal.
  ZYLSpecObject* failingType = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("FailingSketch"),
                                                            ZYLUnicodeString("FailingSketch"), part,
                                                            part->LocateStartUp(ZYLUnicodeString(ZYLSketchPartType)));
  ZYLISpecObject_var failing(failingType->Instanciate(ZYLUnicodeString("Failing.1")));
  ZYLIPrtSketch_var prtSketch(failing.Get());
  ASSERT_TRUE(prtSketch);
  // The error raised by the factory must end inside Connect; the checks below then show that the
  // clean-up took place all the same.
  EXPECT_NO_THROW(prtSketch->Connect());
  auto* extension = dynamic_cast<FailingSketchExt*>(ZYLFindExtension(failing.Get(), "FailingSketchExt"));
  ASSERT_NE(extension, nullptr);
  // One level of suspension while connecting; the last check requires it to be back at 0 after the
  // error.
  EXPECT_EQ(extension->factory.journalDepth, 1);
  EXPECT_EQ(extension->edition, 0);
  EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), 0);
}

TEST_F(SketchSectionTest, ASketchShowsAgainWhenNoProfileUsesIt) {
  ZYLISpecObject_var sketch = Sketch(SketchSquare);
  ZYLIGraphicProperties_var graphics(sketch.Get());
  ASSERT_TRUE(graphics);
  int modified = 0;
  ZYLModelDispatcher* dispatcher = ZYLIModelEvents_var(sketch.Get())->GetDispatcher();
  ZYLCallbackManager* manager = dispatcher->GetCallbackManager();
  // Registered once the sketch is drawn and updated, so those changes are not counted. The
  // callback holds a reference to the local counter and must be removed before this function ends.
  const ZYLCallback cookie = manager->AddCallback(
      dispatcher->GetConnexion(), [&](const char*, void*, ZYLNotification* n, void*, ZYLCallback) {
        if (n && n->IsAKindOf(ZYLModify::ClassName())) ++modified;
      });
  ZYLISpecObject_var first = ProfileOf(sketch);
  ZYLISpecObject_var second = ProfileOf(sketch);
  EXPECT_EQ(graphics->GetShowAttr(), ZYLShowStateHidden);
  // Still used by the second profile: stays hidden.
  ZYLIPrtProfile_var(first.Get())->RemoveElement(sketch);
  EXPECT_EQ(graphics->GetShowAttr(), ZYLShowStateHidden);
  // Neither the hiding nor the removal from the first profile sends a modification.
  EXPECT_EQ(modified, 0);
  // The last use goes away here, so the sketch is shown again, and that change of display is
  // notified exactly once.
  ZYLIPrtProfile_var(second.Get())->RemoveAllElements();
  EXPECT_EQ(graphics->GetShowAttr(), ZYLShowStateShown);
  EXPECT_EQ(modified, 1);
  manager->RemoveCallback(cookie);
}

}  // namespace
