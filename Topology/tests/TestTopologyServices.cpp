/*
 * Checks small services of the topology code by the text or value they hand back: enumeration
 * texts cut to a buffer, dumps sent to an output, error tables and keys, debug records, body names
 * and log book lines. Most dump tests bind a ZYLKRNOutput to a string stream, run the call and
 * compare the whole text, so spacing and line ends count as part of the result. The tests named
 * with TEST_F work on a cube supplied by the CubeTest fixture; the others build what they need
 * themselves.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TestTopologyHelpers.h"
#include "ZYLKRNOutput.h"
#include "ZYLKetchup.h"
#include "ZYLMetaClass.h"
#include "ZYLTopSharpness.h"
#include "ZYLTopologyErrors.h"

namespace {

// The longest texts have seven characters, so with the terminator they fill the 8-byte buffer
// exactly. Value 5 shows the fallback text for a number without a name, while 10 has the name
// "Unknown".
TEST(TopologyTexts, EnumerationTextsAreBounded) {
  struct Case {
    short value;
    const char* text;
  } locations[] = {{-1, "Inner "}, {0, "Neutral"}, {3, "In-3D "}, {10, "Unknown"}, {5, "??? "}};
  for (const Case& c : locations) {
    char buffer[8] = {};
    CXModelLOC(c.value, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text) << c.value;
  }
  // Filled with x beforehand, so a missing terminator would show. Three bytes leave room for two
  // characters of "Neutral" and the end mark.
  char tiny[3] = {'x', 'x', 'x'};
  CXModelLOC(0, tiny, sizeof tiny);  // cut, terminated, nothing written past
  EXPECT_STREQ(tiny, "Ne");
  char orientation[2] = {};
  CXModelORI(2, orientation, sizeof orientation);
  EXPECT_STREQ(orientation, "?");
  char boolean[6] = {};
  CXModelBORI(ZYLSubdFalse, boolean, sizeof boolean);
  EXPECT_STREQ(boolean, "False");
  CXModelBORI(ZYLSubdUndetermined, boolean, sizeof boolean);
  EXPECT_STREQ(boolean, "???");
  CXModelBORI(ZYLSubdTrue, nullptr, 0);  // no buffer: nothing
}

TEST(TopologyTexts, SharpnessOnBothOutputs) {
  std::ostringstream plain;
  plain << ZYLTopSharpness(7, -1);
  EXPECT_EQ(plain.str(), "(G2,Concave)");
  std::ostringstream kernelText;
  ZYLKRNOutput out(&kernelText);
  // Neither 4 nor 3 has a name here, and each part reports its own unexpected value without
  // stopping the other.
  out << ZYLTopSharpness(4, 3);
  EXPECT_EQ(kernelText.str(), "( unexpected geo continuity value , unexpected convexity value )");
}

TEST(TopologyTexts, InventoryLinesGoToTheOutput) {
  std::ostringstream text;
  ZYLKRNOutput out(&text);
  {
    // The inner block destroys the inventory before the text is compared, so anything its
    // destructor wrote would show as a difference.
    KetchupInventory inventory(&out);
    KetchupServer* server = &inventory;  // deleted through its base elsewhere
    // LineOfDump is static, so the line is shared state set through the class and not through this
    // inventory; DumpLine adds the line end.
    KetchupServer::LineOfDump = std::string(300, 'a');  // longer than any fixed line
    server->DumpLine(nullptr);
  }
  EXPECT_EQ(text.str(), std::string(300, 'a') + "\n");
}

TEST(TopologyErrors, InternalIdsPastTheTableReadTheInputEntries) {
  unsigned int count = 0;
  const ZYLErrDsc* table = nullptr;
  // Both errors get the same id, yet report 13 and 20 entries: the table follows the class, not
  // the id.
  ZYLTopObjInternalError probe(0x20001);
  probe.GetErrorTable(&count, &table);
  EXPECT_EQ(count, 13u);
  ZYLTopObjInputError input(0x20001);
  input.GetErrorTable(&count, &table);
  EXPECT_EQ(count, 20u);

  // The low part of 0x2000d is 13, the internal count. Those of 0x2000f, 0x20010, 0x20012 and
  // 0x20013 are 15, 16, 18 and 19, past that count, and must still give a key.
  struct Case {
    uint32_t id;
    const char* key;
  } cases[] = {{0x2000f, "IndexOutOfRange"}, {0x20010, "NonCompatibleElement"},
               {0x20012, "NotInitializedIterator"}, {0x20013, "NoGeometry"}, {0x2000d, "InvalidElementNoSubdVertex"}};
  for (const Case& c : cases) {
    auto* error = new ZYLTopObjInternalError(c.id);
    EXPECT_STREQ(error->GetMsgId(), c.key) << std::hex << c.id;
    // Errors made with new are given up through Release, after their texts have been read.
    error->Release();
  }
  auto* error = new ZYLTopObjInternalError(0x20013);
  // The parameter fills the subject of the message, giving "Edge has no geometry."; the search
  // allows other text around it.
  const char* params[] = {"Edge"};
  error->SetNLSParameters(1, params);
  EXPECT_NE(std::string(error->GetNLSMessage().ConvertToChar()).find("Edge has no geometry."), std::string::npos)
      << error->GetNLSMessage().ConvertToChar();
  error->Release();
}

}  // namespace

#include "TestCubeFixture.h"
#include "ZYLTopDebugAttributes.h"

namespace {

TEST(TopologyDebugRecords, WithoutFunctionsTheRecordsSaySo) {
  ZYLAttribEdgeRep edge(nullptr, 4, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(edge.GetNbSides(), 0);
  // A non-null marker that is compared but not dereferenced: GetSide must return 2 and leave the
  // caller's pointer as it was.
  ZYLSurface* untouched = reinterpret_cast<ZYLSurface*>(&edge);
  EXPECT_EQ(edge.GetSide(1, untouched), 2);
  EXPECT_EQ(untouched, reinterpret_cast<ZYLSurface*>(&edge));
  std::ostringstream text;
  ZYLKRNOutput out(&text);
  edge.Dump(out);
  EXPECT_EQ(text.str(), "ATTRIBUT DE DEBUG THICKNESS\n\nPas de callback de dump\n\n");
  // Empties the stream, so the next comparison sees the face's text alone.
  text.str("");
  // The callback receives the record being dumped and writes just its number, the 1 passed as
  // second argument; the heading and line ends come from Dump.
  ZYLAttribFaceRep face(nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        [](const ZYLAttribFaceRep* record, ZYLKRNOutput& o) { o << record->GetFaceRepNumber(); });
  face.Dump(out);
  EXPECT_EQ(text.str(), "\nATTRIBUT DE DEBUG THICKNESS\n\n1\n");
}

TEST_F(CubeTest, BodyNameIsPutReadAndLeftAloneWithout) {
  // A body without a name must leave the caller's string alone, which a preset value makes
  // visible.
  ZYLUnicodeString name("unset");
  ZYLBodyGetName(cube->bodyItf, name);
  EXPECT_STREQ(name.ConvertToChar(), "unset");
  ZYLBodyPutName(cube->bodyItf, ZYLUnicodeString("Corps principal"));
  // The second put replaces the first name.
  ZYLBodyPutName(cube->bodyItf, ZYLUnicodeString("Cube"));
  ZYLBodyGetName(cube->bodyItf, name);
  EXPECT_STREQ(name.ConvertToChar(), "Cube");
  EXPECT_NE(ZYLDebugBodyNameAttrSchmurz::GetDefinitionId(), 0);
}

TEST(TopologyDebugAttributes, BodyNameExtensionAnswersItsMetaclass) {
  ZYLMetaClass* meta = ZYLDebugBodyNameAttrSchmurzExt::MetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetTypeOfClass(), ZYLCodeExtension);
  EXPECT_STREQ(meta->GetLateType(), "ZYLDebugBodyNameAttrSchmurz");
  EXPECT_STREQ(meta->GetFrameworkName(), "VorIrezuverovoZivuvar");
  EXPECT_EQ(meta->GetMetaObjectOfBaseClass(), ZYLBaseUnknown::MetaObject());
  // The caller owns the created object and must release it.
  ZYLBaseUnknown* made = ZYLDebugBodyNameAttrSchmurzExt::CreateItself();
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->IsA(), "ZYLDebugBodyNameAttrSchmurzExt");
  EXPECT_TRUE(made->IsAKindOf("ZYLBaseUnknown"));
  made->Release();
}

TEST_F(CubeTest, LogBookListsNameEachCellByItsTag) {
  ZYLKRNLogBook book;
  ZYLListPtrZYLFace faces;
  faces.Append(static_cast<ZYLFace*>(cube->faces[0]->GetCellInterface()));
  faces.Append(nullptr);
  // The call writes the declaration and appends into the book and returns the variable's name.
  // Numbering belongs to the book and runs across list types, hence var2 for the edge list below.
  EXPECT_EQ(ZYLKRNInitItem(book, faces, nullptr), "var1");
  const std::string tag = std::to_string(cube->faces[0]->GetPersistentTag());
  EXPECT_EQ(book.GetText(), "    ListPOfZYLFace var1;\n    var1.Append(tag" + tag + ");\n    var1.Append(NULL);\n");
  // Keeps the text so far, so that the second call is judged by what it adds.
  const std::string before = book.GetText();
  EXPECT_EQ(ZYLKRNInitItem(book, ZYLListPtrZYLEdge(), nullptr), "var2");  // empty: the declaration only
  EXPECT_EQ(book.GetText().substr(before.size()), "    ListPOfZYLEdge var2;\n");
}

TEST(TopologyLogBook, PropagationTypeTexts) {
  // 666 is a named value with its own text, whereas 7 has no name and is written as a cast
  // followed by the number.
  const struct {
    int type;
    const char* text;
  } cases[] = {{0, "ZYLBody::ZYLEdgePropagManual"},
               {1, "ZYLBody::ZYLEdgePropagAuto"},
               {666, "ZYLBody::ZYLEdgePropagUnknown"},
               {7, "(ZYLBody::ZYLPropagationTypePr3)7"}};
  for (const auto& c : cases)
    EXPECT_EQ(ZYLKRNInitItem(static_cast<ZYLBody::ZYLPropagationTypePr3>(c.type)), c.text) << c.type;
}

}  // namespace
