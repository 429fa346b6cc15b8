#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "stage/clip.hpp"

namespace stage {
class Runtime;
}

namespace shell {

// A label symbol of the clip library: when it appears, it hands `key` to the
// shell's label slot `slot` after `delayMs`.
struct LabelSymbol {
  std::string_view symbol;
  int slot;
  std::string_view key;  // with its "="
  double delayMs;
};
const std::vector<LabelSymbol>& labelSymbols();

// A small clip with one text field `txt` that asks the shell for its caption.
class LocLabel : public stage::Clip {
 public:
  explicit LocLabel(const LabelSymbol& label) : label_(label) {}
  void init() override;

 private:
  const LabelSymbol& label_;
};

// Binds every label symbol to LocLabel.
void registerLabelClasses(stage::Runtime& rt);

}  // namespace shell
