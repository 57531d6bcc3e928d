// Damaged directory trees, made by the tests' own builder: listed as the
// format's rules and the trusted readers take them, each element where they
// put it; a rewrite either keeps the tree as listed or is refused. Where
// olefile (python3-olefile) or "gsf list" (libgsf-bin) is installed, the
// streams they list are the ones listed here.
#include <unistd.h>

#include <functional>
#include <set>
#include <sstream>

#include "TestStorageBuilder.h"
#include "TestStorageSupport.h"
#include "ZYLRunTool.h"

using namespace stgtest;

namespace {

const char* const kGsf = "/usr/bin/gsf";
const char* const kPython = "/usr/bin/python3";

// Every stream of the fixtures holds Pattern(size, size).
RawEntry Stream(std::u16string name, size_t size, uint32_t left = kNone, uint32_t right = kNone) {
  return {std::move(name), 2, left, right, kNone, Pattern(size, uint32_t(size)), {}};
}
RawEntry Storage(std::u16string name, uint32_t child, uint32_t left = kNone, uint32_t right = kNone) {
  return {std::move(name), 1, left, right, child, {}, {}};
}
RawEntry Root(uint32_t child) { return {u"Root Entry", 5, kNone, kNone, child, {}, {}}; }

struct TreeCase {
  const char* what;
  std::function<Bytes()> make;
  const char* listing;  // see Listing
  HRESULT write;        // status of an open for writing
};

const char16_t kLone[] = {u'a', 0xD800, u'b', 0};

std::vector<TreeCase> TreeCases() {
  return {
      // "X" is under "S" and also the right sibling of "Y" at the root: it
      // belongs where the walk reaches it first, under "S".
      {"cross-linked entry",
       [] { return BuildCompoundFile({Root(1), Stream(u"M", 10, 2, 3), Storage(u"S", 4), Stream(u"Y", 20, kNone, 4),
                                      Stream(u"X", 30)}); },
       "M=10 S/X=30) Y=20", STG_E_DOCFILECORRUPT},
      // A second root entry at the top of the root's tree, over nine streams.
      {"stray root entry",
       [] {
         std::vector<RawEntry> e = {Root(1), {u"Stray", 5, 2, 3, kNone, {}, {}}};
         const uint32_t left[] = {4, 6, 8, 9, 10, kNone, kNone, kNone, kNone};
         const uint32_t right[] = {5, 7, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
         for (int i = 0; i < 9; ++i) e.push_back(Stream(std::u16string(1, char16_t(u'c' + i)), size_t(12 + i), left[i], right[i]));
         return BuildCompoundFile(e);
       },
       "c=12 d=13 e=14 f=15 g=16 h=17 i=18 j=19 k=20 Stray/)", STG_E_DOCFILECORRUPT},
      {"damaged byte-order field",
       [] {
         Bytes b = BuildCompoundFile({Root(1), Stream(u"plain", 10, 2), Storage(u"S", 3), Stream(u"t", 7)});
         b[0x1C] = 0xFF;
         b[0x1D] = 0xFE;
         return b;
       },
       "S/t=7) plain=10", S_OK},
      {"name with a lone surrogate",
       [] { return BuildCompoundFile({Root(1), Stream(u"plain", 10, 2), Stream(kLone, 20)}); },
       "a\xED\xA0\x80" "b=20 plain=10", S_OK},
  };
}

// Each element in listing order: a storage as "name/" followed by its
// elements and ")", a stream as "name=size" when it holds the bytes it was
// made with, else "name=DIFFERENT" or "name=<status>". "open <status>" when
// the file does not open.
void List(ZYLStorage* stg, std::string& out) {
  ZYLStatStg st;
  while (stg->EnumElements(st, 0) == S_OK) {
    if (!out.empty() && out.back() != '/') out += ' ';
    if (st.type == ZYLStgTypeStorage) {
      out += st.name + "/";
      ZYLStorage* sub = nullptr;
      if (stg->OpenStorage(st.name.c_str(), ZYLStgModeRead, sub) == S_OK) {
        List(sub, out);
        sub->Close(0);
      }
      out += ")";
      continue;
    }
    Bytes data;
    HRESULT hr = GetStream(stg, st.name.c_str(), data);
    out += st.name + "=" +
           (FAILED(hr) ? std::to_string(hr)
            : data == Pattern(data.size(), uint32_t(data.size())) ? std::to_string(data.size())
                                                                    : "DIFFERENT");
  }
}

std::string Listing(const std::string& path) {
  ZYLStorage* root = nullptr;
  HRESULT hr = ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeRead, root);
  if (FAILED(hr)) return "open " + std::to_string(hr);
  std::string out;
  List(root, out);
  root->Close(0);
  return out;
}

// "path size" of each stream in our listing; a lone surrogate shown as
// U+FFFD, as the outside readers show it.
std::set<std::string> OurStreams(const std::string& listing) {
  std::set<std::string> out;
  std::vector<std::string> folders;
  std::string name;
  auto emit = [&] {
    if (name.empty()) return;
    std::string path;
    for (const auto& f : folders) path += f + "/";
    const size_t eq = name.rfind('=');
    out.insert(path + name.substr(0, eq) + " " + name.substr(eq + 1));
    name.clear();
  };
  for (char c : listing) {
    if (c == '/') {
      folders.push_back(name);
      name.clear();
    } else if (c == ')') {
      emit();
      folders.pop_back();
    } else if (c == ' ') {
      emit();
    } else {
      name += c;
    }
  }
  emit();
  std::set<std::string> shown;
  for (std::string s : out) {
    for (size_t i = 0; i + 2 < s.size(); ++i)
      if (uint8_t(s[i]) == 0xED && uint8_t(s[i + 1]) >= 0xA0) s.replace(i, 3, "\xEF\xBF\xBD");
    shown.insert(s);
  }
  return shown;
}

class StorageDamagedTrees : public StorageTest {};

TEST_F(StorageDamagedTrees, ListedAsTheFormatsRulesGiveAndRewrittenOnlyWhole) {
  for (const TreeCase& c : TreeCases()) {
    SCOPED_TRACE(c.what);
    const std::string file = Path("tree.zyl");
    const Bytes bytes = c.make();
    WriteFile(file, bytes);
    const std::string listing = Listing(file);
    EXPECT_EQ(listing, c.listing);

    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), c.write);
    if (FAILED(c.write)) {
      EXPECT_TRUE(ReadFile(file) == bytes);
      continue;
    }
    // An unchanged rewrite keeps the tree, names as they were included.
    ASSERT_EQ(root->Commit(), S_OK);
    root->Close(0);
    EXPECT_EQ(Listing(file), listing);
    const Bytes rewritten = ReadFile(file);
    ASSERT_GE(rewritten.size(), 512u);
    EXPECT_EQ(rewritten[0x1C], 0xFE);
    EXPECT_EQ(rewritten[0x1D], 0xFF);
  }
}

TEST_F(StorageDamagedTrees, ANameWithALoneSurrogateOpensByItsUnits) {
  const std::string file = Path("tree.zyl");
  WriteFile(file, BuildCompoundFile({Root(1), Stream(u"plain", 10, 2), Stream(kLone, 20)}));
  for (uint32_t mode : {ZYLStgModeRead, ZYLStgModeWrite}) {
    SCOPED_TRACE(mode);
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), mode, root), S_OK);
    ZYLStatStg st;
    ASSERT_EQ(root->EnumElements(st, 0), S_OK);
    EXPECT_EQ(st.name, "a\xED\xA0\x80" "b");
    Bytes data;
    EXPECT_EQ(GetStream(root, st.name.c_str(), data), S_OK);  // by the listed name
    EXPECT_TRUE(data == Pattern(20, 20));
    ZYLStream* s = nullptr;
    ASSERT_EQ(root->OpenStream(kLone, ZYLStgModeRead, s), S_OK);  // by its units
    ASSERT_EQ(s->Stat(st, 0), S_OK);
    EXPECT_EQ(st.size, 20u);
    EXPECT_EQ(st.name, "a\xED\xA0\x80" "b");
    s->Close();
    // No new element gets such a name.
    const char16_t other[] = {u'z', 0xDC00, 0};
    EXPECT_EQ(root->OpenStream(other, mode, s), STG_E_INVALIDNAME);
    EXPECT_EQ(s, nullptr);
    root->Close(0);
  }
}

TEST_F(StorageDamagedTrees, TheOutsideReadersListTheSameStreams) {
  std::string out;
  const bool olefile = ::access(kPython, X_OK) == 0 && ZYLRunTool({kPython, "-c", "import olefile"}, out) == 0;
  const bool gsf = ::access(kGsf, X_OK) == 0;
  if (!olefile && !gsf) GTEST_SKIP() << "neither olefile (python3-olefile) nor gsf (libgsf-bin) is installed";
  const char* script =
      "import olefile, sys\n"
      "ole = olefile.OleFileIO(sys.argv[1])\n"
      "for p in ole.listdir(streams=True, storages=False):\n"
      "    sys.stdout.buffer.write(('%s %d\\n' % ('/'.join(p), ole.get_size(p))).encode('utf-8'))\n";
  for (const TreeCase& c : TreeCases()) {
    SCOPED_TRACE(c.what);
    const std::string file = Path("tree.zyl");
    WriteFile(file, c.make());
    const std::set<std::string> ours = OurStreams(Listing(file));
    if (olefile) {
      ASSERT_EQ(ZYLRunTool({kPython, "-c", script, file}, out), 0) << out;
      std::istringstream lines(out);
      std::set<std::string> theirs;
      for (std::string line; std::getline(lines, line);) theirs.insert(line);
      EXPECT_EQ(theirs, ours) << "olefile";
    }
    if (gsf) {
      // "f size name" for a stream; gsf drops a name it cannot convert and
      // shows an entry of an unknown kind as an empty stream: only streams
      // with a name and bytes are compared.
      ASSERT_EQ(ZYLRunTool({kGsf, "list", file}, out), 0) << out;
      std::istringstream lines(out);
      std::set<std::string> theirs, comparable;
      for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string w; fields >> w;) words.push_back(w);
        if (words.size() == 3 && words[0] == "f" && words[1] != "0") theirs.insert(words[2] + " " + words[1]);
      }
      for (const auto& s : ours)
        if (s.find("\xEF\xBF\xBD") == std::string::npos && s.substr(s.rfind(' ')) != " 0") comparable.insert(s);
      EXPECT_EQ(theirs, comparable) << "gsf";
    }
  }
}

}  // namespace
