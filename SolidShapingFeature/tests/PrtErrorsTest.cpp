// The part errors' tables and kinds, and their conversion into the update
// error a feature's build ends with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"

namespace {

// What one error kind's message table must report. The error is borrowed from the test's locals,
// not owned.
struct TableRow {
  const ZYLError* error;
  unsigned int count;
  uint32_t firstId, lastId;
  const char* lastKey;
};

TEST(PrtErrors, TablesGiveCountsIdentifiersAndKeys) {
  const ZYLPrtInputError input(0x20001u);
  const ZYLPrtInternalError internal(0x20001u);
  const ZYLPrtSketchInputError sketch(0x20001u);
  const ZYLPrtProfileInputError profile(0x30001u);
  const ZYLPrtCtrCrvInputError centre(0x40001u);
  const ZYLPrtLimitInputError limit(0x20001u);
  const ZYLPrtFilletInputError fillet(0x20001u);
  const ZYLPrtCloseInputError close(0x20001u);
  // The first row has equal first and last identifiers although it counts six entries, so there
  // the identifier alone does not pick a message. In the fillet row, sixteen entries end at
  // 0x20016 because the decimal number is written in the hexadecimal digits.
  const TableRow rows[] = {
      {&input, 6, 0x20001, 0x20001, "PrtInp6"},
      {&internal, 6, 0x20001, 0x20006, "PrtInt6"},
      {&sketch, 7, 0x20001, 0x20007, "PrtSketchInp7"},
      {&profile, 3, 0x30001, 0x30003, "PrtProfileInp3"},
      {&centre, 2, 0x40001, 0x40002, "PrtCtrCrvInp2"},
      {&limit, 8, 0x20001, 0x20008, "PrtLimitInp8"},
      {&fillet, 16, 0x20001, 0x20016, "PrtFilletInp16"},
      {&close, 1, 0x20001, 0x20001, "PrtCloseInp1"},
  };
  for (const TableRow& row : rows) {
    unsigned int count = 0;
    const ZYLErrDsc* table = nullptr;
    row.error->GetErrorTable(&count, &table);
    // Stops the test on a wrong count before the table is indexed: with a count of 0, the unsigned
    // count - 1 would wrap round.
    ASSERT_EQ(count, row.count) << row.error->IsA();
    EXPECT_EQ(table[0]._Id, row.firstId) << row.error->IsA();
    EXPECT_EQ(table[count - 1]._Id, row.lastId) << row.error->IsA();
    EXPECT_STREQ(table[count - 1]._Key, row.lastKey);
  }
  unsigned int count = 0;
  const ZYLErrDsc* table = nullptr;
  fillet.GetErrorTable(&count, &table);
  EXPECT_EQ(table[9]._Id, 0x20010u);  // the tenth message, digit by digit
  EXPECT_STREQ(table[9]._Key, "PrtFilletInp10");
  // Together with the entry after it this shows the jump from 0x20009 to 0x20010, with no
  // identifiers ending in A to F between them.
  EXPECT_EQ(table[8]._Id, 0x20009u);
}

TEST(PrtErrors, ACatchOfTheInputErrorTakesTheSeventeenKindsOnly) {
  std::vector<ZYLError*> kinds = {
      new ZYLPrtSketchInputError(1u),   new ZYLPrtProfileInputError(1u), new ZYLPrtCtrCrvInputError(1u),
      new ZYLPrtLimitInputError(1u),    new ZYLPrtPrismInputError(1u),   new ZYLPrtRevolInputError(1u),
      new ZYLPrtShellInputError(1u),    new ZYLPrtThicknessInputError(1u), new ZYLPrtTrimInputError(1u),
      new ZYLPrtFilletInputError(1u),   new ZYLPrtPatternInputError(1u), new ZYLPrtHoleInputError(1u),
      new ZYLPrtSweepInputError(1u),    new ZYLPrtContextuelInputError(1u), new ZYLPrtDraftInputError(1u),
      new ZYLPrtOffsetInputError(1u),   new ZYLPrtCloseInputError(1u)};
  ASSERT_EQ(kinds.size(), 17u);
  // Throws the error and tells which handler took it. The first handler matches ZYLPrtInputError
  // and the kinds derived from it, and flushes the error. Other kinds end in ZYLCatchOthers, so
  // they answer false instead of leaving the lambda.
  auto caughtAsInput = [](ZYLError* iError) {
    bool caught = false;
    ZYLTry { iError->Throw(__FILE__, __LINE__); }
    ZYLCatch(ZYLPrtInputError, e) {
      caught = true;
      e->Flush();
    }
    ZYLCatchOthers { caught = false; }
    ZYLEndTry;
    return caught;
  };
  for (ZYLError* kind : kinds) {
    // The name is copied first because the handler flushes the error before the message could be
    // written.
    const std::string name = kind->IsA();
    EXPECT_TRUE(caughtAsInput(kind)) << name;
  }
  // The counter-example: an internal error of the part is not an input error, so the second
  // handler must take it.
  EXPECT_FALSE(caughtAsInput(new ZYLPrtInternalError(0x20003u, "PrtInt3", ZYLPrtErrorCatalog)));
  // Any pair of identifier and key is accepted; the key selects the message.
  ZYLPrtInputError paired(0x20001u, "PrtInp5", ZYLPrtErrorCatalog);
  EXPECT_STREQ(paired.GetMsgId(), "PrtInp5");
  EXPECT_STREQ(paired.GetMsgCatalog(), "ZYLPrtErrorMsg");
}

// A part with a box body, a pad whose B-rep specifications are the top face
// (lost after a pocket deletes it) and a side face (kept).
class CatchPrtErrorTest : public ::testing::Test {
 protected:
  // Builds the box, then a report for it under the name Pad.1, then the pad feature with that same
  // name. The order matters inside the report: the faces are reported before StoreBody hands over
  // the body, which SpecifyFacesAndLoseTheTop later finds again by the name.
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    container = ZYLPrtCont::Create();
    BoxFixture box(*static_cast<ZYLGeoFactoryKRN*>(container->GetGeometricContainer()));
    ZYLBody* body = box.Box(10);
    ZYLMfProcReport* report = container->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone, MfKeyTop});
    // Only this face gets MfKeyTop; faces 2 to 5 get MfKeyNone. The tests keep faces 1 and 2 as
    // the lost and the kept one.
    report->ReportCreation(box.faces[1], MfKeyTop);
    for (int i = 2; i < 6; ++i) report->ReportCreation(box.faces[i], MfKeyNone);
    report->StoreBody(body);
    top = box.faces[1];
    side = box.faces[2];
    pad = container->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.1"));
    container->GetPrtPart()->GetMainTool()->AppendFeature(pad);
  }
  void TearDown() override {
    container->Release();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  // The pad's B-rep specifications: the top face, then the side face; the
  // top is then deleted by a pocket.
  void SpecifyFacesAndLoseTheTop() {
    ZYLIMfBRepFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(container)));
    ASSERT_TRUE(factory);
    // The specifications are made while the top face still counts as part of the pad's result. The
    // deletion has to come afterwards, so that an existing specification loses its face.
    topSpec = factory->CreateBRepFeature(top, MfPermanentBody);
    sideSpec = factory->CreateBRepFeature(side, MfPermanentBody);
    pad->SetSpecObject(ZYLMfBRepSpecsAttribute, topSpec->GetSpecObject());
    // The second call on the same attribute adds to the first: the connexity test still finds the
    // top's specification.
    pad->SetSpecObject(ZYLMfBRepSpecsAttribute, sideSpec->GetSpecObject());
    ZYLMfProcReport* pocket = container->GetBRepContainer()->CreateReport("Pocket.1", {"Pad.1"}, {MfKeyNone});
    ZYLListPtrZYLGeometry deleted;
    deleted.Append(top);
    // The loss exists in the journal only. The body stored for the pocket is the pad's result,
    // unchanged, so what makes the top unsolvable is the reported deletion and not a change of
    // geometry.
    pocket->GetJournal()->ReportDeletion(deleted);
    pocket->StoreBody(container->GetBRepContainer()->Find("Pad.1")->GetResult());
  }
  // The update error CatchPrtError raises for iCaught (owned here), with
  // the number of the feature's references on it.
  ZYLMfErrUpdate* Convert(ZYLError* iCaught) {
    // Stays null when CatchPrtError returns without throwing or throws another kind of error,
    // which the callers' ASSERT_NE then reports.
    ZYLMfErrUpdate* raised = nullptr;
    try {
      CatchPrtError(ZYLIUpdateError_var(pad), iCaught);
    } catch (ZYLErrorException& e) {
      // Take moves the error out of the exception, so it outlives the handler. The caller releases
      // it.
      raised = dynamic_cast<ZYLMfErrUpdate*>(e.Take());
    }
    // The caught error is given up here, so a caller must read its texts before the call.
    iCaught->Release();
    return raised;
  }

  ZYLPrtCont* container = nullptr;
  ZYLSpecObject* pad = nullptr;
  ZYLCell* top = nullptr;
  ZYLCell* side = nullptr;
  ZYLISpecObject_var topSpec, sideSpec;

 private:
  int _previousCheck = 0;
};

TEST_F(CatchPrtErrorTest, EveryKindRaisesAnUpdateErrorAttachedWithItsMessage) {
  auto prtInput = new ZYLPrtFilletInputError(0x20010u, "PrtFilletInp10", ZYLPrtErrorCatalog);
  auto internal = new ZYLPrtInternalError(0x20003u, "PrtInt3", ZYLPrtErrorCatalog);
  auto topoIn = new ZYLTopOpInError(ZYLTopOpInError::OpenWire);
  auto topoInt = new ZYLTopOpIntError(ZYLTopOpIntError::NotYet);
  auto naming = new ZYLReportInternalError(ZYLReportInternalError::Internal1);
  auto advanced = new ZYLAdvTopoOpeInputError(ZYLAdvTopoOpeInputError::InvalidInput);
  auto other = new ZYLInputError("Whatever", "SomeCatalog");
  // The expected texts are copied into strings while the table is built, because Convert releases
  // each error. The sixth kind gives its text through GetMessageText, the others through
  // GetNLSMessage.
  const struct {
    ZYLError* caught;
    std::string diagnostic;
  } rows[] = {
      {prtInput, prtInput->GetNLSMessage().ConvertToChar()},
      {internal, internal->GetNLSMessage().ConvertToChar()},
      {topoIn, topoIn->GetNLSMessage().ConvertToChar()},
      {topoInt, topoInt->GetNLSMessage().ConvertToChar()},
      {naming, naming->GetNLSMessage().ConvertToChar()},
      {advanced, advanced->GetMessageText(0)},
      {other, other->GetNLSMessage().ConvertToChar()},
  };
  for (const auto& row : rows) {
    const std::string kind = row.caught->IsA();
    ZYLMfErrUpdate* raised = Convert(row.caught);
    ASSERT_NE(raised, nullptr) << kind;
    EXPECT_EQ(std::string(raised->GetDiagnostic(1).ConvertToChar()), row.diagnostic) << kind;
    // The error raised and the one attached to the feature must be the same object, not two with
    // equal text.
    EXPECT_EQ(ZYLIUpdateError_var(pad)->GetUpdateError(), raised) << kind;
    EXPECT_TRUE(raised->GetSickFeatures().empty()) << kind;
    raised->Release();
  }
  // Row 5 is the one read through GetMessageText; a text that is not empty rules out a match of
  // two empty strings.
  EXPECT_NE(std::string(rows[5].diagnostic), "");
}

TEST_F(CatchPrtErrorTest, AnUpdateErrorKeepsItsSickFeaturesAndDiagnostic) {
  auto caught = new ZYLMfErrUpdate();
  caught->SetDiagnostic(1, ZYLUnicodeString("Profile not closed"));
  caught->AddSickFeature(ZYLISpecObject_var(pad));
  ZYLMfErrUpdate* raised = Convert(caught);
  ASSERT_NE(raised, nullptr);
  // The conversion makes a new error even when it is given an update error, and carries the
  // diagnostic and the sick features over.
  EXPECT_NE(raised, caught);
  EXPECT_EQ(std::string(raised->GetDiagnostic(1).ConvertToChar()), "Profile not closed");
  ASSERT_EQ(raised->GetSickFeatures().size(), 1u);
  EXPECT_EQ(raised->GetSickFeatures()[0]->GetSpecObject(), pad);
  raised->Release();
}

TEST_F(CatchPrtErrorTest, AConnexityErrorNamesTheUnsolvableSpecificationsOnly) {
  SpecifyFacesAndLoseTheTop();
  ZYLMfErrUpdate* raised = Convert(ZYLReportConnexityError::Create());
  ASSERT_NE(raised, nullptr);
  // The pad has two specifications, but the side face was not deleted, so just the top's is named.
  ASSERT_EQ(raised->GetSickFeatures().size(), 1u);
  EXPECT_EQ(raised->GetSickFeatures()[0]->GetSpecObject(), topSpec->GetSpecObject());
  raised->Release();
  // Outside a conversion: the same, and a feature without properties is
  // left alone.
  auto update = new ZYLMfErrUpdate();
  EXPECT_EQ(AddSickUnresolved(ZYLIUpdateError_var(pad), update), 1);
  EXPECT_EQ(update->GetSickFeatures().size(), 1u);
  // An empty handle has nothing to add; the answer equals the one sick feature that update already
  // holds from the call before.
  EXPECT_EQ(AddSickUnresolved(ZYLIUpdateError_var(), update), 1);
  update->Release();
}

TEST_F(CatchPrtErrorTest, CreateTopoErrorsAttachAndAnswerTheCallersError) {
  // Both services run through the same checks. Unlike CatchPrtError they return the update error
  // instead of throwing it.
  const std::vector<std::function<ZYLMfErrUpdate*(ZYLIUpdateError_var, ZYLError*)>> services = {
      CreateTopoInputError, CreateTopoInternalError};
  for (const auto& service : services) {
    auto caught = new ZYLTopOpInError(ZYLTopOpInError::NotRun);
    ZYLMfErrUpdate* made = service(ZYLIUpdateError_var(pad), caught);
    ASSERT_NE(made, nullptr);
    // The caught error is read after the call and released below, so the service must leave it
    // alive and in the caller's hands.
    EXPECT_EQ(made->GetDiagnostic(1), caught->GetNLSMessage());
    // On the second pass the pad already carries the first service's error, so this also shows
    // that the newer one takes its place.
    EXPECT_EQ(ZYLIUpdateError_var(pad)->GetUpdateError(), made);
    made->Release();
    caught->Release();
  }
}

}  // namespace
