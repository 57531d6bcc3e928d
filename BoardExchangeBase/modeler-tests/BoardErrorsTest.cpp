/*
 * Checks the board's own error classes and the message catalogs behind them. An error carries an
 * identifier, a key and a catalog name; its text is looked up by key when asked for, so the
 * fixture points the catalog path at the board's messages and drops the loaded catalogs around
 * each test.
 */
#include "ZYLBoardServices.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPCBErrors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class BoardErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ZYLMsgCatalogPath", ZYL_PCB_MSG_DIR, 1);
    // Reset after the path is set, so that texts are looked up along the new path.
    ZYLMsgCatalog::ResetCatalogs();
  }
  void TearDown() override {
    ::unsetenv("ZYLMsgCatalogPath");
    ZYLMsgCatalog::ResetCatalogs();
  }
};

TEST_F(BoardErrorsTest, RaisedErrorsCarryKeyIdentifierCatalogAndPlace) {
  struct Case {
    uint32_t id;
    const char* key;
    const char* message;
  } cases[] = {{3, "ERR_1000", "This object already has an electrical behaviour."},
               {1, "NoPad", "This object has no pad to cut or drill."},
               {2, "BadDiameter", "The hole diameter is too small."}};
  for (const Case& c : cases) {
    try {
      // The place given here, a name and the number 42, must come back from the caught error
      // unchanged.
      ZYLRaise(new ZYLPCBInternalError(c.id, c.key, ZYLPCBErrorCatalog), "ZYLPcbRepresentationImpl", 42);
      // Reached only if the raise returns.
      ADD_FAILURE() << c.key;
    } catch (const ZYLErrorException& e) {
      ZYLError* error = e.Peek();
      EXPECT_TRUE(error->IsAKindOf("ZYLPCBInternalError"));
      EXPECT_TRUE(error->IsAKindOf("ZYLInternalError"));
      EXPECT_EQ(error->GetId(), c.id);
      EXPECT_EQ(std::string(error->GetMsgId()), c.key);
      EXPECT_EQ(std::string(error->GetNLSMessage().ConvertToChar()), c.message);
      EXPECT_EQ(std::string(error->GetSourceFileName()), "ZYLPcbRepresentationImpl");
      EXPECT_EQ(error->GetSourceLineNumber(), 42);
    }
  }
}

TEST_F(BoardErrorsTest, ErrorsCloneIntoTheirOwnClassWithAOneEntryTable) {
  ZYLError* errors[] = {new ZYLPCBInputError(), new ZYLPCBInternalError(7)};
  EXPECT_EQ(errors[0]->GetId(), 0u);
  for (ZYLError* error : errors) {
    ZYLError* clone = error->CloneSelf();
    // A clone must keep the derived class, not fall back to a base one.
    EXPECT_STREQ(clone->IsA(), error->IsA());
    EXPECT_EQ(clone->GetId(), error->GetId());
    unsigned int count = 0;
    const ZYLErrDsc* table = nullptr;
    error->GetErrorTable(&count, &table);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(table[0]._Key, "");
    // Clone and original are separate objects, each released once.
    clone->Release();
    error->Release();
  }
}

TEST_F(BoardErrorsTest, TheBoardCatalogsAnswerTheirTexts) {
  EXPECT_EQ(std::string(BuildMessZYLUni("NoDictionary", "ZYLPCBErrors.ZYLNls").ConvertToChar()),
            "The board behaviour catalog PCBDictionary.feat cannot be opened.");
  EXPECT_EQ(std::string(BuildNameZYLUni("Info.Title").ConvertToChar()), "Information");
  EXPECT_EQ(std::string(BuildLabelName("ElecSubType", "PCBDictionaryNLS").ConvertToChar()), "Type");
}

}  // namespace
