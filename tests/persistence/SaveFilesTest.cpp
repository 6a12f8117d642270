// Save files: opening, the lifecycle moments that write them, damaged files and safe writes.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "FifoGuard.h"
#include "TestWorld.h"
#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/Resources.h"
#include "engine/input/Input.h"
#include "persistence/CipherPrimitives.h"
#include "persistence/Cryptography.h"
#include "persistence/FileDelegate.h"
#include "persistence/GameData.h"
#include "persistence/NrbfString.h"
#include "persistence/SaveCodec.h"
#include "persistence/VoFile.h"

using namespace testing_support;

namespace {

// Expected when a file opens but its contents are no usable record. Files that can't be opened at
// all get a different message, with path and reason.
const char* const kUnreadable = "Can't deserialize, file format not found!";

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, so compare against known contents where that matters.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Undoes the save encoding and parses the text, giving tests a view of the disk that doesn't
// depend on any record in memory. Text that isn't JSON makes parse throw and fails the test.
nlohmann::json SavedJson(const std::filesystem::path& path) {
  return nlohmann::json::parse(savecodec::Decode(ReadBytes(path)));
}

// Gives each test its own data folder and a way to begin a second run over it. Tests compare three
// things: the record in memory, the bytes on disk, and the handlers that FileDelegate holds.
class SaveFiles : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Application::SetPersistentDataPath(dir_.path());
  }
  void TearDown() override {
    // The hook is set through a static call and would otherwise go on blocking or ending saves in
    // later tests.
    engine::AtomicFile::SetBeforeReplaceHook({});
    TestWorld::TearDown();
  }
  // An empty name gives (GameData).vo, and "a" gives (GameData)a.vo.
  std::filesystem::path FileOf(const std::string& name = "") const {
    return dir_.path() / ("(GameData)" + name + ".vo");
  }
  // A new run over the same data folder.
  void Restart() {
    // Destroying the old world first keeps the two runs from overlapping.
    world_.reset();
    world_ = std::make_unique<engine::World>();
  }
  TempDir dir_;
};

TEST_F(SaveFiles, FirstOpenWritesTheFreshRecordAtOnce) {
  // Nothing is saved explicitly in this test, so the file found below can come only from the open
  // itself.
  auto data = VoFile::Open<GameData>("");
  ASSERT_TRUE(std::filesystem::exists(FileOf()));
  EXPECT_TRUE(data->cryption());
  EXPECT_EQ(data->path(), FileOf().string());
  EXPECT_EQ(savecodec::Decode(ReadBytes(FileOf())), RecordToJsonText(GameData{}));
  EXPECT_EQ(*FileDelegate::openedFiles, std::vector<std::string>{FileOf().string()});
  EXPECT_EQ(CountRootsNamed("FileDelegate"), 1);
  EXPECT_TRUE(log_.Contains("<color=#ff0000ff>FileDelegate Initialized!</color>"));
  // The write goes through a temporary file, which must be gone once the save is in place.
  EXPECT_TRUE(engine::AtomicFile::TemporaryFilesFor(FileOf()).empty());
}

TEST_F(SaveFiles, PauseWritesResumeDoesNot) {
  auto data = VoFile::Open<GameData>("");
  data->money = 55;
  world().PostApplicationPause(false);
  // A posted pause is delivered during the step, unlike the Notify calls used in other tests,
  // whose effect is checked right after them.
  Step();
  // Still the 0 written by the first open, so resuming left the 55 in memory.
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
  // Handlers carry the path of their file as name, which makes the order of registration visible;
  // the do-nothing handler stands first.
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
  // The 10 has been set in memory but not saved, so this open still finds 0 on disk.
  auto second = VoFile::Open<GameData>("");
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(second->money, 0);  // read from the file, not shared
  EXPECT_EQ(FileDelegate::openedFiles->size(), 1u);
  EXPECT_EQ(FileDelegate::onPause.count(), 2u);  // the do-nothing handler and the first's
  second->money = 99;
  // The path was already registered, so the second record got no handler. The pause writes the
  // first record's 10, and the 99 is not saved.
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
  // Different values in the two records would show up a handler that writes to the wrong file.
  plain->arrowStock = 4;
  other->arrowStock = 7;
  world().NotifyApplicationPause(true);
  EXPECT_EQ(SavedJson(FileOf())["arrowStock"], 4);
  EXPECT_EQ(SavedJson(FileOf("anotherData"))["arrowStock"], 7);
  // Without a name the path is that of the plain file, even though another one was opened last.
  EXPECT_EQ(VoDevice::filePath<GameData>(), FileOf().string());
}

TEST_F(SaveFiles, DamagedFilesAreLoggedLeftInPlaceAndGiveAFreshRecord) {
  // Encodes a valid record under another pass phrase, then puts the stock one back before
  // returning, so that the open below decodes with the usual key.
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
  // Borrows the header from the stream of an empty string, so the cases below fail because of the
  // record after it.
  const std::string header = nrbf::WriteString("").substr(0, 17);
  // The cases go from the outside in: stream, Base64, cipher blocks, key, then the JSON. The
  // explicit lengths 8 and 9 keep the zero bytes inside the literals, and the literals are split
  // before a and ab because a hex escape would swallow those letters as further digits. 2.5 is
  // refused where 2.0 would be taken, and 1e999 overflows a double.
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
      {"a fraction for a whole number", savecodec::Encode("{\"arrowLevel\":2.5}")},
      {"a number no field holds", savecodec::Encode("{\"money\":1e999}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world and an empty log for each case, so the single error expected below belongs to
    // this file.
    Restart();
    log_.Clear();
    WriteBytes(FileOf(), c.bytes);
    auto data = VoFile::Open<GameData>("");
    EXPECT_EQ(log_.texts(engine::LogLevel::Error), std::vector<std::string>{kUnreadable});
    EXPECT_EQ(RecordToJsonText(*data), RecordToJsonText(GameData{}));
    // No cryption, an empty path and no registration mark a record that isn't tied to a file.
    EXPECT_FALSE(data->cryption());
    EXPECT_EQ(data->path(), "");
    EXPECT_TRUE(FileDelegate::openedFiles->empty());
    // Changed so that a wrongly registered handler would have something to write. Neither pause
    // nor quit may replace the damaged bytes, which may be all that is left of the player's
    // progress.
    data->money = 1000;
    world().NotifyApplicationPause(true);
    world().NotifyApplicationQuit();
    EXPECT_EQ(ReadBytes(FileOf()), c.bytes);
  }
}

TEST_F(SaveFiles, AFreshFileThatCannotBeWrittenLogsThePathAndTheReason) {
  WriteBytes(dir_.path() / "a-file", "x");
  // The data folder would lie beneath a regular file, so it can't be created and the system
  // answers "Not a directory".
  engine::Application::SetPersistentDataPath(dir_.path() / "a-file" / "folder");
  auto data = VoFile::Open<GameData>("");
  const std::string path = (dir_.path() / "a-file" / "folder" / "(GameData).vo").string();
  ASSERT_EQ(log_.texts(engine::LogLevel::Error).size(), 1u);
  const std::string line = log_.texts(engine::LogLevel::Error)[0];
  // The file system said no; nothing was wrong with the record.
  EXPECT_EQ(line.rfind("Can't save " + path + ": ", 0), 0u) << line;
  EXPECT_NE(line.find("Not a directory"), std::string::npos) << line;
  EXPECT_FALSE(data->cryption());
  // A record whose first write failed isn't registered, so later pauses don't try that path again.
  EXPECT_TRUE(FileDelegate::openedFiles->empty());
}

TEST_F(SaveFiles, ASaveThatCannotBeOpenedIsLoggedWithItsPathAndReasonAndLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  // Each reason is a piece of text the logged error must contain. Reading the device would never
  // reach an end, and the two links point at each other by relative name, so following them never
  // arrives at a file.
  const Case cases[] = {
      {"a folder", [](const auto& p) { std::filesystem::create_directories(p / "inside"); },
       "folder"},
      {"a pipe", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"a link to a device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"links in a loop",
       [](const auto& p) {
         std::filesystem::create_symlink(p.filename().string() + ".b", p);
         std::filesystem::create_symlink(p.filename(), p.string() + ".b");
       },
       "symbolic link"},
      {"unreadable",
       [](const auto& p) {
         // The contents are valid, so the permissions are the one thing that can stop this open.
         WriteBytes(p, savecodec::Encode(RecordToJsonText(GameData{})));
         ::chmod(p.c_str(), 0);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "unreadable" && ::geteuid() == 0) continue;  // root reads it
    // A fresh folder per case, since the folders and extra links made by one would be in the way
    // of the next.
    TempDir dir;
    Restart();
    engine::Application::SetPersistentDataPath(dir.path());
    const std::filesystem::path file = dir.path() / "(GameData).vo";
    log_.Clear();
    // Holds a guard in the pipe case alone. It is declared after the folder and so is destroyed
    // before it.
    std::optional<FifoGuard> pipe;
    if (std::string(c.what) == "a pipe")
      pipe.emplace(file);
    else
      c.make(file);
    // lstat describes the entry itself and doesn't follow links, so it works for the loop and
    // would notice a link being swapped for a file.
    struct stat before {};
    ::lstat(file.c_str(), &before);
    auto data = VoFile::Open<GameData>("");
    if (pipe) {
      // Opening a pipe for reading normally blocks until a writer appears, which would hang the
      // game at start-up.
      EXPECT_FALSE(pipe->Release()) << "the game waited on the pipe";
    }
    ASSERT_EQ(log_.texts(engine::LogLevel::Error).size(), 1u);
    const std::string line = log_.texts(engine::LogLevel::Error)[0];
    EXPECT_EQ(line.rfind("Can't open " + file.string() + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_FALSE(data->cryption());
    EXPECT_TRUE(FileDelegate::openedFiles->empty());
    world().NotifyApplicationPause(true);
    world().NotifyApplicationQuit();
    struct stat after {};
    ::lstat(file.c_str(), &after);
    // The mode covers both file type and permissions. The inode catches a replacement by rename,
    // which could leave the mode equal.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
}

// A plain rename onto the save's path would turn the link into a regular file and leave the real
// one at 40. The save therefore has to replace the link's target.
TEST_F(SaveFiles, ASaveReachedThroughALinkIsReadAndWrittenThroughIt) {
  TempDir elsewhere;
  const std::filesystem::path real = elsewhere.path() / "progress.vo";
  WriteBytes(real, savecodec::Encode("{\"money\":40}"));
  std::filesystem::create_symlink(real, FileOf());
  auto data = VoFile::Open<GameData>("");
  EXPECT_EQ(data->money, 40);
  data->money = 41;
  world().NotifyApplicationPause(true);
  EXPECT_TRUE(std::filesystem::is_symlink(FileOf()));
  EXPECT_EQ(SavedJson(real)["money"], 41);
}

// The 13 MiB grow by a third to about 17.3 MiB. Refusing at write time matters because the file
// would be accepted now and lost at the next start.
TEST_F(SaveFiles, ARecordTooLargeToReadBackIsNotWritten) {
  auto data = VoFile::Open<GameData>("");
  const std::string before = ReadBytes(FileOf());
  std::string error;
  // Base64 makes 13 MiB of text larger than any save file the reader takes.
  EXPECT_FALSE(vofile_detail::WriteText(
      FileOf().string(), [] { return std::string(13u << 20, ' '); }, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  // Unchanged bytes show that the size is checked before the old file is touched.
  EXPECT_EQ(ReadBytes(FileOf()), before);
}

TEST_F(SaveFiles, AFailedSaveLogsOneWarningAndKeepsTheOldFile) {
  auto data = VoFile::Open<GameData>("");
  data->money = 5;
  // A good save first, so there is a known old file that the failing one must preserve.
  ASSERT_TRUE(VoFile::Save(*data));
  const std::string before = ReadBytes(FileOf());
  // Nine digits: no temporary folder or file name in the warning can hold them by chance.
  data->money = 987654321;
  // Returning false stops the save after the new text is prepared and just before it takes the old
  // file's place.
  engine::AtomicFile::SetBeforeReplaceHook([] { return false; });
  log_.Clear();
  EXPECT_FALSE(VoFile::Save(*data));
  ASSERT_EQ(log_.texts(engine::LogLevel::Warning).size(), 1u);
  const std::string warning = log_.texts(engine::LogLevel::Warning)[0];
  EXPECT_NE(warning.find("Can't save"), std::string::npos);
  // The warning may name the file but not its contents or the salt, since logs travel further than
  // saves do.
  EXPECT_EQ(warning.find("987654321"), std::string::npos);
  EXPECT_EQ(warning.find("\"money\""), std::string::npos);
  EXPECT_EQ(warning.find(Cryptography::saltKey), std::string::npos);
  EXPECT_EQ(ReadBytes(FileOf()), before);
  // A save that fails but returns cleans up after itself, unlike the killed process in the next
  // test.
  EXPECT_TRUE(engine::AtomicFile::TemporaryFilesFor(FileOf()).empty());
}

TEST_F(SaveFiles, AProcessKilledBeforeTheRenameLeavesTheOldFileReadable) {
  auto data = VoFile::Open<GameData>("");
  data->money = 5;
  ASSERT_TRUE(VoFile::Save(*data));
  // The block runs in a child process, so neither the 777 nor the hook reaches this one. _Exit
  // skips destructors and exit handlers, much as a kill would, and status 3 proves that the hook
  // was reached.
  EXPECT_EXIT(
      {
        data->money = 777;
        engine::AtomicFile::SetBeforeReplaceHook([]() -> bool { std::_Exit(3); });
        VoFile::Save(*data);
      },
      testing::ExitedWithCode(3), "");
  // The child could not clean up, so its temporary file stays. The next run must ignore it and
  // read the old save with its 5.
  EXPECT_EQ(engine::AtomicFile::TemporaryFilesFor(FileOf()).size(), 1u);  // the new text
  Restart();
  EXPECT_EQ(GameData::instance().money, 5);
  EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
}

// Traced by money: the first open writes 0 and makes no backup, saving 10 moves 0 to the backup,
// saving 10 again changes nothing, and saving 20 moves 10 there. Without the rule for equal bytes,
// the second save of 10 would push out the 0 and leave two identical files.
TEST_F(SaveFiles, EachReplacementKeepsThePreviousFileAsTheBackup) {
  const std::filesystem::path backup = VoFile::BackupPathOf(FileOf().string());
  auto data = VoFile::Open<GameData>("");
  EXPECT_FALSE(std::filesystem::exists(backup));  // a new file replaces nothing
  const std::string fresh = ReadBytes(FileOf());
  data->money = 10;
  world().NotifyApplicationPause(true);
  EXPECT_EQ(ReadBytes(backup), fresh);
  const std::string ten = ReadBytes(FileOf());
  // The same bytes again (a pause, then the quit) keep the generation before them.
  world().NotifyApplicationQuit();
  EXPECT_EQ(ReadBytes(backup), fresh);
  data->money = 20;
  ASSERT_TRUE(VoFile::Save(*data));
  EXPECT_EQ(ReadBytes(backup), ten);  // one generation
  EXPECT_EQ(SavedJson(FileOf())["money"], 20);
  EXPECT_TRUE(engine::AtomicFile::TemporaryFilesFor(backup).empty());
}

TEST_F(SaveFiles, ALinkInTheBackupsPlaceIsReplacedNotFollowed) {
  TempDir elsewhere;
  const std::filesystem::path other = elsewhere.path() / "notes.txt";
  WriteBytes(other, "someone's notes");
  // The link is in place before the open, but the first write replaces no file and so makes no
  // backup. The pause is what meets the link.
  std::filesystem::create_symlink(other, VoFile::BackupPathOf(FileOf().string()));
  auto data = VoFile::Open<GameData>("");
  const std::string fresh = ReadBytes(FileOf());
  data->money = 3;
  world().NotifyApplicationPause(true);
  // Copying through the link would have overwritten this unrelated file with save data.
  EXPECT_EQ(ReadBytes(other), "someone's notes");
  EXPECT_FALSE(std::filesystem::is_symlink(VoFile::BackupPathOf(FileOf().string())));
  EXPECT_EQ(ReadBytes(VoFile::BackupPathOf(FileOf().string())), fresh);
}

// A flipped bit can turn a key into another one that the lenient reader skips; the next save
// would write the loss back. The read says so once and names where the file as read will be.
TEST_F(SaveFiles, ARecordReadWithUnknownOrMissingFieldsNamesTheBackup) {
  // Starts from a complete record, so the two edits below are its only differences. Each leaves
  // valid JSON but makes one key unknown and one missing.
  std::string text = RecordToJsonText(GameData{});
  text.replace(text.find("\"scoreList\":[]"), 14, "\"scoreLisu\":[7]");
  // In the JSON text this is an escaped line break inside a nested key. The warning must print it
  // escaped again, or one key could spread the message over two lines.
  text.replace(text.find("\"Day\""), 5, "\"D\\nay\"");
  const std::string damaged = savecodec::Encode(text);
  WriteBytes(FileOf(), damaged);
  auto data = VoFile::Open<GameData>("");
  ASSERT_TRUE(data->cryption());  // it reads: the fields it has are kept
  const std::vector<std::string> warnings = log_.texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  const std::string& line = warnings[0];
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // Both unknown keys and both missing ones are named, nested ones with a dotted path, along with
  // the backup.
  for (const char* part : {"\"scoreLisu\"", "\"timeSinceLastLogin.D\\nay\"", "\"scoreList\"",
                           "\"timeSinceLastLogin.Day\"", "(GameData).vo.bak"})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  world().NotifyApplicationPause(true);
  // The pause saves the record without the odd keys, and that replacement moves the file as it was
  // read into the backup, as the warning promised.
  EXPECT_EQ(ReadBytes(VoFile::BackupPathOf(FileOf().string())), damaged);

  // A clean file says nothing.
  Restart();
  log_.Clear();
  VoFile::Open<GameData>("");
  EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
}

TEST_F(SaveFiles, AMalformedDeviceAssetNamesItsFieldAndKeepsTheDefaults) {
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "resources");
  WriteBytes(assets.path() / "resources" / "VoDevice.json", R"({"fileType": 3})");
  // Remembered so that the asset root, set through a static call, can be put back before the
  // temporary folder goes away.
  const std::filesystem::path stock = engine::Resources::assetRoot();
  engine::Resources::SetAssetRoot(assets.path());
  // Has to be read while the temporary root is active. The number 3 is refused as a file type and
  // the built-in extension stays.
  EXPECT_EQ(VoDevice::settings().fileType, ".vo");
  engine::Resources::SetAssetRoot(stock);
  EXPECT_TRUE(log_.Contains("VoDevice.json"));
  EXPECT_TRUE(log_.Contains("fileType must be a string"));
}

TEST_F(SaveFiles, TheBackKeyRaisesOnBackOncePerPress) {
  // No record is opened in this test, and opening one is what otherwise brings the delegate up.
  FileDelegate::Initialize();
  int backs = 0;
  FileDelegate::onBack.Add([&] { ++backs; });
  world().input().Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
  Step();
  Step();  // held: no second raise
  EXPECT_EQ(backs, 1);
  // Release and new press arrive within one step and must still count as a second press.
  world().input().Queue(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
  world().input().Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
  Step();
  EXPECT_EQ(backs, 2);
}

TEST_F(SaveFiles, DeleteRemovesTheFile) {
  auto data = VoFile::Open<GameData>("");
  VoFile::delete_(data->path());
  EXPECT_FALSE(std::filesystem::exists(FileOf()));
  // The record outlives its file and keeps its path, so the same call can be made again.
  VoFile::delete_(data->path());  // nothing there: no failure
}

}  // namespace
