// The debug facades: today's answers with nothing installed, forwarding to
// an installed implementation, removal when it is destroyed, and the names
// kept inside the debug folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ZYLKRNDebug.h"

namespace {

// Installed for its own lifetime: the constructor keeps what Install returns and the destructor
// installs that again. The three curve checks answer 2, 3 and 4, so that a call forwarded to the
// wrong method shows.
class RecordingDebug : public ZYLKRNDebug {
 public:
  // The body runs after the member initializers, so the nullptr given to previous below does not
  // overwrite this value.
  RecordingDebug() { previous = Install(this); }
  ~RecordingDebug() override { Install(previous); }
  ZYLKRNDebug* previous = nullptr;
  int flag = 0;
  std::vector<int> colours;

 protected:
  // The factor tells this answer from the plain flag: with flag at 1 the facade must give 10.
  int _CheckUpwardLinksIsOn() override { return flag * 10; }
  int _CheckUpwardLinksTemporaryChange(int value) override { return std::exchange(flag, value); }
  void _PutColor(ZYLKRNObject*, int r, int g, int b) override { colours = {r, g, b}; }
  int _CheckCurveActive() override { return 2; }
  int _CheckEdgeCurveActive() override { return 3; }
  int _CheckPOECActive() override { return 4; }
  int _IsUnderTestHarness() override { return 1; }
};

// Puts nothing back itself; DumpsForwardUnlessDeactivated expects nothing installed once it is
// destroyed.
class RecordingDumps : public ZYLCX_NKRN {
 public:
  RecordingDumps() : ZYLCX_NKRN("RecordingDumps") { Install(this); }
  std::vector<std::string> texts;

 protected:
  void SaveCommon(ZYLKRNObject* const*, const char* text, ZYLKRNObject*) override { texts.emplace_back(text); }
};

// Goes through the facades with nothing installed, with a RecordingDebug in scope, and after its
// end. The upward-links switch has two separate states here, the built-in one and the flag of the
// installed object.
TEST(DebugFacades, ForwardWhenInstalledElseDefaults) {
  ASSERT_EQ(ZYLKRNDebug::GetInstalled(), nullptr);
  // Puts the built-in switch at 0 for the checks below and keeps its old value, which the last
  // line restores for the tests that follow.
  const int before = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0);
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksIsOn(), 0);
  EXPECT_EQ(ZYLKRNDebug::CheckCurveActive() + ZYLKRNDebug::CheckEdgeCurveActive() + ZYLKRNDebug::CheckPOECActive(), 0);
  EXPECT_EQ(ZYLKRNIsUnderODT::GetOutput(), 0);
  {
    RecordingDebug debug;
    EXPECT_EQ(ZYLKRNDebug::GetInstalled(), &debug);
    // Answers 0, the old debug.flag, and leaves the flag at 1, so the next call gives 1 * 10 = 10.
    EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1), 0);
    EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksIsOn(), 10);
    ZYLKRNDebug::PutColor(nullptr, 14, 0, 14);
    EXPECT_EQ(debug.colours, (std::vector<int>{14, 0, 14}));
    EXPECT_EQ(ZYLKRNDebug::CheckCurveActive(), 2);
    EXPECT_EQ(ZYLKRNDebug::CheckEdgeCurveActive(), 3);
    EXPECT_EQ(ZYLKRNDebug::CheckPOECActive(), 4);
    EXPECT_EQ(ZYLKRNIsUnderODT::GetOutput(), 1);
  }
  // The container services answer nothing with nothing installed.
  ZYLKRNVersionDefinition* version = nullptr;
  std::istringstream in("data");
  std::ostringstream out;
  EXPECT_EQ(ZYLKRNDebug::ZYLCreateKRNContainer(0.001), nullptr);
  EXPECT_EQ(ZYLKRNDebug::ZYLLoadKRNContainer(in, version), nullptr);
  ZYLKRNDebug::ZYLSaveKRNContainer(nullptr, out);
  ZYLKRNDebug::ZYLCloseKRNContainer(nullptr);
  EXPECT_EQ(out.str(), "");
  // Gone with its destructor: today's switch again, untouched.
  EXPECT_EQ(ZYLKRNDebug::GetInstalled(), nullptr);
  // The change to 1 went to debug.flag, so the built-in switch still holds the 0 set at the start.
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksIsOn(), 0);
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(before);
}

// One item at a time: a call inside a logged call gets no book; items of
// objects are kept until dropped; a destroyed book is no longer current.
TEST(DebugFacades, TheCurrentLogBookOpensOneItemAtATime) {
  EXPECT_EQ(ZYLKRNLogBook::OpenItem(), nullptr);
  // Only its address matters, as the key under which the book stores an item.
  int object = 0;
  {
    ZYLKRNLogBook book;
    EXPECT_EQ(ZYLKRNLogBook::SetCurrent(&book), nullptr);
    ASSERT_EQ(ZYLKRNLogBook::OpenItem(), &book);
    EXPECT_EQ(ZYLKRNLogBook::OpenItem(), nullptr);
    const std::string item = book.DeclareItem("ZYLGeoFactory");
    EXPECT_EQ(item, "var1");
    EXPECT_EQ(book.GetText(), "    ZYLGeoFactory* var1;\n");
    EXPECT_EQ(book.FindItem(&object), "NULL");
    book.StoreItem(&object, item);
    EXPECT_EQ(book.FindItem(&object), "var1");
    book.CloseItem();
    EXPECT_EQ(ZYLKRNLogBook::OpenItem(), &book);
    book.CloseItem();
    book.DropItem(&object);
    EXPECT_EQ(book.FindItem(&object), "NULL");
  }
  EXPECT_EQ(ZYLKRNLogBook::GetCurrent(), nullptr);
}

TEST(DebugFacades, DumpsForwardUnlessDeactivated) {
  // An array holding one null is still an array, so its dump is forwarded; the null array pointer
  // further down is not.
  ZYLKRNObject* none[] = {nullptr};
  ZYLCX_NKRN::Dump(none, "nobody");  // nothing installed: nothing happens
  {
    RecordingDumps dumps;
    ZYLCX_NKRN::Dump(none, "one");
    // Keeps the former setting, which the call after the next dump hands back; that call answers
    // 1, the value it replaces.
    const int previous = ZYLCX_NKRN::TemporaryDesactivate(1);
    ZYLCX_NKRN::Dump(none, "off");
    EXPECT_EQ(ZYLCX_NKRN::TemporaryDesactivate(previous), 1);
    // Dumping is on again by now, so it is the null array that keeps this text out of the list.
    ZYLCX_NKRN::Dump(nullptr, "no array");
    EXPECT_EQ(dumps.texts, (std::vector<std::string>{"one"}));
  }
  EXPECT_EQ(ZYLCX_NKRN::GetInstalled(), nullptr);
}

// Pairs each name with the path it must give below the folder. Both kinds of slash separate parts,
// and a leading slash, a drive, and the parts "." and ".." are dropped, not resolved:
// "../../etc/passwd" gives "etc/passwd". A name with nothing left, such as "..", becomes
// "unnamed".
TEST(DebugFacades, NamesStayInTheDebugFolder) {
  const struct {
    const char* name;
    const char* kept;
  } rows[] = {
      {"report.txt", "report.txt"},       {"a\\b\\c.NKRN", "a/b/c.NKRN"}, {"../../etc/passwd", "etc/passwd"},
      {"/abs/x", "abs/x"},                {"C:\\dir\\x", "dir/x"},         {"./a/./b", "a/b"},
      {"..", "unnamed"},                  {"", "unnamed"},                 {"name\"quoted", "name\"quoted"},
  };
  ZYLKRNSetDebugFolder("/work/debug");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path path = ZYLKRNDebugFilePath(row.name);
    EXPECT_EQ(path, std::filesystem::path("/work/debug") / row.kept);
    // With position 0, rfind can match only at the very start, so this fails exactly when the path
    // relative to the folder begins with "..".
    EXPECT_EQ(std::filesystem::relative(path, "/work/debug").generic_string().rfind("..", 0), std::string::npos);
  }
  ZYLKRNSetDebugFolder({});
  // With an empty folder the result is the relative name alone. It is x/y and not y, because ".."
  // is left out without taking x away.
  EXPECT_EQ(ZYLKRNDebugFilePath("x/../y"), std::filesystem::path("x/y"));
}

}  // namespace
