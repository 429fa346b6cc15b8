/*
 * Answers a record's counters as decimal text and its banner flag as true or false; a name must
 * match exactly, or the answer is nullopt.
 */
#include "shell/services.hpp"

namespace shell {

std::optional<std::string> serviceField(const ServiceRecord& record, std::string_view name) {
  if (name == "interstitials") return std::to_string(record.interstitials);
  if (name == "adverts") return std::to_string(record.adverts);
  if (name == "banner") return record.banner ? "true" : "false";
  if (name == "rating") return std::to_string(record.rating);
  return std::nullopt;
}

}  // namespace shell
