/*
 * Gives each test a session, an empty model store and a folder of its own, and takes them down
 * again afterwards. It also implements the stream container whose text goes out through Stream and
 * comes back through UnStream, with an answer that a test can force. The tests build their small
 * models with NewRoot and then NewChild.
 */
#include "ZYLMOExtFixture.h"

#include "ZYLMOEntity.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstring>

ZYLImplementClass(TestStreamCont, ZYLContainerAdhesion, ZYLDataExtension, "TestStreamCont", "ObjectModelerExtTests");
ZYLBindInterface(ZYLIContainer, TestStreamCont);
ZYLBindInterface(ZYLIStream, TestStreamCont);
ZYLBindInterface(LifeCycleObject, TestStreamCont);
ZYLBindInterface(ZYLIUuid, TestStreamCont);

HRESULT TestStreamCont::_unstreamAnswer = 0;

HRESULT TestStreamCont::Stream(ZYLStreamArea*& oArea) {
  oArea = _text.empty() ? nullptr : ZYLNewStreamArea(_text.data(), static_cast<uint32_t>(_text.size()));
  return 0;
}

HRESULT TestStreamCont::UnStream(ZYLStreamArea* iArea) {
  // The length is noted even when the forced answer then refuses the area.
  _lastAreaLength = iArea ? iArea->length() : 0;
  if (_unstreamAnswer != 0) return _unstreamAnswer;
  if (iArea && iArea->Get()) {
    const char* bytes = static_cast<const char*>(iArea->Get());
    // The text ends at the first null byte or at the area's length, so an unterminated area is not
    // read past its end.
    _text.assign(bytes, strnlen(bytes, iArea->length()));
  }
  return 0;
}

TestStreamCont* StreamOf(ZYLBaseUnknown* iContainer) {
  ZYLIStream_var stream(iContainer);
  return stream ? dynamic_cast<TestStreamCont*>(stream->GetImpl(1)) : nullptr;
}

void ZYLMOExtTest::SetUp() {
  _folder = std::filesystem::temp_directory_path() /
            ("zylmoext_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(_folder);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("omext session", session), S_OK);
  ZYLObject::DefType("TestStreamCont", "ZYLContainer");
  ZYLObject::DefType("TestRootCont", "ZYLContainer");
  TestStreamCont::_unstreamAnswer = 0;
}

void ZYLMOExtTest::TearDown() {
  // Models go first, while the storage managers and the session still exist.
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  if (ZYLSession::GetPtrSession()) Delete_Session("omext session", 0, 0);
  std::error_code ec;
  std::filesystem::remove_all(_folder, ec);
}

ZYLMOPlug* ZYLMOExtTest::NewRoot() { return ZYLMOPlug::CreateContainer("TestRootCont", nullptr, 1, nullptr); }

ZYLMOPlug* ZYLMOExtTest::NewChild(ZYLMOPlug* iFather, const char* iType) {
  return ZYLMOPlug::CreateContainer(iType, iFather, 1, nullptr);
}
