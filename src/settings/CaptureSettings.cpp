/*
 * Holds one value per field in an array indexed by the field's enum number, each slot a variant
 * whose type follows from the field's kind. The constructor fills every slot from the defaults in
 * kFields, which fixes the type that the getters later extract. Every getter and setter first
 * checks the kind and throws std::logic_error on a mismatch, leaving the value unchanged.
 */
#include "settings/CaptureSettings.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "settings/IntegerText.h"

namespace morvane {

namespace {

std::size_t slot(Field field) {
  return static_cast<std::size_t>(field);
}

// The variant alone would not catch every mix-up: ShortCut, Index and Integer are all held as int,
// and Number and Text both as a string.
void requireKind(Field field, std::initializer_list<FieldKind> kinds) {
  if (std::find(kinds.begin(), kinds.end(), Info(field).kind) == kinds.end()) {
    throw std::logic_error("setting " + std::string(Info(field).name) +
                           " is not of the kind asked for");
  }
}

// Defaults are written as in the settings file, so they are read by the same rule as a file.
int defaultInteger(const FieldInfo& info) {
  // A default that does not parse as an integer counts as 0, which makes a Boolean false.
  return ParseInteger(info.defaultText).value_or(0);
}

}  // namespace

CaptureSettings::CaptureSettings() {
  for (const FieldInfo& info : kFields) {
    Value& value = values_[slot(info.field)];
    switch (info.kind) {
      case FieldKind::Boolean:
        value = defaultInteger(info) != 0;
        break;
      case FieldKind::ShortCut:
      case FieldKind::Index:
      case FieldKind::Integer:
        // An Index default is stored without the clamping of setIndex, so the table itself must
        // keep it between -1 and the item count less one.
        value = defaultInteger(info);
        break;
      case FieldKind::Number:
      case FieldKind::Text:
        value = std::string(info.defaultText);
        break;
      case FieldKind::Lines:
        value = std::vector<std::string>();
        break;
    }
  }
}

bool CaptureSettings::flag(Field field) const {
  requireKind(field, {FieldKind::Boolean});
  return std::get<bool>(values_[slot(field)]);
}

void CaptureSettings::setFlag(Field field, bool on) {
  requireKind(field, {FieldKind::Boolean});
  values_[slot(field)] = on;
}

TShortCut CaptureSettings::shortCut(Field field) const {
  requireKind(field, {FieldKind::ShortCut});
  return static_cast<TShortCut>(std::get<int>(values_[slot(field)]));
}

void CaptureSettings::setShortCut(Field field, TShortCut key) {
  requireKind(field, {FieldKind::ShortCut});
  // Stored as int, the type that shortCut reads back.
  values_[slot(field)] = int{key};
}

int CaptureSettings::index(Field field) const {
  requireKind(field, {FieldKind::Index});
  return std::get<int>(values_[slot(field)]);
}

void CaptureSettings::setIndex(Field field, int index) {
  requireKind(field, {FieldKind::Index});
  // With three items the range is -1..2, so 7 becomes 2 and -5 becomes -1; with no items only -1
  // is left.
  values_[slot(field)] = std::clamp(index, -1, Info(field).itemCount() - 1);
}

int CaptureSettings::number(Field field) const {
  requireKind(field, {FieldKind::Number});
  // A Number is kept as text and parsed at each read. The minimum replaces only text that is no
  // integer; a readable number below it is returned as it stands.
  return ParseInteger(std::get<std::string>(values_[slot(field)])).value_or(Info(field).minimum);
}

void CaptureSettings::setNumber(Field field, int value) {
  requireKind(field, {FieldKind::Number});
  values_[slot(field)] = std::to_string(value);
}

// For a Number this gives the raw text, even where number would fall back to the minimum. The
// reference points into the record, so a later setText on the field changes what it shows.
const std::string& CaptureSettings::text(Field field) const {
  requireKind(field, {FieldKind::Text, FieldKind::Number});
  return std::get<std::string>(values_[slot(field)]);
}

void CaptureSettings::setText(Field field, std::string text) {
  // Text for a Number is accepted unparsed, so a snapshot can put back exactly what was there.
  requireKind(field, {FieldKind::Text, FieldKind::Number});
  values_[slot(field)] = std::move(text);
}

const std::vector<std::string>& CaptureSettings::lines(Field field) const {
  requireKind(field, {FieldKind::Lines});
  return std::get<std::vector<std::string>>(values_[slot(field)]);
}

void CaptureSettings::setLines(Field field, std::vector<std::string> lines) {
  requireKind(field, {FieldKind::Lines});
  values_[slot(field)] = std::move(lines);
}

int CaptureSettings::integer(Field field) const {
  requireKind(field, {FieldKind::Integer});
  return std::get<int>(values_[slot(field)]);
}

void CaptureSettings::setInteger(Field field, int value) {
  requireKind(field, {FieldKind::Integer});
  values_[slot(field)] = value;
}

}  // namespace morvane
