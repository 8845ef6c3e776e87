/*
 * Flattens the compositor's JSON layout tree into lists of windows and outputs. ParseSwayTree
 * starts Walk at the root; visit descends depth first, passing down the name of the enclosing
 * output and whether the scratchpad was entered, and appends what it finds to the shared tree. The
 * order in which children are visited thus becomes the order of the windows. The lookups return
 * pointers into these lists, which hold only as long as the SwayTree lives unchanged.
 */
#include "platform/sway/SwayTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

namespace morvane {
namespace {

constexpr std::string_view kScratchpad = "__i3_scratch";

Rect rectOf(const QJsonObject& rect) {
  const int x = rect.value("x").toInt();
  const int y = rect.value("y").toInt();
  // Turns a size into edges: x 100 and width 800 give left 100 and right 900. Missing values count
  // as 0.
  return {x, y, x + rect.value("width").toInt(), y + rect.value("height").toInt()};
}

bool isWindow(const QJsonObject& node) {
  // Containers that merely group others share the type "con" but carry no pid, so both conditions
  // are needed.
  return node.contains("pid") &&
         (node.value("type") == "con" || node.value("type") == "floating_con");
}

std::string classOf(const QJsonObject& node) {
  const QJsonValue appId = node.value("app_id");
  // XWayland windows have a null app_id and fall through to their X11 class; without either the
  // result is empty.
  if (appId.isString()) return appId.toString().toStdString();
  return node.value("window_properties").toObject().value("class").toString().toStdString();
}

struct Walk {
  SwayTree& tree;

  // Children in the order of the node's focus list (most recently focused first); floating ones
  // ahead, as they are drawn above the tiled ones.
  std::vector<QJsonObject> childrenByFocus(const QJsonObject& node) {
    std::vector<QJsonObject> children;
    for (const char* list : {"floating_nodes", "nodes"}) {
      for (const QJsonValue& child : node.value(list).toArray())
        children.push_back(child.toObject());
    }
    const QJsonArray focus = node.value("focus").toArray();
    // The position in the focus list; children that are not in it share the rank past its end.
    // With focus [7, 5], the children 5, 7, 9 come out as 7, 5, 9.
    auto rank = [&](const QJsonObject& child) {
      const auto id = child.value("id").toInteger();
      for (qsizetype i = 0; i < focus.size(); ++i) {
        if (focus[i].toInteger() == id) return i;
      }
      return focus.size();
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](const QJsonObject& a, const QJsonObject& b) { return rank(a) < rank(b); });
    return children;
  }

  void visit(const QJsonObject& node, const std::string& output, bool scratchpad) {
    if (isWindow(node)) {
      SwayWindow window;
      window.id = static_cast<std::uint64_t>(node.value("id").toInteger());
      window.title = node.value("name").toString().toStdString();
      window.appId = classOf(node);
      window.pid = node.value("pid").toInt(-1);
      // The container's rectangle holds the borders; its title bar lies above it.
      const Rect borders = rectOf(node.value("rect").toObject());
      const Rect inner = rectOf(node.value("window_rect").toObject());
      // window_rect is relative to the container, so its edges are added to the container's
      // origin: a container at left 100 with an inner span of 2 to 798 gives 102 to 898.
      window.client = {borders.left + inner.left, borders.top + inner.top,
                       borders.left + inner.right, borders.top + inner.bottom};
      window.frame = borders;
      // Moves only the top edge: a container at top 30 with a title bar of height 25 gets a frame
      // starting at 5.
      window.frame.top -= node.value("deco_rect").toObject().value("height").toInt();
      window.output = output;
      window.visible = node.value("visible").toBool();
      window.hidden = scratchpad;
      window.focused = node.value("focused").toBool();
      tree.windows.push_back(std::move(window));
    }
    for (const QJsonObject& child : childrenByFocus(node)) {
      // A copy for each child, so that an output's name reaches its own subtree and not its
      // siblings.
      std::string childOutput = output;
      if (child.value("type") == "output") {
        childOutput = child.value("name").toString().toStdString();
        // "__i3" holds the scratchpad, no real output.
        if (!childOutput.starts_with("__")) {
          tree.outputs.push_back({childOutput, rectOf(child.value("rect").toObject())});
        }
      }
      // Once set, the flag holds for the whole subtree, however deeply a window is nested in it.
      const bool inScratchpad =
          scratchpad || child.value("name").toString().toStdString() == kScratchpad;
      visit(child, childOutput, inScratchpad);
    }
  }
};

}  // namespace

const SwayWindow* SwayTree::find(std::uint64_t id) const {
  for (const SwayWindow& window : windows) {
    if (window.id == id) return &window;
  }
  return nullptr;
}

const SwayWindow* SwayTree::focused() const {
  for (const SwayWindow& window : windows) {
    if (window.focused) return &window;
  }
  return nullptr;
}

const SwayOutput* SwayTree::primaryOutput() const {
  if (const SwayWindow* window = focused()) {
    for (const SwayOutput& output : outputs) {
      if (output.name == window->output) return &output;
    }
  }
  // Also reached when the focused window's output is not in the list, as outputs with names
  // starting with "__" are left out.
  return outputs.empty() ? nullptr : &outputs.front();
}

SwayTree ParseSwayTree(std::string_view json) {
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    throw std::runtime_error("the compositor's window tree could not be read");
  }
  SwayTree tree;
  // The root lies above the outputs, so the walk starts with an empty output name.
  Walk{tree}.visit(document.object(), {}, false);
  return tree;
}

}  // namespace morvane
