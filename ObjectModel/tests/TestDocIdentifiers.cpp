// Document identifiers and links: their byte forms, the services between
// binary names and identifiers, and the file environment's caches.
#include "SessionFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLDocEnvManager.h"
#include "ZYLDocId.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocument.h"
#include "ZYLEmbeddedDocument.h"
#include "ZYLLinkServices.h"
#include "ZYLNameServices.h"
#include "ZYLSimpleDocLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Copies the bytes into a vector so that two sequences compare by content and a failed check
// prints them.
std::vector<uint8_t> DocIdentifiersBytes(const _SEQUENCE_octet& iSequence) {
  return std::vector<uint8_t>(iSequence.buffer(), iSequence.buffer() + iSequence.length());
}
_SEQUENCE_octet Sequence(const std::string& iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iText.size()), reinterpret_cast<const uint8_t*>(iText.data()));
}
std::string Text(const _SEQUENCE_octet& iSequence) {
  return std::string(reinterpret_cast<const char*>(iSequence.buffer()), iSequence.length());
}

// A file-environment identifier, released with the object.
struct FileId {
  // When there is no "File" environment, _id stays null and the constructor reports nothing, so a
  // test that depends on the identifier has to check _id itself. The environment is released at
  // once; the identifier keeps its own reference.
  explicit FileId(const char* iText) {
    ZYLIDocEnvironment* environment = ZYLDocEnvManager::GetEnvironment("File");
    if (environment) {
      environment->RecoverDocId(iText, &_id);
      environment->Release();
    }
  }
  ~FileId() {
    if (_id) _id->Release();
  }
  // A copy would hold the same pointer without a reference of its own, and both destructors would
  // release it.
  FileId(const FileId&) = delete;
  FileId& operator=(const FileId&) = delete;
  ZYLIDocId* _id = nullptr;
};
}  // namespace

class DocIdentifiers : public SessionFixture {
 protected:
  // Dropping the registry here keeps one test's cached identifiers from reaching the next; a new
  // registry starts with empty caches. It goes before the session that the base class tears down.
  void TearDown() override {
    ZYLDocEnvManager::DeleteDocEnvManager();
    SessionFixture::TearDown();
  }
};

TEST_F(DocIdentifiers, DocIdSequenceGolden25Bytes) {
  FileId id("C:/a/b.ZY");  // nine characters
  ASSERT_NE(id._id, nullptr);
  _SEQUENCE_octet sequence;
  ASSERT_EQ(ZYLCreateSequenceFromDocId(sequence, id._id, "ZYLPart"), S_OK);
  // The layout is one version byte, the environment with a one-byte length, the type with a
  // one-byte length, then the identifier with a two-byte length, low byte first. Here that is 1 +
  // (1 + 4) + (1 + 7) + (2 + 9) = 25 bytes.
  std::vector<uint8_t> expected = {1, 4, 'F', 'i', 'l', 'e', 7, 'Z', 'Y', 'L', 'P', 'a', 'r', 't', 9, 0};
  for (char c : std::string("C:/a/b.ZY")) expected.push_back(static_cast<uint8_t>(c));
  EXPECT_EQ(DocIdentifiersBytes(sequence), expected);
  ASSERT_EQ(sequence.length(), 25u);

  _SHAREDSEQUENCE_octet version, environment, type, identifier;
  ASSERT_EQ(ZYLSplitDocIdSequence(sequence, version, environment, type, identifier), S_OK);
  EXPECT_EQ(Text(environment), "File");
  EXPECT_EQ(Text(type), "ZYLPart");
  EXPECT_EQ(Text(identifier), "C:/a/b.ZY");

  _SEQUENCE_octet longer = sequence;
  // The lengths inside must account for the whole sequence: one byte after the identifier is
  // refused, and so is a sequence cut one byte short, as the 24-byte copy below shows.
  longer.Append(0);
  EXPECT_EQ(ZYLSplitDocIdSequence(longer, version, environment, type, identifier), E_FAIL);
  _SEQUENCE_octet shorter(24, sequence.buffer());
  EXPECT_EQ(ZYLSplitDocIdSequence(shorter, version, environment, type, identifier), E_FAIL);

  // Read back: the same identifier object and the type.
  ZYLIDocId* back = nullptr;
  ZYLUnicodeString backType;
  ASSERT_EQ(ZYLCreateDocIdFromSequence(&back, backType, sequence), S_OK);
  EXPECT_TRUE(back->IsEqual(id._id));
  EXPECT_EQ(backType, ZYLUnicodeString("ZYLPart"));
  back->Release();
}

// What the writer writes can be read back: an empty type keeps its zero
// length; texts are UTF-8; over-long texts are refused.
TEST_F(DocIdentifiers, WriterWritesWhatTheReaderReads) {
  // The literal is split after \xa8 because a hex escape takes every hex digit that follows, and
  // the "ce" of the name would be read as part of it. The two escaped bytes are one accented
  // letter in UTF-8.
  FileId accented("/tmp/pi\xc3\xa8" "ce.ZYLPart");
  _SEQUENCE_octet sequence;
  ASSERT_EQ(ZYLCreateSequenceFromDocId(sequence, accented._id, ""), S_OK);
  _SHAREDSEQUENCE_octet version, environment, type, identifier;
  ASSERT_EQ(ZYLSplitDocIdSequence(sequence, version, environment, type, identifier), S_OK);
  EXPECT_EQ(type.length(), 0u);
  EXPECT_EQ(SequenceToUnicode(identifier), ZYLUnicodeString("/tmp/pi\xc3\xa8" "ce.ZYLPart"));

  // The type's length is stored in a single byte, so 255 is the largest that fits and 256
  // characters must be refused rather than wrapped to 0.
  EXPECT_EQ(ZYLCreateSequenceFromDocId(sequence, accented._id, ZYLUnicodeString(std::string(256, 't').c_str())),
            E_FAIL);
  EXPECT_EQ(ZYLCreateSequenceFromDocId(sequence, nullptr, "ZYLPart"), E_FAIL);
  auto* orphanObject = new ZYLDocId;  // no environment: an empty environment name
  // The _var takes its own reference, so the one that came with new is released on the next line.
  // From then on orphan alone keeps the object.
  ZYLIDocId_var orphan(orphanObject);
  orphanObject->Release();
  ASSERT_EQ(ZYLCreateSequenceFromDocId(sequence, orphan, "ZYLPart"), S_OK);
  ZYLIDocId* back = nullptr;
  ZYLUnicodeString backType;
  // Writing an identifier without an environment succeeds, but reading needs an environment to
  // recover the identifier from. It fails and leaves the output pointer null.
  EXPECT_EQ(ZYLCreateDocIdFromSequence(&back, backType, sequence), E_FAIL);
  EXPECT_EQ(back, nullptr);
}

TEST_F(DocIdentifiers, AssembleRefusesEmptyParts) {
  // The assembling function takes the parts as raw bytes and is stricter than
  // ZYLCreateSequenceFromDocId: an empty type is refused here, while the writer accepts one and
  // stores a zero length.
  _SEQUENCE_octet out, v = Sequence("\x01"), e = Sequence("File"), t = Sequence("ZYLPart"), i = Sequence("x");
  EXPECT_EQ(ZYLAssembleDocIdSequence(out, v, e, t, i), S_OK);
  // The terms are 4 for "File", 7 for "ZYLPart", 1 for "x", and 5 for the version byte, the two
  // one-byte lengths and the two-byte length.
  EXPECT_EQ(out.length(), 4u + 7u + 1u + 5u);
  EXPECT_EQ(ZYLAssembleDocIdSequence(out, v, _SEQUENCE_octet(), t, i), E_FAIL);
  EXPECT_EQ(ZYLAssembleDocIdSequence(out, v, e, _SEQUENCE_octet(), i), E_FAIL);
  EXPECT_EQ(ZYLAssembleDocIdSequence(out, v, e, t, _SEQUENCE_octet()), E_FAIL);
  EXPECT_EQ(ZYLAssembleDocLinkSequence(out, _SEQUENCE_octet(), t), E_FAIL);
}

TEST_F(DocIdentifiers, DocLinkSequenceGolden60Bytes) {
  // The two parts differ in length and in content (0 to 24 against 100 to 129), so swapped or
  // shifted parts would show up in the comparison after the split.
  _SEQUENCE_octet pointing(25, nullptr), pointed(30, nullptr), link;
  for (uint32_t k = 0; k < 25; ++k) pointing[k] = static_cast<uint8_t>(k);
  for (uint32_t k = 0; k < 30; ++k) pointed[k] = static_cast<uint8_t>(100 + k);
  ASSERT_EQ(ZYLAssembleDocLinkSequence(link, pointing, pointed), S_OK);
  // A link is a version byte followed by two parts, each behind a two-byte length with the low
  // byte first: 1 + 2 + 25 + 2 + 30 = 60. The second length therefore starts at index 3 + 25 = 28.
  ASSERT_EQ(link.length(), 60u);
  EXPECT_EQ(link[0], 1);
  EXPECT_EQ(link[1], 25);
  EXPECT_EQ(link[2], 0);
  EXPECT_EQ(link[28], 30);
  EXPECT_EQ(link[29], 0);
  _SHAREDSEQUENCE_octet a, b;
  ASSERT_EQ(ZYLSplitDocLinkSequence(link, a, b), S_OK);
  EXPECT_EQ(DocIdentifiersBytes(a), DocIdentifiersBytes(pointing));
  EXPECT_EQ(DocIdentifiersBytes(b), DocIdentifiersBytes(pointed));
  // Only the version byte is changed, so the refusal comes from the version and not from the
  // lengths.
  link[0] = 2;
  EXPECT_EQ(ZYLSplitDocLinkSequence(link, a, b), E_FAIL);
}

TEST_F(DocIdentifiers, DocLinkRoundTripThroughTheFileEnvironment) {
  FileId pointing(PathOf("a.ZYLPart").c_str());
  FileId pointed(PathOf("b.ZYLPart").c_str());
  ZYLIDocEnvironment* environment = ZYLDocEnvManager::GetEnvironment("File");
  ZYLIDocDescriptor* descriptor = nullptr;
  // The link is made from the pointing document's descriptor and the pointed document's
  // identifier, so the pointing side has to be turned into a descriptor first.
  ASSERT_EQ(environment->RecoverDocDescriptor(pointing._id, &descriptor), S_OK);
  ZYLIDocLink* link = nullptr;
  ASSERT_EQ(ZYLSimpleDocLink::Create(&link, pointed._id, "ZYLPart", descriptor), S_OK);
  _SEQUENCE_octet sequence;
  ASSERT_EQ(ZYLCreateSequenceFromLinkId(sequence, link), S_OK);
  ZYLIDocLink* back = nullptr;
  ASSERT_EQ(ZYLCreateDocLinkFromSequence(&back, sequence), S_OK);
  ZYLIDocId* backPointed = nullptr;
  ASSERT_EQ(back->GetPointedDocId(&backPointed), S_OK);
  EXPECT_TRUE(backPointed->IsEqual(pointed._id));
  ZYLUnicodeString type;
  back->GetPointedDocType(type);
  EXPECT_EQ(type, ZYLUnicodeString("ZYLPart"));
  // The start value 7 shows that GetCounter writes 0 to its argument even though it answers
  // E_NOTIMPL.
  int count = 7;
  EXPECT_EQ(back->GetCounter(count), E_NOTIMPL);
  EXPECT_EQ(count, 0);
  backPointed->Release();
  back->Release();
  link->Release();
  descriptor->Release();
  environment->Release();
}

TEST_F(DocIdentifiers, NamesAndHints) {
  _SEQUENCE_octet first = GetDocumentLinkableName("/parts/gear.ZYLPart", "ZYLPart");
  _SHAREDSEQUENCE_octet id, rel, type, hint, kind, value, infos, last;
  ASSERT_TRUE(ZYLSplitName_B(first, id, rel, type, hint));
  EXPECT_EQ(Text(id), "o");
  EXPECT_EQ(Text(type), "GenericLocate");
  ASSERT_TRUE(ZYLSplitHint_B(hint, kind, value, infos, last));
  EXPECT_EQ(Text(kind), "ZYLPart");
  EXPECT_EQ(Text(value), "/parts/gear.ZYLPart");
  // For the "feat" type the name gives back only the file name, without the folder; the part above
  // kept its whole path.
  _SEQUENCE_octet catalog = GetDocumentLinkableName("/cat/screws.feat", "feat");
  EXPECT_EQ(GetFileFromName_B(catalog), ZYLUnicodeString("screws.feat"));

  ZYLUnicodeString environment, docType, identifier;
  // The hint holds just a type and a path. The environment is not written in it, and "File" is
  // what such a hint is taken to mean.
  ASSERT_EQ(ZYLGetPtdDocInfosFromHint(environment, docType, identifier, hint), S_OK);
  EXPECT_EQ(environment, ZYLUnicodeString("File"));
  EXPECT_EQ(docType, ZYLUnicodeString("ZYLPart"));
  EXPECT_EQ(identifier, ZYLUnicodeString("/parts/gear.ZYLPart"));

  ZYLIDocId* docId = nullptr;
  ZYLUnicodeString idType;
  ASSERT_EQ(ZYLCreateDocIdFromNameB(&docId, idType, first), S_OK);
  ZYLUnicodeString text;
  docId->GetIdentifier(text);
  EXPECT_EQ(text, ZYLUnicodeString("/parts/gear.ZYLPart"));
  EXPECT_EQ(idType, ZYLUnicodeString("ZYLPart"));
  docId->Release();

  // Rewritten as a doc-id hint, the other parts kept; a second update has
  // nothing to do.
  _SEQUENCE_octet updated, again;
  ASSERT_EQ(ZYLUpdateNameB(first, updated), S_OK);
  ASSERT_TRUE(ZYLSplitName_B(updated, id, rel, type, hint));
  EXPECT_EQ(Text(id), "o");
  EXPECT_EQ(Text(type), "GenericLocate");
  ASSERT_TRUE(ZYLSplitHint_B(hint, kind, value, infos, last));
  EXPECT_TRUE(ZYLIsDocId(kind));
  ASSERT_EQ(ZYLGetPtdDocInfosFromHint(environment, docType, identifier, hint), S_OK);
  EXPECT_EQ(identifier, ZYLUnicodeString("/parts/gear.ZYLPart"));
  // S_FALSE marks a name that is already in the new form. The output is still filled, with the
  // same bytes, so a caller can use it after either result.
  EXPECT_EQ(ZYLUpdateNameB(updated, again), S_FALSE);
  EXPECT_EQ(DocIdentifiersBytes(again), DocIdentifiersBytes(updated));
  ZYLIDocLink* link = nullptr;
  // The updated hint carries a document identifier and not a link between two documents, so no
  // link can be made from it.
  EXPECT_EQ(ZYLCreateDocLinkFromNameB(&link, updated), E_FAIL);
}

TEST_F(DocIdentifiers, FileEnvironmentCaches) {
  EXPECT_EQ(ZYLDocEnvManager::GetEnvironment("Other"), nullptr);
  FileId catalogA("/one/screws.feat");
  FileId catalogB("/two/screws.feat");
  ASSERT_NE(catalogA._id, nullptr);
  // Catalogs are identified by their file name alone, so the same name in two folders is one
  // identifier. Parts are identified by their full path, and the case of the letters counts, as
  // the checks on gear and GEAR show.
  EXPECT_TRUE(catalogA._id->IsEqual(catalogB._id));
  ZYLUnicodeString text;
  catalogA._id->GetIdentifier(text);
  EXPECT_EQ(text, ZYLUnicodeString("screws.feat"));
  FileId part("/one/gear.ZYLPart");
  FileId partAgain("/one/gear.ZYLPart");
  FileId other("/one/GEAR.ZYLPart");
  EXPECT_TRUE(part._id->IsEqual(partAgain._id));
  EXPECT_FALSE(part._id->IsEqual(other._id));

  // An identifier of no environment gets no descriptor.
  auto* orphanObject = new ZYLDocId(nullptr, "/one/gear.ZYLPart");
  // The identifier has a proper path but a null environment, so the E_FAIL below is due to the
  // missing environment and not to the text.
  ZYLIDocId_var orphan(orphanObject);
  orphanObject->Release();
  ZYLIDocEnvironment* environment = ZYLDocEnvManager::GetEnvironment("File");
  ZYLIDocDescriptor* descriptor = nullptr;
  EXPECT_EQ(environment->RecoverDocDescriptor(orphan, &descriptor), E_FAIL);
  ZYLUnicodeString name;
  environment->GetName(name);
  EXPECT_EQ(name, ZYLUnicodeString("File"));
  environment->Release();

  // A new registry starts with empty caches.
  ZYLDocEnvManager::DeleteDocEnvManager();
  FileId fresh("/one/gear.ZYLPart");
  ASSERT_NE(fresh._id, nullptr);
  // Both identifiers were made from the same path. They are unequal because they come from
  // different registries, so identifiers kept across DeleteDocEnvManager no longer match new ones.
  // part can still be used here because it holds its own reference.
  EXPECT_FALSE(fresh._id->IsEqual(part._id));
}

TEST_F(DocIdentifiers, EmbeddedDocumentsGetDistinctStorageNames) {
  ZYLDocument* container = ZYLDocument::Create("ZYLProduct", PathOf("host.ZYLProduct").c_str());
  container->displayName("Host");
  ZYLDocument* first = ZYLDocument::Create("ZYLPart", PathOf("p1.ZYLPart").c_str());
  ZYLDocument* second = ZYLDocument::Create("ZYLPart", PathOf("p2.ZYLPart").c_str());
  // The last argument chooses the read-only form: 1 puts "ReadOnly_" into the storage name after
  // "ZYLEmbed_", 0 leaves it out.
  ZYLCreateEmbeddedDocument(container, *first, 1);
  ZYLCreateEmbeddedDocument(container, *second, 0);
  const std::string host = PathOf("host.ZYLProduct");
  const std::string a = first->StorageName().ConvertToChar();
  const std::string b = second->StorageName().ConvertToChar();
  // A search from the end that may start no later than position 0 answers 0 exactly when the text
  // begins with the given prefix. The container's storage name and "|" come first in an embedded
  // document's name.
  EXPECT_EQ(a.rfind(host + "|ZYLEmbed_ReadOnly_", 0), 0u) << a;
  EXPECT_EQ(b.rfind(host + "|ZYLEmbed_", 0), 0u) << b;
  EXPECT_EQ(b.find("ReadOnly_"), std::string::npos);
  EXPECT_NE(a.substr(a.rfind('_')), "");
  EXPECT_EQ(first->displayName(), ZYLUnicodeString("ZYLPart In Document Host"));
  // Embedding the first document again without the read-only flag gives it the same kind of name
  // as the second, so here only the generated ending can keep the two apart.
  ZYLCreateEmbeddedDocument(container, *first, 0);
  EXPECT_NE(first->StorageName(), second->StorageName());
  EXPECT_EQ(first->GetModificationTime(), container->GetModificationTime());
}
