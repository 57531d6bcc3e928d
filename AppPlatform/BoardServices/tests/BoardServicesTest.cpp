/*
 * Tests the board services from plain functions up to whole documents. Number and text tests need
 * no setup, file tests write a scratch board file for each case, and placement, member and
 * relation tests run on a product document with a board and one component under its root.
 * Placement results are brought back into the board's frame before they are compared, so the
 * expected numbers stay simple although the board is tilted. The document fixture must drop its
 * product handles before the models and the session are deleted.
 */
#include "ZYLBoardServices.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecAttribute.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"
#include "ZYLIMovable.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMathLine.h"
#include "ZYLMathTransformation.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <unistd.h>

namespace {

// The rows cover a blank and sign prefix, an exponent, trailing text, and fields without a number.
TEST(BoardNumbers, FieldsReadTheirLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"62.992126", 62.992126}, {"-0.000000", 0.0}, {"  +5", 5.0},   {"1e3", 1000.0},
               {"12abc", 12.0},          {"abc", 0.0},       {"", 0.0},        {"-3.5\t", -3.5}};
  // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign kept from "-0.000000" does not
  // matter.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(AtofPCB(c.text), c.value) << c.text;
  EXPECT_DOUBLE_EQ(AtofPCB(nullptr), 0.0);
}

TEST(BoardTexts, MissingKeysAndCatalogsGiveTheKey) {
  EXPECT_EQ(std::string(BuildMessZYLUni("NoSuchKey", "ZYLPCBErrors.ZYLNls").ConvertToChar()), "NoSuchKey");
  // A name with a path in it is not a bare catalog name, so the default, here the key, comes back
  // without a lookup.
  EXPECT_EQ(std::string(BuildMessZYLUni("Key", "../etc/passwd").ConvertToChar()), "Key");
  EXPECT_EQ(std::string(BuildLabelName("ElecStatus", "NoCatalogHere").ConvertToChar()), "ElecStatus");
  EXPECT_EQ(std::string(BuildName("PadSelect").CastToCharPtr()), "PadSelect");
}

// A board file written in a scratch folder.
class BoardFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time from sharing the
    // file.
    _path = std::filesystem::temp_directory_path() / ("board-" + std::to_string(::getpid()) + ".emn");
  }
  void TearDown() override { std::filesystem::remove(_path); }
  std::string Write(const std::string& iText) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the path is returned. Opening truncates, so each case replaces the one before, and binary
    // mode keeps the "\r\n" rows as written.
    std::ofstream(_path, std::ios::binary) << iText;
    return _path.string();
  }
  std::filesystem::path _path;
};

TEST_F(BoardFileTest, PlacementsAreFoundOnlyWithARecord) {
  // These lines come before every body: the header's records must not be taken for placements.
  const std::string header = ".HEADER\nBOARD_FILE 2.0 \"x\" 2000/04/17.19:00:20 1\nB MM\n.END_HEADER\n";
  struct Case {
    std::string body;
    int found;
  } cases[] = {
      {".PLACEMENT\n\"PK\" \"P1\" U1\n0 0 0 0 TOP PLACED\n.END_PLACEMENT\n", 1},
      {".PLACEMENT\r\n\"PK\" \"P1\" U1\r\n.END_PLACEMENT\r\n", 1},
      {".PLACEMENT\n.END_PLACEMENT\n", 0},
      {".PLACEMENT\n\n   \n.END_PLACEMENT\n", 0},
      {".BOARD_OUTLINE\n1.6\n0 0 0 0\n.END_BOARD_OUTLINE\n", 0},
      {"", 0},
  };
  // The string returned by Write lives until the statement ends, so the pointer stays valid during
  // the call.
  for (const Case& c : cases) EXPECT_EQ(IsThereComponent(Write(header + c.body).c_str()), c.found) << c.body;
  EXPECT_EQ(IsThereComponent((_path.string() + ".none").c_str()), 0);
  EXPECT_EQ(IsThereComponent(nullptr), 0);
}

TEST_F(BoardFileTest, AnOverlongLineRefusesTheFile) {
  // Exactly 1023 characters, the longest line accepted; one more "x" makes 1024 and refuses the
  // file.
  const std::string fits(ZYLBoardMaxLineLength, 'x');
  EXPECT_EQ(IsThereComponent(Write(fits + "\n.PLACEMENT\nU1\n").c_str()), 1);
  EXPECT_EQ(IsThereComponent(Write(fits + "x\n.PLACEMENT\nU1\n").c_str()), 0);
  // The overlong line is itself the placement record, yet the answer is 0: the length is checked
  // while the line is read, before it can count as a record.
  EXPECT_EQ(IsThereComponent(Write(".PLACEMENT\n" + fits + "x\n").c_str()), 0);
}

constexpr const char* BoardServicesSession = "board services session";

// A product document with a board and a component under its root.
class BoardPlacementTest : public ::testing::Test {
 protected:
  // The session comes first, then the document and its containers, and then the products, which
  // are created in that document.
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(BoardServicesSession, session), S_OK);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Root"), ZYLAdopt);
    ASSERT_TRUE(_root);
    _board = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Board"), ZYLAdopt);
    _component = ZYLIProduct_var(ZYLPrdAddProduct(_root, "U1"), ZYLAdopt);
    ASSERT_TRUE(_board && _component);
  }
  void TearDown() override {
    // The handles hold references into the models, so they are cleared before DeleteAll.
    _component = _board = _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // TearDown runs even when an assertion in SetUp failed, so the session may not exist.
    if (ZYLSession::GetPtrSession()) Delete_Session(BoardServicesSession, 0, 0);
  }
  static ZYLMathTransformation Position(const ZYLIProduct_var& iProduct) {
    ZYLMathTransformation position;
    // An ASSERT needs a function that returns void, so a failure here is recorded and the test
    // goes on.
    EXPECT_EQ(ZYLIMovable_var(iProduct)->GetAbsPosition(position), S_OK);
    return position;
  }
  static void Move(const ZYLIProduct_var& iProduct, const ZYLMathTransformation& iPosition) {
    // A failed ASSERT leaves Move but not the test that called it.
    ASSERT_EQ(ZYLIMovable_var(iProduct)->SetAbsPosition(iPosition), S_OK);
  }
  std::string Location(int& oSide) { return FindComponentLocation(_board, _component, oSide).ConvertToChar(); }

  // Declared first, so it is built before the handles below and destroyed after them.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root, _board, _component;
};

// The board tilted and moved, so that its frame is not the absolute one.
ZYLMathTransformation TiltedBoard() {
  // The right factor applies first: a turn of 0.3 radians about the axis (1, 1, 0), then a shift
  // to (10, -4, 2). Code that mixed up the board's frame and the absolute one would give wrong
  // numbers in the tests below.
  return ZYLMathTransformation(ZYLMathVector(10.0, -4.0, 2.0)) *
         ZYLMathTransformation(ZYLMathLine(ZYLMathPoint(0.0, 0.0, 0.0), ZYLMathVector(1.0, 1.0, 0.0)), 0.3);
}

TEST_F(BoardPlacementTest, AComponentIsPlacedAndTurnedOverOnBothFaces) {
  Move(_board, TiltedBoard());
  // In the board's frame: at (3, 4, 7), turned by 90 degrees about z.
  const ZYLMathTransformation local =
      ZYLMathTransformation(ZYLMathVector(3.0, 4.0, 7.0)) *
      ZYLMathTransformation(ZYLMathLine(ZYLMathPoint(0.0, 0.0, 0.0), ZYLMathVector(0.0, 0.0, 1.0)),
                            std::numbers::pi / 2);
  // In the board's frame the height is 7 and the z axis still points up, so "Top" with side 0 is
  // expected.
  Move(_component, TiltedBoard() * local);
  int side = -1;
  EXPECT_EQ(Location(side), "Top");
  EXPECT_EQ(side, 0);

  // "Bottom" turns the component over and "Top" turns it back, the second pass starting from the
  // result of the first.
  for (const char* face : {"Bottom", "Top"}) {
    PlaceComponent(_board, _component, face);
    const ZYLMathTransformation placed = TiltedBoard().Inverse() * Position(_component);
    EXPECT_NEAR(placed.GetVector().GetX(), 3.0, 1e-12) << face;
    EXPECT_NEAR(placed.GetVector().GetY(), 4.0, 1e-12) << face;
    EXPECT_NEAR(placed.GetVector().GetZ(), 0.0, 1e-12) << face;
    // The turn in the plane stays: the x axis is the board's y axis.
    EXPECT_NEAR(placed.GetMatrix().GetCoef(1, 0), 1.0, 1e-12) << face;
    const double facing = std::string(face) == "Top" ? 1.0 : -1.0;
    EXPECT_NEAR(placed.GetMatrix().GetCoef(2, 2), facing, 1e-12) << face;
    // A determinant of 1 shows that turning over is a rotation and not a mirror image.
    EXPECT_NEAR(placed.GetDeterminant(), 1.0, 1e-12) << face;
    // The component now lies on the plane, so its height is within the tolerance and the facing
    // alone decides the side.
    EXPECT_EQ(Location(side), face);
    EXPECT_EQ(side, 0);
  }

  // Below the board and facing up: it must be turned over, once.
  Move(_component, TiltedBoard() * ZYLMathTransformation(ZYLMathVector(1.0, 1.0, -2.0)));
  EXPECT_EQ(Location(side), "Bottom");
  EXPECT_EQ(side, 1);
  // Half a turn about the component's own x axis reverses its y and z axes. The facing goes from 1
  // to -1 while the origin stays at z = -2, so the face is still "Bottom" but the side becomes 0.
  Rotate180Component(_component);
  EXPECT_EQ(Location(side), "Bottom");
  EXPECT_EQ(side, 0);
  const ZYLMathTransformation turned = TiltedBoard().Inverse() * Position(_component);
  EXPECT_NEAR(turned.GetVector().GetZ(), -2.0, 1e-12);
  EXPECT_NEAR(turned.GetMatrix().GetCoef(0, 0), 1.0, 1e-12);
  EXPECT_NEAR(turned.GetMatrix().GetCoef(1, 1), -1.0, 1e-12);
}

TEST_F(BoardPlacementTest, MissingObjectsChangeNothing) {
  int side = -1;
  // Without a board the answer is an empty text, and the -1 set above must be overwritten with 0.
  EXPECT_EQ(FindComponentLocation(ZYLIProduct_var(), _component, side).ConvertToChar(), std::string());
  EXPECT_EQ(side, 0);
  const ZYLMathTransformation start(ZYLMathVector(1.0, 2.0, 3.0));
  Move(_component, start);
  // These calls stop for different reasons: no board, a side that is neither "Top" nor "Bottom",
  // no side, and no component.
  PlaceComponent(ZYLIProduct_var(), _component, "Top");
  PlaceComponent(_board, _component, "Left");
  PlaceComponent(_board, _component, nullptr);
  Rotate180Component(ZYLIProduct_var());
  // The comparison is exact because none of the calls above should have written a position.
  EXPECT_TRUE(Position(_component) == start);
}

TEST_F(BoardPlacementTest, MembersAreThoseOfTheProductsDocument) {
  ZYLMembersHolder products(ListMembersPCB(_board, "ZYLIProduct"));
  ASSERT_TRUE(products);
  for (const ZYLIProduct_var& product : {_root, _board, _component}) {
    int found = 0;
    // Both sides are compared as ZYLIProduct pointers, and the comparison adds 0 or 1, so a
    // product listed twice would fail as well as a missing one.
    for (uint32_t i = 0; i < products->length(); ++i) found += ZYLIProduct_var((*products)[i]).Get() == product.Get();
    EXPECT_EQ(found, 1);
  }
  EXPECT_EQ(ListMembersPCB(ZYLIProduct_var(), "ZYLIProduct"), nullptr);
}

TEST_F(BoardPlacementTest, RelationsAreReadBothWays) {
  ZYLFeatContainer* features = ZYLSpecFeatContainerOf(ZYLISpecObject_var(_board)->GetFeatContainer().Get());
  ASSERT_TRUE(features);
  // The attributes are declared on the startup object; the feature instantiated from it below is
  // the one that gets a value.
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp("Behaviour", "BoardTestBehaviour", features);
  ASSERT_TRUE(startup);
  ASSERT_TRUE(startup->AddAttribute(ZYLUnicodeString("_ElecExtension"), tk_external));
  ASSERT_TRUE(startup->AddAttribute(ZYLUnicodeString("Label"), tk_string));
  ZYLISpecObject_var behaviour(startup->Instanciate(ZYLUnicodeString(), features));
  ASSERT_TRUE(behaviour);
  const ZYLISpecObject_var board(_board);
  // The attribute exists but points at nothing yet, so neither direction has an answer.
  EXPECT_FALSE(PCBReadRelation(behaviour, "_ElecExtension"));
  EXPECT_FALSE(PCBReadInverseRelation(board, "_ElecExtension"));

  ZYLISpecAttribute_var link(ZYLBaseUnknown_var(behaviour->GetAttribute("_ElecExtension"), ZYLAdopt));
  ASSERT_TRUE(link);
  link->SetExternalObject(_board.Get());
  EXPECT_EQ(ZYLIProduct_var(PCBReadRelation(behaviour, "_ElecExtension")).Get(), _board.Get());
  // The same link is now followed from the board back to the feature that owns the attribute.
  EXPECT_EQ(ZYLISpecObject_var(PCBReadInverseRelation(board, "_ElecExtension")).Get(), behaviour.Get());
  // Another name, another object, an attribute of another kind: nothing.
  EXPECT_FALSE(PCBReadInverseRelation(board, "_ElecRepresentation"));
  EXPECT_FALSE(PCBReadInverseRelation(ZYLISpecObject_var(_component), "_ElecExtension"));
  // "Label" exists but is a string, and the kind check turns it away.
  EXPECT_FALSE(PCBReadRelation(behaviour, "Label"));
  EXPECT_FALSE(PCBReadRelation(ZYLISpecObject_var(), "_ElecExtension"));
  // Solving resolves what is there and keeps the answers.
  PCBSolveRelation(ZYLIContainer_var(ZYLBaseUnknown_var(features)), "_ElecExtension");
  PCBSolveRelation(ZYLIContainer_var(), "_ElecExtension");
  EXPECT_EQ(ZYLISpecObject_var(PCBReadInverseRelation(board, "_ElecExtension")).Get(), behaviour.Get());

  // Solving stores no answer of its own, so once the value is unset the inverse read finds
  // nothing.
  link->UnsetAttributeValue(0);
  EXPECT_FALSE(PCBReadInverseRelation(board, "_ElecExtension"));
}

}  // namespace
