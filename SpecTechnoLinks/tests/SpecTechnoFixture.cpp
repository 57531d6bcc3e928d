/*
 * Gives each test a private folder, a session of its own and part documents on disk to link
 * between. SetUp must run first, because it declares the late types and creates the session that
 * the other helpers work in. WritePart builds a document in memory, saves it and takes it out of
 * the session, so that a later Open has to load the file. TearDown then clears the state that is
 * shared by the whole process.
 */
#include "SpecTechnoFixture.h"

#include "ZYLBindParameters.h"
#include "ZYLDocumentServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOModel.h"
#include "ZYLObject.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLTechnoFile.h"

#include <unistd.h>

#include <fstream>

ZYLFeatContainer* FeaturesOfDocument(ZYLDocument* iDocument) {
  if (!iDocument || iDocument->ListContainer().Size() < 1) return nullptr;
  // Container lists count from 1, so this is the root container, the one that WritePart adds
  // first. The plug is null when the root does not offer the feature interface.
  ZYLIFeatPlug_var plug(iDocument->ListContainer()[1]);
  return plug ? plug->GetFeatContainer() : nullptr;
}

void SpecTechnoTest::SetUp() {
  // The process id and the test name keep the folders of parallel runs and of different tests
  // apart.
  _folder = std::filesystem::temp_directory_path() /
            ("spectechno_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(_folder);
  // "part" files are part documents: the late type derives from the
  // feature modeler's "ZYLPart", whose persistence it takes.
  ZYLObject::DefType("ZYLPart", "ZYLDocument");
  ZYLObject::DefType("part", "ZYLPart");
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("techno session", session), S_OK);
}

void SpecTechnoTest::TearDown() {
  // A test may have called ProhibitLoad, which acts on the whole process, so the settings are
  // reset before another test opens documents.
  ZYLBindParameters::ResetDefault();
  if (ZYLSession::GetPtrSession()) Delete_Session("techno session", 0, 0);
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  RemoveAllTechnoFileDir();
  // With an error code the removal cannot throw out of TearDown.
  std::error_code ec;
  std::filesystem::remove_all(_folder, ec);
}

std::string SpecTechnoTest::WritePart(const char* iName, const std::vector<std::string>& iFeatures) {
  const std::string path = Path(iName);
  ZYLDocument* document = ZYLDocument::Create("part", "");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  document->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  ZYLFeatContainer* features = FeaturesOfDocument(document);
  EXPECT_NE(features, nullptr);
  if (!features) return path;
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TstFeat"), ZYLUnicodeString("TstFeat"), features);
  for (const std::string& name : iFeatures) type->Instanciate(ZYLUnicodeString(name.c_str()));
  EXPECT_EQ(ZYLDocumentServices::SaveAs(document, ZYLUnicodeString(path.c_str()), ZYLUnicodeString(), 0), S_OK);
  EXPECT_EQ(ZYLDocumentServices::Remove(document), S_OK);
  EXPECT_FALSE(InSession(path));
  return path;
}

int SpecTechnoTest::InSession(const std::string& iPath) {
  ZYLDocument* found = nullptr;
  // Success alone is not enough: the document pointer must have been filled too.
  return SUCCEEDED(ZYLDocumentServices::GetDocumentInSession(ZYLUnicodeString(iPath.c_str()), found)) && found ? 1
                                                                                                                : 0;
}

ZYLDocument* SpecTechnoTest::Open(const std::string& iPath) {
  ZYLDocument* document = nullptr;
  if (FAILED(ZYLDocumentServices::Open(ZYLUnicodeString(iPath.c_str()), document))) return nullptr;
  return document;
}

ZYLSpecObject* SpecTechnoTest::Feature(ZYLDocument* iDocument, const char* iName) {
  ZYLFeatContainer* features = FeaturesOfDocument(iDocument);
  return features ? features->FindInstanceByName(ZYLUnicodeString(iName)) : nullptr;
}
