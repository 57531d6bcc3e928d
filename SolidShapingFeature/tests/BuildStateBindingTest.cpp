// The features that keep a build state answer it, each its own.
#include <gtest/gtest.h>

#include <string>

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLPrtCont.h"
#include "ZYLSpecObject.h"

namespace {

TEST(PrtBuildState, TheBuiltTypesAnswerTheirOwnState) {
  ZYLFeatContainer* container = new ZYLFeatContainer;
  // Late types are the process's: "Pad" keeps the supertypes the catalog gives it.
  ZYLMfMakeStartUps(container);
  ZYLSpecObject* prism = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Prism"), ZYLUnicodeString("Prism"), container,
                                                      container->LocateStartUp(ZYLUnicodeString(MfFormFeature)));
  const struct {
    const char* type;
    bool answers;
  } rows[] = {{"Pad", true}, {"Shaft", true}, {"Hole", true}, {"CloseSurface", true}, {"Draft", false},
              {"Limit", false}};
  for (const auto& row : rows) {
    ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(row.type), ZYLUnicodeString(row.type),
                                                          container, std::string(row.type) == "Pad" ? prism : nullptr);
    ZYLSpecObject* first = startup->Instanciate(ZYLUnicodeString("First"));
    ZYLSpecObject* second = startup->Instanciate(ZYLUnicodeString("Second"));
    ZYLIPrtManageFeatBuild_var one(first), other(second);
    EXPECT_EQ(static_cast<bool>(one), row.answers) << row.type;
    if (!one || !other) continue;
    one->ReportIsNotNecessary();
    EXPECT_FALSE(ZYLIPrtManageFeatBuild_var(first)->ReportNecessity()) << row.type;  // the same state again
    EXPECT_TRUE(other->ReportNecessity()) << row.type;                                // another feature's own
  }
  container->Release();
}

}  // namespace
