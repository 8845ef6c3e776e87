#pragma once

#include <QObject>
#include <QStringList>

#include <map>

#include "platform/Clipboard.h"
#include "platform/wayland/WaylandConnection.h"

struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;

namespace morvane {

// The clipboard watched and read on our own connection through the compositor's clipboard-control
// protocol, which reports every change without our having the focus.
class DataControlClipboard final : public Clipboard {
 public:
  // Throws std::runtime_error when the compositor offers no clipboard control or no seat.
  explicit DataControlClipboard(WaylandConnection& connection);
  ~DataControlClipboard() override;

  void setChangeHandler(ChangeHandler handler) override { handler_ = std::move(handler); }
  bool hasImage() override;
  // Pictures up to kMaxSide x kMaxSide pixels; larger or undecodable ones give nothing, and so
  // does an owner that does not send its data within kSendTimeoutMs.
  std::optional<ClipboardImage> image() override;

  static constexpr int kMaxSide = 16384;
  static constexpr int kSendTimeoutMs = 3000;

  // The listeners' entries.
  void offered(zwlr_data_control_offer_v1* offer);
  void typeOffered(zwlr_data_control_offer_v1* offer, const char* type);
  void selected(zwlr_data_control_offer_v1* offer, bool clipboard);

 private:
  void dropOffersBut(zwlr_data_control_offer_v1* kept);
  void announce();

  WaylandConnection& connection_;
  zwlr_data_control_manager_v1* manager_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_data_control_device_v1* device_ = nullptr;
  std::map<zwlr_data_control_offer_v1*, QStringList> offers_;
  zwlr_data_control_offer_v1* selection_ = nullptr;
  ChangeHandler handler_;
  bool announcePending_ = false;
  QObject announcer_;  // the deferred announcement dies with us
};

}  // namespace morvane
