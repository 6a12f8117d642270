// Save files: opening, the lifecycle moments that write them, damaged files and safe writes.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TestWorld.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "persistence/CipherPrimitives.h"
#include "persistence/Cryptography.h"
#include "persistence/FileDelegate.h"
#include "persistence/GameData.h"
#include "persistence/NrbfString.h"
#include "persistence/SafeFile.h"
#include "persistence/SaveCodec.h"
#include "persistence/VoFile.h"

using namespace testing_support;

namespace {

const char* const kUnreadable = "Can't deserialize, file format not found!";

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

nlohmann::json SavedJson(const std::filesystem::path& path) {
  return nlohmann::json::parse(savecodec::Decode(ReadBytes(path)));
}

class SaveFiles : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Application::SetPersistentDataPath(dir_.path());
  }
  void TearDown() override {
    safefile::SetBeforeReplaceHook({});
    TestWorld::TearDown();
  }
  std::filesystem::path FileOf(const std::string& name = "") const {
    return dir_.path() / ("(GameData)" + name + ".vo");
  }
  // A new run over the same data folder.
  void Restart() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
  }
  TempDir dir_;
};

TEST_F(SaveFiles, FirstOpenWritesTheFreshRecordAtOnce) {
  auto data = VoFile::Open<GameData>("");
  ASSERT_TRUE(std::filesystem::exists(FileOf()));
  EXPECT_TRUE(data->cryption());
  EXPECT_EQ(data->path(), FileOf().string());
  EXPECT_EQ(savecodec::Decode(ReadBytes(FileOf())), RecordToJsonText(GameData{}));
  EXPECT_EQ(*FileDelegate::openedFiles, std::vector<std::string>{FileOf().string()});
  EXPECT_EQ(CountRootsNamed("FileDelegate"), 1);
  EXPECT_TRUE(log_.Contains("<color=#ff0000ff>FileDelegate Initialized!</color>"));
  EXPECT_FALSE(std::filesystem::exists(safefile::TemporaryPathFor(FileOf())));
}

TEST_F(SaveFiles, PauseWritesResumeDoesNot) {
  auto data = VoFile::Open<GameData>("");
  data->money = 55;
  world().PostApplicationPause(false);
  Step();
  EXPECT_EQ(SavedJson(FileOf())["money"], 0);
  world().PostApplicationPause(true);
  Step();
  EXPECT_EQ(SavedJson(FileOf())["money"], 55);
}

TEST_F(SaveFiles, QuitWritesEveryOpenedRecordInOrder) {
  auto a = VoFile::Open<GameData>("a");
  auto b = VoFile::Open<GameData>("b");
  a->killed = 1;
  b->killed = 2;
  std::vector<std::string> order;
  for (const auto& entry : *FileDelegate::onQuit.Snapshot()) order.push_back(entry.name);
  EXPECT_EQ(order,
            (std::vector<std::string>{"nothing", FileOf("a").string(), FileOf("b").string()}));
  world().NotifyApplicationQuit();
  EXPECT_EQ(SavedJson(FileOf("a"))["killed"], 1);
  EXPECT_EQ(SavedJson(FileOf("b"))["killed"], 2);
}

TEST_F(SaveFiles, TwoOpensOfOneNameGiveTwoRecordsAndRegisterTheFirst) {
  auto first = VoFile::Open<GameData>("");
  first->money = 10;
  auto second = VoFile::Open<GameData>("");
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(second->money, 0);  // read from the file, not shared
  EXPECT_EQ(FileDelegate::openedFiles->size(), 1u);
  EXPECT_EQ(FileDelegate::onPause.count(), 2u);  // the do-nothing handler and the first's
  second->money = 99;
  world().NotifyApplicationPause(true);
  EXPECT_EQ(SavedJson(FileOf())["money"], 10);
}

TEST_F(SaveFiles, TwoNamesGiveTwoFilesBothRegistered) {
  auto plain = VoFile::Open<GameData>("");
  auto other = VoFile::Open<GameData>("anotherData");
  EXPECT_TRUE(std::filesystem::exists(FileOf()));
  EXPECT_TRUE(std::filesystem::exists(FileOf("anotherData")));
  EXPECT_EQ(*FileDelegate::openedFiles,
            (std::vector<std::string>{FileOf().string(), FileOf("anotherData").string()}));
  plain->arrowStock = 4;
  other->arrowStock = 7;
  world().NotifyApplicationPause(true);
  EXPECT_EQ(SavedJson(FileOf())["arrowStock"], 4);
  EXPECT_EQ(SavedJson(FileOf("anotherData"))["arrowStock"], 7);
  EXPECT_EQ(VoDevice::filePath<GameData>(), FileOf().string());
}

TEST_F(SaveFiles, DamagedFilesAreLoggedLeftInPlaceAndGiveAFreshRecord) {
  auto underOtherKey = [] {
    const std::string stock = Cryptography::passwordHash;
    Cryptography::passwordHash = "some other phrase";
    std::string bytes = savecodec::Encode("{\"money\":5}");
    Cryptography::passwordHash = stock;
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string header = nrbf::WriteString("").substr(0, 17);
  const Case cases[] = {
      {"not a stream", "this is not a save file"},
      {"empty file", ""},
      {"root is not a string", header + std::string("\x0C\x02\x00\x00\x00\x01"
                                                    "a\x0B",
                                                    8)},
      {"length prefix past the end", header + std::string("\x06\x01\x00\x00\x00\x7F"
                                                          "ab\x0B",
                                                          9)},
      {"bad Base64", nrbf::WriteString("****not base64****")},
      {"not whole blocks", nrbf::WriteString(cipher::Base64Encode(std::string(15, 'z')))},
      {"wrong key", underOtherKey()},
      {"JSON of another shape", savecodec::Encode("[1,2,3]")},
      {"a field of the wrong kind", savecodec::Encode("{\"money\":\"lots\"}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    log_.Clear();
    WriteBytes(FileOf(), c.bytes);
    auto data = VoFile::Open<GameData>("");
    EXPECT_EQ(log_.texts(engine::LogLevel::Error), std::vector<std::string>{kUnreadable});
    EXPECT_EQ(RecordToJsonText(*data), RecordToJsonText(GameData{}));
    EXPECT_FALSE(data->cryption());
    EXPECT_EQ(data->path(), "");
    EXPECT_TRUE(FileDelegate::openedFiles->empty());
    data->money = 1000;
    world().NotifyApplicationPause(true);
    world().NotifyApplicationQuit();
    EXPECT_EQ(ReadBytes(FileOf()), c.bytes);
  }
}

TEST_F(SaveFiles, AFreshFileThatCannotBeWrittenIsLoggedAndNotRegistered) {
  WriteBytes(dir_.path() / "a-file", "x");
  engine::Application::SetPersistentDataPath(dir_.path() / "a-file" / "folder");
  auto data = VoFile::Open<GameData>("");
  EXPECT_TRUE(log_.Contains(
      "Can't serialize object,make sure the object have attribute [System.Serializable]"));
  EXPECT_FALSE(data->cryption());
  EXPECT_TRUE(FileDelegate::openedFiles->empty());
}

TEST_F(SaveFiles, AFailedSaveLogsOneWarningAndKeepsTheOldFile) {
  auto data = VoFile::Open<GameData>("");
  data->money = 5;
  ASSERT_TRUE(VoFile::Save(*data));
  const std::string before = ReadBytes(FileOf());
  data->money = 777;
  safefile::SetBeforeReplaceHook([] { return false; });
  log_.Clear();
  EXPECT_FALSE(VoFile::Save(*data));
  ASSERT_EQ(log_.texts(engine::LogLevel::Warning).size(), 1u);
  const std::string warning = log_.texts(engine::LogLevel::Warning)[0];
  EXPECT_NE(warning.find("Can't save"), std::string::npos);
  EXPECT_EQ(warning.find("777"), std::string::npos);
  EXPECT_EQ(warning.find(Cryptography::saltKey), std::string::npos);
  EXPECT_EQ(ReadBytes(FileOf()), before);
  EXPECT_FALSE(std::filesystem::exists(safefile::TemporaryPathFor(FileOf())));
}

TEST_F(SaveFiles, AProcessKilledBeforeTheRenameLeavesTheOldFileReadable) {
  auto data = VoFile::Open<GameData>("");
  data->money = 5;
  ASSERT_TRUE(VoFile::Save(*data));
  EXPECT_EXIT(
      {
        data->money = 777;
        safefile::SetBeforeReplaceHook([]() -> bool { std::_Exit(3); });
        VoFile::Save(*data);
      },
      testing::ExitedWithCode(3), "");
  EXPECT_TRUE(std::filesystem::exists(safefile::TemporaryPathFor(FileOf())));  // the new text
  Restart();
  EXPECT_EQ(GameData::instance().money, 5);
  EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
}

TEST_F(SaveFiles, TheBackKeyRaisesOnBackOncePerPress) {
  FileDelegate::Initialize();
  int backs = 0;
  FileDelegate::onBack.Add([&] { ++backs; });
  world().input().Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
  Step();
  Step();  // held: no second raise
  EXPECT_EQ(backs, 1);
  world().input().Queue(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
  world().input().Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
  Step();
  EXPECT_EQ(backs, 2);
}

TEST_F(SaveFiles, DeleteRemovesTheFile) {
  auto data = VoFile::Open<GameData>("");
  VoFile::delete_(data->path());
  EXPECT_FALSE(std::filesystem::exists(FileOf()));
  VoFile::delete_(data->path());  // nothing there: no failure
}

}  // namespace
