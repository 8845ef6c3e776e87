/*
 * Checks saving as a whole: which writer a format index selects, and what is left on disk when a
 * save fails. Each test works in its own temporary folder, and failures are matched by their full
 * text through FailsWith. The two death tests do their saving in a child process, because they
 * change the effective user or the file size limit, which would otherwise stay in force for later
 * tests. The child answers by exit code: 0 for the expected result, 1 for another and 2 if the
 * conditions could not be set up.
 */
#include "imaging/SaveCapture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "TestImages.h"

namespace morvane {
namespace {

const int kFormats[] = {kBmpFormat, kJpegFormat, kPngFormat, kPsdFormat};

SaveOptions FormatOptions(int format) {
  SaveOptions options;
  options.graphicFileFormat = format;
  options.jpeg = {100, false};
  // Without compression the PNG stays as large as its pixels, which FailedWriteLeavesNoFile needs
  // to get past its size limit.
  options.pngCompLevel = 0;
  return options;
}

TBitmap NoiseImage(int width, int height) {
  TBitmap image(width, height);
  std::mt19937 random(1);
  const Bgr24View view = image.pixels();
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < 3 * width; ++i) view.row(y)[i] = std::uint8_t(random());
  }
  return image;
}

// Runs `save` and tells whether it failed with exactly `message`.
template <typename Save>
bool FailsWith(Save save, const std::string& message) {
  try {
    save();
  } catch (const std::exception& e) {
    if (e.what() == message) return true;
    // The reason goes to stderr because in a death test this is the output that the parent process
    // captures and shows on failure.
    std::cerr << "failed with: " << e.what() << "\n";
    return false;
  }
  std::cerr << "did not fail\n";
  return false;
}

TEST(SaveCapture, FormatIndexChoosesTheWriter) {
  test::TempFolder folder;
  struct Case {
    int format;
    std::vector<std::uint8_t> start;
  };
  for (const Case& c : {Case{kBmpFormat, {'B', 'M'}}, Case{kJpegFormat, {0xFF, 0xD8}},
                        Case{kPngFormat, {0x89, 'P'}}, Case{kPsdFormat, {'8', 'B'}}}) {
    TBitmap image = test::PatternImage(3, 2);
    // The name has no extension, so the format index alone can select the writer.
    const std::string name = folder.file("format" + std::to_string(c.format));
    SaveCapture(image, name, FormatOptions(c.format));
    const auto file = test::ReadFileBytes(name);
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(std::vector(file.begin(), file.begin() + 2), c.start) << "format " << c.format;
  }
}

TEST(SaveCapture, OtherFormatIndexWritesNothing) {
  test::TempFolder folder;
  // Neither index belongs to a writer; the call returns without an exception and creates no file.
  for (const int format : {-1, 4}) {
    TBitmap image = test::PatternImage(3, 2);
    SaveCapture(image, folder.file("nothing"), FormatOptions(format));
  }
  EXPECT_TRUE(folder.entries().empty());
}

TEST(SaveCapture, ExistingFileIsNeverReplaced) {
  test::TempFolder folder;
  const std::string name = folder.file("taken.img");
  // The temporary stream closes at the end of this statement, so the four bytes are in the file
  // before the first save.
  std::ofstream(name) << "keep";
  for (const int format : kFormats) {
    TBitmap image = test::PatternImage(3, 2);
    EXPECT_TRUE(FailsWith([&] { SaveCapture(image, name, FormatOptions(format)); },
                          "ファイル \"" + name + "\" を作成できません。File exists"))
        << "format " << format;
  }
  // A writer that emptied the file before it failed would show here.
  EXPECT_EQ(test::ReadFileBytes(name), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken.img"});
}

TEST(SaveCaptureDeathTest, ReadOnlyFolderFailsAndLeavesNoFile) {
  test::TempFolder folder;
  const std::filesystem::path locked = folder.path() / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(
      locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto everyFormatRefused = [&] {
    // The superuser writes anywhere, so the child sets its rights aside while saving.
    const uid_t user = geteuid();
    if (user == 0 && seteuid(65534) != 0) std::exit(2);
    int refused = 0;
    for (const int format : kFormats) {
      TBitmap image = test::PatternImage(3, 2);
      const std::string name = (locked / "capture").string();
      refused += FailsWith([&] { SaveCapture(image, name, FormatOptions(format)); },
                           "ファイル \"" + name + "\" を作成できません。Permission denied");
    }
    // The rights come back before the check below, since only the owner may list the locked
    // folder.
    if (seteuid(user) != 0) std::exit(2);
    std::exit(refused == 4 && std::filesystem::is_empty(locked) ? 0 : 1);
  };
  // The child may run the test again from the start, so it checks the folder itself.
  EXPECT_EXIT(everyFormatRefused(), testing::ExitedWithCode(0), "");
}

TEST(SaveCaptureDeathTest, FailedWriteLeavesNoFile) {
  test::TempFolder folder;
  const auto everyWriteFails = [&] {
    // A file size limit makes every write past 4 KiB fail, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // Passing the limit normally ends the process with SIGXFSZ. With that signal ignored, the
    // write returns an error instead, and its text is the "File too large" expected below.
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::exit(2);
    int failed = 0;
    // One name serves all formats on purpose: a file left by one failed save would make the next
    // fail with the message for an existing file.
    const std::string name = folder.file("capture");
    for (const int format : kFormats) {
      // Noise hardly compresses, so 120000 bytes of pixels stay well above 4096 in the compressed
      // formats too.
      TBitmap image = NoiseImage(200, 200);
      failed +=
          FailsWith([&] { SaveCapture(image, name, FormatOptions(format)); },
                    "ストリームへの書き込みエラー (ファイル \"" + name + "\")。File too large");
    }
    std::exit(failed == 4 && folder.entries().empty() ? 0 : 1);
  };
  EXPECT_EXIT(everyWriteFails(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace morvane
