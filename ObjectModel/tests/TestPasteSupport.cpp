// Format-support objects found through the dictionary.
#include "ZYLCCPFormatSupport.h"
#include "ZYLTextTempo.h"

#include <gtest/gtest.h>

// The test asks for format support on pairs of format and object that have none bound, and on null
// arguments. The two kinds of refusal differ: a null argument gives E_UNEXPECTED, while a valid
// but unbound pair gives E_FAIL. The formats are created between opening and closing the format
// session.
TEST(PasteSupport, UnboundPairsAndNullArgumentsAreRefused) {
  ZYLFormat::OpenSession();
  auto* notes = new ZYLFormat("PasteNotes");
  auto* other = new ZYLFormat("PasteOther");
  ZYLBaseUnknown_var target(new ZYLTextTempo(), ZYLAdopt);
  EXPECT_EQ(ZYLMatchCCPFormat(nullptr, target.Get()), E_UNEXPECTED);
  EXPECT_EQ(ZYLMatchCCPFormat(notes, nullptr), E_UNEXPECTED);
  EXPECT_EQ(ZYLMatchCCPFormat(other, target.Get()), E_FAIL);
  ZYLICCPFormatSupport* support = nullptr;
  EXPECT_EQ(ZYLCreateCCPFormatSupport(other, target.Get(), support), E_FAIL);
  // A refused creation leaves the output pointer null, so a caller has nothing to delete.
  EXPECT_EQ(support, nullptr);
  EXPECT_EQ(ZYLCreateCCPFormatSupport(nullptr, target.Get(), support), E_UNEXPECTED);
  EXPECT_EQ(ZYLDeleteCCPFormatSupport(nullptr), E_UNEXPECTED);
  ZYLFormat::CloseSession();
}
