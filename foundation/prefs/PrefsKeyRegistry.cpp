/*
 * Keeps each document's keys in plain vectors searched from the front, which preserves filing
 * order. Reading a stored text goes through File, so it merges into what is already there without
 * duplicates. The text form has no escaping, so callers must pass names free of '#', '!' and ','.
 */
#include "foundation/prefs/PrefsKeyRegistry.h"

#include <algorithm>

namespace QuorvaneGames::Packages {

namespace {

// Lives as long as the process, so Keys can return a reference for an unknown document too.
const std::vector<std::string> kNoKeys;

// Splits at the separator, keeping empty parts.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The parts are views into the text, which must outlive them. "a,b," gives "a", "b" and an empty
  // part.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

// The pointer is valid only until documents_ grows or is cleared.
PrefsKeyRegistry::Document* PrefsKeyRegistry::Find(const std::string& document) {
  auto found = std::find_if(documents_.begin(), documents_.end(), [&](const Document& d) { return d.name == document; });
  return found == documents_.end() ? nullptr : &*found;
}

const PrefsKeyRegistry::Document* PrefsKeyRegistry::Find(const std::string& document) const {
  // The cast is sound because the other overload changes nothing.
  return const_cast<PrefsKeyRegistry*>(this)->Find(document);
}

void PrefsKeyRegistry::AddDocument(const std::string& document) {
  if (!Find(document)) documents_.push_back(Document{document, {}});
}

bool PrefsKeyRegistry::File(const std::string& document, const std::string& key) {
  AddDocument(document);
  // Cannot be null, since AddDocument has just made sure of the entry.
  Document* entry = Find(document);
  if (std::find(entry->keys.begin(), entry->keys.end(), key) != entry->keys.end()) return false;
  entry->keys.push_back(key);
  return true;
}

bool PrefsKeyRegistry::Unfile(const std::string& document, const std::string& key) {
  Document* entry = Find(document);
  if (!entry) return false;
  auto found = std::find(entry->keys.begin(), entry->keys.end(), key);
  if (found == entry->keys.end()) return false;
  // The document's entry stays when its last key goes, and is then written as "rate!#".
  entry->keys.erase(found);
  return true;
}

bool PrefsKeyRegistry::Contains(const std::string& document, const std::string& key) const {
  const Document* entry = Find(document);
  return entry && std::find(entry->keys.begin(), entry->keys.end(), key) != entry->keys.end();
}

const std::vector<std::string>& PrefsKeyRegistry::Keys(const std::string& document) const {
  const Document* entry = Find(document);
  return entry ? entry->keys : kNoKeys;
}

std::string PrefsKeyRegistry::ToText() const {
  std::string text;
  for (const Document& document : documents_) {
    text += document.name;
    text += '!';
    for (const std::string& key : document.keys) {
      text += key;
      text += ',';
    }
    text += '#';
  }
  return text;
}

void PrefsKeyRegistry::FileFromText(std::string_view text) {
  // "global!MusicOn,#" splits into "global!MusicOn," and an empty part; the first then splits into
  // the name "global" and the key list "MusicOn,".
  for (std::string_view part : Split(text, '#')) {
    if (part.empty()) continue;
    const std::vector<std::string_view> sections = Split(part, '!');
    const std::string document(sections[0]);
    if (sections.size() < 2) continue;
    for (std::string_view key : Split(sections[1], ','))
      if (!key.empty()) File(document, std::string(key));
  }
}

}  // namespace QuorvaneGames::Packages
