// The ".NKRN" interface end to end: an import into "out" and the listing
// of that file as input, the visualisation attribute through a reload, and
// the faults of Close and of the destructor (an input's Close writes
// nothing; a failed write keeps the old file; two interfaces die in either
// order; Clean twice).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "PartExchangeTestSupport.h"
#include "ZYLAttrForEntityKo.h"
#include "ZYLAttrForOmnimodelVisu.h"
#include "ZYLMetaClass.h"
#include "ZYLBody.h"
#include "ZYLCircle.h"
#include "ZYLExchangeRun.h"
#include "ZYLIKRNDomainBinder.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNStream.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLLine.h"
#include "ZYLPartExportedProperties.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"
#include "ZYLWireOperator.h"

namespace {

// Takes the interface through its life: an output is opened, elements are imported, Close writes
// the file, Clean frees the engines, and an input then reopens the file by name. WriteFile and
// Input cover the two halves of that path, and raw bytes read from disk show whether a file
// changed or serve to cut it short. Files are made in the scratch folder under names without
// extension, to which the interface adds its own. Other tests look at state outside a single
// interface, such as the current trace, the exported properties and the status report, or drive a
// complete exchange run from a kit model.
std::string Bytes(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NKRNInterfaceTest : public PartExchangeTest {
 protected:
  // An input interface on "<scratch>/<name>.NKRN".
  ZYLIExchangeInterface_var Input(const std::string& iName, HRESULT& oResult) {
    ZYLIExchangeInterface_var in(new ZYLNKRNInterface, ZYLAdopt);
    // The result goes back to the caller instead of being asserted here, because some tests expect
    // the opening to fail. The name carries no extension: "kept" opens "kept.NKRN".
    oResult = in->InitializeAsInput(ZYLUnicodeString((scratch / iName).c_str()));
    return in;
  }
  // Writes "<name>.NKRN" with one point.
  void WriteFile(const std::string& iName) {
    // The helper returns void because the ASSERT macros leave a function with a bare return.
    ZYLIExchangeInterface_var out = Output(iName);
    ZYLBaseUnknown_var point = TestElement::Make(TestKind::Point);
    TestElement::Of(point)->origin = {1, 2, 3};
    ASSERT_FALSE(Import(point, out));
    // The file exists on disk from Close on; Clean follows and frees what the interface still
    // holds.
    ASSERT_EQ(S_OK, out->Close());
    out->Clean();
  }
};

// The attributes an import writes are known from the library's load on, so
// a process that only reads a container holding them can load it.
TEST(PartAttributeDefinitions, KnownBeforeAnyIsMade) {
  // The lookup goes by class name and domain name. This is a plain TEST without the fixture, so
  // nothing in its body makes an attribute first.
  EXPECT_NE(ZYLKRNAttribute::FindAttributeDef("ZYLAttrForEntityKo", "ZYLAttrForEntityKoAppli"), 0);
  EXPECT_NE(ZYLKRNAttribute::FindAttributeDef("ZYLAttrForOmnimodelVisu", "ZYLAttrForOmnimodelVisuAppli"), 0);
}

TEST_F(NKRNInterfaceTest, ImportRoundTripListsTheSameObjects) {
  // Path and kinds live outside the block below, so that the output interface is gone before the
  // same file is opened as input.
  std::string path;
  std::vector<std::string> madeKinds;
  {
    ZYLIExchangeInterface_var out = Output();
    path = Impl(out)->GetDocName().Std();
    EXPECT_EQ(scratch / "out.NKRN", path);
    ZYLLegacyModelBuilder kit;
    ZYLBaseUnknown_var elements[] = {
        ZYLBaseUnknown_var(kit.Point({1, 2, 3}).Get()),
        ZYLBaseUnknown_var(kit.Line({-2000, 0, 0}, {2000, 0, 0}).Get()),
        ZYLBaseUnknown_var(kit.Circle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 5, 0, 1).Get()),
    };
    for (ZYLBaseUnknown_var& element : elements) EXPECT_FALSE(Import(element, out));
    for (ZYLBaseUnknown_var& element : elements) EXPECT_EQ(1, Status(element));
    // The line is clipped to the model box.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(out->GetListOfElements());
    ASSERT_TRUE(list);
    bool clipped = false;
    // These lists count from 1, so the last index equals Size().
    for (int i = 1; i <= list->Size(); ++i) {
      madeKinds.push_back((*list)[i]->IsA());
      if (auto* line = dynamic_cast<ZYLLine*>((*list)[i].Get())) {
        const ZYLCrvLimits& l = line->GetLimits();
        // Evaluating at the two limits gives the ends of the trimmed line: given from x = -2000 to
        // 2000, it must come out from -1000 to 1000.
        const ZYLMathPoint a = line->Eval(ZYLCrvParam(l.GetLow())), b = line->Eval(ZYLCrvParam(l.GetHigh()));
        clipped = std::fabs(a.GetX() + 1000) < 1e-9 && std::fabs(b.GetX() - 1000) < 1e-9;
      }
    }
    EXPECT_TRUE(clipped);
    // The list holds handles on the made objects, so it is let go before the interface is closed
    // and cleaned.
    list.reset();
    EXPECT_EQ(S_OK, out->Close());
    EXPECT_EQ(S_OK, out->Clean());
  }
  // Starts as a failure, so that S_OK can come from the opening alone.
  HRESULT read = E_FAIL;
  ZYLIExchangeInterface_var in = Input("out", read);
  ASSERT_EQ(S_OK, read);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(in->GetListOfElements());
  ASSERT_TRUE(list);
  std::vector<std::string> readKinds;
  for (int i = 1; i <= list->Size(); ++i) readKinds.push_back((*list)[i]->IsA());
  // Comparing the vectors checks the order of the objects as well as their kinds.
  EXPECT_EQ(madeKinds, readKinds);
  bool point = false;
  for (int i = 1; i <= list->Size(); ++i)
    if (auto* p = dynamic_cast<ZYLCartesianPoint*>((*list)[i].Get())) {
      const ZYLMathPoint at = p->GetMathPoint();
      // Exact comparison is fine here: 1, 2 and 3 have exact binary forms and must come back
      // unchanged. One matching point is enough, whatever other points the list holds.
      point = point || (at.GetX() == 1 && at.GetY() == 2 && at.GetZ() == 3);
    }
  EXPECT_TRUE(point);
}

TEST_F(NKRNInterfaceTest, InputCloseLeavesItsFileByteForByte) {
  WriteFile("kept");
  // Read before the file is opened as input, so the comparison covers the opening as well as the
  // Close.
  const std::string before = Bytes(scratch / "kept.NKRN");
  HRESULT read = E_FAIL;
  ZYLIExchangeInterface_var in = Input("kept", read);
  ASSERT_EQ(S_OK, read);
  // What an export adds to its input's container never reaches the file.
  Impl(in)->GetGeometricContainer()->CreateCartesianPoint(ZYLMathPoint(9, 9, 9));
  EXPECT_EQ(S_OK, in->Close());
  EXPECT_EQ(before, Bytes(scratch / "kept.NKRN"));
}

TEST_F(NKRNInterfaceTest, FailedWriteKeepsTheOldFileAndRaises) {
  ZYLIExchangeInterface_var out = Output("busy");
  ZYLBaseUnknown_var point = TestElement::Make(TestKind::Point);
  ASSERT_FALSE(Import(point, out));
  // The target is a folder holding a file: the new file cannot take its place.
  std::filesystem::create_directory(scratch / "busy.NKRN");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // Close runs.
  std::ofstream(scratch / "busy.NKRN/old") << "old";
  bool raised = false;
  // Caught by hand, so that the error can be taken out of the exception and released with Flush.
  try {
    out->Close();
  } catch (ZYLErrorException& e) {
    raised = true;
    e.Take()->Flush();
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ("old", Bytes(scratch / "busy.NKRN/old"));
  // No temporary is left beside it.
  int files = 0;
  // The iterator does not descend into folders: "busy.NKRN" is no regular file and the "old"
  // inside it is not visited, so a leftover temporary would be what raises the count above 0.
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) files += entry.is_regular_file();
  EXPECT_EQ(0, files);
}

TEST_F(NKRNInterfaceTest, MissingOrTruncatedFileGivesFailAndNoContainer) {
  // Starts as S_OK, so the E_FAIL checked below must have been set by the opening.
  HRESULT read = S_OK;
  ZYLIExchangeInterface_var missing = Input("none", read);
  EXPECT_EQ(E_FAIL, read);
  EXPECT_EQ(nullptr, Impl(missing)->GetGeometricContainer());
  WriteFile("cut");
  const std::string bytes = Bytes(scratch / "cut.NKRN");
  // Half of the valid bytes go back under the same name, giving a file that starts correctly and
  // ends too early.
  std::ofstream(scratch / "cut.NKRN", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
  ZYLIExchangeInterface_var cut = Input("cut", read);
  EXPECT_EQ(E_FAIL, read);
  EXPECT_EQ(nullptr, Impl(cut)->GetGeometricContainer());
  // After a failed opening the caller still gets a list, an empty one, and not null.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(cut->GetListOfElements());
  ASSERT_TRUE(list);
  EXPECT_EQ(0, list->Size());
  // The cast selects the overload that takes a document; a null one is answered with
  // E_NOINTERFACE, not the E_FAIL of an unreadable file.
  EXPECT_EQ(E_NOINTERFACE, cut->InitializeAsInput(static_cast<ZYLDocument*>(nullptr)));
}

TEST_F(NKRNInterfaceTest, TwoInterfacesDieInEitherOrder) {
  for (int order = 0; order < 2; ++order) {
    // Each handle sits in a unique_ptr, so that the test chooses the moment at which its interface
    // dies.
    auto first = std::make_unique<ZYLIExchangeInterface_var>(new ZYLNKRNInterface, ZYLAdopt);
    // Read before the second interface is made, since making that one replaces the current trace.
    ZYLTrace* firstTrace = GetPartTrace();
    auto second = std::make_unique<ZYLIExchangeInterface_var>(new ZYLNKRNInterface, ZYLAdopt);
    ZYLTrace* secondTrace = GetPartTrace();
    EXPECT_NE(firstTrace, secondTrace);
    if (order == 0) {
      first.reset();
      // The second's trace stays current.
      EXPECT_EQ(secondTrace, GetPartTrace());
      second.reset();
    } else {
      // Here the interface owning the current trace dies first, while the older one still lives.
      second.reset();
      first.reset();
    }
    // With both interfaces gone, the lookup must still answer with a trace.
    EXPECT_NE(nullptr, GetPartTrace());
  }
}

TEST_F(NKRNInterfaceTest, CleanTwiceFreesOnce) {
  ZYLIExchangeInterface_var out = Output();
  // This question takes no interface: the exported properties are shared state that opening an
  // output sets up and Clean removes.
  EXPECT_TRUE(ZYLExportedPropertiesExist());
  EXPECT_EQ(S_OK, out->Clean());
  EXPECT_FALSE(ZYLExportedPropertiesExist());
  EXPECT_EQ(nullptr, Impl(out)->GetDXKZEngine());
  // The second call finds the engines already null and must report success without deleting
  // anything again.
  EXPECT_EQ(S_OK, out->Clean());
  EXPECT_EQ(nullptr, Impl(out)->GetKZNGXEngine());
}

TEST_F(NKRNInterfaceTest, ShownBodyKeepsItsAttributeThroughAReload) {
  {
    ZYLIExchangeInterface_var out = Output("shown");
    ZYLGeoFactory* factory = Factory(out);
    ZYLLine* a = factory->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
    ZYLCurve* curves[] = {a};
    // The count passed must match the array, here a single line, which gives a wire body to show.
    ZYLWireOperator wire(factory, 1, curves);
    wire.Run();
    ZYLBaseUnknown_var body(static_cast<ZYLBaseUnknown*>(wire.GetResult()));
    ASSERT_TRUE(body);
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Line);
    Impl(out)->CreateDatumFeature(body, element);
    ASSERT_EQ(1u, StaticReport()->GetEntries().size());
    EXPECT_EQ(1, StaticReport()->GetEntries()[0]._status);
    // The long given to WriteLong holds the value's bytes reversed.
    ZYLKRNStream stream;
    ZYLAttrForOmnimodelVisu(ZYLOmnimodelVisuValue).Stream(stream);
    int32_t written = 0;
    // The size is checked first, because the copy below reads four bytes from the stream's buffer.
    ASSERT_EQ(4u, stream.GetSize());
    std::memcpy(&written, stream.GetData(), sizeof written);
    // Swapping reverses the four bytes, so 0x00000001 would become 0x01000000. The reload below
    // compares with the plain value, so reading has to undo this reversal.
    EXPECT_EQ(static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(ZYLOmnimodelVisuValue))), written);
    ASSERT_EQ(S_OK, out->Close());
  }
  HRESULT read = E_FAIL;
  ZYLIExchangeInterface_var in = Input("shown", read);
  ASSERT_EQ(S_OK, read);
  std::vector<ZYLKRNObject*> objects;
  Factory(in)->GetContainer()->ListObjects(objects);
  // Exactly one object of the reloaded container may carry the attribute; a second carrier fails
  // the test just as a lost one does.
  int found = 0;
  for (ZYLKRNObject* object : objects)
    if (auto* attribute = dynamic_cast<ZYLAttrForOmnimodelVisu*>(object->GetAttribute(ZYLAttrForOmnimodelVisu::GetAttributeDef()))) {
      EXPECT_EQ(ZYLOmnimodelVisuValue, attribute->GetValue());
      ++found;
    }
  EXPECT_EQ(1, found);
}

TEST_F(NKRNInterfaceTest, NoObjectReportsTheElementWithItsStatus) {
  ZYLIExchangeInterface_var out = Output();
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Point);
  // The mapping is given status 3 and no result beforehand; the report entry checked below must
  // take its status from there.
  StaticMapping().PutResult(element, NULL_var, 3);
  ZYLBaseUnknown_var none;
  Impl(out)->CreateDatumFeature(none, element);
  EXPECT_TRUE(HasMessage("ZYLNKRNInterface.Msg.DatumFeature"));
  ASSERT_EQ(1u, StaticReport()->GetEntries().size());
  EXPECT_EQ(3, StaticReport()->GetEntries()[0]._status);
}

TEST_F(NKRNInterfaceTest, TruncatedKitModelEndsTheRunWithNoOutputFile) {
  ZYLLegacyModelBuilder kit;
  ZYLLegacyBuildFixture(kit);
  const std::string model = scratch / "source.model";
  ASSERT_EQ(S_OK, kit.Write(model));
  // The model is first written whole and then cut to half its bytes, so the run meets a file that
  // exists but cannot be read to its end.
  const std::string bytes = Bytes(model);
  std::ofstream(model, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
  // The run is made from a source and a target format name; its paths carry no extension, so
  // "source" stands for the "source.model" written above.
  ZYLExchangeRun run("ZYLLegacyModel", "NKRN");
  EXPECT_EQ(E_FAIL, run.Run(ZYLUnicodeString((scratch / "source").c_str()), ZYLUnicodeString(""),
                            ZYLUnicodeString((scratch / "target").c_str())));
  EXPECT_FALSE(std::filesystem::exists(scratch / "target.NKRN"));
}

TEST_F(NKRNInterfaceTest, KitRunWritesTheOutputFile) {
  ZYLLegacyModelBuilder kit;
  kit.Point({1, 2, 3});
  kit.Line({0, 0, 0}, {10, 0, 0});
  const std::string model = scratch / "source.model";
  ASSERT_EQ(S_OK, kit.Write(model));
  ZYLExchangeRun run("ZYLLegacyModel", "NKRN");
  EXPECT_EQ(S_OK, run.Run(ZYLUnicodeString((scratch / "source").c_str()), ZYLUnicodeString(""),
                          ZYLUnicodeString((scratch / "target").c_str())));
  // One point and one line were put into the kit, hence two elements and no errors.
  EXPECT_EQ(2, run.GetElementCount());
  EXPECT_EQ(0, run.GetErrorCount());
  EXPECT_TRUE(std::filesystem::exists(scratch / "target.NKRN"));
}

}  // namespace

namespace {
TEST(PartExchangeAttributes, DomainBindersAnswerTheirNames) {
  const ZYLBaseUnknown_var binders[] = {ZYLBaseUnknown_var(new ZYLAttrForEntityKoAppliExt, ZYLAdopt),
                                        ZYLBaseUnknown_var(new ZYLAttrForOmnimodelVisuAppliExt, ZYLAdopt)};
  // Paired with the binders by index, so both arrays must keep the same order. The names are the
  // domains used in the definition lookup of PartAttributeDefinitions.
  const char* domains[] = {"ZYLAttrForEntityKoAppli", "ZYLAttrForOmnimodelVisuAppli"};
  for (int i = 0; i < 2; ++i) {
    // The handle of the binder interface is filled from the plain object and tested before use; an
    // object without that interface fails here with its domain named.
    ZYLIKRNDomainBinder_var binder(binders[i].Get());
    ASSERT_TRUE(binder) << domains[i];
    EXPECT_STREQ(domains[i], binder->GetDomainName());
    // The late type in the metadata must equal the domain name too, not just the answer of the
    // binder itself.
    EXPECT_STREQ(domains[i], binders[i]->GetMetaObject()->GetLateType());
  }
}
}  // namespace
