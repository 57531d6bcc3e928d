// Binary names and hints: golden bytes, the split/assemble table, editing,
// complete names, the pointed document of a name and hostile input.
#include "ZYLBinaryNames.h"
#include "ZYLDocIdSequence.h"
#include "ZYLNameServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The count is passed explicitly, so zero bytes go through like any others. A caller that reads
// split parts must keep the result in a variable, because the parts are views into it.
_SEQUENCE_octet Seq(const Bytes& iBytes) { return _SEQUENCE_octet(static_cast<uint32_t>(iBytes.size()), iBytes.data()); }
_SEQUENCE_octet Seq(const std::string& iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iText.size()), reinterpret_cast<const uint8_t*>(iText.data()));
}
Bytes B(const _SEQUENCE_octet& iSeq) { return Bytes(iSeq.buffer(), iSeq.buffer() + iSeq.length()); }
std::string S(const _SEQUENCE_octet& iSeq) { return std::string(iSeq.buffer(), iSeq.buffer() + iSeq.length()); }
void Add(Bytes& ioBytes, const std::string& iText) { ioBytes.insert(ioBytes.end(), iText.begin(), iText.end()); }

// Holds the four parts of one split name. They are views, so the name given to Split must outlive
// this object and must not be changed while the parts are still read.
struct Fields {
  _SHAREDSEQUENCE_octet id, relative, locator, hint;
  bool Split(const _SEQUENCE_octet& iName) { return ZYLSplitName_B(iName, id, relative, locator, hint); }
};

// The doc-id sequence of the file environment: 1, 4 "File", 7 "ZYLPart", I 0, identifier.
Bytes DocIdSequence(const std::string& iType, const std::string& iIdentifier) {
  // The size is 9 bytes plus both texts: the version, 1 + 4 for the environment, one type length
  // byte and two identifier length bytes. "ZYLPart" with "C:/ab.prt" gives 9 + 7 + 9 = 25.
  Bytes seq{1, 4};
  Add(seq, "File");
  seq.push_back(static_cast<uint8_t>(iType.size()));
  Add(seq, iType);
  seq.push_back(static_cast<uint8_t>(iIdentifier.size() & 0xFF));
  seq.push_back(static_cast<uint8_t>(iIdentifier.size() >> 8));
  Add(seq, iIdentifier);
  return seq;
}

_SEQUENCE_octet NameWithHint(const _SEQUENCE_octet& iHint) {
  return ZYLAssembleName_B(Seq("o"), _SEQUENCE_octet(), Seq("GenericLocate"), iHint);
}

}  // namespace

TEST(BinaryNames, DocumentNameHasTheGoldenTwentyBytes) {
  _SEQUENCE_octet name = ZYLAssembleName_B(Seq("o"), _SEQUENCE_octet(), Seq("GenericLocate"), _SEQUENCE_octet());
  // One length byte and "o", four bytes for the empty relative name, then 0x0D = 13 for the
  // locator: 7 + 13 = 20 bytes. The empty hint comes last, so not even its length is written.
  Bytes expected{0x01, 'o', 0, 0, 0, 0, 0x0D};
  Add(expected, "GenericLocate");
  EXPECT_EQ(B(name), expected);

  _SEQUENCE_octet second;
  ASSERT_EQ(ZYLAssembleName_B(second, Seq("o"), _SEQUENCE_octet(), Seq("GenericLocate"), _SEQUENCE_octet()), S_OK);
  EXPECT_EQ(B(second), expected);
  EXPECT_EQ(second.maximum(), 20u);

  Fields f;
  ASSERT_TRUE(f.Split(name));
  EXPECT_EQ(S(f.id), "o");
  EXPECT_EQ(f.relative.length(), 0u);
  EXPECT_EQ(S(f.locator), "GenericLocate");
  EXPECT_EQ(f.hint.length(), 0u);
  // The views point into the name, they own nothing.
  EXPECT_EQ(f.locator.buffer(), name.buffer() + 7);
}

TEST(BinaryNames, IdentifierAloneIsOnePlusNBytes) {
  // Empty parts after the last filled one leave no trace, so the name is the length byte 3 and
  // three characters. Split must take the early end as three empty parts, not as damage.
  _SEQUENCE_octet name = ZYLAssembleName_B(Seq("abc"), {}, {}, {});
  EXPECT_EQ(B(name), (Bytes{3, 'a', 'b', 'c'}));
  Fields f;
  ASSERT_TRUE(f.Split(name));
  EXPECT_EQ(S(f.id), "abc");
  EXPECT_EQ(f.relative.length() + f.locator.length() + f.hint.length(), 0u);
}

// Which fields are present decides which lengths are written.
struct AssembleCase {
  std::string id, relative, locator, hint;
  uint32_t size;
};

class AssembleTable : public ::testing::TestWithParam<AssembleCase> {};

TEST_P(AssembleTable, SizeFollowsTheLastNonEmptyFieldAndSplitGivesThePartsBack) {
  const AssembleCase& c = GetParam();
  _SEQUENCE_octet name = ZYLAssembleName_B(Seq(c.id), Seq(c.relative), Seq(c.locator), Seq(c.hint));
  ASSERT_EQ(name.length(), c.size);
  Fields f;
  ASSERT_TRUE(f.Split(name));
  EXPECT_EQ(S(f.id), c.id);
  EXPECT_EQ(S(f.relative), c.relative);
  EXPECT_EQ(S(f.locator), c.locator);
  EXPECT_EQ(S(f.hint), c.hint);
}

// A filled part costs its length field plus its text: 1 byte for the identifier and the locator, 4
// for the relative name and the hint. Empty parts before the last filled one still cost their
// length field, so "ab" with the hint "h" alone takes 3 + 4 + 1 + 4 + 1 = 13 bytes.
INSTANTIATE_TEST_SUITE_P(Names, AssembleTable,
                         ::testing::Values(AssembleCase{"ab", "", "", "", 3},
                                           AssembleCase{"ab", "rr", "", "", 3 + 4 + 2},
                                           AssembleCase{"ab", "", "L", "", 3 + 4 + 1 + 1},
                                           AssembleCase{"ab", "", "", "h", 3 + 4 + 1 + 4 + 1},
                                           AssembleCase{"ab", "rr", "LL", "hhh", 3 + 6 + 3 + 7},
                                           AssembleCase{"ab", "rr", "", "hhh", 3 + 6 + 1 + 7}));

// A name needs an identifier, whatever the other parts hold. One overload answers with an empty
// sequence, the other with E_FAIL while the old value of the output stays in place.
TEST(BinaryNames, EmptyIdentifierMakesNoName) {
  EXPECT_EQ(ZYLAssembleName_B({}, Seq("r"), Seq("L"), Seq("h")).length(), 0u);
  _SEQUENCE_octet out = Seq("keep");
  EXPECT_EQ(ZYLAssembleName_B(out, {}, Seq("r"), {}, {}), E_FAIL);
  EXPECT_EQ(S(out), "keep");
}

TEST(BinaryNames, AssemblingIntoTheSplitNameItselfIsSafe) {
  _SEQUENCE_octet name = ZYLAssembleName_B(Seq("id"), Seq("rel"), Seq("loc"), Seq("hint"));
  Fields f;
  ASSERT_TRUE(f.Split(name));
  // The identifier, relative name and locator passed in are views into the very name that the call
  // replaces. The new bytes have to be complete before the old ones go, or the parts would be read
  // from released or overwritten memory.
  ASSERT_EQ(ZYLAssembleName_B(name, f.id, f.relative, f.locator, Seq("other")), S_OK);
  Fields g;
  ASSERT_TRUE(g.Split(name));
  EXPECT_EQ(S(g.relative), "rel");
  EXPECT_EQ(S(g.hint), "other");
}

TEST(BinaryNames, HintLayoutAndLimits) {
  // Empty hint: valid, four empty parts; one byte: invalid.
  _SHAREDSEQUENCE_octet type, docName, infos, last;
  EXPECT_TRUE(ZYLSplitHint_B(_SEQUENCE_octet(), type, docName, infos, last));
  EXPECT_FALSE(ZYLSplitHint_B(Seq(Bytes{0}), type, docName, infos, last));
  EXPECT_EQ(ZYLAssembleHint_B({}, {}, {}, {}).length(), 0u);

  // A hint has field widths of its own: one byte for the type length, two for the document name,
  // four for the infos and one for the last part. Here that gives 1 + 7 + 2 + 6 = 16 bytes, and
  // the two empty parts at the end are left out.
  _SEQUENCE_octet hint = ZYLAssembleHint_B(Seq("ZYLPart"), Seq("/d/p.x"), {}, {});
  Bytes expected{7};
  Add(expected, "ZYLPart");
  expected.insert(expected.end(), {6, 0});
  Add(expected, "/d/p.x");
  EXPECT_EQ(B(hint), expected);

  _SEQUENCE_octet full = ZYLAssembleHint_B({}, {}, Seq("xy"), Seq("z"));
  EXPECT_EQ(B(full), (Bytes{0, 0, 0, 2, 0, 0, 0, 'x', 'y', 1, 'z'}));
  ASSERT_TRUE(ZYLSplitHint_B(full, type, docName, infos, last));
  EXPECT_EQ(S(infos), "xy");
  EXPECT_EQ(S(last), "z");
}

// Each append adds one segment to the end of the relative name, and GetNamingContextName_B takes
// the last one off again. The identifier, locator and hint must come through both directions
// unchanged.
TEST(BinaryNames, AppendTwiceThenNamingContextGivesBackOneSegment) {
  _SEQUENCE_octet name = ZYLAssembleName_B(Seq("u"), {}, Seq("GenericLocate"), Seq("H"));
  _SEQUENCE_octet once = ZYLAppendName_B(name, Seq("first"));
  _SEQUENCE_octet twice = ZYLAppendName_B(once, Seq("second!"));
  Fields f;
  ASSERT_TRUE(f.Split(twice));
  // A segment carries a two-byte length, low byte first, so the chain is 2 + 5 + 2 + 7 = 16 bytes.
  // The lengths stand in front, so the last segment is reached by walking from the first.
  Bytes chain{5, 0};
  Add(chain, "first");
  chain.insert(chain.end(), {7, 0});
  Add(chain, "second!");
  EXPECT_EQ(B(f.relative), chain);
  EXPECT_EQ(S(f.hint), "H");

  _SEQUENCE_octet context, segment = Seq("junk");
  ASSERT_TRUE(GetNamingContextName_B(twice, context, segment));
  EXPECT_EQ(B(context), B(once));
  EXPECT_EQ(S(segment), "second!");

  ASSERT_TRUE(GetNamingContextName_B(once, context, segment));
  EXPECT_EQ(B(context), B(name));
  EXPECT_EQ(S(segment), "first");

  // No relative name, or one of exactly two bytes: no context.
  EXPECT_FALSE(GetNamingContextName_B(name, context, segment));
  // A refusal clears both outputs, so the segment "first" and the context of the previous call
  // cannot be mistaken for an answer.
  EXPECT_EQ(context.length() + segment.length(), 0u);
  EXPECT_FALSE(GetNamingContextName_B(ZYLAssembleName_B(Seq("u"), Seq(Bytes{0, 0}), {}, {}), context, segment));

  // An empty segment is dropped and not stored as a zero length. The call after it fails because
  // {1} announces an identifier byte that is not there.
  EXPECT_EQ(B(ZYLAppendName_B(name, {})), B(name));
  EXPECT_EQ(ZYLAppendName_B(Seq(Bytes{1}), Seq("s")).length(), 0u);
}

TEST(BinaryNames, ReplaceDocStorageNameKeepsEverythingElse) {
  _SEQUENCE_octet hint = ZYLAssembleHint_B(Seq("ZYLPart"), Seq("/old/p.x"), Seq("inf"), Seq("m"));
  _SEQUENCE_octet name = ZYLAssembleName_B(Seq("id"), Seq(Bytes{1, 0, 'a'}), Seq("GenericLocate"), hint);
  // Each accented letter is two bytes, so the storage name grows from 8 to 12 bytes. The document
  // name length inside the hint and the hint length around it both have to be rewritten, or the
  // splits below would fail.
  _SEQUENCE_octet renamed = ZYLReplaceDocStorageName(name, ZYLUnicodeString("/new/\xC3\xA9t\xC3\xA9.x"));
  Fields f;
  ASSERT_TRUE(f.Split(renamed));
  EXPECT_EQ(S(f.id), "id");
  EXPECT_EQ(B(f.relative), (Bytes{1, 0, 'a'}));
  EXPECT_EQ(S(f.locator), "GenericLocate");
  _SHAREDSEQUENCE_octet type, docName, infos, last;
  ASSERT_TRUE(ZYLSplitHint_B(f.hint, type, docName, infos, last));
  EXPECT_EQ(S(type), "ZYLPart");
  EXPECT_EQ(S(docName), "/new/\xC3\xA9t\xC3\xA9.x");
  EXPECT_EQ(S(infos), "inf");
  EXPECT_EQ(S(last), "m");
  EXPECT_EQ(ExtractShortestName_B(name).length(), 0u);
}

TEST(BinaryNames, CompleteNamesJoinAndSeparateDocumentAndObject) {
  _SEQUENCE_octet documentName =
      ZYLAssembleName_B(Seq("o"), {}, Seq("GenericLocate"), ZYLAssembleHint_B(Seq("feat"), Seq("C:\\cat\\lib.feat"), {}, {}));
  _SEQUENCE_octet objectName =
      ZYLAssembleName_B(Seq("x"), Seq(Bytes{1, 0, 'k'}), Seq("Other"), ZYLAssembleHint_B({}, {}, Seq("ai"), Seq("lm")));
  _SEQUENCE_octet complete;
  // The document gives the identifier, the locator, the type and the document name. The object
  // gives the relative name, the infos and the last part, while its own identifier "x" and locator
  // "Other" are dropped.
  ASSERT_EQ(ZYLCreateCompleteName_B(complete, documentName, objectName), S_OK);
  Fields f;
  ASSERT_TRUE(f.Split(complete));
  EXPECT_EQ(S(f.id), "o");
  EXPECT_EQ(B(f.relative), (Bytes{1, 0, 'k'}));
  EXPECT_EQ(S(f.locator), "GenericLocate");
  EXPECT_EQ(B(f.hint), B(ZYLAssembleHint_B(Seq("feat"), Seq("C:\\cat\\lib.feat"), Seq("ai"), Seq("lm"))));

  _SEQUENCE_octet document, object;
  ASSERT_EQ(ZYLExtractCompleteName_B(complete, document, object), S_OK);
  // A catalog keeps its file name only.
  EXPECT_EQ(B(document), B(ZYLAssembleName_B(Seq("o"), {}, Seq("GenericLocate"),
                                             ZYLAssembleHint_B(Seq("feat"), Seq("lib.feat"), {}, {}))));
  // The object name now carries the identifier "o" of the complete name and has no locator.
  // Joining and separating is therefore no round trip for the object's own identifier and locator.
  EXPECT_EQ(B(object), B(ZYLAssembleName_B(Seq("o"), Seq(Bytes{1, 0, 'k'}), {}, ZYLAssembleHint_B({}, {}, Seq("ai"), Seq("lm")))));

  EXPECT_EQ(ZYLCreateCompleteName_B(complete, Seq(Bytes{1}), objectName), E_FAIL);
  EXPECT_EQ(ZYLExtractCompleteName_B(Seq(Bytes{2, 'a'}), document, object), E_FAIL);
}

TEST(BinaryNames, PointedDocumentThroughEachHintForm) {
  // First form: type and storage name.
  _SEQUENCE_octet plain = NameWithHint(ZYLAssembleHint_B(Seq("ZYLPart"), Seq("C:/d/p.x|ZYLMO1"), {}, {}));
  EXPECT_EQ(GetFileFromName_B(plain).Std(), "C:/d/p.x|ZYLMO1");
  EXPECT_EQ(GetDocTypeFromName_B(plain).Std(), "ZYLPart");

  // Doc-id: 25 bytes for a nine-character identifier.
  Bytes docId = DocIdSequence("ZYLPart", "C:/ab.prt");
  ASSERT_EQ(docId.size(), 25u);
  // The doc-id marker in the type part changes how the next part is read: it is a doc-id sequence,
  // and both the file and the type are taken from inside it.
  _SEQUENCE_octet byId = NameWithHint(ZYLAssembleHint_B(ZYLGetDocIdId(), Seq(docId), {}, {}));
  EXPECT_EQ(GetFileFromName_B(byId).Std(), "C:/ab.prt");
  EXPECT_EQ(GetDocTypeFromName_B(byId).Std(), "ZYLPart");

  // Doc-link: the second (pointed) sequence counts.
  Bytes pointing = DocIdSequence("ZYLProduct", "C:/asm.prd");
  // After the version byte, each sequence has a two-byte length in front. The pointing one is 9 +
  // 10 + 10 = 29 bytes, and the high byte can stay 0 because that is below 256.
  Bytes link{1, static_cast<uint8_t>(pointing.size()), 0};
  link.insert(link.end(), pointing.begin(), pointing.end());
  link.insert(link.end(), {25, 0});
  link.insert(link.end(), docId.begin(), docId.end());
  _SEQUENCE_octet byLink = NameWithHint(ZYLAssembleHint_B(ZYLGetDocLinkId(), Seq(link), {}, {}));
  EXPECT_EQ(GetFileFromName_B(byLink).Std(), "C:/ab.prt");
  EXPECT_EQ(GetDocTypeFromName_B(byLink).Std(), "ZYLPart");

  // "DocLink" without its zero byte is an ordinary type name.
  _SEQUENCE_octet seven = NameWithHint(ZYLAssembleHint_B(Seq("DocLink"), Seq("C:/f.x"), {}, {}));
  EXPECT_FALSE(ZYLIsDocLink(Seq("DocLink")));
  EXPECT_EQ(GetFileFromName_B(seven).Std(), "C:/f.x");

  // A damaged doc-id sequence gives empty strings.
  Bytes cut(docId.begin(), docId.end() - 1);
  _SEQUENCE_octet damaged = NameWithHint(ZYLAssembleHint_B(ZYLGetDocIdId(), Seq(cut), {}, {}));
  EXPECT_TRUE(GetFileFromName_B(damaged).IsEmpty());
  EXPECT_TRUE(GetDocTypeFromName_B(damaged).IsEmpty());
}

TEST(BinaryNames, DocIdAndDocLinkSequencesAreReadExactly) {
  Bytes docId = DocIdSequence("ZYLPart", "C:/ab.prt");
  _SHAREDSEQUENCE_octet version, environment, type, identifier;
  const _SEQUENCE_octet docIdSeq = Seq(docId);  // the views point into it
  ASSERT_EQ(ZYLSplitDocIdSequence(docIdSeq, version, environment, type, identifier), S_OK);
  EXPECT_EQ(S(environment), "File");
  EXPECT_EQ(S(type), "ZYLPart");
  EXPECT_EQ(S(identifier), "C:/ab.prt");
  // The lengths must account for the whole sequence: one byte too many is refused just like one
  // byte too few.
  Bytes longer = docId;
  longer.push_back(0);
  EXPECT_EQ(ZYLSplitDocIdSequence(Seq(longer), version, environment, type, identifier), E_FAIL);
  Bytes shorter(docId.begin(), docId.end() - 1);
  EXPECT_EQ(ZYLSplitDocIdSequence(Seq(shorter), version, environment, type, identifier), E_FAIL);
  EXPECT_EQ(identifier.length(), 0u);

  Bytes other = DocIdSequence("ZYLPart", std::string(14, 'p'));
  ASSERT_EQ(other.size(), 30u);
  Bytes link{1, 25, 0};
  link.insert(link.end(), docId.begin(), docId.end());
  link.insert(link.end(), {30, 0});
  link.insert(link.end(), other.begin(), other.end());
  ASSERT_EQ(link.size(), 60u);
  _SHAREDSEQUENCE_octet pointing, pointed;
  const _SEQUENCE_octet linkSeq = Seq(link);
  ASSERT_EQ(ZYLSplitDocLinkSequence(linkSeq, pointing, pointed), S_OK);
  EXPECT_EQ(B(pointing), docId);
  EXPECT_EQ(B(pointed), other);
  link[0] = 2;
  EXPECT_EQ(ZYLSplitDocLinkSequence(Seq(link), pointing, pointed), E_FAIL);
  // The version is put back first, so that the next refusal can come from the length alone. Offset
  // 28 is the low byte of the second length: 1 + 2 + 25.
  link[0] = 1;
  link[28] = 31;  // the pointed length runs one byte past the end
  EXPECT_EQ(ZYLSplitDocLinkSequence(Seq(link), pointing, pointed), E_FAIL);
  EXPECT_EQ(ZYLSplitDocLinkSequence(Seq(Bytes{1, 0}), pointing, pointed), E_FAIL);
}

// Hostile names: every one is refused without reading past its bytes.
struct HostileCase {
  const char* what;
  Bytes bytes;
};

class HostileNames : public ::testing::TestWithParam<HostileCase> {};

// The same bytes also go to functions that take a whole name, because each must refuse the damage
// in its own way: an empty string, false or an empty sequence.
TEST_P(HostileNames, AreRefused) {
  const Bytes& bytes = GetParam().bytes;
  // An exact-size heap copy so that the address sanitizer sees any overrun.
  _SEQUENCE_octet name = Seq(bytes);
  Fields f;
  EXPECT_FALSE(f.Split(name)) << GetParam().what;
  EXPECT_TRUE(GetFileFromName_B(name).IsEmpty());
  _SEQUENCE_octet context, segment;
  EXPECT_FALSE(GetNamingContextName_B(name, context, segment));
  EXPECT_EQ(ZYLAppendName_B(name, Seq("s")).length(), 0u);
}

// Lengths are stored low byte first, so FF FF FF 7F is 2147483647, and adding it to an offset in a
// signed 32-bit number would overflow. A length has to be compared with the bytes that are left.
// The last row is a complete name plus one byte, since a split must use up its input exactly.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileNames,
    ::testing::Values(HostileCase{"empty", {}}, HostileCase{"one byte", {0}}, HostileCase{"one byte id", {1}},
                      HostileCase{"identifier past the end", {5, 'a'}},
                      HostileCase{"relative length cut", {1, 'a', 0, 0}},
                      HostileCase{"relative past the end", {1, 'a', 3, 0, 0, 0, 'x'}},
                      HostileCase{"negative relative length", {1, 'a', 0xFF, 0xFF, 0xFF, 0xFF}},
                      HostileCase{"huge relative length", {1, 'a', 0xFF, 0xFF, 0xFF, 0x7F, 'x'}},
                      HostileCase{"locator past the end", {1, 'a', 0, 0, 0, 0, 4, 'G'}},
                      HostileCase{"hint length cut", {1, 'a', 0, 0, 0, 0, 0, 1, 0}},
                      HostileCase{"hint past the end", {1, 'a', 0, 0, 0, 0, 0, 2, 0, 0, 0, 'h'}},
                      HostileCase{"negative hint length", {1, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
                      HostileCase{"one trailing byte", {1, 'a', 0, 0, 0, 0, 0, 1, 0, 0, 0, 'h', 'x'}}));

TEST(BinaryNames, HostileHintsAndRelativeNamesAreRefused) {
  _SHAREDSEQUENCE_octet type, docName, infos, last;
  for (const Bytes& hint : {Bytes{3, 'a'}, Bytes{0, 5, 0, 'x'}, Bytes{0, 0}, Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
                            Bytes{0, 0, 0, 0, 0, 0, 0, 2, 'z'}, Bytes{0, 0, 0, 0, 0, 0, 0, 1, 'z', '!'}}) {
    EXPECT_FALSE(ZYLSplitHint_B(Seq(hint), type, docName, infos, last)) << hint.size();
  }
  // A relative name whose segment length runs past its end.
  _SEQUENCE_octet name = ZYLAssembleName_B(Seq("u"), Seq(Bytes{1, 0, 'a', 9, 0, 'b'}), {}, {});
  // Assembling does not look into the relative name, as the "rr" rows of the table show. The
  // damage appears when the segments are walked: the second one announces 9 bytes and has 1.
  _SEQUENCE_octet context, segment;
  EXPECT_FALSE(GetNamingContextName_B(name, context, segment));
}

TEST(BinaryNames, PartsTooLongForTheirLengthFieldAreRefusedNotCut) {
  // The sizes come in pairs around a limit: 255 is the most a one-byte length can hold and 65535
  // the most for two bytes. Cut to one byte, 256 would become 0 and the text behind it would be
  // read as the next field.
  const _SEQUENCE_octet big255 = Seq(std::string(255, 'i'));
  const _SEQUENCE_octet big256 = Seq(std::string(256, 'i'));
  const _SEQUENCE_octet big65535 = Seq(std::string(65535, 'n'));
  const _SEQUENCE_octet big65536 = Seq(std::string(65536, 'n'));

  EXPECT_EQ(ZYLAssembleName_B(big255, {}, big255, {}).length(), 1u + 255 + 4 + 1 + 255);
  EXPECT_EQ(ZYLAssembleName_B(big256, {}, {}, {}).length(), 0u);
  EXPECT_EQ(ZYLAssembleName_B(Seq("o"), {}, big256, {}).length(), 0u);
  _SEQUENCE_octet out = Seq("keep");
  EXPECT_EQ(ZYLAssembleName_B(out, big256, {}, {}, {}), E_FAIL);
  EXPECT_EQ(S(out), "keep");

  _SEQUENCE_octet hint;
  EXPECT_EQ(ZYLAssembleHint_B(hint, big255, big65535, {}, big255), S_OK);
  EXPECT_EQ(ZYLAssembleHint_B(hint, big256, {}, {}, {}), E_FAIL);
  EXPECT_EQ(ZYLAssembleHint_B(hint, {}, big65536, {}, {}), E_FAIL);
  EXPECT_EQ(ZYLAssembleHint_B(hint, {}, {}, {}, big256), E_FAIL);
  EXPECT_EQ(ZYLAssembleHint_B({}, big65536, {}, {}).length(), 0u);

  _SEQUENCE_octet name = ZYLAssembleName_B(Seq("u"), {}, {}, {});
  // The relative name has a four-byte length and may pass 65535: the segment with its own two
  // length bytes makes 65537. The limit applies to the single segment.
  EXPECT_EQ(ZYLAppendName_B(name, big65535).length(), 1u + 1 + 4 + 2 + 65535);
  EXPECT_EQ(ZYLAppendName_B(name, big65536).length(), 0u);

  // A storage name that the document name part cannot hold gives no name.
  _SEQUENCE_octet pointed = NameWithHint(ZYLAssembleHint_B(Seq("ZYLPart"), Seq("p"), {}, {}));
  EXPECT_EQ(ZYLReplaceDocStorageName(pointed, ZYLUnicodeString(std::string(65536, 'p').c_str())).length(), 0u);
}
