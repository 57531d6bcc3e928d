// Part documents for the techno-link tests: real part documents of the
// feature modeler (late type "part" under "ZYLPart", so that the files'
// extension names their type), saved into a private folder as "<name>.part" files whose
// root container is a feature container (a "ZYLFeatCont" plug) holding one
// top feature of type "TstFeat" per name, then closed; the tests open them
// again from their files.
#ifndef SpecTechnoFixture_h
#define SpecTechnoFixture_h

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLSpecObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The feature container of a part document's root (null when none).
ZYLFeatContainer* FeaturesOfDocument(ZYLDocument* iDocument);

class SpecTechnoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Saves a part document of that name in the folder (and closes it);
  // answers its path.
  std::string WritePart(const char* iName, const std::vector<std::string>& iFeatures);
  std::string Path(const char* iName) const { return (_folder / iName).string(); }
  // Opens the document of a path (null when it cannot be opened).
  static ZYLDocument* Open(const std::string& iPath);
  static ZYLSpecObject* Feature(ZYLDocument* iDocument, const char* iName);
  // 1 when the session holds the document of that path.
  static int InSession(const std::string& iPath);

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
};

#endif
