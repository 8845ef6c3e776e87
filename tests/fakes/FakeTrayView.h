/*
 * Keeps what the tray would show so that tests can read it back: the hint holds just the latest
 * text, while balloons and information texts pile up in order.
 */
#pragma once

#include <string>
#include <vector>

#include "app/TrayView.h"

namespace morvane {

class FakeTrayView : public TrayView {
 public:
  struct Balloon {
    std::string title;
    std::string text;
    BalloonIcon icon;
    int timeoutSeconds;
  };
  std::string hint;
  std::vector<Balloon> balloons;
  int menuChanges = 0;
  std::vector<std::string> informations;

  void setHint(const std::string& text) override { hint = text; }
  void showBalloon(const std::string& title, const std::string& text, BalloonIcon icon,
                   int timeoutSeconds) override {
    balloons.push_back({title, text, icon, timeoutSeconds});
  }
  // Counts the notices only; what the menu contains is not looked at.
  void menuChanged() override { ++menuChanges; }
  void showInformation(const std::string& text) override { informations.push_back(text); }
};

}  // namespace morvane
