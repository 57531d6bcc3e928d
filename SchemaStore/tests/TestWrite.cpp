/*
 * Checks what writing a model to an exchange file or a binary file leaves behind: the file itself,
 * the SessionModelInfo record of the model, and the link hint its instances then give. The fixture
 * supplies an empty temporary folder and a model with one DOMAIN_ITEM. A successful write records
 * format and path, and the hint is built from that record, so the last successful write decides
 * it. A failed write leaves no record, and the hint falls back to the repository form.
 */
#include "SdaiFixture.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMLinks.h"
#include "ZYLSDMWrite.h"
#include "ZYLSDM_Model.h"
#if ZYL_SDM_STEP_CHECK
#include "ZYLStepCheck.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class WriteTest : public SdaiFixture {
 protected:
  void SetUp() override {
    SdaiFixture::SetUp();
    _dir = std::filesystem::temp_directory_path() / "zyl_sdm_write";
    // The folder name is the same for each test, so leftovers must go first; otherwise the checks
    // on which files exist could see an older file.
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    _model = NewModel("SDAI_TEST_DOMAINS");
    _item = _model->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(_model);
    _item->PutAttr("s", SdaiPrimitiveH("written"));
  }
  void TearDown() override {
    std::filesystem::remove_all(_dir);
    SdaiFixture::TearDown();
  }
  std::string Path(const char* iName) const { return (_dir / iName).string(); }
  // Reads the hint through the implementation class behind the linkable interface, since WriteHint
  // is called on ZYLILinkableObject_AppInstance.
  std::string Hint(SdaiAppInstance* iInstance) {
    ZYLILinkableObject_var linkable(SDMBindInterface(iInstance, "ZYLILinkableObject"), ZYLAdopt);
    auto* extension =
        dynamic_cast<ZYLILinkableObject_AppInstance*>(ZYLFindExtension(linkable, "ZYLILinkableObject_AppInstance"));
    ZYLUnicodeString hint;
    extension->WriteHint(hint);
    return hint.Std();
  }
  std::filesystem::path _dir;
  SdaiModel* _model = nullptr;
  SdaiAppInstance* _item = nullptr;
};

TEST_F(WriteTest, AnExchangeFileRecordsItsPathForLinks) {
  // No record may exist before the first write, so the one found below must come from that write.
  ASSERT_EQ(SessionModelInfo::Of(_model), nullptr);
  const std::string path = Path("m.stp");
  ZYLWriteSTEPFile(_model, path.c_str());
  ASSERT_TRUE(std::filesystem::exists(path));
  SessionModelInfo* record = SessionModelInfo::Of(_model);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->last_written_type(), SessionModelInfo::Part21File);
  EXPECT_EQ(record->last_written_name().Std(), path);
  EXPECT_EQ(Hint(_item), "STEP:" + path + ";M:DOMAIN_ITEM");
  // An adapter made afterwards takes the record over.
  ZYLBaseUnknown_var adapter(SDMBindInterface(_model, "ZYLIContainer"), ZYLAdopt);
  EXPECT_EQ(SessionModelInfo::Of(_model)->GetBackPointer(), ZYLSDM_Model::Find(_model));
  EXPECT_EQ(SessionModelInfo::Of(_model)->last_written_type(), SessionModelInfo::Part21File);
#if ZYL_SDM_STEP_CHECK
  const ZYLStepCheckResult read = ZYLStepCheckFile(path.c_str());
  EXPECT_TRUE(read.readDone);
  EXPECT_TRUE(read.failures.empty());
  EXPECT_EQ(read.entityCount, 1);
  ASSERT_EQ(read.descriptions.size(), 1u);
  EXPECT_EQ(read.descriptions[0], ZYLSDMStepDescription);
  EXPECT_EQ(read.preprocessor, ZYLSDMStepPreprocessor);
  EXPECT_EQ(read.authorisation, ZYLSDMStepAuthorisation);
  ASSERT_EQ(read.organizations.size(), 3u);
  EXPECT_EQ(read.organizations[2], "DI Didavadavu & Co");
#endif
}

TEST_F(WriteTest, ABinaryFileRecordsEveryModelThenALaterExchangeFileWins) {
  SdaiModel* second = NewModel("SDAI_TEST_DOMAINS", "M2");
  SdaiAppInstance* other = second->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(second);
  SdaiObjectSet<SdaiModel> models;
  models.Add(_model);
  models.Add(second);
  const std::string binary = Path("both.bsdm");
  ZYLWriteBinaryFile(&models, binary.c_str());
  ASSERT_TRUE(std::filesystem::exists(binary));
  // Both models share one path, so only the model name after the semicolon (M or M2) tells their
  // hints apart.
  EXPECT_EQ(Hint(_item), "BSDM:" + binary + ";M:DOMAIN_ITEM");
  EXPECT_EQ(Hint(other), "BSDM:" + binary + ";M2:DOMAIN_ITEM");
  const std::string step = Path("m.stp");
  ZYLWriteSTEPFile(_model, step.c_str());
  // The exchange file replaces the binary record of this model; the record holds the last write
  // only.
  EXPECT_EQ(SessionModelInfo::Of(_model)->last_written_type(), SessionModelInfo::Part21File);
  EXPECT_EQ(SessionModelInfo::Of(_model)->last_written_name().Std(), step);
  // Nothing to write.
  SdaiObjectSet<SdaiModel> none;
  // An empty set, a null set and a null model must each return without creating a file.
  ZYLWriteBinaryFile(&none, Path("none.bsdm").c_str());
  ZYLWriteBinaryFile(nullptr, Path("none.bsdm").c_str());
  ZYLWriteSTEPFile(nullptr, Path("none.stp").c_str());
  EXPECT_FALSE(std::filesystem::exists(Path("none.bsdm")));
  EXPECT_FALSE(std::filesystem::exists(Path("none.stp")));
  SessionModelInfo::Drop(_model);
  SessionModelInfo::Drop(second);
}

TEST_F(WriteTest, AFailedWriteRecordsNothing) {
  // SetUp creates only the top folder, so the parent folders named here are absent and the file
  // cannot be opened.
  const std::string nowhere = Path("no/such/folder/m.stp");
  ZYLWriteSTEPFile(_model, nowhere.c_str());
  EXPECT_EQ(SessionModelInfo::Of(_model), nullptr);
  SdaiObjectSet<SdaiModel> models;
  models.Add(_model);
  ZYLWriteBinaryFile(&models, Path("no/such/folder/m.bsdm").c_str());
  EXPECT_EQ(SessionModelInfo::Of(_model), nullptr);
  // Without a record the hint names the repository, TEST_REPO, in place of a file.
  EXPECT_EQ(Hint(_item), "VLTL:TEST_REPO;M:DOMAIN_ITEM");
}

}  // namespace
