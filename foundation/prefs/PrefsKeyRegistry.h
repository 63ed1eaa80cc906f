#pragma once
// Which keys of one value type belong to which document: documents in the order each was first filed, each
// document's keys in filing order, no key twice under one document.
//
// Stored text form, per document in order: the name, '!', each key followed by ',', then '#':
//   {"global": ["MusicOn", "SoundOn"], "rate": ["rated"]}  <->  "global!MusicOn,SoundOn,#rate!rated,#"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QuorvaneGames::Packages {

class PrefsKeyRegistry {
 public:
  struct Document {
    std::string name;
    std::vector<std::string> keys;
  };

  // Files the key under the document (creating the document's entry); true when the key was not there yet.
  bool File(const std::string& document, const std::string& key);
  // Creates the document's entry when missing; files nothing.
  void AddDocument(const std::string& document);
  // Removes the key from the document's list; true when it was there.
  bool Unfile(const std::string& document, const std::string& key);
  bool Contains(const std::string& document, const std::string& key) const;
  // The document's keys (empty when the document is unknown).
  const std::vector<std::string>& Keys(const std::string& document) const;
  const std::vector<Document>& documents() const { return documents_; }
  bool empty() const { return documents_.empty(); }
  void Clear() { documents_.clear(); }

  std::string ToText() const;
  // Files every key of a stored text (empty parts and empty keys are skipped; documents without keys vanish).
  void FileFromText(std::string_view text);

 private:
  Document* Find(const std::string& document);
  const Document* Find(const std::string& document) const;

  std::vector<Document> documents_;
};

}  // namespace QuorvaneGames::Packages
