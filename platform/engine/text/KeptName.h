#pragma once
// A name kept once for the whole process (state, trigger, clip and object names that records point at): the
// text is copied the first time it is kept, and every KeptName of the same text refers to that one copy, so a
// record that names something costs no allocation once its name is known. The kept texts are never dropped:
// they are bounded by the names the content and the scenes use. Any thread may keep a name.

#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class KeptName {
 public:
  KeptName() = default;  // the empty name
  explicit KeptName(std::string_view name);

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }  // NOLINT: reads as the name it keeps
  operator std::string_view() const { return *text_; }    // NOLINT
  bool empty() const { return text_->empty(); }

  friend bool operator==(const KeptName& a, const KeptName& b) { return a.text_ == b.text_; }
  friend bool operator==(const KeptName& a, std::string_view b) { return *a.text_ == b; }
  friend bool operator==(const KeptName& a, const char* b) { return *a.text_ == b; }
  friend bool operator==(const KeptName& a, const std::string& b) { return *a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const KeptName& name) { return out << *name.text_; }

 private:
  static const std::string kEmpty;
  const std::string* text_ = &kEmpty;
};

}  // namespace engine
