#include "platform/wayland/DataControlClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/wayland/PipeReading.h"
#include "platform/x11/ClipboardPictures.h"
#include "protocols/wlr-data-control-unstable-v1-client.h"

namespace morvane {
namespace {

DataControlClipboard& self(void* data) {
  return *static_cast<DataControlClipboard*>(data);
}

void onOfferType(void* data, zwlr_data_control_offer_v1* offer, const char* type) {
  self(data).typeOffered(offer, type);
}

constexpr zwlr_data_control_offer_v1_listener kOfferListener = {onOfferType};

void onDataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
  zwlr_data_control_offer_v1_add_listener(offer, &kOfferListener, data);
  self(data).offered(offer);
}

void onSelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
  self(data).selected(offer, true);
}

void onFinished(void*, zwlr_data_control_device_v1*) {}

void onPrimarySelection(void* data, zwlr_data_control_device_v1*,
                        zwlr_data_control_offer_v1* offer) {
  self(data).selected(offer, false);
}

constexpr zwlr_data_control_device_v1_listener kDeviceListener = {onDataOffer, onSelection,
                                                                  onFinished, onPrimarySelection};

// The successor protocol has the same requests and events in the same order under new names, and
// the wire carries only their numbers: its manager is bound under the new name and spoken to
// through the old one's code.
const wl_interface kExtManagerInterface = [] {
  wl_interface renamed = zwlr_data_control_manager_v1_interface;
  renamed.name = "ext_data_control_manager_v1";
  renamed.version = 1;
  return renamed;
}();

}  // namespace

DataControlClipboard::DataControlClipboard(WaylandConnection& connection)
    : connection_(connection) {
  void* manager = connection.bind(kExtManagerInterface, 1);
  if (!manager) manager = connection.bind(zwlr_data_control_manager_v1_interface, 2);
  manager_ = static_cast<zwlr_data_control_manager_v1*>(manager);
  seat_ = static_cast<wl_seat*>(connection.bind(wl_seat_interface, 1));
  if (!manager_ || !seat_) {
    if (manager_) zwlr_data_control_manager_v1_destroy(manager_);
    if (seat_) wl_seat_destroy(seat_);
    throw std::runtime_error("the Wayland compositor does not let the clipboard be watched");
  }
  device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
  zwlr_data_control_device_v1_add_listener(device_, &kDeviceListener, this);
  connection.roundtrip();  // what is on the clipboard now is no change
}

DataControlClipboard::~DataControlClipboard() {
  dropOffersBut(nullptr);
  zwlr_data_control_device_v1_destroy(device_);
  zwlr_data_control_manager_v1_destroy(manager_);
  wl_seat_destroy(seat_);
}

void DataControlClipboard::offered(zwlr_data_control_offer_v1* offer) {
  offers_[offer];
}

void DataControlClipboard::typeOffered(zwlr_data_control_offer_v1* offer, const char* type) {
  offers_[offer].append(QString::fromUtf8(type));
}

void DataControlClipboard::selected(zwlr_data_control_offer_v1* offer, bool clipboard) {
  if (!clipboard) {  // the primary selection is no clipboard
    if (offer) {
      offers_.erase(offer);
      zwlr_data_control_offer_v1_destroy(offer);
    }
    return;
  }
  selection_ = offer;
  dropOffersBut(offer);
  // An owner that exits leaves an empty clipboard, no new content.
  if (!offer || !handler_ || announcePending_) return;
  // Changes that arrive together are announced together, once the loop is free again.
  announcePending_ = true;
  QTimer::singleShot(0, &announcer_, [this] { announce(); });
}

void DataControlClipboard::dropOffersBut(zwlr_data_control_offer_v1* kept) {
  for (auto it = offers_.begin(); it != offers_.end();) {
    if (it->first == kept) {
      ++it;
      continue;
    }
    zwlr_data_control_offer_v1_destroy(it->first);
    it = offers_.erase(it);
  }
}

void DataControlClipboard::announce() {
  announcePending_ = false;
  // Our own writes are no news.
  if (!handler_ || !selection_ || QGuiApplication::clipboard()->ownsClipboard()) return;
  handler_();
}

bool DataControlClipboard::hasImage() {
  return selection_ && !PreferredPictureType(offers_[selection_]).isEmpty();
}

std::optional<ClipboardImage> DataControlClipboard::image() {
  if (!selection_) return std::nullopt;
  const QString type = PreferredPictureType(offers_[selection_]);
  if (type.isEmpty()) return std::nullopt;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);  // ours only: the owner writes as it likes
  zwlr_data_control_offer_v1_receive(selection_, type.toUtf8().constData(), pipeEnds[1]);
  close(pipeEnds[1]);  // the owner has its own copy now
  connection_.pumpEvents();
  const std::optional<QByteArray> bytes = ReadPipeWhileServing(pipeEnds[0], kSendTimeoutMs);
  close(pipeEnds[0]);
  if (!bytes) return std::nullopt;
  return DecodeClipboardPicture(type, *bytes, kMaxSide);
}

}  // namespace morvane
