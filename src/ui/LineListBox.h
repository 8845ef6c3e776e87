#pragma once

#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace morvane {

// A plain-text box holding one entry per line, wrapped to its width, without scroll bars.
class LineListBox final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LineListBox(QWidget* parent);

  // An empty box holds no line; otherwise every line break separates two entries, so a break
  // at the end is followed by an empty entry.
  std::vector<std::string> lines() const;
  void setLines(const std::vector<std::string>& lines);
  // The text that shows `lines`.
  static QString textOf(const std::vector<std::string>& lines);
};

}  // namespace morvane
