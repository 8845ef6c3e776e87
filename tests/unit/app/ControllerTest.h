#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/MorvaneSetup.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileVersions.h"
#include "fakes/FakeHotKeys.h"
#include "fakes/FakeMouseHook.h"
#include "fakes/FakeProcess.h"
#include "fakes/FakeRandom.h"
#include "fakes/FakeScreenPixels.h"
#include "fakes/FakeSettingsView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTrayView.h"
#include "fakes/FakeWindowSystem.h"

namespace morvane {

// The controller with every service faked, its program folder a real temporary one named after
// the test.
class ControllerTest : public testing::Test {
 protected:
  ControllerTest() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("morvane-" + std::string(test->test_suite_name()) + "-" + std::to_string(::getpid()) +
              "-" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    process.executable = (folder / "morvane").string();
    windows.windows = {{42, {100, 100, 500, 400}, {108, 130, 492, 392}, "Editor", "editor"}};
  }
  ~ControllerTest() override {
    setup.reset();  // its capture worker may still be writing into the folder
    std::filesystem::remove_all(folder);
  }

  void writeIni(const std::string& body) {
    std::ofstream(folder / "morvane.ini", std::ios::binary) << "[tester]\r\n" << body;
  }

  std::string iniText() const {
    std::ifstream in(folder / "morvane.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The controller as main.cpp wires it, after its form is created. Each turn of the event
  // loop it asks for moves the clock on by 100 ms.
  TMorvaneSetup& start() {
    using namespace std::chrono_literals;
    setup = std::make_unique<TMorvaneSetup>(
        PlatformServices{windows, screen, hotKeys, clipboard, sound, process, clock, random},
        LocaleFormats{}, [this] { ++closed; },
        [this](const std::exception& error) { errors.push_back(error.what()); }, captureBudget);
    setup->setTrayView(tray);
    setup->setSettingsView(view);
    setup->setMouseHook(mouseHook);
    setup->setCommandServices({shell, versions, [this] {
                                 ++eventTurns;
                                 clock.advance(100ms);
                                 if (duringEventTurn) duringEventTurn();
                                 return !ending;
                               }});
    setup->FormCreate();
    return *setup;
  }

  std::string path(const std::string& name) const { return (folder / name).string(); }

  std::filesystem::path folder;
  FakeWindowSystem windows;
  FakeScreenPixels screen;
  FakeHotKeys hotKeys;
  FakeMouseHook mouseHook;
  FakeClipboard clipboard;
  FakeSound sound;
  FakeProcess process;
  FakeClock clock;
  FakeRandom random;
  FakeTrayView tray;
  FakeSettingsView view;
  FakeShell shell;
  FakeFileVersions versions;
  std::unique_ptr<TMorvaneSetup> setup;
  int closed = 0;
  int eventTurns = 0;
  std::function<void()> duringEventTurn;  // what arrives in each turn of the event loop
  bool ending = false;                    // a termination signal has arrived
  std::size_t captureBudget = TMorvaneSetup::kCaptureBytesInFlight;
  std::vector<std::string> errors;
};

}  // namespace morvane
