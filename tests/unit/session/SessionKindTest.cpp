#include "platform/session/SessionKind.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(SessionKind, EachSessionGetsTheBackendThatServesIt) {
  const std::vector<std::string> wlroots = {"wl_shm", "zwlr_screencopy_manager_v1",
                                            "zwlr_data_control_manager_v1"};
  const std::vector<std::string> plain = {"wl_shm", "wl_seat", "xdg_wm_base"};
  // Plasma 6 offers the clipboard control only under its successor's name.
  const std::vector<std::string> plasma6 = {"wl_shm", "wl_seat", "ext_data_control_manager_v1"};
  struct Case {
    SessionFacts facts;
    SessionKind expected;
  };
  const Case cases[] = {
      {{false, false, {}, ""}, SessionKind::X11},
      // A stale SWAYSOCK in an X11 session changes nothing.
      {{false, true, {}, "sway"}, SessionKind::X11},
      {{true, true, wlroots, "sway"}, SessionKind::Sway},
      // Sway's IPC without its screen copy, or the globals without the IPC: not enough.
      {{true, true, plain, "sway"}, SessionKind::XWayland},
      {{true, false, wlroots, "Hyprland"}, SessionKind::XWayland},
      {{true, false, plain, "weston"}, SessionKind::XWayland},
      // KWin: its screenshot interface and the clipboard control are both needed.
      {{true, false, wlroots, "KDE", true}, SessionKind::Kde},
      {{true, false, plasma6, "KDE", true}, SessionKind::Kde},
      {{true, false, plasma6, "KDE", false}, SessionKind::XWayland},
      {{true, false, plain, "KDE", true}, SessionKind::XWayland},
      {{true, false, wlroots, "KDE", false}, SessionKind::XWayland},
      {{false, false, {}, "KDE", true}, SessionKind::X11},
      // GNOME Shell: our extension serving us is all it takes, in any flavour of GNOME.
      {{true, false, plain, "GNOME", false, true}, SessionKind::Gnome},
      {{true, false, plain, "ubuntu:GNOME", false, true}, SessionKind::Gnome},
      // Without it the Screenshot portal gives the screen; without that too, XWayland.
      {{true, false, plain, "GNOME", false, false, true}, SessionKind::GnomePortal},
      {{true, false, plain, "GNOME", false, true, true}, SessionKind::Gnome},
      {{true, false, plain, "GNOME", false, false}, SessionKind::XWayland},
      {{true, false, plain, "KDE", false, false, true}, SessionKind::XWayland},
      {{false, false, {}, "GNOME", false, true}, SessionKind::X11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSessionKind(c.facts), c.expected) << c.facts.currentDesktop;
  }
}

TEST(SessionKind, OnlyAGnomeWaylandSessionWithoutTheExtensionWantsIt) {
  const std::vector<std::string> plain = {"wl_shm", "wl_seat", "xdg_wm_base"};
  EXPECT_TRUE(WantsShellExtension({true, false, plain, "ubuntu:GNOME", false, false}));
  EXPECT_FALSE(WantsShellExtension({true, false, plain, "GNOME", false, true}));
  EXPECT_FALSE(WantsShellExtension({false, false, {}, "GNOME", false, false}));
  EXPECT_FALSE(WantsShellExtension({true, false, plain, "KDE", false, false}));
}

TEST(SessionKind, TheNoticeSaysWhatStandsInTheWayFirst) {
  const std::string plain = SessionNotice(SessionKind::XWayland);
  const std::string told = SessionNotice(SessionKind::XWayland, "reason");
  EXPECT_EQ(told, "reason\n" + plain);
  EXPECT_EQ(SessionNotice(SessionKind::Gnome, "reason"), "");
  EXPECT_EQ(SessionNotice(SessionKind::GnomePortal, "reason").rfind("reason\n", 0), 0u);
}

}  // namespace
}  // namespace morvane
