/*
 * Converts between a list of strings and the box's text by joining and splitting at line breaks.
 */
#include "ui/LineListBox.h"

namespace morvane {

LineListBox::LineListBox(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::vector<std::string> LineListBox::lines() const {
  std::vector<std::string> result;
  const QString text = toPlainText();
  // Splitting an empty text would give one empty entry, not none. By contrast "a\n" does give two,
  // "a" and "".
  if (text.isEmpty()) return result;
  for (const QString& line : text.split('\n')) result.push_back(line.toStdString());
  return result;
}

void LineListBox::setLines(const std::vector<std::string>& lines) {
  setPlainText(textOf(lines));
}

QString LineListBox::textOf(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  return text.join('\n');
}

}  // namespace morvane
