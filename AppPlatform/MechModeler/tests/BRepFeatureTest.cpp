// B-rep features reached through the dictionary: the part's container makes
// them (ZYLIMfBRepFactory), they answer their cells and solvability
// (ZYLIMfBRep) and duplicate themselves (ZYLIFeaturize).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "ZYLError.h"
#include "ZYLKRNDebug.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtCont.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

namespace {

class BRepFeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    container = ZYLPrtCont::Create();
    BoxFixture box(*static_cast<ZYLGeoFactoryKRN*>(container->GetGeometricContainer()));
    ZYLBody* body = box.Box(10);
    ZYLMfProcReport* report = container->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone, MfKeyTop});
    report->ReportCreation(box.faces[1], MfKeyTop);
    for (int i = 2; i < 6; ++i) report->ReportCreation(box.faces[i], MfKeyNone);
    report->StoreBody(body);
    faces.assign(box.faces, box.faces + 6);
    factory = ZYLIMfBRepFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(container)));
  }
  void TearDown() override {
    factory = NULL_var;
    container->Release();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  static uint32_t ErrorId(const std::function<void()>& call) {
    try {
      call();
    } catch (ZYLErrorException& e) {
      return e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName()) ? e.Peek()->GetId() : 0;
    }
    return 0;
  }

  ZYLPrtCont* container = nullptr;
  std::vector<ZYLCell*> faces;
  ZYLIMfBRepFactory_var factory;

 private:
  int _previousCheck = 0;
};

TEST_F(BRepFeatureTest, FeaturizedFaceAnswersItsCellsNameVersionAndIsLostOnDeletion) {
  ASSERT_TRUE(factory);
  ZYLISpecObject_var feature = factory->CreateBRepFeature(faces[1], MfTemporaryBody);
  ASSERT_TRUE(feature);
  EXPECT_TRUE(feature->IsSubTypeOf(MfBrep));
  ZYLIMfBRep_var brep(feature);
  ASSERT_TRUE(brep);
  EXPECT_EQ(std::string(brep->GetPrintableName().ConvertToChar()), "Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)");
  EXPECT_EQ(brep->GetBRepVersion(), MFBRepVersion_QRV3);
  EXPECT_EQ(brep->GetBodyMode(), MfTemporaryBody);
  EXPECT_EQ(brep->IsSolvable(), 1);
  std::vector<ZYLCell*> cells;
  ASSERT_EQ(brep->GetCells(cells), S_OK);
  EXPECT_EQ(cells, std::vector<ZYLCell*>{faces[1]});
  // The same from its printable name.
  ZYLIMfBRep_var byName(factory->CreateBRepFeature(brep->GetPrintableName(), MfPermanentBody));
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->GetBodyMode(), MfPermanentBody);
  EXPECT_EQ(byName->IsSolvable(), 1);
  // A later report deletes the top: both answer 0 and no cell.
  ZYLMfProcReport* pocket = container->GetBRepContainer()->CreateReport("Pocket.1", {"Pad.1"}, {MfKeyNone});
  ZYLListPtrZYLGeometry deleted;
  deleted.Append(faces[1]);
  pocket->GetJournal()->ReportDeletion(deleted);
  pocket->StoreBody(container->GetBRepContainer()->Find("Pad.1")->GetResult());
  EXPECT_EQ(brep->IsSolvable(), 0);
  EXPECT_EQ(byName->IsSolvable(), 0);
  cells.clear();
  EXPECT_EQ(brep->GetCells(cells), S_OK);
  EXPECT_TRUE(cells.empty());
}

TEST_F(BRepFeatureTest, FeaturizeAnswersItselfOrADuplicate) {
  ZYLISpecObject_var feature = factory->CreateBRepFeature(faces[3], MfPermanentBody);
  ZYLIFeaturize_var featurize(feature);
  ASSERT_TRUE(featurize);
  for (int mode : {MfNoFeaturization, MfPermanentBody, MfTemporaryBody})
    EXPECT_EQ(featurize->Featurize(mode)->GetSpecObject(), feature->GetSpecObject()) << mode;
  ZYLISpecObject_var duplicate = featurize->Featurize(MfDuplicateFeature);
  ASSERT_TRUE(duplicate);
  EXPECT_NE(duplicate->GetSpecObject(), feature->GetSpecObject());
  ZYLIMfBRep_var copy(duplicate);
  ASSERT_TRUE(copy);
  EXPECT_EQ(std::string(copy->GetPrintableName().ConvertToChar()),
            std::string(ZYLIMfBRep_var(feature)->GetPrintableName().ConvertToChar()));
  EXPECT_EQ(copy->GetBodyMode(), MfPermanentBody);
  EXPECT_EQ(copy->GetBRepVersion(), MFBRepVersion_QRV3);
  EXPECT_EQ(copy->IsSolvable(), 1);
}

TEST_F(BRepFeatureTest, RefusedInputs) {
  // A body mode that is none of the two.
  for (int mode : {MfNoFeaturization, MfDuplicateFeature, 7}) {
    EXPECT_FALSE(factory->CreateBRepFeature(faces[1], mode)) << mode;
    EXPECT_FALSE(factory->CreateBRepFeature(ZYLUnicodeString("Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)"), mode)) << mode;
  }
  // A cell that no report made (the bottom), no cell, a text that is no name.
  EXPECT_EQ(ErrorId([&] { factory->CreateBRepFeature(faces[0], MfPermanentBody); }), ZYLReportConnexityError::NoCell);
  EXPECT_EQ(ErrorId([&] { factory->CreateBRepFeature(static_cast<ZYLCell*>(nullptr), MfPermanentBody); }),
            ZYLReportConnexityError::NoCell);
  EXPECT_EQ(ErrorId([&] { factory->CreateBRepFeature(ZYLUnicodeString("Face:(Pad.1)"), MfPermanentBody); }),
            ZYLReportConnexityError::Generic);
  // A B-rep feature made by hand, with no name, has no cell.
  ZYLIMfBRep_var bare(container->LocateStartUp(ZYLUnicodeString(MfBrep))->Instanciate(ZYLUnicodeString("Bare")));
  ASSERT_TRUE(bare);
  std::vector<ZYLCell*> cells;
  EXPECT_EQ(bare->GetCells(cells), E_FAIL);
  EXPECT_EQ(bare->IsSolvable(), 0);
  EXPECT_EQ(bare->GetBRepVersion(), 0);
  EXPECT_FALSE(ZYLIFeaturize_var(bare)->Featurize(MfDuplicateFeature));
}

// Featurizing relative to a feature names the cell on that feature's
// result: the name stays solvable when a later report deletes the cell, its
// duplicate too; a cell created after that feature cannot be named relative
// to it; relative to no feature is the plain form.
TEST_F(BRepFeatureTest, RelativeFeaturizingNamesTheCellOnThatFeaturesResult) {
  ZYLSpecObject* formType = container->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  ASSERT_NE(formType, nullptr);
  const ZYLISpecObject_var pad(formType->Instanciate(ZYLUnicodeString("Pad.1")));
  const ZYLISpecObject_var pocketFeature(formType->Instanciate(ZYLUnicodeString("Pocket.1")));
  ZYLMfProcReport* pocket = container->GetBRepContainer()->CreateReport("Pocket.1", {"Pad.1"}, {MfKeyNone});
  pocket->ReportCreation(faces[0], MfKeyNone);
  pocket->StoreBody(container->GetBRepContainer()->Find("Pad.1")->GetResult());
  ZYLISpecObject_var plain = factory->CreateBRepFeature(faces[1], MfPermanentBody);
  ZYLISpecObject_var relative = factory->CreateBRepFeature(faces[1], pad, MfPermanentBody);
  ASSERT_TRUE(plain && relative);
  EXPECT_EQ(std::string(ZYLIMfBRep_var(relative)->GetPrintableName().ConvertToChar()),
            "Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)");
  ZYLISpecObject_var madeRelative = ZYLIFeaturize_var(plain)->Featurize(pad, MfPermanentBody);
  ASSERT_TRUE(madeRelative);
  EXPECT_NE(madeRelative->GetSpecObject(), plain->GetSpecObject());
  EXPECT_EQ(ZYLIFeaturize_var(plain)->Featurize(ZYLISpecObject_var(), MfPermanentBody)->GetSpecObject(),
            plain->GetSpecObject());
  // A later report deletes the top: only the names relative to the pad keep it.
  ZYLListPtrZYLGeometry deleted;
  deleted.Append(faces[1]);
  pocket->GetJournal()->ReportDeletion(deleted);
  EXPECT_EQ(ZYLIMfBRep_var(plain)->IsSolvable(), 0);
  ZYLISpecObject_var duplicate = ZYLIFeaturize_var(relative)->Featurize(MfDuplicateFeature);
  for (const ZYLISpecObject_var& feature : {relative, madeRelative, duplicate}) {
    std::vector<ZYLCell*> cells;
    ASSERT_TRUE(ZYLIMfBRep_var(feature));
    EXPECT_EQ(ZYLIMfBRep_var(feature)->GetCells(cells), S_OK);
    EXPECT_EQ(cells, std::vector<ZYLCell*>{faces[1]});
  }
  // The pocket's face: named relative to the pocket, not to the pad before it.
  EXPECT_EQ(ErrorId([&] { factory->CreateBRepFeature(faces[0], pad, MfPermanentBody); }),
            ZYLReportConnexityError::NoCell);
  ZYLISpecObject_var onPocket = factory->CreateBRepFeature(faces[0], pocketFeature, MfPermanentBody);
  ASSERT_TRUE(onPocket);
  EXPECT_EQ(ZYLIMfBRep_var(onPocket)->IsSolvable(), 1);
  EXPECT_FALSE(ZYLIFeaturize_var(onPocket)->Featurize(pad, MfPermanentBody));
}

}  // namespace

namespace {

// Inside a decode scope the features of its history decode through one
// index, with the answers of fresh decoding; once the scope closes a change
// of the history is seen again, and a scope of another history leaves this
// one decoding fresh.
TEST_F(BRepFeatureTest, ADecodeScopeAnswersAsFreshDecodingAndEndsWithItself) {
  ZYLIMfBRep_var top(factory->CreateBRepFeature(faces[1], MfPermanentBody));
  ZYLIMfBRep_var side(factory->CreateBRepFeature(faces[3], MfPermanentBody));
  ASSERT_TRUE(top && side);
  ZYLMfReportHistory* history = container->GetBRepContainer();
  const auto cellsOf = [](const ZYLIMfBRep_var& brep) {
    std::vector<ZYLCell*> cells;
    EXPECT_EQ(brep->GetCells(cells), S_OK);
    return cells;
  };
  {
    const ZYLMfDecodeScope outer(history);
    EXPECT_NE(ZYLMfDecodeScope::SessionOf(*history), nullptr);
    {
      const ZYLMfDecodeScope inner(history);
      EXPECT_EQ(cellsOf(top), std::vector<ZYLCell*>{faces[1]});
    }
    // The inner scope's end keeps the outer one's session.
    EXPECT_NE(ZYLMfDecodeScope::SessionOf(*history), nullptr);
    EXPECT_EQ(cellsOf(side), std::vector<ZYLCell*>{faces[3]});
  }
  EXPECT_EQ(ZYLMfDecodeScope::SessionOf(*history), nullptr);
  // A later report deletes the top, seen at once outside any scope of this
  // history, another history's scope open or not.
  ZYLMfReportHistory other;
  const ZYLMfDecodeScope elsewhere(&other);
  ZYLMfProcReport* pocket = history->CreateReport("Pocket.1", {"Pad.1"}, {MfKeyNone});
  ZYLListPtrZYLGeometry deleted;
  deleted.Append(faces[1]);
  pocket->GetJournal()->ReportDeletion(deleted);
  pocket->StoreBody(history->Find("Pad.1")->GetResult());
  EXPECT_TRUE(cellsOf(top).empty());
  EXPECT_EQ(cellsOf(side), std::vector<ZYLCell*>{faces[3]});
  const ZYLMfDecodeScope none(nullptr);
  EXPECT_EQ(ZYLMfDecodeScope::SessionOf(*history), nullptr);
}

// Outside any scope, names decode through one session kept between calls:
// the same one while nothing changed, a new one once a report is made, a
// journal written or a result stored, each answering as fresh decoding.
TEST_F(BRepFeatureTest, TheKeptSessionServesUntilAHistoryOrAJournalChanges) {
  ZYLMfReportHistory* history = container->GetBRepContainer();
  ZYLIMfBRep_var side(factory->CreateBRepFeature(faces[3], MfPermanentBody));
  ASSERT_TRUE(side);
  const auto cellsOf = [&] {
    std::vector<ZYLCell*> cells;
    EXPECT_EQ(side->GetCells(cells), S_OK);
    return cells;
  };
  const std::shared_ptr<ZYLMfDecodeSession> first = ZYLMfDecodeSession::Of(*history);
  EXPECT_EQ(cellsOf(), std::vector<ZYLCell*>{faces[3]});
  EXPECT_EQ(ZYLMfDecodeSession::Of(*history), first);
  EXPECT_TRUE(first->IsCurrent());
  ZYLMfProcReport* pocket = history->CreateReport("Pocket.1", {"Pad.1"}, {MfKeyNone});
  EXPECT_FALSE(first->IsCurrent());
  const std::shared_ptr<ZYLMfDecodeSession> second = ZYLMfDecodeSession::Of(*history);
  EXPECT_NE(second, first);
  EXPECT_EQ(cellsOf(), std::vector<ZYLCell*>{faces[3]});
  // The side split in two by the pocket's journal.
  BoxFixture other(*static_cast<ZYLGeoFactoryKRN*>(container->GetGeometricContainer()));
  ZYLBody* pocketBody = other.Box(5);
  ZYLListPtrZYLGeometry from, halves;
  from.Append(faces[3]);
  halves.Append(other.faces[3]);
  halves.Append(other.faces[4]);
  pocket->GetJournal()->Report(ZYLKRNJournalItem::Modification, from, halves);
  EXPECT_FALSE(second->IsCurrent());
  // Not yet the pocket's body: the halves are not on the current body.
  EXPECT_TRUE(cellsOf().empty());
  pocket->StoreBody(pocketBody);
  EXPECT_EQ(cellsOf(), (std::vector<ZYLCell*>{other.faces[3], other.faces[4]}));
  EXPECT_EQ(ZYLMfFeaturize(other.faces[4], *history).rank, ZYLMfFeaturize(faces[3], *history).rank);
}

// While a later feature is built, names decode on the body before its
// report: a cell its former build deleted is still there, one it made is
// not; inside a decode scope too, and each build scope ends with itself.
TEST_F(BRepFeatureTest, ABuildScopeDecodesOnTheBodyBeforeTheBuiltFeature) {
  ZYLIMfBRep_var top(factory->CreateBRepFeature(faces[1], MfPermanentBody));
  ASSERT_TRUE(top);
  ZYLMfReportHistory* history = container->GetBRepContainer();
  ZYLBody* padBody = history->Find("Pad.1")->GetResult();
  const auto cellsOf = [](const ZYLIMfBRep_var& brep) {
    std::vector<ZYLCell*> cells;
    EXPECT_EQ(brep->GetCells(cells), S_OK);
    return cells;
  };
  // The pocket's former build deleted the top (its result: another body).
  BoxFixture other(*static_cast<ZYLGeoFactoryKRN*>(container->GetGeometricContainer()));
  ZYLBody* pocketBody = other.Box(5);
  ZYLMfProcReport* pocket = history->CreateReport("Pocket.1", {"Pad.1"}, {MfKeyNone});
  ZYLListPtrZYLGeometry deleted;
  deleted.Append(faces[1]);
  pocket->GetJournal()->ReportDeletion(deleted);
  pocket->ReportCreation(other.faces[0], MfKeyNone);
  pocket->StoreBody(pocketBody);
  ZYLIMfBRep_var made(factory->CreateBRepFeature(other.faces[0], MfPermanentBody));
  ASSERT_TRUE(made);
  EXPECT_TRUE(cellsOf(top).empty());
  EXPECT_EQ(cellsOf(made), std::vector<ZYLCell*>{other.faces[0]});
  {
    const ZYLMfBuildDecodeScope building(history, "Pocket.1");
    EXPECT_EQ(ZYLMfBuildDecodeScope::DecodedBody(*history), padBody);
    EXPECT_EQ(cellsOf(top), std::vector<ZYLCell*>{faces[1]});
    EXPECT_TRUE(cellsOf(made).empty());
    {
      const ZYLMfDecodeScope decoding(history);
      EXPECT_EQ(cellsOf(top), std::vector<ZYLCell*>{faces[1]});
    }
    // The base's own build: nothing before it.
    {
      const ZYLMfBuildDecodeScope inner(history, "Pad.1");
      EXPECT_EQ(ZYLMfBuildDecodeScope::DecodedBody(*history), nullptr);
      EXPECT_TRUE(cellsOf(top).empty());
    }
    EXPECT_EQ(cellsOf(top), std::vector<ZYLCell*>{faces[1]});
  }
  // A feature with no report yet, and no scope: the current body.
  {
    const ZYLMfBuildDecodeScope first(history, "Pad.2");
    EXPECT_EQ(ZYLMfBuildDecodeScope::DecodedBody(*history), pocketBody);
    EXPECT_TRUE(cellsOf(top).empty());
  }
  EXPECT_EQ(ZYLMfBuildDecodeScope::BuildingReport(*history), -1);
  EXPECT_TRUE(cellsOf(top).empty());
}

}  // namespace
