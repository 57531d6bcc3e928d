// Part documents for the techno-link tests: the document type "part" whose
// files are plain text, one feature name a line. Opening one makes its root
// container, a feature container (a "ZYLFeatCont" plug), and one top
// feature of type "TstFeat" per name. This stands in for the feature
// document until feature documents are saved and opened by the feature
// modeler; the links only need documents that open from their files.
#ifndef SpecTechnoFixture_h
#define SpecTechnoFixture_h

#include "ZYLDocument.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLFeatContainer.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLSpecObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class TstPartPersistent : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  int Dirty() { return 0; }
  void Save() {}
  void SaveAs(const char*, int) {}
  void SaveAs_B(const _SEQUENCE_octet&, int) {}
  void Load(const char* iPath, int iFlag);
  void Load_B(const _SEQUENCE_octet&, int) {}
  // Documents opened since the counter was last reset.
  static int _opened;
};

// The feature container of a part document's root (null when none).
ZYLFeatContainer* FeaturesOfDocument(ZYLDocument* iDocument);

class SpecTechnoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes a part file of that name in the folder; answers its path.
  std::string WritePart(const char* iName, const std::vector<std::string>& iFeatures);
  std::string Path(const char* iName) const { return (_folder / iName).string(); }
  // Opens the document of a path (null when it cannot be opened).
  static ZYLDocument* Open(const std::string& iPath);
  static ZYLSpecObject* Feature(ZYLDocument* iDocument, const char* iName);

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
};

#endif
