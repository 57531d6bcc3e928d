#include "SpecTechnoFixture.h"

#include "ZYLBindParameters.h"
#include "ZYLDocumentServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLTechnoFile.h"

#include <unistd.h>

#include <fstream>

ZYLImplementClass(TstPartPersistent, ZYLExtensionAdapter, ZYLDataExtension, "part", "SpecTechnoLinksTests");
ZYLBindInterface(ZYLIPersistent, TstPartPersistent);

int TstPartPersistent::_opened = 0;

void TstPartPersistent::Load(const char* iPath, int) {
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  if (!document || !iPath) return;
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  document->AddContainerToDocument(root);
  ZYLFeatContainer* features = FeaturesOfDocument(document);
  if (!features) return;
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TstFeat"), ZYLUnicodeString("TstFeat"), features);
  std::ifstream in(iPath);
  for (std::string name; std::getline(in, name);)
    if (!name.empty()) type->Instanciate(ZYLUnicodeString(name.c_str()));
  ++_opened;
}

ZYLFeatContainer* FeaturesOfDocument(ZYLDocument* iDocument) {
  if (!iDocument || iDocument->ListContainer().Size() < 1) return nullptr;
  ZYLIFeatPlug_var plug(iDocument->ListContainer()[1]);
  return plug ? plug->GetFeatContainer() : nullptr;
}

void SpecTechnoTest::SetUp() {
  _folder = std::filesystem::temp_directory_path() /
            ("spectechno_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(_folder);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("techno session", session), S_OK);
  TstPartPersistent::_opened = 0;
}

void SpecTechnoTest::TearDown() {
  ZYLBindParameters::ResetDefault();
  if (ZYLSession::GetPtrSession()) Delete_Session("techno session", 0, 0);
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  RemoveAllTechnoFileDir();
  std::error_code ec;
  std::filesystem::remove_all(_folder, ec);
}

std::string SpecTechnoTest::WritePart(const char* iName, const std::vector<std::string>& iFeatures) {
  std::ofstream out(_folder / iName);
  for (const std::string& f : iFeatures) out << f << "\n";
  return Path(iName);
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
