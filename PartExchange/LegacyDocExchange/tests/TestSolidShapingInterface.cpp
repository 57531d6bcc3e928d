// The part document exchange interface: imported objects become datum
// features of a new part that saves and reopens in a fresh session and lists
// its results again; colours of the exchange become whole numbers, the
// no-colour answer leaving the default; the part trace of another owner
// outlives the interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLApplication.h"
#include "ZYLCommandHeader.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfShapeFeature.h"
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
  HRESULT colorAnswer = S_OK;  // 1: the element has no colour of its own

  char* GetName() {
    char* out = new char[name.size() + 1];
    std::memcpy(out, name.c_str(), name.size() + 1);
    return out;
  }
  HRESULT GetColor(double& r, double& g, double& b) {
    if (colorAnswer == S_OK) r = color[0], g = color[1], b = color[2];
    return colorAnswer;
  }
  short GetShow() { return show; }
  HRESULT GetTypeName(ZYLUnicodeString& oName) { return oName = ZYLUnicodeString("test"), S_OK; }
  HRESULT GetType(int&) { return E_NOTIMPL; }
  char* GetLabel() { return nullptr; }
  HRESULT GetTag(int& oTag) { return oTag = tag, S_OK; }
};
ZYLImplementClass(DocTestElement, ZYLBaseUnknown, ZYLImplementation, "DocTestElement", "LegacyDocExchangeTests");
ZYLBindInterface(ZYLIExchangeProperty, DocTestElement);

// An incoming edge and surface: only their colours are read.
class DocTestEdge : public DocTestElement {
  ZYLDeclareClass;

 public:
  ZYLIExchangeCurve_var GetCurve() { return ZYLIExchangeCurve_var(); }
  ZYLIExchangeVertex_var GetStartVertex() { return ZYLIExchangeVertex_var(); }
  ZYLIExchangeVertex_var GetEndVertex() { return ZYLIExchangeVertex_var(); }
  int IsParamReversed() { return 0; }
};
ZYLImplementClass(DocTestEdge, DocTestElement, ZYLImplementation, "DocTestEdge", "LegacyDocExchangeTests");
ZYLBindInterface(ZYLIExchangeProperty, DocTestEdge);
ZYLBindInterface(ZYLIExchangeEdge, DocTestEdge);

class DocTestSurface : public DocTestElement {
  ZYLDeclareClass;

 public:
  HRESULT GetNormal(int, const double*, double*) { return E_NOTIMPL; }
  HRESULT GetTangents(int, const double*, double*, double*) { return E_NOTIMPL; }
  HRESULT GetSurfaceType(IID&) { return E_NOTIMPL; }
  HRESULT GetParamRangeRect(double[2], double[2], const ZYLBaseUnknown_var&) { return E_NOTIMPL; }
  HRESULT GetPointAtParam(int, const double*, double*) { return E_NOTIMPL; }
};
ZYLImplementClass(DocTestSurface, DocTestElement, ZYLImplementation, "DocTestSurface", "LegacyDocExchangeTests");
ZYLBindInterface(ZYLIExchangeProperty, DocTestSurface);
ZYLBindInterface(ZYLIExchangeSurface, DocTestSurface);

// A loop of the given edges.
class DocTestLoop : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  std::vector<ZYLBaseUnknown_var> edges;
  HRESULT IsOuterLoop(short& oOuter) { return oOuter = 1, S_OK; }
  ZYLListValZYLIExchangeEdgeUse_var* EnumEdgeUses() { return nullptr; }
  ZYLListValZYLIExchangeEdge_var* EnumEdges() {
    auto* list = new ZYLListValZYLIExchangeEdge_var;
    for (const ZYLBaseUnknown_var& edge : edges) list->Append(ZYLIExchangeEdge_var(edge.Get()));
    return list;
  }
};
ZYLImplementClass(DocTestLoop, ZYLBaseUnknown, ZYLImplementation, "DocTestLoop", "LegacyDocExchangeTests");
ZYLBindInterface(ZYLIExchangeLoop, DocTestLoop);

// An incoming face with its loops and surface (none by default: its datum's
// edge colour is then the face's).
class DocTestFace : public DocTestElement {
  ZYLDeclareClass;

 public:
  std::vector<ZYLBaseUnknown_var> loops;
  ZYLBaseUnknown_var surface;
  ZYLListValZYLIExchangeLoop_var* EnumLoops() {
    if (loops.empty()) return nullptr;
    auto* list = new ZYLListValZYLIExchangeLoop_var;
    for (const ZYLBaseUnknown_var& loop : loops) list->Append(ZYLIExchangeLoop_var(loop.Get()));
    return list;
  }
  ZYLIExchangeSurface_var GetSurface() { return ZYLIExchangeSurface_var(surface.Get()); }
  int IsParamReversed() { return 0; }
};
ZYLImplementClass(DocTestFace, DocTestElement, ZYLImplementation, "DocTestFace", "LegacyDocExchangeTests");
ZYLBindInterface(ZYLIExchangeProperty, DocTestFace);
ZYLBindInterface(ZYLIExchangeFace, DocTestFace);

// A header standing for the frame's reframe command: counts its starts.
class CountingHeader : public ZYLCommandHeader {
 public:
  using ZYLCommandHeader::ZYLCommandHeader;
  ZYLCommand* StartCommand() override {
    ++started;
    return nullptr;
  }
  int started = 0;
};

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
  struct Row {
    double color[3] = {0, 0, 0}, show = 0, edge[3] = {0, 0, 0};
    std::string name;
  };
  static Row RowOf(const ZYLBaseUnknown_var& iKey) {
    Row row;
    ZYLUnicodeString name;
    GetExportedProperties(iKey, row.color[0], row.color[1], row.color[2], row.show, row.edge[0], row.edge[1],
                          row.edge[2], name);
    row.name = name.ConvertToChar();
    return row;
  }
  static Row RowAt(int iRank) {
    Row row;
    ZYLUnicodeString name;
    GetExportedProperties(iRank, row.color[0], row.color[1], row.color[2], row.show, row.edge[0], row.edge[1],
                          row.edge[2], name);
    row.name = name.ConvertToChar();
    return row;
  }
  static ZYLPrtCont* PartOf(ZYLSolidShapingInterface& iInterface) { return ZYLPartDocGetPart(iInterface.GetDoc()); }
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
    // The part's main body is current again.
    ASSERT_TRUE(management->GetCurrentFeature());
    EXPECT_EQ(std::string(management->GetCurrentFeature()->GetName().ConvertToChar()), "PartBody");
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
  ASSERT_EQ(ZYLExportedPropertiesCount(), 6);
  // Each face shows as its datum does, its colour read back with the part:
  // 0.25 became 63 (it gave 255, the nodes answering no colour).
  for (int rank = 1; rank <= 6; ++rank) {
    const Row row = RowAt(rank);
    EXPECT_DOUBLE_EQ(row.color[0], 63.0 / 255.0) << rank;
    EXPECT_DOUBLE_EQ(row.color[2], 63.0 / 255.0) << rank;
    EXPECT_DOUBLE_EQ(row.edge[0], 63.0 / 255.0) << rank;
    EXPECT_EQ(row.show, 1.0);
    EXPECT_EQ(row.name, "Box");
  }
}

// A face whose own colour query answers 1 takes its surface's colour; its
// datum's edge colour is that of the first edge of its first loop.
TEST_F(SolidShapingInterfaceTest, AFaceTakesItsSurfacesColourAndItsFirstEdgesForTheEdges) {
  ZYLSolidShapingInterface output;
  ASSERT_EQ(output.InitializeAsOutput(ZYLUnicodeString((_folder / "Face").string().c_str())), S_OK);
  ZYLIPrtManagement_var management(output.GetPart().Get());
  const auto coloured = [](DocTestElement* iElement, double iFraction) {
    iElement->color[0] = iElement->color[1] = iElement->color[2] = iFraction;
    return ZYLBaseUnknown_var(iElement, ZYLAdopt);
  };
  auto* faceData = new DocTestFace;
  ZYLBaseUnknown_var face = coloured(faceData, 0.9);
  faceData->colorAnswer = 1;
  faceData->surface = coloured(new DocTestSurface, 0.4);
  auto* loop = new DocTestLoop;
  loop->edges = {coloured(new DocTestEdge, 0.8), coloured(new DocTestEdge, 0.1)};
  faceData->loops = {ZYLBaseUnknown_var(loop, ZYLAdopt)};
  ZYLBaseUnknown_var object = Point(output.GetGeometricContainer(), 1.0);
  EXPECT_EQ(output.CreateDatumFeatureKZNGX(object, face), 1);
  const ZYLISpecObject_var datum = management->GetCurrentFeature();
  ASSERT_TRUE(datum);
  unsigned int r = 0, g = 0, b = 0;
  ZYLIMeshGraphicProperties_var(datum.Get())->GetColor(r, g, b);
  EXPECT_EQ(r, 102u);  // the surface's 0.4, not the face's 0.9
  ZYLIEdgeGraphicProperties_var(datum.Get())->GetColor(r, g, b);
  EXPECT_EQ(r, 204u);  // the first edge's 0.8
  EXPECT_EQ(b, 204u);
}

// Closing makes the part's last body current again and, under an
// application, starts the frame's reframe command; nothing is saved
// without "SaveZYLPart".
TEST_F(SolidShapingInterfaceTest, ClosingMakesTheLastBodyCurrentAndReframesUnderAnApplication) {
  auto* reframe = new CountingHeader("Reframe");
  reframe->Release();  // the list keeps it
  const std::string base = (_folder / "Bodies").string();
  {
    ZYLSolidShapingInterface output;
    ASSERT_EQ(output.InitializeAsOutput(ZYLUnicodeString(base.c_str())), S_OK);
    ZYLSpecObject* second = ZYLMfCreateTool(PartOf(output), ZYLUnicodeString("Body.2"));
    ASSERT_NE(second, nullptr);
    ZYLIPrtManagement_var management(output.GetPart().Get());
    ASSERT_EQ(output.Close(), S_OK);
    EXPECT_EQ(reframe->started, 0);  // no application
    ASSERT_TRUE(management->GetCurrentFeature());
    EXPECT_EQ(management->GetCurrentFeature()->GetSpecObject(), second);
    {
      ZYLApplication application("exchange test");
      ASSERT_EQ(output.Close(), S_OK);
      EXPECT_EQ(reframe->started, 1);
    }
  }
  ZYLCommandHeader::ResetList();
  EXPECT_FALSE(std::filesystem::exists(base + ".ZYLPart"));
}

// Read back: the three reference planes are passed over, a body holding a
// shape feature and a body without result transfer nothing, an open body's
// features are all handed over; each row carries the colour saved with the
// part, and the listing changes nothing in the input part (it used to make
// the result feature of a body that had none).
TEST_F(SolidShapingInterfaceTest, TheListingSkipsThePlanesTakesOpenBodiesAndLeavesThePartAsItWas) {
  const std::string base = (_folder / "Listing").string();
  ::setenv("SaveZYLPart", "1", 1);
  {
    ZYLSolidShapingInterface output;
    ASSERT_EQ(output.InitializeAsOutput(ZYLUnicodeString(base.c_str())), S_OK);
    ZYLGeoFactory* factory = output.GetGeometricContainer();
    ZYLPrtCont* container = PartOf(output);
    ZYLIPrtManagement_var management(output.GetPart().Get());
    const ZYLMathVector axes[3] = {ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)};
    for (int i = 0; i < 3; ++i) {
      ZYLBaseUnknown_var plane(factory->CreatePlane(ZYLMathPoint(0, 0, 0), axes[i], axes[(i + 1) % 3]));
      ZYLBaseUnknown_var element = Element("Plane", 1.0);
      EXPECT_EQ(output.CreateDatumFeatureKZNGX(plane, element), 1);
    }
    ZYLBaseUnknown_var lone = Point(factory, 4.0);
    ZYLBaseUnknown_var loneElement = Element("Lone", 0.5);
    EXPECT_EQ(output.CreateDatumFeatureKZNGX(lone, loneElement), 1);
    ZYLSpecObject* pad = container->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.1"));
    container->GetPrtPart()->GetMainTool()->AppendFeature(pad);
    ASSERT_NE(ZYLMfCreateTool(container, ZYLUnicodeString("Body.2")), nullptr);
    ZYLSpecObject* open = ZYLMfCreateWFSTool(container, ZYLUnicodeString("OpenBody.1"));
    ASSERT_NE(open, nullptr);
    for (double x : {5.0, 6.0}) {
      ZYLBaseUnknown_var wire = Point(factory, x);
      ZYLBaseUnknown_var element = Element("Wire", 0.2);
      EXPECT_EQ(output.CreateDatumFeatureKZNGX(wire, element), 1);
      const ZYLISpecObject_var datum = management->GetCurrentFeature();
      EXPECT_EQ(ZYLIDescendants_var(output.GetPart().Get())->RemoveChild(datum), 1);
      ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(open))->AddChild(datum);
    }
    ZYLIWFSTool_var tool(static_cast<ZYLBaseUnknown*>(open));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->GetWFSFeatures().size(), 2u);
    ASSERT_EQ(output.Close(), S_OK);
  }

  NewSession();
  ZYLSolidShapingInterface input;
  ASSERT_EQ(input.InitializeAsInput(ZYLUnicodeString(base.c_str())), S_OK);
  ZYLPrtCont* container = ZYLPartDocGetPart(input.GetDoc());
  ASSERT_NE(container, nullptr);
  const int32_t instances = container->GetInstanceTableSize();
  ZYLSpecObject* second = container->FindInstanceByName(ZYLUnicodeString("Body.2"));
  ZYLSpecObject* main = container->GetMainToolFeature();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(ZYLMfToolShapeFeature(main), nullptr);
  ZYLListValZYLBaseUnknown_var* listed = input.GetListOfElements();
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->Size(), 3);
  const double xs[3] = {4.0, 5.0, 6.0};
  for (int i = 1; i <= 3; ++i) {
    auto* point = dynamic_cast<ZYLCartesianPoint*>((*listed)[i].Get());
    ASSERT_NE(point, nullptr) << i;
    EXPECT_DOUBLE_EQ(point->GetMathPoint().GetX(), xs[i - 1]);
  }
  const Row lone = RowOf((*listed)[1]), wire = RowOf((*listed)[3]);
  EXPECT_DOUBLE_EQ(lone.color[0], 127.0 / 255.0);
  EXPECT_DOUBLE_EQ(lone.edge[0], 1.0);  // a point's edge colour stays 255
  EXPECT_EQ(lone.show, 1.0);
  EXPECT_EQ(lone.name, "Lone");
  EXPECT_DOUBLE_EQ(wire.color[1], 51.0 / 255.0);
  EXPECT_EQ(ZYLExportedPropertiesCount(), 3);
  EXPECT_EQ(container->GetInstanceTableSize(), instances);
  EXPECT_EQ(second->GetAttrKeyPtr(ZYLUnicodeString(MaResultOUT)), nullptr);
  EXPECT_EQ(ZYLMfToolResultIfAny(main), nullptr);
}

// The saved part is a compound file that libgsf's own tool lists.
TEST_F(SolidShapingInterfaceTest, TheSavedPartOpensInGsfList) {
  if (std::system("command -v gsf > /dev/null 2>&1") != 0) GTEST_SKIP() << "no gsf tool";
  const std::string base = (_folder / "Listed").string();
  ::setenv("SaveZYLPart", "1", 1);
  {
    ZYLSolidShapingInterface output;
    ASSERT_EQ(output.InitializeAsOutput(ZYLUnicodeString(base.c_str())), S_OK);
    ZYLBaseUnknown_var point = Point(output.GetGeometricContainer(), 1.0);
    ZYLBaseUnknown_var element = Element("P", 0.5);
    EXPECT_EQ(output.CreateDatumFeatureKZNGX(point, element), 1);
    ASSERT_EQ(output.Close(), S_OK);
  }
  const std::string command = "gsf list '" + base + ".ZYLPart' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  EXPECT_EQ(::pclose(pipe), 0) << out;
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(out.find("rror"), std::string::npos) << out;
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
