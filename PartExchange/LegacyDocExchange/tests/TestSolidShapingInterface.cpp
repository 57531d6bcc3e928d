// The part document exchange interface: imported objects become datum
// features of a new part that saves and reopens in a fresh session and lists
// its results again; colours of the exchange become whole numbers, the
// no-colour answer leaving the default; the part trace of another owner
// outlives the interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "BoxFixture.h"
#include "ZYLDocument.h"
#include "ZYLPartExportedProperties.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeModel.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKRNObject.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMetaClass.h"
#include "ZYLNKRNInterface.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"
#include "ZYLSession.h"
#include "ZYLSolidShapingInterface.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLTrace.h"

// An incoming exchange element with a name, a number and a colour.
class DocTestElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  std::string name = "Face";
  int tag = 12345;
  double color[3] = {0.5, 0.5, 0.5};
  short show = 1;

  char* GetName() {
    char* out = new char[name.size() + 1];
    std::memcpy(out, name.c_str(), name.size() + 1);
    return out;
  }
  HRESULT GetColor(double& r, double& g, double& b) { return r = color[0], g = color[1], b = color[2], S_OK; }
  short GetShow() { return show; }
  HRESULT GetTypeName(ZYLUnicodeString& oName) { return oName = ZYLUnicodeString("test"), S_OK; }
  HRESULT GetType(int&) { return E_NOTIMPL; }
  char* GetLabel() { return nullptr; }
  HRESULT GetTag(int& oTag) { return oTag = tag, S_OK; }
};
ZYLImplementClass(DocTestElement, ZYLBaseUnknown, ZYLImplementation, "DocTestElement", "LegacyDocExchangeTests");
ZYLBindInterface(ZYLIExchangeProperty, DocTestElement);

// An incoming face without loops: its datum's edge colour is the face's.
class DocTestFace : public DocTestElement {
  ZYLDeclareClass;

 public:
  ZYLListValZYLIExchangeLoop_var* EnumLoops() { return nullptr; }
  ZYLIExchangeSurface_var GetSurface() { return ZYLIExchangeSurface_var(); }
  int IsParamReversed() { return 0; }
};
ZYLImplementClass(DocTestFace, DocTestElement, ZYLImplementation, "DocTestFace", "LegacyDocExchangeTests");
ZYLBindInterface(ZYLIExchangeProperty, DocTestFace);
ZYLBindInterface(ZYLIExchangeFace, DocTestFace);

namespace {

class SolidShapingInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("ldxdoc_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    NewSession();
  }
  void TearDown() override {
    ::unsetenv("SaveZYLPart");
    ::unsetenv("ZYLDXDebugName");
    CloseSession();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  void CloseSession() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  void NewSession() {
    CloseSession();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
  }
  static ZYLBaseUnknown_var Element(const char* iName, double iColor) {
    auto* element = new DocTestElement;
    element->name = iName;
    element->color[0] = element->color[1] = element->color[2] = iColor;
    return ZYLBaseUnknown_var(element, ZYLAdopt);
  }
  static ZYLBaseUnknown_var Point(ZYLGeoFactory* iFactory, double iX) {
    return ZYLBaseUnknown_var(iFactory->CreateCartesianPoint(ZYLMathPoint(iX, 0.0, 0.0)));
  }
  static constexpr const char* kSession = "part exchange session";
  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
};

TEST(SolidShapingColorTest, FractionsBecomeWholeNumbersAndOthersNoColour) {
  const struct {
    double fraction;
    int byte;
  } cases[] = {{0.0, 0}, {0.5, 127}, {1.0, 255}, {0.999, 254}, {255.0, -1}, {-0.1, -1}, {1.0001, -1}};
  for (const auto& c : cases) EXPECT_EQ(ZYLSolidShapingColorByte(c.fraction), c.byte) << c.fraction;
}

// Four points imported: each a datum, named after its element, coloured,
// made current; saved on closing, reopened in a fresh session, where the
// listing skips the first three results (the reference planes' place) and
// hands over the fourth.
TEST_F(SolidShapingInterfaceTest, ImportedObjectsBecomeDatumsThatSaveAndReopen) {
  const std::string base = (_folder / "Imported").string();
  ::setenv("SaveZYLPart", "1", 1);
  ::setenv("ZYLDXDebugName", "1", 1);
  {
    ZYLSolidShapingInterface output;
    ASSERT_EQ(output.InitializeAsOutput(ZYLUnicodeString(base.c_str())), S_OK);
    ZYLGeoFactory* factory = output.GetGeometricContainer();
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(output.GetKZNGXEngine(), nullptr);
    ZYLIPrtManagement_var management(output.GetPart().Get());
    ASSERT_TRUE(management);

    ZYLBaseUnknown_var none;
    EXPECT_EQ(output.CreateDatumFeatureKZNGX(none, none), 0);
    // Without exchange properties: an unnamed datum, status 0, current.
    ZYLBaseUnknown_var plain = Point(factory, 1.0);
    EXPECT_EQ(output.CreateDatumFeatureKZNGX(plain, none), 0);
    ZYLISpecObject_var unnamed = management->GetCurrentFeature();
    ASSERT_TRUE(unnamed);
    unsigned int dr = 0, dg = 0, db = 0;
    ZYLIGraphicProperties_var(unnamed.Get())->GetColor(dr, dg, db);

    ZYLBaseUnknown_var half = Point(factory, 2.0), noColour = Point(factory, 3.0), last = Point(factory, 4.0);
    ZYLBaseUnknown_var faceElement = Element("Face", 0.5), greyless = Element("Grey", 255.0),
                       lastElement = Element("Last", 1.0);
    EXPECT_EQ(output.CreateDatumFeatureKZNGX(half, faceElement), 1);
    ZYLISpecObject_var named = management->GetCurrentFeature();
    ASSERT_TRUE(named);
    EXPECT_EQ(std::string(named->GetSpecObject()->GetDisplayName().ConvertToChar()), "Face12345");
    unsigned int r = 0, g = 0, b = 0;
    ZYLIGraphicProperties_var(named.Get())->GetColor(r, g, b);
    EXPECT_EQ(r, 127u);
    EXPECT_EQ(b, 127u);
    output.CreateDatumFeature(noColour, greyless);
    ZYLIGraphicProperties_var(management->GetCurrentFeature().Get())->GetColor(r, g, b);
    EXPECT_EQ(r, dr);  // 255.0 is no colour: the default, not 65025
    EXPECT_EQ(g, dg);
    EXPECT_EQ(b, db);
    EXPECT_EQ(output.CreateDatumFeatureKZNGX(last, lastElement), 1);
    // A face: its colour on the faces' form, and on the edges' form too
    // when it has no loop.
    auto* faceData = new DocTestFace;
    faceData->color[0] = faceData->color[1] = faceData->color[2] = 0.2;
    ZYLBaseUnknown_var face(faceData, ZYLAdopt), faceObject = Point(factory, 5.0);
    EXPECT_EQ(output.CreateDatumFeatureKZNGX(faceObject, face), 1);
    ZYLIMeshGraphicProperties_var(management->GetCurrentFeature().Get())->GetColor(r, g, b);
    EXPECT_EQ(r, 51u);
    unsigned int er = 0, eg = 0, eb = 0;
    ZYLIEdgeGraphicProperties_var(management->GetCurrentFeature().Get())->GetColor(er, eg, eb);
    EXPECT_EQ(er, 51u);
    ASSERT_EQ(output.Close(), S_OK);
    // No body among the part's children: no feature is current.
    EXPECT_FALSE(management->GetCurrentFeature());
  }
  ASSERT_TRUE(std::filesystem::exists(base + ".ZYLPart"));

  NewSession();
  ZYLSolidShapingInterface input;
  ASSERT_EQ(input.InitializeAsInput(ZYLUnicodeString(base.c_str())), S_OK);
  ZYLListValZYLBaseUnknown_var* listed = input.GetListOfElements();
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->Size(), 2);
  auto* point = dynamic_cast<ZYLCartesianPoint*>((*listed)[1].Get());
  ASSERT_NE(point, nullptr);
  EXPECT_DOUBLE_EQ(point->GetMathPoint().GetX(), 4.0);
  // A point datum without a scope: one row keyed by its geometry.
  EXPECT_EQ(ZYLExportedPropertiesCount(), 2);
  int rank = 0;
  GetExportedRank((*listed)[1], rank);
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(input.Clean(), S_OK);
  EXPECT_EQ(input.Clean(), S_OK);
}

// A datum holding a box lists its body and records one row per face of the
// body's scope, none for its edges.
TEST_F(SolidShapingInterfaceTest, ABodyDatumRecordsARowPerFace) {
  const std::string base = (_folder / "Box").string();
  ::setenv("SaveZYLPart", "1", 1);
  {
    ZYLSolidShapingInterface output;
    ASSERT_EQ(output.InitializeAsOutput(ZYLUnicodeString(base.c_str())), S_OK);
    ZYLGeoFactory* factory = output.GetGeometricContainer();
    for (double x : {1.0, 2.0, 3.0}) {
      ZYLBaseUnknown_var plane = Point(factory, x), none;
      output.CreateDatumFeatureKZNGX(plane, none);
    }
    BoxFixture box(*static_cast<ZYLGeoFactoryKRN*>(factory));
    ZYLBaseUnknown_var body(box.Box(10)), element = Element("Box", 0.25);
    EXPECT_EQ(output.CreateDatumFeatureKZNGX(body, element), 1);
    ASSERT_EQ(output.Close(), S_OK);
  }
  NewSession();
  ZYLSolidShapingInterface input;
  ASSERT_EQ(input.InitializeAsInput(ZYLUnicodeString(base.c_str())), S_OK);
  ZYLListValZYLBaseUnknown_var* listed = input.GetListOfElements();
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->Size(), 1);
  EXPECT_NE(dynamic_cast<ZYLBody*>((*listed)[1].Get()), nullptr);
  EXPECT_EQ(ZYLExportedPropertiesCount(), 6);
}

TEST_F(SolidShapingInterfaceTest, FilesThatAreNoPartFailInput) {
  ZYLSolidShapingInterface input;
  EXPECT_EQ(input.InitializeAsInput(ZYLUnicodeString((_folder / "missing").string().c_str())), E_FAIL);
  EXPECT_EQ(input.InitializeAsInput(static_cast<ZYLDocument*>(nullptr)), E_FAIL);
}

// A part trace installed by another owner is replaced, not deleted, and
// stays usable after the interface is gone.
TEST(SolidShapingTraceTest, AnotherOwnersTraceOutlivesTheInterface) {
  auto own = std::make_unique<ZYLTrace>("PartTrace", "*** PartTrace ***");
  SetPartTrace(own.get());
  {
    ZYLSolidShapingInterface first;
    EXPECT_NE(GetPartTrace(), own.get());
  }
  own->TraPrint(1, "still alive\n");
  if (GetPartTrace() == own.get()) SetPartTrace(nullptr);
}

// A part interface and a container interface alive together, destroyed in
// either order: each deletes only the trace it made.
TEST(SolidShapingTraceTest, PartAndContainerInterfacesDieInEitherOrder) {
  for (const bool partFirst : {true, false}) {
    auto part = std::make_unique<ZYLSolidShapingInterface>();
    auto container = std::make_unique<ZYLNKRNInterface>();
    if (partFirst) part.reset();
    container.reset();
    part.reset();
    ZYLPartTracePrint(1, "after both\n");
    EXPECT_NE(GetPartTrace(), nullptr) << partFirst;
  }
}

}  // namespace
