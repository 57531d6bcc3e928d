// The features pointing at a feature: by depth, each once, aggregation
// (components, descendants) not counted.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ZYLMfShapeFeature.h"
#include "ZYLMmSpecRelations.h"
#include "ZYLPrtCont.h"
#include "ZYLSpecObject.h"

namespace {

// Reads the list from index 1 to Size() inclusive. The set drops repeated names, so a caller that
// cares about duplicates must check the list's size as well.
std::set<std::string> Names(const ZYLListValZYLBaseUnknown_var& iList) {
  std::set<std::string> names;
  for (int i = 1; i <= iList.Size(); ++i)
    names.insert(ZYLISpecObject_var(iList[i].Get())->GetName().ConvertToChar());
  return names;
}

TEST(SpecRelationsTest, PointingElementsByDepth) {
  ZYLPrtCont* part = ZYLPrtCont::Create();
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Linked"), ZYLUnicodeString("Linked"), part);
  type->AddAttribute(ZYLUnicodeString("Refs"), tk_list, tk_specobject);
  type->AddAttribute(ZYLUnicodeString("Part"), tk_component);
  const auto make = [&](const char* iName) { return type->Instanciate(ZYLUnicodeString(iName)); };
  ZYLSpecObject* sketch = make("sketch");
  ZYLSpecObject* profile = make("profile");
  ZYLSpecObject* pad = make("pad");
  ZYLSpecObject* other = make("other");
  ZYLSpecObject* father = make("father");
  ZYLSpecObject* body = make("body");
  ZYLSpecAttribute* refs = type->GetAttrKeyPtr(ZYLUnicodeString("Refs"));
  profile->SetSpecObject(refs, sketch);
  other->SetSpecObject(refs, sketch);
  // Pad refers to both profile and other, so two routes of length two lead from pad to sketch.
  pad->SetSpecObject(refs, profile);
  pad->SetSpecObject(refs, other);
  // Father holds sketch as a component and body holds it as a descendant; neither name appears in
  // an expected row, whatever the depth.
  father->SetSpecObject(father->GetAttrKeyPtr(ZYLUnicodeString("Part")), sketch);
  ZYLMfInsertDescendant(body, ZYLISpecObject_var(sketch), 0);
  const struct {
    int depth;
    std::set<std::string> names;
  } rows[] = {
      {0, {}},
      {1, {"profile", "other"}},
      {2, {"profile", "other", "pad"}},  // the pad once, through either
      {5, {"profile", "other", "pad"}},
  };
  for (const auto& row : rows) {
    // The caller owns the returned list, hence the unique_ptr.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> pointing(
        ZYLMmSpecRelations::GetPointingElements(ZYLISpecObject_var(sketch), row.depth));
    ASSERT_NE(pointing, nullptr);
    EXPECT_EQ(Names(*pointing), row.names) << "depth " << row.depth;
    // Names() hides repeats, so the size is compared too: at depth 2 a pad listed twice would
    // still give three names, but a size of 4.
    EXPECT_EQ(pointing->Size(), static_cast<int>(row.names.size())) << "depth " << row.depth;
  }
  // A null handler must give an empty list rather than a null pointer, since the result is
  // dereferenced unchecked.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> none(ZYLMmSpecRelations::GetPointingElements(NULL_var, 1));
  EXPECT_EQ(none->Size(), 0);
  part->Release();
}

}  // namespace
